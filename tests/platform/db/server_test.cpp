#include "tests/support/childprocess.h"
#include "tests/support/dbtest.h"

#include "platform/db/filefault.h"
#include "platform/db/files.h"
#include "platform/db/openfiles.h"
#include "platform/db/schema.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <csignal>
#include <cstdio>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vantrel;
using namespace vantrel::db;

namespace {

TEST(ServerLocate, ServerNameChoosesTheEngine)
{
    const struct
    {
        const char *serverName;
        Engine engine;
        QString folderOrHost;
        int port;
        QString pgDatabase;
    } cases[] = {
        { "(local)", Engine::SQLite, QStringLiteral("/data"), 0, {} },
        { "(LOCAL)", Engine::SQLite, QStringLiteral("/data"), 0, {} },
        { "", Engine::SQLite, QStringLiteral("/data"), 0, {} },
        { "/srv/books", Engine::SQLite, QStringLiteral("/srv/books"), 0, {} },
        { "db.office.lan", Engine::PostgreSQL, QStringLiteral("db.office.lan"), 5432,
          QStringLiteral("vantrel") },
        { "db.office.lan:5433", Engine::PostgreSQL, QStringLiteral("db.office.lan"), 5433,
          QStringLiteral("vantrel") },
        { "10.0.0.5:6543/books", Engine::PostgreSQL, QStringLiteral("10.0.0.5"), 6543,
          QStringLiteral("books") },
        { "server/accounts", Engine::PostgreSQL, QStringLiteral("server"), 5432, QStringLiteral("accounts") },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.serverName);
        const Location l
            = Server::locate({ QString::fromUtf8(c.serverName), QStringLiteral("u"), QStringLiteral("p") },
                             QStringLiteral("/data"));
        EXPECT_EQ(l.engine, c.engine);
        if (c.engine == Engine::SQLite) {
            EXPECT_EQ(l.folder, c.folderOrHost);
        } else {
            EXPECT_EQ(l.host, c.folderOrHost);
            EXPECT_EQ(l.port, c.port);
            EXPECT_EQ(l.pgDatabase, c.pgDatabase);
            EXPECT_EQ(l.user, QStringLiteral("u"));
            EXPECT_EQ(l.password, QStringLiteral("p"));
        }
    }
}

TEST(DatabaseNames, OnlyPlainIdentifiersPass)
{
    for (const char *good : { "ZENK", "AB001", "a1", "Books_2081" })
        EXPECT_TRUE(isValidDatabaseName(QString::fromUtf8(good))) << good;
    for (const char *bad : { "", "1AB", "AB-1", "AB 1", "ab;drop", "../x", "a\"b" })
        EXPECT_FALSE(isValidDatabaseName(QString::fromUtf8(bad))) << bad;
}

class ServerTest : public test::DbTest
{
};

TEST_P(ServerTest, CreatesFindsAndDropsDatabases)
{
    EXPECT_FALSE(server().exists(QStringLiteral("AB001")));
    server().create(QStringLiteral("AB001"));
    EXPECT_TRUE(server().exists(QStringLiteral("ab001")));
    EXPECT_THROW(server().create(QStringLiteral("AB001")), Error);
    {
        auto connection = server().open(QStringLiteral("AB001"));
        EXPECT_EQ(connection->databaseName(), QStringLiteral("AB001"));
        connection->executeDdl(QStringLiteral("CREATE TABLE Probe (x INTEGER)"));
    }
    server().drop(QStringLiteral("AB001"));
    EXPECT_FALSE(server().exists(QStringLiteral("AB001")));
    EXPECT_THROW(server().open(QStringLiteral("AB001")), Error);
    EXPECT_THROW(server().create(QStringLiteral("AB;DROP")), Error);
}

