#pragma once

#include "reports/receivables/reportframe.h"
#include "reportwindow/report.h"

namespace vantrel::db {
class Connection;
}

namespace vantrel::reports {

// The stock valuation: each product's quantity, unit, method, average rate and value as on
// a date (`dateTo`), by product group and sub group when sorted so.
struct StockValuationParams : FrameParams
{
    bool zeroBalance = false; // also the products whose quantity is zero
};

// Revalues the listed products up to the date first, then reads their values.
void buildStockValuation(const StockValuationParams &params, db::Connection &company, report::ReportWriter &out);

} // namespace vantrel::reports
