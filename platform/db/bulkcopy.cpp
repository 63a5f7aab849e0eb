// The server's bulk copy of a PostgreSQL table into an SQLite file: COPY ... TO STDOUT in
// its text form, each row written by one prepared insert with typed values.
#include "platform/db/connection.h"
#include "platform/db/handles.h"
#include "platform/db/schema.h"

#include <QtSql/QSqlDatabase>
#include <algorithm>
#include <charconv>
#include <libpq-fe.h>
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

// The rows of one COPY, written into SQLite.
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
        m_text.resize(m_columns.size());
        const QByteArray insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                      .arg(schema::quoteIdentifier(Engine::SQLite, table.name),
                                           names.join(QStringLiteral(", ")),
                                           QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", ")))
                                      .toUtf8();
        if (sqlite3_prepare_v2(m_target, insert.constData(), int(insert.size()), &m_insert, nullptr) != SQLITE_OK)
            failSqlite();
    }
    ~CopyWriter() { sqlite3_finalize(m_insert); }
    CopyWriter(const CopyWriter &) = delete;
    CopyWriter &operator=(const CopyWriter &) = delete;

    // One line of COPY's text form: fields separated by tabs, ended by a newline.
    void write(const char *line, int size)
    {
        const char *end = line + size;
        if (end > line && end[-1] == '\n')
            --end;
        const char *field = line;
        for (std::size_t i = 0; i < m_columns.size(); ++i) {
            const char *stop = field;
            while (stop < end && *stop != '\t')
                ++stop;
            if (stop == end && i + 1 < m_columns.size())
                failValue(i, "the row has too few fields");
            bind(int(i), field, stop);
            field = stop + 1;
        }
        if (field <= end)
            failValue(m_columns.size() - 1, "the row has too many fields");
        const int stepped = sqlite3_step(m_insert);
        sqlite3_reset(m_insert);
        if (stepped != SQLITE_DONE)
            failSqlite();
        ++m_rows;
    }

    qint64 rows() const { return m_rows; }

private:
    void bind(int i, const char *begin, const char *end)
    {
        const int place = i + 1;
        if (end - begin == 2 && begin[0] == '\\' && begin[1] == 'N') {
            sqlite3_bind_null(m_insert, place);
            return;
        }
        std::string &text = m_text[std::size_t(i)];
        const bool plain = std::find(begin, end, '\\') == end;
        if (!plain) {
            unescape(begin, end, text);
            begin = text.data();
            end = begin + text.size();
        }
        switch (m_columns[std::size_t(i)]) {
        case Stored::Text:
            // The line read stays until the row is written.
            sqlite3_bind_text(m_insert, place, begin, int(end - begin), SQLITE_STATIC);
            return;
        case Stored::Integer: {
            qint64 value = 0;
            if (std::from_chars(begin, end, value).ptr != end)
                failValue(std::size_t(i), "not a whole number");
            sqlite3_bind_int64(m_insert, place, value);
            return;
        }
        case Stored::Real: {
            double value = 0;
            if (std::from_chars(begin, end, value).ptr != end)
                failValue(std::size_t(i), "not a number");
            sqlite3_bind_double(m_insert, place, value);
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
            sqlite3_bind_text(m_insert, place, text.data(), int(text.size()), SQLITE_STATIC);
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
            sqlite3_bind_blob(m_insert, place, text.data(), int(text.size()), SQLITE_STATIC);
            return;
        }
        }
    }

    [[noreturn]] void failSqlite()
    {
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
    sqlite3_stmt *m_insert = nullptr;
    std::vector<Stored> m_columns;
    std::vector<std::string> m_text;
    qint64 m_rows = 0;
};

[[noreturn]] void failPostgres(PGconn *pg, const QString &statement)
{
    const bool lost = PQstatus(pg) == CONNECTION_BAD;
    throw Error(lost ? ErrorKind::Connection : ErrorKind::Other,
                QString::fromUtf8(PQerrorMessage(pg)).trimmed(), statement);
}

// Runs a statement that gives no rows.
void command(PGconn *pg, const QString &sql)
{
    PGresult *result = PQexec(pg, sql.toUtf8().constData());
    const bool done = PQresultStatus(result) == PGRES_COMMAND_OK;
    PQclear(result);
    if (!done)
        failPostgres(pg, sql);
}

// Ends a copy that is broken off: the server is asked to stop, and what it still sends
// is read and dropped, so that the connection is ready for the next statement.
void abandonCopy(PGconn *pg)
{
    if (PGcancel *cancel = PQgetCancel(pg)) {
        char error[256];
        PQcancel(cancel, error, int(sizeof error));
        PQfreeCancel(cancel);
    }
    char *line = nullptr;
    while (PQgetCopyData(pg, &line, 0) > 0)
        PQfreemem(line);
    while (PGresult *result = PQgetResult(pg))
        PQclear(result);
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
    const auto broken = [&](const QString &statement) {
        if (deadline.expired())
            failUnanswered(statement);
        m_transactionFailed = true;
        failPostgres(pg, statement);
    };
    // Values in the forms the copy reads, for this transaction only.
    command(pg, QStringLiteral("SET LOCAL DateStyle = 'ISO, YMD'"));
    command(pg, QStringLiteral("SET LOCAL bytea_output = 'hex'"));
    command(pg, QStringLiteral("SET LOCAL extra_float_digits = 1"));

    CopyWriter writer(file, table);
    PGresult *started = PQexec(pg, copy.toUtf8().constData());
    const bool copying = PQresultStatus(started) == PGRES_COPY_OUT;
    PQclear(started);
    if (!copying)
        broken(copy);
    try {
        for (;;) {
            deadline.renew();
            char *line = nullptr;
            const int size = PQgetCopyData(pg, &line, 0);
            if (size == -1)
                break;
            if (size < 0)
                broken(copy);
            struct Freed
            {
                char *line;
                ~Freed() { PQfreemem(line); }
            } freed { line };
            writer.write(line, size);
        }
    } catch (...) {
        abandonCopy(pg);
        throw;
    }
    bool failed = false;
    qint64 sent = -1;
    while (PGresult *result = PQgetResult(pg)) {
        failed = failed || PQresultStatus(result) != PGRES_COMMAND_OK;
        if (!failed)
            sent = QByteArray(PQcmdTuples(result)).toLongLong();
        PQclear(result);
    }
    if (failed)
        broken(copy);
    // Every row the server sent was written, no more and no fewer.
    if (sent != writer.rows())
        throw Error(ErrorKind::Other, QStringLiteral("The copy of %1 wrote %2 rows of the %3 the server sent.")
                                          .arg(table.name)
                                          .arg(writer.rows())
                                          .arg(sent));
    return sent;
}

} // namespace vantrel::db
