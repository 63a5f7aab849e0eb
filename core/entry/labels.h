#pragma once

#include "core/session/settings.h"
#include "platform/db/decimal.h"

#include <QtCore/QString>

namespace vantrel::db {
class Connection;
}

// The information labels of the entry forms: the balance of the ledger or the stock of
// the product in hand, from every posting of every date and document. Names are short
// names or descriptions as the company's ShownNames say; amounts and quantities are written
// in its FigureFormats. A balance shows " Dr" when positive and its absolute value with
// " Cr" otherwise, a balance that shows as zero ("0.00 Cr") among them; a ledger without
// postings shows 0 without a side. An empty name, a name that matches nothing, or a database
// failure leaves the label empty: the labels only inform.
namespace vantrel {

// "Bal Amt : " and the balance.
QString ShowLedgerBalanceShort(db::Connection &company, const QString &ledgerName, const ShownNames &names,
                               const FigureFormats &formats);

// "Balance Amount : ", the company's default currency code, a blank and the balance; with
// `showName`, led by the ledger's other name ("Description : " and its description when
// ledgers go by short name, else "Short Name : " and its short name) and three blanks.
QString ShowLedgerInfo(db::Connection &company, const QString &ledgerName, bool showName, const ShownNames &names,
                       const FigureFormats &formats);

// The product's other name ("Description : " or "Short Name : "), "Alt Stock Qty : " and
// its stock in the alternate unit, "Stock Qty : " and its stock in the main unit, joined
// by three blanks.
QString ShowProductStockInfo(db::Connection &company, const QString &productName, const ShownNames &names,
                              const FigureFormats &formats);

// A quantity typed in the product's alternate unit in its main unit. The product master
// reads "AltQty <alternate unit> = Qty <unit>" (1 Box = 12 Pcs), so the answer is
// quantity × Qty / AltQty, unrounded: 2 Box are 24 Pcs. 0 when either is 0, or there is
// no such product or it cannot be read.
Quantity ToAltQuantity(db::Connection &company, const QString &productName, Quantity quantity,
                       const ShownNames &names);

} // namespace vantrel
