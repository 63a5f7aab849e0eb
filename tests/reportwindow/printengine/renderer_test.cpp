// The page renderer: texts with their page numbers, spans of equal titles and of merged rows,
// table lines, fills, the margin mask, and a whole page of a report grid's printout against
// its approved image.
#include "reportwindow/printengine/forms/printdoc.h"
#include "reportwindow/printengine/forms/renderer.h"
#include "tests/reportwindow/gridprintout.h"
#include "tests/reportwindow/printengine/fakes.h"
#include "tests/reportwindow/printengine/recorder.h"
#include "tests/support/approved.h"
#include "tests/support/printers.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QFontDatabase>
#include <QtGui/QFontInfo>
#include <QtGui/QPainter>
#include <gtest/gtest.h>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vantrel::print {
namespace {

constexpr int Dpi = 96;
constexpr double PerMm = Dpi / 25.4;

// A job on A4 with a printable area 5 mm in, paginated and drawn at 96 dots per inch.
class Rendering : public ::testing::Test
{
protected:
    Rendering() { job = std::make_shared<clsPrint>(fake.engine); }

    void paginate(std::shared_ptr<const clsTableAttributes> ta = nullptr)
    {
        paginateFor(job, std::move(ta), Dpi, Dpi);
    }
    std::unique_ptr<fakes::RecordingDevice> render(int page)
    {
        auto device = std::make_unique<fakes::RecordingDevice>(QSize(800, 1100), Dpi);
        QPainter painter(device.get());
        RenderPage(painter, fake.engine, page, 1, 0, 0);
        return device;
    }

    // A table at 10 mm, one title row, columns of 20, 30, 25 and 40 mm, no lines switched on.
    std::shared_ptr<clsTableAttributes> table(QList<QStringList> lines, int titleRows = 1)
    {
        auto added = job->Tables.Add(std::move(lines), 0, 10, 2, 1, true);
        added->TitleRows = titleRows;
        added->TitleRowHeight = QList<int>(titleRows, 6);
        added->RowsPerPage = 31;
        for (const double width : { 20.0, 30.0, 25.0, 40.0 })
            added->Columns.Add(width, AlignLeft, AlignLeft);
        added->Columns.Add(0, AlignLeft, AlignLeft);
        return added;
    }

