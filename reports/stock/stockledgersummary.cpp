/*
 * Builds the stock ledger's summary report, in which a row gives the opening stock, receipts,
 * issues and balance of a product, or of one of its godowns or batches. The products are revalued
 * first, then the rows are streamed from one statement and written as they come. Each row first
 * passes through the levels, which write total rows for the groups it leaves and headings for
 * those it enters. It is then written, and with values its amounts are added to the level sums.
 * The rows must therefore arrive ordered by their level keys, and the levels must be finished
 * after the last one.
 */
#include "core/pick/batches.h"
#include "platform/db/connection.h"
#include "reports/accounting/bookrows.h"
#include "reports/stock/revalue.h"
#include "reports/stock/stockledger.h"
#include "reportwindow/reportcolumns.h"

#include <cstddef>
#include <vector>

using namespace Qt::StringLiterals;

namespace vantrel::reports {

using report::ReportWriter;

namespace stockledgersummary {

// The columns with values: each quantity followed by its value.
constexpr report::ReportColumns ValueColumns({
    { u"Short Name", 1000, report::Left },
    { u"Product Description", 2625, report::Left },
    { u"Opening", 900, report::Right, u"Opening Qty" },
    { u"Value", 900, report::Right, u"Opening Value" },
    { u"Rec Qty", 900, report::Right, u"Receive Qty" },
    { u"Value", 900, report::Right, u"Receive Value" },
    { u"Issue Qty", 1050, report::Right },
    { u"Value", 1050, report::Right, u"Issue Value" },
    { u"Bal Qty", 1050, report::Right, u"Balance Qty" },
    { u"Value", 1050, report::Right, u"Balance Value" },
});

// The columns of quantities alone.
constexpr report::ReportColumns QtyColumns({
    { u"Short Name", 1450, report::Left },
    { u"Product Description", 4000, report::Left },
    { u"Opening Qty", 1500, report::Right },
    { u"Receive Qty", 1500, report::Right },
    { u"Issue Qty", 1500, report::Right },
    { u"Balance Qty", 1500, report::Right },
});

// The columns of the layout the summary shows, found once; the values' are -1 without values.
struct Cols
{
    // The quantity columns go by the same names in both layouts, so one constructor serves either.
    // The value columns are looked up with find because the layout of quantities alone does not
    // have them.
    template<std::size_t N>
    explicit Cols(const report::ReportColumns<N> &list)
        : shortName(list.at(u"Short Name"))
        , product(list.at(u"Product Description"))
        , obQty(list.at(u"Opening Qty"))
        , inQty(list.at(u"Receive Qty"))
        , outQty(list.at(u"Issue Qty"))
        , balQty(list.at(u"Balance Qty"))
        , obVal(list.find(u"Opening Value"))
        , inVal(list.find(u"Receive Value"))
        , outVal(list.find(u"Issue Value"))
        , balVal(list.find(u"Balance Value"))
    { }
    // Tests the same flag as layOutSummary. The two must choose the same layout, or cells would be
    // written to the wrong columns.
    static Cols of(const StockLedgerParams &p) { return p.values ? Cols(ValueColumns) : Cols(QtyColumns); }

