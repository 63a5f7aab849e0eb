#include "tests/vouchers/voucherformtest.h"

#include "core/kit/conventions.h"
#include "core/kit/masterforms.h"
#include "core/session/session.h"
#include "platform/db/decimal.h"
#include "platform/ui/grid.h"
#include "tests/core/forms/formfixture.h"
#include "tests/support/dialogscript.h"
#include "tests/support/messagescript.h"
#include "vouchers/entry/journal.h"
#include "vouchers/forms/frmjournalvoucher.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

using namespace vantrel;
using namespace vantrel::test;
using namespace Qt::StringLiterals;

namespace {

// The journal voucher and opening balance forms on a company without numbering schemes:
// numbers are typed.
class JournalFormTest : public VoucherFormTest<VoucherForm>
{
protected:
    void doubleClick(int row, int col)
    {
        ui::Grid *grid = form->grid();
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(row, col).center());
    }
    bool editing() const { return control("TxtGrdGeneralLedger")->isVisible(); }
    int particularsWidth() const { return form->grid()->model().colWidth(1); }

    // A journal ("Journal") or opening balance ("Opening") of `lines` lines of 10 each,
    // debits and credits in turn.
    void storeTwoSided(const QString &prefix, const QString &vno, int lines)
    {
        header(prefix + u"Master"_s, vno, 4, { { u"CurrRate"_s, 0 }, { u"UserCode"_s, 0 } });
        for (int sno = 1; sno <= lines; ++sno)
            twoSidedLine(prefix, vno, sno, u"CASH"_s, sno % 2 ? 10 : 0, sno % 2 ? 0 : 10);
    }
    // Shows a stored voucher in EDIT, as the user calls it up by its number.
    void editStored(const QString &vno)
    {
        click("TrbEdit");
        retype(vno);
        press(Qt::Key_Tab);
    }

    // The user Ram of the group Counter, whose rights row on `formName` gives Edit alone,
    // opens `Restricted` (that form) and then `Free`, a form the group has no row for.
    template<typename Restricted, typename Free> void expectRights(const QString &formName)
    {
        systemDb->execute(u"INSERT INTO UserMaster (UserName, UserDesc, UserType, StartDate, EndDate) "
                          u"VALUES ('Ram', 'Ram', 'Counter', ?, ?)"_s,
                          { QDate(2024, 1, 1), QDate(2024, 1, 1) });
        systemDb->execute(u"INSERT INTO UserGroupModuleRights (UserGrp, FormName, ModuleType, MNew, MEdit, MDelete) "
                          u"VALUES ('Counter', ?, 'Transaction', 0, 1, 0)"_s,
                          { formName });
        const QString user = session().CurrentUser;
        session().CurrentUser = u"Ram"_s;
        open<Restricted>();
        EXPECT_FALSE(control<QAbstractButton>("TrbNew")->isEnabled());
        EXPECT_TRUE(control<QAbstractButton>("TrbEdit")->isEnabled());
        EXPECT_FALSE(control<QAbstractButton>("TrbDelete")->isEnabled());
        // A form the group has no row for keeps its buttons.
        open<Free>();
        EXPECT_TRUE(control<QAbstractButton>("TrbNew")->isEnabled());
        EXPECT_TRUE(control<QAbstractButton>("TrbDelete")->isEnabled());
        session().CurrentUser = user;
    }
};

// A letter typed on the selected Particulars cell opens the line with it; with the
// automatic lists on, the ledger list opens searching for it and the pick moves on to the
// amount, where the figure typed next goes.
TEST_P(JournalFormTest, ALetterTypedOnParticularsOpensTheLineWithIt)
{
    open<FrmJournalVoucher>();
    ASSERT_FALSE(HasFatalFailure());
    click("TrbNew");
    retype(u"J1"_s);
    press(Qt::Key_Return);
    retype(u"05082024"_s);
    press(Qt::Key_Return);
    ui::Grid *grid = form->grid();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(1, 1).center());
    ASSERT_EQ(focused(), grid);
    for (const QChar c : u"CASH"_s)
        type(QString(c));
    EXPECT_TRUE(editing());
    EXPECT_EQ(control("TxtGrdGeneralLedger")->text(), u"CASH"_s);
    press(Qt::Key_Escape);
    ASSERT_FALSE(editing());
    ASSERT_EQ(focused(), grid);

    struct AutoPopup
    {
        AutoPopup() { FormConventions::setAutoPopupSource([] { return true; }); }
        ~AutoPopup() { FormConventions::setAutoPopupSource({}); }
    } autoPopup;
    DialogScript dialogs;
    QString searched;
    dialogs.expect(u"FrmPickList"_s, [&searched](QDialog &dialog) {
        searched = test::control<QLineEdit>(dialog, "TxtDesc")->text();
        pick(u"CASH"_s)(dialog);
    });
    type(u"c"_s);
    dialogs.verify();
    EXPECT_EQ(searched, u"c"_s);
    EXPECT_FALSE(control("TxtGrdGeneralLedger")->text().isEmpty());
    ASSERT_EQ(focused(), control("TxtGrdDrAmt")) << "the pick moved on";
    type(u"150"_s);
    EXPECT_EQ(control("TxtGrdDrAmt")->text(), u"150"_s);
    messages.verify();
}

