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

// A work file is made private beside the file it becomes, under a short name of its own, and
// given the final name over whatever entry is there (a link is replaced, its file untouched); a
// work file whose name another process took meanwhile is never named, and one not named goes.
TEST(WorkFile, IsPlacedOverALinkAndNeverNamesWhatTookItsName)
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
    makeLink(books, out);
    const auto write = [](files::WorkFile &work, const QByteArray &bytes) {
        ASSERT_EQ(::write(work.descriptor(), bytes.constData(), size_t(bytes.size())), bytes.size());
    };
    QString name;
    {
        files::WorkFile work(folder.path());
        ASSERT_TRUE(work.isOpen());
        name = work.name();
        EXPECT_EQ(QFileInfo(name).absolutePath(), folder.path());
        EXPECT_LE(QFileInfo(name).fileName().size(), 30) << "short whatever the final name";
        struct stat info {};
        ASSERT_EQ(::lstat(QFile::encodeName(name).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0600u);
        write(work, "%PDF");
        ASSERT_TRUE(work.placeAt(out));
    }
    EXPECT_FALSE(QFileInfo(out).isSymLink());
    EXPECT_EQ(contentOf(out), "%PDF");
    EXPECT_EQ(contentOf(books), "BOOKS");
    EXPECT_FALSE(QFileInfo::exists(name));

    // Its name taken by a link to the books after it was made: nothing is named, the books and
    // the file of the name stay.
    {
        files::WorkFile work(folder.path());
        ASSERT_TRUE(work.isOpen());
        write(work, "%PDF again");
        ASSERT_TRUE(QFile::remove(work.name()));
        makeLink(books, work.name());
        errno = 0;
        EXPECT_FALSE(work.placeAt(out));
        EXPECT_EQ(errno, ESTALE);
    }
    EXPECT_EQ(contentOf(out), "%PDF");
    EXPECT_EQ(contentOf(books), "BOOKS");

    // Not named: it goes.
    {
        files::WorkFile work(folder.path());
        ASSERT_TRUE(work.isOpen());
        name = work.name();
    }
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              (QStringList { u"books.db"_s, u"out.pdf"_s }));
}

} // namespace
