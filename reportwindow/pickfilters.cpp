/*
 * Turns the user's choices in pick lists into report filters, in two ways. PickLedgerFilters,
 * PickProductFilters and PickMergeLedgers send each list through pickIntoList and
 * SelectedListToSql, which store the picked names in a ValueList; inListFilter later makes a WHERE
 * piece from such a list. PickClassFilters instead writes finished clauses straight into the four
 * shared slots behind classFilters(). In both ways the SQL text and its bound values are built
 * side by side, so the number and order of placeholders must match the parameters.
 */
#include "reportwindow/pickfilters.h"

#include "core/pick/classcodes.h"
#include "core/pick/masterpickers.h"
#include "core/pick/products.h"
#include "platform/db/connection.h"

using namespace Qt::StringLiterals;

namespace vantrel::report {

namespace {

const QString NoListSelected = u"No List Selected"_s;

// A count of 3 gives "?, ?, ?" and a count of 0 gives empty text, which would leave "IN ()" in the
// statement. Both callers therefore leave early when nothing was picked.
QString placeholders(qsizetype count)
{
    QString marks;
    for (qsizetype i = 0; i < count; ++i)
        marks += i == 0 ? u"?"_s : u", ?"_s;
    return marks;
}

pick::PickList masterList(db::Connection &company, pick::Master master, const QString &sql,
                          const QString &caption = {})
{
    // The query carries no bound values, so this helper suits only the fixed statements below; a
    // list that needs parameters has to build its own MasterPick.
    pick::MasterPick request;
    request.mode = pick::Multiple;
    request.query = { sql, {} };
    request.caption = caption;
    return pick::masterPickList(company, master, request);
}

// The lists with their pseudo-row first; the literal is the program's own text.
const QString AgentsQuery
    = u"SELECT DISTINCT 'No Agent' AS AgentDesc, 'No Agent' AS AgentShortName FROM Agent "
      u"UNION ALL SELECT AgentDesc, AgentShortName FROM Agent ORDER BY AgentDesc"_s;
// SELECT DISTINCT over constants yields one pseudo-row however many areas exist, and none when the
// table is empty. An empty table thus gives no rows at all rather than a lone "No Area". The same
// holds for the other lists built this way.
const QString AreasQuery = u"SELECT DISTINCT 'No Area' AS AreaDesc, 'No Area' AS AreaShortName FROM Area "
                           u"UNION ALL SELECT AreaDesc, AreaShortName FROM Area ORDER BY AreaDesc"_s;
const QString GroupsQuery
    = u"SELECT DISTINCT 'No Group' AS GrpDesc, 'No Group' AS GrpShortName FROM AccountGroup "
      u"UNION ALL SELECT GrpDesc, GrpShortName FROM AccountGroup ORDER BY GrpDesc"_s;
const QString SubGroupsQuery
    = u"SELECT DISTINCT 'No Sub Group' AS SGrpDesc, 'No Sub Group' AS SGrpShortName FROM AccountSubGroup "
      u"UNION ALL SELECT SGrpDesc, SGrpShortName FROM AccountSubGroup ORDER BY SGrpDesc"_s;
// Column order matters in these statements: the picked value is taken from the first column, so
// the filters work on descriptions and not on short names.
const QString OtherLedgersQuery
    = u"SELECT GlDesc, GlShortName, Catagory FROM GeneralLedger WHERE Catagory = 'Others' ORDER BY GlDesc"_s;
const QString AllLedgersQuery = u"SELECT GlDesc, GlShortName, Catagory FROM GeneralLedger ORDER BY GlDesc"_s;
// A 'Customer/Vendor' ledger belongs to both sides, so it is offered here and in VendorsQuery.
const QString CustomersQuery = u"SELECT GlDesc, GlShortName, Catagory FROM GeneralLedger "
                               u"WHERE Catagory IN ('Customer', 'Customer/Vendor') ORDER BY GlDesc"_s;
const QString CustomersWithBooksQuery
    = u"SELECT GlDesc, GlShortName, Catagory FROM GeneralLedger "
      u"WHERE Catagory IN ('Customer', 'Customer/Vendor', 'Cash Book', 'Bank Book') ORDER BY GlDesc"_s;
const QString VendorsQuery
    = u"SELECT GlDesc, GlShortName, Catagory FROM GeneralLedger "
      u"WHERE Catagory IN ('Vendor', 'Customer/Vendor', 'Cash Book', 'Bank Book') ORDER BY GlDesc"_s;
const QString ProductGroupsQuery
    = u"SELECT DISTINCT 'No Group' AS GrpDesc, 'No Group' AS GrpShortName FROM ProductGroup "
      u"UNION ALL SELECT GrpDesc, GrpShortName FROM ProductGroup ORDER BY GrpDesc"_s;
const QString ProductSubGroupsQuery
    = u"SELECT DISTINCT 'No Sub Group' AS SGrpDesc, 'No Sub Group' AS SGrpShortName FROM ProductSubGroup "
      u"UNION ALL SELECT SGrpDesc, SGrpShortName FROM ProductSubGroup ORDER BY SGrpDesc"_s;
const QString ProductsQuery = u"SELECT PDesc, PShortName, Catagory FROM Product ORDER BY PDesc"_s;
// DISTINCT works on the pair of columns, so a description mapped under two different GLStName
// values is listed twice.
const QString MergeLedgersQuery = u"SELECT DISTINCT GlDesc, GLStName FROM LedgerMapping ORDER BY GlDesc"_s;

// The comparison is exact and case-sensitive, unlike ValueList::holds: "ledger" does not match
// "Ledger".
bool oneOf(const QString &text, std::initializer_list<const char16_t *> choices)
{
    for (const char16_t *choice : choices)
        if (text == QStringView(choice))
            return true;
    return false;
}

} // namespace

bool ValueList::holds(const QString &pseudoRow) const
{
    // Whole values are compared: "no agent" counts as the pseudo-row "No Agent", while "No Agent
    // Ltd" does not.
    for (const QString &value : values)
        if (value.compare(pseudoRow, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Text and values are appended together, so the nth placeholder still meets the nth value after
// several filters are joined. Adding an empty filter changes nothing.
SqlFilter &SqlFilter::operator+=(const SqlFilter &other)
{
    sql += other.sql;
    params += other.params;
    return *this;
}

// The result starts with " AND ", so it has to follow an existing condition. For column X with the
// values "No Area" and "North" and the pseudo-row "No Area", it is " AND (X IS NULL OR X IN (?,
// ?))" with both names as parameters.
SqlFilter inListFilter(const QString &column, const ValueList &list, const QString &pseudoRow)
{
    SqlFilter filter;
    if (list.isEmpty())
        return filter;
    const QString in = column + u" IN ("_s + placeholders(list.values.size()) + u')';
    // IN never matches NULL, hence the separate IS NULL test. The brackets keep the OR from
    // escaping into the surrounding AND conditions.
    if (!pseudoRow.isEmpty() && list.holds(pseudoRow))
        filter.sql = u" AND ("_s + column + u" IS NULL OR "_s + in + u')';
    else
        filter.sql = u" AND "_s + in;
    // The pseudo-row is bound as well, because placeholders() counted every value in the list.
    for (const QString &value : list.values)
        filter.params.append(value);
    return filter;
}

bool SelectedListToSql(pick::PickerUi &ui, bool opened, const pick::Picked &picked, ValueList &list)
{
    // Both failing exits leave `list` as it was, so a caller must go by the return value and not
    // by whether the list is empty.
    if (!opened)
        return false;
    if (picked.rows.isEmpty()) {
        ui.information(NoListSelected);
        return false;
    }
    list.values = picked.firsts();
    return true;
}

bool pickIntoList(pick::PickerUi &ui, const pick::PickList &list, ValueList &values)
{
    // An empty list is never shown. Passing opened = false makes SelectedListToSql return false
    // without adding a second message.
    if (list.rows.isEmpty()) {
        ui.information(list.emptyMessage);
        return SelectedListToSql(ui, false, {}, values);
    }
    const pick::Picked picked = ui.showList(list);
    // This test comes before the picked rows are looked at. Clearing the values, rather than
    // storing every name, also keeps records whose column is NULL, which a plain IN list would
    // drop.
    if (picked.all) {
        values = {};
        return true;
    }
    return SelectedListToSql(ui, true, picked, values);
}

// Some sort values open several lists. "Account Sub Group" asks for groups, sub groups and then
// ledgers; "Agent" asks for agents and then parties; "Ledger Wise" asks for ledgers and then sub
// ledgers. Steps that return end the chain, the others fall through. Lists that are not opened
// keep what the caller passed in, and a false return can leave earlier picks already stored in
// `lists`.
bool PickLedgerFilters(pick::PickerUi &ui, db::Connection &company, const LedgerFilterRequest &request,
                       LedgerFilterLists &lists)
{
    using pick::Master;
    if (request.selectAll)
        return true;
    const QString &sort = request.sortOn;
    if (sort == u"Agent"_s && !pickIntoList(ui, masterList(company, Master::Agent, AgentsQuery), lists.agents))
        return false;
    if (sort == u"Area"_s && !pickIntoList(ui, masterList(company, Master::Area, AreasQuery), lists.areas))
        return false;
    if (oneOf(sort, { u"Account Group", u"Account Sub Group" })
        && !pickIntoList(ui, masterList(company, Master::AccountGroup, GroupsQuery), lists.groups))
        return false;
    // The groups just picked do not narrow this list: SubGroupsQuery is fixed text and offers
    // every sub group. The ledger list that follows is likewise independent of both.
    if (sort == u"Account Sub Group"_s
        && !pickIntoList(ui, masterList(company, Master::AccountSubGroup, SubGroupsQuery), lists.subGroups))
        return false;
    // Returning here ends the chain for the group sorts too, with only ledgers of category
    // 'Others' on offer.
    if (oneOf(sort, { u"Ledger", u"Account Group", u"Account Sub Group" }))
        return pickIntoList(ui, masterList(company, Master::Ledger, OtherLedgersQuery, request.caption),
                            lists.ledgers);
    // "Ledger Only" matches none of the later tests and ends with true, while "Ledger Wise" goes
    // on to the sub ledgers at the end.
    if (oneOf(sort, { u"Ledger Wise", u"Ledger Only" })
        && !pickIntoList(ui, masterList(company, Master::Ledger, AllLedgersQuery, request.caption), lists.ledgers))
        return false;

    const QString partyCaption = u"Party List"_s;
    // "Area" and "Agent" arrive here with their own list already filled, so the party list adds a
    // second restriction.
    if (request.reportKind == u"Customer"_s && oneOf(sort, { u"Customer", u"Area", u"Agent" }))
        return pickIntoList(ui,
                            masterList(company, Master::Ledger,
                                       request.withCashAndBank ? CustomersWithBooksQuery : CustomersQuery,
                                       partyCaption),
                            lists.ledgers);
    // withCashAndBank has no effect here: VendorsQuery includes the cash and bank books in any
    // case.
    if (request.reportKind == u"Vendor"_s && oneOf(sort, { u"Vendor", u"Area", u"Agent" }))
        return pickIntoList(ui, masterList(company, Master::Ledger, VendorsQuery, partyCaption), lists.ledgers);
    // "Area" and "Agent" get this far only when the report kind is neither "Customer" nor
    // "Vendor"; "Party" does so for every kind.
    if (oneOf(sort, { u"Party", u"Area", u"Agent" })) {
        pick::MasterPick parties;
        parties.mode = pick::Multiple;
        parties.caption = partyCaption;
        parties.query = request.partyQuery.isEmpty() ? pick::Query { AllLedgersQuery, {} } : request.partyQuery;
        return pickIntoList(ui, pick::masterPickList(company, Master::Ledger, parties), lists.ledgers);
    }
    if (oneOf(sort, { u"Ledger Wise", u"Sub Ledger" })) {
        pick::MasterPick subLedgers;
        subLedgers.mode = pick::Multiple;
        return pickIntoList(ui, pick::masterPickList(company, Master::SubLedger, subLedgers), lists.subLedgers);
    }
    // Reached when no later list applies, including for a sort value that no test knows: the
    // report then runs without a pick.
    return true;
}

// Works down the hierarchy like PickLedgerFilters: "Product Sub Group" opens three lists, "Product
// Group" two and "Product" one. Each list offers all its rows, whatever was picked before it.
bool PickProductFilters(pick::PickerUi &ui, db::Connection &company, const QString &sortOn, bool selectAll,
                        ProductFilterLists &lists)
{
    using pick::Master;
    if (selectAll)
        return true;
    if (oneOf(sortOn, { u"Product Group", u"Product Sub Group" })
        && !pickIntoList(ui, masterList(company, Master::ProductGroup, ProductGroupsQuery), lists.groups))
        return false;
    if (sortOn == u"Product Sub Group"_s
        && !pickIntoList(ui, masterList(company, Master::ProductSubGroup, ProductSubGroupsQuery), lists.subGroups))
        return false;
    if (oneOf(sortOn, { u"Product", u"Product Group", u"Product Sub Group" })) {
        pick::ProductPick products;
        products.mode = pick::Multiple;
        products.query = { ProductsQuery, {} };
        return pickIntoList(ui, pick::productPickList(company, products), lists.products);
    }
    return true;
}

bool PickMergeLedgers(pick::PickerUi &ui, db::Connection &company, ValueList &ledgers)
{
    return pickIntoList(ui, masterList(company, pick::Master::MergeLedger, MergeLedgersQuery), ledgers);
}

std::array<SqlFilter, 4> &classFilters()
{
    // Created on the first call and returned by reference, so what PickClassFilters writes is seen
    // by every later caller.
    static std::array<SqlFilter, 4> filters;
    return filters;
}

void PickClassFilters(pick::PickerUi &ui, db::Connection &company)
{
    std::array<SqlFilter, 4> &filters = classFilters();
    // All four slots are cleared before any list opens, so a segment skipped below ends up
    // unrestricted instead of keeping its earlier clause.
    filters = {};
    for (int segment = 1; segment <= 4; ++segment) {
        const QString number = QString::number(segment);
        if (company.scalar(u"SELECT count(*) FROM ClassSetup WHERE Segment = ?"_s, { segment }).toInt() == 0)
            continue;
        // Each half of the UNION has its own Segment placeholder, which is why the number is bound
        // twice. The literal 'No Class' must agree with the constant NoClass, which is looked for
        // in the picks below.
        const pick::Query query {
            u"SELECT ClassShortName, ClassDesc FROM Class WHERE Segment = ? UNION ALL "
            u"SELECT DISTINCT 'No Class' AS ClassShortName, 'No Class' AS ClassDesc FROM Class "
            u"WHERE Segment = ? ORDER BY ClassDesc"_s,
            { number, number }
        };
        const pick::PickList list = pick::classPickList(company, pick::Multiple, query, number);
        if (list.rows.isEmpty())
            continue;
        const pick::Picked picked = ui.showList(list);
        // Leaving one list without a pick skips only that segment; the lists of the remaining
        // segments still open.
        if (picked.rows.isEmpty())
            continue;
        // The postings keep the classes' codes, the list their short names: the picked
        // names are turned into the codes of this segment's classes.
        const ValueList names { picked.firsts() };
        // Segment 2 filters on ClassCode2 and fills filters[1].
        const QString column = u"ClassCode"_s + number;
        SqlFilter &filter = filters[size_t(segment - 1)];
        // Picking "A" and "No Class" for segment 2 gives " AND (ClassCode2 IS NULL OR ClassCode2
        // IN (SELECT ClassCode FROM Class WHERE Segment = ? AND ClassShortName IN (?, ?)))" with
        // the parameters "2", "A", "No Class".
        const QString codes = u"(SELECT ClassCode FROM Class WHERE Segment = ? AND ClassShortName IN ("_s
            + placeholders(names.values.size()) + u"))"_s;
        if (names.holds(NoClass))
            filter.sql = u" AND ("_s + column + u" IS NULL OR "_s + column + u" IN "_s + codes + u')';
        else
            filter.sql = u" AND "_s + column + u" IN "_s + codes;
        // The segment goes first because its placeholder stands before those of the names.
        filter.params.append(number);
        for (const QString &name : names.values)
            filter.params.append(name);
    }
}

} // namespace vantrel::report
