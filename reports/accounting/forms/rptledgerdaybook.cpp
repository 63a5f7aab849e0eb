/*
 * Collects the period and options of three registers and tells them apart by `OpenFor`, which
 * `kindOf` translates anew wherever the kind is needed. `initializeReport` fits the widgets to the
 * kind and empties the class filters, which are held outside the form in `report::classFilters()`;
 * `prepareReport` reads them from there. The opening detail takes its own path: no dates are
 * checked or passed on, and a ledger pick list runs instead.
 */
#include "reports/accounting/forms/rptledgerdaybook.h"

#include "core/kit/pickers.h"
#include "core/session/session.h"
#include "platform/ui/maskedbox.h"
#include "reports/accounting/daybook.h"
#include "reportwindow/pickfilters.h"

#include <QtGui/QShortcut>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>

using namespace Qt::StringLiterals;

namespace vantrel {

using reports::DayBookKind;

namespace {

// The comparison is exact, and every other text, the empty one included, means the day book.
DayBookKind kindOf(const QString &openFor)
{
    if (openFor == u"Journal Voucher"_s)
        return DayBookKind::JournalVoucher;
    if (openFor == u"Opening Detail"_s)
        return DayBookKind::OpeningDetail;
    return DayBookKind::DayBook;
}

} // namespace

RptLedgerDayBook::RptLedgerDayBook(db::Connection &company, db::Connection &local, QWidget *parent)
    : ReportParameterForm(u"RptLedgerDayBook"_s, { .dates = true, .currency = true, .dateMiti = true }, company,
                          local, parent)
{
    setWindowTitle(u"Day Book"_s);
    ChkItemDesc = addOption(u"ChkItemDesc"_s, u"Narration"_s);
    ChkRemarks = addOption(u"ChkRemarks"_s, u"Remarks"_s);
    ChkSubLedger = addOption(u"ChkSubLedger"_s, u"Sub Ledger"_s);
    ChkClass = addOption(u"ChkClass"_s, u"Class "_s);
    // F3: the class filters, kept for every later run until the next F3.
    auto *f3 = new QShortcut(QKeySequence(Qt::Key_F3), this);
    // The form keeps no copy of the filters. The shortcut works while the form's window is active.
    connect(f3, &QShortcut::activated, this, [this] {
        WindowPickerUi ui(this);
        report::PickClassFilters(ui, this->company());
    });
}

void RptLedgerDayBook::initializeReport()
{
    // Replaces the caption set in the constructor.
    setWindowTitle(OpenFor());
    switch (kindOf(OpenFor())) {
    case DayBookKind::JournalVoucher:
        // Only the caption changes: the tick of this box still reaches the report as `narration`.
        ChkItemDesc->setText(u"Posting Details"_s);
        break;
    case DayBookKind::OpeningDetail:
        // The opening vouchers have no period: only the options and the buttons show.
        for (QWidget *w : std::initializer_list<QWidget *> { TxtDateFrom, TxtDateTo,
                                                             Frame1->findChild<QLabel *>(u"Label1"_s),
                                                             Frame1->findChild<QLabel *>(u"Label2"_s) })
            if (w) {
                // `findChild` gives null for a label that does not exist, hence the test before
                // the widget is touched.
                w->setEnabled(false);
                w->hide();
            }
        break;
    case DayBookKind::DayBook:
        break;
    }
    // A new day book form starts without the class filters picked earlier.
    report::classFilters() = {};
}

// The date boxes are hidden for the opening detail, so the user could not correct a date that was
// refused.
bool RptLedgerDayBook::checksDates() const
{
    return kindOf(OpenFor()) != DayBookKind::OpeningDetail;
}

std::optional<report::ReportBuilder> RptLedgerDayBook::prepareReport()
{
    reports::DayBookParams params;
    params.kind = kindOf(OpenFor());
    // For the opening detail the four period fields keep their defaults, and the ledgers come from
    // the pick list. The sort text is fixed because the form has no sort box.
    if (params.kind == DayBookKind::OpeningDetail) {
        report::LedgerFilterRequest request;
        request.sortOn = u"Ledger Only"_s;
        request.withCashAndBank = true;
        report::LedgerFilterLists lists;
        WindowPickerUi ui(this);
        // When the picker returns false the run ends without a report, and the parameters gathered
        // so far are dropped.
        if (!report::PickLedgerFilters(ui, company(), request, lists))
            return std::nullopt;
        params.ledgers = lists.ledgers;
    } else {
        params.dateFrom = DateFrom();
        params.dateTo = DateTo();
        params.fromText = TxtDateFrom->text();
        params.toText = TxtDateTo->text();
    }
    params.currency = CboCurrency->currentIndex() > 0 ? CboCurrency->currentText() : QString();
    params.dateMiti = ChkDateMiti->isChecked();
    params.narration = ChkItemDesc->isChecked();
    params.remarks = ChkRemarks->isChecked();
    params.subLedger = ChkSubLedger->isChecked();
    params.byClass = ChkClass->isChecked();
    // The filters are passed on whether or not the class option is ticked; `byClass` carries the
    // tick separately.
    params.classFilters = report::classFilters();
    const EntrySettings &s = settings();
    params.adDates = s.dates.adDates;
    params.amountFormat = s.formats.amount;
    params.screenTwips = screenTwips();
    return reports::dayBook(std::move(params));
}

} // namespace vantrel
