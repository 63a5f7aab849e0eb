#pragma once

#include "reportwindow/formatting.h"
#include "reportwindow/pickfilters.h"
#include "reportwindow/report.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <array>

// The reports that list postings voucher by voucher: the day book (every Source, by date
// and voucher, with voucher, day and grand totals), the journal voucher register (journal
// vouchers, or every Source with the posting details) and the opening detail (the opening
// balance vouchers line by line, read from their own tables).
namespace vantrel::reports {

enum class DayBookKind { DayBook, JournalVoucher, OpeningDetail };

struct DayBookParams
{
    DayBookKind kind = DayBookKind::DayBook;
    QDate dateFrom;
    QDate dateTo;
    // The date boxes' texts, for the heading line.
    QString fromText;
    QString toText;
    // The currency chosen; empty (or "Local") for local amounts.
    QString currency;
    bool dateMiti = false; // the other calendar in the date column
    bool narration = false; // "Narration"; "Posting Details" in the register
    bool remarks = false;
    bool subLedger = false; // sub ledger rows, lines kept apart by sub ledger
    bool byClass = false; // lines kept apart by analysis class
    // The class clauses of F3, appended in segment order.
    std::array<report::SqlFilter, 4> classFilters;
    // The opening detail's picked ledgers; empty: every ledger.
    report::ValueList ledgers;
    bool adDates = true;
    QString amountFormat = QStringLiteral("0.00");
    int screenTwips = report::DesignScreenTwips;
};

// BuildDayBook, BuildJournalVoucherRegister and BuildOpeningDetail, by `params.kind`:
// "Record not Found." when nothing is listed. The day book and the register read the
// period's postings, a voucher's together, which the builder nets: a voucher's postings on
// one ledger with the same narration and remarks (and, when asked, sub ledger and classes)
// make one line of their net. The opening detail's lines are not netted ("DrAmt", "CrAmt").
void buildDayBook(const DayBookParams &params, db::Connection &company, report::ReportWriter &out);

inline report::ReportBuilder dayBook(DayBookParams params)
{
    return [params = std::move(params)](db::Connection &company, report::ReportWriter &out) {
        buildDayBook(params, company, out);
    };
}

} // namespace vantrel::reports
