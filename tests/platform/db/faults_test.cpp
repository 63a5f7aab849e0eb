// The database layer under faults: a server lost under the session, a statement that
// waits without end, files left readable by others, commits that a power cut could drop.
#include "tests/support/dbtest.h"

#include "platform/db/files.h"
#include "platform/db/schema.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlError>
#include <QtCore/QElapsedTimer>
#include <QtCore/QtEndian>
#include <arpa/inet.h>
#include <atomic>
#include <functional>
#include <csignal>
#include <cstring>
#include <netinet/in.h>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <thread>
#include <unistd.h>
#include <vector>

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
        { "the server's disk full", u"ERROR:  could not extend file \"base/16384/16385\": No space left on device"_s,
          {}, u"53100"_s, ErrorKind::NoRoom },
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

    // SQLite's full disk, as the engine says it, is told in the program's words.
    const Error full = classifyError(Engine::SQLite,
                                     QSqlError(u"Unable to fetch row"_s, u"database or disk is full"_s,
                                               QSqlError::ConnectionError, u"13"_s),
                                     u"VACUUM main INTO ?"_s);
    EXPECT_EQ(full.kind(), ErrorKind::NoRoom);
    EXPECT_EQ(full.serverText(), noRoomText());
}

// A session the server ended, or a start it refused, as the server says why: which server and
// what it is doing; any other failure has no words of this kind.
TEST(ErrorClassification, AServersStateIsToldInTheProgramsWords)
{
    const QString server = u"db.example:5432"_s;
    const struct
    {
        const char *state;
        const char *text;
        const char *told; // empty: no words of a state
    } cases[] = {
        { "57P03", "FATAL:  the database system is shutting down", "is shutting down and takes no work now" },
        { "", "connection to server at \"db\" failed: FATAL:  the database system is starting up",
          "is starting up and takes no work now" },
        { "57P03", "FATAL:  the database system is in recovery mode", "is in recovery and takes no work now" },
        { "57P03", "FATAL:  the database system is not accepting connections", "is in recovery and takes no work now" },
        { "57P02", "FATAL:  terminating connection because of crash of another server process",
          "stopped after a failure of one of its processes and is in recovery" },
        { "57P01", "FATAL:  terminating connection due to administrator command", "ended this desk's session" },
        { "08006", "server closed the connection unexpectedly", "" },
        { "", "Connection refused", "" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const QString told = serverStateText(server, QLatin1String(c.state), QLatin1String(c.text));
        if (!*c.told) {
            EXPECT_TRUE(told.isEmpty()) << told.toStdString();
            continue;
        }
        EXPECT_TRUE(told.startsWith(u"The database server db.example:5432 "_s + QLatin1String(c.told)))
            << told.toStdString();
        EXPECT_TRUE(told.contains(u"nothing of the last action was saved"_s));
    }
}

TEST(SqliteFiles, DatabasesAreDurableAndTheirOwnersAlone)
{
    const Umask everyoneReads(S_IWGRP | S_IWOTH);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Location location;
    location.engine = Engine::SQLite;
    location.folder = dir.filePath(u"data/sub"_s);
    const std::unique_ptr<Server> connected = Server::connect(location);
    Server &server = *connected;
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

    // A new file never takes the place of one that exists: it stays where it was.
    const QString newer = dir.filePath(u"newer.partial"_s);
    {
        QFile f(newer);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("new");
    }
    ASSERT_TRUE(QFile::setPermissions(newer, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    EXPECT_FALSE(files::placeNewFile(newer, target));
    EXPECT_TRUE(QFileInfo::exists(newer));
    EXPECT_EQ(QFileInfo(target).size(), 0);
    const QString free = dir.filePath(u"newer"_s);
    ASSERT_TRUE(files::placeNewFile(newer, free));
    EXPECT_FALSE(QFileInfo::exists(newer));
    EXPECT_EQ(QFileInfo(free).size(), 3);
    EXPECT_EQ(othersRights(free), QFile::Permissions());
}

// A copy is written into the file its name holds alone, never through what another process put
// at that name: a link, a second name of another file, or a named pipe is refused, and the file
// it reaches keeps every byte (the restore's staged copy lies beside books kept in a folder others
// may write).
TEST(SqliteFiles, ACopyIsNeverWrittenThroughWhatTookItsName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString source = dir.filePath(u"backup.db"_s);
    const QString other = dir.filePath(u"other.db"_s);
    for (const auto &[file, bytes] : { std::pair { source, QByteArray("THE BOOKS") }, std::pair { other, QByteArray("OTHER") } }) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size());
    }
    const QString copy = dir.filePath(u"staged.db"_s);
    struct Case
    {
        const char *what;
        std::function<bool()> plant;
        QString refused;
    };
    const Case cases[] = {
        { "a link", [&] { return QFile::link(other, copy); }, u"The file %1 cannot be written: it is a link."_s.arg(copy) },
        { "a second name", [&] { return ::link(QFile::encodeName(other).constData(), QFile::encodeName(copy).constData()) == 0; },
          u"The file %1 cannot be written: another name reaches it too."_s.arg(copy) },
        { "a named pipe", [&] { return ::mkfifo(QFile::encodeName(copy).constData(), 0600) == 0; },
          u"%1 is a named pipe, not a plain file."_s.arg(copy) },
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.what);
        QFile::remove(copy);
        ASSERT_TRUE(each.plant());
        EXPECT_EQ(files::copyPrivately(source, copy), each.refused);
        QFile in(other);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        EXPECT_EQ(in.readAll(), QByteArray("OTHER"));
    }
}

