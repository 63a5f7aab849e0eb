#pragma once

#include "platform/db/decimal.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <functional>
#include <vector>

namespace vantrel::db {

// A result set held in memory: column names and rows of values. Statements hand one
// back fully read, so no cursor stays open on the connection; the same type serves as
// a working table that is filled by hand and filtered (pick-list data and the like).
class Rows
{
public:
    class Row
    {
    public:
        Row(const Rows *rows, qsizetype index)
            : m_rows(rows)
            , m_index(index)
        { }

        qsizetype index() const { return m_index; }
        const QVariant &value(qsizetype column) const;
        const QVariant &value(QStringView column) const;

        bool isNull(qsizetype column) const;
        bool isNull(QStringView column) const { return isNull(m_rows->requireColumn(column)); }
        // Null reads as the empty text, 0, or an invalid date.
        QString text(qsizetype column) const;
        QString text(QStringView column) const { return text(m_rows->requireColumn(column)); }
        double number(qsizetype column) const;
        double number(QStringView column) const { return number(m_rows->requireColumn(column)); }
        // Exact figures: Null reads as zero.
        Amount amount(qsizetype column) const { return Amount::fromVariant(value(column)); }
        Amount amount(QStringView column) const { return amount(m_rows->requireColumn(column)); }
        Quantity quantity(qsizetype column) const { return Quantity::fromVariant(value(column)); }
        Quantity quantity(QStringView column) const { return quantity(m_rows->requireColumn(column)); }
        qint64 integer(qsizetype column) const;
        qint64 integer(QStringView column) const { return integer(m_rows->requireColumn(column)); }
        QDate date(qsizetype column) const;
        QDate date(QStringView column) const { return date(m_rows->requireColumn(column)); }
        QDateTime dateTime(qsizetype column) const;
        QDateTime dateTime(QStringView column) const { return dateTime(m_rows->requireColumn(column)); }
        QByteArray bytes(qsizetype column) const;
        QByteArray bytes(QStringView column) const { return bytes(m_rows->requireColumn(column)); }

    private:
        const Rows *m_rows;
        qsizetype m_index;
    };

    class const_iterator
    {
    public:
        using difference_type = qsizetype;
        using value_type = Row;
        const_iterator() = default;
        const_iterator(const Rows *rows, qsizetype index)
            : m_rows(rows)
            , m_index(index)
        { }
        Row operator*() const { return Row(m_rows, m_index); }
        const_iterator &operator++()
        {
            ++m_index;
            return *this;
        }
        const_iterator operator++(int)
        {
            auto copy = *this;
            ++m_index;
            return copy;
        }
        bool operator==(const const_iterator &other) const = default;

    private:
        const Rows *m_rows = nullptr;
        qsizetype m_index = 0;
    };

    Rows() = default;
    explicit Rows(QStringList columns)
        : m_columns(std::move(columns))
    { }

    const QStringList &columns() const { return m_columns; }
    qsizetype columnCount() const { return m_columns.size(); }
    // Column names compare without regard to letter case, as the schema's names do.
    qsizetype column(QStringView name) const;
    qsizetype requireColumn(QStringView name) const;

    qsizetype size() const { return columnCount() == 0 ? 0 : qsizetype(m_values.size()) / columnCount(); }
    bool isEmpty() const { return size() == 0; }
    Row operator[](qsizetype row) const { return Row(this, row); }
    Row first() const { return Row(this, 0); }
    const_iterator begin() const { return { this, 0 }; }
    const_iterator end() const { return { this, size() }; }

    // Appends one row; `values` must hold one value per column.
    void append(const QVariantList &values);
    void append(QVariantList &&values);
    // Appends a row of invalid values and gives its first, for a reader that fills the row
    // in place (valid until the next row is appended): the layer's readers write each value
    // straight into the rows' own storage, with no list per row to fill, move and free.
    QVariant *appendRow();
    void reserve(qsizetype rows) { m_values.reserve(rows * columnCount()); }
    // Lets go of room reserved for rows that did not come, where it is much.
    void releaseSpare()
    {
        if (m_values.capacity() > 2 * m_values.size() + 64)
            m_values.squeeze();
    }
    void setValue(qsizetype row, qsizetype column, const QVariant &value);

    // The first row at or after `from` whose column text starts with `prefix`, the case of
    // ASCII letters not counting (as both engines compare names, and SQLite no more); every
    // other character compares as it stands ("É" does not start "é"); -1 when none does.
    qsizetype findPrefix(qsizetype column, QStringView prefix, qsizetype from = 0) const;

private:
    friend class Row;
    friend class Connection;

    QStringList m_columns;
    QVariantList m_values; // row-major; grows by moving its values, not copying them
};

// One row of a statement as it is read (Connection::readRecords), its values taken one by
// one in the type the reader needs, as a Rows::Row reads them (Null as the empty text, 0
// or an invalid date), with no copy of the row made. Valid only inside the reader's call.
class Record
{
public:
    virtual ~Record() = default;
    virtual bool isNull(int column) const = 0;
    virtual QString text(int column) const = 0;
    virtual qint64 integer(int column) const = 0;
    // Exact figures: Null reads as zero.
    virtual Amount amount(int column) const = 0;
    virtual QDate date(int column) const = 0;

    // A value as the engine hands it back, read as a Rows::Row reads it.
    static QString textOf(const QVariant &value);
    static qint64 integerOf(const QVariant &value);
    static QDate dateOf(const QVariant &value);
};

// A row of Rows as a Record.
class RowRecord final : public Record
{
public:
    explicit RowRecord(const Rows::Row &row)
        : m_row(row)
    { }

    bool isNull(int column) const override { return m_row.isNull(column); }
    QString text(int column) const override { return m_row.text(column); }
    qint64 integer(int column) const override { return m_row.integer(column); }
    Amount amount(int column) const override { return m_row.amount(column); }
    QDate date(int column) const override { return m_row.date(column); }

private:
    Rows::Row m_row;
};

// Reads the date-time forms the engines hand back: a QDateTime, a QDate, or the text
// "yyyy-MM-dd[ HH:mm:ss[.zzz]]" that SQLite keeps.
QDateTime toDateTime(const QVariant &value);
// The day of a date-time text as SQLite keeps it, given as UTF-8 (as Rows::Row::date
// reads it): an invalid date for any other text.
QDate storedDay(QByteArrayView utf8);

} // namespace vantrel::db
