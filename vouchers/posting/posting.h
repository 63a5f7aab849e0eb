#pragma once

#include "platform/db/connection.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <functional>

// The posting engine: turns the saved vouchers and documents of a company into the rows
// of `ACTransaction` (the ledger) and `StockTransaction` (the stock movements), and keeps
// the automatic first-in-first-out settlements of party ledgers in `VoucherAdjust`.
//
// Every routine runs on the company connection it is given and inside the caller's
// transaction: the caller has written (or deleted) the document's own tables, calls the
// routine, and commits or rolls back. A routine called outside a transaction makes one of
// its own, so that a failure never leaves half a posting behind. Each Source is posted by
// a fixed handful of set-based statements, for one document or for all documents of the
// Source alike. Every failure throws db::Error carrying the server's text.
namespace vantrel::posting {

// Rebuilds the ledger rows of one document (`vno`) or, with an empty number, of every
// document of `source`: "CB", "OB", "JV", "DN", "CN", "SB", "SR", "SE", "PB", "PR", "PE",
// compared exactly; any other code posts nothing. A number whose document no longer
// exists loses its rows and gets none, and every settlement naming it goes with them, on
// any ledger and whoever wrote it: this is the one place every save and delete of a
// document that settles or is settled passes. With `autoAdjust` the automatic customer and
// vendor ledgers the document stood on before this posting or stands on after it (all of
// them, with an empty number) then have their settlements rebuilt first in, first out: a
// deleted document's party, and the party an edit took it from, are settled again without
// it.
//
// "OB" posts the ledger openings and, under line number 0, the value of the stock
// openings of the same number on the company's closing-stock ledger (SystemControl's
// ClosingBS), the opening balance of the stock the opening capital includes.
//
// A line of a sales or purchase document whose product has no ledger of the kind and
// whose company has no default ledger for it refuses the posting (db::Error of kind
// Other, naming the product and the document).
//
// One document's sums in LedgerBalance are kept with its rows (core/balances/keptbalances.h); a whole
// Source posted again (an empty number) leaves them for its caller to make again, as
// recalculateAll does.
void postAcTransaction(db::Connection &company, const QString &source, const QString &vno, bool autoAdjust);

// Deletes and rebuilds the settlements of the automatic ('DocumentAdj' '0') customer and
// vendor ledgers that have rows of the given document or a settlement naming it, or of every
// such ledger of the company with an empty number. Desks rebuilding the same ledger at once are taken one
// after the other, each seeing the other's committed work.
void adjustAutomaticLedgers(db::Connection &company, const QString &source, const QString &vno);

// Rebuilds the stock rows of one document or, with an empty number, of every document of
// `source`: "PC", "PB", "PR", "PE", "SC", "SB", "SR", "SE", "OB", "SA", "GT", "MI", "MR",
// "FI", "FR", compared exactly; any other code posts nothing. An invoice ("PB", "SB")
// moves no stock for the lines it took over from a challan; it revalues the challan's rows
// instead. StockBalance is kept as postAcTransaction keeps LedgerBalance.
void postStockTransaction(db::Connection &company, const QString &source, const QString &vno);

// Empties every order and challan reference of a challan or invoice line whose source
// line no longer exists.
void clearDanglingDocLinks(db::Connection &company);

// The value a row of StockTransaction counts at in the figures of the stock (the stock
// reports' values, the closing stock), as SQL over the row's alias `row` and its product's
// row of Product, `product`: its StockValue (what a receipt cost, what the valuation gave
// an out row), but for a product valued at its own rate (ValuationMethod 'R' with a
// purchase rate above 0), whose every row that moves stock counts at its quantity at that
// rate. The rate lives here, not in the rows: a receipt keeps what it cost for the method
// that values the product next. A rated product without a rate above 0 is valued by the
// weighted average (inventory/valuation/valuationwriter.h), and counts at its StockValue.
QString stockRowValue(QStringView row, QStringView product);
// A figure `value` (SQL) of the stock row `row` signed as the stock adds it up: a receipt adds
// it, any other row takes it away.
QString signedForStock(QStringView row, const QString &value);
// stockRowValue so signed.
QString signedStockRowValue(QStringView row, QStringView product);

// Writes the closing stock value as of `asOn` on the two closing stock ledgers of the
// company's settings as temporary journal rows (number "0000"), for the financial
// statements, which roll them back; each stock row counts at stockRowValue. Before it, the
// balance the closing-stock ledger holds up to `asOn` (the stock the books opened with) is
// moved to the opening stock ledger (OpeningPL) by two such rows. `local` is the local
// settings connection whose day table gives the Miti. Writes nothing for a value of 0 or
// while a ledger is not set.
void postClosingStockTemp(db::Connection &company, db::Connection &local, const QDate &asOn);
// The same with the Miti of `asOn` given, for a caller off the window's thread, which has
// no connection to the local settings file.
void postClosingStockTemp(db::Connection &company, const QDate &asOn, const QString &miti);

// Writes the net result (income less expenditure up to `asOn`, rows already written in
// the same transaction included) on the profit and loss ledger as a temporary journal row
// (number "XX0000XX"): a profit as a credit, a loss as a debit. Writes nothing when the
// result is 0 or the ledger is not set.
void postNetResultTemp(db::Connection &company, db::Connection &local, const QDate &asOn);
void postNetResultTemp(db::Connection &company, const QDate &asOn, const QString &miti);

// The ledger Sources in the order the recalculation posts them, and the stock Sources
// (challans before invoices, whose revaluation lands on the rebuilt challan rows).
const QStringList &ledgerSources();
const QStringList &stockSources();

// One step of the recalculation, told before it runs: its number from 1 to `steps` (every
// ledger Source, then every stock Source), the Source and which of its postings.
struct RecalculationStep
{
    int number = 0;
    int steps = 0;
    QString source;
    bool ledger = true; // ledger rows, else stock rows
};
using RecalculationObserver = std::function<void(const RecalculationStep &)>;

// Rebuilds every posting of the company from its documents: clears the dangling document
// links, posts every ledger Source (rebuilding every automatic ledger's settlements once,
// with the last), then every stock Source. `beforeStep`, when given, hears of each step
// before it runs (the progress window of the recalculation).
void recalculateAll(db::Connection &company, const RecalculationObserver &beforeStep = {});

} // namespace vantrel::posting
