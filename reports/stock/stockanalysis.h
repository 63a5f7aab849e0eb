#pragma once

#include "reports/receivables/reportframe.h"
#include "reportwindow/report.h"

namespace vantrel::db {
class Connection;
}

namespace vantrel::reports {

// The stock analysis: per product its opening, each kind of movement of the period as a
// quantity and value pair, the totals in and out and the balance (31 columns).
struct StockAnalysisParams : FrameParams
{
    // "Document Value" ticked: the opening is valued at the stock values; clear: at the
    // documents' values. The movements are always at their stock values.
    bool stockValueOpening = false;
};

// Revalues the products of the report up to its last date first, then reads.
void buildStockAnalysis(const StockAnalysisParams &params, db::Connection &company, report::ReportWriter &out);

// The first column of a movement kind's quantity and value pair ('OB', 'PB', ... 'INSA',
// 'OTSA'), or -1 for a kind that has none (a godown transfer). Kinds may share a pair: a
// challan's with its cycle's invoices, an expiry/breakage return's with its cycle's returns.
int stockAnalysisColumn(const QString &kind);

} // namespace vantrel::reports
