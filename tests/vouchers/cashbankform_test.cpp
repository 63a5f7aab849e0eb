#include "tests/vouchers/voucherformtest.h"

#include "core/company/companysettings.h"
#include "core/kit/frmpicklist.h"
#include "core/kit/messagebox.h"
#include "core/session/session.h"
#include "platform/ui/grid.h"
#include "tests/core/forms/formfixture.h"
#include "tests/core/forms/leavingrecord.h"
#include "tests/support/dialogscript.h"
#include "tests/support/guiwait.h"
#include "tests/support/messagescript.h"
#include "tests/vouchers/adjustmentrows.h"
#include "vouchers/entry/cashbank.h"
#include "vouchers/forms/frmcashbank.h"
#include "vouchers/forms/frmvoucheradj.h"

#include <QtCore/QTimer>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QScrollBar>

#include <functional>

using namespace vantrel;
using namespace vantrel::test;
using namespace Qt::StringLiterals;

namespace {

// The cash/bank voucher form on a company whose cash book is the default one, whose
// ledger MANUAL is settled bill by bill and has an open sales bill INV1 of 150, and whose
// lines ask for a narration.
class CashBankFormTest : public VoucherFormTest<FrmCashBank>
{
protected:
    void SetUp() override
    {
        VoucherFormTest::SetUp();
        if (HasFatalFailure())
            return;
        company->execute(u"UPDATE SystemControl SET CbCode = 'CASH'"_s);
        company->execute(u"INSERT INTO EntryControl (CntType, Mode) VALUES ('VoucherDesc', 'Y')"_s);
        company->execute(u"INSERT INTO ACTransaction (Source, VNo, Sno, VDate, GLCode, LocalDrAmt, LocalCrAmt) "
                         u"VALUES ('SB', 'INV1', 1, ?, 'MANUAL', 150, 0)"_s,
                         { QDate(2024, 8, 2) });
        open();
    }

    // CB9: three receipts into CASH, line 2 from MANUAL settling 10 of INV1.
    void storeThreeLines()
    {
        company->execute(u"INSERT INTO CashBankMaster (VType, VNo, VDate, VMiti, VTime, GLCode, ChqNo, CurrRate, "
                         u"Remarks, UserCode) VALUES ('Receipt', 'CB9', ?, '', ?, 'CASH', '', 0, '', 0)"_s,
                         { QDate(2024, 8, 5), QDateTime(QDate(2024, 8, 5), QTime(9, 0)) });
        for (int sno : { 1, 2, 3 })
            company->execute(u"INSERT INTO CashBankDetails (VNo, SNo, GLCode, RecCurrAmt, PayCurrAmt, RecLocalAmt, "
                             u"PayLocalAmt, Narration) VALUES ('CB9', ?, ?, 10, 0, 10, 0, '')"_s,
                             { sno, sno == 2 ? u"MANUAL"_s : u"SALES%1"_s.arg(sno == 1 ? QString() : u"2"_s) });
        company->execute(u"INSERT INTO VoucherAdjust (SNo, GLCode, DrSource, DrVNo, DrSNo, CrSource, CrVNo, CrSNo, Amt) "
                         u"VALUES (1, 'MANUAL', 'SB', 'INV1', '1', 'CB', 'CB9', '2', 10)"_s);
    }

    // NEW CB1 of 5 August 2024: a receipt of 150 from MANUAL settling INV1 whole, its line
    // narrated "against INV1"; the focus on OK.
    void typeReceiptSettlingTheBill()
    {
        click("TrbNew");
        retype(u"CB1"_s);
        press(Qt::Key_Return);
        retype(u"05082024"_s);
        press(Qt::Key_Return);
        press(Qt::Key_Down);
        ASSERT_EQ(control<QComboBox>("CmbVoucherType")->currentText(), u"Receipt"_s);
        openLine(1);
        dialogs.expect(u"FrmPickList"_s, pick(u"MANUAL"_s));
        press(Qt::Key_F1);
        ASSERT_EQ(focused(), control("TxtGrdRecAmt"));
        type(u"150"_s);
        dialogs.expect(u"FrmVoucherAdj"_s, [](QDialog &dialog) {
            auto *adjGrid = static_cast<FrmVoucherAdj &>(dialog).grid();
            adjGrid->setFocus();
            QTest::keyClick(adjGrid, Qt::Key_Return);
            press(Qt::Key_F1);
            EXPECT_EQ(test::control<QLineEdit>(dialog, "TxtDueAmt")->text(), u"150.00"_s);
            press(Qt::Key_Return);
            press(Qt::Key_Return);
            QTest::mouseClick(test::control<QAbstractButton>(dialog, "Cmdok"), Qt::LeftButton);
        });
        dialogs.expect(u"FrmPickList"_s, pick(u"INV1"_s));
        dialogs.expect(u"FrmTransWiseDetails"_s, [](QDialog &dialog) {
            QTest::keyClicks(test::control<QLineEdit>(dialog, "TxtDesc"), u"against INV1"_s);
            QTest::mouseClick(test::control<QAbstractButton>(dialog, "Cmdok"), Qt::LeftButton);
        });
        press(Qt::Key_Return);
        dialogs.verify();
        ASSERT_EQ(form->adjustments().size(), 1);
        press(Qt::Key_Return); // the empty line ends the entry
        ASSERT_EQ(focused(), control<QAbstractButton>("Cmdok"));
    }

