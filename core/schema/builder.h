#pragma once

#include "platform/db/schema.h"

#include <QtCore/QString>
#include <initializer_list>

// The books' tables are written column by column in the order a new database holds
// them; the builder keeps each line of that listing short: a column, then what the
// column is (key, unique, reference) in the words of the layout.
namespace vantrel::tables {

using db::schema::ColumnType;
using db::schema::Table;

enum class Null { Allowed, Refused };
constexpr Null NotNull = Null::Refused;

// Amounts, rates and quantities.
constexpr ColumnType Amount = db::schema::decimal(18, 8);

class TableBuilder
{
public:
    explicit TableBuilder(const QString &name);
    // Goes on from a table already written (a wider twin of it).
    explicit TableBuilder(Table table);

    TableBuilder &column(const QString &name, ColumnType type, Null null = Null::Allowed);
    // Several columns of one type, in the order given.
    TableBuilder &columns(std::initializer_list<QString> names, ColumnType type, Null null = Null::Allowed);
    // What the column added last is.
    TableBuilder &primaryKey();
    TableBuilder &unique();
    TableBuilder &references(const QString &table, const QString &column);
    // A line of a document: follows its master's number and goes with it.
    TableBuilder &belongsTo(const QString &table, const QString &column);

    const Table &table() const { return m_table; }
    operator Table() const { return m_table; }

private:
    const QString &last() const;

    Table m_table;
};

} // namespace vantrel::tables
