#pragma once

#include "reportwindow/formatting.h"
#include "reportwindow/pickfilters.h"
#include "reportwindow/report.h"

#include <QtCore/QDate>
#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

// The multi-company ledger statement: the merged ledgers of the ledger mapping, each
// gathering one or more ledgers of several companies' books, as one statement, detail or
// summary, consolidated or company by company.
//
// The other companies' books are read through the connection layer (an attached file on
// SQLite, the company's schema on PostgreSQL) within the statement itself: nothing is
// created in any database, so two desks running it at once each read their own answer.
namespace vantrel::reports {

struct MultiCompanyParams
{
    bool companyWise = false; // "Company Wise"; otherwise "Consolidated"
    // The merged ledgers picked; empty: every merged ledger.
    report::ValueList mergedLedgers;
    // The companies the mapping names for those ledgers (mappedCompanies); those whose
    // books are not on the server are left out.
    QStringList companies;
    // The companies' descriptions by their initials in upper case (the system database's
    // CompanyMaster), for the company rows.
    QHash<QString, QString> companyNames;
    // Amounts of one currency's postings only, in that currency; otherwise local amounts.
    bool foreignCurrency = false;
    QString currencyCode;
    bool otherCalendar = false; // detail: dates in the other calendar
    bool remarks = false; // detail: narration and remark rows
    QDate dateFrom;
    QDate dateTo;
    QString header;
    QString subHeader; // "In <currency>" of the detail
    bool adDates = true;
    QString amountFormat = QStringLiteral("0.00");
    int screenTwips = report::DesignScreenTwips;
};

// The initials of the companies the mapping names for `mergedLedgers` (all of its
// companies for an empty list), in order; empty when the mapping has none.
QStringList mappedCompanies(db::Connection &company, const report::ValueList &mergedLedgers);

// BuildMultiCompanyStatement and BuildMultiCompanyStatementSummary; "Record not Found."
// when nothing matches.
void buildMultiCompanyStatement(const MultiCompanyParams &params, db::Connection &company,
                                report::ReportWriter &out);
void buildMultiCompanyStatementSummary(const MultiCompanyParams &params, db::Connection &company,
                                       report::ReportWriter &out);

inline report::ReportBuilder multiCompanyStatement(MultiCompanyParams params, bool summary)
{
    return [params = std::move(params), summary](db::Connection &company, report::ReportWriter &out) {
        if (summary)
            buildMultiCompanyStatementSummary(params, company, out);
        else
            buildMultiCompanyStatement(params, company, out);
    };
}

} // namespace vantrel::reports