TEST_P(JournalFormTest, AJournalEnteredWithTheKeysIsBalancedCheckedAndSaved)
{
    open<FrmJournalVoucher>();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(form->windowTitle(), u"Journal Voucher Entry"_s);
    QTest::mouseClick(control<QAbstractButton>("TrbNew"), Qt::LeftButton);
    EXPECT_EQ(form->windowTitle(), u"Journal Voucher [NEW]"_s);
    ASSERT_EQ(focused(), control("TxtVNo"));
    retype(u"J1"_s);
    press(Qt::Key_Return);
    ASSERT_EQ(focused(), control("TxtVdate"));
    retype(u"05082024"_s);
    press(Qt::Key_Return);

    // Line 1: cash debited 150.
    openLine(1);
    ASSERT_EQ(focused(), control("TxtGrdGeneralLedger"));
    type(u"CASH"_s);
    press(Qt::Key_Return);
    ASSERT_EQ(focused(), control("TxtGrdDrAmt"));
    type(u"150"_s);
    press(Qt::Key_Return);
    EXPECT_EQ(cell(1, 5), u"150.00"_s);
    EXPECT_EQ(control("TxtTotDr")->text(), u"150.00"_s);

    // Line 2: a second cash/bank book on the debit side is refused and the line stays open.
    ASSERT_EQ(focused(), control("TxtGrdGeneralLedger"));
    type(u"BANK"_s);
    press(Qt::Key_Return);
    EXPECT_EQ(control("txtGrdCrAmt")->text(), u"150.00"_s) << "the balancing proposal";
    ASSERT_EQ(focused(), control("TxtGrdDrAmt"));
    type(u"20"_s);
    messages.information(u"Multipal Cash or Bank Book with Debit Amount not allowed."_s);
    press(Qt::Key_Return);
    messages.verify();
    EXPECT_EQ(focused(), control("TxtGrdDrAmt"));
    EXPECT_TRUE(control("txtGrdCrAmt")->text().isEmpty()) << "a debit empties the credit";
    EXPECT_TRUE(cell(2, 1).isEmpty());

    // As a credit of 100 it stands; the voucher is out of balance by 50.
    control("TxtGrdDrAmt")->clear();
    press(Qt::Key_Return);
    ASSERT_EQ(focused(), control("txtGrdCrAmt"));
    type(u"100"_s);
    press(Qt::Key_Return);
    EXPECT_EQ(cell(2, 6), u"100.00"_s);
    press(Qt::Key_Return);
    ASSERT_EQ(focused(), control<QAbstractButton>("Cmdok"));
    messages.information(u"Debit Amount And Credit Amount Must be Equal"_s);
    press(Qt::Key_Return);
    messages.verify();
    EXPECT_EQ(company->select(u"SELECT COUNT(*) FROM JournalMaster"_s).first().value(0).toInt(), 0);

    // Line 3 is offered the 50 that balances it.
    openLine(3);
    type(u"SALES"_s);
    press(Qt::Key_Return);
    EXPECT_EQ(control("txtGrdCrAmt")->text(), u"50.00"_s);
    EXPECT_TRUE(control("TxtGrdDrAmt")->text().isEmpty());
    press(Qt::Key_Return);
    ASSERT_EQ(focused(), control("txtGrdCrAmt"));
    press(Qt::Key_Return);
    EXPECT_EQ(control("TxtTotCr")->text(), u"150.00"_s);
    press(Qt::Key_Return);
    ASSERT_EQ(focused(), control<QAbstractButton>("Cmdok"));
    press(Qt::Key_Return);

    EXPECT_EQ(form->windowTitle(), u"Journal Voucher [NEW]"_s) << "the mode stays";
    EXPECT_TRUE(cell(1, 1).isEmpty());
    EXPECT_EQ(ledgerRows(u"JV"_s, u"J1"_s), (QStringList { u"BANK 2 0.00/100.00 CASH"_s, u"CASH 1 150.00/0.00 BANK"_s,
                                                          u"SALES 3 0.00/50.00 CASH"_s }));
}

