#include "core/kit/focusreturns.h"

#include "core/kit/keyboard.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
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

// What the user did last with the keyboard or the mouse.
struct Input
{
    // The widget the last key or press went to, and the event that brought it.
    QPointer<QWidget> to;
    const QEvent *event = nullptr;
    quint64 timestamp = 0;
    bool key = false;
    // Where it went as it was given (a button of the menu bar's for a maximised window leaves
    // the menu bar as the window is restored): its window of its own, and the child window or
    // window it was inside, not on that one's frame.
    QPointer<const QWidget> top;
    QPointer<const QWidget> inside;
    // The window maximised, restored or laid down as the program handles it now: what moves
    // the focus in it meanwhile is the window, whatever the user pressed before.
    QPointer<const QWidget> changing;
};

struct Focus
{
    // The last control to take the focus.
    QPointer<QWidget> last;
    // In each window, the last control of its own to have taken the focus.
    QHash<const QWidget *, QPointer<QWidget>> heldIn;
    // The control whose focus-in, being handled, is a return to it.
    QPointer<QWidget> returned;
    // How many focus-ins were noted.
    quint64 focusIns = 0;
    Input input;
};

Focus &focus()
{
    static Focus noted;
    return noted;
}

// Whether the focus moving inside `window` now is the window's own doing as it changes its
// state or is brought forward, not a move the user made in it: a window changed its state
// since the user's last key or press, or that press was on the window's frame or title bar, on
// the menu bar's buttons for it or elsewhere around it in the main window.
bool windowMovesTheFocus(const QWidget *window, const Input &input)
{
    if (!window)
        return false;
    if (input.changing && (input.changing == window || input.changing == window->window()))
        return true;
    if (!input.top || input.key)
        return false;
    return input.inside != window && input.top == window->window();
}

bool byTab(Qt::FocusReason reason)
{
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
}

// Whether `reason` is a focus the user's own press or access key gave the control itself.
bool givenByTheUser(Qt::FocusReason reason)
{
    return reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason;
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
    const QWidget *window = windowOf(&control);
    if (noted.heldIn.value(window) != &control)
        return false;
    // The window passing its focus on as it changes its state or comes forward by a press on
    // its frame or the menu bar, by Tab or by a call: no key or press of the user's inside it.
    if (windowMovesTheFocus(window, noted.input))
        return true;
    // Given by a call (the area brings its child window forward by any way so, as a form's own
    // moves do), by the menu bar left, or by Tab: a return when the control had the keys in its
    // window last and they come from outside that window. A Tab moves inside a window: one from
    // outside is the area's, which passes the focus of a window that was once tabbed into itself
    // on to its next control by Tab at every coming forward.
    const QWidget *before = noted.last;
    const bool fromOutside = !before || windowOf(before) != window;
    if (byTab(reason))
        return fromOutside;
    // The window's own frame, or none: the window took the focus itself (a click on its frame,
    // its icon restored) and gives it back.
    return fromOutside || before == &control || before == window;
}

// Whether the control the keys had in `window` can take them back.
bool canTakeTheKeys(const QWidget *held, const QWidget *window)
{
    return held && window && !window->isMinimized() && held->isVisible() && held->isEnabled()
        && (held->focusPolicy() & Qt::TabFocus);
}

// The control `control`'s window last had the keys in, where the window gives the focus to
// another control as it comes forward or changes its state: by Tab from outside the window (the
// area passing on the focus of a window once tabbed into itself), or by Tab or a call with no key
// or press of the user's inside the window behind it. Null for any other focus.
QWidget *passedOnByTheWindow(const QWidget &control, Qt::FocusReason reason, const Focus &noted)
{
    const QWidget *window = windowOf(&control);
    QWidget *held = noted.heldIn.value(window);
    if (!held || held == &control || window == &control || !canTakeTheKeys(held, window))
        return nullptr;
    const QWidget *before = noted.last;
    const bool fromOutside = !before || windowOf(before) != window;
    if (byTab(reason) && fromOutside)
        return held;
    return !givenByTheUser(reason) && windowMovesTheFocus(window, noted.input) ? held : nullptr;
}

