/*
 * Stores, reads back and copies debit and credit notes, which are one class built twice with
 * opposite sides. The form holds each settlement of a party's bill as one entry for the whole
 * note, while the stored form is split over the note's lines. Saving drops what no longer fits the
 * party, splits each settlement by the lines' local amounts and writes the pieces; loading joins
 * them again by position and bill. Both directions rely on the same position number, so the
 * splitting and the joining must change together.
 */
#include "vouchers/entry/notes.h"

#include "core/catalogue/lookups.h"
#include "core/catalogue/masternames.h"
#include "core/numbering/numbering.h"
#include "core/entry/typednames.h"
#include "core/pick/classcodes.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vantrel::vouchers {

namespace {

// Columns and joins grow in two strings because every column has to stand before FROM. The Class
// table is joined four times and needs its own alias each time, Cls1 to Cls4. load reads the
// results as ClassShortName1 to ClassShortName4, and a class that is not set arrives as an empty
// text, not NULL.
QString browseSelectOf(const QString &master)
{
    QString select = u"SELECT "_s + master
        + u".*, CurrShortName, GLDesc, GLShortName, SLDesc, SLShortName, AgentDesc, AgentShortName"_s;
    QString joins = u" FROM "_s + master + u" LEFT OUTER JOIN GeneralLedger ON "_s + master
        + u".GLCode = GeneralLedger.GLCode LEFT OUTER JOIN SubLedger ON "_s + master
        + u".SLCode = SubLedger.SLCode LEFT OUTER JOIN Agent ON "_s + master
        + u".AgentCode = Agent.AgentCode LEFT OUTER JOIN Currency ON "_s + master + u".CurrCode = Currency.CurrCode"_s;
    for (int i = 1; i <= 4; ++i) {
        const QString n = QString::number(i);
        select += u", COALESCE(Cls"_s + n + u".ClassShortName, '') AS ClassShortName"_s + n;
        joins += u" LEFT OUTER JOIN Class AS Cls"_s + n + u" ON "_s + master + u".ClassCode"_s + n + u" = Cls"_s + n
            + u".ClassCode"_s;
    }
    return select + joins;
}

// Positions and line numbers are kept as text but must be compared as numbers: as text "10" would
// sort before "9".
int lineOf(const QString &text)
{
    return leadingAmount(text).toString(0).toInt();
}

} // namespace

NoteKind::NoteKind(bool debit)
    : debitsParty(debit)
    , partySide(debit ? u"Dr"_s : u"Cr"_s)
    , settlesSide(debit ? u"Cr"_s : u"Dr"_s)
    , printSource(debit ? u"Debit Note"_s : u"Credit Note"_s)
    , totalLabel(debit ? u"Total Amt"_s : u"Total  Amt"_s)
    , scrollBarRows(debit ? 9 : 10)
    , whiteFixedCells(debit)
    , keptInTaxEdition(debit)
{
    // Must come first, since the browse query and the texts below are built from the masterTable
    // and name it provides.
    describedBy(debit ? pick::VoucherList::DebitNote : pick::VoucherList::CreditNote);
    amounts = { u"CurrAmt"_s, QString(), u"LocalAmt"_s, QString() };
    browseSelect = browseSelectOf(masterTable);
    copyNotFound = u"Selected "_s + name + u" not found."_s;
    narrationCaption = name + u" Narration"_s;
    // The note settles the party's bills once, at saving; the lines open no dialog.
    settlesLines = false;
    // A note's line may stand with no amount.
    lineAmountBlank.clear();
    checksDateOnDelete = false;
    dateLabel = u"Voucher Date."_s;
    rateLabel = u"Curr Rate"_s;
}

std::optional<Refusal> NoteKind::checkHeader(const Voucher &voucher) const
{
    // Trimmed, so a name of blanks alone counts as missing.
    if (voucher.ledger.trimmed().isEmpty())
        return Refusal { u"Party Name Cannot Left Blank."_s, SaveFocus::Party };
    return std::nullopt;
}

