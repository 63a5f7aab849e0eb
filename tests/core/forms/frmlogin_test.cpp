/*
 * Runs the log-in dialog as the program does, from showLogin or from entry 6 of the File menu, and
 * checks its effect on the session, the menus and the status bar. The dialog is modal, so each
 * test first scripts a driver for it and then makes the call that opens it; the checks inside the
 * driver run during that call. LoginAttempts in the session is shared by all log-ins of a test and
 * counts successful presses of OK too. A failed press at the third count or later ends the
 * program, which the tests see as a recorded code 1.
 */
#include "core/company/companies.h"
#include "core/forms/formregistry.h"
#include "core/forms/mainwindow.h"
#include "core/schema/databases.h"
#include "core/session/passwords.h"
#include "tests/core/forms/startupfixture.h"
#include "tests/core/systemtest.h"
#include "tests/support/dialogscript.h"
#include "tests/support/messagescript.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiArea>

using namespace vantrel;
using namespace vantrel::test;
using namespace Qt::StringLiterals;

namespace {

// The log-in dialog through the main window, against a system database with the
// built-in Admin (no password) and Ram, whose password is "Kathmandu".
class LoginTest : public SystemTest
{
protected:
    void SetUp() override
    {
        SetUpStarted();
        if (HasFatalFailure())
            return;
        registerStartupCommandsOnce();
        registerStandIns();
        // Only the hash of the password is stored, so the tests have to type the plain word.
        connectSystem().execute(
            u"INSERT INTO UserMaster (UserName, UserDesc, UserType, StartDate, EndDate, Pws) "
            u"VALUES (?, ?, ?, ?, ?, ?)"_s,
            { u"Ram"_s, u"Ram Thapa"_s, u"Sales"_s, QDate(2024, 1, 1), QDate(2024, 1, 1),
              hashPassword(u"Kathmandu"_s) });
        window = std::make_unique<MainWindow>();
    }

    void TearDown() override
    {
        // The fixture's members outlive TearDown, so the window is dropped by hand while the
        // databases it works with are still there.
        window.reset();
        SystemTest::TearDown();
    }

    // One press of OK with the two boxes filled; `failure` is the message it must give.
    void attempt(QDialog &dialog, const QString &user, const QString &password, const QString &failure = {})
    {
        // Scripted before the click, because the message comes up while the click is still being
        // handled.
        if (!failure.isEmpty())
            messages.information(failure);
        control<QLineEdit>(dialog, "txtUserName")->setText(user);
        control<QLineEdit>(dialog, "txtPassword")->setText(password);
        click(dialog, "Cmdok");
        messages.verify();
        // The press that ends the program may close the dialog, so the focus is looked at only
        // while it is still open.
        if (!failure.isEmpty() && dialog.isVisible()) {
            EXPECT_EQ(dialog.focusWidget(), control(dialog, "txtUserName"));
        }
    }

    // Index -1 is for a menu named without an index, such as MnuMaster; the File entries share one
    // name and are told apart by their index.
    bool enabled(const char *name, int index = -1) const
    {
        return window->menuAction(QLatin1String(name), index)->isEnabled();
    }
    QString logOffCaption() const { return window->menuAction(u"MnuFileMaster"_s, 6)->text(); }
    bool userEntriesEnabled() const
    {
        return enabled("MnuFileMaster", 0) && enabled("MnuFileMaster", 1) && enabled("MnuFileMaster", 4);
    }
    // Not the opposite of userEntriesEnabled(): all three must be off, so a half-switched menu
    // fails both checks.
    bool userEntriesDisabled() const
    {
        return !enabled("MnuFileMaster", 0) && !enabled("MnuFileMaster", 1) && !enabled("MnuFileMaster", 4);
    }
    // Runs the entry's command straight from the menu table. An index that matches nothing runs
    // nothing, and the scripted dialog is then left waiting.
    void runFileEntry(int index)
    {
        for (const MenuItem &item : mainMenu()) {
            if (item.name == u"MnuFileMaster"_s && item.index == index)
                window->runEntry(item);
        }
    }

    std::unique_ptr<MainWindow> window;
    DialogScript dialogs;
    MessageScript messages;
    // Takes down the code the program would end with, so a test can check it and go on.
    ProgramEndRecorder ended;
};

TEST_P(LoginTest, ThirdFailedPressEndsTheProgram)
{
    dialogs.expect(u"frmLogin"_s, [this](QDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), u"User Login"_s);
        EXPECT_EQ(control<QLineEdit>(dialog, "txtPassword")->echoMode(), QLineEdit::Password);
        attempt(dialog, u"Hari"_s, QString(), u"Invalid User Name."_s);
        // Differs from the stored password only in its first letter, so the letter case of a
        // password counts.
        attempt(dialog, u"Ram"_s, u"kathmandu"_s, u"Invalid Password."_s);
        EXPECT_TRUE(ended.codes.isEmpty());
        EXPECT_TRUE(dialog.isVisible());
        // A blank name is refused without looking up a user, yet it counts as the third press.
        attempt(dialog, QString(), QString(), u"User Name Cannot Left Blank."_s);
        EXPECT_EQ(ended.codes, QList<int> { 1 });
    });
    showLogin(*window);
    EXPECT_TRUE(session().CurrentUser.isEmpty());
    EXPECT_EQ(session().LoginAttempts, 3);
}

