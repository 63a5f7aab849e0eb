// The printout of a report grid planned into pages, and the window's print job made of them,
// without any printer.
#include "reportwindow/gridpages.h"
#include "reportwindow/gridprintjob.h"
#include "reportwindow/printengine/forms/printdoc.h"
#include "reportwindow/printengine/forms/renderer.h"
#include "tests/reportwindow/gridprintout.h"
#include "tests/reportwindow/printengine/fakes.h"
#include "tests/reportwindow/pdfwords.h"
#include "tests/reportwindow/reporttest.h"

#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>
#include <numeric>

#include <algorithm>

using namespace vantrel;
using namespace vantrel::report;
using namespace Qt::StringLiterals;
using printing::TextItem;

namespace {

const print::GridTitles titles { u"Himal Traders"_s, u"New Road, Kathmandu"_s, u"Area List"_s,
                                 u"Date From 01/04/2024"_s, {} };

QStringList numbered(int rows)
{
    QStringList texts;
    for (int i = 1; i <= rows; ++i)
        texts.append(u"Row %1|x|y"_s.arg(i));
    return texts;
}

QList<TextItem> textsOf(const printing::Page &page)
{
    QList<TextItem> texts;
    for (const printing::PageItem &item : page.items)
        if (const auto *text = std::get_if<TextItem>(&item))
            texts.append(*text);
    return texts;
}

const TextItem *findText(const QList<TextItem> &texts, const QString &text)
{
    for (const TextItem &item : texts)
        if (item.text == text)
            return &item;
    return nullptr;
}

int boxesOf(const printing::Page &page)
{
    int boxes = 0;
    for (const printing::PageItem &item : page.items)
        boxes += std::holds_alternative<printing::BoxItem>(item) ? 1 : 0;
    return boxes;
}

const QString LongName = u"Himalayan Organic Arabica Coffee Beans Medium Roast Single Estate Gulmi District "
                         "Nepal Premium Export Grade Sealed Glass Jar Pack Of Twelve"_s;

// A customer's products over a year of months and their totals (alternate quantity,
// quantity and value each), the second product named in 139 letters.
ReportTable productsOverAYear()
{
    QStringList headings { u"Short Name"_s, u"Product Description"_s, u"Unit"_s };
    for (int month = 1; month <= 13; ++month)
        headings << u"Alt Qty"_s << u"Qty"_s << u"Value"_s;
    QStringList rows;
    for (int i = 1; i <= 50; ++i) {
        QString row = i == 2 ? u"P2|"_s + LongName + u"|Pcs"_s : u"P%1|Noodles %1|Pcs"_s.arg(i);
        for (int month = 1; month <= 13; ++month)
            row += u"|1.000|12,345.000|3,999.99"_s;
        rows.append(row);
    }
    ReportTable year = test::tableOf(headings, rows);
    year.setColumnWidth(0, 1000);
    year.setColumnWidth(1, 2500);
    year.setColumnWidth(2, 600);
    for (int col = 3; col < headings.size(); ++col) {
        year.setColumnWidth(col, 1200);
        year.setColumnAlignment(col, CellAlignment::RightCentre);
    }
    return year;
}

} // namespace

