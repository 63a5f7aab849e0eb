// Pagination: the queued items of a job laid out into pages, each item placed at its own
// position or below the one before it, tables split into blocks that repeat their title rows.
#include "reportwindow/printengine/printerror.h"
#include "reportwindow/printengine/printjob.h"

#include <cmath>
#include <type_traits>

using namespace Qt::StringLiterals;

namespace vantrel::print {

namespace {

// Ends the pagination status display however the pagination ends.
class StatusEnd
{
public:
    // `status` may be null; then nothing is told at the end.
    explicit StatusEnd(PaginationStatus *status)
        : m_status(status)
    { }
    ~StatusEnd()
    {
        if (m_status)
            m_status->finished();
    }
    // A copy would call finished() a second time.
    StatusEnd(const StatusEnd &) = delete;
    StatusEnd &operator=(const StatusEnd &) = delete;

private:
    PaginationStatus *m_status;
};

// Cuts or pads a row to `columns` texts, so that the rows of a page's table are equally long even
// if the job's rows are not.
QStringList rowOfWidth(const QStringList &row, int columns)
{
    QStringList cut = row.mid(0, columns);
    while (cut.size() < columns)
        cut.append(QString());
    return cut;
}

} // namespace

// At 25 pixels per mm a width of 1 (0.1 mm) is 2.5 pixels and becomes 3, so thin borders do not
// vanish.
double clsPrint::pixels(double tenthsOfMm) const
{
    // Raised to the next whole pixel; the small allowance keeps 0.2 x 25 from becoming 6.
    return std::ceil(tenthsOfMm / 10.0 * m_engine->PixelsPerMm - 1e-9);
}

// Starts a page only if something has moved m_flowTop below the top margin, so two page breaks in
// a row give one new page.
void clsPrint::NewPage()
{
    if (m_flowTop <= m_topMargin)
        return; // the page is still empty
    m_flowTop = m_topMargin;
    ++m_pageCount;
    if (m_viewPaginateStatus && m_engine->paginationStatus)
        m_engine->paginationStatus->showPage(m_pageCount);
    QList<Page> &pages = m_engine->PageList;
    // For page 1 this also shrinks the list, which drops the pages of an earlier pagination.
    pages.resize(std::max(1, m_pageCount));
    pages[m_pageCount - 1] = Page {};
}

void clsPrint::forcedNewPage()
{
    // An item that does not fit starts a page even when the current one is still empty.
    if (m_flowTop == m_topMargin)
        m_flowTop += 1;
    NewPage();
}

// Needs an open page: Paginate calls NewPage before it places the first item.
void clsPrint::addToPage(PageItem item)
{
    m_engine->PageList[m_pageCount - 1].append(std::move(item));
}

void clsPrint::Paginate()
{
    const std::shared_ptr<clsQueue> queue = m_engine->JobQueue;
    // Raised before the page list or the status display is touched, so an earlier pagination's
    // pages stay as they were.
    if (!queue || queue->Count() == 0)
        throw PrintError(NoJobToPrint, noJobText());

    const StatusEnd statusEnd(m_viewPaginateStatus ? m_engine->paginationStatus : nullptr);
    // One millimetre below the margin makes NewPage see a used page; otherwise it would return at
    // once and page 1 would not exist.
    m_flowTop = m_topMargin + 1;
    m_pageCount = 0;
    NewPage();
    for (int i = 1; i <= queue->Count(); ++i) {
        const QString entry = queue->Item(i);
        // An entry is "<code>/<index>", the index pointing into the collection of that kind of
        // item.
        const qsizetype slash = entry.indexOf(u'/');
        const int code = entry.left(slash).toInt();
        const int index = entry.mid(slash + 1).toInt();
        switch (code) {
        case PageBreakCode:
            NewPage();
            break;
        case PointCode:
            paginatePoints(*Points.Item(index));
            break;
        case LineCode:
            paginateLine(*Lines.Item(index));
            break;
        case RectangleCode:
            paginateRectangle(*Rectangles.Item(index));
            break;
        case ImageCode:
            paginateImage(*Images.Item(index));
            break;
        case LabelCode:
            paginateLabel(*Labels.Item(index));
            break;
        case LabelExCode:
            paginateLabelEx(*LabelsEx.Item(index));
            break;
        case TableCode:
            paginateTable(*Tables.Item(index));
            break;
        default:
            break; // not a kind of item
        }
    }
}

// Turns an item's two vertical positions, in millimetres, into positions on the page and moves
// m_flowTop to the lower one. Relative items may open a page first: with the page bottom at 280,
// the top margin at 10 and the flow at 275, an item from 10 to 30 would start at 285, so its
// overflow of 5 is carried over and it lands at 15 to 35.
void clsPrint::placeVertically(double &a, double &b, bool absolute)
{
    if (absolute) {
        a += m_topMargin;
        b += m_topMargin;
    } else {
        // The upper value leads: an item drawn from its lower edge up is placed the same way.
        const bool downwards = b > a;
        double &first = downwards ? a : b;
        double &second = downwards ? b : a;
        const double height = second - first;
        double placedFirst = first;
        double placedSecond = second;
        if (m_flowTop + first > pageBottom()) {
            // Carries its overflow onto the next page.
            placedFirst = m_flowTop + first - pageBottom();
            placedSecond = placedFirst + height;
            forcedNewPage();
        }
        // An item that starts on the page but ends below it moves whole to the top of the next
        // one: with the same numbers, 2 to 12 becomes 10 to 20. An item taller than a page is not
        // split and runs past the bottom.
        if (m_flowTop + placedSecond > pageBottom()) {
            placedFirst = 0;
            placedSecond = height;
            forcedNewPage();
        }
        first = placedFirst + m_flowTop;
        second = placedSecond + m_flowTop;
    }
    // Absolute items set the flow as well, even back up the page, and the next relative item
    // follows from there.
    m_flowTop = std::max(a, b);
}

// Places a group of points by its first one: that point's y alone decides on a new page and where
// the flow goes on. An empty group counts as y = 0.
void clsPrint::paginatePoints(const clsPointAttributes &item)
{
    const double y1 = item.PointArray.isEmpty() ? 0.0 : item.PointArray.first().y();
    double base = 0;
    if (item.PositionIsAbsolute) {
        base = m_topMargin;
    } else if (m_flowTop + y1 > pageBottom()) {
        // Has to be worked out before forcedNewPage resets m_flowTop. With the flow at 275, the
        // bottom at 280, the margin at 10 and y1 = 10, the base is 5 and the point lands at 15,
        // the overflow of 5 below the margin.
        base = m_flowTop - pageBottom() + m_topMargin;
        forcedNewPage();
    } else {
        base = m_flowTop;
    }
    clsPointAttributes placed;
    placed.Color = item.Color;
    placed.Size = pixels(item.Size);
    placed.PositionIsAbsolute = true;
    for (const QPointF &point : item.PointArray)
        placed.PointArray.append(QPointF(point.x() + m_leftMargin, point.y() + base));
    m_flowTop = base + y1;
    addToPage(std::move(placed));
}

void clsPrint::paginateLine(const clsLineAttributes &item)
{
    // Works on a copy, so the job's own item keeps its values and can be paginated again.
    clsLineAttributes placed = item;
    placed.X1 += m_leftMargin;
    placed.X2 += m_leftMargin;
    placeVertically(placed.Y1, placed.Y2, item.PositionIsAbsolute);
    placed.Size = pixels(item.Size);
    addToPage(placed);
}

// The common part of rectangles and labels: margins added, vertical place found, border turned
// from tenths of a millimetre into pixels.
template<typename Record>
Record clsPrint::placedBox(const Record &item)
{
    Record placed = item;
    placed.Left += m_leftMargin;
    placed.Right += m_leftMargin;
    placeVertically(placed.top, placed.Bottom, item.PositionIsAbsolute);
    placed.BorderWidth = pixels(item.BorderWidth);
    // Decided at compile time, so a rectangle needs no WordWrap or Align. Labels carry the wrap on
    // as a bit of their format flags.
    if constexpr (!std::is_same_v<Record, clsRectangleAttributes>) {
        if (item.WordWrap)
            placed.Align |= WordBreak;
    }
    return placed;
}

void clsPrint::paginateRectangle(const clsRectangleAttributes &item)
{
    addToPage(placedBox(item));
}

void clsPrint::paginateLabel(const clsLabelAttributes &item)
{
    addToPage(placedBox(item));
}

void clsPrint::paginateLabelEx(const clsLabelExAttributes &item)
{
    clsLabelExAttributes placed = placedBox(item);
    // Character sizes go from points to device pixels here, while the box stays in millimetres.
    placed.CharHeight = item.CharHeight * m_engine->PixelsPerPoint;
    placed.CharWidth = item.CharWidth * m_engine->PixelsPerPoint;
    addToPage(std::move(placed));
}

void clsPrint::paginateImage(const clsImageAttributes &item)
{
    // Images follow the rule of placeVertically, but with one position and a height taken from
    // drawnHeight(). `top` stays relative to the flow until m_flowTop is added, after any page
    // change.
    const double height = item.drawnHeight();
    double top = 0;
    if (item.PositionIsAbsolute) {
        top = item.top + m_topMargin;
    } else {
        if (m_flowTop + item.top > pageBottom()) {
            top = m_flowTop + item.top - pageBottom();
            forcedNewPage();
        } else {
            top = item.top;
        }
        if (top + height + m_flowTop > pageBottom()) {
            top = 0;
            forcedNewPage();
        }
        top += m_flowTop;
    }
    clsImageAttributes placed = item;
    placed.Left = item.Left + m_leftMargin;
    placed.top = top;
    m_flowTop = top + height;
    addToPage(std::move(placed));
}

void clsPrint::paginateTable(const clsTableAttributes &item)
{
    // Title row count and rows per page are taken from the engine's attributes for this table, not
    // from the item itself.
    const clsTableAttributes &shared = m_engine->tableAttributes(item);
    const QList<int> &titleHeights = m_engine->titleRowHeights(item);
    const int dataColumns = item.dataColumns();
    // The clamp keeps the title rows within the rows that exist, so bodyRows below cannot be
    // negative.
    const int titleRows = item.FirstRowIsTitle ? std::clamp(shared.TitleRows, 0, int(item.TextArray.size())) : 0;
    int blocksAcross = std::max(1, item.TotalColumns);

    const double tableTop = item.top + (item.PositionIsAbsolute ? m_topMargin : m_flowTop);
    double spaceLeft = m_printableHeight - tableTop - m_bottomMargin;
    if (item.FirstRowIsTitle) {
        // Leaves out the last title height; written as k + 1 so that an empty list is simply
        // skipped.
        for (qsizetype k = 0; k + 1 < titleHeights.size(); ++k)
            spaceLeft -= titleHeights.at(k);
    }

    const int bodyRows = int(item.TextArray.size()) - titleRows;
    double lastBlockTop = tableTop;
    int lastRowsPerColumn = 0;
    int taken = 0;
    // Each round makes one block on one page. With 70 body rows, 31 per page and one column the
    // blocks take 31, 31 and 8 rows. Without body rows no block is added.
    while (taken < bodyRows) {
        const int remaining = bodyRows - taken;
        int rowsPerColumn = shared.RowsPerPage;
        double blockTop = tableTop;
        // spaceLeft is set to 0 after each block, which sends the second and later blocks to a new
        // page. A RowsPerPage below 1 does so from the first block on, and is raised to 1 because
        // a block of no rows would keep the loop from ending.
        if (spaceLeft == 0 || shared.RowsPerPage < 1) {
            forcedNewPage();
            blockTop = m_topMargin;
            rowsPerColumn = std::max(1, shared.RowsPerPage);
        }
        // True for the last block, whose rows are spread evenly over the columns: 40 rows in 3
        // columns give 14, 14 and 12. The 64-bit product cannot overflow with a large RowsPerPage.
        if (qint64(rowsPerColumn) * blocksAcross >= remaining) {
            rowsPerColumn = (remaining + blocksAcross - 1) / blocksAcross;
            // Rounding up can leave a column empty, which is dropped here: 4 rows in 3 columns
            // make 2 per column, and 2 columns hold them all.
            while (blocksAcross > 1 && rowsPerColumn * (blocksAcross - 1) >= remaining)
                --blocksAcross;
        }
        const int take = int(std::min<qint64>(qint64(rowsPerColumn) * blocksAcross, remaining));

        clsTableAttributes copy;
        for (int r = 0; r < titleRows; ++r)
            copy.TextArray.append(rowOfWidth(item.TextArray.at(r), dataColumns + 2));
        for (int r = 0; r < take; ++r)
            copy.TextArray.append(rowOfWidth(item.TextArray.at(titleRows + taken + r), dataColumns + 2));
        copy.FirstRowIsTitle = item.FirstRowIsTitle;
        copy.TitleRows = titleRows;
        copy.TitleRowHeight = titleHeights;
        copy.Left = item.Left + m_leftMargin;
        copy.TitleHeight = item.TitleHeight;
        copy.TitleForeColor = item.TitleForeColor;
        copy.TitleFontName = item.TitleFontName;
        copy.TitleFontSize = item.TitleFontSize;
        copy.TitleFontBold = item.TitleFontBold;
        copy.TitleFontItalic = item.TitleFontItalic;
        copy.TitleFontUnderline = item.TitleFontUnderline;
        copy.TitleFontStrikethru = item.TitleFontStrikethru;
        copy.TitleWordWrap = item.TitleWordWrap;
        copy.BodyHeight = item.BodyHeight;
        copy.BodyForeColor = item.BodyForeColor;
        copy.BodyFontName = item.BodyFontName;
        copy.BodyFontSize = item.BodyFontSize;
        copy.BodyFontBold = item.BodyFontBold;
        copy.BodyFontItalic = item.BodyFontItalic;
        copy.BodyFontUnderline = item.BodyFontUnderline;
        copy.BodyFontStrikethru = item.BodyFontStrikethru;
        copy.BodyWordWrap = item.BodyWordWrap;
        copy.TotalColumns = blocksAcross;
        copy.ColumnSpacing = item.ColumnSpacing;
        copy.CellSpacing = item.CellSpacing;
        copy.BorderWidth = pixels(item.BorderWidth);
        copy.BorderColor = item.BorderColor;
        copy.RowsPerPage = shared.RowsPerPage;
        copy.HorizontalLine = item.HorizontalLine;
        copy.VerticalLine = item.VerticalLine;
        for (int c = 1; c <= dataColumns; ++c) {
            const clsColumnAttributes &column = item.Columns.Item(c);
            copy.Columns.Add(column.ColumnWidth, column.TitleAlign, column.BodyAlign);
        }
        // Ends the columns with one of no width, as addGridTable does for its table.
        copy.Columns.Add(0, AlignLeft, AlignLeft);
        copy.top = blockTop;
        copy.RowsPerColumn = rowsPerColumn;
        // The block's first body row as an index into the item's TextArray: with 1 title row and
        // 31 rows taken it is 32.
        copy.FirstBodyRow = titleRows + taken;
        addToPage(std::move(copy));

        taken += take;
        spaceLeft = 0; // every further block starts a page of its own
        lastBlockTop = blockTop;
        lastRowsPerColumn = rowsPerColumn;
    }
    // The flow continues below the last block, whose height is that of one full column: 8 rows of
    // 5 mm under a 7 mm title add 47.
    m_flowTop = lastBlockTop + lastRowsPerColumn * item.BodyHeight + (item.FirstRowIsTitle ? item.TitleHeight : 0);
}

} // namespace vantrel::print