    // Return on OK is refused in a real box: INV1 is due nothing now. The screen keeps the
    // receipt as typed, its settlement of INV1 with it, and nothing of CB1 is written.
    void expectOkRefusedKeepingTheScreen()
    {
        WindowMessages realBoxes;
        ScopedMessageService service(&realBoxes);
        QString shown;
        closeTheBoxWhenItShows(shown);
        press(Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(shown, u"Sales Invoice INV1 is due 0.00 now, in the company's own currency: a settlement of 150.00 "
                         u"cannot stand against it."_s);
        EXPECT_EQ(form->windowTitle(), u"Cash/Bank Voucher [NEW]"_s);
        EXPECT_EQ(control("TxtVNo")->text(), u"CB1"_s);
        EXPECT_EQ(control("TxtVdate")->text(), u"05/08/2024"_s);
        EXPECT_EQ(control<QComboBox>("CmbVoucherType")->currentText(), u"Receipt"_s);
        EXPECT_EQ(cell(1, 1), u"MANUAL"_s);
        EXPECT_EQ(cell(1, 5), u"150.00"_s);
        EXPECT_EQ(cell(1, 7), u"against INV1"_s);
        EXPECT_EQ(control("TxtTotDr")->text(), u"150.00"_s);
        ASSERT_EQ(form->adjustments().size(), 1);
        EXPECT_EQ(form->adjustments().first().Vno, u"INV1"_s);
        EXPECT_EQ(form->adjustments().first().Amt, Amount::fromInt(150));
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM CashBankMaster WHERE VNo = 'CB1'"_s), 0);
        EXPECT_TRUE(ledgerRows(u"CB"_s, u"CB1"_s).isEmpty());
    }

    DialogScript dialogs;
};

TEST_P(CashBankFormTest, ACashReceiptEnteredWithTheKeysIsSavedBrowsedAndPosted)
{
    EXPECT_EQ(form->windowTitle(), u"Cash/Bank Voucher Entry"_s);
    EXPECT_FALSE(control<QAbstractButton>("TrbPrint")->isEnabled());
    click("TrbNew");
    EXPECT_EQ(form->windowTitle(), u"Cash/Bank Voucher [NEW]"_s);
    EXPECT_EQ(control("TxtCashBank")->text(), u"CASH"_s);
    EXPECT_FALSE(control("TxtChqNo")->isEnabled()) << "a cash book has no cheque";
    for (const char *button : { "TrbNew", "TrbEdit", "TrbDelete", "TrbExit", "TrbFirst", "TrbCopy", "TrbPrint" })
        EXPECT_FALSE(control<QAbstractButton>(button)->isEnabled()) << button;

    ASSERT_EQ(focused(), control("TxtVNo"));
    retype(u"CB1"_s);
    press(Qt::Key_Return);
    ASSERT_EQ(focused(), control("TxtVdate"));
    retype(u"05082024"_s);
    press(Qt::Key_Return);
    ASSERT_EQ(focused(), control<QComboBox>("CmbVoucherType"));
    press(Qt::Key_Down);
    EXPECT_EQ(control<QComboBox>("CmbVoucherType")->currentText(), u"Receipt"_s);

    // The lines: Enter on the grid opens the editors over row 1.
    ui::Grid *grid = form->grid();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(1, 1).center());
    press(Qt::Key_Return);
    ASSERT_EQ(focused(), control("TxtGrdGeneralLedger"));
    dialogs.expect(u"FrmPickList"_s, pick(u"MANUAL"_s));
    press(Qt::Key_F1);
    EXPECT_EQ(control("TxtGrdGeneralLedger")->text(), u"MANUAL"_s);
    // The pick moves on as Enter does.
    ASSERT_EQ(focused(), control("TxtGrdRecAmt")) << "a receipt takes the receipt amount";
    type(u"100"_s);

    // Enter settles the amount against INV1 in the adjustment dialog, then asks for the
    // line's narration.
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
        ASSERT_EQ(QApplication::focusWidget(), test::control<QLineEdit>(dialog, "TxtAdjustAmt"));
        press(Qt::Key_Return);
        EXPECT_EQ(test::control<QLineEdit>(dialog, "TxtTotAdjAmt")->text(), u"0.00"_s);
        QTest::mouseClick(test::control<QAbstractButton>(dialog, "Cmdok"), Qt::LeftButton);
    });
    dialogs.expect(u"FrmPickList"_s, pick(u"INV1"_s));
    dialogs.expect(u"FrmTransWiseDetails"_s, [](QDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), u"Cash/Bank Voucher Narration"_s);
        QTest::keyClicks(test::control<QLineEdit>(dialog, "TxtDesc"), u"against INV1"_s);
        QTest::mouseClick(test::control<QAbstractButton>(dialog, "Cmdok"), Qt::LeftButton);
    });
    press(Qt::Key_Return);
    dialogs.verify();
    EXPECT_EQ(cell(1, 1), u"MANUAL"_s);
    EXPECT_EQ(cell(1, 5), u"100.00"_s);
    EXPECT_EQ(cell(1, 7), u"against INV1"_s);
    ASSERT_EQ(focused(), control("TxtGrdGeneralLedger")) << "the next line opens at once";

    // Line 2 by typing; its ledger settles nothing; its narration is cancelled.
    type(u"SALES"_s);
    press(Qt::Key_Return);
    type(u"50"_s);
    dialogs.expect(u"FrmTransWiseDetails"_s, [](QDialog &dialog) {
        QTest::mouseClick(test::control<QAbstractButton>(dialog, "CmdCancel"), Qt::LeftButton);
    });
    press(Qt::Key_Return);
    dialogs.verify();
    EXPECT_EQ(control("TxtTotDr")->text(), u"150.00"_s);
    // Enter on the empty third line ends the entry; Enter on OK saves.
    press(Qt::Key_Return);
    ASSERT_EQ(focused(), control<QAbstractButton>("Cmdok"));
    press(Qt::Key_Return);

    EXPECT_EQ(form->windowTitle(), u"Cash/Bank Voucher [NEW]"_s) << "the mode stays";
    EXPECT_EQ(control("TxtCashBank")->text(), u"CASH"_s) << "the book is kept for the next voucher";
    EXPECT_EQ(control<QLabel>("LblCashBankBal")->text(), u"Balance Amount :  150.00 Dr"_s)
        << "with its balance after the save";
    EXPECT_EQ(control("TxtVdate")->text(), u"05/08/2024"_s);
    EXPECT_TRUE(cell(1, 1).isEmpty());
    EXPECT_TRUE(form->adjustments().isEmpty());
    EXPECT_EQ(settlements(u"MANUAL"_s), QStringList { u"SB INV1/1 > CB CB1/1: 100.00"_s });

    // Back to browsing; First shows the voucher again, postings behind it.
    press(Qt::Key_Escape);
    EXPECT_EQ(form->windowTitle(), u"Cash/Bank Voucher Entry"_s);
    click("TrbFirst");
    EXPECT_EQ(control("TxtVNo")->text(), u"CB1"_s);
    EXPECT_EQ(control<QComboBox>("CmbVoucherType")->currentText(), u"Receipt"_s);
    EXPECT_EQ(cell(1, 1), u"MANUAL"_s);
    EXPECT_EQ(cell(2, 1), u"SALES"_s);
    EXPECT_EQ(cell(2, 5), u"50.00"_s);
    EXPECT_EQ(cell(2, 7), QString());
    EXPECT_EQ(control("TxtTotDr")->text(), u"150.00"_s);
    EXPECT_EQ(form->adjustments().size(), 1);
    EXPECT_EQ(ledgerRows(u"CB"_s), (QStringList { u"CASH 1 100.00/0.00"_s, u"CASH 2 50.00/0.00"_s,
                                                 u"MANUAL 1 0.00/100.00 CASH"_s, u"SALES 2 0.00/50.00 CASH"_s }));
}

