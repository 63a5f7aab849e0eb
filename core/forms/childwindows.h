#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class QMdiArea;
class QMdiSubWindow;

namespace vantrel {

// The ways out of the child windows of the main window's area, the same for every child
// window whoever shows it (a form of the registry, a report's window, the layout editor):
// - Ctrl+F4 closes the child window that has the focus, whichever control of it. Its own
//   menu names the window system's Close key, which is Ctrl+W on most desks and takes
//   Ctrl+F4 only on some; Ctrl+F4 is bound once, on each child window as it first comes
//   forward (two bindings of one key would cancel each other out);
// - a child window that closes gives the keys back to the one the user was in before it
//   (the area's activation history), skipping the windows laid down as icons: the user
//   cannot see what he types into one. With none left in sight, none is active: the keys
//   stay with the main window until the user picks a window;
// - a child window the user picks (the Window menu, a form of the menus opened again) comes
//   forward through bringForward: laid down as an icon, it is shown as it was before (whole
//   or filling the area), in front, with the keys in the control it left.
class ChildWindowWays final : public QObject
{
    Q_OBJECT
public:
    // Serves `area` for as long as it lives.
    static void serve(QMdiArea *area);
    // Brings `child` forward as the user picked it.
    static void bringForward(QMdiSubWindow &child);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ChildWindowWays(QMdiArea *area);
    void cameForward(QMdiSubWindow *child);
    void giveBackAWindowInSight();

    QPointer<QMdiArea> m_area;
    // The window in front while it closes.
    QPointer<QWidget> m_closing;
    bool m_checkQueued = false;
};

} // namespace vantrel
