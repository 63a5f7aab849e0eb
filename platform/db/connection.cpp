/*
 * Carries the part of a database connection that both engines share, and leaves the rest to
 * virtual methods supplied by the SQLite and PostgreSQL subclasses. The file and memory factories
 * build the subclass, register a driver connection under a unique name and only then open it.
 * Public calls check the connection's state and arguments before handing over to the engine's
 * method. The transaction depth, the failed mark and the lost mark tie the calls together: a
 * failure inside a unit of work makes its commit refuse, and a lost session is opened again only
 * outside a unit. Transaction wraps begin, commit and rollback in a scope, and KeyHold does the
 * same for a lock that may outlast a unit of work.
 */
#include "platform/db/connection.h"
#include "platform/db/bound.h"
#include "platform/db/postgresconnection.h"
#include "platform/db/sqliteconnection.h"

#include "platform/db/decimal.h"
#include "platform/db/filefault.h"
#include "platform/db/files.h"
#include "platform/db/handles.h"
#include "platform/db/openfiles.h"
#include "platform/db/schema.h"
#include "platform/db/soundtext.h"
#include "platform/db/statementprobe.h"

#include <QtCore/QAtomicInt>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QUrl>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

namespace vantrel::db {

namespace detail {

// Compares the exact meta type, so a double or a text that holds a number is no figure here and
// passes requireFittingFigures unchecked.
bool isFigure(const QVariant &value)
{
    return value.metaType() == QMetaType::fromType<Amount>()
        || value.metaType() == QMetaType::fromType<Quantity>();
}

// Turns a value into the form in which it is bound. A date is written as midnight, 5 July 2024
// becoming "2024-07-05 00:00:00", so that it compares as text with stored date-times. An invalid
// date or date-time becomes an invalid QVariant, which is bound as NULL.
QVariant storedForm(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDate: {
        const QDate d = value.toDate();
        return d.isValid() ? QVariant(d.toString(QStringLiteral("yyyy-MM-dd 00:00:00"))) : QVariant();
    }
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (!dt.isValid())
            return QVariant();
        // Milliseconds are written only when there are some: 14:05:09.000 ends in "14:05:09" and
        // 14:05:09.250 in "14:05:09.250". The two forms still sort rightly as text, since the
        // shorter is a prefix of the longer.
        const QString form = dt.time().msec() == 0 ? QStringLiteral("yyyy-MM-dd HH:mm:ss")
                                                   : QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");
        return dt.toString(form);
    }
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    // The cast below reads the string in place and is valid only because this case has settled
    // that the variant holds a QString.
    case QMetaType::QString: {
        // Whatever path a text came by (a form, a paste, another company's books), the books
        // keep it sound; a sound text is bound as it is, without a copy.
        const QString &text = *static_cast<const QString *>(value.constData());
        return isSoundText(QStringView(text)) ? value : QVariant(soundText(text));
    }
    default:
        return value;
    }
}

} // namespace detail

namespace {

// failUnanswered compares its statement with this text to choose the wording for a commit whose
// outcome is unknown, so commitTransaction has to pass this very constant.
const QString CommitStatement = QStringLiteral("COMMIT");

} // namespace

// One counter serves all databases and threads: the first call for "AB001" gives
// "vantrel-AB001-0", and a next one with an empty name gives "vantrel-master-1". Relaxed ordering
// is enough, because only the number has to differ and no other data is published with it.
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
    // One letter and up to 62 further characters make 63, the longest identifier PostgreSQL keeps
    // whole by default. The expression is static, so it is built once.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z][A-Za-z0-9_]{0,62}$"));
    return pattern.match(name).hasMatch();
}

// Only stores its arguments. Opening cannot happen here, because open() calls virtual methods of
// the subclass, which does not exist yet while the base is being constructed.
Connection::Connection(Location location, QString database, QString connectionName)
    : m_location(std::move(location))
    , m_database(std::move(database))
    , m_connectionName(std::move(connectionName))
{ }

