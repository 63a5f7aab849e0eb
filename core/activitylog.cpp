#include "core/activitylog.h"

#include "core/session.h"
#include "platform/db/connection.h"

namespace vantrel {

void WriteLog(db::Connection &connection, const QString &logType, const QString &databaseName)
{
    const QString table = logType == QLatin1String("Restore")
        ? connection.qualified(databaseName, QStringLiteral("Log"))
        : QStringLiteral("Log");
    // The server's wall clock, in the desk's own zone as every stored date-time is.
    const QString now = connection.engine() == db::Engine::SQLite
        ? QStringLiteral("datetime('now','localtime')")
        : QStringLiteral("LOCALTIMESTAMP");
    connection.execute(
        QStringLiteral("INSERT INTO ") + table
            + QStringLiteral(" (LogType, UserName, DataContent, CreateDate) VALUES (?, ?, '', ") + now
            + QLatin1Char(')'),
        { logType, session().CurrentUser });
}

} // namespace vantrel
