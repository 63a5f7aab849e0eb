/*
 * Collects the choices for the monthly summary and the sales analysis, two forms that share their
 * behaviour and differ here only in name and first caption. initializeVariant resolves OpenFor and
 * fills the sort list; prepareReport reads the boxes, asks for parties and products in the order
 * the variant sets, and passes the result to salesAnalysisBuilder. It calls the pickers itself
 * because pickFilters would ask for parties first in both cases.
 */
#include "reports/receivables/forms/rptsalesanalysis.h"

#include "core/kit/pickers.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>

using namespace Qt::StringLiterals;

namespace vantrel {

SalesAnalysisForm::SalesAnalysisForm(const QString &name, db::Connection &company, db::Connection &local,
                                     QWidget *parent)
    : ReceivablesReportForm(name, { .dates = true, .sortOn = true, .selectAll = true }, company, local, parent)
{
    ChkQty = addOption(u"ChkQty"_s, u"Qty"_s);
    ChkAlt = addOption(u"ChkAlt"_s, u"Alt Qty"_s);
    ChkIncludeCustomer = addOption(u"ChkIncludeCustomer"_s, u"Include Customer"_s);
}

void SalesAnalysisForm::initializeVariant()
{
    // Without a known variant this form adds no sort items, and prepareReport returns before it
    // reads a control.
    m_variant = reports::analysisVariant(OpenFor());
    if (m_variant) {
        CboSortOn->addItems(reports::analysisSortItems(*m_variant));
        ChkIncludeCustomer->setText(reports::includeCaption(*m_variant));
    }
    setWindowTitle(OpenFor());
}

std::optional<report::ReportBuilder> SalesAnalysisForm::prepareReport()
{
    if (!m_variant)
        return std::nullopt;
    reports::AnalysisParams params;
    fillFrame(params);
    // The tick alone is enough here, as this class never disables these boxes.
    params.qty = ChkQty->isChecked();
    params.altQty = ChkAlt->isChecked();
    params.include = ChkIncludeCustomer->isChecked();

    // The lists of the sort first, then those of the other dimension when each row is
    // broken down by it; the parties of a cycle include the cash and bank books.
    const bool selectAll = ChkSelectAll->isChecked();
    report::LedgerFilterRequest parties;
    parties.caption = u"Party List"_s;
    parties.reportKind = m_variant->sales ? u"Customer"_s : u"Vendor"_s;
    parties.withCashAndBank = true;
    parties.selectAll = selectAll;
    WindowPickerUi ui(this);
    if (m_variant->partyWise) {
        parties.sortOn = params.sortOn;
        if (!report::PickLedgerFilters(ui, company(), parties, params.parties))
            return std::nullopt;
        // The sort names a party dimension in this branch, so the product list is asked for with a
        // fixed Product. Without the include box, params.products keeps its initial value.
        if (params.include
            && !report::PickProductFilters(ui, company(), u"Product"_s, selectAll, params.products))
            return std::nullopt;
    } else {
        if (!report::PickProductFilters(ui, company(), params.sortOn, selectAll, params.products))
            return std::nullopt;
        // The sort is a product one here, so the party list goes by the side instead. A sales
        // variant sorted by Product with the include box ticked asks for products first, then for
        // parties as Customer.
        parties.sortOn = parties.reportKind;
        if (params.include && !report::PickLedgerFilters(ui, company(), parties, params.parties))
            return std::nullopt;
    }
    return reports::salesAnalysisBuilder(params);
}

RptMonthlySalesPurchase::RptMonthlySalesPurchase(db::Connection &company, db::Connection &local, QWidget *parent)
    : SalesAnalysisForm(u"RptMonthlySalesPurchase"_s, company, local, parent)
{
    // Stands only until initializeVariant sets OpenFor as the title.
    setWindowTitle(u"Monthly Sales Summary"_s);
}

RptSalesPurchaseAnalysis::RptSalesPurchaseAnalysis(db::Connection &company, db::Connection &local,
                                                   QWidget *parent)
    : SalesAnalysisForm(u"RptSalesPurchaseAnalysis"_s, company, local, parent)
{
    setWindowTitle(u"Sales Analysis"_s);
}

} // namespace vantrel
