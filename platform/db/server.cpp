/*
 * Turns a server description into a location, makes the engine's server for it, and runs the
 * checks that come before every database operation. Callers go from locate() to connect(), which
 * opens the master connection; the public methods then validate names and hand over to the
 * engine's virtual methods, which may so rely on a valid name. Existence is asked through the
 * master connection, so nothing here works before start() has run.
 */
#include "platform/db/server.h"

#include "platform/db/postgresserver.h"
#include "platform/db/sqliteserver.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace vantrel::db {

namespace {

bool looksLikeFolder(const QString &name)
{
    return name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('~'))
        || name.startsWith(QLatin1Char('.'));
}

} // namespace

Location Server::locate(const ServerInfo &info, const QString &dataFolder)
{
    Location location;
    const QString name = info.serverName.trimmed();
    if (name.isEmpty() || name.compare(QLatin1String("(local)"), Qt::CaseInsensitive) == 0) {
        location.engine = Engine::SQLite;
        location.folder = dataFolder;
        return location;
    }
    // Tested before the host form, which also uses a slash: "/srv/books" is a folder, "srv/books"
    // is database "books" on host "srv".
    if (looksLikeFolder(name)) {
        location.engine = Engine::SQLite;
        // Only the tilde is cut off, so "~/books" becomes the home folder followed by "/books".
        location.folder = name.startsWith(QLatin1Char('~')) ? QDir::homePath() + name.mid(1) : name;
        // A relative path is resolved against the working directory now, so a later change of that
        // directory does not move the location.
        location.folder = QFileInfo(location.folder).absoluteFilePath();
        return location;
    }
    location.engine = Engine::PostgreSQL;
    QString rest = name;
    // The database part comes off before the port is looked for, so a colon in it is not taken for
    // the port's. "db1:5433/books" gives database "books", then port 5433, then host "db1".
    const qsizetype slash = rest.indexOf(QLatin1Char('/'));
    if (slash >= 0) {
        location.pgDatabase = rest.mid(slash + 1);
        rest = rest.left(slash);
    }
    const qsizetype colon = rest.lastIndexOf(QLatin1Char(':'));
    if (colon >= 0) {
        bool ok = false;
        const int port = rest.mid(colon + 1).toInt(&ok);
        // Text that is no number leaves the location's default port.
        if (ok)
            location.port = port;
        rest = rest.left(colon);
    }
    location.host = rest;
    location.user = info.userName;
    location.password = info.password;
    return location;
}

std::unique_ptr<Server> Server::connect(Location location)
{
    std::unique_ptr<Server> server;
    if (location.engine == Engine::SQLite)
        server = std::make_unique<SqliteServer>(std::move(location));
    else
        server = std::make_unique<PostgresServer>(std::move(location));
    // Runs once the object is complete: it calls virtual methods, which from the base constructor
    // would not reach the engine's class.
    server->start();
    return server;
}

Server::Server(Location location)
    : m_location(std::move(location))
{ }

Server::~Server() = default;

void Server::requireValidName(const QString &database)
{
    if (!isValidDatabaseName(database))
        throw Error(ErrorKind::Other, QStringLiteral("Invalid database name: ") + database);
}

Error Server::claimRefused(const QString &database)
{
    return Error(ErrorKind::Other,
                 QStringLiteral("Another desk is making or restoring %1 at this moment; try again when it is done.")
                     .arg(database));
}

std::unique_ptr<Connection> Server::openSession()
{
    std::unique_ptr<Connection> session = Connection::make(m_location, QString(), Connection::uniqueName(QString()));
    // The driver must know the connection's name before open() uses it.
    addMasterDriver(session->connectionName());
    session->open();
    return session;
}

void Server::start()
{
    // Set before prepare(), whose engine part may then use the master connection.
    m_master = openSession();
    prepare();
}

bool Server::exists(const QString &database)
{
    return m_master->databaseExists(database);
}

void Server::create(const QString &database, const QString &folder, const FirstContent &content)
{
    requireValidName(database);
    if (exists(database))
        throw Error(ErrorKind::Other, QStringLiteral("Database '%1' already exists.").arg(database));
    makeDatabase(database, folder, content);
}

// Existence is not asked here, so removeDatabase() must cope with a name that has no database.
void Server::drop(const QString &database)
{
    requireValidName(database);
    removeDatabase(database);
}

void Server::requireExisting(const QString &database)
{
    requireValidName(database);
    if (!exists(database))
        throw Error(ErrorKind::Connection, QStringLiteral("Database '%1' does not exist.").arg(database));
}

std::unique_ptr<Connection> Server::openToRead(const QString &database)
{
    requireExisting(database);
    return openReading(database.toUpper());
}

std::unique_ptr<Connection> Server::openReading(const QString &database)
{
    return open(database);
}

std::unique_ptr<Connection> Server::open(const QString &database)
{
    requireExisting(database);
    // One spelling for driver and connection: "Books" and "books" both open as "BOOKS".
    const QString name = database.toUpper();
    std::unique_ptr<Connection> connection = Connection::make(m_location, name, Connection::uniqueName(name));
    addDatabaseDriver(connection->connectionName(), name);
    connection->open();
    return connection;
}

QString Server::replacementOf(const QString &database) const
{
    requireValidName(database);
    return replacementPlace(database);
}

void Server::replace(const QString &database, const QString &staged, const QString &keepReplacedAs)
{
    requireValidName(database);
    // Everything is refused before putInPlace() changes anything; exists() is only asked on
    // PostgreSQL, as the engine test comes first.
    if (!keepReplacedAs.isEmpty()) {
        requireValidName(keepReplacedAs);
        if (engine() != Engine::PostgreSQL || exists(keepReplacedAs))
            throw Error(ErrorKind::Other, QStringLiteral("The books of %1 cannot be kept as %2.").arg(database, keepReplacedAs));
    }
    putInPlace(database, staged, keepReplacedAs);
}

void Server::discardReplacement(const QString &database) noexcept
{
    try {
        requireValidName(database);
        removeReplacement(database);
    } catch (const std::exception &) {
        // A leftover goes with the next replacement.
    }
}

QStringList Server::databases()
{
    QStringList names;
    for (const QString &name : databaseNames()) {
        // Names that could not be passed back to open() or drop() are left out.
        if (isValidDatabaseName(name))
            names.append(name.toUpper());
    }
    // Sorted after the change to upper case, since the comparison heeds case and would put "B"
    // before "a".
    names.sort();
    return names;
}

std::unique_ptr<Server::Claim> Server::claim(const QString &database)
{
    requireValidName(database);
    return claimDatabase(database);
}

bool Server::dropUnused(const QString &database)
{
    requireValidName(database);
    // A missing database gives false without the engine being asked.
    return exists(database) && removeIfUnused(database);
}

void Server::removeAbandonedWork() noexcept
{
    try {
        removeAbandoned();
    } catch (const std::exception &) {
        // Left for the next start.
    }
}

int Server::endOtherSessions(const QString &database)
{
    requireValidName(database);
    return endSessions(database);
}

} // namespace vantrel::db
