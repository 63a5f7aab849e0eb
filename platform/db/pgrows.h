#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtSql/QSqlError>
#include <memory>
#include <vector>

struct pg_conn;
struct pg_result;

namespace vantrel::db {
class Rows;
}

// Reading a statement's rows from libpq itself on the driver's session: the driver's own
// path makes a QVariant of every value through a general conversion and copies each row
// again, which costs more than the rows. Not for use outside platform/db.
namespace vantrel::db::detail {

class RepeatedTexts;

// How the values of a result's columns are read, described once from the result: each
// column's name and type, and the texts of those read as text, made once where repeated.
class ResultColumns
{
public:
    // Exact figures as Amounts (a streamed read's typed lines), or as the nearest double,
    // as SQLite's reads give them (a result read whole).
    enum class Figures { Exact, AsDouble };

    ResultColumns(pg_result *result, Figures figures);
    ~ResultColumns();
    ResultColumns(const ResultColumns &) = delete;
    ResultColumns &operator=(const ResultColumns &) = delete;

    const QStringList &names() const { return m_names; }
    int count() const { return int(m_types.size()); }
    // Row `row` of `result` into `values`, one per column, as valueOfText reads them.
    void read(pg_result *result, int row, QVariant *values);

private:
    Figures m_figures;
    QStringList m_names;
    std::vector<unsigned int> m_types;
    std::vector<std::unique_ptr<RepeatedTexts>> m_texts; // for the columns read as text
};

// The statement with its "?" placeholders numbered as the server's $1, $2, ...; a question
// mark inside a quoted text or name, or a comment, stays as it is.
QByteArray numberedPlaceholders(const QString &sql);

// Whether code follows a semicolon that ends a statement: the server's simple protocol,
// by which the driver prepares, would run the rest at once.
bool holdsSeveralStatements(const QString &sql);

// A value of the server's text form (result type `type`) as the layer hands values back:
// integers and reals as numbers, an exact figure as an Amount (a double only where it has
// more than eight decimals or none of its kind keeps it), a date as a QDate, a timestamp
// as the stored text "yyyy-MM-dd HH:mm:ss[.zzz]" that SQLite keeps too, bytes as bytes,
// anything else as text.
QVariant valueOfText(unsigned int type, const char *text, int length);

// A statement that returns no rows, run as the engine's own client runs it: prepared once
// on the session under `name`, then each run sends its values alone, bound as text (the
// driver spelled every value into the text of an EXECUTE, which the server read again).
// False, with `error` in the driver's words, when the server refused.
bool preparePg(pg_conn *connection, const QByteArray &name, const QString &sql, QSqlError &error);
// Runs the statement prepared under `name` with `values` (as the layer binds them); the
// number of rows it touched, or -1 with `error` set.
int executePreparedPg(pg_conn *connection, const QByteArray &name, const QVariantList &values, QSqlError &error);
// Runs the statement prepared under `name` with `values` and takes its whole result, its
// values read as valueOfText reads them but for exact figures, which come as the nearest
// double, as SQLite's and the driver's did; false with `error` set when the server refused.
bool selectPreparedPg(pg_conn *connection, const QByteArray &name, const QVariantList &values, Rows &rows,
                      QSqlError &error);

// The rows of one statement, one at a time (single-row mode), with its values bound as
// text. Whatever is left unread when the reader goes is read and dropped, so that the
// session is ready for its next statement.
class PgRowReader
{
public:
    explicit PgRowReader(pg_conn *connection);
    ~PgRowReader();
    PgRowReader(const PgRowReader &) = delete;
    PgRowReader &operator=(const PgRowReader &) = delete;

    // Sends the statement with `values` (as the layer binds them) and waits for its first
    // answer; false when the server refused it (error()).
    bool start(const QString &sql, const QVariantList &values);
    const QStringList &columns() const;

    enum class Next { Row, End, Failed };
    // Whether a row is at hand; Failed with error() set when the server broke off.
    Next next();
    // The row at hand's values into `values` (one per column); the row after it is asked for.
    void read(QVariant *values);
    const QSqlError &error() const { return m_error; }

private:
    bool takeResult();
    void drain();

    pg_conn *m_connection;
    pg_result *m_result = nullptr;
    bool m_sent = false;
    bool m_failed = false;
    std::unique_ptr<ResultColumns> m_columns; // once the first answer has described them
    QSqlError m_error;
};

} // namespace vantrel::db::detail
