#pragma once

#include "platform/db/server.h"

#include <QtCore/QString>
#include <functional>
#include <optional>

namespace vantrel::db {
class Connection;
}

namespace vantrel {

// The system database: the company list, the users and their rights.
inline const QString SystemDatabase = QStringLiteral("ZENK");

// The program-wide values set once at start-up (EditionCode, ShortKeyText). Dates need
// no step of their own: every date is parsed and formatted with an explicit format,
// never with the machine's regional settings.
void InitGlobals();

// Makes sure the data folder holds the local settings file, copying the one shipped in
// the program folder on first start, and leaves it readable by its owner only: it holds
// the server's log-in. Gives the file's path; throws std::runtime_error saying what went
// wrong when neither file can be had.
QString prepareLocalSettingsFile(const QString &programFolder, const QString &dataFolder);

// Begins putting the local settings file in place (as startUp does) on a thread of its own,
// so that a first start copies the shipped file while the program connects to the display.
// The next startUp for the same folders waits for it and takes its outcome, its failure
// included; startUp for other folders does the work itself.
void beginLocalSettingsFile(const QString &programFolder, const QString &dataFolder);

// The first DataBaseInfo row of the local settings file. A row without a server name
// counts as no row; a Null user name or password is the empty text.
std::optional<db::ServerInfo> readDataBaseInfo(db::Connection &local);
// Replaces the table's content by the one row `info`, in one unit of work: a failure
// leaves the old row in place.
void writeDataBaseInfo(db::Connection &local, const db::ServerInfo &info);

// The server values of the session (DbServerName, DbUserName, DbPassword), and setting
// them.
db::ServerInfo sessionServerInfo();
void setSessionServerInfo(const db::ServerInfo &info);

// Shows the connection dialog: true when it closed on a connection that works (the
// session's server values are then set), false when the user cancelled.
using AskServer = std::function<bool()>;

// Fills the session's server values from the local connection's DataBaseInfo row, or
// through the dialog when there is none. False when the dialog was cancelled.
bool ReadDataBaseInfo(const AskServer &ask);

enum class ConnectResult {
    Connected,
    Cancelled, // the connection dialog was cancelled
    NoSystemDatabase, // it could not be created
    Failed, // the system tables could not be made
};

// What the connection came to, and when it ends the start the error for the caller to
// show.
struct ConnectOutcome
{
    ConnectResult result = ConnectResult::Connected;
    QString error;
};

// Opens the server (the master connection) and the system database with the session's
// server values, asking through the dialog again while either refuses; creates the
// system database when the server lacks it; creates the system tables it lacks and the
// built-in Admin, whose initial password comes from the local settings file.
ConnectOutcome ConnectServer(const QString &dataFolder, const AskServer &ask);

enum class StartupResult {
    Ready, // the three lasting connections are open
    Cancelled, // the user cancelled the connection dialog: the program ends quietly
    Failed, // the program cannot start: `error` says why
};

struct StartupOutcome
{
    StartupResult result = StartupResult::Ready;
    QString error; // shown with the error icon by the caller, when Failed
};

// The start-up up to the main window: the program-wide values, the local settings file
// (copied to the data folder on first start), the server's log-in, the server and the
// system database. The local, master and system connections stay open in Connections.
// Nothing is shown but the connection dialog.
StartupOutcome startUp(const QString &programFolder, const QString &dataFolder, const AskServer &ask);

// startUp in two steps, so that the main window is made meanwhile. beginStartUp goes as far
// as the server's log-in; on the first start in a data folder whose databases are files, it
// begins making the system database, whole, on a thread of its own. finishStartUp waits for
// that and opens the server and the system database as startUp does (making it there where
// the thread could not). Ready from beginStartUp is to be followed by finishStartUp.
StartupOutcome beginStartUp(const QString &programFolder, const QString &dataFolder, const AskServer &ask);
StartupOutcome finishStartUp();

} // namespace vantrel
