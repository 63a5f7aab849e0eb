// Find in the report grid: the directions and kinds of search, and the scrolling after a find.
#include "reportwindow/gridfind.h"
#include "tests/reportwindow/reporttest.h"

#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::report;
using namespace Qt::StringLiterals;

TEST(GridFind, DirectionsAndKindsOfSearch)
{
    ReportTable table = test::tableOf({ u"Name"_s, u"Secret"_s, u"Area"_s },
                                      { u"Ram Bahadur|ram|Kathmandu"_s, u"Sita|ram|Pokhara"_s, u"Shriram|x|RAM"_s,
                                        u"Hari|x|Butwal"_s });
    table.setColumnWidth(1, 0); // never searched
    struct Case
    {
        qsizetype current;
        SearchPosition position;
        SearchType type;
        const char *text;
        std::optional<CellRef> found;
    };
    const Case cases[] = {
        { 0, SearchPosition::DownOnly, SearchType::AnyWord, "ram", CellRef { 2, 0 } }, // "Shriram"
        { -1, SearchPosition::DownOnly, SearchType::AnyWord, "ram", CellRef { 0, 0 } }, // "Ram Bahadur"
        { 0, SearchPosition::DownOnly, SearchType::All, "ram", CellRef { 2, 2 } }, // exactly "RAM"
        { 3, SearchPosition::DownOnly, SearchType::AnyWord, "ram", std::nullopt }, // from the last row
        { 3, SearchPosition::All, SearchType::AnyWord, "ram", CellRef { 0, 0 } }, // round from the top
        { 0, SearchPosition::All, SearchType::AnyWord, "bahadur", CellRef { 0, 0 } }, // the current row itself
        { 3, SearchPosition::UpOnly, SearchType::AnyWord, "ram", CellRef { 2, 0 } },
        { 0, SearchPosition::UpOnly, SearchType::AnyWord, "ram", std::nullopt }, // from the first row
        { 1, SearchPosition::All, SearchType::All, "sita ", std::nullopt }, // "All" is the whole text
        { 0, SearchPosition::All, SearchType::AnyWord, "pokh", CellRef { 1, 2 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.text) + " from " + std::to_string(c.current));
        EXPECT_EQ(findInGrid(table, c.current, QLatin1String(c.text), c.position, c.type), c.found);
    }

    // Pressing OK again walks through every match, then round again.
    qsizetype current = -1;
    QList<qsizetype> walked;
    for (int i = 0; i < 3; ++i) {
        const auto found = findInGrid(table, current, u"ram"_s, SearchPosition::All, SearchType::AnyWord);
        ASSERT_TRUE(found);
        walked.append(found->row);
        current = found->row;
    }
    EXPECT_EQ(walked, (QList<qsizetype> { 0, 2, 0 }));
}

TEST(GridFind, TheFoundRowTakesThePlaceOfTheCurrentRowOnTheScreen)
{
    // The current row 5 lines below the top: the found row shows 5 lines below the top.
    EXPECT_EQ(topRowAfterFind(25, 20, 60), 55);
    // Exactly 18 rows below the top already: the grid stays.
    EXPECT_EQ(topRowAfterFind(25, 20, 38), 20);
    // A top row above the first row cannot be set: the grid stays.
    EXPECT_EQ(topRowAfterFind(25, 20, 3), 20);
}
