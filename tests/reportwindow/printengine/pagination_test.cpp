// Pagination: items placed at their own positions or below the one before, new pages where
// items do not fit, tables split into blocks that repeat their title rows.
#include "reportwindow/printengine/printerror.h"
#include "reportwindow/printengine/printjob.h"
#include "tests/reportwindow/printengine/fakes.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vantrel::print {
namespace {

// A job on A4 paper with no printer margins (printable 210 x 297), paginated at 96 dots per inch.
class Pagination : public ::testing::Test
{
protected:
    Pagination()
        : fake(0)
    {
        // The job is made from the engine, so the fake has to exist first. A test that changes the
        // printer's sizes afterwards has to make a new job, as the flowing test does.
        job = std::make_shared<clsPrint>(fake.engine);
    }

    void paginate(std::shared_ptr<const clsTableAttributes> ta = nullptr)
    {
        // The order matters: the engine first gets the job and the table attributes, then the
        // scale, and then the job is paginated with both in place. A test that needs another scale
        // than 96 makes these three calls itself.
        fake.engine.bind(job, std::move(ta));
        fake.engine.ReadDeviceScale(96, 96);
        job->Paginate();
    }
    int pages() const { return int(fake.engine.PageList.size()); }
    // Pages are numbered from 1 here, as a user counts them, while PageList counts from 0; page 0
    // would be out of range.
    const Page &page(int p) const { return fake.engine.PageList.at(p - 1); }
    template<typename Item>
    const Item &item(int p, int i) const
    {
        // The item index counts from 0, unlike the page number. An item of another type makes
        // std::get throw, so a wrong order of items fails the test instead of being misread.
        return std::get<Item>(page(p).at(i));
    }

    // A table of `bodyRows` numbered rows under one title row, two data columns.
    std::shared_ptr<clsTableAttributes> table(int bodyRows, int rowsPerPage, int totalColumns = 1, int titleRows = 1)
    {
        // Rows hold four strings although three columns are added below; the split test checks
        // that both counts survive in the copies.
        QList<QStringList> lines;
        for (int t = 0; t < titleRows; ++t)
            lines.append({ u"No."_s, u"Name"_s, QString(), QString() });
        for (int r = 1; r <= bodyRows; ++r)
            lines.append({ QString::number(r), u"Name "_s + QString::number(r), QString(), QString() });
        auto added = job->Tables.Add(lines, 0, 10, 2, 1, true);
        added->TitleRows = titleRows;
        // Parentheses, not braces: this makes one height of 6 for each title row, whereas braces
        // would make a list of the two numbers themselves.
        added->TitleRowHeight = QList<int>(titleRows, 6);
        added->RowsPerPage = rowsPerPage;
        added->TotalColumns = totalColumns;
        added->Columns.Add(20, 0, 0);
        added->Columns.Add(60, 0, 0);
        added->Columns.Add(0, 0, 0);
        return added;
    }
    QList<int> bodyRowsPerPage(int titleRows = 1) const
    {
        // Gives one entry for each table block in page order, not one for each page: a page
        // without a table adds nothing and a page with two blocks adds two. The title rows are
        // taken off each block, because each is expected to repeat them.
        QList<int> rows;
        for (int p = 1; p <= pages(); ++p) {
            for (const PageItem &placed : page(p)) {
                if (const auto *t = std::get_if<clsTableAttributes>(&placed))
                    rows.append(int(t->TextArray.size()) - titleRows);
            }
        }
        return rows;
    }

