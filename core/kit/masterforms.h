#pragma once

#include <QtCore/QString>
#include <functional>

class QWidget;

namespace vantrel {

// Ctrl+N in a field that names a master opens that master's form for a new record. The
// master forms register how they are opened (shown modeless, brought to the front, New
// pressed); the field only knows the form's name.
using MasterFormOpener = std::function<void()>;

// Registers the opener of one of the master forms that Ctrl+N can open ("FrmArea",
// "FrmGeneralLedger", ...). Names outside that set are not registered.
void registerMasterForm(const QString &formName, MasterFormOpener opener);

// Opens the master form `formName` for a new record; any other name, or a form not yet
// registered, does nothing. The calling form and field are accepted for the record's
// sake: the new record does not flow back into the field.
void OpenMasterForNew(const QString &formName, QWidget *callingForm, QWidget *callingField);

} // namespace vantrel
