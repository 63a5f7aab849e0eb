#pragma once

#include "reportwindow/docprint/rawprint.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

// The columns of the text layouts: lines put together piece by piece, and the table of an
// invoice's items under its headings.
namespace vantrel::docprint {

// A text cut into the pieces a place of `width` characters holds, between words where it
// can; the lines of a note each on their own. A text that fits is one piece, as it is.
QStringList textPieces(const QString &text, int width);

// The room a figure takes in its column: itself and a blank that sets it apart from what is
// before it; none for no figure.
int figureRoom(const QString &figure);

// A line of the layouts put together column by column. A text is never cut: one longer than
// its place goes on to the next lines in the same column, broken between words, the lines of
// the rest of the row left blank; a label before it stays on the first line, the rest of the
// text going on under the text after it. A text on the left keeps a blank before a text that
// begins where its place ends. A figure is never cut either and always has a blank before
// it: one wider than its column takes the room it lacks from the text column before it,
// which then goes on to the next lines as a longer text does, so the figure keeps its right
// edge and the line its width. Figures print on the first line.
class LayoutLine
{
public:
    enum Side { Left, Right };

    explicit LayoutLine(const QString &start = {});
    // A piece printed as it is.
    LayoutLine &text(const QString &fitted);
    // `label` and `text` on the left of `width` characters (the text alone on the right).
    LayoutLine &left(const QString &label, const QString &text, int width);
    LayoutLine &right(const QString &text, int width);
    LayoutLine &figure(const QString &figure, int width);

    // The printed lines, the first one and those that carry the rest of the longer texts.
    QStringList lines() const;
    // Appends the printed lines to `out`, all in one mode.
    void addTo(QList<RawLine> &out, const QString &mode = {}) const;

private:
    struct Cell
    {
        enum Kind { Fixed, Text, Figure };
        Kind kind = Fixed;
        Side side = Left;
        QString label;
        QString text;
        int width = 0;
    };
    QList<int> printedWidths() const;
    bool beginsAgainst(qsizetype cell) const;

    QList<Cell> m_cells;
};

// The items of a layout: the number of the line, a text column (the product's name), then
// columns under headings right-aligned in them. The figure columns are made wide enough for
// the widest figure of the invoice and a blank before it, the room taken from the text
// column, so the headings move with their figures and every figure stands under its own
// heading, the line keeping its width; a name that no longer fits goes on to the next lines.
class ItemTable
{
public:
    enum Kind {
        Figure,
        LeftText, // a text from the left edge of its column (a unit under "Packing")
        RightText, // a text on the right of its column
    };
    struct Column
    {
        QString heading;
        int width = 0;
        Kind kind = Figure;
    };

    // `lead` is the heading over the lines' numbers, as wide as their column.
    ItemTable(const QString &lead, const QString &textHeading, int textWidth, QList<Column> columns);

    // Widens the figure columns for the cells of every line, one cell a column.
    void fit(const QList<QStringList> &rows);
    QString heading() const;
    LayoutLine line(const QString &position, const QString &text, const QStringList &cells) const;

private:
    QString m_lead;
    QString m_textHeading;
    int m_textWidth = 0;
    QList<Column> m_columns;
};

} // namespace vantrel::docprint
