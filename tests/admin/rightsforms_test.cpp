#include "admin/forms/frmcompanyrights.h"
#include "admin/forms/frmsecurityrights.h"
#include "admin/forms/frmsecurityrightsgroup.h"
#include "admin/forms/frmusermaster.h"
#include "admin/forms/registration.h"
#include "admin/utilities/forms/utilitycommands.h"
#include "core/company/backup.h"
#include "core/company/companies.h"
#include "core/forms/formregistry.h"
#include "core/forms/mainwindow.h"
#include "core/forms/startupcommands.h"
#include "core/session/passwords.h"
#include "platform/ui/grid.h"
#include "tests/admin/adminformtest.h"
#include "tests/support/stalecases.h"
#include "vouchers/forms/registration.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTreeWidget>

using namespace vantrel;
using namespace vantrel::test;
using namespace Qt::StringLiterals;

namespace {

// What main() registers, once for the whole test program.
void registerOnce()
{
    static const bool registered = [] {
        registerStartupCommands();
        registerVoucherForms();
        registerAdminForms();
        registerUtilityCommands();
        return true;
    }();
    Q_UNUSED(registered);
}

class RightsFormsTest : public AdminFormTest
{
protected:
    // Ticks or clears the tree item of a menu item as the user does, with Space.
    static void toggle(FrmSecurityRights &rights, const QString &name, int index = -1)
    {
        QTreeWidgetItem *item = rights.menuItem(name, index);
        ASSERT_NE(item, nullptr) << name.toStdString();
        rights.menuTree()->setCurrentItem(item);
        QTest::keyClick(rights.menuTree(), Qt::Key_Space);
    }
    static bool ticked(FrmSecurityRights &rights, const QString &name, int index = -1)
    {
        return rights.menuItem(name, index)->checkState(0) == Qt::Checked;
    }
    // Turns over the New (2), Edit (3) or Delete (4) cell of the form's row, with Space.
    static void turnCell(FrmSecurityRights &rights, const QString &formName, int col)
    {
        ui::Grid *grid = rights.grid();
        for (int row = 1; row < grid->model().rows(); ++row) {
            if (grid->model().text(row, 0) == formName)
                grid->setCurrentCell(row, col);
        }
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Space);
    }
};

// "Select" of every menu ticks each of its entries, A/R-A/P's included, however often it is
// pressed; "UnSelect" clears them. The grid's cells turn over; OK stores both.
TEST_P(RightsFormsTest, TheRightsEditorTicksWholeMenus)
{
    auto &f = open(std::make_unique<FrmSecurityRights>(systemConnection(), u"Counter"_s, RecordMode::New));
    EXPECT_EQ(f.windowTitle(), u"Security Rights"_s);
    click("TestButton5");
    click("TestButton5");
    for (const auto &[name, index] :
         { std::pair { u"MnuSalesRegisterMast"_s, 2 }, std::pair { u"MnuVatReportList"_s, 3 },
           std::pair { u"MNuDebitNoteRegister"_s, -1 }, std::pair { u"MnuAgeingMast"_s, 1 } })
        EXPECT_TRUE(ticked(f, name, index)) << name.toStdString();
    EXPECT_FALSE(ticked(f, u"MnuSales"_s, 2));
    click("TestButton13");
    EXPECT_FALSE(ticked(f, u"MnuSalesRegisterMast"_s, 2));

    click("TestButton3"); // the whole Transaction menu
    toggle(f, u"MnuDebitNote"_s);
    toggle(f, u"MnuIncomeStatementLayout"_s); // an item of the main window the old tree lacked
    turnCell(f, u"FrmCashBank"_s, 2);
    turnCell(f, u"FrmCashBank"_s, 4);
    turnCell(f, u"FrmCashBank"_s, 4);
    click("Cmdok");
    EXPECT_EQ(f.result(), QDialog::Accepted);
    const admin::GroupRights stored = admin::readGroupRights(*system, u"Counter"_s);
    QStringList keys;
    for (const MenuGrant &g : stored.menus)
        keys.append(g.index < 0 ? g.name : u"%1(%2)"_s.arg(g.name).arg(g.index));
    EXPECT_TRUE(keys.contains(u"MnuSales(4)"_s));
    EXPECT_TRUE(keys.contains(u"MnuCashBankVoucher"_s));
    EXPECT_FALSE(keys.contains(u"MnuDebitNote"_s));
    EXPECT_TRUE(keys.contains(u"MnuIncomeStatementLayout"_s));
    EXPECT_TRUE(stored.forms[1].newRecord);
    EXPECT_FALSE(stored.forms[1].deleteRecord);
}

