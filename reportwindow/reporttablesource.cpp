/*
 * Joins the headings and data rows of a report table into the print engine's single row numbering:
 * a row below the heading count reads a heading, any other reads the data after that count is
 * subtracted. With two headings, engine row 5 is data row 3. The table is held by reference, so it
 * must outlive this source.
 */
#include "reportwindow/reporttablesource.h"

#include <limits>

namespace vantrel::report {

namespace {

constexpr int RowTwips = 240;

} // namespace

int ReportTableSource::rows() const
{
    // The engine counts rows in an int; a grid never holds that many.
    return int(std::min<qsizetype>(m_table.headingRows() + m_table.rowCount(), std::numeric_limits<int>::max()));
}

int ReportTableSource::cols() const
{
    return m_table.columnCount();
}

int ReportTableSource::fixedRows() const
{
    return m_table.headingRows();
}

QString ReportTableSource::text(int row, int col) const
{
    const int headings = m_table.headingRows();
    return row < headings ? m_table.heading(row, col) : m_table.text(row - headings, col);
}

int ReportTableSource::colWidth(int col) const
{
    return m_table.column(col).width;
}

int ReportTableSource::rowHeight(int) const
{
    return RowTwips;
}

int ReportTableSource::colAlignment(int col) const
{
    return int(m_table.column(col).alignment);
}

int ReportTableSource::fixedAlignment(int col) const
{
    return int(m_table.column(col).headingAlignment);
}

bool ReportTableSource::mergeRow(int row) const
{
    // Heading rows join their equal neighbours without a mark.
    const int headings = m_table.headingRows();
    // The first test also keeps the negative number that a heading row would give from reaching
    // the table.
    return row >= headings && m_table.mergeRow(row - headings);
}

const CellStyle &ReportTableSource::style(int row, int col) const
{
    const int headings = m_table.headingRows();
    return row < headings ? m_table.headingStyle(row, col) : m_table.style(row - headings, col);
}

bool ReportTableSource::isBold(int row, int col) const
{
    return style(row, col).bold;
}

bool ReportTableSource::isItalic(int row, int col) const
{
    return style(row, col).italic;
}

bool ReportTableSource::isBlue(int row, int col) const
{
    // The colour is optional: a cell without one compares unequal, and only the exact value of
    // BlueMark counts.
    return style(row, col).fore == BlueMark;
}

} // namespace vantrel::report
