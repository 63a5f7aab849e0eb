#pragma once

#include "core/entry/checks.h"
#include "core/entry/entryroutines.h"
#include "core/entry/recordstamps.h"
#include "core/entry/returnedout.h"
#include "core/entry/saveoutcome.h"
#include "core/pick/picklist.h"
#include "sales/documents/tradingdocument.h"
#include "sales/ird/irdqueue.h"

#include <QtCore/QVariant>
#include <functional>

// Saving, loading, browsing, copying and filling trading documents: one engine for the
// ten kinds, driven by their descriptions (tradingkind.h). Every statement binds its
// values; table and column names come from the kinds.
namespace vantrel::trading {

enum class SaveMode { New, Edit, Delete };

// What a save asks of the user and of the rest of the program. Every question is asked
// before the save's transaction begins.
struct SaveSeams
{
    // A Yes/No question (the deletion, a warned credit limit); true is Yes. Without it the
    // answer is No.
    std::function<bool(const QString &question)> ask;
    // The bill-by-bill adjustment dialog of the kinds that settle bills.
    VoucherAdjustmentDialog *adjustment = nullptr;
    // The day table, for the Miti written beside each date; without it the Miti stays empty.
    db::Connection *local = nullptr;
    // Asks the batch of row `row`, whose product is kept by batch and which has none (picked
    // from the stock on hand, or typed as received, as the kind's lines take it), into the
    // line. Without it such a line is refused.
    std::function<void(int row, TradingLine &line)> batch;
};

// What a save came to (refused with the control to mend, declined, failed, or saved under
// its number), and what follows a saved document.
struct SaveResult : SaveOutcome
{
    // After a save: the print dialog's module code ("SB") when an online print design of
    // the kind exists, and whether the cash tender dialog is due (new cash-book invoice).
    QString printModule;
    bool tender = false;
    Amount tenderAmount;
    // The tax authority's queue record that is due to be sent now that the save has
    // committed (sales invoices and returns of a company with the service's log-in).
    std::optional<int> irdRecord;
};

// Saves `doc` as `kind` by `mode`. The checks come first (party, first line, dates within
// the active range, a document loaded whole), then the guard of an order or challan taken
// up later, the ties of returns and invoices (a return gives back no more than is still
// out of the invoices it names; an invoice a return names is not deleted, nor changed so
// that the return gives back more than it had; asked again under the invoices' locks in
// the transaction), the rules of line entry for every line that did not meet them (a batch-kept
// product without a batch gets one asked for, or the save is refused naming the line; the
// lines taken from other documents meet the stock check, asked once for all that are
// short), the credit limit, the deletion question and the adjustment dialog (given the
// settlements `doc` kept from an earlier Ok, `settlementsOffered`; what it holds after OK is
// kept in `doc.settlements` until the document is saved); then one
// transaction refuses an edit or deletion of a document changed or deleted on another desk
// since `doc.stamp` was loaded (core/entry/recordstamps.h), holds a stock limit that stops
// against the stock stored now (CheckStockAtSave), refuses an edit that moves the document to
// another party away from what other documents settled against it (`settlementsMovedAway`),
// deletes the number's rows, writes them
// again, writes the settlements, posts the ledger and stock, records the tax authority's
// queue row and leaves the document a new stamp. Nothing is sent to the
// tax authority here: the result names the record the caller sends after the commit. On automatic numbering
// schemes the number is taken inside the transaction under the scheme's lock. The company's
// settings (names, formats, the active range) come in `settings`.
SaveResult saveTradingDocument(db::Connection &company, const TradingKind &kind, TradingDocument &doc,
                               SaveMode mode, const EntrySettings &settings, SaveSeams &seams);

// The record a trading document's saves address: its master row, by its number.
stamps::StoredRecord storedTradingDocument(const TradingKind &kind, const QString &number);

// Whether a saved document is followed by the cash tender dialog: a new document of a
// kind that offers it (the sales invoice), with the company's tender setting on, made
// out to a party whose ledger is a 'Cash Book' (named as the settings' names say).
bool tenderOffered(db::Connection &company, const TradingKind &kind, SaveMode mode, const QString &party,
                   const EntrySettings &settings);

// The stock check of row `row` at line entry, for the kinds that issue from stock: the
// product's stock (of the row's batch) without the document's own saved rows when it is
// being edited. Other kinds and rows without a product go on.
CheckAnswer checkLineStock(db::Connection &company, const TradingKind &kind, const TradingDocument &doc,
                           int row, SaveMode mode, const ShownNames &names);

// ---- The rows a save writes, built without a database ------------------------------

// The codes the save looks up before it writes.
struct ResolvedCodes
{
    QVariant glCode;
    QVariant slCode;
    QVariant agentCode;
    QVariant currCode;
    std::array<QVariant, 4> classCodes;
    QList<QVariant> productCodes; // per row
    QList<QVariant> godownCodes; // per row
    // The invoice's first order and challan: date and Miti, Null when not found.
    QVariant orderDate, orderMiti, challanDate, challanMiti;
};

struct TableRow
{
    QString table;
    QStringList columns;
    QVariantList values;
};

// Turns a date into its Miti text.
using MitiOf = std::function<QString(const QDate &)>;

// The rows of the document's master, lines, other details and terms, in the order they
// are inserted. `localShares` is one share per row (sales invoice), empty otherwise.
QList<TableRow> buildDocumentRows(const TradingKind &kind, const TradingDocument &doc, const QString &number,
                                  const QDateTime &vtime, const ResolvedCodes &codes,
                                  const QList<Amount> &localShares, const MitiOf &miti, int amountDecimals);

// ---- Loading, browsing, copying -----------------------------------------------------

struct LoadResult
{
    bool found = false;
    // The text of a failed read; the document is then marked incomplete.
    QString error;
};

// Loads the stored document `number` of `kind` into `doc` (cleared first): its stamp, read
// before its rows (core/entry/recordstamps.h), header with
// the names of its party, sub ledger, agent, currency and classes, lines numbered from 1
// with each line's own terms (read by its stored line number), the bill terms, the other
// details and the totals. A failed read is reported and leaves `doc.incomplete` set.
// Names and figures are given as `settings` say.
LoadResult loadTradingDocument(db::Connection &company, const TradingKind &kind, const QString &number,
                               TradingDocument &doc, const EntrySettings &settings);

enum class Move { First, Previous, Next, Last };
// The number of the stored document `move` reaches from `current` in number order; the
// empty text when there is none.
QString browseTradingDocument(db::Connection &company, const TradingKind &kind, Move move,
                              const QString &current);

// Copies the stored document `number` into `doc` as a new document numbered `newNumber`,
// with the source's date and without its class or stamp: its order and challan references are
// cleared, so that the copy consumes nothing.
// Not found gives the kind's "Selected ... not found." message.
LoadResult copyTradingDocument(db::Connection &company, const TradingKind &kind, const QString &number,
                               const QString &newNumber, TradingDocument &doc, const EntrySettings &settings);

// ---- Chaining ------------------------------------------------------------------------

// The fills keep the document's number and date and replace the rest. Header, other
// details and bill terms come from the first document of `numbers` (joined by ",").
// A document that cannot be read whole throws db::Error and leaves `doc` as it was.

// A challan or invoice from orders: the open lines of each order with their remaining
// quantities; a partly consumed line is valued at remaining quantity × rate and its
// terms recomputed, an untouched one keeps the order's amounts.
void fillFromOrders(db::Connection &company, const TradingKind &kind, const QString &numbers,
                    TradingDocument &doc, const EntrySettings &settings);
// An invoice from challans: every line of every challan, whole, with its challan reference.
void fillFromChallans(db::Connection &company, const TradingKind &kind, const QString &numbers,
                      TradingDocument &doc, const EntrySettings &settings);
// A return from invoices: the lines of every invoice with what is still out of them (what
// the stored returns of either kind naming them gave back is taken from a product's lines
// in their order; `changedReturn`, the number of the return being changed as it was
// loaded, left out; a new return passes none), a line with nothing out left out; a line
// partly returned is valued at what is out times its rate and its terms worked out again.
// No line references; the reference date is the first invoice's.
void fillFromInvoices(db::Connection &company, const TradingKind &kind, const QString &numbers,
                      TradingDocument &doc, const EntrySettings &settings,
                      const QString &changedReturn = QString());
// The invoices of the kind's cycle (sales or purchase) and the returns of either kind that
// name them.
ReturnedKind returnedInvoices(const TradingKind &kind);
// The ties of returns and the invoices they name, for the save of `doc` as `kind` by `mode`
// under `number`: a refusal, or nothing. With `locking` (inside the save's transaction) the
// invoices concerned are held first. Throws db::Error.
std::optional<Refusal> refusedByReturnTies(db::Connection &company, const TradingKind &kind, const TradingDocument &doc,
                                           SaveMode mode, const QString &number, const EntrySettings &settings,
                                           bool locking);
// Whether invoice numbers joined by "," fit the return's reference (its RefInvNo column);
// the message that refuses those that do not.
bool referencesFit(const TradingKind &kind, const QString &numbers);
QString referencesTooLongMessage(const TradingKind &kind);

// The pick-list statements of the reference boxes: number, date (AD or Miti as the
// settings' dates say) and party description of the documents of the party (all parties
// when empty, named as the settings' names say) dated on or before `upTo`, ordered by
// number. Orders and challans are listed while one of their lines is open.
pick::Query openOrdersQuery(const TradingKind &kind, const QString &party, const QDate &upTo,
                            const EntrySettings &settings);
pick::Query openChallansQuery(const TradingKind &kind, const QString &party, const QDate &upTo,
                              const EntrySettings &settings);
pick::Query invoicesQuery(const TradingKind &kind, const QString &party, const QDate &upTo,
                          const EntrySettings &settings);

// The remaining quantities of an order's lines: SNo, Qty less what challans and
// invoices took, AltQty likewise; open lines only.
struct OpenOrderLine
{
    int sno = 0;
    Quantity qty;
    Quantity altQty;
    Quantity remainingQty;
    Quantity remainingAltQty;
};
QList<OpenOrderLine> openOrderLines(db::Connection &company, const TradingKind &kind, const QString &orderNo);

} // namespace vantrel::trading
