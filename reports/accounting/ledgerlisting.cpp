/*
 * Builds the list of general ledgers, customers or vendors with their balances and details. One
 * SQL statement is put together from a fixed select and grouping, a filter from the chosen kind
 * and picks, and an order for the sort. Its rows stream one by one through `Listing`, which turns
 * each into a `Ledger`, holds it until its successor is known, then writes headings, the ledger's
 * row and the totals that close there. Headings and totals come from comparing neighbouring
 * ledgers, so the SQL order and the comparisons in `write` must agree on each sort.
 */
#include "reports/accounting/ledgerlisting.h"

#include "platform/db/connection.h"
#include "reportwindow/lookahead.h"
#include "reportwindow/reportcolumns.h"

using namespace Qt::StringLiterals;

namespace vantrel::reports {

using report::BalanceStyle;
using report::ReportWriter;

namespace ledgerlisting {

// The statement's columns, in order.
enum Field {
    // Rows are read by these positions, so the order must match the select list of `SelectText`. A
    // column added there needs its name here at the same place, and a place in `GroupByText`
    // unless it is a sum.
    GlDesc,
    GlShortName,
    Catagory,
    GrpDesc,
    SGrpDesc,
    ObAmt,
    BalAmt,
    AreaDesc,
    AgentDesc,
    CreditLimite,
    CreditDay,
    InterestRate,
    AddressI,
    AddressII,
    State,
    Country,
    TelNoI,
    TelNoII,
    Fax,
    Mobile,
    Email,
    PanNo,
    ContactPerson,
};

// The grid's columns; the options of the form hide the columns they leave out.
constexpr report::ReportColumns ListingColumns({
    { u"Description", 5050 },
    { u"Short Name", 1600 },
    { u"Catagort", 1600 },
    { u"Opening Balance", 1600, report::Right },
    { u"Closing Balance", 1600, report::Right },
    { u"Credit Limite", 1200, report::Right },
    { u"Credit Days", 1200, report::Right },
    { u"Intrest Rate", 1200, report::Right },
    { u"Address I", 2000 },
    { u"Address II", 2000 },
    { u"State", 2000 },
    { u"Country", 2000 },
    { u"Phone(Off)", 1500 },
    { u"Phone(Rec)", 1500 },
    { u"Mobile", 1500 },
    { u"Fax", 1500 },
    { u"Email", 2000 },
    { u"Pan No", 1500 },
    { u"Contact Person", 2000 },
});
// Columns are looked up by header text, so each text must be spelled exactly as in the table
// above. The rest of the code uses these names, so moving a column in the table needs no change
// here.
constexpr int ColDescription = ListingColumns[u"Description"];
constexpr int ColShortName = ListingColumns[u"Short Name"];
constexpr int ColCategory = ListingColumns[u"Catagort"];
constexpr int ColOpening = ListingColumns[u"Opening Balance"];
constexpr int ColClosing = ListingColumns[u"Closing Balance"];
constexpr int ColCreditLimit = ListingColumns[u"Credit Limite"];
constexpr int ColCreditDays = ListingColumns[u"Credit Days"];
constexpr int ColInterestRate = ListingColumns[u"Intrest Rate"];
constexpr int ColAddressI = ListingColumns[u"Address I"];
constexpr int ColAddressII = ListingColumns[u"Address II"];
constexpr int ColState = ListingColumns[u"State"];
constexpr int ColCountry = ListingColumns[u"Country"];
constexpr int ColPhoneOff = ListingColumns[u"Phone(Off)"];
constexpr int ColPhoneRec = ListingColumns[u"Phone(Rec)"];
constexpr int ColMobile = ListingColumns[u"Mobile"];
constexpr int ColFax = ListingColumns[u"Fax"];
constexpr int ColEmail = ListingColumns[u"Email"];
constexpr int ColPanNo = ListingColumns[u"Pan No"];
constexpr int ColContactPerson = ListingColumns[u"Contact Person"];
constexpr int ColumnCount = ListingColumns.count();

// Whether the options show a column.
bool shows(const LedgerListingColumns &show, int column)
{
    // Description, short name and category have no option and fall to the default, which shows
    // them. A new optional column needs its own case here or it will show whatever is ticked.
    switch (column) {
    case ColOpening:
        return show.opening;
    case ColClosing:
        return show.closing;
    case ColCreditLimit:
    case ColCreditDays:
    case ColInterestRate:
        return show.creditInfo;
    case ColAddressI:
    case ColAddressII:
        return show.address;
    case ColState:
        return show.state;
    case ColCountry:
        return show.country;
    case ColPhoneOff:
    case ColPhoneRec:
        return show.phone;
    case ColMobile:
        return show.mobile;
    case ColFax:
        return show.fax;
    case ColEmail:
        return show.email;
    case ColPanNo:
        return show.panNo;
    case ColContactPerson:
        return show.contactPerson;
    default:
        return true;
    }
}

// The joins are outer, so a ledger without postings, group, area or agent is still listed. Without
// postings the sums are NULL and COALESCE makes them 0. The opening takes postings dated before
// the bound date or undated, the closing takes them all, debit less credit: 100 debit before the
// date and 30 credit after it give an opening of 100 and a closing of 70. The one placeholder
// stands in the select list, ahead of those of the filter.
const QString SelectText
    = u"SELECT Gl.GlDesc, Gl.GlShortName, Gl.Catagory, Grp.GrpDesc, COALESCE(SGrp.SGrpDesc, 'No Sub Group'), "
      u"COALESCE(SUM(CASE WHEN (Trans.VDate < ? OR Trans.VDate IS NULL) "
      u"THEN Trans.LocalDrAmt - Trans.LocalCrAmt END), 0), "
      u"COALESCE(SUM(Trans.LocalDrAmt - Trans.LocalCrAmt), 0), "
      u"COALESCE(Area.AreaDesc, 'No Area'), COALESCE(Agent.AgentDesc, 'No Agent'), "
      u"Gl.CreditLimite, Gl.CreditDay, Gl.InterestRate, Gl.AddressI, Gl.AddressII, Gl.State, Gl.Country, "
      u"Gl.TelNoI, Gl.TelNoII, Gl.Fax, Gl.Mobile, Gl.Email, Gl.PanNo, Gl.ContactPerson "
      u"FROM GeneralLedger Gl "
      u"LEFT OUTER JOIN AccountGroup Grp ON Gl.GrpCode = Grp.GrpCode "
      // A sub group is one of the ledger's own group: a code that belongs under another
      // group is no sub group of this ledger.
      u"LEFT OUTER JOIN AccountSubGroup SGrp ON Gl.GrpCode = SGrp.GrpCode AND Gl.SGrpCode = SGrp.SGrpCode "
      u"LEFT OUTER JOIN ACTransaction Trans ON Gl.GlCode = Trans.GlCode "
      u"LEFT OUTER JOIN Area ON Gl.AreaCode = Area.AreaCode "
      u"LEFT OUTER JOIN Agent ON Gl.AgentCode = Agent.AgentCode"_s;

// Grouping by the ledger's code keeps two ledgers of one name apart. The other columns are there
// because they are selected without an aggregate.
const QString GroupByText
    = u" GROUP BY Gl.GlCode, Gl.GlDesc, Gl.GlShortName, Gl.Catagory, Grp.GrpDesc, SGrp.SGrpDesc, Area.AreaDesc, "
      u"Agent.AgentDesc, Gl.CreditLimite, Gl.CreditDay, Gl.InterestRate, Gl.AddressI, Gl.AddressII, Gl.State, "
      u"Gl.Country, Gl.TelNoI, Gl.TelNoII, Gl.Fax, Gl.Mobile, Gl.Email, Gl.PanNo, Gl.ContactPerson"_s;

// Ledgers without a group come first in the group sorts on both engines.
QString orderText(const QString &sort)
{
    // Sorts on the same substitute text that is selected, so ledgers without an area stand
    // together under "No Area", in its alphabetical place. The agent and sub group sorts do
    // likewise.
    if (sort == u"Area"_s)
        return u" ORDER BY COALESCE(Area.AreaDesc, 'No Area'), Gl.GlDesc"_s;
    if (sort == u"Agent"_s)
        return u" ORDER BY COALESCE(Agent.AgentDesc, 'No Agent'), Gl.GlDesc"_s;
    if (sort == u"Account Group"_s)
        return u" ORDER BY CASE WHEN Grp.GrpDesc IS NULL THEN 0 ELSE 1 END, Grp.GrpDesc, Gl.GlDesc"_s;
    if (sort == u"Account Sub Group"_s)
        return u" ORDER BY CASE WHEN Grp.GrpDesc IS NULL THEN 0 ELSE 1 END, Grp.GrpDesc, "
               u"COALESCE(SGrp.SGrpDesc, 'No Sub Group'), Gl.GlDesc"_s;
    // The "Ledger", "Customer" and "Vendor" sorts end here: by name alone, without headings.
    return u" ORDER BY Gl.GlDesc"_s;
}

// One ledger of the statement, as the listing writes it.
struct Ledger
{
    QStringList cells; // the grid's columns
    QString group; // empty: no group
    bool hasGroup = false;
    QString subGroup;
    QString area;
    QString agent;
    Amount opening;
    Amount closing;
};

// The opening and closing balances, unrounded, by the sort's group (area, agent or account
// group) and, in the sub group sort, by sub group.
using Totals = report::GroupTotals<2>;
// The order must match the braces in `m_totals.add` in `write`: opening first, then closing.
enum SumOf { SumOpening, SumClosing };
enum TotalLevel { OuterLevel, SubGroupLevel };

// Needs its ledgers in the order of the sort. A key that came back after another one would be
// headed and totalled a second time.
class Listing
{
public:
    Listing(const LedgerListingParams &params, ReportWriter &out)
        : m_p(params)
        , m_out(out)
        , m_sort(params.sortOn)
        , m_balances(params.show.opening || params.show.closing)
    { }

