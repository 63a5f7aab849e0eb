#pragma once

#include "core/entry/messages.h"

#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

class QScrollArea;
class QVBoxLayout;
class QWindow;

namespace vantrel {

// The window of the late messages (showLateMessage), "FrmLateMessages": every message not yet
// acknowledged, oldest first, each with the time it came, its icon and its own "Ok" (`Cmdok`).
// It belongs to the program's main window, so it stays above it and goes with it, and it is no
// modal window: the forms go on taking the keyboard. It stands in the lower half of the main
// window, at its right, and grows down to the main window's bottom at most: the forms stand
// above the main window's middle, so the rows at their top, where a list keeps its commands
// (the IRD list's Show and Post Pending, which its messages name), stay in sight. Past that
// height the messages scroll, and each new one is scrolled into sight as it comes. It is shown
// without being activated, and it never holds the keyboard: when the window system makes it the
// active window all the same (on showing it, or on a click on it) it gives the keyboard
// straight back to the window the user was typing in, and every key (and input method's text)
// that reaches it meanwhile goes on to the control that had the focus there, as if typed there;
// while a modal window is open it stands above that one, as its own, which Qt does not keep
// keys and clicks from. Its buttons take no keys, so no key typed for other work acknowledges a
// message. A message goes by a click on its own Ok, and all of them by a click on the window's
// own close button; a message that comes meanwhile is added below the others, which stay where
// they are while there is room (the program's button takes the second press of a double click
// only where the first pressed it, so a message moved up under it stays). The window hides with
// the last message; the next late message opens a new one.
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
    // The part of the screen the window may take.
    QRect room() const;
    void fitToTheMessages();
    void placeInTheRoom();
    // Makes this window the modal window's own (its transient), which Qt does not block.
    void standAboveTheModalWindow();
    // The window the keyboard is handed back to; null when there is none.
    QWindow *keyboardOwner() const;
    // The control the keys that reach this window go on to: the focus of that window.
    QObject *keyTarget() const;

    QWidget *m_rows;
    QVBoxLayout *m_list;
    QScrollArea *m_scroll;
    // The window that last had the keyboard other than this one.
    QPointer<QWindow> m_keyboardOwner;
    bool m_placed = false;
    // The list keeps its end (the newest message) in sight until the user scrolls or
    // acknowledges a message.
    bool m_showNewest = false;
};

} // namespace vantrel
