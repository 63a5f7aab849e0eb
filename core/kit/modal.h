#pragma once

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QDialog;
class QKeyEvent;
class QMdiSubWindow;
class QWidget;

namespace vantrel {

// Every modal dialog of the program (pick list, input box, and the dialogs of the
// documents) is run through here. The program runs it with exec(); a test installs a
// driver that works the dialog while it is shown and closes it, so no test ever blocks
// in a nested event loop.
// Afterwards the window and the control that asked take the keys again (KeysComeBack).
int runModal(QDialog &dialog);

// Where the keys were as a window of the program that is not a child window took them: the
// window it stands over (the active window, or the parent's window while none is active yet),
// the child window of the main window's area the user was in, and the control that had the
// focus. It is the one way the keys come back from every such window: every message box and
// modal dialog once it is answered, the window of late messages whenever the window system
// makes it active (it never holds the keys), the owner of a print once its pages are out. Left
// to Qt, the main window gives the keys to whichever control last had its focus, and a window
// that takes them by itself on the way (a report behind the form) would keep them.
// The giving back is done once, as the window goes: a window the user then chooses himself (a
// click, the Window menu, coming back from another program) is never overridden.
class KeysComeBack
{
public:
    // Notes the place as the box `box` is about to open over it.
    explicit KeysComeBack(const QWidget &box);
    // Notes the place the keys are in the window of `widget`: the control that has the focus
    // there, or had it last.
    static KeysComeBack in(QWidget &widget);

    // What the giving back waits for once it has asked for the window's activation.
    enum class Awaiting {
        // A moment at most, until the window is active, the keys typed meanwhile kept for it
        // (the program's exec()).
        Activation,
        // The events the activation posts (a test's driver, the owner of a print).
        PostedEvents,
        // Nothing: the keys go where they were noted once the window is active (a window that
        // never holds them, giving them back as the window system activates it).
        Nothing,
    };

    // The window, child window and control noted take the keys again, also on a desk without
    // a window manager to give the window back the focus.
    void giveBack(Awaiting awaiting) const;

    QWidget *window() const { return m_window; }

private:
    KeysComeBack() = default;
    void note(QWidget &window);
    QMdiSubWindow *openedMeanwhile() const;

    QPointer<QWidget> m_window;
    QPointer<QMdiSubWindow> m_child;
    QPointer<QWidget> m_control;
    // The child windows there were as the box opened.
    QList<QPointer<QMdiSubWindow>> m_before;
};

// Waits, a moment at most, until `window` is the active window, handling everything but
// the user's input meanwhile: keys typed in the while are kept for it, in order.
void awaitActivation(QWidget *window);

// The keys the user has typed that the program has not yet handled, taken from the window
// they were typed into, in order; clicks waiting meanwhile are dropped. A list opened by a
// key calls it before it shows: once it shows, the window below is blocked and the window
// system drops the keys still addressed to it, which were meant for the list.
std::vector<std::unique_ptr<QKeyEvent>> takeKeysTypedAhead();

// A key the program hands to the list a key is opening, before the keys typed after it: the
// rest of a key's text whose first character opened the list. takeKeysTypedAhead gives it
// first; dropKeysKeptForTheList drops what no list took (none was shown).
void keepKeyForTheList(std::unique_ptr<QKeyEvent> key);
void dropKeysKeptForTheList();

// Receives the dialog already shown; it clicks, types and closes it. A dialog that the
// driver leaves open is rejected.
using ModalDriver = std::function<void(QDialog &dialog)>;

// Installs `driver` and gives back the one it replaces; an empty driver restores exec().
ModalDriver setModalDriver(ModalDriver driver);

} // namespace vantrel
