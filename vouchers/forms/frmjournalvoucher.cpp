#include "vouchers/forms/frmjournalvoucher.h"

#include "core/kit/entryfields.h"
#include "core/kit/keyboard.h"
#include "core/dates.h"
#include "core/lookups.h"
#include "core/messages.h"
#include "core/pick/masterpickers.h"
#include "core/session.h"
#include "core/validators.h"
#include "platform/db/error.h"
#include "platform/ui/maskedbox.h"
#include "vouchers/entry/journal.h"

#include <QtWidgets/QLineEdit>

using namespace Qt::StringLiterals;

namespace vantrel {

FrmJournalVoucher::FrmJournalVoucher(db::Connection &company, db::Connection &local, QWidget *parent)
    : FrmJournalVoucher(vouchers::journalKind(), company, local, parent)
{
    // The tax authority's edition keeps journals once saved; the buttons after Delete close up.
    if (session().EditionCode == u"ZENK-IRD"_s) {
        if (QWidget *button = findChild<QWidget *>(u"TrbDelete"_s))
            button->hide();
    }
}

FrmJournalVoucher::FrmJournalVoucher(const vouchers::VoucherKind &kind, db::Connection &company,
                                     db::Connection &local, QWidget *parent)
    : VoucherForm(kind, company, local,
                  { u"Dr Amount"_s, u"Cr Amount"_s, u"TxtGrdDrAmt"_s, u"txtGrdCrAmt"_s, u"Total Dr Amt"_s,
                    u"Total Cr Amt"_s },
                  parent)
{
    setupDocumentForm();
    setAmountTabOrder(true, true);
}

FrmJournalVoucher::~FrmJournalVoucher() = default;

void FrmJournalVoucher::buildHeader(QGridLayout *, int &) { }

QList<QWidget *> FrmJournalVoucher::headerFields() const
{
    return {};
}

void FrmJournalVoucher::clearHeader(bool) { }

void FrmJournalVoucher::gatherHeader(vouchers::Voucher &) const { }

void FrmJournalVoucher::showHeader(const vouchers::Voucher &) { }

QString FrmJournalVoucher::headerLedger() const
{
    return {};
}

void FrmJournalVoucher::openLineLedgerList(int searchKey)
{
    pickLineLedger(searchKey, vouchers::journalLedgerQuery());
}

void FrmJournalVoucher::pickLineLedger(int searchKey, const pick::Query &query)
{
    pick::MasterPick list;
    list.searchKey = searchKey;
    list.byShortName = session().LedgerStName;
    list.query = query;
    QLineEdit *ledger = lineLedgerEditor();
    const QString picked = pickListed(this, company(), pick::Master::Ledger, list);
    if (!picked.isEmpty() && picked != ledger->text()) {
        ledger->setText(picked);
        try {
            lineAgentEditor()->setText(GetPartyAgent(company(), picked, session().LedgerStName));
        } catch (const db::Error &error) {
            showPlain(error.serverText());
        }
        showLineLedgerInfo(picked);
    }
    ledger->setFocus(Qt::OtherFocusReason);
}

bool FrmJournalVoucher::checkLineLedger()
{
    QLineEdit *ledger = lineLedgerEditor();
    const bool byShortName = session().LedgerStName;
    const Validation check = ValidateLedger(company(), ledger->text(), true, QString(), byShortName);
    if (!check.accepted) {
        if (!check.message.isEmpty())
            showInformation(check.message);
        return false;
    }
    // A fresh line is offered what balances the voucher.
    QLineEdit *debit = firstAmountEditor();
    QLineEdit *credit = secondAmountEditor();
    if (vouchers::leadingAmount(debit->text()).isZero() && vouchers::leadingAmount(credit->text()).isZero()) {
        const vouchers::BalancingProposal proposal = vouchers::balancingProposal(firstTotal(), secondTotal());
        if (proposal.side == vouchers::BalancingProposal::Side::Credit)
            credit->setText(proposal.amount.format(session().AmountFormat));
        else if (proposal.side == vouchers::BalancingProposal::Side::Debit)
            debit->setText(proposal.amount.format(session().AmountFormat));
    }
    showLineLedgerInfo(ledger->text());
    if (lineAgentEditor()->text().isEmpty())
        lineAgentEditor()->setText(GetPartyAgent(company(), ledger->text(), byShortName));
    return true;
}

bool FrmJournalVoucher::checkFinishedLine(const vouchers::VoucherLine &line,
                                          const QList<vouchers::VoucherLine> &others)
{
    std::optional<vouchers::LineRefusal> refusal;
    try {
        refusal = vouchers::checkCashBankLines(company(), line, others);
    } catch (const db::Error &error) {
        showPlain(error.serverText());
        return false;
    }
    if (!refusal)
        return true;
    showInformation(refusal->message);
    QLineEdit *editor = refusal->editor == vouchers::LineRefusal::Editor::Debit ? firstAmountEditor()
        : refusal->editor == vouchers::LineRefusal::Editor::Credit             ? secondAmountEditor()
                                                                                : lineLedgerEditor();
    editor->setFocus(Qt::OtherFocusReason);
    if (refusal->editor != vouchers::LineRefusal::Editor::Ledger)
        SelectAllText(editor);
    return false;
}

FrmOpeningBalance::FrmOpeningBalance(db::Connection &company, db::Connection &local, QWidget *parent)
    : FrmJournalVoucher(vouchers::openingBalanceKind(), company, local, parent)
{
    dropCopyAndPrint();
    setFirstAmountFinishesLine(false);
}

FrmOpeningBalance::~FrmOpeningBalance() = default;

void FrmOpeningBalance::afterNew()
{
    // Opening balances stand on the day before the books begin.
    const QDate day = session().CompanyStartDate.addDays(-1);
    try {
        dateBox()->setText(session().adDates() ? FormatDateDMY(day) : DateToMiti(local(), day));
    } catch (const db::Error &error) {
        showPlain(error.serverText());
    }
}

void FrmOpeningBalance::openLineLedgerList(int searchKey)
{
    pickLineLedger(searchKey, vouchers::balanceSheetLedgerQuery());
}

bool FrmOpeningBalance::checkLineLedger()
{
    LedgerFilter filter;
    filter.primaryGroups = vouchers::BalanceSheetGroups;
    return acceptLineLedger(filter);
}

bool FrmOpeningBalance::checkFinishedLine(const vouchers::VoucherLine &, const QList<vouchers::VoucherLine> &)
{
    return true;
}

} // namespace vantrel