// The subclass part is already gone when this runs, so nothing here may call one of the engine's
// virtual methods.
Connection::~Connection()
{
    // Those working for this connection end before it does.
    m_companion.reset();
    {
        // The handle lives in a block of its own because Qt requires every QSqlDatabase copy to be
        // gone before removeDatabase. The false argument keeps the lookup from opening a closed
        // connection just to close it.
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}


// Builds the object alone. The caller still has to register a driver connection under the same
// name, by addDriver or by cloning, before it calls open().
std::unique_ptr<Connection> Connection::make(Location location, QString database, QString connectionName)
{
    if (location.engine == Engine::SQLite)
        return std::make_unique<SqliteConnection>(std::move(location), std::move(database),
                                                  std::move(connectionName));
    return std::make_unique<PostgresConnection>(std::move(location), std::move(database),
                                                std::move(connectionName));
}

// Without create the file must exist and is examined first; with it, an absent file is made and an
// existing one is opened.
std::unique_ptr<Connection> Connection::openSqliteFile(const QString &path, bool create)
{
    std::unique_ptr<Connection> connection = fileConnection(path, !create);
    connection->open();
    return connection;
}

std::unique_ptr<Connection> Connection::openSqliteFileToMake(const QString &path, bool create)
{
    std::unique_ptr<Connection> connection = fileConnection(path, !create);
    // Set between building and opening, so that the flag already stands when open() runs the
    // engine's prepareToOpen and setUp.
    connection->m_making = true;
    connection->open();
    return connection;
}

std::unique_ptr<Connection> Connection::openSqliteFileReadOnly(const QString &path)
{
    // A journal beside the file is another connection's, or work a program left unfinished:
    // SQLite reads the file with it. Without one no program has the file open, and it is read
    // as it lies: a connection that only reads would leave a log and shared memory of its
    // making beside it, which only a writer removes.
    const QString real = QFileInfo(path).canonicalFilePath();
    // The journals are looked for beside the resolved path, since a symbolic link may lie in
    // another folder than the file it leads to. The resolved path is empty for a file that does
    // not exist; that case falls through to fileConnection, which throws the fitting error.
    if (!real.isEmpty() && !QFileInfo::exists(real + QStringLiteral("-wal"))
        && !QFileInfo::exists(real + QStringLiteral("-journal")))
        return openSqliteFileImmutable(path);
    std::unique_ptr<Connection> connection = fileConnection(path, true);
    connection->open(true);
    return connection;
}

std::unique_ptr<Connection> Connection::openSqliteFileImmutable(const QString &path)
{
    std::unique_ptr<Connection> connection = fileConnection(path, true);
    // Remembered on the object so that openTwin can pass it on; the driver itself learns of it
    // through the file name set below, which replaces the plain path that fileConnection
    // registered.
    connection->m_immutable = true;
    // SQLite takes the flags from the file name; the path is percent-encoded in it.
    QSqlDatabase::database(connection->m_connectionName, false)
        .setDatabaseName(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded)
                         + QStringLiteral("?mode=ro&immutable=1"));
    connection->open(true);
    return connection;
}

// SQLite gives a ":memory:" database to the one connection that opened it, so a twin of this
// connection would not see its tables.
std::unique_ptr<Connection> Connection::openSqliteMemory()
{
    Location location;
    location.engine = Engine::SQLite;
    std::unique_ptr<Connection> connection = make(location, QString(), uniqueName(QString()));
    SqliteConnection::addDriver(connection->m_connectionName, QStringLiteral(":memory:"));
    connection->open();
    return connection;
}

// The twin takes over the location, the database and the read-only and immutable modes, but none
// of the running state: it starts outside any transaction, holds no keys, and does not see what
// this connection has yet to commit.
std::unique_ptr<Connection> Connection::openTwin() const
{
    std::unique_ptr<Connection> twin = make(m_location, m_database, uniqueName(m_database));
    twin->m_immutable = m_immutable;
    // Cloning is the driver's way to a connection for another thread.
    QSqlDatabase::cloneDatabase(m_connectionName, twin->m_connectionName);
    twin->open(m_readOnly);
    return twin;
}

