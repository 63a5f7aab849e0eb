/*
 * Shows a master's child rows in a grid and lets one column be edited through line editors laid
 * over the current row. The constructor lays out no rows; fill() does that, and rows() reads the
 * texts back out of the grid model, which is their one store between the two. A row is opened by
 * showRow(), then either written by writeRow(), reached from Enter or from commitOpenRow(), or
 * dropped by leaveRow(). Text still in an open editor is not yet in the model, so commitOpenRow()
 * has to succeed before rows() is read for saving.
 */
#include "masters/forms/childgrid.h"

#include "core/kit/conventions.h"
#include "masters/masterrecords.h"
#include "platform/ui/grid.h"
#include "platform/ui/gridroweditor.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLineEdit>
#include <algorithm>

namespace vantrel {

// The description is kept by reference, so it must outlive this object. The formats are copied.
ChildGridBox::ChildGridBox(const masters::ChildGrid &description, FormConventions &keys, QWidget *parent,
                           QAbstractButton *ok, const FigureFormats &formats)
    : QObject(parent)
    , m_description(description)
    , m_keys(keys)
    , m_formats(formats)
    , m_grid(new ui::Grid(parent))
    , m_rowEditor(new ui::GridRowEditor(m_grid))
    , m_ok(ok)
{
    m_grid->setObjectName(QString(description.control));
    m_grid->setFixedBackColour(0xFFFFFF);
    // The current row shows in colour while another control is the active one.
    m_grid->setRowHighlight(ui::Grid::RowHighlight::WhenInactive);
    // Each column gets a line box, but just the editable one is remembered in m_edited. Showing
    // and writing a row both go through that pointer, so editableColumn has to name one of the
    // columns.
    for (qsizetype col = 0; col < description.columns.size(); ++col) {
        auto *box = new QLineEdit;
        box->setObjectName(QString(description.columns.at(col).editor));
        const bool editable = col == description.editableColumn;
        m_rowEditor->addEditor(int(col), box, editable);
        if (editable) {
            m_edited = box;
            keys.setNumeric(box, true);
        }
    }
    // OK taking the focus keeps the open row for OK to write; any other control of the form
    // taking it takes the row in as Enter does.
    if (ok)
        m_rowEditor->keepOpenFor(ok);
    m_rowEditor->setScope(keys.form());
    m_rowEditor->setTakeIn([this] { return commitOpenRow(); });
    connect(m_grid, &ui::Grid::returnPressed, this, &ChildGridBox::showRow);
    // A figure typed on a row opens it with that figure, as Enter would open it.
    m_rowEditor->setOpenOnTyping([this](int) {
        // Returning false leaves the key unused for opening: a disabled grid or the heading row
        // must not start an edit.
        if (!m_grid->isEnabled() || m_grid->row() < m_grid->model().fixedRows())
            return false;
        showRow();
        return true;
    });
    connect(m_rowEditor, &ui::GridRowEditor::enterPressed, this, [this](QLineEdit *box) {
        if (box == m_edited)
            entered();
    });
}

bool ChildGridBox::isEditing() const
{
    return m_rowEditor->isShown();
}

void ChildGridBox::fill(const masters::GridRows &rows)
{
    // An editor still open is hidden without being written, as its row is about to be replaced.
    m_rowEditor->hide();
    m_rowsTyped = false;
    ui::GridModel &model = m_grid->model();
    const auto &columns = m_description.columns;
    model.clear();
    model.setFixedCols(0);
    model.setCols(int(columns.size()));
    model.setFixedRows(1);
    // The heading takes one row and at least one body row follows: no rows give 2 in all, five
    // give 6. After an empty fill, rows() therefore returns one row, not none.
    model.setRows(1 + std::max<int>(1, int(rows.size())));
    for (int col = 0; col < columns.size(); ++col) {
        int width = columns.at(col).width;
        // The narrower width applies from one row past the limit: with narrowAbove at 8, eight
        // rows keep the normal width and nine take narrowWidth.
        if (col == m_description.editableColumn && m_description.narrowAbove > 0
            && rows.size() > m_description.narrowAbove)
            width = m_description.narrowWidth;
        model.setText(0, col, columns.at(col).heading);
        model.setColWidth(col, width);
        model.setColAlignment(col, ui::CellAlignment(columns.at(col).alignment));
        model.setFixedAlignment(col, ui::CellAlignment::CentreCentre);
    }
    for (int row = 0; row < rows.size(); ++row) {
        for (int col = 0; col < columns.size(); ++col)
            model.setText(row + 1, col, rows.at(row).value(col));
    }
    m_grid->setCurrentCell(1, 0);
}

masters::GridRows ChildGridBox::rows() const
{
    masters::GridRows rows;
    const ui::GridModel &model = m_grid->model();
    for (int row = model.fixedRows(); row < model.rows(); ++row)
        rows << model.rowTexts(row);
    return rows;
}

void ChildGridBox::showRow()
{
    if (m_grid->row() < m_grid->model().fixedRows())
        return;
    m_rowEditor->show(m_edited);
}

void ChildGridBox::writeRow()
{
    // An empty box stays empty instead of being turned into an amount. The text is formatted
    // before commit() so that the cell receives the formatted figure.
    if (!m_edited->text().trimmed().isEmpty())
        m_edited->setText(masters::amountText(m_edited->text(), m_formats));
    m_rowEditor->commit();
    m_rowsTyped = true;
    m_rowEditor->hide();
}

bool ChildGridBox::commitOpenRow()
{
    // No open row counts as success, so callers can ask without checking isEditing() first.
    if (!m_rowEditor->isShown())
        return true;
    if (!m_keys.figureAccepted(m_edited))
        return false;
    writeRow();
    return true;
}

// Enter in the editor: the value in the amount format into the row, then the next row.
void ChildGridBox::entered()
{
    // The row number is taken while the editor is still open, because writeRow() hides it.
    const int row = m_rowEditor->row();
    writeRow();
    // Row numbers include the heading: with three body rows the model has 4, so row 2 moves on to
    // 3, and row 3 is the last.
    if (row + 1 < m_grid->model().rows()) {
        m_grid->setCurrentCell(row + 1, m_grid->col());
        m_rowEditor->show(m_edited);
        return;
    }
    m_grid->setFocus(Qt::OtherFocusReason);
    if (m_ok && m_ok->isEnabled())
        m_ok->setFocus(Qt::OtherFocusReason);
}

bool ChildGridBox::leaveRow()
{
    // The result tells the caller whether there was an edit to abandon; with none open, the focus
    // is left alone.
    if (!m_rowEditor->isShown())
        return false;
    m_rowEditor->hide();
    if (m_ok && m_ok->isEnabled())
        m_ok->setFocus(Qt::OtherFocusReason);
    return true;
}

} // namespace vantrel
