#include "platform/db/connection.h"
#include "platform/db/handles.h"
#include "platform/db/pgrows.h"
#include "platform/db/repeatedtexts.h"

#include "platform/db/decimal.h"
#include "platform/db/files.h"

#include <QtCore/QDebug>
#include <QtCore/QAtomicInt>
#include <atomic>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QUrl>
#include <QtCore/QVarLengthArray>
#include <QtCore/QTimeZone>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlDriver>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <libpq-fe.h>
#include <map>
#include <mutex>
#include <optional>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <thread>

namespace vantrel::db {

namespace detail {

sqlite3 *sqliteHandle(const QSqlDatabase &db)
{
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

PGconn *postgresHandle(const QSqlDatabase &db)
{
    const QVariant handle = db.driver()->handle();
    // The driver names the type by its struct (pg_conn*) or by libpq's typedef.
    if (!handle.isValid()
        || (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0))
        return nullptr;
    return *static_cast<PGconn *const *>(handle.constData());
}

} // namespace detail

using detail::postgresHandle;
using detail::sqliteHandle;

namespace {

// The engine's own handle of the named connection, for running `sql` on it; a driver that
// gives none fails as a lost connection does.
PGconn *requirePostgresHandle(const QString &connectionName, const QString &sql)
{
    PGconn *handle = postgresHandle(QSqlDatabase::database(connectionName, false));
    if (!handle)
        throw Error(ErrorKind::Connection, QStringLiteral("The PostgreSQL driver gave no handle."), sql);
    return handle;
}

// Dates and date-times are stored as wall-clock readings without a zone. SQLite keeps them
// as text in the form its own date functions use, so that text order is time order;
// PostgreSQL reads the same text into a timestamp column.
QVariant normalise(const QVariant &value, Engine engine)
{
    // Exact figures: SQLite keeps DECIMAL columns as REAL, so it is handed the double;
    // PostgreSQL gets the exact decimal text for its numeric columns.
    if (value.metaType() == QMetaType::fromType<Amount>() || value.metaType() == QMetaType::fromType<Quantity>()) {
        const qint64 raw = decimal::fromVariant(value);
        if (engine == Engine::SQLite)
            return double(raw) / double(decimal::Scale);
        return decimal::toPlainString(raw);
    }
    switch (value.typeId()) {
    case QMetaType::QDate: {
        const QDate d = value.toDate();
        return d.isValid() ? QVariant(d.toString(QStringLiteral("yyyy-MM-dd 00:00:00"))) : QVariant();
    }
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (!dt.isValid())
            return QVariant();
        const QString form = dt.time().msec() == 0 ? QStringLiteral("yyyy-MM-dd HH:mm:ss")
                                                   : QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");
        return dt.toString(form);
    }
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    default:
        return value;
    }
}

QVariantList normalised(const QVariantList &values, Engine engine)
{
    QVariantList out;
    out.reserve(values.size());
    for (const QVariant &value : values)
        out.append(normalise(value, engine));
    return out;
}

// A strict test that a text is made of digits only (the servers' own numeric tests
// accept blanks, signs, decimal points and exponents).
void sqliteIsDigits(sqlite3_context *context, int, sqlite3_value **argv)
{
    const unsigned char *text = sqlite3_value_text(argv[0]);
    if (!text || !*text) {
        sqlite3_result_int(context, 0);
        return;
    }
    for (const unsigned char *p = text; *p; ++p) {
        if (*p < '0' || *p > '9') {
            sqlite3_result_int(context, 0);
            return;
        }
    }
    sqlite3_result_int(context, 1);
}

// SUM, exact. SQLite keeps DECIMAL columns as binary reals and its own SUM adds the
// doubles, so that a million postings of 12,345.67 come to 12,345,670,000.068. This SUM
// (it takes the built-in's place on every connection) reads each real through its
// 15-significant-digit form, as Row::amount does, and adds the figures as whole
// hundred-millionths in 128 bits, which no sum of a company's rows overflows. Integers add
// exactly and give an integer, as the built-in does (an integer overflow is its error
// too); a sum with a real gives the double nearest the exact total, which reads back
// exactly up to 15 significant digits (to the paisa below 10^13). NULLs are passed over;
// no value at all gives NULL. It serves as a window function too.
struct ExactSum
{
    decimal::Wide raw;
    double approximate; // kept beside, for a value beyond the 128 bits
    sqlite3_int64 count;
    bool real;
    bool lost;
};

void exactSumAdd(sqlite3_context *context, sqlite3_value *value, int direction)
{
    auto *sum = static_cast<ExactSum *>(sqlite3_aggregate_context(context, sizeof(ExactSum)));
    if (!sum)
        return;
    const int type = sqlite3_value_numeric_type(value);
    if (type == SQLITE_NULL)
        return;
    sum->count += direction;
    decimal::Wide figure = 0;
    if (type == SQLITE_INTEGER) {
        const sqlite3_int64 whole = sqlite3_value_int64(value);
        sum->approximate += direction * double(whole);
        figure = decimal::Wide(whole) * decimal::Scale;
    } else {
        sum->real = true;
        const double real = sqlite3_value_double(value);
        sum->approximate += direction * real;
        if (sum->lost)
            return;
        try {
            figure = decimal::wideFromDouble(real);
        } catch (...) {
            sum->lost = true;
            return;
        }
    }
    if (__builtin_add_overflow(sum->raw, direction * figure, &sum->raw))
        sum->lost = true;
}

void exactSumStep(sqlite3_context *context, int, sqlite3_value **argv)
{
    exactSumAdd(context, argv[0], 1);
}

void exactSumInverse(sqlite3_context *context, int, sqlite3_value **argv)
{
    exactSumAdd(context, argv[0], -1);
}

void exactSumResult(sqlite3_context *context)
{
    const auto *sum = static_cast<ExactSum *>(sqlite3_aggregate_context(context, 0));
    if (!sum || sum->count == 0) {
        sqlite3_result_null(context);
        return;
    }
    if (!sum->real) {
        const decimal::Wide whole = sum->raw / decimal::Scale;
        if (sum->lost || whole > decimal::Wide(std::numeric_limits<sqlite3_int64>::max())
            || whole < decimal::Wide(std::numeric_limits<sqlite3_int64>::min())) {
            sqlite3_result_error(context, "integer overflow", -1);
            return;
        }
        sqlite3_result_int64(context, sqlite3_int64(whole));
        return;
    }
    sqlite3_result_double(context, sum->lost ? sum->approximate : decimal::wideToDouble(sum->raw));
}

// A server that stops answering altogether (the machine hung, the process stopped) answers
// neither the statement time-out nor the keep-alives, which the machine's network layer
// still acknowledges. The watchdog ends such a wait from the desk's side: a round trip
// still waiting at its deadline has its socket shut down, so that the driver's wait
// returns with a lost connection. A reply that is still arriving (a large result) is not
// cut: while data came within the last `quiet` span, the deadline moves on by that span.
class Watchdog
{
public:
    static Watchdog &instance()
    {
        // Never destroyed: its thread may outlive the program's other statics.
        static Watchdog *watchdog = new Watchdog;
        return *watchdog;
    }