// The group form: OK in NEW opens the rights, which store the group; OK in DELETE is
// refused while a user belongs to the group, and removes every row of it otherwise.
TEST_P(RightsFormsTest, TheGroupFormOpensTheRightsAndDeletes)
{
    auto &f = open(std::make_unique<FrmSecurityRightsGroup>(systemConnection()));
    click("TrbNew");
    EXPECT_EQ(f.windowTitle(), u"Security Rights Group [NEW]"_s);
    messages.information(u"Security Rights Group Description Cannot be More Than 25 Characters."_s);
    typeAndEnter(QString(26, u'G'));
    messages.verify();
    box("TxtDesc")->clear();
    typeAndEnter(u"Counter"_s);
    dialogs.expect(u"FrmSecurityRights"_s, [](QDialog &dialog) {
        auto &rights = static_cast<FrmSecurityRights &>(dialog);
        toggle(rights, u"MnuGodown"_s);
        QTest::mouseClick(control<QAbstractButton>(dialog, "Cmdok"), Qt::LeftButton);
    });
    click("Cmdok");
    dialogs.verify();
    EXPECT_EQ(count(*system, u"SELECT COUNT(*) FROM UserGroupMnu WHERE UserGrp = 'Counter'"_s), 1);
    EXPECT_EQ(count(*system, u"SELECT COUNT(*) FROM UserGroupModuleRights WHERE UserGrp = 'Counter'"_s), 21);

    system->execute(u"INSERT INTO UserMaster (UserName, UserDesc, UserType, StartDate, EndDate) "
                    u"VALUES ('Ram', 'Ram', 'Counter', ?, ?)"_s,
                    { QDate(2024, 7, 16), QDate(2025, 7, 16) });
    click("CmdCancel");
    click("TrbDelete");
    typeAndEnter(u"Counter"_s);
    messages.question(u"Do You Want To Delete This Record ?"_s, Answer::Yes)
        .information(u"Security Rights Group Already In Used."_s);
    click("Cmdok");
    messages.verify();
    system->execute(u"DELETE FROM UserMaster WHERE UserName = 'Ram'"_s);
    messages.question(u"Do You Want To Delete This Record ?"_s, Answer::Yes);
    click("Cmdok");
    messages.verify();
    EXPECT_EQ(count(*system, u"SELECT COUNT(*) FROM UserGroupModuleRights WHERE UserGrp = 'Counter'"_s), 0);
}

// Two desks on one group. The rights opened here in EDIT, the other desk saves the group
// first: OK is refused, the dialog stays with the ticks as they are, and the other desk's
// rights are stored. The group shown here for DELETE and changed there meanwhile stays.
TEST_P(RightsFormsTest, AGroupSavedOverAnotherDesksChangeIsRefusedWithTheTicksKept)
{
    admin::GroupRights granted;
    granted.menus = { { u"MnuArea"_s, -1 } };
    ASSERT_TRUE(admin::saveGroupRights(*system, RecordMode::New, u"Counter"_s, granted).saved());
    const std::unique_ptr<db::Connection> otherDesk = Connections::instance().server().open(u"ZENK"_s);
    const auto otherDeskGrants = [&](const QString &menu) {
        admin::GroupRights theirs = admin::readGroupRights(*otherDesk, u"Counter"_s);
        theirs.menus = { { menu, -1 } };
        ASSERT_TRUE(admin::saveGroupRights(*otherDesk, RecordMode::Edit, u"Counter"_s, theirs).saved());
    };
    const auto storedMenu = [&] {
        return system->scalar(u"SELECT MnuName FROM UserGroupMnu WHERE UserGrp = 'Counter'"_s).toString();
    };

    open(std::make_unique<FrmSecurityRightsGroup>(systemConnection()));
    click("TrbEdit");
    typeAndEnter(u"Counter"_s);
    dialogs.expect(u"FrmSecurityRights"_s, [&](QDialog &dialog) {
        auto &rights = static_cast<FrmSecurityRights &>(dialog);
        toggle(rights, u"MnuGodown"_s);
        otherDeskGrants(u"MnuDebitNote"_s);
        messages.information(staleWords(u"Security Rights Group Counter"_s, "changed", RecordMode::Edit));
        QTest::mouseClick(control<QAbstractButton>(dialog, "Cmdok"), Qt::LeftButton);
        messages.verify();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(ticked(rights, u"MnuGodown"_s));
        EXPECT_TRUE(ticked(rights, u"MnuArea"_s));
        messages.question(u"Do You Want To Close Without Saving ?"_s, Answer::Yes);
        QTest::mouseClick(control<QAbstractButton>(dialog, "CmdCancel"), Qt::LeftButton);
    });
    click("Cmdok");
    dialogs.verify();
    messages.verify();
    EXPECT_EQ(storedMenu(), u"MnuDebitNote"_s);

    click("CmdCancel");
    click("TrbDelete");
    typeAndEnter(u"Counter"_s);
    otherDeskGrants(u"MnuGodown"_s);
    messages.question(u"Do You Want To Delete This Record ?"_s, Answer::Yes)
        .information(staleWords(u"Security Rights Group Counter"_s, "changed", RecordMode::Delete));
    click("Cmdok");
    messages.verify();
    EXPECT_EQ(storedMenu(), u"MnuGodown"_s);
}

