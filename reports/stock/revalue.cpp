/*
 * Values the stock of a set of products, each by its own method. RevalueListedProducts turns a
 * statement's rows into a product list, and RevalueProducts first reduces that list to the
 * products it can value and then writes them inside one transaction.
 */
#include "reports/stock/revalue.h"

#include "inventory/valuation/valuationwriter.h"
#include "platform/db/connection.h"

#include <QtCore/QSet>

namespace vantrel::reports {

int RevalueProducts(db::Connection &company, const QList<ProductToValue> &products, const QDate &valuationDate,
                    const QString &amountFormat)
{
    struct Valued
    {
        QString code;
        inventory::ValuationMethod method;
    };
    QList<Valued> valued;
    QSet<QString> seen;
    for (const ProductToValue &product : products) {
        const std::optional<inventory::ValuationMethod> method = inventory::valuationMethod(product.method);
        // A code is marked as seen only when its method is known, so an entry with an unknown
        // method does not hide a later one with a known method.
        if (!method || seen.contains(product.code))
            continue;
        seen.insert(product.code);
        valued.append({ product.code, *method });
    }
    // With nothing to value no transaction is opened.
    if (valued.isEmpty())
        return 0;

    db::Transaction transaction(company);
    int written = 0;
    for (const Valued &product : valued)
        written += inventory::RevalueProductStockWithin(company, product.code, product.method, valuationDate,
                                                        amountFormat);
    transaction.commit();
    return written;
}

int RevalueListedProducts(db::Connection &company, const report::SqlFilter &statement,
                          const QDate &valuationDate, const QString &amountFormat)
{
    QList<ProductToValue> products;
    for (const db::Rows::Row row : company.select(statement.sql, statement.params))
        products.append({ row.text(0), row.text(1) });
    return RevalueProducts(company, products, valuationDate, amountFormat);
}

} // namespace vantrel::reports