void NoteKind::writeMaster(db::Connection &company, const Voucher &voucher, const StoredDates &dates,
                           const EntrySettings &settings) const
{
    TypedNames names(company, settings.names);
    // The party lookup is tied to the party box, so that trouble with the name can be led back to
    // where it was typed. The sub-ledger and agent lookups carry no such place.
    const QVariant party
        = names.codeOrNull(NamedMaster::Ledger, voucher.ledger, TypedIn::box(SaveFocus::Party));
    const QVariant subLedger = names.codeOrNull(NamedMaster::SubLedger, voucher.subLedger);
    const QVariant agent = names.codeOrNull(NamedMaster::Agent, voucher.agent);
    const StoredCurrency currency = storedCurrency(company, voucher);
    const std::array<QVariant, 4> classes = names.classCodes(voucher.classText);
    company.execute(u"INSERT INTO "_s + masterTable
                        + u" (VNo, VDate, VMiti, VTime, GLCode, SLCode, AgentCode, CurrCode, CurrRate, ClassCode1, "
                          u"ClassCode2, ClassCode3, ClassCode4, Remarks, UserCode) "
                          u"VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"_s,
                    { voucher.vno, dates.day, dates.miti, dates.entered, party, subLedger, agent,
                      currency.code, currency.rate, classes[0], classes[1], classes[2], classes[3],
                      voucher.remarks });
}

// CurrAmt keeps the typed amount and LocalAmt its product with the voucher's rate: 100 at a rate
// of 1.6 is stored as 100 and 160. writeSettlements works out its rows with the same product, so
// the room it gives each line equals the local amount computed here. A change to the formula has
// to be made in both places.
void NoteKind::writeLine(db::Connection &company, const Voucher &voucher, const VoucherLine &line,
                         const EntrySettings &settings) const
{
    TypedNames names(company, settings.names);
    const TypedIn on = TypedIn::lineOf(line.sno, line.ledger);
    const QVariant ledger = names.codeOrNull(NamedMaster::Ledger, line.ledger, on);
    const QVariant subLedger = names.codeOrNull(NamedMaster::SubLedger, line.subLedger, on);
    company.execute(u"INSERT INTO "_s + detailsTable
                        + u" (VNo, SNo, GLCode, SLCode, CurrAmt, LocalAmt, Narration) VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
                    { voucher.vno, line.sno, ledger, subLedger, line.firstAmount.toVariant(),
                      (line.firstAmount * voucher.localRate()).toVariant(), line.narration });
}

// Builds the whole voucher itself and does not call the shared load. The header is read first
// because the queries for lines and settlements need its number.
Voucher NoteKind::load(db::Connection &company, const db::Rows::Row &master,
                       const EntrySettings &settings) const
{
    const bool byShortName = settings.names.ledgersByShortName;
    Voucher voucher;
    loadVoucherHeader(master, voucher, settings);
    voucher.ledger = master.text(byShortName ? u"GLShortName" : u"GLDesc");
    voucher.subLedger = master.text(byShortName ? u"SLShortName" : u"SLDesc");
    voucher.agent = master.text(u"AgentDesc");
    voucher.classText = pick::FormatClassCode(company, { master.text(u"ClassShortName1"),
                                                         master.text(u"ClassShortName2"),
                                                         master.text(u"ClassShortName3"),
                                                         master.text(u"ClassShortName4") });
    const db::Rows lines = company.select(
        u"SELECT Det.SNo, GL.GLDesc, GL.GLShortName, SL.SLDesc, SL.SLShortName, Det.CurrAmt, Det.Narration FROM "_s
            + detailsTable
            + u" AS Det LEFT OUTER JOIN GeneralLedger AS GL ON Det.GLCode = GL.GLCode "
              u"LEFT OUTER JOIN SubLedger AS SL ON Det.SLCode = SL.SLCode WHERE Det.VNo = ? ORDER BY Det.SNo"_s,
        { voucher.vno });
    int row = 0;
    for (const db::Rows::Row &line : lines) {
        VoucherLine shown;
        // Gaps in the stored numbers close up.
        shown.sno = ++row;
        // Columns are read by position in the select above: 1 and 2 are the ledger's description
        // and short name, 3 and 4 the sub-ledger's. Reordering that select means changing these
        // numbers.
        shown.ledger = line.text(byShortName ? 2 : 1);
        shown.subLedger = line.text(byShortName ? 4 : 3);
        // A stored amount that is zero or negative leaves the line's amount at its default.
        if (line.amount(5) > Amount {})
            shown.firstAmount = line.amount(5);
        shown.narration = line.text(6);
        voucher.lines << shown;
    }
    voucher.adjustments = readNoteSettlements(company, *this, voucher.vno);
    return voucher;
}