// The user form stores the password's hash, shows no password for a user, and keeps the
// password when its box is left blank in EDIT. What is typed shows as "*", as at log-in.
TEST_P(RightsFormsTest, TheUserFormNeverShowsAPassword)
{
    auto &f = open(std::make_unique<FrmUserMaster>(systemConnection()));
    EXPECT_EQ(box("TxtPws")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(box("TxtPws")->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, box("TxtPws")),
              int(u'*'));
    click("TrbNew");
    EXPECT_EQ(box("TxtDateFrom")->text(), u"16/07/2024"_s);
    typeAndEnter(u"Ram"_s);
    typeAndEnter(u"Ram Shrestha"_s);
    EXPECT_EQ(control<QComboBox>(f, "TxtUserGrp")->currentText(), u"Administrator"_s);
    box("TxtPws")->setFocus();
    type(u"s3cret"_s);
    click("Cmdok");
    const QString hash = system->scalar(u"SELECT Pws FROM UserMaster WHERE UserName = 'Ram'"_s).toString();
    EXPECT_TRUE(passwordMatches(hash, u"s3cret"_s));
    EXPECT_FALSE(hash.contains(u"s3cret"_s));
    EXPECT_TRUE(box("TxtPws")->text().isEmpty());

    click("CmdCancel");
    click("TrbLast");
    EXPECT_EQ(box("txtUserName")->text(), u"Ram"_s);
    EXPECT_TRUE(box("TxtPws")->text().isEmpty());
    click("TrbEdit");
    box("TxtUserDesc")->setFocus();
    box("TxtUserDesc")->selectAll();
    type(u"Ram Bahadur"_s);
    click("Cmdok");
    EXPECT_EQ(system->scalar(u"SELECT Pws FROM UserMaster WHERE UserName = 'Ram'"_s).toString(), hash);
    EXPECT_EQ(system->scalar(u"SELECT UserDesc FROM UserMaster WHERE UserName = 'Ram'"_s).toString(),
              u"Ram Bahadur"_s);
}

