/*
 * Searches the table row by row for upper-cased text, taking the leftmost visible match in a row,
 * and works out separately how far to scroll to show the row found.
 */
#include "reportwindow/gridfind.h"

namespace vantrel::report {

namespace {

std::optional<int> matchInRow(const ReportTable &table, qsizetype row, const QString &wanted, SearchType type)
{
    if (table.isRowEmpty(row))
        return std::nullopt;
    const QStringList texts = table.rowTexts(row);
    for (int col = 0; col < table.columnCount(); ++col) {
        if (table.isColumnHidden(col))
            continue;
        // `wanted` must already be in upper case, as findInGrid passes it; only the cell is
        // converted here.
        const QString cell = texts.at(col).toUpper();
        if (type == SearchType::AnyWord ? cell.contains(wanted) : cell == wanted)
            return col;
    }
    return std::nullopt;
}

} // namespace

std::optional<CellRef> findInGrid(const ReportTable &table, qsizetype currentRow, const QString &text,
                                  SearchPosition position, SearchType type)
{
    const QString wanted = text.toUpper();
    const qsizetype rows = table.rowCount();
    const auto scan = [&](qsizetype from, qsizetype to, int step) -> std::optional<CellRef> {
        for (qsizetype row = from; step > 0 ? row <= to : row >= to; row += step)
            if (const auto col = matchInRow(table, row, wanted, type))
                return CellRef { row, *col };
        return std::nullopt;
    };
    // The clamp starts a current row past the end at the last row; with -1 the scan begins at -2
    // and finds nothing.
    if (position == SearchPosition::UpOnly)
        return scan(std::min(currentRow, rows) - 1, 0, -1);
    if (auto below = scan(currentRow + 1, rows - 1, 1))
        return below;
    // With no current row (-1) this range is empty, the scan above having covered every row from
    // 0.
    if (position == SearchPosition::All)
        return scan(0, std::min(currentRow, rows - 1), 1);
    return std::nullopt;
}

qsizetype topRowAfterFind(qsizetype oldRow, qsizetype oldTop, qsizetype newRow)
{
    if (newRow - oldTop == 18)
        return oldTop;
    // Keeps the current row's distance from the top: oldRow 12, oldTop 5 and newRow 40 give 40 - 7
    // = 33.
    const qsizetype top = newRow - (oldRow - oldTop);
    // A top row above the first row cannot be set: the grid stays scrolled as it was.
    return top < 0 ? oldTop : top;
}

} // namespace vantrel::report
