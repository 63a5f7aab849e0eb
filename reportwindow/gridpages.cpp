#include "reportwindow/gridpages.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vantrel::report {

namespace {

using printing::HAlign;
using printing::TextItem;
using printing::VAlign;

const QString CellFont = u"Arial Narrow"_s;
const QString FixedFont = u"Courier New"_s;

// The alignment of a printed cell from the grid's alignment code (0 to 8); any other
// code keeps the alignment of the cell printed before.
struct Placement
{
    HAlign horizontal = HAlign::Left;
    VAlign vertical = VAlign::Top;
};

void place(Placement &placement, CellAlignment alignment)
{
    const int code = int(alignment);
    if (code < 0 || code > 8)
        return;
    static constexpr HAlign horizontal[] = { HAlign::Left, HAlign::Centre, HAlign::Right };
    static constexpr VAlign vertical[] = { VAlign::Top, VAlign::Centre, VAlign::Bottom };
    placement = { horizontal[code / 3], vertical[code % 3] };
}

// Neighbouring cells of the same non-empty text print as one group.
struct Group
{
    int first = 0;
    QString text;
    double width = 0;
};

QList<Group> groups(const QStringList &texts, const QList<double> &widths, bool merge)
{
    QList<Group> result;
    for (int col = 0; col < widths.size(); ++col) {
        const QString text = texts.value(col);
        if (merge && !result.isEmpty() && !text.isEmpty() && text == result.last().text) {
            result.last().width += widths.at(col);
            continue;
        }
        result.append({ col, text, widths.at(col) });
    }
    return result;
}

TextItem text(const QRectF &box, const QString &caption, double size, bool bold,
              HAlign horizontal = HAlign::Left, VAlign vertical = VAlign::Centre)
{
    TextItem item;
    item.box = box;
    item.text = caption;
    item.fontName = CellFont;
    item.pointSize = size;
    item.bold = bold;
    item.horizontal = horizontal;
    item.vertical = vertical;
    return item;
}

// Glyphs drawn on a screen's pixels (the preview) come out up to this share wider than on
// paper; a text that fits is kept this much narrower than its box, and a blank narrower
// still, so that the figures of neighbouring columns do not run together.
constexpr double ScreenSpare = 1.02;

class Planner
{
public:
    Planner(const ReportTable &table, const print::GridTitles &titles, const GridPageMetrics &m,
            const TextWidth &textWidth)
        : m_table(table)
        , m_titles(titles)
        , m_m(m)
        , m_textWidth(textWidth)
        , m_widths(printedColumnWidths(table, m.usableWidth()))
    { }

    QList<GridPage> plan()
    {
        QList<GridPage> pages;
        const int headingRows = m_table.headingRows();
        const int perPage = m_m.rowsPerPage - (headingRows - 1);
        qsizetype row = 0;
        do {
            GridPage page;
            page.page.paper = m_m.paper;
            page.firstRow = row;
            m_cells.clear();
            double y = header(page.page, int(pages.size()) + 1);
            for (int counted = 0; counted < perPage && row < m_table.rowCount(); ++counted, ++row) {
                dataRow(page.page, row, y);
                y += m_m.rowHeight();
            }
            page.rowCount = row - page.firstRow;
            fitCells(page.page);
            pages.append(std::move(page));
        } while (row < m_table.rowCount());
        return pages;
    }

private:
    // The title block and the column headings; gives where the first data row starts.
    double header(printing::Page &page, int number)
    {
        const double left = m_m.leftOffset();
        const double line = m_m.titleLineHeight();
        const double titleWidth = m_m.usableWidth() * 0.75;
        double y = m_m.titleTop();
        page.items.append(text({ left, y, titleWidth, line }, m_titles.LblCmpName, 10, true));
        y += line;
        page.items.append(text({ left, y, titleWidth, line }, m_titles.LblCmpAddress, 9, false));
        y += 2 * line; // and an empty line
        // 10 printer pixels short of the usable width.
        const double wide = m_m.usableWidth() - 0.42;
        page.items.append(text({ left, y, wide, line }, m_titles.LblReportTitle, 10, true));
        y += line;
        page.items.append(text({ left, y, wide, line }, m_titles.LblHeader, 10, true));
        page.items.append(
            text({ left, y, wide, line }, u"Page No. "_s + QString::number(number), 10, true, HAlign::Right));
        y += line * 1.5;

        const int headingRows = m_table.headingRows();
        for (int h = 0; h < headingRows; ++h) {
            QStringList texts;
            for (int col = 0; col < m_table.columnCount(); ++col)
                texts.append(m_table.heading(h, col));
            double x = left;
            for (const Group &group : groups(texts, m_widths, h == 0 && m_table.mergesHeadings())) {
                if (group.width > 0) {
                    const CellStyle &style = m_table.headingStyle(h, group.first);
                    const QRectF box(x, y - line / 4, group.width, m_m.rowHeight() + line / 4 - m_m.headingGap());
                    page.items.append(printing::BoxItem { box, 0.1, 0x000000, std::nullopt });
                    TextItem caption = text(box, h == 0 ? group.text.trimmed() : group.text, 9,
                                            style.printsBold(), HAlign::Centre);
                    caption.italic = style.italic;
                    addCell(page, caption);
                }
                x += group.width;
            }
            y += h == headingRows - 1 ? m_m.rowHeight() * 1.5 : m_m.rowHeight();
        }
        return y;
    }

