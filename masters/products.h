#pragma once

#include "masters/master.h"
#include "platform/db/decimal.h"

#include <QtCore/QString>

namespace vantrel::db {
class Connection;
}

// The product masters: product groups (with the sales bill term computed on a group's
// share of an invoice), product sub groups, and products with their own rates of the
// product-wise billing terms (`ProductTerm`), written in the product's save.
namespace vantrel::masters {

Master productGroupMaster();
Master productSubGroupMaster();
Master productMaster();

// The columns of the product's term-rate grid.
enum ProductTermColumn { TermDescColumn, TermTypeColumn, TermBasisColumn, TermSignColumn, TermRateColumn };

// The rows of the term-rate grid of a cleared product form: every product-wise purchase
// term by code ("Pur"), then every product-wise sales term ("Sales"); in NEW each with
// the master's rate in the amount format, in any other mode with an empty rate.
GridRows productTermRows(db::Connection &company, Mode mode, const FigureFormats &formats);

// Puts the product's own rates into the rows of the term-rate grid: a row takes the rate
// of the term of its type whose description it shows, in the amount format; a row
// without one keeps its rate cell.
void loadProductTermRates(db::Connection &company, const QString &productCode, GridRows &rows,
                          const FigureFormats &formats);

// Writes the product's rates in the product's save: DELETE removes its rows; EDIT removes
// them and writes the grid's again; NEW writes the grid's. A row with a rate (0
// included) is written for the term of its type of that description; an empty rate, or
// a row whose term no longer exists, is not.
void writeProductTerms(db::Connection &company, Mode mode, const QVariant &productCode, const GridRows &rows);

// One rate row. The term code must name a term of the master of its own type ('P' the
// purchase terms, 'S' the sales terms); a code of the other master fails as a reference
// would (db::Error, an integrity violation).
void insertProductTerm(db::Connection &company, const QVariant &productCode, const QString &termType,
                       int termCode, Amount rate);

} // namespace vantrel::masters
