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
#include <grp.h>
#include <iostream>
#include <optional>
#include <pwd.h>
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
    const gid_t group = gid_t(qEnvironmentVariableIntValue("RUNNER_GID"));
    if (::setgroups(1, &group) != 0 || ::setgid(group) != 0
        || ::setuid(uid_t(qEnvironmentVariableIntValue("RUNNER_UID"))) != 0)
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

// A user of this machine (not the superuser, not `besides`) whose own group holds no one else: its
// id and group's, where there is one.
std::optional<std::pair<uid_t, gid_t>> userWithAPrivateGroup(uid_t besides)
{
    QMap<gid_t, QList<uid_t>> usersOf;
    ::setpwent();
    while (const passwd *each = ::getpwent())
        usersOf[each->pw_gid].append(each->pw_uid);
    ::endpwent();
    for (auto at = usersOf.cbegin(); at != usersOf.cend(); ++at) {
        const group *seen = ::getgrgid(at.key());
        const uid_t user = at.value().first();
        if (!seen || at.value().size() != 1 || user == 0 || user == besides)
            continue;
        const passwd *named = ::getpwuid(user);
        if (named && (!seen->gr_mem[0] || (qstrcmp(seen->gr_mem[0], named->pw_name) == 0 && !seen->gr_mem[1])))
            return std::pair { user, at.key() };
    }
    return std::nullopt;
}

// A group of this machine that holds a user besides `runner` and the superuser.
gid_t groupOfAnother(uid_t runner)
{
    gid_t found = 0;
    ::setpwent();
    while (const passwd *each = ::getpwent()) {
        if (each->pw_uid != runner && each->pw_uid != 0 && each->pw_gid != 0) {
            found = each->pw_gid;
            break;
        }
    }
    ::endpwent();
    return found;
}

void give(const QString &path, uid_t owner, unsigned mode, gid_t group = gid_t(-1))
{
    ASSERT_EQ(::lchown(QFile::encodeName(path).constData(), owner, group == gid_t(-1) ? owner : group), 0)
        << path.toStdString();
    if (!QFileInfo(path).isSymLink()) {
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
    }
}

QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// The shipped settings file, its server row naming the planter's server unless it is the
// `usersOwn` (the books kept beside it).
void plantSettings(const QString &path, bool usersOwn = false)
{
    ASSERT_TRUE(QFile::copy(QDir(paths::programFolder()).filePath(localsettings::FileName), path));
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    const auto file = db::Connection::openSqliteFile(path);
    if (!usersOwn)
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

// How the words of a start that takes a file for another user's, or for one open to others, end:
// the command that takes the others' right away from `judged` first, and never a remedy that
// throws the system database's users and companies away.
QString remedyOf(const QString &file, const QString &judged, bool othersWrite, bool systemDatabase)
{
    const QString folder = QFileInfo(file).absolutePath();
    QString move = judged != file ? u"Move it out of the folder %1."_s.arg(folder)
        : systemDatabase
        ? u"Move it aside (mv '%1' '%1.aside'): the next start then makes a new, empty system database, and the "
          u"users and companies of the old one stay in %1.aside."_s.arg(file)
        : u"Move it out of the folder %1: the next start then takes the settings shipped with the program."_s.arg(
              folder);
    if (othersWrite)
        move = u"Take away the others' right to write into it if it holds only what you put there: chmod go-w "
               u"'%1'. Otherwise, "_s.arg(judged)
            + move.front().toLower() + move.mid(1);
    return move
        + u" Start the program with a data folder of your own that other users cannot write into: several users "
          u"keep one set of books together on a database server, each with a data folder of their own."_s;
}

// In a data folder (the user's own, closed or open to all, or another user's), each file the start
// opens there, or beside which SQLite keeps its log, put there by another user or open to another
// user's writing: the start ends in words naming the file and what the user can do, and nothing of
// the folder changes (no settings copied into another user's folder, no header turned to the log,
// no -wal or -shm made). What another user put at the name the settings are first copied under is
// refused so too. The user's own files that no other user could have written into start and are
// closed to the user alone: a group's right to write counts only where the group holds another
// user, and nothing in a folder no other user may enter was written by another user.
TEST(StartupOwner, WhatAnotherUserCouldHavePutOrWrittenInTheDataFolderIsRefusedAndLeft)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the child becomes another user and the files are given to another, which only the "
                        "superuser can do";
    const char *settings = "The local settings file";
    const char *system = "The system database";
    const char *theirs = "The file %1 is another user's (uid 4321): the program never takes another user's file "
                         "for one of its own.";
    const char *open = "Other users can write into the file %1: what it holds may not be what you put there.";
    const std::optional<std::pair<uid_t, gid_t>> privateGrouped = userWithAPrivateGroup(User);
    if (!privateGrouped)
        std::cout << "[ NOTE     ] no user here has a group of its own: its cases are passed over" << std::endl;
    enum Plant { Nothing, Settings, SettingsLog, SettingsLink, SettingsPartial, SystemDatabase, DataFolderLink };
    // Who starts the program: the user, whose own group holds other users too, or a user whose own
    // group holds no one else.
    enum Runner { TheUser, PrivateGrouped };
    // The group of what is planted and of the data folder: the owner's own, or one holding another
    // user besides the runner.
    enum Group { OwnersOwn, Shared };
    const struct
    {
        const char *what;
        Runner runner;
        bool folderTheirs;
        unsigned folderMode;
        Plant plant;
        bool planterTheirs; // else the runner's own
        unsigned mode;
        Group group;
        const char *kind; // nullptr: the start goes on
        const char *problem; // %1 the file named
        bool othersWrite;
    } cases[] = {
        { "another user's settings file, open to everyone", TheUser, false, 0777, Settings, true, 0666, OwnersOwn,
          settings, theirs, false },
        { "another user's settings file, closed to others", TheUser, false, 0777, Settings, true, 0644, OwnersOwn,
          settings, theirs, false },
        { "the user's own settings file open to everyone's writing", TheUser, false, 0777, Settings, false, 0666,
          OwnersOwn, settings, open, true },
        { "the user's own settings file open to everyone's writing, in a folder anyone may enter", TheUser, false,
          0755, Settings, false, 0646, OwnersOwn, settings, open, true },
        { "the user's own settings file open to the writing of a group holding another user", TheUser, false, 0777,
          Settings, false, 0620, Shared, settings, open, true },
        { "the user's own settings file open to such a group's writing, in a folder anyone may enter", TheUser,
          false, 0755, Settings, false, 0664, Shared, settings, open, true },
        { "another user's log beside the user's own settings file", TheUser, false, 0777, SettingsLog, true, 0666,
          OwnersOwn, settings,
          "The file %1-wal is another user's (uid 4321): the program never takes another user's file for one "
          "of its own.",
          false },
        { "the user's own log beside the settings file, open to everyone's writing", TheUser, false, 0777,
          SettingsLog, false, 0666, OwnersOwn, settings, "Other users can write into the file %1-wal: what it "
          "holds may not be what you put there.", true },
        { "another user's link at the settings file's name, to the user's own file", TheUser, false, 0777,
          SettingsLink, true, 0777, OwnersOwn, settings,
          "%1 is a link another user put there (uid 4321): the program never follows it.", false },
        { "another user's file at the name the settings are first copied under", TheUser, false, 0777,
          SettingsPartial, true, 0600, OwnersOwn, settings,
          "The file %1.partial is another user's (uid 4321): the program never takes another user's file for "
          "one of its own.",
          false },
        { "another user's system database, its Admin without a password", TheUser, false, 0777, SystemDatabase,
          true, 0666, OwnersOwn, system, theirs, false },
        { "the user's own system database open to everyone's writing", TheUser, false, 0777, SystemDatabase, false,
          0666, OwnersOwn, system, open, true },
        { "another user's data folder", TheUser, true, 0777, Nothing, true, 0, OwnersOwn, nullptr, nullptr, false },
        { "the data folder another user's link to the user's own folder", TheUser, false, 0700, DataFolderLink, true,
          0, OwnersOwn, nullptr, nullptr, false },
        { "the user's own folder, open to all", TheUser, false, 0777, Nothing, false, 0, OwnersOwn, nullptr, nullptr,
          false },
        // Copied back under a umask of 002 into a folder no other user may enter: whatever group the
        // file has, no one else reaches it.
        { "the user's own settings file 0664 in a folder closed to others", TheUser, false, 0700, Settings, false,
          0664, Shared, nullptr, nullptr, false },
        { "the user's own settings file 0775 in a folder closed to others", TheUser, false, 0700, Settings, false,
          0775, Shared, nullptr, nullptr, false },
        { "the user's own system database 0660 in a folder closed to others", TheUser, false, 0700, SystemDatabase,
          false, 0660, Shared, nullptr, nullptr, false },
        // A user's private group, as a distribution gives every user, with a folder anyone may enter.
        { "the user's own settings file 0664 of the user's private group, folder 0775", PrivateGrouped, false, 0775,
          Settings, false, 0664, OwnersOwn, nullptr, nullptr, false },
        { "the user's own settings file 0775 of the user's private group, folder 0775", PrivateGrouped, false,
          0775, Settings, false, 0775, OwnersOwn, nullptr, nullptr, false },
        { "the user's own system database 0660 of the user's private group, folder 0775", PrivateGrouped, false,
          0775, SystemDatabase, false, 0660, OwnersOwn, nullptr, nullptr, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.runner == PrivateGrouped && !privateGrouped)
            continue;
        const uid_t runner = c.runner == TheUser ? User : privateGrouped->first;
        const gid_t runnersGroup = c.runner == TheUser ? User : privateGrouped->second;
        const uid_t planter = c.planterTheirs ? Them : runner;
        const gid_t group = c.group == Shared ? groupOfAnother(runner) : c.planterTheirs ? Them : runnersGroup;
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
            plantSettings(planted = settingsFile, !c.kind);
            break;
        case SettingsLog:
            plantSettings(settingsFile);
            give(settingsFile, runner, 0600, runnersGroup);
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
            give(own, runner, 0600, runnersGroup);
            ASSERT_TRUE(QFile::link(own, planted = settingsFile));
            break;
        }
        case SettingsPartial:
            plantSettings(planted = settingsFile + u".partial"_s);
            break;
        case SystemDatabase:
            plantSystemDatabase(planted = systemFile);
            break;
        case DataFolderLink:
            break;
        }
        if (!planted.isEmpty())
            give(planted, planter, c.mode, group);
        if (HasFatalFailure())
            return;
        const uid_t folderOwner = c.folderTheirs ? Them : runner;
        ASSERT_EQ(::chown(QFile::encodeName(data).constData(), folderOwner, c.folderTheirs ? Them : runnersGroup), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(data).constData(), c.folderMode), 0);
        if (c.plant == DataFolderLink) {
            ASSERT_TRUE(QFile::rename(data, root + u"/usersown"_s));
            ASSERT_TRUE(QFile::link(root + u"/usersown"_s, data));
            ASSERT_EQ(::lchown(QFile::encodeName(data).constData(), Them, Them), 0);
        }
        const QStringList before = entriesOf(data);
        const Seen plantedBefore = seen(planted);

        const test::ChildEnd end = test::runChild(u"start-as-the-user"_s,
                                                  { { u"PROGRAM"_s, program },
                                                    { u"DATA"_s, data },
                                                    { u"RUNNER_UID"_s, QString::number(runner) },
                                                    { u"RUNNER_GID"_s, QString::number(runnersGroup) } });
        ASSERT_FALSE(end.killed) << end.output.toStdString();
        ASSERT_EQ(end.exitCode, 0) << end.output.toStdString();
        const qsizetype from = end.output.indexOf(u"[words]"_s);
        const qsizetype to = end.output.indexOf(u"[end]"_s);
        ASSERT_TRUE(from >= 0 && to > from) << end.output.toStdString();
        const QString words = end.output.mid(from + 7, to - from - 7);
        const bool refused = c.kind || c.folderTheirs || c.plant == DataFolderLink;
        EXPECT_TRUE(end.output.contains(
            u"[result %1]"_s.arg(int(refused ? StartupResult::Failed : StartupResult::Ready))))
            << end.output.toStdString();
        if (!refused) {
            EXPECT_EQ(words, QString());
            // Taken as the user's, and closed to the user alone.
            if (!planted.isEmpty()) {
                EXPECT_EQ(seen(planted).mode, 0600u);
            }
            continue;
        }
        const QString ownFolder = u" Start the program with a data folder of your own that other users cannot write "
                                  u"into: several users keep one set of books together on a database server, each "
                                  u"with a data folder of their own."_s;
        if (c.plant == SettingsPartial) {
            EXPECT_EQ(words,
                      u"The local settings file cannot be copied into the data folder %1.\n"_s.arg(data)
                          + QString::fromLatin1(c.problem).arg(settingsFile)
                          + u"\nThe file was left as it was.\nMove it out of the folder %1: the start copies the "
                            u"settings under that name first."_s.arg(data)
                          + ownFolder);
        } else if (c.plant == DataFolderLink) {
            EXPECT_EQ(words,
                      u"The data folder %1 is reached through a link another user put there (uid 4321): the program "
                      u"never follows it."_s.arg(data)
                          + ownFolder);
        } else if (c.kind) {
            const QString named = c.plant == SystemDatabase ? systemFile : settingsFile;
            const QString judged = c.plant == SettingsLog ? settingsFile + u"-wal"_s : named;
            EXPECT_EQ(words,
                      QLatin1String(c.kind) + u" cannot be opened.\n"_s
                          + QString::fromLatin1(c.problem).arg(named) + u"\nThe file was left as it was.\n"_s
                          + remedyOf(named, judged, c.othersWrite, c.plant == SystemDatabase));
        } else {
            EXPECT_EQ(words,
                      u"The data folder %1 is another user's (uid 4321): the program keeps the user's settings "
                      u"and books only in a folder of the user's own."_s.arg(data)
                          + ownFolder);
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
// another owner; a share showing every file 0777, also as one other owner), the files the start
// made show the mount's owner and modes: a second start there takes them as the user's, as the
// first did, whether the superuser starts the program or a user, to whom the disk gives files of
// another owner (exFAT by default gives every file the superuser's, the one-owner share its
// owner's) whose modes the user cannot change.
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
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    ASSERT_EQ(::chmod(QFile::encodeName(base.path()).constData(), 0755), 0);
    const QString program = base.path() + u"/program"_s;
    ASSERT_TRUE(QDir().mkdir(program));
    ASSERT_TRUE(QFile::copy(QDir(paths::programFolder()).filePath(localsettings::FileName),
                            program + u"/"_s + localsettings::FileName));
    give(program + u"/"_s + localsettings::FileName, 0, 0644);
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
        // The user's data folder, where the disk lets the user write.
        const QString users = disk.folder + u"/users"_s;
        ASSERT_TRUE(QDir().mkdir(users));
        ::chown(QFile::encodeName(users).constData(), User, User);
        struct stat made {};
        ASSERT_EQ(::stat(QFile::encodeName(users).constData(), &made), 0);
        if (made.st_uid != User && (made.st_mode & S_IWOTH) == 0)
            continue;
        SCOPED_TRACE("started by a user");
        for (const char *start : { "first", "second" }) {
            SCOPED_TRACE(start);
            const test::ChildEnd end = test::runChild(u"start-as-the-user"_s,
                                                      { { u"PROGRAM"_s, program },
                                                        { u"DATA"_s, users },
                                                        { u"RUNNER_UID"_s, QString::number(User) },
                                                        { u"RUNNER_GID"_s, QString::number(User) } });
            ASSERT_FALSE(end.killed) << end.output.toStdString();
            EXPECT_TRUE(end.output.contains(u"[result %1]\n[words][end]"_s.arg(int(StartupResult::Ready))))
                << end.output.toStdString();
        }
        EXPECT_TRUE(QFileInfo::exists(users + u"/ZENK.db"_s));
    }
}

} // namespace startupowner