// A copy is the source's bytes, its owner's alone even where a file of its name let others
// in; a missing source or an unwritable place is told by name. A file turned to the
// write-ahead log is so for the next connection, with no journal left beside it.
TEST(SqliteFiles, ACopyIsPrivateAndWholeAndAFileTurnsToTheWriteAheadLog)
{
    const Umask everyoneReads(S_IWGRP | S_IWOTH);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString source = dir.filePath(u"source.db"_s);
    {
        auto made = Connection::openSqliteFile(source, true);
        made->executeDdl(u"PRAGMA journal_mode = DELETE"_s);
        made->executeDdl(u"CREATE TABLE T (A VARCHAR(2000))"_s);
        // More than one megabyte, the buffer of a copy outside the system.
        Transaction transaction(*made);
        for (int i = 0; i < 800; ++i)
            made->execute(u"INSERT INTO T (A) VALUES (?)"_s, { QString(2000, QChar(u'a' + i % 26)) });
        transaction.commit();
    }
    const QString copy = dir.filePath(u"copy.db"_s);
    {
        QFile wider(copy);
        ASSERT_TRUE(wider.open(QIODevice::WriteOnly));
        wider.write(QByteArray(5'000'000, 'x'));
    }
    ASSERT_TRUE(QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    EXPECT_EQ(files::copyPrivately(source, copy), QString());
    QFile in(source);
    QFile out(copy);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly) && out.open(QIODevice::ReadOnly));
    EXPECT_GT(in.size(), 1 << 20);
    EXPECT_TRUE(in.readAll() == out.readAll());
    EXPECT_EQ(othersRights(copy), QFile::Permissions());

    const QString missing = dir.filePath(u"missing.db"_s);
    EXPECT_TRUE(files::copyPrivately(missing, copy).startsWith(u"The file %1 cannot be read"_s.arg(missing)));
    const QString nowhere = dir.filePath(u"no/such/folder/copy.db"_s);
    EXPECT_TRUE(files::copyPrivately(source, nowhere).startsWith(u"The file %1 cannot be written"_s.arg(nowhere)));

    Connection::makeWriteAheadFile(copy);
    for (const char *suffix : { "-journal", "-wal", "-shm" })
        EXPECT_FALSE(QFileInfo::exists(copy + QLatin1String(suffix))) << suffix;
    {
        // The file's header says so: its read and write versions are 2.
        QFile turned(copy);
        ASSERT_TRUE(turned.open(QIODevice::ReadOnly));
        EXPECT_EQ(turned.read(20).mid(18), QByteArray("\x02\x02", 2));
    }
    EXPECT_EQ(Connection::openSqliteFile(copy)->scalar(u"SELECT count(*) FROM T"_s).toInt(), 800);
    EXPECT_THROW(Connection::makeWriteAheadFile(dir.filePath(u"no/such/folder/x.db"_s)), Error);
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
        return Server::connect(l);
    }
};

// A socket listening on a free port of the loopback interface; `port` is set to it.
int listenOnLoopback(int &port)
{
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in any {};
    any.sin_family = AF_INET;
    any.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener, reinterpret_cast<sockaddr *>(&any), sizeof any);
    ::listen(listener, 8);
    socklen_t size = sizeof any;
    ::getsockname(listener, reinterpret_cast<sockaddr *>(&any), &size);
    port = ntohs(any.sin_port);
    return listener;
}

// The way to the test cluster through a port of its own on the loopback interface, as a
// server reached over the network: stop() is the server going away (its sessions cut, new
// connections refused).
class LoopbackWay
{
public:
    LoopbackWay(const QString &host, int port)
    {
        m_listener = listenOnLoopback(m_port);
        m_target.sin_family = AF_INET;
        m_target.sin_port = htons(quint16(port));
        ::inet_pton(AF_INET, host == u"localhost"_s ? "127.0.0.1" : host.toLatin1().constData(),
                    &m_target.sin_addr);
        m_thread = std::thread([this] { run(); });
    }
    ~LoopbackWay() { stop(); }
    LoopbackWay(const LoopbackWay &) = delete;
    LoopbackWay &operator=(const LoopbackWay &) = delete;

