/*
 * Describes three vouchers built on debit and credit lines: the journal, the ledger opening
 * balance and the budget. They share one way of writing the master row and differ in their texts,
 * date rules and in whether totals must agree or bills are settled. The base constructor sets the
 * common columns first and each concrete constructor then replaces what differs. The free
 * functions serve the form while lines are typed: they propose a balancing amount, limit cash and
 * bank book lines and supply ledger lists.
 */
#include "vouchers/entry/journal.h"

#include "core/calendar/dates.h"

using namespace Qt::StringLiterals;

namespace vantrel::vouchers {

namespace {

// A voucher whose lines each debit or credit one ledger (journal, ledger opening): the
// master row carries no ledger, the lines a debit and a credit column pair.
class DebitCreditKind : public VoucherKind
{
public:
    // One statement serves all three kinds, so each of their master tables must have these
    // columns. Values are bound by position and have to follow the column list; UserCode is always
    // written as 0.
    void writeMaster(db::Connection &company, const Voucher &voucher, const StoredDates &dates,
                     const EntrySettings &) const override
    {
        const StoredCurrency currency = storedCurrency(company, voucher);
        // The table name comes from the kind's fixed description.
        company.execute(u"INSERT INTO "_s + masterTable
                            + u" (VNo, VDate, VMiti, VTime, CurrCode, CurrRate, Remarks, UserCode) "
                              u"VALUES (?, ?, ?, ?, ?, ?, ?, 0)"_s,
                        { voucher.vno, dates.day, dates.miti, dates.entered, currency.code, currency.rate,
                          voucher.remarks });
    }

protected:
    // Runs before the constructor of the concrete kind, which may therefore overwrite any of these
    // values, as the budget does.
    DebitCreditKind()
    {
        amounts = { u"DrCurrAmt"_s, u"CrCurrAmt"_s, u"DrLocalAmt"_s, u"CrLocalAmt"_s };
        // A debit line settles the ledger's credit bills, a credit line its debit bills.
        firstAmountSettles = u"Cr"_s;
        secondAmountSettles = u"Dr"_s;
    }
};

class JournalKind final : public DebitCreditKind
{
public:
    JournalKind()
    {
        describedBy(pick::VoucherList::JournalVoucher);
        browseSelect = u"SELECT JournalMaster.*, CurrShortName FROM JournalMaster "
                       u"LEFT OUTER JOIN Currency ON JournalMaster.CurrCode = Currency.CurrCode"_s;
        copyNotFound = u"Selected Journal Voucher not found."_s;
        narrationCaption = u"Journal Voucher Narration"_s;
    }

    // Only a difference visible in the amount format stops the save. With a format of two
    // decimals, totals of 100.004 and 100.00 both read 100.00 and pass. Two zero totals are equal
    // as well, so this check does not catch an empty journal.
    std::optional<Refusal> check(const Voucher &voucher, const EntrySettings &settings) const override
    {
        // The totals are compared as the form shows them.
        const QString &format = settings.formats.amount;
        if (voucher.firstTotal().format(format) != voucher.secondTotal().format(format))
            return Refusal { u"Debit Amount And Credit Amount Must be Equal"_s, SaveFocus::Grid };
        return std::nullopt;
    }
};

class OpeningBalanceKind final : public DebitCreditKind
{
public:
    OpeningBalanceKind()
    {
        // Comes before the other assignments so that the texts and switches set below have the
        // last word.
        describedBy(pick::VoucherList::OpeningBalance);
        detailsName = u"Opening Balance Voucher"_s;
        numberLabel = u"Opening No."_s;
        dateLabel = u"Opening Bal  Date."_s;
        browseSelect = u"SELECT OpeningMaster.*, CurrShortName FROM OpeningMaster "
                       u"LEFT OUTER JOIN Currency ON OpeningMaster.CurrCode = Currency.CurrCode"_s;
        narrationCaption = u"Opening Balance Voucher Narration"_s;
        settlesLines = false;
        checksDateOnDelete = false;
    }

    // The day before the books begin, whatever the active range of entry says.
    VoucherDate readDate(db::Connection &local, const QString &text,
                         const EntrySettings &settings) const override
    {
        // An unreadable date is refused first, with its own message, before the range is looked
        // at.
        VoucherDate date = typedDate(local, text, u"Invalid Ledger Opening Balance Date."_s, settings.dates);
        const QDate start = settings.dates.companyStart;
        // The start day itself is already too late: with a start of 16 July, 15 July passes and 16
        // July is refused. When no valid start date is set there is no limit. The refusal carries
        // an empty day and Miti, so the rejected date does not travel on with it.
        if (!date.refusal && start.isValid() && date.day >= start)
            return { Refusal { u"Opening Balance Date Should Be Less Than Fisical Start Date"_s, SaveFocus::Date },
                     {},
                     {} };
        return date;
    }
};

class BudgetKind final : public DebitCreditKind
{
public:
    BudgetKind()
    {
        // Budgets have no Source code: nothing is posted or settled under one.
        describedBy(pick::VoucherList::BudgetEntry);
        caption = u"Budget Entry"_s;
        numberLabel = u"Budget No."_s;
        dateLabel = u"Budget Entry  Date."_s;
        // A budget line has one amount, so the second column of each pair is left blank.
        amounts = { u"CurrAmt"_s, {}, u"LocalAmt"_s, {} };
        // The base constructor has already set Cr and Dr here; they are cleared because a budget
        // has no bills on either side.
        firstAmountSettles.clear();
        secondAmountSettles.clear();
        browseSelect = u"SELECT BudgetMaster.*, CurrShortName FROM BudgetMaster "
                       u"LEFT OUTER JOIN Currency ON BudgetMaster.CurrCode = Currency.CurrCode"_s;
        narrationCaption = u"Budget Entry Narration"_s;
        lineAmountBlank = u"Budget Amount Cannot be Blank."_s;
        amountNotPositive = u"Budget Amount Cannot be Less than equal to Zero."_s;
        writesAdjustments = false;
        settlesLines = false;
        checksDateOnDelete = false;
    }

