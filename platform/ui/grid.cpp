/*
 * Draws the table a GridModel holds and moves a current cell through it by keyboard and mouse. No
 * pixel position is stored: each is added up on demand from the model's row heights and column
 * widths, starting from the first scrolled row and column, which painting, hit testing and
 * scrolling share. Structural model changes and resizes pass through modelChanged, which brings
 * the current cell and the scroll position back into range before the scroll bars are set from
 * them. The scroll bars count from the first row or column after the fixed ones, so values are
 * shifted by the fixed count on the way in and out.
 */
#include "platform/ui/grid.h"

#include "platform/ui/screen.h"

#include <QtCore/QSet>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>
#include <algorithm>

namespace vantrel::ui {

namespace {

// The top byte of `rgb` is dropped and full opacity put in its place: 0xCCCC99 becomes 0xFFCCCC99,
// red 204, green 204, blue 153.
QColor colourOf(quint32 rgb)
{
    return QColor::fromRgb(QRgb(0xFF000000u | (rgb & 0xFFFFFFu)));
}

// Pixels kept free on the left and right of a cell's text. headingPixels adds it and paintCell
// takes it off again, so both must use the same value or a heading would no longer fit the column
// it sized.
constexpr int TextIndent = 3;

} // namespace

// The model is a child of the grid and is deleted with it. The closing modelChanged() call puts
// the members' starting values (row -1, top row 1) into the range the new model allows.
Grid::Grid(QWidget *parent)
    : QAbstractScrollArea(parent)
    , m_model(new GridModel(this))
    , m_highlightColour(colourOf(CurrentRowColour))
    , m_fixedBack(colourOf(0xE0E0E0))
    , m_back(Qt::white)
{
    setProperty(HandlesEnterProperty, true);
    setFocusPolicy(Qt::StrongFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // paintEvent fills the whole viewport itself, so a background filled beforehand would be
    // painted twice.
    viewport()->setAutoFillBackground(false);

    // Whatever can change the number or size of rows and columns has to clamp the current cell and
    // the scroll position again; dataChanged further down only asks for a repaint.
    const auto layoutChanged = [this] { modelChanged(); };
    connect(m_model, &GridModel::layoutSettingsChanged, this, layoutChanged);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, layoutChanged);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, layoutChanged);
    connect(m_model, &QAbstractItemModel::columnsInserted, this, layoutChanged);
    connect(m_model, &QAbstractItemModel::columnsRemoved, this, layoutChanged);
    connect(m_model, &QAbstractItemModel::modelReset, this, layoutChanged);
    connect(m_model, &QAbstractItemModel::dataChanged, viewport(), qOverload<>(&QWidget::update));
    modelChanged();
}

Grid::~Grid() = default;

// A width of 0 hides the column, a negative one means none was given, and a positive one is taken
// as it is, even where its heading does not fit.
int Grid::columnPixels(int col) const
{
    const int twips = m_model->colWidth(col);
    if (twips == 0)
        return 0;
    if (twips < 0)
        return std::max(twipsToPixelsX(DefaultColumnTwips, this), headingPixels(col));
    return twipsToPixelsX(twips, this);
}

// Measures each heading in its own cell's font, as paintCell draws it. A text 80 pixels wide asks
// for 80 + 2 * 3 + 1 = 87; a column without headings gives 0.
int Grid::headingPixels(int col) const
{
    int widest = 0;
    for (int row = 0; row < m_model->fixedRows(); ++row) {
        const QString text = m_model->text(row, col);
        if (text.isEmpty())
            continue;
        // The indent on both sides and the cell's line.
        widest = std::max(widest, QFontMetrics(cellFont(m_model->format(row, col))).horizontalAdvance(text)
                                      + 2 * TextIndent + 1);
    }
    return widest;
}

// A row without a height of its own (negative) takes it from the grid's font, not from the fonts
// of its cells; 0 takes the row out of view.
int Grid::rowPixels(int row) const
{
    const int twips = m_model->rowHeight(row);
    if (twips == 0)
        return 0;
    if (twips < 0)
        return fontMetrics().height() + 5;
    return twipsToPixelsY(twips, this);
}

int Grid::fixedWidth() const
{
    int width = 0;
    for (int col = 0; col < m_model->fixedCols(); ++col)
        width += columnPixels(col);
    return width;
}

