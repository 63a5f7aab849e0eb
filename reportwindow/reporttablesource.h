#pragma once

#include "reportwindow/printengine/gridjob.h"
#include "reportwindow/reporttable.h"

// The report grid as the print engine reads it: the heading rows are its fixed rows, the data
// rows follow them.
namespace vantrel::report {

class ReportTableSource final : public print::GridSource
{
public:
    explicit ReportTableSource(const ReportTable &table)
        : m_table(table)
    { }

    int rows() const override;
    int cols() const override;
    int fixedRows() const override;
    QString text(int row, int col) const override;
    int colWidth(int col) const override;
    // Every row is as high as a row of the grid: 240 twips.
    int rowHeight(int row) const override;
    int colAlignment(int col) const override;
    int fixedAlignment(int col) const override;
    bool mergeRow(int row) const override;
    bool isBold(int row, int col) const override;
    bool isItalic(int row, int col) const override;
    bool isBlue(int row, int col) const override;

private:
    const CellStyle &style(int row, int col) const;

    const ReportTable &m_table;
};

} // namespace vantrel::report
