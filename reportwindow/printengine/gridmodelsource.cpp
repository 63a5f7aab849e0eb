/*
 * Answers the engine's questions about a grid straight from the grid model, replacing sizes that
 * were never set by default ones. Nothing is cached: each call reads the model as it is at that
 * moment, so the model must outlive this object.
 */
#include "reportwindow/printengine/gridmodelsource.h"

#include "platform/ui/gridmodel.h"

namespace vantrel::print {

namespace {

constexpr int DefaultColumnTwips = 960;
constexpr int DefaultRowTwips = 240;
constexpr quint32 Blue = 0x0000FF;

} // namespace

int GridModelSource::rows() const
{
    return m_model.rows();
}

int GridModelSource::cols() const
{
    return m_model.cols();
}

int GridModelSource::fixedRows() const
{
    return m_model.fixedRows();
}

QString GridModelSource::text(int row, int col) const
{
    return m_model.text(row, col);
}

int GridModelSource::colWidth(int col) const
{
    const int twips = m_model.colWidth(col);
    // Only a negative width counts as unset; 0 passes through because it hides the column.
    return twips < 0 ? DefaultColumnTwips : twips;
}

int GridModelSource::rowHeight(int row) const
{
    const int twips = m_model.rowHeight(row);
    return twips < 0 ? DefaultRowTwips : twips;
}

int GridModelSource::colAlignment(int col) const
{
    // The code goes on as a plain number, which gridPrintAlignment compares with 1, 4 and 7.
    return int(m_model.colAlignment(col));
}

int GridModelSource::fixedAlignment(int col) const
{
    return int(m_model.fixedAlignment(col));
}

bool GridModelSource::mergeRow(int row) const
{
    return m_model.mergeRow(row);
}

bool GridModelSource::isBold(int row, int col) const
{
    // A cell without a setting of its own counts as not bold.
    return m_model.format(row, col).bold.value_or(false);
}

bool GridModelSource::isItalic(int row, int col) const
{
    return m_model.format(row, col).italic.value_or(false);
}

bool GridModelSource::isBlue(int row, int col) const
{
    return m_model.format(row, col).foreColour == Blue;
}

} // namespace vantrel::print
