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
// editors; commit writes them back; hide empties and hides them without writing, so a
// value counts only when the form commits it (Enter). The editors handle Enter
// themselves (enterPressed); the form decides what it means.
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

    // Hide the editors (writing nothing) when the focus moves to a control of the form
    // that is neither an editor nor the grid. A widget that holds the grid (the form, its
    // child window's frame) taking the focus is no such move. On by default.
    void setHideWhenLeft(bool hide) { m_hideWhenLeft = hide; }
    // A control whose taking the focus keeps the editors as they are (the form's OK, which
    // commits them before it saves); leaving it for any other control of the form hides them.
    void keepOpenFor(QWidget *control);

    // A character typed on the grid: `open` is asked to show the editors over the current
    // row, the focus on the editor of `column` or on another it chooses (false: no row may be
    // opened now, and the grid has the key as before); when they lie over that row already,
    // the editor of the current cell takes the focus instead. The key then reaches the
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
    bool keepsOpen(const QWidget *widget) const;

    Grid *m_grid;
    QList<Slot> m_slots;
    QList<QPointer<QWidget>> m_keptFor;
    QPointer<QLineEdit> m_lastFocused;
    int m_row = -1;
    bool m_hideWhenLeft = true;
    std::function<bool(int column)> m_openOnTyping;
};

} // namespace vantrel::ui
