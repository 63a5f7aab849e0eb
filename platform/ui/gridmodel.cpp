/*
 * Stores a grid as a vector of rows and a vector of columns and serves it to Qt views through the
 * item model interface. Each row's text list is kept exactly as long as the column vector, while
 * its format list is either empty or that same length, so a cell check against the row and column
 * counts is enough before indexing. Cell edits end in dataChanged, size changes are bracketed by
 * Qt's begin and end calls, and width, height, merge and alignment changes emit
 * layoutSettingsChanged. Merged blocks are not stored: they are worked out from the texts and
 * merge flags on each request.
 */
#include "platform/ui/gridmodel.h"

#include <algorithm>

namespace vantrel::ui {

namespace {

// Commas are dropped wherever they stand, so "1,234.50" is parsed as 1234.50 and counts as a
// number. Blank text does not, which leaves empty cells on the left under general alignment.
bool looksNumeric(const QString &text)
{
    QString plain = text.trimmed();
    if (plain.isEmpty())
        return false;
    plain.remove(QLatin1Char(','));
    bool ok = false;
    plain.toDouble(&ok);
    return ok;
}

bool mergesHorizontally(MergeMode mode)
{
    return mode == MergeMode::Free || mode == MergeMode::RestrictRows || mode == MergeMode::RestrictBoth;
}

bool mergesVertically(MergeMode mode)
{
    return mode == MergeMode::Free || mode == MergeMode::RestrictColumns || mode == MergeMode::RestrictBoth;
}

// Shared by all cells without a look of their own, so that format() can return a reference without
// allocating anything.
const CellFormat noFormat;

} // namespace

Qt::Alignment toQtAlignment(CellAlignment alignment, const QString &text)
{
    const int code = int(alignment);
    // Codes outside the enum's range, possible after a cast from int, are treated as General and
    // never reach the table lookups below.
    if (alignment == CellAlignment::General || code < 0 || code > 9)
        return Qt::AlignVCenter | (looksNumeric(text) ? Qt::AlignRight : Qt::AlignLeft);
    static constexpr Qt::Alignment horizontal[] = { Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight };
    static constexpr Qt::Alignment vertical[] = { Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom };
    // The codes run through three vertical positions for each horizontal one: 7 gives 7 / 3 = 2,
    // right, and 7 % 3 = 1, vertically centred.
    return horizontal[code / 3] | vertical[code % 3];
}

bool CellFormat::isDefault() const
{
    // An option explicitly set to false still differs from an unset one, so a format with bold =
    // false is not default.
    return *this == CellFormat {};
}

GridModel::GridModel(QObject *parent)
    : QAbstractTableModel(parent)
{
    // The columns must come first, because makeRow() takes the length of the new row's texts from
    // m_cols.
    m_cols.resize(2);
    m_rows.resize(2, makeRow());
}

GridModel::Row GridModel::makeRow() const
{
    Row row;
    row.texts.resize(qsizetype(m_cols.size()));
    return row;
}

bool GridModel::valid(int row, int col) const
{
    return row >= 0 && col >= 0 && row < rows() && col < cols();
}

void GridModel::setRows(int count)
{
    count = std::max(0, count);
    if (count < rows()) {
        beginRemoveRows({}, count, rows() - 1);
        m_rows.erase(m_rows.begin() + count, m_rows.end());
        // Lowered before endRemoveRows(), so whoever reacts to the removal already sees a fixed
        // count that fits. Growing the grid again does not raise it.
        m_fixedRows = std::min(m_fixedRows, count);
        endRemoveRows();
    } else if (count > rows()) {
        beginInsertRows({}, rows(), count - 1);
        m_rows.resize(size_t(count), makeRow());
        endInsertRows();
    }
}

void GridModel::setCols(int count)
{
    count = std::max(0, count);
    if (count == cols())
        return;
    const bool shrinking = count < cols();
    if (shrinking)
        beginRemoveColumns({}, count, cols() - 1);
    else
        beginInsertColumns({}, cols(), count - 1);
    m_cols.resize(size_t(count));
    for (Row &row : m_rows) {
        row.texts.resize(count);
        // A row without formats stays without them; one that has them must follow the column
        // count, since format() indexes the list by column unchecked.
        if (!row.formats.empty())
            row.formats.resize(size_t(count));
    }
    if (shrinking) {
        m_fixedCols = std::min(m_fixedCols, count);
        endRemoveColumns();
    } else {
        endInsertColumns();
    }
}

void GridModel::setFixedRows(int fixedRows)
{
    fixedRows = std::clamp(fixedRows, 0, rows());
    if (fixedRows == m_fixedRows)
        return;
    m_fixedRows = fixedRows;
    // Moving the border changes the flags, the FixedRole value and possibly the alignment of
    // cells, hence the signal for the whole grid. An empty grid has no valid corner indexes to
    // report.
    if (rows() > 0 && cols() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rows() - 1, cols() - 1));
    Q_EMIT layoutSettingsChanged();
}

