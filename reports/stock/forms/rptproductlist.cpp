/*
 * Sets up the option form for the product item list and turns its choices into a report builder.
 * Each run stores the sort, "Select All" and the column ticks in a session-wide slot, and a newly
 * created form copies them back when it is first shown. The eight tick boxes are handled by index,
 * which ties them to the column enumeration of the report.
 */
#include "reports/stock/forms/rptproductlist.h"

#include "core/kit/pickers.h"
#include "reports/stock/productlist.h"
#include "reports/stock/stockstatus.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>

using namespace Qt::StringLiterals;

namespace vantrel {

namespace {

// The menu keeps one product list form for the whole session: opened again, it shows the
// choices of its last run.
struct ProductListChoices
{
    int sort = 0;
    bool selectAll = false;
    std::array<bool, 8> columns {};
};

// Empty until prepareReport() first fills it, then shared by every later instance of the form for
// as long as the program runs.
std::optional<ProductListChoices> &lastChoices()
{
    static std::optional<ProductListChoices> choices;
    return choices;
}

} // namespace

RptProductList::RptProductList(db::Connection &company, db::Connection &local, QWidget *parent)
    : ReceivablesReportForm(u"RptProductList"_s, { .dates = false, .sortOn = true, .selectAll = true },
                            company, local, parent)
{
    setWindowTitle(u"Product Item List"_s);
    const std::array<std::pair<QString, QString>, 8> boxes { {
        { u"ChkMRP"_s, u"MRP"_s },
        { u"ChkTradeRate"_s, u"Trade Rate"_s },
        { u"ChkPurchaseRate"_s, u"Purchase Rate"_s },
        { u"ChkSalesRate"_s, u"Sales Rate"_s },
        { u"ChkMaxBonus"_s, u"Max Bonus"_s },
        { u"ChkMinBonus"_s, u"Min Bonus"_s },
        { u"ChkMaxStock"_s, u"Max Stock"_s },
        { u"ChkReorderLeavel"_s, u"Reorder Leavel"_s },
    } };
    // The position in the table above is the meaning of the box: prepareReport() casts it to
    // ProductListColumn, so index 2, ChkPurchaseRate, becomes BuyRate. Reordering one list without
    // the other would show the wrong columns.
    for (size_t i = 0; i < boxes.size(); ++i)
        m_columns[i] = addOption(boxes[i].first, boxes[i].second);
}

void RptProductList::initializeVariant()
{
    CboSortOn->addItems(reports::stockStatusSortItems());
}

void RptProductList::showEvent(QShowEvent *event)
{
    ReceivablesReportForm::showEvent(event);
    // Restoring happens once per form; without the flag, hiding and showing it again would
    // overwrite ticks changed since.
    if (m_restored)
        return;
    m_restored = true;
    if (const std::optional<ProductListChoices> &last = lastChoices()) {
        CboSortOn->setCurrentIndex(last->sort);
        ChkSelectAll->setChecked(last->selectAll);
        for (size_t i = 0; i < m_columns.size(); ++i)
            m_columns[i]->setChecked(last->columns[i]);
    }
}

std::optional<report::ReportBuilder> RptProductList::prepareReport()
{
    // Stored before the picker opens, so the choices are remembered even when the pick is then
    // cancelled.
    ProductListChoices &choices = lastChoices().emplace();
    choices.sort = CboSortOn->currentIndex();
    choices.selectAll = ChkSelectAll->isChecked();
    for (size_t i = 0; i < m_columns.size(); ++i)
        choices.columns[i] = m_columns[i]->isChecked();

    reports::ProductListParams params;
    fillFrame(params);
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i]->isChecked())
            params.shown.append(reports::ProductListColumn(i));
    WindowPickerUi ui(this);
    if (!report::PickProductFilters(ui, company(), params.sortOn, ChkSelectAll->isChecked(), params.products))
        return std::nullopt;
    // The parameters are captured by copy because the builder outlives this call; it reads through
    // the connection it is given when run.
    return [params](db::Connection &company, report::ReportWriter &out) {
        reports::buildProductList(params, company, out);
    };
}

} // namespace vantrel
