#pragma once

#include <QtCore/qglobal.h>

// Symbols of the control library: exported while the library itself is built, imported by
// the programs that load it.
#if defined(PRESSEL_LIBRARY)
#define PRESSEL_EXPORT Q_DECL_EXPORT
#else
#define PRESSEL_EXPORT Q_DECL_IMPORT
#endif
