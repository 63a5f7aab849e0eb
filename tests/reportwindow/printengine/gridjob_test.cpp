// A report grid made into a print job: its text grid, columns, title rows, merge flags and
// marks, and the report window's job around it.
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
    auto table = addGridTable(job, grid, reportGridRule(), std::make_shared<ClsRowFormat>());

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
    auto table = addGridTable(job, grid, reportGridRule(), rf);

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

TEST(GridJob, TheReportWindowsJobHasItsTitlesOnEveryPageAndThirtyOneRowsAPage)
{
    fakes::FakeEngine fake;
    auto grid = fakes::ledgerGrid(2, 70);
    const GridTitles titles { u"Himal Traders"_s, u"Kathmandu"_s, u"Ledger"_s, u"From 1 to 2"_s, u"Cash"_s };
    const GridJob made = PreviewGridJob(fake.engine, *grid, titles);
    const clsPrint &job = *made.job;
    EXPECT_EQ(job.Orientation(), Portrait);
    EXPECT_EQ(job.PageSize(), PaperA4);
    EXPECT_DOUBLE_EQ(job.LeftMargin(), 5);
    EXPECT_DOUBLE_EQ(job.BottomMargin(), 5);

    ASSERT_EQ(job.Repeats.Count(), 5);
    QStringList captions;
    for (int i = 1; i <= 5; ++i)
        captions.append(std::get<clsLabelAttributes>(job.Repeats.Item(i)).Caption);
    EXPECT_EQ(captions, (QStringList { u"Ledger"_s, u"From 1 to 2"_s, u"Cash"_s, u"Himal Traders"_s, u"Kathmandu"_s }));
    const auto &title = std::get<clsLabelAttributes>(job.Repeats.Item(1));
    EXPECT_DOUBLE_EQ(title.FontSize, 14);
    EXPECT_TRUE(title.FontBold);
    EXPECT_EQ(title.Align, AlignCentre);
    EXPECT_DOUBLE_EQ(title.Right, 188);

    fake.engine.bind(made.job, made.table);
    fake.engine.ReadDeviceScale(96, 96);
    made.job->Paginate();
    ASSERT_EQ(fake.engine.PageList.size(), 3);
    QList<int> bodyRows;
    for (const Page &page : fake.engine.PageList) {
        const auto &copy = std::get<clsTableAttributes>(page.first());
        EXPECT_EQ(copy.TextArray.at(0).at(1), u"Particulars"_s);
        EXPECT_EQ(copy.TextArray.at(1).at(1), u"Particulars"_s);
        bodyRows.append(int(copy.TextArray.size()) - 2);
    }
    EXPECT_EQ(bodyRows, (QList<int> { 31, 31, 8 }));
}

// A ledger statement's columns widened for a 1366-pixel screen are wider than an A4 sheet;
// the preview keeps every one of them on the page, in the same proportions.
TEST(GridJob, ColumnsWidenedForTheScreenStayOnTheSheet)
{
    const QList<int> twips { 2050, 0, 2132, 8200, 2132, 2132, 2132 };
    fakes::FakeGrid grid(1, int(twips.size()));
    grid.addRow({ u"Date"_s, u"Source"_s, u"Voucher No"_s, u"Particulars"_s, u"Dr Amount"_s, u"Cr Amount"_s,
                  u"Balance"_s });
    for (int c = 0; c < twips.size(); ++c)
        grid.setWidth(c, twips.at(c));
    fakes::FakeEngine fake;
    const GridJob made = PreviewGridJob(fake.engine, grid, GridTitles { u"Co"_s, {}, u"Ledger"_s, {}, {} });
    const clsPrint &job = *made.job;
    const double available = job.PrintableWidth() - job.LeftMargin() - job.RightMargin() - made.table->Left;
    double total = 0;
    for (int c = 1; c <= made.table->Columns.Count(); ++c)
        total += made.table->Columns.Item(c).ColumnWidth;
    EXPECT_NEAR(total, available, 1e-9);
    EXPECT_DOUBLE_EQ(made.table->Columns.Item(2).ColumnWidth, 0); // hidden stays hidden
    const double date = made.table->Columns.Item(1).ColumnWidth;
    EXPECT_NEAR(made.table->Columns.Item(4).ColumnWidth / date, (8200 / 59.0 - 1) / (2050 / 59.0 - 1), 1e-9);
    EXPECT_GT(made.table->Columns.Item(7).ColumnWidth, 0);

    // Columns that fit keep the widths the grid gives them.
    fakes::FakeGrid narrow(1, 2);
    narrow.addRow({ u"A"_s, u"B"_s });
    narrow.setWidth(0, 1180);
    narrow.setWidth(1, 2950);
    const GridJob fits = PreviewGridJob(fake.engine, narrow, GridTitles { u"Co"_s, {}, u"Ledger"_s, {}, {} });
    EXPECT_DOUBLE_EQ(fits.table->Columns.Item(1).ColumnWidth, 19);
    EXPECT_DOUBLE_EQ(fits.table->Columns.Item(2).ColumnWidth, 49);
}

TEST(GridJob, BoldBlueAndItalicCellsBecomeFormats)
{
    auto grid = fakes::ledgerGrid(1, 40);
    grid->mark(5, 1, true, false, false);
    grid->mark(6, 2, false, false, true);
    grid->mark(32, 0, false, true, false);
    ClsRowFormat rf;
    addGridMarks(rf, *grid, 31, 8.25);
    EXPECT_EQ(rf.Item().formatCount(), 3);
    EXPECT_TRUE(rf.Item().format(1, 5, 1)->CellFontBold);
    EXPECT_TRUE(rf.Item().format(1, 6, 2)->CellFontBold); // blue prints bold
    EXPECT_TRUE(rf.Item().format(2, 1, 0)->CellFontItalic);
    EXPECT_FALSE(rf.Item().format(2, 1, 0)->CellFontBold);
    EXPECT_EQ(rf.Item().format(1, 5, 1)->CellFontName, u"Arial"_s);
}

} // namespace
} // namespace vantrel::print
