#pragma once

#include "core/pick/picklist.h"
#include "vouchers/entry/voucherentry.h"

#include <QtCore/QStringList>

// Debit notes ("DN") and credit notes ("CN"): one party in the header, lines of other
// ledgers with one amount each. A debit note debits the party and credits the lines; a
// credit note the other way round. The two are one kind described twice; what tells them
// apart is listed in `NoteKind`.
//
// A note settles the party's bills once for the whole note, not per line. Its postings
// stand on the party once per line, so each settlement is split over the note's party
// rows in line order (each row taking up to its local amount, what is left over going on
// the last row) and every stored pair names a posted row of the note; reading back joins
// the pieces of each settlement again.
namespace vantrel::vouchers {

class NoteKind final : public VoucherKind
{
public:
    explicit NoteKind(bool debit);

    bool debitsParty; // the debit note: the party is debited, the lines credited
    // The side the note's party rows stand on ("Dr" for the debit note), and the side of
    // the bills the note settles: the amount type of the adjustment dialog ("Cr").
    QString partySide;
    QString settlesSide;
    QString printSource; // "Debit Note": the print design's Source
    QString totalLabel; // "Total Amt"; the credit note's has two blanks
    // The grid rows (heading row counted) from which the Particulars column leaves room
    // for the scroll bar.
    int scrollBarRows;
    bool whiteFixedCells; // the grid's heading row and number column
    // The tax authority's edition keeps the kind once saved (no Delete button).
    bool keptInTaxEdition;

    std::optional<Refusal> checkHeader(const Voucher &voucher) const override;
    void writeMaster(db::Connection &company, const Voucher &voucher, const StoredDates &dates,
                     const EntrySettings &settings) const override;
    void writeLine(db::Connection &company, const Voucher &voucher, const VoucherLine &line,
                   const EntrySettings &settings) const override;
    Voucher load(db::Connection &company, const db::Rows::Row &master,
                 const EntrySettings &settings) const override;
    void writeSettlements(db::Connection &company, const Voucher &voucher,
                          const EntrySettings &settings) const override;
    // The party's ledger, for every settlement: the note settles once, for its whole amount.
    std::optional<SettledOn> settledOn(db::Connection &company, const Voucher &voucher, const QString &line,
                                       const EntrySettings &settings) const override;
    // A copy carries no class: the note's copy never read one.
    Voucher copy(const Voucher &original) const override;
};

const NoteKind &debitNoteKind();
const NoteKind &creditNoteKind();

// The note's stored settlements, one per settled bill and position as the adjustment
// dialog gave them (`VSno` "0": the whole note), whatever line each piece was written on.
AdjustmentSet readNoteSettlements(db::Connection &company, const NoteKind &kind, const QString &vno);

// Drops the settlements that no longer fit the party: all of them when it names no ledger;
// otherwise, while the note is entered, those whose bill is no longer posted on the party's
// ledger on the side the note settles (`billStandsOn`: the party changed, or the bill changed
// meanwhile). A save (`StaleBills::Refused`) keeps those, for its weighing to refuse in words.
void dropStaleNoteSettlements(db::Connection &company, const NoteKind &kind, const QString &party,
                              AdjustmentSet &adjustments, bool ledgersByShortName,
                              StaleBills stale = StaleBills::Dropped);

// The party rows a note posts, in line order: the line's number and its local amount.
struct PartyRow
{
    int sno = 0;
    Amount local;
};

// One settlement split over the party rows, in line order: each piece with the row's
// line as `VSno`. Each row takes what it has left after the earlier settlements
// (`used`, kept across calls); what no row can take goes on the last row.
AdjustmentSet splitSettlement(const Adjustment &settlement, const QList<PartyRow> &rows, QList<Amount> &used);

// The party ledgers a note may name (customers and vendors), and the ledgers of its lines
// (category Others), listed as LedgerStName (`ledgersByShortName`) says.
pick::Query notePartyQuery(bool ledgersByShortName);
pick::Query noteLineQuery(bool ledgersByShortName);
inline const QStringList NotePartyCategories { QStringLiteral("Customer"), QStringLiteral("Vendor"),
                                               QStringLiteral("Customer/Vendor") };
inline const QStringList NoteLineCategories { QStringLiteral("Others") };

} // namespace vantrel::vouchers
