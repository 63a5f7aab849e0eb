#pragma once

#include <QtCore/QString>

class QAbstractButton;
class QWidget;

namespace vantrel {

// The one place where a form's command buttons are made (OK, Cancel, the toolbar, the
// "..." list buttons), so that every form gets the program's own command button.
// `caption` may hold an access key ("&Ok"). A focused button is pressed by Enter and by
// Space.
QAbstractButton *makeButton(QWidget *parent, const QString &objectName, const QString &caption);

} // namespace vantrel