    fakes::FakeEngine fake;
    std::shared_ptr<clsPrint> job;
};

TEST_F(Rendering, RepeatedLabelsShowThePageNumberAndPageLabelsTheirCaption)
{
    job->Repeats.AddLabel(u"Page &[Page]"_s, 0, 0, 50, 10, false, AlignLeft, 0, u"Arial"_s, 9, false, false, false,
                          false, 0, 0, 0, 0, FillTransparent);
    for (int p = 0; p < 3; ++p) {
        if (p > 0)
            job->PageBreaks.Add();
        job->Labels.Add(u"&[Page]"_s, 0, 20, 50, 30, true);
    }
    paginate();
    ASSERT_EQ(job->PageCount(), 3);
    const auto page = render(3);
    EXPECT_NE(page->find(u"Page 3"_s), nullptr);
    // On a page label "&[Page]" stays itself; its ampersand underlines the bracket.
    const QString drawn = page->textStrings().join(QString());
    EXPECT_TRUE(drawn.contains(u"[Page]"_s)) << drawn.toStdString();
    EXPECT_FALSE(drawn.contains(u"Page 1"_s));
}

TEST_F(Rendering, EqualTitlesInNeighbouringColumnsShareOneBox)
{
    auto t = table({ { u"Address"_s, u"address"_s, u"Phone"_s, u"Fax"_s, QString(), QString() },
                     { u"1"_s, u"2"_s, u"3"_s, u"4"_s, QString(), QString() } });
    paginate(t);
    const auto page = render(1);
    EXPECT_EQ(page->find(u"Address"_s), nullptr);
    const auto *span = page->find(u"address"_s);
    ASSERT_NE(span, nullptr);
    // From the first column's left edge to the second's right edge, less the cell spacing.
    EXPECT_NEAR(span->box.left(), 1 * PerMm, 1);
    EXPECT_NEAR(span->box.right(), (50 - 1) * PerMm, 1);
    EXPECT_TRUE(span->font.bold());
}

TEST_F(Rendering, AMergedRowJoinsEqualCellsAndKeepsBlankOnesApart)
{
    auto t = table({ { u"A"_s, u"B"_s, u"C"_s, u"D"_s, QString(), QString() },
                     { u"x"_s, u"x"_s, u"y"_s, u"y"_s, QString(), QString() },
                     { u"x"_s, u"x"_s, QString(), u"z"_s, QString(), QString() } });
    job->RF->AddMergeRow(true, 2, 31);
    paginate(t);
    const auto page = render(1);
    // The row not merged draws every cell; the merged one "x" once over columns 1 and 2.
    EXPECT_EQ(page->textStrings(), (QStringList { u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"x"_s, u"x"_s, u"y"_s, u"y"_s,
                                                  u"x"_s, u"z"_s }));
    const auto &joined = page->texts.at(8);
    EXPECT_NEAR(joined.box.left(), 1 * PerMm, 1);
    EXPECT_NEAR(joined.box.right(), 49 * PerMm, 1);
    EXPECT_NEAR(page->texts.at(9).box.left(), (75 + 1) * PerMm, 1);
}

TEST_F(Rendering, WithoutLineSwitchesOnlyTitleLinesAndTheLastRowsLineShow)
{
    auto t = table({ { u"A"_s, u"B"_s, u"C"_s, u"D"_s, QString(), QString() },
                     { u"1"_s, u"2"_s, u"3"_s, u"4"_s, QString(), QString() },
                     { u"5"_s, u"6"_s, u"7"_s, u"8"_s, QString(), QString() } });
    paginate(t);
    const auto page = render(1);
    int horizontal = 0;
    int vertical = 0;
    for (const auto &line : page->lines)
        (line.line.dy() == 0 ? horizontal : vertical) += 1;
    // Title: its top and bottom, a left edge for each of 4 spans and the right edge; body: the
    // line under the last row, column by column.
    EXPECT_EQ(horizontal, 2 + 4);
    EXPECT_EQ(vertical, 4 + 1);

    t->HorizontalLine = true; // the vertical lines of the body
    t->VerticalLine = true; // and a line above each body row
    const auto lined = render(1);
    EXPECT_GT(lined->lines.size(), page->lines.size() + 8);
}

TEST_F(Rendering, ATableWithoutBorderShowsNoLinesButItsFills)
{
    auto t = table({ { u"A"_s, u"B"_s, u"C"_s, u"D"_s, QString(), QString() },
                     { u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"1,0,255,0,2,0,65280,0"_s, QString() } });
    t->BorderWidth = 0;
    paginate(t);
    const auto page = render(1);
    EXPECT_TRUE(page->lines.isEmpty());
    ASSERT_GE(page->boxes.size(), 2);
    EXPECT_EQ(page->boxes.at(0).brush.color(), QColor(255, 0, 0));
    EXPECT_EQ(page->boxes.at(1).brush.color(), QColor(0, 255, 0));
    EXPECT_EQ(page->boxes.at(0).pen.style(), Qt::NoPen);
}

TEST_F(Rendering, ALabelWithoutBorderHasNoBoxAndTheMarginsAreMaskedLast)
{
    job->setRightMargin(10);
    auto label = job->Labels.Add(u"runs past the right margin"_s, 150, 0, 260, 10, true);
    label->FillStyle = FillSolid;
    label->FillColor = 255;
    paginate();
    const auto page = render(1);
    // Only the two white masks: the label's fill needs a border to show.
    ASSERT_EQ(page->boxes.size(), 2);
    for (const auto &mask : page->boxes)
        EXPECT_EQ(mask.brush.color(), QColor(Qt::white));
    // The right one starts at the right margin line: printable width less the margin.
    EXPECT_NEAR(page->boxes.at(1).rect.left(), (200 - 10) * PerMm, 1);
}

TEST_F(Rendering, ATextKeptOnOneLineIsPlacedInItsBoxsHeight)
{
    // Boxes 20 mm high; where the baseline lies in each, as a share of the box's height.
    struct Case
    {
        QString text;
        int align;
        double from;
        double to;
    };
    const QList<Case> cases {
        { u"top"_s, AlignLeft, 0, 0.3 },
        { u"wraps, so at the top"_s, AlignVCentre, 0, 0.3 },
        { u"middle"_s, SingleLine | AlignVCentre, 0.4, 0.7 },
        { u"bottom"_s, SingleLine | AlignBottom | AlignRight, 0.8, 1 },
    };
    for (qsizetype i = 0; i < cases.size(); ++i)
        job->Labels.Add(cases.at(i).text, 0, 30.0 * double(i), 60, 30.0 * double(i) + 20, true)->Align =
            cases.at(i).align;
    paginate();
    const auto page = render(1);
    for (const Case &c : cases) {
        const fakes::RecordingDevice::Text *drawn = page->find(c.text);
        ASSERT_NE(drawn, nullptr) << c.text.toStdString();
        const double share = (drawn->at.y() - drawn->box.top()) / drawn->box.height();
        EXPECT_GE(share, c.from) << c.text.toStdString();
        EXPECT_LE(share, c.to) << c.text.toStdString();
    }
    // The right-aligned one ends at its box's right edge.
    EXPECT_GT(page->find(u"bottom"_s)->at.x(), page->find(u"bottom"_s)->box.left() + 20 * PerMm);
}

TEST_F(Rendering, AGridsMarksAndMergedRowsAreFoundOnTheirPagesWithTwoHeadingRows)
{
    // The report window's printout of two heading rows, then data rows 1 to 51: 44 to a page
    // under them. Data row 44 is the last of page 1 and data row 45 the first of page 2: both
    // are merged.
    report::ReportTable grid = test::ledgerTable(2, 50);
    for (const qsizetype row : { 43, 44 }) {
        for (int col = 0; col < 3; ++col)
            grid.setText(row, col, u"Narration"_s);
        grid.setMergeRow(row, true);
    }
    const qsizetype last = grid.appendRow();
    grid.setText(last, 0, u"51"_s);
    grid.setText(last, 1, u"Tom & Jerry"_s);
    report::CellStyle blue;
    blue.fore = report::BlueMark;
    grid.setStyle(5, 1, blue); // "Row 6", blue: prints bold
    job = test::gridPrintout(fake.engine, grid, GridTitles { u"Co"_s, {}, u"Ledger"_s, {}, {} });
    paginate();
    ASSERT_EQ(job->PageCount(), 2);

    const auto first = render(1);
    EXPECT_EQ(first->textStrings().count(u"Narration"_s), 1);
    const auto *marked = first->find(u"Row 6"_s);
    ASSERT_NE(marked, nullptr);
    EXPECT_TRUE(marked->font.bold());
    EXPECT_FALSE(first->find(u"Row 5"_s)->font.bold());

    const auto second = render(2);
    EXPECT_EQ(second->textStrings().count(u"Narration"_s), 1);
    // An ampersand of the grid prints as itself.
    EXPECT_NE(second->find(u"Tom & Jerry"_s), nullptr) << second->textStrings().join(u'|').toStdString();
}

// A whole page of the report window's printout against the approved image in the repository.
TEST(RenderedPage, MatchesItsApprovedImage)
{
    // The fonts are pinned: Arial Narrow is drawn in its metric twin.
    ASSERT_EQ(QFontInfo(QFont(u"Arial Narrow"_s)).family(), u"Liberation Sans Narrow"_s)
        << "the Liberation fonts (fonts-liberation) are needed to compare pages";

    fakes::FakeEngine fake;
    report::ReportTable grid = test::ledgerTable(1, 40);
    report::CellStyle bold;
    bold.bold = true;
    grid.setStyle(3, 1, bold);
    const GridTitles titles { u"Himal Traders Pvt. Ltd."_s, u"Kathmandu"_s, u"General Ledger"_s,
                              u"From 01/04/2081 to 31/03/2082"_s, u"Cash In Hand"_s };
    const std::shared_ptr<clsPrint> printout = test::gridPrintout(fake.engine, grid, titles);
    constexpr int SheetDpi = 100;
    paginateFor(printout, nullptr, SheetDpi, SheetDpi);
    ASSERT_EQ(printout->PageCount(), 1);
    EXPECT_TRUE(test::matchesApprovedImage(
        renderSheet(fake.engine, 1, SheetDpi),
        QStringLiteral(VANTREL_SOURCE_DIR) + u"/tests/reportwindow/printengine/golden/grid-page1.png"_s));
}

} // namespace
} // namespace vantrel::print
