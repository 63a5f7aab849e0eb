#pragma once

#include "core/entry/amount.h"
#include "core/entry/checks.h"
#include "core/entry/entryroutines.h"
#include "core/entry/recordmode.h"
#include "core/entry/recordstamps.h"
#include "core/entry/saveoutcome.h"
#include "core/pick/documentlists.h"
#include "core/pick/picklist.h"
#include "core/session/settings.h"
#include "platform/db/connection.h"
#include "platform/db/decimal.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>
#include <optional>

// The voucher entry frame without its window: what a voucher on the screen is, the kinds
// of voucher described once each, and the save, delete and load every kind shares. The
// forms gather the screen into a `Voucher`, ask the frame's checks and questions, and hand
// it to `saveVoucher`, which writes it in one unit of work. The company's settings travel
// with each call as an `EntrySettings` the form fills: how ledgers are named, how dates
// are typed and which they may be, the amount format and the cash balance rule.
namespace vantrel::vouchers {

// A number typed into a box or a grid cell, read as everywhere (core/entry/amount.h).
using vantrel::leadingAmount;

// One line of the grid: the names as the user typed them (ledger and sub ledger by short
// name or description as LedgerStName says, the agent by description, the class text
// "A|B") and its two amount columns (cash/bank: receipt and payment; journal: debit and
// credit), in the voucher's currency.
struct VoucherLine
{
    int sno = 0; // the grid row
    QString ledger;
    QString subLedger;
    QString agent;
    QString classText;
    Amount firstAmount;
    Amount secondAmount;
    QString narration;
};

// The header and lines of one voucher as the screen holds them.
struct Voucher
{
    QString vno;
    QString date; // the date box's text: "dd/mm/yyyy", or a Miti when DateMode is not "D"
    QString type; // cash/bank: "Payment" or "Receipt"
    QString ledger; // the header ledger (cash/bank book, a note's party), named as the lines are
    QString subLedger; // a note's party: its sub ledger, agent (by description) and class text
    QString agent;
    QString classText;
    QString chqNo;
    QString chqDate; // empty when the cheque date box holds only its mask
    QString currency; // short name
    QString rate; // the rate box's text
    QString remarks;
    QList<VoucherLine> lines; // only the rows whose Particulars is not empty
    AdjustmentSet adjustments;
    QTime time; // loaded: the stored entry time, which an edit keeps
    QString stamp; // loaded: the stamp its last save left (core/entry/recordstamps.h)
    // Loaded: the settlements as they were read, beside `adjustments` as the form has them
    // now. Settlements other vouchers saved or took back meanwhile are told apart by it.
    AdjustmentSet loadedAdjustments;

    // The rate the local amounts are figured with: the rate box, 1 when it is not above 0.
    Amount localRate() const;
    // The sums of the lines' amounts, as wide as a total must be.
    AmountTotal firstTotal() const;
    AmountTotal secondTotal() const;
};

// The dates of a voucher as its master row stores them: the voucher's day and Miti, the
// cheque's (invalid and empty without a cheque date), and the time of entry.
struct StoredDates
{
    QDate day;
    QString miti;
    QDate chequeDay;
    QString chequeMiti;
    QDateTime entered;
};

// The date box read as the save stores it: the AD day and its Miti, or the refusal.
struct VoucherDate
{
    std::optional<Refusal> refusal;
    QDate day;
    QString miti;
};

// The two amount columns of a kind's lines, in the voucher's currency and in local
// currency (cash/bank: RecCurrAmt, PayCurrAmt, RecLocalAmt, PayLocalAmt). A kind of one
// amount (the budget) leaves the second pair empty.
struct AmountColumns
{
    QString firstCurrency, secondCurrency, firstLocal, secondLocal;
};

// One kind of voucher described once: its names, tables, browse query, texts and the
// statements that only it has. The frame (form and save) does the rest.
class VoucherKind
{
public:
    virtual ~VoucherKind();

    QString form; // "FrmCashBank"
    QString source; // "CB"
    QString name; // "Cash/Bank Voucher": captions and messages
    QString masterTable;
    QString detailsTable;
    AmountColumns amounts; // the two amount columns of the details table
    // The side of the bills ("Dr" or "Cr") a line with a first amount settles, and one with
    // a second amount.
    QString firstAmountSettles;
    QString secondAmountSettles;
    // The master columns plus CurrShortName, GLDesc and GLShortName, without its order.
    QString browseSelect;
    QString copyWord; // "CashBookCopy"
    QString copyNotFound; // "Selected Cash Bank not found."
    QString narrationCaption; // "Cash/Bank Voucher Narration"
    pick::VoucherList voucherList = pick::VoucherList::CashBankVoucher; // the number box's list
    bool writesAdjustments = true;
    // The lines open the adjustment dialog (a kind may keep others' settlements of its
    // lines without settling bills itself).
    bool settlesLines = true;
    bool posts = true;
    bool numbered = true;
    // A delete weighs the date too (a voucher of a closed period is not deleted).
    bool checksDateOnDelete = true;
    // The word of the empty-voucher message when it is not the kind's name.
    QString detailsName;
    // The labels of the number and date boxes.
    QString numberLabel = QStringLiteral("Voucher No.");
    QString dateLabel = QStringLiteral("Voucher Date");
    QString rateLabel = QStringLiteral("Currency  Rate");
    // The browse caption when it is not the name followed by " Entry".
    QString caption;
    // A line finished without an amount.
    QString lineAmountBlank = QStringLiteral("Both Debit and Credit Amount Cannot be Blank.");
    // A kind of one amount: the amount editor is not left with an amount of 0 or less.
    QString amountNotPositive;

