#pragma once

#include "core/entry/messages.h"

#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

class QVBoxLayout;
class QWindow;

namespace vantrel {

// The window of the late messages (showLateMessage), "FrmLateMessages": every message not
// yet acknowledged, oldest first, each with the time it came, its icon and its own "Ok"
// (`Cmdok`). It belongs to the program's main window, so it stays above it and goes with
// it, and it is no modal window: the forms go on taking the keyboard. It is shown without
// being activated, and it never holds the keyboard: when the window system makes it the
// active window all the same (on showing it, or on a click on it) it gives the keyboard
// straight back to the window the user was typing in, and its buttons take no keys, so no
// key typed for other work acknowledges a message. A message goes by a click on its own
// Ok, and all of them by a click on the window's own close button; a message that comes
// meanwhile is added below the others, which stay where they are (the program's button
// takes the second press of a double click only where the first pressed it, so a message
// moved up under it stays). The window hides with the last message; the next late message
// opens a new one.
class LateMessagesWindow final : public QWidget
{
    Q_OBJECT
public:
    // `mainWindow` may be null (no main window yet or any more): the window is then one of
    // its own.
    explicit LateMessagesWindow(QWidget *mainWindow);

    // Adds a message below the others and shows the window, above the main window.
    void add(MessageKind kind, const QString &text);
    // The messages not yet acknowledged, oldest first.
    QStringList texts() const;

protected:
    bool event(QEvent *event) override;

private:
    void acknowledge(QWidget *row);
    void fitToTheMessages();
    void placeAtTheTopRight();

    QWidget *m_rows;
    QVBoxLayout *m_list;
    // The window that last had the keyboard other than this one.
    QPointer<QWindow> m_keyboardOwner;
    bool m_placed = false;
};

} // namespace vantrel