void GridModel::setFixedCols(int fixedCols)
{
    fixedCols = std::clamp(fixedCols, 0, cols());
    if (fixedCols == m_fixedCols)
        return;
    m_fixedCols = fixedCols;
    if (rows() > 0 && cols() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rows() - 1, cols() - 1));
    Q_EMIT layoutSettingsChanged();
}

QString GridModel::text(int row, int col) const
{
    return valid(row, col) ? m_rows[size_t(row)].texts.at(col) : QString();
}

void GridModel::setText(int row, int col, const QString &text)
{
    if (!valid(row, col))
        return;
    QString &cell = m_rows[size_t(row)].texts[col];
    if (cell == text)
        return;
    cell = text;
    cellChanged(row, col);
}

QStringList GridModel::rowTexts(int row) const
{
    return row >= 0 && row < rows() ? m_rows[size_t(row)].texts : QStringList();
}

// The callback runs in the middle of the model reset while a reference into m_rows is held, so it
// must not resize or otherwise change this model.
void GridModel::fillBlock(int rowCount, int colCount, int firstRow, int firstCol, int blockRows, int blockCols,
                          const std::function<QString(int r, int c)> &textAt)
{
    rowCount = std::max(0, rowCount);
    colCount = std::max(0, colCount);
    beginResetModel();
    // Columns and existing rows are resized before rows are added, so that makeRow() builds the
    // new rows at the new width.
    m_cols.resize(size_t(colCount));
    for (Row &row : m_rows) {
        row.texts.resize(colCount);
        if (!row.formats.empty())
            row.formats.resize(size_t(colCount));
    }
    m_rows.resize(size_t(rowCount), makeRow());
    m_fixedRows = std::min(m_fixedRows, rowCount);
    m_fixedCols = std::min(m_fixedCols, colCount);
    // The block is clipped to the grid, but the callback still gets positions within the block.
    // With firstRow 1, blockRows 3 and rowCount 3, lastRow is 3: rows 1 and 2 are filled from
    // block rows 0 and 1. With firstRow -1, filling starts at grid row 0 with block row 1.
    const int lastRow = std::min(firstRow + blockRows, rowCount);
    const int lastCol = std::min(firstCol + blockCols, colCount);
    for (int r = std::max(0, firstRow); r < lastRow; ++r) {
        QStringList &texts = m_rows[size_t(r)].texts;
        for (int c = std::max(0, firstCol); c < lastCol; ++c)
            texts[c] = textAt(r - firstRow, c - firstCol);
    }
    endResetModel();
}

void GridModel::clear()
{
    for (Row &row : m_rows) {
        for (QString &text : row.texts)
            text.clear();
        // Dropping the whole list returns the row to its state without looks. Row heights and
        // merge flags are not touched.
        row.formats.clear();
    }
    if (rows() > 0 && cols() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rows() - 1, cols() - 1));
}