    quint64 arm(int socket, std::chrono::steady_clock::time_point deadline, std::chrono::milliseconds quiet,
                std::shared_ptr<std::atomic_bool> fired)
    {
        std::lock_guard lock(m_mutex);
        const quint64 id = ++m_lastId;
        m_armed.emplace(id, Armed { socket, deadline, quiet, std::move(fired) });
        if (!m_thread.joinable())
            m_thread = std::thread([this] { watch(); });
        // The watch only needs waking for a deadline before the one it waits for: waking
        // it at every round trip cost a switch of threads per statement.
        if (deadline < m_wakeAt)
            m_changed.notify_one();
        return id;
    }

    void renew(quint64 id, std::chrono::steady_clock::time_point deadline)
    {
        std::lock_guard lock(m_mutex);
        if (auto it = m_armed.find(id); it != m_armed.end()) {
            // A later deadline is found when the earlier one comes; an earlier one must
            // wake the watch now.
            const bool earlier = deadline < it->second.deadline;
            it->second.deadline = deadline;
            if (earlier)
                m_changed.notify_one();
        }
    }

    void disarm(quint64 id)
    {
        std::lock_guard lock(m_mutex);
        m_armed.erase(id);
    }

private:
    struct Armed
    {
        int socket;
        std::chrono::steady_clock::time_point deadline;
        std::chrono::milliseconds quiet;
        std::shared_ptr<std::atomic_bool> fired;
    };

    // Whether the socket received data within `quiet` (TCP only; a local socket tells
    // nothing and counts as silent).
    static bool receivedWithin(int socket, std::chrono::milliseconds quiet)
    {
        tcp_info info {};
        socklen_t length = sizeof info;
        if (::getsockopt(socket, IPPROTO_TCP, TCP_INFO, &info, &length) != 0)
            return false;
        return std::chrono::milliseconds(info.tcpi_last_data_recv) < quiet;
    }

    void watch()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            if (m_armed.empty()) {
                m_wakeAt = std::chrono::steady_clock::time_point::max();
                m_changed.wait(lock);
                continue;
            }
            auto first = m_armed.begin();
            for (auto it = m_armed.begin(); it != m_armed.end(); ++it) {
                if (it->second.deadline < first->second.deadline)
                    first = it;
            }
            const auto now = std::chrono::steady_clock::now();
            if (now >= first->second.deadline) {
                Armed &armed = first->second;
                if (receivedWithin(armed.socket, armed.quiet)) {
                    armed.deadline = now + armed.quiet;
                    continue;
                }
                // The round trip is still waiting, so the socket is still its connection's.
                *armed.fired = true;
                ::shutdown(armed.socket, SHUT_RDWR);
                m_armed.erase(first);
                continue;
            }
            m_wakeAt = first->second.deadline;
            m_changed.wait_until(lock, m_wakeAt);
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::map<quint64, Armed> m_armed;
    // When the watch wakes next by itself (never, while nothing is armed).
    std::chrono::steady_clock::time_point m_wakeAt = std::chrono::steady_clock::time_point::max();
    quint64 m_lastId = 0;
    std::thread m_thread;
};

const QString CommitStatement = QStringLiteral("COMMIT");

// A failure of a read whose rows were already handed over in part: it is not run again.
class StreamStarted : public Error
{
public:
    explicit StreamStarted(const Error &error)
        : Error(error)
    { }
};

// A server's answer that came late: the server's own time-out already said so, or the
// reply is arriving. Beyond the bound and this grace a silent server is left.
constexpr std::chrono::seconds DeadlineGrace { 2 };

} // namespace

QString Connection::uniqueName(const QString &database)
{
    static QAtomicInt counter;
    return QStringLiteral("vantrel-%1-%2")
        .arg(database.isEmpty() ? QStringLiteral("master") : database)
        .arg(counter.fetchAndAddRelaxed(1));
}

QString sessionApplicationName(const QString &database)
{
    return database.isEmpty() ? QStringLiteral("vantrel") : QStringLiteral("vantrel ") + database.toLower();
}

bool isValidDatabaseName(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z][A-Za-z0-9_]{0,62}$"));
    return pattern.match(name).hasMatch();
}

Connection::Connection(Location location, QString database, QString connectionName)
    : m_location(std::move(location))
    , m_database(std::move(database))
    , m_connectionName(std::move(connectionName))
{ }

Connection::~Connection()
{
    // Those working for this connection end before it does.
    m_companion.reset();
    forgetSqliteStatements();
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

std::unique_ptr<Connection> Connection::openSqliteFile(const QString &path, bool create)
{
    std::unique_ptr<Connection> connection = fileConnection(path, !create);
    connection->open();
    return connection;
}

std::unique_ptr<Connection> Connection::openSqliteFileReadOnly(const QString &path)
{
    std::unique_ptr<Connection> connection = fileConnection(path, true);
    connection->open(true);
    return connection;
}

std::unique_ptr<Connection> Connection::openSqliteFileImmutable(const QString &path)
{
    std::unique_ptr<Connection> connection = fileConnection(path, true);
    connection->m_immutable = true;
    // SQLite takes the flags from the file name; the path is percent-encoded in it.
    QSqlDatabase::database(connection->m_connectionName, false)
        .setDatabaseName(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded)
                         + QStringLiteral("?mode=ro&immutable=1"));
    connection->open(true);
    return connection;
}

std::unique_ptr<Connection> Connection::openTwin() const
{
    std::unique_ptr<Connection> twin(new Connection(m_location, m_database, uniqueName(m_database)));
    twin->m_immutable = m_immutable;
    // Cloning is the driver's way to a connection for another thread.
    QSqlDatabase::cloneDatabase(m_connectionName, twin->m_connectionName);
    twin->open(m_readOnly);
    return twin;
}

