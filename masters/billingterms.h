#pragma once

#include "masters/master.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace vantrel::db {
class Connection;
}

// The sales and purchase billing term masters: twins with the same boxes, lists and checks
// on their own tables and columns.
namespace vantrel::masters {

enum class TermKind { Sales, Purchase };

// A term kind's table, columns and names.
struct TermNames
{
    QLatin1String form; // "FrmSalesBillingTerm"
    QString name; // "Sales Billing Term"
    QLatin1String table;
    QLatin1String code; // STCode
    QLatin1String description;
    QLatin1String type; // the term type: 'B' bill wise, 'P' product wise
    QLatin1String rate;
    QLatin1String costSwitch; // Profitablity / StockValuation
    QString formulaMessage; // "Invalid Sales Billing Term Formula Please Enter ..."
};
const TermNames &termNames(TermKind kind);

// The faults of a term's formula: one message per part that is neither "B" as the first
// part (either case) nor the code of a term of the same type with a lower code than the
// term's own. An empty formula has none. A database failure ends the check with the
// faults found so far.
QStringList termFormulaFaults(db::Connection &company, TermKind kind, const QString &ownCode,
                              const QString &termType, const QString &formula);

// The master description of a term kind's form.
Master billingTermMaster(TermKind kind);

} // namespace vantrel::masters