int Grid::fixedHeight() const
{
    int height = 0;
    for (int row = 0; row < m_model->fixedRows(); ++row)
        height += rowPixels(row);
    return height;
}

// Fixed columns are measured from the left edge, the others from the end of the fixed ones. A
// column scrolled away lies left of that point, often below zero: with fixedWidth() 30, m_leftCol
// 3 and columns of 50, column 1 is at 30 - 50 - 50 = -70. Only one of the last two loops runs for
// a given column.
int Grid::xOf(int col) const
{
    int x = 0;
    if (col < m_model->fixedCols()) {
        for (int c = 0; c < col; ++c)
            x += columnPixels(c);
        return x;
    }
    x = fixedWidth();
    for (int c = m_leftCol; c < col; ++c)
        x += columnPixels(c);
    for (int c = col; c < m_leftCol; ++c)
        x -= columnPixels(c);
    return x;
}

// Works as xOf does, with rows: the result for a row scrolled off the top is less than
// fixedHeight() and may be negative.
int Grid::yOf(int row) const
{
    int y = 0;
    if (row < m_model->fixedRows()) {
        for (int r = 0; r < row; ++r)
            y += rowPixels(r);
        return y;
    }
    y = fixedHeight();
    for (int r = m_topRow; r < row; ++r)
        y += rowPixels(r);
    for (int r = row; r < m_topRow; ++r)
        y -= rowPixels(r);
    return y;
}

QRect Grid::cellRect(int row, int col) const
{
    if (row < 0 || col < 0 || row >= m_model->rows() || col >= m_model->cols())
        return {};
    const int width = columnPixels(col);
    if (width == 0)
        return {};
    return QRect(xOf(col), yOf(row), width, rowPixels(row));
}

// The answer holds the column in x() and the row in y(). Each axis is searched either in the fixed
// part or from the first scrolled index, so a scrolled cell lying under the fixed ones is never
// found. With fixedHeight() 20, m_topRow 5 and rows of 18, y = 40 passes row 5 (20 to 37) and
// finds row 6. Hidden rows and columns have no extent and cannot match.
QPoint Grid::cellAt(const QPoint &position) const
{
    const int fw = fixedWidth();
    const int fh = fixedHeight();
    int row = -1;
    int y = position.y() < fh ? 0 : fh;
    for (int r = position.y() < fh ? 0 : m_topRow; r < m_model->rows(); ++r) {
        if (position.y() < fh && r >= m_model->fixedRows())
            break;
        const int h = rowPixels(r);
        if (position.y() >= y && position.y() < y + h) {
            row = r;
            break;
        }
        y += h;
        if (y > viewport()->height())
            break;
    }
    int col = -1;
    int x = position.x() < fw ? 0 : fw;
    for (int c = position.x() < fw ? 0 : m_leftCol; c < m_model->cols(); ++c) {
        if (position.x() < fw && c >= m_model->fixedCols())
            break;
        const int w = columnPixels(c);
        if (position.x() >= x && position.x() < x + w) {
            col = c;
            break;
        }
        x += w;
        if (x > viewport()->width())
            break;
    }
    if (row < 0 || col < 0)
        return { -1, -1 };
    return { col, row };
}

// A row cut off by the lower edge is not counted, so the result is 0 when not even one fits;
// callers that need a step or a page raise it to 1.
int Grid::visibleRows() const
{
    const int available = viewport()->height() - fixedHeight();
    int used = 0;
    int count = 0;
    for (int r = m_topRow; r < m_model->rows(); ++r) {
        used += rowPixels(r);
        if (used > available)
            break;
        ++count;
    }
    return count;
}

// The highest top row that still leaves no empty space under the last row.
int Grid::maxTopRow() const
{
    // Adds heights from the last row upwards until the space is used up. With 100 pixels, rows of
    // 30 and last row 10, rows 10, 9 and 8 take 90 and row 7 would make 120, so the answer is 8.
    const int available = viewport()->height() - fixedHeight();
    int used = 0;
    int top = m_model->rows();
    for (int r = m_model->rows() - 1; r >= m_model->fixedRows(); --r) {
        used += rowPixels(r);
        if (used > available)
            break;
        top = r;
    }
    // If even the last row does not fit, `top` is still rows() and is brought down to the last
    // row. With no data rows the outer max gives fixedRows(), so the result is never below it.
    return std::max(m_model->fixedRows(), std::min(top, m_model->rows() - 1));
}

