#include "admin/forms/frmactivedate.h"
#include "admin/forms/frmentrycontrol.h"
#include "admin/forms/frmincomestatementlayout.h"
#include "admin/forms/frmledgermapping.h"
#include "admin/forms/frmsystemcontrol.h"
#include "admin/settings.h"
#include "core/company/companies.h"
#include "core/forms/mainwindow.h"
#include "core/kit/conventions.h"
#include "core/kit/frmpicklist.h"
#include "core/kit/recordmodes.h"
#include "platform/ui/grid.h"
#include "platform/ui/gridroweditor.h"
#include "tests/admin/adminformtest.h"

#include <QtCore/QScopeGuard>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>

using namespace vantrel;
using namespace vantrel::test;
using namespace Qt::StringLiterals;

namespace {

class SettingsFormsTest : public AdminFormTest
{
protected:
    void SetUp() override
    {
        AdminFormTest::SetUp();
        if (HasFatalFailure())
            return;
        addLedger(*company, u"SALES"_s, u"Sales Account"_s, u"Others"_s, u"Income"_s);
        addLedger(*company, u"PURCH"_s, u"Purchase Account"_s, u"Others"_s, u"Expenditure"_s);
    }
};

// A company without a settings row opens the editor on the calendar in use, not on Miti;
// OK stores the row and loads the settings again. A ledger the box does not admit keeps
// the focus with its message.
TEST_P(SettingsFormsTest, SystemControlOfACompanyWithoutARow)
{
    company->execute(u"DELETE FROM SystemControl"_s);
    auto &f = open(std::make_unique<FrmSystemControl>(companyConnection(), systemConnection()));
    EXPECT_EQ(f.windowTitle(), u"System Control"_s);
    EXPECT_TRUE(control<QRadioButton>(f, "Optdate")->isChecked());
    EXPECT_FALSE(control<QRadioButton>(f, "OptMiti")->isChecked());
    EXPECT_EQ(control<QComboBox>(f, "CboCurrFormat")->currentText(), u"0.00"_s);
    EXPECT_EQ(control<QComboBox>(f, "CboNegCashBalance")->currentText(), u"Ignore"_s);

    // The purchase tab: its first box takes the focus; an income ledger is refused there.
    control<QTabWidget>(f, "SsTab1")->setCurrentIndex(3);
    EXPECT_EQ(focusedName(), u"TxtPurchase"_s);
    messages.information(u"General Ledger Does Not Exists."_s);
    type(u"Sales Account"_s);
    press(Qt::Key_Tab);
    messages.verify();
    EXPECT_EQ(focusedName(), u"TxtPurchase"_s);
    box("TxtPurchase")->selectAll();
    type(u"Purchase Account"_s);
    press(Qt::Key_Tab);
    EXPECT_NE(focusedName(), u"TxtPurchase"_s);

    control<QComboBox>(f, "CboCurrFormat")->setCurrentIndex(3);
    click("Cmdok");
    const db::Rows rows = company->select(u"SELECT DateFormat, CurrFormat, PBCode FROM SystemControl"_s);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().text(0), u"D"_s);
    EXPECT_EQ(rows.first().text(1), u"0.000"_s);
    EXPECT_EQ(rows.first().text(2), u"PURCH"_s);
    EXPECT_EQ(session().AmountFormat, u"0.000"_s);
}

// The period in the status bar turns to the date mode saved, both ways, without opening
// the company again.
TEST_P(SettingsFormsTest, StatusBarPeriodFollowsTheDateModeSaved)
{
    MainWindow window;
    const Session &s = session();
    const CompanyPeriodText miti = companyPeriodText(localConnection(), s.CompanyStartDate, s.CompanyEndDate, false);
    ASSERT_FALSE(miti.start.isEmpty());
    const struct
    {
        const char *option;
        QString period;
    } cases[] = { { "OptMiti", u" "_s + miti.start + u" To "_s + miti.end + u" "_s },
                  { "Optdate", u" 16/07/2024 To 16/07/2025 "_s } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.option);
        window.setStatusPanel(2, u"old period"_s);
        auto &f = open(std::make_unique<FrmSystemControl>(companyConnection(), systemConnection()));
        control<QRadioButton>(f, c.option)->click();
        click("Cmdok");
        EXPECT_EQ(control<QLabel>(window, "StatusBar1Panel2")->text(), c.period);
        form.reset();
    }
}

