// Every way the file layer makes, opens, removes or trusts a file or folder by a name, met with
// what another user put at that name in a folder anyone may write into (not sticky): their link to
// a file or folder of the user's, their named pipe, their file anyone may write, their folder. Each
// is refused, in words naming it where the door gives words, and left as it was; nothing is
// followed into the user's own files, and nothing waits on the pipe. Run by the user (uid 65534)
// in a child process, the planted things being uid 4321's.

#include "platform/db/files.h"
#include "platform/db/workfile.h"
#include "tests/support/childprocess.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace vantrel;
using namespace Qt::StringLiterals;

// Named apart: the test program is built as one unit of several files.
namespace doorstest {

constexpr uid_t Them = 4321;
constexpr uid_t User = 65534;

// A process number no process has: a note of it was left by a writer that ended.
constexpr char Ended[] = "99999999";

bool becomeTheUser()
{
    return ::geteuid() != 0 || (::setgid(User) == 0 && ::setuid(User) == 0);
}

// As the user: the door DOOR at TARGET (SOURCE the file copied), the data folder being
// VANTREL_HOME. Prints the door's words in brackets; ends 0 where the door went through, 1 where
// it refused.
const test::ChildRegistration doorAsTheUser("door-as-the-user", [] {
    if (!becomeTheUser())
        return 3;
    const QString door = qEnvironmentVariable("DOOR");
    const QString target = qEnvironmentVariable("TARGET");
    QString words;
    bool through = false;
    if (door == u"copy"_s) {
        words = files::copyPrivately(qEnvironmentVariable("SOURCE"), target);
        through = words.isEmpty();
    } else if (door == u"create"_s) {
        through = files::createPrivateFile(target);
    } else if (door == u"write"_s) {
        // What is put at the name between the door's look and its open.
        const QString between = qEnvironmentVariable("BETWEEN");
        if (!between.isEmpty()) {
            files::setBetweenLookAndOpen([&](const QString &file) {
                const QByteArray name = QFile::encodeName(file);
                if (between == u"link"_s)
                    ::symlink(QFile::encodeName(qEnvironmentVariable("SOURCE")).constData(), name.constData());
                else
                    ::mkfifo(name.constData(), 0666);
            });
        }
        files::PrivateFile file;
        words = file.open(target);
        through = words.isEmpty() && file.write("WRITTEN") && file.close();
    } else if (door == u"remove"_s) {
        files::removeUnfinishedDatabase(target);
        through = !QFileInfo::exists(target) && !QFileInfo(target).isSymLink();
    } else if (door == u"folder"_s) {
        words = files::makeOwnFolder(target);
        through = words.isEmpty();
    } else if (door == u"note"_s) {
        const files::PartialFileNote note(QDir(target).filePath(u"x.1.2.partial"_s));
        words = note.refusal();
        through = words.isEmpty();
    } else if (door == u"work"_s) {
        const files::WorkFile work(target);
        words = work.refusal();
        through = work.isOpen();
    } else if (door == u"placed"_s) {
        // The file NAME written in the folder TARGET through its work file.
        files::WorkFile work(target);
        words = work.refusal();
        through = work.isOpen() && ::write(work.descriptor(), "WRITTEN", 7) == 7
            && work.placeAt(QDir(target).filePath(qEnvironmentVariable("NAME")));
        if (!work.isOpen())
            std::printf("(%s)\n", std::strerror(errno));
    } else if (door == u"notes"_s) {
        files::removeAbandonedPartials();
        through = !QFileInfo::exists(qEnvironmentVariable("SOURCE"));
    } else {
        return 4;
    }
    std::printf("[%s]\n", qPrintable(words));
    return through ? 0 : 1;
});

struct Entry
{
    bool there = false;
    mode_t type = 0;
    uid_t owner = 0;
    unsigned mode = 0;
    QByteArray content; // a file's bytes, a link's target, a folder's names
    bool operator==(const Entry &) const = default;
};

std::ostream &operator<<(std::ostream &out, const Entry &entry)
{
    return out << (entry.there ? "" : "nothing, ") << "type " << std::oct << entry.type << ", owner " << std::dec
               << entry.owner << ", mode " << std::oct << entry.mode << std::dec << ", \""
               << entry.content.toStdString() << "\"";
}

Entry entryAt(const QString &path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    Entry entry { true, info.st_mode & S_IFMT, info.st_uid, unsigned(info.st_mode & 07777), {} };
    if (S_ISLNK(info.st_mode)) {
        entry.content = QFile::encodeName(QFileInfo(path).symLinkTarget());
    } else if (S_ISREG(info.st_mode)) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            entry.content = file.readAll();
    } else if (S_ISDIR(info.st_mode)) {
        const QStringList names = QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        entry.content = names.join(u',').toUtf8();
    }
    return entry;
}

