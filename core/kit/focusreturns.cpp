#include "core/kit/focusreturns.h"

#include "core/kit/keyboard.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMdiSubWindow>

#include <utility>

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

// A window changing its state hides what it holds for a moment and Qt passes the focus from
// the control the keys are in to the next one meanwhile: the keys stay with the control as far
// as the program's controls can tell, and come back to it as it shows again.
struct Hidden
{
    // The control the keys are in, hidden by its window: it was not told it lost them.
    QPointer<QWidget> keeper;
    // The control Qt passed the focus on to meanwhile: it was not told it took them.
    QPointer<QWidget> standIn;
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
    Hidden hidden;
    // The control told late that it holds the keys, as the return it is.
    QPointer<QWidget> toldLate;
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

// Whether `window`, not laid down, is hiding what it holds as it changes its state now.
bool hidesAsItChanges(const QWidget *window, const Input &input)
{
    return window && !window->isMinimized() && input.changing
        && (input.changing == window || input.changing == window->window());
}

// The keys go back to the control they were in as its window starts showing what it holds
// again, before any control of it is shown and before anything else is handled: the control that
// stood in for it meanwhile is told nothing (a text box shown with the keys would take them for
// its own and show its caret), and the control itself nothing either, as it never lost them.
void keysBackToTheKeeper()
{
    const Hidden &hidden = focus().hidden;
    const QWidget *window = hidden.keeper ? windowOf(hidden.keeper) : nullptr;
    if (!window || !hidden.standIn || QApplication::focusWidget() != hidden.standIn || !window->isVisible()
        || window->isMinimized() || !hidden.keeper->isVisibleTo(window) || !hidden.keeper->isEnabled()
        || !(hidden.keeper->focusPolicy() & Qt::TabFocus))
        return;
    hidden.keeper->setFocus(Qt::OtherFocusReason);
}

// Once the window has changed, a control the keys could not go back to (it stays hidden, or
// something else took the focus) is told late what it missed: the keeper that it lost the keys,
// the control holding them now that it has them, as a return.
void tellWhatWasMissed()
{
    const Hidden missed = std::exchange(focus().hidden, {});
    if (missed.keeper && QApplication::focusWidget() != missed.keeper) {
        QFocusEvent lost(QEvent::FocusOut, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(missed.keeper, &lost);
    }
    if (missed.standIn && QApplication::focusWidget() == missed.standIn) {
        focus().toldLate = missed.standIn;
        QFocusEvent taken(QEvent::FocusIn, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(missed.standIn, &taken);
    }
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
                if (focus().input.changing == widget) {
                    focus().input.changing = nullptr;
                    tellWhatWasMissed();
                }
            };
            if (auto *child = qobject_cast<QMdiSubWindow *>(widget))
                QObject::connect(child, &QMdiSubWindow::windowStateChanged, child, changed, Qt::SingleShotConnection);
            QTimer::singleShot(0, widget, changed);
        }
        return;
    }
    case QEvent::Show: {
        // The window that hid the control the keys are in as it changed shows what it holds
        // again: the keys go back before anything else is handled, a key typed meanwhile with
        // them.
        const QWidget *keeper = focus().hidden.keeper;
        const QWidget *window = keeper ? windowOf(keeper) : nullptr;
        if (window && (widget == window || window->isAncestorOf(widget)))
            keysBackToTheKeeper();
        return;
    }
    default:
        return;
    }
}

bool noteFocusOut(QWidget &control, const QFocusEvent &event)
{
    Focus &noted = focus();
    Hidden &hidden = noted.hidden;
    // The control that stood in never knew it had the keys.
    if (&control == hidden.standIn) {
        hidden.standIn = nullptr;
        return true;
    }
    // The control the keys are in, hidden as its window changes its state: Qt passes the focus
    // on, and the control keeps the keys as far as it is concerned.
    const QWidget *window = windowOf(&control);
    if (hidden.keeper || !window || window == &control || control.isVisible() || givenByTheUser(event.reason())
        || noted.heldIn.value(window) != &control || !hidesAsItChanges(window, noted.input))
        return false;
    hidden.keeper = &control;
    return true;
}

bool noteFocusIn(QWidget &control, const QFocusEvent &event)
{
    // A control handing its focus-in on to a widget of its own (a list's text box) took the
    // focus once, as the application's focus widget.
    if (QApplication::focusWidget() != &control)
        return false;
    Focus &noted = focus();
    const Qt::FocusReason reason = event.reason();
    const QWidget *window = windowOf(&control);
    Hidden &hidden = noted.hidden;
    // The keys back in the control its window hid: it never lost them.
    if (hidden.keeper && &control == hidden.keeper) {
        hidden = {};
        noted.last = &control;
        ++noted.focusIns;
        return true;
    }
    // Qt passing the focus on while the window hides the control the keys are in: no other
    // control is told it has them.
    if (hidden.keeper && !givenByTheUser(reason) && windowOf(hidden.keeper) == window
        && hidesAsItChanges(window, noted.input)) {
        hidden.standIn = &control;
        ++noted.focusIns;
        return true;
    }
    // The control holding the keys once the window had changed, told so late: a return.
    if (&control == noted.toldLate) {
        noted.toldLate = nullptr;
        noted.returned = &control;
        noted.last = &control;
        if (window && window != &control)
            noted.heldIn.insert(window, &control);
        ++noted.focusIns;
        return false;
    }
    // A window once tabbed into passes its focus on by Tab as it comes forward or changes its
    // state, to the control after the one it last had: the keys go back to that one.
    if (QWidget *held = passedOnByTheWindow(control, reason, noted)) {
        held->setFocus(Qt::OtherFocusReason);
        return true;
    }
    // A window laid down as an icon hands its focus on as it hides what it holds, and so does
    // a window hiding what it holds as it is maximised or restored: that is no visit to the
    // control taking it, and the control the keys had stays the one they come back to.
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
