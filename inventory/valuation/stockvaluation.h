#pragma once

#include "platform/db/decimal.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>
#include <vector>

// What an out row of stock cost. Posting writes into an out row's StockValue either 0 or
// an amount from the document (a selling amount, a typed adjustment), never its cost; the
// cost is worked out here from the product's in rows and written back by the writer
// (valuationwriter.h). These routines only compute: they see one product's rows and give
// back the new values, so they are tested as tables.
namespace vantrel::inventory {

// An in row that only moves stock the books already hold: the in row of a godown
// transfer, material returned from an issue, goods a customer returns. Moving stock
// creates or destroys no value, so such a row is worth what the stock it moves cost, never
// an amount of its own document: its quantity at the unit cost of the out rows it names.
// Those are the out rows of `source` among `numbers` (of line `sno` when given) and the
// lines of `alsoLines`, or, with no numbers, the latest out row of `source` before it.
// Naming none that exists, it keeps its own value; with `atHeldRate` it is worth instead
// what one unit of the stock held just before it is worth by the method (a return naming
// no invoice, or none whose goods are among the product's rows).
struct CostFrom
{
    QString source {}; // "GT", "MI", "SB"
    QStringList numbers {};
    std::optional<qint64> sno {};
    struct Line
    {
        QString source {};
        QString vno {};
        qint64 sno = 0;
    };
    // The challan lines ("SC") an invoice's lines of the product went out on.
    QList<Line> alsoLines {};
    bool atHeldRate = false;
};

// One posted row of a product's stock, as valuation reads it. An in row has InQty not 0,
// an out row OutQty not 0.
struct StockRow
{
    QString source;
    // The document number as the books compare numbers, its letters folded by the engine
    // (the writer reads it so): rows are of one document exactly when these texts are
    // equal, and so are the numbers of CostFrom.
    QString vno;
    std::optional<qint64> sno;
    QDate vdate; // invalid: the row has no date
    // The batch number as the books compare batch numbers, its letters folded by the engine
    // (the writer reads it so): rows are of one batch exactly when these texts are equal.
    // Null and blanks alike are "no batch".
    QString batchNo;
    Quantity inQty;
    Quantity outQty;
    Amount stockValue; // Null reads as 0
    std::optional<CostFrom> costFrom; // an in row that carries the cost of out rows

    bool isIn() const { return !inQty.isZero(); }
    bool isOut() const { return !outQty.isZero(); }
};

// The new StockValue of each row, by position: a value for every out row the method
// values and for every in row that carries their cost, nothing for the rows it leaves
// alone: the other in rows, whose StockValue is what the goods cost and stays so under
// every method, for the next method to read.
using StockValues = std::vector<std::optional<Amount>>;

// First in, first out, batch by batch, over all dates. `rows` are one product's rows in
// their order (date, then time, rows without a date first). Each batch's out rows use up
// that batch's in rows, oldest first, at each in row's own rate (StockValue / InQty);
// rows without a batch form one batch. The part of an out row no in row covers adds
// nothing, so once a batch's in rows are used up its later out rows are worth 0. Each
// value is rounded to `decimals` places (the company's amount format). An in row that
// carries a cost is worth what its out rows took, and is used up at that rate.
StockValues RecalcFifoStockValue(const std::vector<StockRow> &rows, int decimals);

// Last in, first out, batch by batch, as the stock stood when each out row went: an out row
// takes the latest in rows before it that are not yet used up, latest first, each at its
// own rate. Stock sold before any was there to take is taken from the next in rows as they
// come, oldest first. Rounded and carried as first in, first out is.
StockValues RecalcLifoStockValue(const std::vector<StockRow> &rows, int decimals);

// A rated product's goods go out at the product's own rate, whatever they were bought at:
// each out row is worth its quantity at the rate, rounded to `decimals` places, and a
// carrying in row what its out rows took (at the held rate, its quantity at the rate). The
// receipts keep what they cost; the stock figures of a rated product stand at the rate
// by the figure the reports read (posting::stockRowValue), not by values written here.
StockValues RecalcRatedStockValue(const std::vector<StockRow> &rows, const Amount &rate, int decimals);

// A carrying row at the held rate: first in, first out and last in, first out take the value
// over the quantity of the stock of its batch held just before it (with none held, the rate
// of the latest in row of the batch before it, else of the first after it, else 0); the
// weighted average its rate on the row's date, of the in rows up to that date; a rated
// product its rate.

// One weighted average rate for the product: the value of its in rows dated on or before
// `valuationDate` over their quantity (0 when either total is 0, or there is no such in
// row), applied to the out rows dated on or before that date. Rows without a date count as
// on or before any date; out rows after it are left alone. Batches play no part. The value
// keeps the column's eight decimals. An in row that carries the cost of out rows valued by
// the run takes what they took and is no part of the rate: it brings back stock at the
// rate it left at, which the rate already is.
StockValues RecalcAverageStockValue(const std::vector<StockRow> &rows, const QDate &valuationDate);

} // namespace vantrel::inventory