void own(const QString &path, uid_t owner, unsigned mode)
{
    ASSERT_EQ(::lchown(QFile::encodeName(path).constData(), owner, owner), 0);
    if (!QFileInfo(path).isSymLink()) {
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
    }
}

void write(const QString &path, const QByteArray &content, uid_t owner, unsigned mode)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
    file.close();
    own(path, owner, mode);
}

// What another user puts at a name.
enum class Planted { Link, Pipe, File, Folder };

const char *nameOf(Planted planted)
{
    switch (planted) {
    case Planted::Link:
        return "their link to the user's own";
    case Planted::Pipe:
        return "their named pipe";
    case Planted::File:
        return "their file anyone may write";
    case Planted::Folder:
        return "their folder anyone may write into";
    }
    return "";
}

// Puts another user's `planted` at `path`; a link leads to `linked`.
void plant(const QString &path, Planted planted, const QString &linked)
{
    const QByteArray name = QFile::encodeName(path);
    switch (planted) {
    case Planted::Link:
        ASSERT_EQ(::symlink(QFile::encodeName(linked).constData(), name.constData()), 0);
        own(path, Them, 0);
        break;
    case Planted::Pipe:
        ASSERT_EQ(::mkfifo(name.constData(), 0666), 0);
        own(path, Them, 0666);
        break;
    case Planted::File:
        write(path, "THEIRS", Them, 0666);
        break;
    case Planted::Folder:
        ASSERT_TRUE(QDir().mkdir(path));
        write(path + u"/theirs"_s, "THEIRS", Them, 0666);
        own(path, Them, 0777);
        break;
    }
}

class Doors : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "the files are given to other users, which only the superuser can do";
        ASSERT_TRUE(m_dir.isValid());
        m_folder = QFileInfo(m_dir.path()).canonicalFilePath();
        ASSERT_EQ(::chmod(QFile::encodeName(m_folder).constData(), 0777), 0);
        // The user's own file and folder, which another user's link leads to.
        write(path(u"users.txt"_s), "USERS", User, 0644);
        ASSERT_TRUE(QDir().mkdir(path(u"users"_s)));
        write(path(u"users/kept.txt"_s), "USERS", User, 0644);
        own(path(u"users"_s), User, 0700);
    }

    QString path(const QString &name) const { return m_folder + u'/' + name; }

    // Everything in the folder, as it is.
    QMap<QString, Entry> everything() const
    {
        QMap<QString, Entry> seen;
        QDirIterator each(m_folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                          QDirIterator::Subdirectories);
        while (each.hasNext()) {
            const QString at = each.next();
            seen.insert(at.mid(m_folder.size() + 1), entryAt(at));
        }
        return seen;
    }

    QTemporaryDir m_dir;
    QString m_folder;
};

