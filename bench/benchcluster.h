#pragma once

#include "platform/db/connection.h"

#include <QtCore/QString>
#include <optional>

namespace vantrel::bench {

// The PostgreSQL cluster of a benchmark run, from VANTREL_BENCH_PG=host:port (scripts/bench);
// nothing when it is not set.
inline std::optional<db::Location> benchCluster()
{
    const QString address = qEnvironmentVariable("VANTREL_BENCH_PG");
    const qsizetype colon = address.lastIndexOf(QLatin1Char(':'));
    if (colon <= 0)
        return std::nullopt;
    db::Location l;
    l.engine = db::Engine::PostgreSQL;
    l.host = address.left(colon);
    l.port = address.mid(colon + 1).toInt();
    l.user = QStringLiteral("vantrel");
    l.pgDatabase = QStringLiteral("vantrel_bench");
    return l;
}

} // namespace vantrel::bench