// The entry switches as stored show when the dialog opens; OK writes them all.
TEST_P(SettingsFormsTest, EntryControlWritesEverySwitch)
{
    company->execute(u"INSERT INTO EntryControl (CntType, Mode) VALUES ('VoucherAgent', 'Y')"_s);
    auto &f = open(std::make_unique<FrmEntryControl>(companyConnection()));
    EXPECT_EQ(f.windowTitle(), u"Enrty Control"_s);
    EXPECT_TRUE(control<QCheckBox>(f, "ChkVoucherAgent")->isChecked());
    EXPECT_FALSE(control<QCheckBox>(f, "ChkSalesAgent")->isChecked());
    control<QCheckBox>(f, "ChkSalesAgent")->setFocus();
    press(Qt::Key_Space);
    click("Cmdok");
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(count(*company, u"SELECT COUNT(*) FROM EntryControl"_s), 23);
    EXPECT_EQ(count(*company, u"SELECT COUNT(*) FROM EntryControl WHERE Mode = 'Y'"_s), 2);
}

// Each day of the range lies within the company's period, and the first not after the
// last; only then is the range stored.
TEST_P(SettingsFormsTest, ActiveDateRangeWithinThePeriodInOrder)
{
    auto &f = open(std::make_unique<FrmActiveDate>(companyConnection()));
    const struct
    {
        const char *from;
        const char *to;
        const char *message;
    } refused[] = {
        { "01/08/2025", "31/08/2025", "Date Must Be Between 16/07/2024 and 16/07/2025" },
        { "31/12/2024", "01/08/2024", "Active Date From Cannot be Greater Than Active Date To." },
        { "32/12/2024", "01/08/2024", "Invalid Date." },
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.from);
        box("TxtDateFrom")->setText(QString::fromLatin1(c.from));
        box("TxtDateTo")->setText(QString::fromLatin1(c.to));
        messages.information(QString::fromLatin1(c.message));
        click("Cmdok");
        messages.verify();
        EXPECT_EQ(focusedName(), u"TxtDateFrom"_s);
        EXPECT_TRUE(f.isVisible());
    }
    box("TxtDateFrom")->setText(u"01/08/2024"_s);
    box("TxtDateTo")->setText(u"31/12/2024"_s);
    click("Cmdok");
    const db::Rows rows = company->select(u"SELECT StDate, EnDate FROM ActiveDateRange"_s);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().date(0), QDate(2024, 8, 1));
    EXPECT_EQ(rows.first().date(1), QDate(2024, 12, 31));
}

// A range another desk saved after the dialog showed it is not written over: OK says so,
// and the dialog stays with the days typed.
TEST_P(SettingsFormsTest, ActiveDateRangeSavedOnAnotherDeskMeanwhileIsKept)
{
    auto &f = open(std::make_unique<FrmActiveDate>(companyConnection()));
    const std::unique_ptr<db::Connection> otherDesk = server().open(u"AB001"_s);
    ASSERT_TRUE(
        admin::saveActiveDateRange(*otherDesk, { QDate(2024, 9, 1), QDate(2024, 9, 30) },
                                   admin::settingsStamp(*otherDesk, admin::SettingsTable::ActiveDateRange))
            .saved());
    box("TxtDateFrom")->setText(u"01/08/2024"_s);
    box("TxtDateTo")->setText(u"31/12/2024"_s);
    messages.information(
        u"Active Date Range was changed after it was opened here (on another desk or in another "
        u"window): nothing was saved. Your changes are still on the screen; open it again to see what "
        u"is stored."_s);
    click("Cmdok");
    messages.verify();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(box("TxtDateFrom")->text(), u"01/08/2024"_s);
    EXPECT_EQ(admin::readActiveDateRange(*company)->from, QDate(2024, 9, 1));
}

