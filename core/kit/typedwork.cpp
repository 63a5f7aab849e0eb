/*
 * Decides whether a window may drop, replace or save over what the user typed. The baseline knows
 * what changed since the last take(), and the may... methods turn that into a yes or no, asking
 * the user only when needed. Plain windows are guarded by a close filter, dialogs by reject().
 */
#include "core/kit/typedwork.h"

#include "core/entry/messages.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

using namespace Qt::StringLiterals;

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
    // The boxes still name the record shown, so loading it again would only overwrite the typed
    // work.
    if (m_baseline.ignoredAsTaken()) {
        m_baseline.restoreIgnored();
        return false;
    }
    if (askCloseWithoutSaving())
        return true;
    m_baseline.restoreIgnored();
    return false;
}

bool TypedWork::mayWriteShown()
{
    if (!m_baseline.ignoring())
        return true;
    // Read before the restore, after which the boxes would name the record shown in any case.
    const bool namesShown = m_baseline.ignoredAsTaken();
    // A QPointer, so a box deleted while the message is up is skipped.
    const QPointer<QWidget> givenBack = m_baseline.restoreIgnored();
    if (namesShown)
        return true;
    const QStringList key = m_baseline.ignoredTaken();
    showInformation(
        key.isEmpty()
            ? u"No record is shown. Look the record up by its key before saving it."_s
            : u"The record shown is \"%1\", and Ok saves it under that key only, which is shown "
              u"again. To change another record, look that one up first."_s.arg(key.join(u" / "_s)));
    if (givenBack && givenBack->isEnabled())
        givenBack->setFocus(Qt::OtherFocusReason);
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
        // Ignoring the event keeps the window open; returning true stops further filters and the
        // window's own handler.
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace vantrel