TEST(GridPages, FortyFiveRowsAPageUnderOneHeadingRowFortyFourUnderTwo)
{
    const ReportTable hundred = test::tableOf({ u"A"_s, u"B"_s, u"C"_s }, numbered(100));
    const QList<GridPage> pages = planGridPages(hundred, titles);
    ASSERT_EQ(pages.size(), 3);
    EXPECT_EQ(pages.at(0).rowCount, 45);
    EXPECT_EQ(pages.at(1).rowCount, 45);
    EXPECT_EQ(pages.at(2).rowCount, 10);
    EXPECT_EQ(pages.at(2).firstRow, 90);
    for (int p = 0; p < 3; ++p) {
        const QList<TextItem> texts = textsOf(pages.at(p).page);
        // Every page repeats the title block and the headings, and numbers itself from 1.
        ASSERT_NE(findText(texts, u"Page No. %1"_s.arg(p + 1)), nullptr);
        EXPECT_NE(findText(texts, u"Himal Traders"_s), nullptr);
        EXPECT_NE(findText(texts, u"Area List"_s), nullptr);
        EXPECT_EQ(boxesOf(pages.at(p).page), 3); // one box per heading cell
        EXPECT_EQ(findText(texts, u"Page No. %1"_s.arg(p + 1))->horizontal, printing::HAlign::Right);
    }
    // The rows run down the page one row height apart, and fit the sheet.
    const QList<TextItem> first = textsOf(pages.at(0).page);
    const TextItem *row1 = findText(first, u"Row 1"_s);
    const TextItem *row45 = findText(first, u"Row 45"_s);
    ASSERT_TRUE(row1 && row45);
    EXPECT_NEAR(row45->box.top() - row1->box.top(), 44 * 297 * 0.01875, 1e-9);
    EXPECT_LT(row45->box.bottom(), 297.0);
    EXPECT_EQ(row1->fontName, u"Arial Narrow"_s);
    EXPECT_EQ(row1->pointSize, 9);

    ReportTable twoHeadings = test::tableOf({ u"A"_s, u"B"_s, u"C"_s }, numbered(100));
    twoHeadings.setHeadingRows(2);
    const QList<GridPage> second = planGridPages(twoHeadings, titles);
    ASSERT_EQ(second.size(), 3);
    EXPECT_EQ(second.at(0).rowCount, 44);
    EXPECT_EQ(second.at(1).rowCount, 44);
    EXPECT_EQ(second.at(2).rowCount, 12);
    EXPECT_EQ(boxesOf(second.at(0).page), 6);

    // A short report prints its pad rows too: one page.
    ReportTable three = test::tableOf({ u"A"_s }, { u"1"_s, u"2"_s, u"3"_s });
    padReport(three);
    const QList<GridPage> one = planGridPages(three, titles);
    ASSERT_EQ(one.size(), 1);
    EXPECT_EQ(one.at(0).rowCount, 20);
}

TEST(GridPages, HiddenColumnsAreLeftOutAndMergedCellsPrintOnce)
{
    ReportTable table = test::tableOf({ u"Date"_s, u"Code"_s, u"Particulars"_s, u"Particulars"_s, u"Amount"_s },
                                      { u"01/04/2024|SECRET|Paid|Paid|150.00"_s,
                                        u"|HIDDEN|Being cash paid|Being cash paid|Being cash paid"_s });
    table.setColumnWidth(1, 0); // hidden: holds a value that is never printed
    table.setColumnWidth(2, 2000);
    table.setMergeRow(1, true);
    CellStyle blue;
    blue.fore = BlueMark;
    table.setStyle(0, 4, blue);
    CellStyle courier;
    courier.fontName = u"courier new"_s;
    table.setStyle(0, 0, courier);

    const QList<GridPage> pages = planGridPages(table, titles);
    const QList<TextItem> texts = textsOf(pages.at(0).page);
    EXPECT_EQ(findText(texts, u"SECRET"_s), nullptr);
    EXPECT_EQ(findText(texts, u"HIDDEN"_s), nullptr);
    EXPECT_EQ(findText(texts, u"Code"_s), nullptr);
    // The visible columns share the whole usable width: 1000 : 2000 : 1000 : 1000.
    const double usable = 210 * 0.96;
    const TextItem *date = findText(texts, u"01/04/2024"_s);
    const TextItem *amount = findText(texts, u"150.00"_s);
    ASSERT_TRUE(date && amount);
    EXPECT_NEAR(date->box.width(), usable / 5, 1e-9);
    EXPECT_NEAR(amount->box.right(), 210 * 0.03 + usable, 1e-9);
    EXPECT_TRUE(amount->bold); // the blue mark prints bold
    EXPECT_EQ(date->fontName, u"Courier New"_s);
    EXPECT_EQ(date->pointSize, 8);
    // The first heading row joins equal neighbours; the unmerged first row does not.
    const TextItem *particulars = findText(texts, u"Particulars"_s);
    ASSERT_NE(particulars, nullptr);
    EXPECT_NEAR(particulars->box.width(), usable * 3 / 5, 1e-9);
    int paid = 0;
    for (const TextItem &t : texts)
        paid += t.text == u"Paid"_s ? 1 : 0;
    EXPECT_EQ(paid, 2);
    // The merged row prints its narration once across the three columns.
    int narration = 0;
    for (const TextItem &t : texts)
        if (t.text == u"Being cash paid"_s) {
            ++narration;
            EXPECT_NEAR(t.box.width(), usable * 4 / 5, 1e-9);
        }
    EXPECT_EQ(narration, 1);

    // A report that heads each column on its own prints each heading in its own box.
    table.setMergesHeadings(false);
    int headings = 0;
    for (const TextItem &t : textsOf(planGridPages(table, titles).at(0).page))
        headings += t.text == u"Particulars"_s ? 1 : 0;
    EXPECT_EQ(headings, 2);
}

