/*
 * Stores cell formats and merge flags under the page and row where a running row number falls.
 * Both adding methods convert the number with pageRowOf, so a lookup must use the same rows per
 * page to find the entry. The store is made on first use and then shared by both kinds of entry.
 */
#include "reportwindow/printengine/rowformat.h"

#include "reportwindow/printengine/printerror.h"

using namespace Qt::StringLiterals;

namespace vantrel::print {

PageRow pageRowOf(int row, int rowsPerPage)
{
    if (rowsPerPage == 0)
        throw PrintError(11, u"Division by zero"_s);
    PageRow at;
    // With 40 rows per page, row 85 is page 3, row 5. Row 80 divides evenly: page 2, and the
    // remainder 0 is turned into row 40 below.
    at.page = row / rowsPerPage + (row % rowsPerPage != 0 ? 1 : 0);
    at.row = row % rowsPerPage;
    if (at.row == 0 && row > 0)
        at.row = rowsPerPage;
    return at;
}

const CellFormatRecord *ClsRFAttributes::format(int page, int row, int col) const
{
    const auto found = m_formats.find({ page, row, col });
    return found == m_formats.end() ? nullptr : &found->second;
}

std::optional<bool> ClsRFAttributes::mergeRow(int page, int row) const
{
    const auto found = m_mergeRows.find({ page, row });
    // No entry differs from a stored false, so the caller can tell an unmarked row from one marked
    // as not merged.
    if (found == m_mergeRows.end())
        return std::nullopt;
    return found->second;
}

ClsRFAttributes &ClsRowFormat::attributes()
{
    if (!m_attributes)
        m_attributes = std::make_unique<ClsRFAttributes>();
    return *m_attributes;
}

ClsRFAttributes &ClsRowFormat::Add(int /*FormattedRow*/, int CellAlign, ColourNumber /*CellBackColor*/,
                                   ColourNumber /*CellForeColor*/, const QString &CellFontName,
                                   double CellFontSize, bool CellFontItalic, bool CellFontBold,
                                   bool CellFontUnderline, int Row, int Col, int RowsPerPage)
{
    ClsRFAttributes &rf = attributes();
    const PageRow at = pageRowOf(Row, RowsPerPage);
    CellFormatRecord record;
    record.CellFontBold = CellFontBold;
    record.CellFontItalic = CellFontItalic;
    record.CellFontUnderLine = CellFontUnderline;
    record.CellFontName = CellFontName;
    record.CellFontSize = CellFontSize;
    record.CellAlign = CellAlign;
    // emplace leaves an existing entry alone, while the count below still rises: it counts calls,
    // not distinct cells.
    rf.m_formats.emplace(std::tuple { at.page, at.row, Col }, record);
    ++rf.m_formatCount;
    return rf;
}

ClsRFAttributes &ClsRowFormat::AddMergeRow(bool MergeRow, int Row, int RowsPerPage)
{
    ClsRFAttributes &rf = attributes();
    const PageRow at = pageRowOf(Row, RowsPerPage);
    rf.m_mergeRows.emplace(std::pair { at.page, at.row }, MergeRow);
    ++rf.m_mergeCount;
    return rf;
}

} // namespace vantrel::print
