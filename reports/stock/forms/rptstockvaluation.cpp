/*
 * Gathers the as-on date, sort, zero balance option and product picks for the stock valuation and
 * wraps them in a builder. It follows the same path as the stock analysis form: fill the frame,
 * pick, then return the report to be run later.
 */
#include "reports/stock/forms/rptstockvaluation.h"

#include "reports/stock/stockvaluationreport.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>

using namespace Qt::StringLiterals;

namespace vantrel {

RptStockValuation::RptStockValuation(db::Connection &company, db::Connection &local, QWidget *parent)
    : ReceivablesReportForm(u"RptStockValuation"_s,
                            { .dates = true, .asOnOnly = true, .sortOn = true, .selectAll = true }, company,
                            local, parent)
{
    setWindowTitle(u"Stock Valuation"_s);
    ChkZeroBal = addOption(u"ChkZeroBal"_s, u"Zero Balance"_s);
    ChkClass = addOption(u"ChkClass"_s, u"Class "_s);
}

void RptStockValuation::initializeVariant()
{
    CboSortOn->addItems({ u"Product"_s, u"Product Group"_s, u"Product Sub Group"_s });
}

std::optional<report::ReportBuilder> RptStockValuation::prepareReport()
{
    reports::StockValuationParams params;
    fillFrame(params);
    params.zeroBalance = ChkZeroBal->isChecked();
    // An otherwise blank request, so only the sort steers the pick; a refused pick returns no
    // builder.
    report::LedgerFilterRequest nothing;
    nothing.sortOn = params.sortOn;
    if (!pickFilters(params, nothing, true))
        return std::nullopt;
    // Copies the parameters, since the local ones are gone by the time the report is built.
    return [params](db::Connection &company, report::ReportWriter &out) {
        reports::buildStockValuation(params, company, out);
    };
}

} // namespace vantrel
