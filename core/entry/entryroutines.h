#pragma once

#include "platform/db/connection.h"
#include "platform/db/decimal.h"

#include <QtCore/QList>
#include <QtCore/QDate>
#include <QtCore/QString>

#include <functional>
#include <optional>

// Routines the voucher and document entry forms share: the bill-by-bill adjustment of a
// ledger line, the refusal to change an order or challan that a later document has taken
// up, and the party's own currency.
namespace vantrel {

// One settlement of the adjustment set: the bill settled (its Source, number and line
// `RefSno`), the amount in local currency, and the line of the document that settles it
// (`VSno`), numbered `Sno` within that line.
struct Adjustment
{
    QString Sno;
    QString Source;
    QString Vno;
    QString RefSno;
    Amount Amt;
    QString VSno;

    bool operator==(const Adjustment &other) const = default;
};

// The adjustment set of one document, kept by its form across its lines and written to
// `VoucherAdjust` when the document is saved.
using AdjustmentSet = QList<Adjustment>;

// What the adjustment dialog is given for one line.
struct AdjustmentRequest
{
    AdjustmentSet *RsAdj = nullptr; // the document's set; the dialog replaces the line's rows
    QString GlDesc; // the ledger as the form names it
    QString Source;
    QString Vno;
    QString VSno; // the line number as a number written as text; "0" for a party total
    Amount Amt; // in local currency
    QString AmtType; // "Dr" or "Cr": the side of the entries offered
};

// The adjustment dialog, in which the user settles one line against open bills.
class VoucherAdjustmentDialog
{
public:
    virtual ~VoucherAdjustmentDialog();
    // Shows the dialog modally; true after OK (the set then holds the line's new rows),
    // false after Cancel or when it was closed otherwise.
    virtual bool run(const AdjustmentRequest &request) = 0;
};

// Opens the adjustment dialog for a line against a ledger that is settled bill by bill
// (`DocumentAdj` '1'); the ledger is named by short name or description as
// `ledgersByShortName` says. True means the save goes on:
// at once for any other ledger, else the dialog's answer. The dialog is given the amount
// in local currency (amount × rate); a rate of 0 counts as 1 and is set to 1 in `rate`.
// A database failure is thrown as db::Error; the form shows its text in a plain box and
// goes on as with true.
bool OpenVoucherAdjustment(db::Connection &company, VoucherAdjustmentDialog &dialog,
                           const QString &ledgerName, const QString &side, const QString &vno,
                           const QString &source, const QString &lineNo, Amount amount,
                           AdjustmentSet &adjustments, Amount &rate, bool ledgersByShortName);

// How a saver numbers the `SNo` of the rows it writes: a voucher keeps each settlement's
// own `Sno` (its place among its line's settlements), a document numbers them by their
// position in the set, from 1.
enum class AdjustmentNumbering { AsInSet, ByPosition };

// Writes the settlements of `adjustments` whose amount is not 0 as `VoucherAdjust` rows
// of the ledger `glCode`, on the caller's connection and in its transaction. `side` is the
// side the line was adjusted with: with "Dr" the settled bill is the debit side and the
// caller (`source`, `vno`, the settlement's `VSno`) the credit side; with "Cr" the
// reverse. Any other side writes nothing. The caller has deleted its old rows first.
void writeAdjustments(db::Connection &company, const AdjustmentSet &adjustments, const QString &glCode,
                      const QString &side, const QString &source, const QString &vno,
                      AdjustmentNumbering numbering);

// What is still due on a bill: the line `refSno` of the voucher or document `source`,
// `vno` as posted to the ledger `glCode` on its side `side` ("Dr" or "Cr"). `total` is
// the posting's local amount on that side (none when the bill is not posted); `due` is
// the total less every settlement of the bill but those of the settler: the voucher or
// document `settlerSource`, `settlerVno`, and of it only the line `settlerLine` when one is
// given (an adjustment dialog's line), every line when it is empty. Settlements are told
// apart by Source, number and line each on its own.
struct BillDue
{
    QDate date;
    QString miti;
    std::optional<Amount> total;
    Amount due;
};
// One settlement standing against a posted line: the line of the pair's other side (a
// voucher's or document's Source, number and line) and the amount; whether that line is of the
// same voucher or document (`ofItself`), and whether it is of the settler `settledAgainst` was
// given (`ofSettler`), each as the engine compares Source and number; and the other side's
// voucher or document as a key that is one text exactly when the engine takes two for one
// (`document`: its Source and number as the engine folds them).
struct StandingSettlement
{
    QString source;
    QString vno;
    QString line;
    Amount amount;
    bool ofItself = false;
    bool ofSettler = false;
    QString document;
};
// What stands settled against the line `line` of the voucher or document `source`, `vno` as
// posted to the ledger `glCode` on its side `side` ("Dr" or "Cr"): every settlement of that
// ledger that names the line on that side, the document's own and every other document's
// alike, in the order of the other side's Source, number and line. The due of a bill and the
// saves' weighing of their own lines both read it.
QList<StandingSettlement> settledAgainst(db::Connection &company, const QString &glCode, const QString &side,
                                         const QString &source, const QString &vno, const QString &line,
                                         const QString &settlerSource = {}, const QString &settlerVno = {});

BillDue readBillDue(db::Connection &company, const QString &glCode, const QString &side, const QString &source,
                    const QString &vno, const QString &refSno, const QString &settlerSource,
                    const QString &settlerVno, const QString &settlerLine = {});

// How a save reads a settlement that names the voucher or document it saves as the bill.
// `Stored`: an edit, whose lines stand posted: it is one of its own lines, weighed with them
// (`linesSettledBeyond`). `Given`: a new save under the number its caller gave: a settlement
// between two of its lines is one of its own, as in an edit; one of a line by itself names
// the document that held the number before. `Taken`: a new save under a number taken from a
// scheme at the save, which no settlement chosen before could name: each names the document
// that held the number before. A document that held it before is gone, due nothing now.
enum class OwnNumber
{
    Stored,
    Given,
    Taken,
};

// Inside a save's unit of work, once the voucher or document `source`, `vno` has written
// its settlements: holds every voucher or document whose lines they settle, so that no other
// save settles one of them before this unit ends (one key lock per voucher or document on
// PostgreSQL, however many of its lines are settled, taken in one order on every desk; the
// unit's write lock on SQLite, which a unit begun as Transaction::Write holds from its
// start), reads again what is still due on each line settled on the ledger and side it is
// settled on, leaving out the saver's own settlements, and gives the refusal that names the
// first bill settled beyond that due, with what it is due now and what the saver settles of
// it, in the company's own currency (named by `ownCurrency`) with `decimals` places, the bill
// named by its kind and number: "Sales Invoice INV-1 is due 50.00 now, in NPR: a settlement of
// 80.00 cannot stand against it.". A bill deleted, renumbered, or moved to another ledger or
// party since is due nothing there now. A settlement naming the saver's own number is read as
// `own` says. Nothing when every settlement fits.
std::optional<QString> settledBeyondDue(db::Connection &company, const QString &source, const QString &vno,
                                        int decimals, OwnNumber own);

// Inside a save's unit of work, before it reads what stands settled against the voucher or
// document `source`, `vno`: holds it as a bill (the key lock `settledBeyondDue` takes of every
// voucher or document whose bills a save settles), so that no other save settles one of its
// lines before this unit ends, and none read it as it was before.
void holdAsBill(db::Connection &company, const QString &source, const QString &vno);

// Inside a save's unit of work, once the voucher or document `source`, `vno` has written its
// settlements (those it keeps of other documents' among them) and its postings: weighs each
// of its own lines as a bill, and gives the refusal that names the first line that stands
// settled beyond its posted amount (`settledAgainst`: its own settlements and every other
// document's), with the other side of each settlement: each voucher or document by its kind and
// number, its lines together, and a line of the same voucher as its own line. Which side settled
// the other is not said: the books do not keep it. "Journal Voucher JV-1, line 1 (Hari Stores),
// in NPR: 250.00 cannot stand against 300.00 settled against Cash/Bank Voucher CB-1 (200.00),
// Cash/Bank Voucher CB-2 (100.00): nothing was saved."; "... settled against its own line 2
// (300.00): ...". `title` names the document; a document's party total, its line 0, is named
// without a line; the ledger is named by short name or description as `ledgersByShortName`
// says; the figures are in the company's own currency, with `decimals` places. Nothing when
// every line fits.
std::optional<QString> linesSettledBeyond(db::Connection &company, const QString &source, const QString &vno,
                                          const QString &title, bool ledgersByShortName, int decimals);

// The code of the company's own currency (`SystemControl.CurrCode`), in which every local
// amount is kept; the empty text when none is set.
QString ownCurrency(db::Connection &company);

// A document's amounts are booked in the company's own currency at the document's rate. A
// rate of none or 0 counts as 1, which holds for the own currency (or none) and for no
// other: an amount in another currency without its rate would be booked as rupees. The
// words that refuse such a document, naming the currency by `currencyName` as typed; none
// when the currency of code `currencyCode` (Null or empty: none) is the own currency or
// `rate` is above 0.
std::optional<QString> missingRate(db::Connection &company, const QVariant &currencyCode,
                                   const QString &currencyName, const Amount &rate);

// Reads the stored settlements of a voucher or document back into a fresh set. `side`
// "Dr" reads only the rows in which the caller is the credit side, "Cr" only those in
// which it is the debit side (a document adjusted on one side), and the empty text both
// (a voucher, whose lines may be adjusted either way). Each settlement names the other
// side as the bill, keeps its stored `Sno` and amount, and takes the caller's stored line
// as `VSno`; they come in the order of the caller's line, then `Sno`.
AdjustmentSet readAdjustments(db::Connection &company, const QString &source, const QString &vno,
                              const QString &side = {});

// Deletes every `VoucherAdjust` row in which the voucher or document is either side, any
// line.
void deleteAdjustments(db::Connection &company, const QString &source, const QString &vno);

// The settlements a document's edit writes over its stored ones. `chosen` is what its form
// holds, begun from `read` as the settlements were read; `now` is what is stored as the save
// writes. What other documents saved or took back since is theirs to keep: the settlements of
// `now` not in `read` are added (and given in `added`), those of `read` no longer in `now`
// and not changed here stay out. Settlements are the same when they pair the same lines by
// the same amount, whatever their place in the set.
struct SettlementsOverOthers
{
    AdjustmentSet merged;
    AdjustmentSet added;
};
SettlementsOverOthers settlementsOverOthers(const AdjustmentSet &chosen, const AdjustmentSet &read,
                                            const AdjustmentSet &now);

// Keeps the settlements of the lines for which `keep` says yes.
template<typename Keep>
void keepAdjustments(AdjustmentSet &adjustments, Keep keep)
{
    adjustments.removeIf([&](const Adjustment &a) { return !keep(a); });
}

// What a fitting of settlements to their line does with a settlement whose bill is no longer
// posted on the line's ledger and side: its voucher or document deleted or renumbered, that
// line of it gone, or moved to another ledger or party. While the document is entered it goes
// (the user changed the line or the party, or the bill changed meanwhile), and the dialog
// opened next shows what is left, unless the books hold it between the stored document and
// the bill (`settlementStored`): that one stays with the document, out of the dialog, and the
// save refuses the move in words (`settlementsMovedAway`). A save keeps every one: its form
// fitted the settlements to the lines as they were entered, so what no longer stands was
// changed by another desk since, and the save's weighing (`settledBeyondDue`) refuses it in
// words with what the bill is due there now ("Sales Invoice B1 is due 0.00 now, ..."),
// nothing written and the screen as typed.
enum class StaleBills
{
    Dropped,
    Refused,
};

// Whether a settlement's bill is a posting of the ledger `glCode` on `side` ("Dr" or "Cr"),
// the line the settlement was chosen for; no when it is posted otherwise or nowhere. Where
// the settlements of a line are fitted to it, those of bills no longer posted there go or
// stay as `StaleBills` says.
bool billStandsOn(db::Connection &company, const QString &glCode, const QString &side, const Adjustment &a);

// A voucher or document as stored, whose settlements its edit works on: by its Source and
// its number.
struct StoredSettler
{
    QString source;
    QString vno;
};

// Whether the books hold the settlement `a` of the stored voucher or document `settler`: a
// pair between it and the bill `a` names, on a ledger settled bill by bill, whatever ledger
// and side the settler's line stands on now. What another document settled against a bill
// stays settled there until the user takes it away in the dialog: a form never drops it
// because the line or the party moved, but hands it to the save.
bool settlementStored(db::Connection &company, const StoredSettler &settler, const Adjustment &a);

// Where a settlement of the line `line` ("0": the party total of a note or a trading
// document) would be written by the save: the line's ledger and the side of the bills it
// settles ("Dr" or "Cr"; empty: the side it stands on as stored, for a kind that settles
// nothing itself and keeps what others settled against it); none when the line is gone or
// settles nothing.
struct SettledOn
{
    QString glCode;
    QString side;
};

// Inside a save's unit of work, before the stored voucher or document `source`, `vno`
// writes over its settlements: of the settlements `handed` (as its form hands them, every one
// the user left in the dialog, those kept because the line or the party moved included),
// the first the books hold on another ledger or side than where the save would write it
// (`settledOn`) is a bill moved away from what another document settled against it, which
// no edit does unsaid. The refusal names the line, its ledger as stored, every other
// voucher or document settled against the line there (by kind and number, as
// `linesSettledBeyond` names them, without saying which settled which), and where the line
// moves: "Sales Invoice B1 (MANUAL), in NPR: 900.00 settled against Credit Note A1 (500.00),
// Credit Note A2 (400.00) cannot move with it to MANUAL2: nothing was saved.". What the user
// took away in the dialog, the settlements between the document's own lines, and the pairs
// of a ledger settled automatically (made again by the posting) follow the user. Nothing when
// nothing moves away.
std::optional<QString> settlementsMovedAway(db::Connection &company, const QString &source, const QString &vno,
                                            const QString &title, const AdjustmentSet &handed,
                                            const std::function<std::optional<SettledOn>(const QString &line)> &settledOn,
                                            bool ledgersByShortName, int decimals);

// The settlements of a document's party total (its line "0", settled once at Ok: a note, an
// invoice, a return) as the adjustment dialog at Ok is given them and as the user left them
// there: the party's ledger `glCode` they are chosen for, the set, and what an edit read of
// the stored settlements when the choice began (none: nothing stored is written over), which
// the save weighs against what is stored as it writes (`settlementsOverOthers`). `away` holds
// the stored ones whose bill no longer stands on the party (`settlementStored`): kept out of
// the dialog, handed to the save with `chosen` (`handed`), which refuses the move in words.
// The form keeps them with the document on the screen while its save does not go through:
// they are typed work, and go with the document when it is cleared or another is loaded.
struct PartySettlements
{
    QString glCode;
    AdjustmentSet chosen;
    std::optional<AdjustmentSet> read;
    AdjustmentSet away;

