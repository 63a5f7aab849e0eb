#pragma once

#include "masters/master.h"

#include <QtCore/QList>
#include <QtCore/QStringView>

namespace vantrel::masters {

// Every master kept by the one master entry form, by form name.
const QList<Master> &catalogue();

// The master of form `form` ("FrmArea"); nullptr when none is described.
const Master *findMaster(QStringView form);

} // namespace vantrel::masters
