#include "core/kit/modal.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>

using namespace Qt::StringLiterals;

namespace vantrel {

namespace {

ModalDriver &installedDriver()
{
    static ModalDriver driver;
    return driver;
}

} // namespace

QWidget *windowBelow(const QWidget &dialog)
{
    if (QWidget *active = QApplication::activeWindow(); active && active != &dialog)
        return active;
    // Nothing is active before the first window has been given the focus.
    return dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
}

int runModal(QDialog &dialog)
{
    const ModalDriver driver = installedDriver();
    const QPointer<QWidget> previous = windowBelow(dialog);
    if (!driver) {
        const int result = dialog.exec();
        // The window below takes the keys again, also on a desk without a window manager,
        // where nothing else gives it the focus back.
        if (previous && previous->isVisible())
            previous->activateWindow();
        return result;
    }

    // As exec() would, the window that was active gets the focus back afterwards.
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