TEST_P(ServerTest, ADatabaseMayBeKeptInAFolderOfItsOwn)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString folder = elsewhere.filePath(QStringLiteral("books"));
    server().create(QStringLiteral("CD001"), folder);
    EXPECT_TRUE(server().exists(QStringLiteral("CD001")));
    {
        auto connection = server().open(QStringLiteral("CD001"));
        connection->executeDdl(QStringLiteral("CREATE TABLE Probe (x INTEGER)"));
        connection->execute(QStringLiteral("INSERT INTO Probe VALUES (1)"));
        // Reached from another database like any other.
        auto other = server().open(QStringLiteral("CD001"));
        EXPECT_EQ(other->scalar(QStringLiteral("SELECT count(*) FROM Probe")).toInt(), 1);
    }
    const bool sqlite = engine() == Engine::SQLite;
    EXPECT_EQ(QFileInfo::exists(folder + QStringLiteral("/CD001.db")), sqlite);
    // A file of that name already in the folder is never taken over.
    if (sqlite) {
        QFile stray(folder + QStringLiteral("/EF001.db"));
        ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
        stray.close();
        EXPECT_THROW(server().create(QStringLiteral("EF001"), folder), Error);
        EXPECT_FALSE(server().exists(QStringLiteral("EF001")));
    }
    server().drop(QStringLiteral("CD001"));
    EXPECT_FALSE(server().exists(QStringLiteral("CD001")));
    EXPECT_EQ(QDir(folder).entryList({ QStringLiteral("CD001*") }, QDir::Files), QStringList());
    // Created again, in the data folder this time.
    server().create(QStringLiteral("CD001"));
    EXPECT_TRUE(server().exists(QStringLiteral("CD001")));
}

