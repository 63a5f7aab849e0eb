#include "inventory/valuation/stockvaluation.h"

#include <QtCore/QHash>

namespace vantrel::inventory {

namespace {

// Batch numbers compare as the database compares keys: without regard to case, and a
// batch of blanks is no batch.
QString batchKey(const QString &batchNo)
{
    return batchNo.trimmed().toCaseFolded();
}

// What an in row brings in. A row that is an out row as well has just had its value reset
// by the run that values it, so it brings in nothing.
Amount inValue(const StockRow &row, bool outValuesReset)
{
    return row.isOut() && outValuesReset ? Amount() : row.stockValue;
}

bool onOrBefore(const StockRow &row, const QDate &date)
{
    return !row.vdate.isValid() || row.vdate <= date;
}

} // namespace

StockValues RecalcFifoStockValue(const std::vector<StockRow> &rows, int decimals)
{
    struct Batch
    {
        std::vector<std::size_t> ins;
        std::vector<std::size_t> outs;
    };
    QHash<QString, Batch> batches;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        Batch &batch = batches[batchKey(rows[i].batchNo)];
        if (rows[i].isIn())
            batch.ins.push_back(i);
        if (rows[i].isOut())
            batch.outs.push_back(i);
    }

    StockValues values(rows.size());
    for (const Batch &batch : std::as_const(batches)) {
        // The in row being used up: how much of it is left, and at what rate.
        std::size_t current = 0;
        bool open = false;
        Quantity left;
        Amount rate;
        for (const std::size_t out : batch.outs) {
            Quantity needed = rows[out].outQty;
            Amount value;
            while (current < batch.ins.size()) {
                if (!open) {
                    const StockRow &in = rows[batch.ins[current]];
                    left = in.inQty;
                    rate = inValue(in, true) / in.inQty;
                    open = true;
                }
                if (left > needed) {
                    value += rate * needed;
                    left -= needed;
                    break;
                }
                value += rate * left;
                needed -= left;
                ++current;
                open = false;
                if (needed.isZero())
                    break;
            }
            values[out] = value.rounded(decimals);
        }
    }
    return values;
}

StockValues RecalcAverageStockValue(const std::vector<StockRow> &rows, const QDate &valuationDate)
{
    Amount totalValue;
    Quantity totalQty;
    for (const StockRow &row : rows) {
        if (row.isIn() && onOrBefore(row, valuationDate)) {
            totalValue += inValue(row, true);
            totalQty += row.inQty;
        }
    }
    const Amount rate = totalValue.isZero() || totalQty.isZero() ? Amount() : totalValue / totalQty;

    StockValues values(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].isOut() && onOrBefore(rows[i], valuationDate))
            values[i] = rate * rows[i].outQty;
    }
    return values;
}

} // namespace vantrel::inventory
