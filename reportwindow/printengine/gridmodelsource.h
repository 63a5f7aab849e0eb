#pragma once

#include "reportwindow/printengine/gridjob.h"

namespace vantrel::ui {
class GridModel;
}

namespace vantrel::print {

// Our grid's content read as a report grid for the engine. A column or row that was given
// no size takes the grid's defaults (960 twips wide, 240 twips high); blue is the fore colour
// RGB(0, 0, 255) the reports mark rows with.
class GridModelSource final : public GridSource
{
public:
    explicit GridModelSource(const ui::GridModel &model)
        : m_model(model)
    { }

    int rows() const override;
    int cols() const override;
    int fixedRows() const override;
    QString text(int row, int col) const override;
    int colWidth(int col) const override;
    int rowHeight(int row) const override;
    int colAlignment(int col) const override;
    int fixedAlignment(int col) const override;
    bool mergeRow(int row) const override;
    bool isBold(int row, int col) const override;
    bool isItalic(int row, int col) const override;
    bool isBlue(int row, int col) const override;

private:
    const ui::GridModel &m_model;
};

} // namespace vantrel::print
