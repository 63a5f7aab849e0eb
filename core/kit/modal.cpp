#include "core/kit/modal.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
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

namespace {

// The child window of a main window's area that holds `widget`, the window itself included.
QMdiSubWindow *childWindowOf(QWidget *widget)
{
    for (QWidget *w = widget; w && !w->isWindow(); w = w->parentWidget()) {
        if (auto *child = qobject_cast<QMdiSubWindow *>(w))
            return child;
    }
    return nullptr;
}

// A child window the keys may be given to: open, in sight, not laid down as an icon.
bool inSight(const QMdiSubWindow *child)
{
    return child && child->isVisible() && !child->isMinimized() && child->mdiArea();
}

// `child` takes the keys, at the control it last had, and comes in front.
void giveKeysTo(QMdiSubWindow *child)
{
    QWidget *focus = child->widget() ? child->widget()->focusWidget() : nullptr;
    if (focus && focus->isVisible() && focus->isEnabled() && QApplication::focusWidget() != focus)
        focus->setFocus(Qt::ActiveWindowFocusReason);
    if (child->mdiArea()->activeSubWindow() != child)
        child->mdiArea()->setActiveSubWindow(child);
}

} // namespace

KeysComeBack::KeysComeBack(const QWidget &box)
{
    if (QWidget *active = QApplication::activeWindow(); active && active != &box)
        note(*active);
    else if (box.parentWidget())
        // Nothing is active before the first window has been given the focus.
        note(*box.parentWidget()->window());
}

KeysComeBack KeysComeBack::in(QWidget &window)
{
    KeysComeBack place;
    place.note(*window.window());
    return place;
}

void KeysComeBack::note(QWidget &window)
{
    m_window = &window;
    QWidget *focus = QApplication::focusWidget();
    m_control = focus && focus->window() == m_window ? focus : m_window->focusWidget();
    m_child = childWindowOf(m_control);
    auto *area = m_window->findChild<QMdiArea *>();
    // The focus on the main window itself: the child window its area has in front.
    if (!m_child && area)
        m_child = area->activeSubWindow();
    if (area) {
        for (QMdiSubWindow *child : area->subWindowList())
            m_before.append(child);
    }
}

QMdiSubWindow *KeysComeBack::openedMeanwhile() const
{
    auto *area = m_window->findChild<QMdiArea *>();
    if (!area)
        return nullptr;
    const QList<QMdiSubWindow *> history = area->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto it = history.crbegin(); it != history.crend(); ++it) {
        if (inSight(*it) && !m_before.contains(*it))
            return *it;
    }
    return nullptr;
}

void KeysComeBack::giveBack(Awaiting awaiting) const
{
    if (!m_window || !m_window->isVisible())
        return;
    m_window->activateWindow();
    if (awaiting == Awaiting::Activation)
        awaitActivation(m_window);
    else if (awaiting == Awaiting::PostedEvents)
        QCoreApplication::processEvents();
    // What the answer opened (the report its form was asked for) is where the user goes on: it
    // keeps the keys the control that asked had before.
    if (QMdiSubWindow *opened = openedMeanwhile()) {
        giveKeysTo(opened);
        return;
    }
    // The activation has given the focus back to the control the window last had, which may
    // be another child window's: the control that had it as the box opened takes it, as the
    // window's own (a return to the window, not a new visit to the control: its text is not
    // selected anew, nor its check run again for the same text).
    const bool childInSight = inSight(m_child);
    if (m_control && m_control->isVisible() && m_control->isEnabled() && m_control->window() == m_window
        && (!m_child || (childInSight && (m_child == m_control || m_child->isAncestorOf(m_control))))
        && QApplication::focusWidget() != m_control)
        m_control->setFocus(Qt::ActiveWindowFocusReason);
    if (childInSight && m_child->mdiArea()->activeSubWindow() != m_child)
        m_child->mdiArea()->setActiveSubWindow(m_child);
}

int runModal(QDialog &dialog)
{
    const ModalDriver driver = installedDriver();
    const KeysComeBack place(dialog);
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
        // What is typed meanwhile waits for the window that asked.
        place.giveBack(KeysComeBack::Awaiting::Activation);
        return result;
    }

    // As exec() would, and as the program does, the place that asked gets the keys back.
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    QCoreApplication::processEvents();
    driver(dialog);
    if (dialog.isVisible())
        dialog.reject();
    place.giveBack(KeysComeBack::Awaiting::PostedEvents);
    return dialog.result();
}

ModalDriver setModalDriver(ModalDriver driver)
{
    ModalDriver previous = std::move(installedDriver());
    installedDriver() = std::move(driver);
    return previous;
}

} // namespace vantrel
