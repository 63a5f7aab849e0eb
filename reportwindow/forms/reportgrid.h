#pragma once

#include "reportwindow/reporttable.h"

#include <QtCore/QAbstractTableModel>
#include <QtGui/QFont>
#include <QtWidgets/QTableView>

namespace vantrel {

// The report grid as a Qt item model: one model row per data row of the report, the
// heading rows in the horizontal header. Cells give their text, font (the grid's font
// with the cell's own marks), colours and alignment.
class ReportModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit ReportModel(QObject *parent = nullptr);

    const report::ReportTable &table() const { return m_table; }
    // Replaces the whole grid.
    void setTable(report::ReportTable &&table);
    // Adds the rows of `rows`, a table of the same columns.
    void appendRows(report::ReportTable &&rows);
    // Pads the grid with empty rows up to 21 rows, the heading rows counted.
    void padRows();

    QFont gridFont() const { return m_font; }
    void setGridFont(const QFont &font);
    // The font a cell's marks make of the grid's font.
    QFont cellFont(const report::CellStyle &style) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    report::ReportTable m_table;
    QFont m_font;
};

// The grid of the report window: whole rows scroll, the current row is shown in the
// highlight colour over every cell of it, the heading rows (one or two, equal neighbouring
// headings of the first row as one) stay at the top, column widths come in twips (width 0
// hides a column), and the cells of a row marked to merge join where their texts are equal.
class ReportGrid : public QTableView
{
    Q_OBJECT
public:
    // The back colour of the current row, &HE1E1E1.
    static constexpr quint32 RowHighlightColour = 0xE1E1E1;

    explicit ReportGrid(QWidget *parent = nullptr);

    ReportModel &reportModel() const { return *m_model; }
    void setReportTable(report::ReportTable &&table);
    void appendRows(report::ReportTable &&rows);
    void padRows();

    // Rows are the report's data rows, counted from 0; -1 when the grid has none.
    qsizetype currentRow() const;
    int currentColumn() const;
    void setCurrentCell(qsizetype row, int col);
    qsizetype topRow() const;
    void setTopRow(qsizetype row);
    // How many rows show at once.
    int visibleRows() const;

    void setGridLines(bool shown) { setShowGrid(shown); }
    // The font of the cells without a font of their own (Arial, the company's grid size).
    void setGridFont(const QFont &font);

Q_SIGNALS:
    void enterPressed();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void applyColumns();
    void mergeRows(qsizetype first, qsizetype last);

    ReportModel *m_model;
};

} // namespace vantrel
