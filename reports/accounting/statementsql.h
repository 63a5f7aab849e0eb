#pragma once

#include "reports/accounting/ledgerstatement.h"
#include "reportwindow/reportcolumns.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <vector>

// What the detail and the summary ledger statements share of their statements: the
// arrangement, the tables it joins and the columns it groups by.
namespace vantrel::reports::statementsql {

enum class Arrangement {
    Ledger, // "Ledger", "Customer", "Vendor": ledgers alone
    AccountGroup,
    AccountSubGroup,
    Agent,
    Area,
    LedgerWise, // ledgers, and their sub ledgers within each
    SubLedger, // sub ledgers alone, across ledgers
};

Arrangement arrangementOf(const QString &sortOn);
bool isGroupArrangement(Arrangement arrangement);
bool isSubLedgerArrangement(Arrangement arrangement);

// A column of the arrangement's headings: the name it is read and ordered by, its select
// expression (a record without the dimension takes the placeholder "No Group" and the
// like) and the column grouped by.
struct KeyColumn
{
    QString name;
    QString select;
    QString groupBy;
};

// The heading dimensions outside the ledger, outermost first: the group and sub group,
// the agent, or the area.
QList<KeyColumn> outerKeys(const LedgerStatementParams &params);

// The sub ledger of the sub ledger arrangements, with "No SubLedger" for postings without.
extern const QString SubLedgerKey;

// " FROM ACTransaction PU" with the ledger and the tables the arrangement reads.
QString fromClause(const LedgerStatementParams &params, bool withSubLedger);
// The joins of the tables the arrangement reads through the ledger alone (its own agent,
// area, group and sub group), after GeneralLedger.
QString ledgerJoins(const LedgerStatementParams &params);

// The conditions every part of a statement shares after its dates: the currency and
// ReportFilterClause.
report::SqlFilter sharedConditions(const LedgerStatementParams &params);

// Which heading levels end after a record with headings `keys`: a level ends when it or
// any level outside it changes in the next record, or when there is none.
std::vector<bool> levelsEnding(const QStringList &keys, const QStringList *next);

// The label of the outermost heading's total: "A/C Group Total  ", "Agent Total  " or
// "Area Total  ".
QString outerTotalLabel(Arrangement arrangement);

// The seven columns of a detail statement (the single and the multi-company one); the
// source stays hidden, the particulars name the document.
inline constexpr report::ReportColumns DetailColumns({
    { u"Date", 1250 },
    { u"Source", 0 },
    { u"Voucher No", 1300 },
    { u"Particulars", 5000 },
    { u"Dr Amount", 1300, report::Right },
    { u"Cr Amount", 1300, report::Right },
    { u"Balance", 1300, report::Right },
});
inline constexpr int DetailDate = DetailColumns[u"Date"];
inline constexpr int DetailSource = DetailColumns[u"Source"];
inline constexpr int DetailVoucherNo = DetailColumns[u"Voucher No"];
inline constexpr int DetailParticulars = DetailColumns[u"Particulars"];
inline constexpr int DetailDr = DetailColumns[u"Dr Amount"];
inline constexpr int DetailCr = DetailColumns[u"Cr Amount"];
inline constexpr int DetailBalance = DetailColumns[u"Balance"];

// The sums of a statement's levels: the opening, the debits and the credits, each summed
// unrounded (the detail, the summary and the multi-company statements).
using Totals = report::GroupTotals<3>;
using Sums = Totals::Amounts;
enum SumOf { SumOpening, SumDebit, SumCredit };

inline Amount balanceOf(const Sums &sums)
{
    return sums[SumOpening] + sums[SumDebit] - sums[SumCredit];
}

// The posted amounts the statement adds: local, or the chosen currency's.
QString debitColumn(const LedgerStatementParams &params);
QString creditColumn(const LedgerStatementParams &params);

// The dates of a period end at the start of the day after its last.
QDate dayAfter(const QDate &day);
// The first day no part of a statement reads: the day after the period, or the period's
// start when it ends before it starts (the openings are still read).
QDate firstDayNotRead(const QDate &from, const QDate &to);

} // namespace vantrel::reports::statementsql