    int port() const { return m_port; }
    void stop()
    {
        if (m_stopping.exchange(true))
            return;
        m_thread.join();
    }

private:
    void run()
    {
        std::vector<std::pair<int, int>> pairs; // desk side, server side
        while (!m_stopping) {
            std::vector<pollfd> watched { { m_listener, POLLIN, 0 } };
            for (const auto &[desk, server] : pairs) {
                watched.push_back({ desk, POLLIN, 0 });
                watched.push_back({ server, POLLIN, 0 });
            }
            if (::poll(watched.data(), nfds_t(watched.size()), 50) <= 0)
                continue;
            if (watched[0].revents & POLLIN) {
                const int desk = ::accept(m_listener, nullptr, nullptr);
                const int server = ::socket(AF_INET, SOCK_STREAM, 0);
                if (::connect(server, reinterpret_cast<const sockaddr *>(&m_target), sizeof m_target) == 0)
                    pairs.emplace_back(desk, server);
                else {
                    ::close(desk);
                    ::close(server);
                }
            }
            for (std::size_t i = 1; i < watched.size(); ++i) {
                if (!(watched[i].revents & (POLLIN | POLLHUP | POLLERR)))
                    continue;
                const auto &[desk, server] = pairs[(i - 1) / 2];
                const int to = watched[i].fd == desk ? server : desk;
                char buffer[16384];
                const ssize_t read = ::read(watched[i].fd, buffer, sizeof buffer);
                if (read > 0)
                    (void)::write(to, buffer, std::size_t(read));
            }
        }
        for (const auto &[desk, server] : pairs) {
            ::close(desk);
            ::close(server);
        }
        ::close(m_listener);
    }

    int m_listener = -1;
    int m_port = 0;
    sockaddr_in m_target {};
    std::atomic_bool m_stopping = false;
    std::thread m_thread;
};

// A stand-in for a PostgreSQL server in a state that takes no sessions: on the loopback
// interface, it answers each connection's start as the server does then, with the error
// `state` and `message`, and closes it.
class ServerInAState
{
public:
    ServerInAState(QByteArray state, QByteArray message)
        : m_state(std::move(state))
        , m_message(std::move(message))
    {
        m_listener = listenOnLoopback(m_port);
        m_thread = std::thread([this] { run(); });
    }
    ~ServerInAState()
    {
        m_stopping = true;
        m_thread.join();
        ::close(m_listener);
    }
    ServerInAState(const ServerInAState &) = delete;
    ServerInAState &operator=(const ServerInAState &) = delete;

    int port() const { return m_port; }

private:
    static bool readFully(int socket, char *into, std::size_t size)
    {
        for (std::size_t got = 0; got < size;) {
            const ssize_t read = ::read(socket, into + got, size - got);
            if (read <= 0)
                return false;
            got += std::size_t(read);
        }
        return true;
    }

    void answer(int desk)
    {
        for (;;) {
            char head[8];
            if (!readFully(desk, head, sizeof head))
                return;
            const quint32 length = qFromBigEndian<quint32>(head);
            const quint32 code = qFromBigEndian<quint32>(head + 4);
            // A request for encryption (SSL 80877103, GSS 80877104) is declined with one byte.
            if (length == 8 && (code == 80877103 || code == 80877104)) {
                (void)::write(desk, "N", 1);
                continue;
            }
            std::vector<char> rest(length > 8 ? length - 8 : 0);
            if (!readFully(desk, rest.data(), rest.size()))
                return;
            QByteArray fields;
            for (const auto &[field, value] : { std::pair { 'S', QByteArray("FATAL") }, std::pair { 'V', QByteArray("FATAL") },
                                                std::pair { 'C', m_state }, std::pair { 'M', m_message } })
                fields += field + value + '\0';
            fields += '\0';
            QByteArray reply("E");
            const quint32 size = qToBigEndian<quint32>(quint32(fields.size() + 4));
            reply.append(reinterpret_cast<const char *>(&size), 4);
            reply += fields;
            (void)::write(desk, reply.constData(), std::size_t(reply.size()));
            return;
        }
    }

    void run()
    {
        while (!m_stopping) {
            pollfd watched { m_listener, POLLIN, 0 };
            if (::poll(&watched, 1, 50) <= 0)
                continue;
            const int desk = ::accept(m_listener, nullptr, nullptr);
            if (desk < 0)
                continue;
            answer(desk);
            ::close(desk);
        }
    }