// A ledger typed on a line in other letters or with a blank after it is taken as the books
// store its name, the one text the line holds and saves; so is the voucher's number.
TEST_P(JournalFormTest, ALedgerTypedOnALineIsTakenAsStored)
{
    open<FrmJournalVoucher>();
    ASSERT_FALSE(HasFatalFailure());
    QTest::mouseClick(control<QAbstractButton>("TrbNew"), Qt::LeftButton);
    ASSERT_EQ(focused(), control("TxtVNo"));
    retype(u"J1 "_s);
    press(Qt::Key_Return);
    EXPECT_EQ(control("TxtVNo")->text(), u"J1"_s);
    retype(u"05082024"_s);
    press(Qt::Key_Return);

    // Line 1: cash debited 10.
    openLine(1);
    ASSERT_EQ(focused(), control("TxtGrdGeneralLedger"));
    type(u"cash "_s);
    press(Qt::Key_Return);
    EXPECT_EQ(control("TxtGrdGeneralLedger")->text(), u"CASH"_s);
    ASSERT_EQ(focused(), control("TxtGrdDrAmt"));
    type(u"10"_s);
    press(Qt::Key_Return);
    EXPECT_EQ(cell(1, 1), u"CASH"_s);
    EXPECT_EQ(cell(1, 5), u"10.00"_s);

    // Line 2: sales credited the 10 that balances it.
    ASSERT_EQ(focused(), control("TxtGrdGeneralLedger"));
    type(u"Sales "_s);
    press(Qt::Key_Return);
    EXPECT_EQ(control("TxtGrdGeneralLedger")->text(), u"SALES"_s);
    press(Qt::Key_Return);
    ASSERT_EQ(focused(), control("txtGrdCrAmt"));
    press(Qt::Key_Return);
    EXPECT_EQ(cell(2, 1), u"SALES"_s);
    EXPECT_EQ(cell(2, 6), u"10.00"_s);
}

TEST_P(JournalFormTest, AnOpeningBalanceIsEnteredBeforeTheStartOnBalanceSheetLedgers)
{
    session().CompanyStartDate = QDate(2024, 8, 6);
    open<FrmOpeningBalance>();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(form->windowTitle(), u"Opening Balance Entry"_s);
    EXPECT_TRUE(control<QAbstractButton>("TrbCopy")->isHidden());
    EXPECT_TRUE(control<QAbstractButton>("TrbPrint")->isHidden());
    QTest::mouseClick(control<QAbstractButton>("TrbNew"), Qt::LeftButton);
    EXPECT_EQ(form->windowTitle(), u"Opening Balance [NEW]"_s);
    EXPECT_EQ(control("TxtVdate")->text(), u"05/08/2024"_s) << "the day before the start";
    ASSERT_EQ(focused(), control("TxtVNo"));
    EXPECT_TRUE(control("TxtVNo")->text().isEmpty()) << "no number is proposed";
    retype(u"OB1"_s);
    press(Qt::Key_Return);
    ASSERT_EQ(focused(), control("TxtVdate"));
    retype(u"06082024"_s);
    messages.information(u"Opening Balance Date Should Be Less Than Fisical Start Date"_s);
    press(Qt::Key_Return);
    messages.verify();
    ASSERT_EQ(focused(), control("TxtVdate"));
    retype(u"05082024"_s);
    press(Qt::Key_Return);

    // An income ledger takes no opening balance.
    openLine(1);
    type(u"SALES"_s);
    messages.information(u"General Ledger Does Not Exists."_s);
    press(Qt::Key_Return);
    messages.verify();
    ASSERT_EQ(focused(), control("TxtGrdGeneralLedger"));
    retype(u"CASH"_s);
    press(Qt::Key_Return);
    EXPECT_TRUE(control("txtGrdCrAmt")->text().isEmpty()) << "no balancing proposal";
    ASSERT_EQ(focused(), control("TxtGrdDrAmt"));
    type(u"500"_s);
    press(Qt::Key_Return);
    ASSERT_EQ(focused(), control("txtGrdCrAmt")) << "Enter on the debit moves on";
    press(Qt::Key_Return);
    ASSERT_EQ(focused(), control("TxtGrdGeneralLedger"));
    type(u"VAT"_s);
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    type(u"20"_s);
    press(Qt::Key_Return);
    EXPECT_EQ(cell(2, 6), u"20.00"_s);
    press(Qt::Key_Return);
    ASSERT_EQ(focused(), control<QAbstractButton>("Cmdok"));
    press(Qt::Key_Return);

    EXPECT_EQ(form->windowTitle(), u"Opening Balance [NEW]"_s);
    EXPECT_EQ(control("TxtVdate")->text(), u"05/08/2024"_s);
    EXPECT_TRUE(control("TxtVNo")->text().isEmpty());
    EXPECT_EQ(ledgerRows(u"OB"_s, u"OB1"_s), (QStringList { u"CASH 1 500.00/0.00"_s, u"VAT 2 0.00/20.00"_s }));
}

// Showing a voucher while browsing gave OK back: a click then saved the browsed voucher
// over itself. OK stays closed however the browse buttons move, and opens with EDIT.
TEST_P(JournalFormTest, BrowsingKeepsOkClosed)
{
    storeTwoSided(u"Journal"_s, u"J7"_s, 2);
    storeTwoSided(u"Journal"_s, u"J8"_s, 2);
    open<FrmJournalVoucher>();
    ASSERT_FALSE(HasFatalFailure());
    auto *ok = control<QAbstractButton>("Cmdok");
    const std::pair<const char *, QString> moves[]
        = { { "TrbFirst", u"J7"_s }, { "TrbNext", u"J8"_s }, { "TrbLast", u"J8"_s }, { "TrbPrevious", u"J7"_s } };
    for (const auto &[button, shown] : moves) {
        click(button);
        EXPECT_EQ(control("TxtVNo")->text(), shown) << button;
        EXPECT_FALSE(ok->isEnabled()) << button;
    }
    click("TrbEdit");
    EXPECT_TRUE(ok->isEnabled());
}

