#include "tests/support/childprocess.h"
#include "tests/support/dbtest.h"

#include "platform/db/schema.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <csignal>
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

} // namespace
