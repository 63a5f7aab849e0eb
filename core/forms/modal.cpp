/*
 * Runs a dialog with exec(), or, when a driver is installed, shows it and lets the driver work it
 * without blocking.
 */
#include "core/forms/modal.h"

#include <QtCore/QCoreApplication>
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
    // A copy, so the driver may install another while it runs.
    const ModalDriver driver = installedDriver();
    if (!driver)
        return dialog.exec();

    dialog.setResult(QDialog::Rejected);
    dialog.show();
    QCoreApplication::processEvents();
    driver(dialog);
    // A dialog the driver leaves open counts as rejected.
    if (dialog.isVisible())
        dialog.reject();
    return dialog.result();
}

ModalDriver setModalDriver(ModalDriver driver)
{
    ModalDriver previous = std::move(installedDriver());
    installedDriver() = std::move(driver);
    return previous;
}

} // namespace vantrel
