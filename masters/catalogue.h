#pragma once

#include "masters/master.h"

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtCore/QStringView>

namespace vantrel::masters {

// Completes the description of a master from its kind (columns, picker) and the layout
// (the widths of its boxes where the description gives none), with the messages of its
// name and kind of key.
Master described(Master m);

// Every master kept by the one master entry form, by form name.
const QList<Master> &catalogue();

// The form names of the catalogue's masters, in its order, known without describing them
// (which reads the whole layout of a company's tables).
QStringList catalogueForms();

// The master of form `form` ("FrmArea"); nullptr when none is described.
const Master *findMaster(QStringView form);

} // namespace vantrel::masters
