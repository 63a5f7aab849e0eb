/*
 * Turns statements and their values into the form libpq takes, and the server's text answers back
 * into QVariants. Placeholders are numbered and values bound as text before anything is sent. Then
 * there are two ways to run a statement: preparePg followed by executePreparedPg or
 * selectPreparedPg under the same name on the same connection, or a PgRowReader, started once and
 * then asked with next and read in turn. Both ways of reading rows go through ResultColumns, which
 * settles each column's type once and leaves most conversions to valueOfText. A refusal comes back
 * as a QSqlError made by errorOf.
 */
#include "platform/db/pgrows.h"

#include "platform/db/decimal.h"
#include "platform/db/repeatedtexts.h"
#include "platform/db/rows.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <algorithm>
#include <cstdlib>
#include <limits>
#include "platform/db/libpq.h"
#include <memory>
#include <mutex>

namespace vantrel::db::detail {

namespace {

// The server's type numbers of the built-in types read here (pg_type).
enum PgType : Oid {
    BoolType = 16,
    ByteaType = 17,
    Int8Type = 20,
    Int2Type = 21,
    Int4Type = 23,
    OidType = 26,
    Float4Type = 700,
    Float8Type = 701,
    DateType = 1082,
    TimestampType = 1114,
    TimestampTzType = 1184,
    NumericType = 1700,
};

// Figures read as Amounts answer the general conversions as the doubles the driver gave
// did: as text, as a number and as a whole number.
void registerFigureConversions()
{
    // Converters are registered for the whole process, and Qt refuses a second one for the same
    // pair of types, so this runs once however many results are read.
    static std::once_flag once;
    std::call_once(once, [] {
        QMetaType::registerConverter<Amount, QString>([](const Amount &a) { return a.toPlainString(); });
        QMetaType::registerConverter<Amount, double>([](const Amount &a) { return a.toDouble(); });
        // Whole-number division drops the decimals towards zero: 2.75 gives 2 and -2.75 gives -2.
        QMetaType::registerConverter<Amount, qlonglong>(
            [](const Amount &a) { return qlonglong(a.raw() / decimal::Scale); });
        QMetaType::registerConverter<Amount, int>([](const Amount &a) { return int(a.raw() / decimal::Scale); });
    });
}

// Digits from `p` to `end` as a number; false for anything else.
bool digitsOf(const char *p, const char *end, int &out)
{
    // An empty range counts as 0. On failure `out` keeps what it held. The callers pass at most
    // four digits, so the sum cannot overflow.
    int n = 0;
    for (; p < end; ++p) {
        if (*p < '0' || *p > '9')
            return false;
        n = n * 10 + (*p - '0');
    }
    out = n;
    return true;
}

QVariant dateOf(const char *text, int length)
{
    int year = 0;
    int month = 0;
    int day = 0;
    // The length is tested first, which makes the fixed positions after it valid to read.
    // "0044-03-15 BC" has 13 characters and so stays text.
    if (length == 10 && text[4] == '-' && text[7] == '-' && digitsOf(text, text + 4, year)
        && digitsOf(text + 5, text + 7, month) && digitsOf(text + 8, text + 10, day))
        return QDate(year, month, day);
    return QString::fromLatin1(text, length); // infinity, a date before the common era
}

// The server writes up to six decimals of a second; the stored form keeps milliseconds.
QVariant timestampOf(const char *text, int length)
{
    // "2024-05-01 12:30:45.123456" has its point at position 19, and 23 characters keep ".123".
    // The rest is cut, not rounded. A shorter fraction stays as the server wrote it.
    if (length > 23 && text[19] == '.')
        length = 23;
    return QString::fromLatin1(text, length);
}

QVariant timestampTzOf(const char *text, int length)
{
    QString value = QString::fromLatin1(text, length);
    // "+05:45" reads as it is, "+00" needs its minutes.
    if (value.size() > 3 && (value.at(value.size() - 3) == u'+' || value.at(value.size() - 3) == u'-'))
        value += QLatin1String(":00");
    // The offset in the text fixes the moment, which is then given as the desk's own local time.
    return QDateTime::fromString(value, Qt::ISODate).toLocalTime();
}

// An exact figure of at most eight decimals that the type keeps becomes an Amount read
// digit by digit; any other (a quotient of many decimals, a sum beyond the type, NaN) the
// nearest double, as the driver gave it.
QVariant figureOf(const char *text, int length)
{
    const char *p = text;
    const char *end = text + length;
    const bool negative = p < end && *p == '-';
    if (negative)
        ++p;
    // Below this bound one more digit always fits: the highest `raw` let through is
    // 922337203685477579, and ten times that plus 9 is still under the largest qint64.
    constexpr qint64 largest = std::numeric_limits<qint64>::max() / 10;
    qint64 raw = 0;
    // -1 until the point is seen, then the number of decimals read. A second point fails the digit
    // test below and sends the text to strtod.
    int decimals = -1;
    bool digits = false;
    for (; p < end; ++p) {
        if (*p == '.' && decimals < 0) {
            decimals = 0;
            continue;
        }
        // A ninth decimal turns the figure into a double even when it is a zero. The copy gives
        // strtod a text that ends where the value does.
        if (*p < '0' || *p > '9' || raw >= largest || decimals >= decimal::Places)
            return std::strtod(QByteArray(text, length).constData(), nullptr);
        raw = raw * 10 + (*p - '0');
        digits = true;
        if (decimals >= 0)
            ++decimals;
    }
    // Fills up to the full number of places: "12.5" arrives as 125 with one decimal, and seven
    // more zeros make it 1250000000, which is 12.5 in units of the eighth decimal. The bound is
    // tested before each step here too.
    for (int i = std::max(decimals, 0); i < decimal::Places; ++i) {
        if (raw >= largest)
            return std::strtod(QByteArray(text, length).constData(), nullptr);
        raw *= 10;
    }
    if (!digits)
        return std::strtod(QByteArray(text, length).constData(), nullptr);
    // The sign was set aside at the start, so the overflow tests above deal with positive numbers
    // alone.
    return QVariant::fromValue(Amount::fromRaw(negative ? -raw : raw));
}

// Whether valueOfText reads a value of `type` as text.
bool readsAsText(Oid type)
{
    // Keep this list in step with the cases of valueOfText: ResultColumns sends a type that
    // answers true here through RepeatedTexts, so a case added there alone would not be reached
    // for a result's columns.
    switch (type) {
    case BoolType:
    case ByteaType:
    case Int8Type:
    case Int2Type:
    case Int4Type:
    case OidType:
    case Float4Type:
    case Float8Type:
    case NumericType:
    case DateType:
    case TimestampType:
    case TimestampTzType:
        return false;
    default:
        return true;
    }
}

// A bound value's text, or null for SQL NULL; bytes go in binary form.
struct Bound
{
    QByteArray text;
    bool null = false;
    bool binary = false;
};

Bound boundText(const QVariant &value)
{
    // In Qt 6 a variant holding a null QString or QByteArray is not itself null, which is why
    // those two types are tested again in their own cases. An empty text that is not null goes as
    // an empty text, not as NULL.
    if (!value.isValid() || value.isNull())
        return { {}, true, false };
    switch (value.typeId()) {
    // A null text or byte array is NULL, as the driver binds it.
    case QMetaType::QByteArray: {
        const QByteArray &bytes = *static_cast<const QByteArray *>(value.constData());
        return { bytes, bytes.isNull(), true };
    }
    case QMetaType::QString: {
        const QString &text = *static_cast<const QString *>(value.constData());
        return { text.toUtf8(), text.isNull(), false };
    }
    case QMetaType::Double:
    case QMetaType::Float:
        // The fewest digits that read back as the same double, so 0.1 goes as "0.1".
        return { QByteArray::number(value.toDouble(), 'g', QLocale::FloatingPointShortest), false, false };
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return { QByteArray::number(value.toLongLong()), false, false };
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return { QByteArray::number(value.toULongLong()), false, false };
    default:
        // What is left goes in Qt's own spelling: a bool as "true" or "false", a QDate as
        // "2024-05-01".
        return { value.toString().toUtf8(), false, false };
    }
}

// Values bound as text (bytes in binary form), in the arrays libpq takes.
struct BoundValues
{
    explicit BoundValues(const QVariantList &values)
    {
        const auto count = size_t(values.size());
        bound.reserve(count);
        texts.reserve(count);
        lengths.reserve(count);
        formats.reserve(count);
        types.reserve(count);
        for (const QVariant &value : values) {
            const Bound &b = bound.emplace_back(boundText(value));
            // A null pointer is how libpq is told of NULL; an empty text has a pointer of its own.
            texts.push_back(b.null ? nullptr : b.text.constData());
            // libpq uses the length for binary values and reads a text up to its null byte.
            lengths.push_back(int(b.text.size()));
            formats.push_back(b.binary ? 1 : 0);
            // Type 0 leaves the server to work out the type from where the placeholder stands;
            // bytes are named as bytea.
            types.push_back(b.binary ? Oid(ByteaType) : Oid(0));
        }
    }
    int count() const { return int(bound.size()); }