    // Any day of the calendar: a budget may lie outside the active range of entry.
    VoucherDate readDate(db::Connection &local, const QString &text,
                         const EntrySettings &settings) const override
    {
        return typedDate(local, text, u"Invalid Budget Entry Date."_s, settings.dates);
    }
};

} // namespace

// Callers tell success by an empty refusal; only then do the day and its Miti hold values. Range
// rules are left to the caller, as the opening balance does with the company's start date.
VoucherDate typedDate(db::Connection &local, const QString &text, const QString &invalid,
                      const DateSettings &dates)
{
    const TypedDay typed = ReadTypedDay(local, text, dates.adDates);
    if (!typed.day.isValid())
        return { Refusal { invalid, SaveFocus::Date }, {}, {} };
    return { std::nullopt, typed.day, typed.miti };
}

const VoucherKind &budgetKind()
{
    static const BudgetKind kind;
    return kind;
}

const VoucherKind &openingBalanceKind()
{
    static const OpeningBalanceKind kind;
    return kind;
}

pick::Query balanceSheetLedgerQuery(bool ledgersByShortName)
{
    // A ledger without a matching account group drops out of the join. The two group names repeat
    // BalanceSheetGroups from the header, so a change to one needs the same change to the other.
    return ledgerListQuery(u"GeneralLedger, AccountGroup WHERE GeneralLedger.GrpCode = AccountGroup.GrpCode "
                           u"AND PrimaryGrp IN ('Assets', 'Liabilities')"_s,
                           ledgersByShortName);
}

const VoucherKind &journalKind()
{
    static const JournalKind kind;
    return kind;
}

BalancingProposal balancingProposal(const AmountTotal &totalDebit, const AmountTotal &totalCredit)
{
    // The sign is dropped here, and the side is found by comparing the totals again below. Debits
    // of 500 against credits of 300 propose 200 on the credit side; the reverse proposes 200 on
    // the debit side.
    const AmountTotal difference = (totalDebit - totalCredit).abs();
    // Both cases return side None with a default amount. The size test has to come before value(),
    // which narrows the total to the amount of a single line.
    if (difference.isZero() || !difference.fitsColumn())
        return {};
    return { totalCredit < totalDebit ? BalancingProposal::Side::Credit : BalancingProposal::Side::Debit,
             difference.value() };
}

bool isCashOrBankBook(db::Connection &company, const QString &ledgerName, bool ledgersByShortName)
{
    return ledgerMeets(company, ledgerName, u"Catagory IN ('Bank Book', 'Cash Book')"_s, ledgersByShortName);
}

// Weighs one line against the rest; a line on any other sort of ledger passes at once. Say the
// line debits a cash book. A second book line that also debits is refused at the Debit editor,
// while one that credits is allowed. With two other book lines that both credit, neither clashes
// with this line's side, but the count reaches three and the refusal points at the ledger.
std::optional<LineRefusal> checkCashBankLines(db::Connection &company, const VoucherLine &line,
                                              const QList<VoucherLine> &others, bool ledgersByShortName)
{
    if (!isCashOrBankBook(company, line.ledger, ledgersByShortName))
        return std::nullopt;
    // Starts at one because the line being checked is itself a cash or bank book line.
    int count = 1;
    for (const VoucherLine &other : others) {
        // The list may still contain the line itself, which must not be counted against it. The
        // cheap tests stand first so that the book lookup, which goes to the database, is made
        // only for other lines that name a ledger.
        if (other.sno == line.sno || other.ledger.trimmed().isEmpty()
            || !isCashOrBankBook(company, other.ledger, ledgersByShortName))
            continue;
        if (!other.firstAmount.isZero() && !line.firstAmount.isZero())
            return LineRefusal { u"Multipal Cash or Bank Book with Debit Amount not allowed."_s,
                                 LineRefusal::Editor::Debit };
        if (!other.secondAmount.isZero() && !line.secondAmount.isZero())
            return LineRefusal { u"Multipal Cash or Bank Book with Credit Amount not allowed."_s,
                                 LineRefusal::Editor::Credit };
        // Counted after the side tests, so a clash of sides is reported in preference to the limit
        // of two. A line with no amount yet clashes with no side and is held by this limit alone.
        if (++count > 2)
            return LineRefusal { u"You cannot made journal of more than two Cash or Bank Book"_s,
                                 LineRefusal::Editor::Ledger };
    }
    return std::nullopt;
}

pick::Query journalLedgerQuery(bool ledgersByShortName)
{
    return ledgerListQuery(u"GeneralLedger"_s, ledgersByShortName);
}

} // namespace vantrel::vouchers
