#include "core/kit/modal.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <chrono>

using namespace Qt::StringLiterals;

namespace vantrel {

namespace {

ModalDriver &installedDriver()
{
    static ModalDriver driver;
    return driver;
}

// How long a window may take to become the active one before the keys typed meanwhile
// are let go to whichever window holds the keyboard.
constexpr std::chrono::milliseconds ActivationWait { 1500 };

} // namespace

void awaitActivation(QWidget *window)
{
    if (!window)
        return;
    // The window system hands a key to the window that holds the keyboard when the key is
    // taken from its queue; keys typed before `window` holds it would go to the window
    // below, which a modal dialog blocks, and be lost. So until `window` is active the user's
    // input stays queued while everything else (painting, the activation itself) goes on.
    QElapsedTimer waited;
    waited.start();
    QTimer tick;
    tick.start(10);
    const QPointer<QWidget> guard(window);
    while (guard && guard->isVisible() && !guard->isActiveWindow() && waited.elapsed() < ActivationWait.count())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
}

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
        // Modal from the moment it shows, and given the keys before it takes any: what the
        // user typed while it opened (a pick list opened by the first letter of a name)
        // reaches it, in order.
        if (dialog.windowModality() == Qt::NonModal)
            dialog.setWindowModality(Qt::ApplicationModal);
        dialog.show();
        dialog.activateWindow();
        awaitActivation(&dialog);
        const int result = dialog.isVisible() ? dialog.exec() : dialog.result();
        // The window below takes the keys again, also on a desk without a window manager,
        // where nothing else gives it the focus back; what is typed meanwhile waits for it.
        if (previous && previous->isVisible()) {
            previous->activateWindow();
            awaitActivation(previous);
        }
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
