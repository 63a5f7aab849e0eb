/*
 * Shows a report table in a read-only Qt table view. ReportModel owns the table and answers the
 * view, ReportHeader paints the heading rows straight from that table, and a delegate colours the
 * current row. A new table arrives through setReportTable, whose model reset makes the grid set
 * its column widths and merged cells; further rows come through appendRows, which merges only what
 * it added. Changes to the number of rows are made between the model's begin and end calls, so
 * that view and table agree.
 */
#include "reportwindow/forms/reportgrid.h"

#include "platform/ui/screen.h"
#include "reportwindow/report.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyledItemDelegate>

namespace vantrel {

namespace {

QColor colour(quint32 rgb)
{
    return QColor::fromRgb(QRgb(0xFF000000u | rgb));
}

// The heading rows over the columns: each row one grid row high, the cells of the first
// row with equal neighbouring texts drawn as one box.
class ReportHeader : public QHeaderView
{
public:
    ReportHeader(ReportModel &model, QWidget *parent)
        : QHeaderView(Qt::Horizontal, parent)
        , m_model(model)
    {
        setSectionsClickable(false);
        setSectionsMovable(false);
        setHighlightSections(false);
    }

    // The height is the number of heading rows times the row height: a font 16 pixels high gives
    // rows of 22, and two heading rows give 44. The layout asks again only after updateGeometry(),
    // which ReportGrid calls when the table or the font changes.
    QSize sizeHint() const override
    {
        QSize size = QHeaderView::sizeHint();
        size.setHeight(rowHeight() * m_model.table().headingRows());
        return size;
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(viewport());
        const report::ReportTable &table = m_model.table();
        const int height = rowHeight();
        painter.fillRect(viewport()->rect(), palette().button());
        for (int h = 0; h < table.headingRows(); ++h) {
            const int y = h * height;
            int col = 0;
            while (col < table.columnCount()) {
                int last = col;
                const QString text = table.heading(h, col);
                // Only the first heading row merges, and empty texts never do: "Sales", "Sales",
                // "", "" gives one box over two columns and two single ones.
                if (h == 0 && table.mergesHeadings() && !text.isEmpty())
                    while (last + 1 < table.columnCount() && table.heading(h, last + 1) == text)
                        ++last;
                int left = -1;
                int right = -1;
                for (int c = col; c <= last; ++c) {
                    // A hidden column has no position in the viewport, so it must not count
                    // towards the box's extent.
                    if (isSectionHidden(c) || sectionSize(c) == 0)
                        continue;
                    const int x = sectionViewportPosition(c);
                    left = left < 0 ? x : std::min(left, x);
                    right = std::max(right, x + sectionSize(c));
                }
                if (left >= 0) {
                    const QRect box(left, y, right - left, height);
                    // A merged box takes its style and alignment from the first column of its run.
                    const report::CellStyle &style = table.headingStyle(h, col);
                    if (style.back)
                        painter.fillRect(box, colour(*style.back));
                    painter.setPen(palette().mid().color());
                    // A one-pixel pen draws the right and bottom lines just outside the rectangle
                    // given, so it is made one pixel smaller to keep them inside the box.
                    painter.drawRect(box.adjusted(0, 0, -1, -1));
                    painter.setPen(style.fore ? colour(*style.fore) : palette().buttonText().color());
                    painter.setFont(m_model.cellFont(style));
                    const report::CellAlignment align
                        = style.alignment ? *style.alignment : table.column(col).headingAlignment;
                    // The first row is trimmed for drawing only, after the comparison: "Sales" and
                    // "Sales " look alike but stay two boxes.
                    painter.drawText(box.adjusted(2, 0, -2, 0), int(ui::toQtAlignment(align, text)),
                                     h == 0 ? text.trimmed() : text);
                }
                col = last + 1;
            }
        }
    }

private:
    int rowHeight() const
    {
        return QFontMetrics(m_model.gridFont()).height() + 6;
    }

    // Read again at every paint, so a new table needs no copying here; the model has to outlive
    // the header.
    ReportModel &m_model;
};

// Paints the current row in the highlight colour over whatever colour its cells have; the
// cells keep their fonts and text colours.
class RowHighlightDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // With the selected state left on, the style would paint its own highlight and text
        // colour. Taking it off and replacing the background brush keeps the cell's text colour
        // and overrides its back colour.
        if (option->state & QStyle::State_Selected) {
            option->state &= ~QStyle::State_Selected;
            option->backgroundBrush = colour(ReportGrid::RowHighlightColour);
        }
        // Without the focus state no focus frame is drawn around the current cell.
        option->state &= ~QStyle::State_HasFocus;
    }
};

} // namespace

ReportModel::ReportModel(QObject *parent)
    : QAbstractTableModel(parent)
    , m_font(QStringLiteral("Arial"), 10)
{ }

