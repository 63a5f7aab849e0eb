// A file the program makes its user's own, at a name in a folder others may write into (a group's
// shared data folder): another user's file at the name is never taken for the user's, whatever
// the disk answers when its mode is asked; the user's own file and a new one are. Run by another
// user than the superuser, who may change any file's mode.

#include "platform/db/files.h"
#include "platform/db/workfile.h"
#include "tests/support/childprocess.h"
#include "tests/support/fixedmodes.h"
#include "tests/support/seenfile.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace vantrel;
using namespace Qt::StringLiterals;

namespace {

constexpr uid_t Them = 4321;
constexpr uid_t User = 65534;

bool becomeTheUser()
{
    return ::geteuid() != 0 || (::setgid(User) == 0 && ::setuid(User) == 0);
}

// As the user: the call CALL at TARGET (from SOURCE), the disk asked through the seam FIXED_MODES
// if one is named. Says what the call gave on a line of its own; ends 0 where it took the file, 1
// where it refused.
const test::ChildRegistration makePrivateAsTheUser("make-private-as-the-user", [] {
    if (!becomeTheUser())
        return 3;
    const test::UsingFixedModes seam(qEnvironmentVariable("FIXED_MODES"));
    const QString call = qEnvironmentVariable("CALL");
    const QString target = qEnvironmentVariable("TARGET");
    const QString source = qEnvironmentVariable("SOURCE");
    if (call == u"copy"_s) {
        const QString failed = files::copyPrivately(source, target);
        std::printf("[%s]\n", qPrintable(failed));
        return failed.isEmpty() ? 0 : 1;
    }
    if (call == u"create"_s)
        return files::createPrivateFile(target) ? 0 : 1;
    if (call == u"replace"_s)
        return files::replaceFile(source, target) ? 0 : 1;
    if (call == u"place"_s)
        return files::placeNewFile(source, target) ? 0 : 1;
    return 4;
});

using test::Seen;
using test::seen;

// A file of `owner`'s, of the user's group.
void plant(const QString &path, uid_t owner, unsigned mode, const QByteArray &content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
    file.close();
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), owner, User), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

// In a folder anyone may write into, on the test's disk (which keeps modes) and where the disk
// answers as FAT mounted by the system does (every mode asked refused, EPERM): the private copy
// (the restore's staged copy, the first start's settings file), a file made private (the import
// log, a note's draft) and a file put in place refuse another user's file at the name in words and
// leave it as it was; they take the user's own file and a new name, made the user's alone.
TEST(PrivateFile, AnotherUsersFileAtTheNameIsNeverTakenForTheUsers)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the files are given to other users, which only the superuser can do";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir folder(QFileInfo(dir.path()).canonicalFilePath());
    ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0777), 0);
    const QString books = folder.filePath(u"books.db"_s);
    plant(books, User, 0600, "BOOKS");
    const QString target = folder.filePath(u"staged"_s);
    const struct
    {
        const char *what;
        const char *call;
        uid_t owner; // of the file at the name (the target, or the source put in place); 0: none
        unsigned mode;
        bool taken;
    } cases[] = {
        { "a copy over another user's file anyone may write", "copy", Them, 0666, false },
        { "a copy over another user's file the user's group may write", "copy", Them, 0660, false },
        { "a copy over the user's own file", "copy", User, 0644, true },
        { "a copy at a new name", "copy", 0, 0, true },
        { "a file made private over another user's", "create", Them, 0666, false },
        { "a file made private over the user's own", "create", User, 0644, true },
        { "a new file made private", "create", 0, 0, true },
        { "another user's file put in place", "replace", Them, 0666, false },
        { "another user's file put at a new name", "place", Them, 0666, false },
        { "the user's own file put in place", "replace", User, 0644, true },
    };
    for (const char *seam : { "", "fat-kernel" }) {
        SCOPED_TRACE(*seam ? "every mode refused, EPERM" : "the test's disk");
        for (const auto &c : cases) {
            SCOPED_TRACE(c.what);
            const QString call = QString::fromLatin1(c.call);
            const bool moves = call == u"replace"_s || call == u"place"_s;
            const QString planted = moves ? folder.filePath(u"moved"_s) : target;
            QFile::remove(target);
            QFile::remove(planted);
            if (c.owner != 0)
                plant(planted, c.owner, c.mode, "EARLIER");
            const Seen before = seen(planted);
            const test::ChildEnd end = test::runChild(u"make-private-as-the-user"_s,
                                                      { { u"CALL"_s, call },
                                                        { u"TARGET"_s, target },
                                                        { u"SOURCE"_s, moves ? planted : books },
                                                        { u"FIXED_MODES"_s, QString::fromLatin1(seam) } });
            ASSERT_FALSE(end.killed) << end.output.toStdString();
            ASSERT_EQ(end.exitCode, c.taken ? 0 : 1) << end.output.toStdString();
            if (!c.taken) {
                EXPECT_EQ(seen(planted), before) << "left as it was";
                if (moves) {
                    EXPECT_FALSE(QFileInfo::exists(target));
                }
                if (call == u"copy"_s) {
                    EXPECT_TRUE(end.output.contains(
                        u"[The file %1 cannot be written: it is another user's file.]"_s.arg(target)))
                        << end.output.toStdString();
                }
                continue;
            }
            const Seen after = seen(target);
            EXPECT_EQ(after.owner, User);
            EXPECT_EQ(after.mode, *seam ? (c.owner ? c.mode : 0600u) : 0600u)
                << "the user's alone where modes hold";
            const QByteArray content = call == u"copy"_s     ? "BOOKS"
                                     : call == u"create"_s ? (c.owner ? "EARLIER" : "")
                                                           : "EARLIER";
            EXPECT_EQ(after.content, content);
        }
    }
}

