#pragma once

#include "reports/receivables/reportframe.h"
#include "reports/stock/godowns.h"
#include "reportwindow/report.h"

namespace vantrel::db {
class Connection;
}

// The stock ledger: for each product (and batch, and godown in the godown variants) its
// opening before the period and its movements in the period with running balances (the
// detail), or one line of opening, receipts, issues and balance (the summary).
namespace vantrel::reports {

// The three menu variants.
inline const QString ProductStockLedger = QStringLiteral("Stock Ledger");
inline const QString GodownStockLedger = QStringLiteral("Godown Wise Stock Ledger");
inline const QString ProductGodownStockLedger = QStringLiteral("Product/Godown Wise Stock Ledger");

struct StockLedgerParams : FrameParams
{
    bool batch = false; // rows grouped by batch
    bool values = false; // "Include Stock Value"
    bool remarks = false; // detail: narration and remarks under each movement
    bool summary = false;
    // The godown variants' picks (empty: every godown and the rows without one).
    report::ValueList godowns;
};

bool isGodownLedger(const QString &openFor);

// The window's caption and title, its heading line, and "Record not Found." for a report
// without rows: what every stock report starts with.
void startStockReport(report::ReportWriter &out, const QString &title, const QString &header);

// The detail revalues its products first only with values; the summary always does.
void buildStockLedgerDetail(const StockLedgerParams &params, db::Connection &company, report::ReportWriter &out);
void buildStockLedgerSummary(const StockLedgerParams &params, db::Connection &company, report::ReportWriter &out);
report::ReportBuilder stockLedgerBuilder(const StockLedgerParams &params);

// What the stock reports' statements share: the stock rows joined to their product (and
// to its unit, group and sub group as asked), and the picked products, groups and sub
// groups as bound clauses on them.
QString productJoins(bool unit, bool groups, bool subGroups);
report::SqlFilter pickedProducts(const FrameParams &params);
// The value of the stock row `row` (its product joined as Product) as the stock counts it
// (posting::stockRowValue), signed: a receipt adds it, any other row takes it away.
QString signedValue(const QString &row);

// What the detail and the summary read alike. A line is a product, a product's batch with
// "Batch", a product in one godown in the godown variants. Both read the lines first,
// each with its sums before the period (its opening) and in it, in the report's order;
// the detail then reads the period's movements in the same order and puts each line's
// opening before its first movement, so the opening always comes first on every engine.
namespace stockledger {

struct Shape
{
    bool godowns = false;
    bool groups = false;
    bool subGroups = false;
    bool batch = false;
};
Shape shapeOf(const StockLedgerParams &params);

// One row per line that has stock rows up to DateTo: its keys, ObQty and ObVal (before
// DateFrom), with OpeningAndPeriod InQty, OutQty, InVal, OutVal (in the period), and
// Before (its rows before DateFrom, so that a line with an opening of nothing still shows
// it). The detail adds up the period from its movements and asks for the opening alone,
// its value only with values.
enum class LineSums { Opening, OpeningAndPeriod };
report::SqlFilter ledgerLines(const StockLedgerParams &params, const Shape &shape, LineSums sums,
                              db::Connection &company);
// The period's movements: the line's keys, Source, VNo, VDate, VMiti, InQty, OutQty, Val
// (StockValue), GlDesc, Narration and Remarks, lines in the order of ledgerLines, a line's
// movements by date, time and document line, a transfer line's out row before its in row
// (as the valuation takes them). With `onlyProduct` (the code of the one product
// the lines hold) the movements are asked by that code: its rows then come from the ledger
// index in their order, and the server sorts nothing.
report::SqlFilter ledgerMovements(const StockLedgerParams &params, const Shape &shape,
                                  const QVariant &onlyProduct = {});
// The columns that tell one line from another (the product's code, its batch, its godown).
QStringList lineKeyColumns(const Shape &shape);
// The products the lines hold (code and method), for the revaluation.
report::SqlFilter ledgerProducts(const StockLedgerParams &params, const Shape &shape);

} // namespace stockledger

} // namespace vantrel::reports
