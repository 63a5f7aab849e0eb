/*
 * Supplies the SQL fragments and small decisions that a ledger statement is put together from:
 * joins, conditions, grouping keys, date bounds, labels and the title. The arrangement that
 * arrangementOf reads from `sortOn` steers the joins, the keys and the title. Joins, keys and
 * filters must be built from the same parameters, since the keys and filters name table aliases
 * that the joins bring in. Nothing here runs a query or keeps state between calls.
 */
#include "reports/accounting/statementsql.h"

using namespace Qt::StringLiterals;

namespace vantrel::reports {

namespace statementsql {

const QString SubLedgerKey = u"COALESCE(SubLedger.SlDesc, 'No SubLedger')"_s;

// The text must match exactly; anything else, an empty text included, is the plain ledger
// arrangement.
Arrangement arrangementOf(const QString &sortOn)
{
    if (sortOn == u"Account Group"_s)
        return Arrangement::AccountGroup;
    if (sortOn == u"Account Sub Group"_s)
        return Arrangement::AccountSubGroup;
    if (sortOn == u"Agent"_s)
        return Arrangement::Agent;
    if (sortOn == u"Area"_s)
        return Arrangement::Area;
    if (sortOn == u"Ledger Wise"_s)
        return Arrangement::LedgerWise;
    if (sortOn == u"Sub Ledger"_s)
        return Arrangement::SubLedger;
    return Arrangement::Ledger;
}

bool isGroupArrangement(Arrangement arrangement)
{
    return arrangement == Arrangement::AccountGroup || arrangement == Arrangement::AccountSubGroup;
}

bool isSubLedgerArrangement(Arrangement arrangement)
{
    return arrangement == Arrangement::LedgerWise || arrangement == Arrangement::SubLedger;
}

namespace {

QString agentAlias(const LedgerStatementParams &params)
{
    return params.documentAgent ? u"DocAgent"_s : u"MainAgent"_s;
}

} // namespace

// Keys run from the outermost inwards, so the sub group follows its group. The left joins leave a
// name null where the ledger has none, and COALESCE gathers those rows under one key such as 'No
// Group'. The remaining arrangements have no outer level and give an empty list.
QList<KeyColumn> outerKeys(const LedgerStatementParams &params)
{
    switch (arrangementOf(params.sortOn)) {
    case Arrangement::AccountGroup:
        return { { u"GrpDesc"_s, u"COALESCE(AccountGroup.GrpDesc, 'No Group')"_s,
                   u"AccountGroup.GrpDesc"_s } };
    case Arrangement::AccountSubGroup:
        return { { u"GrpDesc"_s, u"COALESCE(AccountGroup.GrpDesc, 'No Group')"_s, u"AccountGroup.GrpDesc"_s },
                 { u"SGrpDesc"_s, u"COALESCE(AccountSubGroup.SGrpDesc, 'No Sub Group')"_s,
                   u"AccountSubGroup.SGrpDesc"_s } };
    case Arrangement::Agent: {
        const QString column = agentAlias(params) + u".AgentDesc"_s;
        return { { u"AgentDesc"_s, u"COALESCE("_s + column + u", 'No Agent')"_s, column } };
    }
    case Arrangement::Area:
        return { { u"AreaDesc"_s, u"COALESCE(Area.AreaDesc, 'No Area')"_s, u"Area.AreaDesc"_s } };
    default:
        return {};
    }
}

QString fromClause(const LedgerStatementParams &params, bool withSubLedger)
{
    // The statements of a kind of ledger read only ledgers of that kind, so the ledger can
    // lead the join and its postings be read through the ledger index; the sub ledger
    // statement keeps postings whatever their ledger.
    QString from = u" FROM ACTransaction PU "_s
        + (params.openFor == u"Sub Ledger"_s ? u"LEFT OUTER JOIN"_s : u"INNER JOIN"_s)
        + u" GeneralLedger ON PU.GLCode = GeneralLedger.GLCode"_s;
    // SubLedgerKey and the sub ledger list of ledgerStatementFilter both name SubLedger, so a
    // query that uses either needs this join.
    if (withSubLedger)
        from += u" LEFT OUTER JOIN SubLedger ON PU.SLCode = SubLedger.SLCode"_s;
    // This join hangs on the posting's own agent and so belongs here; ledgerJoins refers to
    // GeneralLedger alone and does not need the postings.
    if (arrangementOf(params.sortOn) == Arrangement::Agent && params.documentAgent)
        from += u" LEFT OUTER JOIN Agent DocAgent ON PU.AgentCode = DocAgent.AgentCode"_s;
    return from + ledgerJoins(params);
}

QString ledgerJoins(const LedgerStatementParams &params)
{
    const Arrangement arrangement = arrangementOf(params.sortOn);
    QString joins;
    if (arrangement == Arrangement::Agent && !params.documentAgent)
        joins += u" LEFT OUTER JOIN Agent MainAgent ON GeneralLedger.AgentCode = MainAgent.AgentCode"_s;
    if (arrangement == Arrangement::Area)
        joins += u" LEFT OUTER JOIN Area ON GeneralLedger.AreaCode = Area.AreaCode"_s;
    if (isGroupArrangement(arrangement))
        joins += u" LEFT OUTER JOIN AccountGroup ON GeneralLedger.GrpCode = AccountGroup.GrpCode"_s;
    // A sub group is one of the ledger's own group, as in the ledger listing.
    if (arrangement == Arrangement::AccountSubGroup)
        joins += u" LEFT OUTER JOIN AccountSubGroup ON GeneralLedger.GrpCode = AccountSubGroup.GrpCode "
                 u"AND GeneralLedger.SGrpCode = AccountSubGroup.SGrpCode"_s;
    return joins;
}

// Each condition starts with AND, so the result has to follow an existing WHERE condition.
report::SqlFilter sharedConditions(const LedgerStatementParams &params)
{
    report::SqlFilter conditions;
    if (params.foreignCurrency)
        conditions += { u" AND PU.CurrCode = ?"_s, { params.currencyCode } };
    conditions += ledgerStatementFilter(params);
    return conditions;
}

// Tells which levels close after a row: once an outer key changes, the inner ones end too. Going
// from {G1, S1} to {G2, S1} gives true, true although S1 is equal; going to {G1, S2} gives false,
// true. A null `next` closes all levels. Otherwise `next` needs at least as many entries as
// `keys`.
std::vector<bool> levelsEnding(const QStringList &keys, const QStringList *next)
{
    std::vector<bool> ends(static_cast<size_t>(keys.size()));
    bool outerEnds = false;
    for (qsizetype level = 0; level < keys.size(); ++level) {
        outerEnds = outerEnds || !next || next->at(level) != keys.at(level);
        ends[size_t(level)] = outerEnds;
    }
    return ends;
}

// Area is the fallback, so this suits only arrangements that have outer keys; the plain ledger one
// would get the area label.
QString outerTotalLabel(Arrangement arrangement)
{
    if (isGroupArrangement(arrangement))
        return u"A/C Group Total  "_s;
    return arrangement == Arrangement::Agent ? u"Agent Total  "_s : u"Area Total  "_s;
}

QString debitColumn(const LedgerStatementParams &params)
{
    return params.foreignCurrency ? u"PU.CurrDrAmt"_s : u"PU.LocalDrAmt"_s;
}

QString creditColumn(const LedgerStatementParams &params)
{
    return params.foreignCurrency ? u"PU.CurrCrAmt"_s : u"PU.LocalCrAmt"_s;
}

// 31 December gives 1 January, for use as an exclusive upper bound; an invalid date is passed on
// unchanged.
QDate dayAfter(const QDate &day)
{
    return day.isValid() ? day.addDays(1) : day;
}

// Takes the later of the two days, because the opening needs everything before `from` even when
// `to` lies earlier. If only one of the dates is valid, that one decides.
QDate firstDayNotRead(const QDate &from, const QDate &to)
{
    const QDate after = dayAfter(to);
    return from.isValid() && (!after.isValid() || from > after) ? from : after;
}

} // namespace statementsql

// Other values of `openFor` add no category test. A "Customer/Vendor" ledger belongs to both the
// customer and the vendor statement.
report::SqlFilter ledgerStatementFilter(const LedgerStatementParams &params)
{
    using report::inListFilter;
    report::SqlFilter filter;
    if (params.openFor == u"General Ledger"_s)
        filter = { u" AND GeneralLedger.Catagory = ?"_s, { u"Others"_s } };
    else if (params.openFor == u"Customer Ledger"_s)
        filter = { u" AND GeneralLedger.Catagory IN (?, ?)"_s, { u"Customer"_s, u"Customer/Vendor"_s } };
    else if (params.openFor == u"Vendor Ledger"_s)
        filter = { u" AND GeneralLedger.Catagory IN (?, ?)"_s, { u"Vendor"_s, u"Customer/Vendor"_s } };
    const report::LedgerFilterLists &lists = params.lists;
    filter += inListFilter(u"GeneralLedger.GlDesc"_s, lists.ledgers);
    // The group, agent and area lists name tables that are joined only for the matching
    // arrangement: an area list, for one, needs the area arrangement, or Area is not in the FROM
    // clause.
    filter += inListFilter(u"AccountGroup.GrpDesc"_s, lists.groups, report::NoGroup);
    filter += inListFilter(u"AccountSubGroup.SGrpDesc"_s, lists.subGroups, report::NoSubGroup);
    filter += inListFilter(params.documentAgent ? u"DocAgent.AgentDesc"_s : u"MainAgent.AgentDesc"_s,
                           lists.agents, report::NoAgent);
    filter += inListFilter(u"Area.AreaDesc"_s, lists.areas, report::NoArea);
    filter += inListFilter(u"SubLedger.SlDesc"_s, lists.subLedgers);
    return filter;
}

QString ledgerStatementTitle(const LedgerStatementParams &params)
{
    using statementsql::Arrangement;
    switch (statementsql::arrangementOf(params.sortOn)) {
    case Arrangement::AccountGroup:
        return u"General Ledger (Account Group Wise)"_s;
    case Arrangement::AccountSubGroup:
        return u"General Ledger (Account Sub Group Wise)"_s;
    case Arrangement::Agent:
        return params.documentAgent ? u"General Ledger (Doucment Agent Wise)"_s
                                    : u"General Ledger (Agent Wise)"_s;
    case Arrangement::Area:
        return u"General Ledger (Area Wise)"_s;
    case Arrangement::LedgerWise:
    case Arrangement::SubLedger:
        return u"Sub Ledger"_s;
    case Arrangement::Ledger:
        break;
    }
    // Both texts fall under Arrangement::Ledger, so only `sortOn` itself can tell them from the
    // general ledger.
    if (params.sortOn == u"Customer"_s)
        return u"Customer Ledger"_s;
    if (params.sortOn == u"Vendor"_s)
        return u"Vendor Ledger"_s;
    return u"General Ledger"_s;
}

} // namespace vantrel::reports
