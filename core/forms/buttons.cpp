/*
 * Builds a command button as a child of `parent`, which deletes it; layout and connections stay
 * with the caller.
 */
#include "core/forms/buttons.h"

namespace vantrel {

pressel::TestButton *makeButton(QWidget *parent, const QString &objectName, const QString &caption)
{
    auto *button = new pressel::TestButton(parent);
    button->setObjectName(objectName);
    button->setCaption(caption);
    return button;
}

} // namespace vantrel