void NoteKind::writeSettlements(db::Connection &company, const Voucher &voucher,
                                const EntrySettings &settings) const
{
    const bool byShortName = settings.names.ledgersByShortName;
    // A copy, so that dropping stale entries leaves the caller's voucher as it was.
    AdjustmentSet settlements = voucher.adjustments;
    // The form offered the party's settlements at Ok: one whose bill another desk deleted,
    // renumbered or moved since is written, and refused by the save's weighing in words.
    dropStaleNoteSettlements(company, *this, voucher.ledger, settlements, byShortName, StaleBills::Refused);
    if (settlements.isEmpty() || voucher.lines.isEmpty())
        return;
    // One row per line in the voucher's order, holding the most that line can take in local
    // currency.
    QList<PartyRow> rows;
    const Amount rate = voucher.localRate();
    for (const VoucherLine &line : voucher.lines)
        rows << PartyRow { line.sno, line.firstAmount * rate };
    // Lives outside the loop because each settlement may take only what the earlier ones left on a
    // row.
    QList<Amount> used;
    AdjustmentSet pieces;
    int position = 0;
    for (const Adjustment &settlement : std::as_const(settlements)) {
        // A settlement of nothing is not written but keeps its place.
        ++position;
        if (settlement.Amt.isZero())
            continue;
        for (Adjustment piece : splitSettlement(settlement, rows, used)) {
            // All pieces of one settlement get the same position; VSno, set by the split, tells
            // their lines apart. Reading back depends on this shared number to join them.
            piece.Sno = QString::number(position);
            pieces << piece;
        }
    }
    const QString party = LookupFieldValue(company, voucher.ledger, u"GeneralLedger"_s, u"GLCode"_s,
                                           u"GLDesc"_s, u"GLShortName"_s, byShortName);
    writeAdjustments(company, pieces, party, settlesSide, source, voucher.vno, AdjustmentNumbering::AsInSet);
}

// The line asked about is ignored, since the answer is the same for the whole note. There is none
// when the party names no ledger or the note has no lines; writeSettlements likewise writes
// nothing without lines.
std::optional<SettledOn> NoteKind::settledOn(db::Connection &company, const Voucher &voucher, const QString &,
                                             const EntrySettings &settings) const
{
    const QString party = LookupFieldValue(company, voucher.ledger, u"GeneralLedger"_s, u"GLCode"_s, u"GLDesc"_s,
                                           u"GLShortName"_s, settings.names.ledgersByShortName);
    if (party.isEmpty() || voucher.lines.isEmpty())
        return std::nullopt;
    return SettledOn { party, settlesSide };
}

Voucher NoteKind::copy(const Voucher &original) const
{
    Voucher copied = copyOf(original);
    copied.classText.clear();
    return copied;
}

const NoteKind &debitNoteKind()
{
    // One object per sort of note, built at the first call and kept until the program ends, so
    // references to it stay valid.
    static const NoteKind kind(true);
    return kind;
}

const NoteKind &creditNoteKind()
{
    static const NoteKind kind(false);
    return kind;
}

AdjustmentSet readNoteSettlements(db::Connection &company, const NoteKind &kind, const QString &vno)
{
    // The rows in which the note stands on its party's side, in position order; the pieces
    // of one settlement share its position and its bill. They are stored under the note's
    // own key, however its number is given.
    const QString key = storedNumber(company, kind.masterTable, vno).value_or(masters::typedName(vno));
    AdjustmentSet pieces = readAdjustments(company, kind.source, key, kind.settlesSide);
    // A stable sort leaves pieces with the same position in the order they were read.
    std::stable_sort(pieces.begin(), pieces.end(),
                     [](const Adjustment &a, const Adjustment &b) { return lineOf(a.Sno) < lineOf(b.Sno); });
    AdjustmentSet settlements;
    for (const Adjustment &piece : std::as_const(pieces)) {
        const auto same = std::find_if(settlements.begin(), settlements.end(), [&](const Adjustment &s) {
            return lineOf(s.Sno) == lineOf(piece.Sno) && s.Source == piece.Source && s.Vno == piece.Vno
                && lineOf(s.RefSno) == lineOf(piece.RefSno);
        });
        if (same != settlements.end()) {
            same->Amt += piece.Amt;
            continue;
        }
        Adjustment settlement = piece;
        // The line of the first piece would be misleading for the joined amount, so it gives way
        // to the mark for the whole note.
        settlement.VSno = u"0"_s;
        settlements << settlement;
    }
    return settlements;
}

