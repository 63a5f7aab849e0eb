#include "core/kit/typedwork.h"

#include "core/entry/messages.h"

#include <QtCore/QEvent>
#include <QtWidgets/QWidget>

namespace vantrel {

TypedWork::TypedWork(QWidget &window)
    : QObject(&window)
    , m_window(window)
    , m_baseline(window)
{ }

void TypedWork::guardClose()
{
    m_window.installEventFilter(this);
}

bool TypedWork::holdsTypedWork() const
{
    return (m_openTyped && m_openTyped()) || m_baseline.changed();
}

bool TypedWork::asksBeforeClosing() const
{
    return (!m_counts || m_counts()) && holdsTypedWork();
}

bool TypedWork::mayClose()
{
    return !asksBeforeClosing() || askCloseWithoutSaving();
}

bool TypedWork::mayShowLookedUp()
{
    if (!asksBeforeClosing())
        return true;
    if (m_baseline.ignoredAsTaken())
        return false;
    if (askCloseWithoutSaving())
        return true;
    m_baseline.restoreIgnored();
    return false;
}

TypedDialog::TypedDialog(QWidget *parent)
    : QDialog(parent)
    , m_typed(new TypedWork(*this))
{ }

void TypedDialog::reject()
{
    if (m_typed->mayClose())
        QDialog::reject();
}

bool TypedWork::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_window && event->type() == QEvent::Close && !mayClose()) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace vantrel