TEST(GridPages, CellAlignmentCarriesOverForTheGeneralAlignment)
{
    ReportTable table = test::tableOf({ u"A"_s, u"B"_s }, { u"left|right"_s, u"a|b"_s });
    table.setColumnAlignment(1, CellAlignment::RightCentre);
    CellStyle general;
    general.alignment = CellAlignment::General;
    table.setStyle(1, 0, general);
    const QList<TextItem> texts = textsOf(planGridPages(table, titles).at(0).page);
    EXPECT_EQ(findText(texts, u"left"_s)->horizontal, printing::HAlign::Left);
    EXPECT_EQ(findText(texts, u"right"_s)->horizontal, printing::HAlign::Right);
    // The general alignment keeps the alignment of the cell printed before it.
    EXPECT_EQ(findText(texts, u"a"_s)->horizontal, printing::HAlign::Right);
}

// A year of months side by side (quantity and value a month, and their totals), squeezed
// onto the sheet, or on to pages across: no text may be wider than its box, or the printout
// shows a figure cut, and a blank stays free beside it, or two figures read as one. Each
// page's cells and headings share one size, and a page whose texts fit keeps Arial Narrow 9.
TEST(GridPages, AWideGridPrintsEveryTextWholeOnEitherSheet)
{
    QStringList headings { u"Short Name"_s, u"Product Description"_s };
    for (int month = 1; month <= 13; ++month)
        headings << u"Qty"_s << u"Value"_s;
    QStringList rows;
    for (int i = 1; i <= 60; ++i) {
        QString row = u"P%1|Shriram Stores Pvt Ltd %1"_s.arg(i);
        for (int month = 1; month <= 13; ++month)
            row += u"|12,345.000|1,234,567.00"_s;
        rows.append(row);
    }
    ReportTable months = test::tableOf(headings, rows);
    months.setColumnWidth(0, 1400);
    months.setColumnWidth(1, 2500);
    for (int col = 2; col < headings.size(); ++col) {
        months.setColumnWidth(col, 1200);
        months.setColumnAlignment(col, CellAlignment::RightCentre);
    }

    // One large figure on the first page of a narrow grid.
    QStringList ledger { u"Sita Devi|1,234,567,890.00"_s };
    for (int i = 2; i <= 60; ++i)
        ledger.append(u"Sita Devi %1|50.00"_s.arg(i));
    ReportTable narrow = test::tableOf({ u"Name"_s, u"Amount"_s }, ledger);
    narrow.setColumnWidth(0, 6000);
    narrow.setColumnWidth(1, 500);
    narrow.setColumnAlignment(1, CellAlignment::RightCentre);

    struct Case
    {
        const char *name;
        const ReportTable &table;
        QSizeF paper;
        QList<bool> shrunk; // page by page
    };
    const Case cases[] {
        // The months that do not fit the sheet at 6 points go on to a page across.
        { "a year of months, portrait", months, { 200, 287 }, { true, true, true, true } },
        { "a year of months, landscape", months, { 287, 200 }, { false, false, false, false } },
        { "one figure too wide for its column", narrow, { 200, 287 }, { true, false } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        GridPageMetrics metrics;
        metrics.paper = c.paper;
        const QList<GridPage> pages = planGridPages(c.table, titles, metrics, print::printedTextWidth);
        ASSERT_EQ(pages.size(), c.shrunk.size());
        for (qsizetype p = 0; p < pages.size(); ++p) {
            QList<double> cellSizes;
            QStringList cut;
            for (const TextItem &item : textsOf(pages.at(p).page)) {
                if (print::printedTextWidth(item.text + u' ', item.fontName, item.pointSize, item.bold, item.italic)
                    > item.box.width())
                    cut.append(item.text);
                const bool title = item.text == titles.LblCmpName || item.text == titles.LblCmpAddress
                    || item.text == titles.LblReportTitle || item.text == titles.LblHeader
                    || item.text.startsWith(u"Page No. "_s);
                if (!title)
                    cellSizes.append(item.pointSize);
            }
            EXPECT_EQ(cut.size(), 0) << "page " << p + 1 << ": " << cut.mid(0, 5).join(u", "_s).toStdString();
            ASSERT_FALSE(cellSizes.isEmpty());
            const auto [least, most] = std::minmax_element(cellSizes.cbegin(), cellSizes.cend());
            EXPECT_EQ(*least, *most) << "page " << p + 1;
            EXPECT_EQ(*most < 9, c.shrunk.at(p)) << "page " << p + 1 << " prints at " << *most;
            // The title block keeps its sizes.
            EXPECT_EQ(findText(textsOf(pages.at(p).page), titles.LblCmpName)->pointSize, 10);
        }
    }
}

// A customer's products over a year of months (alternate quantity, quantity and value a
// month, and their totals), one product named in 139 letters: no text prints below 6
// points, the long name wraps in its cell and its row grows to hold it, and the months that
// do not fit the sheet go on to pages across, each with the same rows as the page before.
TEST(GridPages, AWideReportWrapsLongTextsAndGoesOnToPagesAcross)
{
    const ReportTable year = productsOverAYear();
    GridPageMetrics metrics;
    metrics.paper = { 200, 287 };
    const QList<GridPage> pages = planGridPages(year, titles, metrics, print::printedTextWidth);

    // Pages across: the first page's rows on each, then the next rows on as many again.
    int across = 1;
    while (across < pages.size() && pages.at(across).firstRow == 0)
        ++across;
    ASSERT_GE(across, 2);
    ASSERT_EQ(pages.size() % across, 0);
    qsizetype next = 0;
    for (qsizetype p = 0; p < pages.size(); p += across) {
        for (int a = 0; a < across; ++a) {
            EXPECT_EQ(pages.at(p + a).firstRow, next) << "page " << p + a + 1;
            EXPECT_EQ(pages.at(p + a).rowCount, pages.at(p).rowCount) << "page " << p + a + 1;
        }
        next += pages.at(p).rowCount;
    }
    EXPECT_EQ(next, year.rowCount());

    QSet<QString> values; // every figure column's texts, wherever they print
    for (qsizetype p = 0; p < pages.size(); ++p) {
        QStringList small, cut;
        for (const TextItem &item : textsOf(pages.at(p).page)) {
            if (item.pointSize < 6)
                small.append(item.text);
            if (print::printedTextWidth(item.text + u' ', item.fontName, item.pointSize, item.bold, item.italic)
                > item.box.width())
                cut.append(item.text);
            values.insert(item.text);
        }
        EXPECT_EQ(small, QStringList {}) << "page " << p + 1;
        EXPECT_EQ(cut, QStringList {}) << "page " << p + 1;
        EXPECT_NE(findText(textsOf(pages.at(p).page), u"Page No. %1"_s.arg(p + 1)), nullptr);
    }
    for (const QString &figure : { u"1.000"_s, u"12,345.000"_s, u"3,999.99"_s, u"Value"_s, u"Alt Qty"_s })
        EXPECT_TRUE(values.contains(figure)) << figure.toStdString();
    // A page across names its rows by their first column, level with their figures.
    const QList<TextItem> second = textsOf(pages.at(1).page);
    ASSERT_NE(findText(second, u"Short Name"_s), nullptr);
    const TextItem *named = findText(second, u"P3"_s);
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->box.top(), findText(textsOf(pages.at(0).page), u"P3"_s)->box.top());

    // The long name runs down its cell, word after word, and the next row starts below it.
    const QList<TextItem> first = textsOf(pages.at(0).page);
    QStringList words;
    QList<double> tops;
    double right = 0, bottom = 0;
    for (const TextItem &item : first) {
        if (!LongName.contains(item.text) || item.text.size() < 4 || item.text == u"Pcs"_s)
            continue;
        words.append(item.text);
        tops.append(item.box.top());
        right = std::max(right, item.box.right());
        bottom = std::max(bottom, item.box.bottom());
    }
    EXPECT_EQ(words.join(u' '), LongName);
    EXPECT_GE(tops.size(), 3);
    EXPECT_TRUE(std::is_sorted(tops.cbegin(), tops.cend()));
    const TextItem *below = findText(first, u"Noodles 3"_s);
    ASSERT_NE(below, nullptr);
    EXPECT_GE(below->box.top(), bottom - 1e-9);
    EXPECT_LE(below->box.bottom(), 287.0);
}