// OK clicked in the adjustment dialog while the bill just picked is still in edit (its
// amount proposed) takes it as the screen shows it: the dialog closed with no settlement
// kept. The voucher's own OK answers while a line is in the editors.
TEST_P(CashBankFormTest, OkWithACellStillInEditTakesItInTheVoucherAndItsAdjustment)
{
    click("TrbNew");
    retype(u"CB1"_s);
    press(Qt::Key_Return);
    retype(u"05082024"_s);
    press(Qt::Key_Return);
    press(Qt::Key_Down);
    ASSERT_EQ(control<QComboBox>("CmbVoucherType")->currentText(), u"Receipt"_s);
    ui::Grid *grid = form->grid();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(1, 1).center());
    press(Qt::Key_Return);
    dialogs.expect(u"FrmPickList"_s, pick(u"MANUAL"_s));
    press(Qt::Key_F1);
    // The pick moves on to the amount, as Enter would.
    ASSERT_EQ(focused(), control("TxtGrdRecAmt"));
    type(u"100"_s);
    dialogs.expect(u"FrmVoucherAdj"_s, [](QDialog &dialog) {
        auto *adjGrid = static_cast<FrmVoucherAdj &>(dialog).grid();
        adjGrid->setFocus();
        QTest::keyClick(adjGrid, Qt::Key_Return);
        press(Qt::Key_F1);
        EXPECT_EQ(test::control<QLineEdit>(dialog, "TxtAdjustAmt")->text(), u"100.00"_s);
        QTest::mouseClick(test::control<QAbstractButton>(dialog, "Cmdok"), Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
    });
    dialogs.expect(u"FrmPickList"_s, pick(u"INV1"_s));
    dialogs.expect(u"FrmTransWiseDetails"_s, [](QDialog &dialog) {
        QTest::mouseClick(test::control<QAbstractButton>(dialog, "CmdCancel"), Qt::LeftButton);
    });
    press(Qt::Key_Return);
    dialogs.verify();
    ASSERT_EQ(focused(), control("TxtGrdGeneralLedger"));
    type(u"SALES"_s);
    press(Qt::Key_Return);
    type(u"50"_s);
    EXPECT_TRUE(control<QAbstractButton>("Cmdok")->isEnabled());
    dialogs.expect(u"FrmTransWiseDetails"_s, [](QDialog &dialog) {
        QTest::mouseClick(test::control<QAbstractButton>(dialog, "CmdCancel"), Qt::LeftButton);
    });
    press(Qt::Key_Return);
    press(Qt::Key_Return); // the empty line ends the entry
    QTest::mouseClick(control<QAbstractButton>("Cmdok"), Qt::LeftButton);
    dialogs.verify();
    messages.verify();
    EXPECT_TRUE(cell(1, 1).isEmpty()) << "cleared after the save";
    EXPECT_EQ(settlements(u"MANUAL"_s), QStringList { u"SB INV1/1 > CB CB1/1: 100.00"_s });
    EXPECT_EQ(ledgerRows(u"CB"_s), (QStringList { u"CASH 1 100.00/0.00"_s, u"CASH 2 50.00/0.00"_s,
                                                 u"MANUAL 1 0.00/100.00 CASH"_s, u"SALES 2 0.00/50.00 CASH"_s }));
}

TEST_P(CashBankFormTest, DeleteRenumbersTheLinesAndAsksBeforeTheDelete)
{
    storeThreeLines();

    click("TrbEdit");
    retype(u"CB9"_s);
    press(Qt::Key_Tab);
    EXPECT_EQ(cell(3, 1), u"SALES2"_s);
    ASSERT_EQ(form->adjustments().size(), 1);
    // Deleting line 1 moves the settlement of line 2 up with its line.
    ui::Grid *grid = form->grid();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(1, 1).center());
    press(Qt::Key_Delete);
    EXPECT_EQ(cell(1, 1), u"MANUAL"_s);
    EXPECT_EQ(cell(2, 0), u"2"_s);
    EXPECT_EQ(form->adjustments().first().VSno, u"1"_s);
    EXPECT_EQ(control("TxtTotDr")->text(), u"20.00"_s);

    // DELETE: the question comes before the unit of work; No writes nothing and keeps the
    // voucher shown. (Esc asks first: a line was deleted in EDIT.)
    messages.question(u"Do You Want To Close Without Saving ?"_s, Answer::Yes);
    press(Qt::Key_Escape);
    click("TrbDelete");
    retype(u"CB9"_s);
    press(Qt::Key_Tab);
    struct Probe final : MessageService
    {
        db::Connection *company;
        Answer answer = Answer::No;
        QStringList asked;
        Answer show(MessageKind, const QString &text, Answer) override
        {
            asked << text + (company->inTransaction() ? u" (in a transaction)"_s : QString());
            return answer;
        }
    } probe;
    probe.company = company;
    {
        ScopedMessageService service(&probe);
        click("Cmdok");
        EXPECT_EQ(form->windowTitle(), u"Cash/Bank Voucher [DELETE]"_s);
        EXPECT_EQ(control("TxtVNo")->text(), u"CB9"_s);
        EXPECT_EQ(company->select(u"SELECT COUNT(*) FROM CashBankDetails"_s).first().value(0).toInt(), 3);
        probe.answer = Answer::Yes;
        click("Cmdok");
    }
    EXPECT_EQ(probe.asked, QStringList(2, u"Do You Want To Delete This Record ?"_s));
    EXPECT_EQ(company->select(u"SELECT COUNT(*) FROM CashBankMaster"_s).first().value(0).toInt(), 0);
    EXPECT_EQ(company->select(u"SELECT COUNT(*) FROM VoucherAdjust"_s).first().value(0).toInt(), 0);
}

TEST_P(CashBankFormTest, ALineRefusedByARealMessageBoxKeepsItsEditor)
{
    WindowMessages realBoxes;
    ScopedMessageService service(&realBoxes);
    click("TrbNew");
    retype(u"CB5"_s);
    press(Qt::Key_Return);
    ui::Grid *grid = form->grid();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(1, 1).center());
    press(Qt::Key_Return);
    type(u"NOSUCH"_s);
    QString shown;
    closeTheBoxWhenItShows(shown);
    press(Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(shown, u"General Ledger Does Not Exists."_s);
    ASSERT_EQ(focused(), control("TxtGrdGeneralLedger"));
    EXPECT_EQ(control("TxtGrdGeneralLedger")->selectedText(), u"NOSUCH"_s);
    EXPECT_TRUE(control("TxtGrdGeneralLedger")->isVisible());

    // A line with neither amount is not committed.
    retype(u"SALES"_s);
    press(Qt::Key_Return);
    ASSERT_EQ(focused(), control("txtGrdPayAmt")) << "a payment takes the payment amount";
    closeTheBoxWhenItShows(shown);
    press(Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(shown, u"Both Debit and Credit Amount Cannot be Blank."_s);
    EXPECT_TRUE(cell(1, 1).isEmpty());
    EXPECT_EQ(focused(), control("txtGrdPayAmt"));
}

TEST_P(CashBankFormTest, CopyTakesTheLinesButNotTheSettlements)
{
    storeThreeLines();
    dialogs.expect(u"FrmInputBox"_s, [](QDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), u"Copy Cash Bank Book"_s);
        QTest::keyClicks(test::control<QLineEdit>(dialog, "TxtDesc"), u"CB9"_s);
        QTest::mouseClick(test::control<QAbstractButton>(dialog, "Cmdok"), Qt::LeftButton);
    });
    click("TrbCopy");
    dialogs.verify();
    EXPECT_EQ(form->windowTitle(), u"Cash/Bank Voucher [NEW]"_s);
    EXPECT_EQ(control("TxtVdate")->text(), u"05/08/2024"_s);
    EXPECT_EQ(cell(2, 1), u"MANUAL"_s);
    EXPECT_TRUE(form->adjustments().isEmpty()) << "a copy must not settle INV1 twice";
    ASSERT_EQ(focused(), control("TxtVNo"));
    retype(u"CB10"_s);
    click("Cmdok");
    EXPECT_EQ(company->select(u"SELECT COUNT(*) FROM CashBankDetails WHERE VNo = 'CB10'"_s).first().value(0).toInt(), 3);
    EXPECT_EQ(settlements(u"MANUAL"_s), QStringList { u"SB INV1/1 > CB CB9/2: 10.00"_s });
}