    int shortName, product, obQty, inQty, outQty, balQty, obVal, inVal, outVal, balVal;
};

// The value sums of a level: opening, receipts, issues.
using Totals = report::GroupTotals<3>;
// Positions in the sums, in the order SummaryLevels::add passes its amounts. A change to one order
// needs the same change to the other.
enum Sum { Ob, In, Out };

void layOutSummary(ReportWriter &out, const StockLedgerParams &p)
{
    // With values and the sort "Product", the title is the variant's text followed by " Summary
    // With Value (Product Wise)".
    startStockReport(
        out, p.openFor + (p.values ? u" Summary With Value ("_s : u" Summary ("_s) + p.sortOn + u" Wise)"_s,
        periodHeader(p));
    out.setPeriod(p.dateFrom, p.dateTo);
    if (p.values)
        ValueColumns.layOut(out, p.screenTwips);
    else
        QtyColumns.layOut(out, p.screenTwips);
}

enum class Level { Godown, Group, SubGroup, Product };

// The columns of a batch of the summary's rows.
struct SummaryColumns
{
    // Godown, group and sub group are looked up without being required, as only some variants and
    // sorts read them. The value columns are required even when the report shows no values.
    explicit SummaryColumns(const db::Rows &batch)
        : godown(batch.column(u"GodownDesc"))
        , group(batch.column(u"GrpDesc"))
        , subGroup(batch.column(u"SGrpDesc"))
        , desc(batch.requireColumn(u"PDesc"))
        , shortName(batch.requireColumn(u"PShortName"))
        , obQty(batch.requireColumn(u"ObQty"))
        , inQty(batch.requireColumn(u"InQty"))
        , outQty(batch.requireColumn(u"OutQty"))
        , obVal(batch.requireColumn(u"ObVal"))
        , inVal(batch.requireColumn(u"InVal"))
        , outVal(batch.requireColumn(u"OutVal"))
    { }
    // The column a level's key is read from.
    qsizetype ofLevel(Level level) const
    {
        // A product's key is its description, so neighbouring rows with one description count as
        // one product level.
        return level == Level::Godown  ? godown
            : level == Level::Group    ? group
            : level == Level::SubGroup ? subGroup
                                       : desc;
    }

    qsizetype godown, group, subGroup, desc, shortName, obQty, inQty, outQty, obVal, inVal, outVal;
};

// The levels the rows are grouped in (godown, product group, sub group, product), their
// headings as a row enters them, their value sums and their total rows as it leaves them.
class SummaryLevels
{
public:
    // The breaks and sums are sized from m_levels, which must therefore stay declared before them.
    // The parameters, writer and frame are kept by reference and must outlive this object.
    SummaryLevels(const StockLedgerParams &p, const stockledger::Shape &shape, ReportWriter &out,
                  FrameRows &frame)
        : m_p(p)
        , m_out(out)
        , m_frame(frame)
        , m_cols(Cols::of(p))
        , m_productGodown(p.openFor == ProductGodownStockLedger)
        , m_levels(levelsOf(p, shape))
        , m_breaks(int(m_levels.size()))
        , m_totals(int(m_levels.size()))
    { }

    bool any() const { return m_any; }
    const Cols &cols() const { return m_cols; }

    // Closes the levels `r` leaves and opens those it enters.
    void enter(const db::Rows::Row &r, const SummaryColumns &at)
    {
        // One key for each level, outermost first, so that a key's index is also its level's index
        // in the breaks and the sums.
        std::vector<QString> keys;
        for (Level level : m_levels)
            keys.push_back(r.text(at.ofLevel(level)));
        // The outermost level whose key changed. With group, sub group and product, a new sub
        // group in the same group gives 1: levels 2 and 1 close, then 1 and 2 open, and the group
        // stays open.
        const int opened = m_breaks.opens(keys);
        if (m_any) {
            // Inner levels close first, so a sub group's total stands above that of its group.
            for (int i = int(m_levels.size()) - 1; i >= opened; --i)
                close(m_levels[i], m_totals.take(i));
        }
        for (int i = opened; i < int(m_levels.size()); ++i)
            heading(m_levels[i], keys[std::size_t(i)], r, at);
        m_any = true;
    }

    // Adds a row's values to every level's sums and the report's.
    void add(Amount ob, Amount in, Amount issued) { m_totals.add({ ob, in, issued }); }

    // The total rows of every open level and the grand total, once the rows are written.
    void finish()
    {
        // A report without rows gets no total rows, not even a grand total.
        if (!m_any)
            return;
        for (int i = int(m_levels.size()) - 1; i >= 0; --i)
            close(m_levels[i], m_totals.level(i));
        totalRow(u"Grand Total  "_s, m_totals.grand());
    }

private:
    static QList<Level> levelsOf(const StockLedgerParams &p, const stockledger::Shape &shape)
    {
        // Built outermost first. The Godown variant sorted on "Product Sub Group" has godown,
        // group, sub group and product if the shape has both groupings; another variant sorted on
        // "Product" has the product level alone.
        QList<Level> levels;
        if (p.openFor == GodownStockLedger)
            levels.append(Level::Godown);
        if (p.sortOn != u"Product"_s && shape.groups)
            levels.append(Level::Group);
        if (p.sortOn == u"Product Sub Group"_s && shape.subGroups)
            levels.append(Level::SubGroup);
        // The product is in every list, so there is at least one level, and it is the innermost.
        levels.append(Level::Product);
        return levels;
    }

