#pragma once

#include "core/entry/messages.h"

#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtWidgets/QWidget>
#include <optional>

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
// (the IRD list's Show and Post Pending, which its messages name), stay in sight. It never
// stands over a command button of the window the user is in (a form's Ok and Cancel at its
// bottom): where the lower half has no room beside them it stands above, below or beside them,
// with fewer rows or narrower. It is placed so again whenever the main window moves or is
// resized, and when the user goes to another window or moves his own over to it; a message
// that comes or goes keeps it where it is while that spot is clear. Past its height the
// messages scroll, and each new one is scrolled into sight as it comes. It is shown
// without being activated, the window system is told it takes no focus (a click on it leaves the
// keys where they are), and it never holds the keyboard: when the window system makes it the
// active window all the same it gives the keyboard straight back (KeysComeBack) to the child
// window and control the user was typing in, and every key (and input method's text) that
// reaches it meanwhile goes on to the control that had the focus there, as if typed there;
// while a modal window is open it stands above that one, as its own, which Qt does not keep
// keys and clicks from. Its buttons take no keys, so no key typed for other work acknowledges a
// message. A message goes by a click on its own Ok, and all of them by a click on the window's
// own close button. The messages left stay where they are on the screen, at the list's end and
// scrolled up alike: the place of the one gone is kept empty, so that the next click lands on
// no message the user has not read, until he goes on with other work (a key typed, a click
// elsewhere in the program); then the empty places close up and the window grows shorter where
// the messages left need less. A message that comes meanwhile is added below the others, which
// stay where they are while there is room. The window hides with the last message; the next
// late message opens a new one.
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
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Placing { KeepingTheSpot, Anew };

    void acknowledge(QWidget *row);
    // Closes up the places of the messages acknowledged, and places the window again.
    void closeGaps();
    // The part of the screen the window may take.
    QRect room() const;
    // The window system's frame around the window: its title bar and borders.
    QMargins frameMargins() const;
    // Where the window stands on the screen with that frame.
    QRect frameOnTheScreen() const;
    // Whether the window, framed, stands in the room and clear of the buttons kept clear.
    bool standsClear() const;
    // The window the user is in (the main window's current child window, or a window of its
    // own such as a modal dialog), whose command buttons this window keeps clear of.
    QWidget *windowInUse() const;
    // Where the command buttons of the window in use stand on the screen, each with a margin.
    QList<QRect> buttonsToKeepClear() const;
    // The one rule of where the window stands and how big it is. Anew: the best spot of the
    // room. KeepingTheSpot: where it stands, as tall as the messages and the room below it
    // let it be, unless that spot is no longer clear.
    void place(Placing how);
    // Places the window once the events under way are handled (a main window's resize comes
    // as a run of them); a request for Anew stands over one for KeepingTheSpot.
    void placeSoon(Placing how);
    // Makes this window the modal window's own (its transient), which Qt does not block.
    void standAboveTheModalWindow();
    // The window the keyboard is handed back to; null when there is none.
    QWindow *keyboardOwner() const;
    // The program's window of that window; null when there is none.
    QWidget *keyboardOwnerWidget() const;
    // The control the keys that reach this window go on to: the focus of that window.
    QObject *keyTarget() const;

    QWidget *m_rows;
    QVBoxLayout *m_list;
    QScrollArea *m_scroll;
    // The window that last had the keyboard other than this one.
    QPointer<QWindow> m_keyboardOwner;
    // The window in use that the window was last placed for, and the window system's frame
    // around this one then (the main window's, taken for it, until this one is framed).
    QPointer<QWidget> m_placedFor;
    QMargins m_frameUsed;
    std::optional<Placing> m_pendingPlace;
    // The list keeps its end (the newest message) in sight until the user scrolls or
    // acknowledges a message.
    bool m_showNewest = false;
    // Places of messages acknowledged are kept empty until the user goes on with other work,
    // which the window watches for meanwhile.
    bool m_watchingForOtherWork = false;
};

} // namespace vantrel