TEST_P(LoginTest, SuccessesCountAndLogOffStartsAfresh)
{
    // A blank typed after the name is no part of it.
    dialogs.expect(u"frmLogin"_s, [this](QDialog &dialog) { attempt(dialog, u"Admin  "_s, QString()); });
    showLogin(*window);
    EXPECT_EQ(session().CurrentUser, u"Admin"_s);
    EXPECT_TRUE(userEntriesEnabled());
    EXPECT_EQ(logOffCaption(), u"Log Off"_s);
    // The panel puts a blank on each side of the name, so with no user it holds just the two
    // blanks expected further down.
    EXPECT_EQ(window->statusPanel(3), u" Admin "_s);

    // A company is open with a form on it.
    window->MenuSetting();
    EXPECT_TRUE(enabled("MnuMaster"));
    QWidget *area = FormRegistry::instance().show(u"FrmArea"_s, ShowMode::Child);
    ASSERT_NE(area, nullptr);
    ASSERT_EQ(window->mdiArea()->subWindowList().size(), 1);

    // The count stands at 1 from Admin's success. Ram's failure makes it 2, which is still
    // allowed, and Admin's wrong password makes it 3.
    dialogs.expect(u"frmLogin"_s, [this](QDialog &dialog) {
        // Before the dialog shows: the form is closed, the user cleared, the company menus off.
        EXPECT_TRUE(window->mdiArea()->subWindowList().isEmpty());
        EXPECT_TRUE(session().CurrentUser.isEmpty());
        EXPECT_EQ(window->statusPanel(3), u"  "_s);
        EXPECT_FALSE(enabled("MnuMaster"));
        EXPECT_FALSE(enabled("MnuFileMaster", 2));
        EXPECT_EQ(window->statusPanel(1), u"  Please Select Company From File Menu  "_s);
        attempt(dialog, u"Ram"_s, QString(), u"Invalid Password."_s);
        EXPECT_TRUE(ended.codes.isEmpty());
        // The first log-in counted: this is the third press.
        attempt(dialog, u"Admin"_s, u"x"_s, u"Invalid Password."_s);
        EXPECT_EQ(ended.codes, QList<int> { 1 });
    });
    // Logs off and opens the log-in again in one go, so the whole driver above runs inside this
    // call.
    runFileEntry(6);
}

// Companies whose creation was broken off once their books were whole, which the start found
// unlisted: offered to an administrator once he is logged in, never to another user.
TEST_P(LoginTest, AnAdministratorIsOfferedTheCompaniesTheStartFoundUnlisted)
{
    for (const auto &[initial, name] : { std::pair { u"KT"_s, u"Kanchan Traders"_s },
                                         std::pair { u"LM"_s, u"Lumbini Mills"_s } }) {
        const QString database = companyDatabaseName(initial);
        // Each company gets a whole database with its own CompanyMaster row, but nothing is
        // written to the system's company list. That is the state a broken-off creation leaves.
        server().create(database);
        auto own = server().open(database);
        upgradeCompanyDatabase(*own);
        own->execute(u"INSERT INTO CompanyMaster (Initial, CompDesc, City, StartDate, EndDate, Databaseversion) "
                     u"VALUES (?, ?, ?, ?, ?, ?)"_s,
                     { initial, name, u"Butwal"_s, QDate(2024, 7, 16), QDate(2025, 7, 16), SchemaVersion });
    }
    // The clean-up keeps whole books and returns them; handing them on here does what the
    // program's start would do.
    setUnlistedCompanies(removeBrokenWork(server(), systemConnection()));
    const auto offer = [](const QString &database, const QString &name, const QString &initial) {
        return u"The database %1 holds the company %2 (%3), which the company list does not name: its creation "
               u"was broken off. Add it to the company list?"_s.arg(database, name, initial);
    };
    // Ram is no administrator: nothing is asked of him.
    dialogs.expect(u"frmLogin"_s, [this](QDialog &dialog) { attempt(dialog, u"Ram"_s, u"Kathmandu"_s); });
    showLogin(*window);
    ASSERT_EQ(session().CurrentUser, u"Ram"_s);
    dialogs.expect(u"frmLogin"_s, [&](QDialog &dialog) {
        // attempt() ends by verifying the messages, so the two questions are scripted only after
        // it. Scripted earlier, they would count as missing.
        attempt(dialog, u"Admin"_s, QString());
        // Asked once the log-in has closed.
        messages.question(offer(u"KT001"_s, u"Kanchan Traders"_s, u"KT"_s), Answer::Yes);
        messages.question(offer(u"LM001"_s, u"Lumbini Mills"_s, u"LM"_s), Answer::No);
    });
    runFileEntry(6);
    messages.verify();
    ASSERT_EQ(session().CurrentUser, u"Admin"_s);
    const db::Rows listed = systemConnection().select(u"SELECT Initial, CompDesc, City FROM CompanyMaster"_s);
    // Only KT was answered with Yes, and its name and city must have come from its own books.
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(listed.first().text(0), u"KT"_s);
    EXPECT_EQ(listed.first().text(1), u"Kanchan Traders"_s);
    EXPECT_EQ(listed.first().text(2), u"Butwal"_s);
    // Left unlisted, kept for File > New of its initials, and offered at the next start.
    EXPECT_TRUE(server().exists(u"LM001"_s));
    // LM is still whole and unlisted, so a second clean-up reports it again; KT is listed by now
    // and no longer is.
    ASSERT_EQ(removeBrokenWork(server(), systemConnection()).size(), 1);
}