TEST_P(ServerTest, ANewDatabaseIsMadeWithItsFirstContent)
{
    const QString folder = server().location().folder;
    const bool sqlite = engine() == Engine::SQLite;
    // What programs killed while making a database left: only a live one's is kept.
    QString gone;
    QString alive;
    if (sqlite) {
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(0);
        ASSERT_GT(child, 0);
        ASSERT_EQ(::waitpid(child, nullptr, 0), child);
        gone = folder + QStringLiteral("/GH001.db.%1.partial").arg(child);
        alive = folder + QStringLiteral("/GH001.db.%1.partial").arg(::getppid());
        for (const QString &left : { gone, QString(gone + QStringLiteral("-journal")), alive }) {
            QFile file(left);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }
    server().create(QStringLiteral("GH001"), {}, [](Connection &made) {
        made.executeDdl(QStringLiteral("CREATE TABLE Probe (x INTEGER)"));
        made.execute(QStringLiteral("INSERT INTO Probe VALUES (7)"));
    });
    EXPECT_EQ(server().open(QStringLiteral("GH001"))->scalar(QStringLiteral("SELECT x FROM Probe")).toInt(), 7);
    if (sqlite) {
        EXPECT_FALSE(QFileInfo::exists(gone));
        EXPECT_FALSE(QFileInfo::exists(gone + QStringLiteral("-journal")));
        EXPECT_TRUE(QFileInfo::exists(alive));
        QFile::remove(alive);
    }

    // Content that fails: its error goes on. On SQLite no file is left, half made or whole; a
    // PostgreSQL schema stays as far as it was filled (another program may be filling it).
    try {
        server().create(QStringLiteral("IJ001"), {}, [](Connection &made) {
            made.executeDdl(QStringLiteral("CREATE TABLE Probe (x INTEGER)"));
            throw Error(ErrorKind::Other, QStringLiteral("refused"));
        });
        ADD_FAILURE() << "the content's failure was lost";
    } catch (const Error &e) {
        EXPECT_EQ(e.serverText(), QStringLiteral("refused"));
    }
    EXPECT_EQ(server().exists(QStringLiteral("IJ001")), !sqlite);
    if (sqlite) {
        EXPECT_EQ(QDir(folder).entryList({ QStringLiteral("IJ001*") }, QDir::Files | QDir::Hidden), QStringList());
        server().create(QStringLiteral("IJ001"));
        EXPECT_FALSE(server().open(QStringLiteral("IJ001"))->tableExists(QStringLiteral("Probe")));
    } else {
        EXPECT_TRUE(server().open(QStringLiteral("IJ001"))->tableExists(QStringLiteral("Probe")));
    }
}

TEST_P(ServerTest, DatabasesAreSeparate)
{
    database(QStringLiteral("ONE")).executeDdl(QStringLiteral("CREATE TABLE Probe (x INTEGER)"));
    EXPECT_TRUE(database(QStringLiteral("ONE")).tableExists(QStringLiteral("Probe")));
    EXPECT_FALSE(database(QStringLiteral("TWO")).tableExists(QStringLiteral("Probe")));
}

TEST_P(ServerTest, QueriesReachAnotherDatabase)
{
    namespace s = vantrel::db::schema;
    Connection &system = database(QStringLiteral("ZENK"));
    createTables(system,
                 s::createTable(engine(),
                                { QStringLiteral("CompanyMaster"),
                                  { { QStringLiteral("Initials"), s::varChar(4), true, {} },
                                    { QStringLiteral("CompanyName"), s::varChar(50), false, {} } },
                                  { QStringLiteral("Initials") },
                                  {},
                                  {} }));
    system.execute(QStringLiteral("INSERT INTO CompanyMaster VALUES (?, ?)"),
                   { QStringLiteral("AB"), QStringLiteral("Annapurna Traders") });

    Connection &company = database(QStringLiteral("AB001"));
    createTables(company,
                 s::createTable(engine(),
                                { QStringLiteral("Local"),
                                  { { QStringLiteral("Initials"), s::varChar(4), true, {} } },
                                  {},
                                  {},
                                  {} }));
    company.execute(QStringLiteral("INSERT INTO Local VALUES (?)"), { QStringLiteral("ab") });
    const QString other = company.qualified(QStringLiteral("ZENK"), QStringLiteral("CompanyMaster"));
    const Rows rows = company.select(QStringLiteral("SELECT c.CompanyName FROM Local l JOIN ") + other
                                     + QStringLiteral(" c ON c.Initials = l.Initials"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().text(0), QStringLiteral("Annapurna Traders"));
    // A database reaches its own tables by the same helper.
    EXPECT_EQ(company
                  .scalar(QStringLiteral("SELECT count(*) FROM ")
                          + company.qualified(QStringLiteral("AB001"), QStringLiteral("Local")))
                  .toInt(),
              1);
    EXPECT_THROW(company.select(QStringLiteral("SELECT count(*) FROM ")
                                + company.qualified(QStringLiteral("NOWHERE1"), QStringLiteral("T"))),
                 Error);
}

// A claim is one holder's at a time, on both engines and within one program too; it ends
// with its holder, and a claimed database is not dropped as unused.
TEST_P(ServerTest, ADatabaseIsClaimedByOneHolderAtATime)
{
    server().create(QStringLiteral("KL001"));
    const QString refused
        = QStringLiteral("Another desk is making or restoring KL001 at this moment; try again when it is done.");
    {
        const auto first = server().claim(QStringLiteral("KL001"));
        try {
            server().claim(QStringLiteral("KL001"));
            ADD_FAILURE() << "a second claim was given";
        } catch (const Error &error) {
            EXPECT_EQ(error.serverText(), refused);
        }
        // Another name is another claim.
        EXPECT_NO_THROW(server().claim(QStringLiteral("KL002")));
        EXPECT_FALSE(server().dropUnused(QStringLiteral("KL001")));
        EXPECT_TRUE(server().exists(QStringLiteral("KL001")));
    }
    EXPECT_NO_THROW(server().claim(QStringLiteral("kl001"))) << "free again once the holder is gone";
    if (engine() == Engine::SQLite) {
        // A program that ends holding it frees it, however it ends.
        const pid_t child = ::fork();
        if (child == 0) {
            try {
                const auto held = server().claim(QStringLiteral("KL001"));
                ::kill(::getpid(), SIGKILL);
            } catch (...) {
            }
            ::_exit(3);
        }
        ASSERT_GT(child, 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status));
        EXPECT_NO_THROW(server().claim(QStringLiteral("KL001")));
    }
    EXPECT_TRUE(server().dropUnused(QStringLiteral("KL001")));
    EXPECT_FALSE(server().exists(QStringLiteral("KL001")));
}

// Another process that opens the SQLite books named by VANTREL_BOOKS and leaves them, as the
// sqlite3 tool does: its exit code is the number of rows of Probe it read.
const test::ChildRegistration readAndLeave("read-the-books-and-leave", [] {
    const auto books = Connection::openSqliteFile(qEnvironmentVariable("VANTREL_BOOKS"));
    return books->scalar(QStringLiteral("SELECT count(*) FROM Probe")).toInt();
});

// Books opened a second time by this process stay held by it: another process that opens and
// leaves them finds them in use, so it neither writes their log back nor removes it, and every
// commit made here after it left is there for the next reader.
TEST_P(ServerTest, BooksOpenedAgainStayHeldByThisProcess)
{
    if (engine() != Engine::SQLite)
        GTEST_SKIP() << "a PostgreSQL server holds its own files";
    server().create(QStringLiteral("MN001"));
    const auto first = server().open(QStringLiteral("MN001"));
    first->executeDdl(QStringLiteral("CREATE TABLE Probe (x INTEGER)"));
    first->execute(QStringLiteral("INSERT INTO Probe VALUES (1)"));
    server().open(QStringLiteral("MN001"))->scalar(QStringLiteral("SELECT count(*) FROM Probe"));

    const QString books = QDir(location().folder).filePath(QStringLiteral("MN001.db"));
    ASSERT_TRUE(QFileInfo::exists(books));
    const test::ChildEnd left = test::runChild(QStringLiteral("read-the-books-and-leave"),
                                               { { QStringLiteral("VANTREL_BOOKS"), books } });
    ASSERT_FALSE(left.killed) << left.output.toStdString();
    EXPECT_EQ(left.exitCode, 1) << left.output.toStdString();
    EXPECT_TRUE(QFileInfo::exists(books + QStringLiteral("-wal"))) << "the log of books in use stays";

    first->execute(QStringLiteral("INSERT INTO Probe VALUES (2)"));
    const test::ChildEnd next = test::runChild(QStringLiteral("read-the-books-and-leave"),
                                               { { QStringLiteral("VANTREL_BOOKS"), books } });
    EXPECT_EQ(next.exitCode, 2) << "the commit made after the other process left is in the books";
}

VANTREL_ON_BOTH_ENGINES(ServerTest);

// A server of SQLite files in a folder of a test's own.
std::unique_ptr<Server> sqliteServerIn(const QString &folder)
{
    Location location;
    location.engine = Engine::SQLite;
    location.folder = folder;
    return Server::connect(location);
}

// A database file is known as open by the file on disk, whatever name or link reaches it, with
// its journals, for as long as a connection has it open, its own or attached; a file of the
// same bytes, or a name that reaches nothing, is none.
TEST(OpenDatabases, AreKnownByTheFileOnDiskNotByTheName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::unique_ptr<Server> server = sqliteServerIn(dir.filePath(QStringLiteral("data")));
    for (const char *name : { "AB001", "XY001", "CD001" })
        server->create(QString::fromLatin1(name));
    const QString books = server->sqliteFile(QStringLiteral("AB001"));
    const QString attached = server->sqliteFile(QStringLiteral("XY001"));
    const QString link = dir.filePath(QStringLiteral("link.Bak"));
    const QString hardLink = dir.filePath(QStringLiteral("hard.Bak"));
    ASSERT_TRUE(QFile::link(books, link));
    ASSERT_EQ(::link(QFile::encodeName(books).constData(), QFile::encodeName(hardLink).constData()), 0);
    {
        auto open = server->open(QStringLiteral("AB001"));
        open->executeDdl(QStringLiteral("CREATE TABLE Probe (x INTEGER)"));
        open->select(QStringLiteral("SELECT count(*) FROM ")
                     + open->qualified(QStringLiteral("XY001"), QStringLiteral("sqlite_master")));
        using Part = OpenDatabase::Part;
        const struct
        {
            const char *what;
            QString path;
            std::optional<Part> part;
            QString database;
        } cases[] = {
            { "the file", books, Part::File, QStringLiteral("AB001") },
            { "a link to it", link, Part::File, QStringLiteral("AB001") },
            { "another name of it", hardLink, Part::File, QStringLiteral("AB001") },
            { "its log", books + QStringLiteral("-wal"), Part::Journal, QStringLiteral("AB001") },
            { "its shared memory", books + QStringLiteral("-shm"), Part::SharedMemory,
              QStringLiteral("AB001") },
            { "a file it attached", attached, Part::File, QStringLiteral("XY001") },
            { "a file of the folder not open",
              server->sqliteFile(QStringLiteral("CD001")),
              std::nullopt,
              {} },
            { "a journal not there", books + QStringLiteral("-journal"), std::nullopt, {} },
            { "nothing", dir.filePath(QStringLiteral("missing.db")), std::nullopt, {} },
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.what);
            const std::optional<OpenDatabase> found = openDatabaseAt(c.path);
            ASSERT_EQ(found.has_value(), c.part.has_value());
            if (!found)
                continue;
            EXPECT_EQ(found->part, *c.part);
            EXPECT_EQ(found->database, c.database);
        }
    }
    EXPECT_FALSE(openDatabaseAt(books)) << "closed";
    EXPECT_FALSE(openDatabaseAt(attached)) << "closed";
}

