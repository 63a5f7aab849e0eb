#include "tests/vouchers/voucherformtest.h"

#include "core/session.h"
#include "platform/ui/grid.h"
#include "tests/core/forms/formfixture.h"
#include "tests/support/messagescript.h"
#include "vouchers/forms/frmjournalvoucher.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLineEdit>

using namespace vantrel;
using namespace vantrel::test;
using namespace Qt::StringLiterals;

namespace {

// The journal voucher and opening balance forms on a company without numbering schemes:
// numbers are typed.
class JournalFormTest : public VoucherFormTest<VoucherForm>
{
};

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

TEST_P(JournalFormTest, TheOpeningBalanceFollowsTheFormRights)
{
    systemDb->execute(u"INSERT INTO UserMaster (UserName, UserDesc, UserType, StartDate, EndDate) "
                      u"VALUES ('Ram', 'Ram', 'Counter', ?, ?)"_s,
                      { QDate(2024, 1, 1), QDate(2024, 1, 1) });
    systemDb->execute(u"INSERT INTO UserGroupModuleRights (UserGrp, FormName, ModuleType, MNew, MEdit, MDelete) "
                      u"VALUES ('Counter', 'FrmOpeningBalance', 'Transaction', 0, 1, 0)"_s);
    const QString user = session().CurrentUser;
    session().CurrentUser = u"Ram"_s;
    open<FrmOpeningBalance>();
    EXPECT_FALSE(control<QAbstractButton>("TrbNew")->isEnabled());
    EXPECT_TRUE(control<QAbstractButton>("TrbEdit")->isEnabled());
    EXPECT_FALSE(control<QAbstractButton>("TrbDelete")->isEnabled());
    // A form the group has no row for keeps its buttons.
    open<FrmJournalVoucher>();
    EXPECT_TRUE(control<QAbstractButton>("TrbNew")->isEnabled());
    EXPECT_TRUE(control<QAbstractButton>("TrbDelete")->isEnabled());
    session().CurrentUser = user;
}

VANTREL_ON_BOTH_ENGINES(JournalFormTest);

} // namespace