// The column counterpart of maxTopRow. Hidden columns use no space, so the walk passes over them
// and may end on one.
int Grid::maxLeftCol() const
{
    const int available = viewport()->width() - fixedWidth();
    int used = 0;
    int left = m_model->cols();
    for (int c = m_model->cols() - 1; c >= m_model->fixedCols(); --c) {
        used += columnPixels(c);
        if (used > available)
            break;
        left = c;
    }
    return std::max(m_model->fixedCols(), std::min(left, m_model->cols() - 1));
}

// Rows out of range are clamped, so callers may pass the result of plain arithmetic. scrolled() is
// sent only when the position really moves.
void Grid::setTopRow(int row)
{
    row = std::clamp(row, m_model->fixedRows(), std::max(m_model->fixedRows(), maxTopRow()));
    if (row == m_topRow)
        return;
    m_topRow = row;
    updateScrollBars();
    viewport()->update();
    Q_EMIT scrolled();
}

void Grid::setLeftCol(int col)
{
    col = std::clamp(col, m_model->fixedCols(), std::max(m_model->fixedCols(), maxLeftCol()));
    if (col == m_leftCol)
        return;
    m_leftCol = col;
    updateScrollBars();
    viewport()->update();
    Q_EMIT scrolled();
}

void Grid::updateScrollBars()
{
    // Setting a range or value makes the scroll area call scrollContentsBy, which reads both bars.
    // Without this flag, setting the vertical bar would copy the horizontal bar's old value over
    // m_leftCol before its own turn came.
    m_syncingBars = true;
    const int fixedRows = m_model->fixedRows();
    const int fixedCols = m_model->fixedCols();
    verticalScrollBar()->setRange(0, std::max(0, maxTopRow() - fixedRows));
    verticalScrollBar()->setPageStep(std::max(1, visibleRows()));
    // With 2 fixed rows and m_topRow 7 the bar stands at 5; scrollContentsBy adds the 2 again.
    verticalScrollBar()->setValue(m_topRow - fixedRows);
    horizontalScrollBar()->setRange(0, std::max(0, maxLeftCol() - fixedCols));
    horizontalScrollBar()->setPageStep(1);
    horizontalScrollBar()->setValue(m_leftCol - fixedCols);
    m_syncingBars = false;
}

// Reached when the user moves a bar. The pixel distances are ignored because the bars count whole
// rows and columns; the new position is read from the bars themselves.
void Grid::scrollContentsBy(int, int)
{
    if (m_syncingBars)
        return;
    const int top = verticalScrollBar()->value() + m_model->fixedRows();
    const int left = horizontalScrollBar()->value() + m_model->fixedCols();
    if (top == m_topRow && left == m_leftCol)
        return;
    m_topRow = top;
    m_leftCol = left;
    viewport()->update();
    Q_EMIT scrolled();
}

// Moves the current cell without leaveCell or enterCell, so listeners are not told when it is
// clamped here.
void Grid::modelChanged()
{
    const int rows = m_model->rows();
    const int cols = m_model->cols();
    const bool hasData = rows > m_model->fixedRows() && cols > m_model->fixedCols();
    if (!hasData) {
        m_row = -1;
        m_col = -1;
    } else {
        // When rows go away, the current row falls back to the last one left: row 10 becomes 9
        // when rows() drops from 11 to 10. Coming from -1, with data there again, it becomes the
        // first data row.
        if (m_row < m_model->fixedRows() || m_row >= rows)
            m_row = std::clamp(m_row, m_model->fixedRows(), rows - 1);
        if (m_col < m_model->fixedCols() || m_col >= cols)
            m_col = std::clamp(m_col, m_model->fixedCols(), cols - 1);
    }
    m_topRow = std::clamp(m_topRow, m_model->fixedRows(), std::max(m_model->fixedRows(), maxTopRow()));
    m_leftCol = std::clamp(m_leftCol, m_model->fixedCols(), std::max(m_model->fixedCols(), maxLeftCol()));
    updateScrollBars();
    viewport()->update();
    // Sent even when the position is the same, because row and column sizes may have changed and
    // whatever is laid over the cells has to be placed anew.
    Q_EMIT scrolled();
}

