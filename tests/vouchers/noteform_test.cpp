#include "tests/vouchers/voucherformtest.h"

#include "core/kit/frmpicklist.h"
#include "core/kit/messagebox.h"
#include "core/session/session.h"
#include "platform/ui/grid.h"
#include "tests/core/forms/masterchoice.h"
#include "tests/support/dialogscript.h"
#include "tests/vouchers/adjustmentrows.h"
#include "vouchers/forms/frmnote.h"
#include "vouchers/forms/frmvoucheradj.h"

#include <QtCore/QScopeGuard>
#include <functional>
#include <QtCore/QTimer>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>

using namespace vantrel;
using namespace vantrel::test;
using namespace Qt::StringLiterals;

namespace {

// The debit and credit note forms on a company whose ledger MANUAL is settled bill by
// bill and has a sales return R1 of 150 open on its credit side; numbers are typed.
class NoteFormTest : public VoucherFormTest<FrmNote>
{
protected:
    void SetUp() override
    {
        VoucherFormTest::SetUp();
        if (HasFatalFailure())
            return;
        company->execute(u"INSERT INTO ACTransaction (Source, VNo, Sno, VDate, GLCode, LocalDrAmt, LocalCrAmt) "
                         u"VALUES ('SR', 'R1', 0, ?, 'MANUAL', 0, 150)"_s,
                         { QDate(2024, 8, 2) });
    }

    // Types a line into the open editors: its ledger, Enter, its amount, Enter.
    void enterLine(const QString &ledger, const QString &amount)
    {
        ASSERT_EQ(focused(), control("TxtGrdGeneralLedger"));
        type(ledger);
        press(Qt::Key_Return);
        ASSERT_EQ(focused(), control("TxtGrdAmt"));
        type(amount);
        press(Qt::Key_Return);
    }

    bool hasLabel(const QString &text) const
    {
        for (const QLabel *label : form->findChildren<QLabel *>()) {
            if (label->text() == text)
                return true;
        }
        return false;
    }

    // A stored note of `lines` lines to MANUAL, numbered N8.
    void storeNote(const QString &prefix, int lines)
    {
        company->execute(u"INSERT INTO "_s + prefix
                             + u"Master (VNo, VDate, VMiti, VTime, GLCode, CurrRate, Remarks, UserCode) "
                               u"VALUES ('N8', ?, '', ?, 'MANUAL', 0, '', 0)"_s,
                         { QDate(2024, 8, 5), QDateTime(QDate(2024, 8, 5), QTime(9, 0)) });
        for (int sno = 1; sno <= lines; ++sno)
            company->execute(u"INSERT INTO "_s + prefix
                                 + u"Details (VNo, SNo, GLCode, CurrAmt, LocalAmt) VALUES ('N8', ?, 'INC1', ?, ?)"_s,
                             { sno * 2, sno == 1 ? 0 : sno, sno == 1 ? 0 : sno });
    }

    // New, `number` and 05/08/2024 typed: the party box has the focus.
    void newNoteUpToParty(const QString &number)
    {
        click("TrbNew");
        retype(number);
        press(Qt::Key_Return);
        retype(u"05082024"_s);
        press(Qt::Key_Return);
        ASSERT_EQ(focused(), control("TxtParty"));
    }

