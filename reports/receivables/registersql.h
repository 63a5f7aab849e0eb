#pragma once

#include "reports/receivables/documentregister.h"

// The pieces the document registers' statements share: the party and the sort's group
// joined to the document header (alias PU), the filters of the form, the order of the sort.
namespace vantrel::reports {

class RegisterSql
{
public:
    RegisterSql(const RegisterParams &params, const RegisterTables &tables, const QString &currencyCode);

    // The description of the sort's group (the agent or area, "No Agent"/"No Area" when
    // missing); the empty text under the other sorts.
    QString groupColumn() const;
    // GeneralLedger for the party, and the agent or area of the sort.
    QString partyJoins() const;
    // " WHERE ..." with the currency, the period, the document number, the picked parties,
    // agents and areas, and (`withClasses`) the class clauses of F3.
    report::SqlFilter documentFilter(bool withClasses) const;
    // " ORDER BY ..." of the sort; the number breaks ties.
    QString orderBy() const;

private:
    const RegisterParams &m_p;
    const RegisterTables &m_tables;
    QString m_currencyCode;
};

} // namespace vantrel::reports