// Each door of the file layer that makes, writes, removes or uses a name, with each thing another
// user may put there: refused, in words naming the name, and everything in the folder (the planted
// thing, the user's own file and folder its link leads to) left as it was.
TEST_F(Doors, WhatAnotherUserPutsAtANameIsRefusedInWordsAndLeftAsItWas)
{
    const struct
    {
        const char *what;
        const char *door;
        const char *name;
        bool words; // whether the door gives words
        bool folderLinked; // whether a link leads to the user's folder rather than file
    } doors[] = {
        { "the private copy (a restore's staged copy, the settings file's first copy)", "copy", "staged", true, false },
        { "a file made private (a database made anew)", "create", "made.db", false, false },
        { "a file written through its one descriptor (the import log, a download, a note's draft)", "write",
          "Importinfo.Txt", true, false },
        { "a leftover of a database file removed before it is made again", "remove", "ZENKSYSTEMINFO.db.partial",
          false, false },
        { "a folder of the program's own (the notes, the claims)", "folder", "Unfinished", true, true },
        { "a note of unfinished work, written in the notes' folder", "note", "Unfinished", true, true },
        { "a work file (every output), noted in the notes' folder", "work", "Unfinished", true, true },
    };
    for (const auto &door : doors) {
        SCOPED_TRACE(door.what);
        for (const Planted planted : { Planted::Link, Planted::Pipe, Planted::File, Planted::Folder }) {
            SCOPED_TRACE(nameOf(planted));
            const QString name = QString::fromLatin1(door.name);
            const bool note = qstrcmp(door.door, "note") == 0;
            const bool work = qstrcmp(door.door, "work") == 0;
            const QString target = path(name);
            // A note is written in the data folder's notes, a work file in a folder of the user's.
            const QString at = note ? m_folder : work ? path(u"users"_s) : target;
            plant(target, planted, path(door.folderLinked ? u"users"_s : u"users.txt"_s));
            const QMap<QString, Entry> before = everything();
            const test::ChildEnd end = test::runChild(u"door-as-the-user"_s,
                                                      { { u"DOOR"_s, QString::fromLatin1(door.door) },
                                                        { u"TARGET"_s, at },
                                                        { u"SOURCE"_s, path(u"users.txt"_s) },
                                                        { u"VANTREL_HOME"_s, m_folder } },
                                                      std::chrono::minutes(1));
            ASSERT_FALSE(end.killed) << "it waited on the pipe";
            EXPECT_EQ(end.exitCode, 1) << end.output.toStdString();
            if (door.words) {
                EXPECT_TRUE(end.output.contains(u"["_s)) << end.output.toStdString();
                EXPECT_TRUE(end.output.contains(target)) << "the words name it: " << end.output.toStdString();
            }
            // A folder of the program's own that another user put there is named as theirs.
            if (door.folderLinked && planted == Planted::Folder) {
                EXPECT_TRUE(
                    end.output.contains(u"[The folder %1 cannot be used: it is another user's folder.]"_s.arg(target)))
                    << end.output.toStdString();
            }
            EXPECT_EQ(everything(), before) << "everything left as it was";
            QFile::remove(target);
            QDir(target).removeRecursively();
        }
    }
}

// A file written through its one descriptor, its name free when the door looks at it: a link to
// the user's own file, or a named pipe, put there before the door opens it is met by the open
// itself, refused at once in words naming it, never followed nor waited on, and left as it was.
TEST_F(Doors, WhatIsPutAtANameBetweenTheLookAndTheOpenIsRefusedAtOnce)
{
    const QString target = path(u"Importinfo.Txt"_s);
    const struct
    {
        const char *what;
        const char *between;
        QString words;
    } cases[] = {
        { "a link", "link", u"[The file %1 cannot be written: it is a link.]"_s.arg(target) },
        { "a named pipe", "pipe", u"[%1 is a named pipe, not a plain file.]"_s.arg(target) },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray users = entryAt(path(u"users.txt"_s)).content;
        const test::ChildEnd end = test::runChild(u"door-as-the-user"_s,
                                                  { { u"DOOR"_s, u"write"_s },
                                                    { u"TARGET"_s, target },
                                                    { u"BETWEEN"_s, QString::fromLatin1(c.between) },
                                                    { u"SOURCE"_s, path(u"users.txt"_s) },
                                                    { u"VANTREL_HOME"_s, m_folder } },
                                                  std::chrono::minutes(1));
        ASSERT_FALSE(end.killed) << "it waited on the pipe";
        EXPECT_EQ(end.exitCode, 1) << end.output.toStdString();
        EXPECT_TRUE(end.output.contains(c.words)) << end.output.toStdString();
        EXPECT_EQ(entryAt(path(u"users.txt"_s)).content, users) << "nothing written through the link";
        EXPECT_EQ(entryAt(target).type, qstrcmp(c.between, "link") == 0 ? mode_t(S_IFLNK) : mode_t(S_IFIFO));
        QFile::remove(target);
    }
}

