// The server's bulk copy between a PostgreSQL table and an SQLite file: COPY ... TO STDOUT
// in its text form, the rows written by prepared inserts of several rows with typed values
// (a backup); and COPY ... FROM STDIN fed with the rows of the file (a restore).
#include "platform/db/connection.h"
#include "platform/db/handles.h"
#include "platform/db/schema.h"

#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <algorithm>
#include <charconv>
#include <cstdio>
#include "platform/db/libpq.h"
#include <cstring>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace vantrel::db {

namespace {

// How a column's value is written into SQLite, as the layer writes it for a bound value.
enum class Stored { Text, Integer, Real, DateTime, Bytes };

Stored storedAs(schema::Type type)
{
    switch (type) {
    case schema::Type::VarChar:
    case schema::Type::Char:
    case schema::Type::Text:
        return Stored::Text;
    case schema::Type::Decimal:
    case schema::Type::Float:
        return Stored::Real;
    case schema::Type::DateTime:
        return Stored::DateTime;
    case schema::Type::Image:
        return Stored::Bytes;
    default:
        return Stored::Integer;
    }
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Undoes the escapes of one field of COPY's text form.
void unescape(const char *begin, const char *end, std::string &out)
{
    out.clear();
    for (const char *p = begin; p < end; ++p) {
        if (*p != '\\' || p + 1 == end) {
            out.push_back(*p);
            continue;
        }
        const char c = *++p;
        switch (c) {
        case 'b': out.push_back('\b'); break;
        case 'f': out.push_back('\f'); break;
        case 'n': out.push_back('\n'); break;
        case 'r': out.push_back('\r'); break;
        case 't': out.push_back('\t'); break;
        case 'v': out.push_back('\v'); break;
        case 'x': {
            int value = 0;
            int digits = 0;
            while (digits < 2 && p + 1 < end && hexDigit(p[1]) >= 0) {
                value = value * 16 + hexDigit(*++p);
                ++digits;
            }
            if (digits == 0)
                out.push_back('x');
            else
                out.push_back(char(value));
            break;
        }
        default:
            if (c >= '0' && c <= '7') {
                int value = c - '0';
                for (int digits = 1; digits < 3 && p + 1 < end && p[1] >= '0' && p[1] <= '7'; ++digits)
                    value = value * 8 + (*++p - '0');
                out.push_back(char(value));
            } else {
                out.push_back(c);
            }
        }
    }
}

// The rows of one COPY, written into SQLite: several rows a statement, each value bound
// where the line read keeps it, the lines kept until their rows are written. A statement
// run once for a row took a third again as long, most of it starting and ending the run.
class CopyWriter
{
public:
    CopyWriter(sqlite3 *target, const schema::Table &table)
        : m_target(target)
        , m_table(table.name)
    {
        QStringList names;
        for (const schema::Column &column : table.columns) {
            names.append(schema::quoteIdentifier(Engine::SQLite, column.name));
            m_columns.push_back(storedAs(column.type.type));
        }
        const int columns = int(m_columns.size());
        m_batchRows = std::clamp(
            sqlite3_limit(m_target, SQLITE_LIMIT_VARIABLE_NUMBER, -1) / std::max(columns, 1), 1, MostRows);
        m_text.resize(m_columns.size() * std::size_t(m_batchRows));
        const QString row = QLatin1Char('(')
            + QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + QLatin1Char(')');
        const QString insert
            = QStringLiteral("INSERT INTO %1 (%2) VALUES ")
                  .arg(schema::quoteIdentifier(Engine::SQLite, table.name), names.join(QStringLiteral(", ")));
        m_insert = prepare((insert + row).toUtf8());
        if (m_batchRows > 1)
            m_batch = prepare((insert + QStringList(m_batchRows, row).join(QStringLiteral(", "))).toUtf8());
    }
    ~CopyWriter()
    {
        freeLines();
        sqlite3_finalize(m_insert);
        sqlite3_finalize(m_batch);
    }
    CopyWriter(const CopyWriter &) = delete;
    CopyWriter &operator=(const CopyWriter &) = delete;

    // One line of COPY's text form, as libpq gave it (freed by the writer): fields
    // separated by tabs, ended by a newline. Its row is written with the next ones.
    void write(char *line, int size)
    {
        m_lines.push_back(line);
        if (!m_batch) {
            bindRow(m_insert, 0, line, size);
            step(m_insert, 1);
            return;
        }
        bindRow(m_batch, int(m_lines.size()) - 1, line, size);
        if (int(m_lines.size()) == m_batchRows)
            step(m_batch, m_batchRows);
    }

    // Writes the rows still waiting for a full statement, each on its own.
    void finish()
    {
        if (!m_batch)
            return;
        for (const char *line : m_lines) {
            bindRow(m_insert, 0, line, int(std::strlen(line)));
            run(m_insert, 1);
        }
        freeLines();
    }

    qint64 rows() const { return m_rows; }

private:
    static constexpr int MostRows = 64;

    sqlite3_stmt *prepare(const QByteArray &sql)
    {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(m_target, sql.constData(), int(sql.size()), &statement, nullptr) != SQLITE_OK)
            failSqlite();
        return statement;
    }

    // Runs `statement` for its `rows` rows bound; then the lines they were read from go.
    void step(sqlite3_stmt *statement, int rows)
    {
        run(statement, rows);
        freeLines();
    }

    void run(sqlite3_stmt *statement, int rows)
    {
        const int stepped = sqlite3_step(statement);
        sqlite3_reset(statement);
        if (stepped != SQLITE_DONE)
            failSqlite();
        m_rows += rows;
    }

    void freeLines()
    {
        for (char *line : m_lines)
            libpq().PQfreemem(line);
        m_lines.clear();
    }

    void bindRow(sqlite3_stmt *statement, int row, const char *line, int size)
    {
        const char *end = line + size;
        if (end > line && end[-1] == '\n')
            --end;
        const char *field = line;
        const int first = row * int(m_columns.size());
        for (std::size_t i = 0; i < m_columns.size(); ++i) {
            // The field's end and whether it holds an escape, in one pass.
            const char *stop = field;
            bool plain = true;
            for (; stop < end && *stop != '\t'; ++stop)
                plain = plain && *stop != '\\';
            if (stop == end && i + 1 < m_columns.size())
                failValue(i, "the row has too few fields");
            bind(statement, first, int(i), field, stop, plain);
            field = stop + 1;
        }
        if (field <= end)
            failValue(m_columns.size() - 1, "the row has too many fields");
    }

    void bind(sqlite3_stmt *statement, int first, int i, const char *begin, const char *end, bool plain)
    {
        const int place = first + i + 1;
        if (end - begin == 2 && begin[0] == '\\' && begin[1] == 'N') {
            sqlite3_bind_null(statement, place);
            return;
        }
        std::string &text = m_text[std::size_t(first + i)];
        if (!plain) {
            unescape(begin, end, text);
            begin = text.data();
            end = begin + text.size();
        }
        switch (m_columns[std::size_t(i)]) {
        case Stored::Text:
            // The line read stays until the row is written.
            sqlite3_bind_text(statement, place, begin, int(end - begin), SQLITE_STATIC);
            return;
        case Stored::Integer: {
            qint64 value = 0;
            if (std::from_chars(begin, end, value).ptr != end)
                failValue(std::size_t(i), "not a whole number");
            sqlite3_bind_int64(statement, place, value);
            return;
        }
        case Stored::Real: {
            double value = 0;
            if (std::from_chars(begin, end, value).ptr != end)
                failValue(std::size_t(i), "not a number");
            sqlite3_bind_double(statement, place, value);
            return;
        }
        case Stored::DateTime: {
            // "yyyy-MM-dd HH:mm:ss", with the milliseconds as three digits when there are
            // any: the server leaves out trailing zeros of the fraction.
            if (plain)
                text.assign(begin, end);
            const std::size_t dot = text.find('.');
            if (dot != std::string::npos)
                text.resize(dot + 4, '0');
            sqlite3_bind_text(statement, place, text.data(), int(text.size()), SQLITE_STATIC);
            return;
        }
        case Stored::Bytes: {
            // The server's hex form, "\x" and two digits a byte.
            if (end - begin < 2 || begin[0] != '\\' || begin[1] != 'x' || (end - begin) % 2 != 0)
                failValue(std::size_t(i), "not bytes in hex form");
            std::string bytes;
            bytes.reserve(std::size_t(end - begin) / 2);
            for (const char *p = begin + 2; p < end; p += 2) {
                const int high = hexDigit(p[0]);
                const int low = hexDigit(p[1]);
                if (high < 0 || low < 0)
                    failValue(std::size_t(i), "not bytes in hex form");
                bytes.push_back(char(high * 16 + low));
            }
            text = std::move(bytes);
            sqlite3_bind_blob(statement, place, text.data(), int(text.size()), SQLITE_STATIC);
            return;
        }
        }
    }

    [[noreturn]] void failSqlite()
    {
        if (detail::sqliteHadNoRoom(m_target, sqlite3_extended_errcode(m_target)))
            throw Error(ErrorKind::NoRoom, noRoomText());
        throw Error(ErrorKind::Other, QString::fromUtf8(sqlite3_errmsg(m_target)));
    }
    [[noreturn]] void failValue(std::size_t column, const char *what)
    {
        throw Error(ErrorKind::Other, QStringLiteral("Column %1 of a row of %2 could not be copied: %3.")
                                          .arg(column + 1)
                                          .arg(m_table, QString::fromLatin1(what)));
    }

    sqlite3 *m_target;
    QString m_table;
    sqlite3_stmt *m_insert = nullptr; // one row
    sqlite3_stmt *m_batch = nullptr; // m_batchRows rows
    int m_batchRows = 1;
    std::vector<Stored> m_columns;
    std::vector<std::string> m_text; // a value unescaped or completed, by place
    std::vector<char *> m_lines; // the lines of the rows bound and not yet written
    qint64 m_rows = 0;
};

// The failure of a step of a bulk copy, by the server's words `text` and its `state` (empty
// when only the driver spoke). A session lost, or ended by the server (shutting down, or by
// an administrator), at whatever point of the copy, is told in the layer's words, as any
// statement's loss is: the driver's ("server closed the connection unexpectedly") say nothing
// of what became of the work. Anything else is told as any refused statement is: by its
// kind, in the program's words, without the row's values the server quotes.
Error copyFailure(PGconn *pg, const QString &text, const QString &state, const QString &statement)
{
    const bool gone = libpq().PQstatus(pg) == CONNECTION_BAD;
    const Error refused = classifyError(
        Engine::PostgreSQL,
        QSqlError(QStringLiteral("QPSQL: copy"), text.isEmpty() ? QStringLiteral("The copy failed.") : text,
                  gone ? QSqlError::ConnectionError : QSqlError::StatementError, state),
        statement);
    if (refused.kind() != ErrorKind::Connection)
        return refused;
    qWarning().noquote() << "The database session was lost during a bulk copy:" << text;
    const QString server
        = serverAddress(QString::fromUtf8(libpq().PQhost(pg)), QString::fromUtf8(libpq().PQport(pg)).toInt());
    const QString shown = serverStateText(server, QString(), text);
    return Error(ErrorKind::Connection, shown.isEmpty() ? defaultErrorText(ErrorKind::Connection) : shown,
                 statement);
}

// The failure of a step, by the server's `result` of it, or by the session's last words when
// there is none.
Error stepFailure(PGconn *pg, const QString &statement, const PGresult *result = nullptr)
{
    QString text;
    QString state;
    if (result) {
        text = QString::fromUtf8(libpq().PQresultErrorMessage(result)).trimmed();
        state = QString::fromLatin1(libpq().PQresultErrorField(result, PG_DIAG_SQLSTATE));
    }
    if (text.isEmpty())
        text = QString::fromUtf8(libpq().PQerrorMessage(pg)).trimmed();
    return copyFailure(pg, text, state, statement);
}

[[noreturn]] void failPostgres(PGconn *pg, const QString &statement)
{
    throw stepFailure(pg, statement);
}

// The results the server gives at the end of a copy, read to the last: the rows it counts,
// or the failure of the first result that failed.
struct CopyEnd
{
    bool failed = false;
    qint64 rows = -1;
    QString problem;
    QString state;
};

CopyEnd readCopyEnd(PGconn *pg)
{
    CopyEnd end;
    while (PGresult *result = libpq().PQgetResult(pg)) {
        if (libpq().PQresultStatus(result) != PGRES_COMMAND_OK) {
            if (!end.failed) {
                end.problem = QString::fromUtf8(libpq().PQresultErrorMessage(result)).trimmed();
                end.state = QString::fromLatin1(libpq().PQresultErrorField(result, PG_DIAG_SQLSTATE));
            }
            end.failed = true;
        } else if (!end.failed) {
            end.rows = QByteArray(libpq().PQcmdTuples(result)).toLongLong();
        }
        libpq().PQclear(result);
    }
    // The session's own words when the server gave none (the socket closed under it).
    if (end.failed && end.problem.isEmpty())
        end.problem = QString::fromUtf8(libpq().PQerrorMessage(pg)).trimmed();
    return end;
}

// Runs a statement that gives no rows.
void command(PGconn *pg, const QString &sql)
{
    PGresult *result = libpq().PQexec(pg, sql.toUtf8().constData());
    const bool done = libpq().PQresultStatus(result) == PGRES_COMMAND_OK;
    if (!done) {
        const Error failure = stepFailure(pg, sql, result);
        libpq().PQclear(result);
        throw failure;
    }
    libpq().PQclear(result);
}

// Ends a copy that is broken off: the server is asked to stop, and what it still sends
// is read and dropped, so that the connection is ready for the next statement.
void abandonCopy(PGconn *pg)
{
    if (PGcancel *cancel = libpq().PQgetCancel(pg)) {
        char error[256];
        libpq().PQcancel(cancel, error, int(sizeof error));
        libpq().PQfreeCancel(cancel);
    }
    char *line = nullptr;
    while (libpq().PQgetCopyData(pg, &line, 0) > 0)
        libpq().PQfreemem(line);
    while (PGresult *result = libpq().PQgetResult(pg))
        libpq().PQclear(result);
}

} // namespace