TEST_P(LoginTest, FailuresAfterTheThirdPressStillEndTheProgram)
{
    dialogs.expect(u"frmLogin"_s, [this](QDialog &dialog) {
        attempt(dialog, u"Ram"_s, QString(), u"Invalid Password."_s);
        attempt(dialog, u"Ram"_s, QString(), u"Invalid Password."_s);
        // The third press succeeds, so the count reaches 3 without ending the program.
        attempt(dialog, u"Admin"_s, QString());
    });
    showLogin(*window);
    EXPECT_EQ(session().LoginAttempts, 3);
    EXPECT_TRUE(ended.codes.isEmpty());

    dialogs.expect(u"frmLogin"_s, [this](QDialog &dialog) {
        attempt(dialog, u"Ram"_s, u"guess"_s, u"Invalid Password."_s);
        // This is the fourth press. The limit therefore has to be tested as three or more; a test
        // for exactly three would let it pass.
        EXPECT_EQ(ended.codes, QList<int> { 1 });
    });
    runFileEntry(6);
}

TEST_P(LoginTest, HashedPasswordTypedExactlyAndCancel)
{
    dialogs.expect(u"frmLogin"_s, [this](QDialog &dialog) {
        attempt(dialog, u"Ram"_s, u"KATHMANDU"_s, u"Invalid Password."_s);
        // Typed as the user types: the apostrophe never reaches a box; Enter in the
        // password box presses OK. The name matches in any letter case.
        ASSERT_TRUE(showActive(dialog));
        // The dropped apostrophe leaves "RAM", which still finds the user stored as "Ram".
        typeInto(dialog, "txtUserName", u"R'AM"_s);
        EXPECT_EQ(control<QLineEdit>(dialog, "txtUserName")->text(), u"RAM"_s);
        press(Qt::Key_Return);
        EXPECT_TRUE(control(dialog, "txtPassword")->hasFocus());
        type(u"Kath'mandu"_s);
        // What arrived in the box is "Kathmandu", so this press logs in.
        press(Qt::Key_Return);
    });
    showLogin(*window);
    // The session keeps the name as it was typed and not as UserMaster spells it.
    EXPECT_EQ(session().CurrentUser, u"RAM"_s);
    // One refused press and one successful one; the cancelled dialogs below must leave the count
    // at 2.
    EXPECT_EQ(session().LoginAttempts, 2);

    // Cancel, and closing the dialog by its window box, leave no user.
    for (const bool byWindowBox : { false, true }) {
        SCOPED_TRACE(byWindowBox ? "window box" : "Cancel");
        dialogs.expect(u"frmLogin"_s, [byWindowBox](QDialog &dialog) {
            if (byWindowBox)
                dialog.close();
            else
                click(dialog, "CmdCancel");
        });
        // The first round logs RAM off, while the second starts with no user. Entry 6 opens the
        // dialog in both states.
        runFileEntry(6);
        EXPECT_TRUE(session().CurrentUser.isEmpty());
        EXPECT_TRUE(userEntriesDisabled());
        EXPECT_EQ(logOffCaption(), u"Log On"_s);
        // Logging on and entry 7 must stay within reach when nobody is logged in.
        EXPECT_TRUE(enabled("MnuFileMaster", 6));
        EXPECT_TRUE(enabled("MnuFileMaster", 7));
    }
    EXPECT_EQ(session().LoginAttempts, 2);
}

TEST_P(LoginTest, UsersThatCannotBeReadLetNoOneIn)
{
    systemConnection().executeDdl(u"DROP TABLE UserMaster"_s);
    dialogs.expect(u"frmLogin"_s, [this](QDialog &dialog) {
        control<QLineEdit>(dialog, "txtUserName")->setText(u"Admin"_s);
        // The error text comes from the database engine and differs between the two, so any plain
        // message will do.
        messages.anyPlain();
        click(dialog, "Cmdok");
        EXPECT_TRUE(dialog.isVisible());
        // The failed read left the dialog open, so it is closed here by hand.
        click(dialog, "CmdCancel");
    });
    showLogin(*window);
    EXPECT_TRUE(session().CurrentUser.isEmpty());
    EXPECT_TRUE(ended.codes.isEmpty());
}

VANTREL_ON_BOTH_ENGINES(LoginTest);

} // namespace
