#include "platform/ui/gridroweditor.h"

#include "platform/ui/grid.h"
#include "platform/ui/typedtext.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

namespace vantrel::ui {

GridRowEditor::GridRowEditor(Grid *grid)
    : QObject(grid)
    , m_grid(grid)
{
    connect(grid, &Grid::scrolled, this, &GridRowEditor::place);
    connect(qApp, &QApplication::focusChanged, this, &GridRowEditor::focusChanged);
    grid->installEventFilter(this);
    grid->viewport()->installEventFilter(this);
}

void GridRowEditor::addEditor(int column, QLineEdit *editor, bool enabled)
{
    editor->setParent(m_grid->viewport());
    editor->setEnabled(enabled);
    editor->setFrame(false);
    editor->hide();
    editor->installEventFilter(this);
    m_slots.append({ column, editor });
}

QList<QLineEdit *> GridRowEditor::editors() const
{
    QList<QLineEdit *> list;
    for (const Slot &slot : m_slots) {
        if (slot.editor)
            list.append(slot.editor);
    }
    return list;
}

QLineEdit *GridRowEditor::editorOf(int column) const
{
    for (const Slot &slot : m_slots) {
        if (slot.column == column)
            return slot.editor;
    }
    return nullptr;
}

int GridRowEditor::columnOf(const QLineEdit *editor) const
{
    for (const Slot &slot : m_slots) {
        if (slot.editor == editor)
            return slot.column;
    }
    return -1;
}

bool GridRowEditor::isEditor(const QWidget *widget) const
{
    for (const Slot &slot : m_slots) {
        if (slot.editor && slot.editor == widget)
            return true;
    }
    return false;
}

void GridRowEditor::keepOpenFor(QWidget *control)
{
    m_keptFor.append(control);
}

bool GridRowEditor::keepsOpen(const QWidget *widget) const
{
    for (const auto &control : m_keptFor) {
        if (control && control == widget)
            return true;
    }
    return false;
}

bool GridRowEditor::inScope(const QWidget *widget) const
{
    const QWidget *scope = m_scope ? m_scope.data() : m_grid->window();
    return widget == scope || scope->isAncestorOf(widget);
}

void GridRowEditor::place()
{
    if (m_row < 0)
        return;
    for (const Slot &slot : m_slots) {
        if (!slot.editor)
            continue;
        const QRect rect = m_grid->cellRect(m_row, slot.column);
        slot.editor->setGeometry(rect.adjusted(0, 0, -1, -1));
        slot.editor->setVisible(!rect.isEmpty());
    }
}

void GridRowEditor::show(QLineEdit *focus)
{
    if (m_grid->row() < 0)
        return;
    // Shown over this row already: what was typed stays, only the focus moves.
    if (m_row >= 0 && m_row == m_grid->row()) {
        if (focus && focus->isEnabled()) {
            m_lastFocused = focus;
            focus->setFocus(Qt::OtherFocusReason);
            focus->selectAll();
        }
        return;
    }
    m_row = m_grid->row();
    m_grid->setEditing(true);
    const GridModel &model = m_grid->model();
    for (const Slot &slot : m_slots) {
        if (!slot.editor)
            continue;
        slot.editor->setText(model.text(m_row, slot.column));
        slot.editor->setAlignment(toQtAlignment(model.alignment(m_row, slot.column), slot.editor->text()));
    }
    place();
    if (!focus) {
        for (const Slot &slot : m_slots) {
            if (slot.editor && slot.editor->isEnabled()) {
                focus = slot.editor;
                break;
            }
        }
    }
    if (focus) {
        m_lastFocused = focus;
        focus->setFocus(Qt::OtherFocusReason);
        focus->selectAll();
    }
}

void GridRowEditor::commit()
{
    if (m_row < 0)
        return;
    GridModel &model = m_grid->model();
    for (const Slot &slot : m_slots) {
        if (slot.editor)
            model.setText(m_row, slot.column, slot.editor->text());
    }
    Q_EMIT committed(m_row);
}

bool GridRowEditor::isModified() const
{
    if (m_row < 0)
        return false;
    for (const Slot &slot : m_slots) {
        if (slot.editor && slot.editor->text() != m_grid->model().text(m_row, slot.column))
            return true;
    }
    return false;
}

void GridRowEditor::hide()
{
    if (m_row < 0)
        return;
    m_row = -1;
    m_lastFocused.clear();
    for (const Slot &slot : m_slots) {
        if (!slot.editor)
            continue;
        slot.editor->clear();
        slot.editor->hide();
    }
    m_grid->setEditing(false);
    Q_EMIT hidden();
}

bool GridRowEditor::leave()
{
    if (m_row < 0)
        return true;
    if (!isModified()) {
        hide();
        return true;
    }
    if (!m_takeIn || m_leaving)
        return false;
    m_leaving = true;
    const bool taken = m_takeIn();
    m_leaving = false;
    return taken;
}

void GridRowEditor::focusChanged(QWidget *old, QWidget *now)
{
    // The editor taking the focus is brought into view: a column that lies beyond the
    // grid's width is typed into where the user sees it.
    if (m_row >= 0 && now && isEditor(now)) {
        m_grid->scrollTo(m_row, columnOf(static_cast<QLineEdit *>(now)));
        m_lastFocused = static_cast<QLineEdit *>(now);
    }
    if (m_row < 0 || m_leaving || !now || !(isEditor(old) || old == m_grid || keepsOpen(old)))
        return;
    // Another window (a message box, a list) or another form taking the focus is no leaving.
    if (now->window() != m_grid->window() || !inScope(now))
        return;
    if (isEditor(now) || now == m_grid || keepsOpen(now))
        return;
    // A widget around the grid is no other control: the child window's frame takes the
    // focus when its close button is pressed, before the form is asked whether it may close.
    if (now->isAncestorOf(m_grid))
        return;
    leave();
}

bool GridRowEditor::typedOnGrid(QKeyEvent *key)
{
    if (!m_openOnTyping || m_grid->row() < 0)
        return false;
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = key->text();
    if (!isTypedText(text))
        return false;
    if (m_row >= 0 && m_row == m_grid->row()) {
        // The row is open already (the grid was clicked): its editor of the cell takes the
        // key, and what was typed into the others stays.
        QLineEdit *cellEditor = editorOf(m_grid->col());
        // A cell shown read-only keeps the key from every other cell of the row.
        if (!m_grid->model().isColumnHidden(m_grid->col()) && (!cellEditor || !cellEditor->isEnabled()))
            return false;
        if (!cellEditor || !cellEditor->isVisible()) {
            cellEditor = nullptr;
            for (QLineEdit *each : editors()) {
                if (each->isEnabled() && each->isVisible()) {
                    cellEditor = each;
                    break;
                }
            }
        }
        if (!cellEditor)
            return false;
        cellEditor->setFocus(Qt::OtherFocusReason);
        cellEditor->selectAll();
    } else if (m_row >= 0 && !leave()) {
        // Another row's key waits for the open row: refused, the key is not that row's.
        return true;
    } else if (!m_openOnTyping(m_grid->col())) {
        return false;
    }
    // The window's own focus: right after a dialog the window may not be the active one yet.
    auto *editor = qobject_cast<QLineEdit *>(m_grid->window()->focusWidget());
    if (editor && isEditor(editor)) {
        QKeyEvent typed(QEvent::KeyPress, key->key(), key->modifiers(), text, key->isAutoRepeat());
        QApplication::sendEvent(editor, &typed);
    }
    return true;
}

bool GridRowEditor::leavesByKey(const QKeyEvent *key) const
{
    if (m_row < 0 || m_grid->row() != m_row)
        return false;
    switch (key->key()) {
    case Qt::Key_Up:
        return m_row > m_grid->model().fixedRows();
    case Qt::Key_Down:
        return m_row < m_grid->model().rows() - 1;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    case Qt::Key_Home:
    case Qt::Key_End:
        return key->modifiers() & Qt::ControlModifier;
    default:
        return false;
    }
}

bool GridRowEditor::arrowInEditor(QLineEdit *editor, const QKeyEvent *key)
{
    if (m_row < 0 || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier)))
        return false;
    const int target = m_row + (key->key() == Qt::Key_Up ? -1 : 1);
    const int column = columnOf(editor);
    // The row is taken in as Enter would take it, then the arrow moves on the grid: the
    // next keys typed go into the cell moved to, never after the old text.
    if (!leave())
        return true;
    if (m_row >= 0)
        return true;
    if (target >= m_grid->model().fixedRows() && target < m_grid->model().rows())
        m_grid->setCurrentCell(target, column);
    m_grid->setFocus(Qt::OtherFocusReason);
    return true;
}

bool GridRowEditor::eventFilter(QObject *watched, QEvent *event)
{
    // A press on another row of the grid: the open row is left first; a refusal keeps the
    // press from choosing that row.
    if (watched == m_grid->viewport() && m_row >= 0
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        const QPoint cell = m_grid->cellAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        if (cell.x() < 0 || cell.y() < m_grid->model().fixedRows() || cell.y() == m_row)
            return false;
        // The second press of a double click after a refused first one: asked once already.
        if (event->type() == QEvent::MouseButtonDblClick)
            return true;
        return !leave();
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (watched == m_grid) {
        if (leavesByKey(key))
            return !leave();
        return typedOnGrid(key);
    }
    auto *editor = qobject_cast<QLineEdit *>(watched);
    if (!editor || !isEditor(editor))
        return false;
    if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)
        return arrowInEditor(editor, key);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    Q_EMIT enterPressed(editor);
    return true;
}

} // namespace vantrel::ui
