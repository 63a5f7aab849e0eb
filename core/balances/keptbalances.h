#pragma once

#include <QtCore/QString>

namespace vantrel::db {
class Connection;
}

// The balances kept beside the postings, so that a ledger's balance or a product's stock
// costs the days it was moved on, not every posting it has: LedgerBalance holds each
// ledger's local debits and credits of a day, StockBalance each product's and batch's
// quantities in and out of a day (no batch is the batch ''; undated rows count on the
// first day of 1900). They are kept in the same transaction as the postings they sum, by
// what writes the postings: a document's sums are taken out before its rows are deleted
// and added once they are written. A row per ledger, day and desk (`Slot`, one of 16 taken
// from the program's process), rather than one per ledger, lets two desks posting to one
// ledger go on without waiting for each other; a reader sums every row of its ledger or
// product. The recalculation makes both again from the postings, in slot 0.
namespace vantrel {

// Adds (`sign` 1) or takes out (`sign` -1) the sums of the ledger rows of document `vno`
// of `source` to or from LedgerBalance. Throws db::Error.
void keepLedgerBalances(db::Connection &company, const QString &source, const QString &vno, int sign);
// The same for the document's stock rows and StockBalance.
void keepStockBalances(db::Connection &company, const QString &source, const QString &vno, int sign);

// Makes LedgerBalance and StockBalance again from every posting. Throws db::Error.
void rebuildKeptBalances(db::Connection &company);

// Makes each of the two from every posting when it holds no row, as in a backup written
// from PostgreSQL; one that holds rows is kept as it is (SQLite's own copy of the books
// holds them as the books kept them). Throws db::Error.
void makeMissingKeptBalances(db::Connection &company);

// True for LedgerBalance and StockBalance. Their rows follow from the postings: a backup
// written from PostgreSQL leaves them out, and a restore makes them again
// (rebuildKeptBalances, makeMissingKeptBalances).
bool isKeptBalanceTable(const QString &table);

} // namespace vantrel
