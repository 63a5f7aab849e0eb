#pragma once

#include "reportwindow/formatting.h"
#include "reportwindow/pickfilters.h"
#include "reportwindow/report.h"

#include <QtCore/QDate>
#include <QtCore/QString>

// The ledger statements of one company: the detail statement (each ledger's opening
// balance, its lines of the period with a running balance, and totals per ledger, group
// and report) and the summary (one row per ledger with its opening, debits, credits and
// closing balance), arranged by ledger, account group or sub group, agent, area, or sub
// ledger.
namespace vantrel::reports {

struct LedgerStatementParams
{
    QString openFor; // "General Ledger", "Customer Ledger", "Vendor Ledger" or "Sub Ledger"
    // The arrangement: "Ledger", "Customer", "Vendor", "Account Group", "Account Sub Group",
    // "Agent", "Area", "Ledger Wise" or "Sub Ledger".
    QString sortOn;
    // Amounts of one currency's postings only, in that currency (its code; an unknown
    // currency selects nothing); otherwise the local amounts of every posting.
    bool foreignCurrency = false;
    QString currencyCode;
    // The options of the detail statement.
    bool itemDetail = false; // the items of sales and purchase invoices and returns
    bool classes = false; // lines of other classes are lines of their own
    bool otherCalendar = false; // dates in the calendar other than the one typed in
    bool remarks = false; // narration and remark rows
    bool subLedgerRows = false; // a sub ledger row under each line that has one
    // With "Agent": the agent of each posting instead of the ledger's own.
    bool documentAgent = false;
    report::LedgerFilterLists lists;
    QDate dateFrom;
    QDate dateTo;
    // The heading lines: the period as typed, and the currency ("In US Dollar") or empty.
    QString header;
    QString subHeader;
    bool adDates = true; // DateMode "D"
    QString amountFormat = QStringLiteral("0.00");
    int screenTwips = report::DesignScreenTwips;
};

// ReportFilterClause: the ledgers of the statement's kind, narrowed by the picked lists.
report::SqlFilter ledgerStatementFilter(const LedgerStatementParams &params);

// The title of the window ("General Ledger (Account Group Wise)").
QString ledgerStatementTitle(const LedgerStatementParams &params);

// BuildLedgerStatement: the detail statement; "Record not Found." when nothing matches.
// With the item detail it reads the invoices' lines on a connection of its own, since the
// statement's rows are streamed on `company`.
void buildLedgerStatement(const LedgerStatementParams &params, db::Connection &company,
                          report::ReportWriter &out);

// BuildLedgerStatementSummary: one row per ledger (or sub ledger); "Record not Found.".
void buildLedgerStatementSummary(const LedgerStatementParams &params, db::Connection &company,
                                 report::ReportWriter &out);

inline report::ReportBuilder ledgerStatement(LedgerStatementParams params)
{
    return [params = std::move(params)](db::Connection &company, report::ReportWriter &out) {
        buildLedgerStatement(params, company, out);
    };
}

inline report::ReportBuilder ledgerStatementSummary(LedgerStatementParams params)
{
    return [params = std::move(params)](db::Connection &company, report::ReportWriter &out) {
        buildLedgerStatementSummary(params, company, out);
    };
}

} // namespace vantrel::reports
