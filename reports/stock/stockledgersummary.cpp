#include "core/pick/batches.h"
#include "platform/db/connection.h"
#include "reports/accounting/bookrows.h"
#include "reports/stock/revalue.h"
#include "reports/stock/stockledger.h"

using namespace Qt::StringLiterals;

namespace vantrel::reports {

using report::ReportWriter;

namespace stockledgersummary {

// The value sums of a level: opening, receipts, issues.
struct ValueSums
{
    Amount ob, in, out;
};

void layOutSummary(ReportWriter &out, const StockLedgerParams &p)
{
    startStockReport(out, p.openFor + (p.values ? u" Summary With Value ("_s : u" Summary ("_s) + p.sortOn
                              + u" Wise)"_s,
                     periodHeader(p));
    out.setPeriod(p.dateFrom, p.dateTo);
    if (p.values)
        layOutColumns(out,
                      { { u"Short Name"_s, 1000 },
                        { u"Product Description"_s, 2625 },
                        { u"Opening"_s, 900, true },
                        { u"Value"_s, 900, true },
                        { u"Rec Qty"_s, 900, true },
                        { u"Value"_s, 900, true },
                        { u"Issue Qty"_s, 1050, true },
                        { u"Value"_s, 1050, true },
                        { u"Bal Qty"_s, 1050, true },
                        { u"Value"_s, 1050, true } },
                      p.screenTwips);
    else
        layOutColumns(out,
                      { { u"Short Name"_s, 1450 },
                        { u"Product Description"_s, 4000 },
                        { u"Opening Qty"_s, 1500, true },
                        { u"Receive Qty"_s, 1500, true },
                        { u"Issue Qty"_s, 1500, true },
                        { u"Balance Qty"_s, 1500, true } },
                      p.screenTwips);
}

enum class Level { Godown, Group, SubGroup, Product };

struct LevelState
{
    Level level;
    QString key;
    ValueSums sums;
};

// The columns of a batch of the summary's rows.
struct SummaryColumns
{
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
    {
    }
    // The column a level's key is read from.
    qsizetype ofLevel(Level level) const
    {
        return level == Level::Godown ? godown
            : level == Level::Group   ? group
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
    SummaryLevels(const StockLedgerParams &p, const stockledger::Shape &shape, ReportWriter &out,
                  FrameRows &frame)
        : m_p(p)
        , m_out(out)
        , m_frame(frame)
        , m_productGodown(p.openFor == ProductGodownStockLedger)
        , m_qtyCols(p.values ? QList<int> { 2, 4, 6, 8 } : QList<int> { 2, 3, 4, 5 })
    {
        if (p.openFor == GodownStockLedger)
            m_levels.append({ Level::Godown, {}, {} });
        if (p.sortOn != u"Product"_s && shape.groups)
            m_levels.append({ Level::Group, {}, {} });
        if (p.sortOn == u"Product Sub Group"_s && shape.subGroups)
            m_levels.append({ Level::SubGroup, {}, {} });
        m_levels.append({ Level::Product, {}, {} });
    }

    bool any() const { return m_any; }

    // Closes the levels `r` leaves and opens those it enters.
    void enter(const db::Rows::Row &r, const SummaryColumns &at)
    {
        QStringList keys;
        for (const LevelState &state : std::as_const(m_levels))
            keys << r.text(at.ofLevel(state.level));
        qsizetype changed = 0;
        if (m_any) {
            while (changed < m_levels.size() && m_levels[changed].key == keys[changed])
                ++changed;
            for (qsizetype i = m_levels.size() - 1; i >= changed; --i) {
                close(m_levels[i]);
                m_levels[i].sums = {};
            }
        }
        for (qsizetype i = changed; i < m_levels.size(); ++i) {
            m_levels[i].key = keys[i];
            heading(m_levels[i], r, at);
        }
        m_any = true;
    }

    // Adds a row's values to every level's sums and the report's.
    void add(Amount ob, Amount in, Amount issued)
    {
        for (ValueSums *sums : sumsOf()) {
            sums->ob += ob;
            sums->in += in;
            sums->out += issued;
        }
    }

    // The total rows of every open level and the grand total, once the rows are written.
    void finish()
    {
        if (!m_any)
            return;
        for (qsizetype i = m_levels.size() - 1; i >= 0; --i)
            close(m_levels[i]);
        totalRow(u"Grand Total  "_s, m_grand);
    }

private:
    // Every level's value sums and the report's.
    QList<ValueSums *> sumsOf()
    {
        QList<ValueSums *> sums { &m_grand };
        for (LevelState &state : m_levels)
            sums.append(&state.sums);
        return sums;
    }

    void heading(const LevelState &state, const db::Rows::Row &r, const SummaryColumns &at)
    {
        switch (state.level) {
        case Level::Godown:
            m_frame.groupHeading(0, 1, u"Godown"_s, state.key, true);
            break;
        case Level::Group:
            m_frame.groupHeading(0, 1, u"Pro Group"_s, state.key, true);
            break;
        case Level::SubGroup:
            m_frame.groupHeading(0, 1, u"Pro Sub Grp"_s, state.key, true);
            break;
        case Level::Product:
            if (m_productGodown || m_p.batch) {
                const qsizetype row = m_frame.newRow(true);
                m_out.setText(row, 0, r.text(at.shortName));
                m_out.setText(row, 1, r.text(at.desc));
                m_out.formatRow(row, true, false, false, u"LEFT"_s);
            }
            break;
        }
    }

    // The total rows of a level that ends; the product's only in the Product/Godown variant,
    // the godown's only in the Godown variant.
    void close(const LevelState &state)
    {
        switch (state.level) {
        case Level::Godown:
            totalRow(u"Godown Total  "_s, state.sums);
            break;
        case Level::Group:
            totalRow(u"Pro Group Total  "_s, state.sums);
            break;
        case Level::SubGroup:
            totalRow(u"Pro Sub Group Total  "_s, state.sums);
            break;
        case Level::Product:
            if (m_productGodown)
                totalRow(u"Product Total  "_s, state.sums);
            break;
        }
    }

    void totalRow(const QString &label, const ValueSums &sums)
    {
        const qsizetype row = m_frame.newRow(false);
        m_out.setText(row, 1, label);
        for (int col : m_qtyCols)
            m_out.setText(row, col, u"N/A"_s);
        if (m_p.values) {
            m_out.setText(row, 3, report::amountText(sums.ob, m_p.amountFormat));
            m_out.setText(row, 5, report::amountText(sums.in, m_p.amountFormat));
            m_out.setText(row, 7, report::amountText(sums.out, m_p.amountFormat));
            m_out.setText(row, 9, report::amountText(sums.ob + sums.in - sums.out, m_p.amountFormat));
        }
        m_out.formatRow(row, true, false, false, u"RIGHT"_s);
    }

    const StockLedgerParams &m_p;
    ReportWriter &m_out;
    FrameRows &m_frame;
    const bool m_productGodown;
    const QList<int> m_qtyCols;
    QList<LevelState> m_levels;
    ValueSums m_grand;
    bool m_any = false;
};

// A product's (or its godown's or batch's) row: quantities, and with values their values,
// which go into the levels' sums.
void writeSummaryRow(const StockLedgerParams &p, ReportWriter &out, FrameRows &frame, const db::Rows::Row &r,
                     const SummaryColumns &at, SummaryLevels &levels)
{
    const qsizetype row = frame.newRow(true);
    if (p.openFor == ProductGodownStockLedger) {
        out.setText(row, 0, u"Godown ->> "_s);
        out.setText(row, 1, r.text(at.godown));
    } else if (p.batch) {
        const QString label = pick::GetBatchInfoText(r);
        out.setText(row, 1, u"  "_s + (label.isEmpty() ? u"No Batch"_s : label));
    } else {
        out.setText(row, 0, r.text(at.shortName));
        out.setText(row, 1, r.text(at.desc));
    }
    const auto qty = [&p](Amount value) {
        const QString text = value.format(p.quantityFormat);
        return ShownAmount { text, report::shownAmount(text) };
    };
    const ShownAmount ob = qty(r.amount(at.obQty));
    const ShownAmount in = qty(r.amount(at.inQty));
    const ShownAmount issued = qty(r.amount(at.outQty));
    const QString balance = (ob.value + in.value - issued.value).format(p.quantityFormat);
    if (!p.values) {
        out.setText(row, 2, ob.text);
        out.setText(row, 3, in.text);
        out.setText(row, 4, issued.text);
        out.setText(row, 5, balance);
        return;
    }
    const ShownAmount obVal = shown(r.amount(at.obVal), p.amountFormat);
    const ShownAmount inVal = shown(r.amount(at.inVal), p.amountFormat);
    const ShownAmount outVal = shown(r.amount(at.outVal), p.amountFormat);
    out.setText(row, 2, ob.text);
    out.setText(row, 3, obVal.text);
    out.setText(row, 4, in.text);
    out.setText(row, 5, inVal.text);
    out.setText(row, 6, issued.text);
    out.setText(row, 7, outVal.text);
    out.setText(row, 8, balance);
    out.setText(row, 9, report::amountText(obVal.value + inVal.value - outVal.value, p.amountFormat));
    levels.add(obVal.value, inVal.value, outVal.value);
}

} // namespace stockledgersummary

void buildStockLedgerSummary(const StockLedgerParams &p, db::Connection &company, ReportWriter &out)
{
    using namespace stockledgersummary;
    const stockledger::Shape shape = stockledger::shapeOf(p);
    // The summary revalues its products whether or not it shows values.
    RevalueListedProducts(company, stockledger::ledgerProducts(p, shape), p.dateTo, p.amountFormat);
    const report::SqlFilter statement
        = stockledger::ledgerLines(p, shape, stockledger::LineSums::OpeningAndPeriod, company);

    layOutSummary(out, p);
    FrameRows frame(out, p.amountFormat);
    SummaryLevels levels(p, shape, out, frame);
    company.stream(statement.sql, statement.params, 2048, [&](const db::Rows &batch) {
        const SummaryColumns at(batch);
        for (const db::Rows::Row r : batch) {
            out.throwIfCancelled();
            levels.enter(r, at);
            writeSummaryRow(p, out, frame, r, at, levels);
        }
    });
    levels.finish();
}

} // namespace vantrel::reports
