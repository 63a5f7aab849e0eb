/*
 * Works the dialog that edits the server row of DataBaseInfo and checks what it shows, what it
 * refuses and when it rewrites the row. Each test puts the table into a known state through the
 * local connection, builds the form on that same connection, drives its controls by object name
 * and reads the table back. Some tests pass the form a counting function in place of its
 * connection test, which proves that no server was tried; the others let it connect for real.
 * CancelMode must stay true until a server has been both reached and stored.
 */
#include "core/forms/frmdatabaseinfo.h"
#include "tests/core/forms/startupfixture.h"
#include "tests/core/systemtest.h"
#include "tests/support/messagescript.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

using namespace vantrel;
using namespace vantrel::test;
using namespace Qt::StringLiterals;

namespace {

class FrmDataBaseInfoTest : public SystemTest
{
protected:
    void SetUp() override
    {
        SystemTest::SetUp();
        // A fatal failure in the base only returns from the base's own SetUp, so it has to be
        // asked for here before the local database is opened.
        if (HasFatalFailure())
            return;
        local = &openLocal();
    }

    void setRow(const db::ServerInfo &info) { writeDataBaseInfo(*local, info); }
    // The order of the columns is what the tests index by: 0 is the server, 1 the user and 2 the
    // password.
    db::Rows rows() { return local->select(u"SELECT ServerName, UserName, Pws FROM DataBaseInfo"_s); }

    QLineEdit *box(const QWidget &form, const char *name) { return control<QLineEdit>(form, name); }
    QCheckBox *windowsAuthentication(const QWidget &form) { return control<QCheckBox>(form, "ChkWinAuthe"); }

    db::Connection *local = nullptr;
    MessageScript messages;
};

TEST_P(FrmDataBaseInfoTest, OpensFilledFromTheRow)
{
    {
        // A password without a user is a leftover. The form must not show it, which is why TxtPws
        // is expected to be empty below.
        setRow({ u"(local)"_s, QString(), u"left over"_s });
        FrmDataBaseInfo form(*local);
        EXPECT_EQ(form.windowTitle(), u"DataBase Information"_s);
        // True from the start, so a dialog that closes by any way other than a successful OK reads
        // as cancelled.
        EXPECT_TRUE(form.CancelMode);
        EXPECT_EQ(
            control<QLabel>(form, "Label3")->text(),
            u"Please enter the SQL Server database name, username, and password to establish a connection "
            u"with the database."_s);
        EXPECT_EQ(box(form, "TxtDbInfo")->text(), u"(local)"_s);
        // No user: the operating system's own log-in, with both boxes empty and closed.
        EXPECT_TRUE(windowsAuthentication(form)->isChecked());
        for (const char *name : { "TxtName", "TxtPws" }) {
            EXPECT_TRUE(box(form, name)->text().isEmpty()) << name;
            EXPECT_FALSE(box(form, name)->isEnabled()) << name;
        }
        for (const char *name : { "TxtDbInfo", "TxtName", "TxtPws" })
            EXPECT_EQ(box(form, name)->maxLength(), 256) << name;
    }

    // The first form went with its block, so this row is read by a fresh form and not by one
    // already filled.
    setRow({ u"db.example:5433/books"_s, u"ram"_s, u"s3cret"_s });
    FrmDataBaseInfo form(*local);
    EXPECT_FALSE(windowsAuthentication(form)->isChecked());
    EXPECT_EQ(box(form, "TxtName")->text(), u"ram"_s);
    EXPECT_EQ(box(form, "TxtPws")->text(), u"s3cret"_s);
    // The password is never shown.
    EXPECT_EQ(box(form, "TxtPws")->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(box(form, "TxtName")->isEnabled());

    // Ticking the box empties and closes the log-in; unticking opens it again.
    windowsAuthentication(form)->setChecked(true);
    EXPECT_TRUE(box(form, "TxtName")->text().isEmpty());
    EXPECT_TRUE(box(form, "TxtPws")->text().isEmpty());
    EXPECT_FALSE(box(form, "TxtPws")->isEnabled());
    // Unticking is only expected to open the boxes; the user and password emptied by the tick are
    // not looked for again.
    windowsAuthentication(form)->setChecked(false);
    EXPECT_TRUE(box(form, "TxtName")->isEnabled());
    EXPECT_TRUE(box(form, "TxtPws")->isEnabled());
}

TEST_P(FrmDataBaseInfoTest, BlankServerOrUserIsRefusedBeforeAnyConnection)
{
    // With no row at all the form starts with Windows authentication off, unlike a row whose user
    // is empty. The user name check further down depends on that.
    local->execute(u"DELETE FROM DataBaseInfo"_s);
    int tests = 0;
    FrmDataBaseInfo form(*local, nullptr, [&](const db::ServerInfo &) { ++tests; });
    ASSERT_TRUE(showActive(form));
    EXPECT_TRUE(box(form, "TxtDbInfo")->hasFocus());

    // Leaving the blank server box keeps the focus there.
    messages.information(u"SQL Server Name Cannot Left Blank."_s);
    // Three spaces count as blank, so the check cannot be a plain test for an empty text.
    box(form, "TxtDbInfo")->setText(u"   "_s);
    press(Qt::Key_Tab);
    EXPECT_TRUE(box(form, "TxtDbInfo")->hasFocus());
    messages.verify();

    // OK with a blank server: the message, the focus in the box, no connection.
    messages.information(u"SQL Server Name Cannot Left Blank."_s);
    // click() presses the button without moving the focus, so the message comes from OK itself and
    // not from leaving the server box.
    form.findChild<QAbstractButton *>(u"Cmdok"_s)->click();
    EXPECT_TRUE(box(form, "TxtDbInfo")->hasFocus());
    messages.verify();

    // A SQL log-in without a user name.
    box(form, "TxtDbInfo")->setText(u"(local)"_s);
    messages.information(u"User Name Cannot Left Blank."_s);
    form.findChild<QAbstractButton *>(u"Cmdok"_s)->click();
    EXPECT_TRUE(box(form, "TxtName")->hasFocus());
    messages.verify();
    EXPECT_EQ(tests, 0);
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.CancelMode);
    EXPECT_TRUE(rows().isEmpty());
}

TEST_P(FrmDataBaseInfoTest, WorkingServerRewritesTheRow)
{
    setRow({ u"old.example"_s, u"someone"_s, u"old"_s });
    // Clears the session first, so the names checked below can only have been put there by this
    // OK.
    session() = Session {};
    FrmDataBaseInfo form(*local);
    ASSERT_TRUE(showActive(form));
    const db::ServerInfo typed = testServer();
    box(form, "TxtDbInfo")->setText(typed.serverName);
    // Set before the texts, because ticking the box empties the user and the password.
    windowsAuthentication(form)->setChecked(typed.userName.isEmpty());
    box(form, "TxtName")->setText(typed.userName);
    box(form, "TxtPws")->setText(typed.password);
    click(form, "Cmdok");

    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_FALSE(form.CancelMode);
    EXPECT_EQ(session().DbServerName, typed.serverName);
    EXPECT_EQ(session().DbUserName, typed.userName);
    const db::Rows stored = rows();
    // One row means that the old one was replaced and not joined by a second.
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].text(0), typed.serverName);
    EXPECT_EQ(stored[0].text(1), typed.userName);
    EXPECT_EQ(stored[0].text(2), typed.password);
}

