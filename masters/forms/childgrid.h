#pragma once

#include "masters/master.h"

#include <QtCore/QObject>

class QAbstractButton;
class QLineEdit;
class QWidget;

namespace vantrel {

class FormConventions;

namespace ui {
class Grid;
class GridRowEditor;
} // namespace ui

// The grid of a master's child rows on its form (a product's term rates): the grid, with
// line editors over the current row of which only the editable column's takes input.
// Enter in the grid opens the row; Enter in the editor writes the value (as an amount) into
// the row and opens the next one, or hands the focus to OK after the last; leaving the
// row for another field or row writes it as Enter does, without opening the next one.
class ChildGridBox : public QObject
{
    Q_OBJECT
public:
    // `formats`: the company's number formats, as the form was opened with them.
    ChildGridBox(const masters::ChildGrid &description, FormConventions &keys, QWidget *parent,
                 QAbstractButton *ok, const FigureFormats &formats);

    ui::Grid *grid() const { return m_grid; }
    QLineEdit *editor() const { return m_edited; }
    bool isEditing() const;

    // Lays the grid out afresh with these rows (one empty row when there are none).
    void fill(const masters::GridRows &rows);
    masters::GridRows rows() const;

    // Leaves the open row without writing it and gives OK the focus; whether a row was open.
    bool leaveRow();
    // Whether a row was written with Enter since the grid was last filled.
    bool rowsTyped() const { return m_rowsTyped; }
    // The grid's open edit (core/kit/openedits.h), which the form's ways out settle: a row
    // left open in the editor is written as Enter does, without opening the next one; false
    // when the figure is refused (the focus stays in the editor).
    bool commitOpenRow();

private:
    void showRow();
    void entered();
    void writeRow();

    const masters::ChildGrid &m_description;
    FormConventions &m_keys;
    const FigureFormats m_formats;
    ui::Grid *m_grid;
    ui::GridRowEditor *m_rowEditor;
    QLineEdit *m_edited = nullptr;
    QAbstractButton *m_ok;
    bool m_rowsTyped = false;
};

} // namespace vantrel
