#include "core/kit/modal.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>

namespace vantrel {

namespace {

ModalDriver &installedDriver()
{
    static ModalDriver driver;
    return driver;
}

} // namespace

int runModal(QDialog &dialog)
{
    const ModalDriver driver = installedDriver();
    if (!driver)
        return dialog.exec();

    // As exec() would, the window that was active gets the focus back afterwards.
    const QPointer<QWidget> previous = QApplication::activeWindow();
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    QCoreApplication::processEvents();
    driver(dialog);
    if (dialog.isVisible())
        dialog.reject();
    if (previous && previous->isVisible()) {
        previous->activateWindow();
        QCoreApplication::processEvents();
    }
    return dialog.result();
}

ModalDriver setModalDriver(ModalDriver driver)
{
    ModalDriver previous = std::move(installedDriver());
    installedDriver() = std::move(driver);
    return previous;
}

} // namespace vantrel