    // What the save is handed: the dialog's settlements, then those kept out of it.
    AdjustmentSet handed() const { return chosen + away; }
};

// What the adjustment dialog of a party total is given at Ok, the party being the ledger
// `glCode` and its bills on `side`: the settlements chosen at an earlier Ok of the document
// on the screen (`kept`) when they were chosen for that ledger, less those whose bill was
// deleted, renumbered or moved meanwhile (`billStandsOn`: the dialog shows what is left);
// otherwise (none chosen yet, or the party changed since, which leaves them to the party they
// were made for) what `first` gives, as the first Ok offers it (an edit's stored settlements).
// Of those `first` gives, one whose bill does not stand on the party goes to `away` when the
// books hold it for the stored document `stored` (an edit), and goes otherwise.
PartySettlements settlementsOffered(db::Connection &company, const std::optional<PartySettlements> &kept,
                                   const QString &glCode, const QString &side,
                                   const std::function<PartySettlements()> &first,
                                   const std::optional<StoredSettler> &stored = std::nullopt);

// The adjustment dialog's OK on line `vsno`: the line's settlements become `rows`, which
// take the line's place in the set (appended when the line had none).
void replaceLineAdjustments(AdjustmentSet &adjustments, const QString &vsno, const AdjustmentSet &rows);

// A line removed from a voucher grid: its settlements go, and every later line's move up
// one line with it, so that each settlement keeps naming the line it belongs to.
void removeLineAdjustments(AdjustmentSet &adjustments, int line);

// Whether an order or challan has been taken into a later document, with the message to
// show (information) when it has.
struct DocumentTag
{
    bool tagged = false;
    QString message;
};

// `kind` is "Sales Order", "Purchase Order", "Sales Challan" or "Purchase Challan"; any
// other kind is never tagged. An order taken into a challan is reported as such even
// when an invoice has taken it too. A database failure is thrown as db::Error. The trading
// save asks it before it changes or deletes an order or challan, and refuses with its message.
DocumentTag IsDocumentTagged(db::Connection &company, const QString &vno, const QString &kind);

// The message that refuses to change or delete a document a later one names, an order or
// challan taken up or a document a return names: "Selected Material Issue had been taged
// in Material Issue Return 3, it cannot change."
QString TaggedDocumentMessage(const QString &title, const QString &laterDocument);

// The code of the party's own currency (`GlCurrCode`), the party named per the switch;
// the empty text when the party has none or there is no such party.
QString partyCurrency(db::Connection &company, const QString &partyName, bool byShortName);

// The message of a document save that failed: the server's words, and, when the database
// server was lost or did not answer, that the document is still on the screen.
QString documentSaveFailure(const db::Error &error);

} // namespace vantrel