// A user made here logs in and works with exactly the rights given: the group and its
// rights through the group form, the user through the user form, his company through the
// company rights; then he logs in, opens the company, and finds the menus and the
// New, Edit and Delete buttons as granted.
TEST_P(RightsFormsTest, AUserMadeHereWorksWithExactlyTheRightsGiven)
{
    registerOnce();
    qputenv("VANTREL_HOME", QFile::encodeName(dataFolder()));

    // The group: the cash/bank voucher and the sales invoice; New and Edit of the voucher.
    {
        auto &groups = open(std::make_unique<FrmSecurityRightsGroup>(systemConnection()));
        click("TrbNew");
        typeAndEnter(u"Counter"_s);
        dialogs.expect(u"FrmSecurityRights"_s, [](QDialog &dialog) {
            auto &rights = static_cast<FrmSecurityRights &>(dialog);
            toggle(rights, u"MnuCashBankVoucher"_s);
            toggle(rights, u"MnuSales"_s, 2);
            toggle(rights, u"MnuFileMaster"_s, 0);
            turnCell(rights, u"FrmCashBank"_s, 2);
            turnCell(rights, u"FrmCashBank"_s, 3);
            QTest::mouseClick(control<QAbstractButton>(dialog, "Cmdok"), Qt::LeftButton);
        });
        click("Cmdok");
        dialogs.verify();
        Q_UNUSED(groups);
    }
    // The user of the group.
    {
        auto &users = open(std::make_unique<FrmUserMaster>(systemConnection()));
        click("TrbNew");
        typeAndEnter(u"Ram"_s);
        typeAndEnter(u"Ram Shrestha"_s);
        auto *group = control<QComboBox>(users, "TxtUserGrp");
        ASSERT_GE(group->findText(u"Counter"_s), 0);
        group->setCurrentIndex(group->findText(u"Counter"_s));
        box("TxtPws")->setFocus();
        type(u"s3cret"_s);
        click("Cmdok");
    }
    // His company.
    {
        auto &companies = open(std::make_unique<FrmCompanyRights>(systemConnection()));
        ASSERT_EQ(companies.users()->topLevelItem(0)->text(0), u"Ram"_s);
        QTreeWidget *list = companies.companies();
        list->setFocus();
        list->setCurrentItem(list->topLevelItem(0));
        QTest::keyClick(list, Qt::Key_Space);
        EXPECT_EQ(admin::companiesOf(*system, u"Ram"_s), QStringList { u"A B Traders"_s });
    }
    form.reset();

    // File > Open is company opening's, which this program does not register.
    MainWindow::registerCommand(u"FileOpen"_s, [](MainWindow &, const QString &) {});
    MainWindow window;
    setCompanyWindowHooks({ [&window] { window.MenuSetting(); } });
    // File > Log Off, and the log-in as Ram.
    for (const MenuItem &item : mainMenu()) {
        if (item.name == QLatin1String("MnuFileMaster") && item.index == 6) {
            dialogs.expect(u"frmLogin"_s, [](QDialog &dialog) {
                control<QLineEdit>(dialog, "txtUserName")->setText(u"Ram"_s);
                control<QLineEdit>(dialog, "txtPassword")->setText(u"s3cret"_s);
                QTest::mouseClick(control<QAbstractButton>(dialog, "Cmdok"), Qt::LeftButton);
            });
            window.runEntry(item);
        }
    }
    dialogs.verify();
    ASSERT_EQ(session().CurrentUser, u"Ram"_s);
    const QList<CompanyEntry> offered = CompanyList(systemConnection(), session().CurrentUser);
    ASSERT_EQ(offered.size(), 1);
    OpenCompany(u"AB001"_s);
    ASSERT_TRUE(LoadCompanyInfo(systemConnection(), offered.first().initial));

    const auto enabled = [&window](const QString &name, int index = -1) {
        return window.menuAction(name, index)->isEnabled();
    };
    EXPECT_TRUE(enabled(u"MnuCashBankVoucher"_s));
    EXPECT_TRUE(enabled(u"MnuFileMaster"_s, 0));
    EXPECT_TRUE(enabled(u"MnuFileMaster"_s, 4));
    EXPECT_TRUE(enabled(u"MnuTransaction"_s));
    for (const auto &[name, index] :
         { std::pair { u"MnuJournalVoucher"_s, -1 }, std::pair { u"MnuDebitNote"_s, -1 },
           std::pair { u"MnuUserMaster"_s, 0 }, std::pair { u"MnuSysConf"_s, 0 },
           std::pair { u"MnuDocumentNumbering"_s, -1 }, std::pair { u"MnuHousekeepList"_s, 5 } })
        EXPECT_FALSE(enabled(name, index)) << name.toStdString() << index;

    QWidget *voucher = FormRegistry::instance().show(u"FrmCashBank"_s, ShowMode::Child);
    ASSERT_NE(voucher, nullptr);
    EXPECT_TRUE(control<QAbstractButton>(*voucher, "TrbNew")->isEnabled());
    EXPECT_TRUE(control<QAbstractButton>(*voucher, "TrbEdit")->isEnabled());
    EXPECT_FALSE(control<QAbstractButton>(*voucher, "TrbDelete")->isEnabled());
    setCompanyWindowHooks({});
    qunsetenv("VANTREL_HOME");
}