void Connection::requireDatabaseFile(const QString &path)
{
    // Looked at before SQLite opens it: SQLite would write its header into an empty file
    // (which must stay as it was), and takes any file for a database until it reads one.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return; // SQLite says why it cannot open it
    const QByteArray head = file.read(16);
    if (head.isEmpty())
        throw Error(ErrorKind::Damaged, QStringLiteral("The file %1 is empty: it holds no database.").arg(path));
    if (head != QByteArray("SQLite format 3\0", 16))
        throw Error(ErrorKind::Damaged, damagedFileText(path));
}

std::unique_ptr<Connection> Connection::fileConnection(const QString &path, bool mustExist)
{
    if (mustExist && !QFileInfo::exists(path))
        throw Error(ErrorKind::Connection, QStringLiteral("The file %1 does not exist.").arg(path));
    if (mustExist)
        requireDatabaseFile(path);
    // SQLite would create the file readable by everyone; its journals take the file's rights.
    if (!mustExist && !QFileInfo::exists(path) && !files::createPrivateFile(path))
        throw Error(ErrorKind::Connection, QStringLiteral("The file %1 cannot be created.").arg(path));
    Location location;
    location.engine = Engine::SQLite;
    location.folder = QFileInfo(path).absolutePath();
    std::unique_ptr<Connection> connection(new Connection(location, QFileInfo(path).completeBaseName(),
                                                          uniqueName(QFileInfo(path).completeBaseName())));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection->m_connectionName);
    db.setDatabaseName(path);
    return connection;
}

void Connection::open(bool readOnly)
{
    m_readOnly = readOnly;
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    // An immutable file takes no locks, so it never waits for one.
    if (m_location.engine == Engine::SQLite && m_immutable)
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY"));
    else if (m_location.engine == Engine::SQLite)
        db.setConnectOptions(readOnly ? QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000;QSQLITE_OPEN_READONLY")
                                      : QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    if (!db.open()) {
        const QString text = db.lastError().text().trimmed();
        // The driver's words ("connection to server at ... failed: Connection refused ...
        // QPSQL: Unable to connect") go to the log; the user is told which server and what
        // became of his action.
        if (m_location.engine == Engine::PostgreSQL && (text.isEmpty() || isUnreachableText(text))) {
            qWarning().noquote() << "The database server cannot be reached:" << text;
            throw Error(ErrorKind::Connection, unreachableText(m_location.host, m_location.port, m_reconnecting));
        }
        throw Error(ErrorKind::Connection,
                    text.isEmpty() ? QStringLiteral("The database server cannot be reached.") : text);
    }
    if (m_location.engine == Engine::SQLite)
        setUpSqlite(readOnly);
    else
        setUpPostgres();
}

void Connection::setUpSqlite(bool readOnly)
{
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    sqlite3 *handle = sqliteHandle(db);
    if (!handle)
        throw Error(ErrorKind::Connection, QStringLiteral("The SQLite driver gave no handle."));
    sqlite3_extended_result_codes(handle, 1);
    sqlite3_create_function_v2(handle, "isdigits", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                               &sqliteIsDigits, nullptr, nullptr, nullptr);
    if (sqlite3_create_window_function(handle, "sum", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                       &exactSumStep, &exactSumResult, &exactSumResult, &exactSumInverse,
                                       nullptr)
        != SQLITE_OK)
        throw Error(ErrorKind::Connection, QStringLiteral("The exact SUM could not be set up: ")
                                               + QString::fromUtf8(sqlite3_errmsg(handle)));
    executeDdl(QStringLiteral("PRAGMA foreign_keys = ON"));
    if (!readOnly && db.databaseName() != QLatin1String(":memory:")) {
        // A database made by an older release may still be readable by others.
        for (const QString &suffix : { QString(), QStringLiteral("-wal"), QStringLiteral("-shm") })
            files::makePrivate(db.databaseName() + suffix);
        executeDdl(QStringLiteral("PRAGMA journal_mode = WAL"));
        // Every commit reaches the disk before it is reported: a power cut keeps the books.
        executeDdl(QStringLiteral("PRAGMA synchronous = FULL"));
    }
}

void Connection::setUpPostgres()
{
    // Names without a schema resolve in this database's schema first; citext and the
    // helper functions live in public.
    const QString schema
        = m_database.isEmpty() ? QStringLiteral("public") : m_database.toLower() + QStringLiteral(", public");
    // The session names its database, so that a restore can end the sessions of the
    // company it replaces and no other. Parallel workers only for statements whose rows
    // outweigh starting them: a worker takes several milliseconds to start (hundreds on a
    // busy server), which at the server's default cost made a month's cash book of a large
    // company start two workers to read its 2,000 postings and take ten times as long as
    // reading them alone.
    select(QStringLiteral(
               "SELECT set_config('search_path', ?, false), set_config('application_name', ?, false), "
               "set_config('parallel_setup_cost', '10000', false)"),
           { schema, sessionApplicationName(m_database) });
    // Stored date-times are wall-clock readings of the desk's own zone, as SQL Server's
    // GetDate() gives them.
    select(QStringLiteral("SELECT set_config('TimeZone', ?, false)"),
           { QString::fromUtf8(QTimeZone::systemTimeZoneId()) });
    select(QStringLiteral("SELECT set_config('client_min_messages', 'warning', false)"));
    select(QStringLiteral("SELECT set_config('statement_timeout', ?, false)"),
           { QString::number(qMax(0, m_location.statementTimeoutSeconds) * 1000) });
}

bool Connection::serverGone() const
{
    if (m_location.engine != Engine::PostgreSQL)
        return false;
    const QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    if (!db.isOpen())
        return true;
    PGconn *handle = postgresHandle(db);
    return !handle || PQstatus(handle) == CONNECTION_BAD;
}

void Connection::reconnectIfLost()
{
    if (m_transactionDepth > 0 || m_reconnecting)
        return;
    if (!m_lost && !serverGone())
        return;
    // The old session's prepared statements died with it.
    forgetPostgresStatements(false);
    forgetSqliteStatements();
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        db.close();
    }
    m_reconnecting = true;
    try {
        open(m_readOnly);
    } catch (...) {
        m_reconnecting = false;
        m_lost = true;
        throw;
    }
    m_reconnecting = false;
    m_lost = false;
}

