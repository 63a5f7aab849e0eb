#include "platform/ui/gridroweditor.h"

#include "platform/ui/grid.h"

#include <QtGui/QKeyEvent>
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

void GridRowEditor::focusChanged(QWidget *old, QWidget *now)
{
    // The editor taking the focus is brought into view: a column that lies beyond the
    // grid's width is typed into where the user sees it.
    if (m_row >= 0 && now && isEditor(now)) {
        m_grid->scrollTo(m_row, columnOf(static_cast<QLineEdit *>(now)));
        m_lastFocused = static_cast<QLineEdit *>(now);
    }
    if (!m_hideWhenLeft || m_row < 0 || !(isEditor(old) || keepsOpen(old)) || !now)
        return;
    // Another window (a message box, a list) taking the focus is no leaving.
    if (now->window() != m_grid->window())
        return;
    if (isEditor(now) || now == m_grid || keepsOpen(now))
        return;
    // A widget around the grid is no other control: the child window's frame takes the
    // focus when its close button is pressed, before the form is asked whether it may close.
    if (now->isAncestorOf(m_grid))
        return;
    hide();
}

bool GridRowEditor::typedOnGrid(QKeyEvent *key)
{
    if (!m_openOnTyping || m_grid->row() < 0)
        return false;
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = key->text();
    if (text.size() != 1 || text.front().unicode() < 32 || text.front().unicode() == 127)
        return false;
    if (m_row >= 0 && m_row == m_grid->row()) {
        // The row is open already (the grid was clicked): its editor of the cell takes the
        // key, and what was typed into the others stays.
        QLineEdit *cellEditor = editorOf(m_grid->col());
        if (!cellEditor || !cellEditor->isEnabled() || !cellEditor->isVisible()) {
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

bool GridRowEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (watched == m_grid)
        return typedOnGrid(key);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    auto *editor = qobject_cast<QLineEdit *>(watched);
    if (!editor || !isEditor(editor))
        return false;
    Q_EMIT enterPressed(editor);
    return true;
}

} // namespace vantrel::ui
