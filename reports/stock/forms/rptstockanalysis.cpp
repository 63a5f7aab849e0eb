/*
 * Offers the options of the stock analysis and gathers them, with the picked products, into
 * parameters for the report. The sort list is filled at set-up, and the chosen sort decides what
 * the filter step asks for. A cancelled pick ends without a builder.
 */
#include "reports/stock/forms/rptstockanalysis.h"

#include "reports/stock/stockanalysis.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>

using namespace Qt::StringLiterals;

namespace vantrel {

RptStockAnalysis::RptStockAnalysis(db::Connection &company, db::Connection &local, QWidget *parent)
    : ReceivablesReportForm(u"RptStockAnalysis"_s, { .dates = true, .sortOn = true, .selectAll = true }, company,
                            local, parent)
{
    setWindowTitle(u"Stock Analysis"_s);
    ChkDocValue = addOption(u"ChkDocValue"_s, u"Document Value"_s);
    ChkClass = addOption(u"ChkClass"_s, u"Class "_s);
}

void RptStockAnalysis::initializeVariant()
{
    CboSortOn->addItems({ u"Product"_s, u"Product Group"_s, u"Product Sub Group"_s });
}

std::optional<report::ReportBuilder> RptStockAnalysis::prepareReport()
{
    reports::StockAnalysisParams params;
    fillFrame(params);
    params.stockValueOpening = ChkDocValue->isChecked();
    // Asks for no ledger filters of its own; only the sort is passed on, and it must be read after
    // fillFrame() has set it.
    report::LedgerFilterRequest nothing;
    nothing.sortOn = params.sortOn;
    if (!pickFilters(params, nothing, true))
        return std::nullopt;
    return [params](db::Connection &company, report::ReportWriter &out) {
        reports::buildStockAnalysis(params, company, out);
    };
}

} // namespace vantrel