void Connection::fail(const QSqlError &error, const QString &sql)
{
    if (m_transactionDepth > 0)
        m_transactionFailed = true;
    Error classified = classifyError(m_location.engine, error, sql);
    if (m_location.engine == Engine::PostgreSQL && error.nativeErrorCode() == QLatin1String("57014")
        && error.text().contains(QLatin1String("statement timeout"), Qt::CaseInsensitive))
        classified = Error(ErrorKind::Other, timedOutText(m_location.statementTimeoutSeconds), sql);
    if (classified.kind() != ErrorKind::Connection && serverGone()) {
        // Whatever the driver made of it, the session is gone.
        classified = Error(ErrorKind::Connection, defaultErrorText(ErrorKind::Connection), sql);
    }
    // Only a server's session can be lost; a SQLite file's refusal keeps its own words (the
    // driver reports some statement failures, a trigger's among them, as connection errors).
    if (classified.kind() == ErrorKind::Connection && m_location.engine == Engine::PostgreSQL) {
        m_lost = true;
        // The server's words ("server closed the connection unexpectedly") tell the user
        // nothing of what became of the action: the layer's own do.
        classified = Error(ErrorKind::Connection, defaultErrorText(ErrorKind::Connection), sql);
    }
    throw classified;
}

void Connection::requireIdle(const QString &sql)
{
    // On PostgreSQL another statement would cut the rows short.
    if (m_streaming)
        throw Error(ErrorKind::Other,
                    QStringLiteral("The connection is still reading the rows of another statement: ") + sql);
}

Connection::Deadline::Deadline(Connection &connection)
{
    const int seconds = connection.m_location.statementTimeoutSeconds;
    if (connection.m_location.engine != Engine::PostgreSQL || seconds <= 0)
        return;
    PGconn *handle = postgresHandle(QSqlDatabase::database(connection.m_connectionName, false));
    const int socket = handle ? PQsocket(handle) : -1;
    if (socket < 0)
        return;
    // The server's own time-out comes first; this one only ends a wait for a server that
    // no longer answers at all.
    m_span = std::chrono::seconds(seconds) + DeadlineGrace;
    m_fired = std::make_shared<std::atomic_bool>(false);
    m_id = Watchdog::instance().arm(socket, std::chrono::steady_clock::now() + m_span,
                                    std::chrono::duration_cast<std::chrono::milliseconds>(DeadlineGrace), m_fired);
}

Connection::Deadline::~Deadline()
{
    if (m_id)
        Watchdog::instance().disarm(m_id);
}

void Connection::Deadline::renew()
{
    if (m_id)
        Watchdog::instance().renew(m_id, std::chrono::steady_clock::now() + m_span);
}

void Connection::Deadline::hold()
{
    if (m_id)
        Watchdog::instance().renew(m_id, std::chrono::steady_clock::time_point::max());
}

bool Connection::Deadline::expired() const
{
    return m_fired && *m_fired;
}

void Connection::failUnanswered(const QString &sql)
{
    if (m_transactionDepth > 0)
        m_transactionFailed = true;
    m_lost = true;
    m_unanswered = true;
    throw Error(ErrorKind::Connection, unansweredText(m_location.statementTimeoutSeconds, sql == CommitStatement),
                sql);
}

bool Connection::mayRunAgain(const Error &error) const
{
    // A session the server closed (a restart, an administrator) is opened again and the
    // round trip made once more, outside a unit of work only: nothing half-done inside a
    // unit is repeated. A server that did not answer in time is not asked again, which
    // would keep the desk waiting as long once more.
    return error.kind() == ErrorKind::Connection && m_location.engine == Engine::PostgreSQL
        && m_transactionDepth == 0 && !m_unanswered && !m_reconnecting && !m_streaming;
}

void Connection::requireFittingFigures(const QString &sql, const QVariantList &params)
{
    // A figure no DECIMAL(18,8) column keeps is refused before it is written, on both engines
    // alike: SQLite's REAL columns would keep it where PostgreSQL refuses it.
    for (const QVariant &value : params) {
        if (value.metaType() != QMetaType::fromType<Amount>() && value.metaType() != QMetaType::fromType<Quantity>())
            continue;
        if (decimal::fitsColumn(decimal::fromVariant(value)))
            continue;
        if (m_transactionDepth > 0)
            m_transactionFailed = true;
        throw Error(ErrorKind::OutOfRange, decimal::tooLargeMessage(), sql);
    }
}

int Connection::execute(const QString &sql, const QVariantList &params)
{
    requireFittingFigures(sql, params);
    if (m_location.engine == Engine::SQLite)
        return executeSqlite(sql, params);
    return executePostgres(sql, params);
}

int Connection::executePostgres(const QString &sql, const QVariantList &params)
{
    return withOneRetry([&] { return executePostgresOnce(sql, params); });
}

const QByteArray &Connection::postgresStatement(pg_conn *handle, const QString &sql)
{
    auto it = m_postgresStatements.constFind(sql);
    if (it != m_postgresStatements.cend())
        return *it;
    // A form builds a handful of statements; a long session should not collect them all.
    if (m_postgresStatements.size() >= 200)
        forgetPostgresStatements(true);
    // The server would refuse them on preparing, in words of its own.
    if (detail::holdsSeveralStatements(sql))
        fail(QSqlError(QStringLiteral("Unable to execute multiple statements at a time"), QString(),
                       QSqlError::StatementError),
             sql);
    const QByteArray name = "vantrel_" + QByteArray::number(++m_postgresStatementsNamed);
    QSqlError error;
    bool prepared = false;
    bool expired = false;
    {
        // Preparing is a round trip of its own.
        const Deadline deadline(*this);
        prepared = detail::preparePg(handle, name, sql, error);
        expired = deadline.expired();
    }
    if (!prepared) {
        if (expired)
            failUnanswered(sql);
        fail(error, sql);
    }
    return *m_postgresStatements.insert(sql, name);
}

void Connection::runPostgresOnce(const QString &sql, const QVariantList &params, const PostgresRun &run)
{
    m_unanswered = false;
    requireIdle(sql);
    reconnectIfLost();
    PGconn *handle = requirePostgresHandle(m_connectionName, sql);
    const QByteArray name = postgresStatement(handle, sql);
    const QVariantList bound = normalised(params, Engine::PostgreSQL);
    QSqlError error;
    bool expired = false;
    bool done = false;
    {
        const Deadline deadline(*this);
        done = run(handle, name, bound, error);
        expired = deadline.expired();
    }
    if (done)
        return;
    // Prepared afresh next time, in case the failure came from a table changed under it;
    // the server lets the old one go with the session.
    m_postgresStatements.remove(sql);
    if (expired)
        failUnanswered(sql);
    fail(error, sql);
}

int Connection::executePostgresOnce(const QString &sql, const QVariantList &params)
{
    int affected = -1;
    runPostgresOnce(sql, params, [&](pg_conn *handle, const QByteArray &name, const QVariantList &bound, QSqlError &error) {
        affected = detail::executePreparedPg(handle, name, bound, error);
        return affected >= 0;
    });
    return affected;
}