void GridModel::addItem(const QString &texts, int row)
{
    // The fixed count does not move with an insertion: a row added at 0 under one fixed row
    // becomes the heading, and the old heading becomes a data row.
    if (row < 0 || row > rows())
        row = rows();
    Row added = makeRow();
    const QStringList parts = texts.split(QLatin1Char('\t'));
    // Surplus parts are dropped and missing ones leave empty cells: in a grid of two columns
    // "a\tb\tc" stores a and b.
    for (int col = 0; col < cols() && col < parts.size(); ++col)
        added.texts[col] = parts.at(col);
    beginInsertRows({}, row, row);
    m_rows.insert(m_rows.begin() + row, std::move(added));
    endInsertRows();
}

void GridModel::removeItem(int row)
{
    if (row < 0 || row >= rows())
        return;
    beginRemoveRows({}, row, row);
    m_rows.erase(m_rows.begin() + row);
    // Removing a fixed row makes the next row fixed in its place; the count only falls when fewer
    // rows than that remain.
    m_fixedRows = std::min(m_fixedRows, rows());
    endRemoveRows();
}

int GridModel::colWidth(int col) const
{
    return col >= 0 && col < cols() ? m_cols[size_t(col)].width : DefaultWidth;
}

void GridModel::setColWidth(int col, int twips)
{
    if (col < 0 || col >= cols() || m_cols[size_t(col)].width == twips)
        return;
    // Anything below -1 is stored as DefaultWidth, while 0 is kept because it hides the column.
    m_cols[size_t(col)].width = std::max(DefaultWidth, twips);
    Q_EMIT layoutSettingsChanged();
}

int GridModel::rowHeight(int row) const
{
    return row >= 0 && row < rows() ? m_rows[size_t(row)].height : DefaultWidth;
}

void GridModel::setRowHeight(int row, int twips)
{
    if (row < 0 || row >= rows() || m_rows[size_t(row)].height == twips)
        return;
    m_rows[size_t(row)].height = std::max(DefaultWidth, twips);
    Q_EMIT layoutSettingsChanged();
}

CellAlignment GridModel::colAlignment(int col) const
{
    return col >= 0 && col < cols() ? m_cols[size_t(col)].alignment : CellAlignment::General;
}

void GridModel::setColAlignment(int col, CellAlignment alignment)
{
    if (col < 0 || col >= cols())
        return;
    m_cols[size_t(col)].alignment = alignment;
    if (rows() > 0)
        Q_EMIT dataChanged(index(0, col), index(rows() - 1, col), { Qt::TextAlignmentRole });
    Q_EMIT layoutSettingsChanged();
}

CellAlignment GridModel::fixedAlignment(int col) const
{
    return col >= 0 && col < cols() ? m_cols[size_t(col)].fixedAlignment : CellAlignment::General;
}

void GridModel::setFixedAlignment(int col, CellAlignment alignment)
{
    if (col < 0 || col >= cols())
        return;
    m_cols[size_t(col)].fixedAlignment = alignment;
    if (rows() > 0)
        Q_EMIT dataChanged(index(0, col), index(rows() - 1, col), { Qt::TextAlignmentRole });
    Q_EMIT layoutSettingsChanged();
}

CellAlignment GridModel::alignment(int row, int col) const
{
    if (!valid(row, col))
        return CellAlignment::General;
    // The cell's own alignment wins, then the row decides: only fixed rows use the column's fixed
    // alignment, so a cell in a fixed column below them follows the ordinary column alignment.
    if (const auto own = format(row, col).alignment)
        return *own;
    return row < m_fixedRows ? fixedAlignment(col) : colAlignment(col);
}

// The reference may point into the row's storage, so it should not be held across changes to the
// grid's size or a clear().
const CellFormat &GridModel::format(int row, int col) const
{
    if (!valid(row, col))
        return noFormat;
    const Row &r = m_rows[size_t(row)];
    return r.formats.empty() ? noFormat : r.formats[size_t(col)];
}

// Callers check the cell first, as nothing is checked here. The first look given to any cell
// allocates formats for the entire row.
CellFormat &GridModel::formatRef(int row, int col)
{
    Row &r = m_rows[size_t(row)];
    if (r.formats.empty())
        r.formats.resize(m_cols.size());
    return r.formats[size_t(col)];
}

