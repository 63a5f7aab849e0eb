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

// Every level's value sums and the report's.
QList<ValueSums *> sumsOf(QList<LevelState> &levels, ValueSums &grand)
{
    QList<ValueSums *> sums { &grand };
    for (LevelState &state : levels)
        sums.append(&state.sums);
    return sums;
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
    const bool productGodown = p.openFor == ProductGodownStockLedger;
    QList<LevelState> levels;
    if (p.openFor == GodownStockLedger)
        levels.append({ Level::Godown, {}, {} });
    if (p.sortOn != u"Product"_s && shape.groups)
        levels.append({ Level::Group, {}, {} });
    if (p.sortOn == u"Product Sub Group"_s && shape.subGroups)
        levels.append({ Level::SubGroup, {}, {} });
    levels.append({ Level::Product, {}, {} });
    ValueSums grand;
    const QList<int> qtyCols = p.values ? QList<int> { 2, 4, 6, 8 } : QList<int> { 2, 3, 4, 5 };

    const auto totalRow = [&](const QString &label, const ValueSums &sums) {
        const qsizetype row = frame.newRow(false);
        out.setText(row, 1, label);
        for (int col : qtyCols)
            out.setText(row, col, u"N/A"_s);
        if (p.values) {
            out.setText(row, 3, report::amountText(sums.ob, p.amountFormat));
            out.setText(row, 5, report::amountText(sums.in, p.amountFormat));
            out.setText(row, 7, report::amountText(sums.out, p.amountFormat));
            out.setText(row, 9, report::amountText(sums.ob + sums.in - sums.out, p.amountFormat));
        }
        out.formatRow(row, true, false, false, u"RIGHT"_s);
    };
    // The total rows of a level that ends; the product's only in the Product/Godown variant,
    // the godown's only in the Godown variant.
    const auto close = [&](const LevelState &state) {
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
            if (productGodown)
                totalRow(u"Product Total  "_s, state.sums);
            break;
        }
    };
    const auto qty = [&p](Amount value) {
        const QString text = value.format(p.quantityFormat);
        return ShownAmount { text, report::shownAmount(text) };
    };

    bool any = false;
    company.stream(statement.sql, statement.params, 2048, [&](const db::Rows &batch) {
        const qsizetype godownAt = batch.column(u"GodownDesc");
        const qsizetype grpAt = batch.column(u"GrpDesc");
        const qsizetype sgrpAt = batch.column(u"SGrpDesc");
        const qsizetype descAt = batch.requireColumn(u"PDesc");
        const qsizetype shortAt = batch.requireColumn(u"PShortName");
        const qsizetype obQtyAt = batch.requireColumn(u"ObQty");
        const qsizetype inQtyAt = batch.requireColumn(u"InQty");
        const qsizetype outQtyAt = batch.requireColumn(u"OutQty");
        const qsizetype obValAt = batch.requireColumn(u"ObVal");
        const qsizetype inValAt = batch.requireColumn(u"InVal");
        const qsizetype outValAt = batch.requireColumn(u"OutVal");
        for (const db::Rows::Row r : batch) {
            out.throwIfCancelled();
            QStringList keys;
            for (const LevelState &state : std::as_const(levels))
                keys << r.text(state.level == Level::Godown    ? godownAt
                                   : state.level == Level::Group ? grpAt
                                   : state.level == Level::SubGroup ? sgrpAt
                                                                    : descAt);
            qsizetype changed = 0;
            if (any) {
                while (changed < levels.size() && levels[changed].key == keys[changed])
                    ++changed;
                for (qsizetype i = levels.size() - 1; i >= changed; --i) {
                    close(levels[i]);
                    levels[i].sums = {};
                }
            }
            for (qsizetype i = changed; i < levels.size(); ++i) {
                LevelState &state = levels[i];
                state.key = keys[i];
                switch (state.level) {
                case Level::Godown:
                    frame.groupHeading(0, 1, u"Godown"_s, state.key, true);
                    break;
                case Level::Group:
                    frame.groupHeading(0, 1, u"Pro Group"_s, state.key, true);
                    break;
                case Level::SubGroup:
                    frame.groupHeading(0, 1, u"Pro Sub Grp"_s, state.key, true);
                    break;
                case Level::Product:
                    if (productGodown || p.batch) {
                        const qsizetype row = frame.newRow(true);
                        out.setText(row, 0, r.text(shortAt));
                        out.setText(row, 1, r.text(descAt));
                        out.formatRow(row, true, false, false, u"LEFT"_s);
                    }
                    break;
                }
            }
            any = true;

            const qsizetype row = frame.newRow(true);
            if (productGodown) {
                out.setText(row, 0, u"Godown ->> "_s);
                out.setText(row, 1, r.text(godownAt));
            } else if (p.batch) {
                const QString label = pick::GetBatchInfoText(r);
                out.setText(row, 1, u"  "_s + (label.isEmpty() ? u"No Batch"_s : label));
            } else {
                out.setText(row, 0, r.text(shortAt));
                out.setText(row, 1, r.text(descAt));
            }
            const ShownAmount ob = qty(r.amount(obQtyAt));
            const ShownAmount in = qty(r.amount(inQtyAt));
            const ShownAmount issued = qty(r.amount(outQtyAt));
            const QString balance = (ob.value + in.value - issued.value).format(p.quantityFormat);
            if (!p.values) {
                out.setText(row, 2, ob.text);
                out.setText(row, 3, in.text);
                out.setText(row, 4, issued.text);
                out.setText(row, 5, balance);
                continue;
            }
            const ShownAmount obVal = shown(r.amount(obValAt), p.amountFormat);
            const ShownAmount inVal = shown(r.amount(inValAt), p.amountFormat);
            const ShownAmount outVal = shown(r.amount(outValAt), p.amountFormat);
            out.setText(row, 2, ob.text);
            out.setText(row, 3, obVal.text);
            out.setText(row, 4, in.text);
            out.setText(row, 5, inVal.text);
            out.setText(row, 6, issued.text);
            out.setText(row, 7, outVal.text);
            out.setText(row, 8, balance);
            out.setText(row, 9,
                        report::amountText(obVal.value + inVal.value - outVal.value, p.amountFormat));
            for (ValueSums *sums : sumsOf(levels, grand)) {
                sums->ob += obVal.value;
                sums->in += inVal.value;
                sums->out += outVal.value;
            }
        }
    });
    if (!any)
        return;
    for (qsizetype i = levels.size() - 1; i >= 0; --i)
        close(levels[i]);
    totalRow(u"Grand Total  "_s, grand);
}

} // namespace vantrel::reports