// A total row's name stands in a column of the first page across ("Customer Total" under the
// product's description, the short name empty): every further page across names it in its
// first column, level with its figures, as it names the other rows, whether the name is
// aligned to the left or, as the sales reports mark their total rows, to the right or centred.
TEST(GridPages, PagesAcrossNameTheTotalRowsToo)
{
    for (const QString &alignment : { u"LEFT"_s, u"RIGHT"_s, u"CENTRE"_s }) {
        SCOPED_TRACE(alignment.toStdString());
        ReportTable year = productsOverAYear();
        for (const QString &name : { u"Customer Total"_s, u"Grand Total"_s }) {
            const qsizetype row = year.appendRow();
            year.setText(row, 1, name);
            for (int col = 3; col < year.columnCount(); ++col)
                year.setText(row, col, u"654,321.00"_s);
            year.formatRow(row, true, false, false, alignment);
        }
        GridPageMetrics metrics;
        metrics.paper = { 200, 287 };
        const QList<GridPage> pages = planGridPages(year, titles, metrics, print::printedTextWidth);
        const GridPage &last = pages.last();
        QList<const GridPage *> block; // the pages that print the last rows, first page across first
        for (const GridPage &page : pages)
            if (page.firstRow == last.firstRow)
                block.append(&page);
        ASSERT_GE(block.size(), 2);
        for (qsizetype a = 1; a < block.size(); ++a) {
            SCOPED_TRACE(a);
            const QList<TextItem> texts = textsOf(block.at(a)->page);
            const TextItem *shortName = findText(texts, u"P50"_s);
            ASSERT_NE(shortName, nullptr);
            // The rows' figures on this page, by the total row they stand in.
            QList<const TextItem *> totals;
            for (const TextItem &item : texts)
                if (item.text == u"654,321.00"_s
                    && (totals.isEmpty() || totals.last()->box.top() != item.box.top()))
                    totals.append(&item);
            ASSERT_EQ(totals.size(), 2);
            const QStringList names { u"Customer Total"_s, u"Grand Total"_s };
            for (int t = 0; t < 2; ++t) {
                // The name's words in the first column, within its row, whole and legible.
                QStringList words;
                for (const TextItem &item : texts) {
                    if (item.box.left() != shortName->box.left()
                        || item.box.top() < totals.at(t)->box.top() - 1e-9
                        || item.box.bottom() > totals.at(t)->box.bottom() + 1e-9)
                        continue;
                    words.append(item.text);
                    EXPECT_GE(item.pointSize, 6);
                    EXPECT_LE(print::printedTextWidth(item.text + u' ', item.fontName, item.pointSize,
                                                      item.bold, item.italic),
                              item.box.width())
                        << item.text.toStdString();
                }
                EXPECT_EQ(words.join(u' '), names.at(t));
            }
        }
    }
    // A row whose first column has its own text keeps it: the product rows are named by their
    // short names, not their descriptions.
    GridPageMetrics metrics;
    metrics.paper = { 200, 287 };
    const QList<GridPage> plain = planGridPages(productsOverAYear(), titles, metrics, print::printedTextWidth);
    ASSERT_EQ(plain.at(1).firstRow, 0);
    EXPECT_EQ(findText(textsOf(plain.at(1).page), u"Noodles 3"_s), nullptr);
}

