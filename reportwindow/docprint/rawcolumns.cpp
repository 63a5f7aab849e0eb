/*
 * Builds character-width lines for the text layouts. A LayoutLine only collects cells while its
 * calls are chained; lines() then settles the widths, cuts the texts into pieces, joins the first
 * line and sets the remaining pieces under their columns. ItemTable makes such a line for each
 * item from the same column widths as its heading. Its fit() therefore has to run before heading()
 * and line(), or wide figures would shift away from their headings.
 */
#include "reportwindow/docprint/rawcolumns.h"

#include "core/entry/fixedwidth.h"
#include "reportwindow/docprint/designjob.h"

#include <algorithm>

namespace vantrel::docprint {

namespace {

// The pieces of `label` and `text` in `width` characters, and the label's room on the lines
// after the first.
struct Placed
{
    // Must hold at least one piece, since place() and lines() call first() on it.
    QStringList pieces;
    int indent = 0;
};

Placed place(const QString &label, const QString &text, int width)
{
    if (label.size() + text.size() <= width)
        return { { label + text }, 0 };
    // With the 10 characters of "In Word : " in a width of 60, the text is cut into pieces of 50
    // and its later lines are indented by 10.
    if (label.size() < width) {
        Placed placed { textPieces(text, width - int(label.size())), int(label.size()) };
        placed.pieces.first().prepend(label);
        return placed;
    }
    // A label as wide as the place leaves no room beside it, so label and text are wrapped
    // together without an indent.
    return { textPieces(label + text, width), 0 };
}

QString aligned(const QString &text, int width, LayoutLine::Side side)
{
    return side == LayoutLine::Left ? text.leftJustified(width) : text.rightJustified(width);
}

} // namespace

QStringList textPieces(const QString &text, int width)
{
    // wrapText() measures through this function; counting characters makes its width a number of
    // characters, and the font plays no part.
    const TextWidth characters = [](const QString &piece, const FontSpec &) { return double(piece.size()); };
    QStringList result;
    for (const QString &paragraph : text.split(u'\n')) {
        QString line = paragraph;
        // A note with CRLF line ends keeps the carriage return after the split, where it would
        // count as a character and reach the printer.
        if (line.endsWith(u'\r'))
            line.chop(1);
        result += wrapText(line, width, FontSpec {}, characters);
    }
    return result;
}

int figureRoom(const QString &figure)
{
    // "1,250.00" has 8 characters and takes 9.
    return figure.isEmpty() ? 0 : int(figure.size()) + 1;
}

LayoutLine::LayoutLine(const QString &start)
{
    if (!start.isEmpty())
        text(start);
}

LayoutLine &LayoutLine::text(const QString &fitted)
{
    // The width is the piece's own length, and printedWidths() neither widens nor narrows such a
    // cell.
    m_cells.append({ Cell::Fixed, Left, {}, fitted, int(fitted.size()) });
    return *this;
}

LayoutLine &LayoutLine::left(const QString &label, const QString &text, int width)
{
    m_cells.append({ Cell::Text, Left, label, text, width });
    return *this;
}

LayoutLine &LayoutLine::right(const QString &text, int width)
{
    m_cells.append({ Cell::Text, Right, {}, text, width });
    return *this;
}

LayoutLine &LayoutLine::figure(const QString &figure, int width)
{
    m_cells.append({ Cell::Figure, Right, {}, figure, width });
    return *this;
}

// Each cell's width on paper: a figure's column widened to its room, what it lacks taken from
// the nearest text before it, which keeps a character at least. Only when there is no text
// left to give way does the line grow.
QList<int> LayoutLine::printedWidths() const
{
    QList<int> widths;
    for (const Cell &cell : m_cells)
        widths.append(cell.width);
    for (qsizetype i = 0; i < m_cells.size(); ++i) {
        if (m_cells.at(i).kind != Cell::Figure)
            continue;
        // "1,234,567.00" needs 13 characters; in a column of 9 after a text of 58 it lacks 4, so
        // the widths become 54 and 13 and the sum stays 67.
        const int lacking = figureRoom(m_cells.at(i).text) - widths.at(i);
        if (lacking <= 0)
            continue;
        widths[i] += lacking;
        for (qsizetype j = i - 1; j >= 0; --j) {
            if (m_cells.at(j).kind == Cell::Text) {
                // Works on the widths already reduced, so several figures can draw on the same
                // text in turn. A text of 3 asked for 4 gives 2, and the line grows by the other
                // 2.
                widths[j] -= std::clamp(widths.at(j) - 1, 0, lacking);
                break;
            }
        }
    }
    return widths;
}

// Whether the cell `cell` prints a character at its very start, where the text before it ends.
bool LayoutLine::beginsAgainst(qsizetype cell) const
{
    // Lets lines() ask about the cell after the last one.
    if (cell >= m_cells.size())
        return false;
    const Cell &next = m_cells.at(cell);
    const QString start = next.label + next.text;
    // A figure brings its own blank, and a text on the right or one starting with a space is not
    // treated as touching.
    return next.kind != Cell::Figure && next.side == Left && !start.isEmpty() && !start.front().isSpace();
}

QStringList LayoutLine::lines() const
{
    struct Carried
    {
        qsizetype start = 0;
        int room = 0; // the characters its pieces take
        int indent = 0;
        Side side = Left;
        QStringList pieces;
    };
    const QList<int> widths = printedWidths();
    QString first;
    QList<Carried> columns;
    for (qsizetype i = 0; i < m_cells.size(); ++i) {
        const Cell &cell = m_cells.at(i);
        const int width = widths.at(i);
        if (cell.kind != Cell::Text) {
            first += cell.kind == Cell::Figure ? cell.text.rightJustified(width) : cell.text;
            continue;
        }
        // Gives up the last character as the separating blank; a place of one character keeps it,
        // as its room would otherwise be 0.
        const int room = cell.side == Left && width > 1 && beginsAgainst(i + 1) ? width - 1 : width;
        const Placed placed = place(cell.label, cell.text, room);
        Carried column { first.size(), room, placed.indent, cell.side, placed.pieces };
        // The inner call aligns the piece in its room, the outer one restores the full width with
        // the blank, so later columns keep their positions.
        first += aligned(aligned(placed.pieces.first(), room, cell.side), width, Left);
        if (placed.pieces.size() > 1)
            columns.append(column);
    }
    QStringList result { first };
    // Piece 0 is already on the first line. The loop ends at the first n for which no column has a
    // piece left.
    for (qsizetype n = 1;; ++n) {
        QString line;
        bool more = false;
        for (const Carried &column : std::as_const(columns)) {
            if (n >= column.pieces.size())
                continue;
            more = true;
            // Pads up to the column's place on the first line. This works because the columns were
            // stored from left to right.
            line = line.leftJustified(column.start + column.indent);
            line += aligned(column.pieces.at(n), column.room - column.indent, column.side);
        }
        if (!more)
            return result;
        result.append(line);
    }
}

void LayoutLine::addTo(QList<RawLine> &out, const QString &mode) const
{
    for (const QString &line : lines())
        out.append({ line, mode });
}

ItemTable::ItemTable(const QString &lead, const QString &textHeading, int textWidth, QList<Column> columns)
    : m_lead(lead)
    , m_textHeading(textHeading)
    , m_textWidth(textWidth)
    , m_columns(std::move(columns))
{ }

void ItemTable::fit(const QList<QStringList> &rows)
{
    // The text column keeps room for its heading and a blank after it.
    const int least = int(m_textHeading.size()) + 1;
    for (qsizetype k = 0; k < m_columns.size(); ++k) {
        Column &column = m_columns[k];
        if (column.kind != Figure)
            continue;
        int room = column.width;
        // A row with too few cells yields an empty string here, which needs no room.
        for (const QStringList &cells : rows)
            room = std::max(room, figureRoom(cells.value(k)));
        // With "Particular" the least is 11: a text column of 35 gives 3 to a figure column going
        // from 9 to 12 and keeps 32. Once it is down to the least, the table grows wider instead.
        m_textWidth -= std::clamp(m_textWidth - least, 0, room - column.width);
        column.width = room;
    }
}

QString ItemTable::heading() const
{
    QString text = m_lead + PadLeft(m_textHeading, m_textWidth);
    for (const Column &column : m_columns)
        text += PadRight(column.heading, column.width);
    return text;
}

LayoutLine ItemTable::line(const QString &position, const QString &text, const QStringList &cells) const
{
    // Takes the width of the lead, so the text column begins where its heading does.
    LayoutLine line(PadRight(position, int(m_lead.size())));
    line.left({}, text, m_textWidth);
    for (qsizetype k = 0; k < m_columns.size(); ++k) {
        const Column &column = m_columns.at(k);
        const QString &cell = cells.value(k);
        switch (column.kind) {
        case Figure:
            // Passed on unpadded, so LayoutLine can still widen this row's column if the figure
            // exceeds it.
            line.figure(cell, column.width);
            break;
        case LeftText:
            // A fixed piece stays on the first line and does not wrap.
            line.text(PadLeft(cell, column.width));
            break;
        case RightText:
            line.text(PadRight(cell, column.width));
            break;
        }
    }
    return line;
}

} // namespace vantrel::docprint