void dropStaleNoteSettlements(db::Connection &company, const NoteKind &kind, const QString &party,
                              AdjustmentSet &adjustments, bool ledgersByShortName, StaleBills stale)
{
    if (adjustments.isEmpty())
        return;
    const db::Rows ledger = company.select(u"SELECT GLCode FROM GeneralLedger WHERE "_s
                                               + ledgerNameColumn(ledgersByShortName) + u" = ?"_s,
                                           { masters::typedName(party) });
    // Stands before the test for a save, so a party that names no ledger loses its settlements in
    // both modes.
    if (ledger.isEmpty()) {
        adjustments.clear();
        return;
    }
    if (stale == StaleBills::Refused)
        return;
    const QString code = ledger.first().text(0);
    // Entries for which the test answers true are kept, and the list is changed in place.
    keepAdjustments(adjustments,
                    [&](const Adjustment &a) { return billStandsOn(company, code, kind.settlesSide, a); });
}

// Fills the rows from the top. With rows of 60 and 50, a settlement of 80 becomes 60 and 20. A
// following one of 40 finds row 1 full, takes the 30 left on row 2 and adds its last 10 there,
// giving one piece of 40. The pieces add up to the settlement, except that without rows there are
// none. A negative amount skips the loop and goes whole onto the last row.
AdjustmentSet splitSettlement(const Adjustment &settlement, const QList<PartyRow> &rows, QList<Amount> &used)
{
    AdjustmentSet pieces;
    if (rows.isEmpty())
        return pieces;
    // Lets the caller start with an empty list: missing entries are added as zero, and existing
    // ones keep what earlier settlements took.
    if (used.size() < rows.size())
        used.resize(rows.size());
    // Records the amount against the row and copies the settlement, changing only its line and
    // amount. The bill's own fields stay equal in every piece, which is what lets them be joined
    // later.
    const auto piece = [&](qsizetype row, const Amount &amount) {
        used[row] += amount;
        Adjustment p = settlement;
        p.VSno = QString::number(rows.at(row).sno);
        p.Amt = amount;
        pieces << p;
    };
    Amount left = settlement.Amt;
    for (qsizetype i = 0; i < rows.size() && left > Amount {}; ++i) {
        const Amount room = rows.at(i).local - used.at(i);
        // Room can be negative as well as zero, because the last row may already carry more than
        // its amount.
        if (room <= Amount {})
            continue;
        const Amount taken = left < room ? left : room;
        piece(i, taken);
        left -= taken;
    }
    if (!left.isZero()) {
        // More than the note's rows hold: the rest stays on the last row rather than being lost.
        const qsizetype last = rows.size() - 1;
        // Adds to the piece already on the last row, so that one settlement does not get two
        // pieces with the same position and line. The other branch serves a settlement that found
        // no room on the last row.
        if (!pieces.isEmpty() && pieces.last().VSno == QString::number(rows.at(last).sno)) {
            pieces.last().Amt += left;
            used[last] += left;
        } else {
            piece(last, left);
        }
    }
    return pieces;
}

pick::Query notePartyQuery(bool ledgersByShortName)
{
    // These categories repeat NotePartyCategories from the header and have to stay in step with
    // it.
    return ledgerListQuery(u"GeneralLedger WHERE Catagory IN ('Customer', 'Vendor', 'Customer/Vendor')"_s,
                           ledgersByShortName);
}

pick::Query noteLineQuery(bool ledgersByShortName)
{
    // The single category here has its counterpart in NoteLineCategories; parties and line ledgers
    // come from separate categories, so the two lists do not overlap.
    return ledgerListQuery(u"GeneralLedger WHERE Catagory = 'Others'"_s, ledgersByShortName);
}

} // namespace vantrel::vouchers
