/*
 * Assembles the parts of a register's SELECT that depend on the form: the group column, the joins,
 * the WHERE clause and the order. The parts lean on one another: the Agent or Area that
 * groupColumn() and orderBy() name exists only if the statement joins it, through partyJoins() or
 * joins of its own.
 */
#include "reports/receivables/registersql.h"

using namespace Qt::StringLiterals;

namespace vantrel::reports {

// Parameters and tables are kept by reference and have to outlive the object; the currency code is
// copied.
RegisterSql::RegisterSql(const RegisterParams &params, const RegisterTables &tables,
                         const QString &currencyCode)
    : m_p(params)
    , m_tables(tables)
    , m_currencyCode(currencyCode)
{ }

QString RegisterSql::groupColumn() const
{
    if (m_p.sortOn == u"Agent"_s)
        return u"COALESCE(Agent.AgentDesc, 'No Agent')"_s;
    if (m_p.sortOn == u"Area"_s)
        return u"COALESCE(Area.AreaDesc, 'No Area')"_s;
    return u"''"_s;
}

QString RegisterSql::partyJoins() const
{
    QString joins = u" LEFT OUTER JOIN GeneralLedger ON PU.GLCode = GeneralLedger.GLCode"_s;
    // The agent written on the document, or the party's own.
    if (m_p.sortOn == u"Agent"_s)
        joins += m_p.docAgent ? u" LEFT OUTER JOIN Agent ON PU.AgentCode = Agent.AgentCode"_s
                              : u" LEFT OUTER JOIN Agent ON GeneralLedger.AgentCode = Agent.AgentCode"_s;
    if (m_p.sortOn == u"Area"_s)
        joins += u" LEFT OUTER JOIN Area ON GeneralLedger.AreaCode = Area.AreaCode"_s;
    return joins;
}

report::SqlFilter RegisterSql::documentFilter(bool withClasses) const
{
    // This condition opens the WHERE, so that the optional clauses after it can begin with AND.
    // Values join the list in the order of their placeholders.
    report::SqlFilter s { u" WHERE PU.VNo IS NOT NULL"_s, {} };
    if (!m_currencyCode.isEmpty())
        s += { u" AND PU.CurrCode = ?"_s, { m_currencyCode } };
    s += { u" AND PU.VDate BETWEEN ? AND ?"_s, { m_p.dateFrom, m_p.dateTo } };
    s += documentNumberFilter(u"PU.VNo"_s, m_p.numberFilter);
    FilterColumns columns;
    columns.agent = u"Agent.AgentDesc"_s;
    columns.area = u"Area.AreaDesc"_s;
    s += ledgerFilterClause(m_p, columns);
    if (withClasses)
        for (const report::SqlFilter &filter : m_p.classFilters)
            s += filter;
    return s;
}

QString RegisterSql::orderBy() const
{
    const QString &sort = m_p.sortOn;
    if (sort == u"Invoice No"_s)
        return u" ORDER BY PU.VNo"_s;
    if (sort == u"Party"_s)
        return u" ORDER BY GeneralLedger.GlDesc, PU.VDate, PU.VNo"_s;
    // Sorting by the same COALESCE text as the column keeps documents without an agent or area
    // together as one group.
    if (sort == u"Agent"_s || sort == u"Area"_s)
        return u" ORDER BY "_s + groupColumn() + u", GeneralLedger.GlDesc, PU.VDate, PU.VNo"_s;
    return u" ORDER BY PU.VDate, PU.VNo"_s;
}

} // namespace vantrel::reports
