#include "inventory/valuation/stockvaluation.h"

#include <QtCore/QHash>

#include <algorithm>

namespace vantrel::inventory {

namespace {

// The rows' batch numbers come folded as the books compare them: two rows are of one batch
// exactly when their texts are equal; a batch of blanks is no batch.
QString batchKey(const QString &batchNo)
{
    return batchNo.trimmed().isEmpty() ? QString() : batchNo;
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

// Sources are the program's own codes.
bool sameSource(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The rows' document numbers and the numbers carrying rows name come folded as the books
// compare them: two name one document exactly when their texts are equal.
bool sameNumber(const QString &a, const QString &b)
{
    return a.trimmed() == b.trimmed();
}

// The out rows each carrying in row takes its cost from, by position; empty for the rows
// that carry nothing (and for those whose out rows are not among the product's).
std::vector<std::vector<std::size_t>> costSources(const std::vector<StockRow> &rows)
{
    std::vector<std::vector<std::size_t>> sources(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const StockRow &row = rows[i];
        if (!row.costFrom || !row.isIn() || row.isOut())
            continue;
        const CostFrom &from = *row.costFrom;
        const auto ofNumbers = [&](const StockRow &out) {
            if (!sameSource(out.source, from.source))
                return false;
            if (from.sno && out.sno != from.sno)
                return false;
            return std::any_of(from.numbers.cbegin(), from.numbers.cend(),
                               [&](const QString &n) { return sameNumber(n, out.vno); });
        };
        const auto ofLines = [&](const StockRow &out) {
            return std::any_of(from.alsoLines.cbegin(), from.alsoLines.cend(), [&](const CostFrom::Line &l) {
                return sameSource(l.source, out.source) && sameNumber(l.vno, out.vno) && out.sno == l.sno;
            });
        };
        if (!from.numbers.isEmpty() || !from.alsoLines.isEmpty()) {
            for (std::size_t j = 0; j < rows.size(); ++j) {
                if (j != i && rows[j].isOut() && (ofNumbers(rows[j]) || ofLines(rows[j])))
                    sources[i].push_back(j);
            }
        } else if (!from.atHeldRate) {
            // No document named: the latest such out row before it.
            for (std::size_t j = i; j-- > 0;) {
                if (rows[j].isOut() && sameSource(rows[j].source, from.source)) {
                    sources[i].push_back(j);
                    break;
                }
            }
        }
    }
    return sources;
}

// The carrying rows that name no out row among the product's and take the held rate.
std::vector<bool> heldRateRows(const std::vector<StockRow> &rows,
                               const std::vector<std::vector<std::size_t>> &sources)
{
    std::vector<bool> held(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        held[i] = rows[i].costFrom && rows[i].costFrom->atHeldRate && rows[i].isIn() && !rows[i].isOut()
            && sources[i].empty();
    return held;
}

// The value of carrying in row `i`: its quantity at the unit cost its out rows took (all
// of it when it moves just what they moved); nothing while one of them has no value.
std::optional<Amount> carriedValue(const std::vector<StockRow> &rows, const StockValues &values,
                                   const std::vector<std::size_t> &sources, std::size_t i)
{
    Amount value;
    Quantity quantity;
    for (const std::size_t j : sources) {
        if (!values[j])
            return std::nullopt;
        value += *values[j];
        quantity += rows[j].outQty;
    }
    if (quantity.isZero())
        return Amount();
    if (quantity == rows[i].inQty)
        return value;
    return value / quantity * rows[i].inQty;
}

// An in row's unit cost in a pass: what it carries when it carries a cost, else its own.
Amount inRate(const StockRow &in, const std::optional<Amount> &worth)
{
    return worth.value_or(inValue(in, true)) / in.inQty;
}

// The value of row `i` at the held rate of a pass that valued the out rows `values`, the
// carrying in rows at `worth`: the stock of its batch held just before it, its value over
// its quantity; with none held, the rate of the latest in row of the batch before it, else
// of the first after it, else nothing.
Amount heldRateValue(const std::vector<StockRow> &rows, const StockValues &values, const StockValues &worth,
                     std::size_t i, int decimals)
{
    const QString batch = batchKey(rows[i].batchNo);
    Amount value;
    Quantity quantity;
    std::optional<std::size_t> before;
    for (std::size_t j = 0; j < i; ++j) {
        const StockRow &row = rows[j];
        if (batchKey(row.batchNo) != batch)
            continue;
        if (row.isIn()) {
            value += worth[j].value_or(inValue(row, true));
            quantity += row.inQty;
            before = j;
        }
        if (row.isOut()) {
            value -= values[j].value_or(Amount());
            quantity -= row.outQty;
        }
    }
    if (quantity > Quantity())
        return (value / quantity * rows[i].inQty).rounded(decimals);
    std::optional<std::size_t> at = before;
    for (std::size_t j = i + 1; !at && j < rows.size(); ++j)
        if (rows[j].isIn() && batchKey(rows[j].batchNo) == batch)
            at = j;
    if (!at)
        return Amount();
    return (inRate(rows[*at], worth[*at]) * rows[i].inQty).rounded(decimals);
}

// The rows of each batch, by position in their order.
QHash<QString, std::vector<std::size_t>> rowsByBatch(const std::vector<StockRow> &rows)
{
    QHash<QString, std::vector<std::size_t>> batches;
    for (std::size_t i = 0; i < rows.size(); ++i)
        batches[batchKey(rows[i].batchNo)].push_back(i);
    return batches;
}

// One pass of first in, first out, with the in rows worth what `worth` gives them.
StockValues fifoPass(const std::vector<StockRow> &rows, int decimals, const StockValues &worth)
{
    StockValues values(rows.size());
    for (const std::vector<std::size_t> &batch : rowsByBatch(rows)) {
        std::vector<std::size_t> ins;
        for (const std::size_t i : batch)
            if (rows[i].isIn())
                ins.push_back(i);
        // The in row being used up: how much of it is left, and at what rate.
        std::size_t current = 0;
        bool open = false;
        Quantity left;
        Amount rate;
        for (const std::size_t out : batch) {
            if (!rows[out].isOut())
                continue;
            Quantity needed = rows[out].outQty;
            Amount value;
            while (current < ins.size()) {
                if (!open) {
                    const std::size_t at = ins[current];
                    left = rows[at].inQty;
                    rate = inRate(rows[at], worth[at]);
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

// One pass of last in, first out. The stock held when an out row goes is a pile of what
// came in, the latest on top; the out row takes from the top down. What it needs beyond
// the pile (stock sold before it was bought in) it takes from the next in rows as they
// come, so that no out row that stock later covers stays without its cost.
StockValues lifoPass(const std::vector<StockRow> &rows, int decimals, const StockValues &worth)
{
    struct Layer
    {
        Quantity left;
        Amount rate;
    };
    struct Short
    {
        std::size_t out;
        Quantity needed;
    };
    std::vector<Amount> sums(rows.size());
    StockValues values(rows.size());
    for (const std::vector<std::size_t> &batch : rowsByBatch(rows)) {
        std::vector<Layer> pile;
        std::vector<Short> shorts;
        std::size_t firstShort = 0;
        for (const std::size_t i : batch) {
            const StockRow &row = rows[i];
            if (row.isIn()) {
                Layer layer { row.inQty, inRate(row, worth[i]) };
                for (; firstShort < shorts.size() && !layer.left.isZero(); ++firstShort) {
                    Short &s = shorts[firstShort];
                    const Quantity taken = std::min(s.needed, layer.left);
                    sums[s.out] += layer.rate * taken;
                    s.needed -= taken;
                    layer.left -= taken;
                    if (!s.needed.isZero())
                        break;
                }
                if (!layer.left.isZero())
                    pile.push_back(layer);
            }
            if (row.isOut()) {
                Quantity needed = row.outQty;
                while (!needed.isZero() && !pile.empty()) {
                    Layer &top = pile.back();
                    const Quantity taken = std::min(needed, top.left);
                    sums[i] += top.rate * taken;
                    needed -= taken;
                    top.left -= taken;
                    if (top.left.isZero())
                        pile.pop_back();
                }
                if (!needed.isZero())
                    shorts.push_back({ i, needed });
                values[i] = Amount();
            }
        }
    }
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (values[i])
            values[i] = sums[i].rounded(decimals);
    return values;
}

using Pass = StockValues (*)(const std::vector<StockRow> &, int, const StockValues &);

// A carrying in row is worth what its out rows took, and what they took may itself come
// from carrying rows before them: the passes go on until no carried value moves. Each pass
// settles at least the next link of a chain, so as many passes as rows end it; only stock
// that went out before it came in can keep it moving that long.
StockValues valueInPasses(const std::vector<StockRow> &rows, int decimals, Pass pass)
{
    const std::vector<std::vector<std::size_t>> sources = costSources(rows);
    const std::vector<bool> held = heldRateRows(rows, sources);
    StockValues worth(rows.size());
    StockValues values = pass(rows, decimals, worth);
    for (std::size_t round = 0; round < rows.size(); ++round) {
        bool moved = false;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (sources[i].empty() && !held[i])
                continue;
            std::optional<Amount> carried = held[i] ? std::optional(heldRateValue(rows, values, worth, i, decimals))
                                                    : carriedValue(rows, values, sources[i], i);
            if (carried)
                carried = carried->rounded(decimals);
            if (carried != worth[i]) {
                worth[i] = carried;
                moved = true;
            }
        }
        if (!moved)
            break;
        values = pass(rows, decimals, worth);
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!sources[i].empty() || held[i])
            values[i] = worth[i];
    }
    return values;
}

} // namespace

StockValues RecalcFifoStockValue(const std::vector<StockRow> &rows, int decimals)
{
    return valueInPasses(rows, decimals, fifoPass);
}

StockValues RecalcLifoStockValue(const std::vector<StockRow> &rows, int decimals)
{
    return valueInPasses(rows, decimals, lifoPass);
}

StockValues RecalcRatedStockValue(const std::vector<StockRow> &rows, const Amount &rate, int decimals)
{
    const std::vector<std::vector<std::size_t>> sources = costSources(rows);
    const std::vector<bool> held = heldRateRows(rows, sources);
    StockValues values(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].isOut())
            values[i] = (rate * rows[i].outQty).rounded(decimals);
        else if (held[i])
            values[i] = (rate * rows[i].inQty).rounded(decimals);
    }
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (const std::optional<Amount> carried
            = sources[i].empty() ? std::nullopt : carriedValue(rows, values, sources[i], i))
            values[i] = carried->rounded(decimals);
    return values;
}

StockValues RecalcAverageStockValue(const std::vector<StockRow> &rows, const QDate &valuationDate)
{
    // A carrying row whose out rows this run values is no part of the rate, nor one at the
    // held rate, which is the rate on its own date.
    std::vector<std::vector<std::size_t>> sources = costSources(rows);
    std::vector<bool> held = heldRateRows(rows, sources);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const bool valued = std::all_of(sources[i].cbegin(), sources[i].cend(),
                                        [&](std::size_t j) { return onOrBefore(rows[j], valuationDate); });
        if (!valued || !onOrBefore(rows[i], valuationDate))
            sources[i].clear();
        if (!onOrBefore(rows[i], valuationDate))
            held[i] = false;
    }

    const auto rateOn = [&](const QDate &date) {
        Amount totalValue;
        Quantity totalQty;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const StockRow &row = rows[i];
            if (row.isIn() && sources[i].empty() && !held[i] && onOrBefore(row, date)) {
                totalValue += inValue(row, true);
                totalQty += row.inQty;
            }
        }
        return totalValue.isZero() || totalQty.isZero() ? Amount() : totalValue / totalQty;
    };
    const Amount rate = rateOn(valuationDate);

    StockValues values(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].isOut() && onOrBefore(rows[i], valuationDate))
            values[i] = rate * rows[i].outQty;
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!sources[i].empty())
            values[i] = carriedValue(rows, values, sources[i], i);
        else if (held[i])
            values[i] = rateOn(rows[i].vdate) * rows[i].inQty;
    }
    return values;
}

} // namespace vantrel::inventory