void Connection::requireDatabaseFile(const QString &path)
{
    // Looked at before SQLite opens it: SQLite would write its header into an empty file
    // (which must stay as it was), takes any file for a database until it reads one, and opens
    // a named pipe as a file (waiting for a writer where it only reads). A file that cannot be
    // read SQLite says why it cannot open; one cut short it reports as damaged where it
    // reaches the missing pages.
    const FileFault fault = fileFault(path);
    if (fault == FileFault::Empty || fault == FileFault::NotADatabase)
        throw Error(ErrorKind::Damaged, fileFaultText(path, fault));
    if (fault == FileFault::NotAFile)
        throw Error(ErrorKind::Connection, fileFaultText(path, fault));
}

// Gives a registered connection that is not yet open, which leaves the factories room to set their
// flags first. With mustExist false, an existing file is taken without the look into its contents,
// and only an absent one is created.
std::unique_ptr<Connection> Connection::fileConnection(const QString &path, bool mustExist)
{
    if (mustExist && !QFileInfo::exists(path)) {
        const QString reason = files::unreadableReason(path);
        throw Error(ErrorKind::Connection,
                    reason.isEmpty() ? QStringLiteral("The file %1 does not exist.").arg(path) : reason);
    }
    if (mustExist)
        requireDatabaseFile(path);
    // SQLite would create the file readable by everyone; its journals take the file's rights.
    if (!mustExist && !QFileInfo::exists(path) && !files::createPrivateFile(path))
        throw Error(ErrorKind::Connection, QStringLiteral("The file %1 cannot be created.").arg(path));
    Location location;
    location.engine = Engine::SQLite;
    location.folder = QFileInfo(path).absolutePath();
    // The file's name without its last suffix serves as database name: "AB001.2024.db" gives
    // "AB001.2024". It is not held to isValidDatabaseName here.
    std::unique_ptr<Connection> connection
        = make(location, QFileInfo(path).completeBaseName(), uniqueName(QFileInfo(path).completeBaseName()));
    SqliteConnection::addDriver(connection->m_connectionName, path);
    return connection;
}

// The order matters: the engine sets the driver's flags before the open, and prepares the session
// only after it. Also used by reconnectIfLost, so it has to work a second time on the same driver
// connection.
void Connection::open(bool readOnly)
{
    // Kept because reconnectIfLost and openTwin open with the same mode later.
    m_readOnly = readOnly;
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    prepareToOpen(db, readOnly);
    if (!db.open())
        throw openFailure(db.lastError().text().trimmed());
    setUp(readOnly);
}

Error Connection::openFailure(const QString &text) const
{
    return Error(ErrorKind::Connection,
                 text.isEmpty() ? QStringLiteral("The database server cannot be reached.") : text);
}

// Does nothing inside a unit of work: the earlier statements of the unit died with the old
// session, and going on in a new one would save only the rest. The unit has to fail and be begun
// again by the caller.
void Connection::reconnectIfLost()
{
    if (m_transactionDepth > 0 || m_reconnecting)
        return;
    if (!m_lost && !serverGone())
        return;
    // The old session's prepared statements died with it.
    forgetStatements(false);
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        db.close();
    }
    // Opening runs the engine's setUp; the mark makes any call that comes back here from it return
    // at once instead of reconnecting within a reconnection.
    m_reconnecting = true;
    try {
        open(m_readOnly);
    } catch (...) {
        m_reconnecting = false;
        // Marks the connection lost even if only the server's own state had shown it, so that the
        // next call tries again rather than using a session that was closed or half set up.
        m_lost = true;
        throw;
    }
    m_reconnecting = false;
    m_lost = false;
}

// Inside a unit the failed mark is set before the throw, so a caller that swallows the error still
// cannot commit. Outside a unit there is nothing to mark.
void Connection::fail(const QSqlError &error, const QString &sql)
{
    if (m_transactionDepth > 0)
        m_transactionFailed = true;
    throw failure(error, sql);
}

void Connection::requireIdle(const QString &sql)
{
    // On PostgreSQL another statement would cut the rows short.
    if (m_streaming)
        throw Error(ErrorKind::Other,
                    QStringLiteral("The connection is still reading the rows of another statement: ") + sql);
}