qint64 Connection::copyRowsInto(Connection &target, const schema::Table &table)
{
    if (m_location.engine != Engine::PostgreSQL || target.engine() != Engine::SQLite)
        throw Error(ErrorKind::Other, QStringLiteral("The bulk copy goes from PostgreSQL to SQLite."));
    if (!inTransaction())
        throw Error(ErrorKind::Other, QStringLiteral("The bulk copy reads inside a transaction only."));
    QStringList names;
    for (const schema::Column &column : table.columns)
        names.append(schema::quoteIdentifier(Engine::PostgreSQL, column.name));
    const QString copy = QStringLiteral("COPY %1 (%2) TO STDOUT")
                             .arg(schema::quoteIdentifier(Engine::PostgreSQL, table.name),
                                  names.join(QStringLiteral(", ")));
    requireIdle(copy);
    PGconn *pg = detail::postgresHandle(QSqlDatabase::database(m_connectionName, false));
    sqlite3 *file = detail::sqliteHandle(QSqlDatabase::database(target.m_connectionName, false));
    if (!pg || !file)
        throw Error(ErrorKind::Connection, QStringLiteral("The database driver gave no handle."));

    // Every round trip of the copy is bounded; the span starts afresh at each line read.
    Deadline deadline(*this);
    const auto broken = [&](const QString &statement, const QString &problem = {}, const QString &state = {}) {
        if (deadline.expired())
            failUnanswered(statement);
        m_transactionFailed = true;
        if (problem.isEmpty())
            failPostgres(pg, statement);
        throw copyFailure(pg, problem, state, statement);
    };
    // Values in the forms the copy reads, for this transaction only.
    command(pg, QStringLiteral("SET LOCAL DateStyle = 'ISO, YMD'"));
    command(pg, QStringLiteral("SET LOCAL bytea_output = 'hex'"));
    command(pg, QStringLiteral("SET LOCAL extra_float_digits = 1"));

    CopyWriter writer(file, table);
    PGresult *started = libpq().PQexec(pg, copy.toUtf8().constData());
    const bool copying = libpq().PQresultStatus(started) == PGRES_COPY_OUT;
    libpq().PQclear(started);
    if (!copying)
        broken(copy);
    try {
        for (;;) {
            deadline.renew();
            char *line = nullptr;
            const int size = libpq().PQgetCopyData(pg, &line, 0);
            if (size == -1)
                break;
            if (size < 0)
                broken(copy);
            writer.write(line, size);
        }
        writer.finish();
    } catch (...) {
        abandonCopy(pg);
        throw;
    }
    const CopyEnd end = readCopyEnd(pg);
    if (end.failed)
        broken(copy, end.problem, end.state);
    const qint64 sent = end.rows;
    // Every row the server sent was written, no more and no fewer.
    if (sent != writer.rows())
        throw Error(ErrorKind::Other, QStringLiteral("The copy of %1 wrote %2 rows of the %3 the server sent.")
                                          .arg(table.name)
                                          .arg(writer.rows())
                                          .arg(sent));
    return sent;
}

