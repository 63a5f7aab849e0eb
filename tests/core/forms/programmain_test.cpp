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
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QToolButton>
#include <memory>
#include <sys/stat.h>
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

// What a start may have changed of a path: its kind, its rights, its content, and for a folder
// its names.
struct PathState
{
    mode_t mode = 0;
    QByteArray content;
    QStringList names;

    explicit PathState(const QString &path)
    {
        struct stat info {};
        const QByteArray name = QFile::encodeName(path);
        if (::stat(name.constData(), &info) != 0)
            return;
        mode = info.st_mode;
        if (S_ISDIR(info.st_mode)) {
            names = QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            return;
        }
        // A named pipe is not read: reading it would wait for a writer.
        if (!S_ISREG(info.st_mode))
            return;
        // A file no one may read is read with its owner's right for a moment, as it was.
        const bool locked = !(info.st_mode & S_IRUSR);
        if (locked)
            ::chmod(name.constData(), info.st_mode | S_IRUSR);
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            content = file.readAll();
        if (locked)
            ::chmod(name.constData(), info.st_mode & 07777);
    }
    bool operator==(const PathState &) const = default;
};

// A damaged file where the start opens its settings or the system database: empty, cut short,
// bytes of no meaning under a sound header, a folder, a named pipe, or one its rights let no
// one read (so also for root). The start says which file
// and what is wrong with it, through the message boxes, and the program ends; the file is left
// as it was, nothing is written beside it, and the connection dialog, which would bring the
// same refusal back after every Ok, never shows.
TEST_F(ProgramStartTest, ADamagedFileOfTheStartIsNamedAndLeftAsItWas)
{
    const QString shipped = QDir(paths::programFolder()).filePath(localsettings::FileName);
    const qint64 shippedLength = QFileInfo(shipped).size();
    const auto makeFile = [](const QString &path, const QByteArray &content, QFile::Permissions rights) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(content), content.size());
        file.close();
        ASSERT_TRUE(file.setPermissions(rights));
    };
    QFile shippedFile(shipped);
    ASSERT_TRUE(shippedFile.open(QIODevice::ReadOnly));
    const QByteArray sound = shippedFile.readAll();
    constexpr QFile::Permissions ReadWrite = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;

    enum class Damage { Empty, CutShort, Pages, Folder, Pipe, Unreadable };
    QByteArray noMeaning = sound.first(100);
    QRandomGenerator bytes(117);
    while (noMeaning.size() < sound.size())
        noMeaning.append(char(bytes.bounded(256)));
    const QString pagesDamaged = u"is damaged: parts of the database in it cannot be read."_s;
    const struct
    {
        const char *name;
        bool systemDatabase; // else the local settings file
        Damage damage;
        QString problem; // after the file's path
    } cases[] = {
        { "empty settings", false, Damage::Empty, u"is empty: it holds no database."_s },
        { "settings cut short", false, Damage::CutShort,
          u"is cut short: it holds 8192 bytes of the %1 its header gives."_s.arg(shippedLength) },
        { "settings damaged", false, Damage::Pages, pagesDamaged },
        { "settings a folder", false, Damage::Folder, u"is a folder, not a database file."_s },
        { "settings a named pipe", false, Damage::Pipe, u"is a named pipe, not a database file."_s },
        { "settings unreadable", false, Damage::Unreadable,
          u"cannot be read: its permissions do not allow it."_s },
        { "empty system database", true, Damage::Empty, u"is empty: it holds no database."_s },
        { "system database cut short", true, Damage::CutShort,
          u"is cut short: it holds 8192 bytes of the %1 its header gives."_s.arg(shippedLength) },
        { "system database damaged", true, Damage::Pages, pagesDamaged },
        { "system database a folder", true, Damage::Folder, u"is a folder, not a database file."_s },
        { "system database a named pipe", true, Damage::Pipe, u"is a named pipe, not a database file."_s },
        { "system database unreadable", true, Damage::Unreadable,
          u"cannot be read: its permissions do not allow it."_s },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const ScopedEnvironment dataFolderHere("VANTREL_HOME", folder.path());
        if (c.systemDatabase)
            prepareLocalSettingsFile(paths::programFolder(), folder.path());
        const QString damaged
            = QDir(folder.path()).filePath(c.systemDatabase ? u"ZENK.db"_s : localsettings::FileName);
        switch (c.damage) {
        case Damage::Empty:
            makeFile(damaged, {}, ReadWrite);
            break;
        case Damage::CutShort:
            makeFile(damaged, sound.first(8192), ReadWrite);
            break;
        case Damage::Pages:
            makeFile(damaged, noMeaning, ReadWrite);
            break;
        case Damage::Folder:
            ASSERT_TRUE(QDir(folder.path()).mkdir(QFileInfo(damaged).fileName()));
            break;
        case Damage::Pipe:
            ASSERT_EQ(::mkfifo(QFile::encodeName(damaged).constData(), 0644), 0);
            break;
        case Damage::Unreadable:
            makeFile(damaged, sound, {});
            break;
        }
        const PathState before(damaged);
        const PathState folderBefore(folder.path());

        MessageScript told;
        told.anyError();
        ProgramEndRecorder end;
        const Started started = Main();
        EXPECT_EQ(started.window, nullptr);
        EXPECT_EQ(end.codes, QList<int> { 1 });
        Connections::instance().reset();
        told.verify();
        ASSERT_EQ(told.shown().size(), 1);
        const QString text = told.shown().first().text;
        const QString named
            = c.damage == Damage::Folder || c.damage == Damage::Pipe ? damaged : u"The file "_s + damaged;
        EXPECT_TRUE(text.startsWith(c.systemDatabase ? u"The system database cannot be opened.\n"_s
                                                     : u"The local settings file cannot be opened.\n"_s))
            << text.toStdString();
        EXPECT_TRUE(text.contains(named + u' ' + c.problem)) << text.toStdString();
        EXPECT_TRUE(text.contains(u"The file was left as it was."_s)) << text.toStdString();
        EXPECT_TRUE(text.contains(u"move the file out of that folder"_s)) << text.toStdString();

        EXPECT_TRUE(PathState(damaged) == before) << "the damaged file was changed";
        // Nothing beside it, no system database made in the settings' place.
        EXPECT_EQ(PathState(folder.path()).names, folderBefore.names);
    }
    EXPECT_EQ(dialogs.opened(), 0);
}

