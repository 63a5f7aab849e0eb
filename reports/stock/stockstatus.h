#pragma once

#include "reports/receivables/reportframe.h"
#include "reports/stock/godowns.h"

// The stock on hand of every product as on a date, from every posted stock row dated up
// to it: per product, per godown (the products under each), or per product with a line
// per godown, as the menu's variant says.
namespace vantrel::reports {

struct StockStatusParams : FrameParams
{
    // The godowns picked in the godown variants (empty: every godown).
    report::ValueList godowns;
};

// The variants ("Stock Status", "Godown Wise Stock Status", "Product/Godown Wise Stock
// Status") and the sort items of the form.
QStringList stockStatusVariants();
QStringList stockStatusSortItems();

// The one grouped statement of the report, with its bound values.
report::SqlFilter stockStatusStatement(const StockStatusParams &params);

// BuildStockStatus: "Record not Found." when no stock row passes the filters. The period
// of the next report form stays as it was.
void buildStockStatus(const StockStatusParams &params, db::Connection &company, report::ReportWriter &out);

} // namespace vantrel::reports
