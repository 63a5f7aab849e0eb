#include "core/kit/focusreturns.h"

#include "core/kit/keyboard.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtGui/QFocusEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMdiSubWindow>

namespace vantrel {

namespace {

// The window a control comes back with: its child window of the main window's area, or its
// own window.
const QWidget *windowOf(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (w->isWindow() || qobject_cast<const QMdiSubWindow *>(w))
            return w;
    }
    return nullptr;
}

struct Focus
{
    // The last control to take the focus.
    QPointer<QWidget> last;
    // In each window, the last control of its own to have taken the focus.
    QHash<const QWidget *, QPointer<QWidget>> heldIn;
    // The control whose focus-in, being handled, is a return to it.
    QPointer<QWidget> returned;
};

Focus &focus()
{
    static Focus noted;
    return noted;
}

bool comesBack(const QWidget &control, Qt::FocusReason reason, const Focus &noted)
{
    switch (reason) {
    case Qt::ActiveWindowFocusReason: // the window system gives the window back
    case Qt::PopupFocusReason: // a popup, a drop-down list, a menu closed over it
        return true;
    case Qt::ShortcutFocusReason: // an access key
    case Qt::MouseFocusReason: // a click on the control itself
        return false;
    default:
        break;
    }
    // Given by a call (the area brings its child window forward by any way so, as a form's own
    // moves do), by the menu bar left, or by Tab: a return when the control had the keys in its
    // window last and they come from outside that window. A Tab moves inside a window: one from
    // outside is the area's, which passes the focus of a window that was once tabbed into itself
    // on to its next control by Tab at every coming forward.
    const QWidget *window = windowOf(&control);
    if (noted.heldIn.value(window) != &control)
        return false;
    const QWidget *before = noted.last;
    const bool fromOutside = !before || windowOf(before) != window;
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
        return fromOutside;
    // The window's own frame, or none: the window took the focus itself (a click on its frame,
    // its icon restored) and gives it back.
    return fromOutside || before == &control || before == window;
}

// The control `control`'s window last had the keys in, where the focus comes to `control` by a
// Tab from outside that window: the area passing it on. Null for any other focus.
QWidget *passedOnByTheArea(const QWidget &control, Qt::FocusReason reason, const Focus &noted)
{
    if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason)
        return nullptr;
    const QWidget *window = windowOf(&control);
    QWidget *held = noted.heldIn.value(window);
    const QWidget *before = noted.last;
    if (!held || held == &control || !window || window->isMinimized() || (before && windowOf(before) == window))
        return nullptr;
    return held->isVisible() && held->isEnabled() && (held->focusPolicy() & Qt::TabFocus) ? held : nullptr;
}

} // namespace

bool noteFocusIn(QWidget &control, const QFocusEvent &event)
{
    // A control handing its focus-in on to a widget of its own (a list's text box) took the
    // focus once, as the application's focus widget.
    if (QApplication::focusWidget() != &control)
        return false;
    Focus &noted = focus();
    // The area passes the focus of a window once tabbed into itself on by Tab at every coming
    // forward, to the control after the one it last had: the keys go back to that one.
    const Qt::FocusReason reason = event.reason();
    if (QWidget *held = passedOnByTheArea(control, reason, noted)) {
        held->setFocus(Qt::OtherFocusReason);
        return true;
    }
    // A window laid down as an icon hands its focus on as it hides what it holds: that is no
    // visit to the control taking it, and the control the keys had stays the one they come
    // back to.
    const QWidget *window = windowOf(&control);
    const bool layingDown = window && window->isMinimized();
    noted.returned = layingDown || comesBack(control, reason, noted) ? &control : nullptr;
    noted.last = &control;
    if (window && window != &control && !layingDown)
        noted.heldIn.insert(window, &control);
    noted.heldIn.removeIf([](const auto &held) { return held.value().isNull(); });
    // Qt's own boxes select their text as Tab brings the focus: a return by Tab reaches the
    // control as the return it is instead.
    if (noted.returned && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)) {
        QFocusEvent asAReturn(QEvent::FocusIn, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(&control, &asAReturn);
        return true;
    }
    return false;
}

bool focusComesBack(const QWidget *control)
{
    const QWidget *returned = focus().returned;
    return control && returned && (control == returned || returned->isAncestorOf(control));
}

void selectOnAFreshVisit(QWidget *control)
{
    if (!focusComesBack(control))
        SelectAllText(control);
}

} // namespace vantrel