    // In "Voucher Adjustment": the bill the next pick list is answered with, settled by the
    // amount proposed, on the dialog's row `row`.
    static void settleNextBill(QDialog &dialog, int row)
    {
        auto *adjGrid = static_cast<FrmVoucherAdj &>(dialog).grid();
        adjGrid->setFocus();
        adjGrid->setCurrentCell(row, 0);
        QTest::keyClick(adjGrid, Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), test::control<QLineEdit>(dialog, "TxtVoucherType"));
        press(Qt::Key_F1);
        press(Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), test::control<QLineEdit>(dialog, "TxtAdjustAmt"));
        press(Qt::Key_Return);
    }

    // Return on OK, refused in a real box whose words are given back; the note stays on the
    // screen in NEW, and nothing of it is written.
    QString okRefused(const QString &number)
    {
        WindowMessages realBoxes;
        ScopedMessageService service(&realBoxes);
        QString shown;
        closeTheBoxWhenItShows(shown);
        control<QAbstractButton>("Cmdok")->setFocus();
        press(Qt::Key_Return);
        QApplication::processEvents();
        dialogs.verify();
        EXPECT_EQ(form->windowTitle(), u"Credit Note [NEW]"_s);
        EXPECT_EQ(control("TxtVNo")->text(), number);
        EXPECT_TRUE(ledgerRows(u"CN"_s, number).isEmpty());
        EXPECT_TRUE(settlements(u"MANUAL"_s).filter(number).isEmpty());
        return shown;
    }

    // The credit note form, MANUAL having sales invoices INV1 of 100 and INV2 of 50 open.
    void openCreditNoteOverTwoInvoices()
    {
        company->execute(u"INSERT INTO ACTransaction (Source, VNo, Sno, VDate, GLCode, LocalDrAmt, LocalCrAmt) "
                         u"VALUES ('SB', 'INV1', 1, ?, 'MANUAL', 100, 0), ('SB', 'INV2', 1, ?, 'MANUAL', 50, 0)"_s,
                         { QDate(2024, 8, 2), QDate(2024, 8, 2) });
        open<FrmCreditNote>();
    }

    // NEW `number` to MANUAL, a line of 150 to INC1, the focus on OK; OK is to settle INV1 and
    // INV2 whole in the dialog, and `meanwhile` runs before the dialog's OK.
    void typeNoteSettlingBoth(const QString &number, const std::function<void()> &meanwhile = [] {})
    {
        newNoteUpToParty(number);
        ASSERT_FALSE(HasFatalFailure());
        type(u"MANUAL"_s);
        press(Qt::Key_Return);
        openLine(1);
        enterLine(u"INC1"_s, u"150"_s);
        press(Qt::Key_Return);
        ASSERT_EQ(focused(), control<QAbstractButton>("Cmdok"));
        dialogs.expect(u"FrmVoucherAdj"_s, [meanwhile](QDialog &dialog) {
            settleNextBill(dialog, 1);
            settleNextBill(dialog, 2);
            EXPECT_EQ(adjustmentRows(dialog), (QStringList { u"INV1: 100.00"_s, u"INV2: 50.00"_s }));
            meanwhile();
            QTest::mouseClick(test::control<QAbstractButton>(dialog, "Cmdok"), Qt::LeftButton);
        });
        dialogs.expect(u"FrmPickList"_s, pick(u"INV1"_s));
        dialogs.expect(u"FrmPickList"_s, pick(u"INV2"_s));
    }

    DialogScript dialogs;
};

