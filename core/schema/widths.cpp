#include "core/schema/widths.h"

#include "core/catalogue/catalogue.h"
#include "core/schema/tables.h"

namespace vantrel {

int columnWidth(const QString &table, const QString &column)
{
    static const QList<tables::Table> layout = tables::companyTables();
    const tables::Table *described = tables::find(layout, table);
    if (!described)
        return 0;
    for (const auto &c : described->columns) {
        if (column.compare(c.name, Qt::CaseInsensitive) == 0)
            return c.type.length;
    }
    return 0;
}

// A master kind's widths are the layout's, which is made from the kinds.
int MasterKind::descriptionWidth() const
{
    return columnWidth(table, description);
}

int MasterKind::shortNameWidth() const
{
    return shortName.isEmpty() ? 0 : columnWidth(table, shortName);
}

} // namespace vantrel