void GridModel::setFormat(int row, int col, const CellFormat &format)
{
    if (!valid(row, col))
        return;
    formatRef(row, col) = format;
    cellChanged(row, col);
}

void GridModel::setCellAlignment(int row, int col, CellAlignment alignment)
{
    if (!valid(row, col))
        return;
    formatRef(row, col).alignment = alignment;
    cellChanged(row, col);
}

void GridModel::setCellBackColour(int row, int col, quint32 rgb)
{
    if (!valid(row, col))
        return;
    // The mask keeps the low 24 bits, so 0xFFFF0000 is stored as 0xFF0000. Black, 0, is a set
    // colour and distinct from no colour.
    formatRef(row, col).backColour = rgb & 0xFFFFFF;
    cellChanged(row, col);
}

void GridModel::setCellForeColour(int row, int col, quint32 rgb)
{
    if (!valid(row, col))
        return;
    formatRef(row, col).foreColour = rgb & 0xFFFFFF;
    cellChanged(row, col);
}

void GridModel::setCellBold(int row, int col, bool bold)
{
    if (!valid(row, col))
        return;
    formatRef(row, col).bold = bold;
    cellChanged(row, col);
}

void GridModel::setCellItalic(int row, int col, bool italic)
{
    if (!valid(row, col))
        return;
    formatRef(row, col).italic = italic;
    cellChanged(row, col);
}

void GridModel::setCellFont(int row, int col, const QString &name, double size)
{
    if (!valid(row, col))
        return;
    CellFormat &f = formatRef(row, col);
    f.fontName = name;
    f.fontSize = size;
    cellChanged(row, col);
}

void GridModel::setMergeCells(MergeMode mode)
{
    if (mode == m_mergeMode)
        return;
    m_mergeMode = mode;
    Q_EMIT layoutSettingsChanged();
}

bool GridModel::mergeRow(int row) const
{
    return row >= 0 && row < rows() && m_rows[size_t(row)].merge;
}

void GridModel::setMergeRow(int row, bool merge)
{
    if (row < 0 || row >= rows() || m_rows[size_t(row)].merge == merge)
        return;
    m_rows[size_t(row)].merge = merge;
    Q_EMIT layoutSettingsChanged();
}

bool GridModel::mergeCol(int col) const
{
    return col >= 0 && col < cols() && m_cols[size_t(col)].merge;
}

void GridModel::setMergeCol(int col, bool merge)
{
    if (col < 0 || col >= cols() || m_cols[size_t(col)].merge == merge)
        return;
    m_cols[size_t(col)].merge = merge;
    Q_EMIT layoutSettingsChanged();
}

bool GridModel::mergesAcross(int row, int col) const
{
    if (col <= 0 || !valid(row, col) || !mergesHorizontally(m_mergeMode) || !mergeRow(row))
        return false;
    // A block never crosses the border of the fixed columns: with one fixed column, cell 1 does
    // not join cell 0 even when their texts match.
    if ((col < m_fixedCols) != (col - 1 < m_fixedCols))
        return false;
    const QString &here = m_rows[size_t(row)].texts.at(col);
    // Blank cells never join. The comparison itself uses the untrimmed texts, so a trailing space
    // keeps two cells apart.
    return !here.trimmed().isEmpty() && here == m_rows[size_t(row)].texts.at(col - 1);
}

bool GridModel::mergesDown(int row, int col) const
{
    if (row <= 0 || !valid(row, col) || !mergesVertically(m_mergeMode) || !mergeCol(col))
        return false;
    if ((row < m_fixedRows) != (row - 1 < m_fixedRows))
        return false;
    const QString &here = m_rows[size_t(row)].texts.at(col);
    return !here.trimmed().isEmpty() && here == m_rows[size_t(row - 1)].texts.at(col);
}