    // Owns the bytes that `texts` points into, so the whole object has to live until the libpq
    // call that takes the arrays has returned.
    std::vector<Bound> bound;
    std::vector<const char *> texts;
    std::vector<int> lengths;
    std::vector<int> formats;
    std::vector<Oid> types;
};

// A refusal in the driver's words, so that the layer's reading of a failure is the same.
QSqlError errorOf(pg_conn *connection, pg_result *result, const QString &what)
{
    // The connection's message serves when there is no result or the result has none. The result
    // is read here, so callers clear it only afterwards.
    QString message = QString::fromUtf8(libpq().PQerrorMessage(connection));
    QString state;
    if (result) {
        if (const char *resultMessage = libpq().PQresultErrorMessage(result); resultMessage && *resultMessage)
            message = QString::fromUtf8(resultMessage);
        // A missing field comes as a null pointer, which makes an empty state. With one, the
        // message ends in the code in brackets, such as "(42P01)" for an unknown table.
        state = QString::fromLatin1(libpq().PQresultErrorField(result, PG_DIAG_SQLSTATE));
        if (!state.isEmpty())
            message += QStringLiteral("(%1)").arg(state);
    }
    // The session's state, not the message, decides whether the failure counts as a lost
    // connection.
    const bool lost = libpq().PQstatus(connection) == CONNECTION_BAD;
    return QSqlError(QStringLiteral("QPSQL: ") + what, message,
                     lost ? QSqlError::ConnectionError : QSqlError::StatementError, state);
}

} // namespace

namespace {

// Walks a statement's text, handing each piece to `piece` with whether it is code (true)
// or lies inside a quoted text or name or a comment (false).
template <typename Piece>
void walkStatement(const QByteArray &text, Piece piece)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        qsizetype stop = i + 1;
        if (c == '\'' || c == '"') {
            // A doubled quote needs no case of its own: 'it''s' is walked as 'it' and then 's',
            // two quoted pieces with nothing between them. A quote that is not closed runs to the
            // end of the text.
            const qsizetype close = text.indexOf(c, i + 1);
            stop = close < 0 ? text.size() : close + 1;
        } else if (c == '-' && i + 1 < text.size() && text.at(i + 1) == '-') {
            const qsizetype lineEnd = text.indexOf('\n', i);
            // The line's end is left out of the comment and comes next as code, where it counts as
            // white space.
            stop = lineEnd < 0 ? text.size() : lineEnd;
        } else if (c == '/' && i + 1 < text.size() && text.at(i + 1) == '*') {
            const qsizetype close = text.indexOf("*/", i + 2);
            stop = close < 0 ? text.size() : close + 2;
        } else {
            // Code is handed over a byte at a time, so callers can compare a piece with a single
            // character. The bytes of a longer UTF-8 character come one after another and join up
            // again when appended.
            piece(QByteArrayView(text).sliced(i, 1), true);
            continue;
        }
        piece(QByteArrayView(text).sliced(i, stop - i), false);
        // The loop's own step then lands on the first byte after the piece.
        i = stop - 1;
    }
}

} // namespace