Rows Connection::selectPostgresOnce(const QString &sql, const QVariantList &params)
{
    Rows rows;
    runPostgresOnce(sql, params, [&](pg_conn *handle, const QByteArray &name, const QVariantList &bound, QSqlError &error) {
        return detail::selectPreparedPg(handle, name, bound, rows, error);
    });
    return rows;
}

void Connection::forgetPostgresStatements(bool onServer)
{
    PGconn *handle = onServer ? postgresHandle(QSqlDatabase::database(m_connectionName, false)) : nullptr;
    const PGTransactionStatusType state = handle ? PQtransactionStatus(handle) : PQTRANS_UNKNOWN;
    if (handle && PQstatus(handle) == CONNECTION_OK && (state == PQTRANS_IDLE || state == PQTRANS_INTRANS)) {
        for (const QByteArray &name : std::as_const(m_postgresStatements)) {
            const Deadline deadline(*this);
            PQclear(PQexec(handle, QByteArray("DEALLOCATE " + name).constData()));
        }
    }
    m_postgresStatements.clear();
}

int Connection::execute(const QString &sql, Params params)
{
    return execute(sql, QVariantList(params));
}

QString Connection::exactSum(const QString &expression) const
{
    // SUM is exact on both engines: numeric on PostgreSQL, the connection's own on SQLite.
    return QStringLiteral("SUM(") + expression + QLatin1Char(')');
}

QString Connection::yearMonth(const QString &column) const
{
    if (m_location.engine == Engine::SQLite)
        return QStringLiteral("CAST(strftime('%Y%m', ") + column + QStringLiteral(") AS INTEGER)");
    return QStringLiteral("CAST(EXTRACT(YEAR FROM ") + column + QStringLiteral(") * 100 + EXTRACT(MONTH FROM ")
        + column + QStringLiteral(") AS INTEGER)");
}

Rows Connection::select(const QString &sql, const QVariantList &params)
{
    if (m_location.engine == Engine::SQLite) {
        Rows rows;
        readSqlite(sql, params, 0, [&rows](const Rows &all) { rows = all; });
        return rows;
    }
    // The whole result is fetched in one piece (stream() is for the rows read in batches).
    return withOneRetry([&] { return selectPostgresOnce(sql, params); });
}

Rows Connection::select(const QString &sql, Params params)
{
    return select(sql, QVariantList(params));
}

QVariant Connection::scalar(const QString &sql, const QVariantList &params)
{
    const Rows rows = select(sql, params);
    if (rows.isEmpty() || rows.columnCount() == 0)
        return QVariant();
    return rows.first().value(0);
}

QVariant Connection::scalar(const QString &sql, Params params)
{
    return scalar(sql, QVariantList(params));
}

void Connection::stream(const QString &sql, const QVariantList &params, qsizetype batchSize,
                        const RowConsumer &consume)
{
    requireIdle(sql);
    batchSize = qMax<qsizetype>(batchSize, 1);
    if (m_location.engine == Engine::SQLite) {
        readSqlite(sql, params, batchSize, consume);
        return;
    }
    // A query of its own, not one of the kept statements: it stays open while the rows
    // are handed over. Forward only, the PostgreSQL driver asks for the rows one by one
    // instead of the whole result. A session the server closed before any row came is
    // opened again and the statement run once more.
    for (int attempt = 0;; ++attempt) {
        try {
            streamOnce(sql, params, batchSize, consume);
            return;
        } catch (const StreamStarted &) {
            throw;
        } catch (const Error &error) {
            if (attempt > 0 || !mayRunAgain(error))
                throw;
        }
    }
}

void Connection::streamOnce(const QString &sql, const QVariantList &params, qsizetype batchSize,
                            const RowConsumer &consume)
{
    m_unanswered = false;
    reconnectIfLost();
    PGconn *handle = requirePostgresHandle(m_connectionName, sql);
    const QVariantList bound = normalised(params, m_location.engine);
    // One deadline over the whole read, started afresh at each row, and held while the
    // rows are with the consumer.
    Deadline deadline(*this);
    struct Streaming
    {
        bool &flag;
        ~Streaming() { flag = false; }
    } streaming { m_streaming };
    m_streaming = true;
    // The rows come from libpq one at a time on the driver's session; the reader is gone
    // (and the session drained) before the flag falls.
    detail::PgRowReader reader(handle);
    if (!reader.start(sql, bound)) {
        m_streaming = false;
        if (deadline.expired())
            failUnanswered(sql);
        fail(reader.error(), sql);
    }

    const QStringList names = reader.columns();
    Rows batch(names);
    batch.reserve(batchSize);
    qsizetype held = 0;
    bool handedOver = false;
    const auto handOver = [&] {
        deadline.hold();
        try {
            consume(batch);
        } catch (const Error &error) {
            deadline.renew();
            throw StreamStarted(error);
        } catch (...) {
            deadline.renew();
            throw;
        }
        deadline.renew();
        handedOver = true;
    };
    for (;;) {
        deadline.renew();
        const detail::PgRowReader::Next next = reader.next();
        if (next == detail::PgRowReader::Next::End)
            break;
        if (next == detail::PgRowReader::Next::Failed) {
            m_streaming = false;
            try {
                if (deadline.expired())
                    failUnanswered(sql);
                fail(reader.error(), sql);
            } catch (const Error &e) {
                // Rows already handed over are not read twice.
                if (handedOver)
                    throw StreamStarted(e);
                throw;
            }
        }
        reader.read(batch.appendRow());
        if (++held == batchSize) {
            handOver();
            batch = Rows(names);
            batch.reserve(batchSize);
            held = 0;
        }
    }
    m_streaming = false;
    if (held > 0)
        handOver();
}

