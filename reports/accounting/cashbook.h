#pragma once

#include "reportwindow/formatting.h"
#include "reportwindow/report.h"

#include <QtCore/QDate>
#include <QtCore/QString>

// The reports on one cash or bank ledger: the cash/bank book (the balance brought forward,
// every receipt and payment with its counter ledger and a running balance, day totals and
// the balance carried to the next day), its summary (receipts, payments and balance per
// day) and the cash flow (money in and out per counter ledger).
namespace vantrel::reports {

enum class CashBookKind { Book, Summary, Flow };

struct CashBookParams
{
    CashBookKind kind = CashBookKind::Book;
    // The cash or bank ledger's description as typed.
    QString ledger;
    QDate dateFrom;
    QDate dateTo;
    QString fromText;
    QString toText;
    // The currency chosen; empty (or "Local") for local amounts. The cash flow is local.
    QString currency;
    bool dateMiti = false;
    bool narration = false; // "Cheque No/Narration": cheque, narration and remark rows
    bool subLedger = false;
    bool adDates = true;
    QString amountFormat = QStringLiteral("0.00");
    int screenTwips = report::DesignScreenTwips;
};

// BuildCashBankBook, BuildCashBankBookSummary and BuildCashFlow, by `params.kind`:
// "Record not Found." when the period has nothing to show and the ledger opens at zero
// (also for a text that names no ledger).
void buildCashBook(const CashBookParams &params, db::Connection &company, report::ReportWriter &out);

inline report::ReportBuilder cashBook(CashBookParams params)
{
    return [params = std::move(params)](db::Connection &company, report::ReportWriter &out) {
        buildCashBook(params, company, out);
    };
}

} // namespace vantrel::reports