// The reset makes the view drop its current cell and everything it knew of the old rows.
// modelReset is emitted by endResetModel, when the new table is already in place for
// ReportGrid::applyColumns to read.
void ReportModel::setTable(report::ReportTable &&table)
{
    beginResetModel();
    m_table = std::move(table);
    endResetModel();
}

void ReportModel::appendRows(report::ReportTable &&rows)
{
    // An empty part must stop here, since beginInsertRows cannot announce a range that ends before
    // it starts. With 21 rows held and 5 coming, rows 21 to 25 are announced.
    if (rows.rowCount() == 0)
        return;
    const auto first = int(m_table.rowCount());
    beginInsertRows({}, first, first + int(rows.rowCount()) - 1);
    m_table.appendRows(std::move(rows));
    endInsertRows();
}

void ReportModel::padRows()
{
    const qsizetype before = m_table.rowCount();
    // The heading rows count towards the minimum: with a minimum of 21 and two heading rows, 19
    // data rows are wanted, and a table of 12 gets rows 12 to 18. padReport has to add exactly the
    // rows announced.
    const qsizetype wanted = report::MinimumGridRows - m_table.headingRows();
    if (before >= wanted)
        return;
    beginInsertRows({}, int(before), int(wanted) - 1);
    report::padReport(m_table);
    endInsertRows();
}

// The row must lie between 0 and the row count; at the row count the new row goes to the end.
void ReportModel::insertEmptyRow(int row)
{
    beginInsertRows({}, row, row);
    m_table.insertRow(row);
    endInsertRows();
}

void ReportModel::removeRow(int row)
{
    // The row must exist: nothing here checks it before the view is told.
    beginRemoveRows({}, row, row);
    m_table.removeRow(row);
    endRemoveRows();
}

void ReportModel::setText(int row, int col, const QString &text)
{
    m_table.setText(row, col, text);
    Q_EMIT dataChanged(index(row, col), index(row, col));
}

void ReportModel::formatRow(int row, bool bold, const QString &alignment, int firstCol, int lastCol)
{
    m_table.formatRow(row, bold, false, false, alignment, firstCol, lastCol);
    // The whole row is announced as changed, whatever part of it firstCol to lastCol cover.
    Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void ReportModel::setGridFont(const QFont &font)
{
    m_font = font;
    // An empty table has no cells to name in the signal, so nothing is emitted for it.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), { Qt::FontRole });
}

// Starts from the grid's font. Family and size are replaced only where the style gives them, but
// bold and italic come from the style in every case, so a bold grid font does not make the cells
// bold.
QFont ReportModel::cellFont(const report::CellStyle &style) const
{
    QFont font = m_font;
    if (!style.fontName.isEmpty())
        font.setFamily(style.fontName);
    if (style.fontSize > 0)
        font.setPointSizeF(style.fontSize);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    return font;
}

int ReportModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and the cells of a flat table have no rows under them.
    return parent.isValid() ? 0 : int(m_table.rowCount());
}

int ReportModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_table.columnCount();
}

QVariant ReportModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const qsizetype row = index.row();
    const int col = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return m_table.text(row, col);
    case Qt::FontRole:
        return cellFont(m_table.style(row, col));
    case Qt::TextAlignmentRole: {
        const report::CellAlignment align = m_table.alignment(row, col);
        return QVariant::fromValue(ui::toQtAlignment(align, m_table.text(row, col)));
    }
    case Qt::ForegroundRole:
        if (const auto fore = m_table.style(row, col).fore)
            return colour(*fore);
        // An empty value leaves the cell in the view's own colour.
        return {};
    case Qt::BackgroundRole:
        if (const auto back = m_table.style(row, col).back)
            return colour(*back);
        return {};
    default:
        return {};
    }
}

