#pragma once

#include "core/entry/entryroutines.h"
#include "core/session/settings.h"
#include "masters/terms/billingterms.h"
#include "platform/db/decimal.h"
#include "sales/documents/tradingkind.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>
#include <array>
#include <optional>

namespace vantrel::db {
class Connection;
}

// A trading document as its form edits it, without widgets: the header, the lines (one
// per grid row, numbered by their row from 1; a row without a product is no line), the
// term set of the lines and the bill, and the other details. The arithmetic of lines and
// totals is pure (below); only the term engine, which reads the term masters, needs the
// company connection.
namespace vantrel::trading {

struct TradingLine
{
    QString product; // short name or description, as ProductStName says
    QString godown; // description
    QString altUnit; // shown only
    QString unit; // shown only
    Quantity altQty;
    Quantity qty;
    Amount rate; // in the document's currency
    Amount basicAmt; // quantity × rate unless typed
    Amount termAmt; // the signed total of the line's terms
    // A net amount typed over the line: the line carries it into every total until the
    // line is worked out again. It is not stored; the stored line keeps its amount and terms.
    std::optional<Amount> typedNetAmt;
    QString narration;
    QString orderNo;
    QString orderSNo;
    QString challanNo;
    QString challanSNo;
    QString batchNo;
    QString expDate; // as typed, ten characters
    QString mfgDate;
    std::array<QString, 4> udf;
    // Taken from another document (a fill, a copy) rather than typed: its quantity has not
    // met the stock check of line entry, so the save checks it.
    bool fromOtherDocument = false;

    // A row is a line when it names a product; any other row is left out of every total
    // and is not stored.
    bool isLine() const { return !product.trimmed().isEmpty(); }
    // The amount plus the line's terms, or the net amount typed over them.
    Amount netAmt() const { return typedNetAmt.value_or(workedNetAmt()); }
    Amount workedNetAmt() const { return basicAmt + termAmt; }
    bool operator==(const TradingLine &) const = default;
};

struct CashParty
{
    QString name;
    QString chqNo;
    QDate chqDate;
    QString vatNo;
    bool operator==(const CashParty &) const = default;
};

struct OtherDetails
{
    QString country, city, address, phone, mobile, contactPerson, ppNo, ppDate, vatNo, transport, vehicleNo, cnNo,
        cnDate;
    bool operator==(const OtherDetails &) const = default;
};

struct TradingHeader
{
    QString number;
    QDate date;
    QString party; // short name or description, as LedgerStName says
    QString subLedger;
    QString agent; // description
    QString currency; // short name
    Amount currRate;
    QString classText; // the class box: short names separated by "|"
    QString remarks;
    // Invoice: due day and date; the order and challan boxes (several numbers joined by ",").
    int dueDay = 0;
    QDate dueDate;
    QString orderNo;
    QString challanNo;
    // Returns: the invoices returned against (joined by ",") and the first one's date.
    QString refInvNo;
    QDate refInvDate;
    // Orders: the order acknowledgement number and date.
    QString aoNo;
    QDate aoDate;
    bool operator==(const TradingHeader &) const = default;
};

// "Local Curr Amt" of the sales invoice as typed over (or as stored with it), and the net
// amount it stood against: it stands while the net amount stays as it was. The box follows
// every change of the net amount, so a new net amount gives net × rate again.
struct TypedLocalAmount
{
    Amount amount;
    Amount net;
    bool operator==(const TypedLocalAmount &) const = default;
};

struct TradingDocument
{
    TradingHeader header;
    QList<TradingLine> lines; // grid rows 1..n
    terms::TermSet terms; // line n's terms under n, the bill's under 0
    Amount billTermAmt; // the signed total of the bill terms
    CashParty cash;
    OtherDetails other;
    // "Local Curr Amt" of the sales invoice when typed over or loaded; otherwise net × rate
    // (localAmount below reads it).
    std::optional<TypedLocalAmount> localAmt;
    Amount ppValue; // purchase invoice: customs value and tax
    Amount ppTax;
    // The numbering scheme the number was proposed from (empty: typed by hand).
    QString schemeName;
    // Set by a load that could not read the whole document: it must be loaded again
    // before it can be saved.
    bool incomplete = false;
    // Loaded: the stamp its last save left (core/entry/recordstamps.h), which a save in
    // EDIT or DELETE hands back.
    QString stamp;
    // The settlements of a kind that settles bills, as the adjustment dialog at the last Ok
    // left them, while the document is not saved: the next Ok offers them again.
    std::optional<PartySettlements> settlements;