// commitTransaction rolls back before it comes here, so the depth is then 0 and no failed mark is
// left over for the next unit.
void Connection::failUnanswered(const QString &sql)
{
    if (m_transactionDepth > 0)
        m_transactionFailed = true;
    m_lost = true;
    m_unanswered = true;
    throw Error(ErrorKind::Connection, unansweredText(m_location.statementTimeoutSeconds, sql == CommitStatement),
                sql);
}

// Eighteen digits with eight after the point leave ten before it, so 9999999999.99999999 fits such
// a column and 10000000000 does not. Values of other types are passed over.
void Connection::requireFittingFigures(const QString &sql, const QVariantList &params)
{
    // A figure no DECIMAL(18,8) column keeps is refused before it is written, on both engines
    // alike: SQLite's REAL columns would keep it where PostgreSQL refuses it.
    for (const QVariant &value : params) {
        if (!detail::isFigure(value))
            continue;
        if (decimal::fitsColumn(decimal::fromVariant(value)))
            continue;
        // The refused statement never reached the engine, yet the unit counts as failed, just as
        // if the database had refused it.
        if (m_transactionDepth > 0)
            m_transactionFailed = true;
        throw Error(ErrorKind::OutOfRange, decimal::tooLargeMessage(), sql);
    }
}

// The overload taking Params turns its values into a list and comes here, so figures are checked
// whichever form is called. A select does not pass this check.
int Connection::execute(const QString &sql, const QVariantList &params)
{
    reachStatement(*this);
    requireFittingFigures(sql, params);
    return executeStatement(sql, params);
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
    return yearMonthOf(column);
}

QString Connection::serverNow() const
{
    return nowExpression();
}

// lockKey and lockKeys share one engine method that tells them apart by the empty keysSql. The key
// goes on as given; unlike tryHoldKey, nothing is case folded at this level.
void Connection::lockKey(int space, const QString &key)
{
    lockKeysOf(space, {}, key);
}

void Connection::lockKeys(int space, const QString &keysSql)
{
    lockKeysOf(space, keysSql, {});
}

namespace {

// Space 7 and key "ab001" give "7:ab001". The number contains no colon, so the first one ends it,
// and two different pairs cannot give the same name even when a key has colons itself.
QString heldKeyName(int space, const QString &key)
{
    return QString::number(space) + QLatin1Char(':') + key;
}

} // namespace

// The connection's own set is asked first, because PostgreSQL grants a session lock again to the
// session that already has it, and a second hold would seem free. The name enters the set only
// once the engine has given the lock. Folding makes "Ab001" and "AB001" one key.
std::unique_ptr<Connection::KeyHold> Connection::tryHoldKey(int space, const QString &key)
{
    const QString folded = key.toCaseFolded();
    const QString name = heldKeyName(space, folded);
    if (m_heldKeys.contains(name) || !takeHold(space, folded))
        return nullptr;
    m_heldKeys.insert(name);
    // Uses new directly because the constructor is private to KeyHold and its friend Connection,
    // where std::make_unique cannot reach it.
    return std::unique_ptr<KeyHold>(new KeyHold(*this, space, folded));
}

Connection::KeyHold::KeyHold(Connection &connection, int space, QString key)
    : m_connection(connection)
    , m_space(space)
    , m_key(std::move(key))
{ }

// Works through a plain reference to the connection, so a hold must be destroyed while its
// connection still lives.
Connection::KeyHold::~KeyHold()
{
    m_connection.m_heldKeys.remove(heldKeyName(m_space, m_key));
    m_connection.releaseHold(m_space, m_key);
}

QStringList Connection::setAsideReferences(const QStringList &tables)
{
    return takeOffReferences(tables);
}

QStringList Connection::setAsideIndexes(const QString &table)
{
    return takeOffIndexes(table);
}

void Connection::reclaimSpace(const QStringList &tables)
{
    vacuum(tables);
}

Rows Connection::select(const QString &sql, const QVariantList &params)
{
    reachStatement(*this);
    return selectRows(sql, params);
}

Rows Connection::select(const QString &sql, Params params)
{
    return select(sql, QVariantList(params));
}