// Scrolls no further than needed, each axis by itself; fixed rows and columns are always in place
// and ask for no scrolling.
void Grid::ensureVisible(int row, int col)
{
    if (row >= m_model->fixedRows()) {
        if (row < m_topRow) {
            setTopRow(row);
        } else {
            const int available = viewport()->height() - fixedHeight();
            int used = 0;
            for (int r = m_topRow; r <= row; ++r)
                used += rowPixels(r);
            // The row is below the view, so it should become the lowest one shown: rows above it
            // are added while they fit. With 100 pixels, rows of 30 and row 9 wanted, rows 9, 8
            // and 7 take 90 and the top becomes 7. A row taller than the space becomes the top row
            // itself.
            if (used > available) {
                int top = row;
                int height = rowPixels(row);
                while (top - 1 >= m_model->fixedRows() && height + rowPixels(top - 1) <= available)
                    height += rowPixels(--top);
                setTopRow(top);
            }
        }
    }
    if (col >= m_model->fixedCols()) {
        if (col < m_leftCol) {
            setLeftCol(col);
        } else {
            const int available = viewport()->width() - fixedWidth();
            int used = 0;
            for (int c = m_leftCol; c <= col; ++c)
                used += columnPixels(c);
            if (used > available) {
                int left = col;
                int width = columnPixels(col);
                while (left - 1 >= m_model->fixedCols() && width + columnPixels(left - 1) <= available)
                    width += columnPixels(--left);
                setLeftCol(left);
            }
        }
    }
}

// Any row and column may be passed: they are clamped to the data cells, which lets the key handler
// step past either end. Without data cells nothing happens.
void Grid::setCurrentCell(int row, int col)
{
    const int rows = m_model->rows();
    const int cols = m_model->cols();
    if (rows <= m_model->fixedRows() || cols <= m_model->fixedCols())
        return;
    row = std::clamp(row, m_model->fixedRows(), rows - 1);
    col = std::clamp(col, m_model->fixedCols(), cols - 1);
    // Choosing the same cell again only scrolls it into view: no signal is sent, and a current
    // cell hidden by setCurrentHidden stays hidden.
    if (row == m_row && col == m_col) {
        ensureVisible(row, col);
        return;
    }
    const int oldRow = m_row;
    const int oldCol = m_col;
    // Sent before the members change, so a listener still finds the old cell in row() and col();
    // enterCell comes last, when the new cell is set and in view.
    if (oldRow >= 0)
        Q_EMIT leaveCell(oldRow, oldCol);
    m_currentHidden = false;
    m_row = row;
    m_col = col;
    ensureVisible(row, col);
    viewport()->update();
    Q_EMIT enterCell(row, col);
}

// The search begins one step beyond `col`, so a caller may start just outside the data: Home
// passes fixedCols() - 1 and End passes cols(). If no visible column lies that way `col` is
// returned, and an arrow key stays where it is.
int Grid::nextVisibleCol(int col, int step) const
{
    for (int c = col + step; c >= m_model->fixedCols() && c < m_model->cols(); c += step) {
        if (!m_model->isColumnHidden(c))
            return c;
    }
    return col;
}

void Grid::keyPressEvent(QKeyEvent *event)
{
    // With no current cell, Enter is still reported to the form, while the other keys get the
    // scroll area's own handling.
    if (m_row < 0) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            Q_EMIT returnPressed();
            event->accept();
            return;
        }
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    // At least one row, so that the page keys still move when the view is too low for a whole row.
    const int page = std::max(1, visibleRows());
    switch (event->key()) {
    case Qt::Key_Up:
        setCurrentCell(m_row - 1, m_col);
        break;
    case Qt::Key_Down:
        setCurrentCell(m_row + 1, m_col);
        break;
    case Qt::Key_Left:
        setCurrentCell(m_row, nextVisibleCol(m_col, -1));
        break;
    case Qt::Key_Right:
        setCurrentCell(m_row, nextVisibleCol(m_col, 1));
        break;
    case Qt::Key_PageUp:
        setCurrentCell(m_row - page, m_col);
        break;
    case Qt::Key_PageDown:
        setCurrentCell(m_row + page, m_col);
        break;
    case Qt::Key_Home:
        if (ctrl)
            setCurrentCell(m_model->fixedRows(), m_col);
        else
            setCurrentCell(m_row, nextVisibleCol(m_model->fixedCols() - 1, 1));
        break;
    case Qt::Key_End:
        if (ctrl)
            setCurrentCell(m_model->rows() - 1, m_col);
        else
            setCurrentCell(m_row, nextVisibleCol(m_model->cols(), -1));
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Q_EMIT returnPressed();
        break;
    // Returns without reaching accept() below, so the base class decides whether an unhandled key
    // goes on to the parent.
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

// A press on a heading row or outside the cells changes nothing, but is accepted all the same.
void Grid::mousePressEvent(QMouseEvent *event)
{
    const QPoint cell = cellAt(event->position().toPoint());
    if (cell.x() >= 0 && !m_model->isFixed(cell.y(), cell.x()))
        setCurrentCell(cell.y(), cell.x());
    // A line's number chooses its row, the column staying.
    else if (cell.x() >= 0 && cell.y() >= m_model->fixedRows() && m_col >= 0)
        setCurrentCell(cell.y(), m_col);
    event->accept();
}

void Grid::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QPoint cell = cellAt(event->position().toPoint());
    // Fixed cells are reported too, without becoming current. For a data cell the move comes
    // first, so listeners find it already current.
    if (cell.x() >= 0) {
        if (!m_model->isFixed(cell.y(), cell.x()))
            setCurrentCell(cell.y(), cell.x());
        Q_EMIT cellDoubleClicked(cell.y(), cell.x());
    }
    event->accept();
}