TEST_P(JournalFormTest, TheOpeningBalanceFollowsTheFormRights)
{
    expectRights<FrmOpeningBalance, FrmJournalVoucher>(u"FrmOpeningBalance"_s);
}

TEST_P(JournalFormTest, ADoubleClickOnALineOpensItsEditorsAndOkStaysOpen)
{
    storeTwoSided(u"Journal"_s, u"J7"_s, 2);
    storeTwoSided(u"Opening"_s, u"OB7"_s, 2);
    // OK answers while a line is in the editors, in both kinds: it takes the line in first.
    for (const bool opening : { false, true }) {
        SCOPED_TRACE(opening ? "opening balance" : "journal");
        if (opening)
            open<FrmOpeningBalance>();
        else
            open<FrmJournalVoucher>();
        ASSERT_FALSE(HasFatalFailure());
        auto *ok = control<QAbstractButton>("Cmdok");
        // Browsing opens nothing.
        click("TrbFirst");
        doubleClick(2, 1);
        EXPECT_FALSE(editing());

        editStored(opening ? u"OB7"_s : u"J7"_s);
        ASSERT_EQ(cell(2, 6), u"10.00"_s);
        // The line numbers are no line's cells.
        doubleClick(2, 0);
        EXPECT_FALSE(editing());
        EXPECT_TRUE(ok->isEnabled());
        doubleClick(2, 6);
        ASSERT_TRUE(editing());
        EXPECT_EQ(form->grid()->row(), 2);
        EXPECT_EQ(focused(), control("txtGrdCrAmt")) << "the cell double-clicked";
        EXPECT_EQ(control("txtGrdCrAmt")->text(), u"10.00"_s);
        EXPECT_TRUE(ok->isEnabled());
        // Cancel inside the editors hides them; OK stays.
        press(Qt::Key_Escape);
        EXPECT_FALSE(editing());
        EXPECT_TRUE(ok->isEnabled());
        // The grid marks its row and shows its ledger only while it has the focus.
        ui::Grid *grid = form->grid();
        ASSERT_EQ(focused(), grid);
        EXPECT_EQ(grid->cellBackground(2, 1), grid->rowHighlightColour());
        EXPECT_FALSE(control<QLabel>("LblItemInfo")->text().isEmpty());
        QTest::mouseClick(control("TxtRemarks"), Qt::LeftButton);
        ASSERT_EQ(focused(), control("TxtRemarks"));
        EXPECT_NE(grid->cellBackground(2, 1), grid->rowHighlightColour());
        EXPECT_TRUE(control<QLabel>("LblItemInfo")->text().isEmpty());
        EXPECT_EQ(form->windowTitle(), opening ? u"Opening Balance [EDIT]"_s : u"Journal Voucher [EDIT]"_s);
    }
}

// In EDIT, a journal looked up over one changed since it was shown: its own number again keeps
// the change without a word; another number asks, No keeping the change with its number back
// in the box, Yes showing the other journal with nothing written.
TEST_P(JournalFormTest, AnotherJournalLookedUpOverAChangedOneAsksFirst)
{
    storeTwoSided(u"Journal"_s, u"J1"_s, 2);
    storeTwoSided(u"Journal"_s, u"J2"_s, 4);
    open<FrmJournalVoucher>();
    ASSERT_FALSE(HasFatalFailure());
    editStored(u"J1"_s);
    ASSERT_FALSE(cell(2, 1).isEmpty());
    ASSERT_TRUE(cell(3, 1).isEmpty());
    const auto lookUp = [this](const QString &vno) {
        control("TxtVNo")->setFocus();
        retype(vno);
        press(Qt::Key_Tab);
    };
    control("TxtRemarks")->setFocus();
    type(u"checked"_s);

    lookUp(u"J1"_s);
    messages.verify();
    EXPECT_EQ(control("TxtRemarks")->text(), u"checked"_s) << "the journal shown is not read again";

    messages.question(u"Do You Want To Close Without Saving ?"_s, Answer::No);
    lookUp(u"J2"_s);
    messages.verify();
    EXPECT_EQ(control("TxtVNo")->text().trimmed(), u"J1"_s);
    EXPECT_EQ(control("TxtRemarks")->text(), u"checked"_s);
    EXPECT_TRUE(cell(3, 1).isEmpty());

    messages.question(u"Do You Want To Close Without Saving ?"_s, Answer::Yes);
    lookUp(u"J2"_s);
    messages.verify();
    EXPECT_FALSE(cell(4, 1).isEmpty()) << "the four lines of J2";
    EXPECT_TRUE(control("TxtRemarks")->text().isEmpty());
    EXPECT_EQ(company->select(u"SELECT COUNT(*) FROM JournalMaster WHERE Remarks = 'checked'"_s).first().value(0).toInt(),
              0);
}

