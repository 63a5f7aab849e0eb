/*
 * Asks for one cash or bank ledger, a period and some options, and turns them into the parameters
 * of a book, a summary or a cash flow. `initializeReport` must run first: it stores the variant
 * that `isFlow` compares, and both `showEvent` and `prepareReport` depend on that answer. The list
 * and the check of the ledger box are both confined to the categories Cash Book and Bank Book, so
 * a category added to one has to be added to the other. `prepareReport` reads the widgets afresh
 * at each run.
 */
#include "reports/accounting/forms/rptledgercashbook.h"

#include "core/kit/buttons.h"
#include "core/kit/conventions.h"
#include "core/kit/pickers.h"
#include "core/entry/messages.h"
#include "core/pick/masterpickers.h"
#include "core/session/session.h"
#include "core/entry/validators.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/ui/maskedbox.h"
#include "reports/accounting/cashbook.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>

using namespace Qt::StringLiterals;

namespace vantrel {

RptLedgerCashBook::RptLedgerCashBook(db::Connection &company, db::Connection &local, QWidget *parent)
    : ReportParameterForm(u"RptLedgerCashBook"_s,
                          { .dates = true, .currency = true, .dateMiti = true, .summary = true }, company, local,
                          parent)
{
    setWindowTitle(u"Cash/Bank Book"_s);
    // `addField` takes one widget for a caption, so the box and its button are put into a common
    // container.
    auto *ledger = new QWidget;
    auto *row = new QHBoxLayout(ledger);
    row->setContentsMargins(0, 0, 0, 0);
    TxtCashBank = new QLineEdit(ledger);
    TxtCashBank->setObjectName(u"TxtCashBank"_s);
    TxtCashBank->setMinimumWidth(220);
    pressel::TestButton *dump = makeButton(ledger, u"DumpCaspBank"_s, u"..."_s);
    // The button takes no focus, so clicking it leaves the focus in the ledger box.
    dump->setFocusPolicy(Qt::NoFocus);
    row->addWidget(TxtCashBank, 1);
    row->addWidget(dump);
    addField(u"Label4"_s, u"Cash/Bank"_s, ledger, 0);
    ChkNarration = addOption(u"ChkNarration"_s, u"Cheque No/Narration"_s);
    ChkSubLedger = addOption(u"ChkSubLedger"_s, u"Sub Ledger"_s);
    // A detail option like the two above, which the summary clears; the book lists the
    // ledger's postings one by one, so there are no lines for it to keep apart by class,
    // and it changes no row.
    ChkClass = addOption(u"ChkClass"_s, u"Class "_s);
    connect(ChkSummary, &QCheckBox::toggled, this, &RptLedgerCashBook::summaryTicked);

    FormConventions *keys = FormConventions::install(this);
    keys->setListField(TxtCashBank, [this](int key) { openLedgerList(key); }, dump);
    keys->setCheck(TxtCashBank, [this] { return checkLedger(); });
}

// Compares the stored variant, which is empty until `initializeReport` has run; until then the
// answer is false.
bool RptLedgerCashBook::isFlow() const
{
    return m_variant == u"Cash Flow"_s;
}

void RptLedgerCashBook::initializeReport()
{
    m_variant = OpenFor();
    try {
        // The box works with the ledger's description, not its code, hence the join. A `CBCode`
        // that matches no ledger gives no row, and the box stays empty.
        const db::Rows book = company().select(u"SELECT Gl.GlDesc FROM SystemControl Sc JOIN GeneralLedger Gl "
                                               u"ON Sc.CBCode = Gl.GLCode"_s);
        if (!book.isEmpty())
            TxtCashBank->setText(book.first().text(0));
    } catch (const db::Error &) {
        // Without the settings the box stays empty.
    }
}

// The base class handles the event first. Once hidden, the frame is no longer visible, so showing
// the form again skips the resize.
void RptLedgerCashBook::showEvent(QShowEvent *event)
{
    ReportParameterForm::showEvent(event);
    // The cash flow is in local amounts and has no options.
    if (isFlow() && Frame2->isVisible()) {
        Frame2->hide();
        adjustSize();
    }
}

void RptLedgerCashBook::openLedgerList(int searchKey)
{
    pick::MasterPick list;
    list.searchKey = searchKey;
    list.query = { u"SELECT GlDesc, GlShortName, Catagory FROM GeneralLedger WHERE Catagory IN (?, ?) "
                   u"ORDER BY GlDesc"_s,
                   { u"Cash Book"_s, u"Bank Book"_s } };
    WindowPickerUi ui(this);
    try {
        // An empty pick leaves the box as it was, and picking the name already there does not
        // write it again.
        const QString picked = pick::pickMaster(ui, company(), pick::Master::Ledger, list).first();
        if (!picked.isEmpty() && picked != TxtCashBank->text())
            TxtCashBank->setText(picked);
    } catch (const db::Error &error) {
        showError(error.serverText());
    }
}

bool RptLedgerCashBook::checkLedger()
{
    try {
        LedgerFilter filter;
        filter.categories = { u"Cash Book"_s, u"Bank Book"_s };
        // The text must name a ledger of one of the two categories. A refusal is shown only if it
        // brings a message; `takeChecked` gets the result in both cases and decides the answer. A
        // database error counts as a failed check.
        const Validation check = ValidateLedger(company(), TxtCashBank->text(), true, QString(), false, filter);
        if (!check.accepted && !check.message.isEmpty())
            showInformation(check.message);
        return takeChecked(TxtCashBank, check);
    } catch (const db::Error &error) {
        showError(error.serverText());
        return false;
    }
}

// Ticking the summary clears and disables the three detail options. Unticking enables them again
// but restores nothing: with the narration ticked, summary on and off again leaves the narration
// box enabled and empty.
void RptLedgerCashBook::summaryTicked(bool ticked)
{
    for (QCheckBox *box : { ChkNarration, ChkSubLedger, ChkClass }) {
        box->setEnabled(!ticked);
        if (ticked)
            box->setChecked(false);
    }
}

void RptLedgerCashBook::CallReport(FrmReportDisplay &window)
{
    runAgainInto(window);
}

std::optional<report::ReportBuilder> RptLedgerCashBook::prepareReport()
{
    reports::CashBookParams params;
    // The variant is tested before the summary box, so a cash flow stays a cash flow whatever that
    // box says.
    params.kind = isFlow()                ? reports::CashBookKind::Flow
        : ChkSummary->isChecked()         ? reports::CashBookKind::Summary
                                          : reports::CashBookKind::Book;
    params.ledger = TxtCashBank->text();
    params.dateFrom = DateFrom();
    params.dateTo = DateTo();
    params.fromText = TxtDateFrom->text();
    params.toText = TxtDateTo->text();
    // Index 0 stands for no chosen currency: 0 or -1 passes an empty text, 2 passes the text of
    // the third entry. A cash flow always passes an empty text.
    params.currency = !isFlow() && CboCurrency->currentIndex() > 0 ? CboCurrency->currentText() : QString();
    params.dateMiti = !isFlow() && ChkDateMiti->isChecked();
    params.narration = ChkNarration->isChecked();
    params.subLedger = ChkSubLedger->isChecked();
    const EntrySettings &s = settings();
    params.adDates = s.dates.adDates;
    params.amountFormat = s.formats.amount;
    params.screenTwips = screenTwips();
    return reports::cashBook(std::move(params));
}

} // namespace vantrel