// A merged ledger typed with the keys: description, short name, then the company lines in
// the grid's editors (Enter opens them, F1 lists the companies, Enter ends a line, Enter
// on an empty company ends the lines).
TEST_P(SettingsFormsTest, LedgerMappingTypedWithTheKeys)
{
    addLedger(database(u"CD001"_s), u"SUPPLY"_s, u"Supply Sales"_s, u"Others"_s, u"Income"_s);
    auto &f = open(std::make_unique<FrmLedgerMapping>(companyConnection(), systemConnection(),
                                                      Connections::instance().server()));
    EXPECT_EQ(f.windowTitle(), u"Ledger Mapping Entry"_s);
    click("TrbNew");
    EXPECT_EQ(f.windowTitle(), u"Ledger Mapping [NEW]"_s);
    EXPECT_EQ(focusedName(), u"TxtDesc"_s);
    typeAndEnter(u"All Sales"_s);
    typeAndEnter(u"ALLS"_s);
    typeAndEnter(QString()); // remarks
    ASSERT_EQ(focusedName(), u"Grid"_s);
    press(Qt::Key_Return);
    ASSERT_EQ(focusedName(), u"TxtInitial"_s);
    typeAndEnter(u"AB"_s);
    EXPECT_EQ(box("TxtCompany")->text(), u"A B Traders"_s);
    ASSERT_EQ(focusedName(), u"TxtLedger"_s);
    typeAndEnter(u"Sales Account"_s);
    ASSERT_EQ(focusedName(), u"TxtInitial"_s);
    dialogs.expect(u"FrmPickList"_s, pickRow(u"CD"_s));
    press(Qt::Key_F1);
    dialogs.verify();
    EXPECT_EQ(box("TxtCompany")->text(), u"C D Suppliers"_s);
    press(Qt::Key_Return);
    dialogs.expect(u"FrmPickList"_s, pickRow(u"Supply Sales"_s));
    press(Qt::Key_F1);
    dialogs.verify();
    press(Qt::Key_Return);
    ASSERT_EQ(focusedName(), u"TxtInitial"_s);
    press(Qt::Key_Return); // an empty company: the lines end
    EXPECT_FALSE(f.lineEditors()->isShown());
    click("Cmdok");
    const db::Rows rows
        = company->select(u"SELECT GlDesc, GLStName, Initial, GLCode FROM LedgerMapping ORDER BY Initial"_s);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].text(0), u"All Sales"_s);
    EXPECT_EQ(rows[0].text(3), u"SALES"_s);
    EXPECT_EQ(rows[1].text(2), u"CD"_s);
    EXPECT_EQ(rows[1].text(3), u"SUPPLY"_s);
    // The form stays in NEW for the next merged ledger.
    EXPECT_EQ(f.windowTitle(), u"Ledger Mapping [NEW]"_s);
    EXPECT_TRUE(box("TxtDesc")->text().isEmpty());
}

// A merged ledger typed since it was begun is not dropped by Esc, Cancel or the window's
// close button without the user's word; one only begun goes at once.
TEST_P(SettingsFormsTest, LeavingATypedMergedLedgerAsksFirst)
{
    const QString question = u"Do You Want To Close Without Saving ?"_s;
    for (const char *way : { "Esc", "Cancel", "close button" }) {
        SCOPED_TRACE(way);
        auto &f = open(std::make_unique<FrmLedgerMapping>(companyConnection(), systemConnection(),
                                                          Connections::instance().server()));
        const auto leave = [&] {
            if (way[0] == 'E')
                press(Qt::Key_Escape);
            else if (way[0] == 'C')
                click("CmdCancel");
            else
                f.close();
        };
        click("TrbNew");
        leave();
        messages.verify(); // only begun: no question
        if (way[0] == 'c') {
            EXPECT_FALSE(f.isVisible());
            continue;
        }
        EXPECT_EQ(f.modes()->mode(), RecordMode::Browse);
        click("TrbNew");
        typeAndEnter(u"All Sales"_s);
        messages.question(question, Answer::No);
        leave();
        messages.verify();
        EXPECT_EQ(f.modes()->mode(), RecordMode::New);
        EXPECT_EQ(box("TxtDesc")->text(), u"All Sales"_s);
        messages.question(question, Answer::Yes);
        leave();
        messages.verify();
        EXPECT_EQ(f.modes()->mode(), RecordMode::Browse);
        EXPECT_TRUE(box("TxtDesc")->text().isEmpty());
    }
    auto &f = open(std::make_unique<FrmLedgerMapping>(companyConnection(), systemConnection(),
                                                      Connections::instance().server()));
    click("TrbNew");
    typeAndEnter(u"All Sales"_s);
    messages.question(question, Answer::No);
    f.close();
    messages.verify();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(box("TxtDesc")->text(), u"All Sales"_s);
    messages.question(question, Answer::Yes);
    f.close();
    messages.verify();
    EXPECT_FALSE(f.isVisible());
}

