#include "platform/db/postgresconnection.h"
#include "platform/db/bound.h"
#include "platform/db/decimal.h"
#include "platform/db/handles.h"
#include "platform/db/pgrows.h"
#include "platform/db/schema.h"

#include <QtCore/QDebug>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimeZone>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlDriver>
#include <QtSql/QSqlError>
#include "platform/db/libpq.h"

namespace vantrel::db {

namespace detail {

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


// The bound values as the server is given them: an exact figure as its decimal text.
QVariantList boundForms(const QVariantList &values)
{
    QVariantList out;
    out.reserve(values.size());
    for (const QVariant &value : values)
        out.append(detail::isFigure(value) ? QVariant(decimal::toPlainString(decimal::fromVariant(value)))
                                           : detail::storedForm(value));
    return out;
}

// A failure of a read whose rows were already handed over in part: it is not run again.
class StreamStarted : public Error
{
public:
    explicit StreamStarted(const Error &error)
        : Error(error)
    { }
};

} // namespace

PostgresConnection::PostgresConnection(Location location, QString database, QString connectionName)
    : Connection(std::move(location), std::move(database), std::move(connectionName))
{ }

void PostgresConnection::addDriver(const QString &connectionName, const Location &location)
{
    // A desk without the client library hears so before any server is tried.
    libpq();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    // With no user the driver's defaults apply: the operating system's user, through the
    // local socket for "localhost", and the user's password file.
    const bool osAuthentication = location.user.isEmpty();
    if (!(osAuthentication && location.host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0))
        db.setHostName(location.host);
    db.setPort(location.port);
    db.setDatabaseName(location.pgDatabase);
    if (!osAuthentication) {
        db.setUserName(location.user);
        db.setPassword(location.password);
    }
    // Keep-alives find a server or network that went away while the desk waits for an
    // answer, and data the network does not deliver within the bound ends the session; the
    // statement time-out (set per session) and the desk's own deadline bound a server that
    // stays silent (connection.h).
    QString options = QStringLiteral("connect_timeout=10;application_name=vantrel;keepalives=1;"
                                     "keepalives_idle=30;keepalives_interval=10;keepalives_count=3");
    if (location.statementTimeoutSeconds > 0)
        options += QStringLiteral(";tcp_user_timeout=%1").arg(location.statementTimeoutSeconds * 1000);
    db.setConnectOptions(options);
}

void PostgresConnection::prepareToOpen(QSqlDatabase &, bool)
{
    // The server's address and options are the driver's already (addDriver, or a clone of the
    // server's own connection).
}

Error PostgresConnection::openFailure(const QString &text) const
{
    // The driver's words ("connection to server at ... failed: Connection refused ...
    // QPSQL: Unable to connect") go to the log; the user is told which server and what
    // became of his action.
    if (text.isEmpty() || isUnreachableText(text)) {
        qWarning().noquote() << "The database server cannot be reached:" << text;
        return Error(ErrorKind::Connection, unreachableText(m_location.host, m_location.port, m_reconnecting));
    }
    // The server takes no more sessions: for the log-in (its role's connection limit), or at
    // all (its max_connections, the slots left kept for its superusers).
    static const QRegularExpression full(QStringLiteral("too many connections for role|too many clients already|"
                                                        "remaining connection slots are reserved"));
    if (text.contains(full)) {
        qWarning().noquote() << "The database server takes no more connections:" << text;
        const QString server = serverAddress(m_location.host, m_location.port);
        QString shown = QStringLiteral("The database server %1 takes no more connections for this log-in: as many as "
                                       "it allows are open already, on this desk or on others. Close the program "
                                       "where it is not in use, or ask the administrator of the server to allow "
                                       "more, and try again.")
                            .arg(server);
        if (m_reconnecting)
            shown += QStringLiteral(" Nothing of the last action was saved.");
        return Error(ErrorKind::Connection, shown);
    }
    // A server shutting down, starting up or in recovery says so ("FATAL: the database system
    // is shutting down"): the user hears it of which server.
    const QString state = serverStateText(serverAddress(m_location.host, m_location.port), QString(), text);
    if (!state.isEmpty()) {
        qWarning().noquote() << "The database server takes no connections now:" << text;
        return Error(ErrorKind::Connection, state);
    }
    return Connection::openFailure(text);
}

void PostgresConnection::setUp(bool)
{
    // Names without a schema resolve in this database's schema first; citext and the
    // helper functions live in public.
    const QString schema
        = m_database.isEmpty() ? QStringLiteral("public") : schemaOf(m_database) + QStringLiteral(", public");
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

bool PostgresConnection::serverGone() const
{
    const QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    if (!db.isOpen())
        return true;
    PGconn *handle = postgresHandle(db);
    return !handle || libpq().PQstatus(handle) == CONNECTION_BAD;
}

int PostgresConnection::watchedSocket() const
{
    if (PGconn *handle = postgresHandle(QSqlDatabase::database(m_connectionName, false)))
        return libpq().PQsocket(handle);
    return -1;
}

Error PostgresConnection::failure(const QSqlError &error, const QString &sql)
{
    Error classified = classifyError(Engine::PostgreSQL, error, sql);
    if (error.nativeErrorCode() == QLatin1String("57014")
        && error.text().contains(QLatin1String("statement timeout"), Qt::CaseInsensitive))
        classified = Error(ErrorKind::Other, timedOutText(m_location.statementTimeoutSeconds), sql);
    if (classified.kind() != ErrorKind::Connection && serverGone()) {
        // Whatever the driver made of it, the session is gone.
        classified = Error(ErrorKind::Connection, defaultErrorText(ErrorKind::Connection), sql);
    }
    const QString server = serverAddress(m_location.host, m_location.port);
    if (classified.kind() == ErrorKind::Connection) {
        m_lost = true;
        // The server's words ("server closed the connection unexpectedly") tell the user
        // nothing of what became of the action: the layer's own do, and of a server shutting
        // down, starting up or in recovery, that it is.
        const QString state = serverStateText(server, error.nativeErrorCode(), error.text());
        classified = Error(ErrorKind::Connection, state.isEmpty() ? defaultErrorText(ErrorKind::Connection) : state, sql);
    } else if (classified.kind() == ErrorKind::NoRoom) {
        classified = Error(ErrorKind::NoRoom, noRoomOnServerText(server), sql);
    }
    return classified;
}

bool PostgresConnection::mayRunAgain(const Error &error) const
{
    // A session the server closed (a restart, an administrator) is opened again and the
    // round trip made once more, outside a unit of work only: nothing half-done inside a
    // unit is repeated. A server that did not answer in time is not asked again, which
    // would keep the desk waiting as long once more.
    return error.kind() == ErrorKind::Connection && m_transactionDepth == 0 && !m_unanswered
        && !m_reconnecting && !m_streaming;
}

int PostgresConnection::executeStatement(const QString &sql, const QVariantList &params)
{
    return withOneRetry([&] { return executeOnce(sql, params); });
}

const QByteArray &PostgresConnection::statement(pg_conn *handle, const QString &sql)
{
    auto it = m_statements.constFind(sql);
    if (it != m_statements.cend())
        return *it;
    // A form builds a handful of statements; a long session should not collect them all.
    if (m_statements.size() >= 200)
        forgetStatements(true);
    // The server would refuse them on preparing, in words of its own.
    if (detail::holdsSeveralStatements(sql))
        fail(QSqlError(QStringLiteral("Unable to execute multiple statements at a time"), QString(),
                       QSqlError::StatementError),
             sql);
    const QByteArray name = "vantrel_" + QByteArray::number(++m_statementsNamed);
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
    return *m_statements.insert(sql, name);
}

void PostgresConnection::runOnce(const QString &sql, const QVariantList &params, const Run &run)
{
    m_unanswered = false;
    requireIdle(sql);
    reconnectIfLost();
    PGconn *handle = requirePostgresHandle(m_connectionName, sql);
    const QByteArray name = statement(handle, sql);
    const QVariantList bound = boundForms(params);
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
    m_statements.remove(sql);
    if (expired)
        failUnanswered(sql);
    fail(error, sql);
}

int PostgresConnection::executeOnce(const QString &sql, const QVariantList &params)
{
    int affected = -1;
    runOnce(sql, params, [&](pg_conn *handle, const QByteArray &name, const QVariantList &bound, QSqlError &error) {
        affected = detail::executePreparedPg(handle, name, bound, error);
        return affected >= 0;
    });
    return affected;
}

Rows PostgresConnection::selectOnce(const QString &sql, const QVariantList &params)
{
    Rows rows;
    runOnce(sql, params, [&](pg_conn *handle, const QByteArray &name, const QVariantList &bound, QSqlError &error) {
        return detail::selectPreparedPg(handle, name, bound, rows, error);
    });
    return rows;
}

void PostgresConnection::forgetStatements(bool onServer)
{
    PGconn *handle = onServer ? postgresHandle(QSqlDatabase::database(m_connectionName, false)) : nullptr;
    const PGTransactionStatusType state = handle ? libpq().PQtransactionStatus(handle) : PQTRANS_UNKNOWN;
    if (handle && libpq().PQstatus(handle) == CONNECTION_OK && (state == PQTRANS_IDLE || state == PQTRANS_INTRANS)) {
        for (const QByteArray &name : std::as_const(m_statements)) {
            const Deadline deadline(*this);
            libpq().PQclear(libpq().PQexec(handle, QByteArray("DEALLOCATE " + name).constData()));
        }
    }
    m_statements.clear();
}

Rows PostgresConnection::selectRows(const QString &sql, const QVariantList &params)
{
    // The whole result is fetched in one piece (stream() is for the rows read in batches).
    return withOneRetry([&] { return selectOnce(sql, params); });
}

void PostgresConnection::streamRows(const QString &sql, const QVariantList &params, qsizetype batchSize,
                                    const RowConsumer &consume)
{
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

void PostgresConnection::streamOnce(const QString &sql, const QVariantList &params, qsizetype batchSize,
                                    const RowConsumer &consume)
{
    m_unanswered = false;
    reconnectIfLost();
    PGconn *handle = requirePostgresHandle(m_connectionName, sql);
    const QVariantList bound = boundForms(params);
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

void PostgresConnection::readEachRecord(const QString &sql, const QVariantList &params,
                                        const RecordConsumer &consume)
{
    stream(sql, params, 512, [&consume](const Rows &batch) {
        for (const Rows::Row row : batch)
            consume(RowRecord(row));
    });
}

int PostgresConnection::lockSelectedRows(const QString &table, const QString &where, Params params)
{
    return scalar(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 WHERE %2 FOR UPDATE) locked")
                      .arg(table, where),
                  params)
        .toInt();
}

QString PostgresConnection::catalogQuery(Catalog what) const
{
    switch (what) {
    case Catalog::Table:
        return QStringLiteral("SELECT count(*) FROM information_schema.tables "
                              "WHERE table_schema = current_schema() AND table_name = lower(?) "
                              "AND table_type = 'BASE TABLE'");
    case Catalog::View:
        return QStringLiteral("SELECT count(*) FROM information_schema.views "
                              "WHERE table_schema = current_schema() AND table_name = lower(?)");
    case Catalog::Index:
        return QStringLiteral("SELECT count(*) FROM pg_indexes "
                              "WHERE schemaname = current_schema() AND indexname = lower(?)");
    case Catalog::Columns:
        return QStringLiteral("SELECT column_name FROM information_schema.columns "
                              "WHERE table_schema = current_schema() AND table_name = lower(?) "
                              "ORDER BY ordinal_position");
    }
    Q_UNREACHABLE();
    return {};
}

QString PostgresConnection::yearMonthOf(const QString &column) const
{
    return QStringLiteral("CAST(EXTRACT(YEAR FROM ") + column + QStringLiteral(") * 100 + EXTRACT(MONTH FROM ")
        + column + QStringLiteral(") AS INTEGER)");
}

QString PostgresConnection::nowExpression() const
{
    return QStringLiteral("LOCALTIMESTAMP");
}

void PostgresConnection::lockKeysOf(int space, const QString &keysSql, const QString &key)
{
    if (keysSql.isEmpty()) {
        select(QStringLiteral("SELECT pg_advisory_xact_lock(CAST(? AS integer), hashtext(upper(CAST(? AS text))))"),
               { space, key });
        return;
    }
    select(QStringLiteral("SELECT COUNT(pg_advisory_xact_lock(CAST(? AS integer), hashtext(upper(CAST(LockKey AS "
                          "text))))) FROM (")
               + keysSql + QStringLiteral(") Keys(LockKey)"),
           { space });
}

namespace {

// A hold's key among all the server's databases: the company's schema and the key.
QString serverHoldKey(const QString &database, const QString &key)
{
    return PostgresConnection::schemaOf(database) + QLatin1Char(':') + key;
}

} // namespace

bool PostgresConnection::takeHold(int space, const QString &key)
{
    const QString take
        = QStringLiteral("SELECT pg_try_advisory_lock(CAST(? AS integer), hashtext(CAST(? AS text)))");
    return scalar(take, { space, serverHoldKey(m_database, key) }).toBool();
}

void PostgresConnection::releaseHold(int space, const QString &key) noexcept
{
    // A session that was lost took its locks with it; a new one holds none of them.
    if (isLost())
        return;
    try {
        select(QStringLiteral("SELECT pg_advisory_unlock(CAST(? AS integer), hashtext(CAST(? AS text)))"),
               { space, serverHoldKey(m_database, key) });
    } catch (const Error &) {
        // The session is gone or failing: the server frees its locks as it ends.
    }
}

QStringList PostgresConnection::takeOffReferences(const QStringList &tables)
{
    QVariantList names;
    QString places;
    for (const QString &table : tables) {
        names.append(table);
        places += places.isEmpty() ? QStringLiteral("to_regclass(?)") : QStringLiteral(", to_regclass(?)");
    }
    if (names.isEmpty())
        return {};
    const Rows references = select(
        QStringLiteral("SELECT CAST(conrelid AS regclass)::text, quote_ident(conname), pg_get_constraintdef(oid) "
                       "FROM pg_constraint WHERE contype = 'f' AND conrelid IN (")
            + places + QStringLiteral(") ORDER BY 1, 2"),
        names);
    // One statement per table, naming all of its references.
    QStringList drops;
    QStringList restores;
    QString table;
    for (const auto &row : references) {
        const QString name = row.text(1);
        if (row.text(0) != table) {
            table = row.text(0);
            drops.append(QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" DROP CONSTRAINT ") + name);
            restores.append(QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" ADD CONSTRAINT ") + name
                            + QLatin1Char(' ') + row.text(2));
        } else {
            drops.last() += QStringLiteral(", DROP CONSTRAINT ") + name;
            restores.last() += QStringLiteral(", ADD CONSTRAINT ") + name + QLatin1Char(' ') + row.text(2);
        }
    }
    for (const QString &drop : std::as_const(drops))
        executeDdl(drop);
    return restores;
}

QStringList PostgresConnection::takeOffIndexes(const QString &)
{
    // Made again here, the indexes cost more than keeping them up saved.
    return {};
}

void PostgresConnection::vacuum(const QStringList &tables)
{
    QStringList names;
    for (const QString &table : tables)
        names.append(schema::quoteIdentifier(Engine::PostgreSQL, table));
    if (!names.isEmpty())
        executeDdl(QStringLiteral("VACUUM ") + names.join(QStringLiteral(", ")));
}

QString PostgresConnection::schemaOf(const QString &database)
{
    return database.toLower();
}

bool PostgresConnection::holdsDatabase(const QString &database)
{
    return scalar(QStringLiteral("SELECT count(*) FROM information_schema.schemata WHERE schema_name = ?"),
                  { schemaOf(database) })
               .toInt()
        > 0;
}

QString PostgresConnection::qualifiedName(const QString &database, const QString &table)
{
    return schemaOf(database) + QLatin1Char('.') + table;
}

void PostgresConnection::runScript(const QStringList &statements)
{
    const QString script = statements.join(QStringLiteral(";\n"));
    requireIdle(script);
    reconnectIfLost();
    forgetStatements(true);
    PGconn *pg = requirePostgresHandle(m_connectionName, script);
    bool done = false;
    bool expired = false;
    QSqlError error;
    {
        const Deadline deadline(*this);
        // Several statements in one text go as one simple query; the server stops at the
        // first that fails and answers with its error.
        PGresult *result = libpq().PQexec(pg, script.toUtf8().constData());
        done = libpq().PQresultStatus(result) == PGRES_COMMAND_OK;
        if (!done) {
            const QString text
                = QString::fromUtf8(result ? libpq().PQresultErrorMessage(result) : libpq().PQerrorMessage(pg)).trimmed();
            const char *state = result ? libpq().PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
            error = QSqlError(QStringLiteral("Unable to run the script"), text, QSqlError::StatementError,
                              QString::fromLatin1(state ? state : ""));
        }
        libpq().PQclear(result);
        expired = deadline.expired();
    }
    if (done)
        return;
    if (expired)
        failUnanswered(script);
    fail(error, script);
}

} // namespace vantrel::db
