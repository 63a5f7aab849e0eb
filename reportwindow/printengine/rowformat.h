#pragma once

#include "reportwindow/printengine/attributes.h"

#include <QtCore/QString>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>

namespace vantrel::print {

// Where a caller's row number R falls with P rows per page: page R / P, plus 1 when R is not
// a multiple of P; row R mod P, or P when R is a positive multiple of P. Row 0 is row 0 of
// page 0, which no page uses.
struct PageRow
{
    int page = 0;
    int row = 0;
    bool operator==(const PageRow &) const = default;
};
PageRow pageRowOf(int row, int rowsPerPage);

// The look of one formatted body cell. CellAlign is the grid's alignment code: 1 left,
// 4 centre, 7 right; another leaves the column's alignment.
struct CellFormatRecord
{
    bool CellFontBold = false;
    bool CellFontItalic = false;
    bool CellFontUnderLine = false;
    QString CellFontName;
    double CellFontSize = 0;
    int CellAlign = 0;
};

// The formatted cells and the merge flags of a table's body rows, kept in memory only, each
// under its page, its row on that page and (cells) its column. The first record given for a
// place is the one found.
class ClsRFAttributes
{
public:
    const CellFormatRecord *format(int page, int row, int col) const;
    std::optional<bool> mergeRow(int page, int row) const;
    int formatCount() const { return m_formatCount; }
    int mergeRowCount() const { return m_mergeCount; }

private:
    friend class ClsRowFormat;
    std::map<std::tuple<int, int, int>, CellFormatRecord> m_formats;
    std::map<std::pair<int, int>, bool> m_mergeRows;
    int m_formatCount = 0;
    int m_mergeCount = 0;
};

// The row formats of a job's tables (the job's RF). Rows are given as the caller counts them
// with its rows per page; the renderer finds them again by page and row.
class ClsRowFormat
{
public:
    // FormattedRow and the two colours are taken and not kept: the body's fore colour holds.
    ClsRFAttributes &Add(int FormattedRow, int CellAlign, ColourNumber CellBackColor, ColourNumber CellForeColor,
                         const QString &CellFontName, double CellFontSize, bool CellFontItalic, bool CellFontBold,
                         bool CellFontUnderline, int Row, int Col, int RowsPerPage);
    ClsRFAttributes &AddMergeRow(bool MergeRow, int Row, int RowsPerPage);
    ClsRFAttributes &Item() { return attributes(); }
    const ClsRFAttributes *attributesIfAny() const { return m_attributes.get(); }

private:
    ClsRFAttributes &attributes();
    std::unique_ptr<ClsRFAttributes> m_attributes; // made on first use
};

} // namespace vantrel::print
