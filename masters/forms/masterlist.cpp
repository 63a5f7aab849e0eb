/*
 * Runs a master's list query, shows the rows in a pick list and returns the first field of the
 * result.
 */
#include "masters/forms/masterlist.h"

#include "core/forms/frmpicklist.h"
#include "masters/master.h"
#include "platform/db/connection.h"

namespace vantrel {

QString pickFromMasterList(db::Connection &company, const masters::Master &master, int searchKey,
                           QWidget *parent)
{
    const db::Rows rows = company.select(master.listQuery());
    // The columns wait for the row count: 14 rows take `widthFew`, 15 take `width`.
    PickList list { QStringLiteral("SINGLE"), master.list.caption, searchKey, {}, master.list.emptyMessage };
    // A long list is laid out in the narrower widths.
    for (const masters::ListColumn &column : master.list.columns)
        list.columns << PickListColumn { column.heading, rows.size() >= 15 ? column.width : column.widthFew };
    // Needs a non-empty result even when nothing was picked.
    return showPickList(rows, list, parent).first();
}

} // namespace vantrel
