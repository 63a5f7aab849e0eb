#pragma once

#include "reportwindow/printengine/printjob.h"

#include <QtWidgets/QWidget>
#include <memory>

class QLabel;

namespace vantrel::ui {
class Grid;
}

namespace vantrel::print {

class frmPreview;

// The developer's form of the print engine: a sample ledger listing in a grid of its own,
// with bold, italic and merged rows, previewed through the engine in landscape. It is built
// with the tests only; nothing in the program opens it.
class Form1 : public QWidget
{
    Q_OBJECT
public:
    explicit Form1(PrintEngine &engine);

    // Lays the listing's grid out: headings and two sample rows.
    void InitLedgerListGrid();
    // Fills the grid with the sample ledgers and their formats.
    void Ok();
    // Previews the grid.
    frmPreview *Preview();

    ui::Grid &grid() const { return *m_grid; }
    int rowsPerPage() const { return m_rowsPerPage; }

private:
    // Gives the cells of `row` from `firstCol` to `lastCol` (0 for the first and the last) a
    // look, and the form's row formats the same.
    void ApplyRowCellFormat(int row, int firstCol, int lastCol, quint32 backColour, quint32 foreColour,
                            int alignment, const QString &fontName, double fontSize, bool bold, bool italic,
                            bool underline);

    PrintEngine &m_engine;
    ui::Grid *m_grid;
    QLabel *m_label;
    int m_rowsPerPage = 31;
    std::shared_ptr<ClsRowFormat> m_rowFormat;
};

} // namespace vantrel::print
