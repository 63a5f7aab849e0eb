#pragma once

#include "reportwindow/formatting.h"
#include "reportwindow/report.h"

#include <QtCore/QDate>
#include <QtCore/QString>

// The trial balance: the balance of every ledger, or of every account group, sub group,
// or group and ledger, from the posted rows, as on a date, for a period (opening, the
// period's debits and credits, the closing balance) or as the opening trial balance at
// the company's start date.
namespace vantrel::reports {

enum class TrialBalanceKind { AsOn, Periodically, Opening };

// The levels of "Balance Of", in the order the form lists them.
enum class BalanceLevel { Group, GroupSubGroup, GroupLedger, GroupSubGroupLedger, Ledger };
// "Account Group", ..., "Ledger".
QString balanceLevelText(BalanceLevel level);

struct TrialBalanceParams
{
    TrialBalanceKind kind = TrialBalanceKind::AsOn;
    BalanceLevel level = BalanceLevel::Ledger;
    QDate dateFrom;
    QDate dateTo;
    QDate companyStartDate; // the as-on date of the opening trial balance
    QString fromText;
    QString toText;
    QString startText; // the company's start date as the date boxes show dates
    // Customers and vendors folded into the debtors and creditors control ledgers (the
    // as-on and opening trial balances by ledger only).
    bool combine = false;
    bool includeZero = false;
    QString amountFormat = QStringLiteral("0.00");
    int screenTwips = report::DesignScreenTwips;
};

// BuildTrialBalanceAsOn (as on and opening) and BuildTrialBalancePeriodic: "Data not
// found." when no row is left.
void buildTrialBalance(const TrialBalanceParams &params, db::Connection &company, report::ReportWriter &out);

inline report::ReportBuilder trialBalance(TrialBalanceParams params)
{
    return [params = std::move(params)](db::Connection &company, report::ReportWriter &out) {
        buildTrialBalance(params, company, out);
    };
}

} // namespace vantrel::reports