    void heading(Level level, const QString &key, const db::Rows::Row &r, const SummaryColumns &at)
    {
        switch (level) {
        case Level::Godown:
            m_frame.groupHeading(m_cols.shortName, m_cols.product, u"Godown"_s, key, true);
            break;
        case Level::Group:
            m_frame.groupHeading(m_cols.shortName, m_cols.product, u"Pro Group"_s, key, true);
            break;
        case Level::SubGroup:
            m_frame.groupHeading(m_cols.shortName, m_cols.product, u"Pro Sub Grp"_s, key, true);
            break;
        case Level::Product:
            // The product gets a heading of its own where the rows below it name godowns or
            // batches. Otherwise the row itself carries the short name and description, and a
            // heading would repeat them.
            if (m_productGodown || m_p.batch) {
                const qsizetype row = m_frame.newRow(true);
                m_out.setText(row, m_cols.shortName, r.text(at.shortName));
                m_out.setText(row, m_cols.product, r.text(at.desc));
                m_out.formatRow(row, true, false, false, u"LEFT"_s);
            }
            break;
        }
    }

    // The total rows of a level that ends; the product's only in the Product/Godown variant,
    // the godown's only in the Godown variant.
    void close(Level level, const Totals::Amounts &sums)
    {
        switch (level) {
        case Level::Godown:
            totalRow(u"Godown Total  "_s, sums);
            break;
        case Level::Group:
            totalRow(u"Pro Group Total  "_s, sums);
            break;
        case Level::SubGroup:
            totalRow(u"Pro Sub Group Total  "_s, sums);
            break;
        case Level::Product:
            // In the other variants the product's sums are dropped here without a row. The outer
            // levels lose nothing by it, since each level keeps its own sums.
            if (m_productGodown)
                totalRow(u"Product Total  "_s, sums);
            break;
        }
    }

    void totalRow(const QString &label, const Totals::Amounts &sums)
    {
        const qsizetype row = m_frame.newRow(false);
        m_out.setText(row, m_cols.product, label);
        // The levels sum values and not quantities, so a total row has no quantity to show.
        for (int col : { m_cols.obQty, m_cols.inQty, m_cols.outQty, m_cols.balQty })
            m_out.setText(row, col, u"N/A"_s);
        // Without values the value columns are -1 and no sums were gathered, so these cells must
        // be left alone.
        if (m_p.values) {
            m_out.setText(row, m_cols.obVal, report::amountText(sums[Ob], m_p.amountFormat));
            m_out.setText(row, m_cols.inVal, report::amountText(sums[In], m_p.amountFormat));
            m_out.setText(row, m_cols.outVal, report::amountText(sums[Out], m_p.amountFormat));
            // The balance comes from the exact sums and not from the cells' text: opening 100,
            // receipts 40 and issues 25 give 115.
            m_out.setText(row, m_cols.balVal,
                          report::amountText(sums[Ob] + sums[In] - sums[Out], m_p.amountFormat));
        }
        m_out.formatRow(row, true, false, false, u"RIGHT"_s);
    }