namespace {

// One row after another in COPY's text form, sent to the server in pieces of about 256 kB.
class CopyFeeder
{
public:
    CopyFeeder(PGconn *pg, sqlite3 *source, const schema::Table &table, const QStringList &columns)
        : m_pg(pg)
        , m_source(source)
        , m_table(table.name)
    {
        QStringList quoted;
        for (const QString &name : columns) {
            const schema::Column *column = table.column(name);
            if (!column)
                throw Error(ErrorKind::Other,
                            QStringLiteral("The table %1 has no column %2.").arg(table.name, name));
            m_types.push_back(column->type.type);
            quoted.append(schema::quoteIdentifier(Engine::SQLite, column->name));
        }
        const QByteArray select = QStringLiteral("SELECT %1 FROM %2")
                                      .arg(quoted.join(QStringLiteral(", ")),
                                           schema::quoteIdentifier(Engine::SQLite, table.name))
                                      .toUtf8();
        if (sqlite3_prepare_v2(m_source, select.constData(), int(select.size()), &m_select, nullptr) != SQLITE_OK)
            failSqlite();
        m_buffer.reserve(Piece + 4096);
    }
    ~CopyFeeder() { sqlite3_finalize(m_select); }
    CopyFeeder(const CopyFeeder &) = delete;
    CopyFeeder &operator=(const CopyFeeder &) = delete;

