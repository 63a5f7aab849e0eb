#include "platform/db/sqliteconnection.h"
#include "platform/db/bound.h"
#include "platform/db/decimal.h"
#include "platform/db/filefault.h"
#include "platform/db/files.h"
#include "platform/db/handles.h"
#include "platform/db/repeatedtexts.h"
#include "platform/db/rows.h"
#include "platform/db/soundtext.h"
#include "platform/db/sqliteserver.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QUrl>
#include <QtCore/QVarLengthArray>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlDriver>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <sqlite3.h>
#include <unistd.h>

namespace vantrel::db {

namespace detail {

sqlite3 *sqliteHandle(const QSqlDatabase &db)
{
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

bool sqliteHadNoRoom(sqlite3 *handle, int code)
{
    if ((code & 0xff) == SQLITE_FULL)
        return true;
    const int system = handle ? sqlite3_system_errno(handle) : 0;
    return (code & 0xff) == SQLITE_IOERR && files::isNoRoom(system);
}

} // namespace detail

using detail::sqliteHandle;

namespace {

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

// validtext(x): 0 for a text that is not sound (soundtext.h: not valid UTF-8, or holding a
// NUL byte, which SQLite keeps where its own functions end a text), else 1. A restore checks
// every text of a backup with it.
void sqliteIsValidText(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) != SQLITE_TEXT) {
        sqlite3_result_int(context, 1);
        return;
    }
    // The bytes as the file keeps them, not converted (a file of this program keeps UTF-8).
    const char *bytes = static_cast<const char *>(sqlite3_value_blob(argv[0]));
    const int size = sqlite3_value_bytes(argv[0]);
    sqlite3_result_int(context, isSoundText(QByteArrayView(bytes, size)) ? 1 : 0);
}

// soundtext(x): a text made sound as a bound text is (soundtext.h); anything else as it is.
// Texts that books written before every text was made sound may hold are made so with it.
void sqliteSoundText(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) != SQLITE_TEXT) {
        sqlite3_result_value(context, argv[0]);
        return;
    }
    const char *bytes = static_cast<const char *>(sqlite3_value_blob(argv[0]));
    const int size = sqlite3_value_bytes(argv[0]);
    const QByteArray sound = soundText(QByteArrayView(bytes, size));
    sqlite3_result_text64(context, sound.constData(), sqlite3_uint64(sound.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// storeddate(x): 1 for a text the program reads as a day and time (Rows::Row::date: the
// stored forms "yyyy-MM-dd[ HH:mm[:ss[.zzz]]]" of a day the calendar has), else 0.
void sqliteIsStoredDate(sqlite3_context *context, int, sqlite3_value **argv)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const int size = sqlite3_value_bytes(argv[0]);
    sqlite3_result_int(context, text && storedDay(QByteArrayView(text, size)).isValid() ? 1 : 0);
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

// A bound value as SQLite is handed it: an exact figure as the double its REAL columns keep.
QVariant boundForm(const QVariant &value)
{
    if (detail::isFigure(value))
        return double(decimal::fromVariant(value)) / double(decimal::Scale);
    return detail::storedForm(value);
}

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
            m_values.append(boundForm(params.at(i)));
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
    // A write the system refused for want of room (a full disk, a quota, a limit on a file's
    // size) is SQLite's own "disk is full", whichever way the system said it.
    if (detail::sqliteHadNoRoom(handle, code))
        return QSqlError(what, QStringLiteral("database or disk is full"), type, QString::number(SQLITE_FULL));
    return QSqlError(what, QString::fromUtf8(sqlite3_errmsg(handle)), type, QString::number(code));
}

// A column's value of the engine's `type` as the driver hands it back: integers as
// qlonglong, reals as double, bytes as QByteArray, text as QString and NULL as a null text.
QVariant sqliteValue(sqlite3_stmt *statement, int column, int type)
{
    switch (type) {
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
        const int kind = type(column);
        switch (kind) {
        case SQLITE_NULL:
            return QString();
        case SQLITE_TEXT:
            return QString::fromUtf8(utf8(column));
        default:
            return textOf(sqliteValue(m_statement, column, kind));
        }
    }

    qint64 integer(int column) const override
    {
        const int kind = type(column);
        switch (kind) {
        case SQLITE_NULL:
            return 0;
        case SQLITE_INTEGER:
            return sqlite3_column_int64(m_statement, column);
        default:
            return integerOf(sqliteValue(m_statement, column, kind));
        }
    }

    Amount amount(int column) const override
    {
        const int kind = type(column);
        switch (kind) {
        case SQLITE_NULL:
            return {};
        case SQLITE_INTEGER:
            return Amount::fromInt(sqlite3_column_int64(m_statement, column));
        case SQLITE_FLOAT:
            return Amount::fromDouble(sqlite3_column_double(m_statement, column));
        default:
            return Amount::fromVariant(sqliteValue(m_statement, column, kind));
        }
    }

    QDate date(int column) const override
    {
        const int kind = type(column);
        switch (kind) {
        case SQLITE_NULL:
            return {};
        case SQLITE_TEXT:
            return storedDay(utf8(column));
        default:
            return dateOf(sqliteValue(m_statement, column, kind));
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

void SqliteConnection::forgetStatements(bool)
{
    // The engine's statements are this connection's own: finalized, they are gone.
    for (const Statement &statement : std::as_const(m_statements))
        sqlite3_finalize(statement.handle);
    m_statements.clear();
}

SqliteConnection::Statement &SqliteConnection::statement(const QString &sql)
{
    if (auto it = m_statements.find(sql); it != m_statements.end())
        return *it;
    sqlite3 *handle = sqliteHandle(QSqlDatabase::database(m_connectionName, false));
    if (!handle)
        throw Error(ErrorKind::Connection, QStringLiteral("The SQLite driver gave no handle."), sql);
    // A form builds a handful of statements; a long session should not collect them all.
    if (m_statements.size() >= 200)
        forgetStatements(false);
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
    return *m_statements.insert(sql, Statement { statement, {}, -1, 0 });
}

int SqliteConnection::executeStatement(const QString &sql, const QVariantList &params)
{
    requireIdle(sql);
    reconnectIfLost();
    Statement &statement = this->statement(sql);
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

void SqliteConnection::step(const QString &sql, const QVariantList &params,
                            const std::function<void(Statement &)> &started,
                            const std::function<void(sqlite3_stmt *)> &onRow)
{
    requireIdle(sql);
    reconnectIfLost();
    Statement &statement = this->statement(sql);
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

void SqliteConnection::read(const QString &sql, const QVariantList &params, qsizetype batchSize,
                            const RowConsumer &consume)
{
    Statement *kept = nullptr;
    QStringList names;
    Rows batch;
    int columns = 0;
    qsizetype held = 0;
    qsizetype total = 0;
    // Each column's texts are made once where it repeats them.
    QVarLengthArray<detail::RepeatedTexts, 16> texts;
    const auto started = [&](Statement &statement) {
        kept = &statement;
        names = statement.columns;
        columns = int(names.size());
        texts.resize(columns);
        batch = Rows(names);
        // A whole result is sized by what the statement gave last time.
        batch.reserve(batchSize > 0 ? batchSize : statement.lastRows);
    };
    step(sql, params, started, [&](sqlite3_stmt *handle) {
        QVariant *row = batch.appendRow();
        for (int i = 0; i < columns; ++i) {
            const int type = sqlite3_column_type(handle, i);
            if (type == SQLITE_TEXT)
                row[i] = texts[i].text(reinterpret_cast<const char *>(sqlite3_column_text(handle, i)),
                                               sqlite3_column_bytes(handle, i));
            else
                row[i] = sqliteValue(handle, i, type);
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

SqliteConnection::SqliteConnection(Location location, QString database, QString connectionName)
    : Connection(std::move(location), std::move(database), std::move(connectionName))
{ }

SqliteConnection::~SqliteConnection()
{
    // Those working for this connection end before it does; the statements go before the
    // driver closes the file.
    m_companion.reset();
    forgetStatements(false);
    // Its files are known as open until they are closed (openfiles.h).
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    if (db.isOpen())
        db.close();
}

void SqliteConnection::addDriver(const QString &connectionName, const QString &file)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    db.setDatabaseName(file);
}

void SqliteConnection::prepareToOpen(QSqlDatabase &db, bool readOnly)
{
    // An immutable file takes no locks, so it never waits for one.
    if (m_immutable)
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY"));
    else
        db.setConnectOptions(readOnly ? QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000;QSQLITE_OPEN_READONLY")
                                      : QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
}

Error SqliteConnection::openFailure(const QString &text) const
{
    // SQLite's words ("unable to open database file") name no file and say nothing of why.
    QString file = QSqlDatabase::database(m_connectionName, false).databaseName();
    if (file.startsWith(QLatin1String("file:")))
        file = QUrl(file).toLocalFile();
    const QString reason = files::unreadableReason(file);
    return reason.isEmpty() ? Connection::openFailure(text) : Error(ErrorKind::Connection, reason);
}

void SqliteConnection::setUp(bool readOnly)
{
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    sqlite3 *handle = sqliteHandle(db);
    if (!handle)
        throw Error(ErrorKind::Connection, QStringLiteral("The SQLite driver gave no handle."));
    m_mainFile = QString::fromUtf8(sqlite3_db_filename(handle, "main"));
    m_openFiles.add(m_database, m_mainFile);
    sqlite3_extended_result_codes(handle, 1);
    sqlite3_create_function_v2(handle, "isdigits", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                               &sqliteIsDigits, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(handle, "validtext", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                               &sqliteIsValidText, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(handle, "soundtext", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                               &sqliteSoundText, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(handle, "storeddate", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                               &sqliteIsStoredDate, nullptr, nullptr, nullptr);
    if (sqlite3_create_window_function(handle, "sum", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                       &exactSumStep, &exactSumResult, &exactSumResult, &exactSumInverse,
                                       nullptr)
        != SQLITE_OK)
        throw Error(ErrorKind::Connection, QStringLiteral("The exact SUM could not be set up: ")
                                               + QString::fromUtf8(sqlite3_errmsg(handle)));
    executeDdl(QStringLiteral("PRAGMA foreign_keys = ON"));
    if (!readOnly && db.databaseName() != QLatin1String(":memory:")) {
        // Read before anything of it changes: a file SQLite refuses (cut short, its first
        // pages damaged) is left as it was, its rights included, and named as damaged.
        try {
            scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        } catch (const Error &e) {
            if (e.kind() != ErrorKind::Damaged)
                throw;
            throw Error(ErrorKind::Damaged, fileFaultText(db.databaseName(), FileFault::Damaged));
        }
        // A database made by an older release may still be readable by others.
        for (const QString &suffix : { QString(), QStringLiteral("-wal"), QStringLiteral("-shm") })
            files::makePrivate(db.databaseName() + suffix);
        if (m_making) {
            executeDdl(QStringLiteral("PRAGMA journal_mode = DELETE"));
            executeDdl(QStringLiteral("PRAGMA synchronous = OFF"));
            return;
        }
        executeDdl(QStringLiteral("PRAGMA journal_mode = WAL"));
        // Every commit reaches the disk before it is reported: a power cut keeps the books.
        executeDdl(QStringLiteral("PRAGMA synchronous = FULL"));
    }
}

bool SqliteConnection::serverGone() const
{
    return false; // a file has no session to lose
}

int SqliteConnection::watchedSocket() const
{
    return -1;
}

Error SqliteConnection::failure(const QSqlError &error, const QString &sql)
{
    // A file's refusal keeps its own words, even where the driver reports it as an error of
    // the connection (some statement failures, a trigger's among them): a file is never lost.
    // A write the disk had no room for is told so, also where the driver ran the statement
    // (a commit) and kept only SQLite's words for an error of the disk.
    int code = error.nativeErrorCode().toInt();
    for (const int told : { SQLITE_FULL, SQLITE_IOERR }) {
        if (code == 0 && error.databaseText() == QLatin1String(sqlite3_errstr(told)))
            code = told;
    }
    if (detail::sqliteHadNoRoom(sqliteHandle(QSqlDatabase::database(m_connectionName, false)), code))
        return Error(ErrorKind::NoRoom, noRoomText(), sql);
    return classifyError(Engine::SQLite, error, sql);
}

bool SqliteConnection::mayRunAgain(const Error &) const
{
    return false;
}

void SqliteConnection::beginUnit(bool write)
{
    if (!write) {
        Connection::beginUnit(write);
        return;
    }
    // The driver only ever says BEGIN and COMMIT, so it ends this one as its own.
    QSqlQuery begin(QSqlDatabase::database(m_connectionName, false));
    if (!begin.exec(QStringLiteral("BEGIN IMMEDIATE")))
        fail(begin.lastError(), QStringLiteral("BEGIN IMMEDIATE"));
}

Rows SqliteConnection::selectRows(const QString &sql, const QVariantList &params)
{
    Rows rows;
    read(sql, params, 0, [&rows](const Rows &all) { rows = all; });
    return rows;
}

void SqliteConnection::streamRows(const QString &sql, const QVariantList &params, qsizetype batchSize,
                                  const RowConsumer &consume)
{
    read(sql, params, batchSize, consume);
}

void SqliteConnection::readEachRecord(const QString &sql, const QVariantList &params,
                                      const RecordConsumer &consume)
{
    std::optional<SqliteRecord> record;
    step(sql, params, {}, [&](sqlite3_stmt *handle) {
        if (!record)
            record.emplace(handle);
        consume(*record);
    });
}

int SqliteConnection::lockSelectedRows(const QString &table, const QString &where, Params params)
{
    // A write, even one that changes nothing, holds SQLite's write lock to the end.
    return execute(QStringLiteral("UPDATE %1 SET rowid = rowid WHERE %2").arg(table, where), params);
}

QString SqliteConnection::catalogQuery(Catalog what) const
{
    switch (what) {
    case Catalog::Table:
        return QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' "
                              "AND name = ? COLLATE NOCASE");
    case Catalog::View:
        return QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'view' "
                              "AND name = ? COLLATE NOCASE");
    case Catalog::Index:
        return QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' "
                              "AND name = ? COLLATE NOCASE");
    case Catalog::Columns:
        return QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid");
    }
    Q_UNREACHABLE();
    return {};
}

QString SqliteConnection::yearMonthOf(const QString &column) const
{
    return QStringLiteral("CAST(strftime('%Y%m', ") + column + QStringLiteral(") AS INTEGER)");
}

QString SqliteConnection::nowExpression() const
{
    return QStringLiteral("datetime('now','localtime')");
}

void SqliteConnection::lockKeysOf(int, const QString &, const QString &)
{
    // One writer at a time holds the whole file: the unit of work's own lock serves.
}

namespace {

// The holds of every SQLite connection of the program, by database file and key, each with
// the descriptor whose lock holds it for the other programs (-1: a database of no folder).
struct FileHolds
{
    std::mutex lock;
    QHash<QString, int> held;
};

FileHolds &fileHolds()
{
    static FileHolds holds;
    return holds;
}

// The byte of the holds file that stands for `key` of `space`: the same in every program.
off_t holdByte(int space, const QString &key)
{
    const QByteArray named = QByteArray::number(space) + ':' + key.toUtf8();
    const QByteArray digest = QCryptographicHash::hash(named, QCryptographicHash::Sha256);
    quint32 byte = 0;
    for (int i = 0; i < 4; ++i)
        byte = (byte << 8) | quint8(digest.at(i));
    return off_t(byte & 0x7fffffffu);
}

} // namespace

QString SqliteConnection::holdName(int space, const QString &key) const
{
    // A file with no name (an in-memory database) is this connection's alone.
    const QString file = m_mainFile.isEmpty() ? m_connectionName : m_mainFile;
    return file + QLatin1Char('\n') + QString::number(space) + QLatin1Char(':') + key;
}

int SqliteConnection::lockHoldByte(int space, const QString &key) const
{
    // Books of no file are this program's alone.
    if (m_mainFile.isEmpty() || m_location.folder.isEmpty() || m_database.isEmpty())
        return -1;
    // Beside the claims of the server's folder, one file for each database. A byte of it is
    // locked for each key held, by a lock of the open file's own (not the process's, which
    // closing any other descriptor of the file would drop), which the system lets go when the
    // program ends, however it ends.
    const QString file = claimsFile(m_location.folder, m_database, QStringLiteral(".holds"));
    const int descriptor = openClaimsFile(file);
    struct flock byte
    {
    };
    byte.l_type = F_WRLCK;
    byte.l_whence = SEEK_SET;
    byte.l_start = holdByte(space, key);
    byte.l_len = 1;
    int locked;
    do
        locked = ::fcntl(descriptor, F_OFD_SETLK, &byte);
    while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const int why = errno;
        ::close(descriptor);
        if (why == EAGAIN || why == EACCES)
            return -2;
        throw Error(ErrorKind::Other, QStringLiteral("The file %1 cannot be locked.").arg(file));
    }
    return descriptor;
}

bool SqliteConnection::takeHold(int space, const QString &key)
{
    FileHolds &holds = fileHolds();
    const std::lock_guard guard(holds.lock);
    const QString name = holdName(space, key);
    if (holds.held.contains(name))
        return false;
    // Another program on the same folder holds it.
    const int descriptor = lockHoldByte(space, key);
    if (descriptor == -2)
        return false;
    holds.held.insert(name, descriptor);
    return true;
}

void SqliteConnection::releaseHold(int space, const QString &key) noexcept
{
    FileHolds &holds = fileHolds();
    const std::lock_guard guard(holds.lock);
    const int descriptor = holds.held.take(holdName(space, key));
    // Closing the descriptor lets the lock go.
    if (descriptor >= 0)
        ::close(descriptor);
}

QStringList SqliteConnection::takeOffReferences(const QStringList &)
{
    // The references are checked as each row is written, at no cost worth saving.
    return {};
}

QStringList SqliteConnection::takeOffIndexes(const QString &table)
{
    const Rows indexes = select(QStringLiteral("SELECT quote(name), sql FROM sqlite_master WHERE type = 'index' "
                                               "AND tbl_name = ? AND sql IS NOT NULL ORDER BY name"),
                                { table });
    QStringList definitions;
    for (const auto &index : indexes) {
        definitions.append(index.text(1));
        executeDdl(QStringLiteral("DROP INDEX ") + index.text(0));
    }
    return definitions;
}

void SqliteConnection::vacuum(const QStringList &)
{
    executeDdl(QStringLiteral("VACUUM"));
}

QString SqliteConnection::databaseFile(const QString &folder, const QString &database)
{
    return folder + QLatin1Char('/') + database.toUpper() + QStringLiteral(".db");
}

bool SqliteConnection::holdsDatabase(const QString &database)
{
    const QString file = databaseFile(m_location.folder, database);
    if (QFileInfo::exists(file))
        return true;
    // A file in a folder that cannot be entered is not known to be missing.
    const QString reason = files::unreadableReason(file);
    if (!reason.isEmpty())
        throw Error(ErrorKind::Connection, reason);
    return false;
}

QString SqliteConnection::qualifiedName(const QString &database, const QString &table)
{
    if (database.compare(m_database, Qt::CaseInsensitive) == 0)
        return QStringLiteral("main.") + table;
    const QString schema = database.toLower();
    const Rows attached
        = select(QStringLiteral("SELECT name FROM pragma_database_list WHERE name = ?"), { schema });
    if (attached.isEmpty()) {
        if (inTransaction())
            throw Error(ErrorKind::Other, QStringLiteral("Database %1 must be attached before a transaction starts.")
                                              .arg(database));
        const QString file = databaseFile(m_location.folder, database);
        if (!QFileInfo::exists(file))
            throw Error(ErrorKind::Other, QStringLiteral("Database %1 does not exist.").arg(database));
        // The schema name is a validated identifier; the file name is bound.
        execute(QStringLiteral("ATTACH DATABASE ? AS ") + schema, { file });
        m_openFiles.add(database.toUpper(), file);
    }
    return schema + QLatin1Char('.') + table;
}

} // namespace vantrel::db