// As the user: a work file in FOLDER, whose private folder another user's folder THEIRS takes the
// place of as soon as it is made. Ends 0 where the work file is refused as taken by another
// program (ESTALE), 1 where it is made, 2 with another error, which it says.
const test::ChildRegistration workFileAsTheUser("work-file-as-the-user", [] {
    if (!becomeTheUser())
        return 3;
    const QByteArray theirs = QFile::encodeName(qEnvironmentVariable("THEIRS"));
    const QByteArray away = QFile::encodeName(qEnvironmentVariable("AWAY"));
    files::setModeCalls({ [&](int at, const char *name, unsigned mode) {
                             if (::mkdirat(at, name, mode) != 0)
                                 return -1;
                             if (::renameat(at, name, AT_FDCWD, away.constData()) != 0
                                 || ::renameat(AT_FDCWD, theirs.constData(), at, name) != 0)
                                 return -1;
                             return 0;
                         },
                          {}, {} });
    errno = 0;
    files::WorkFile work(qEnvironmentVariable("FOLDER"));
    if (work.isOpen())
        return 1;
    const int why = errno;
    std::printf("%s\n", qPrintable(qt_error_string(why)));
    return why == ESTALE ? 0 : 2;
});

// Another user's folder closed to the user, put at the name of a work file's private folder as
// soon as it is made (in a folder anyone may write into): the work file is refused as taken by
// another program, never as a right the disk refused, and their folder and what it holds stay.
TEST(PrivateFile, AnotherUsersClosedFolderAtAWorkFilesNameIsToldAsTakenByAnotherProgram)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the folder is given to another user, which only the superuser can do";
    const struct
    {
        const char *what;
        unsigned mode;
        QString holds;
    } cases[] = {
        { "closed to others' writing", 0755, u"notes.txt"_s },
        { "closed to others' writing, holding a file of the work file's name", 0755, u"content"_s },
        { "closed to others", 0700, u"notes.txt"_s },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const unsigned mode = c.mode;
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QDir folder(QFileInfo(dir.path()).canonicalFilePath());
        ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0777), 0);
        const QString theirs = folder.filePath(u"theirs"_s);
        ASSERT_TRUE(QDir().mkdir(theirs));
        plant(theirs + u"/"_s + c.holds, Them, 0644, "THEIRS");
        ASSERT_EQ(::chown(QFile::encodeName(theirs).constData(), Them, Them), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(theirs).constData(), mode), 0);
        const test::ChildEnd end = test::runChild(u"work-file-as-the-user"_s,
                                                  { { u"FOLDER"_s, folder.path() },
                                                    { u"THEIRS"_s, theirs },
                                                    { u"AWAY"_s, folder.filePath(u"away"_s) } });
        ASSERT_FALSE(end.killed) << end.output.toStdString();
        EXPECT_EQ(end.exitCode, 0) << end.output.toStdString();
        const QStringList left = folder.entryList({ u".vantrel-*.partial"_s }, QDir::Dirs | QDir::Hidden);
        ASSERT_EQ(left.size(), 1) << "their folder, at the name it was put at";
        const QString at = folder.filePath(left.first());
        EXPECT_EQ(seen(at + u"/"_s + c.holds), (Seen { Them, 0644, "THEIRS" }));
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(at).constData(), &info), 0);
        EXPECT_EQ(info.st_uid, Them);
        EXPECT_EQ(info.st_mode & 07777, mode);
    }
}

} // namespace