    // Sends every row; gives how many.
    qint64 feed()
    {
        qint64 rows = 0;
        int stepped = SQLITE_ROW;
        while ((stepped = sqlite3_step(m_select)) == SQLITE_ROW) {
            for (int i = 0; i < int(m_types.size()); ++i) {
                if (i > 0)
                    m_buffer.push_back('\t');
                field(i);
            }
            m_buffer.push_back('\n');
            ++rows;
            if (m_buffer.size() >= Piece)
                send();
        }
        if (stepped != SQLITE_DONE)
            failSqlite();
        send();
        return rows;
    }

private:
    static constexpr std::size_t Piece = 256 * 1024;

    void field(int i)
    {
        const int stored = sqlite3_column_type(m_select, i);
        if (stored == SQLITE_NULL) {
            m_buffer.append("\\N");
            return;
        }
        switch (m_types[std::size_t(i)]) {
        case schema::Type::VarChar:
        case schema::Type::Char:
        case schema::Type::Text:
        case schema::Type::DateTime:
            text(i);
            return;
        case schema::Type::Decimal:
            // As the layer reads such a value: through its 15-significant-digit form.
            if (stored == SQLITE_FLOAT) {
                char digits[40];
                const int n = std::snprintf(digits, sizeof digits, "%.15g", sqlite3_column_double(m_select, i));
                m_buffer.append(digits, std::size_t(n));
            } else {
                text(i);
            }
            return;
        case schema::Type::Float:
            if (stored == SQLITE_FLOAT) {
                char digits[40];
                const auto done = std::to_chars(digits, digits + sizeof digits, sqlite3_column_double(m_select, i));
                m_buffer.append(digits, done.ptr);
            } else {
                text(i);
            }
            return;
        case schema::Type::Image: {
            // The server's hex form of bytes, its backslash escaped for COPY.
            const auto *bytes = static_cast<const unsigned char *>(sqlite3_column_blob(m_select, i));
            const int size = sqlite3_column_bytes(m_select, i);
            static const char hex[] = "0123456789abcdef";
            m_buffer.append("\\\\x");
            for (int b = 0; b < size; ++b) {
                m_buffer.push_back(hex[bytes[b] >> 4]);
                m_buffer.push_back(hex[bytes[b] & 15]);
            }
            return;
        }
        default:
            // Whole numbers; one kept as a real that is whole (1.0) is written as such.
            if (stored == SQLITE_FLOAT) {
                const double value = sqlite3_column_double(m_select, i);
                const auto whole = static_cast<qint64>(value);
                if (double(whole) != value)
                    failValue(i, "not a whole number");
                m_buffer.append(std::to_string(whole));
            } else if (stored == SQLITE_INTEGER) {
                m_buffer.append(std::to_string(sqlite3_column_int64(m_select, i)));
            } else {
                text(i);
            }
            return;
        }
    }

