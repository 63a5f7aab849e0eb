#include "core/forms/buttons.h"

#include <QtWidgets/QPushButton>

namespace vantrel {

QAbstractButton *makeButton(QWidget *parent, const QString &objectName, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(objectName);
    // Enter presses the focused button on every form, not only in dialogs.
    button->setAutoDefault(true);
    return button;
}

} // namespace vantrel