    const StockLedgerParams &m_p;
    ReportWriter &m_out;
    FrameRows &m_frame;
    const Cols m_cols;
    const bool m_productGodown;
    // Outermost first. The index of a level here is its number in m_breaks and m_totals.
    const QList<Level> m_levels;
    report::GroupBreaks m_breaks;
    Totals m_totals;
    // Set by the first row entered. Until then there is no open level to close and nothing to
    // total.
    bool m_any = false;
};

// A product's (or its godown's or batch's) row: quantities, and with values their values,
// which go into the levels' sums.
void writeSummaryRow(const StockLedgerParams &p, ReportWriter &out, FrameRows &frame, const db::Rows::Row &r,
                     const SummaryColumns &at, SummaryLevels &levels)
{
    const Cols &cols = levels.cols();
    const qsizetype row = frame.newRow(true);
    // The Product/Godown variant is tested before the batch option, so its rows name godowns even
    // if batches are asked for. The product's names stand in the heading above.
    if (p.openFor == ProductGodownStockLedger) {
        out.setText(row, cols.shortName, u"Godown ->> "_s);
        out.setText(row, cols.product, r.text(at.godown));
    } else if (p.batch) {
        // A batch row leaves the short name empty and is indented under its product's heading.
        // Stock without batch details reads "No Batch".
        const QString label = pick::GetBatchInfoText(r);
        out.setText(row, cols.product, u"  "_s + (label.isEmpty() ? u"No Batch"_s : label));
    } else {
        out.setText(row, cols.shortName, r.text(at.shortName));
        out.setText(row, cols.product, r.text(at.desc));
    }
    // Quantities and values are stored with more places than shown: the balances and the
    // levels' sums come from the exact figures, rounded only where they are shown.
    const Amount ob = r.amount(at.obQty);
    const Amount in = r.amount(at.inQty);
    const Amount issued = r.amount(at.outQty);
    out.setText(row, cols.obQty, ob.format(p.quantityFormat));
    out.setText(row, cols.inQty, in.format(p.quantityFormat));
    out.setText(row, cols.outQty, issued.format(p.quantityFormat));
    // Opening 10, received 5 and issued 3 leave a balance of 12.
    out.setText(row, cols.balQty, (ob + in - issued).format(p.quantityFormat));
    // The levels' sums are left untouched without values. The group and grand total rows are still
    // written, with "N/A" for the quantities.
    if (!p.values)
        return;
    const Amount obVal = r.amount(at.obVal);
    const Amount inVal = r.amount(at.inVal);
    const Amount outVal = r.amount(at.outVal);
    out.setText(row, cols.obVal, shown(obVal, p.amountFormat).text);
    out.setText(row, cols.inVal, shown(inVal, p.amountFormat).text);
    out.setText(row, cols.outVal, shown(outVal, p.amountFormat).text);
    out.setText(row, cols.balVal, report::amountText(obVal + inVal - outVal, p.amountFormat));
    // The amounts as read go into the sums, not the formatted text, so rounding does not build up
    // over many rows.
    levels.add(obVal, inVal, outVal);
}

} // namespace stockledgersummary

void buildStockLedgerSummary(const StockLedgerParams &p, db::Connection &company, ReportWriter &out)
{
    using namespace stockledgersummary;
    // The same shape serves the product list, the statement and the levels, so that the grouping
    // agrees with the rows read.
    const stockledger::Shape shape = stockledger::shapeOf(p);
    // The summary revalues its products whether or not it shows values.
    RevalueListedProducts(company, stockledger::ledgerProducts(p, shape), p.dateTo, p.amountFormat);
    const report::SqlFilter statement
        = stockledger::ledgerLines(p, shape, stockledger::LineSums::OpeningAndPeriod, company);

    layOutSummary(out, p);
    FrameRows frame(out, p.amountFormat);
    SummaryLevels levels(p, shape, out, frame);
    company.stream(statement.sql, statement.params, 2048, [&](const db::Rows &batch) {
        // The column positions are looked up once for a batch and then used for all its rows.
        const SummaryColumns at(batch);
        for (const db::Rows::Row r : batch) {
            out.throwIfCancelled();
            // Must come before the row is written. It closes the groups that ended before this
            // row's values are added; the other way round, the first row of a new group would
            // count in the total of the one before.
            levels.enter(r, at);
            writeSummaryRow(p, out, frame, r, at, levels);
        }
    });
    // No later row closes the levels still open at the end, so their totals and the grand total
    // are written here.
    levels.finish();
}

} // namespace vantrel::reports
