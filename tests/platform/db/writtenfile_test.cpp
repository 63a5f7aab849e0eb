// The file a write at a path reaches, every link on the way followed as the system follows
// them: the one name a writer of a user's path opens.

#include "platform/db/files.h"
#include "platform/db/workfile.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QTemporaryDir>
#include <cerrno>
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

    // A plain file replaced keeps its mode; a name that must be new is refused where one stands
    // and made its owner's alone where none does.
    const struct
    {
        const char *what;
        unsigned before; // 0: nothing at the name
        bool replace;
        bool placed;
        unsigned after;
    } cases[] = {
        { "a file read by others replaced", 0644, true, true, 0644 },
        { "a file of its group replaced", 0660, true, true, 0660 },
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

} // namespace
