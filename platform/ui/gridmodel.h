#pragma once

#include <QtCore/QAbstractTableModel>
#include <QtCore/QStringList>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace vantrel::ui {

// Cell alignment by the grid's own numbers, which the forms and the print routines pass
// around: 1 left, 4 centre, 7 right (each vertically centred), 9 general (text left,
// numbers right).
enum class CellAlignment : int {
    LeftTop = 0,
    LeftCentre = 1,
    LeftBottom = 2,
    CentreTop = 3,
    CentreCentre = 4,
    CentreBottom = 5,
    RightTop = 6,
    RightCentre = 7,
    RightBottom = 8,
    General = 9,
};

// `text` decides the side of the general alignment.
Qt::Alignment toQtAlignment(CellAlignment alignment, const QString &text = {});

// Which cells of equal text show as one. Horizontal merging happens in the rows marked
// with setMergeRow, vertical merging in the columns marked with setMergeCol.
enum class MergeMode : int {
    Never = 0,
    Free = 1, // both directions
    RestrictRows = 2, // only along the marked rows (the reports' narration rows)
    RestrictColumns = 3, // only down the marked columns
    RestrictBoth = 4, // both directions
};

// The look of one cell where it differs from the grid's. Colours are 0xRRGGBB.
struct CellFormat
{
    std::optional<quint32> backColour;
    std::optional<quint32> foreColour;
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    QString fontName; // empty: the grid's font
    double fontSize = 0; // points; 0: the grid's size
    std::optional<CellAlignment> alignment; // unset: the column's

    bool isDefault() const;
    bool operator==(const CellFormat &) const = default;
};

// A block of cells shown as one: its top-left cell and its size.
struct CellSpan
{
    int row = 0;
    int column = 0;
    int rows = 1;
    int columns = 1;

    bool operator==(const CellSpan &) const = default;
};

// The grid's content without any widget: rows and columns (the fixed heading rows and
// columns among them, at the top and left), the text and look of each cell, column widths
// in twips (width 0 hides a column), alignments and merging. The grid widget shows it;
// reports, exports and tests read the same cells without a window.
//
// Rows and columns are counted from 0 with the fixed ones included, as the forms address
// the cells: with one fixed row, data row n is row n.
class GridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Role {
        BackColourRole = Qt::UserRole + 1, // uint 0xRRGGBB, or nothing
        ForeColourRole,
        BoldRole, // bool, or nothing
        ItalicRole,
        UnderlineRole,
        FontNameRole, // QString, or nothing
        FontSizeRole, // double points, or nothing
        FixedRole, // bool: a fixed (heading) cell
    };

    // The width of a column that was given none.
    static constexpr int DefaultWidth = -1;

    // Starts as the grid control does: 2 rows and 2 columns, one of each fixed.
    explicit GridModel(QObject *parent = nullptr);

    int rows() const { return int(m_rows.size()); }
    void setRows(int rows);
    int cols() const { return int(m_cols.size()); }
    void setCols(int cols);
    int fixedRows() const { return m_fixedRows; }
    void setFixedRows(int fixedRows);
    int fixedCols() const { return m_fixedCols; }
    void setFixedCols(int fixedCols);
    bool isFixed(int row, int col) const { return row < m_fixedRows || col < m_fixedCols; }

    QString text(int row, int col) const;
    void setText(int row, int col, const QString &text);
    QStringList rowTexts(int row) const;

    // Sizes the grid to `rows` by `cols` and sets the texts of the block that starts at
    // (`firstRow`, `firstCol`), `textAt(r, c)` giving the text of its cell (r, c), in one
    // reset of the model instead of a change per cell (a list of many rows). Cells outside
    // the block keep their texts; the fixed rows and columns stay within the new size.
    void fillBlock(int rows, int cols, int firstRow, int firstCol, int blockRows, int blockCols,
                   const std::function<QString(int r, int c)> &textAt);

    // Empties the text and the look of every cell; the rows, columns and widths stay.
    void clear();
    // Adds a row holding the tab-separated `texts` before `row`, or at the end.
    void addItem(const QString &texts, int row = -1);
    void removeItem(int row);

    int colWidth(int col) const;
    void setColWidth(int col, int twips);
    bool isColumnHidden(int col) const { return colWidth(col) == 0; }
    int rowHeight(int row) const;
    void setRowHeight(int row, int twips);

    // The alignment of a column's data cells and of its fixed (heading) cells.
    CellAlignment colAlignment(int col) const;
    void setColAlignment(int col, CellAlignment alignment);
    CellAlignment fixedAlignment(int col) const;
    void setFixedAlignment(int col, CellAlignment alignment);
    // The alignment a cell shows with: its own, else its column's.
    CellAlignment alignment(int row, int col) const;

    const CellFormat &format(int row, int col) const;
    void setFormat(int row, int col, const CellFormat &format);
    void setCellAlignment(int row, int col, CellAlignment alignment);
    void setCellBackColour(int row, int col, quint32 rgb);
    void setCellForeColour(int row, int col, quint32 rgb);
    void setCellBold(int row, int col, bool bold);
    void setCellItalic(int row, int col, bool italic);
    void setCellFont(int row, int col, const QString &name, double size);

    void setMergeCells(MergeMode mode);
    bool mergeRow(int row) const;
    void setMergeRow(int row, bool merge);
    bool mergeCol(int col) const;
    void setMergeCol(int col, bool merge);
    // The block of merged cells that holds the cell; a block of one when none.
    CellSpan span(int row, int col) const;

    // QAbstractItemModel
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

Q_SIGNALS:
    // Widths, heights, fixed counts, alignments or merging changed: the cells' places
    // or joins, not their texts.
    void layoutSettingsChanged();

private:
    struct Row
    {
        QStringList texts;
        std::vector<CellFormat> formats; // empty until a cell of the row gets a look
        int height = DefaultWidth;
        bool merge = false;
    };
    struct Column
    {
        int width = DefaultWidth;
        CellAlignment alignment = CellAlignment::General;
        CellAlignment fixedAlignment = CellAlignment::General;
        bool merge = false;
    };

    bool valid(int row, int col) const;
    Row makeRow() const;
    CellFormat &formatRef(int row, int col);
    void cellChanged(int row, int col);
    bool mergesAcross(int row, int col) const; // cell (row, col) joins (row, col - 1)
    bool mergesDown(int row, int col) const; // cell (row, col) joins (row - 1, col)

    std::vector<Row> m_rows;
    std::vector<Column> m_cols;
    int m_fixedRows = 1;
    int m_fixedCols = 1;
    MergeMode m_mergeMode = MergeMode::Never;
};

// A column of a list grid: its heading, its width in twips and the alignment of its cells.
struct ListColumn
{
    const char *heading;
    int twips;
    CellAlignment alignment;
};

// Clears `model` to an empty list under `columns`: one fixed row of centred headings, no
// fixed column, one empty row.
void resetListGrid(GridModel &model, std::span<const ListColumn> columns);

} // namespace vantrel::ui
