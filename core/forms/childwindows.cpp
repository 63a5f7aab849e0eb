#include "core/forms/childwindows.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QShortcut>
#include <QtGui/QWindowStateChangeEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>

namespace vantrel {

namespace {

// Marks a child window whose Ctrl+F4 is bound.
constexpr char CloseKeyBound[] = "vantrelCloseKeyBound";
// How a child window stood as it was laid down as an icon, which Qt forgets: whether it filled
// the area, and the control that had the keys in it.
class LaidDown final : public QObject
{
public:
    LaidDown(QMdiSubWindow &child, bool wasFilling)
        : QObject(&child)
        , filling(wasFilling)
    {
        setObjectName(QLatin1String(Name));
        QWidget *focus = QApplication::focusWidget();
        control = focus && child.isAncestorOf(focus) ? focus : child.widget() ? child.widget()->focusWidget() : nullptr;
    }
    static LaidDown *of(QMdiSubWindow &child)
    {
        // Found by its name: the class declares no meta-object of its own to be cast to.
        return static_cast<LaidDown *>(child.findChild<QObject *>(QLatin1String(Name), Qt::FindDirectChildrenOnly));
    }

    bool filling;
    QPointer<QWidget> control;

private:
    static constexpr char Name[] = "vantrelLaidDown";
};

} // namespace

void ChildWindowWays::serve(QMdiArea *area)
{
    if (area && !area->findChild<ChildWindowWays *>(QString(), Qt::FindDirectChildrenOnly))
        new ChildWindowWays(area);
}

ChildWindowWays::ChildWindowWays(QMdiArea *area)
    : QObject(area)
    , m_area(area)
{
    // A form that closes, whichever way, gives the keys back to the one the user was in
    // before it, and so on down: left to itself the area brings forward the next form in
    // the order they were made, often one the user left long ago, which the next Escape,
    // meant for the report below, then asks to close.
    area->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    connect(area, &QMdiArea::subWindowActivated, this, &ChildWindowWays::cameForward);
    for (QMdiSubWindow *child : area->subWindowList())
        cameForward(child);
}

void ChildWindowWays::cameForward(QMdiSubWindow *child)
{
    // A key only reaches the child window that holds the focus, and one that holds it has come
    // forward: binding it here reaches every child window, however it was shown.
    if (!child || child->property(CloseKeyBound).toBool())
        return;
    child->setProperty(CloseKeyBound, true);
    child->installEventFilter(this);
    const QKeySequence ctrlF4(Qt::CTRL | Qt::Key_F4);
    if (QMenu *menu = child->systemMenu()) {
        for (QAction *action : menu->actions()) {
            if (action->shortcuts().contains(ctrlF4)) {
                QList<QKeySequence> others = action->shortcuts();
                others.removeAll(ctrlF4);
                action->setShortcuts(others);
            }
        }
    }
    auto *closeKey = new QShortcut(ctrlF4, child);
    closeKey->setObjectName(QStringLiteral("CloseKey"));
    closeKey->setContext(Qt::WidgetWithChildrenShortcut);
    connect(closeKey, &QShortcut::activated, child, &QWidget::close);
}

void ChildWindowWays::bringForward(QMdiSubWindow &child)
{
    const QPointer<LaidDown> laidDown = child.isMinimized() ? LaidDown::of(child) : nullptr;
    if (child.isMinimized()) {
        if (laidDown && laidDown->filling)
            child.showMaximized();
        else
            child.showNormal();
    }
    if (QMdiArea *area = child.mdiArea(); area && area->activeSubWindow() != &child)
        area->setActiveSubWindow(&child);
    child.raise();
    if (!laidDown)
        return;
    // Back to the control it left, as a return to it (its text not selected anew).
    if (QWidget *control = laidDown->control; control && control->isVisible() && control->isEnabled())
        control->setFocus(Qt::ActiveWindowFocusReason);
    delete laidDown;
}

bool ChildWindowWays::eventFilter(QObject *watched, QEvent *event)
{
    // Noted as the window is laid down, before it hides what it holds.
    if (auto *child = qobject_cast<QMdiSubWindow *>(watched); child && event->type() == QEvent::WindowStateChange) {
        const Qt::WindowStates before = static_cast<QWindowStateChangeEvent *>(event)->oldState();
        if (child->isMinimized() && !(before & Qt::WindowMinimized)) {
            delete LaidDown::of(*child);
            new LaidDown(*child, before.testFlag(Qt::WindowMaximized));
        }
    }
    // The area chooses the next window as the one in front closes; whether it chose one in
    // sight is judged once it has. A window closed behind it changes nothing.
    if (event->type() == QEvent::Close)
        m_closing = m_area && watched == m_area->activeSubWindow() ? static_cast<QWidget *>(watched) : nullptr;
    if (event->type() == QEvent::Hide && watched == m_closing && !m_checkQueued) {
        m_closing = nullptr;
        m_checkQueued = true;
        QTimer::singleShot(0, this, &ChildWindowWays::giveBackAWindowInSight);
    }
    return QObject::eventFilter(watched, event);
}

void ChildWindowWays::giveBackAWindowInSight()
{
    m_checkQueued = false;
    QMdiSubWindow *active = m_area ? m_area->activeSubWindow() : nullptr;
    if (!active || !active->isMinimized())
        return;
    // The newest in the history that the user can see.
    const QList<QMdiSubWindow *> history = m_area->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto it = history.crbegin(); it != history.crend(); ++it) {
        if ((*it)->isVisible() && !(*it)->isMinimized()) {
            m_area->setActiveSubWindow(*it);
            return;
        }
    }
    // None in sight: none is active, and no key goes to a window laid down.
    m_area->setActiveSubWindow(nullptr);
    if (QWidget *focus = QApplication::focusWidget(); focus && m_area->isAncestorOf(focus))
        focus->clearFocus();
}

} // namespace vantrel
