#pragma once

#include <QtCore/QDate>
#include <QtCore/QString>
#include <optional>

namespace vantrel::db {
class Connection;
}

// Stores what a product's out rows cost. The stock reports call it for each product they
// list, before they read StockValue; the values stay for every later report.
namespace vantrel::inventory {

enum class ValuationMethod { Fifo, WeightedAverage, Lifo, Rated };

// The method a product's ValuationMethod names: 'F' first in, first out, 'W' weighted
// average, 'L' last in, first out, 'R' rated (the product's purchase rate, BuyRate). Other
// letters are not revalued.
std::optional<ValuationMethod> valuationMethod(const QString &code);

// Reads the product's rows of StockTransaction in one ordered statement, values its out
// rows by `method` (stockvaluation.h) and writes their StockValue in one transaction, so
// that a failure leaves every old value in place. Only out rows are written, and the in
// rows that carry their cost (a godown transfer's in row, a material return, a sales or
// expiry/breakage return, whose SalesValue stays its selling value), and only
// where the value changes. The weighted average values the out rows up to `valuationDate`
// (the last date of the caller's report); the other methods round to the decimals of
// `amountFormat` ("0.00"). A rated product without a purchase rate above 0 is valued by
// the weighted average instead, so that its goods never go out at no cost. Gives the number of rows written. Failures throw db::Error;
// the connection must not be inside a transaction.
int RevalueProductStock(db::Connection &company, const QString &product, ValuationMethod method,
                        const QDate &valuationDate, const QString &amountFormat);

// The same inside the caller's unit of work, for a pass over several products that
// stores all of their values or none.
int RevalueProductStockWithin(db::Connection &company, const QString &product, ValuationMethod method,
                              const QDate &valuationDate, const QString &amountFormat);

// The valuation of the whole stock as on `asOn`, as the stock valuation of that date runs
// it: every product with stock rows dated up to then, each by its own method, inside the
// caller's unit of work. What reads the cost of the stock (the closing stock of the
// financial statements) runs it first, so that its figure never depends on which report
// ran before. Gives the number of rows written.
int RevalueStockAsOn(db::Connection &company, const QDate &asOn, const QString &amountFormat);

} // namespace vantrel::inventory
