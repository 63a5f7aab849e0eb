/*
 * Runs the entry of payments and receipts against one cash or bank book: the header names the book
 * and the cheque, and the ledgers of the lines are checked against that book. The text of
 * m_cashBank is the state the rest hangs on, since the balance, the currency, the cheque boxes and
 * the list of line ledgers are all looked up from it. A book entered in the header has
 * checkCashBank as its check and cashBankTaken as its follow-up. New and loaded vouchers have
 * their boxes filled by code, so afterNew and afterLoad apply the bank book rule themselves.
 */
#include "vouchers/forms/frmcashbank.h"

#include "core/calendar/dates.h"
#include "core/catalogue/lookups.h"
#include "core/catalogue/masternames.h"
#include "core/entry/labels.h"
#include "core/entry/messages.h"
#include "core/entry/validators.h"
#include "core/kit/buttons.h"
#include "core/kit/conventions.h"
#include "core/kit/entryfields.h"
#include "core/kit/fieldbinders.h"
#include "core/kit/keyboard.h"
#include "core/kit/pickers.h"
#include "core/pick/masterpickers.h"
#include "core/session/session.h"
#include "platform/db/error.h"
#include "platform/ui/grid.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/screen.h"
#include "vouchers/entry/cashbank.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

using namespace Qt::StringLiterals;