    QByteArray m_state;
    QByteArray m_message;
    int m_listener = -1;
    int m_port = 0;
    std::atomic_bool m_stopping = false;
    std::thread m_thread;
};

// A server shutting down, starting up or in recovery is named in the program's words, with
// what it is doing and what became of the action; the server's own ("FATAL: the database
// system is shutting down") go to the log only.
TEST_P(ConnectionFaults, AServerShuttingDownStartingUpOrInRecoveryIsToldSo)
{
    if (engine() == Engine::SQLite)
        GTEST_SKIP() << "an embedded database has no server";
    const struct
    {
        const char *state;
        const char *message;
        const char *told;
    } cases[] = {
        { "57P03", "the database system is shutting down", "is shutting down" },
        { "57P03", "the database system is starting up", "is starting up" },
        { "57P03", "the database system is not yet accepting connections", "is starting up" },
        { "57P03", "the database system is in recovery mode", "is in recovery" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        ServerInAState stand(c.state, c.message);
        Location l = location();
        l.host = u"127.0.0.1"_s;
        l.port = stand.port();
        try {
            Server::connect(l);
            ADD_FAILURE() << "connected";
        } catch (const Error &e) {
            EXPECT_EQ(e.kind(), ErrorKind::Connection);
            EXPECT_EQ(e.serverText(), u"The database server 127.0.0.1:%1 %2 and takes no work now: nothing of the last "
                                      u"action was saved. Try again once the server is running."_s
                                          .arg(stand.port())
                                          .arg(QLatin1String(c.told)));
        }
    }
}

// A server that cannot be reached is named, in the program's words, with what became of
// the action: at the first connection, and when a session lost under an action cannot be
// opened again. The driver's text is for the log only.
TEST_P(ConnectionFaults, AServerThatCannotBeReachedIsNamedAndNothingIsSaved)
{
    if (engine() == Engine::SQLite)
        GTEST_SKIP() << "an embedded database has no server to lose";
    LoopbackWay way(location().host, location().port);
    Location l = location();
    l.host = u"127.0.0.1"_s;
    l.port = way.port();
    const QString named = u"127.0.0.1:%1"_s.arg(way.port());
    auto server = Server::connect(l);
    auto desk = server->open(u"TEST"_s);
    EXPECT_EQ(desk->scalar(u"SELECT count(*) FROM Ledger"_s).toInt(), 0);

    way.stop();
    for (const bool inUnit : { false, true }) {
        SCOPED_TRACE(inUnit ? "a save" : "a read");
        try {
            if (inUnit) {
                Transaction save(*desk);
                desk->execute(u"INSERT INTO Ledger (GLCode, GLDesc) VALUES ('CASH', 'Cash')"_s);
                save.commit();
            } else {
                desk->scalar(u"SELECT count(*) FROM Ledger"_s);
            }
            ADD_FAILURE() << "a server that is gone answered";
        } catch (const Error &e) {
            EXPECT_EQ(e.kind(), ErrorKind::Connection);
            EXPECT_TRUE(e.serverText().contains(named)) << e.serverText().toStdString();
            EXPECT_TRUE(e.serverText().contains(u"Nothing of the last action was saved"_s))
                << e.serverText().toStdString();
            for (const char *raw : { "QPSQL", "Connection refused", "failed:" })
                EXPECT_FALSE(e.serverText().contains(QLatin1String(raw))) << e.serverText().toStdString();
        }
    }

    // At the first connection: which server, and nothing of a saving that never began.
    try {
        Server::connect(l);
        ADD_FAILURE() << "a server that is gone was reached";
    } catch (const Error &e) {
        EXPECT_EQ(e.kind(), ErrorKind::Connection);
        EXPECT_EQ(e.serverText(),
                  u"The database server %1 cannot be reached: it may be stopped, or the network to it down."_s.arg(
                      named));
    }
}

// A server that takes no more connections for the log-in (its role's connection limit) is
// told in the program's words at the first connection, not in the server's.
TEST_P(ConnectionFaults, AServerFullForTheLogInIsToldInTheProgramsWords)
{
    if (engine() == Engine::SQLite)
        GTEST_SKIP() << "an embedded database has no connections to count";
    const QString role = u"vantrel_full_%1"_s.arg(QCoreApplication::applicationPid());
    server().master().executeDdl(u"CREATE ROLE %1 LOGIN CONNECTION LIMIT 0"_s.arg(role));
    Location l = location();
    l.user = role;
    try {
        Server::connect(l);
        ADD_FAILURE() << "a log-in without connections left was taken";
    } catch (const Error &e) {
        EXPECT_EQ(e.kind(), ErrorKind::Connection);
        EXPECT_TRUE(e.serverText().startsWith(u"The database server %1:%2 takes no more connections for this log-in"_s
                                                  .arg(l.host)
                                                  .arg(l.port)))
            << e.serverText().toStdString();
        for (const char *raw : { "FATAL", "too many connections", "QPSQL" })
            EXPECT_FALSE(e.serverText().contains(QLatin1String(raw))) << e.serverText().toStdString();
    }
    server().master().executeDdl(u"DROP ROLE %1"_s.arg(role));
}

TEST_P(ConnectionFaults, ASessionTheServerClosedIsOpenedAgainOutsideAUnitAndFailsInsideOne)
{
    if (engine() == Engine::SQLite)
        GTEST_SKIP() << "an embedded database has no server to lose";
    Connection &desk = database();
    auto admin = otherDesk();
    // The server ends the session, as a restart or an administrator does.
    const auto restart = [&] {
        const QVariant pid = desk.scalar(u"SELECT pg_backend_pid()"_s);
        admin->master().scalar(u"SELECT pg_terminate_backend(?)"_s, { pid });
        return pid;
    };

    // Outside a unit of work the round trip is made again on a new session, unseen: a read,
    // a write, and the BEGIN that starts a save.
    QVariant pid = restart();
    EXPECT_EQ(desk.scalar(u"SELECT count(*) FROM Ledger"_s).toInt(), 0);
    EXPECT_NE(desk.scalar(u"SELECT pg_backend_pid()"_s), pid);
    restart();
    desk.execute(u"INSERT INTO Ledger (GLCode, GLDesc) VALUES (?, ?)"_s, { u"CASH"_s, u"Cash"_s });
    restart();
    {
        Transaction save(desk);
        desk.execute(u"INSERT INTO Ledger (GLCode, GLDesc) VALUES (?, ?)"_s, { u"BANK"_s, u"Bank"_s });
        save.commit();
    }
    EXPECT_EQ(desk.scalar(u"SELECT count(*) FROM Ledger"_s).toInt(), 2);
    // The session is set up again as at first: its own schema comes first.
    EXPECT_EQ(desk.scalar(u"SELECT current_schema()"_s).toString(), u"test"_s);

    // Inside a unit nothing is done twice: the save fails and says that nothing was saved.
    try {
        Transaction save(desk);
        desk.execute(u"INSERT INTO Ledger (GLCode, GLDesc) VALUES (?, ?)"_s, { u"SALES"_s, u"Sales"_s });
        pid = restart();
        desk.execute(u"INSERT INTO Ledger (GLCode, GLDesc) VALUES (?, ?)"_s, { u"RENT"_s, u"Rent"_s });
        save.commit();
        ADD_FAILURE() << "the save on a lost session succeeded";
    } catch (const Error &e) {
        EXPECT_EQ(e.kind(), ErrorKind::Connection) << e.serverText().toStdString();
        EXPECT_TRUE(e.serverText().contains(u"nothing of the last action was saved"_s, Qt::CaseInsensitive))
            << e.serverText().toStdString();
    }
    EXPECT_TRUE(desk.isLost());
    // The next action finds the server again; the failed save wrote nothing.
    EXPECT_EQ(desk.scalar(u"SELECT count(*) FROM Ledger"_s).toInt(), 2);
    EXPECT_FALSE(desk.isLost());
    EXPECT_NE(desk.scalar(u"SELECT pg_backend_pid()"_s), pid);
}

// Holds a server process of the test cluster stopped (kill -STOP), as a hung machine
// leaves it, and lets it go on at the end of the scope.
class StoppedBackend
{
public:
    explicit StoppedBackend(qint64 pid)
        : m_pid(pid_t(pid))
    {
        m_stopped = ::kill(m_pid, SIGSTOP) == 0;
    }
    ~StoppedBackend() { resume(); }
    StoppedBackend(const StoppedBackend &) = delete;
    StoppedBackend &operator=(const StoppedBackend &) = delete;
    bool stopped() const { return m_stopped; }
    void resume()
    {
        if (m_stopped)
            ::kill(m_pid, SIGCONT);
        m_stopped = false;
    }

private:
    pid_t m_pid;
    bool m_stopped = false;
};

TEST_P(ConnectionFaults, EveryRoundTripToAHungServerEndsWithinItsBound)
{
    if (engine() == Engine::SQLite)
        GTEST_SKIP() << "an embedded database has no server to hang";
    // The bound of the test: one second, and the desk's grace beyond it.
    // The check allows far more than that, so only a wait without a bound fails it on a busy
    // machine.
    constexpr int Bound = 1;
    constexpr qint64 AtMostMs = 20000;
    auto server = otherDesk(Bound);
    enum class Step { Begin, Statement, Fetch, Commit };
    const struct
    {
        const char *what;
        Step step;
    } cases[] = {
        { "BEGIN of a save", Step::Begin },
        { "a statement of a save", Step::Statement },
        { "the reading of a result", Step::Fetch },
        { "the COMMIT of a save", Step::Commit },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        auto desk = server->open(u"TEST"_s);
        const qint64 pid = desk->scalar(u"SELECT pg_backend_pid()"_s).toLongLong();
        std::optional<StoppedBackend> hung;
        const auto hang = [&] {
            hung.emplace(pid);
            ASSERT_TRUE(hung->stopped()) << "the test cannot stop the server process " << pid;
        };
        QElapsedTimer waited;
        QString text;
        try {
            switch (c.step) {
            case Step::Begin: {
                hang();
                waited.start();
                Transaction save(*desk);
                desk->execute(u"INSERT INTO Ledger (GLCode, GLDesc) VALUES ('CASH', 'Cash')"_s);
                save.commit();
                break;
            }
            case Step::Statement: {
                Transaction save(*desk);
                desk->execute(u"INSERT INTO Ledger (GLCode, GLDesc) VALUES ('CASH', 'Cash')"_s);
                hang();
                waited.start();
                desk->execute(u"INSERT INTO Ledger (GLCode, GLDesc) VALUES ('BANK', 'Bank')"_s);
                save.commit();
                break;
            }
            case Step::Fetch:
                // The server stops while the rows are on their way.
                desk->stream(u"SELECT i, repeat('x', 200) FROM generate_series(1, 200000) i"_s, {}, 1000,
                             [&](const Rows &) {
                                 if (!hung) {
                                     hang();
                                     waited.start();
                                 }
                             });
                break;
            case Step::Commit: {
                Transaction save(*desk);
                desk->execute(u"INSERT INTO Ledger (GLCode, GLDesc) VALUES ('CASH', 'Cash')"_s);
                hang();
                waited.start();
                save.commit();
                break;
            }
            }
            ADD_FAILURE() << "the desk got an answer from a stopped server";
        } catch (const Error &e) {
            EXPECT_EQ(e.kind(), ErrorKind::Connection) << e.serverText().toStdString();
            text = e.serverText();
        }
        ASSERT_TRUE(waited.isValid());
        EXPECT_LT(waited.elapsed(), AtMostMs);
        EXPECT_TRUE(text.contains(u"did not"_s)) << text.toStdString();
        if (c.step == Step::Commit) {
            EXPECT_TRUE(text.contains(u"is not known"_s)) << text.toStdString();
        } else if (c.step != Step::Fetch) {
            EXPECT_TRUE(text.contains(u"Nothing of the last action was saved"_s)) << text.toStdString();
        }
        EXPECT_TRUE(desk->isLost());
        hung.reset();
        // The server answers again: the next action connects again and works.
        EXPECT_NE(desk->scalar(u"SELECT pg_backend_pid()"_s).toLongLong(), pid);
        if (c.step != Step::Commit) {
            EXPECT_EQ(desk->scalar(u"SELECT count(*) FROM Ledger"_s).toInt(), 0);
        }
        database().execute(u"DELETE FROM Ledger"_s);
    }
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

// What the log receives while it lives: the layer writes the server's whole text there.
class LogCapture
{
public:
    LogCapture()
        : m_before(qInstallMessageHandler(&LogCapture::take))
    {
        s_lines.clear();
    }
    ~LogCapture() { qInstallMessageHandler(m_before); }
    QString all() const { return s_lines.join(u'\n'); }

private:
    static void take(QtMsgType, const QMessageLogContext &, const QString &text) { s_lines << text; }
    static inline QStringList s_lines;
    QtMessageHandler m_before = nullptr;
};

class RefusedStatements : public test::DbTest
{
protected:
    Connection &parts()
    {
        Connection &db = database();
        const schema::Table table { u"Part"_s,
                                    { { u"Code"_s, schema::varChar(5), true, {} },
                                      { u"Remark"_s, schema::varChar(10), true, {} } },
                                    { u"Code"_s },
                                    {},
                                    {} };
        createTables(db, schema::createTable(engine(), table));
        db.execute(u"INSERT INTO Part (Code, Remark) VALUES (?, ?)"_s, { u"AB1"_s, u"Secret1"_s });
        return db;
    }
};

// No refused constraint reaches the user in the server's words: a plain message names the
// column where the server does, and the row's values (PostgreSQL's DETAIL, "Failing row
// contains ...") go to the log only.
TEST_P(RefusedStatements, AreToldInPlainWordsAndTheRowGoesToTheLogOnly)
{
    Connection &db = parts();
    struct Case
    {
        const char *what;
        QString sql;
        QVariantList values;
        ErrorKind kind;
        QString shown; // compared without regard to case: PostgreSQL folds names
    } cases[] = {
        { "too long", u"INSERT INTO Part (Code, Remark) VALUES (?, ?)"_s, { u"AB2"_s, u"Secret2-much-too-long"_s },
          ErrorKind::TooLong, u"The text of Remark is too long to be kept."_s },
        { "blank", u"INSERT INTO Part (Code, Remark) VALUES (?, ?)"_s, { u"AB3"_s, QString() },
          ErrorKind::NotNull, u"The record cannot be kept without a value in Remark."_s },
        { "duplicate", u"INSERT INTO Part (Code, Remark) VALUES (?, ?)"_s, { u"AB1"_s, u"Secret3"_s },
          ErrorKind::PrimaryKeyDuplicate, u"A record with that Code is kept already."_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const LogCapture log;
        try {
            db.execute(c.sql, c.values);
            ADD_FAILURE() << "the statement was not refused";
        } catch (const Error &e) {
            EXPECT_EQ(e.kind(), c.kind);
            EXPECT_EQ(e.serverText().toLower(), c.shown.toLower()) << e.serverText().toStdString();
            for (const char *secret : { "Secret", "DETAIL", "Failing row", "AB1", "constraint" })
                EXPECT_FALSE(e.serverText().contains(QLatin1String(secret))) << secret;
            // The server's own words are kept for whoever looks into it.
            EXPECT_TRUE(log.all().contains(u"Part"_s, Qt::CaseInsensitive)) << log.all().toStdString();
        }
    }
    if (engine() == Engine::PostgreSQL) {
        const LogCapture log;
        EXPECT_THROW(db.execute(u"INSERT INTO Part (Code, Remark) VALUES (?, ?)"_s, { u"AB1"_s, u"Secret9"_s }),
                     Error);
        EXPECT_TRUE(log.all().contains(u"DETAIL"_s)) << log.all().toStdString();
    }
}

// A server may quote a whole value in its words: whatever their length, the text a message
// box shows and the line the log gets hold a few lines, beginning with the server's own words.
TEST_P(RefusedStatements, AServerTextOfAnyLengthIsCutToAFewLines)
{
    Connection &db = parts();
    const QString value(200000, u'x');
    const LogCapture log;
    try {
        // The server quotes the text it could not read as a number; SQLite the name it does
        // not know.
        if (engine() == Engine::PostgreSQL)
            db.scalar(u"SELECT CAST(? AS integer)"_s, { value });
        else
            db.select(u"SELECT * FROM \"%1\""_s.arg(value));
        ADD_FAILURE() << "the statement was not refused";
    } catch (const Error &e) {
        EXPECT_LE(e.serverText().size(), 700);
        EXPECT_LE(std::strlen(e.what()), 700u);
        EXPECT_TRUE(e.serverText().startsWith(engine() == Engine::PostgreSQL ? u"invalid input syntax"_s
                                                                             : u"no such table"_s))
            << e.serverText().left(200).toStdString();
        EXPECT_TRUE(e.serverText().endsWith(u" ..."_s));
        if (engine() == Engine::PostgreSQL) {
            EXPECT_EQ(e.kind(), ErrorKind::InvalidValue);
        }
    }
    EXPECT_LT(log.all().size(), 4000) << "the log got the whole text";

    // Texts of many lines, or of one long one, made anywhere.
    QStringList lines;
    for (int i = 0; i < 1000; ++i)
        lines.append(u"line %1"_s.arg(i));
    for (const QString &text : { lines.join(u'\n'), QString(1 << 20, u'y') }) {
        const Error made(ErrorKind::Other, text);
        EXPECT_LE(made.serverText().size(), 700);
        EXPECT_LE(made.serverText().count(u'\n'), 8);
        EXPECT_TRUE(text.startsWith(made.serverText().chopped(4)));
    }
    // A short text is kept as it is, and a character outside the basic plane is never halved.
    EXPECT_EQ(Error(ErrorKind::Other, u"The file is gone."_s).serverText(), u"The file is gone."_s);
    const QString emoji = QString(599, u'a') + u"😀😀"_s;
    EXPECT_EQ(Error(ErrorKind::Other, emoji).serverText(), QString(599, u'a') + u" ..."_s);
}

TEST(ErrorClassification, PostgresDetailsAndQuotedStatementsAreLeftOut)
{
    const Error e = classifyError(
        Engine::PostgreSQL,
        QSqlError(u"QPSQL: Unable to create query"_s,
                  u"ERROR:  invalid byte sequence for encoding \"UTF8\": 0x00\nCONTEXT:  unnamed portal parameter $2 = "
                  u"'Secret'\nLINE 1: INSERT INTO Part (Code, Remark) VALUES ($1, $2)\n              ^\n(22021)"_s,
                  QSqlError::StatementError, u"22021"_s),
        u"INSERT INTO Part (Code, Remark) VALUES (?, ?)"_s);
    EXPECT_EQ(e.serverText(), u"invalid byte sequence for encoding \"UTF8\": 0x00 (22021)"_s);
}

// A file that is empty, no database, cut short or damaged under a sound header is refused in
// the program's words, and left as it was, its rights included: SQLite wrote its header into an
// empty file (4,096 bytes), said "file is not a database" of any other and "database disk image
// is malformed" of damaged pages, and a file cut short was made private before SQLite found it
// so.
TEST(SqliteFiles, AnEmptyOrForeignFileIsRefusedAndLeftAsItWas)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Location location;
    location.engine = Engine::SQLite;
    location.folder = dir.path();
    const std::unique_ptr<Server> connected = Server::connect(location);
    Server &server = *connected;
    // Books of a few pages, their last pages cut off.
    QByteArray cut;
    QByteArray pagesDamaged;
    {
        server.create(u"WHOLE"_s);
        auto whole = server.open(u"WHOLE"_s);
        whole->executeDdl(u"CREATE TABLE T (A VARCHAR(2000))"_s);
        for (int i = 0; i < 20; ++i)
            whole->execute(u"INSERT INTO T (A) VALUES (?)"_s, { QString(2000, u'w') });
        whole->select(u"PRAGMA wal_checkpoint(TRUNCATE)"_s);
    }
    {
        QFile whole(server.sqliteFile(u"WHOLE"_s));
        ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
        const QByteArray all = whole.readAll();
        cut = all.first(all.size() / 2);
        // Its sound header over bytes of no meaning, to its full length.
        pagesDamaged = all.first(100);
        QRandomGenerator bytes(117);
        while (pagesDamaged.size() < all.size())
            pagesDamaged.append(char(bytes.bounded(256)));
    }
    const QFile::Permissions othersRead
        = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    const struct
    {
        const char *name;
        QByteArray contents;
        QString says;
    } cases[] = {
        { "EMPTY", QByteArray(), u"is empty: it holds no database."_s },
        { "FOREIGN", QByteArray("this is no database at all, whatever its name says"),
          u"is not a database of this program, or it is damaged."_s },
        { "TRUNCATED", cut, u"is damaged: parts of the database in it cannot be read."_s },
        { "PAGES", pagesDamaged, u"is damaged: parts of the database in it cannot be read."_s },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = server.sqliteFile(QString::fromLatin1(c.name));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.contents);
        f.close();
        ASSERT_TRUE(QFile::setPermissions(file, othersRead));
        try {
            server.open(QString::fromLatin1(c.name));
            ADD_FAILURE() << "the file was opened";
        } catch (const Error &e) {
            EXPECT_EQ(e.kind(), ErrorKind::Damaged);
            EXPECT_TRUE(e.serverText().endsWith(c.says)) << e.serverText().toStdString();
        }
        EXPECT_THROW(Connection::openSqliteFileReadOnly(file)->select(u"SELECT * FROM sqlite_master"_s),
                     Error);
        QFile again(file);
        ASSERT_TRUE(again.open(QIODevice::ReadOnly));
        EXPECT_EQ(again.readAll(), c.contents);
        EXPECT_EQ(QFileInfo(file).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                  othersRead);
        for (const char *journal : { "-wal", "-shm", "-journal" })
            EXPECT_FALSE(QFileInfo::exists(file + QLatin1String(journal))) << journal;
    }
    // A database file whose pages are damaged is of the same kind when it is read.
    {
        auto made = Connection::openSqliteFile(dir.filePath(u"BROKEN.db"_s), true);
        made->executeDdl(u"CREATE TABLE T (A INTEGER)"_s);
    }
    QFile broken(dir.filePath(u"BROKEN.db"_s));
    ASSERT_TRUE(broken.open(QIODevice::ReadWrite));
    broken.seek(100);
    broken.write(QByteArray(4000, '\xff'));
    broken.close();
    try {
        auto opened = Connection::openSqliteFile(dir.filePath(u"BROKEN.db"_s));
        opened->select(u"SELECT * FROM T"_s);
        ADD_FAILURE() << "the damaged file was read";
    } catch (const Error &e) {
        EXPECT_EQ(e.kind(), ErrorKind::Damaged) << e.serverText().toStdString();
    }
}

VANTREL_ON_BOTH_ENGINES(RefusedStatements);

} // namespace
