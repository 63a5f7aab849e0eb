#pragma once

#include "reportwindow/reporttable.h"

#include <QtCore/QString>
#include <optional>

// Find in the report grid: a text looked for in the visible cells, from the current row
// up, down, or down and then round from the top.
namespace vantrel::report {

enum class SearchPosition { UpOnly, DownOnly, All };
// "Any Word": a cell containing the text; "All": a cell equal to it (letter case ignored).
enum class SearchType { AnyWord, All };

struct CellRef
{
    qsizetype row = 0; // data row
    int col = 0;
    bool operator==(const CellRef &) const = default;
};

// The first matching cell from `currentRow` (a data row, -1 when none is current) in the
// given direction; within a row the columns are looked at from left to right, hidden
// columns never. "All" looks below first, then from the first row down to the current
// row itself.
std::optional<CellRef> findInGrid(const ReportTable &table, qsizetype currentRow, const QString &text,
                                  SearchPosition position, SearchType type);

// Setpost's scrolling: the found row is shown where the current row was on the screen,
// unless it lies exactly 18 rows below the top row. Gives the new top row (data rows).
qsizetype topRowAfterFind(qsizetype oldRow, qsizetype oldTop, qsizetype newRow);

} // namespace vantrel::report
