/*
 * Assembles a table description through chained calls: a column is added first, and the key calls
 * after it apply to the column added last, so the order of the chain carries meaning.
 */
#include "core/schema/builder.h"

namespace vantrel::tables {

using namespace db::schema;

TableBuilder::TableBuilder(const QString &name)
{
    m_table.name = name;
}

TableBuilder::TableBuilder(Table table)
    : m_table(std::move(table))
{ }

TableBuilder &TableBuilder::column(const QString &name, ColumnType type, Null null)
{
    m_table.columns.append({ name, type, null == Null::Refused, Default::none() });
    return *this;
}

// A key call after this one reaches only the final name of the list.
TableBuilder &TableBuilder::columns(std::initializer_list<QString> names, ColumnType type, Null null)
{
    for (const QString &name : names)
        column(name, type, null);
    return *this;
}

const QString &TableBuilder::last() const
{
    Q_ASSERT(!m_table.columns.isEmpty());
    return m_table.columns.constLast().name;
}

// Repeated calls extend one key: two columns each followed by this call form a composite key,
// whereas each unique() call adds a key of its own.
TableBuilder &TableBuilder::primaryKey()
{
    m_table.primaryKey.append(last());
    return *this;
}

TableBuilder &TableBuilder::unique()
{
    m_table.uniqueKeys.append({ last() });
    return *this;
}

TableBuilder &TableBuilder::references(const QString &table, const QString &column)
{
    m_table.foreignKeys.append({ { last() }, table, { column }, Action::NoAction, Action::NoAction });
    return *this;
}

// Differs from references() only in its actions: both cascade here, while there both are NoAction.
TableBuilder &TableBuilder::belongsTo(const QString &table, const QString &column)
{
    m_table.foreignKeys.append({ { last() }, table, { column }, Action::Cascade, Action::Cascade });
    return *this;
}

} // namespace vantrel::tables
