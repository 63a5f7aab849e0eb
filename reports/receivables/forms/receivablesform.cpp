/*
 * Runs the set-up that the receivables, payables and stock parameter forms share, and turns their
 * controls into report parameters. initializeReport calls the subclass's initializeVariant, then
 * runs the sort and summary handlers once before connecting them. When a report is run, a subclass
 * must call fillFrame before pickFilters, because the product pick reads the sort that fillFrame
 * stored. The class filters live outside the form, in report::classFilters(), so fillFrame reads
 * them from there.
 */
#include "reports/receivables/forms/receivablesform.h"

#include "core/kit/pickers.h"
#include "core/session/session.h"
#include "platform/ui/maskedbox.h"

#include <QtGui/QShortcut>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>

using namespace Qt::StringLiterals;

namespace vantrel {

ReceivablesReportForm::ReceivablesReportForm(const QString &name, Controls controls, db::Connection &company,
                                             db::Connection &local, QWidget *parent)
    : ReportParameterForm(name, controls, company, local, parent)
{ }

void ReceivablesReportForm::initializeReport()
{
    initializeVariant();
    // A combo box selects its first item as soon as it is filled, so setting index 0 may emit
    // nothing and the handler is called by hand. Connecting afterwards keeps it from running
    // twice.
    if (CboSortOn) {
        CboSortOn->setCurrentIndex(0);
        sortChanged();
        connect(CboSortOn, &QComboBox::currentIndexChanged, this, [this] { sortChanged(); });
    }
    if (ChkSummary) {
        summaryChanged(true);
        connect(ChkSummary, &QCheckBox::toggled, this, [this] { summaryChanged(false); });
    }
}

void ReceivablesReportForm::offerClassFilters()
{
    auto *f3 = new QShortcut(QKeySequence(Qt::Key_F3), this);
    connect(f3, &QShortcut::activated, this, [this] {
        WindowPickerUi ui(this);
        report::PickClassFilters(ui, company());
    });
}

void ReceivablesReportForm::setOption(QCheckBox *box, bool enabled)
{
    if (!box)
        return;
    // Clearing a ticked box emits toggled at once, so clearing Summary runs summaryChanged inside
    // this call, and that may enable other boxes.
    if (!enabled)
        box->setChecked(false);
    box->setEnabled(enabled);
}

void ReceivablesReportForm::fillFrame(reports::FrameParams &params) const
{
    const EntrySettings &s = settings();
    params.openFor = OpenFor();
    params.sortOn = CboSortOn ? CboSortOn->currentText() : QString();
    params.dateFrom = DateFrom();
    params.dateTo = DateTo();
    params.fromText = TxtDateFrom ? TxtDateFrom->text() : QString();
    params.toText = TxtDateTo ? TxtDateTo->text() : QString();
    // A disabled list, or one still on its first entry, gives an empty currency.
    params.currency = CboCurrency && CboCurrency->isEnabled() && CboCurrency->currentIndex() > 0
        ? CboCurrency->currentText()
        : QString();
    params.dateMiti = ChkDateMiti && ChkDateMiti->isChecked();
    params.classFilters = report::classFilters();
    params.adDates = s.dates.adDates;
    params.amountFormat = s.formats.amount;
    params.quantityFormat = s.formats.quantity;
    params.screenTwips = screenTwips();
}

bool ReceivablesReportForm::pickFilters(reports::FrameParams &params, report::LedgerFilterRequest parties,
                                        bool products)
{
    const bool selectAll = ChkSelectAll && ChkSelectAll->isEnabled() && ChkSelectAll->isChecked();
    params.parties = {};
    params.products = {};
    parties.selectAll = selectAll;
    WindowPickerUi ui(this);
    if (!report::PickLedgerFilters(ui, company(), parties, params.parties))
        return false;
    // Reached only once the party pick has succeeded; without `products`, params.products stays
    // the empty filter set above.
    return !products || report::PickProductFilters(ui, company(), params.sortOn, selectAll, params.products);
}

} // namespace vantrel