    // Declared before the job, so that it is built first and destroyed last; the job is made from
    // its engine.
    fakes::FakeEngine fake;
    std::shared_ptr<clsPrint> job;
};

TEST_F(Pagination, AnEmptyJobRaisesErrorEighteen)
{
    try {
        paginate();
        // FAIL leaves the test at once, so the checks below run only after the error was caught. A
        // plain EXPECT_THROW could not look at the number and the text.
        FAIL() << "no error";
    } catch (const PrintError &error) {
        EXPECT_EQ(error.number(), 18);
        EXPECT_EQ(error.description(), u"There is no job for print, before you must create a job."_s);
    }
    EXPECT_EQ(pages(), 0);
}

TEST_F(Pagination, AnAbsoluteLabelIsPlacedFromTheTopMargin)
{
    job->setTopMargin(5);
    job->setLeftMargin(7);
    // The last two numbers are the right and bottom edges, not a width and a height: with the
    // margins added, left is 7 + 3 = 10, right 7 + 50 = 57, top 5 + 10 = 15 and bottom 5 + 20 =
    // 25. The flow then goes on from that bottom edge.
    job->Labels.Add(u"x"_s, 3, 10, 50, 20, true);
    paginate();
    ASSERT_EQ(pages(), 1);
    const auto &label = item<clsLabelAttributes>(1, 0);
    EXPECT_DOUBLE_EQ(label.top, 15);
    EXPECT_DOUBLE_EQ(label.Bottom, 25);
    EXPECT_DOUBLE_EQ(label.Left, 10);
    EXPECT_DOUBLE_EQ(label.Right, 57);
    EXPECT_DOUBLE_EQ(job->FlowTop(), 25);
}

TEST_F(Pagination, FlowingItemsThatDoNotFitStartNewPages)
{
    // 50 mm between the top margin and the page bottom.
    fake.printer->printableOverride = QSizeF(210, 70);
    job = std::make_shared<clsPrint>(fake.engine); // reads the printer's sizes
    job->setTopMargin(10);
    job->setBottomMargin(10);
    job->Labels.Add(u"first"_s, 0, 0, 50, 30, false);
    // The first label ends at 10 + 30 = 40. This one would end at 70, past the page bottom at 60,
    // so it moves to the top margin of page 2.
    job->Labels.Add(u"second"_s, 0, 0, 50, 30, false);
    // Its top offset alone reaches 12 mm beyond the page bottom (30 + 32 = 62 = 50 + 12).
    job->Labels.Add(u"third"_s, 0, 32, 50, 34, false);
    paginate();
    ASSERT_EQ(pages(), 3);
    EXPECT_DOUBLE_EQ(item<clsLabelAttributes>(1, 0).top, 10);
    EXPECT_DOUBLE_EQ(item<clsLabelAttributes>(2, 0).top, 10);
    EXPECT_DOUBLE_EQ(item<clsLabelAttributes>(2, 0).Bottom, 40);
    // The 12 mm of offset that did not fit on page 2 are carried over: 10 + 12 = 22. The label's
    // own height is 34 - 32 = 2, hence the bottom at 24.
    EXPECT_DOUBLE_EQ(item<clsLabelAttributes>(3, 0).top, 22);
    EXPECT_DOUBLE_EQ(item<clsLabelAttributes>(3, 0).Bottom, 24);
}

TEST_F(Pagination, AnItemDrawnUpwardsIsPlacedByItsUpperEdge)
{
    job->setTopMargin(10);
    // The first y is the larger one, so the line runs upwards from 10 + 20 = 30 to 10 + 5 = 15.
    // The flow has to go on from 30; taking the second y as the bottom would let the next item
    // overlap the line.
    job->Lines.Add(0, 20, 100, 5, false);
    job->Rectangles.Add(0, 30, 10, 0, false);
    paginate();
    const auto &line = item<clsLineAttributes>(1, 0);
    EXPECT_DOUBLE_EQ(line.Y2, 15);
    EXPECT_DOUBLE_EQ(line.Y1, 30);
    // The next item flows below the lower edge.
    EXPECT_DOUBLE_EQ(item<clsRectangleAttributes>(1, 1).top, 60);
}

TEST_F(Pagination, PageBreaksNeverMakeEmptyPages)
{
    // Of the three breaks just one may take effect: this one comes before any item, and the later
    // pair stands together between the two labels.
    job->PageBreaks.Add();
    job->Labels.Add(u"a"_s, 0, 0, 10, 5, false);
    job->PageBreaks.Add();
    job->PageBreaks.Add();
    job->Labels.Add(u"b"_s, 0, 0, 10, 5, false);
    paginate();
    ASSERT_EQ(pages(), 2);
    EXPECT_EQ(item<clsLabelAttributes>(1, 0).Caption, u"a"_s);
    EXPECT_EQ(item<clsLabelAttributes>(2, 0).Caption, u"b"_s);
}

TEST_F(Pagination, WidthsAndFontsBecomePixelsOfTheSurface)
{
    auto label = job->Labels.Add(u"x"_s, 0, 0, 10, 5, true);
    label->BorderWidth = 2;
    label->WordWrap = true;
    label->Align = AlignRight;
    auto labelEx = job->LabelsEx.Add(u"y"_s, 0, 0, 10, 5, true);
    labelEx->CharHeight = 12;
    labelEx->CharWidth = 6;
    job->Lines.Add(0, 0, 10, 0, true)->Size = 10;
    // Bound by hand, since paginate() would set 96 dots per inch, and the expected pixels are
    // those of 600.
    fake.engine.bind(job, nullptr);
    fake.engine.ReadDeviceScale(600, 600);
    job->Paginate();
    // 0.2 mm at 600 dots per inch is 4.72 pixels, raised to 5; 1 mm is 23.6, raised to 24.
    EXPECT_DOUBLE_EQ(item<clsLabelAttributes>(1, 0).BorderWidth, 5);
    EXPECT_EQ(item<clsLabelAttributes>(1, 0).Align, AlignRight | WordBreak);
    // Character sizes are points, 72 to the inch: 12 / 72 * 600 = 100 pixels high and 6 / 72 * 600
    // = 50 wide.
    EXPECT_DOUBLE_EQ(item<clsLabelExAttributes>(1, 1).CharHeight, 100);
    EXPECT_DOUBLE_EQ(item<clsLabelExAttributes>(1, 1).CharWidth, 50);
    EXPECT_DOUBLE_EQ(item<clsLineAttributes>(1, 2).Size, 24);
    // The caller's records keep their own units.
    EXPECT_DOUBLE_EQ(label->BorderWidth, 2);
}

TEST_F(Pagination, PointsAndImagesFlowAndMoveOnCopies)
{
    job->setLeftMargin(5);
    job->setTopMargin(5);
    struct Picture : PagePicture
    {
        // Hundredths of a millimetre, so the picture is 40 mm wide and 25 mm high.
        QSizeF himetricSize() const override { return QSizeF(4000, 2500); }
    };
    auto points = job->Points.Add({ QPointF(1, 2), QPointF(3, 4) }, false);
    job->Images.Add(std::make_shared<Picture>(), 10, 0, std::nullopt, std::nullopt, false);
    job->Labels.Add(u"after"_s, 0, 0, 10, 5, false);
    paginate();
    const auto &placed = item<clsPointAttributes>(1, 0);
    // Both margins are added to the second point: 3 + 5 = 8 and 4 + 5 = 9. The caller's point
    // below stays at 3, 4, because the shift is made on the placed copy.
    EXPECT_EQ(placed.PointArray.at(1), QPointF(8, 9));
    EXPECT_EQ(points->PointArray.at(1), QPointF(3, 4));
    // The picture's own height, 25 mm, below the first point's y.
    const auto &image = item<clsImageAttributes>(1, 1);
    EXPECT_DOUBLE_EQ(image.top, 7);
    EXPECT_DOUBLE_EQ(image.Left, 15);
    // The height was left open and stays so in the placed copy, yet the flow counts the picture's
    // own: the label below starts at 7 + 25 = 32.
    EXPECT_FALSE(image.Height);
    EXPECT_DOUBLE_EQ(item<clsLabelAttributes>(1, 2).top, 32);
}

TEST_F(Pagination, TableBodyRowsAreSplitIntoPagesUnderTheirTitleRows)
{
    job->setTopMargin(5);
    // 70 rows at 31 a page leave 70 - 62 = 8 for the third page.
    auto t = table(70, 31);
    paginate(t);
    EXPECT_EQ(bodyRowsPerPage(), (QList<int> { 31, 31, 8 }));
    for (int p = 1; p <= 3; ++p) {
        const auto &copy = item<clsTableAttributes>(p, 0);
        EXPECT_EQ(copy.TextArray.first().first(), u"No."_s);
        EXPECT_EQ(copy.Columns.Count(), 3);
        EXPECT_EQ(copy.TextArray.first().size(), 4);
    }
    // Index 0 is the repeated title row, so index 1 is the block's first body row, number 32 after
    // the 31 of page 1.
    EXPECT_EQ(item<clsTableAttributes>(2, 0).TextArray.at(1).first(), u"32"_s);
    EXPECT_EQ(item<clsTableAttributes>(2, 0).FirstBodyRow, 32);
    EXPECT_DOUBLE_EQ(item<clsTableAttributes>(1, 0).top, 15);
    // The table's own offset of 10 counts on its first page alone; later blocks start at the top
    // margin.
    EXPECT_DOUBLE_EQ(item<clsTableAttributes>(3, 0).top, 5);
    EXPECT_DOUBLE_EQ(job->FlowTop(), 5 + 8 * t->BodyHeight + t->TitleHeight);
}

TEST_F(Pagination, TotalColumnsShareTheRowsOutSideBySide)
{
    struct Case
    {
        int bodyRows;
        int rowsPerColumn;
        int totalColumns;
    };
    // Rows are shared out rounded up: 10 over 3 columns gives 4 in a column, 8 over 3 gives 3.
    // With 4 rows, 2 in a column already fill two columns, so the third is dropped.
    const QList<Case> cases = { { 10, 4, 3 }, { 8, 3, 3 }, { 4, 2, 2 } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bodyRows);
        // A new job for each case, as the tables of the case before would otherwise be paginated
        // again.
        job = std::make_shared<clsPrint>(fake.engine);
        paginate(table(c.bodyRows, 31, 3));
        ASSERT_EQ(pages(), 1);
        const auto &copy = item<clsTableAttributes>(1, 0);
        EXPECT_EQ(copy.RowsPerColumn, c.rowsPerColumn);
        EXPECT_EQ(copy.TotalColumns, c.totalColumns);
        EXPECT_EQ(copy.TextArray.size(), c.bodyRows + 1);
    }
}

