/*
 * Turns the calendar's CSV table into checked month lengths and those into one entry per day.
 * bsDays counts the AD date forward from one fixed day, so it relies on the checks of
 * readBsCalendar: a single missing year or wrong length would shift every later date.
 */
#include "core/localsettings/bscalendar.h"

using namespace Qt::StringLiterals;

namespace vantrel::localsettings {

QString BsDay::miti() const
{
    // Padded to ten characters, as 01/01/2000, the width of the M_Miti column.
    return u"%1/%2/%3"_s.arg(day, 2, 10, QChar(u'0'))
        .arg(month, 2, 10, QChar(u'0'))
        .arg(year, 4, 10, QChar(u'0'));
}

std::vector<BsYear> readBsCalendar(const CsvFile &csv)
{
    QStringList expected { u"bs_year"_s };
    for (int m = 1; m <= 12; ++m)
        expected.append(u"m%1"_s.arg(m));
    if (csv.header != expected)
        throw DataError(u"%1: the header must be %2."_s.arg(csv.path, expected.join(u',')));

    std::vector<BsYear> years;
    for (qsizetype r = 0; r < csv.rows.size(); ++r) {
        const auto where = [&] { return u"%1, line %2"_s.arg(csv.path).arg(csv.lines.at(r)); };
        const QVariantList &row = csv.rows.at(r);
        BsYear year;
        int total = 0;
        // Field 0 is the year and fields 1 to 12 the months. The index stays in range because the
        // header was matched above and parse gives each row as many fields as the header.
        for (int i = 0; i < 13; ++i) {
            bool ok = false;
            const int value = row.at(i).toString().trimmed().toInt(&ok);
            if (!ok)
                throw DataError(u"%1: \"%2\" is not a whole number."_s.arg(where(), row.at(i).toString()));
            if (i == 0) {
                year.year = value;
                continue;
            }
            if (value < 29 || value > 32)
                throw DataError(
                    u"%1: month %2 of %3 has %4 days."_s.arg(where()).arg(i).arg(year.year).arg(value));
            year.days[i - 1] = value;
            total += value;
        }
        const int wanted = BsFirstYear + int(r);
        // Row 0 must be 2000, row 5 must be 2005.
        if (year.year != wanted)
            throw DataError(
                u"%1: the year %2 stands where %3 belongs."_s.arg(where()).arg(year.year).arg(wanted));
        if (total != 365 && total != 366)
            throw DataError(u"%1: the year %2 has %3 days."_s.arg(where()).arg(year.year).arg(total));
        years.push_back(year);
    }
    if (years.empty())
        throw DataError(u"%1: the table holds no year."_s.arg(csv.path));
    return years;
}

std::vector<BsDay> bsDays(const std::vector<BsYear> &years)
{
    std::vector<BsDay> days;
    days.reserve(years.size() * 366);
    QDate ad = BsFirstDay;
    for (const BsYear &year : years) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= year.days[month - 1]; ++day) {
                days.push_back({ ad, year.year, month, day });
                // With 31 days in month 1, day 1 of month 2 falls on 15 May 1943.
                ad = ad.addDays(1);
            }
        }
    }
    return days;
}

} // namespace vantrel::localsettings