// Books in use copied by the program are read through SQLite's file layer: the copy holds
// them, and they stay held by this process, as books opened again do. Nothing is written over
// a file of them, and their shared memory is not copied.
TEST(OpenDatabases, BooksInUseCopiedStayHeldAndAreNeverWrittenOver)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::unique_ptr<Server> server = sqliteServerIn(dir.filePath(QStringLiteral("data")));
    server->create(QStringLiteral("MN001"));
    const auto books = server->open(QStringLiteral("MN001"));
    books->executeDdl(QStringLiteral("CREATE TABLE Probe (x INTEGER)"));
    books->execute(QStringLiteral("INSERT INTO Probe VALUES (1)"));
    books->select(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    const QString file = server->sqliteFile(QStringLiteral("MN001"));
    const QString copy = dir.filePath(QStringLiteral("copy.db"));
    EXPECT_EQ(files::copyPrivately(file, copy), QString());
    // Through a link too, which SQLite's layer would not follow.
    const QString link = dir.filePath(QStringLiteral("link.Bak"));
    ASSERT_TRUE(QFile::link(file, link));
    EXPECT_EQ(files::copyPrivately(link, dir.filePath(QStringLiteral("linked.db"))), QString());

    const QMap<QString, QString> held { { QStringLiteral("VANTREL_BOOKS"), file } };
    const test::ChildEnd left = test::runChild(QStringLiteral("read-the-books-and-leave"), held);
    ASSERT_FALSE(left.killed) << left.output.toStdString();
    EXPECT_EQ(left.exitCode, 1) << left.output.toStdString();
    EXPECT_TRUE(QFileInfo::exists(file + QStringLiteral("-wal"))) << "the log of books in use stays";
    books->execute(QStringLiteral("INSERT INTO Probe VALUES (2)"));
    EXPECT_EQ(test::runChild(QStringLiteral("read-the-books-and-leave"), held).exitCode, 2)
        << "the commit made after the other process left is in the books";
    for (const char *copied : { "copy.db", "linked.db" }) {
        EXPECT_EQ(Connection::openSqliteFileReadOnly(dir.filePath(QLatin1String(copied)))
                      ->scalar(QStringLiteral("SELECT count(*) FROM Probe"))
                      .toInt(),
                  1)
            << copied;
    }

    const QString other = dir.filePath(QStringLiteral("other.db"));
    Connection::openSqliteFile(other, true)->executeDdl(QStringLiteral("CREATE TABLE T (x INTEGER)"));
    const QString says = QStringLiteral("the database MN001, which this program has open.");
    for (const QString &target :
         QStringList { file, file + QStringLiteral("-wal"), file + QStringLiteral("-shm") }) {
        SCOPED_TRACE(target.toStdString());
        EXPECT_EQ(files::copyPrivately(other, target),
                  QStringLiteral("The file %1 cannot be written: it is a file of %2").arg(target, says));
    }
    EXPECT_EQ(files::copyPrivately(file + QStringLiteral("-shm"), copy),
              QStringLiteral("The file %1 cannot be read: it is the shared memory of %2")
                  .arg(file + QStringLiteral("-shm"), says));
    EXPECT_EQ(books->scalar(QStringLiteral("SELECT count(*) FROM Probe")).toInt(), 2);
}

