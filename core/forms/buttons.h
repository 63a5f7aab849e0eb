#pragma once

#include "button/testbutton.h"

#include <QtCore/QString>

class QWidget;

namespace vantrel {

// The one place where a form's command buttons are made (OK, Cancel, the toolbar, the
// "..." list buttons): every one is the program's own command button. `caption` may
// hold an access key ("&Ok"). A focused button is pressed by Enter and by Space.
pressel::TestButton *makeButton(QWidget *parent, const QString &objectName, const QString &caption);

} // namespace vantrel