// In EDIT a journal is saved under its own number. Its number typed in other letters names the
// journal shown: nothing is asked, nothing read again, and the box shows the number as stored.
// Another number typed and Ok clicked looks that one up first over the change: No gives the
// box back the number shown, and Ok writes the change to that journal alone.
// The browse set is read once, when it opens: a journal another desk changed since is shown
// as it stands now, so that an edit saves over what the screen shows and keeps that change.
TEST_P(JournalFormTest, AJournalBrowsedToIsShownAsItStandsNow)
{
    storeTwoSided(u"Journal"_s, u"J7"_s, 2);
    storeTwoSided(u"Journal"_s, u"J8"_s, 2);
    open<FrmJournalVoucher>();
    ASSERT_FALSE(HasFatalFailure());
    click("TrbFirst");
    ASSERT_EQ(control("TxtVNo")->text(), u"J7"_s);
    // Another desk saves J8 with a remark, after this desk's browse set was read.
    vouchers::Voucher theirs
        = *vouchers::findVoucher(*company, vouchers::journalKind(), u"J8"_s, entrySettings(session()));
    theirs.remarks = u"theirs"_s;
    ASSERT_TRUE(vouchers::saveVoucher(*company, *local, vouchers::journalKind(), theirs, RecordMode::Edit,
                                      entrySettings(session()))
                    .saved());
    click("TrbNext");
    ASSERT_EQ(control("TxtVNo")->text(), u"J8"_s);
    EXPECT_EQ(control("TxtRemarks")->text(), u"theirs"_s);
    click("TrbEdit");
    click("Cmdok");
    messages.verify();
    EXPECT_EQ(company->scalar(u"SELECT Remarks FROM JournalMaster WHERE VNo = 'J8'"_s).toString(),
              u"theirs"_s);
}

TEST_P(JournalFormTest, AChangedJournalIsSavedUnderItsOwnNumber)
{
    header(u"JournalMaster"_s, u"J1"_s, 4, { { u"CurrRate"_s, 0 }, { u"UserCode"_s, 0 } });
    twoSidedLine(u"Journal"_s, u"J1"_s, 1, u"CASH"_s, 10, 0);
    twoSidedLine(u"Journal"_s, u"J1"_s, 2, u"SALES"_s, 0, 10);
    storeTwoSided(u"Journal"_s, u"J2"_s, 4);
    const auto journals = [this] {
        QStringList rows;
        for (const db::Rows::Row &row :
             company->select(u"SELECT VNo, Remarks FROM JournalMaster ORDER BY VNo"_s))
            rows << row.text(0).trimmed() + u'|' + row.text(1);
        return rows.join(u'\n');
    };
    const QString j2Lines = ledgerRows(u"JV"_s, u"J2"_s).join(u'\n');
    open<FrmJournalVoucher>();
    ASSERT_FALSE(HasFatalFailure());
    editStored(u"J1"_s);
    ASSERT_EQ(cell(2, 1).trimmed(), u"SALES"_s);
    control("TxtRemarks")->setFocus();
    type(u"checked"_s);

    control("TxtVNo")->setFocus();
    retype(u"j1"_s);
    press(Qt::Key_Tab);
    messages.verify();
    EXPECT_EQ(control("TxtVNo")->text().trimmed(), u"J1"_s);
    EXPECT_EQ(control("TxtRemarks")->text(), u"checked"_s) << "the journal shown is not read again";

    control("TxtVNo")->setFocus();
    retype(u"J2"_s);
    messages.question(u"Do You Want To Close Without Saving ?"_s, Answer::No);
    click("Cmdok");
    messages.verify();
    EXPECT_EQ(journals(), u"J1|checked\nJ2|"_s);
    EXPECT_EQ(ledgerRows(u"JV"_s, u"J2"_s).join(u'\n'), j2Lines);
    EXPECT_EQ(ledgerRows(u"JV"_s, u"J1"_s).size(), 2);
}

