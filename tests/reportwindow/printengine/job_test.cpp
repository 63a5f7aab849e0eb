// The print job: properties and their errors, the page set-up, the queue of items, repeated
// items and row formats.
#include "reportwindow/printengine/gridjob.h"
#include "reportwindow/printengine/printerror.h"
#include "reportwindow/printengine/printjob.h"
#include "tests/reportwindow/printengine/fakes.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>
#include <functional>

using namespace Qt::StringLiterals;

namespace vantrel::print {
namespace {

// The error a call raises, or none.
std::optional<PrintError> raised(const std::function<void()> &call)
{
    // Returns a copy of the error, so callers can read it after the handler has ended. Other
    // exception types aren't caught here and fail the test that made the call.
    try {
        call();
    } catch (const PrintError &error) {
        return error;
    }
    return std::nullopt;
}

TEST(PrintJob, TakesThePrintersPageAndCopiesAndSetsThePageUp)
{
    // The printer is set before the job is made, because the job takes its orientation, paper and
    // copies from the printer as it is constructed. A4 turned is 297 by 210, and the fake's 5 mm
    // on every edge leaves 287 by 200.
    fakes::FakeEngine fake;
    fake.printer->copiesNow = 2;
    fake.printer->orientationNow = Landscape;
    clsPrint job(fake.engine);
    EXPECT_EQ(job.Orientation(), Landscape);
    EXPECT_EQ(job.PageSize(), PaperA4);
    EXPECT_EQ(job.Copies(), 2);
    EXPECT_DOUBLE_EQ(job.Width(), 297);
    EXPECT_DOUBLE_EQ(job.Height(), 210);
    EXPECT_DOUBLE_EQ(job.PrintableWidth(), 287);
    EXPECT_DOUBLE_EQ(job.PrintableHeight(), 200);
    // 0.4 times the shorter side.
    EXPECT_DOUBLE_EQ(job.MaxMargin(), 84);
    EXPECT_FALSE(job.Collate);
    EXPECT_EQ(job.Range(), 0);
    EXPECT_EQ(job.FromPage(), 0);
}

// A driver's margins are those of the upright sheet; a landscape page lies on it a quarter
// turn to the left, so its margins turn with it, and its printable area with them.
TEST(PrintJob, ALandscapePageTakesThePrintersMarginsTurned)
{
    const QMarginsF sheet(3, 6, 4, 12); // left, top, right, bottom of the upright sheet
    EXPECT_EQ(pageMargins(sheet, Portrait), sheet);
    // Turned, the left margin is the sheet's bottom (12), the top its left (3), the right its top
    // (6) and the bottom its right (4).
    EXPECT_EQ(pageMargins(sheet, Landscape), QMarginsF(12, 3, 6, 4));

    fakes::FakeEngine fake;
    // Margins are looked up by device name, so they are entered under the current printer's.
    fake.printer->marginsOf.insert(fake.printer->current, sheet);
    clsPrint job(fake.engine);
    job.setOrientation(Portrait);
    // Upright, the width loses left and right, 3 + 4, and the height top and bottom, 6 + 12.
    // Turned, the same sums change sides: the width loses 18 and the height 7.
    EXPECT_DOUBLE_EQ(job.PrintableWidth(), 210 - 7);
    EXPECT_DOUBLE_EQ(job.PrintableHeight(), 297 - 18);
    job.setOrientation(Landscape);
    EXPECT_DOUBLE_EQ(job.PrintableWidth(), 297 - 18);
    EXPECT_DOUBLE_EQ(job.PrintableHeight(), 210 - 7);
}

TEST(PrintJob, ValuesOutOfRangeRaiseErrorNineAndChangeNothing)
{
    fakes::FakeEngine fake;
    clsPrint job(fake.engine);
    struct Case
    {
        // Shown by SCOPED_TRACE when a case fails, since the cases share the same assertions.
        const char *what;
        std::function<void()> set;
        QString text;
    };
    // The values lie just outside their ranges. The margin limit of 84 is 0.4 times the 210 mm
    // side of the fake's A4 sheet, so these texts depend on the paper.
    const QList<Case> cases = {
        { "copies 0", [&] { job.setCopies(0); }, u"Valid range is from 1 to 999"_s },
        { "copies 1000", [&] { job.setCopies(1000); }, u"Valid range is from 1 to 999"_s },
        { "from page -1", [&] { job.setFromPage(-1); }, u"Valid range is from 0 to 999"_s },
        { "to page 1000", [&] { job.setToPage(1000); }, u"Valid range is from 0 to 999"_s },
        { "range 3", [&] { job.setRange(3); }, u"Valid range is from 0 to 2"_s },
        { "orientation 3", [&] { job.setOrientation(3); }, u"Valid value is 1 or 2"_s },
        { "left margin above the most", [&] { job.setLeftMargin(84.5); }, u"Valid range is from 0 to 84"_s },
        { "bottom margin below 0", [&] { job.setBottomMargin(-1); }, u"Valid range is from 0 to 84"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<PrintError> error = raised(c.set);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->number(), 9);
        EXPECT_EQ(error->description(), c.text);
    }
    // Read after all the refused calls: the values are still those the job started with.
    EXPECT_EQ(job.Copies(), 1);
    EXPECT_EQ(job.Range(), 0);
    EXPECT_EQ(job.Orientation(), Portrait);
    EXPECT_DOUBLE_EQ(job.LeftMargin(), 0);

    // The ends of each range are taken.
    EXPECT_FALSE(raised([&] { job.setCopies(1); }));
    EXPECT_FALSE(raised([&] { job.setCopies(999); }));
    EXPECT_FALSE(raised([&] { job.setToPage(999); }));
    EXPECT_FALSE(raised([&] { job.setRange(2); }));
    EXPECT_FALSE(raised([&] { job.setLeftMargin(84); }));
    EXPECT_EQ(job.Copies(), 999);
}

TEST(PrintJob, PaperAndOrientationAreKeptOnlyWhenThePrinterTakesThem)
{
    fakes::FakeEngine fake;
    clsPrint job(fake.engine);
    // Within A4's limit of 84 but above A5's, which is 0.4 * 148 = 59.2, so the change of paper
    // further down has to lower it.
    job.setLeftMargin(80);

    // A refusal by the printer raises no error, unlike a value out of range: the setter returns
    // and the job keeps its old paper.
    fake.printer->refusedPapers.insert(PaperA3);
    job.setPageSize(PaperA3);
    EXPECT_EQ(job.PageSize(), PaperA4);

    job.setPageSize(PaperA5);
    EXPECT_EQ(job.PageSize(), PaperA5);
    EXPECT_DOUBLE_EQ(job.Width(), 148);
    EXPECT_DOUBLE_EQ(job.MaxMargin(), 0.4 * 148);
    // A margin beyond the new page's most is lowered to it.
    EXPECT_DOUBLE_EQ(job.LeftMargin(), 0.4 * 148);

    // Landscape is a valid value, so setOrientation doesn't raise and the refusal shows in the
    // value read back. SetupPrinterPage reports the same refusal through its result.
    fake.printer->refusedOrientations.insert(Landscape);
    job.setOrientation(Landscape);
    EXPECT_EQ(job.Orientation(), Portrait);
    EXPECT_FALSE(job.SetupPrinterPage(PaperA4, Landscape));
    EXPECT_TRUE(job.SetupPrinterPage(PaperA4, Portrait));
}

TEST(PrintJob, TheQueueKeepsTheOrderItemsWereAddedInAcrossKinds)
{
    fakes::FakeEngine fake;
    clsPrint job(fake.engine);
    job.Labels.Add(u"one"_s, 0, 0, 10, 5, false);
    job.Tables.Add({}, 0, 0, 1, 1, false);
    job.Labels.Add(u"two"_s, 0, 0, 10, 5, false);
    job.PageBreaks.Add();
    job.Lines.Add(0, 0, 10, 0, false);
    job.LabelsEx.Add(u"three"_s, 0, 0, 10, 5, false);
    job.Rectangles.Add(0, 0, 10, 10, true);
    job.Points.Add({ QPointF(1, 1) }, false);
    job.Images.Add(nullptr, 0, 0, 10, 10, false);

    // An entry is the item's kind, a slash and its place among the job's items of that kind,
    // counted from 1. The second label is therefore 5/2 although it is the third entry, and a page
    // break takes its turn in the queue as 0/1.
    const clsQueue &queue = *fake.engine.JobQueue;
    QStringList entries;
    for (int i = 1; i <= queue.Count(); ++i)
        entries.append(queue.Item(i));
    EXPECT_EQ(entries, (QStringList { u"5/1"_s, u"7/1"_s, u"5/2"_s, u"0/1"_s, u"2/1"_s, u"6/1"_s, u"3/1"_s,
                                      u"1/1"_s, u"4/1"_s }));
    EXPECT_EQ(job.Labels.Item(2)->Caption, u"two"_s);
    EXPECT_EQ(job.PageBreaks.Count(), 1);
    // Two labels were added, so 3 is the first place past the end and raises the same error number
    // as a value out of range.
    EXPECT_EQ(raised([&] { job.Labels.Item(3); })->number(), 9);
}

TEST(PrintJob, ANewJobTakesTheQueueSoOnlyTheNewestJobIsBuilt)
{
    fakes::FakeEngine fake;
    clsPrint older(fake.engine);
    older.Labels.Add(u"older"_s, 0, 0, 10, 5, true);
    clsPrint newer(fake.engine);
    // The older job's label was queued, yet the count is back at 0 once the newer job has been
    // constructed.
    EXPECT_EQ(fake.engine.JobQueue->Count(), 0);
    // Items of the older job now feed the newer job's queue.
    older.Labels.Add(u"late"_s, 0, 0, 10, 5, true);
    // The entry's number comes from the older job's own labels, where this is the second, although
    // the newer job has none.
    EXPECT_EQ(fake.engine.JobQueue->Item(1), u"5/2"_s);
}

TEST(PrintJob, ASharedJobIsMadeAfresh)
{
    fakes::FakeEngine fake;
    CreateSharedPrintJob(fake.engine);
    // Holding the first job keeps it alive, so the second can't be given the same address and the
    // comparison below means something.
    const std::shared_ptr<clsPrint> first = fake.engine.SharedPrintJob;
    first->Labels.Add(u"x"_s, 0, 0, 10, 5, true);
    CreateSharedPrintJob(fake.engine);
    EXPECT_NE(fake.engine.SharedPrintJob, first);
    EXPECT_EQ(fake.engine.JobQueue->Count(), 0);
}

TEST(PrintJob, RepeatedItemsTakeTheirDefaults)
{
    fakes::FakeEngine fake;
    clsPrint job(fake.engine);
    // The sizes here are given as 0 and come back as usable ones: 1 for the line and the point,
    // 8.25 for the label's font.
    job.Repeats.AddLine(0, 0, 10, 0, 0, 0);
    job.Repeats.AddRectangle(0, 0, 0, 0, 10, 10, 0, 1);
    job.Repeats.AddPoint({ QPointF(1, 1) }, 0, 0);
    job.Repeats.AddLabel(u"x"_s, 0, 0, 10, 5, false, 0, 0, QString(), 0, false, false, false, false, 0, 0, 0, 0, 1);
    job.Repeats.AddLabelEx(u"y"_s, 0, 0, 10, 5, false, 0, 0, 0, QString(), 8, 0, 0, false, false, false, 0, 0, 0,
                           0, 1);
    // Stops the test if an item is missing, before the reads by place. std::get then checks the
    // kind as well, as it throws when the item at that place is of another one.
    ASSERT_EQ(job.Repeats.Count(), 5);
    EXPECT_DOUBLE_EQ(std::get<clsLineAttributes>(job.Repeats.Item(1)).Size, 1);
    EXPECT_DOUBLE_EQ(std::get<clsRectangleAttributes>(job.Repeats.Item(2)).BorderWidth, 1);
    EXPECT_DOUBLE_EQ(std::get<clsPointAttributes>(job.Repeats.Item(3)).Size, 1);
    const auto &label = std::get<clsLabelAttributes>(job.Repeats.Item(4));
    EXPECT_EQ(label.FontName, u"Arial"_s);
    EXPECT_DOUBLE_EQ(label.FontSize, 8.25);
    EXPECT_EQ(std::get<clsLabelExAttributes>(job.Repeats.Item(5)).FontName, u"Arial"_s);
    // Repeated items are neither queued nor paginated.
    EXPECT_EQ(fake.engine.JobQueue->Count(), 0);
}

TEST(RowFormat, ACallersRowFallsOnItsPageAndRow)
{
    struct Case
    {
        int row;
        PageRow expected;
    };
    // At 31 rows a page, rows 31 and 32 lie on either side of the page break, and 62 is the last
    // row of page 2. Row 0 belongs to no page and gives 0 for both parts instead of being counted
    // into page 1.
    const QList<Case> cases = {
        { 1, { 1, 1 } }, { 30, { 1, 30 } }, { 31, { 1, 31 } }, { 32, { 2, 1 } }, { 62, { 2, 31 } }, { 0, { 0, 0 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(pageRowOf(c.row, 31), c.expected);
    }
}

TEST(RowFormat, KeepsTheFirstFormatAndFlagOfEachPlace)
{
    ClsRowFormat rf;
    EXPECT_EQ(rf.attributesIfAny(), nullptr); // made on first use
    // Row 62 at 31 rows a page is page 2, row 31. The second call names the same place with false
    // and is ignored.
    rf.AddMergeRow(true, 62, 31);
    rf.AddMergeRow(false, 62, 31);
    rf.Add(-1, 7, White, 0, u"Courier New"_s, 8, true, false, false, 31, 2, 31);
    // Same page, row and column as the call above, so neither the font nor the alignment of this
    // one is kept. To change a look, start from a new ClsRowFormat, as the developer form's Ok
    // does.
    rf.Add(-1, 1, White, 0, u"Arial"_s, 9, false, true, false, 31, 2, 31);
    const ClsRFAttributes &attributes = rf.Item();
    EXPECT_EQ(attributes.mergeRow(2, 31), true);
    // A row without a flag gives no value, which differs from a row flagged false.
    EXPECT_EQ(attributes.mergeRow(1, 31), std::nullopt);
    ASSERT_NE(attributes.format(1, 31, 2), nullptr);
    EXPECT_EQ(attributes.format(1, 31, 2)->CellFontName, u"Courier New"_s);
    EXPECT_EQ(attributes.format(1, 31, 2)->CellAlign, 7);
    EXPECT_EQ(attributes.format(1, 31, 1), nullptr);
}

TEST(RowFormat, ReadsTheFillOfEachColumnFromTheRowsDescription)
{
    // Four numbers to a column: the column's own number, fill style, fill colour and box colour.
    // Column 2 reads 2,1,0,0, so its style is 1, transparent, and column 3 has fill 65280 with box
    // 16711680.
    const QString description = u"1,0,255,0,2,1,0,0,3,0,65280,16711680"_s;
    ASSERT_TRUE(cellFill(description, 1));
    EXPECT_EQ(cellFill(description, 1)->FillColor, 255u);
    EXPECT_EQ(cellFill(description, 3)->BoxColor, 16711680u);
    EXPECT_EQ(cellFill(description, 2)->FillStyle, FillTransparent);
    // A group out of its place, or missing, gives no fill.
    EXPECT_FALSE(cellFill(description, 4));
    // The first group is labelled 2, so asking for column 1 finds the wrong label in its place and
    // gives nothing.
    EXPECT_FALSE(cellFill(u"2,0,255,0"_s, 1));
    EXPECT_FALSE(cellFill(QString(), 1));
}

} // namespace
} // namespace vantrel::print