TEST_F(Pagination, ATableWithoutBodyRowsAddsNothing)
{
    paginate(table(0, 31));
    ASSERT_EQ(pages(), 1);
    // Not even the title row is placed, but the page exists and the flow still moves down past the
    // table.
    EXPECT_TRUE(page(1).isEmpty());
    EXPECT_DOUBLE_EQ(job->FlowTop(), 10 + 7);
}

TEST_F(Pagination, NoRowsPerPageGivesOneRowAPageStartingOnANewPage)
{
    job->Labels.Add(u"before"_s, 0, 0, 10, 5, true);
    paginate(table(3, 0));
    EXPECT_EQ(pages(), 4);
    // The label leaves plenty of room, yet the first row starts on page 2: one page for the label
    // and three for the rows.
    EXPECT_EQ(bodyRowsPerPage(), (QList<int> { 1, 1, 1 }));
    EXPECT_EQ(page(1).size(), 1); // the label alone
}

TEST_F(Pagination, TheBoundTableAttributesDriveEveryTable)
{
    auto first = table(10, 4);
    auto second = table(10, 31);
    // By its own 31 rows a page the second table would fit in one block of 10.
    paginate(first);
    // Both tables take 4 rows a page from the bound attributes.
    EXPECT_EQ(bodyRowsPerPage(), (QList<int> { 4, 4, 2, 4, 4, 2 }));
}

TEST_F(Pagination, EachRunRebuildsThePages)
{
    auto t = table(70, 31);
    paginate(t);
    EXPECT_EQ(pages(), 3);
    t->RowsPerPage = 40;
    paginate(t);
    // 70 rows at 40 a page make 40 and 30. Were the pages added to those of the first run, there
    // would be 5.
    EXPECT_EQ(pages(), 2);
}

TEST_F(Pagination, AnOlderJobCannotBePaginatedOnceANewerOneIsMade)
{
    // An empty job raises a PrintError too. The label rules that cause out, so the error below
    // comes from the newer job.
    job->Labels.Add(u"x"_s, 0, 0, 10, 5, true);
    auto newer = std::make_shared<clsPrint>(fake.engine);
    EXPECT_THROW(paginate(), PrintError);
}

} // namespace
} // namespace vantrel::print