QVariant ReportModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Gives the first heading row only; ReportHeader reads all of them from the table itself.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columnCount())
        return m_table.heading(0, section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags ReportModel::flags(const QModelIndex &index) const
{
    // Cells are not editable, so the view cannot change a text; that goes through setText.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

ReportGrid::ReportGrid(QWidget *parent)
    : QTableView(parent)
    , m_model(new ReportModel(this))
{
    setModel(m_model);
    setHorizontalHeader(new ReportHeader(*m_model, this));
    setItemDelegate(new RowHighlightDelegate(this));
    setEditTriggers(NoEditTriggers);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setVerticalScrollMode(ScrollPerItem);
    setHorizontalScrollMode(ScrollPerPixel);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    verticalHeader()->hide();
    // Rows of one height: the view never measures a row's content, however many there are.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(QFontMetrics(m_model->gridFont()).height() + 4);
    // This has to follow setHorizontalHeader, because a setting made on the header it replaces
    // would be lost.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setFont(m_model->gridFont());
    // Connected after the view and its header have connected to the same signal, so the sections
    // of the new columns exist when applyColumns sets their widths.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { applyColumns(); });
}

void ReportGrid::applyColumns()
{
    const report::ReportTable &table = m_model->table();
    verticalHeader()->setDefaultSectionSize(QFontMetrics(m_model->gridFont()).height() + 4);
    // The new table may have another number of heading rows, and the header's height depends on
    // it.
    horizontalHeader()->updateGeometry();
    for (int col = 0; col < table.columnCount(); ++col) {
        const int width = table.column(col).width;
        // A width of 0 stands for a hidden column. The call is made for visible columns too, so
        // that one hidden for an earlier table can come back.
        setColumnHidden(col, width == 0);
        // Widths are in twips, 1440 to the inch: 1440 makes 96 pixels at 96 dots per inch.
        if (width > 0)
            setColumnWidth(col, ui::twipsToPixelsX(width, this));
    }
    // Spans are kept by the view and not by the model, so those of the earlier table go before new
    // ones are set. For an empty table the last row is -1 and nothing is merged.
    clearSpans();
    mergeRows(0, table.rowCount() - 1);
}

// Model, view and row height change together: cells and headings take their font from the model,
// while the fixed row height does not follow a font by itself.
void ReportGrid::setGridFont(const QFont &font)
{
    m_model->setGridFont(font);
    setFont(font);
    verticalHeader()->setDefaultSectionSize(QFontMetrics(font).height() + 4);
    horizontalHeader()->updateGeometry();
}

void ReportGrid::setReportTable(report::ReportTable &&table)
{
    m_model->setTable(std::move(table));
}

void ReportGrid::appendRows(report::ReportTable &&rows)
{
    // Taken before the rows go in, this count is the index of the first new row, so the rows
    // merged earlier are not gone through again.
    const qsizetype first = m_model->table().rowCount();
    m_model->appendRows(std::move(rows));
    mergeRows(first, m_model->table().rowCount() - 1);
}

void ReportGrid::padRows()
{
    m_model->padRows();
}

// In a row marked for merging, equal neighbouring texts become one cell: "Total", "Total", "", ""
// spans columns 0 and 1, and the empty cells stay apart. Both ends of the range are included.
void ReportGrid::mergeRows(qsizetype first, qsizetype last)
{
    const report::ReportTable &table = m_model->table();
    for (qsizetype row = first; row <= last; ++row) {
        if (!table.mergeRow(row))
            continue;
        const QStringList texts = table.rowTexts(row);
        int col = 0;
        while (col < table.columnCount()) {
            int end = col;
            if (!texts.at(col).isEmpty())
                while (end + 1 < table.columnCount() && texts.at(end + 1) == texts.at(col))
                    ++end;
            if (end > col)
                setSpan(int(row), col, 1, end - col + 1);
            col = end + 1;
        }
    }
}

qsizetype ReportGrid::currentRow() const
{
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

int ReportGrid::currentColumn() const
{
    return currentIndex().isValid() ? currentIndex().column() : -1;
}

void ReportGrid::setCurrentCell(qsizetype row, int col)
{
    // A row out of range is ignored, while a column out of range is moved to the nearest: with 5
    // columns, 9 becomes 4. A grid without columns must leave here, as std::clamp needs an upper
    // bound not below the lower.
    if (row < 0 || row >= m_model->rowCount() || m_model->columnCount() == 0)
        return;
    col = std::clamp(col, 0, m_model->columnCount() - 1);
    // The selection follows the current cell and marks its whole row.
    setCurrentIndex(m_model->index(int(row), col));
}

qsizetype ReportGrid::topRow() const
{
    // rowAt gives -1 when the grid has no rows, and 0 is returned then.
    return std::max(0, rowAt(0));
}

void ReportGrid::setTopRow(qsizetype row)
{
    // The scroll bar counts rows because the constructor chose ScrollPerItem. Its range limits the
    // value, so a row near the end may not reach the top.
    verticalScrollBar()->setValue(int(row));
}

int ReportGrid::visibleRows() const
{
    const int height = verticalHeader()->defaultSectionSize();
    // Only whole rows count: a viewport of 330 pixels with rows of 20 gives 16.
    return height > 0 ? viewport()->height() / height : 0;
}

void ReportGrid::keyPressEvent(QKeyEvent *event)
{
    // The hook comes first, so it can take Enter before it turns into enterPressed; a key it
    // declines goes on as usual.
    if (m_keyHook && m_keyHook(event)) {
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Q_EMIT enterPressed();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void ReportGrid::mousePressEvent(QMouseEvent *event)
{
    // The base class handles the press first, so the current cell set below is the one that stays.
    QTableView::mousePressEvent(event);
    if (event->button() != Qt::RightButton)
        return;
    const int row = rowAt(event->position().toPoint().y());
    if (row < 0)
        return;
    // A click to the right of the last column has no column and counts as column 0. The cell is
    // made current before the signal, so its receivers find the row already selected.
    setCurrentCell(row, std::max(columnAt(event->position().toPoint().x()), 0));
    Q_EMIT rightClicked(row, event->globalPosition().toPoint());
}

} // namespace vantrel
