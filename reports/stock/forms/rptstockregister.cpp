/*
 * Runs the option form shared by the stock and production registers, whose document kind is looked
 * up from the menu variant at set-up. That kind supplies the sort items and says whether a summary
 * exists, and the current sort then decides which options are offered and which pick list opens.
 * The picked rows go into the parameters from which the register is built. Two helpers, for
 * picking rows and for fitting the caption, are also used by other stock forms.
 */
#include "reports/stock/forms/rptstockregister.h"

#include "core/kit/pickers.h"
#include "core/pick/masterpickers.h"
#include "core/pick/products.h"
#include "reports/receivables/documentregister.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>

using namespace Qt::StringLiterals;

namespace vantrel {

namespace {

// The lists of the sorts, each with its pseudo-row first where a document or product may
// lack the dimension; the cost centres offer "No Cost Center" for documents without one.
const QString CostCentresQuery
    = u"SELECT DISTINCT 'No Cost Center' AS CCDesc, 'No Cost Center' AS CCShortName FROM CostCenter "
      u"UNION ALL SELECT CCDesc, CCShortName FROM CostCenter ORDER BY CCDesc"_s;
// DISTINCT folds the literal to a single row however many groups there are: three groups give four
// rows. An empty table gives no pseudo-row either, so the list is then empty.
const QString ProductGroupsQuery
    = u"SELECT DISTINCT 'No Group' AS GrpDesc, 'No Group' AS GrpShortName FROM ProductGroup "
      u"UNION ALL SELECT GrpDesc, GrpShortName FROM ProductGroup ORDER BY GrpDesc"_s;
const QString ProductSubGroupsQuery
    = u"SELECT DISTINCT 'No Sub Group' AS SGrpDesc, 'No Sub Group' AS SGrpShortName FROM ProductSubGroup "
      u"UNION ALL SELECT SGrpDesc, SGrpShortName FROM ProductSubGroup ORDER BY SGrpDesc"_s;

pick::PickList masterList(db::Connection &company, pick::Master master, const QString &sql)
{
    pick::MasterPick request;
    request.mode = pick::Multiple;
    request.query = { sql, {} };
    return pick::masterPickList(company, master, request);
}

} // namespace

// On an empty pick the target list is left as it was, so a caller can simply stop.
bool pickEveryRow(pick::PickerUi &ui, const pick::PickList &list, report::ValueList &values)
{
    const pick::Picked picked = pick::runPickList(ui, list);
    if (picked.rows.isEmpty())
        return false;
    values.values = picked.firsts();
    return true;
}

// Must be called after the title is set, since it measures the current caption: a text 240 pixels
// wide asks for 400.
void fitCaption(QWidget &form)
{
    // The title bar's buttons and icon take about as much again as a short caption.
    const int width = form.fontMetrics().horizontalAdvance(form.windowTitle()) + 160;
    // Only ever raises the minimum, so a form that already needs more room keeps it.
    if (form.minimumWidth() < width)
        form.setMinimumWidth(width);
}

RptStockRegister::RptStockRegister(db::Connection &company, db::Connection &local, QWidget *parent)
    : ReceivablesReportForm(
        u"RptStockRegister"_s,
        { .dates = true, .sortOn = true, .dateMiti = true, .selectAll = true, .summary = true }, company,
        local, parent)
{
    setWindowTitle(u"Stock Register"_s);
    ChkItemDesc = addOption(u"ChkItemDesc"_s, u"Item Description"_s);
    ChkClass = addOption(u"ChkClass"_s, u"Class "_s);
}

void RptStockRegister::initializeVariant()
{
    // Set before the sort items are added, because it chooses them and sortChanged() reads it too.
    // An unknown variant leaves it null: the sort box gets no items and prepareReport() returns no
    // builder.
    m_kind = reports::stockRegisterKind(OpenFor());
    if (m_kind)
        CboSortOn->addItems(reports::stockRegisterSortItems(*m_kind));
    setWindowTitle(OpenFor() + u" Register"_s);
    fitCaption(*this);
}

void RptStockRegister::sortChanged()
{
    const QString sort = CboSortOn->currentText();
    // These two sorts have no list to pick from, so "Select All" would have nothing to skip.
    setOption(ChkSelectAll, sort != u"Date"_s && sort != u"Invoice No"_s);
    if (!reports::isProductSort(sort)) {
        // The summary tick has to go as well as the box being disabled: summaryChanged() looks
        // only at the tick, and a leftover one would keep class and item description switched off.
        for (QCheckBox *box : { ChkSummary, ChkItemDesc, ChkClass })
            box->setChecked(false);
        ChkSummary->setEnabled(false);
    } else {
        setOption(ChkSummary, m_kind && m_kind->hasSummary());
    }
    // Called directly so that class and item description match the summary box even when its tick
    // did not change.
    summaryChanged(false);
}

void RptStockRegister::summaryChanged(bool atSetUp)
{
    Q_UNUSED(atSetUp);
    for (QCheckBox *box : { ChkClass, ChkItemDesc })
        setOption(box, !ChkSummary->isChecked());
}

std::optional<report::ReportBuilder> RptStockRegister::prepareReport()
{
    if (!m_kind)
        return std::nullopt;
    reports::StockRegisterParams params;
    fillFrame(params);
    const auto ticked = [](const QCheckBox *box) { return box->isEnabled() && box->isChecked(); };
    params.summary = ticked(ChkSummary);
    params.itemDesc = ticked(ChkItemDesc);
    params.byClass = ticked(ChkClass);

    // The sort's list, unless "Select All"; a list left without a pick ends OK quietly.
    const QString &sort = params.sortOn;
    // A disabled "Select All" counts as not ticked, so the sorts by date and invoice number go on
    // to the chain below.
    if (ticked(ChkSelectAll))
        return reports::stockRegisterBuilder(params);
    WindowPickerUi ui(this);
    // Starts as true for the sorts without a list: "Date" matches no branch and the register is
    // built with no pick applied.
    bool picked = true;
    if (sort == u"Cost Center"_s) {
        picked = pickEveryRow(ui, masterList(company(), pick::Master::CostCenter, CostCentresQuery),
                              params.costCentres);
    } else if (sort == u"Product"_s) {
        pick::ProductPick products;
        products.mode = pick::Multiple;
        picked = pickEveryRow(ui, pick::productPickList(company(), products), params.products.products);
    } else if (sort == u"Product Group"_s) {
        picked = pickEveryRow(ui, masterList(company(), pick::Master::ProductGroup, ProductGroupsQuery),
                              params.products.groups);
    } else if (sort == u"Product Sub Group"_s) {
        picked = pickEveryRow(ui, masterList(company(), pick::Master::ProductSubGroup, ProductSubGroupsQuery),
                              params.products.subGroups);
    }
    if (!picked)
        return std::nullopt;
    return reports::stockRegisterBuilder(params);
}

} // namespace vantrel