// A journal whose number the books hold with a blank after it (as an earlier release or an
// import wrote it) is called up typed without the blank or in other letters, is saved again
// under its own number, and a new journal under another spelling of it is refused as taken.
TEST_P(JournalFormTest, ANumberStoredWithABlankAfterItLoadsAndIsTaken)
{
    header(u"JournalMaster"_s, u"J5 "_s, 4, { { u"CurrRate"_s, 0 }, { u"UserCode"_s, 0 } });
    twoSidedLine(u"Journal"_s, u"J5 "_s, 1, u"CASH"_s, 10, 0);
    twoSidedLine(u"Journal"_s, u"J5 "_s, 2, u"SALES"_s, 0, 10);
    open<FrmJournalVoucher>();
    ASSERT_FALSE(HasFatalFailure());
    for (const QString &typed : { u"J5"_s, u"j5 "_s }) {
        SCOPED_TRACE(typed.toStdString() + "|");
        editStored(typed);
        messages.verify();
        EXPECT_EQ(cell(2, 1).trimmed(), u"SALES"_s);
        click("CmdCancel");
    }

    editStored(u"j5"_s);
    ASSERT_EQ(cell(2, 1).trimmed(), u"SALES"_s);
    control("TxtRemarks")->setFocus();
    type(u"checked"_s);
    click("Cmdok");
    messages.verify();
    const db::Rows journals = company->select(u"SELECT VNo, Remarks FROM JournalMaster"_s);
    ASSERT_EQ(journals.size(), 1);
    EXPECT_EQ(journals.first().text(0), u"J5 "_s);
    EXPECT_EQ(journals.first().text(1), u"checked"_s);
    EXPECT_EQ(company->scalar(u"SELECT COUNT(*) FROM JournalDetails WHERE VNo = 'J5 '"_s).toInt(), 2);
    EXPECT_EQ(ledgerRows(u"JV"_s, u"J5 "_s).size(), 2);

    click("CmdCancel");
    click("TrbNew");
    control("TxtVNo")->setFocus();
    retype(u"j5"_s);
    messages.information(vouchers::journalKind().numberDuplicate());
    press(Qt::Key_Return);
    messages.verify();
    EXPECT_EQ(focused(), control("TxtVNo"));
    // The save refuses it too, whatever reaches it.
    vouchers::Voucher again
        = *vouchers::findVoucher(*company, vouchers::journalKind(), u"J5"_s, entrySettings(session()));
    again.vno = u"j5"_s;
    again.stamp.clear();
    const SaveOutcome saved = vouchers::saveVoucher(*company, *local, vouchers::journalKind(), again,
                                                    RecordMode::New, entrySettings(session()));
    EXPECT_EQ(saved.status, SaveOutcome::Refused);
    EXPECT_EQ(saved.message, vouchers::journalKind().numberDuplicate());
    EXPECT_EQ(company->scalar(u"SELECT COUNT(*) FROM JournalMaster"_s).toInt(), 1);
}

TEST_P(JournalFormTest, ParticularsLeavesRoomForTheScrollBarByTheKindsRowCount)
{
    // The journal narrows Particulars from 10 grid rows on, the opening balance from 12,
    // when a voucher is loaded, a line deleted or a line added.
    storeTwoSided(u"Journal"_s, u"J10"_s, 10);
    storeTwoSided(u"Opening"_s, u"OB10"_s, 10);
    storeTwoSided(u"Opening"_s, u"OB11"_s, 11);
    const int full = 7600;
    const int narrow = full - 250;

    open<FrmJournalVoucher>();
    ASSERT_FALSE(HasFatalFailure());
    editStored(u"J10"_s);
    ASSERT_EQ(form->grid()->model().rows(), 11);
    EXPECT_EQ(particularsWidth(), narrow) << "11 rows loaded";
    ui::Grid *grid = form->grid();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(1, 1).center());
    press(Qt::Key_Delete);
    EXPECT_EQ(particularsWidth(), narrow) << "10 rows after a delete";
    press(Qt::Key_Delete);
    EXPECT_EQ(particularsWidth(), full) << "9 rows after a second delete";

    open<FrmOpeningBalance>();
    ASSERT_FALSE(HasFatalFailure());
    editStored(u"OB10"_s);
    ASSERT_EQ(form->grid()->model().rows(), 11);
    EXPECT_EQ(particularsWidth(), full) << "11 rows loaded";
    // A line added on the last row makes 12.
    openLine(1);
    press(Qt::Key_Escape);
    form->grid()->setCurrentCell(10, 1);
    press(Qt::Key_Return);
    ASSERT_TRUE(editing());
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    ASSERT_EQ(form->grid()->model().rows(), 12);
    EXPECT_EQ(particularsWidth(), narrow) << "12 rows after a line is added";

    // The line was only entered again as it was loaded: nothing to lose, no question.
    press(Qt::Key_Escape);
    press(Qt::Key_Escape);
    messages.verify();
    editStored(u"OB11"_s);
    ASSERT_EQ(form->grid()->model().rows(), 12);
    EXPECT_EQ(particularsWidth(), narrow) << "12 rows loaded";
    grid = form->grid();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(1, 1).center());
    press(Qt::Key_Delete);
    EXPECT_EQ(particularsWidth(), full) << "11 rows after a delete";
}

