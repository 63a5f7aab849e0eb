/*
 * Composes and runs a single INSERT, first deciding whose Log receives the row.
 */
#include "core/session/activitylog.h"

#include "core/session/session.h"
#include "platform/db/connection.h"

namespace vantrel {

void WriteLog(db::Connection &connection, const QString &logType, const QString &databaseName,
              const QString &dataContent)
{
    // Case is ignored: restoring "ABC" over a connection to "abc" writes to the plain Log.
    const bool elsewhere = logType == QLatin1String("Restore")
        && connection.databaseName().compare(databaseName, Qt::CaseInsensitive) != 0;
    const QString table
        = elsewhere ? connection.qualified(databaseName, QStringLiteral("Log")) : QStringLiteral("Log");
    // Spliced in as SQL text for the database to evaluate, whereas the other three values are
    // bound.
    const QString now = connection.serverNow();
    connection.execute(QStringLiteral("INSERT INTO ") + table
                           + QStringLiteral(" (LogType, UserName, DataContent, CreateDate) VALUES (?, ?, ?, ")
                           + now + QLatin1Char(')'),
                       { logType, session().CurrentUser, dataContent.isNull() ? QStringLiteral("") : dataContent });
}

} // namespace vantrel