// The folder a file is written in, reached through what stands at "in" in a folder anyone may write
// into; a path judged before another user put their link there. Every link is judged where the
// folder is opened, by the same walk: another user's link, wherever on the way (the folder's own
// name, a folder above it, behind the user's own link), is refused in words naming it and nothing
// is written through it; the user's own and the superuser's are followed as the system follows
// them, ".." after a link going up from the folder the link led to; links that go round reach
// nothing.
TEST_F(Doors, AFolderIsOpenedByTheWalkThatJudgesEveryLinkOnItsWay)
{
    // The user's data folder, where the work files' notes go, apart from the folder looked at.
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    own(home.path(), User, 0700);
    ASSERT_TRUE(QDir().mkdir(path(u"users/sub"_s)));
    own(path(u"users/sub"_s), User, 0700);
    write(path(u"users/tb.pdf"_s), "USERS", User, 0644);
    const auto link = [&](const QString &name, const QString &to, uid_t owner) {
        ASSERT_EQ(::symlink(QFile::encodeName(to).constData(), QFile::encodeName(path(name)).constData()), 0);
        ASSERT_EQ(::lchown(QFile::encodeName(path(name)).constData(), owner, owner), 0);
    };
    const struct
    {
        const char *what;
        std::function<void()> swap; // what is put at "in" once the path was judged
        const char *folder; // the folder the file is written in
        const char *refusedLink; // the link named in the refusal; none where it is written
        const char *written; // where the file lands, where it is written
    } cases[] = {
        { "another user's link in place of the folder", [&] { link(u"in"_s, path(u"users"_s), Them); }, "in", "in",
          nullptr },
        { "another user's link in place of a folder above it", [&] { link(u"in"_s, path(u"users"_s), Them); },
          "in/sub", "in", nullptr },
        { "another user's link behind the user's own",
          [&] {
              link(u"in"_s, u"hop"_s, User);
              link(u"hop"_s, path(u"users"_s), Them);
          },
          "in", "hop", nullptr },
        { "the user's own link, going down and up", [&] { link(u"in"_s, u"users/sub/.."_s, User); }, "in", nullptr,
          "users/tb.pdf" },
        { "the superuser's link", [&] { link(u"in"_s, path(u"users/sub"_s), 0); }, "in", nullptr, "users/sub/tb.pdf" },
        { "the user's own link with \"..\" after it", [&] { link(u"in"_s, path(u"users/sub"_s), User); }, "in/..",
          nullptr, "users/tb.pdf" },
        { "the user's own links going round",
          [&] {
              link(u"in"_s, u"hop"_s, User);
              link(u"hop"_s, u"in"_s, User);
          },
          "in", nullptr, nullptr },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = path(QString::fromLatin1(c.folder));
        // Judged while "in" is the user's own folder, with the folder below it.
        ASSERT_TRUE(QDir().mkpath(path(u"in/sub"_s)));
        own(path(u"in/sub"_s), User, 0700);
        own(path(u"in"_s), User, 0700);
        EXPECT_EQ(files::anotherUsersLink(folder + u"/tb.pdf"_s), QString());
        ASSERT_TRUE(QDir(path(u"in"_s)).removeRecursively());
        c.swap();
        if (HasFatalFailure())
            return;
        const QMap<QString, Entry> before = everything();
        const test::ChildEnd end = test::runChild(u"door-as-the-user"_s,
                                                  { { u"DOOR"_s, u"placed"_s },
                                                    { u"TARGET"_s, folder },
                                                    { u"NAME"_s, u"tb.pdf"_s },
                                                    { u"VANTREL_HOME"_s, home.path() } },
                                                  std::chrono::minutes(1));
        ASSERT_FALSE(end.killed);
        QMap<QString, Entry> after = everything();
        if (c.written) {
            EXPECT_EQ(end.exitCode, 0) << end.output.toStdString();
            const QString written = QString::fromLatin1(c.written);
            const auto folderOf = [](const QString &name) { return name.section(u'/', 0, -2); };
            EXPECT_EQ(after.take(written).content, "WRITTEN");
            // The folder written in names the file now, whatever it named before.
            QMap<QString, Entry> beside = before;
            beside.remove(written);
            beside.remove(folderOf(written));
            after.remove(folderOf(written));
            EXPECT_EQ(after, beside) << "nothing else written";
        } else {
            EXPECT_EQ(end.exitCode, 1) << end.output.toStdString();
            if (c.refusedLink) {
                const QString named = path(QString::fromLatin1(c.refusedLink));
                EXPECT_TRUE(end.output.contains(u"[The folder %1 cannot be used: %2 is another user's link.]"_s.arg(
                    folder, named)))
                    << end.output.toStdString();
            } else {
                EXPECT_TRUE(end.output.contains(QString::fromLocal8Bit(std::strerror(ELOOP))))
                    << end.output.toStdString();
            }
            EXPECT_EQ(after, before) << "nothing written, everything left as it was";
        }
        QFile::remove(path(u"in"_s));
        QFile::remove(path(u"hop"_s));
        write(path(u"users/tb.pdf"_s), "USERS", User, 0644);
        QFile::remove(path(u"users/sub/tb.pdf"_s));
    }
}

