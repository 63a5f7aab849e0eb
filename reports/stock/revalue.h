#pragma once

#include "reportwindow/pickfilters.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>

namespace vantrel::db {
class Connection;
}

// The revaluation pass of the stock reports that show values: before such a report reads
// StockValue, every product it lists is valued by its own method up to the report's last
// date, and the values stay stored for every later report.
namespace vantrel::reports {

// A product of a report and its ValuationMethod ('F', 'W', 'L', 'R'; others keep their values).
struct ProductToValue
{
    QString code;
    QString method;
};

// RevalueProducts: values each product once by its own method, the weighted average up to
// `valuationDate`, and stores the values of the whole set in one unit of work: a failure on
// any product leaves every product's old values. Gives the
// number of rows written. Throws db::Error (and the valuation's own errors).
int RevalueProducts(db::Connection &company, const QList<ProductToValue> &products, const QDate &valuationDate,
                    const QString &amountFormat);

// The same for the products a statement lists: its first column the product's code, its
// second the valuation method.
int RevalueListedProducts(db::Connection &company, const report::SqlFilter &statement,
                          const QDate &valuationDate, const QString &amountFormat);

} // namespace vantrel::reports