    // The browse query and the one that finds a number (bound: one parameter).
    QString browseQuery() const { return browseSelect + QStringLiteral(" ORDER BY VNo"); }
    QString numberQuery() const;

    QString browseCaption() const { return caption.isEmpty() ? name + QStringLiteral(" Entry") : caption; }
    QString detailsBlank() const
    {
        return (detailsName.isEmpty() ? name : detailsName) + QStringLiteral(" Details Cannot Left Blank.");
    }
    QString numberBlank() const { return name + QStringLiteral(" Number Cannot be Blank."); }
    QString numberMissing() const { return name + QStringLiteral(" Number Not Exists."); }
    QString numberDuplicate() const { return name + QStringLiteral(" Number Cannot be Duplicate."); }

    // Reads the date box: refused with the date check's message, else the AD day and its
    // Miti. The active range of entry unless the kind has a rule of its own.
    virtual VoucherDate readDate(db::Connection &local, const QString &text,
                                 const EntrySettings &settings) const;
    // The kind's own refusals before anything is written (the totals of a cash/bank
    // voucher); not run in DELETE.
    virtual std::optional<Refusal> check(const Voucher &voucher, const EntrySettings &settings) const;
    // The kind's refusal of its header, before the lines are looked at, in every mode (a
    // note without a party).
    virtual std::optional<Refusal> checkHeader(const Voucher &voucher) const;
    // The question or stop the kind meets before a save of `mode` (the cash balance).
    virtual CheckAnswer question(db::Connection &company, const Voucher &voucher, RecordMode mode,
                                 const EntrySettings &settings) const;
    // The side a line's bills are settled on ("Dr" or "Cr"), or empty: none. The side its
    // amount settles, unless the kind says otherwise.
    virtual QString adjustmentSide(const VoucherLine &line) const;

