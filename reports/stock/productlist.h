#pragma once

#include "reports/receivables/reportframe.h"

// The product master as a report: each product's names, units, category and valuation
// method and, on request, its rates, bonus terms and stock limits, listed by description,
// or under its group (and sub group).
namespace vantrel::reports {

// The option columns, in the order of the grid.
enum class ProductListColumn {
    MRP,
    TradeRate,
    BuyRate,
    SalesRate,
    MaxBonus,
    MinBonus,
    MaxStock,
    ReorderLevel
};

struct ProductListParams : FrameParams
{
    // The option columns ticked; the others stay in the grid, filled but hidden.
    QList<ProductListColumn> shown;
};

// The texts of the stored category and valuation method letters; empty for any other.
QString productCategoryText(const QString &letter);
QString valuationMethodText(const QString &letter);

// BuildProductList: "Record not Found." when no product passes the picks.
void buildProductList(const ProductListParams &params, db::Connection &company, report::ReportWriter &out);

} // namespace vantrel::reports