QByteArray numberedPlaceholders(const QString &sql)
{
    const QByteArray text = sql.toUtf8();
    QByteArray out;
    out.reserve(text.size() + 16);
    int number = 0;
    walkStatement(text, [&](QByteArrayView piece, bool code) {
        // "a = ? AND b = '?'" becomes "a = $1 AND b = '?'", since the second mark arrives inside a
        // quoted piece.
        if (code && piece == "?") {
            out += '$';
            out += QByteArray::number(++number);
        } else {
            out += piece;
        }
    });
    return out;
}

bool holdsSeveralStatements(const QString &sql)
{
    bool ended = false;
    bool several = false;
    walkStatement(sql.toUtf8(), [&](QByteArrayView piece, bool code) {
        if (!code || several)
            return;
        // Further semicolons, white space and comments after the first one do not count, so
        // "SELECT 1; -- done" is one statement and "SELECT 1; SELECT 2" is several.
        if (piece == ";")
            ended = true;
        else if (ended && !QChar::isSpace(uchar(piece.front())))
            several = true;
    });
    return several;
}

QVariant valueOfText(unsigned int type, const char *text, int length)
{
    // The number cases read up to the null byte that libpq puts after each value and do not look
    // at `length`, so `text` has to end in one.
    switch (type) {
    case BoolType:
        return length > 0 && text[0] == 't';
    case Int8Type:
        return qlonglong(std::strtoll(text, nullptr, 10));
    case Int2Type:
    case Int4Type:
        return int(std::strtol(text, nullptr, 10));
    case OidType:
        // An OID is unsigned and goes up to 4294967295, more than an int holds.
        return qlonglong(std::strtoll(text, nullptr, 10));
    case Float4Type:
    case Float8Type:
        return std::strtod(text, nullptr);
    case NumericType:
        return figureOf(text, length);
    case DateType:
        return dateOf(text, length);
    case TimestampType:
        return timestampOf(text, length);
    case TimestampTzType:
        return timestampTzOf(text, length);
    case ByteaType: {
        size_t size = 0;
        unsigned char *bytes = libpq().PQunescapeBytea(reinterpret_cast<const unsigned char *>(text), &size);
        if (!bytes)
            return QByteArray();
        // The bytes are copied before the buffer goes back; libpq allocated it, so libpq's own
        // function has to free it.
        QByteArray value(reinterpret_cast<const char *>(bytes), qsizetype(size));
        libpq().PQfreemem(bytes);
        return value;
    }
    default:
        return QString::fromUtf8(text, length);
    }
}