    void layOut()
    {
        const QString title = ledgerListingTitle(m_p);
        m_out.titles().caption = title;
        m_out.titles().title = title;
        m_out.setNoRowsMessage(u"Record not Found."_s);

        const LedgerListingColumns &show = m_p.show;
        ListingColumns.layOut(m_out, m_p.screenTwips, [&show](int column, int listed) {
            // The balance columns left out give their room to the description.
            if (column == ColDescription) {
                // With both balances left out, the description's 5050 grows by 1600 twice, to
                // 8250.
                return listed + (show.opening ? 0 : ListingColumns.spec(ColOpening).width)
                    + (show.closing ? 0 : ListingColumns.spec(ColClosing).width);
            }
            // A column left out stays in the grid with width 0, so column numbers hold whatever
            // the options are, and `write` can fill its cells without asking.
            return shows(show, column) ? listed : 0;
        });
    }

    // Records arrive one by one; each is written once the next one is known, since its
    // total rows depend on what follows it.
    void take(Ledger &&ledger)
    {
        m_records.take(std::move(ledger),
                       [this](const auto &record, const auto *next) { write(record, next); });
    }

    void end()
    {
        // With no ledger taken there is nothing to total, so the grand total row is skipped and
        // the grid stays without rows.
        if (!m_records.end([this](const auto &record, const auto *next) { write(record, next); }))
            return;
        if (m_balances)
            totalRow(u"Grand Total  "_s, m_totals.grand());
    }

