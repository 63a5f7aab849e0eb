#include "reports/receivables/partybalances.h"

#include "platform/db/connection.h"

using namespace Qt::StringLiterals;

namespace vantrel::reports {

namespace partybalances {

bool isVendor(const PartyBalanceParams &p)
{
    return p.openFor == u"Vendor"_s;
}

// The description of the sort's group; nothing under the party sort.
QString groupColumn(const QString &sortOn)
{
    if (sortOn == u"Agent"_s)
        return u"COALESCE(Agent.AgentDesc, 'No Agent')"_s;
    if (sortOn == u"Area"_s)
        return u"COALESCE(Area.AreaDesc, 'No Area')"_s;
    // A line posted without an agent is headed like a party without one.
    if (sortOn == u"Document Agent"_s)
        return u"COALESCE(DocAgent.AgentDesc, 'No Agent')"_s;
    return {};
}

// An adjustment's line number is kept as text: read as the posting's line number.
QString lineNumberOf(const QString &column)
{
    return u"CASE WHEN isdigits(a.%1) = 1 THEN CAST(a.%1 AS INTEGER) END"_s.arg(column);
}

// The most party ledgers a statement binds by value; beyond them the ledgers are chosen by
// their category in the statement itself, as the engines bind a limited number of values.
constexpr qsizetype MaxBoundLedgers = 5000;

// Where `column` holds one of the parties' ledgers. Named by value, the ledgers let an
// engine that estimates by value (PostgreSQL) see how few of the company's postings the
// parties hold and read them through the ledger index; chosen by category, nearly every
// ledger of a company of customers looks like one of them, and it reads every posting.
report::SqlFilter partyLedger(const QString &column, const QStringList &ledgers, const QString &categories)
{
    if (ledgers.isEmpty() || ledgers.size() > MaxBoundLedgers)
        return { column + u" IN (SELECT GLCode FROM GeneralLedger WHERE Catagory IN "_s + categories + u")"_s, {} };
    report::SqlFilter in { column + u" IN (?"_s, { ledgers.constFirst() } };
    for (qsizetype i = 1; i < ledgers.size(); ++i) {
        in.sql += u", ?"_s;
        in.params.append(ledgers.at(i));
    }
    in.sql += u')';
    return in;
}

// What the adjustments settled of each line on side `own` ("Dr" or "Cr") of the parties'
// ledgers: the pairs whose other line was posted on or before the as-on date. Summed
// from the parties' own pairs, so it costs what their rows cost. Each pair's other line is
// looked up by its document in the document index; the offset keeps PostgreSQL from
// making the lookup a join that reads every posting of the company.
report::SqlFilter settledOn(const QString &own, const QStringList &ledgers, const QString &categories,
                            const QDate &asOn)
{
    const QString other = own == u"Dr"_s ? u"Cr"_s : u"Dr"_s;
    const QString ownLine = lineNumberOf(own + u"SNo"_s);
    report::SqlFilter s { u" LEFT OUTER JOIN (SELECT a.%1Source AS Source, a.%1VNo AS VNo, "_s.arg(own) + ownLine
                              + u" AS Sno, SUM(a.Amt) AS Amt FROM VoucherAdjust a WHERE "_s,
                          {} };
    s += partyLedger(u"a.GLCode"_s, ledgers, categories);
    s += report::SqlFilter {
        u" AND EXISTS (SELECT 1 FROM ACTransaction c WHERE c.VNo = a.%1VNo AND c.Source = a.%1Source "
        u"AND c.Sno = "_s.arg(other)
            + lineNumberOf(other + u"SNo"_s)
            + u" AND c.VDate <= ? LIMIT 1 OFFSET 0) GROUP BY a.%1Source, a.%1VNo, "_s.arg(own) + ownLine + u") "_s
            + own + u" ON "_s + own + u".VNo = Act.VNo AND "_s + own + u".Source = Act.Source AND "_s + own
            + u".Sno = Act.Sno"_s,
        { asOn }
    };
    return s;
}

// The part of a line settled on the as-on date: nothing when the line itself is later.
report::SqlFilter adjusted(const QString &side, const QDate &asOn)
{
    return { u"CASE WHEN Act.VDate <= ? THEN COALESCE("_s + side + u".Amt, 0) ELSE 0 END"_s, { asOn } };
}

report::SqlFilter operator+(report::SqlFilter left, const report::SqlFilter &right)
{
    left += right;
    return left;
}

report::SqlFilter text(const QString &sql)
{
    return { sql, {} };
}

} // namespace partybalances

bool slabAccepted(int slab)
{
    return slab >= 1 && slab <= MaximumAgeingSlab;
}

int ageingSlab(qint64 days, int slab)
{
    if (days <= slab)
        return 0;
    if (days <= 2 * qint64(slab))
        return 1;
    if (days <= 3 * qint64(slab))
        return 2;
    return 3;
}

namespace partybalances {

// The parties' lines open on the as-on date: "SELECT " `columns` (which may use the group
// as Grp's expression through %1, and the settled sums through Dr and Cr) and what follows,
// without an order. The party side's lines are found through the parties' ledgers, so
// that the ledger index serves and the read costs what their rows cost.
QString partyCategories(const PartyBalanceParams &p)
{
    return isVendor(p) ? u"('Vendor', 'Customer/Vendor')"_s : u"('Customer', 'Customer/Vendor')"_s;
}

report::SqlFilter openLines(const PartyBalanceParams &p, const QStringList &ledgers, bool ownSideOnly,
                            const report::SqlFilter &columns)
{
    const bool vendor = isVendor(p);
    const QString categories = partyCategories(p);
    // Without the unsettled receipts (payments) only the party's own side is read.
    const bool debits = !ownSideOnly || !vendor;
    const bool credits = !ownSideOnly || vendor;

    report::SqlFilter s = text(u"SELECT "_s) + columns
        + text(u" FROM ACTransaction Act INNER JOIN GeneralLedger Gl ON Act.GLCode = Gl.GLCode"_s);
    if (p.sortOn == u"Agent"_s || !p.parties.agents.isEmpty())
        s += text(u" LEFT OUTER JOIN Agent ON Gl.AgentCode = Agent.AgentCode"_s);
    if (p.sortOn == u"Area"_s || !p.parties.areas.isEmpty())
        s += text(u" LEFT OUTER JOIN Area ON Gl.AreaCode = Area.AreaCode"_s);
    if (p.sortOn == u"Document Agent"_s)
        s += text(u" LEFT OUTER JOIN Agent DocAgent ON Act.AgentCode = DocAgent.AgentCode"_s);
    if (debits)
        s += settledOn(u"Dr"_s, ledgers, categories, p.asOn);
    if (credits)
        s += settledOn(u"Cr"_s, ledgers, categories, p.asOn);
    s += text(u" WHERE "_s) + partyLedger(u"Act.GLCode"_s, ledgers, categories);
    s += p.excludeOpening
        ? report::SqlFilter { u" AND Act.VDate BETWEEN ? AND ?"_s, { p.dateFrom, p.dateTo } }
        : report::SqlFilter { u" AND Act.VDate <= ?"_s, { p.dateTo } };
    FilterColumns filterColumns;
    filterColumns.ledger = u"Gl.GlDesc"_s;
    filterColumns.ledgerShortName = u"Gl.GlShortName"_s;
    filterColumns.agent = u"Agent.AgentDesc"_s;
    filterColumns.area = u"Area.AreaDesc"_s;
    s += ledgerFilterClause(p, filterColumns);
    // A balance counts as settled when it is nothing to the sixth decimal, so that sums of
    // amounts kept in binary do not leave a line open by a trace.
    if (ownSideOnly) {
        const QString amount = vendor ? u"Act.LocalCrAmt"_s : u"Act.LocalDrAmt"_s;
        s += text(u" AND "_s + amount + u" > 0 AND ROUND("_s + amount + u" - "_s)
            + adjusted(vendor ? u"Cr"_s : u"Dr"_s, p.asOn) + text(u", 6) > 0"_s);
    } else {
        s += text(u" AND (ROUND(COALESCE(Act.LocalDrAmt, 0) - "_s) + adjusted(u"Dr"_s, p.asOn)
            + text(u", 6) <> 0 OR ROUND(COALESCE(Act.LocalCrAmt, 0) - "_s) + adjusted(u"Cr"_s, p.asOn)
            + text(u", 6) <> 0)"_s);
    }
    return s;
}

QString groupOrNothing(const QString &sortOn)
{
    const QString group = groupColumn(sortOn);
    return group.isEmpty() ? u"''"_s : group;
}

} // namespace partybalances

QStringList partyLedgers(db::Connection &company, const PartyBalanceParams &p)
{
    using namespace partybalances;
    QStringList codes;
    for (const db::Rows::Row row :
         company.select(u"SELECT GLCode FROM GeneralLedger WHERE Catagory IN "_s + partyCategories(p), {}))
        codes.append(row.text(0));
    return codes;
}

report::SqlFilter openPartyLinesStatement(const PartyBalanceParams &p, const QStringList &ledgers, bool ownSideOnly)
{
    using namespace partybalances;
    const bool vendor = isVendor(p);
    const bool debits = !ownSideOnly || !vendor;
    const bool credits = !ownSideOnly || vendor;
    const report::SqlFilter zero = text(u"0"_s);
    // Only the ageing of the lines reads their due dates.
    const QString dueDates = ownSideOnly ? u"Act.DueDate, Act.DueMiti"_s : u"NULL, NULL"_s;
    report::SqlFilter columns = text(u"Gl.GLCode, Gl.GlDesc, "_s + groupOrNothing(p.sortOn)
                                     + u", Act.Source, Act.VNo, Act.VDate, Act.VMiti, "_s + dueDates
                                     + u", COALESCE(Act.LocalDrAmt, 0), COALESCE(Act.LocalCrAmt, 0), "_s);
    columns += debits ? adjusted(u"Dr"_s, p.asOn) : zero;
    columns += text(u", "_s);
    columns += credits ? adjusted(u"Cr"_s, p.asOn) : zero;
    report::SqlFilter s = openLines(p, ledgers, ownSideOnly, columns);
    // The group first, so that each agent or area is headed once.
    const QString group = groupColumn(p.sortOn);
    s += text(u" ORDER BY "_s + (group.isEmpty() ? QString() : group + u", "_s)
              + u"Gl.GlDesc, Gl.GLCode, Act.VDate, Act.VTime, Act.VNo, Act.Sno"_s);
    return s;
}

report::SqlFilter ageingSummaryStatement(const AgeingParams &p, const QStringList &ledgers)
{
    using namespace partybalances;
    const bool vendor = isVendor(p);
    const QString amount = vendor ? u"Act.LocalCrAmt"_s : u"Act.LocalDrAmt"_s;
    const report::SqlFilter lines
        = openLines(p, ledgers, true,
                    text(u"Gl.GLCode, Gl.GlDesc, "_s + groupOrNothing(p.sortOn) + u" AS Grp, Act.VDate, "_s
                         + amount + u" - "_s)
                        + adjusted(vendor ? u"Cr"_s : u"Dr"_s, p.asOn) + text(u" AS Amt"_s));
    // A line's age in days against the slabs is its date against the slabs' first days,
    // which every engine compares alike.
    const QDate first = p.asOn.addDays(-p.slab);
    const QDate second = p.asOn.addDays(-2 * qint64(p.slab));
    const QDate third = p.asOn.addDays(-3 * qint64(p.slab));
    report::SqlFilter s { u"SELECT O.GLCode, O.GlDesc, O.Grp, SUM(O.Amt), "
                          u"SUM(CASE WHEN O.VDate >= ? THEN O.Amt ELSE 0 END), "
                          u"SUM(CASE WHEN O.VDate < ? AND O.VDate >= ? THEN O.Amt ELSE 0 END), "
                          u"SUM(CASE WHEN O.VDate < ? AND O.VDate >= ? THEN O.Amt ELSE 0 END), "
                          u"SUM(CASE WHEN O.VDate < ? THEN O.Amt ELSE 0 END) FROM ("_s,
                          { first, first, second, second, third, third } };
    s += lines;
    s += text(u") O GROUP BY O.Grp, O.GlDesc, O.GLCode ORDER BY O.Grp, O.GlDesc, O.GLCode"_s);
    return s;
}

namespace partylines {

Breaks::Step Breaks::next(const db::Rows::Row &line)
{
    const QString party = line.text(PlGlCode);
    const QString group = line.text(PlGroup);
    Step step;
    step.newGroup = m_grouped && (!m_seen || group != m_group);
    step.newParty = step.newGroup || !m_seen || party.compare(m_party, Qt::CaseInsensitive) != 0;
    step.closes = m_seen && step.newParty;
    m_seen = true;
    m_party = party;
    m_group = group;
    return step;
}

void setTitles(report::ReportWriter &out, const FrameParams &params, const QString &title,
               const QString &noRowsMessage)
{
    out.titles().title = title;
    out.titles().caption = title;
    out.setPeriod(params.dateFrom, params.dateTo);
    out.setNoRowsMessage(noRowsMessage);
}

void streamRows(const report::SqlFilter &statement, db::Connection &company, report::ReportWriter &out,
                const std::function<void(const db::Rows::Row &)> &take)
{
    company.stream(statement.sql, statement.params, 256, [&take, &out](const db::Rows &batch) {
        out.throwIfCancelled();
        for (const db::Rows::Row row : batch)
            take(row);
    });
}

} // namespace partylines

using report::ReportWriter;

namespace partybalances {

constexpr report::ReportColumns OutstandingColumns({
    { u"Customer", 2800 },
    { u"Voucher No", 1200 },
    { u"Source", 1000 },
    { u"Date", 1200 },
    { u"Due Days", 1000, report::Right },
    { u"Voucher Amount", 1450, report::Right },
    { u"Adj Amount", 1300, report::Right },
    { u"Balance Amount", 1500, report::Right },
});
constexpr int ColParty = OutstandingColumns[u"Customer"];
constexpr int ColVNo = OutstandingColumns[u"Voucher No"];
constexpr int ColSource = OutstandingColumns[u"Source"];
constexpr int ColDate = OutstandingColumns[u"Date"];
constexpr int ColDueDays = OutstandingColumns[u"Due Days"];
constexpr int ColAmount = OutstandingColumns[u"Voucher Amount"];
constexpr int ColAdjusted = OutstandingColumns[u"Adj Amount"];
constexpr int ColBalance = OutstandingColumns[u"Balance Amount"];

// A line's amount and its settled part, unrounded, by party and by the sort's group.
using Totals = report::GroupTotals<2>;
enum TotalLevel { GroupLevel, PartyLevel };

// The rows of the outstanding report as the lines come in: a heading per group, the
// party's name on its first line, a total per party, group and report.
class OutstandingRows
{
public:
    OutstandingRows(const PartyBalanceParams &p, ReportWriter &out)
        : m_p(p)
        , m_out(out)
        , m_frame(out, p.amountFormat)
        , m_breaks(!groupColumn(p.sortOn).isEmpty())
    { }

