#include "core/session/connections.h"
#include "core/forms/mainwindow.h"
#include "core/forms/programmain.h"
#include "core/localsettings/localsettingsfile.h"
#include "core/session/passwords.h"
#include "core/session/session.h"
#include "core/session/startup.h"
#include "platform/db/paths.h"
#include "tests/core/forms/startupfixture.h"
#include "tests/support/dialogscript.h"
#include "tests/support/messagescript.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QToolButton>
#include <memory>
#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::test;
using namespace Qt::StringLiterals;

namespace {

// The program started as a newcomer starts it: an empty data folder, the shipped local
// settings file beside the program.
class ProgramStartTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        session() = Session {};
        Connections::instance().reset();
        registerStartupCommandsOnce();
    }
    void TearDown() override { Connections::instance().reset(); }

    QString dataFile(const QString &name) const { return QDir(home.path()).filePath(name); }

    QTemporaryDir home;
    ScopedEnvironment dataFolder { "VANTREL_HOME", home.path() };
    DialogScript dialogs;
    MessageScript messages;
    ProgramEndRecorder ended;
};

TEST_F(ProgramStartTest, ShippedRowGoesStraightToTheLogIn)
{
    dialogs.expect(u"frmLogin"_s, [](QDialog &dialog) {
        control<QLineEdit>(dialog, "txtUserName")->setText(u"Admin"_s);
        click(dialog, "Cmdok");
    });
    const Started started = Main();
    ASSERT_NE(started.window, nullptr);
    EXPECT_TRUE(ended.codes.isEmpty());
    MainWindow &window = *started.window;
    const QDialog other;
    EXPECT_TRUE(window.isVisible());
    // Showing the window asks for the log-in; later activations do not.
    ASSERT_TRUE(showActive(window));
    EXPECT_EQ(dialogs.opened(), 1);
    EXPECT_EQ(session().CurrentUser, u"Admin"_s);
    EXPECT_EQ(window.statusPanel(3), u" Admin "_s);
    EXPECT_EQ(window.menuAction(u"MnuFileMaster"_s, 6)->text(), u"Log Off"_s);
    window.activateWindow();
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.opened(), 1);

    // Every window carries the program's own icon, the main window's green.
    for (const QWidget *each : { static_cast<const QWidget *>(&window), static_cast<const QWidget *>(&other) }) {
        const QImage icon = each->windowIcon().pixmap(32, 32).toImage();
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(icon.pixelColor(3, 16), QColor(32, 93, 63));
    }
    // The menu bar's overflow arrow is the platform style's own, though read only when drawn.
    const auto *overflow = window.menuBar()->findChild<QToolButton *>(u"qt_menubar_ext_button"_s);
    ASSERT_NE(overflow, nullptr);
    const auto *style = qobject_cast<const QProxyStyle *>(QApplication::style());
    ASSERT_NE(style, nullptr);
    const std::unique_ptr<QStyle> platform(QStyleFactory::create(style->baseStyle()->name()));
    ASSERT_NE(platform, nullptr);
    const QImage arrow = overflow->icon().pixmap(16, 16).toImage();
    EXPECT_FALSE(arrow.isNull());
    EXPECT_EQ(arrow, platform->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton).pixmap(16, 16).toImage());

    // The embedded database in the data folder, and the settings copied there for the owner only.
    EXPECT_TRUE(QFile::exists(dataFile(u"ZENK.db"_s)));
    EXPECT_EQ(QFile::permissions(dataFile(localsettings::FileName))
                  & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());
    EXPECT_TRUE(passwordMatches(
        systemConnection().scalar(u"SELECT Pws FROM UserMaster WHERE UserName = 'Admin'"_s), QString()));
}

// A data folder whose settings file has lost its DataBaseInfo row.
class EmptyDataBaseInfoTest : public ProgramStartTest
{
protected:
    void SetUp() override
    {
        ProgramStartTest::SetUp();
        const auto local
            = db::Connection::openSqliteFile(prepareLocalSettingsFile(paths::programFolder(), home.path()));
        local->execute(u"DELETE FROM DataBaseInfo"_s);
    }
};

TEST_F(EmptyDataBaseInfoTest, CancelInTheConnectionDialogEndsTheProgram)
{
    dialogs.expect(u"FrmDataBaseInfo"_s, [](QDialog &dialog) {
        EXPECT_TRUE(control<QLineEdit>(dialog, "TxtDbInfo")->text().isEmpty());
        click(dialog, "CmdCancel");
    });
    const Started started = Main();
    EXPECT_EQ(started.window, nullptr);
    EXPECT_EQ(ended.codes, QList<int> { 0 });
    EXPECT_FALSE(QFile::exists(dataFile(u"ZENK.db"_s)));
}

TEST_F(EmptyDataBaseInfoTest, ServerGivenInTheDialogIsKept)
{
    dialogs.expect(u"FrmDataBaseInfo"_s, [](QDialog &dialog) {
        control<QLineEdit>(dialog, "TxtDbInfo")->setText(u"(local)"_s);
        control<QCheckBox>(dialog, "ChkWinAuthe")->setChecked(true);
        click(dialog, "Cmdok");
    });
    dialogs.expect(u"frmLogin"_s, [](QDialog &dialog) { click(dialog, "CmdCancel"); });
    const Started started = Main();
    ASSERT_NE(started.window, nullptr);
    ASSERT_TRUE(showActive(*started.window));
    EXPECT_TRUE(ended.codes.isEmpty());
    EXPECT_TRUE(QFile::exists(dataFile(u"ZENK.db"_s)));
    const auto info = readDataBaseInfo(localConnection());
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->serverName, u"(local)"_s);
    EXPECT_EQ(started.window->menuAction(u"MnuFileMaster"_s, 6)->text(), u"Log On"_s);
}

} // namespace
