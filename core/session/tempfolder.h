#pragma once

#include <QtCore/QString>

namespace vantrel {

// The user's temporary folder with its closing separator, or the empty text when the
// system gives none.
QString GetTempFolder();

} // namespace vantrel