namespace {

// A bound value as the driver would bind it: NULL for an invalid value and for a null
// text or byte array, whole numbers as integers, reals as reals, anything else as text.
// Texts and bytes are bound in place: `value` outlives the statement's run. Writes
// (`asWritten`) bind the kinds of numbers the driver did not know as their text, as it
// wrote them.
int bindSqliteValue(sqlite3_stmt *statement, int index, const QVariant &value, bool asWritten)
{
    if (!value.isValid() || value.isNull())
        return sqlite3_bind_null(statement, index);
    switch (value.typeId()) {
    case QMetaType::QString: {
        const QString &text = *static_cast<const QString *>(value.constData());
        if (text.isNull())
            return sqlite3_bind_null(statement, index);
        return sqlite3_bind_text16(statement, index, text.utf16(), int(text.size() * sizeof(QChar)),
                                   SQLITE_STATIC);
    }
    case QMetaType::QByteArray: {
        const QByteArray &bytes = *static_cast<const QByteArray *>(value.constData());
        if (bytes.isNull())
            return sqlite3_bind_null(statement, index);
        return sqlite3_bind_blob64(statement, index, bytes.constData(), sqlite3_uint64(bytes.size()),
                                   SQLITE_STATIC);
    }
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return sqlite3_bind_int64(statement, index, value.toLongLong());
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        if (!asWritten)
            return sqlite3_bind_int64(statement, index, value.toLongLong());
        break;
    case QMetaType::Double:
        return sqlite3_bind_double(statement, index, value.toDouble());
    case QMetaType::Float:
        if (!asWritten)
            return sqlite3_bind_double(statement, index, value.toDouble());
        break;
    default:
        break;
    }
    const QString text = value.toString();
    return sqlite3_bind_text16(statement, index, text.utf16(), int(text.size() * sizeof(QChar)),
                               SQLITE_TRANSIENT);
}

// One run of a kept statement: its values bound, and however the run ends the statement
// reset and its values let go, so that it holds no lock afterwards.
class SqliteRun
{
public:
    explicit SqliteRun(sqlite3_stmt *statement)
        : m_statement(statement)
    { }
    ~SqliteRun()
    {
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
    }
    SqliteRun(const SqliteRun &) = delete;
    SqliteRun &operator=(const SqliteRun &) = delete;

    // SQLITE_OK, or the engine's code for the first value it refused.
    int bind(const QVariantList &params, bool asWritten)
    {
        m_values.reserve(params.size());
        for (qsizetype i = 0; i < params.size(); ++i) {
            m_values.append(normalise(params.at(i), Engine::SQLite));
            const int code = bindSqliteValue(m_statement, int(i + 1), m_values.last(), asWritten);
            if (code != SQLITE_OK)
                return code;
        }
        return SQLITE_OK;
    }

private:
    sqlite3_stmt *m_statement;
    QVarLengthArray<QVariant, 16> m_values;
};

QSqlError sqliteError(sqlite3 *handle, const QString &what, QSqlError::ErrorType type, int code)
{
    return QSqlError(what, QString::fromUtf8(sqlite3_errmsg(handle)), type, QString::number(code));
}

// A column's value as the driver hands it back: integers as qlonglong, reals as double,
// bytes as QByteArray, text as QString and NULL as a null text.
QVariant sqliteValue(sqlite3_stmt *statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(statement, column));
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB: {
        const char *data = static_cast<const char *>(sqlite3_column_blob(statement, column));
        return QVariant(QByteArray(data, sqlite3_column_bytes(statement, column)));
    }
    default: {
        const char *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(statement, column)));
    }
    }
}

} // namespace

void Connection::forgetSqliteStatements()
{
    for (const SqliteStatement &statement : std::as_const(m_sqliteStatements))
        sqlite3_finalize(statement.handle);
    m_sqliteStatements.clear();
}

Connection::SqliteStatement &Connection::sqliteStatement(const QString &sql)
{
    if (auto it = m_sqliteStatements.find(sql); it != m_sqliteStatements.end())
        return *it;
    sqlite3 *handle = sqliteHandle(QSqlDatabase::database(m_connectionName, false));
    if (!handle)
        throw Error(ErrorKind::Connection, QStringLiteral("The SQLite driver gave no handle."), sql);
    // A form builds a handful of statements; a long session should not collect them all.
    if (m_sqliteStatements.size() >= 200)
        forgetSqliteStatements();
    sqlite3_stmt *statement = nullptr;
    const void *rest = nullptr;
    if (sqlite3_prepare16_v3(handle, sql.utf16(), int(sql.size() * sizeof(QChar)), SQLITE_PREPARE_PERSISTENT,
                             &statement, &rest)
        != SQLITE_OK) {
        sqlite3_finalize(statement);
        fail(sqliteError(handle, QStringLiteral("Unable to execute statement"), QSqlError::StatementError,
                         sqlite3_extended_errcode(handle)),
             sql);
    }
    if (!statement) // nothing but blanks or a comment
        throw Error(ErrorKind::Other, QStringLiteral("The statement is empty."), sql);
    // What follows the first statement would be passed over without a word.
    const auto *end = static_cast<const QChar *>(rest);
    if (end && !QStringView(end, sql.constData() + sql.size()).trimmed().isEmpty()) {
        sqlite3_finalize(statement);
        fail(QSqlError(QStringLiteral("Unable to execute multiple statements at a time"), QString(),
                       QSqlError::StatementError, QString::number(SQLITE_MISUSE)),
             sql);
    }
    return *m_sqliteStatements.insert(sql, SqliteStatement { statement, {}, -1, 0 });
}

int Connection::executeSqlite(const QString &sql, const QVariantList &params)
{
    requireIdle(sql);
    reconnectIfLost();
    SqliteStatement &statement = sqliteStatement(sql);
    sqlite3 *handle = sqlite3_db_handle(statement.handle);
    SqliteRun run(statement.handle);
    if (sqlite3_bind_parameter_count(statement.handle) != params.size())
        fail(QSqlError(QStringLiteral("Parameter count mismatch"), QString(), QSqlError::StatementError), sql);
    if (const int code = run.bind(params, true); code != SQLITE_OK)
        fail(sqliteError(handle, QStringLiteral("Unable to bind parameters"), QSqlError::StatementError, code), sql);
    for (;;) {
        const int code = sqlite3_step(statement.handle);
        if (code == SQLITE_DONE)
            break;
        // The driver reported a refusal while the statement ran (a trigger's, a lock held
        // too long) as an error of the connection; fail() reads it as the file's own.
        if (code != SQLITE_ROW)
            fail(sqliteError(handle, QStringLiteral("Unable to fetch row"), QSqlError::ConnectionError, code), sql);
    }
    return sqlite3_changes(handle);
}

