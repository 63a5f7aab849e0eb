#pragma once

#include <QtCore/QString>

namespace vantrel::db {
class Connection;
}

namespace vantrel {

// Writes one row into a company's activity table Log: the log type, CurrentUser,
// `dataContent` (empty unless the caller says what happened, as a failed restore does) and
// the database server's clock; KeyValue stays empty. A "Backup" row goes through
// `connection`, the open company's own. A "Restore" row goes into the Log of the company
// database `databaseName`: through `connection` when that is the company's own connection,
// otherwise through the system connection, which reaches a company that is not open (on
// SQLite its file is attached, so this must not run inside a transaction). Throws
// db::Error when the row cannot be written; the caller's error handling applies.
void WriteLog(db::Connection &connection, const QString &logType, const QString &databaseName,
              const QString &dataContent = QString());

} // namespace vantrel
