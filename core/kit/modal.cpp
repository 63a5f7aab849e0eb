#include "core/kit/modal.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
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

// Takes up the user's keys while it is installed on the application; his clicks are dropped,
// as the modal window about to open would drop them.
class KeysTypedAhead : public QObject
{
public:
    std::vector<std::unique_ptr<QKeyEvent>> keys;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            // A key for the list, not a shortcut of the window below (Alt+S would save).
            event->accept();
            return true;
        case QEvent::KeyPress:
            keys.emplace_back(static_cast<QKeyEvent *>(event)->clone());
            return true;
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            return true;
        default:
            return false;
        }
    }
};

// The keys the program keeps for the list being opened.
std::vector<std::unique_ptr<QKeyEvent>> &keysKeptForTheList()
{
    static std::vector<std::unique_ptr<QKeyEvent>> keys;
    return keys;
}

} // namespace

void keepKeyForTheList(std::unique_ptr<QKeyEvent> key)
{
    keysKeptForTheList().push_back(std::move(key));
}

void dropKeysKeptForTheList()
{
    keysKeptForTheList().clear();
}

std::vector<std::unique_ptr<QKeyEvent>> takeKeysTypedAhead()
{
    std::vector<std::unique_ptr<QKeyEvent>> keys = std::move(keysKeptForTheList());
    keysKeptForTheList().clear();
    KeysTypedAhead catcher;
    qApp->installEventFilter(&catcher);
    // The keys the window system has already handed over sit in the queue, addressed to the
    // window that had the keyboard: they are handled now, while that window still takes them.
    QCoreApplication::processEvents();
    qApp->removeEventFilter(&catcher);
    for (auto &key : catcher.keys)
        keys.push_back(std::move(key));
    return keys;
}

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
