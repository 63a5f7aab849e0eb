#pragma once

#include "reportwindow/formatting.h"
#include "reportwindow/report.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>

// What the day books, the cash and bank books and the statements write alike: the date
// cell in the calendar asked for, the narration and remark rows under a line, total rows,
// amounts as shown and the columns of a grid designed for the standard screen.
namespace vantrel::reports {

// The calendar of a date column (showsAdDates, core/calendar/dates.h): the AD date when
// the company types AD dates and the other-calendar box is not ticked, or types Miti and
// the box is ticked; the Miti otherwise.
struct DateCells
{
    bool adDates = true;
    bool otherCalendar = false;

    bool showsAd() const;
    QString cell(const QDate &date, const QString &miti) const;
};

// Whether the currency chosen in a report form ("Local" or none) means local amounts.
inline bool isLocal(const QString &currency)
{
    return currency.isEmpty() || currency == QStringLiteral("Local");
}

// An amount written into a cell (rounded to the format's places), and the unrounded value
// it shows, which is what the totals and balances add: each of them is worked from the
// unrounded values and rounded once where it is shown, so that it agrees with the books
// even where the cells above it, as shown, add to a unit of the last place more or less.
struct ShownAmount
{
    QString text;
    Amount value;

    // Whether the cell shows nothing but zero ("0.00"), whatever places the value has beyond.
    bool showsZero() const { return report::shownAmount(text).isZero(); }
};
ShownAmount shown(Amount value, const QString &amountFormat);

// A note under a line (a narration, remarks), cut into pieces of 50 characters, one row
// each at font size 7: `alignedCol` right-aligned, the columns from `textCol` on left-aligned,
// `label` in `labelCol` of the first piece's row, the piece in `textCol`; the rows merge.
void writeNoteRows(report::ReportWriter &out, const QString &text, const QString &label, int labelCol,
                   int alignedCol, int textCol);

// A total row: the texts by column, bold and right-aligned over the whole row.
qsizetype writeTotalRow(report::ReportWriter &out, const QList<std::pair<int, QString>> &cells);

} // namespace vantrel::reports