namespace vantrel {

FrmCashBank::FrmCashBank(db::Connection &company, db::Connection &local, QWidget *parent)
    : VoucherForm(vouchers::cashBankKind(), company, local,
                  { u"Rec Amount"_s, u"Pay Amount"_s, u"TxtGrdRecAmt"_s, u"txtGrdPayAmt"_s, u"Total Rec Amt"_s,
                    u"Total Pay Amt"_s },
                  parent)
{
    // Called from this constructor's body because the base constructor cannot reach this class's
    // buildHeader. typeChosen has to come second: it reads m_type, which buildHeader creates.
    setupDocumentForm();
    typeChosen();
}

FrmCashBank::~FrmCashBank() = default;

void FrmCashBank::buildHeader(QGridLayout *grid, int &row)
{
    QWidget *header = grid->parentWidget();
    const auto px = [this](int twips) { return ui::twipsToPixelsX(twips, this); };
    const bool byShortName = ledgersByShortName();

    m_type = new QComboBox(header);
    m_type->setObjectName(u"CmbVoucherType"_s);
    m_type->addItems({ vouchers::Payment, vouchers::Receipt });
    m_type->setCurrentIndex(0);
    grid->addWidget(new QLabel(u"Voucher Type"_s, header), row, 2);
    grid->addWidget(m_type, row, 3);
    ++row;

    m_cashBank = new QLineEdit(header);
    m_cashBank->setObjectName(u"TxtCashBank"_s);
    // The two name boxes swap widths with the naming mode: by short name the typed box gets 1300
    // twips and the other name 3100, otherwise 3100 and 1300. The pair takes 4400 twips either
    // way.
    m_cashBank->setFixedWidth(px(byShortName ? 1300 : 3100));
    m_otherName = new QLineEdit(header);
    m_otherName->setObjectName(u"TxtCashBankStName"_s);
    m_otherName->setReadOnly(true);
    // Filled by code alone, so neither Tab nor a click stops here.
    m_otherName->setFocusPolicy(Qt::NoFocus);
    m_otherName->setFixedWidth(px(byShortName ? 3100 : 1300));
    m_dumpCashBank = makeButton(header, u"DumpCashBank"_s, u"..."_s);
    m_dumpCashBank->setFixedSize(px(300), ui::twipsToPixelsY(300, this));
    auto *book = new QHBoxLayout;
    book->addWidget(m_cashBank);
    book->addWidget(m_otherName);
    book->addWidget(m_dumpCashBank);
    book->addStretch();
    grid->addWidget(new QLabel(u"Cash/Bank"_s, header), row, 0);
    grid->addLayout(book, row, 1, 1, 3);
    ++row;
    m_balance = new QLabel(header);
    m_balance->setObjectName(u"LblCashBankBal"_s);
    grid->addWidget(m_balance, row, 1, 1, 3);
    ++row;

    m_chqNo = new QLineEdit(header);
    m_chqNo->setObjectName(u"TxtChqNo"_s);
    m_chqNo->setMaxLength(15);
    m_chqNo->setFixedWidth(px(1800));
    m_chqDate = new ui::MaskedBox(header);
    m_chqDate->setObjectName(u"TxtChqDate"_s);
    m_chqDate->setEditMask(u"99/99/9999"_s);
    m_chqDate->setFixedWidth(px(1300));
    grid->addWidget(new QLabel(u"Cheque No."_s, header), row, 0);
    grid->addWidget(m_chqNo, row, 1);
    grid->addWidget(new QLabel(u"Cheque Date."_s, header), row, 2);
    grid->addWidget(m_chqDate, row, 3);
    ++row;

    FormConventions *keys = FormConventions::install(this);
    // Connected after the items are in, so filling the box does not run typeChosen; the
    // constructor makes the first call itself.
    connect(m_type, &QComboBox::currentIndexChanged, this, &FrmCashBank::typeChosen);
    // The book picked or typed is taken one way: its other name, currency, balance and cheque.
    bindMasterField(*this,
                    { .box = m_cashBank,
                      .master = pick::Master::Ledger,
                      .otherName = m_otherName,
                      .button = m_dumpCashBank,
                      .masterForm = u"FrmGeneralLedger"_s,
                      .ledgerNames = true,
                      .query = [](bool shortNames) { return vouchers::cashBankLedgerQuery(shortNames); },
                      .validate = [this](const QString &) { return checkCashBank(); },
                      .taken = [this](const QString &) { cashBankTaken(); } });
    keys->setCheck(m_chqDate, [this] { return checkChequeDate(); });
    // The date box follows the cheque number: the first character typed opens it and emptying the
    // number closes it. While the number box is disabled, a number set by code leaves the date
    // closed.
    connect(m_chqNo, &QLineEdit::textChanged, this, [this] {
        m_chqDate->setEnabled(m_chqNo->isEnabled() && !m_chqNo->text().isEmpty());
    });
}

QList<QWidget *> FrmCashBank::headerFields() const
{
    return { m_type, m_cashBank, m_otherName, m_dumpCashBank, m_chqNo };
}

// The cheque date is reported apart from the other header boxes. It is opened by a cheque number
// or by applyBankBookRule, and clearHeader closes it.
QList<QWidget *> FrmCashBank::closedHeaderFields() const
{
    return { m_chqDate };
}

// With keepLedger the book and its other name stay and only the balance and cheque are renewed.
// The voucher type is left as chosen in both cases.
void FrmCashBank::clearHeader(bool keepLedger)
{
    if (!keepLedger) {
        m_cashBank->clear();
        m_otherName->clear();
    }
    // The book kept for the next voucher shows its balance with the voucher just saved.
    m_balance->clear();
    if (keepLedger)
        showBalance(m_cashBank->text());
    m_chqNo->clear();
    m_chqDate->setEditMask(u"99/99/9999"_s);
    // Clearing the number closes the date through textChanged only if there was text to clear.
    // This line covers a number that was already empty while applyBankBookRule had opened the
    // date.
    m_chqDate->setEnabled(false);
}

void FrmCashBank::gatherHeader(vouchers::Voucher &voucher) const
{
    voucher.type = m_type->currentText();
    voucher.ledger = m_cashBank->text();
    voucher.chqNo = m_chqNo->text();
    // An untouched mask is stored as a null string, so what the empty mask displays cannot end up
    // in the voucher as a date.
    voucher.chqDate = m_chqDate->fill() == ui::Mask::Fill::Blank ? QString() : m_chqDate->text();
}

void FrmCashBank::showHeader(const vouchers::Voucher &voucher)
{
    m_cashBank->setText(voucher.ledger);
    // The other name is only for display, so a failed lookup blanks it and the rest of the voucher
    // is still shown.
    try {
        m_otherName->setText(vouchers::otherLedgerName(company(), voucher.ledger, ledgersByShortName()));
    } catch (const db::Error &) {
        m_otherName->clear();
    }
    if (!voucher.type.isEmpty())
        m_type->setCurrentText(voucher.type);
    // Without a cheque number neither cheque box is written, so an earlier voucher's cheque would
    // remain unless clearHeader ran first. The number goes in before the date because its
    // textChanged handler sets whether the date box is open.
    if (!voucher.chqNo.isEmpty()) {
        m_chqNo->setText(voucher.chqNo);
        m_chqDate->setText(voucher.chqDate);
    }
}

void FrmCashBank::afterNew()
{
    try {
        const vouchers::LedgerNames book = vouchers::defaultCashBankLedger(company(), ledgersByShortName());
        // With no default book the box keeps what it holds, such as the book kept by
        // clearHeader(true).
        if (!book.name.isEmpty()) {
            m_cashBank->setText(book.name);
            m_otherName->setText(book.otherName);
        }
    } catch (const db::Error &error) {
        showPlain(error.serverText());
    }
    // Both calls read m_cashBank, so they come after the default book is in place.
    takeLedgerCurrency();
    applyBankBookRule();
}

void FrmCashBank::afterLoad()
{
    // Unlike afterNew, this does not take the ledger's currency, so the loaded voucher's own is
    // not replaced by it.
    applyBankBookRule();
}

// The flags follow the order of the amount names given to the constructor, received first and paid
// second: a receipt passes (true, false), a payment (false, true).
void FrmCashBank::typeChosen()
{
    const bool receipt = m_type->currentText() == vouchers::Receipt;
    setAmountTabOrder(receipt, !receipt);
}

void FrmCashBank::takeLedgerCurrency()
{
    FillPartyCurrency(company(), currencyBox(), m_cashBank->text(), ledgersByShortName());
    // The rate is filled second because it belongs to the currency just put in the box.
    fillCurrencyRate();
}

void FrmCashBank::cashBankTaken()
{
    // A book of another currency brings its own: the currency box opens again first, so
    // that no previous book's currency stays behind.
    if (switches().currency)
        currencyBox()->setEnabled(true);
    // Both boxes are emptied before the lookup, so if it fails they do not show the previous
    // book's currency and rate.
    currencyBox()->clear();
    rateBox()->clear();
    try {
        takeLedgerCurrency();
        showBalance(m_cashBank->text());
    } catch (const db::Error &error) {
        showPlain(error.serverText());
    }
    // Kept outside the try so the cheque boxes follow the new book even when its currency or
    // balance could not be read.
    applyBankBookRule();
}

void FrmCashBank::showBalance(const QString &book)
{
    const EntrySettings settings = companySettings();
    m_balance->setText(ShowLedgerInfo(company(), book, false, settings.names, settings.formats));
}

Validation FrmCashBank::checkCashBank()
{
    LedgerFilter filter;
    // Ledgers of other categories are refused as the book of the voucher.
    filter.categories = { u"Cash Book"_s, u"Bank Book"_s };
    const Validation check
        = ValidateLedger(company(), m_cashBank->text(), true, QString(), ledgersByShortName(), filter);
    // A refused name leaves the balance label alone. An accepted one is looked up by the key from
    // the check, as the box may still hold the text as typed.
    if (check.accepted)
        showBalance(takenKey(check, m_cashBank->text()));
    return check;
}

// Opens the cheque boxes for a bank book and closes them for anything else. A failed lookup counts
// as not a bank book, so the boxes close. Closing them does not erase their text.
void FrmCashBank::applyBankBookRule()
{
    bool bank = false;
    try {
        bank = vouchers::isBankBook(company(), m_cashBank->text(), ledgersByShortName());
    } catch (const db::Error &) {
        bank = false;
    }
    if (bank) {
        // A bank book opens the cheque boxes only while the book's own box is enabled, so a header
        // that is locked is not partly opened. Closing them needs no such condition.
        if (m_cashBank->isEnabled()) {
            m_chqNo->setEnabled(true);
            m_chqDate->setEnabled(true);
        }
    } else {
        m_chqNo->setEnabled(false);
        m_chqDate->setEnabled(false);
    }
}

bool FrmCashBank::checkChequeDate()
{
    // The cheque date is optional: a blank mask passes, anything typed must be a valid entry date.
    if (m_chqDate->fill() == ui::Mask::Fill::Blank)
        return true;
    const EntryDateCheck check = ValidateEntryDate(local(), m_chqDate->text());
    if (!check.accepted)
        showInformation(check.message);
    return check.accepted;
}

void FrmCashBank::openLineLedgerList(int searchKey)
{
    pick::MasterPick list;
    list.searchKey = searchKey;
    list.byShortName = ledgersByShortName();
    // The query receives the header's book, the same name checkLineLedger excludes for typed
    // ledgers.
    list.query = vouchers::lineLedgerQuery(m_cashBank->text(), list.byShortName);
    QLineEdit *ledger = lineLedgerEditor();
    const QString picked = pickListed(this, company(), pick::Master::Ledger, list);
    try {
        if (!picked.isEmpty()) {
            ledger->setText(picked);
            // A picked ledger replaces the line's agent, while checkLineLedger fills the agent
            // only when it is empty. The ledger is already set by now, so a failed lookup here
            // leaves it on the line.
            lineAgentEditor()->setText(GetPartyAgent(company(), picked, ledgersByShortName()));
            showLineLedgerInfo(picked);
        }
    } catch (const db::Error &error) {
        showPlain(error.serverText());
    }
}

bool FrmCashBank::checkLineLedger()
{
    QLineEdit *ledger = lineLedgerEditor();
    const bool byShortName = ledgersByShortName();
    LedgerFilter filter;
    // The voucher's own book cannot also be the ledger of a line.
    filter.excludedName = m_cashBank->text();
    // The ledger goes on the line as stored once the repeat rule let it through: a refused one
    // keeps the text typed.
    const std::optional<QString> key = lineLedgerKey(filter);
    if (!key)
        return false;
    try {
        // Only ledgers kept bill by bill are limited to one line; others may repeat.
        if (vouchers::keepsBillByBill(company(), *key, byShortName)) {
            const ui::GridModel &model = grid()->model();
            // The current row is skipped so a line does not clash with itself. With a bill-by-bill
            // ledger on row 1, naming it on row 2 is refused, while confirming row 1 again passes.
            const int current = grid()->row();
            // Two lines name one ledger exactly when the books find one ledger by both names.
            for (int row = 1; row < model.rows(); ++row) {
                const QString other = model.text(row, Particulars);
                if (row != current && !other.trimmed().isEmpty()
                    && masters::sameName(company(), other, *key)) {
                    showInformation(u"This Ledger Cannot be Repeated."_s);
                    return false;
                }
            }
        }
    } catch (const db::Error &error) {
        showPlain(error.serverText());
        // Without an answer from the database a repeat cannot be ruled out, so the ledger is
        // refused.
        return false;
    }
    putLineLedger(*key);
    // Reads the editor again because putLineLedger may have replaced the typed text with the
    // stored name.
    showLineLedgerInfo(ledger->text());
    if (lineAgentEditor()->text().isEmpty())
        lineAgentEditor()->setText(GetPartyAgent(company(), ledger->text(), byShortName));
    return true;
}

} // namespace vantrel
