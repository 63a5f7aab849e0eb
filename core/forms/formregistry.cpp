#include "core/forms/formregistry.h"

#include "core/forms/childwindows.h"
#include "core/kit/closingasks.h"
#include "core/kit/modal.h"

#include <QtWidgets/QDialog>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>

namespace vantrel {

FormRegistry &FormRegistry::instance()
{
    static FormRegistry registry;
    return registry;
}

void FormRegistry::add(const QString &name, Factory factory)
{
    m_factories.insert(name, std::move(factory));
}

bool FormRegistry::contains(const QString &name) const
{
    return m_factories.contains(name);
}

void FormRegistry::setMdiArea(QMdiArea *area)
{
    m_area = area;
    ChildWindowWays::serve(area);
}

QWidget *FormRegistry::create(const QString &name, QWidget *parent) const
{
    const auto it = m_factories.constFind(name);
    if (it == m_factories.constEnd())
        return nullptr;
    QWidget *form = (*it)(parent);
    if (form && form->objectName().isEmpty())
        form->setObjectName(name);
    return form;
}

QWidget *FormRegistry::instanceOf(const QString &name) const
{
    return m_instances.value(name).data();
}

QWidget *FormRegistry::show(const QString &name, ShowMode mode, const QString &openFor)
{
    QWidget *owner = m_area ? m_area->window() : nullptr;
    if (mode == ShowMode::ModalNew) {
        std::unique_ptr<QWidget> form(create(name, owner));
        if (!form)
            return nullptr;
        form->setProperty("OpenFor", openFor);
        if (auto *dialog = qobject_cast<QDialog *>(form.get()))
            runModal(*dialog);
        // A report form that opened a report window was handed to that window, which
        // keeps it until the window closes.
        if (form->parent() != owner)
            (void)form.release();
        return nullptr;
    }

    QWidget *form = instanceOf(name);
    if (!form) {
        form = create(name, mode == ShowMode::Child ? nullptr : owner);
        if (!form)
            return nullptr;
        m_instances.insert(name, form);
        if (mode == ShowMode::Child && m_area) {
            form->setAttribute(Qt::WA_DeleteOnClose);
            QMdiSubWindow *sub = m_area->addSubWindow(form);
            sub->setAttribute(Qt::WA_DeleteOnClose);
        }
    }
    form->setProperty("OpenFor", openFor);
    if (mode == ShowMode::Child) {
        QWidget *frame = form->parentWidget() ? form->parentWidget() : form;
        auto *sub = qobject_cast<QMdiSubWindow *>(frame);
        // A form laid down as an icon is brought back as it was before, its window first.
        if (!sub || !sub->isMinimized()) {
            frame->show();
            form->show();
        }
        if (sub && m_area)
            ChildWindowWays::bringForward(*sub);
        else
            frame->raise();
        return form;
    }
    if (auto *dialog = qobject_cast<QDialog *>(form))
        runModal(*dialog);
    return form;
}

bool FormRegistry::closeChildForms()
{
    if (!m_area)
        return true;
    // The forms that would ask go first, each brought to the front: the user's No keeps it
    // and every form not yet asked, the untouched ones included, as they were.
    const QList<QMdiSubWindow *> backToFront = m_area->subWindowList(QMdiArea::StackingOrder);
    QList<QPointer<QMdiSubWindow>> frontToBack(backToFront.crbegin(), backToFront.crend());
    for (const QPointer<QMdiSubWindow> &sub : frontToBack) {
        if (!sub || !sub->widget() || !closingWouldAsk(*sub->widget()))
            continue;
        ChildWindowWays::bringForward(*sub);
        if (!sub->close())
            return false;
    }
    m_area->closeAllSubWindows();
    return m_area->subWindowList().isEmpty();
}

} // namespace vantrel
