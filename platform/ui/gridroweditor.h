#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <functional>

class QKeyEvent;
class QLineEdit;
class QWidget;

namespace vantrel::ui {

class Grid;

// Line editors laid over the current row of a grid, one per column, as the item grids of
// the documents and the term dialogs use them. Showing copies the row's cells into the
// editors; commit writes them back; hide empties and hides them without writing. The
// editors handle Enter themselves (enterPressed); the form decides what it means.
//
// A row with typed changes is never hidden unwritten: whenever the user leaves the open
// row for anything else of its form (another control, another row of the grid clicked
// or reached with a key, Up or Down in an editor), the row is taken in by the form's own
// take-in (the checks and lookups of Enter on its last cell); a row nothing was typed into
// is put away. A take-in that is refused keeps the row open with what was typed, the focus
// in the refused cell, and the move the user made does not happen.
class GridRowEditor : public QObject
{
    Q_OBJECT
public:
    explicit GridRowEditor(Grid *grid);

    Grid *grid() const { return m_grid; }
    // `editor` lies over `column`; it becomes a child of the grid. A disabled editor
    // shows its cell read-only.
    void addEditor(int column, QLineEdit *editor, bool enabled = true);
    QList<QLineEdit *> editors() const;
    QLineEdit *editorOf(int column) const;
    int columnOf(const QLineEdit *editor) const;

    bool isShown() const { return m_row >= 0; }
    // The row the editors lie over, or -1.
    int row() const { return m_row; }

    // Lays the editors over the grid's current row, fills them from its cells, shows them
    // and gives `focus` (the first enabled editor when null) the focus with its text
    // selected.
    void show(QLineEdit *focus = nullptr);
    // Writes the editors' texts into the row's cells.
    void commit();
    // Empties and hides the editors; nothing is written.
    void hide();
    // The editor of the row that had the focus last, or null.
    QLineEdit *lastFocused() const { return m_lastFocused; }
    // Whether any editor's text differs from its cell.
    bool isModified() const;

    // How the form takes the open row in, as Enter on the row's last cell does: true when
    // it was written (or put away), false when a check refused it and the form gave the
    // refused cell the focus back. Without one, a row with typed changes is never left.
    void setTakeIn(std::function<bool()> takeIn) { m_takeIn = std::move(takeIn); }
    // The form the grid belongs to: the focus going outside it (another child window of the
    // main window, a dialog) leaves the row open as it is. The grid's window unless set.
    void setScope(QWidget *form) { m_scope = form; }
    // The user leaves the open row: a row with typed changes is taken in, an untouched one
    // is put away (hidden()). False when the take-in was refused; true when no row is open.
    bool leave();
    // A control whose taking the focus keeps the editors as they are (the form's OK, which
    // takes the row in before it saves; Cancel, which puts it away as Esc does); leaving it
    // for any other control of the form leaves the row.
    void keepOpenFor(QWidget *control);

    // Typed text (isTypedText: a character of any script) on the grid: `open` is asked to
    // show the editors over the current row, the focus on the editor of `column` or on another
    // it chooses (false: no row may be opened now, and the grid has the key as before); when
    // they lie over that row already, the editor of the current cell takes the focus instead
    // (a shown cell without an enabled editor takes no key at all). The key then reaches the
    // focused editor as if typed there, so a list the editor opens on typing opens searching
    // for it.
    void setOpenOnTyping(std::function<bool(int column)> open) { m_openOnTyping = std::move(open); }

Q_SIGNALS:
    void enterPressed(QLineEdit *editor);
    void committed(int row);
    void hidden();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Slot
    {
        int column;
        QPointer<QLineEdit> editor;
    };
    void place();
    void focusChanged(QWidget *old, QWidget *now);
    bool isEditor(const QWidget *widget) const;
    bool typedOnGrid(QKeyEvent *key);
    // A key on the grid that moves its current cell to another row while a row is open.
    bool leavesByKey(const QKeyEvent *key) const;
    // Up or Down in an editor: the row is left and the grid's current cell moves.
    bool arrowInEditor(QLineEdit *editor, const QKeyEvent *key);
    bool keepsOpen(const QWidget *widget) const;
    bool inScope(const QWidget *widget) const;

    Grid *m_grid;
    QList<Slot> m_slots;
    QList<QPointer<QWidget>> m_keptFor;
    QPointer<QLineEdit> m_lastFocused;
    QPointer<QWidget> m_scope;
    int m_row = -1;
    bool m_leaving = false;
    std::function<bool()> m_takeIn;
    std::function<bool(int column)> m_openOnTyping;
};

} // namespace vantrel::ui
