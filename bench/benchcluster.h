#pragma once

#include "platform/db/connection.h"
#include "platform/db/server.h"

#include <QtCore/QString>
#include <memory>
#include <optional>

namespace vantrel::bench {

// The PostgreSQL cluster that scripts/bench starts, named by VANTREL_BENCH_PG
// ("host:port"), with its database vantrel_bench; nothing when it is not set.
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

// The libpq connection string of that cluster's database.
inline QByteArray benchConnectionInfo(const db::Location &cluster)
{
    return QStringLiteral("host=%1 port=%2 user=vantrel dbname=vantrel_bench")
        .arg(cluster.host)
        .arg(cluster.port)
        .toUtf8();
}

// A fresh database `name` to fill: on SQLite in `folder`, on PostgreSQL on the bench cluster
// (an older one of that name is dropped first).
struct BenchDatabase
{
    std::unique_ptr<db::Server> server;
    std::unique_ptr<db::Connection> connection;
    QString sqliteFile; // SQLite: the database's file, for the raw reads
};

inline BenchDatabase freshBenchDatabase(db::Engine engine, const QString &folder, const QString &name)
{
    db::Location location;
    if (engine == db::Engine::SQLite)
        location.folder = folder;
    else
        location = *benchCluster();
    // Generating a company of a million postings takes longer than a desk's bound.
    location.statementTimeoutSeconds = 0;
    BenchDatabase made;
    made.server = db::Server::connect(location);
    if (made.server->exists(name))
        made.server->drop(name);
    made.server->create(name);
    made.connection = made.server->open(name);
    if (engine == db::Engine::SQLite)
        made.sqliteFile = made.server->sqliteFile(name);
    return made;
}

// `WITH RECURSIVE n(i)` counting from 1 to the first bound value, to make rows in bulk.
inline const QString CountRows
    = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) ");

// SQL for the number `i` written with `width` digits, leading zeros included.
inline QString paddedNumber(db::Engine engine, const QString &i, int width)
{
    return engine == db::Engine::SQLite ? QStringLiteral("substr('000000000' || (%1), -%2)").arg(i).arg(width)
                                        : QStringLiteral("lpad(CAST((%1) AS TEXT), %2, '0')").arg(i).arg(width);
}

} // namespace vantrel::bench
