// A report's columns named once (the layout and the cells written by name) and the
// grouping the reports share: headings where a group opens, subtotals where it closes,
// and a grand total, each the sum of the amounts shown above it.
#include "reportwindow/reportcolumns.h"

#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::report;
using namespace Qt::StringLiterals;

namespace {

constexpr ReportColumns StockColumns({
    { u"Particulars", 4000 },
    { u"In Qty", 1300, Right },
    { u"Value", 1150, Right, u"In Value" },
    { u"Out Qty", 1300, Right },
    { u"Value", 1150, Right, u"Out Value" },
    { u"Batch", 0 },
});

// Names become column numbers while compiling; a name the list lacks is found nowhere.
static_assert(StockColumns[u"Particulars"] == 0);
static_assert(StockColumns[u"In Value"] == 2);
static_assert(StockColumns[u"Out Value"] == 4);
static_assert(StockColumns.find(u"Out Value") == 4);
static_assert(StockColumns.find(u"Value") == -1); // two columns are headed so; neither is named so
static_assert(StockColumns.find(u"Balance") == -1);
static_assert(StockColumns.count() == 6);

Report laidOut(const std::function<int(int, int)> &widthOf, int screenTwips)
{
    std::optional<Report> report;
    ReportWriter out([&report](Report &&part) { report = std::move(part); });
    StockColumns.layOut(out, screenTwips, widthOf);
    out.addRow();
    out.finish();
    return std::move(*report);
}

} // namespace

TEST(ReportColumns, TheListGivesTheGridItsHeadingsWidthsAndAlignments)
{
    // On a screen twice the designed width every shown column doubles; the listed 0 and a
    // column an option leaves out stay hidden.
    const Report report = laidOut([](int column, int listed) { return column == 3 ? 0 : listed; },
                                  2 * DesignScreenTwips);
    const ReportTable &table = report.table;
    ASSERT_EQ(table.columnCount(), 6);
    EXPECT_EQ(table.headingRows(), 1);
    const QStringList headings { u"Particulars"_s, u"In Qty"_s, u"Value"_s, u"Out Qty"_s, u"Value"_s, u"Batch"_s };
    const int widths[] = { 8000, 2600, 2300, 0, 2300, 0 };
    for (int col = 0; col < 6; ++col) {
        SCOPED_TRACE(col);
        EXPECT_EQ(table.heading(0, col), headings.at(col));
        EXPECT_EQ(table.column(col).width, widths[col]);
        EXPECT_EQ(table.column(col).alignment, col == 0 || col == 5 ? Left : Right);
    }
    // Without a choice of widths, the listed ones; a narrow screen never shrinks them.
    EXPECT_EQ(laidOut({}, 9000).table.column(3).width, 1300);
    // A layout picked as the report runs finds its columns by name once, and a name it
    // lacks stops the report rather than writing a cell into another column.
    EXPECT_EQ(StockColumns.at(u"Out Qty"), 3);
    EXPECT_THROW(StockColumns.at(u"Balance"), std::invalid_argument);
}

TEST(ReportColumns, AListMadeAsTheReportRunsKeepsItsTextsAndFindsItsColumnsByName)
{
    // Columns made from texts that are gone once appended (a group per month found), one
    // keeping its width on a wider screen.
    ReportColumns<> made;
    made.append(u"Product"_s, 3000);
    for (const char16_t *month : { u"04/2081", u"05/2081" }) {
        const QString heading = QString::fromUtf16(month);
        made.append(heading, 1200, Right, heading + u" Qty"_s, false);
        made.append(heading, 1200, Right, heading + u" Value"_s);
    }
    EXPECT_THROW(made.append(u"Other"_s, 100, Left, u"05/2081 Qty"_s), std::invalid_argument);
    EXPECT_THROW(made.append(u"Product"_s, 100), std::invalid_argument);
    const ReportColumns<> list = std::move(made);
    ASSERT_EQ(list.count(), 5);
    EXPECT_EQ(list.at(columnName(u"05/2081 Qty"_s)), 3);
    EXPECT_EQ(list.find(u"Product"), 0);
    EXPECT_THROW(list.at(u"06/2081 Qty"), std::invalid_argument);

    std::optional<Report> report;
    ReportWriter out([&report](Report &&part) { report = std::move(part); });
    list.layOut(out, 2 * DesignScreenTwips);
    out.addRow();
    out.finish();
    const ReportTable &table = report->table;
    const QStringList headings { u"Product"_s, u"04/2081"_s, u"04/2081"_s, u"05/2081"_s, u"05/2081"_s };
    const int widths[] = { 6000, 1200, 2400, 1200, 2400 };
    ASSERT_EQ(table.columnCount(), 5);
    for (int col = 0; col < 5; ++col) {
        SCOPED_TRACE(col);
        EXPECT_EQ(table.heading(0, col), headings.at(col));
        EXPECT_EQ(table.column(col).width, widths[col]);
    }
}

