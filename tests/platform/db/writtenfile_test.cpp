// The file a write at a path reaches, every link on the way followed as the system follows
// them: the one name a writer of a user's path opens.

#include "platform/db/files.h"
#include "platform/db/workfile.h"
#include "tests/support/childprocess.h"
#include "tests/support/fixedmodes.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QTemporaryDir>
#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <algorithm>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace vantrel;
using namespace Qt::StringLiterals;

namespace {

// A link at `at` naming `named`, as written (a relative name stays relative).
void makeLink(const QString &named, const QString &at)
{
    ASSERT_EQ(::symlink(QFile::encodeName(named).constData(), QFile::encodeName(at).constData()), 0)
        << at.toStdString();
}

QByteArray contentOf(const QString &file)
{
    QFile read(file);
    return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray();
}

// A data folder holding books.db and "sub", a link to a folder elsewhere ("outside/deep") in
// which "x.pdf" is a link by a relative name through ".." to "books.db": the system reaches
// "outside/books.db" from "data/sub/x.pdf", while the names taken as text ("data/sub/../
// books.db") are the books.
TEST(WrittenFile, IsTheFileTheSystemReachesThroughEveryLink)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir top(QFileInfo(dir.path()).canonicalFilePath());
    ASSERT_TRUE(top.mkpath(u"data"_s) && top.mkpath(u"outside/deep"_s));
    const QString data = top.filePath(u"data"_s);
    const QString books = top.filePath(u"data/books.db"_s);
    {
        QFile file(books);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("BOOKS");
    }
    makeLink(top.filePath(u"outside/deep"_s), top.filePath(u"data/sub"_s));
    makeLink(u"../books.db"_s, top.filePath(u"outside/deep/x.pdf"_s));
    makeLink(u"sub/x.pdf"_s, top.filePath(u"data/chain.prn"_s));
    makeLink(top.filePath(u"outside/new.pdf"_s), top.filePath(u"data/dangling.pdf"_s));
    makeLink(u"nofolder/../books.db"_s, top.filePath(u"data/upmissing.pdf"_s));
    makeLink(u"loop2"_s, top.filePath(u"data/loop1"_s));
    makeLink(u"loop1"_s, top.filePath(u"data/loop2"_s));

    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(data));
    const struct
    {
        const char *what;
        QString path;
        QString written; // empty: none
        int error = 0;
    } cases[] = {
        { "a plain name", top.filePath(u"data/report.pdf"_s), top.filePath(u"data/report.pdf"_s) },
        { "a name relative to the current folder", u"report.pdf"_s, top.filePath(u"data/report.pdf"_s) },
        { "a name in a folder reached by a link", top.filePath(u"data/sub/new.pdf"_s),
          top.filePath(u"outside/deep/new.pdf"_s) },
        { "a link through \"..\" in a folder reached by a link", top.filePath(u"data/sub/x.pdf"_s),
          top.filePath(u"outside/books.db"_s) },
        { "a link naming that link", top.filePath(u"data/chain.prn"_s), top.filePath(u"outside/books.db"_s) },
        { "a link naming nothing yet", top.filePath(u"data/dangling.pdf"_s),
          top.filePath(u"outside/new.pdf"_s) },
        { "a name in a folder not there", top.filePath(u"data/nofolder/tb.Html"_s),
          top.filePath(u"data/nofolder/tb.Html"_s) },
        { "a link through \"..\" past a folder not there", top.filePath(u"data/upmissing.pdf"_s), {},
          ENOENT },
        { "links that go round", top.filePath(u"data/loop1"_s), {}, ELOOP },
        { "a folder's own name", top.filePath(u"data/.."_s), {}, EISDIR },
        { "no name", QString(), {}, ENOENT },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        errno = 0;
        EXPECT_EQ(files::writtenFile(c.path), c.written);
        if (c.written.isEmpty()) {
            EXPECT_EQ(errno, c.error);
        }
    }
    ASSERT_TRUE(QDir::setCurrent(previous));

    // Written at that name, the file lands where the system reaches; the books and the link
    // stay as they were.
    QSaveFile file(files::writtenFile(top.filePath(u"data/sub/x.pdf"_s)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF");
    ASSERT_TRUE(file.commit());
    EXPECT_EQ(contentOf(top.filePath(u"outside/books.db"_s)), "%PDF");
    EXPECT_EQ(contentOf(books), "BOOKS");
    EXPECT_TRUE(QFileInfo(top.filePath(u"outside/deep/x.pdf"_s)).isSymLink());
}

// The mode bits of what `path` names, itself, not what a link there reaches.
unsigned modeOf(const QString &path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? unsigned(info.st_mode & 07777) : 0;
}

quint64 nodeOf(const QString &path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? quint64(info.st_ino) : 0;
}

// A work file is made in a folder of its own, its owner's alone, inside the folder of the file it
// becomes, and given the final name over whatever entry is there through the descriptors it was
// made with: its private folder taken away and a folder holding a link put in its place changes
// nothing; a file another process put in its place is never named; a plain file replaced keeps
// its mode, a link replaced or a new name is its owner's alone; one not named goes with its folder.
TEST(WorkFile, IsMadeInAPrivateFolderAndPlacedThroughItsDescriptors)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir folder(QFileInfo(dir.path()).canonicalFilePath());
    const QString books = folder.filePath(u"books.db"_s);
    const QString out = folder.filePath(u"out.pdf"_s);
    {
        QFile file(books);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("BOOKS");
    }
    const auto entries = [&folder] {
        return folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    };
    const auto write = [](files::WorkFile &work, const QByteArray &bytes) {
        ASSERT_EQ(::write(work.descriptor(), bytes.constData(), size_t(bytes.size())), bytes.size());
    };
    makeLink(books, out);
    {
        files::WorkFile work(folder.path());
        ASSERT_TRUE(work.isOpen());
        EXPECT_EQ(QFileInfo(work.privateFolder()).absolutePath(), folder.path());
        EXPECT_EQ(QFileInfo(work.name()).absolutePath(), work.privateFolder());
        EXPECT_LE(QFileInfo(work.privateFolder()).fileName().size(), 30) << "short whatever the final name";
        EXPECT_TRUE(QFileInfo(work.privateFolder()).isDir());
        EXPECT_EQ(modeOf(work.privateFolder()), 0700u);
        EXPECT_EQ(modeOf(work.name()), 0600u);
        write(work, "%PDF");
        ASSERT_TRUE(work.placeAt(out));
    }
    EXPECT_FALSE(QFileInfo(out).isSymLink()) << "the link is replaced, never followed";
    EXPECT_EQ(contentOf(out), "%PDF");
    EXPECT_EQ(modeOf(out), 0600u) << "a link replaced gives no mode";
    EXPECT_EQ(contentOf(books), "BOOKS");
    EXPECT_EQ(entries(), (QStringList { u"books.db"_s, u"out.pdf"_s })) << "the private folder goes";

    // Another user may rename what stands in the folder: the private folder taken away and a
    // folder put at its name, holding a link and a hard link to the books at the file's name.
    const QString elsewhere = folder.filePath(u"elsewhere"_s);
    for (const bool hard : { false, true }) {
        SCOPED_TRACE(hard ? "a hard link" : "a link");
        QString taken;
        {
            files::WorkFile work(folder.path());
            ASSERT_TRUE(work.isOpen());
            write(work, "%PDF again");
            taken = work.privateFolder();
            ASSERT_TRUE(QDir().rename(taken, elsewhere));
            ASSERT_TRUE(QDir().mkdir(taken));
            if (hard)
                ASSERT_EQ(::link(QFile::encodeName(books).constData(), QFile::encodeName(work.name()).constData()), 0);
            else
                makeLink(books, work.name());
            ASSERT_TRUE(work.placeAt(out));
        }
        EXPECT_EQ(contentOf(out), "%PDF again");
        EXPECT_NE(nodeOf(out), nodeOf(books));
        EXPECT_EQ(contentOf(books), "BOOKS");
        EXPECT_TRUE(QFileInfo::exists(taken + u"/content"_s) || QFileInfo(taken + u"/content"_s).isSymLink())
            << "what the other put there is theirs, left as it is";
        ASSERT_TRUE(QDir(taken).removeRecursively() && QDir(elsewhere).removeRecursively());
    }

    // The work file itself swapped (a process of the same user can): the file that took its
    // place is never named, the file of the name stays.
    {
        files::WorkFile work(folder.path());
        ASSERT_TRUE(work.isOpen());
        write(work, "%PDF third");
        ASSERT_TRUE(QFile::remove(work.name()));
        ASSERT_EQ(::link(QFile::encodeName(books).constData(), QFile::encodeName(work.name()).constData()), 0);
        errno = 0;
        EXPECT_FALSE(work.placeAt(out));
        EXPECT_EQ(errno, ESTALE);
        QFile::remove(work.name());
    }
    EXPECT_EQ(contentOf(out), "%PDF again");
    EXPECT_EQ(contentOf(books), "BOOKS");

    // A plain file of the user's own replaced keeps its mode; another user's file at the name
    // gives the mode of a new file; a name that must be new is refused where one stands and made
    // its owner's alone where none does.
    const struct
    {
        const char *what;
        unsigned before; // 0: nothing at the name
        bool replace;
        bool placed;
        unsigned after;
        bool anothers = false; // the file at the name another user's
    } cases[] = {
        { "a file read by others replaced", 0644, true, true, 0644 },
        { "a file of its group replaced", 0660, true, true, 0660 },
        { "another user's file anyone may read and write replaced", 0666, true, true, 0600, true },
        { "another user's file its group reads replaced", 0640, true, true, 0600, true },
        { "a new file", 0, true, true, 0600 },
        { "a new name that stands", 0644, false, false, 0644 },
        { "a new name", 0, false, true, 0600 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(out);
        if (c.before != 0) {
            QFile made(out);
            ASSERT_TRUE(made.open(QIODevice::WriteOnly));
            made.write("EARLIER");
            made.close();
            ASSERT_EQ(::chmod(QFile::encodeName(out).constData(), c.before), 0);
            if (c.anothers) {
                ASSERT_EQ(::chown(QFile::encodeName(out).constData(), ::geteuid() + 1, uid_t(-1)), 0)
                    << "the test gives the file to another user: run it as the superuser";
            }
        }
        files::WorkFile work(folder.path());
        ASSERT_TRUE(work.isOpen());
        write(work, "%PDF");
        errno = 0;
        EXPECT_EQ(c.replace ? work.placeAt(out) : work.placeNewAt(out), c.placed);
        if (!c.placed) {
            EXPECT_EQ(errno, EEXIST);
        }
        EXPECT_EQ(contentOf(out), c.placed ? "%PDF" : "EARLIER");
        EXPECT_EQ(modeOf(out), c.after);
    }

    // Not named: it goes with its folder.
    {
        files::WorkFile work(folder.path());
        ASSERT_TRUE(work.isOpen());
    }
    EXPECT_EQ(entries(), (QStringList { u"books.db"_s, u"out.pdf"_s }));
}

// Every disk whose modes its mount fixes (a USB stick's FAT or exFAT), the real FUSE mounts
// where this machine makes them and the seam that answers as they do: a work file is made there,
// placed at a new name, over an earlier file and at a name that must be new, and one not placed
// goes; the file layer's other private files are made, copied and put in place there; nothing is
// left beside the files placed, whatever mode the folder made there has and whatever the system
// answers when a mode or a group is asked.
TEST(WorkFile, IsWrittenAndLeavesNothingWhereTheMountFixesTheModes)
{
    const test::FixedModesDisks disks;
    for (const test::FixedModesDisk &disk : disks.disks()) {
        SCOPED_TRACE(disk.what);
        const test::UsingFixedModes seam(disk.seam);
        const QDir folder(disk.folder);
        const QString out = folder.filePath(u"r.Bak"_s);
        const QString fresh = folder.filePath(u"new.Bak"_s);
        const auto writeAndPlace = [&](const QByteArray &bytes, const QString &at, bool replace) {
            files::WorkFile work(folder.path());
            ASSERT_TRUE(work.isOpen()) << qt_error_string(errno).toStdString();
            ASSERT_EQ(::write(work.descriptor(), bytes.constData(), size_t(bytes.size())), bytes.size());
            errno = 0;
            EXPECT_TRUE(replace ? work.placeAt(at) : work.placeNewAt(at)) << qt_error_string(errno).toStdString();
        };
        writeAndPlace("FIRST", out, true);
        EXPECT_EQ(contentOf(out), "FIRST") << "a new file";
        writeAndPlace("SECOND", out, true);
        EXPECT_EQ(contentOf(out), "SECOND") << "over an earlier file";
        writeAndPlace("NEW", fresh, false);
        EXPECT_EQ(contentOf(fresh), "NEW") << "a name that must be new";
        {
            files::WorkFile unplaced(folder.path());
            EXPECT_TRUE(unplaced.isOpen());
        }
        // The file layer's other files made private: a mode the disk does not keep is no failure.
        EXPECT_TRUE(files::createPrivateFile(folder.filePath(u"made"_s)));
        EXPECT_EQ(files::copyPrivately(out, folder.filePath(u"copy"_s)), QString());
        EXPECT_TRUE(files::replaceFile(folder.filePath(u"copy"_s), folder.filePath(u"made"_s)));
        EXPECT_EQ(contentOf(folder.filePath(u"made"_s)), "SECOND");
        EXPECT_TRUE(files::placeNewFile(folder.filePath(u"made"_s), folder.filePath(u"placed"_s)));
        EXPECT_EQ(contentOf(folder.filePath(u"placed"_s)), "SECOND");
        EXPECT_EQ(folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                  (QStringList { u"new.Bak"_s, u"placed"_s, u"r.Bak"_s }))
            << "nothing left beside";
    }
}

// A share that shows every file 0777 and passes a mode asked to the disk beneath it: the user's
// own file replaced, read by others or by the owner alone, gives the file beneath no mode it shows
// (0777 would open the file to everyone) but a new file's, and so does a new file.
TEST(WorkFile, AModeAShareShowsButDoesNotKeepIsNeverPassedOn)
{
    const test::FixedModesDisks disks;
    if (std::none_of(disks.disks().begin(), disks.disks().end(),
                     [](const test::FixedModesDisk &disk) { return !disk.beneath.isEmpty(); }))
        GTEST_SKIP() << "no share was mounted here (the superuser, /dev/fuse and bindfs are needed)";
    for (const test::FixedModesDisk &disk : disks.disks()) {
        if (disk.beneath.isEmpty())
            continue;
        SCOPED_TRACE(disk.what);
        const QString out = disk.folder + u"/r.prn"_s;
        const QString beneath = disk.beneath + u"/r.prn"_s;
        for (const unsigned before : { 0u, 0644u, 0600u }) {
            SCOPED_TRACE(before ? "over the user's own file of mode " + QString::number(before, 8).toStdString()
                                : "a new file");
            QFile::remove(beneath);
            if (before != 0) {
                QFile made(beneath);
                ASSERT_TRUE(made.open(QIODevice::WriteOnly));
                made.write("EARLIER");
                made.close();
                ASSERT_EQ(::chmod(QFile::encodeName(beneath).constData(), before), 0);
                ASSERT_EQ(modeOf(out), 0777u) << "the share shows every file 0777";
            }
            files::WorkFile work(disk.folder);
            ASSERT_TRUE(work.isOpen()) << qt_error_string(errno).toStdString();
            ASSERT_EQ(::write(work.descriptor(), "NEW", 3), 3);
            ASSERT_TRUE(work.placeAt(out)) << qt_error_string(errno).toStdString();
            EXPECT_EQ(contentOf(beneath), "NEW");
            EXPECT_EQ(modeOf(beneath), 0600u);
        }
    }
}

// On a share, where the file system makes no file without a name, the disk is asked by a file made
// under a name of its own and removed at once; what a probe killed in between left is removed by
// the next probe there, and nothing else: a live process's, another user's, one holding bytes,
// and one not of a probe's name stay.
TEST(WorkFile, OnlyWhatAnEndedProbeOfTheUsersLeftIsRemovedByTheNext)
{
    const test::FixedModesDisks disks;
    int shares = 0;
    for (const test::FixedModesDisk &disk : disks.disks()) {
        // Beneath a share its files keep the owners they are given.
        if (disk.beneath.isEmpty() || disk.oneOtherOwner)
            continue;
        ++shares;
        SCOPED_TRACE(disk.what);
        const struct
        {
            const char *what;
            const char *name;
            uid_t owner;
            QByteArray content;
            bool goes;
        } cases[] = {
            { "an ended probe's, of the user's", ".vantrel-owner-99999999-1", ::geteuid(), {}, true },
            { "a live process's", ".vantrel-owner-1-1", ::geteuid(), {}, false },
            { "another user's", ".vantrel-owner-99999999-2", 4321, {}, false },
            { "one holding bytes", ".vantrel-owner-99999999-3", ::geteuid(), "USERS", false },
            { "not of a probe's name", ".vantrel-owners-99999999-4", ::geteuid(), {}, false },
        };
        for (const auto &c : cases) {
            QFile left(disk.beneath + u"/"_s + QLatin1String(c.name));
            ASSERT_TRUE(left.open(QIODevice::WriteOnly));
            left.write(c.content);
            left.close();
            ASSERT_EQ(::chown(QFile::encodeName(left.fileName()).constData(), c.owner, c.owner), 0);
        }
        const int folder = ::open(QFile::encodeName(disk.folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(folder, 0);
        const files::MadeThere made = files::madeThere(folder);
        ::close(folder);
        EXPECT_TRUE(made.seen);
        for (const auto &c : cases) {
            SCOPED_TRACE(c.what);
            EXPECT_EQ(QFileInfo::exists(disk.beneath + u"/"_s + QLatin1String(c.name)), !c.goes);
            QFile::remove(disk.beneath + u"/"_s + QLatin1String(c.name));
        }
    }
    if (shares == 0)
        GTEST_SKIP() << "no share was mounted here (the superuser, /dev/fuse and bindfs are needed)";
}

// Where modes hold, the folder made is closed to everyone else before the file is made in it; a
// folder another user put at its name between the make and the open (theirs, open to all), a link
// or a file there, is never written in: the work file is refused in words of its own (ESTALE, never
// "File exists"), what was put there is left to its owner save an empty folder at the name, and
// nothing of the work file's is left. Only a name taken is tried again, and where every name is,
// the words say so.
TEST(WorkFile, AFolderAnotherUserCouldWriteInIsNeverUsedWhereModesHold)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir folder(QFileInfo(dir.path()).canonicalFilePath());
    const QString away = QFileInfo(dir.path()).canonicalFilePath() + u"-away"_s;
    const auto entries = [&folder] {
        return folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    };
    {
        // Made open (a default access list, a system's own rule): closed before it is used.
        files::setModeCalls({ [](int at, const char *name, unsigned) {
                                 return ::mkdirat(at, name, 0777) == 0 ? ::fchmodat(at, name, 0777, 0) : -1;
                             },
                              {}, {} });
        files::WorkFile work(folder.path());
        files::setModeCalls({});
        EXPECT_TRUE(work.isOpen());
        if (work.isOpen()) {
            EXPECT_EQ(modeOf(work.privateFolder()), 0700u) << "closed to everyone else";
        }
    }
    const struct
    {
        const char *what;
        std::function<bool(const QString &at)> put; // what is put at the name once the folder is made
        bool emptyFolderLeft;
    } cases[] = {
        { "another user's folder open to all",
          [](const QString &at) {
              return QDir().mkdir(at) && ::chmod(QFile::encodeName(at).constData(), 0777) == 0
                  && ::chown(QFile::encodeName(at).constData(), ::geteuid() + 1, ::getegid() + 1) == 0;
          },
          false },
        { "another user's folder closed to others",
          [](const QString &at) {
              return QDir().mkdir(at) && ::chown(QFile::encodeName(at).constData(), ::geteuid() + 1, ::getegid() + 1) == 0;
          },
          false },
        { "a link to a folder", [&](const QString &at) { return QFile::link(dir.path(), at); }, true },
        { "a file", [](const QString &at) { QFile file(at); return file.open(QIODevice::WriteOnly); }, true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QString made;
        int puts = 0;
        files::setModeCalls({ [&](int at, const char *name, unsigned mode) {
                                 if (::mkdirat(at, name, mode) != 0)
                                     return -1;
                                 made = folder.filePath(QFile::decodeName(name));
                                 // Taken away by another who may write the folder, theirs put there.
                                 if (QDir().rename(made, away) && c.put(made))
                                     ++puts;
                                 return 0;
                             },
                              {}, {} });
        errno = 0;
        {
            files::WorkFile work(folder.path());
            EXPECT_FALSE(work.isOpen());
            EXPECT_EQ(errno, ESTALE) << qt_error_string(errno).toStdString();
        }
        files::setModeCalls({});
        EXPECT_EQ(puts, 1);
        EXPECT_EQ(files::notWrittenText(folder.filePath(u"r.Bak"_s), ESTALE),
                  u"The file %1 cannot be written: another program took the place of the file being written."_s.arg(
                      folder.filePath(u"r.Bak"_s)));
        // What was put there is theirs; an empty folder at the name goes.
        if (c.emptyFolderLeft)
            EXPECT_EQ(entries(), QStringList { QFileInfo(made).fileName() });
        else
            EXPECT_EQ(entries(), QStringList()) << "nothing left";
        EXPECT_TRUE(QDir(away).isEmpty()) << "nothing written in the folder made and taken away";
        QFile::remove(made);
        ASSERT_TRUE(QDir(away).removeRecursively());
        ASSERT_TRUE(entries().isEmpty());
    }
    // Every name tried taken: the words say so, never that the user's file exists.
    int tries = 0;
    files::setModeCalls({ [&tries](int, const char *, unsigned) {
                             ++tries;
                             errno = EEXIST;
                             return -1;
                         },
                          {}, {} });
    errno = 0;
    {
        files::WorkFile work(folder.path());
        EXPECT_FALSE(work.isOpen());
        EXPECT_EQ(errno, EEXIST);
    }
    files::setModeCalls({});
    EXPECT_EQ(tries, 100);
    const QString file = folder.filePath(u"r.Bak"_s);
    EXPECT_EQ(files::notWrittenText(file, EEXIST),
              u"The file %1 cannot be written: every name tried for the file being written beside it was taken."_s.arg(
                  file));
    EXPECT_TRUE(entries().isEmpty());
}

// The group a replaced file of the user's own had passes to the file that replaces it where the
// user belongs to it; where the user does not, the group the file gets reads no more than others
// did. Run as an unprivileged user (the superuser may give any group): REPLACED names the file,
// of that user, and FOLDER the folder.
const test::ChildRegistration replaceAsAUser("replace-as-a-user", [] {
    const gid_t member = gid_t(qEnvironmentVariableIntValue("MEMBER_OF"));
    if (::geteuid() == 0
        && (::setgroups(1, &member) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
        return 3;
    files::WorkFile work(qEnvironmentVariable("FOLDER"));
    if (!work.isOpen())
        return 4;
    if (::write(work.descriptor(), "NEW", 3) != 3)
        return 5;
    return work.placeAt(qEnvironmentVariable("REPLACED")) ? 0 : 6;
});

TEST(WorkFile, AFileReplacedKeepsTheGroupTheUserMayGive)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the child becomes another user, which only the superuser can make it";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = QFileInfo(dir.path()).canonicalFilePath();
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
    const gid_t member = 4321;
    const gid_t stranger = 4322;
    const struct
    {
        const char *what;
        gid_t group;
        unsigned before;
        gid_t groupAfter;
        unsigned after;
    } cases[] = {
        { "of a group the user belongs to, read by it", member, 0640, member, 0640 },
        { "of a group the user belongs to, read by all", member, 0644, member, 0644 },
        { "of a group the user does not belong to, read by it", stranger, 0640, 65534, 0600 },
        { "of a group the user does not belong to, read by all", stranger, 0664, 65534, 0644 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = folder + u"/r.Bak"_s;
        QFile::remove(file);
        {
            QFile made(file);
            ASSERT_TRUE(made.open(QIODevice::WriteOnly));
            made.write("EARLIER");
        }
        ASSERT_EQ(::chown(QFile::encodeName(file).constData(), 65534, c.group), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), c.before), 0);
        const test::ChildEnd end = test::runChild(
            u"replace-as-a-user"_s,
            { { u"FOLDER"_s, folder }, { u"REPLACED"_s, file }, { u"MEMBER_OF"_s, QString::number(member) } });
        ASSERT_FALSE(end.killed) << end.output.toStdString();
        ASSERT_EQ(end.exitCode, 0) << end.output.toStdString();
        EXPECT_EQ(contentOf(file), "NEW");
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &info), 0);
        EXPECT_EQ(info.st_uid, 65534u);
        EXPECT_EQ(info.st_gid, c.groupAfter);
        EXPECT_EQ(info.st_mode & 07777, c.after);
    }
}

} // namespace
