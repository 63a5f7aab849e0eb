#include "platform/db/rows.h"

#include "platform/db/error.h"

namespace vantrel::db {

namespace {

// Reads a stored date-time text into its day and time; false when it is none.
bool readStored(const QString &text, QDate &dayRead, QTime &timeRead)
{
    // The stored forms "yyyy-MM-dd", "yyyy-MM-dd HH:mm", "yyyy-MM-dd HH:mm:ss" and
    // "yyyy-MM-dd HH:mm:ss.zzz" (with a T in place of the blank too), read by hand: lists and
    // reports read a date for every row, and the general parser costs far more than the row.
    const auto number = [&text](qsizetype from, qsizetype length, int &out) {
        if (from + length > text.size())
            return false;
        int n = 0;
        for (qsizetype i = from; i < from + length; ++i) {
            const char16_t c = text.at(i).unicode();
            if (c < u'0' || c > u'9')
                return false;
            n = n * 10 + (c - u'0');
        }
        out = n;
        return true;
    };
    int year, month, day;
    if (!number(0, 4, year) || text.size() < 10 || text.at(4) != u'-' || !number(5, 2, month)
        || text.at(7) != u'-' || !number(8, 2, day))
        return false;
    const QDate date(year, month, day);
    if (!date.isValid())
        return false;
    if (text.size() == 10) {
        dayRead = date;
        timeRead = QTime(0, 0);
        return true;
    }
    int hour, minute, second = 0, msec = 0;
    if ((text.at(10) != u' ' && text.at(10) != u'T') || !number(11, 2, hour) || text.size() < 16
        || text.at(13) != u':' || !number(14, 2, minute))
        return false;
    if (text.size() > 16) {
        if (text.at(16) != u':' || !number(17, 2, second))
            return false;
        if (text.size() > 19) {
            const qsizetype digits = text.size() - 20;
            if (text.at(19) != u'.' || digits < 1 || digits > 3 || !number(20, digits, msec))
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

Rows Rows::filtered(const std::function<bool(const Row &)> &keep) const
{
    Rows result(m_columns);
    for (const Row &row : *this) {
        if (!keep(row))
            continue;
        const auto first = m_values.cbegin() + row.index() * columnCount();
        result.m_values.append(QVariantList(first, first + columnCount()));
    }
    return result;
}

qsizetype Rows::findPrefix(qsizetype column, QStringView prefix, qsizetype from) const
{
    for (qsizetype row = qMax<qsizetype>(0, from); row < size(); ++row) {
        if ((*this)[row].text(column).startsWith(prefix, Qt::CaseInsensitive))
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
    const QVariant &v = value(column);
    if (v.isNull())
        return QString();
    if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
        return toDateTime(v).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return v.toString();
}

double Rows::Row::number(qsizetype column) const
{
    return value(column).toDouble();
}

qint64 Rows::Row::integer(qsizetype column) const
{
    const QVariant &v = value(column);
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return qint64(v.toDouble());
    return v.toLongLong();
}

QDate Rows::Row::date(qsizetype column) const
{
    // The day alone, without making a local date-time of it (which looks at the time zone
    // for every value).
    const QVariant &v = value(column);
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

QDateTime Rows::Row::dateTime(qsizetype column) const
{
    return toDateTime(value(column));
}

QByteArray Rows::Row::bytes(qsizetype column) const
{
    return value(column).toByteArray();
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