TEST_P(FrmDataBaseInfoTest, FailedConnectionOrRewriteKeepsTheDialogOpen)
{
    setRow({ u"old.example"_s, u"someone"_s, u"old"_s });
    FrmDataBaseInfo form(*local);
    ASSERT_TRUE(showActive(form));
    // Nothing listens on port 1 of the loopback.
    box(form, "TxtDbInfo")->setText(u"127.0.0.1:1/none"_s);
    // The middle of the message is the driver's own wording, so only its fixed start and end are
    // compared.
    messages.anyPlain();
    click(form, "Cmdok");
    ASSERT_EQ(messages.shown().size(), 1);
    const QString text = messages.shown()[0].text;
    EXPECT_TRUE(text.startsWith(u"Invalid database connection\n"_s)) << text.toStdString();
    EXPECT_TRUE(text.endsWith(u"\nPlease enter database detail."_s)) << text.toStdString();
    // Strictly longer than the two fixed parts together, so some reason must stand between them.
    EXPECT_GT(text.size(), u"Invalid database connection\n\nPlease enter database detail."_s.size());
    EXPECT_FALSE(text.contains(u"someone"_s) && text.contains(u"old"_s) && text.contains(u"Pws"_s));
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.CancelMode);
    EXPECT_EQ(rows()[0].text(0), u"old.example"_s);

    // The server works but the row cannot be written: the old row stays whole.
    local->executeDdl(
        u"CREATE TRIGGER refuse BEFORE INSERT ON DataBaseInfo BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    const db::ServerInfo working = testServer();
    box(form, "TxtDbInfo")->setText(working.serverName);
    // The row's user left Windows authentication off, so a blank name would be refused before the
    // insert is reached; "x" stands in where the test server has no user.
    box(form, "TxtName")->setText(working.userName.isEmpty() ? u"x"_s : working.userName);
    messages.anyPlain();
    click(form, "Cmdok");
    EXPECT_TRUE(messages.shown().last().text.contains(u"refused"_s));
    EXPECT_TRUE(form.isVisible());
    const db::Rows stored = rows();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].text(0), u"old.example"_s);
    EXPECT_EQ(stored[0].text(2), u"old"_s);
}

TEST_P(FrmDataBaseInfoTest, CancelAndTheWindowBoxChangeNothing)
{
    setRow({ u"old.example"_s, u"someone"_s, u"old"_s });
    // Both ways out must end alike: rejected, CancelMode still true and no server tried.
    for (const bool byWindowBox : { false, true }) {
        SCOPED_TRACE(byWindowBox ? "window box" : "Cancel");
        int tests = 0;
        FrmDataBaseInfo form(*local, nullptr, [&](const db::ServerInfo &) { ++tests; });
        ASSERT_TRUE(showActive(form));
        // A blank box does not hold Cancel back.
        box(form, "TxtDbInfo")->clear();
        if (byWindowBox)
            form.close();
        else
            click(form, "CmdCancel");
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(form.result(), QDialog::Rejected);
        EXPECT_TRUE(form.CancelMode);
        EXPECT_EQ(tests, 0);
    }
    EXPECT_EQ(rows()[0].text(0), u"old.example"_s);
}

// TEST_P bodies run only for the parameters supplied here.
VANTREL_ON_BOTH_ENGINES(FrmDataBaseInfoTest);

} // namespace