    Ledger read(const db::Rows::Row &row) const
    {
        Ledger l;
        l.cells.resize(ColumnCount);
        l.cells[ColDescription] = row.text(GlDesc);
        l.cells[ColShortName] = row.text(GlShortName);
        l.cells[ColCategory] = row.text(Catagory);
        // Kept apart from the name, because a group with an empty description would otherwise look
        // like no group at all. Sub group, area and agent need no such flag, as the statement
        // gives them a substitute text.
        l.hasGroup = !row.isNull(GrpDesc);
        l.group = row.text(GrpDesc);
        l.subGroup = row.text(SGrpDesc);
        l.area = row.text(AreaDesc);
        l.agent = row.text(AgentDesc);
        // Totals add the balances unrounded.
        l.opening = row.amount(ObAmt);
        l.closing = row.amount(BalAmt);
        l.cells[ColOpening] = balance(l.opening);
        l.cells[ColClosing] = balance(l.closing);
        const auto amountIfAny = [&](int field) {
            const Amount value = row.amount(field);
            // A missing or zero value leaves the cell blank. The credit days and the interest rate
            // go through the amount format too.
            return row.isNull(field) || value.isZero() ? QString() : report::amountText(value, m_p.amountFormat);
        };
        l.cells[ColCreditLimit] = amountIfAny(CreditLimite);
        l.cells[ColCreditDays] = amountIfAny(CreditDay);
        l.cells[ColInterestRate] = amountIfAny(InterestRate);
        // Pairs grid column with statement field by name, since the two orders differ: the grid
        // has Mobile before Fax, the statement Fax before Mobile.
        static constexpr std::pair<int, int> stored[] = {
            { ColAddressI, AddressI }, { ColAddressII, AddressII }, { ColState, State },
            { ColCountry, Country },   { ColPhoneOff, TelNoI },     { ColPhoneRec, TelNoII },
            { ColMobile, Mobile },     { ColFax, Fax },             { ColEmail, Email },
            { ColPanNo, PanNo },       { ColContactPerson, ContactPerson },
        };
        for (const auto &[column, field] : stored)
            l.cells[column] = row.text(field);
        return l;
    }

private:
    QString balance(Amount value) const
    {
        return report::balanceText(value, m_p.amountFormat, BalanceStyle::SpacedDrCr);
    }

