#pragma once

#include "platform/db/engine.h"

#include <QtCore/QString>

namespace vantrel {

// The SQL expression of the database server's wall clock, in the desk's own zone as every
// stored date-time is.
inline QString serverNowSql(db::Engine engine)
{
    return engine == db::Engine::SQLite ? QStringLiteral("datetime('now','localtime')")
                                        : QStringLiteral("LOCALTIMESTAMP");
}

} // namespace vantrel