void Grid::wheelEvent(QWheelEvent *event)
{
    // A wheel notch is 120 units, positive when turned away from the user, and moves three rows: a
    // delta of 240 takes the top row from 20 to 14. setTopRow clamps at both ends.
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0)
        setTopRow(m_topRow - 3 * steps);
    event->accept();
}

// The space decides how far the grid may scroll: when it grows, the highest allowed top row falls,
// and the clamp pulls the rows down to fill it.
void Grid::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    modelChanged();
}

// The focus frame, and the row colour under RowHighlight::WhenInactive, depend on the focus, so
// gaining or losing it needs a repaint.
void Grid::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void Grid::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void Grid::setFixedBackColour(quint32 rgb)
{
    m_fixedBack = colourOf(rgb);
    viewport()->update();
}

// Leaving out `rgb` sets the colour back to CurrentRowColour; it does not keep one given earlier.
void Grid::setRowHighlight(RowHighlight mode, quint32 rgb)
{
    m_highlight = mode;
    m_highlightColour = colourOf(rgb);
    viewport()->update();
}

void Grid::setEditing(bool editing)
{
    m_editing = editing;
    viewport()->update();
}

void Grid::setCurrentHidden(bool hidden)
{
    m_currentHidden = hidden;
    viewport()->update();
}

// Asks the window which control it remembers as focused, not hasFocus(): that stays true while
// another window is active, so a WhenInactive row does not light up merely because the user
// switched windows.
bool Grid::isActiveControl() const
{
    return window()->focusWidget() == this;
}

bool Grid::highlights(int row) const
{
    // The check for a negative row matters when there is no current cell: m_row is then -1 and
    // would equal a `row` of -1.
    if (m_editing || m_currentHidden || row != m_row || row < 0)
        return false;
    switch (m_highlight) {
    case RowHighlight::None:
        return false;
    case RowHighlight::Always:
        return true;
    case RowHighlight::WhenInactive:
        return !isActiveControl();
    }
    return false;
}

// The row highlight wins over the cell's own colour, and that over the default. Fixed cells never
// take the highlight, even in the current row.
QColor Grid::cellBackground(int row, int col) const
{
    const bool fixed = m_model->isFixed(row, col);
    if (!fixed && highlights(row))
        return m_highlightColour;
    if (const auto back = m_model->format(row, col).backColour)
        return colourOf(*back);
    return fixed ? m_fixedBack : m_back;
}

// Starts from the grid's font and changes only what the format gives. Bold, italic and underline
// have three states: unset keeps the grid's setting, while a set false switches it off.
QFont Grid::cellFont(const CellFormat &format) const
{
    QFont font = this->font();
    if (!format.fontName.isEmpty())
        font.setFamily(format.fontName);
    if (format.fontSize > 0)
        font.setPointSizeF(format.fontSize);
    if (format.bold)
        font.setBold(*format.bold);
    if (format.italic)
        font.setItalic(*format.italic);
    if (format.underline)
        font.setUnderline(*format.underline);
    return font;
}