// The notes of unfinished work are obeyed only where they are the user's own, in a notes' folder
// of the user's own, and only for the names the program gives what it writes. Another user's
// folder at the notes' name (or their link to a folder of the user's) holding notes that name the
// user's partial files and folder, the user's own notes naming files the program never writes,
// and a note naming another user's scratch file: a start removes none of them. The user's own
// note of the user's own scratch file is obeyed.
TEST_F(Doors, ANoteIsObeyedOnlyWhereItIsTheUsersOwnAndNamesThePartialsOfTheProgram)
{
    const QString scratch = path(u"backup.%1.1.partial"_s.arg(QString::fromLatin1(Ended)));
    const QStringList usersFiles = { u"keep.partial"_s, u"keep.partial-wal"_s, u"keep.txt"_s,
                                     u"keep.9.restore.partial.txt"_s };
    const auto makeUsersFiles = [&] {
        for (const QString &file : usersFiles)
            write(path(file), "USERS", User, 0600);
        ASSERT_TRUE(QDir().mkpath(path(u"work.partial"_s)));
        write(path(u"work.partial/content"_s), "USERS", User, 0600);
        own(path(u"work.partial"_s), User, 0700);
    };
    // The notes, each naming one of `named`, in `folder`, of `owner`.
    const auto note = [&](const QString &folder, const QStringList &named, uid_t owner) {
        int n = 0;
        for (const QString &each : named)
            write(folder + u"/%1-%2"_s.arg(QString::fromLatin1(Ended)).arg(++n), QFile::encodeName(path(each)), owner,
                  0644);
    };
    const QStringList partials = { u"keep.partial"_s, u"keep.partial-wal"_s, u"work.partial"_s };
    // A scratch file's name outside the data folder, of a writer that ended.
    const QString elsewhere = path(u"elsewhere/x.%1.45.partial"_s.arg(QString::fromLatin1(Ended)));
    const struct
    {
        const char *what;
        std::function<void()> arrange;
        bool scratchGoes;
    } cases[] = {
        { "another user's notes' folder, naming the user's partial files and folder",
          [&] {
              ASSERT_TRUE(QDir().mkdir(path(u"Unfinished"_s)));
              note(path(u"Unfinished"_s), partials, Them);
              own(path(u"Unfinished"_s), Them, 0777);
          },
          false },
        { "another user's link to a folder of the user's, holding notes that name them",
          [&] {
              ASSERT_TRUE(QDir().mkdir(path(u"notes"_s)));
              note(path(u"notes"_s), partials + QStringList { scratch.mid(m_folder.size() + 1) }, User);
              own(path(u"notes"_s), User, 0700);
              ASSERT_EQ(::symlink(QFile::encodeName(path(u"notes"_s)).constData(),
                                  QFile::encodeName(path(u"Unfinished"_s)).constData()),
                        0);
              own(path(u"Unfinished"_s), Them, 0);
          },
          false },
        { "another user's notes in the user's own folder", [&] {
              ASSERT_TRUE(QDir().mkdir(path(u"Unfinished"_s)));
              note(path(u"Unfinished"_s), partials + QStringList { scratch.mid(m_folder.size() + 1) }, Them);
              own(path(u"Unfinished"_s), User, 0700);
          },
          false },
        { "the user's own notes naming what the program never writes, or a scratch file's name elsewhere", [&] {
              ASSERT_TRUE(QDir().mkdir(path(u"Unfinished"_s)));
              note(path(u"Unfinished"_s),
                   partials
                       + QStringList { u"keep.txt"_s, u"keep.9.restore.partial.txt"_s,
                                       elsewhere.mid(m_folder.size() + 1) },
                   User);
              own(path(u"Unfinished"_s), User, 0700);
          },
          false },
        { "the user's own note of the user's own scratch file", [&] {
              ASSERT_TRUE(QDir().mkdir(path(u"Unfinished"_s)));
              note(path(u"Unfinished"_s), { scratch.mid(m_folder.size() + 1) }, User);
              own(path(u"Unfinished"_s), User, 0700);
          },
          true },
        // Left open to its group and others before: it is closed again, the user's alone.
        { "the user's own note of the user's own scratch file, the notes' folder 0775", [&] {
              ASSERT_TRUE(QDir().mkdir(path(u"Unfinished"_s)));
              note(path(u"Unfinished"_s), { scratch.mid(m_folder.size() + 1) }, User);
              own(path(u"Unfinished"_s), User, 0775);
          },
          true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        makeUsersFiles();
        write(scratch, "USERS", User, 0600);
        ASSERT_TRUE(QDir().mkpath(path(u"elsewhere"_s)));
        write(elsewhere, "USERS", User, 0600);
        own(path(u"elsewhere"_s), User, 0700);
        c.arrange();
        if (HasFatalFailure())
            return;
        const QMap<QString, Entry> before = everything();
        const test::ChildEnd end = test::runChild(u"door-as-the-user"_s,
                                                  { { u"DOOR"_s, u"notes"_s },
                                                    { u"SOURCE"_s, scratch },
                                                    { u"VANTREL_HOME"_s, m_folder } },
                                                  std::chrono::minutes(1));
        ASSERT_FALSE(end.killed);
        EXPECT_EQ(end.exitCode, c.scratchGoes ? 0 : 1) << end.output.toStdString();
        const QMap<QString, Entry> after = everything();
        for (const QString &file : usersFiles
                 + QStringList { u"work.partial"_s, u"work.partial/content"_s, elsewhere.mid(m_folder.size() + 1) })
            EXPECT_EQ(after.value(file), before.value(file)) << qPrintable(file) << " left as it was";
        if (c.scratchGoes) {
            EXPECT_EQ(after.value(u"Unfinished"_s).mode, 0700u) << "the notes' folder is the user's alone";
        }
        if (!c.scratchGoes) {
            // The user's own notes of ended writers go, obeyed or not.
            const auto besideTheNotes = [](QMap<QString, Entry> seen) {
                seen.removeIf([](const auto &each) { return each.key().startsWith(u"Unfinished/"_s); });
                seen.remove(u"Unfinished"_s);
                return seen;
            };
            EXPECT_EQ(besideTheNotes(after), besideTheNotes(before)) << "nothing obeyed, nothing removed";
        }
        QFile::remove(path(u"Unfinished"_s));
        QDir(path(u"Unfinished"_s)).removeRecursively();
        QDir(path(u"notes"_s)).removeRecursively();
        QDir(path(u"work.partial"_s)).removeRecursively();
        QDir(path(u"elsewhere"_s)).removeRecursively();
    }
}

} // namespace doorstest
