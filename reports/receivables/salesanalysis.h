#pragma once

#include "reports/receivables/reportframe.h"

#include <optional>

// The monthly sales and purchase report (a column group per calendar month and one with
// the period's totals) and the sales and purchase analysis (invoiced, returned and net),
// both read from the posted stock rows of one trading cycle, by party or by product.
namespace vantrel::reports {

// The menu variants of both reports.
struct AnalysisVariant
{
    QString openFor; // "Customer Wise Monthly Sales", ...
    bool monthly = true; // month column groups, or invoiced / returned / net
    bool sales = true; // the sales cycle, or the purchase cycle
    bool partyWise = true; // rows are parties, or products
};

// The eight variants: the four monthly ones, then the four analysis ones.
const QList<AnalysisVariant> &analysisVariants();
// The variant of a menu text; null for any other text.
const AnalysisVariant *analysisVariant(const QString &openFor);

// The sort items of a variant, in order, and the caption of its include option.
QStringList analysisSortItems(const AnalysisVariant &variant);
QString includeCaption(const AnalysisVariant &variant);

struct AnalysisParams : FrameParams
{
    bool qty = false; // show the quantity columns
    bool altQty = false; // show the alternate quantity columns
    // Break each party down by product, or each product by party.
    bool include = false;
};

// The one statement of a report: a row per item (with the include option, per outer and
// inner item) and, for the monthly report, per calendar month, summed on the server, with
// the picks of the form bound.
report::SqlFilter analysisStatement(const AnalysisParams &params, const AnalysisVariant &variant,
                                    const db::Connection &company);

// BuildMonthlySalesPurchase and BuildSalesPurchaseAnalysis: "No Record Found." without a
// row of the cycle in the period.
void buildSalesAnalysis(const AnalysisParams &params, db::Connection &company, report::ReportWriter &out);

// The builder of the variant; none for a text no menu sets.
std::optional<report::ReportBuilder> salesAnalysisBuilder(const AnalysisParams &params);

} // namespace vantrel::reports
