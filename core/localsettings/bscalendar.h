#pragma once

#include "core/localsettings/csvfile.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <array>
#include <vector>

// The Bikram Sambat calendar as a table of month lengths per year. Nothing about it is
// computed: the lengths are published year by year, so the table is a data file that is
// corrected when a calendar is published or revised.
namespace vantrel::localsettings {

struct BsYear
{
    int year = 0;
    std::array<int, 12> days {}; // Baisakh to Chaitra
};

// 1 Baisakh 2000, the first day of the table, is 14 April 1943.
inline constexpr int BsFirstYear = 2000;
inline const QDate BsFirstDay { 1943, 4, 14 };

// One day of the calendar.
struct BsDay
{
    QDate ad;
    int year = 0;
    int month = 0;
    int day = 0;

    // The day as the books write it: "dd/mm/yyyy" in Bikram Sambat.
    QString miti() const;
};

// Reads a table with the header "bs_year,m1,...,m12", one line per year from 2000 on
// without gaps, and checks it: every month 29 to 32 days, every year 365 or 366.
std::vector<BsYear> readBsCalendar(const CsvFile &csv);

// Every day of the table, in order.
std::vector<BsDay> bsDays(const std::vector<BsYear> &years);

} // namespace vantrel::localsettings
