#include "platform/db/connection.h"
#include "reports/receivables/partybalances.h"

using namespace Qt::StringLiterals;

namespace vantrel::reports {

using report::ReportWriter;

namespace ageing {

// The four slabs' amounts.
using Slabs = std::array<Amount, 4>;
// A total's amounts: the four slabs, then the total due.
using Dues = std::array<Amount, 5>;
constexpr std::size_t TotalDue = 4;

// A party's slabs with their sum as its total due.
Dues withTheirSum(const Slabs &slabs)
{
    Dues dues {};
    for (size_t i = 0; i < 4; ++i) {
        dues[i] = slabs[i];
        dues[TotalDue] += slabs[i];
    }
    return dues;
}

QStringList slabHeadings(int slab)
{
    return { QString::number(slab), QString::number(2 * slab), QString::number(3 * slab),
             u"Over "_s + QString::number(3 * slab) };
}

// The slabs' headings are their days (slabHeadings), set as the report is laid out.
constexpr report::ReportColumns AgeingDetailColumns({
    { u"Description", 2400 },
    { u"Vno", 1200 },
    { u"Date", 1000 },
    { u"Due Days", 1000, report::Right },
    { u"Total Due", 1200, report::Right },
    { u"", 1150, report::Right, u"Slab 1" },
    { u"", 1150, report::Right, u"Slab 2" },
    { u"", 1150, report::Right, u"Slab 3" },
    { u"", 1150, report::Right, u"Slab 4" },
});
constexpr report::ReportColumns AgeingSummaryColumns({
    { u"Description", 5400 },
    { u"Total Due", 1200, report::Right },
    { u"", 1150, report::Right, u"Slab 1" },
    { u"", 1150, report::Right, u"Slab 2" },
    { u"", 1150, report::Right, u"Slab 3" },
    { u"", 1150, report::Right, u"Slab 4" },
});
// The description leads both layouts.
constexpr int ColDescription = AgeingDetailColumns[u"Description"];
static_assert(AgeingSummaryColumns[u"Description"] == ColDescription);
static_assert(AgeingDetailColumns[u"Slab 4"] == AgeingDetailColumns[u"Slab 1"] + 3);
static_assert(AgeingSummaryColumns[u"Slab 4"] == AgeingSummaryColumns[u"Slab 1"] + 3);

void layOutAgeing(const AgeingParams &p, ReportWriter &out)
{
    const QString title
        = p.openFor + (p.details ? u" Wise Ageing Report Details"_s : u" Wise Ageing Report Summary"_s);
    partylines::setTitles(out, p, title, u"No Record Found."_s);
    out.titles().header = periodHeader(p);
    out.titles().subHeader = u"As on "_s + p.asOnText;
    int slab;
    if (p.details) {
        AgeingDetailColumns.layOut(out, p.screenTwips);
        slab = AgeingDetailColumns[u"Slab 1"];
    } else {
        AgeingSummaryColumns.layOut(out, p.screenTwips);
        slab = AgeingSummaryColumns[u"Slab 1"];
    }
    for (const QString &heading : slabHeadings(p.slab))
        out.layout().setHeading(0, slab++, heading);
}

// The ageing rows as they come in, ordered by group and party: a heading per group, then
// (summary) a row per party with its four slabs, or (details) a row per open invoice in
// its slab and a total per party; a total per group and for the report.
class AgeingRows
{
public:
    AgeingRows(const AgeingParams &p, ReportWriter &out)
        : m_p(p)
        , m_out(out)
        , m_frame(out, p.amountFormat)
        , m_breaks(p.sortOn != u"Customer"_s && p.sortOn != u"Vendor"_s)
        , m_firstSlabCol(p.details ? AgeingDetailColumns[u"Slab 1"] : AgeingSummaryColumns[u"Slab 1"])
    { }

    void take(const db::Rows::Row &line)
    {
        const partylines::Breaks::Step step = m_breaks.next(line);
        if (step.closes)
            endParty();
        if (step.closes && step.newGroup)
            total(m_p.sortOn + u" Total"_s, m_totals.take(0));
        if (step.newGroup) {
            const qsizetype row = m_frame.newRow(true);
            m_out.setText(row, ColDescription, line.text(PlGroup));
            m_out.formatRow(row, true, false, false, u"LEFT"_s);
        }
        if (step.newParty) {
            m_partyName = (m_breaks.grouped() ? u"   "_s : QString()) + line.text(PlGlDesc);
            m_partyShown = false;
        }

        // The summary's rows come summed by party, aged from the lines' own dates.
        if (!m_p.details) {
            m_partyOpen += line.amount(AsAmount);
            for (size_t i = 0; i < 4; ++i)
                m_partySlabs[i] += line.amount(AsSlab1 + int(i));
            return;
        }
        const bool vendor = m_p.openFor == u"Vendor"_s;
        const Amount open
            = line.amount(vendor ? PlCrAmt : PlDrAmt) - line.amount(vendor ? PlCrAdjusted : PlDrAdjusted);
        const bool fromDueDate = m_p.dueDateWise;
        const QDate day = fromDueDate && !line.isNull(PlDueDate) ? line.date(PlDueDate) : line.date(PlVDate);
        const qint64 days = day.daysTo(m_p.asOn);
        const int slab = ageingSlab(days, m_p.slab);
        const qsizetype row = m_frame.newRow(true);
        writeParty(row);
        m_out.setText(row, AgeingDetailColumns[u"Vno"], line.text(PlVNo));
        QString miti = line.text(PlVMiti);
        if (fromDueDate && !line.text(PlDueMiti).isEmpty())
            miti = line.text(PlDueMiti);
        m_out.setText(row, AgeingDetailColumns[u"Date"], dateCell(m_p, day, miti));
        m_out.setText(row, AgeingDetailColumns[u"Due Days"], QString::number(days));
        const ShownAmount amount = shown(open, m_p.amountFormat);
        m_out.setText(row, m_firstSlabCol + slab, amount.text);
        m_partySlabs[size_t(slab)] += amount.value;
    }