TEST_P(JournalFormTest, ABudgetEnteredWithTheKeysIsStoredWithoutPostings)
{
    session().CompanyStartDate = QDate(2024, 8, 6);
    open<FrmBudget>();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(form->windowTitle(), u"Budget Entry"_s);
    EXPECT_TRUE(control<QAbstractButton>("TrbCopy")->isHidden());
    EXPECT_EQ(form->grid()->model().cols(), 7);
    EXPECT_EQ(cell(0, 5), u"Amount"_s);
    EXPECT_EQ(particularsWidth(), 8900);
    click("TrbNew");
    EXPECT_EQ(form->windowTitle(), u"Budget Entry [NEW]"_s);
    EXPECT_EQ(control("TxtVdate")->text(), u"05/08/2024"_s) << "the day before the start";
    ASSERT_EQ(focused(), control("TxtVNo"));
    EXPECT_TRUE(control("TxtVNo")->text().isEmpty()) << "the number is typed";
    messages.information(u"Budget Entry Number Cannot be Blank."_s);
    press(Qt::Key_Return);
    messages.verify();
    retype(u"B1"_s);
    press(Qt::Key_Return);
    ASSERT_EQ(focused(), control("TxtVdate"));
    retype(u"31022031"_s);
    messages.information(u"Invalid Budget Entry Date."_s);
    press(Qt::Key_Return);
    messages.verify();
    // Outside the active range of entry, after the start: a budget may stand there.
    retype(u"15062031"_s);
    press(Qt::Key_Return);
    EXPECT_NE(focused(), control("TxtVdate"));

    openLine(1);
    ASSERT_EQ(focused(), control("TxtGrdGeneralLedger"));
    type(u"SALES"_s);
    press(Qt::Key_Return);
    ASSERT_EQ(focused(), control("txtGrdCrAmt"));
    EXPECT_TRUE(control<QAbstractButton>("Cmdok")->isEnabled()) << "OK stays while a line is edited";
    messages.information(u"Budget Amount Cannot be Blank."_s);
    press(Qt::Key_Return);
    messages.verify();
    ASSERT_EQ(focused(), control("txtGrdCrAmt"));
    type(u"0"_s);
    messages.information(u"Budget Amount Cannot be Less than equal to Zero."_s);
    press(Qt::Key_Tab);
    messages.verify();
    ASSERT_EQ(focused(), control("txtGrdCrAmt"));
    retype(u"500"_s);
    press(Qt::Key_Return);
    EXPECT_EQ(cell(1, 1), u"SALES"_s);
    EXPECT_EQ(cell(1, 5), u"500.00"_s);
    EXPECT_EQ(control("TxtTot")->text(), u"500.00"_s);
    ASSERT_EQ(focused(), control("TxtGrdGeneralLedger"));
    EXPECT_EQ(form->grid()->row(), 2);
    type(u"EXP"_s);
    press(Qt::Key_Return);
    type(u"120.5"_s);
    press(Qt::Key_Return);
    EXPECT_EQ(control("TxtTot")->text(), u"620.50"_s);
    press(Qt::Key_Return);
    ASSERT_EQ(focused(), control<QAbstractButton>("Cmdok"));
    press(Qt::Key_Return);

    EXPECT_EQ(form->windowTitle(), u"Budget Entry [NEW]"_s) << "the mode stays";
    EXPECT_EQ(control("TxtVdate")->text(), u"15/06/2031"_s) << "NEW keeps the date";
    EXPECT_TRUE(control("TxtVNo")->text().isEmpty());
    EXPECT_TRUE(cell(1, 1).isEmpty());
    const db::Rows lines = company->select(u"SELECT SNo, GLCode, CurrAmt FROM BudgetDetails ORDER BY SNo"_s);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[1].text(1), u"EXP"_s);
    EXPECT_EQ(lines[1].amount(2), Amount::parse(u"120.5"_s).value());
    EXPECT_EQ(company->select(u"SELECT COUNT(*) FROM ACTransaction"_s).first().value(0).toInt(), 0);
    EXPECT_EQ(company->select(u"SELECT VDate FROM BudgetMaster"_s).first().date(0), QDate(2031, 6, 15));

    // A number taken already is refused in NEW; EDIT calls it up, the line deleted goes.
    retype(u"B1"_s);
    messages.information(u"Budget Entry Number Cannot be Duplicate."_s);
    press(Qt::Key_Return);
    messages.verify();
    // The number typed is what Esc would drop: it asks.
    messages.question(u"Do You Want To Close Without Saving ?"_s, Answer::Yes);
    press(Qt::Key_Escape);
    messages.verify();
    editStored(u"B1"_s);
    EXPECT_EQ(cell(2, 1), u"EXP"_s);
    EXPECT_EQ(control("TxtTot")->text(), u"620.50"_s);
    ui::Grid *grid = form->grid();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(1, 1).center());
    press(Qt::Key_Delete);
    EXPECT_EQ(cell(1, 1), u"EXP"_s);
    EXPECT_EQ(control("TxtTot")->text(), u"120.50"_s);
    click("Cmdok");
    EXPECT_EQ(form->windowTitle(), u"Budget Entry [EDIT]"_s);
    EXPECT_EQ(company->select(u"SELECT GLCode FROM BudgetDetails"_s).first().text(0), u"EXP"_s);

    // DELETE asks first.
    press(Qt::Key_Escape);
    click("TrbDelete");
    retype(u"B1"_s);
    press(Qt::Key_Tab);
    messages.question(u"Do You Want To Delete This Record ?"_s, Answer::Yes);
    click("Cmdok");
    messages.verify();
    EXPECT_EQ(company->select(u"SELECT COUNT(*) FROM BudgetMaster"_s).first().value(0).toInt(), 0);
}

