#pragma once

#include "reportwindow/formatting.h"
#include "reportwindow/pickfilters.h"
#include "reportwindow/report.h"

#include <QtCore/QDate>
#include <QtCore/QString>

// The ledger listing: the general ledgers, the customers or the vendors as a list, with
// their opening and closing balances and, for parties, their credit terms and contact
// details, sorted and headed by ledger, group, sub group, area or agent.
namespace vantrel::reports {

// The optional columns, as the form's check boxes tick them.
struct LedgerListingColumns
{
    bool opening = false;
    bool closing = false;
    bool creditInfo = false;
    bool address = false;
    bool state = false;
    bool country = false;
    bool phone = false;
    bool mobile = false;
    bool fax = false;
    bool email = false;
    bool panNo = false;
    bool contactPerson = false;
};

struct LedgerListingParams
{
    QString openFor; // "General Ledger", "Customer" or "Vendor"
    QString sortOn; // "Ledger", "Account Group", "Account Sub Group", "Customer", "Vendor", "Area", "Agent"
    LedgerListingColumns show;
    report::LedgerFilterLists lists;
    // Postings dated before it (or undated) make the opening balance.
    QDate companyStartDate;
    QString amountFormat = QStringLiteral("0.00");
    int screenTwips = report::DesignScreenTwips;
};

// ReportFilterClause: the ledgers of the listing's kind, narrowed by the picked lists.
report::SqlFilter ledgerListingFilter(const LedgerListingParams &params);

// The listing's one statement with its bound values, in the order of the sort.
report::SqlFilter ledgerListingStatement(const LedgerListingParams &params);

// The report title ("Customer List (Area Wise)").
QString ledgerListingTitle(const LedgerListingParams &params);

// BuildLedgerListing: one statement, its rows streamed into the grid with the headings and
// total rows of the sort; "Record not Found." when no ledger matches.
void buildLedgerListing(const LedgerListingParams &params, db::Connection &company, report::ReportWriter &out);

inline report::ReportBuilder ledgerListing(LedgerListingParams params)
{
    return [params = std::move(params)](db::Connection &company, report::ReportWriter &out) {
        buildLedgerListing(params, company, out);
    };
}

} // namespace vantrel::reports