// A row whose first column is empty and whose other texts are all figures, right-aligned in
// their columns, has no name to carry: its figures print bare on the pages across.
TEST(GridPages, PagesAcrossTakeNoFigureForARowsName)
{
    ReportTable year = productsOverAYear();
    const qsizetype row = year.appendRow();
    for (int col = 3; col < year.columnCount(); ++col)
        year.setText(row, col, u"654,321.00 Dr"_s);
    year.formatRow(row, true, false, false, u"RIGHT"_s);
    GridPageMetrics metrics;
    metrics.paper = { 200, 287 };
    const QList<GridPage> pages = planGridPages(year, titles, metrics, print::printedTextWidth);
    const GridPage &last = pages.last();
    int checked = 0;
    for (const GridPage &page : pages) {
        if (page.firstRow != last.firstRow)
            continue;
        const QList<TextItem> texts = textsOf(page.page);
        const TextItem *shortName = findText(texts, u"P50"_s);
        ASSERT_NE(shortName, nullptr);
        const TextItem *figure = nullptr;
        for (const TextItem &item : texts)
            if (item.text.startsWith(u"654,321.00"_s))
                figure = &item;
        ASSERT_NE(figure, nullptr);
        ++checked;
        for (const TextItem &item : texts)
            if (!item.text.trimmed().isEmpty() && item.box.left() == shortName->box.left() && item.box.top() >= figure->box.top() - 1e-9
                && item.box.bottom() <= figure->box.bottom() + 1e-9)
                ADD_FAILURE() << "named by " << item.text.toStdString();
    }
    EXPECT_GE(checked, 2);
}