namespace {

struct Record
{
    std::array<QString, 2> keys; // group, sub group
    int amount;
};

// Writes records as a grouped report does, a line per row: a heading per level opened, the
// record, a subtotal per level closed (innermost first), the grand total at the end.
QStringList grouped(const std::vector<Record> &records)
{
    QStringList lines;
    GroupBreaks breaks(2);
    GroupTotals<2> totals(2);
    const auto text = [](const GroupTotals<2>::Amounts &sums) -> QString {
        return sums[0].toString(0) + u'/' + sums[1].toString(0);
    };
    for (std::size_t i = 0; i < records.size(); ++i) {
        const Record &r = records[i];
        for (int level = breaks.opens(r.keys); level < 2; ++level)
            lines << u"head "_s + r.keys[std::size_t(level)];
        lines << u"row "_s + QString::number(r.amount);
        totals.add({ Amount::fromInt(r.amount), Amount::fromInt(1) });
        const int closes = i + 1 < records.size() ? GroupBreaks::firstDifference(r.keys, records[i + 1].keys) : 0;
        for (int level = 1; level >= closes; --level)
            lines << u"total "_s + QString::number(level) + u' ' + text(totals.take(level));
    }
    if (!records.empty())
        lines << u"grand "_s + text(totals.grand());
    return lines;
}

} // namespace

TEST(GroupTotals, HeadingsSubtotalsAndTheGrandTotalFollowTheGroups)
{
    struct Case
    {
        const char *name;
        std::vector<Record> records;
        QStringList lines;
    };
    const Case cases[] = {
        { "nothing", {}, {} },
        { "one record",
          { { { u"A"_s, u"x"_s }, 5 } },
          { u"head A"_s, u"head x"_s, u"row 5"_s, u"total 1 5/1"_s, u"total 0 5/1"_s, u"grand 5/1"_s } },
        { "inner groups close alone, the outer one once",
          { { { u"A"_s, u"x"_s }, 5 }, { { u"A"_s, u"x"_s }, 7 }, { { u"A"_s, u"y"_s }, -2 } },
          { u"head A"_s, u"head x"_s, u"row 5"_s, u"row 7"_s, u"total 1 12/2"_s, u"head y"_s, u"row -2"_s,
            u"total 1 -2/1"_s, u"total 0 10/3"_s, u"grand 10/3"_s } },
        // A sub group of the same name under another group is a group of its own.
        { "an outer change restarts the inner level",
          { { { u"A"_s, u"x"_s }, 1 }, { { u"B"_s, u"x"_s }, 2 } },
          { u"head A"_s, u"head x"_s, u"row 1"_s, u"total 1 1/1"_s, u"total 0 1/1"_s, u"head B"_s, u"head x"_s,
            u"row 2"_s, u"total 1 2/1"_s, u"total 0 2/1"_s, u"grand 3/2"_s } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(grouped(c.records), c.lines);
    }
}

TEST(GroupTotals, AResetLevelIsHeadedAgainAndATakenSubtotalStartsFromNothing)
{
    GroupBreaks breaks(2);
    const std::array<QString, 2> keys { u"A"_s, u"x"_s };
    EXPECT_EQ(breaks.opens(keys), 0);
    EXPECT_EQ(breaks.opens(keys), 2); // the same keys open nothing
    breaks.reset(1);
    EXPECT_EQ(breaks.opens(keys), 1);

    GroupTotals<1> totals(2);
    totals.add({ *Amount::parse(u"0.10"_s) });
    totals.add({ *Amount::parse(u"0.20"_s) });
    EXPECT_EQ(totals.take(1)[0], *Amount::parse(u"0.30"_s)); // exact, not 0.30000000000000004
    EXPECT_TRUE(totals.level(1)[0].isZero());
    EXPECT_EQ(totals.level(0)[0], *Amount::parse(u"0.30"_s));
    EXPECT_EQ(totals.grand()[0], *Amount::parse(u"0.30"_s));
}
