#pragma once

#include <QtCore/QString>

namespace vantrel::db {
class Connection;
}

namespace vantrel {

// Writes one row into a company's activity table Log: the log type, CurrentUser, an empty
// DataContent and the database server's clock; KeyValue stays empty. A "Backup" row goes
// through `connection`, the open company's own. A "Restore" row goes through the system
// connection into the Log of the company database `databaseName`, which may not be open
// (on SQLite its file is attached, so this must not run inside a transaction). Throws
// db::Error when the row cannot be written; the caller's error handling applies.
void WriteLog(db::Connection &connection, const QString &logType, const QString &databaseName);

} // namespace vantrel