TEST_P(NoteFormTest, ADebitNoteEnteredWithTheKeysSettlesThePartyOnceAndIsPosted)
{
    open<FrmDebitNote>();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(form->windowTitle(), u"Debit Note Entry"_s);
    const ui::GridModel &model = form->grid()->model();
    ASSERT_EQ(model.cols(), 5);
    EXPECT_EQ(model.rowTexts(0), (QStringList { u"S.No"_s, u"Particulars"_s, u"Sub Ledger"_s, u"Amount"_s,
                                                u"Narration"_s }));
    EXPECT_EQ(model.colWidth(2), 0) << "no sub ledger column without its switch";
    EXPECT_EQ(model.colWidth(4), 0);
    EXPECT_TRUE(hasLabel(u"Total Amt"_s));

    click("TrbNew");
    EXPECT_EQ(form->windowTitle(), u"Debit Note [NEW]"_s);
    ASSERT_EQ(focused(), control("TxtVNo"));
    retype(u"D1"_s);
    press(Qt::Key_Return);
    ASSERT_EQ(focused(), control("TxtVdate"));
    retype(u"05082024"_s);
    press(Qt::Key_Return);
    ASSERT_EQ(focused(), control("TxtParty"));
    type(u"MANUAL"_s);
    press(Qt::Key_Return);
    EXPECT_EQ(focused(), control("TxtSubLedger"));
    EXPECT_EQ(control("TxtPartyStName")->text(), u"MANUAL"_s);

    // Two lines of Others ledgers; a customer is no line ledger.
    openLine(1);
    ASSERT_EQ(focused(), control("TxtGrdGeneralLedger"));
    type(u"PARTY"_s);
    messages.information(u"General Ledger Does Not Exists."_s);
    press(Qt::Key_Return);
    messages.verify();
    ASSERT_EQ(focused(), control("TxtGrdGeneralLedger"));
    control("TxtGrdGeneralLedger")->clear();
    enterLine(u"INC1"_s, u"60"_s);
    EXPECT_EQ(cell(1, 1), u"INC1"_s);
    EXPECT_EQ(cell(1, 3), u"60.00"_s);
    enterLine(u"INC2"_s, u"40"_s);
    EXPECT_EQ(control("TxtTotAmt")->text(), u"100.00"_s);
    press(Qt::Key_Return);
    ASSERT_EQ(focused(), control<QAbstractButton>("Cmdok"));

    // OK settles the note's whole amount: 80 of the return R1.
    dialogs.expect(u"FrmVoucherAdj"_s, [this](QDialog &dialog) {
        EXPECT_FALSE(company->inTransaction()) << "no lock is held while the user settles";
        EXPECT_EQ(test::control<QLineEdit>(dialog, "TxtAmt")->text(), u"100.00"_s);
        auto *adjGrid = static_cast<FrmVoucherAdj &>(dialog).grid();
        adjGrid->setFocus();
        QTest::keyClick(adjGrid, Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), test::control<QLineEdit>(dialog, "TxtVoucherType"));
        press(Qt::Key_F1);
        EXPECT_EQ(test::control<QLineEdit>(dialog, "TxtDueAmt")->text(), u"150.00"_s);
        EXPECT_EQ(test::control<QLineEdit>(dialog, "TxtAdjustAmt")->text(), u"100.00"_s);
        press(Qt::Key_Return);
        auto *adjust = test::control<QLineEdit>(dialog, "TxtAdjustAmt");
        ASSERT_EQ(QApplication::focusWidget(), adjust);
        adjust->selectAll();
        QTest::keyClicks(adjust, u"80"_s);
        QTest::keyClick(adjust, Qt::Key_Return);
        EXPECT_EQ(test::control<QLineEdit>(dialog, "TxtTotAdjAmt")->text(), u"20.00"_s);
        QTest::mouseClick(test::control<QAbstractButton>(dialog, "Cmdok"), Qt::LeftButton);
    });
    dialogs.expect(u"FrmPickList"_s, pick(u"R1"_s));
    press(Qt::Key_Return);
    dialogs.verify();

    EXPECT_EQ(form->windowTitle(), u"Debit Note [NEW]"_s) << "the mode stays";
    EXPECT_EQ(control("TxtParty")->text(), u"MANUAL"_s) << "the party is kept for the next note";
    EXPECT_EQ(control<QLabel>("LblBalanceAmt")->text(), u"Bal Amt : 100.00 Dr"_s)
        << "with its balance after the save";
    EXPECT_EQ(control("TxtVdate")->text(), u"05/08/2024"_s);
    EXPECT_TRUE(cell(1, 1).isEmpty());
    EXPECT_EQ(ledgerRows(u"DN"_s), (QStringList { u"INC1 1 0.00/60.00"_s, u"INC2 2 0.00/40.00"_s,
                                                 u"MANUAL 1 60.00/0.00"_s, u"MANUAL 2 40.00/0.00"_s }));
    EXPECT_EQ(settlements(u"MANUAL"_s),
              (QStringList { u"DN D1/1 > SR R1/0: 60.00"_s, u"DN D1/2 > SR R1/0: 20.00"_s }));

    // Browsing shows it again.
    press(Qt::Key_Escape);
    EXPECT_EQ(form->windowTitle(), u"Debit Note Entry"_s);
    click("TrbFirst");
    EXPECT_EQ(control("TxtVNo")->text(), u"D1"_s);
    EXPECT_EQ(control("TxtParty")->text(), u"MANUAL"_s);
    EXPECT_EQ(cell(2, 1), u"INC2"_s);
    EXPECT_EQ(cell(2, 3), u"40.00"_s);
    EXPECT_EQ(control("TxtTotAmt")->text(), u"100.00"_s);
}

