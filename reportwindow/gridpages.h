#pragma once

#include "reportwindow/pageitems.h"
#include "reportwindow/printengine/gridtitles.h"
#include "reportwindow/reporttable.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <functional>

// The printout of a report grid as pages: on A4 portrait, a title block and the column
// headings on every page, then 45 grid rows a page (44 under two heading rows), the
// columns sharing the page's width in proportion to their widths on the screen. The
// measures are shares of the area the printer can print on. The report window previews
// and prints these same pages.
namespace vantrel::report {

// The page's proportions, as fractions of the printable area (`paper`: a whole A4 sheet for
// a printer that prints to its edges).
struct GridPageMetrics
{
    QSizeF paper { 210, 297 };
    double usableWidth() const { return paper.width() * 0.96; }
    double leftOffset() const { return paper.width() * 0.03; }
    double rowHeight() const { return paper.height() * 0.01875; }
    double titleLineHeight() const { return paper.height() * 0.017; }
    double headingGap() const { return paper.height() * 4 / 1129; }
    // The company name's line: 100 pixels of a 300-dpi printer down the printable area.
    double titleTop() const { return 8.47; }
    int rowsPerPage = 45;
};

struct GridPage
{
    printing::Page page;
    qsizetype firstRow = 0; // the data rows printed on the page
    qsizetype rowCount = 0;
};

// How wide a text prints, in millimetres, in a font of that name, size in points and
// weight; in proportion to the size, as a printer's unhinted glyphs are.
using TextWidth = std::function<double(const QString &text, const QString &fontName, double points, bool bold,
                                       bool italic)>;

// Every page of the grid, with every data row (the window's empty pad rows included).
// Fonts: Arial Narrow 9 for the cells (Courier New 8 for cells in Courier New), bold
// where a cell is bold or marked blue; the title block in Arial Narrow 10 and 9.
// Measured with `textWidth`, a page on which a figure or a heading is wider than its
// column prints its cells and headings smaller, all by the same share, but never below
// 6 points: a wide report squeezed onto the sheet keeps its figures whole. A left-aligned
// text wider than its column wraps between words onto lines of its own, and its row grows
// (the page then holds fewer rows). A column whose texts would not fit even at 6 points
// is widened at the cost of the others; the columns that then do not fit the sheet print
// on further pages across, each led by the first column again, each page of the rows
// followed by its pages across, all with the same rows at the same heights. Without
// `textWidth` no text is measured.
QList<GridPage> planGridPages(const ReportTable &table, const print::GridTitles &titles,
                              const GridPageMetrics &metrics = {}, const TextWidth &textWidth = {});

// The width each column gets on the page: its share of the usable width (hidden columns
// none).
QList<double> printedColumnWidths(const ReportTable &table, double usableWidth);

} // namespace vantrel::report