    void dataRow(printing::Page &page, qsizetype row, double y)
    {
        double x = m_m.leftOffset();
        for (const Group &group : groups(m_table.rowTexts(row), m_widths, m_table.mergeRow(row))) {
            if (group.width > 0) {
                const CellStyle &style = m_table.style(row, group.first);
                place(m_placement, m_table.alignment(row, group.first));
                const bool fixed = style.fontName.compare(FixedFont, Qt::CaseInsensitive) == 0;
                TextItem cell = text({ x, y, group.width, m_m.rowHeight() }, group.text, fixed ? 8 : 9,
                                     style.printsBold(), m_placement.horizontal, m_placement.vertical);
                cell.fontName = fixed ? FixedFont : CellFont;
                cell.italic = style.italic;
                addCell(page, cell);
            }
            x += group.width;
        }
    }

    void addCell(printing::Page &page, const TextItem &cell)
    {
        m_cells.append(page.items.size());
        page.items.append(cell);
    }

    // The share of their size the page's cells and headings print at so that each text fits
    // its box (1 when they all do), taken down to a tenth of a point.
    void fitCells(printing::Page &page) const
    {
        if (!m_textWidth)
            return;
        double share = 1;
        for (const qsizetype i : std::as_const(m_cells)) {
            const TextItem &cell = std::get<TextItem>(page.items.at(i));
            if (cell.text.isEmpty())
                continue;
            const double wanted = m_textWidth(cell.text + u' ', cell.fontName, cell.pointSize, cell.bold, cell.italic)
                * ScreenSpare;
            if (wanted > cell.box.width())
                share = std::min(share, cell.box.width() / wanted);
        }
        if (share >= 1)
            return;
        for (const qsizetype i : std::as_const(m_cells)) {
            TextItem &cell = std::get<TextItem>(page.items[i]);
            // Never 0, which a font would take for its default size.
            cell.pointSize = std::max(0.1, std::floor(cell.pointSize * share * 10) / 10);
        }
    }

    const ReportTable &m_table;
    const print::GridTitles &m_titles;
    const GridPageMetrics &m_m;
    const TextWidth &m_textWidth;
    const QList<double> m_widths;
    Placement m_placement;
    QList<qsizetype> m_cells; // the page's items that are cells or headings
};

} // namespace

QList<double> printedColumnWidths(const ReportTable &table, double usableWidth)
{
    qint64 total = 0;
    for (int col = 0; col < table.columnCount(); ++col)
        total += table.column(col).width;
    QList<double> widths;
    for (int col = 0; col < table.columnCount(); ++col)
        widths.append(total > 0 ? usableWidth * table.column(col).width / double(total) : 0.0);
    return widths;
}

QList<GridPage> planGridPages(const ReportTable &table, const print::GridTitles &titles,
                              const GridPageMetrics &metrics, const TextWidth &textWidth)
{
    return Planner(table, titles, metrics, textWidth).plan();
}

} // namespace vantrel::report
