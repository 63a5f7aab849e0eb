/*
 * Helpers the stock reports share: they turn a quantity into cell text plus a figure to add, feed
 * a statement's rows one by one to a callback, and supply sort keys, filter columns and a title.
 */
#include "reports/stock/stockrows.h"

#include "platform/db/connection.h"
#include "platform/db/decimal.h"
#include "reportwindow/formatting.h"

using namespace Qt::StringLiterals;

namespace vantrel::reports {

ShownAmount shownQuantity(const QVariant &value, const QString &quantityFormat)
{
    const Quantity q = Quantity::fromVariant(value);
    return { q.format(quantityFormat), Amount::fromRaw(q.raw()) };
}

void streamRows(db::Connection &company, const report::SqlFilter &statement, report::ReportWriter &out,
                const std::function<void(const db::Rows::Row &)> &take)
{
    company.stream(statement.sql, statement.params, 256, [&take, &out](const db::Rows &batch) {
        // Checked once per batch, before its rows; the exception ends the stream, so whatever a
        // caller does after streamRows is skipped.
        out.throwIfCancelled();
        for (const db::Rows::Row row : batch)
            take(row);
    });
}

std::vector<QString> productSortKeys(const StockRegisterParams &params, const StockLine &line)
{
    // Sorted by product this stays empty; sorted by sub group it holds two keys, the group first.
    std::vector<QString> keys;
    if (params.sortOn != u"Product"_s)
        keys.push_back(line.group);
    if (params.sortOn == u"Product Sub Group"_s)
        keys.push_back(line.subGroup);
    return keys;
}

FilterColumns productColumns()
{
    FilterColumns columns;
    columns.product = u"Product.PDesc"_s;
    columns.productGroup = u"Grp.GrpDesc"_s;
    columns.productSubGroup = u"SGrp.SGrpDesc"_s;
    return columns;
}

QString stockRegisterTitle(const StockRegisterParams &params, const QString &layout)
{
    return params.openFor + layout + u" ("_s + params.sortOn + u" Wise)"_s;
}

} // namespace vantrel::reports