// The same report printed to a PDF file, read back: every word of it stands on the sheet, none
// is drawn smaller than 6 points, and the long name is there whole, a line at a time.
TEST(GridPrintout, AWideReportsPdfPrintsEveryWordOnTheSheetAtSixPointsOrMore)
{
    QTemporaryDir folder;
    print::fakes::FakeEngine fake;
    const std::shared_ptr<print::clsPrint> job = newGridPrintJob(fake.engine);
    const ReportTable year = productsOverAYear();
    layOutGridPrintout(*job, year, titles, print::printedTextWidth);
    const QString path = folder.filePath(u"year.pdf"_s);
    print::saveJobAsPdf(job, nullptr, path);

    const test::PdfPages read = test::pdfPages(path);
    ASSERT_GE(read.sheets.size(), 4);
    QStringList small, off;
    for (const test::PdfWord &word : read.words) {
        // A word's box is its font's height, ascent and descent: a little more than its size.
        if (word.box.height() < 6)
            small.append(word.text);
        if (!QRectF(QPointF(), read.sheets.at(word.page - 1)).contains(word.box))
            off.append(word.text);
    }
    EXPECT_EQ(small, QStringList {});
    EXPECT_EQ(off, QStringList {});
    EXPECT_TRUE(read.textOf(1).contains(LongName)) << read.textOf(1).toStdString();
    const QString across = read.textOf(2);
    for (const QString &shown : { u"Page No. 2"_s, u"Short Name"_s, u"P3"_s, u"12,345.000"_s, u"3,999.99"_s })
        EXPECT_TRUE(across.contains(shown)) << shown.toStdString();
}

// The same report printed landscape on a printer whose driver keeps margins for the upright
// sheet (18 pt at its sides, 36 pt at its head and foot): they turn with the page, and every
// word, the largest figure whole, stands inside the printable area of the page as it is turned.
TEST(GridPrintout, ALandscapePageOnAPrinterWithMarginsKeepsEveryWordInItsPrintableArea)
{
    QTemporaryDir folder;
    print::fakes::FakeEngine fake;
    const double side = 18 / test::PointsPerMm, head = 36 / test::PointsPerMm;
    fake.printer->marginsOf.insert(fake.printer->current, QMarginsF(side, head, side, head));
    const std::shared_ptr<print::clsPrint> job = newGridPrintJob(fake.engine);
    job->setOrientation(print::Landscape);
    ReportTable year = productsOverAYear();
    for (int col = 5; col < year.columnCount(); col += 3)
        year.setText(7, col, u"610280306.19"_s);
    layOutGridPrintout(*job, year, titles, print::printedTextWidth);
    const QString path = folder.filePath(u"landscape.pdf"_s);
    print::saveJobAsPdf(job, nullptr, path);

    const test::PdfPages read = test::pdfPages(path);
    ASSERT_GE(read.sheets.size(), 1);
    QStringList off;
    int figures = 0;
    for (const test::PdfWord &word : read.words) {
        const QSizeF sheet = read.sheets.at(word.page - 1);
        ASSERT_GT(sheet.width(), sheet.height());
        // The upright sheet's head and foot are the turned page's sides.
        const QRectF printable(36, 18, sheet.width() - 72, sheet.height() - 36);
        if (!printable.adjusted(-0.5, -0.5, 0.5, 0.5).contains(word.box))
            off.append(u"%1 at %2"_s.arg(word.text).arg(word.box.right()));
        figures += word.text == u"610280306.19"_s ? 1 : 0;
    }
    EXPECT_EQ(off, QStringList {});
    EXPECT_EQ(figures, 13);
}

// The window's printout as a job of the engine: A4 portrait, on the area the printer prints,
// and on every page the title block, the page's number and both heading rows above the page's
// rows.
TEST(GridPrintJob, EveryPageHasTheTitlesAndBothHeadingRowsAboveItsRows)
{
    print::fakes::FakeEngine fake;
    const print::GridTitles ledger { u"Himal Traders"_s, u"Kathmandu"_s, u"Ledger"_s, u"From 1 to 2"_s, u"Cash"_s };
    const std::shared_ptr<print::clsPrint> job = test::gridPrintout(fake.engine, test::ledgerTable(2, 70), ledger);
    EXPECT_EQ(job->Orientation(), print::Portrait);
    EXPECT_EQ(job->PageSize(), print::PaperA4);
    for (int i = 1; i <= job->Labels.Count(); ++i) {
        const print::clsLabelAttributes &label = *job->Labels.Item(i);
        EXPECT_GE(label.Left, 0) << label.Caption.toStdString();
        EXPECT_LE(label.Right, job->PrintableWidth()) << label.Caption.toStdString();
        EXPECT_LE(label.Bottom, job->PrintableHeight()) << label.Caption.toStdString();
    }

    print::paginateFor(job, nullptr, 96, 96);
    const QList<QList<print::clsLabelAttributes>> pages = test::pageLabels(fake.engine);
    ASSERT_EQ(pages.size(), 2);
    QList<qsizetype> rows;
    for (qsizetype p = 0; p < pages.size(); ++p) {
        QStringList captions;
        for (const print::clsLabelAttributes &label : pages.at(p))
            captions.append(label.Caption);
        for (const QString &title : { u"Himal Traders"_s, u"Kathmandu"_s, u"Ledger"_s, u"From 1 to 2"_s,
                                      u"Page No. %1"_s.arg(p + 1) })
            EXPECT_TRUE(captions.contains(title)) << "page " << p + 1 << ": " << title.toStdString();
        EXPECT_EQ(captions.count(u"Particulars"_s), 2) << "page " << p + 1;
        rows.append(std::count_if(captions.cbegin(), captions.cend(),
                                  [](const QString &caption) { return caption.startsWith(u"Row "_s); }));
    }
    EXPECT_EQ(rows, (QList<qsizetype> { 44, 26 }));
}