    // Writes the master row and the lines' rows; the stored rows are gone already. A line
    // is written by `writeVoucherLine` into the details table unless the kind says otherwise.
    virtual void writeMaster(db::Connection &company, const Voucher &voucher, const StoredDates &dates,
                             const EntrySettings &settings) const = 0;
    virtual void writeLine(db::Connection &company, const Voucher &voucher, const VoucherLine &line,
                           const EntrySettings &settings) const;
    // The voucher of one row of the browse or number query, lines and settlements with it:
    // the shared header and the lines (with their settlements when the kind writes them);
    // a kind with more in its master row adds that.
    virtual Voucher load(db::Connection &company, const db::Rows::Row &master,
                         const EntrySettings &settings) const;
    // Writes the voucher's settlements after its lines (`voucher.vno` is the number saved
    // under): each line's own, with the side its amount settles, unless the kind settles
    // otherwise.
    virtual void writeSettlements(db::Connection &company, const Voucher &voucher,
                                  const EntrySettings &settings) const;
    // The voucher to save as a copy of `original` (`copyOf`, unless the kind copies less).
    virtual Voucher copy(const Voucher &original) const;
    // Where `writeSettlements` writes a settlement of the line `line` ("0": the voucher's
    // party): the line's ledger and the side its amount settles, unless the kind settles
    // otherwise; none when no such line settles.
    virtual std::optional<SettledOn> settledOn(db::Connection &company, const Voucher &voucher, const QString &line,
                                               const EntrySettings &settings) const;

protected:
    // Takes the Source, name, tables, copy mode, postings and numbering from the kind's
    // row of the catalogue (core/catalogue/catalogue.h), the one whose number box lists `list`.
    void describedBy(pick::VoucherList list);
};

// The ledger helpers take `ledgersByShortName`, the company's LedgerStName: ledgers are
// typed, found and listed by short name instead of description.
//
// The GeneralLedger column ledgers are typed by (GLShortName or GLDesc) and the other one.
QString ledgerNameColumn(bool ledgersByShortName);
QString ledgerOtherColumn(bool ledgersByShortName);
// The ledger named (as ledgers are typed) exists and meets `condition`, a fixed SQL text
// on GeneralLedger's columns.
bool ledgerMeets(db::Connection &company, const QString &ledgerName, const QString &condition,
                 bool ledgersByShortName);
// A ledger list for the pick lists: name, other name and Catagory of the ledgers `fromWhere`
// selects (fixed SQL text after "FROM", with `params` bound), ordered by name.
pick::Query ledgerListQuery(const QString &fromWhere, bool ledgersByShortName,
                            const QVariantList &params = {});

// The CurrCode and CurrRate of a master row: the code of the voucher's currency and its
// rate, or Null and 0 without a currency. A currency no longer found refuses the save
// (UnknownName, core/entry/typednames.h), as does any name `writeVoucherLine` meets.
struct StoredCurrency
{
    QVariant code;
    QVariant rate;
};
StoredCurrency storedCurrency(db::Connection &company, const Voucher &voucher);
// The refusal of a voucher in a currency other than the company's own without a rate (the
// box empty or 0), sent to the rate box; none otherwise. An unknown currency throws
// UnknownName, as its save does.
std::optional<Refusal> checkCurrencyRate(db::Connection &company, const Voucher &voucher);

// What the kinds' statements share. `table` and `columns` come from a kind's fixed
// description. A line's details row: the codes of the names typed, the class values, the
// two amounts and their local values, the narration.
void writeVoucherLine(db::Connection &company, const QString &table, const AmountColumns &columns,
                      const Voucher &voucher, const VoucherLine &line, const EntrySettings &settings);
// The number, date, entry time, currency, rate and remarks of a master row.
void loadVoucherHeader(const db::Rows::Row &master, Voucher &voucher, const EntrySettings &settings);
// The lines of `voucher.vno` in row order, each renumbered to its grid row; with
// `settlements` the stored settlements of `source` follow their lines.
void loadVoucherLines(db::Connection &company, const QString &table, const AmountColumns &columns,
                      const QString &source, bool settlements, Voucher &voucher,
                      const EntrySettings &settings);

// The cash/bank voucher ("CB").
const VoucherKind &cashBankKind();
// The kind of a form ("FrmCashBank"), or nullptr.
const VoucherKind *findVoucherKind(const QString &form);

// Reads a date box by the active range of entry: refused (with the date check's message)
// when the text is no day of the calendar or lies outside the range.
VoucherDate readVoucherDate(db::Connection &local, const QString &text, const DateSettings &dates,
                            SaveFocus focus = SaveFocus::Date);

// The checks of OK before any question and before the unit of work: the first line, the
// entry date against the active range (every mode: a voucher of a closed period is
// neither saved nor deleted), then, outside DELETE, the kind's own.
std::optional<Refusal> checkVoucher(db::Connection &local, const VoucherKind &kind, const Voucher &voucher,
                                    RecordMode mode, const EntrySettings &settings);

// Drops the settlements of a line that would be written stale: all of them when its
// ledger does not keep bill-by-bill adjustment (`DocumentAdj` '1') or the line settles
// nothing; otherwise, while the line is entered, those whose bill is no longer posted on its
// ledger and side (`billStandsOn`: the line changed ledger or side since its settlements were
// chosen, or the bill changed meanwhile). A save (`StaleBills::Refused`) keeps those, for its
// weighing to refuse in words. While the line is entered, one of those the books hold for the
// stored voucher `stored` (`settlementStored`) is not lost: it goes to `away`, for the form to
// keep out of the line's dialog and hand to the save, which refuses the move in words.
void dropStaleAdjustments(db::Connection &company, AdjustmentSet &adjustments, const VoucherLine &line,
                          const QString &side, bool ledgersByShortName, StaleBills stale = StaleBills::Dropped,
                          const std::optional<StoredSettler> &stored = std::nullopt, AdjustmentSet *away = nullptr);

// How the number of a new voucher is found at save.
struct Numbering
{
    // The number box was closed by an automatic scheme: the number is taken at save.
    bool takeAtSave = false;
    QString scheme;
};

// Saves (NEW, EDIT) or deletes (DELETE) a voucher in one unit of work on the company
// connection: its stored settlements, lines and master row go, then (outside DELETE) the
// master row, each line and that line's settlements are written, and the ledger postings
// rebuilt. In NEW on an automatic scheme the number is taken inside the unit. Questions
// are the caller's, asked before. A saved voucher gives the number it was saved (or deleted)
// under. A date out of range or a numbering with no number left is refused; any failure
// rolls everything back and is given as Failed, a local amount that no column keeps as
// refused.
SaveOutcome saveVoucher(db::Connection &company, db::Connection &local, const VoucherKind &kind,
                        const Voucher &voucher, RecordMode mode, const EntrySettings &settings,
                        const Numbering &numbering = {});

// The voucher of a number, with the stamp it carries, or nothing when none is stored under it.
std::optional<Voucher> findVoucher(db::Connection &company, const VoucherKind &kind, const QString &vno,
                                   const EntrySettings &settings);

// The record a voucher's saves address: its master row, by its number.
stamps::StoredRecord storedVoucher(const VoucherKind &kind, const QString &vno);

// The voucher to save as a copy of `source`: its date, header, lines and narrations, but
// none of its settlements, which stay with the voucher that made them.
Voucher copyOf(const Voucher &source);

// The line's ledger keeps bill-by-bill adjustment: a cash/bank or journal line may not
// name it twice.
bool keepsBillByBill(db::Connection &company, const QString &ledgerName, bool ledgersByShortName);

} // namespace vantrel::vouchers