// Settings and a system database kept elsewhere, each reached through a symbolic link in the
// data folder, start the program as the files themselves do, also for the superuser; the
// links stay links.
TEST_F(ProgramStartTest, StartFilesReachedThroughLinksStart)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    {
        // A first start makes both files, then they are moved away and linked back.
        const Started first = Main();
        ASSERT_NE(first.window, nullptr);
        Connections::instance().reset();
    }
    for (const QString &name : { localsettings::FileName, u"ZENK.db"_s }) {
        const QString kept = QDir(elsewhere.path()).filePath(name);
        ASSERT_TRUE(QFile::rename(dataFile(name), kept)) << name.toStdString();
        ASSERT_TRUE(QFile::link(kept, dataFile(name))) << name.toStdString();
    }
    dialogs.expect(u"frmLogin"_s, [](QDialog &dialog) {
        control<QLineEdit>(dialog, "txtUserName")->setText(u"Admin"_s);
        click(dialog, "Cmdok");
    });
    const Started started = Main();
    ASSERT_NE(started.window, nullptr);
    ASSERT_TRUE(showActive(*started.window));
    EXPECT_TRUE(ended.codes.isEmpty());
    EXPECT_EQ(session().CurrentUser, u"Admin"_s);
    for (const QString &name : { localsettings::FileName, u"ZENK.db"_s })
        EXPECT_TRUE(QFileInfo(dataFile(name)).isSymLink()) << name.toStdString();
}

// What the user reads of a damaged system database: what it is, what is wrong, and what can be
// done.
TEST_F(ProgramStartTest, ADamagedSystemDatabaseSaysWhatCanBeDone)
{
    prepareLocalSettingsFile(paths::programFolder(), home.path());
    QFile empty(dataFile(u"ZENK.db"_s));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    messages.expect(MessageKind::Error,
                    u"The system database cannot be opened.\n"
                    u"The file %1 is empty: it holds no database.\n"
                    u"The file was left as it was.\n"
                    u"Put a sound copy of ZENK.db back in the folder %2, or move the file out of that folder: "
                    u"the next start then makes a new, empty system database."_s.arg(dataFile(u"ZENK.db"_s),
                                                                                      home.path()));
    EXPECT_EQ(Main().window, nullptr);
    EXPECT_EQ(ended.codes, QList<int> { 1 });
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
