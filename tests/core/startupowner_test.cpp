// A start whose data folder, settings file or system database another user could have put there or
// written into: the start refuses it in words and leaves it as it was, whatever it names (a server of
// the planter's, an Admin without a password). Run as another user than the superuser, who may
// change any file; the other user's files are made by the superuser.
#include "tests/core/systemtest.h"
#include "tests/support/childprocess.h"
#include "tests/support/fixedmodes.h"
#include "tests/support/seenfile.h"

#include <QtCore/QFile>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

using namespace vantrel;
using namespace Qt::StringLiterals;

// Named: the unity build puts the helpers of other files beside these.
namespace startupowner {

constexpr uid_t Them = 4321;
constexpr uid_t User = 65534;

// As the user, the program's start in DATA with its program folder PROGRAM, the settings file's copy
// begun early as main() begins it: how it ended and its words, between markers.
const test::ChildRegistration startAsTheUser("start-as-the-user", [] {
    if (::setgid(User) != 0 || ::setuid(User) != 0)
        return 3;
    const QString program = qEnvironmentVariable("PROGRAM");
    const QString data = qEnvironmentVariable("DATA");
    beginLocalSettingsFile(program, data);
    const StartupOutcome start = startUp(program, data, [] { return false; });
    Connections::instance().reset();
    std::printf("[result %d]\n[words]%s[end]\n", int(start.result), qPrintable(start.error));
    return 0;
});

using test::Seen;
using test::seen;

void give(const QString &path, uid_t owner, unsigned mode)
{
    ASSERT_EQ(::lchown(QFile::encodeName(path).constData(), owner, owner), 0) << path.toStdString();
    if (!QFileInfo(path).isSymLink()) {
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
    }
}

QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// The shipped settings file, its server row naming the planter's server.
void plantSettings(const QString &path)
{
    ASSERT_TRUE(QFile::copy(QDir(paths::programFolder()).filePath(localsettings::FileName), path));
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    const auto file = db::Connection::openSqliteFile(path);
    writeDataBaseInfo(*file, { u"planter.example:5432/books"_s, u"ram"_s, u"pw"_s });
    file->executeDdl(u"PRAGMA journal_mode = DELETE"_s);
}

// A system database whose Admin has no password, in the rollback journal's form.
void plantSystemDatabase(const QString &path)
{
    const auto file = db::Connection::openSqliteFile(path, true);
    createSystemTables(*file, QString());
    file->executeDdl(u"PRAGMA journal_mode = DELETE"_s);
}

// How the words of a start that takes a file for another user's, or for one open to others, end.
QString remedyOf(const QString &folder, bool othersWrite, bool beside, const char *afresh)
{
    QString move = beside ? u"move it out of the folder %1."_s.arg(folder)
                          : u"move it out of the folder %1: the next start then %2."_s.arg(folder, QLatin1String(afresh));
    move = othersWrite
        ? u"Take away the others' right to write into it if it holds only what you put there, or "_s + move
        : u"M"_s + move.mid(1);
    return move
        + u" Start the program with a data folder of your own that other users cannot write into: several users "
          u"keep one set of books together on a database server, each with a data folder of their own."_s;
}

// In a data folder anyone may write into (the user's own, or another user's), each file the start
// opens there, or beside which SQLite keeps its log, put there by another user or open to others'
// writing: the start ends in words naming the file and what the user can do, and nothing of the
// folder changes (no settings copied into another user's folder, no header turned to the log, no
// -wal or -shm made). The user's own files, closed to others, start.
TEST(StartupOwner, WhatAnotherUserCouldHavePutOrWrittenInTheDataFolderIsRefusedAndLeft)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the child becomes another user and the files are given to another, which only the "
                        "superuser can do";
    const char *settings = "The local settings file";
    const char *system = "The system database";
    const char *settingsAfresh = "takes the settings shipped with the program";
    const char *systemAfresh = "makes a new, empty system database";
    enum Plant { Nothing, Settings, SettingsLog, SettingsLink, SystemDatabase };
    const struct
    {
        const char *what;
        uid_t folderOwner;
        Plant plant;
        uid_t owner; // of what is planted
        unsigned mode;
        const char *kind; // nullptr: the start goes on
        const char *problem; // %1 the file named
        bool othersWrite;
    } cases[] = {
        { "another user's settings file, open to everyone", User, Settings, Them, 0666, settings,
          "The file %1 is another user's (uid 4321): the program never takes another user's file for one of "
          "its own.",
          false },
        { "another user's settings file, closed to others", User, Settings, Them, 0644, settings,
          "The file %1 is another user's (uid 4321): the program never takes another user's file for one of "
          "its own.",
          false },
        { "the user's own settings file open to everyone's writing", User, Settings, User, 0666, settings,
          "Other users can write into the file %1: what it holds may not be what you put there.", true },
        { "the user's own settings file open to its group's writing", User, Settings, User, 0620, settings,
          "Other users can write into the file %1: what it holds may not be what you put there.", true },
        { "another user's log beside the user's own settings file", User, SettingsLog, Them, 0666, settings,
          "The file %1-wal is another user's (uid 4321): the program never takes another user's file for one "
          "of its own.",
          false },
        { "another user's link at the settings file's name, to the user's own file", User, SettingsLink, Them,
          0777, settings, "%1 is a link another user put there (uid 4321): the program never follows it.",
          false },
        { "another user's system database, its Admin without a password", User, SystemDatabase, Them, 0666,
          system,
          "The file %1 is another user's (uid 4321): the program never takes another user's file for one of "
          "its own.",
          false },
        { "the user's own system database open to everyone's writing", User, SystemDatabase, User, 0666,
          system, "Other users can write into the file %1: what it holds may not be what you put there.",
          true },
        { "another user's data folder", Them, Nothing, Them, 0, nullptr, nullptr, false },
        { "the user's own folder, open to all", User, Nothing, User, 0, nullptr, nullptr, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir base;
        ASSERT_TRUE(base.isValid());
        const QString root = QFileInfo(base.path()).canonicalFilePath();
        ASSERT_EQ(::chmod(QFile::encodeName(root).constData(), 0755), 0);
        // The shipped settings file where the user can read it.
        const QString program = root + u"/program"_s;
        ASSERT_TRUE(QDir().mkdir(program));
        ASSERT_TRUE(QFile::copy(QDir(paths::programFolder()).filePath(localsettings::FileName),
                                program + u"/"_s + localsettings::FileName));
        give(program + u"/"_s + localsettings::FileName, 0, 0644);
        const QString data = root + u"/data"_s;
        ASSERT_TRUE(QDir().mkdir(data));
        const QString settingsFile = data + u"/"_s + localsettings::FileName;
        const QString systemFile = data + u"/ZENK.db"_s;
        QString planted;
        switch (c.plant) {
        case Nothing:
            break;
        case Settings:
            plantSettings(planted = settingsFile);
            break;
        case SettingsLog:
            plantSettings(settingsFile);
            give(settingsFile, User, 0600);
            planted = settingsFile + u"-wal"_s;
            {
                QFile log(planted);
                ASSERT_TRUE(log.open(QIODevice::WriteOnly));
                log.write("a log of commits the planter wrote");
            }
            break;
        case SettingsLink: {
            const QString own = root + u"/own.db"_s;
            plantSettings(own);
            give(own, User, 0600);
            ASSERT_TRUE(QFile::link(own, planted = settingsFile));
            break;
        }
        case SystemDatabase:
            plantSystemDatabase(planted = systemFile);
            break;
        }
        if (!planted.isEmpty())
            give(planted, c.owner, c.mode);
        if (HasFatalFailure())
            return;
        ASSERT_EQ(::chown(QFile::encodeName(data).constData(), c.folderOwner, c.folderOwner), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(data).constData(), 0777), 0);
        const QStringList before = entriesOf(data);
        const Seen plantedBefore = seen(planted);

        const test::ChildEnd end
            = test::runChild(u"start-as-the-user"_s, { { u"PROGRAM"_s, program }, { u"DATA"_s, data } });
        ASSERT_FALSE(end.killed) << end.output.toStdString();
        ASSERT_EQ(end.exitCode, 0) << end.output.toStdString();
        const qsizetype from = end.output.indexOf(u"[words]"_s);
        const qsizetype to = end.output.indexOf(u"[end]"_s);
        ASSERT_TRUE(from >= 0 && to > from) << end.output.toStdString();
        const QString words = end.output.mid(from + 7, to - from - 7);
        const bool refused = c.kind || c.folderOwner != User;
        EXPECT_TRUE(end.output.contains(
            u"[result %1]"_s.arg(int(refused ? StartupResult::Failed : StartupResult::Ready))))
            << end.output.toStdString();
        if (!refused) {
            EXPECT_EQ(words, QString());
            continue;
        }
        if (c.kind) {
            const bool beside = c.plant == SettingsLog;
            const QString named = c.plant == SystemDatabase ? systemFile : settingsFile;
            EXPECT_EQ(words,
                      QLatin1String(c.kind) + u" cannot be opened.\n"_s
                          + QString::fromLatin1(c.problem).arg(named) + u"\nThe file was left as it was.\n"_s
                          + remedyOf(data, c.othersWrite, beside,
                                     c.plant == SystemDatabase ? systemAfresh : settingsAfresh));
        } else {
            EXPECT_EQ(
                words,
                u"The data folder %1 is another user's (uid 4321): the program keeps the user's settings "
                u"and books only in a folder of the user's own. Start the program with a data folder of "
                u"your own that other users cannot write into: several users keep one set of books "
                u"together on a database server, each with a data folder of their own."_s.arg(data));
        }
        EXPECT_EQ(seen(planted), plantedBefore) << "left as it was";
        QStringList after = entriesOf(data);
        // The system database's refusal comes after the settings file was copied, as a first start's.
        if (c.plant == SystemDatabase)
            after.removeOne(localsettings::FileName);
        EXPECT_EQ(after, before) << "nothing made beside it";
    }
}