    // A text, with what COPY's text form reads as an escape escaped.
    void text(int i)
    {
        const auto *value = reinterpret_cast<const char *>(sqlite3_column_text(m_select, i));
        const int size = sqlite3_column_bytes(m_select, i);
        for (int c = 0; c < size; ++c) {
            switch (value[c]) {
            case '\\': m_buffer.append("\\\\"); break;
            case '\t': m_buffer.append("\\t"); break;
            case '\n': m_buffer.append("\\n"); break;
            case '\r': m_buffer.append("\\r"); break;
            default: m_buffer.push_back(value[c]);
            }
        }
    }

    void send()
    {
        if (m_buffer.empty())
            return;
        if (libpq().PQputCopyData(m_pg, m_buffer.data(), int(m_buffer.size())) != 1)
            failPostgres(m_pg, QStringLiteral("COPY %1 FROM STDIN").arg(m_table));
        m_buffer.clear();
    }

    [[noreturn]] void failSqlite()
    {
        throw Error(ErrorKind::Other, QString::fromUtf8(sqlite3_errmsg(m_source)));
    }
    [[noreturn]] void failValue(int column, const char *what)
    {
        throw Error(ErrorKind::Other, QStringLiteral("Column %1 of a row of %2 could not be copied: %3.")
                                          .arg(column + 1)
                                          .arg(m_table, QString::fromLatin1(what)));
    }