TEST_P(CashBankFormTest, BankBookChequesAndACancelledAdjustment)
{
    click("TrbNew");
    retype(u"CB7"_s);
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    ASSERT_EQ(focused(), control("TxtCashBank"));
    EXPECT_FALSE(control("TxtChqNo")->isEnabled());
    dialogs.expect(u"FrmPickList"_s, pick(u"BANK"_s));
    press(Qt::Key_F1);
    dialogs.verify();
    EXPECT_EQ(control("TxtCashBank")->text(), u"BANK"_s);
    EXPECT_TRUE(control("TxtChqNo")->isEnabled());
    EXPECT_TRUE(control("TxtChqDate")->isEnabled());
    control("TxtChqNo")->setFocus();
    type(u"CH-7"_s);
    EXPECT_TRUE(control("TxtChqDate")->isEnabled());

    // Cancel in the adjustment dialog leaves the line in its editors, uncommitted.
    ui::Grid *grid = form->grid();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(1, 1).center());
    press(Qt::Key_Return);
    type(u"MANUAL"_s);
    press(Qt::Key_Return);
    ASSERT_EQ(focused(), control("txtGrdPayAmt"));
    type(u"25"_s);
    dialogs.expect(u"FrmVoucherAdj"_s, [](QDialog &dialog) {
        QTest::mouseClick(test::control<QAbstractButton>(dialog, "CmdCancel"), Qt::LeftButton);
    });
    press(Qt::Key_Return);
    dialogs.verify();
    EXPECT_TRUE(cell(1, 1).isEmpty());
    EXPECT_EQ(focused(), control("txtGrdPayAmt"));
    EXPECT_EQ(control("txtGrdPayAmt")->text(), u"25.00"_s);
    EXPECT_TRUE(form->adjustments().isEmpty());
}

// Esc on the voucher type's open list closes the list only; the window's close button
// on a voucher half typed asks first.
TEST_P(CashBankFormTest, EscClosesAnOpenListAndClosingAHalfTypedVoucherAsks)
{
    click("TrbNew");
    retype(u"CB1"_s);
    press(Qt::Key_Return);
    retype(u"05082024"_s);
    press(Qt::Key_Return);
    auto *type = control<QComboBox>("CmbVoucherType");
    ASSERT_EQ(focused(), type);
    press(Qt::Key_Space);
    ASSERT_TRUE(type->view()->isVisible());
    // The list has the keyboard, as when the user sees it open, before Esc: pressed sooner, the
    // list's late activation left the form without a focused control.
    ASSERT_TRUE(test::waitFor(
        u"the list to take the keyboard"_s,
        [&] { return QGuiApplication::focusWindow() == type->view()->window()->windowHandle(); }, 20000));
    press(Qt::Key_Escape);
    EXPECT_FALSE(type->view()->isVisible());
    EXPECT_EQ(form->windowTitle(), u"Cash/Bank Voucher [NEW]"_s);
    EXPECT_EQ(control("TxtVNo")->text(), u"CB1"_s);

    openLine(1);
    ::vantrel::test::type(u"SALES"_s);
    messages.question(u"Do You Want To Close Without Saving ?"_s, Answer::No);
    EXPECT_FALSE(form->close());
    EXPECT_EQ(control("TxtGrdGeneralLedger")->text(), u"SALES"_s);
    messages.question(u"Do You Want To Close Without Saving ?"_s, Answer::Yes);
    EXPECT_TRUE(form->close());
    messages.verify();
}

// A browsed voucher longer than the grid: the grid stays open, so its scroll bar reaches
// every line; no line is opened.
TEST_P(CashBankFormTest, ABrowsedVoucherScrolls)
{
    storeThreeLines();
    for (int sno = 4; sno <= 20; ++sno)
        company->execute(u"INSERT INTO CashBankDetails (VNo, SNo, GLCode, RecCurrAmt, PayCurrAmt, RecLocalAmt, "
                         u"PayLocalAmt, Narration) VALUES ('CB9', ?, 'SALES', 1, 0, 1, 0, '')"_s,
                         { sno });
    click("TrbFirst");
    EXPECT_EQ(cell(20, 1), u"SALES"_s);
    ui::Grid *grid = form->grid();
    EXPECT_TRUE(grid->isEnabled());
    EXPECT_GT(grid->verticalScrollBar()->maximum(), 0);
    EXPECT_TRUE(grid->verticalScrollBar()->isEnabled());
    grid->setFocus();
    press(Qt::Key_Return);
    EXPECT_EQ(form->windowTitle(), u"Cash/Bank Voucher Entry"_s);
    EXPECT_NE(focused(), control("TxtGrdGeneralLedger"));
}

// A line turned from a receipt into a payment no longer settles INV1; with Cancel in the
// dialog and the line left, its stored settlement once went all the same.
TEST_P(CashBankFormTest, CancelInTheAdjustmentDialogLeavesTheSettlementsAsTheyWere)
{
    storeThreeLines();
    click("TrbEdit");
    retype(u"CB9"_s);
    press(Qt::Key_Tab);
    ASSERT_EQ(form->adjustments().size(), 1);
    const AdjustmentSet before = form->adjustments();

    openLine(2);
    ASSERT_EQ(focused(), control("TxtGrdGeneralLedger"));
    press(Qt::Key_Return);
    ASSERT_EQ(focused(), control("TxtGrdRecAmt"));
    control("TxtGrdRecAmt")->clear();
    press(Qt::Key_Return);
    ASSERT_EQ(focused(), control("txtGrdPayAmt"));
    type(u"10"_s);
    dialogs.expect(u"FrmVoucherAdj"_s, [](QDialog &dialog) {
        QTest::mouseClick(test::control<QAbstractButton>(dialog, "CmdCancel"), Qt::LeftButton);
    });
    press(Qt::Key_Return);
    dialogs.verify();
    EXPECT_EQ(form->adjustments(), before);
    // The line is left without being committed: it keeps its receipt and its settlement.
    press(Qt::Key_Escape);
    EXPECT_EQ(cell(2, 5), u"10.00"_s);
    EXPECT_EQ(form->adjustments(), before);
    click("Cmdok");
    EXPECT_EQ(settlements(u"MANUAL"_s), QStringList { u"SB INV1/1 > CB CB9/2: 10.00"_s });
}

