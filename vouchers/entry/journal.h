#pragma once

#include "core/pick/picklist.h"
#include "vouchers/entry/voucherentry.h"

#include <QtCore/QStringList>

// The journal voucher ("JV"): lines that debit or credit any ledger, saved only when the
// two totals agree. Besides its kind: the balancing proposal of a fresh line, the rule on
// cash and bank book lines, and the ledger list of the lines.
namespace vantrel::vouchers {

const VoucherKind &journalKind();

// What a fresh line is offered once its ledger is typed: the amount that balances the
// voucher, on the side that is short. Equal totals propose nothing.
struct BalancingProposal
{
    enum class Side { None, Debit, Credit };
    Side side = Side::None;
    Amount amount;
};
// Nothing is proposed where the difference is more than one line keeps.
BalancingProposal balancingProposal(const AmountTotal &totalDebit, const AmountTotal &totalCredit);

// The ledger named is a cash or bank book.
bool isCashOrBankBook(db::Connection &company, const QString &ledgerName, bool ledgersByShortName);

// A journal holds at most two cash or bank book lines, never two on the same side. The
// refusal of `line` against the voucher's other lines (walked in row order), and where the
// user goes to mend it; nothing when the line may stand.
struct LineRefusal
{
    enum class Editor { Ledger, Debit, Credit };
    QString message;
    Editor editor = Editor::Ledger;
};
std::optional<LineRefusal> checkCashBankLines(db::Connection &company, const VoucherLine &line,
                                              const QList<VoucherLine> &others, bool ledgersByShortName);

// Every ledger, cash and bank books too, for the lines.
pick::Query journalLedgerQuery(bool ledgersByShortName);

// The ledger opening balance ("OB"), built like the journal: a typed number, a date before
// the company's start date, lines on balance-sheet ledgers only, debits and credits that
// need not agree. Its lines settle no bills, but the settlements other documents made
// against them stay attached through an edit.
const VoucherKind &openingBalanceKind();
// The account groups whose ledgers take opening balances.
inline const QStringList BalanceSheetGroups { QStringLiteral("Assets"), QStringLiteral("Liabilities") };
// The balance-sheet ledgers, for the opening balance's lines.
pick::Query balanceSheetLedgerQuery(bool ledgersByShortName);

// The budget: a typed number, any date of the calendar, lines of one amount on any ledger.
// Budgets are stored and read like the other vouchers but post nothing and settle nothing.
const VoucherKind &budgetKind();

// Reads a date box as a day of the calendar (a Miti through the day table when dates are
// not typed as AD dates), with no range: refused with `invalid` when it is none.
VoucherDate typedDate(db::Connection &local, const QString &text, const QString &invalid,
                      const DateSettings &dates);

} // namespace vantrel::vouchers