// The layout row dialog: a "Total" row asks which groups of the statement it adds up and
// joins them by an apostrophe; a "Ledger" row comes back without column texts.
TEST_P(SettingsFormsTest, LayoutRowTotalsTheGroupsPicked)
{
    addLedger(*company, u"RENT"_s, u"Rent"_s, u"Others"_s, u"Expenditure"_s);
    auto dialog = std::make_unique<FrmIncomeStatementLayout>(companyConnection());
    dialog->CType = u"Total"_s;
    dialog->Description = u"Gross Profit"_s;
    dialog->Col1 = u"x"_s;
    dialog->AcType = u"Income"_s;
    auto &f = open(std::move(dialog));
    EXPECT_EQ(box("TxtCol1")->text(), QString());
    dialogs.expect(u"FrmPickList"_s, [](QDialog &list) {
        QTest::mouseClick(control<QAbstractButton>(list, "CmdSelectAll"), Qt::LeftButton);
        QTest::mouseClick(control<QAbstractButton>(list, "Cmdok"), Qt::LeftButton);
    });
    click("Cmdok");
    dialogs.verify();
    EXPECT_TRUE(f.SaveStatus);
    EXPECT_EQ(f.TotOf, u"Expenditure Group'Income Group"_s);
    EXPECT_EQ(f.CType, u"Total"_s);
    EXPECT_EQ(f.Col1, QString());
}

// With automatic lists on, a caption or a total row is named by typing, as those rows have
// no list; a ledger row's description opens its list with the key, and F1 still opens it.
TEST_P(SettingsFormsTest, LayoutRowKeysTypeWhereTheRowHasNoList)
{
    FormConventions::setAutoPopupSource([] { return true; });
    const auto autoPopupOff = qScopeGuard([] { FormConventions::setAutoPopupSource({}); });
    for (const char *kind : { "Caption", "Total" }) {
        SCOPED_TRACE(kind);
        auto dialog = std::make_unique<FrmIncomeStatementLayout>(companyConnection());
        dialog->CType = QLatin1String(kind);
        dialog->AcType = u"Income"_s;
        open(std::move(dialog));
        box("TxtDesc")->setFocus();
        type(u"Gross Profit"_s);
        EXPECT_EQ(box("TxtDesc")->text(), u"Gross Profit"_s);
        EXPECT_EQ(dialogs.opened(), 0);
    }

    auto dialog = std::make_unique<FrmIncomeStatementLayout>(companyConnection());
    dialog->CType = u"Ledger"_s;
    dialog->AcType = u"Income"_s;
    open(std::move(dialog));
    box("TxtDesc")->setFocus();
    dialogs.expect(u"FrmPickList"_s, [](QDialog &list) {
        EXPECT_EQ(static_cast<FrmPickList &>(list).searchText(), u"S"_s);
        QTest::keyClick(static_cast<FrmPickList &>(list).grid(), Qt::Key_Return);
    });
    type(u"S"_s);
    dialogs.verify();
    EXPECT_EQ(box("TxtDesc")->text(), u"Sales Account"_s);
}

VANTREL_ON_BOTH_ENGINES(SettingsFormsTest);

} // namespace