void Connection::stepSqlite(const QString &sql, const QVariantList &params,
                            const std::function<void(SqliteStatement &)> &started,
                            const std::function<void(sqlite3_stmt *)> &onRow)
{
    requireIdle(sql);
    reconnectIfLost();
    SqliteStatement &statement = sqliteStatement(sql);
    sqlite3_stmt *handle = statement.handle;
    sqlite3 *database = sqlite3_db_handle(handle);
    SqliteRun run(handle);
    struct Streaming
    {
        bool &flag;
        ~Streaming() { flag = false; }
    } streaming { m_streaming };
    // A read that fails is the statement's failure (a lock held too long, a value a
    // function refuses), not a lost connection: an embedded database has none to lose.
    const auto failed = [&] {
        fail(sqliteError(database, QStringLiteral("Unable to fetch row"), QSqlError::StatementError,
                         sqlite3_extended_errcode(database)),
             sql);
    };
    if (sqlite3_bind_parameter_count(handle) != params.size())
        fail(QSqlError(QStringLiteral("Parameter count mismatch"), QString(), QSqlError::StatementError), sql);
    if (run.bind(params, false) != SQLITE_OK)
        failed();
    m_streaming = true;
    // The first step prepares the statement again if another connection changed its tables
    // meanwhile, and its columns with it.
    int code = sqlite3_step(handle);
    const int prepared = sqlite3_stmt_status(handle, SQLITE_STMTSTATUS_REPREPARE, 0);
    if (statement.prepared != prepared) {
        const int columns = sqlite3_column_count(handle);
        statement.columns.clear();
        statement.columns.reserve(columns);
        for (int i = 0; i < columns; ++i)
            statement.columns.append(QString::fromUtf8(sqlite3_column_name(handle, i)).remove(QLatin1Char('"')));
        statement.prepared = prepared;
    }
    if (started)
        started(statement);
    for (;; code = sqlite3_step(handle)) {
        if (code == SQLITE_DONE)
            break;
        if (code != SQLITE_ROW)
            failed();
        onRow(handle);
    }
}

void Connection::readSqlite(const QString &sql, const QVariantList &params, qsizetype batchSize,
                            const RowConsumer &consume)
{
    SqliteStatement *kept = nullptr;
    QStringList names;
    Rows batch;
    int columns = 0;
    qsizetype held = 0;
    qsizetype total = 0;
    // Each column's texts are made once where it repeats them.
    QVarLengthArray<detail::RepeatedTexts, 16> texts;
    const auto started = [&](SqliteStatement &statement) {
        kept = &statement;
        names = statement.columns;
        columns = int(names.size());
        texts.resize(columns);
        batch = Rows(names);
        // A whole result is sized by what the statement gave last time.
        batch.reserve(batchSize > 0 ? batchSize : statement.lastRows);
    };
    stepSqlite(sql, params, started, [&](sqlite3_stmt *handle) {
        QVariant *row = batch.appendRow();
        for (int i = 0; i < columns; ++i) {
            if (sqlite3_column_type(handle, i) == SQLITE_TEXT)
                row[i] = texts[i].text(reinterpret_cast<const char *>(sqlite3_column_text(handle, i)),
                                               sqlite3_column_bytes(handle, i));
            else
                row[i] = sqliteValue(handle, i);
        }
        ++total;
        if (batchSize > 0 && ++held == batchSize) {
            consume(batch);
            batch = Rows(names);
            batch.reserve(batchSize);
            held = 0;
        }
    });
    kept->lastRows = total;
    if (batchSize == 0)
        batch.releaseSpare();
    if (batchSize == 0 || held > 0)
        consume(batch);
}

namespace {

// The row a SQLite statement stands on, read value by value from the engine: text, whole
// numbers, reals and Null directly, anything else as the general reader makes it.
class SqliteRecord final : public Record
{
public:
    explicit SqliteRecord(sqlite3_stmt *statement)
        : m_statement(statement)
    { }

    bool isNull(int column) const override { return type(column) == SQLITE_NULL; }

    QString text(int column) const override
    {
        switch (type(column)) {
        case SQLITE_NULL:
            return QString();
        case SQLITE_TEXT:
            return QString::fromUtf8(utf8(column));
        default:
            return textOf(sqliteValue(m_statement, column));
        }
    }

    qint64 integer(int column) const override
    {
        switch (type(column)) {
        case SQLITE_NULL:
            return 0;
        case SQLITE_INTEGER:
            return sqlite3_column_int64(m_statement, column);
        default:
            return integerOf(sqliteValue(m_statement, column));
        }
    }

    Amount amount(int column) const override
    {
        switch (type(column)) {
        case SQLITE_NULL:
            return {};
        case SQLITE_INTEGER:
            return Amount::fromInt(sqlite3_column_int64(m_statement, column));
        case SQLITE_FLOAT:
            return Amount::fromDouble(sqlite3_column_double(m_statement, column));
        default:
            return Amount::fromVariant(sqliteValue(m_statement, column));
        }
    }

    QDate date(int column) const override
    {
        switch (type(column)) {
        case SQLITE_NULL:
            return {};
        case SQLITE_TEXT:
            return storedDay(utf8(column));
        default:
            return dateOf(sqliteValue(m_statement, column));
        }
    }

private:
    int type(int column) const { return sqlite3_column_type(m_statement, column); }
    QByteArrayView utf8(int column) const
    {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
        return QByteArrayView(text, sqlite3_column_bytes(m_statement, column));
    }

    sqlite3_stmt *m_statement;
};

} // namespace

void Connection::readRecords(const QString &sql, const QVariantList &params, const RecordConsumer &consume)
{
    if (m_location.engine != Engine::SQLite) {
        stream(sql, params, 512, [&consume](const Rows &batch) {
            for (const Rows::Row row : batch)
                consume(RowRecord(row));
        });
        return;
    }
    std::optional<SqliteRecord> record;
    stepSqlite(sql, params, {}, [&](sqlite3_stmt *handle) {
        if (!record)
            record.emplace(handle);
        consume(*record);
    });
}

int Connection::lockRows(const QString &table, const QString &where, Params params)
{
    if (m_transactionDepth == 0)
        throw Error(ErrorKind::Other, QStringLiteral("Rows of %1 can only be locked inside a transaction.").arg(table));
    if (m_location.engine == Engine::PostgreSQL)
        return scalar(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 WHERE %2 FOR UPDATE) locked")
                          .arg(table, where),
                      params)
            .toInt();
    // A write, even one that changes nothing, holds SQLite's write lock to the end.
    return execute(QStringLiteral("UPDATE %1 SET rowid = rowid WHERE %2").arg(table, where), params);
}

void Connection::executeDdl(const QString &sql)
{
    requireIdle(sql);
    reconnectIfLost();
    forgetPostgresStatements(true);
    forgetSqliteStatements();
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    bool done = false;
    bool expired = false;
    {
        const Deadline deadline(*this);
        done = query.exec(sql);
        expired = deadline.expired();
    }
    if (!done) {
        const QSqlError error = query.lastError();
        if (expired)
            failUnanswered(sql);
        fail(error, sql);
    }
}

bool Connection::catalogHas(const QString &sqliteQuery, const QString &postgresQuery, const QString &name)
{
    return scalar(m_location.engine == Engine::SQLite ? sqliteQuery : postgresQuery, { name }).toInt() > 0;
}

