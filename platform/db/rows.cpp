#include "platform/db/rows.h"

#include "platform/db/error.h"

#include <type_traits>

namespace vantrel::db {

namespace {

// Reads a stored date-time text into its day and time; false when it is none. The text
// is UTF-16 or UTF-8 (`Unit` char16_t or char); only ASCII takes part.
template<typename Unit>
bool readStored(const Unit *text, qsizetype size, QDate &dayRead, QTime &timeRead)
{
    // The stored forms "yyyy-MM-dd", "yyyy-MM-dd HH:mm", "yyyy-MM-dd HH:mm:ss" and
    // "yyyy-MM-dd HH:mm:ss.zzz" (with a T in place of the blank too), read by hand: lists and
    // reports read a date for every row, and the general parser costs far more than the row.
    const auto at = [text](qsizetype i) { return char16_t(std::make_unsigned_t<Unit>(text[i])); };
    const auto number = [&](qsizetype from, qsizetype length, int &out) {
        if (from + length > size)
            return false;
        int n = 0;
        for (qsizetype i = from; i < from + length; ++i) {
            const char16_t c = at(i);
            if (c < u'0' || c > u'9')
                return false;
            n = n * 10 + (c - u'0');
        }
        out = n;
        return true;
    };
    int year, month, day;
    if (!number(0, 4, year) || size < 10 || at(4) != u'-' || !number(5, 2, month) || at(7) != u'-'
        || !number(8, 2, day))
        return false;
    const QDate date(year, month, day);
    if (!date.isValid())
        return false;
    if (size == 10) {
        dayRead = date;
        timeRead = QTime(0, 0);
        return true;
    }
    int hour, minute, second = 0, msec = 0;
    if ((at(10) != u' ' && at(10) != u'T') || !number(11, 2, hour) || size < 16 || at(13) != u':'
        || !number(14, 2, minute))
        return false;
    if (size > 16) {
        if (at(16) != u':' || !number(17, 2, second))
            return false;
        if (size > 19) {
            const qsizetype digits = size - 20;
            if (at(19) != u'.' || digits < 1 || digits > 3 || !number(20, digits, msec))
                return false;
            for (qsizetype i = digits; i < 3; ++i)
                msec *= 10;
        }
    }
    const QTime time(hour, minute, second, msec);
    if (!time.isValid())
        return false;
    dayRead = date;
    timeRead = time;
    return true;
}

bool readStored(const QString &text, QDate &dayRead, QTime &timeRead)
{
    return readStored(text.utf16(), text.size(), dayRead, timeRead);
}

const QVariant &nullValue()
{
    static const QVariant null;
    return null;
}
} // namespace

qsizetype Rows::column(QStringView name) const
{
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        if (QStringView(m_columns.at(i)).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

qsizetype Rows::requireColumn(QStringView name) const
{
    const qsizetype index = column(name);
    if (index < 0)
        throw Error(ErrorKind::Other, QStringLiteral("No column named ") + name.toString());
    return index;
}

void Rows::append(const QVariantList &values)
{
    Q_ASSERT(values.size() == m_columns.size());
    m_values.append(values);
}

void Rows::append(QVariantList &&values)
{
    Q_ASSERT(values.size() == m_columns.size());
    m_values.append(std::move(values));
}

QVariant *Rows::appendRow()
{
    const qsizetype start = m_values.size();
    m_values.resize(start + columnCount());
    return m_values.data() + start;
}

void Rows::setValue(qsizetype row, qsizetype column, const QVariant &value)
{
    Q_ASSERT(row >= 0 && row < size() && column >= 0 && column < columnCount());
    m_values[row * columnCount() + column] = value;
}

namespace {

char16_t asciiLower(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c;
}

bool startsWithAsciiFolded(QStringView text, QStringView prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (qsizetype i = 0; i < prefix.size(); ++i) {
        if (asciiLower(text.at(i).unicode()) != asciiLower(prefix.at(i).unicode()))
            return false;
    }
    return true;
}

} // namespace

qsizetype Rows::findPrefix(qsizetype column, QStringView prefix, qsizetype from) const
{
    for (qsizetype row = qMax<qsizetype>(0, from); row < size(); ++row) {
        if (startsWithAsciiFolded((*this)[row].text(column), prefix))
            return row;
    }
    return -1;
}

const QVariant &Rows::Row::value(qsizetype column) const
{
    if (column < 0 || column >= m_rows->columnCount() || m_index < 0 || m_index >= m_rows->size())
        return nullValue();
    return m_rows->m_values[m_index * m_rows->columnCount() + column];
}

const QVariant &Rows::Row::value(QStringView column) const
{
    return value(m_rows->requireColumn(column));
}

bool Rows::Row::isNull(qsizetype column) const
{
    const QVariant &v = value(column);
    return !v.isValid() || v.isNull();
}

QString Rows::Row::text(qsizetype column) const
{
    return Record::textOf(value(column));
}

double Rows::Row::number(qsizetype column) const
{
    return value(column).toDouble();
}

qint64 Rows::Row::integer(qsizetype column) const
{
    return Record::integerOf(value(column));
}

QDate Rows::Row::date(qsizetype column) const
{
    return Record::dateOf(value(column));
}

QDateTime Rows::Row::dateTime(qsizetype column) const
{
    return toDateTime(value(column));
}

QByteArray Rows::Row::bytes(qsizetype column) const
{
    return value(column).toByteArray();
}

QString Record::textOf(const QVariant &v)
{
    // Text as the engines hand most values back, first: a Null of text holds a null text.
    if (v.typeId() == QMetaType::QString)
        return *static_cast<const QString *>(v.constData());
    if (v.isNull())
        return QString();
    if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
        return toDateTime(v).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return v.toString();
}

qint64 Record::integerOf(const QVariant &v)
{
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return qint64(v.toDouble());
    return v.toLongLong();
}

QDate Record::dateOf(const QVariant &v)
{
    // The day alone, without making a local date-time of it (which looks at the time zone
    // for every value).
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    QDate day;
    QTime at;
    return readStored(v.toString().trimmed(), day, at) ? day : QDate();
}

QDate storedDay(QByteArrayView utf8)
{
    // Blanks around the text are left out as the text's trimming would; a text with any
    // other than ASCII is read as text.
    qsizetype from = 0;
    qsizetype to = utf8.size();
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        if (uchar(utf8[i]) >= 0x80)
            return Record::dateOf(QVariant(QString::fromUtf8(utf8)));
    }
    const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (from < to && blank(utf8[from]))
        ++from;
    while (to > from && blank(utf8[to - 1]))
        --to;
    QDate day;
    QTime at;
    return readStored(utf8.data() + from, to - from, day, at) ? day : QDate();
}

QDateTime toDateTime(const QVariant &value)
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDateTime: {
        // Stored date-times carry no zone: keep the wall-clock reading as it was written.
        const QDateTime dt = value.toDateTime();
        return QDateTime(dt.date(), dt.time());
    }
    case QMetaType::QDate:
        return QDateTime(value.toDate(), QTime(0, 0));
    default:
        break;
    }
    QDate day;
    QTime at;
    return readStored(value.toString().trimmed(), day, at) ? QDateTime(day, at) : QDateTime();
}

} // namespace vantrel::db