// The whole result is read although one value is used, so the statement itself should be narrow. A
// row whose first value is NULL and no row at all are hard to tell apart by the result's isNull().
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
    reachStatement(*this);
    requireIdle(sql);
    // A batch size of 0 or less becomes 1, since streamRows counts on at least one row per batch.
    streamRows(sql, params, qMax<qsizetype>(batchSize, 1), consume);
}

void Connection::readRecords(const QString &sql, const QVariantList &params, const RecordConsumer &consume)
{
    reachStatement(*this);
    readEachRecord(sql, params, consume);
}

int Connection::lockRows(const QString &table, const QString &where, Params params)
{
    // Outside a transaction each statement is its own unit, so the lock would be gone before the
    // caller could act on the rows.
    if (m_transactionDepth == 0)
        throw Error(ErrorKind::Other, QStringLiteral("Rows of %1 can only be locked inside a transaction.").arg(table));
    return lockSelectedRows(table, where, params);
}

void Connection::executeDdl(const QString &sql)
{
    requireIdle(sql);
    reconnectIfLost();
    // Comes after the reconnection, so that the statements are let go on a session that can still
    // be reached.
    forgetStatements(true);
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    bool done = false;
    bool expired = false;
    {
        // The deadline covers the round trip alone and is asked for its outcome while it still
        // lives. An expiry counts only if the statement failed; it then takes precedence over the
        // driver's error.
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

// The column names enter the INSERT as they are, without quoting, so they must be the program's
// own. With no rows the loop does not run, and an empty, indexed table is left.
void Connection::makeWorkTable(const QString &name, const QStringList &columns, const QList<QStringList> &rows)
{
    if (m_transactionDepth == 0)
        throw Error(ErrorKind::Other, QStringLiteral("The work table %1 is made only inside a transaction.").arg(name));
    const Engine engine = this->engine();
    executeDdl(schema::createWorkTable(engine, name, columns));
    // The rows go in sets, each one statement of at most 900 values, a bound every engine takes.
    const qsizetype width = qMax<qsizetype>(columns.size(), 1);
    // Four columns give 225 rows a statement, so 500 rows go in as 225, 225 and 50. Seven columns
    // give 128 rows, 896 values. More than 900 columns would give 0, which is raised to 1 so that
    // the loop advances.
    const qsizetype perStatement = qMax<qsizetype>(900 / width, 1);
    QString row = QStringLiteral("(?");
    for (qsizetype c = 1; c < columns.size(); ++c)
        row += QStringLiteral(", ?");
    row += QLatin1Char(')');
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES ")
                               .arg(schema::quoteIdentifier(engine, name), columns.join(QStringLiteral(", ")));
    for (qsizetype first = 0; first < rows.size(); first += perStatement) {
        const qsizetype count = qMin(perStatement, rows.size() - first);
        QStringList marks;
        QVariantList params;
        for (qsizetype i = first; i < first + count; ++i) {
            marks.append(row);
            // value(c) gives a null string where a row has fewer texts than there are columns, so
            // the number of values always matches the placeholders.
            for (qsizetype c = 0; c < columns.size(); ++c)
                params.append(rows.at(i).value(c));
        }
        execute(insert + marks.join(QStringLiteral(", ")), params);
    }
    // Made after the rows are in, so that the index is built in one go instead of being kept up
    // with each insert.
    executeDdl(QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                   .arg(schema::quoteIdentifier(engine, QString(name + QStringLiteral("_first"))),
                        schema::quoteIdentifier(engine, name), columns.value(0)));
    // PostgreSQL plans a join with a table of unknown size as one of a thousand rows or so.
    if (engine == Engine::PostgreSQL)
        executeDdl(QStringLiteral("ANALYZE ") + schema::quoteIdentifier(engine, name));
}

void Connection::dropWorkTable(const QString &name)
{
    executeDdl(QStringLiteral("DROP TABLE ") + schema::quoteIdentifier(engine(), name));
}

void Connection::executeScript(const QStringList &statements)
{
    if (!statements.isEmpty())
        runScript(statements);
}

// Each statement has a deadline of its own. Outside a transaction, those that ran before a failing
// one stay in effect.
void Connection::runScript(const QStringList &statements)
{
    for (const QString &sql : statements)
        executeDdl(sql);
}

bool Connection::catalogHas(Catalog what, const QString &name)
{
    // An empty answer gives an invalid QVariant, which toInt() reads as 0, so it counts as absent.
    return scalar(catalogQuery(what), { name }).toInt() > 0;
}

bool Connection::tableExists(const QString &table)
{
    return catalogHas(Catalog::Table, table);
}

bool Connection::viewExists(const QString &view)
{
    return catalogHas(Catalog::View, view);
}

bool Connection::indexExists(const QString &index)
{
    return catalogHas(Catalog::Index, index);
}

QStringList Connection::columns(const QString &table)
{
    const Rows rows = select(catalogQuery(Catalog::Columns), { table });
    QStringList names;
    for (const auto &row : rows)
        names.append(row.text(0));
    return names;
}

bool Connection::databaseExists(const QString &database)
{
    if (!isValidDatabaseName(database))
        throw Error(ErrorKind::Other, QStringLiteral("Invalid database name: ") + database);
    return holdsDatabase(database);
}

QString Connection::qualified(const QString &database, const QString &table)
{
    if (!isValidDatabaseName(database))
        throw Error(ErrorKind::Other, QStringLiteral("Invalid database name: ") + database);
    return qualifiedName(database, table);
}

// This default begins a plain transaction whatever the flag says; taking a write lock at the start
// needs an override.
void Connection::beginUnit(bool)
{
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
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

// Tries at most twice. If the first BEGIN fails with an error that mayRunAgain accepts, the second
// pass reconnects and begins anew; a second failure goes to the caller. Repeating is harmless,
// because the unit has done no work yet. Units do not nest.
void Connection::beginTransaction(bool write)
{
    requireIdle(QStringLiteral("BEGIN"));
    if (m_transactionDepth > 0)
        throw Error(ErrorKind::Other, QStringLiteral("A transaction is already open on this connection."));
    for (int attempt = 0;; ++attempt) {
        // Cleared on each pass, so that the mark speaks of this attempt and not of an earlier
        // round trip.
        m_unanswered = false;
        try {
            reconnectIfLost();
            beginUnit(write);
            break;
        } catch (const Error &error) {
            // BEGIN on a session the server closed meanwhile: a new session begins instead.
            if (attempt > 0 || !mayRunAgain(error))
                throw;
        }
    }
    // Raised only once BEGIN has succeeded: with a depth above 0, reconnectIfLost would return
    // without doing anything in the loop above.
    m_transactionDepth = 1;
    m_transactionFailed = false;
}

void Connection::commitTransaction()
{
    requireIdle(QStringLiteral("COMMIT"));
    // The rollback also clears the failed mark, so after this error the connection is ready for a
    // new unit.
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
        // Taken before the rollback, which runs on the same driver and may replace its last error.
        const QSqlError error = db.lastError();
        rollbackTransaction();
        if (expired)
            failUnanswered(CommitStatement);
        // SQLite's own reading (a commit the disk had no room for); a server's is read below.
        Error classified = engine() == Engine::SQLite ? failure(error, CommitStatement)
                                                      : classifyError(engine(), error, CommitStatement);
        // When the session broke during COMMIT, the server may or may not have saved the work, so
        // the plain driver error gives way to one with its own wording.
        if (classified.kind() == ErrorKind::Connection || serverGone()) {
            m_lost = true;
            classified = Error(ErrorKind::Connection, lostAtCommitText(), CommitStatement);
        }
        throw classified;
    }
    m_transactionDepth = 0;
}

// Runs from a destructor, possibly while another error is on its way, so it reports nothing and
// ignores the driver's result. The depth and the failed mark are reset in any case, or the
// connection could never begin another unit.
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

// If the begin throws, the object was never constructed and its destructor does not run, so a unit
// already open on the connection is not rolled back by the failed attempt.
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

// Harmless after the unit has ended, whereas a commit() at that point throws.
void Transaction::rollback()
{
    if (!m_open)
        return;
    m_open = false;
    m_connection.rollbackTransaction();
}

} // namespace vantrel::db