// On the disks whose mount gives every file one owner and fixed modes (exFAT through FUSE, also of
// another owner; a share showing every file 0777), the files the start made show the mount's owner
// and modes: a second start there takes them as the user's, as the first did.
TEST(StartupOwner, ADiskThatKeepsNoOwnerOrModeStartsAsEver)
{
    const test::FixedModesDisks disks;
    int mounts = 0;
    for (const test::FixedModesDisk &disk : disks.disks()) {
        if (!disk.seam.isEmpty())
            continue;
        ++mounts;
    }
    if (mounts == 0)
        GTEST_SKIP() << "no disk was mounted through FUSE here (the superuser and /dev/fuse are needed)";
    for (const test::FixedModesDisk &disk : disks.disks()) {
        if (!disk.seam.isEmpty())
            continue;
        SCOPED_TRACE(disk.what);
        const QString data = disk.folder + u"/data"_s;
        for (const char *start : { "first", "second" }) {
            SCOPED_TRACE(start);
            session() = Session {};
            const StartupOutcome outcome = startUp(paths::programFolder(), data, [] { return false; });
            Connections::instance().reset();
            EXPECT_EQ(outcome.result, StartupResult::Ready) << outcome.error.toStdString();
        }
        EXPECT_TRUE(QFileInfo::exists(data + u"/ZENK.db"_s));
    }
}

} // namespace startupowner