// Esc, Cancel and the close button ask before a voucher typed since it was begun goes, its
// remarks alone included; a voucher only loaded goes without a word. The adjustment dialog
// asks the same before the bill and amount typed into it go: answered No it stays open with
// them, answered Yes it leaves the line's settlements as they were.
TEST_P(CashBankFormTest, LeavingATypedVoucherOrAdjustmentAsksFirst)
{
    storeThreeLines();
    const QList<LeavingCase> cases = {
        { "a voucher's remarks",
          [this] {
              open();
              click("TrbNew");
              retype(u"CB1"_s);
              press(Qt::Key_Return);
              retype(u"05082024"_s);
              press(Qt::Key_Return);
              control("TxtRemarks")->setFocus();
              type(u"float for the week"_s);
          },
          [this] { return control("TxtRemarks")->text(); }, true },
        { "a loaded voucher",
          [this] {
              open();
              click("TrbEdit");
              retype(u"CB9"_s);
              press(Qt::Key_Tab);
          },
          [this] { return cell(3, 1); }, false },
    };
    leaveEachWay(messages, cases, [this] { return form.get(); });

    const QString question = u"Do You Want To Close Without Saving ?"_s;
    open();
    ASSERT_FALSE(HasFatalFailure());
    click("TrbNew");
    retype(u"CB2"_s);
    press(Qt::Key_Return);
    retype(u"05082024"_s);
    press(Qt::Key_Return);
    press(Qt::Key_Down); // a receipt
    openLine(1);
    type(u"MANUAL"_s);
    press(Qt::Key_Return);
    ASSERT_EQ(focused(), control("TxtGrdRecAmt"));
    type(u"100"_s);
    dialogs.expect(u"FrmVoucherAdj"_s, [this, question](QDialog &dialog) {
        auto *adjGrid = static_cast<FrmVoucherAdj &>(dialog).grid();
        adjGrid->setFocus();
        QTest::keyClick(adjGrid, Qt::Key_Return);
        press(Qt::Key_F1);
        press(Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), test::control<QLineEdit>(dialog, "TxtAdjustAmt"));
        press(Qt::Key_Return);
        ASSERT_EQ(adjGrid->model().text(1, 5), u"100.00"_s);
        messages.question(question, Answer::No);
        QTest::mouseClick(test::control<QAbstractButton>(dialog, "CmdCancel"), Qt::LeftButton);
        messages.verify();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(adjGrid->model().text(1, 5), u"100.00"_s);
        messages.question(question, Answer::Yes);
        press(Qt::Key_Escape);
        messages.verify();
        EXPECT_FALSE(dialog.isVisible());
    });
    dialogs.expect(u"FrmPickList"_s, pick(u"INV1"_s));
    press(Qt::Key_Return);
    dialogs.verify();
    EXPECT_TRUE(form->adjustments().isEmpty());
    EXPECT_EQ(control("TxtGrdRecAmt")->text(), u"100.00"_s) << "the line stays in its editors";
}

// An entry form opened while this one is open loads the switches of its own module (here
// a sales invoice's: a sub ledger column, no narration). This form keeps the ones it was
// opened with: its columns, and the narration its lines ask for.
TEST_P(CashBankFormTest, AnotherEntryFormOpenedMeanwhileLeavesThisFormsSwitches)
{
    company->execute(u"INSERT INTO EntryControl (CntType, Mode) VALUES ('SalesSubLedger', 'Y')"_s);
    LoadEntryControl(*company, u"Sales"_s);
    ASSERT_TRUE(session().SubLedger);
    ASSERT_FALSE(session().Desc);

    click("TrbNew");
    EXPECT_EQ(form->grid()->model().colWidth(2), 0) << "no sub ledger column";
    retype(u"CB6"_s);
    press(Qt::Key_Return);
    openLine(1);
    ASSERT_EQ(focused(), control("TxtGrdGeneralLedger"));
    type(u"SALES"_s);
    press(Qt::Key_Return);
    ASSERT_EQ(focused(), control("txtGrdPayAmt"));
    type(u"50"_s);
    dialogs.expect(u"FrmTransWiseDetails"_s, [](QDialog &dialog) {
        QTest::keyClicks(test::control<QLineEdit>(dialog, "TxtDesc"), u"paid"_s);
        QTest::mouseClick(test::control<QAbstractButton>(dialog, "Cmdok"), Qt::LeftButton);
    });
    press(Qt::Key_Return);
    dialogs.verify();
    EXPECT_EQ(cell(1, 7), u"paid"_s);
}

