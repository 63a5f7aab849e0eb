#pragma once

#include "reports/accounting/trialbalance.h"

#include <QtCore/QDate>
#include <QtCore/QString>

// The profit and loss account (the ledgers of the income and expenditure groups, with the
// net result carried to the balance sheet) and the balance sheet (the ledgers of the
// liabilities and assets groups), as on a date or for a period. Both read the posted
// rows with the temporary closing entries of the run: the closing stock when asked for,
// and, for the balance sheet, the net result, posted in a transaction that is always
// rolled back once the rows are read.
namespace vantrel::reports {

enum class StatementKind { ProfitAndLoss, BalanceSheet };

struct StatementParams
{
    StatementKind kind = StatementKind::ProfitAndLoss;
    bool periodic = false;
    // "Account Group/Sub Group", "Account Group/Ledger" or "Account Group/Sub Group/Ledger".
    BalanceLevel level = BalanceLevel::GroupLedger;
    QDate dateFrom;
    QDate dateTo;
    QString fromText;
    QString toText;
    QString toMiti; // the Miti the temporary rows bear
    bool closingStock = false;
    bool includeZero = false;
    QString amountFormat = QStringLiteral("0.00");
    int screenTwips = report::DesignScreenTwips;
};

// BuildProfitAndLossAsOn, BuildProfitAndLossPeriodic, BuildBalanceSheetAsOn and
// BuildBalanceSheetPeriodic: "Data not found." when no row is left.
void buildStatement(const StatementParams &params, db::Connection &company, report::ReportWriter &out);

inline report::ReportBuilder statement(StatementParams params)
{
    return [params = std::move(params)](db::Connection &company, report::ReportWriter &out) {
        buildStatement(params, company, out);
    };
}

} // namespace vantrel::reports