    PGconn *m_pg;
    sqlite3 *m_source;
    QString m_table;
    sqlite3_stmt *m_select = nullptr;
    std::vector<schema::Type> m_types;
    std::string m_buffer;
};

} // namespace

qint64 Connection::copyRowsFrom(Connection &source, const schema::Table &table, const QStringList &columns)
{
    if (m_location.engine != Engine::PostgreSQL || source.engine() != Engine::SQLite)
        throw Error(ErrorKind::Other, QStringLiteral("The bulk copy goes from SQLite to PostgreSQL."));
    if (!inTransaction())
        throw Error(ErrorKind::Other, QStringLiteral("The bulk copy writes inside a transaction only."));
    QStringList names;
    for (const QString &column : columns)
        names.append(schema::quoteIdentifier(Engine::PostgreSQL, column));
    const QString copy = QStringLiteral("COPY %1 (%2) FROM STDIN")
                             .arg(schema::quoteIdentifier(Engine::PostgreSQL, table.name),
                                  names.join(QStringLiteral(", ")));
    requireIdle(copy);
    source.requireIdle(copy);
    PGconn *pg = detail::postgresHandle(QSqlDatabase::database(m_connectionName, false));
    sqlite3 *file = detail::sqliteHandle(QSqlDatabase::database(source.m_connectionName, false));
    if (!pg || !file)
        throw Error(ErrorKind::Connection, QStringLiteral("The database driver gave no handle."));
    try {
        // Date-times as the file keeps them: "yyyy-MM-dd HH:mm:ss.zzz".
        command(pg, QStringLiteral("SET LOCAL DateStyle = 'ISO, YMD'"));
        CopyFeeder feeder(pg, file, table, columns);
        PGresult *started = libpq().PQexec(pg, copy.toUtf8().constData());
        if (libpq().PQresultStatus(started) != PGRES_COPY_IN) {
            const Error failure = stepFailure(pg, copy, started);
            libpq().PQclear(started);
            throw failure;
        }
        libpq().PQclear(started);
        qint64 rows = 0;
        try {
            rows = feeder.feed();
        } catch (...) {
            // The server drops what it received and the transaction fails.
            libpq().PQputCopyEnd(pg, "the copy was broken off");
            while (PGresult *result = libpq().PQgetResult(pg))
                libpq().PQclear(result);
            throw;
        }
        if (libpq().PQputCopyEnd(pg, nullptr) != 1)
            failPostgres(pg, copy);
        // A row the server refuses, or the session lost as the copy ended.
        const CopyEnd end = readCopyEnd(pg);
        if (end.failed)
            throw copyFailure(pg, end.problem, end.state, copy);
        const qint64 received = end.rows;
        if (received != rows)
            throw Error(ErrorKind::Other, QStringLiteral("The copy of %1 sent %2 rows; the server took %3.")
                                              .arg(table.name)
                                              .arg(rows)
                                              .arg(received));
        return rows;
    } catch (...) {
        m_transactionFailed = true;
        throw;
    }
}

} // namespace vantrel::db