// Enter in a line's editor runs its check as Tab would, on an untouched first line too:
// an empty ledger is refused there, in a real box, and the focus stays in it.
TEST_P(CashBankFormTest, EnterOnAnEmptyFirstLineIsRefusedWhereItWasPressed)
{
    WindowMessages realBoxes;
    ScopedMessageService service(&realBoxes);
    click("TrbNew");
    retype(u"CB8"_s);
    press(Qt::Key_Return);
    openLine(1);
    ASSERT_EQ(focused(), control("TxtGrdGeneralLedger"));
    QString shown;
    closeTheBoxWhenItShows(shown);
    press(Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(shown, u"General Ledger Cannot Left Balnk."_s);
    EXPECT_EQ(focused(), control("TxtGrdGeneralLedger"));
    EXPECT_TRUE(control("TxtGrdGeneralLedger")->isVisible());
}

// Another voucher settles INV1 while this one's adjustment dialog had it due whole: OK is
// refused in a real box naming the bill and its due now, and the screen keeps everything
// typed; the dialog opened again shows the fresh due.
TEST_P(CashBankFormTest, ASettlementAnotherVoucherMadeMeanwhileRefusesOkAndKeepsTheScreen)
{
    typeReceiptSettlingTheBill();
    if (HasFatalFailure())
        return;

    // Meanwhile another desk's receipt settles INV1 whole.
    vouchers::Voucher other;
    other.vno = u"CB8"_s;
    other.date = u"05/08/2024"_s;
    other.type = vouchers::Receipt;
    other.ledger = u"CASH"_s;
    vouchers::VoucherLine paid;
    paid.sno = 1;
    paid.ledger = u"MANUAL"_s;
    paid.firstAmount = Amount::fromInt(150);
    other.lines = { paid };
    other.adjustments = { { u"1"_s, u"SB"_s, u"INV1"_s, u"1"_s, Amount::fromInt(150), u"1"_s } };
    ASSERT_TRUE(vouchers::saveVoucher(*company, *local, vouchers::cashBankKind(), other, RecordMode::New,
                                      entrySettings(session()))
                    .saved());

    expectOkRefusedKeepingTheScreen();
    EXPECT_EQ(settlements(u"MANUAL"_s), QStringList { u"SB INV1/1 > CB CB8/1: 150.00"_s });

    // The line's dialog opened again shows what is due now beside what this voucher chose.
    openLine(1);
    press(Qt::Key_Return);
    ASSERT_EQ(focused(), control("TxtGrdRecAmt"));
    QString due;
    dialogs.expect(u"FrmVoucherAdj"_s, [&due](QDialog &dialog) {
        due = static_cast<FrmVoucherAdj &>(dialog).grid()->model().text(1, 4);
        QTest::mouseClick(test::control<QAbstractButton>(dialog, "CmdCancel"), Qt::LeftButton);
    });
    press(Qt::Key_Return);
    dialogs.verify();
    EXPECT_EQ(due, u"0.00"_s);
}

// Another desk deletes INV1, or moves it to another party, while this receipt settles it: OK is
// refused in the same words (the bill is due nothing on MANUAL now), nothing is written, and the
// settlement typed stays with the screen; the bill back, OK saves the receipt with it.
TEST_P(CashBankFormTest, ASettlementOfABillDeletedOrMovedMeanwhileRefusesOkAndKeepsTheScreen)
{
    addLedger(u"MANUAL2"_s, u"Customer"_s, u"DEBTORS"_s, u"1"_s);
    const auto post = [this] {
        company->execute(u"INSERT INTO ACTransaction (Source, VNo, Sno, VDate, GLCode, LocalDrAmt, LocalCrAmt) "
                         u"VALUES ('SB', 'INV1', 1, ?, 'MANUAL', 150, 0)"_s,
                         { QDate(2024, 8, 2) });
    };
    const auto moveTo = [this](const QString &party) {
        company->execute(u"UPDATE ACTransaction SET GLCode = ? WHERE Source = 'SB' AND VNo = 'INV1'"_s, { party });
    };
    const struct
    {
        const char *change;
        std::function<void()> meanwhile;
        std::function<void()> back;
    } changes[] = {
        { "deleted", [this] { company->execute(u"DELETE FROM ACTransaction WHERE Source = 'SB' AND VNo = 'INV1'"_s); },
          post },
        { "moved to another party", [&] { moveTo(u"MANUAL2"_s); }, [&] { moveTo(u"MANUAL"_s); } },
    };
    for (const auto &change : changes) {
        SCOPED_TRACE(change.change);
        typeReceiptSettlingTheBill();
        if (HasFatalFailure())
            return;
        change.meanwhile();

        expectOkRefusedKeepingTheScreen();
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM VoucherAdjust"_s), 0);

        change.back();
        control<QAbstractButton>("Cmdok")->setFocus();
        press(Qt::Key_Return);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM CashBankMaster WHERE VNo = 'CB1'"_s), 1);
        EXPECT_EQ(settlements(u"MANUAL"_s), QStringList { u"SB INV1/1 > CB CB1/1: 150.00"_s });

        // The receipt goes again for the next change, the form back to browsing.
        press(Qt::Key_Escape);
        for (const char *table : { "VoucherAdjust", "CashBankDetails", "CashBankMaster" })
            company->execute(u"DELETE FROM "_s + QLatin1String(table));
        company->execute(u"DELETE FROM ACTransaction WHERE Source = 'CB'"_s);
    }
}

// CB9's line 2 of MANUAL stands settled with INV1. Its own edit moves the line to MANUAL2: the
// dialog there offers nothing of MANUAL's, and OK is refused in a real box in words naming
// INV1 and the move, the screen as typed and nothing written. The line moved back, the dialog
// shows the settlement again and OK saves it as it stood.
TEST_P(CashBankFormTest, ALineMovedAwayFromWhatStandsSettledAgainstItRefusesOkAndKeepsTheScreen)
{
    addLedger(u"MANUAL2"_s, u"Customer"_s, u"DEBTORS"_s, u"1"_s);
    storeThreeLines();
    click("TrbEdit");
    retype(u"CB9"_s);
    press(Qt::Key_Tab);
    const QStringList stored { u"SB INV1/1 > CB CB9/2: 10.00"_s };
    ASSERT_EQ(settlements(u"MANUAL"_s), stored);
    // Line 2's ledger typed over, its receipt of 10 kept: the dialog shows `offered`.
    const auto moveLineTwoTo = [&](const QString &ledger, const QStringList &offered) {
        openLine(2);
        ASSERT_EQ(focused(), control("TxtGrdGeneralLedger"));
        retype(ledger);
        press(Qt::Key_Return);
        ASSERT_EQ(focused(), control("TxtGrdRecAmt"));
        dialogs.expect(u"FrmVoucherAdj"_s, [offered](QDialog &dialog) {
            EXPECT_EQ(test::adjustmentRows(dialog), offered);
            QTest::mouseClick(test::control<QAbstractButton>(dialog, "Cmdok"), Qt::LeftButton);
        });
        dialogs.expect(u"FrmTransWiseDetails"_s, [](QDialog &dialog) {
            QTest::mouseClick(test::control<QAbstractButton>(dialog, "Cmdok"), Qt::LeftButton);
        });
        press(Qt::Key_Return);
        dialogs.verify();
        press(Qt::Key_Escape);
        ASSERT_EQ(cell(2, 1), ledger);
    };
    moveLineTwoTo(u"MANUAL2"_s, {});
    {
        WindowMessages realBoxes;
        ScopedMessageService service(&realBoxes);
        QString shown;
        closeTheBoxWhenItShows(shown);
        click("Cmdok");
        QApplication::processEvents();
        EXPECT_EQ(shown, u"Cash/Bank Voucher CB9, line 2 (MANUAL), in the company's own currency: 10.00 settled "
                         u"against Sales Invoice INV1 (10.00) cannot move with it to MANUAL2: nothing was saved."_s);
    }
    EXPECT_EQ(form->windowTitle(), u"Cash/Bank Voucher [EDIT]"_s);
    EXPECT_EQ(cell(2, 1), u"MANUAL2"_s);
    EXPECT_EQ(settlements(u"MANUAL"_s), stored);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM CashBankDetails WHERE VNo = 'CB9' AND GLCode = 'MANUAL2'"_s), 0);

    moveLineTwoTo(u"MANUAL"_s, { u"INV1: 10.00"_s });
    click("Cmdok");
    EXPECT_EQ(settlements(u"MANUAL"_s), stored);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM CashBankDetails WHERE VNo = 'CB9' AND GLCode = 'MANUAL'"_s), 1);
}

// The form opened again with the currency box on and no line narrations; the company's own
// currency is NPR, and USD's daily rates are 133 from 1 August 2024 and 137 from today.
class CashBankCurrencyTest : public CashBankFormTest
{
protected:
    void SetUp() override
    {
        CashBankFormTest::SetUp();
        if (HasFatalFailure())
            return;
        company->execute(u"DELETE FROM EntryControl WHERE CntType = 'VoucherDesc'"_s);
        company->execute(u"INSERT INTO EntryControl (CntType, Mode) VALUES ('VoucherCurrency', 'Y')"_s);
        company->execute(u"UPDATE SystemControl SET CurrCode = 'NPR'"_s);
        company->execute(u"INSERT INTO Currency (CurrCode, CurrDesc, CurrShortName, CurrRate) "
                         u"VALUES ('NPR', 'Rupee', 'NPR', 1), ('USD', 'Dollar', 'USD', 130)"_s);
        for (const auto &[day, rate] :
             { std::pair { QDate(2024, 8, 1), 133 }, { QDate::currentDate(), 137 } })
            company->execute(u"INSERT INTO CurrencyRate (CurrCode, FxDate, FxMiti, LocalRate, FCSalesRate) "
                             u"VALUES ('USD', ?, '', ?, ?)"_s,
                             { day, rate, rate });
        open();
    }

    // NEW with the number and date typed; the focus in the type box.
    void beginVoucher(const QString &vno)
    {
        click("TrbNew");
        retype(vno);
        press(Qt::Key_Return);
        retype(u"05082024"_s);
        press(Qt::Key_Return);
        ASSERT_EQ(focused(), control<QComboBox>("CmbVoucherType"));
    }

    // Types `text` over the box's, emptying it first.
    void typeInto(const char *name, const QString &text)
    {
        QLineEdit *box = control(name);
        box->setFocus();
        box->selectAll();
        press(Qt::Key_Backspace);
        type(text);
    }

    // A payment of 500 to EXP on the first line, the row after it left open.
    void payExpense()
    {
        openLine(1);
        type(u"EXP"_s);
        press(Qt::Key_Return);
        ASSERT_EQ(focused(), control("txtGrdPayAmt"));
        type(u"500"_s);
        press(Qt::Key_Return);
        ASSERT_EQ(cell(1, 6), u"500.00"_s);
    }

    QString stored(const QString &sql, const QString &vno)
    {
        const db::Rows rows = company->select(sql, { vno });
        return rows.isEmpty() ? u"(none)"_s : rows.first().amount(0).format(u"0.00"_s);
    }
};

// A currency typed with the automatic lists off proposes its rate as a pick does: the rate
// of the voucher's own day, not today's. Dollars saved without a rate are refused at OK,
// the focus in the rate box and nothing written; the company's own currency without a rate
// is saved at 1.
TEST_P(CashBankCurrencyTest, ATypedCurrencyTakesTheRateOfItsDayAndNoForeignAmountGoesWithoutOne)
{
    beginVoucher(u"CB1"_s);
    typeInto("TxtCurrency", u"USD"_s);
    press(Qt::Key_Return);
    EXPECT_EQ(control("TxtCurrRate")->text(), u"133.00"_s) << "the rate of 5 August, not today's 137";
    ASSERT_EQ(focused(), control("TxtCurrRate"));
    EXPECT_TRUE(control("TxtCurrRate")->isEnabled());
    payExpense();

    for (const QString &rate : { QString(), u"0"_s }) {
        SCOPED_TRACE(rate.toStdString());
        typeInto("TxtCurrRate", rate);
        messages.information(u"Currency Rate Cannot be Blank or 0 for USD."_s);
        click("Cmdok");
        messages.verify();
        EXPECT_EQ(focused(), control("TxtCurrRate"));
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM CashBankMaster"_s), 0);
    }
    typeInto("TxtCurrRate", u"137"_s);
    click("Cmdok");
    EXPECT_EQ(stored(u"SELECT CurrRate FROM CashBankMaster WHERE VNo = ?"_s, u"CB1"_s), u"137.00"_s);
    EXPECT_EQ(stored(u"SELECT PayLocalAmt FROM CashBankDetails WHERE VNo = ?"_s, u"CB1"_s), u"68500.00"_s);

    // The company's own currency has no daily rate: its empty rate counts as 1.
    ASSERT_EQ(form->windowTitle(), u"Cash/Bank Voucher [NEW]"_s);
    control("TxtVNo")->setFocus();
    retype(u"CB2"_s);
    press(Qt::Key_Return);
    typeInto("TxtCurrency", u"NPR"_s);
    press(Qt::Key_Return);
    EXPECT_TRUE(control("TxtCurrRate")->text().isEmpty());
    payExpense();
    click("Cmdok");
    EXPECT_EQ(stored(u"SELECT PayLocalAmt FROM CashBankDetails WHERE VNo = ?"_s, u"CB2"_s), u"500.00"_s);
    EXPECT_EQ(stored(u"SELECT PayCurrAmt FROM CashBankDetails WHERE VNo = ?"_s, u"CB2"_s), u"500.00"_s);
}

// A rate left as proposed follows the voucher's date when the date is changed; one typed
// over stays.
TEST_P(CashBankCurrencyTest, AProposedRateFollowsTheVouchersDate)
{
    beginVoucher(u"CB1"_s);
    typeInto("TxtCurrency", u"USD"_s);
    press(Qt::Key_Return);
    ASSERT_EQ(control("TxtCurrRate")->text(), u"133.00"_s);
    const QString today = QDate::currentDate().toString(u"ddMMyyyy"_s);
    const struct
    {
        QString typedRate; // empty: left as proposed
        QString date;
        QString expected;
    } cases[] = {
        { {}, today, u"137.00"_s },
        { {}, u"02082024"_s, u"133.00"_s },
        { u"140"_s, today, u"140.00"_s },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.date.toStdString());
        if (!c.typedRate.isEmpty()) {
            typeInto("TxtCurrRate", c.typedRate);
            press(Qt::Key_Return);
        }
        control("TxtVdate")->setFocus();
        retype(c.date);
        press(Qt::Key_Return);
        EXPECT_EQ(control("TxtCurrRate")->text(), c.expected);
    }
}

