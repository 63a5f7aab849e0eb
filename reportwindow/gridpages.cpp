#include "reportwindow/gridpages.h"

#include <QtCore/QHash>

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

// A text that names a row wherever it is aligned: words with no figure among them ("Grand
// Total" right-aligned under a description); a figure, with or without its "Dr", does not.
bool isLabel(const QString &text)
{
    bool letter = false;
    for (const QChar c : text) {
        if (c.isDigit())
            return false;
        letter = letter || c.isLetter();
    }
    return letter;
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
// No printed cell or heading is smaller than this, in points: a smaller one is no longer read.
constexpr double MinPointSize = 6;
// The height of a wrapped text's line, as a share of its size.
constexpr double LineSpacing = 1.2;
constexpr double MmPerPoint = 25.4 / 72;

// The columns one page across prints: their widths on it, none for the others.
using Band = QList<double>;

// The first column that prints, which names the rows.
int keyColumn(const ReportTable &table, const QList<double> &widths)
{
    int key = 0;
    while (key < table.columnCount() && widths.at(key) <= 0)
        ++key;
    return key;
}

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
        const QList<Band> bands = columnBands();
        const int perPage = m_m.rowsPerPage - (m_table.headingRows() - 1);
        qsizetype row = 0;
        do {
            // The rows of a block print on one page of each band, at the same heights, so
            // that the pages across read side by side.
            const Block block = nextBlock(bands, row, perPage);
            for (qsizetype b = 0; b < bands.size(); ++b) {
                GridPage page;
                page.page.paper = m_m.paper;
                page.firstRow = row;
                page.rowCount = block.rows;
                m_band = &bands.at(b);
                m_across = b > 0;
                m_size = block.sizes.at(b);
                double y = header(page.page, int(pages.size()) + 1);
                for (qsizetype r = 0; r < block.rows; ++r) {
                    dataRow(page.page, row + r, y, block.heights.at(r));
                    y += block.heights.at(r);
                }
                pages.append(std::move(page));
            }
            row += block.rows;
        } while (row < m_table.rowCount());
        return pages;
    }