TEST_P(NoteFormTest, ACreditNoteRefusesAnEmptyPartyInARealBoxAndKeepsTheFocusThere)
{
    WindowMessages realBoxes;
    ScopedMessageService service(&realBoxes);
    open<FrmCreditNote>();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(form->windowTitle(), u"Credit Note Entry"_s);
    EXPECT_TRUE(hasLabel(u"Total  Amt"_s));
    click("TrbNew");
    EXPECT_EQ(form->windowTitle(), u"Credit Note [NEW]"_s);
    retype(u"C1"_s);
    press(Qt::Key_Return);
    retype(u"05082024"_s);
    press(Qt::Key_Return);
    ASSERT_EQ(focused(), control("TxtParty"));

    QString shown;
    closeTheBoxWhenItShows(shown);
    press(Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(shown, u"General Ledger Cannot Left Balnk."_s);
    ASSERT_EQ(focused(), control("TxtParty"));

    // Only customers and vendors are parties.
    type(u"INC1"_s);
    closeTheBoxWhenItShows(shown);
    press(Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(shown, u"General Ledger Does Not Exists."_s);
    ASSERT_EQ(focused(), control("TxtParty"));
    EXPECT_EQ(control("TxtParty")->selectedText(), u"INC1"_s);
    retype(u"VENDOR"_s);
    press(Qt::Key_Return);
    EXPECT_EQ(focused(), control("TxtSubLedger"));

    // A vendor settled automatically: no dialog; the vendor is credited, the line debited.
    openLine(1);
    enterLine(u"EXP"_s, u"25"_s);
    press(Qt::Key_Return);
    ASSERT_EQ(focused(), control<QAbstractButton>("Cmdok"));
    press(Qt::Key_Return);
    EXPECT_EQ(ledgerRows(u"CN"_s, u"C1"_s), (QStringList { u"EXP 1 25.00/0.00"_s, u"VENDOR 1 0.00/25.00"_s }));
    EXPECT_EQ(form->windowTitle(), u"Credit Note [NEW]"_s);
}

TEST_P(NoteFormTest, TheFormsDifferInTheirDeleteButtonAndWhereTheGridNarrows)
{
    session().EditionCode = u"ZENK-IRD"_s;
    struct Case
    {
        const char *prefix;
        bool deleteShown;
        int eightLinesWidth; // Particulars of a note of 8 lines: 9 grid rows
    };
    for (const Case &c : { Case { "DebitNote", false, 6650 }, Case { "CreditNote", true, 6900 } }) {
        SCOPED_TRACE(c.prefix);
        const QString prefix = QLatin1String(c.prefix);
        storeNote(prefix, 8);
        if (prefix == u"DebitNote")
            open<FrmDebitNote>();
        else
            open<FrmCreditNote>();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(control<QAbstractButton>("TrbDelete")->isVisibleTo(form.get()), c.deleteShown);
        click("TrbEdit");
        retype(u"N8"_s);
        press(Qt::Key_Return);
        const ui::GridModel &model = form->grid()->model();
        ASSERT_EQ(model.rows(), 9);
        EXPECT_EQ(model.colWidth(1), c.eightLinesWidth);
        // Stored lines 2, 4, ... show as rows 1, 2, ...; an amount of 0 shows empty.
        EXPECT_EQ(cell(2, 0), u"2"_s);
        EXPECT_TRUE(cell(1, 3).isEmpty());
        EXPECT_EQ(cell(2, 3), u"2.00"_s);
        form.reset();
    }
}

// The header's master boxes: a pick puts the name in its box and the other name beside it,
// a name no master holds is refused where it was typed, and a picked currency brings its
// rate, shown at the amount format's decimals as a typed one is.
TEST_P(NoteFormTest, TheHeaderBoxesListAndCheckTheirMasters)
{
    company->execute(u"INSERT INTO EntryControl (CntType, Mode) VALUES ('VoucherCurrency', 'Y')"_s);
    company->execute(u"INSERT INTO SubLedger (SLCode, SLDesc, SLShortName, GLCode) "
                     u"VALUES ('HARI', 'Hari Prasad', 'HP', 'MANUAL')"_s);
    company->execute(u"INSERT INTO Currency (CurrCode, CurrDesc, CurrShortName, CurrRate) "
                     u"VALUES ('USD', 'Dollar', 'USD', 1)"_s);
    company->execute(u"INSERT INTO CurrencyRate (CurrCode, FxDate, FxMiti, LocalRate, FCSalesRate) "
                     u"VALUES ('USD', ?, '', 130, 130)"_s,
                     { QDate(2024, 8, 1) });
    open<FrmDebitNote>();
    ASSERT_FALSE(HasFatalFailure());
    click("TrbNew");
    retype(u"D3"_s);
    press(Qt::Key_Return);
    retype(u"05082024"_s);
    press(Qt::Key_Return);
    ASSERT_EQ(focused(), control("TxtParty"));
    type(u"MANUAL"_s);
    press(Qt::Key_Return);
    // The party typed again in other letters and with a blank after it shows its balance still.
    for (const QString &typed : { u"MANUAL"_s, u"manual "_s }) {
        SCOPED_TRACE(typed.toStdString() + "|");
        control("TxtParty")->setFocus();
        retype(typed);
        press(Qt::Key_Return);
        EXPECT_TRUE(control<QLabel>("LblBalanceAmt")->text().startsWith(u"Bal Amt : "_s))
            << control<QLabel>("LblBalanceAmt")->text().toStdString();
    }

    ASSERT_EQ(focused(), control("TxtSubLedger"));
    dialogs.expect(u"FrmPickList"_s, pick(u"Hari Prasad"_s));
    press(Qt::Key_F1);
    dialogs.verify();
    EXPECT_EQ(control("TxtSubLedger")->text(), u"Hari Prasad"_s);
    EXPECT_EQ(control("TxtSubledgerStName")->text(), u"HP"_s);
    press(Qt::Key_Return);

    ASSERT_EQ(focused(), control("TxtAgent"));
    type(u"NOSUCH"_s);
    messages.anyInformation();
    press(Qt::Key_Return);
    messages.verify();
    EXPECT_EQ(focused(), control("TxtAgent"));
    EXPECT_EQ(control("TxtAgent")->selectedText(), u"NOSUCH"_s);
    control("TxtAgent")->clear();
    press(Qt::Key_Return);
    ASSERT_EQ(focused(), control("TxtClass"));
    press(Qt::Key_Return);

    ASSERT_EQ(focused(), control("TxtCurrency"));
    dialogs.expect(u"FrmPickList"_s, pick(u"USD"_s));
    press(Qt::Key_F1);
    dialogs.verify();
    EXPECT_EQ(control("TxtCurrency")->text(), u"USD"_s);
    EXPECT_EQ(control("TxtCurrRate")->text(), u"130.00"_s);
    press(Qt::Key_Return);
    ASSERT_EQ(focused(), control("TxtCurrRate"));
    retype(u"12.5"_s);
    press(Qt::Key_Return);
    EXPECT_EQ(control("TxtCurrRate")->text(), u"12.50"_s);
}

// A party or currency chosen again on a debit or credit note in dollars keeps the rate typed
// over the proposal, however it is chosen (typed, with the automatic lists, F1, the "..."
// button) and under another spelling of its name, in NEW and in EDIT: OK saves the rate typed,
// and the note saved at it keeps its postings.
TEST_P(NoteFormTest, APartyOrCurrencyChosenAgainKeepsTheNotesRate)
{
    using enum Choice;
    company->execute(u"INSERT INTO EntryControl (CntType, Mode) VALUES ('VoucherCurrency', 'Y')"_s);
    company->execute(u"INSERT INTO Currency (CurrCode, CurrDesc, CurrShortName, CurrRate) "
                     u"VALUES ('USD', 'Dollar', 'USD', 1)"_s);
    company->execute(u"INSERT INTO CurrencyRate (CurrCode, FxDate, FxMiti, LocalRate, FCSalesRate) "
                     u"VALUES ('USD', ?, '', 130, 130)"_s,
                     { QDate(2024, 8, 1) });
    company->execute(u"UPDATE GeneralLedger SET GlCurrCode = 'USD' WHERE GLCode = 'VENDOR'"_s);
    const auto autoPopupOff = qScopeGuard([] { FormConventions::setAutoPopupSource({}); });
    FormConventions::setAutoPopupSource([] { return false; });
    const struct
    {
        const char *name;
        const char *party; // the party's own currency fixes the box; else the currency is typed
        const char *box;
        const char *button;
        QList<std::pair<Choice, QString>> again; // the list button first: the box never had the focus
    } cases[] = {
        { "the party",
          "VENDOR",
          "TxtParty",
          "DumpParty",
          { { ListButton, u"VENDOR"_s }, { Typed, u"vendor"_s }, { AutomaticList, u"VENDOR"_s }, { F1, u"VENDOR"_s } } },
        { "the currency",
          "PARTY",
          "TxtCurrency",
          "DumpCurrency",
          { { ListButton, u"USD"_s }, { Typed, u"usd"_s }, { AutomaticList, u"USD"_s }, { F1, u"USD"_s } } },
    };
    const auto storedNote = [this](const QString &prefix, const QString &source, const QString &number) {
        const QVariant rate
            = company->scalar(u"SELECT CurrRate FROM "_s + prefix + u"Master WHERE VNo = ?"_s, { number });
        QStringList shown { u"at "_s + (rate.isValid() ? Amount::fromVariant(rate).toString(2) : u"-"_s) };
        const db::Rows postings = company->select(u"SELECT GLCode, LocalDrAmt, LocalCrAmt FROM ACTransaction "
                                                  u"WHERE Source = ? AND VNo = ? ORDER BY GLCode, Sno"_s,
                                                  { source, number });
        for (const auto &row : postings)
            shown << row.text(0) + u' ' + row.amount(1).toString(2) + u'/' + row.amount(2).toString(2);
        return shown.join(u", "_s);
    };
    // Chooses the master again as `how` says; a rate that an earlier step lost is typed back
    // first, so that each step is judged on its own.
    const auto chooseAgain = [this](const char *box, const char *button, Choice how, const QString &name) {
        if (control("TxtCurrRate")->text() != u"140.00"_s) {
            control("TxtCurrRate")->setFocus();
            retype(u"140"_s);
            press(Qt::Key_Return);
        }
        chooseMaster(control(box), control<QAbstractButton>(button), dialogs, name, how);
        return control("TxtCurrRate")->text();
    };
    int n = 0;
    for (const bool debit : { true, false }) {
        const QString prefix = debit ? u"DebitNote"_s : u"CreditNote"_s;
        const QString source = debit ? u"DN"_s : u"CN"_s;
        const auto openNote = [this, debit] {
            if (debit)
                open<FrmDebitNote>();
            else
                open<FrmCreditNote>();
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(prefix.toStdString() + ", " + c.name);
            const QString number = u"N%1"_s.arg(++n);
            openNote();
            ASSERT_FALSE(HasFatalFailure());
            newNoteUpToParty(number);
            ASSERT_FALSE(HasFatalFailure());
            type(QLatin1String(c.party));
            press(Qt::Key_Return);
            if (control("TxtCurrency")->isEnabled()) {
                control("TxtCurrency")->setFocus();
                retype(u"USD"_s);
                press(Qt::Key_Return);
            }
            ASSERT_EQ(control("TxtCurrRate")->text(), u"130.00"_s);
            control("TxtCurrRate")->setFocus();
            retype(u"140"_s);
            press(Qt::Key_Return);
            for (const auto &[how, name] : c.again) {
                SCOPED_TRACE("NEW, " + choiceName(how) + " as " + name.toStdString());
                EXPECT_EQ(chooseAgain(c.box, c.button, how, name), u"140.00"_s);
                EXPECT_EQ(control("TxtCurrency")->text().toUpper(), u"USD"_s);
            }
            openLine(1);
            enterLine(u"EXP"_s, u"25"_s);
            press(Qt::Key_Return);
            ASSERT_EQ(focused(), control<QAbstractButton>("Cmdok"));
            press(Qt::Key_Return);
            messages.verify();
            const QString saved = storedNote(prefix, source, number);
            EXPECT_TRUE(saved.startsWith(u"at 140.00, "_s) && saved.contains(u"EXP "_s)) << saved.toStdString();

            // A form of its own: the box has never had the focus when the list button opens.
            openNote();
            click("TrbEdit");
            retype(number);
            press(Qt::Key_Return);
            ASSERT_EQ(control("TxtCurrRate")->text(), u"140.00"_s);
            for (const auto &[how, name] : c.again) {
                SCOPED_TRACE("EDIT, " + choiceName(how) + " as " + name.toStdString());
                EXPECT_EQ(chooseAgain(c.box, c.button, how, name), u"140.00"_s);
            }
            click("Cmdok");
            messages.verify();
            EXPECT_EQ(storedNote(prefix, source, number), saved);
        }
    }
}

// The settlements chosen in the dialog at an OK whose save is refused stay with the credit
// note on the screen: the next OK offers them again, less one of a bill another desk deleted
// meanwhile; for another party none of them, and for their own party again. MANUAL has sales
// invoices INV1 of 100 and INV2 of 50 open.
TEST_P(NoteFormTest, SettlementsChosenAtARefusedOkAreOfferedAgainForTheirParty)
{
    addLedger(u"MANUAL2"_s, u"Customer"_s, u"DEBTORS"_s, u"1"_s);
    openCreditNoteOverTwoInvoices();
    ASSERT_FALSE(HasFatalFailure());
    // The dialog OK opens next, expected to show `rows` and then left with OK or Cancel.
    const auto nextDialog = [this](const QStringList &rows, bool ok) {
        dialogs.expect(u"FrmVoucherAdj"_s, [rows, ok](QDialog &dialog) {
            EXPECT_EQ(test::control<QLineEdit>(dialog, "TxtAmt")->text(), u"150.00"_s);
            EXPECT_EQ(adjustmentRows(dialog), rows);
            QTest::mouseClick(test::control<QAbstractButton>(dialog, ok ? "Cmdok" : "CmdCancel"), Qt::LeftButton);
        });
    };

    // Another desk deletes INV2 while the dialog is filled: the save is refused in words; the
    // next OK offers INV1 as chosen, and saves it.
    typeNoteSettlingBoth(u"C1"_s, [this] { company->execute(u"DELETE FROM ACTransaction WHERE VNo = 'INV2'"_s); });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(okRefused(u"C1"_s), u"Sales Invoice INV2 is due 0.00 now, in the company's own currency: a "
                                   u"settlement of 50.00 cannot stand against it."_s);
    nextDialog({ u"INV1: 100.00"_s }, true);
    click("Cmdok");
    dialogs.verify();
    EXPECT_EQ(settlements(u"MANUAL"_s), QStringList { u"SB INV1/1 > CN C1/1: 100.00"_s });

    // A save refused for anything else (the number taken by another desk meanwhile) keeps them
    // too. The party changed, the dialog offers none of them; back to MANUAL, all of them.
    company->execute(u"DELETE FROM VoucherAdjust"_s);
    company->execute(u"INSERT INTO ACTransaction (Source, VNo, Sno, VDate, GLCode, LocalDrAmt, LocalCrAmt) "
                     u"VALUES ('SB', 'INV2', 1, ?, 'MANUAL', 50, 0)"_s,
                     { QDate(2024, 8, 2) });
    typeNoteSettlingBoth(u"C2"_s, [this] {
        company->execute(u"INSERT INTO CreditNoteMaster (VNo, VDate, VMiti, VTime, GLCode, CurrRate, Remarks, "
                         u"UserCode) VALUES ('C2', ?, '', ?, 'MANUAL', 0, '', 0)"_s,
                         { QDate(2024, 8, 5), QDateTime(QDate(2024, 8, 5), QTime(9, 0)) });
    });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(okRefused(u"C2"_s).isEmpty());
    company->execute(u"DELETE FROM CreditNoteMaster WHERE VNo = 'C2'"_s);
    control("TxtParty")->setFocus();
    retype(u"MANUAL2"_s);
    press(Qt::Key_Return);
    nextDialog({}, false);
    click("Cmdok");
    dialogs.verify();
    control("TxtParty")->setFocus();
    retype(u"MANUAL"_s);
    press(Qt::Key_Return);
    nextDialog({ u"INV1: 100.00"_s, u"INV2: 50.00"_s }, true);
    click("Cmdok");
    dialogs.verify();
    EXPECT_EQ(settlements(u"MANUAL"_s),
              (QStringList { u"SB INV1/1 > CN C2/1: 100.00"_s, u"SB INV2/1 > CN C2/1: 50.00"_s }));
}

// A credit note stored settled with INV1 and INV2 of MANUAL, moved to MANUAL2 by its own edit:
// the dialog at OK offers none of MANUAL's, and the save is refused in a real box in words naming
// both invoices and the move, the note kept on the screen in EDIT and nothing written. Back to
// MANUAL, the dialog shows both again and OK saves them as they stood.
TEST_P(NoteFormTest, ANoteMovedToAnotherPartyAwayFromWhatStandsSettledAgainstItIsRefused)
{
    addLedger(u"MANUAL2"_s, u"Customer"_s, u"DEBTORS"_s, u"1"_s);
    openCreditNoteOverTwoInvoices();
    ASSERT_FALSE(HasFatalFailure());
    typeNoteSettlingBoth(u"C1"_s);
    ASSERT_FALSE(HasFatalFailure());
    press(Qt::Key_Return);
    dialogs.verify();
    const QStringList stored { u"SB INV1/1 > CN C1/1: 100.00"_s, u"SB INV2/1 > CN C1/1: 50.00"_s };
    ASSERT_EQ(settlements(u"MANUAL"_s), stored);

    open<FrmCreditNote>();
    click("TrbEdit");
    retype(u"C1"_s);
    press(Qt::Key_Return);
    ASSERT_EQ(form->windowTitle(), u"Credit Note [EDIT]"_s);
    const auto okOffering = [this](const QStringList &rows) {
        dialogs.expect(u"FrmVoucherAdj"_s, [rows](QDialog &dialog) {
            EXPECT_EQ(adjustmentRows(dialog), rows);
            QTest::mouseClick(test::control<QAbstractButton>(dialog, "Cmdok"), Qt::LeftButton);
        });
    };
    control("TxtParty")->setFocus();
    retype(u"MANUAL2"_s);
    press(Qt::Key_Return);
    okOffering({});
    {
        WindowMessages realBoxes;
        ScopedMessageService service(&realBoxes);
        QString shown;
        closeTheBoxWhenItShows(shown);
        click("Cmdok");
        QApplication::processEvents();
        dialogs.verify();
        EXPECT_EQ(shown, u"Credit Note C1 (MANUAL), in the company's own currency: 150.00 settled against Sales "
                         u"Invoice INV1 (100.00), Sales Invoice INV2 (50.00) cannot move with it to MANUAL2: "
                         u"nothing was saved."_s);
    }
    EXPECT_EQ(form->windowTitle(), u"Credit Note [EDIT]"_s);
    EXPECT_EQ(control("TxtParty")->text(), u"MANUAL2"_s);
    EXPECT_EQ(settlements(u"MANUAL"_s), stored);
    EXPECT_TRUE(settlements(u"MANUAL2"_s).isEmpty());

    control("TxtParty")->setFocus();
    retype(u"MANUAL"_s);
    press(Qt::Key_Return);
    okOffering({ u"INV1: 100.00"_s, u"INV2: 50.00"_s });
    click("Cmdok");
    dialogs.verify();
    EXPECT_EQ(settlements(u"MANUAL"_s), stored);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM CreditNoteMaster WHERE VNo = 'C1' AND GLCode = 'MANUAL'"_s), 1);
}

// A credit note saved keeps its party for the next note, but not its settlements: the next
// note's OK offers none of those just saved. MANUAL has sales invoices INV1 of 100 and INV2 of
// 50 open.
TEST_P(NoteFormTest, ANoteSavedLeavesItsSettlementsOutOfTheNextNoteForItsParty)
{
    openCreditNoteOverTwoInvoices();
    ASSERT_FALSE(HasFatalFailure());
    typeNoteSettlingBoth(u"C1"_s);
    ASSERT_FALSE(HasFatalFailure());
    press(Qt::Key_Return);
    dialogs.verify();
    ASSERT_EQ(settlements(u"MANUAL"_s),
              (QStringList { u"SB INV1/1 > CN C1/1: 100.00"_s, u"SB INV2/1 > CN C1/1: 50.00"_s }));
    ASSERT_EQ(control("TxtParty")->text(), u"MANUAL"_s) << "the party is kept for the next note";

    // The next note, of the party kept: its OK's dialog begins empty.
    control("TxtVNo")->setFocus();
    retype(u"C2"_s);
    press(Qt::Key_Return);
    openLine(1);
    enterLine(u"INC1"_s, u"20"_s);
    press(Qt::Key_Return);
    ASSERT_EQ(focused(), control<QAbstractButton>("Cmdok"));
    dialogs.expect(u"FrmVoucherAdj"_s, [](QDialog &dialog) {
        EXPECT_EQ(adjustmentRows(dialog), QStringList {});
        QTest::mouseClick(test::control<QAbstractButton>(dialog, "Cmdok"), Qt::LeftButton);
    });
    press(Qt::Key_Return);
    dialogs.verify();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM CreditNoteMaster WHERE VNo = 'C2'"_s), 1);
    EXPECT_EQ(settlements(u"MANUAL"_s).filter(u"C2"_s), QStringList {});
}

VANTREL_ON_BOTH_ENGINES(NoteFormTest);

} // namespace
