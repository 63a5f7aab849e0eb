/*
 * Makes command buttons, singly or as an OK and Cancel pair in a row.
 */
#include "core/kit/buttons.h"

#include <QtWidgets/QHBoxLayout>

namespace vantrel {

pressel::TestButton *makeButton(QWidget *parent, const QString &objectName, const QString &caption)
{
    auto *button = new pressel::TestButton(parent);
    button->setObjectName(objectName);
    button->setCaption(caption);
    return button;
}

OkCancel makeOkCancel(QWidget *parent)
{
    // The row is made without a parent: the caller must put it into a layout, or nothing deletes
    // it.
    OkCancel buttons { makeButton(parent, QStringLiteral("Cmdok"), QStringLiteral("&Ok")),
                       makeButton(parent, QStringLiteral("CmdCancel"), QStringLiteral("&Cancel")),
                       new QHBoxLayout };
    buttons.row->addStretch();
    buttons.row->addWidget(buttons.ok);
    buttons.row->addWidget(buttons.cancel);
    return buttons;
}

} // namespace vantrel