// A ledger statement's columns widened for a 1366-pixel screen are wider than an A4 sheet, and
// a grid of two narrow columns narrower: both print across the sheet's usable width, every
// visible column on it in the proportions of the screen, the hidden one not at all.
TEST(GridPrintJob, ColumnsShareTheSheetInTheirProportionsOnTheScreen)
{
    struct Case
    {
        const char *name;
        QStringList headings;
        QList<int> twips;
    };
    const Case cases[] {
        { "widened for the screen",
          { u"Date"_s, u"Source"_s, u"Voucher No"_s, u"Particulars"_s, u"Dr Amount"_s, u"Cr Amount"_s, u"Balance"_s },
          { 2050, 0, 2132, 8200, 2132, 2132, 2132 } },
        { "narrower than the sheet", { u"Name"_s, u"Address"_s }, { 1180, 2950 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ReportTable table = test::tableOf(c.headings, { c.headings.join(u'|') });
        for (int col = 0; col < c.twips.size(); ++col)
            table.setColumnWidth(col, c.twips.at(col));
        print::fakes::FakeEngine fake;
        const std::shared_ptr<print::clsPrint> job = test::gridPrintout(fake.engine, table, titles);
        // A heading's label spans its column.
        QList<double> widths;
        double right = 0;
        for (qsizetype col = 0; col < c.headings.size(); ++col) {
            const print::clsLabelAttributes *heading = nullptr;
            for (int i = 1; i <= job->Labels.Count() && !heading; ++i)
                if (job->Labels.Item(i)->Caption == c.headings.at(col))
                    heading = job->Labels.Item(i).get();
            if (c.twips.at(col) == 0) {
                EXPECT_EQ(heading, nullptr) << "a hidden column prints nothing";
                continue;
            }
            ASSERT_NE(heading, nullptr) << c.headings.at(col).toStdString();
            widths.append(heading->Right - heading->Left);
            right = std::max(right, double(heading->Right));
            EXPECT_NEAR(widths.last() / widths.first(), double(c.twips.at(col)) / c.twips.first(), 1e-6);
        }
        EXPECT_NEAR(std::accumulate(widths.cbegin(), widths.cend(), 0.0), gridPageMetrics(*job).usableWidth(), 1e-6);
        EXPECT_LE(right, job->PrintableWidth());
    }
}

// Bold and blue cells print bold and italic ones italic, on whichever page their row falls.
TEST(GridPrintJob, BoldBlueAndItalicCellsPrintSoOnTheirPages)
{
    ReportTable table = test::ledgerTable(1, 60);
    CellStyle bold;
    bold.bold = true;
    table.setStyle(4, 1, bold); // "Row 5"
    CellStyle blue;
    blue.fore = BlueMark;
    table.setStyle(5, 2, blue); // "600.00"
    CellStyle italic;
    italic.italic = true;
    table.setStyle(50, 0, italic); // "51", on the second page
    print::fakes::FakeEngine fake;
    const std::shared_ptr<print::clsPrint> job = test::gridPrintout(fake.engine, table, titles);
    print::paginateFor(job, nullptr, 96, 96);
    const QList<QList<print::clsLabelAttributes>> pages = test::pageLabels(fake.engine);
    ASSERT_EQ(pages.size(), 2);
    const auto look = [&pages](int page, const QString &caption) {
        for (const print::clsLabelAttributes &label : pages.at(page - 1))
            if (label.Caption == caption)
                return std::pair { label.FontBold, label.FontItalic };
        ADD_FAILURE() << caption.toStdString() << " is not on page " << page;
        return std::pair { false, false };
    };
    struct Case
    {
        int page;
        QString caption;
        bool bold;
        bool italic;
    };
    const Case cases[] {
        { 1, u"Row 5"_s, true, false },  { 1, u"Row 4"_s, false, false }, { 1, u"600.00"_s, true, false },
        { 1, u"500.00"_s, false, false }, { 2, u"51"_s, false, true },    { 2, u"52"_s, false, false },
    };
    for (const Case &c : cases)
        EXPECT_EQ(look(c.page, c.caption), std::pair(c.bold, c.italic)) << c.caption.toStdString();
}

// Two heading rows head every page of the window's job; a hidden column prints nothing; the
// 44th data row, the last of the first page, is merged and prints its narration once across
// its columns; the blue cell of the first row of the second page prints bold there; and
// ampersands are doubled in the labels, so that they print as themselves.
TEST(GridPrintJob, TheHeadingRowsHeadEveryPageAndEachDataRowKeepsItsMarks)
{
    QStringList rows;
    for (int i = 1; i <= 50; ++i)
        rows.append(u"Row %1|x|y|%1.00"_s.arg(i));
    ReportTable table = test::tableOf({ u"Date"_s, u"Code"_s, u"Particulars"_s, u"Amount"_s }, rows);
    table.setHeadingRows(2);
    table.setHeadings({ u"Date"_s, u"Code"_s, u"Particulars"_s, u"Amount & Tax"_s }, 1);
    table.setColumnWidth(0, 1180);
    table.setColumnWidth(1, 0); // hidden
    table.setColumnAlignment(3, CellAlignment::RightCentre);
    table.setText(0, 2, u"Hari & Sons"_s);
    table.setText(43, 2, u"Being cash paid"_s);
    table.setText(43, 3, u"Being cash paid"_s);
    table.setMergeRow(43, true);
    CellStyle blue;
    blue.fore = BlueMark;
    table.setStyle(44, 3, blue);
    CellStyle italic;
    italic.italic = true;
    table.setStyle(0, 0, italic);

    print::fakes::FakeEngine fake;
    const std::shared_ptr<print::clsPrint> job =
        test::gridPrintout(fake.engine, table, { u"Himal Traders"_s, {}, u"Ledger"_s, {}, {} });
    print::paginateFor(job, nullptr, 96, 96);
    const QList<QList<print::clsLabelAttributes>> pages = test::pageLabels(fake.engine);
    ASSERT_EQ(pages.size(), 2);
    const auto find = [&pages](int page, const QString &caption) -> const print::clsLabelAttributes * {
        for (const print::clsLabelAttributes &label : pages.at(page - 1))
            if (label.Caption == caption)
                return &label;
        return nullptr;
    };
    const auto count = [&pages](int page, const QString &caption) {
        return std::count_if(pages.at(page - 1).cbegin(), pages.at(page - 1).cend(),
                             [&caption](const print::clsLabelAttributes &label) { return label.Caption == caption; });
    };
    for (int page = 1; page <= 2; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(count(page, u"Date"_s), 2);
        EXPECT_EQ(count(page, u"Amount && Tax"_s), 1);
        EXPECT_EQ(count(page, u"Code"_s), 0);
        EXPECT_EQ(count(page, u"x"_s), 0);
    }
    ASSERT_NE(find(1, u"Hari && Sons"_s), nullptr);
    ASSERT_NE(find(1, u"Row 1"_s), nullptr);
    EXPECT_TRUE(find(1, u"Row 1"_s)->FontItalic);
    ASSERT_NE(find(1, u"1.00"_s), nullptr);
    EXPECT_EQ(find(1, u"1.00"_s)->Align & 3, print::AlignRight);

    // The merged row: once, on the first page, as wide as Particulars and Amount together.
    EXPECT_EQ(count(1, u"Being cash paid"_s), 1);
    EXPECT_EQ(count(2, u"Being cash paid"_s), 0);
    const auto wide = [&job](const QString &caption) {
        for (int i = 1; i <= job->Labels.Count(); ++i)
            if (job->Labels.Item(i)->Caption == caption)
                return double(job->Labels.Item(i)->Right - job->Labels.Item(i)->Left);
        return 0.0;
    };
    EXPECT_NEAR(wide(u"Being cash paid"_s), wide(u"Particulars"_s) + wide(u"Amount"_s), 1e-6);

    // The first row of the second page, and its blue amount.
    EXPECT_EQ(find(1, u"Row 45"_s), nullptr);
    ASSERT_NE(find(2, u"45.00"_s), nullptr);
    EXPECT_TRUE(find(2, u"45.00"_s)->FontBold);
    ASSERT_NE(find(1, u"43.00"_s), nullptr);
    EXPECT_FALSE(find(1, u"43.00"_s)->FontBold);
}
