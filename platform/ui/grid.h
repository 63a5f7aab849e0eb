#pragma once

#include "platform/ui/gridmodel.h"

#include <QtGui/QColor>
#include <QtWidgets/QAbstractScrollArea>

namespace vantrel::ui {

// The grid of the forms and reports: it shows a GridModel with its fixed rows and columns
// kept in place while the rest scrolls by whole rows and columns, column widths in twips
// (width 0 hides a column), each cell's alignment, font and colours, merged cells, and
// the current cell. Line editors are laid over its current row by GridRowEditor.
//
// The grid handles Enter itself (it only tells the form: returnPressed), so the forms'
// Enter-as-Tab rule passes it by.
class Grid : public QAbstractScrollArea
{
    Q_OBJECT
public:
    // How the current row is coloured.
    enum class RowHighlight {
        None, // only the focus frame around the current cell
        Always, // the pick list and the term dialog
        WhenInactive, // only while another control of the form is the active one
    };

    // The colour of the current row, RGB(204, 204, 153).
    static constexpr quint32 CurrentRowColour = 0xCCCC99;
    // The width of a column given none.
    static constexpr int DefaultColumnTwips = 960;
    // The dynamic property that tells the form's keyboard rules that a control handles
    // Enter itself.
    static constexpr char HandlesEnterProperty[] = "vantrelHandlesEnter";

    explicit Grid(QWidget *parent = nullptr);
    ~Grid() override;

    GridModel &model() const { return *m_model; }

    // The current cell; -1 when the grid has no data cell.
    int row() const { return m_row; }
    int col() const { return m_col; }
    // Moves the current cell to a data cell, scrolling it into view; the form hears
    // leaveCell for the old cell and enterCell for the new one.
    void setCurrentCell(int row, int col);
    void setRow(int row) { setCurrentCell(row, m_col); }

    // The first scrolling row and column shown after the fixed ones.
    int topRow() const { return m_topRow; }
    void setTopRow(int row);
    int leftCol() const { return m_leftCol; }
    void setLeftCol(int col);
    // How many scrolling rows fit wholly below the fixed rows.
    int visibleRows() const;
    // Scrolls so that a cell is wholly in view, the current cell staying where it is.
    void scrollTo(int row, int col) { ensureVisible(row, col); }

    // Where a cell lies on the grid's viewport (its parts scrolled away included); empty
    // for a hidden column. Merged cells are not joined here.
    QRect cellRect(int row, int col) const;
    // A column of the default width is at least as wide as its headings.
    int columnPixels(int col) const;
    int rowPixels(int row) const;
    // The cell under a point of the viewport, or (-1, -1).
    QPoint cellAt(const QPoint &position) const;

    void setFixedBackColour(quint32 rgb);
    void setRowHighlight(RowHighlight mode, quint32 rgb = CurrentRowColour);
    QColor rowHighlightColour() const { return m_highlightColour; }
    // The colour a cell is painted with at this moment.
    QColor cellBackground(int row, int col) const;

    // Set while line editors lie over the current row: the row then keeps its plain
    // colours and no focus frame is drawn.
    void setEditing(bool editing);
    bool isEditing() const { return m_editing; }
    // Shows the current cell as not chosen (no highlight, no focus frame) while it stays
    // where it is: a search that found nothing. Any move of the current cell shows it again.
    void setCurrentHidden(bool hidden);
    bool isCurrentHidden() const { return m_currentHidden; }

Q_SIGNALS:
    void leaveCell(int row, int col);
    void enterCell(int row, int col);
    void cellDoubleClicked(int row, int col);
    void returnPressed();
    // The scrolled position changed (line editors follow it).
    void scrolled();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // The width the fixed rows' texts of `col` take in their fonts, with the cell's indent.
    int headingPixels(int col) const;
    int fixedWidth() const;
    int fixedHeight() const;
    int xOf(int col) const;
    int yOf(int row) const;
    int maxTopRow() const;
    int maxLeftCol() const;
    int nextVisibleCol(int col, int step) const;
    bool isActiveControl() const;
    bool highlights(int row) const;
    void paintCell(QPainter &painter, const QRect &rect, int row, int col) const;
    QFont cellFont(const CellFormat &format) const;
    void modelChanged();
    void updateScrollBars();
    void ensureVisible(int row, int col);

    GridModel *m_model;
    int m_row = -1;
    int m_col = -1;
    int m_topRow = 1;
    int m_leftCol = 1;
    bool m_editing = false;
    bool m_currentHidden = false;
    bool m_syncingBars = false;
    RowHighlight m_highlight = RowHighlight::None;
    QColor m_highlightColour;
    QColor m_fixedBack;
    QColor m_back;
};

} // namespace vantrel::ui
