#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QDialog;
class QKeyEvent;
class QWidget;

namespace vantrel {

// Every modal dialog of the program (pick list, input box, and the dialogs of the
// documents) is run through here. The program runs it with exec(); a test installs a
// driver that works the dialog while it is shown and closes it, so no test ever blocks
// in a nested event loop.
// Afterwards the window below it takes the keys again.
int runModal(QDialog &dialog);

// The window a modal window opens over, which gets the focus back when it closes: the
// active window, or the parent's window while none is active yet.
QWidget *windowBelow(const QWidget &dialog);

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
