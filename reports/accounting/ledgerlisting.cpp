#include "reports/accounting/ledgerlisting.h"

#include "platform/db/connection.h"
#include "reportwindow/lookahead.h"

using namespace Qt::StringLiterals;

namespace vantrel::reports {

using report::BalanceStyle;
using report::CellAlignment;
using report::ReportWriter;

namespace ledgerlisting {

// The statement's columns, in order.
enum Field {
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

// The grid's columns.
enum Column {
    ColDescription,
    ColShortName,
    ColCategory,
    ColOpening,
    ColClosing,
    ColCreditLimit,
    ColCreditDays,
    ColInterestRate,
    ColAddressI,
    ColAddressII,
    ColState,
    ColCountry,
    ColPhoneOff,
    ColPhoneRec,
    ColMobile,
    ColFax,
    ColEmail,
    ColPanNo,
    ColContactPerson,
    ColumnCount,
};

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

const QString GroupByText
    = u" GROUP BY Gl.GlCode, Gl.GlDesc, Gl.GlShortName, Gl.Catagory, Grp.GrpDesc, SGrp.SGrpDesc, Area.AreaDesc, "
      u"Agent.AgentDesc, Gl.CreditLimite, Gl.CreditDay, Gl.InterestRate, Gl.AddressI, Gl.AddressII, Gl.State, "
      u"Gl.Country, Gl.TelNoI, Gl.TelNoII, Gl.Fax, Gl.Mobile, Gl.Email, Gl.PanNo, Gl.ContactPerson"_s;

// Ledgers without a group come first in the group sorts on both engines.
QString orderText(const QString &sort)
{
    if (sort == u"Area"_s)
        return u" ORDER BY COALESCE(Area.AreaDesc, 'No Area'), Gl.GlDesc"_s;
    if (sort == u"Agent"_s)
        return u" ORDER BY COALESCE(Agent.AgentDesc, 'No Agent'), Gl.GlDesc"_s;
    if (sort == u"Account Group"_s)
        return u" ORDER BY CASE WHEN Grp.GrpDesc IS NULL THEN 0 ELSE 1 END, Grp.GrpDesc, Gl.GlDesc"_s;
    if (sort == u"Account Sub Group"_s)
        return u" ORDER BY CASE WHEN Grp.GrpDesc IS NULL THEN 0 ELSE 1 END, Grp.GrpDesc, "
               u"COALESCE(SGrp.SGrpDesc, 'No Sub Group'), Gl.GlDesc"_s;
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

struct Sums
{
    Amount opening;
    Amount closing;
};

class Listing
{
public:
    Listing(const LedgerListingParams &params, ReportWriter &out)
        : m_p(params)
        , m_out(out)
        , m_sort(params.sortOn)
        , m_decimals(decimal::decimalsOfFormat(params.amountFormat))
        , m_balances(params.show.opening || params.show.closing)
    { }

    void layOut()
    {
        const QString title = ledgerListingTitle(m_p);
        m_out.titles().caption = title;
        m_out.titles().title = title;
        m_out.setNoRowsMessage(u"Record not Found."_s);

        const LedgerListingColumns &show = m_p.show;
        const auto width = [this](int twips, bool shown) {
            return shown ? report::ScaleToScreen(twips, m_p.screenTwips) : 0;
        };
        // The balance columns left out give their room to the description.
        const int description = 5050 + (show.opening ? 0 : 1600) + (show.closing ? 0 : 1600);
        const CellAlignment left = CellAlignment::LeftCentre;
        const CellAlignment right = CellAlignment::RightCentre;
        m_out.layout().setColumns({
            { width(description, true), left },
            { width(1600, true), left },
            { width(1600, true), left },
            { width(1600, show.opening), right },
            { width(1600, show.closing), right },
            { width(1200, show.creditInfo), right },
            { width(1200, show.creditInfo), right },
            { width(1200, show.creditInfo), right },
            { width(2000, show.address), left },
            { width(2000, show.address), left },
            { width(2000, show.state), left },
            { width(2000, show.country), left },
            { width(1500, show.phone), left },
            { width(1500, show.phone), left },
            { width(1500, show.mobile), left },
            { width(1500, show.fax), left },
            { width(2000, show.email), left },
            { width(1500, show.panNo), left },
            { width(2000, show.contactPerson), left },
        });
        m_out.layout().setHeadings({ u"Description"_s, u"Short Name"_s, u"Catagort"_s, u"Opening Balance"_s,
                                     u"Closing Balance"_s, u"Credit Limite"_s, u"Credit Days"_s,
                                     u"Intrest Rate"_s, u"Address I"_s, u"Address II"_s, u"State"_s,
                                     u"Country"_s, u"Phone(Off)"_s, u"Phone(Rec)"_s, u"Mobile"_s, u"Fax"_s,
                                     u"Email"_s, u"Pan No"_s, u"Contact Person"_s });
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
        if (!m_records.end([this](const auto &record, const auto *next) { write(record, next); }))
            return;
        if (m_balances)
            totalRow(u"Grand Total  "_s, m_grand);
    }

    Ledger read(const db::Rows::Row &row) const
    {
        Ledger l;
        l.cells.resize(ColumnCount);
        l.cells[ColDescription] = row.text(GlDesc);
        l.cells[ColShortName] = row.text(GlShortName);
        l.cells[ColCategory] = row.text(Catagory);
        l.hasGroup = !row.isNull(GrpDesc);
        l.group = row.text(GrpDesc);
        l.subGroup = row.text(SGrpDesc);
        l.area = row.text(AreaDesc);
        l.agent = row.text(AgentDesc);
        // Totals add the balances as the rows show them.
        l.opening = row.amount(ObAmt).rounded(m_decimals);
        l.closing = row.amount(BalAmt).rounded(m_decimals);
        l.cells[ColOpening] = balance(l.opening);
        l.cells[ColClosing] = balance(l.closing);
        const auto amountIfAny = [&](int field) {
            const Amount value = row.amount(field);
            return row.isNull(field) || value.isZero() ? QString() : report::amountText(value, m_p.amountFormat);
        };
        l.cells[ColCreditLimit] = amountIfAny(CreditLimite);
        l.cells[ColCreditDays] = amountIfAny(CreditDay);
        l.cells[ColInterestRate] = amountIfAny(InterestRate);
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

    void totalRow(const QString &label, Sums &sums)
    {
        const qsizetype row = newRow(false);
        m_out.setText(row, ColDescription, label);
        m_out.setText(row, ColOpening, balance(sums.opening));
        m_out.setText(row, ColClosing, balance(sums.closing));
        m_out.formatRow(row, true, false, false, u"RIGHT"_s);
        sums = {};
    }

    void write(const Ledger &l, const Ledger *next)
    {
        const bool groupSort = m_sort == u"Account Group"_s || m_sort == u"Account Sub Group"_s;
        const bool subGroupSort = m_sort == u"Account Sub Group"_s;
        if (m_sort == u"Area"_s && (!m_seen || l.area != m_area))
            heading(u"Area ->> "_s + l.area, true);
        if (m_sort == u"Agent"_s && (!m_seen || l.agent != m_agent))
            heading(u"Agent ->> "_s + l.agent, true);
        if (groupSort && l.hasGroup && (!m_seenGroup || l.group != m_group)) {
            heading(u"A/C Group ->> "_s + l.group, true);
            m_seenSubGroup = false;
        }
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
        const qsizetype row = newRow(flat);
        for (int col = 0; col < ColumnCount; ++col)
            m_out.setText(row, col, l.cells.at(col));
        for (Sums *sums : { &m_subGroupSums, &m_groupSums, &m_areaSums, &m_agentSums, &m_grand }) {
            sums->opening += l.opening;
            sums->closing += l.closing;
        }

        const auto groupDiffers = [&] { return !next || next->hasGroup != l.hasGroup || next->group != l.group; };
        if (subGroupSort && (groupDiffers() || next->subGroup != l.subGroup)) {
            if (m_balances)
                totalRow(u"Sub Group Total  "_s, m_subGroupSums);
            else
                newRow(false); // the blank row after each sub group
        }
        if (groupSort && groupDiffers() && m_balances)
            totalRow(u"Group Total  "_s, m_groupSums);
        if (m_sort == u"Area"_s && (!next || next->area != l.area) && m_balances)
            totalRow(u"Area Total  "_s, m_areaSums);
        if (m_sort == u"Agent"_s && (!next || next->agent != l.agent) && m_balances)
            totalRow(u"Agent Total  "_s, m_agentSums);
    }

    const LedgerListingParams &m_p;
    ReportWriter &m_out;
    const QString m_sort;
    const int m_decimals;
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
    Sums m_subGroupSums;
    Sums m_groupSums;
    Sums m_areaSums;
    Sums m_agentSums;
    Sums m_grand;
};

} // namespace ledgerlisting

report::SqlFilter ledgerListingFilter(const LedgerListingParams &params)
{
    using namespace ledgerlisting;
    using report::inListFilter;
    report::SqlFilter filter;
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
    listing.end();
}

} // namespace vantrel::reports