    int rowCount() const { return int(lines.size()); }
    TradingLine &line(int row) { return lines[row - 1]; }
    const TradingLine &line(int row) const { return lines[row - 1]; }
    void clear() { *this = TradingDocument {}; }
};

// ---- The arithmetic --------------------------------------------------------------

// A document's exchange rate converts only when above 0.
Amount effectiveRate(Amount rate);

// A line's amount: its rate, rounded to the amount format, times its quantity, rounded
// to the amount format. 3 × 12.5 = 37.50.
Amount lineAmount(Quantity qty, Amount rate, int amountDecimals);

// The main quantity of an alternate quantity, the product master reading "altUnits
// alternate units equal mainUnits main units"; 0 when either figure is 0. Rounded to the
// quantity format.
Quantity altToMainQuantity(Quantity altQty, Quantity mainUnits, Quantity altUnits, int quantityDecimals);
// The same for a product named as the settings' names say, rounded to their quantity
// format; 0 when it is not found.
Quantity AltToMainQuantity(db::Connection &company, const QString &product, Quantity altQty,
                           const EntrySettings &settings);

// The document's basic amount: the sum of its lines' net amounts (rows without a
// product count nothing), its total quantities, and its net amount (basic plus the bill
// terms).
Amount basicAmount(const TradingDocument &doc);
Quantity totalQty(const TradingDocument &doc);
Quantity totalAltQty(const TradingDocument &doc);
Amount netAmount(const TradingDocument &doc);
// The net amount in local currency as the invoice shows it and saves it, in NEW and after
// a load alike: the typed (or stored) local amount while the net amount is the one it was
// typed against, else the net amount times the effective rate, rounded to the amount format.
Amount localAmount(const TradingDocument &doc, int amountDecimals);
// Throws decimal::FigureTooLarge when a total of the document (its basic and net amounts,
// the net amount in local currency) is one no column keeps: the postings carry them.
void requireFittingTotals(const TradingDocument &doc, int amountDecimals);
// "Local Curr Amt" typed over (nothing: the box emptied), against the present net amount.
void typeLocalAmount(TradingDocument &doc, std::optional<Amount> amount);
// Drops a typed local amount once the net amount has changed, so that it never comes back.
void followNetAmount(TradingDocument &doc);

// Shares `total` over `weights` in proportion, each share rounded to `decimals`, the
// rounding remainder given to the last non-zero weight so that the shares add up to the
// total. Weights summing to 0 or less share by the fallback of the bill-term rows:
// each share is total × its weight.
QList<Amount> apportion(Amount total, const QList<Amount> &weights, int decimals);

// The 'PB' rows: each bill term's amount shared over the document's lines, by their basic
// amount (basis "V") or their quantity (any other basis). One list per bill term, in the
// term set's order, one share per row (0 for a row without a product).
QList<QList<Amount>> apportionBillTerms(const TradingDocument &doc, int amountDecimals);

// The invoice's local difference shared over its lines by their local basic amounts:
// one share per row, or nothing when there is a difference but no basic amount to share
// it over (the save refuses the document).
std::optional<QList<Amount>> localDifferenceShares(const TradingDocument &doc, int amountDecimals);

// A net amount typed over a line. It stands, as typed, for the line in the basic amount and
// the bill terms, and changes neither the amount, the rate nor the terms; a net amount equal
// to the amount plus the terms leaves nothing typed.
void typeNetAmount(TradingLine &line, Amount net);
// The term dialog left the line's terms at `termAmt`: when their total changed, the net
// amount follows it again, whatever was typed over it.
void setLineTerms(TradingLine &line, Amount termAmt);

// ---- Line entry and totals through the term engine ---------------------------------

// The product-group totals of the document's lines, one per group that a line's product
// belongs to: the lines' net amounts, alternate quantities and quantities. Products named
// as `names` says; a product not found or without a group adds nothing.
QList<terms::GroupTotal> BuildGroupTotals(db::Connection &company, const TradingDocument &doc,
                                          const ShownNames &names);

// The term engine's call for line `row` (0: the bill, over the basic amount and the total
// quantities) of `doc`, computing anew without the dialog. On a kind that hands the engine
// its group totals (the sales invoice) they are built into `groups`, which the call names.
terms::TermCall termCall(db::Connection &company, const TradingKind &kind, const TradingDocument &doc,
                         int row, QList<terms::GroupTotal> &groups, const EntrySettings &settings);

// Recomputes row `row`: its amount from quantity and rate (unless `amountTyped`), its
// line terms over the amount and quantities, its term total, and its net amount as amount
// plus terms (a net amount typed over it is replaced). Then the bill terms.
void recalcLine(db::Connection &company, const TradingKind &kind, TradingDocument &doc, int row,
                const EntrySettings &settings, bool amountTyped = false);
// Recomputes the bill terms over the basic amount and the total quantities.
void recalcBillTerms(db::Connection &company, const TradingKind &kind, TradingDocument &doc,
                     const EntrySettings &settings);
// Deletes row `row`: its terms go, the rows after it move up with their terms, and the
// bill terms are recomputed.
void removeRow(db::Connection &company, const TradingKind &kind, TradingDocument &doc, int row,
               const EntrySettings &settings);

} // namespace vantrel::trading
