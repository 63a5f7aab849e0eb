/*
 * Enters vouchers that consist of lines alone, with no header boxes of their own: journals,
 * opening balances and budgets. One FrmJournalVoucher constructor does the shared setup, and the
 * three forms differ in the kind, amount names and grid widths they hand it. A journal offers a
 * balancing amount once a line's ledger is accepted and tests the finished line against the cash
 * and bank rules; the other two replace both checks with simpler ones. Opening balances and
 * budgets also propose the day before the company's start as their date.
 */
#include "vouchers/forms/frmjournalvoucher.h"

#include "core/kit/entryfields.h"
#include "core/kit/keyboard.h"
#include "core/calendar/dates.h"
#include "core/catalogue/lookups.h"
#include "core/entry/messages.h"
#include "core/pick/masterpickers.h"
#include "core/session/session.h"
#include "core/entry/validators.h"
#include "platform/db/error.h"
#include "platform/ui/maskedbox.h"
#include "vouchers/entry/journal.h"

#include <QtWidgets/QLineEdit>

using namespace Qt::StringLiterals;

namespace vantrel {

// Delegates the setup to the constructor below, so the buttons exist by the time the body looks
// for one. Opening balances and budgets use that other constructor directly and do not pass
// through this edition check.
FrmJournalVoucher::FrmJournalVoucher(db::Connection &company, db::Connection &local, QWidget *parent)
    : FrmJournalVoucher(vouchers::journalKind(), company, local, debitCredit(), scrollBarFrom(10), Amounts::DebitAndCredit, parent)
{
    // The tax authority's edition keeps journals once saved; the buttons after Delete close up.
    if (session().EditionCode == u"ZENK-IRD"_s) {
        if (QWidget *button = findChild<QWidget *>(u"TrbDelete"_s))
            button->hide();
    }
}

FrmJournalVoucher::FrmJournalVoucher(const vouchers::VoucherKind &kind, db::Connection &company,
                                     db::Connection &local, AmountNames names, const GridWidths &widths,
                                     Amounts amounts, QWidget *parent)
    : VoucherForm(kind, company, local, std::move(names), parent)
{
    // The column layout is chosen before setupDocumentForm. That call runs while the object is
    // still a FrmJournalVoucher, so a virtual method reached from it resolves to this class's
    // version even when an opening balance or budget is being built. Those forms make their own
    // adjustments afterwards, in their constructor bodies.
    if (amounts == Amounts::One)
        useSingleAmountGrid(widths, true, true);
    else
        setGridWidths(widths);
    setDoubleClickOpensLine(true);
    setRowStaysMarked(false);
    setupDocumentForm();
    // Both amounts are passed as true because a journal line may be a debit or a credit, where a
    // cash/bank voucher passes true for one.
    setAmountTabOrder(true, true);
    setNewMasterForms(u"FrmGeneralLedger"_s, u"FrmSubLedger"_s, u"FrmAgent"_s, u"FrmCurrency"_s);
}

FrmJournalVoucher::~FrmJournalVoucher() = default;

// The order matters: the first amount is the debit and the second the credit, and both line checks
// rely on this when they address the first and second amount editors.
VoucherForm::AmountNames FrmJournalVoucher::debitCredit()
{
    return { u"Dr Amount"_s, u"Cr Amount"_s, u"TxtGrdDrAmt"_s, u"txtGrdCrAmt"_s, u"Total Dr Amt"_s, u"Total Cr Amt"_s };
}

// Uses one row count for adding and for deleting, and leaves the other widths at their defaults.
VoucherForm::GridWidths FrmJournalVoucher::scrollBarFrom(int rows)
{
    GridWidths widths;
    widths.scrollBarRowsAdding = rows;
    widths.scrollBarRowsDeleting = rows;
    return widths;
}

// Adds nothing and leaves the row number unchanged, so whatever is laid out next starts where this
// header would have.
void FrmJournalVoucher::buildHeader(QGridLayout *, int &) { }

QList<QWidget *> FrmJournalVoucher::headerFields() const
{
    return {};
}

void FrmJournalVoucher::clearHeader(bool) { }

void FrmJournalVoucher::gatherHeader(vouchers::Voucher &) const { }

void FrmJournalVoucher::showHeader(const vouchers::Voucher &) { }

void FrmJournalVoucher::openLineLedgerList(int searchKey)
{
    pickLineLedger(searchKey, vouchers::journalLedgerQuery(ledgersByShortName()));
}

void FrmJournalVoucher::pickLineLedger(int searchKey, const pick::Query &query)
{
    pick::MasterPick list;
    list.searchKey = searchKey;
    list.byShortName = ledgersByShortName();
    list.query = query;
    QLineEdit *ledger = lineLedgerEditor();
    const QString picked = pickListed(this, company(), pick::Master::Ledger, list);
    // Picking the ledger already on the line changes nothing, so an agent entered by hand
    // survives. A different ledger brings its own agent.
    if (!picked.isEmpty() && picked != ledger->text()) {
        ledger->setText(picked);
        try {
            lineAgentEditor()->setText(GetPartyAgent(company(), picked, ledgersByShortName()));
        } catch (const db::Error &error) {
            // A failed agent lookup costs only the agent: the picked ledger stays and its
            // information is still shown.
            showPlain(error.serverText());
        }
        showLineLedgerInfo(picked);
    }
    // The focus returns to the ledger box even when the list was closed without a pick.
    ledger->setFocus(Qt::OtherFocusReason);
}

bool FrmJournalVoucher::checkLineLedger()
{
    QLineEdit *ledger = lineLedgerEditor();
    const bool byShortName = ledgersByShortName();
    // The empty filter adds no restriction of its own; a refusal ends the check before any amount
    // is proposed.
    if (!takeLineLedger({}))
        return false;
    // A fresh line is offered what balances the voucher.
    QLineEdit *debit = firstAmountEditor();
    QLineEdit *credit = secondAmountEditor();
    // An amount on either side means the line is already in use, and it is left as it is. With
    // both at zero, debits of 500 and credits of 300 call for 200, which goes into the credit box.
    // A proposal for neither side leaves both boxes alone.
    if (vouchers::leadingAmount(debit->text()).isZero() && vouchers::leadingAmount(credit->text()).isZero()) {
        const vouchers::BalancingProposal proposal = vouchers::balancingProposal(firstTotal(), secondTotal());
        if (proposal.side == vouchers::BalancingProposal::Side::Credit)
            credit->setText(proposal.amount.format(companySettings().formats.amount));
        else if (proposal.side == vouchers::BalancingProposal::Side::Debit)
            debit->setText(proposal.amount.format(companySettings().formats.amount));
    }
    showLineLedgerInfo(ledger->text());
    // An agent already on the line is kept.
    if (lineAgentEditor()->text().isEmpty())
        lineAgentEditor()->setText(GetPartyAgent(company(), ledger->text(), byShortName));
    return true;
}

// Returns true to let the line through. A refusal shows its message and moves the focus to the box
// it names; a database error also holds the line back, since the rule could not be checked.
bool FrmJournalVoucher::checkFinishedLine(const vouchers::VoucherLine &line,
                                          const QList<vouchers::VoucherLine> &others)
{
    std::optional<vouchers::LineRefusal> refusal;
    try {
        refusal = vouchers::checkCashBankLines(company(), line, others, ledgersByShortName());
    } catch (const db::Error &error) {
        showPlain(error.serverText());
        return false;
    }
    if (!refusal)
        return true;
    showInformation(refusal->message);
    // A refusal that names neither debit nor credit leads to the ledger box.
    QLineEdit *editor = refusal->editor == vouchers::LineRefusal::Editor::Debit ? firstAmountEditor()
        : refusal->editor == vouchers::LineRefusal::Editor::Credit             ? secondAmountEditor()
                                                                                : lineLedgerEditor();
    editor->setFocus(Qt::OtherFocusReason);
    // A refused amount is selected so that typing replaces it, while the ledger text is left
    // unselected.
    if (refusal->editor != vouchers::LineRefusal::Editor::Ledger)
        SelectAllText(editor);
    return false;
}

void FrmJournalVoucher::proposeDayBeforeStart()
{
    const DateSettings dates = companySettings().dates;
    // A company that starts on 1 April gets 31 March. ShownDate turns the day into text according
    // to the company's date setting, and if that fails the date box keeps its content.
    const QDate day = dates.companyStart.addDays(-1);
    try {
        dateBox()->setText(ShownDate(local(), day, dates.adDates));
    } catch (const db::Error &error) {
        showPlain(error.serverText());
    }
}

FrmOpeningBalance::FrmOpeningBalance(db::Connection &company, db::Connection &local, QWidget *parent)
    : FrmJournalVoucher(vouchers::openingBalanceKind(), company, local, debitCredit(), scrollBarFrom(12), Amounts::DebitAndCredit,
                        parent)
{
    dropCopyAndPrint();
    setFirstAmountFinishesLine(false);
    // Follows the base constructor's call, which also named forms for the sub ledger and the
    // agent; here those two places are empty.
    setNewMasterForms(u"FrmGeneralLedger"_s, {}, {}, u"FrmCurrency"_s);
}

FrmOpeningBalance::~FrmOpeningBalance() = default;

void FrmOpeningBalance::afterNew()
{
    // Opening balances stand on the day before the books begin.
    proposeDayBeforeStart();
}

void FrmOpeningBalance::openLineLedgerList(int searchKey)
{
    // The list offers balance sheet ledgers only, and checkLineLedger applies the matching group
    // filter to typed names.
    pickLineLedger(searchKey, vouchers::balanceSheetLedgerQuery(ledgersByShortName()));
}

// Does not go through the journal's check, so no balancing amount is put on the line from there.
bool FrmOpeningBalance::checkLineLedger()
{
    LedgerFilter filter;
    filter.primaryGroups = vouchers::BalanceSheetGroups;
    return acceptLineLedger(filter);
}

// Drops the journal's cash and bank rules: each finished line is let through.
bool FrmOpeningBalance::checkFinishedLine(const vouchers::VoucherLine &, const QList<vouchers::VoucherLine> &)
{
    return true;
}

namespace {

// The budget's grid: one amount column, Particulars and the columns beside it 8900 wide
// together, room for the scroll bar from 12 rows on.
VoucherForm::GridWidths budgetWidths()
{
    VoucherForm::GridWidths widths;
    widths.lineColumns = 8900;
    widths.scrollBarRowsAdding = 12;
    widths.scrollBarRowsDeleting = 12;
    return widths;
}

} // namespace

// The single amount takes the first place in the names, and the second amount's places stay empty.
// Its editor is called txtGrdCrAmt, the name the journal gives its second amount, so code that
// finds editors by name must not assume the position.
FrmBudget::FrmBudget(db::Connection &company, db::Connection &local, QWidget *parent)
    : FrmJournalVoucher(vouchers::budgetKind(), company, local,
                        { u"Amount"_s, {}, u"txtGrdCrAmt"_s, {}, u"Total  Amt"_s, {}, u"TxtTot"_s, {} },
                        budgetWidths(), Amounts::One, parent)
{
    dropCopyAndPrint();
    // Names a form for the currency alone, leaving the ledger, sub ledger and agent places empty.
    setNewMasterForms({}, {}, {}, u"FrmCurrency"_s);
}

FrmBudget::~FrmBudget() = default;

void FrmBudget::afterNew()
{
    proposeDayBeforeStart();
}

bool FrmBudget::checkLineLedger()
{
    // The empty filter does not limit the ledger groups as opening balances do. With one amount
    // column there are no two sides to balance, so the journal's proposal is bypassed.
    return acceptLineLedger({});
}

bool FrmBudget::checkFinishedLine(const vouchers::VoucherLine &, const QList<vouchers::VoucherLine> &)
{
    return true;
}

} // namespace vantrel
