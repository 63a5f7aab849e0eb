#pragma once

#include "core/kit/modal.h"
#include "tests/support/eventwait.h"

#include <QtCore/QList>
#include <QtCore/QString>

class QDialog;

namespace vantrel::test {

// Drives the program's modal dialogs in a test: each dialog that opens must be the next
// one expected (by objectName); its driver works it while it is shown (types, clicks,
// closes). A dialog the test did not expect is rejected and fails the test, and so does
// an expected one that never opened, and a driver that has not returned within `ms` (a box
// of the dialog's own that nobody answers holds it): the windows still modal then are closed.
// Installed for the lifetime of the object.
class DialogScript
{
public:
    explicit DialogScript(int ms = EventWaitMs);
    ~DialogScript();
    DialogScript(const DialogScript &) = delete;
    DialogScript &operator=(const DialogScript &) = delete;

    DialogScript &expect(const QString &objectName, ModalDriver driver);
    int opened() const { return m_opened; }
    void verify();

private:
    void run(QDialog &dialog);

    struct Expected
    {
        QString objectName;
        ModalDriver driver;
    };
    QList<Expected> m_expected;
    ModalDriver m_previous;
    int m_ms;
    int m_opened = 0;
};

// The driver of the program's file dialog (chooseFile) that picks `path` as the user does:
// goes to its folder and, for a file, types its name into the dialog's name box.
ModalDriver chooseInFileDialog(const QString &path);

// The driver of a report window's export dialog that saves under `name` in `folder` as the
// file type `type` ("Html Page (*.Html)").
ModalDriver saveExportAs(const QString &folder, const QString &name, const QString &type);

// A pick list driver that picks the row whose first column reads `text` with Enter.
ModalDriver pickRow(const QString &text);

} // namespace vantrel::test