bool Connection::tableExists(const QString &table)
{
    return catalogHas(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' "
                                     "AND name = ? COLLATE NOCASE"),
                      QStringLiteral("SELECT count(*) FROM information_schema.tables "
                                     "WHERE table_schema = current_schema() AND table_name = lower(?) "
                                     "AND table_type = 'BASE TABLE'"),
                      table);
}

bool Connection::viewExists(const QString &view)
{
    return catalogHas(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'view' "
                                     "AND name = ? COLLATE NOCASE"),
                      QStringLiteral("SELECT count(*) FROM information_schema.views "
                                     "WHERE table_schema = current_schema() AND table_name = lower(?)"),
                      view);
}

bool Connection::indexExists(const QString &index)
{
    return catalogHas(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' "
                                     "AND name = ? COLLATE NOCASE"),
                      QStringLiteral("SELECT count(*) FROM pg_indexes "
                                     "WHERE schemaname = current_schema() AND indexname = lower(?)"),
                      index);
}

QStringList Connection::columns(const QString &table)
{
    const Rows rows = m_location.engine == Engine::SQLite
        ? select(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), { table })
        : select(QStringLiteral("SELECT column_name FROM information_schema.columns "
                                "WHERE table_schema = current_schema() AND table_name = lower(?) "
                                "ORDER BY ordinal_position"),
                 { table });
    QStringList names;
    for (const auto &row : rows)
        names.append(row.text(0));
    return names;
}

bool Connection::databaseExists(const QString &database)
{
    if (!isValidDatabaseName(database))
        throw Error(ErrorKind::Other, QStringLiteral("Invalid database name: ") + database);
    if (m_location.engine == Engine::SQLite)
        return QFileInfo::exists(m_location.folder + QLatin1Char('/') + database.toUpper() + QStringLiteral(".db"));
    return scalar(QStringLiteral("SELECT count(*) FROM information_schema.schemata WHERE schema_name = ?"),
                  { database.toLower() })
               .toInt()
        > 0;
}

QString Connection::qualified(const QString &database, const QString &table)
{
    if (!isValidDatabaseName(database))
        throw Error(ErrorKind::Other, QStringLiteral("Invalid database name: ") + database);
    const QString schema = database.toLower();
    if (m_location.engine == Engine::SQLite && database.compare(m_database, Qt::CaseInsensitive) != 0) {
        const Rows attached
            = select(QStringLiteral("SELECT name FROM pragma_database_list WHERE name = ?"), { schema });
        if (attached.isEmpty()) {
            if (inTransaction())
                throw Error(ErrorKind::Other,
                            QStringLiteral("Database %1 must be attached before a transaction starts.")
                                .arg(database));
            const QString file
                = m_location.folder + QLatin1Char('/') + database.toUpper() + QStringLiteral(".db");
            if (!QFileInfo::exists(file))
                throw Error(ErrorKind::Other, QStringLiteral("Database %1 does not exist.").arg(database));
            // The schema name is a validated identifier; the file name is bound.
            execute(QStringLiteral("ATTACH DATABASE ? AS ") + schema, { file });
        }
    }
    if (m_location.engine == Engine::SQLite && database.compare(m_database, Qt::CaseInsensitive) == 0)
        return QStringLiteral("main.") + table;
    return schema + QLatin1Char('.') + table;
}

void Connection::beginTransaction(bool write)
{
    requireIdle(QStringLiteral("BEGIN"));
    if (m_transactionDepth > 0)
        throw Error(ErrorKind::Other, QStringLiteral("A transaction is already open on this connection."));
    for (int attempt = 0;; ++attempt) {
        m_unanswered = false;
        try {
            reconnectIfLost();
            QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
            if (write && m_location.engine == Engine::SQLite) {
                // The driver only ever says BEGIN and COMMIT, so it ends this one as its own.
                QSqlQuery begin(db);
                if (!begin.exec(QStringLiteral("BEGIN IMMEDIATE")))
                    fail(begin.lastError(), QStringLiteral("BEGIN IMMEDIATE"));
            } else {
                bool done = false;
                bool expired = false;
                {
                    const Deadline deadline(*this);
                    done = db.transaction();
                    expired = deadline.expired();
                }
                if (!done) {
                    if (expired)
                        failUnanswered(QStringLiteral("BEGIN"));
                    fail(db.lastError(), QStringLiteral("BEGIN"));
                }
            }
            break;
        } catch (const Error &error) {
            // BEGIN on a session the server closed meanwhile: a new session begins instead.
            if (attempt > 0 || !mayRunAgain(error))
                throw;
        }
    }
    m_transactionDepth = 1;
    m_transactionFailed = false;
}

void Connection::commitTransaction()
{
    requireIdle(QStringLiteral("COMMIT"));
    if (m_transactionFailed) {
        rollbackTransaction();
        throw Error(ErrorKind::Other,
                    QStringLiteral("A statement failed inside the transaction; nothing was saved."));
    }
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    bool done = false;
    bool expired = false;
    {
        const Deadline deadline(*this);
        done = db.commit();
        expired = deadline.expired();
    }
    if (!done) {
        const QSqlError error = db.lastError();
        rollbackTransaction();
        if (expired)
            failUnanswered(CommitStatement);
        Error classified = classifyError(m_location.engine, error, CommitStatement);
        if (classified.kind() == ErrorKind::Connection || serverGone()) {
            m_lost = true;
            classified = Error(ErrorKind::Connection, lostAtCommitText(), CommitStatement);
        }
        throw classified;
    }
    m_transactionDepth = 0;
}

void Connection::rollbackTransaction() noexcept
{
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    if (db.isOpen()) {
        const Deadline deadline(*this);
        db.rollback();
    }
    // A rollback the server never answered, or on a session already gone, leaves the
    // session for the next action to open again; the server discards the work itself.
    if (serverGone())
        m_lost = true;
    m_transactionDepth = 0;
    m_transactionFailed = false;
}

Transaction::Transaction(Connection &connection, Kind kind)
    : m_connection(connection)
{
    m_connection.beginTransaction(kind == Write);
}

Transaction::~Transaction()
{
    if (m_open)
        m_connection.rollbackTransaction();
}

void Transaction::commit()
{
    if (!m_open)
        throw Error(ErrorKind::Other, QStringLiteral("The transaction has already ended."));
    m_open = false;
    m_connection.commitTransaction();
}

void Transaction::rollback()
{
    if (!m_open)
        return;
    m_open = false;
    m_connection.rollbackTransaction();
}

} // namespace vantrel::db
