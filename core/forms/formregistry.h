#pragma once

#include "core/session/menus.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <functional>

class QMdiArea;
class QWidget;

namespace vantrel {

// Every form is created by its name ("FrmArea", "FrmSalesInvoice", "RptLedgerStatement").
// Each subsystem registers the factories of its forms once at start-up; the menus, Ctrl+N
// and the forms that open other forms then ask for them by name. A form that serves several
// entries reads its "OpenFor" property, which is set before the form is shown.
class FormRegistry
{
public:
    using Factory = std::function<QWidget *(QWidget *parent)>;

    static FormRegistry &instance();

    void add(const QString &name, Factory factory);
    bool contains(const QString &name) const;

    // The main window's area for child forms; the owner of modal ones. Its child windows,
    // forms or not, take the ways out of core/forms/childwindows.h: Ctrl+F4, and the keys
    // given back to the window the user was in before one closes.
    void setMdiArea(QMdiArea *area);

    // Shows `name` in `mode` with `openFor` set first:
    //   Child     the single instance inside the main window, brought forward when open
    //   Modal     the single instance as a dialog
    //   ModalNew  a fresh instance as a dialog, discarded when closed (a report form that
    //             handed itself to its report window lives on there)
    // Gives the form (null for ModalNew, which is gone when this returns, or when the name is
    // not registered).
    QWidget *show(const QString &name, ShowMode mode, const QString &openFor = {});

    // The open single instance of `name`, if any.
    QWidget *instanceOf(const QString &name) const;

    // Closes every open child form, as the program ends, a company is closed or another
    // opened, or the user logs off: a form loaded from one company must never save into
    // another. The forms holding typed work ask first, one by one in front; a No stops
    // there and gives false, every form still open as it was.
    bool closeChildForms();

private:
    QWidget *create(const QString &name, QWidget *parent) const;

    QHash<QString, Factory> m_factories;
    QHash<QString, QPointer<QWidget>> m_instances;
    QPointer<QMdiArea> m_area;
};

} // namespace vantrel
