/*
 * Prepares the stock status as on a single date, for one of the variants the report knows. Unless
 * "Select All" is ticked, it asks for products and, in the two godown variants, for godowns, in an
 * order that depends on the variant. The parameters then travel by copy into the builder.
 */
#include "reports/stock/forms/rptstockstatus.h"

#include "core/kit/pickers.h"
#include "core/pick/masterpickers.h"
#include "reports/stock/forms/rptstockregister.h"
#include "reports/stock/stockstatus.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>

using namespace Qt::StringLiterals;

namespace vantrel {

RptStockStatus::RptStockStatus(db::Connection &company, db::Connection &local, QWidget *parent)
    : ReceivablesReportForm(u"RptStockStatus"_s,
                            { .dates = true, .asOnOnly = true, .sortOn = true, .selectAll = true }, company,
                            local, parent)
{
    setWindowTitle(u"Stock Status"_s);
    // Offered as on the other stock forms; the status is the same with or without it.
    ChkClass = addOption(u"ChkClass"_s, u"Class "_s);
}

void RptStockStatus::initializeVariant()
{
    CboSortOn->addItems(reports::stockStatusSortItems());
    setWindowTitle(OpenFor());
    // Comes last because it measures the title set just above.
    fitCaption(*this);
}

std::optional<report::ReportBuilder> RptStockStatus::prepareReport()
{
    // A variant outside the report's own list ends here, before any picker opens.
    if (!reports::stockStatusVariants().contains(OpenFor()))
        return std::nullopt;
    reports::StockStatusParams params;
    fillFrame(params);
    // Stock on hand counts up to one date, so whatever start date the frame filled in is cleared.
    params.dateFrom = {};
    // Ticking "Select All" skips every picker, which leaves both the godown and the product
    // filters unset.
    if (!ChkSelectAll->isChecked()) {
        WindowPickerUi ui(this);
        pick::MasterPick godowns;
        godowns.mode = pick::Multiple;
        godowns.query = { reports::GodownPickQuery, {} };
        // The godowns are asked before the products per godown, after them per product.
        const auto pickGodowns = [&] {
            return pickEveryRow(ui, pick::masterPickList(company(), pick::Master::Godown, godowns),
                                params.godowns);
        };
        // The variant is tested first, so the godown list opens only for the variant that wants it
        // at this point.
        if (OpenFor() == u"Godown Wise Stock Status"_s && !pickGodowns())
            return std::nullopt;
        if (!report::PickProductFilters(ui, company(), params.sortOn, false, params.products))
            return std::nullopt;
        if (OpenFor() == u"Product/Godown Wise Stock Status"_s && !pickGodowns())
            return std::nullopt;
    }
    return [params](db::Connection &company, report::ReportWriter &out) {
        reports::buildStockStatus(params, company, out);
    };
}

} // namespace vantrel
