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

// Whether SQLite's failure `code` on `handle` was a write the disk had no room for: its own
// "disk is full", or a write the system refused for want of room (a full disk, a quota, a
// limit on a file's size), which SQLite reports as an error of the disk.
bool sqliteHadNoRoom(sqlite3 *handle, int code);

} // namespace vantrel::db::detail