    void layOut()
    {
        const QString title = (isVendor(m_p) ? u"Vendor"_s : u"Customer"_s) + u" Outstanding Balance ("_s
            + m_p.sortOn + u" Wise )"_s;
        partylines::setTitles(m_out, m_p, title, u"Record not Found."_s);
        // The date the adjustments and ages were taken on.
        m_out.titles().header = u"Date As On "_s + m_p.asOnText;
        OutstandingColumns.layOut(m_out, m_p.screenTwips);
    }

    void take(const db::Rows::Row &line)
    {
        const partylines::Breaks::Step step = m_breaks.next(line);
        if (step.closes)
            total(u"Party Total  "_s, m_totals.take(PartyLevel));
        if (step.closes && step.newGroup)
            total(m_p.sortOn + u" Total  "_s, m_totals.take(GroupLevel));
        if (step.newGroup) {
            const qsizetype row = m_frame.newRow(true);
            m_out.setText(row, ColParty, line.text(PlGroup));
            m_out.formatRow(row, true, false, false, u"LEFT"_s);
        }

        const qsizetype row = m_frame.newRow(true);
        if (step.newParty)
            m_out.setText(row, ColParty, (m_breaks.grouped() ? u"   "_s : QString()) + line.text(PlGlDesc));
        m_out.setText(row, ColVNo, line.text(PlVNo));
        m_out.setText(row, ColSource, line.text(PlSource));
        const QDate day = line.date(PlVDate);
        m_out.setText(row, ColDate, dateCell(m_p, day, line.text(PlVMiti)));
        m_out.setText(row, ColDueDays, QString::number(day.daysTo(m_p.asOn)));
        // The party's own side shows positive, the other side (a receipt of a customer,
        // a payment to a vendor) negative.
        const bool vendor = isVendor(m_p);
        const Amount own = line.amount(vendor ? PlCrAmt : PlDrAmt);
        Amount amount = own;
        Amount settled = line.amount(vendor ? PlCrAdjusted : PlDrAdjusted);
        if (!(own > Amount())) {
            amount = -line.amount(vendor ? PlDrAmt : PlCrAmt);
            settled = -line.amount(vendor ? PlDrAdjusted : PlCrAdjusted);
        }
        const std::array<Amount, 2> shownAmounts = writeAmounts(row, amount, settled);
        m_totals.add(shownAmounts);
    }