    // The first data row stands ready, empty, until a heading or a ledger takes it;
    // `mayTakeFirst` says whether this row may be that one.
    qsizetype newRow(bool mayTakeFirst)
    {
        // The flag falls on the first call either way. A caller that may not take the first row
        // leaves it blank and gets the second, so such a list starts with an empty row.
        if (m_firstRowFree) {
            m_firstRowFree = false;
            const qsizetype first = m_out.addRow();
            if (mayTakeFirst)
                return first;
        }
        return m_out.addRow();
    }

    void heading(const QString &text, bool mayTakeFirst)
    {
        const qsizetype row = newRow(mayTakeFirst);
        m_out.setText(row, ColDescription, text);
        m_out.formatRow(row, true, false, false, u"LEFT"_s);
    }

    // Fills both balance cells even when only one is shown; the other lies in a column of width 0.
    void totalRow(const QString &label, const Totals::Amounts &sums)
    {
        const qsizetype row = newRow(false);
        m_out.setText(row, ColDescription, label);
        m_out.setText(row, ColOpening, balance(sums[SumOpening]));
        m_out.setText(row, ColClosing, balance(sums[SumClosing]));
        m_out.formatRow(row, true, false, false, u"RIGHT"_s);
    }

    void write(const Ledger &l, const Ledger *next)
    {
        const bool groupSort = m_sort == u"Account Group"_s || m_sort == u"Account Sub Group"_s;
        const bool subGroupSort = m_sort == u"Account Sub Group"_s;
        // The `m_seen` test is needed for the first ledger: an empty area name equals the still
        // empty `m_area` and would get no heading.
        if (m_sort == u"Area"_s && (!m_seen || l.area != m_area))
            heading(u"Area ->> "_s + l.area, true);
        if (m_sort == u"Agent"_s && (!m_seen || l.agent != m_agent))
            heading(u"Agent ->> "_s + l.agent, true);
        // Ledgers without a group get no group heading, though their run still closes with a group
        // total when balances are shown.
        if (groupSort && l.hasGroup && (!m_seenGroup || l.group != m_group)) {
            heading(u"A/C Group ->> "_s + l.group, true);
            // Makes the sub group be headed again under the new group, even when its name is the
            // same as the last one of the group before.
            m_seenSubGroup = false;
        }
        // Must follow the group heading, which clears `m_seenSubGroup`. It never takes the free
        // first row, so when the list opens with ledgers without a group, a blank row stands above
        // this heading.
        if (subGroupSort && (!m_seenSubGroup || l.subGroup != m_subGroup))
            heading(u"   A/C Sub Group ->> "_s + l.subGroup, false);
        m_seen = true;
        m_area = l.area;
        m_agent = l.agent;
        if (l.hasGroup) {
            m_seenGroup = true;
            m_group = l.group;
        }
        m_seenSubGroup = true;
        m_subGroup = l.subGroup;

        const bool flat = m_sort == u"Ledger"_s || m_sort == u"Customer"_s || m_sort == u"Vendor"_s;
        // In the other sorts a heading normally has the first row already. A ledger without a
        // group that opens the "Account Group" sort has none, and goes below a blank row.
        const qsizetype row = newRow(flat);
        for (int col = 0; col < ColumnCount; ++col)
            m_out.setText(row, col, l.cells.at(col));
        // Added before any total below is taken, so that the ledger counts in the totals it
        // closes.
        m_totals.add({ l.opening, l.closing });

        // True at the end of the list as well. The condition below relies on that: it reads
        // `next->subGroup` only once this is false, when `next` cannot be null.
        const auto groupDiffers = [&] { return !next || next->hasGroup != l.hasGroup || next->group != l.group; };
        // The sub group closes before its group, so its total stands above the group's. A change
        // of group closes it even if the next sub group has the same name.
        if (subGroupSort && (groupDiffers() || next->subGroup != l.subGroup)) {
            if (m_balances)
                totalRow(u"Sub Group Total  "_s, m_totals.take(SubGroupLevel));
            else
                newRow(false); // the blank row after each sub group
        }
        if (groupSort && groupDiffers() && m_balances)
            totalRow(u"Group Total  "_s, m_totals.take(OuterLevel));
        if (m_sort == u"Area"_s && (!next || next->area != l.area) && m_balances)
            totalRow(u"Area Total  "_s, m_totals.take(OuterLevel));
        if (m_sort == u"Agent"_s && (!next || next->agent != l.agent) && m_balances)
            totalRow(u"Agent Total  "_s, m_totals.take(OuterLevel));
    }

