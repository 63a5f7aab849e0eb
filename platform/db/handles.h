#pragma once

// The engines' own handles behind a connection, for the few routines of this layer that
// speak to the client libraries directly (the bulk copy). Not for use outside platform/db.
class QSqlDatabase;
struct sqlite3;
struct pg_conn;

namespace vantrel::db::detail {

// Null when the driver's handle is not of that engine.
sqlite3 *sqliteHandle(const QSqlDatabase &db);
pg_conn *postgresHandle(const QSqlDatabase &db);

} // namespace vantrel::db::detail