CellSpan GridModel::span(int row, int col) const
{
    CellSpan one { row, col, 1, 1 };
    if (!valid(row, col) || m_mergeMode == MergeMode::Never)
        return one;
    // A cell belongs to a horizontal block if it joins its left neighbour or its right neighbour
    // joins it; the second test catches the block's first cell. Column c + 1 may lie past the
    // edge, where mergesAcross() returns false.
    const auto acrossBlock = [this](int r, int c) { return mergesAcross(r, c) || mergesAcross(r, c + 1); };
    if (acrossBlock(row, col)) {
        int first = col;
        // Walks to both ends, so each cell of a block yields the same span. In a marked row A, B,
        // B, B with no fixed columns, asking for column 2 moves first to 1 and last to 3, giving
        // column 1 and a width of 3.
        while (mergesAcross(row, first))
            --first;
        int last = col;
        while (mergesAcross(row, last + 1))
            ++last;
        return { row, first, 1, last - first + 1 };
    }
    // A cell already joined along its row does not also join down its column.
    const auto down
        = [&](int r) { return mergesDown(r, col) && !acrossBlock(r, col) && !acrossBlock(r - 1, col); };
    // The test of row + 1 finds the top cell of a vertical block, which does not join the cell
    // above it.
    if (down(row) || down(row + 1)) {
        int first = row;
        while (down(first))
            --first;
        int last = row;
        while (down(last + 1))
            ++last;
        return { first, col, last - first + 1, 1 };
    }
    return one;
}

void GridModel::cellChanged(int row, int col)
{
    const QModelIndex at = index(row, col);
    Q_EMIT dataChanged(at, at);
}

int GridModel::rowCount(const QModelIndex &parent) const
{
    // A table has no child items, so any valid parent reports zero rows.
    return parent.isValid() ? 0 : rows();
}

int GridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : cols();
}

QVariant GridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !valid(index.row(), index.column()))
        return {};
    const int row = index.row();
    const int col = index.column();
    const CellFormat &f = format(row, col);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return text(row, col);
    case Qt::TextAlignmentRole:
        return int(toQtAlignment(alignment(row, col), text(row, col)));
    case BackColourRole:
        // An unset option yields an invalid QVariant, which lets the reader tell "use the grid's
        // look" from a set value such as black or false.
        return f.backColour ? QVariant(uint(*f.backColour)) : QVariant();
    case ForeColourRole:
        return f.foreColour ? QVariant(uint(*f.foreColour)) : QVariant();
    case BoldRole:
        return f.bold ? QVariant(*f.bold) : QVariant();
    case ItalicRole:
        return f.italic ? QVariant(*f.italic) : QVariant();
    case UnderlineRole:
        return f.underline ? QVariant(*f.underline) : QVariant();
    case FontNameRole:
        return f.fontName.isEmpty() ? QVariant() : QVariant(f.fontName);
    case FontSizeRole:
        return f.fontSize > 0 ? QVariant(f.fontSize) : QVariant();
    case FixedRole:
        return isFixed(row, col);
    default:
        return {};
    }
}

bool GridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || (role != Qt::EditRole && role != Qt::DisplayRole))
        return false;
    // setText() emits the change signal, and only if the text differs; the result is true for an
    // unchanged text as well.
    setText(index.row(), index.column(), value.toString());
    return true;
}

Qt::ItemFlags GridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Fixed cells cannot be selected or edited through a view, though setText() and setData()
    // still write to them.
    if (isFixed(index.row(), index.column()))
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

void resetListGrid(GridModel &model, std::span<const ListColumn> columns)
{
    const int count = int(columns.size());
    // Clearing first keeps old texts and looks out of the cells that survive the resizing. The
    // sizes must precede the rest: setFixedRows() clamps to the current row count, and the column
    // setters ignore columns that do not exist yet.
    model.clear();
    model.setCols(count);
    model.setRows(2);
    model.setFixedRows(1);
    model.setFixedCols(0);
    for (int col = 0; col < count; ++col) {
        model.setText(0, col, QString::fromLatin1(columns[col].heading));
        model.setColWidth(col, columns[col].twips);
        model.setColAlignment(col, columns[col].alignment);
        model.setFixedAlignment(col, CellAlignment::CentreCentre);
    }
}

} // namespace vantrel::ui
