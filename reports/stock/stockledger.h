#pragma once

#include "reports/receivables/reportframe.h"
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
inline const QString NoGodown = QStringLiteral("No Godown");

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

// What the detail and the summary read alike: the opening part (sums before the period)
// and the period part of one union, with the joins and filters of the form's choices.
namespace stockledger {

struct Shape
{
    bool godowns = false;
    bool groups = false;
    bool subGroups = false;
    bool batch = false;
    bool summary = false; // the period part summed per line as the opening part
};
Shape shapeOf(const StockLedgerParams &params);

// One part of the union; `opening`: the sums before DateFrom, else the period's rows.
report::SqlFilter ledgerPart(const StockLedgerParams &params, const Shape &shape, db::Connection &company,
                             bool opening);
// The products the union reads (code and method), for the revaluation.
report::SqlFilter ledgerProducts(const StockLedgerParams &params, const Shape &shape);
// The batch columns of a row's line, in the order they sort.
QString batchColumns(const QString &prefix = {});

} // namespace stockledger

} // namespace vantrel::reports