// Whether the state (maximised, laid down, full screen) of `widget`, a window, changed.
bool stateChanged(const QWidget &widget, const QEvent &event)
{
    constexpr Qt::WindowStates states = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
    const auto &change = static_cast<const QWindowStateChangeEvent &>(event);
    return (change.oldState() & states) != (widget.windowState() & states);
}

} // namespace

void noteInput(QObject &receiver, const QEvent &event)
{
    Input &input = focus().input;
    auto *widget = qobject_cast<QWidget *>(&receiver);
    if (!widget)
        return;
    switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        if (!event.spontaneous())
            return;
        // A key or press handed on to the parents of the widget it went to is the same one.
        const auto timestamp = static_cast<const QInputEvent &>(event).timestamp();
        if (&event == input.event && timestamp == input.timestamp && input.to && widget->isAncestorOf(input.to))
            return;
        const QWidget *within = windowOf(widget);
        input = Input { widget, &event, timestamp, event.type() == QEvent::KeyPress, widget->window(),
                        within != widget ? within : nullptr, {} };
        return;
    }
    case QEvent::WindowStateChange: {
        // A window of its own, or a child window the keys were in (a new one opening maximised
        // makes its first moves itself), as the program handles its change now.
        const bool held = qobject_cast<QMdiSubWindow *>(widget) && focus().heldIn.contains(widget);
        if ((widget->isWindow() || held) && stateChanged(*widget, event)) {
            input.changing = widget;
            // A child window has changed once it says so; a window of its own, once the
            // program has handled what the window system said.
            const auto changed = [widget] {
                if (focus().input.changing == widget)
                    focus().input.changing = nullptr;
            };
            if (auto *child = qobject_cast<QMdiSubWindow *>(widget))
                QObject::connect(child, &QMdiSubWindow::windowStateChanged, child, changed, Qt::SingleShotConnection);
            QTimer::singleShot(0, widget, changed);
        }
        return;
    }
    default:
        return;
    }
}

bool noteFocusIn(QWidget &control, const QFocusEvent &event)
{
    // A control handing its focus-in on to a widget of its own (a list's text box) took the
    // focus once, as the application's focus widget.
    if (QApplication::focusWidget() != &control)
        return false;
    Focus &noted = focus();
    // A window once tabbed into passes its focus on by Tab as it comes forward or changes its
    // state, to the control after the one it last had: the keys go back to that one.
    const Qt::FocusReason reason = event.reason();
    if (QWidget *held = passedOnByTheWindow(control, reason, noted)) {
        held->setFocus(Qt::OtherFocusReason);
        return true;
    }
    // A window laid down as an icon hands its focus on as it hides what it holds, and so does
    // a window hiding what it holds as it is maximised or restored: that is no visit to the
    // control taking it, and the control the keys had stays the one they come back to.
    const QWidget *window = windowOf(&control);
    QPointer<QWidget> held = noted.heldIn.value(window);
    const bool handedOn = window && window != &control && held && held != &control
        && (window->isMinimized() || (!givenByTheUser(reason) && windowMovesTheFocus(window, noted.input)));
    noted.returned = handedOn || comesBack(control, reason, noted) ? &control : nullptr;
    noted.last = &control;
    if (window && window != &control && !handedOn)
        noted.heldIn.insert(window, &control);
    // Once the window shows what it holds again, the keys go back to the control they were in,
    // unless the window gave them back itself.
    const quint64 seen = ++noted.focusIns;
    if (handedOn && !window->isMinimized()) {
        QTimer::singleShot(0, held, [held, seen] {
            if (focus().focusIns == seen && canTakeTheKeys(held, windowOf(held)))
                held->setFocus(Qt::OtherFocusReason);
        });
    }
    noted.heldIn.removeIf([](const auto &entry) { return entry.value().isNull(); });
    // Qt's own boxes select their text as Tab brings the focus: a return by Tab reaches the
    // control as the return it is instead.
    if (noted.returned && byTab(reason)) {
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
