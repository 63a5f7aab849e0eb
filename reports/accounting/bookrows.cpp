/*
 * Formats the cells and rows that account books share: dates in the chosen calendar, amounts
 * paired with their unrounded value, split notes and bold totals.
 */
#include "reports/accounting/bookrows.h"

#include "core/calendar/dates.h"
#include "reportwindow/reportcolumns.h"

#include <vector>

using namespace Qt::StringLiterals;

namespace vantrel::reports {

bool DateCells::showsAd() const
{
    return showsAdDates(adDates, otherCalendar);
}

QString DateCells::cell(const QDate &date, const QString &miti) const
{
    return ShownDate(date, miti, adDates, otherCalendar);
}

ShownAmount shown(Amount value, const QString &amountFormat)
{
    // Sums are built from value, not text: with two places, 1.004 twice shows 1.00 and 1.00, and
    // the total shows 2.01.
    return { value.toString(decimal::decimalsOfFormat(amountFormat)), value };
}

void writeNoteRows(report::ReportWriter &out, const QString &text, const QString &label, int labelCol,
                   int alignedCol, int textCol)
{
    const QStringList pieces = report::SplitTextToRows(text, 50);
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const qsizetype row = out.addRow();
        out.formatRow(row, false, false, false, u"RIGHT"_s, alignedCol, alignedCol, 7);
        out.formatRow(row, false, false, false, u"LEFT"_s, textCol, 0, 7);
        // The label stands beside the first piece alone; text that yields no pieces adds no row.
        if (i == 0)
            out.setText(row, labelCol, label);
        out.setMergeRow(row, true);
        out.setText(row, textCol, pieces.at(i));
    }
}

qsizetype writeTotalRow(report::ReportWriter &out, const QList<std::pair<int, QString>> &cells)
{
    const qsizetype row = out.addRow();
    for (const auto &[col, text] : cells)
        out.setText(row, col, text);
    out.formatRow(row, true, false, false, u"RIGHT"_s);
    // The index lets a caller work on the row further.
    return row;
}

} // namespace vantrel::reports