    void end()
    {
        if (!m_breaks.seen())
            return;
        endParty();
        if (m_breaks.grouped())
            total(m_p.sortOn + u" Total"_s, m_totals.take(0));
        total(u"Grand Total"_s, m_totals.grand());
    }

private:
    void writeParty(qsizetype row)
    {
        if (m_partyShown)
            return;
        m_out.setText(row, ColDescription, m_partyName);
        m_partyShown = true;
    }

    // The summary's row of the party, or the details' party total; the party's slabs and
    // total due (unrounded) go into the group's and the report's.
    void endParty()
    {
        Dues shownDues {};
        if (!m_p.details) {
            const qsizetype row = m_frame.newRow(true);
            writeParty(row);
            const ShownAmount due = summaryText(m_partyOpen);
            m_out.setText(row, AgeingSummaryColumns[u"Total Due"], due.text);
            shownDues[TotalDue] = due.value;
            for (size_t i = 0; i < 4; ++i) {
                const ShownAmount amount = summaryText(m_partySlabs[i]);
                m_out.setText(row, m_firstSlabCol + int(i), amount.text);
                shownDues[i] = amount.value;
            }
        } else {
            shownDues = withTheirSum(m_partySlabs);
            total(u"Customer Total"_s, shownDues);
        }
        m_totals.add(shownDues);
        m_partySlabs = {};
        m_partyOpen = {};
    }

    // In the summary an amount of nothing is left empty.
    ShownAmount summaryText(Amount value) const
    {
        ShownAmount amount = shown(value, m_p.amountFormat);
        if (amount.showsZero())
            amount.text.clear();
        return amount;
    }

    // A total row: the four slabs and the total due, each worked from the unrounded amounts.
    void total(const QString &label, const Dues &sums)
    {
        const qsizetype row = m_frame.newRow(false);
        m_out.setText(row, ColDescription, label);
        const auto text = [this](const Amount &value) {
            return m_p.details ? shown(value, m_p.amountFormat).text : summaryText(value).text;
        };
        for (size_t i = 0; i < 4; ++i)
            m_out.setText(row, m_firstSlabCol + int(i), text(sums[i]));
        const int dueCol = m_p.details ? AgeingDetailColumns[u"Total Due"] : AgeingSummaryColumns[u"Total Due"];
        m_out.setText(row, dueCol, text(sums[TotalDue]));
        m_out.formatRow(row, true, false, false, u"RIGHT"_s);
    }

    const AgeingParams &m_p;
    ReportWriter &m_out;
    FrameRows m_frame;
    partylines::Breaks m_breaks;
    int m_firstSlabCol;
    QString m_partyName;
    bool m_partyShown = false;
    Amount m_partyOpen;
    // The party's slabs: its lines' amounts, summed unrounded.
    Slabs m_partySlabs {};
    // The parties' slabs and total due, unrounded, by group (level 0) and for the report.
    report::GroupTotals<5> m_totals { 1 };
};

void buildAgeing(const AgeingParams &params, db::Connection &company, ReportWriter &out)
{
    layOutAgeing(params, out);
    if (!slabAccepted(params.slab))
        return;
    AgeingRows rows(params, out);
    const QStringList ledgers = partyLedgers(company, params);
    partylines::streamRows(params.details ? openPartyLinesStatement(params, ledgers, true)
                                          : ageingSummaryStatement(params, ledgers),
                           company, out, [&rows](const db::Rows::Row &line) { rows.take(line); });
    rows.end();
}

} // namespace ageing

void buildAgeingSummary(const AgeingParams &params, db::Connection &company, ReportWriter &out)
{
    using namespace ageing;
    AgeingParams summary = params;
    summary.details = false;
    buildAgeing(summary, company, out);
}

void buildAgeingDetail(const AgeingParams &params, db::Connection &company, ReportWriter &out)
{
    using namespace ageing;
    AgeingParams details = params;
    details.details = true;
    buildAgeing(details, company, out);
}

report::ReportBuilder ageingBuilder(const AgeingParams &params)
{
    if (params.details)
        return
            [params](db::Connection &company, ReportWriter &out) { buildAgeingDetail(params, company, out); };
    return [params](db::Connection &company, ReportWriter &out) { buildAgeingSummary(params, company, out); };
}

} // namespace vantrel::reports
