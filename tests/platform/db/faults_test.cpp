// The database layer under faults: a server lost under the session, a statement that
// waits without end, files left readable by others, commits that a power cut could drop.
#include "tests/support/dbtest.h"

#include "platform/db/files.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlError>
#include <sys/stat.h>

using namespace vantrel;
using namespace vantrel::db;
using namespace Qt::StringLiterals;

namespace {

// Sets the process's file creation mask for the scope of a test: as most desks have it,
// files are made readable by everyone unless the program says otherwise.
class Umask
{
public:
    explicit Umask(mode_t mask)
        : m_before(::umask(mask))
    { }
    ~Umask() { ::umask(m_before); }

private:
    mode_t m_before;
};

// The rights of group and others on a path; none for a private file or folder.
QFile::Permissions othersRights(const QString &path)
{
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
        | QFile::WriteOther | QFile::ExeOther;
    return QFileInfo(path).permissions() & others;
}

TEST(ErrorClassification, ALostServerIsAConnectionErrorWithAText)
{
    const struct
    {
        const char *what;
        QString databaseText;
        QString driverText;
        QString state;
        ErrorKind expected;
    } cases[] = {
        { "server shut down under the session",
          u"FATAL:  terminating connection due to administrator command"_s, {}, u"57P01"_s,
          ErrorKind::Connection },
        { "server crashed", u"FATAL:  terminating connection because of crash of another server process"_s, {},
          u"57P02"_s, ErrorKind::Connection },
        { "connection failure", u"could not connect"_s, {}, u"08006"_s, ErrorKind::Connection },
        { "socket closed, no state", {}, u"server closed the connection unexpectedly"_s, {},
          ErrorKind::Connection },
        { "nothing said at all", {}, {}, {}, ErrorKind::Other },
        { "a time-out is no lost connection", u"canceling statement due to statement timeout"_s, {},
          u"57014"_s, ErrorKind::Other },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const Error e = classifyError(Engine::PostgreSQL,
                                      QSqlError(c.driverText, c.databaseText, QSqlError::StatementError, c.state),
                                      u"UPDATE Ledger SET GLDesc = ?"_s);
        EXPECT_EQ(e.kind(), c.expected);
        EXPECT_FALSE(e.serverText().trimmed().isEmpty());
        EXPECT_FALSE(QString::fromStdString(e.what()).trimmed().isEmpty());
    }
    EXPECT_FALSE(Error(ErrorKind::Connection, QString()).serverText().isEmpty());
}

TEST(SqliteFiles, DatabasesAreDurableAndTheirOwnersAlone)
{
    const Umask everyoneReads(S_IWGRP | S_IWOTH);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Location location;
    location.engine = Engine::SQLite;
    location.folder = dir.filePath(u"data/sub"_s);
    Server server(location);
    server.create(u"ZENK"_s);
    server.create(u"AB001"_s, dir.filePath(u"chosen/books"_s));
    for (const QString &name : { u"ZENK"_s, u"AB001"_s }) {
        SCOPED_TRACE(name.toStdString());
        auto connection = server.open(name);
        // Every commit reaches the disk before it is reported.
        EXPECT_EQ(connection->scalar(u"PRAGMA synchronous"_s).toInt(), 2);
        connection->executeDdl(u"CREATE TABLE Probe (x INTEGER)"_s);
        connection->execute(u"INSERT INTO Probe (x) VALUES (?)"_s, { 1 });
        const QString file = QFileInfo(server.sqliteFile(name)).canonicalFilePath();
        for (const QString &path : QStringList { file, file + u"-wal"_s, file + u"-shm"_s }) {
            ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString();
            EXPECT_EQ(othersRights(path), QFile::Permissions()) << path.toStdString();
        }
    }
    // Folders the program makes, every level of them.
    for (const QString &folder : { u"data"_s, u"data/sub"_s, u"chosen"_s, u"chosen/books"_s })
        EXPECT_EQ(othersRights(dir.filePath(folder)), QFile::Permissions()) << folder.toStdString();

    // A database an older release left readable by others is made private when opened.
    const QString old = server.sqliteFile(u"OLD001"_s);
    Connection::openSqliteFile(old, true);
    ASSERT_TRUE(QFile::setPermissions(old, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    server.open(u"OLD001"_s);
    EXPECT_EQ(othersRights(old), QFile::Permissions());

    // A file that replaces another: private, and under its new name.
    const QString partial = dir.filePath(u"copy.partial"_s);
    const QString target = dir.filePath(u"copy"_s);
    ASSERT_TRUE(files::createPrivateFile(partial));
    EXPECT_EQ(othersRights(partial), QFile::Permissions());
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    ASSERT_TRUE(files::replaceFile(partial, target));
    EXPECT_FALSE(QFileInfo::exists(partial));
    EXPECT_EQ(QFileInfo(target).size(), 0);
    EXPECT_EQ(othersRights(target), QFile::Permissions());
    EXPECT_FALSE(files::replaceFile(dir.filePath(u"missing"_s), target));
    EXPECT_TRUE(QFileInfo::exists(target));
}

class ConnectionFaults : public test::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        createTables(database(), { u"CREATE TABLE Ledger (GLCode VARCHAR(15) NOT NULL PRIMARY KEY, "
                                   u"GLDesc VARCHAR(50))"_s });
    }

    // Another desk's server connection, for the server's own statements.
    std::unique_ptr<Server> otherDesk(int statementTimeoutSeconds = Location::DefaultStatementTimeoutSeconds)
    {
        Location l = location();
        l.statementTimeoutSeconds = statementTimeoutSeconds;
        return std::make_unique<Server>(l);
    }
};

TEST_P(ConnectionFaults, ALostSessionSaysSoAndTheNextActionConnectsAgain)
{
    if (engine() == Engine::SQLite)
        GTEST_SKIP() << "an embedded database has no server to lose";
    Connection &desk = database();
    const QVariant pid = desk.scalar(u"SELECT pg_backend_pid()"_s);
    auto admin = otherDesk();
    // The server ends the session, as a restart or an administrator does.
    admin->master().scalar(u"SELECT pg_terminate_backend(?)"_s, { pid });

    try {
        Transaction save(desk);
        desk.execute(u"INSERT INTO Ledger (GLCode, GLDesc) VALUES (?, ?)"_s, { u"CASH"_s, u"Cash"_s });
        save.commit();
        ADD_FAILURE() << "the save on a lost session succeeded";
    } catch (const Error &e) {
        EXPECT_EQ(e.kind(), ErrorKind::Connection) << e.serverText().toStdString();
        EXPECT_FALSE(e.serverText().trimmed().isEmpty());
    }
    EXPECT_TRUE(desk.isLost());
    // The next action finds the server again; the failed save wrote nothing.
    EXPECT_EQ(desk.scalar(u"SELECT count(*) FROM Ledger"_s).toInt(), 0);
    EXPECT_FALSE(desk.isLost());
    EXPECT_NE(desk.scalar(u"SELECT pg_backend_pid()"_s), pid);
    desk.execute(u"INSERT INTO Ledger (GLCode, GLDesc) VALUES (?, ?)"_s, { u"CASH"_s, u"Cash"_s });
    EXPECT_EQ(desk.scalar(u"SELECT count(*) FROM Ledger"_s).toInt(), 1);
    // The session is set up again as at first: its own schema comes first.
    EXPECT_EQ(desk.scalar(u"SELECT current_schema()"_s).toString(), u"test"_s);
}

TEST_P(ConnectionFaults, AStatementThatWaitsWithoutEndFails)
{
    if (engine() == Engine::SQLite)
        GTEST_SKIP() << "SQLite's wait for a lock is bounded by its busy time-out";
    // One desk holds a row that the other wants.
    Connection &holder = database();
    Transaction holding(holder);
    holder.execute(u"INSERT INTO Ledger (GLCode, GLDesc) VALUES (?, ?)"_s, { u"CASH"_s, u"Cash"_s });

    auto server = otherDesk(1);
    auto waiting = server->open(u"TEST"_s);
    try {
        waiting->execute(u"INSERT INTO Ledger (GLCode, GLDesc) VALUES (?, ?)"_s, { u"CASH"_s, u"Cash"_s });
        ADD_FAILURE() << "the statement waited for the lock and succeeded";
    } catch (const Error &e) {
        EXPECT_FALSE(e.serverText().trimmed().isEmpty());
    }
    holding.rollback();
    // The connection still serves.
    EXPECT_EQ(waiting->scalar(u"SELECT count(*) FROM Ledger"_s).toInt(), 0);

    // A server that answers nothing at all, not even its own time-out (here: the time-out
    // switched off on the server's side), is left by the desk: the session counts as lost.
    waiting->executeDdl(u"SET statement_timeout = 0"_s);
    try {
        waiting->scalar(u"SELECT pg_sleep(60)"_s);
        ADD_FAILURE() << "the desk waited for the silent server";
    } catch (const Error &e) {
        EXPECT_EQ(e.kind(), ErrorKind::Connection) << e.serverText().toStdString();
    }
    EXPECT_EQ(waiting->scalar(u"SELECT count(*) FROM Ledger"_s).toInt(), 0);
    EXPECT_EQ(waiting->scalar(u"SELECT current_setting('statement_timeout')"_s).toString(), u"1s"_s);
}

VANTREL_ON_BOTH_ENGINES(ConnectionFaults);

} // namespace