// Every administration entry of the main window opens its form: the settings editors, the
// ledger mapping, the user forms and the numbering as their menus say; ReNumbering after
// offering a backup, which is written to the file picked.
// Every tick is stored as it is made and the window has no Cancel button: Esc closes it,
// from either list, as it closes every other window.
TEST_P(RightsFormsTest, EscClosesTheCompanyRights)
{
    system->execute(u"INSERT INTO UserMaster (UserName, UserDesc, UserType, StartDate, EndDate) "
                    u"VALUES ('Ram', 'Ram', 'Counter', ?, ?)"_s,
                    { QDate(2024, 1, 1), QDate(2025, 1, 1) });
    for (const bool onCompanies : { false, true }) {
        SCOPED_TRACE(onCompanies ? "companies" : "users");
        auto &rights = open(std::make_unique<FrmCompanyRights>(systemConnection()));
        QTreeWidget *list = onCompanies ? rights.companies() : rights.users();
        ASSERT_TRUE(list->isEnabled());
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Escape);
        EXPECT_FALSE(rights.isVisible());
    }
}

TEST_P(RightsFormsTest, EveryAdministrationEntryOpensItsForm)
{
    registerOnce();
    MainWindow window;
    window.MenuSetting();
    const auto entry = [](const QString &name, int index) -> const MenuItem & {
        for (const MenuItem &item : mainMenu()) {
            if (item.name == name && item.index == index)
                return item;
        }
        static const MenuItem none;
        ADD_FAILURE() << name.toStdString();
        return none;
    };
    const struct
    {
        const char *menu;
        int index;
        const char *form;
        bool modal;
    } entries[] = {
        { "MnuSysConf", 0, "FrmSystemControl", false },
        { "MnuSysConf", 1, "FrmEntryControl", true },
        { "MnuSysConf", 2, "FrmActiveDate", true },
        { "MnuLedgerMaping", -1, "FrmLedgerMapping", true },
        { "MnuUserMaster", 0, "FrmUserMaster", false },
        { "MnuUserMaster", 1, "FrmSecurityRightsGroup", false },
        { "MnuUserMaster", 2, "FrmCompanyRights", false },
        { "MnuDocumentNumbering", -1, "FrmDocumentNumbering", false },
    };
    for (const auto &e : entries) {
        SCOPED_TRACE(e.form);
        const MenuItem &item = entry(QString::fromLatin1(e.menu), e.index);
        ASSERT_TRUE(window.menuAction(item.name, item.index)->isEnabled());
        if (e.modal)
            dialogs.expect(QString::fromLatin1(e.form), [](QDialog &dialog) { dialog.reject(); });
        window.runEntry(item);
        dialogs.verify();
        if (!e.modal) {
            QWidget *shown = FormRegistry::instance().instanceOf(QString::fromLatin1(e.form));
            ASSERT_NE(shown, nullptr);
            EXPECT_FALSE(shown->windowTitle().isEmpty());
        }
    }

    const MenuItem &renumbering = entry(u"MnuHousekeepList"_s, 5);
    ASSERT_TRUE(window.menuAction(renumbering.name, renumbering.index)->isEnabled());
    const QString question
        = u"It is Strongly Recommitted to take Backup before start Renumbering, Do You want to take backup?"_s;
    messages.question(question, Answer::No);
    dialogs.expect(u"FrmDocumentReNumbering"_s, [](QDialog &dialog) { dialog.reject(); });
    window.runEntry(renumbering);
    messages.verify();
    dialogs.verify();

    const QString file = QDir(dataFolder()).filePath(u"before renumbering.Bak"_s);
    messages.question(question, Answer::Yes).information(u"Backup Data Process is Succesfully Complete"_s);
    dialogs.expect(u"DlgBackupData"_s, [file](QDialog &dialog) {
        auto &files = static_cast<QFileDialog &>(dialog);
        files.setDirectory(QFileInfo(file).absolutePath());
        dialog.findChild<QLineEdit *>(u"fileNameEdit"_s)->setText(QFileInfo(file).fileName());
        dialog.accept();
    });
    dialogs.expect(u"FrmDocumentReNumbering"_s, [](QDialog &dialog) { dialog.reject(); });
    window.runEntry(renumbering);
    messages.verify();
    dialogs.verify();
    EXPECT_TRUE(VerifyBackupFile(file).sound);
    EXPECT_EQ(count(*company, u"SELECT COUNT(*) FROM Log WHERE LogType = 'Backup'"_s), 1);
}

VANTREL_ON_BOTH_ENGINES(RightsFormsTest);

} // namespace
