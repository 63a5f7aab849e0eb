#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <optional>

class QDialog;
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

// Receives the dialog already shown; it clicks, types and closes it. A dialog that the
// driver leaves open is rejected.
using ModalDriver = std::function<void(QDialog &dialog)>;

// Installs `driver` and gives back the one it replaces; an empty driver restores exec().
ModalDriver setModalDriver(ModalDriver driver);

} // namespace vantrel