// A voucher saved at the rate proposed for its day and loaded again in EDIT keeps the rate
// it was saved at when its date is changed: a rate loaded is the voucher's own, whatever the
// form proposed before.
TEST_P(CashBankCurrencyTest, ALoadedVoucherKeepsItsRateWhenItsDateIsChanged)
{
    beginVoucher(u"CB1"_s);
    typeInto("TxtCurrency", u"USD"_s);
    press(Qt::Key_Return);
    ASSERT_EQ(control("TxtCurrRate")->text(), u"133.00"_s);
    payExpense();
    click("Cmdok");
    messages.verify();
    const auto stored = [this] {
        const db::Rows rows = company->select(
            u"SELECT m.VDate, m.CurrRate, d.PayLocalAmt FROM CashBankMaster m "
            u"JOIN CashBankDetails d ON d.VNo = m.VNo WHERE m.VNo = 'CB1'"_s);
        return rows.size() == 1 ? rows.first().date(0).toString(Qt::ISODate) + u' '
                + rows.first().amount(1).toString(2) + u' ' + rows.first().amount(2).toString(2)
                                : u"(none)"_s;
    };
    ASSERT_EQ(stored(), u"2024-08-05 133.00 66500.00"_s);

    click("CmdCancel");
    click("TrbEdit");
    retype(u"CB1"_s);
    press(Qt::Key_Return);
    ASSERT_EQ(form->windowTitle(), u"Cash/Bank Voucher [EDIT]"_s);
    ASSERT_EQ(control("TxtCurrRate")->text(), u"133.00"_s);
    control("TxtVdate")->setFocus();
    retype(QDate::currentDate().toString(u"ddMMyyyy"_s));
    press(Qt::Key_Return);
    EXPECT_EQ(control("TxtCurrRate")->text(), u"133.00"_s) << "not today's 137";
    click("Cmdok");
    messages.verify();
    EXPECT_EQ(stored(), QDate::currentDate().toString(Qt::ISODate) + u" 133.00 66500.00"_s);
}

