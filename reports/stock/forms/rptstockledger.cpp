/*
 * Collects the options of the stock ledger and runs the picks its menu variant needs before
 * handing the parameters to the ledger builder. The variant also gives the window its title.
 * Summary mode governs which detail options are on offer, and a pick that comes back empty at any
 * stage stops the run with no report.
 */
#include "reports/stock/forms/rptstockledger.h"

#include "core/kit/pickers.h"
#include "core/pick/masterpickers.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>

using namespace Qt::StringLiterals;

namespace vantrel {

RptStockLedger::RptStockLedger(db::Connection &company, db::Connection &local, QWidget *parent)
    : ReceivablesReportForm(u"RptStockLedger"_s,
                            { .dates = true, .sortOn = true, .dateMiti = true, .selectAll = true, .summary = true },
                            company, local, parent)
{
    setWindowTitle(u"Stock Ledger"_s);
    ChkBatch = addOption(u"ChkBatch"_s, u"Batch"_s);
    ChkValue = addOption(u"ChkValue"_s, u"Include Stock Value"_s);
    ChkClass = addOption(u"ChkClass"_s, u"Class "_s);
    ChkItemDesc = addOption(u"ChkItemDesc"_s, u"Remarks"_s);
}

void RptStockLedger::initializeVariant()
{
    CboSortOn->addItems({ u"Product"_s, u"Product Group"_s, u"Product Sub Group"_s });
    setWindowTitle(OpenFor());
}

// Class and remarks belong to the detail ledger only, so they follow the opposite of the summary
// box, at set-up and on later changes alike.
void RptStockLedger::summaryChanged(bool atSetUp)
{
    Q_UNUSED(atSetUp);
    const bool summary = ChkSummary->isChecked();
    setOption(ChkClass, !summary);
    setOption(ChkItemDesc, !summary);
}

bool RptStockLedger::pickGodowns(reports::StockLedgerParams &params)
{
    pick::MasterPick request;
    request.mode = pick::Multiple;
    request.query = { reports::GodownPickQuery, {} };
    const pick::PickList list = pick::masterPickList(company(), pick::Master::Godown, request);
    WindowPickerUi ui(this);
    const pick::Picked picked = pick::runPickList(ui, list);
    params.godowns.values = picked.firsts();
    // An empty pick counts as a refusal, so the caller stops instead of going on with an empty
    // godown list.
    return !params.godowns.isEmpty();
}

std::optional<report::ReportBuilder> RptStockLedger::prepareReport()
{
    reports::StockLedgerParams params;
    fillFrame(params);
    // A disabled box may still carry its tick, so it counts only while it is enabled.
    const auto ticked = [](const QCheckBox *box) { return box->isEnabled() && box->isChecked(); };
    params.batch = ticked(ChkBatch);
    params.values = ticked(ChkValue);
    params.remarks = ticked(ChkItemDesc);
    params.summary = ticked(ChkSummary);
    params.godowns = {};
    const bool selectAll = ticked(ChkSelectAll);
    // The godown-wise ledger asks for godowns ahead of the products. With "Select All" ticked, or
    // in the product variant, neither godown step runs and the list stays empty.
    if (!selectAll && params.openFor == reports::GodownStockLedger && !pickGodowns(params))
        return std::nullopt;
    report::LedgerFilterRequest nothing;
    nothing.sortOn = params.sortOn;
    if (!pickFilters(params, nothing, true))
        return std::nullopt;
    // The product/godown variant asks in the reverse order, so cancelling the product pick means
    // the godown list never appears.
    if (!selectAll && params.openFor == reports::ProductGodownStockLedger && !pickGodowns(params))
        return std::nullopt;
    return reports::stockLedgerBuilder(params);
}

} // namespace vantrel