// In a child: the server in VANTREL_FOLDER as another user sees it (the superuser reads every
// file, so the child becomes nobody), opening VANTREL_DATABASE and opening it to read: 3 when
// both are refused, with the words of each refusal written out; else how many were.
int openAsAnotherUser()
{
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
        return 10;
    // As File > Open opens books, then as an import reads them.
    const std::unique_ptr<Server> server = sqliteServerIn(qEnvironmentVariable("VANTREL_FOLDER"));
    const QString database = qEnvironmentVariable("VANTREL_DATABASE");
    int refused = 0;
    for (const auto &open : { std::function([&] { server->open(database); }),
                              std::function([&] { server->openToRead(database); }) }) {
        try {
            open();
        } catch (const Error &e) {
            std::printf("%s\n", qPrintable(e.serverText()));
            ++refused;
        }
    }
    return refused == 2 ? 3 : refused;
}
const test::ChildRegistration openUnreadable("open-as-another-user", openAsAnotherUser);

// A database that cannot be opened is named with what keeps it from being read, not SQLite's
// "unable to open database file": a file without the right to read it, a folder or a named pipe
// in its place, a folder on its way that cannot be entered. The same words when it is opened
// only to be read (an import's source), where SQLite waited for a writer on the pipe.
TEST(OpenDatabases, OneThatCannotBeReadIsNamedWithWhatIsWrong)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QFile::Permissions everyoneEnters = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
        | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(dir.path(), everyoneEnters));
    const QString data = dir.filePath(QStringLiteral("data"));
    const QString locked = dir.filePath(QStringLiteral("locked"));
    {
        const std::unique_ptr<Server> server = sqliteServerIn(data);
        server->create(QStringLiteral("NR001"));
        sqliteServerIn(locked)->create(QStringLiteral("AB001"));
    }
    ASSERT_TRUE(QFile::setPermissions(data, everyoneEnters));
    const QString unreadable = QDir(data).filePath(QStringLiteral("NR001.db"));
    ASSERT_TRUE(QFile::setPermissions(unreadable, QFile::WriteOwner));
    ASSERT_TRUE(QDir(data).mkdir(QStringLiteral("FD001.db")));
    const QString pipe = QDir(data).filePath(QStringLiteral("FP001.db"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    ASSERT_TRUE(QFile::setPermissions(locked, QFile::Permissions()));
    const struct
    {
        const char *what;
        QString folder;
        const char *database;
        QString says;
    } cases[] = {
        { "a file without the right to read it", data, "NR001",
          QStringLiteral("The file %1 cannot be read: Permission denied.").arg(unreadable) },
        { "a folder in its place", data, "FD001",
          QStringLiteral("%1/FD001.db is a folder, not a database file.").arg(data) },
        { "a named pipe in its place", data, "FP001",
          QStringLiteral("%1/FP001.db is a named pipe, not a database file.").arg(data) },
        { "a folder on its way that cannot be entered", locked, "AB001",
          QStringLiteral(
              "The file %1/AB001.db cannot be reached: the folder %1 cannot be entered (Permission denied).")
              .arg(locked) },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const test::ChildEnd end
            = test::runChild(QStringLiteral("open-as-another-user"),
                             { { QStringLiteral("VANTREL_FOLDER"), c.folder },
                               { QStringLiteral("VANTREL_DATABASE"), QLatin1String(c.database) } });
        ASSERT_FALSE(end.killed) << end.output.toStdString();
        EXPECT_EQ(end.exitCode, 3) << end.output.toStdString();
        EXPECT_EQ(end.output.count(c.says), 2) << end.output.toStdString();
    }
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A database reached through a symbolic link is judged by the file the link names, as SQLite
// opens it: books kept elsewhere are opened, read for an import and copied through the link
// (SQLite's own file layer opens a name without following a link, and a header read through it
// once refused every link as unreadable); a link to something that is no plain file is refused
// as what it names, and nothing is opened or left beside it.
TEST(OpenDatabases, ALinkIsJudgedByTheFileItNames)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString data = dir.filePath(QStringLiteral("data"));
    const std::unique_ptr<Server> elsewhere = sqliteServerIn(dir.filePath(QStringLiteral("elsewhere")));
    elsewhere->create(QStringLiteral("AB001"));
    {
        const auto books = elsewhere->open(QStringLiteral("AB001"));
        books->executeDdl(QStringLiteral("CREATE TABLE Probe (x INTEGER)"));
        books->execute(QStringLiteral("INSERT INTO Probe VALUES (1)"));
    }
    const std::unique_ptr<Server> server = sqliteServerIn(data);
    const QString link = server->sqliteFile(QStringLiteral("AB001"));
    ASSERT_TRUE(QFile::link(elsewhere->sqliteFile(QStringLiteral("AB001")), link));
    EXPECT_EQ(fileFault(link), FileFault::None);
    EXPECT_EQ(server->openToRead(QStringLiteral("AB001"))->scalar(QStringLiteral("SELECT count(*) FROM Probe")),
              1);
    {
        const auto books = server->open(QStringLiteral("AB001"));
        books->execute(QStringLiteral("INSERT INTO Probe VALUES (2)"));
        books->select(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        EXPECT_EQ(files::copyPrivately(link, dir.filePath(QStringLiteral("copy.db"))), QString());
    }
    EXPECT_EQ(Connection::openSqliteFileReadOnly(dir.filePath(QStringLiteral("copy.db")))
                  ->scalar(QStringLiteral("SELECT count(*) FROM Probe")),
              2);

    const QString pipe = dir.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    const struct
    {
        const char *database;
        QString to;
        QString is;
    } cases[] = {
        { "PI001", pipe, QStringLiteral("a named pipe") },
        { "FO001", dir.filePath(QStringLiteral("folder")), QStringLiteral("a folder") },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.database);
        const QString named = server->sqliteFile(QLatin1String(c.database));
        ASSERT_TRUE(QFile::link(c.to, named));
        EXPECT_EQ(fileFault(named), FileFault::NotAFile);
        const QString says = QStringLiteral("%1 is %2, not a database file.").arg(named, c.is);
        EXPECT_EQ(fileFaultText(named, FileFault::NotAFile), says);
        for (const bool toRead : { false, true }) {
            try {
                if (toRead)
                    server->openToRead(QLatin1String(c.database));
                else
                    server->open(QLatin1String(c.database));
                ADD_FAILURE() << "opened, to read: " << toRead;
            } catch (const Error &e) {
                EXPECT_EQ(e.serverText(), says);
            }
        }
        EXPECT_EQ(files::copyPrivately(named, dir.filePath(QStringLiteral("odd.db"))),
                  QStringLiteral("%1 is %2, not a plain file.").arg(named, c.is));
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("odd.db"))));
        for (const QString &beside : { named, c.to }) {
            for (const char *journal : { "-wal", "-shm", "-journal" })
                EXPECT_FALSE(QFileInfo::exists(beside + QLatin1String(journal))) << journal;
        }
    }
}

} // namespace
