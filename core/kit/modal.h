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

// Receives the dialog already shown; it clicks, types and closes it. A dialog that the
// driver leaves open is rejected.
using ModalDriver = std::function<void(QDialog &dialog)>;

// Installs `driver` and gives back the one it replaces; an empty driver restores exec().
ModalDriver setModalDriver(ModalDriver driver);

// What the common file dialog asks for.
enum class FileChoice {
    Open, // an existing file
    Save, // a file to write, existing or not
    Folder, // an existing folder
};

// The common file dialog, run through runModal like every modal dialog, so that a test's
// driver picks the path (the dialog is a QFileDialog named `objectName`). Gives the chosen
// path, or nothing when the user cancelled. `filters` are name filters ("Backup (*.Bak)");
// `start` is the folder or file it opens on.
std::optional<QString> chooseFile(QWidget *parent, const QString &objectName, const QString &title,
                                  FileChoice choice, const QStringList &filters = {},
                                  const QString &start = {});

} // namespace vantrel
