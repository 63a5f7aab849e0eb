// A grid made into a table of a print job, as the developer form previews its listing: its
// text grid, columns, title rows and merge flags.
#include "reportwindow/printengine/gridjob.h"
#include "tests/reportwindow/printengine/fakes.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vantrel::print {
namespace {

TEST(GridJob, ColumnWidthsAndAlignmentsComeFromTheGrid)
{
    fakes::FakeGrid grid(1, 5);
    grid.addRow({ u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s });
    grid.setWidth(0, 1180);
    grid.setWidth(1, 0); // hidden
    grid.setWidth(2, 2950);
    // A first column of another alignment gets the default (left); later ones keep the
    // alignment of the column before.
    grid.setAlignment(0, 9);
    grid.setAlignment(1, 7);
    grid.setAlignment(2, 9);
    grid.setAlignment(3, 4);
    grid.setAlignment(4, 1);
    grid.setFixedAlignment(0, 0);
    grid.setFixedAlignment(1, 4);
    fakes::FakeEngine fake;
    clsPrint job(fake.engine);
    auto table = addGridTable(job, grid, GridTableRule {}, std::make_shared<ClsRowFormat>());

    ASSERT_EQ(table->Columns.Count(), 6);
    EXPECT_DOUBLE_EQ(table->Columns.Item(1).ColumnWidth, 19); // 1180 / 59 - 1
    EXPECT_DOUBLE_EQ(table->Columns.Item(2).ColumnWidth, 0); // not -1: a hidden column takes no room
    EXPECT_DOUBLE_EQ(table->Columns.Item(3).ColumnWidth, 49);
    EXPECT_DOUBLE_EQ(table->Columns.Item(6).ColumnWidth, 0);
    QList<int> body;
    QList<int> titles;
    for (int c = 1; c <= 5; ++c) {
        body.append(table->Columns.Item(c).BodyAlign);
        titles.append(table->Columns.Item(c).TitleAlign);
    }
    EXPECT_EQ(body, (QList<int> { AlignLeft, AlignRight, AlignRight, AlignCentre, AlignLeft }));
    EXPECT_EQ(titles, (QList<int> { AlignLeft, AlignCentre, AlignCentre, AlignCentre, AlignCentre }));

    // The developer form's rule: twips / 57, nothing taken off.
    clsPrint other(fake.engine);
    auto developers = addGridTable(other, grid, GridTableRule { 57, 0, 31 }, std::make_shared<ClsRowFormat>());
    EXPECT_NEAR(developers->Columns.Item(1).ColumnWidth, 1180 / 57.0, 1e-9);
}

TEST(GridJob, TheTextGridHoldsEveryRowWithAmpersandsDoubled)
{
    fakes::FakeGrid grid(2, 2);
    grid.addRow({ u"Name"_s, u"Amount"_s });
    grid.addRow({ u"Name"_s, u"Dr"_s });
    grid.addRow({ u"Tom & Jerry"_s, u"1.00"_s }, true);
    grid.setRowHeight(0, 240);
    grid.setRowHeight(1, 300);
    fakes::FakeEngine fake;
    clsPrint job(fake.engine);
    auto rf = std::make_shared<ClsRowFormat>();
    auto table = addGridTable(job, grid, GridTableRule {}, rf);

    EXPECT_EQ(table->TextArray.size(), 3);
    EXPECT_EQ(table->TextArray.at(2), (QStringList { u"Tom && Jerry"_s, u"1.00"_s, QString(), QString(), QString() }));
    EXPECT_EQ(table->TitleRows, 2);
    EXPECT_EQ(table->TitleRowHeight, (QList<int> { 5, 6 })); // twips / 48, rounded
    EXPECT_EQ(job.RF, rf);
    EXPECT_EQ(rf->Item().mergeRow(1, 2), true);
    EXPECT_EQ(rf->Item().mergeRow(1, 1), false);
    EXPECT_EQ(rf->Item().mergeRowCount(), 3);
    EXPECT_TRUE(table->PositionIsAbsolute);
    EXPECT_DOUBLE_EQ(table->top, 10);
    EXPECT_DOUBLE_EQ(table->BorderWidth, 2);
    EXPECT_EQ(table->RowsPerPage, 31);
    EXPECT_TRUE(table->TitleWordWrap);
    EXPECT_TRUE(table->BodyWordWrap);
    EXPECT_FALSE(table->HorizontalLine);
}

} // namespace
} // namespace vantrel::print