// The connection is borrowed and has to outlive the reader, whose destructor may still read from
// it.
PgRowReader::PgRowReader(pg_conn *connection)
    : m_connection(connection)
{ }

PgRowReader::~PgRowReader()
{
    if (m_result)
        libpq().PQclear(m_result);
    drain();
}

void PgRowReader::drain()
{
    if (!m_sent)
        return;
    // libpq takes no new command on the session until PQgetResult has returned null. Leaving a
    // long result early therefore still costs the reading of its remaining rows.
    while (PGresult *left = libpq().PQgetResult(m_connection))
        libpq().PQclear(left);
    m_sent = false;
}

bool preparePg(pg_conn *connection, const QByteArray &name, const QString &sql, QSqlError &error)
{
    PGresult *result = libpq().PQprepare(connection, name.constData(), numberedPlaceholders(sql).constData(), 0, nullptr);
    const bool prepared = result && libpq().PQresultStatus(result) == PGRES_COMMAND_OK;
    // The error is taken before the result is cleared. There may be no result at all, which both
    // errorOf and PQclear accept.
    if (!prepared)
        error = errorOf(connection, result, QStringLiteral("Unable to prepare statement"));
    libpq().PQclear(result);
    return prepared;
}

int executePreparedPg(pg_conn *connection, const QByteArray &name, const QVariantList &values, QSqlError &error)
{
    const BoundValues bound(values);
    // No types are passed here: the server settled them when the statement was prepared.
    PGresult *result = libpq().PQexecPrepared(connection, name.constData(), bound.count(), bound.texts.data(),
                                      bound.lengths.data(), bound.formats.data(), 0);
    const ExecStatusType status = result ? libpq().PQresultStatus(result) : PGRES_FATAL_ERROR;
    int affected = -1;
    // For a statement without a row count, such as CREATE TABLE, PQcmdTuples gives an empty text,
    // which atoi turns into 0. That keeps -1 free to mean failure.
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
        affected = std::atoi(libpq().PQcmdTuples(result));
    else
        error = errorOf(connection, result, QStringLiteral("Unable to create query"));
    libpq().PQclear(result);
    return affected;
}

ResultColumns::ResultColumns(pg_result *result, Figures figures)
    : m_figures(figures)
{
    registerFigureConversions();
    const int columns = libpq().PQnfields(result);
    m_names.reserve(columns);
    m_types.reserve(size_t(columns));
    m_texts.reserve(size_t(columns));
    for (int i = 0; i < columns; ++i) {
        m_names.append(QString::fromUtf8(libpq().PQfname(result, i)));
        m_types.push_back(libpq().PQftype(result, i));
        // One entry per column, so the index matches `m_types`. A null entry tells read() that the
        // column is not read as text.
        m_texts.push_back(readsAsText(m_types.back()) ? std::make_unique<RepeatedTexts>() : nullptr);
    }
}

// Defined here because the header only declares RepeatedTexts, and the unique_ptrs need the whole
// type to delete it.
ResultColumns::~ResultColumns() = default;

void ResultColumns::read(pg_result *result, int row, QVariant *values)
{
    for (int c = 0; c < count(); ++c) {
        const Oid type = m_types[size_t(c)];
        // Tested first, because PQgetvalue gives an empty text for NULL as well. The value stays a
        // null QString variant whatever the column's type.
        if (libpq().PQgetisnull(result, row, c))
            values[c] = QVariant(QMetaType::fromType<QString>());
        else if (RepeatedTexts *column = m_texts[size_t(c)].get())
            values[c] = column->text(libpq().PQgetvalue(result, row, c), libpq().PQgetlength(result, row, c));
        else if (type == NumericType && m_figures == Figures::AsDouble)
            values[c] = std::strtod(libpq().PQgetvalue(result, row, c), nullptr);
        else
            values[c] = valueOfText(type, libpq().PQgetvalue(result, row, c), libpq().PQgetlength(result, row, c));
    }
}

