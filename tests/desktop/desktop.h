#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <gtest/gtest.h>
#include <sys/types.h>

class QWidget;

namespace vantrel::test {

// An X server of the test program's own (Xvfb, 1366x768, on a display it finds free) with
// a window manager (openbox), so that windows are mapped, activated and given the focus as
// on a desk. It names itself in DISPLAY and sends Qt there; both programs end with it.
class Desktop
{
public:
    Desktop() = default;
    ~Desktop();
    Desktop(const Desktop &) = delete;
    Desktop &operator=(const Desktop &) = delete;

    // Starts the server and the window manager and waits until the manager has started. Gives
    // the reason when it cannot.
    bool start(QString &error);
    QString display() const { return m_display; }

private:
    pid_t m_server = -1;
    pid_t m_manager = -1;
    QString m_display;
    QByteArray m_folder;
    QByteArray m_mark;
};

// Types into whatever window has the keyboard, as a user types: `keys` are xdotool's
// key names ("Return", "alt+o"), `text` is typed character by character.
bool typeText(const QString &text);
bool pressKeys(const QStringList &keys);
// Waits until every key and click the X server took before now has reached the program and
// been handled, with all the work it queued: a marker key (Shift alone, kept from the forms)
// pressed now reaches the program after them, since the server hands its events over in
// order. A press lost while the keyboard changes hands is pressed again, every second until
// one arrives. A test that asserts that nothing more came of what it typed (a question too
// many) waits for this first. A window of the program must have the keyboard.
::testing::AssertionResult everythingTypedArrived();
// Whether the X server now sends the keys to `window`'s own top-level window and the window
// manager has it for the focused one (its key bindings, Alt+F4, act on that one): Qt may take
// a window for active a moment before either.
bool keysGoTo(const QWidget &window);
// Waits, at most `ms`, until Qt takes `window` for active and the keys go to it (keysGoTo),
// asking the window manager to activate it again meanwhile; what is typed or pressed before
// then may reach another window or none. When it does not, the failure says what holds the
// keyboard instead.
::testing::AssertionResult holdsTheKeyboard(QWidget &window, int ms = 20000);
// What has the keyboard now, in the words of a failure: the window Qt takes for active, the
// modal one, and the windows the X server sends the keys to and the window manager has focused.
QString whatHoldsTheKeyboard();
// Clicks the left button at a point of the screen, as a user does with the mouse: the
// press reaches the window under the pointer through the window system. Two clicks make a
// double click.
bool clickAt(const QPoint &global, int clicks = 1);
// Gives `window` the frame `frame` on the screen, title bar and borders as the window manager
// draws them, and waits until it has it.
::testing::AssertionResult frameOnTheScreen(QWidget &window, const QRect &frame);

} // namespace vantrel::test