    void end()
    {
        if (!m_breaks.seen())
            return;
        total(u"Party Total  "_s, m_totals.take(PartyLevel));
        if (m_breaks.grouped())
            total(m_p.sortOn + u" Total  "_s, m_totals.take(GroupLevel));
        total(u"Grand Total  "_s, m_totals.grand());
    }

private:
    // Amount, settled part and their difference, each rounded once as shown; gives the
    // two unrounded.
    std::array<Amount, 2> writeAmounts(qsizetype row, Amount amount, Amount settled)
    {
        m_out.setText(row, ColAmount, report::amountText(amount, m_p.amountFormat));
        m_out.setText(row, ColAdjusted, report::amountText(settled, m_p.amountFormat));
        m_out.setText(row, ColBalance, report::amountText(amount - settled, m_p.amountFormat));
        return { amount, settled };
    }

    void total(const QString &label, const Totals::Amounts &sums)
    {
        const Amount amount = sums[0];
        const Amount settled = sums[1];
        m_frame.totalRow({ ColParty, ColVNo, ColSource, ColDate, ColDueDays }, label, ColAmount,
                         { amount, settled, amount - settled }, true);
    }

    const PartyBalanceParams &m_p;
    ReportWriter &m_out;
    FrameRows m_frame;
    partylines::Breaks m_breaks;
    Totals m_totals { 2 };
};

} // namespace partybalances

void buildOutstandingBalance(const PartyBalanceParams &params, db::Connection &company, ReportWriter &out)
{
    using namespace partybalances;
    OutstandingRows rows(params, out);
    rows.layOut();
    partylines::streamRows(openPartyLinesStatement(params, partyLedgers(company, params), false), company, out,
                           [&rows](const db::Rows::Row &line) { rows.take(line); });
    rows.end();
}

report::ReportBuilder outstandingBalanceBuilder(const PartyBalanceParams &params)
{
    return [params](db::Connection &company, ReportWriter &out) {
        buildOutstandingBalance(params, company, out);
    };
}

} // namespace vantrel::reports