    // Held by reference, so the parameters and the writer must outlive the listing.
    const LedgerListingParams &m_p;
    ReportWriter &m_out;
    const QString m_sort;
    const bool m_balances;
    report::Lookahead<Ledger> m_records;
    bool m_firstRowFree = true;
    bool m_seen = false;
    bool m_seenGroup = false;
    bool m_seenSubGroup = false;
    QString m_area;
    QString m_agent;
    QString m_group;
    QString m_subGroup;
    // One level for each `TotalLevel`; another level there needs this count raised.
    Totals m_totals { 2 };
};

} // namespace ledgerlisting

// The conditions use the table aliases of `SelectText` and only work together with it.
report::SqlFilter ledgerListingFilter(const LedgerListingParams &params)
{
    using namespace ledgerlisting;
    using report::inListFilter;
    report::SqlFilter filter;
    // A "Customer/Vendor" ledger belongs to both the customer and the vendor listing. Any other
    // kind starts from a condition that is always true, which gives the list filters a WHERE to
    // continue.
    if (params.openFor == u"General Ledger"_s)
        filter = { u" WHERE Gl.Catagory IN (?, ?, ?)"_s, { u"Cash Book"_s, u"Bank Book"_s, u"Others"_s } };
    else if (params.openFor == u"Customer"_s)
        filter = { u" WHERE Gl.Catagory IN (?, ?)"_s, { u"Customer"_s, u"Customer/Vendor"_s } };
    else if (params.openFor == u"Vendor"_s)
        filter = { u" WHERE Gl.Catagory IN (?, ?)"_s, { u"Vendor"_s, u"Customer/Vendor"_s } };
    else
        filter = { u" WHERE 1 = 1"_s, {} };
    const report::LedgerFilterLists &lists = params.lists;
    filter += inListFilter(u"Gl.GlDesc"_s, lists.ledgers);
    filter += inListFilter(u"Grp.GrpDesc"_s, lists.groups, report::NoGroup);
    filter += inListFilter(u"SGrp.SGrpDesc"_s, lists.subGroups, report::NoSubGroup);
    filter += inListFilter(u"Agent.AgentDesc"_s, lists.agents, report::NoAgent);
    filter += inListFilter(u"Area.AreaDesc"_s, lists.areas, report::NoArea);
    return filter;
}

QString ledgerListingTitle(const LedgerListingParams &params)
{
    using namespace ledgerlisting;
    const QString &sort = params.sortOn;
    // The flat sorts keep this plain suffix, as in "Vendor List".
    QString suffix = u" List"_s;
    if (sort == u"Area"_s)
        suffix = u" List (Area Wise)"_s;
    else if (sort == u"Agent"_s)
        suffix = u" List (Agent Wise)"_s;
    else if (sort == u"Account Group"_s)
        suffix = u" List (Account Group Wise)"_s;
    else if (sort == u"Account Sub Group"_s)
        suffix = u" List (Account Sub Group Wise)"_s;
    return params.openFor + suffix;
}

report::SqlFilter ledgerListingStatement(const LedgerListingParams &params)
{
    using namespace ledgerlisting;
    const report::SqlFilter filter = ledgerListingFilter(params);
    // Values are bound by position: the start date belongs to the placeholder in the select list,
    // so it must come before the filter's values, whose placeholders are in the WHERE.
    report::SqlFilter statement { SelectText + filter.sql + GroupByText + orderText(params.sortOn),
                                  { params.companyStartDate } };
    statement.params += filter.params;
    return statement;
}

void buildLedgerListing(const LedgerListingParams &params, db::Connection &company, ReportWriter &out)
{
    using namespace ledgerlisting;
    Listing listing(params, out);
    listing.layOut();
    const report::SqlFilter statement = ledgerListingStatement(params);
    company.stream(statement.sql, statement.params, 256,
                   [&listing](const db::Rows &batch) {
                       for (const db::Rows::Row row : batch)
                           listing.take(listing.read(row));
                   });
    // The last ledger is still held back when the stream ends; without this call its row and the
    // totals after it would be missing.
    listing.end();
}

} // namespace vantrel::reports