// A figure no column keeps is refused at its box: a journal's Dr amount of 999999999999
// and a budget amount of twenty digits ended the program with the unsaved voucher. The box
// keeps the focus and the voucher what it held; totals beyond one figure are shown exactly.
TEST_P(JournalFormTest, AFigureNoColumnKeepsIsRefusedAtItsBox)
{
    const QString tooLarge = decimal::tooLargeMessage();
    // New, the number and date typed, and the first line's ledger.
    const auto firstLine = [this](const QString &number, const QString &date) {
        click("TrbNew");
        retype(number);
        press(Qt::Key_Return);
        retype(date);
        press(Qt::Key_Return);
        openLine(1);
        type(u"SALES"_s);
        press(Qt::Key_Return);
    };
    // The figure typed into the amount box is refused there: the box keeps the focus and the text.
    const auto refusedAt = [this, &tooLarge](const char *box, const QString &figure) {
        ASSERT_EQ(focused(), control(box));
        type(figure);
        messages.information(tooLarge);
        press(Qt::Key_Return);
        messages.verify();
        EXPECT_EQ(focused(), control(box));
        EXPECT_EQ(control(box)->text(), figure);
    };
    open<FrmJournalVoucher>();
    ASSERT_FALSE(HasFatalFailure());
    firstLine(u"J1"_s, u"05082024"_s);
    refusedAt("TxtGrdDrAmt", u"999999999999"_s);
    EXPECT_TRUE(cell(1, 1).isEmpty()) << "the line is not written";
    messages.information(tooLarge);
    press(Qt::Key_Tab);
    messages.verify();
    EXPECT_EQ(focused(), control("TxtGrdDrAmt"));

    // Ten lines of the most a line keeps: their total is more than one figure holds.
    for (int line = 1; line <= 10; ++line) {
        if (line > 1) {
            ASSERT_EQ(focused(), control("TxtGrdGeneralLedger"));
            type(u"SALES"_s);
            press(Qt::Key_Return);
        }
        retype(u"9999999999.99"_s);
        press(Qt::Key_Return);
    }
    EXPECT_EQ(cell(10, 5), u"9999999999.99"_s);
    EXPECT_EQ(control("TxtTotDr")->text(), u"99999999999.90"_s);

    open<FrmBudget>();
    ASSERT_FALSE(HasFatalFailure());
    firstLine(u"B1"_s, u"15062031"_s);
    refusedAt("txtGrdCrAmt", u"99999999999999999999"_s);
    retype(u"500"_s);
    press(Qt::Key_Return);
    EXPECT_EQ(control("TxtTot")->text(), u"500.00"_s);
}

TEST_P(JournalFormTest, CtrlNOpensTheMasterFormsEachKindOffers)
{
    company->execute(u"INSERT INTO EntryControl (CntType, Mode) VALUES ('VoucherSubLedger', 'Y'), "
                     u"('VoucherAgent', 'Y'), ('VoucherCurrency', 'Y')"_s);
    static QStringList opened;
    for (const char *name : { "FrmGeneralLedger", "FrmSubLedger", "FrmAgent", "FrmCurrency" })
        registerMasterForm(QLatin1String(name), [name] { opened << QLatin1String(name); });
    struct Case
    {
        const char *form;
        QStringList expected; // from the ledger, sub ledger and agent editors, then the currency box
    } cases[] = {
        { "FrmJournalVoucher", { u"FrmGeneralLedger"_s, u"FrmSubLedger"_s, u"FrmAgent"_s, u"FrmCurrency"_s } },
        { "FrmOpeningBalance", { u"FrmGeneralLedger"_s, u"FrmCurrency"_s } },
        { "FrmBudget", { u"FrmCurrency"_s } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.form);
        if (c.form == std::string_view("FrmJournalVoucher"))
            open<FrmJournalVoucher>();
        else if (c.form == std::string_view("FrmOpeningBalance"))
            open<FrmOpeningBalance>();
        else
            open<FrmBudget>();
        ASSERT_FALSE(HasFatalFailure());
        opened.clear();
        click("TrbNew");
        retype(u"N1"_s);
        doubleClick(1, 1);
        ASSERT_TRUE(editing());
        for (const char *name : { "TxtGrdGeneralLedger", "TxtGrdSubLedger", "TxtGrdAgent", "TxtCurrency" }) {
            control(name)->setFocus(Qt::OtherFocusReason);
            ASSERT_EQ(focused(), control(name)) << name;
            press(Qt::Key_N, Qt::ControlModifier);
        }
        EXPECT_EQ(opened, c.expected);
    }
}

TEST_P(JournalFormTest, TheBudgetFollowsTheFormRights)
{
    expectRights<FrmBudget, FrmOpeningBalance>(u"FrmBudget"_s);
}

VANTREL_ON_BOTH_ENGINES(JournalFormTest);

} // namespace