void Grid::paintCell(QPainter &painter, const QRect &rect, int row, int col) const
{
    const CellFormat &format = m_model->format(row, col);
    const bool fixed = m_model->isFixed(row, col);
    painter.fillRect(rect, cellBackground(row, col));

    QColor fore = Qt::black;
    // On a highlighted row the cell's own text colour is dropped for black, since it was chosen
    // for another background; fixed cells keep theirs.
    if (format.foreColour && !(!fixed && highlights(row)))
        fore = colourOf(*format.foreColour);
    painter.setFont(cellFont(format));
    painter.setPen(fore);
    const QString text = m_model->text(row, col);
    const Qt::Alignment alignment = toQtAlignment(m_model->alignment(row, col), text);
    painter.drawText(rect.adjusted(TextIndent, 0, -TextIndent, 0), int(alignment) | Qt::TextSingleLine, text);

    // Each cell draws only its right and bottom line, inside its own rectangle; the neighbours to
    // the left and above supply the other two sides.
    painter.setPen(fixed ? QColor(0x80, 0x80, 0x80) : QColor(0xC0, 0xC0, 0xC0));
    painter.drawLine(rect.right(), rect.top(), rect.right(), rect.bottom());
    painter.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
}

void Grid::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    const QRect area = viewport()->rect();
    // Stays visible wherever no cell reaches, beyond the last row and column.
    painter.fillRect(area, palette().color(QPalette::Window));

    const int fw = fixedWidth();
    const int fh = fixedHeight();
    const int fixedRows = m_model->fixedRows();
    const int fixedCols = m_model->fixedCols();

    // The rows and columns in view: the fixed ones, then the scrolled ones to the edge.
    QList<int> rows;
    for (int r = 0; r < fixedRows; ++r)
        rows.append(r);
    // Unlike visibleRows, this takes in the last row even when the lower edge cuts it off.
    for (int r = m_topRow, y = fh; r < m_model->rows() && y < area.height(); y += rowPixels(r), ++r)
        rows.append(r);
    QList<int> cols;
    for (int c = 0; c < fixedCols; ++c)
        cols.append(c);
    for (int c = m_leftCol, x = fw; c < m_model->cols() && x < area.width(); x += columnPixels(c), ++c)
        cols.append(c);

    // A merged cell turns up once for each of its cells in view but is painted once, known by its
    // first cell. The key holds the row in the upper 32 bits and the column in the lower: row 2,
    // column 3 gives 0x0000000200000003.
    QSet<quint64> painted;
    for (const int r : std::as_const(rows)) {
        for (const int c : std::as_const(cols)) {
            if (columnPixels(c) == 0)
                continue;
            const CellSpan span = m_model->span(r, c);
            const quint64 key = (quint64(quint32(span.row)) << 32) | quint32(span.column);
            if (painted.contains(key))
                continue;
            painted.insert(key);
            // The first cell of a merged one may be scrolled out of view; its rectangle then
            // starts under the fixed cells or outside the viewport, and the clip below leaves only
            // the part that shows.
            QRect rect = cellRect(span.row, span.column);
            for (int extra = 1; extra < span.columns; ++extra)
                rect.setRight(rect.right() + columnPixels(span.column + extra));
            for (int extra = 1; extra < span.rows; ++extra)
                rect.setBottom(rect.bottom() + rowPixels(span.row + extra));
            // Scrolled cells never paint over the fixed rows and columns.
            QRect visible = area;
            visible.setTop(r < fixedRows ? 0 : fh);
            visible.setLeft(c < fixedCols ? 0 : fw);
            // Restoring after each cell removes its clip, so the next cell and the focus frame are
            // not cut to it.
            painter.save();
            painter.setClipRect(visible);
            paintCell(painter, rect, span.row, span.column);
            painter.restore();
        }
    }

    // Here hasFocus() is meant: unlike the row colour, the frame goes away when the window is no
    // longer active.
    if (hasFocus() && !m_editing && !m_currentHidden && m_row >= 0) {
        const QRect current = cellRect(m_row, m_col);
        if (!current.isEmpty()) {
            QPen pen(Qt::black);
            pen.setStyle(Qt::DotLine);
            painter.setPen(pen);
            // drawRect reaches one pixel beyond the rectangle's width, so 2 is taken off at the
            // right and bottom. In a cell 50 wide starting at 0 the frame runs from 1 to 48, just
            // inside the grid line at 49.
            painter.drawRect(current.adjusted(1, 1, -2, -2));
        }
    }
}

} // namespace vantrel::ui