bool selectPreparedPg(pg_conn *connection, const QByteArray &name, const QVariantList &values, Rows &rows,
                      QSqlError &error)
{
    const BoundValues bound(values);
    // Frees the result on each way out, with the PQclear that libpq() supplies.
    const std::unique_ptr<PGresult, decltype(&::PQclear)> result(
        libpq().PQexecPrepared(connection, name.constData(), bound.count(), bound.texts.data(), bound.lengths.data(),
                       bound.formats.data(), 0),
        libpq().PQclear);
    const ExecStatusType status = result ? libpq().PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    // A statement that returns no rows is accepted too and leaves `rows` with no columns and no
    // rows. After a refusal `rows` is as the caller passed it.
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        error = errorOf(connection, result.get(), QStringLiteral("Unable to create query"));
        return false;
    }
    ResultColumns columns(result.get(), ResultColumns::Figures::AsDouble);
    rows = Rows(columns.names());
    const int count = libpq().PQntuples(result.get());
    // The whole result is at hand: its block is made once, to size.
    rows.reserve(count);
    for (int r = 0; r < count; ++r)
        columns.read(result.get(), r, rows.appendRow());
    return true;
}

bool PgRowReader::start(const QString &sql, const QVariantList &values)
{
    const QByteArray statement = numberedPlaceholders(sql);
    const BoundValues bound(values);
    if (!libpq().PQsendQueryParams(m_connection, statement.constData(), bound.count(), bound.types.data(),
                           bound.texts.data(), bound.lengths.data(), bound.formats.data(), 0)) {
        // Nothing was sent, so `m_sent` is still false and drain() returns at once.
        m_error = errorOf(m_connection, nullptr, QStringLiteral("Unable to get result"));
        drain();
        return false;
    }
    m_sent = true;
    // Has to come after the send and before the first PQgetResult; otherwise libpq gathers the
    // whole result before handing any of it over.
    libpq().PQsetSingleRowMode(m_connection);
    // The first answer is fetched here, so a refusal by the server shows in start()'s return
    // value. `m_failed` is not set by it, so callers must not go by next() instead.
    return takeResult();
}

bool PgRowReader::takeResult()
{
    if (m_result) {
        libpq().PQclear(m_result);
        m_result = nullptr;
    }
    m_result = libpq().PQgetResult(m_connection);
    const ExecStatusType status = m_result ? libpq().PQresultStatus(m_result) : PGRES_FATAL_ERROR;
    // In single-row mode each row comes as a result of its own with PGRES_SINGLE_TUPLE, and a last
    // one without rows, PGRES_TUPLES_OK, ends them. No result at all counts as a failure.
    if (status != PGRES_SINGLE_TUPLE && status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        m_error = errorOf(m_connection, m_result, QStringLiteral("Unable to get result"));
        libpq().PQclear(m_result);
        m_result = nullptr;
        drain();
        return false;
    }
    // Described from the first answer and kept for all later rows. A result without rows still
    // brings its closing answer, so the column names are known then too.
    if (!m_columns)
        m_columns = std::make_unique<ResultColumns>(m_result, ResultColumns::Figures::Exact);
    return true;
}

PgRowReader::Next PgRowReader::next()
{
    // Set by read() when fetching the following row failed. The row read before it was whole and
    // has already been handed over.
    if (m_failed)
        return Next::Failed;
    if (!m_result)
        return Next::End;
    // Looks at the answer without moving on: until read() is called, next() gives the same row
    // again. For two rows, start() fetches the first, each read() fetches what follows, and the
    // third next() finds the closing answer.
    if (libpq().PQresultStatus(m_result) != PGRES_SINGLE_TUPLE) {
        // The last answer: the rows are done.
        libpq().PQclear(m_result);
        m_result = nullptr;
        drain();
        return Next::End;
    }
    return Next::Row;
}

const QStringList &PgRowReader::columns() const
{
    // The names are returned by reference, so the empty list has to outlive the call.
    static const QStringList none;
    return m_columns ? m_columns->names() : none;
}

void PgRowReader::read(QVariant *values)
{
    // Call only after next() gave Row, as both pointers are used unchecked. The row is number 0
    // because each result holds just one, and its values are taken before takeResult() clears it.
    m_columns->read(m_result, 0, values);
    // A failure after this row is the next call's answer.
    m_failed = !takeResult();
}

} // namespace vantrel::db::detail