private:
    struct Block
    {
        qsizetype rows = 0;
        QList<double> heights; // of each row
        QList<double> sizes; // each band's share of the fonts' sizes
    };

    // The rows from `first` that one page down takes: 45 (or fewer) at one row height each,
    // or fewer when long texts wrap onto lines of their own and the rows grow.
    Block nextBlock(const QList<Band> &bands, qsizetype first, int perPage)
    {
        Block block;
        block.rows = std::min<qsizetype>(perPage, m_table.rowCount() - first);
        m_measures = QList<Measure>(block.rows * measuresPerRow());
        m_measuredFrom = first;
        const double room = perPage * m_m.rowHeight();
        for (;;) {
            block.sizes.clear();
            block.heights = QList<double>(block.rows, m_m.rowHeight());
            for (const Band &band : bands) {
                m_band = &band;
                m_across = &band != &bands.first();
                const double size = pageShare(first, block.rows);
                block.sizes.append(size);
                m_size = size;
                for (qsizetype r = 0; r < block.rows; ++r)
                    block.heights[r] = std::max(block.heights.at(r), rowHeight(first + r));
            }
            double used = 0;
            qsizetype fit = 0;
            while (fit < block.rows && used + block.heights.at(fit) <= room + 1e-9)
                used += block.heights.at(fit++);
            if (fit == block.rows || block.rows == 1)
                return block;
            // Fewer rows may print larger and wrap otherwise: measured again.
            block.rows = std::max<qsizetype>(fit, 1);
        }
    }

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
            double x = left;
            for (const Group &group : groups(headingTexts(h), *m_band, h == 0 && m_table.mergesHeadings())) {
                if (group.width > 0) {
                    const CellStyle &style = m_table.headingStyle(h, group.first);
                    const QRectF box(x, y - line / 4, group.width, m_m.rowHeight() + line / 4 - m_m.headingGap());
                    page.items.append(printing::BoxItem { box, 0.1, 0x000000, std::nullopt });
                    TextItem caption = text(box, h == 0 ? group.text.trimmed() : group.text, sized(9),
                                            style.printsBold(), HAlign::Centre);
                    caption.italic = style.italic;
                    page.items.append(caption);
                }
                x += group.width;
            }
            y += h == headingRows - 1 ? m_m.rowHeight() * 1.5 : m_m.rowHeight();
        }
        return y;
    }

    QStringList headingTexts(int h) const
    {
        QStringList texts;
        for (int col = 0; col < m_table.columnCount(); ++col)
            texts.append(m_table.heading(h, col));
        return texts;
    }

    // A data cell as printed: its box in the row, its look, and whether it may wrap (a
    // left-aligned text; figures never do).
    struct Cell
    {
        TextItem item;
        bool wraps = false;
        qsizetype row = 0;
        int col = 0; // the first column of its group; past the last for a row's name on a page across
    };

    // A page across is led by the first column again, which names its rows; a row whose name
    // stands in a column of an earlier page (a total row's "Grand Total", a group's heading)
    // takes that name into the first column there, however it is aligned. Gives whether the
    // row's texts were given its name.
    bool nameAcross(QStringList &texts, qsizetype row) const
    {
        if (!m_across || m_key >= texts.size() || !texts.at(m_key).isEmpty())
            return false;
        Placement placement;
        for (int col = 0; col < texts.size(); ++col) {
            place(placement, m_table.alignment(row, col));
            if (col == m_key || texts.at(col).trimmed().isEmpty()
                || (placement.horizontal != HAlign::Left && !isLabel(texts.at(col))))
                continue;
            // The first text that is no figure names the row; the page itself may print it.
            if (m_band->at(col) > 0)
                return false;
            texts[m_key] = texts.at(col).trimmed();
            return true;
        }
        return false;
    }

    // The measures kept of a row's cells: one a column, and its name on a page across.
    qsizetype measuresPerRow() const { return m_table.columnCount() + 1; }

    QList<Cell> cells(qsizetype row, double y, double height)
    {
        QList<Cell> result;
        double x = m_m.leftOffset();
        QStringList texts = m_table.rowTexts(row);
        const bool named = nameAcross(texts, row);
        for (const Group &group : groups(texts, *m_band, m_table.mergeRow(row))) {
            if (group.width > 0) {
                const CellStyle &style = m_table.style(row, group.first);
                place(m_placement, m_table.alignment(row, group.first));
                const bool fixed = style.fontName.compare(FixedFont, Qt::CaseInsensitive) == 0;
                TextItem cell = text({ x, y, group.width, height }, group.text, fixed ? 8 : 9, style.printsBold(),
                                     m_placement.horizontal, m_placement.vertical);
                cell.fontName = fixed ? FixedFont : CellFont;
                cell.italic = style.italic;
                // A text on the left wraps in its cell, and so does a row's name carried to a
                // page across, however its row aligns it.
                const bool name = named && group.first == m_key;
                result.append({ cell, m_placement.horizontal == HAlign::Left || name, row,
                                name ? int(m_table.columnCount()) : group.first });
            }
            x += group.width;
        }
        return result;
    }

    void dataRow(printing::Page &page, qsizetype row, double y, double height)
    {
        for (Cell &cell : cells(row, y, height)) {
            cell.item.pointSize = sized(cell.item.pointSize);
            const QStringList lines = wrapped(cell);
            if (lines.size() <= 1) {
                page.items.append(cell.item);
                continue;
            }
            // A long text runs down its cell a line at a time.
            const double step = lineHeight(cell.item.pointSize);
            double top = y + (m_m.rowHeight() - std::min(m_m.rowHeight(), step * lines.size())) / 2;
            for (const QString &line : lines) {
                TextItem piece = cell.item;
                piece.text = line;
                piece.box = QRectF(cell.item.box.left(), top, cell.item.box.width(), step);
                piece.vertical = VAlign::Centre;
                page.items.append(piece);
                top += step;
            }
        }
    }

    // How tall a row prints with the current band's texts wrapped at the current size.
    double rowHeight(qsizetype row)
    {
        double height = m_m.rowHeight();
        for (Cell &cell : cells(row, 0, m_m.rowHeight())) {
            cell.item.pointSize = sized(cell.item.pointSize);
            const qsizetype lines = wrapped(cell).size();
            if (lines > 1)
                height = std::max(height, lines * lineHeight(cell.item.pointSize) + m_m.rowHeight() / 4);
        }
        return height;
    }

    static double lineHeight(double points) { return points * LineSpacing * MmPerPoint; }

    // A cell's text measured at one point (its width grows with its size), with the
    // screen's spare and a blank: whole, and its widest word. Kept for the rows of the
    // block being planned, whose cells are measured again and again.
    struct Measure
    {
        double whole = -1;
        double word = -1;
    };

    const Measure &measure(const Cell &cell, bool words)
    {
        Measure &m = m_measures[(cell.row - m_measuredFrom) * measuresPerRow() + cell.col];
        const TextItem &item = cell.item;
        const auto width = [&](const QString &text) {
            return widthOf(text + u' ', item.fontName, 1, item.bold, item.italic) * ScreenSpare;
        };
        if (m.whole < 0)
            m.whole = item.text.isEmpty() ? 0 : width(item.text);
        if (words && m.word < 0) {
            m.word = 0;
            for (const QString &word : item.text.split(u' ', Qt::SkipEmptyParts))
                m.word = std::max(m.word, width(word));
        }
        return m;
    }

    // How wide `text` prints. A text's width grows in proportion to its size, so one measure of
    // it in its face serves every size; and a text met again (a date, a code, a name in many
    // rows, or the same cell measured for its column and for its page) is not measured again:
    // shaping a text costs far more than finding it.
    double widthOf(const QString &text, const QString &fontName, double points, bool bold, bool italic) const
    {
        QString key;
        key.reserve(fontName.size() + text.size() + 3);
        key += fontName;
        key += QChar(bold ? u'b' : u'-');
        key += QChar(italic ? u'i' : u'-');
        key += QChar(u'\n');
        key += text;
        auto known = m_unitWidths.constFind(key);
        if (known == m_unitWidths.cend())
            known = m_unitWidths.insert(key, m_textWidth(text, fontName, 1, bold, italic));
        return *known * points;
    }

    // A font size as the page prints it: its share of the size, never below the least.
    double sized(double points) const
    {
        if (m_size >= 1)
            return points;
        return std::max(MinPointSize, std::floor(points * m_size * 10) / 10);
    }

    double measured(const TextItem &item, const QString &text) const
    {
        return widthOf(text, item.fontName, item.pointSize, item.bold, item.italic) * ScreenSpare;
    }

    // The lines a cell prints on: one, unless a text that may wrap is wider than its box.
    QStringList wrapped(const Cell &cell)
    {
        const TextItem &item = cell.item;
        if (!m_textWidth || !cell.wraps || item.text.isEmpty()
            || measure(cell, false).whole * item.pointSize <= item.box.width())
            return { item.text };
        QStringList lines;
        QString line;
        const auto fits = [&](const QString &candidate) { return measured(item, candidate + u' ') <= item.box.width(); };
        for (const QString &word : item.text.split(u' ', Qt::SkipEmptyParts)) {
            const QString longer = line.isEmpty() ? word : line + u' ' + word;
            if (line.isEmpty() || fits(longer)) {
                line = longer;
                continue;
            }
            lines.append(line);
            line = word;
        }
        if (!line.isEmpty())
            lines.append(line);
        return lines;
    }

    // The share of their size at which a page's cells and headings print so that every text
    // fits its box (1 when they all do), or the least size allows; texts that may wrap
    // count by their widest word.
    double pageShare(qsizetype first, qsizetype rows)
    {
        if (!m_textWidth)
            return 1;
        double share = 1;
        const auto need = [&](const TextItem &item, const QString &text) {
            const double wanted = measured(item, text + u' ');
            if (wanted > item.box.width())
                share = std::min(share, item.box.width() / wanted);
        };
        for (int h = 0; h < m_table.headingRows(); ++h) {
            for (const Group &group : groups(headingTexts(h), *m_band, h == 0 && m_table.mergesHeadings())) {
                if (group.width > 0 && !group.text.trimmed().isEmpty())
                    need(text({ 0, 0, group.width, 1 }, group.text.trimmed(), 9,
                              m_table.headingStyle(h, group.first).printsBold()),
                         group.text.trimmed());
            }
        }
        for (qsizetype r = first; r < first + rows; ++r) {
            for (const Cell &cell : cells(r, 0, m_m.rowHeight())) {
                if (cell.item.text.isEmpty())
                    continue;
                // A text that fits whole fits word by word.
                const bool fits = measure(cell, false).whole * cell.item.pointSize <= cell.item.box.width();
                if (fits)
                    continue;
                const Measure &m = measure(cell, cell.wraps);
                const double wanted = (cell.wraps ? m.word : m.whole) * cell.item.pointSize;
                if (wanted > cell.item.box.width())
                    share = std::min(share, cell.item.box.width() / wanted);
            }
        }
        return std::floor(share * 1000) / 1000;
    }

    // The width a column needs at the least size (its widest figure, heading or word:
    // `least`), and the width that would hold its texts on one line there (`comfortable`;
    // a long text's column takes no more than a quarter of the sheet and wraps in it).
    struct Needs
    {
        QList<double> least;
        QList<double> comfortable;
    };

    // The columns each page across prints. The columns share the usable width in
    // proportion to their widths on the screen; a column too narrow for its texts at the
    // least size is widened at the cost of the others, and when they cannot all fit, the
    // columns go on to further pages across, about as much on each, each led by the first
    // column.
    QList<Band> columnBands() const
    {
        if (!m_textWidth)
            return { m_widths };
        const Needs needs = columnNeeds();
        const double usable = m_m.usableWidth();
        double least = 0, comfortable = 0;
        for (int col = 0; col < m_table.columnCount(); ++col) {
            least += needs.least.at(col);
            comfortable += needs.comfortable.at(col);
        }
        if (least <= usable + 1e-9) {
            // One page across: long texts give up room, down to their widest word, before
            // any column goes across.
            const double t = comfortable > least ? std::min(1.0, (usable - least) / (comfortable - least)) : 1.0;
            QList<double> floor;
            for (int col = 0; col < m_table.columnCount(); ++col)
                floor.append(needs.least.at(col) + t * (needs.comfortable.at(col) - needs.least.at(col)));
            Band band = m_widths;
            spread(band, floor, usable);
            return { band };
        }
        const QList<double> &floor = needs.comfortable;
        const int key = m_key;
        const auto pack = [&](double limit) {
            QList<Band> bands;
            int col = 0;
            while (col < m_table.columnCount()) {
                Band band(m_table.columnCount(), 0.0);
                double used = 0;
                int added = 0;
                if (!bands.isEmpty()) {
                    band[key] = m_widths.at(key);
                    used = std::min(floor.at(key), usable / 2);
                }
                for (; col < m_table.columnCount(); ++col) {
                    if (m_widths.at(col) <= 0 || (col == key && !bands.isEmpty()))
                        continue;
                    const double needed = std::min(floor.at(col), usable);
                    if (added > 0 && used + needed > limit + 1e-9)
                        break;
                    used += needed;
                    ++added;
                    band[col] = m_widths.at(col);
                }
                if (added > 0)
                    bands.append(band);
            }
            return bands;
        };
        QList<Band> bands = pack(usable);
        // As many pages across, each filled about alike: the least fill that needs no more.
        for (double limit = comfortable / bands.size(); limit < usable; limit *= 1.02) {
            QList<Band> even = pack(limit);
            if (even.size() <= bands.size()) {
                bands = std::move(even);
                break;
            }
        }
        for (Band &band : bands)
            spread(band, floor, usable);
        return bands;
    }

    Needs columnNeeds() const
    {
        Needs needs { QList<double>(m_table.columnCount(), 0.0), QList<double>(m_table.columnCount(), 0.0) };
        const double cap = m_m.usableWidth() / 4;
        const auto width = [&](const QString &fontName, bool bold, bool italic, const QString &text) {
            return text.isEmpty() ? 0.0 : widthOf(text + u' ', fontName, MinPointSize, bold, italic) * ScreenSpare;
        };
        const auto widen = [&needs](int col, double least, double comfortable) {
            needs.least[col] = std::max(needs.least.at(col), least);
            needs.comfortable[col] = std::max({ needs.comfortable.at(col), needs.least.at(col), comfortable });
        };
        for (int h = 0; h < m_table.headingRows(); ++h) {
            const bool merges = h == 0 && m_table.mergesHeadings();
            const QStringList texts = headingTexts(h);
            for (int col = 0; col < m_table.columnCount(); ++col) {
                // A heading over several columns has them all to fit in.
                const bool shared = merges && !texts.at(col).isEmpty()
                    && (texts.value(col - 1) == texts.at(col) || texts.value(col + 1) == texts.at(col));
                if (shared)
                    continue;
                const double w = width(CellFont, m_table.headingStyle(h, col).printsBold(), false, texts.at(col).trimmed());
                widen(col, w, w);
            }
        }
        Placement placement;
        for (qsizetype row = 0; row < m_table.rowCount(); ++row) {
            const QStringList texts = m_table.rowTexts(row);
            for (int col = 0; col < m_table.columnCount(); ++col) {
                place(placement, m_table.alignment(row, col));
                if (m_widths.at(col) <= 0 || texts.value(col).isEmpty() || m_table.mergeRow(row))
                    continue;
                const CellStyle &style = m_table.style(row, col);
                const bool fixed = style.fontName.compare(FixedFont, Qt::CaseInsensitive) == 0;
                const QString font = fixed ? FixedFont : CellFont;
                const double whole = width(font, style.printsBold(), style.italic, texts.at(col));
                // Its words are no wider than it.
                if (whole <= needs.least.at(col))
                    continue;
                if (placement.horizontal != HAlign::Left) {
                    widen(col, whole, whole);
                    continue;
                }
                double word = 0;
                for (const QString &piece : texts.at(col).split(u' ', Qt::SkipEmptyParts))
                    word = std::max(word, width(font, style.printsBold(), style.italic, piece));
                widen(col, word, std::min(whole, cap));
            }
        }
        return needs;
    }

    // The band's columns share the usable width in proportion to their widths on the screen,
    // none narrower than its floor.
    void spread(Band &band, const QList<double> &floor, double usable) const
    {
        QList<int> free;
        for (int col = 0; col < band.size(); ++col)
            if (band.at(col) > 0)
                free.append(col);
        // A column whose share is below its floor keeps its floor; the others share what is
        // left, until no share falls below a floor.
        double left = usable;
        for (bool changed = true; changed;) {
            changed = false;
            double screen = 0;
            for (int col : std::as_const(free))
                screen += m_widths.at(col);
            for (int col : std::as_const(free)) {
                const double width = screen > 0 ? left * m_widths.at(col) / screen : 0;
                if (width < floor.at(col)) {
                    band[col] = std::min(floor.at(col), usable);
                    left -= band.at(col);
                    free.removeOne(col);
                    changed = true;
                    break;
                }
            }
        }
        double screen = 0;
        for (int col : std::as_const(free))
            screen += m_widths.at(col);
        for (int col : std::as_const(free))
            band[col] = screen > 0 ? std::max(0.0, left) * m_widths.at(col) / screen : 0;
    }

    const ReportTable &m_table;
    const print::GridTitles &m_titles;
    const GridPageMetrics &m_m;
    const TextWidth &m_textWidth;
    mutable QHash<QString, double> m_unitWidths; // by face and text, at one point
    const QList<double> m_widths;
    const int m_key = keyColumn(m_table, m_widths); // the column that leads every page across
    Placement m_placement;
    const Band *m_band = nullptr; // the columns of the page being planned
    bool m_across = false; // whether that page is one across, after the first
    QList<Measure> m_measures; // of the block's cells, row by row
    qsizetype m_measuredFrom = 0; // the block's first row
    double m_size = 1; // the share of the fonts' sizes on it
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