// A book typed and accepted fills the form as the same book picked: its other name, its
// balance, its currency with the rate of the voucher's day, and the cheque boxes of a bank.
TEST_P(CashBankCurrencyTest, ATypedBookIsTakenAsAPickedOne)
{
    company->execute(
        u"INSERT INTO GeneralLedger (GLCode, GLDesc, GLShortName, Catagory, GrpCode, GlCurrCode) "
        u"VALUES ('BANKACC', 'Bank Account', 'BANKAC', 'Bank Book', 'CASHGRP', 'USD')"_s);
    company->execute(u"INSERT INTO ACTransaction (Source, VNo, Sno, VDate, GLCode, LocalDrAmt, LocalCrAmt) "
                     u"VALUES ('JV', 'J0', 1, ?, 'BANKACC', 2500, 0)"_s,
                     { QDate(2024, 8, 2) });
    keepLedgerBalances(*company, u"JV"_s, u"J0"_s, 1);
    for (const bool typed : { false, true }) {
        SCOPED_TRACE(typed ? "typed" : "picked");
        open();
        ASSERT_FALSE(HasFatalFailure());
        beginVoucher(u"CB1"_s);
        press(Qt::Key_Return);
        ASSERT_EQ(focused(), control("TxtCashBank"));
        ASSERT_EQ(control("TxtCashBankStName")->text(), u"CASH"_s);
        if (typed) {
            retype(u"Bank Account"_s);
        } else {
            dialogs.expect(u"FrmPickList"_s, pick(u"Bank Account"_s));
            press(Qt::Key_F1);
            dialogs.verify();
        }
        press(Qt::Key_Return);
        EXPECT_EQ(control("TxtCashBank")->text(), u"Bank Account"_s);
        EXPECT_EQ(control("TxtCashBankStName")->text(), u"BANKAC"_s);
        EXPECT_TRUE(control<QLabel>("LblCashBankBal")->text().contains(u"2500.00"_s))
            << control<QLabel>("LblCashBankBal")->text().toStdString();
        EXPECT_TRUE(control("TxtChqNo")->isEnabled());
        EXPECT_TRUE(control("TxtChqDate")->isEnabled());
        EXPECT_EQ(control("TxtCurrency")->text(), u"USD"_s);
        EXPECT_FALSE(control("TxtCurrency")->isEnabled()) << "the book's own currency";
        EXPECT_EQ(control("TxtCurrRate")->text(), u"133.00"_s);
        EXPECT_TRUE(control("TxtCurrRate")->isEnabled());
        // A bank payment typed this way carries its cheque.
        EXPECT_EQ(focused(), control("TxtChqNo"));
        // The same book typed again under another spelling still shows its balance.
        control("TxtCashBank")->setFocus();
        retype(u"bank account "_s);
        press(Qt::Key_Return);
        EXPECT_TRUE(control<QLabel>("LblCashBankBal")->text().contains(u"2500.00"_s))
            << control<QLabel>("LblCashBankBal")->text().toStdString();
    }
}

// Two lines name one ledger exactly when the books find one ledger by both names: "Ćafe"
// and "ćafe" are two ledgers on SQLite, which folds only ASCII letters, and one on
// PostgreSQL; "MANUAL", "manual" and "MANUAL " are one on both. A ledger taken is put on the line as the
// books store its name.
TEST_P(CashBankFormTest, ALedgerSettledBillByBillIsRepeatedOnlyWhenTheBooksFindOneLedger)
{
    addLedger(u"CAFE1"_s, u"Customer"_s, u"DEBTORS"_s, u"1"_s);
    company->execute(u"UPDATE GeneralLedger SET GLDesc = ? WHERE GLCode = 'CAFE1'"_s, { u"Ćafe"_s });
    const bool foldsEveryLetter = engine() == db::Engine::PostgreSQL;
    if (!foldsEveryLetter) {
        addLedger(u"CAFE2"_s, u"Customer"_s, u"DEBTORS"_s, u"1"_s);
        company->execute(u"UPDATE GeneralLedger SET GLDesc = ? WHERE GLCode = 'CAFE2'"_s, { u"ćafe"_s });
    }
    const struct
    {
        QString first; // line 1's ledger code
        QString typed; // typed on line 2
        bool refused;
        QString shown; // what line 2's ledger editor then shows
    } cases[] = {
        { u"MANUAL"_s, u"manual"_s, true, u"manual"_s },
        { u"MANUAL"_s, u"MANUAL "_s, true, u"MANUAL "_s },
        { u"CAFE1"_s, u"ćafe"_s, foldsEveryLetter, u"ćafe"_s },
        { u"CAFE1"_s, u"Ćafe"_s, true, u"Ćafe"_s },
        { u"MANUAL"_s, u"sales "_s, false, u"SALES"_s },
    };
    int n = 0;
    for (const auto &c : cases) {
        const QString vno = u"CB%1"_s.arg(++n);
        SCOPED_TRACE(QString(vno + u' ' + c.typed).toStdString());
        company->execute(
            u"INSERT INTO CashBankMaster (VType, VNo, VDate, VMiti, VTime, GLCode, ChqNo, CurrRate, "
            u"Remarks, UserCode) VALUES ('Receipt', ?, ?, '', ?, 'CASH', '', 0, '', 0)"_s,
            { vno, QDate(2024, 8, 5), QDateTime(QDate(2024, 8, 5), QTime(9, 0)) });
        for (int sno : { 1, 2 })
            company->execute(
                u"INSERT INTO CashBankDetails (VNo, SNo, GLCode, RecCurrAmt, PayCurrAmt, RecLocalAmt, "
                u"PayLocalAmt, Narration) VALUES (?, ?, ?, 10, 0, 10, 0, '')"_s,
                { vno, sno, sno == 1 ? c.first : u"SALES"_s });
        open();
        ASSERT_FALSE(HasFatalFailure());
        click("TrbEdit");
        ASSERT_EQ(focused(), control("TxtVNo"));
        type(vno);
        press(Qt::Key_Return);
        ASSERT_EQ(cell(2, 1), u"SALES"_s);
        openLine(2);
        ASSERT_EQ(focused(), control("TxtGrdGeneralLedger"));
        control("TxtGrdGeneralLedger")->selectAll();
        // Key by key as a keyboard of any script sends them.
        for (const QChar ch : c.typed)
            QTest::sendKeyEvent(QTest::Click, focused(), Qt::Key_unknown, QString(ch), Qt::NoModifier);
        ASSERT_EQ(control("TxtGrdGeneralLedger")->text(), c.typed);
        if (c.refused)
            messages.information(u"This Ledger Cannot be Repeated."_s);
        press(Qt::Key_Return);
        messages.verify();
        EXPECT_EQ(focused() == control("TxtGrdGeneralLedger"), c.refused);
        EXPECT_EQ(control("TxtGrdGeneralLedger")->text(), c.shown);
    }
}

VANTREL_ON_BOTH_ENGINES(CashBankFormTest);
VANTREL_ON_BOTH_ENGINES(CashBankCurrencyTest);

} // namespace
