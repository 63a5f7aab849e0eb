#pragma once

#include "button/testbutton.h"

#include <QtCore/QString>

class QHBoxLayout;
class QWidget;

namespace vantrel {

// The one place where a form's command buttons are made (OK, Cancel, the toolbar, the
// "..." list buttons): every one is the program's own command button. `caption` may
// hold an access key ("&Ok"). A focused button is pressed by Enter and by Space.
pressel::TestButton *makeButton(QWidget *parent, const QString &objectName, const QString &caption);

// A dialog's `Cmdok` "&Ok" and `CmdCancel` "&Cancel", side by side at the right of `row`.
struct OkCancel
{
    pressel::TestButton *ok;
    pressel::TestButton *cancel;
    QHBoxLayout *row;
};
OkCancel makeOkCancel(QWidget *parent);

} // namespace vantrel
