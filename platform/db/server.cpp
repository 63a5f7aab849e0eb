#include "platform/db/server.h"

#include "platform/db/files.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtSql/QSqlDatabase>

namespace vantrel::db {

namespace {

void requireValidName(const QString &database)
{
    if (!isValidDatabaseName(database))
        throw Error(ErrorKind::Other, QStringLiteral("Invalid database name: ") + database);
}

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
    if (looksLikeFolder(name)) {
        location.engine = Engine::SQLite;
        location.folder = name.startsWith(QLatin1Char('~')) ? QDir::homePath() + name.mid(1) : name;
        location.folder = QFileInfo(location.folder).absoluteFilePath();
        return location;
    }
    location.engine = Engine::PostgreSQL;
    QString rest = name;
    const qsizetype slash = rest.indexOf(QLatin1Char('/'));
    if (slash >= 0) {
        location.pgDatabase = rest.mid(slash + 1);
        rest = rest.left(slash);
    }
    const qsizetype colon = rest.lastIndexOf(QLatin1Char(':'));
    if (colon >= 0) {
        bool ok = false;
        const int port = rest.mid(colon + 1).toInt(&ok);
        if (ok)
            location.port = port;
        rest = rest.left(colon);
    }
    location.host = rest;
    location.user = info.userName;
    location.password = info.password;
    return location;
}

Server::Server(Location location)
    : m_location(std::move(location))
{
    if (m_location.engine == Engine::SQLite) {
        if (!files::makePrivateFolder(m_location.folder))
            throw Error(ErrorKind::Connection,
                        QStringLiteral("The folder %1 cannot be created.").arg(m_location.folder));
        m_master.reset(new Connection(m_location, QString(), Connection::uniqueName(QString())));
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_master->connectionName());
        db.setDatabaseName(QStringLiteral(":memory:"));
        m_master->open();
        return;
    }
    m_master.reset(new Connection(m_location, QString(), Connection::uniqueName(QString())));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_master->connectionName());
    // With no user the driver's defaults apply: the operating system's user, through the
    // local socket for "localhost", and the user's password file.
    const bool osAuthentication = m_location.user.isEmpty();
    if (!(osAuthentication && m_location.host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0))
        db.setHostName(m_location.host);
    db.setPort(m_location.port);
    db.setDatabaseName(m_location.pgDatabase);
    if (!osAuthentication) {
        db.setUserName(m_location.user);
        db.setPassword(m_location.password);
    }
    // Keep-alives find a server or network that went away while the desk waits for an
    // answer; the statement time-out (set per session) bounds a server that stays silent.
    db.setConnectOptions(QStringLiteral("connect_timeout=10;application_name=vantrel;keepalives=1;"
                                        "keepalives_idle=30;keepalives_interval=10;keepalives_count=3"));
    m_master->open();
    // Case-insensitive text and the helper functions every query may use.
    Connection &master = *m_master;
    if (master.scalar(QStringLiteral("SELECT count(*) FROM pg_extension WHERE extname = 'citext'")).toInt()
        == 0)
        master.executeDdl(QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext WITH SCHEMA public"));
    if (master
            .scalar(
                QStringLiteral("SELECT count(*) FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
                               "WHERE n.nspname = 'public' AND p.proname = 'isdigits'"))
            .toInt()
        == 0) {
        master.executeDdl(QStringLiteral(
            "CREATE FUNCTION public.isdigits(value text) RETURNS integer LANGUAGE sql IMMUTABLE AS "
            "$$ SELECT CASE WHEN value ~ '^[0-9]+$' THEN 1 ELSE 0 END $$"));
    }
}

Server::~Server() = default;

QString Server::sqliteFile(const QString &database) const
{
    return m_location.folder + QLatin1Char('/') + database.toUpper() + QStringLiteral(".db");
}

bool Server::exists(const QString &database)
{
    return m_master->databaseExists(database);
}

void Server::create(const QString &database, const QString &folder)
{
    requireValidName(database);
    if (exists(database))
        throw Error(ErrorKind::Other, QStringLiteral("Database '%1' already exists.").arg(database));
    if (m_location.engine == Engine::PostgreSQL) {
        // A validated identifier, lower case as PostgreSQL folds unquoted names.
        m_master->executeDdl(QStringLiteral("CREATE SCHEMA ") + database.toLower());
        return;
    }
    const QString file = sqliteFile(database);
    QString target = file;
    if (!folder.isEmpty()
        && QFileInfo(folder).absoluteFilePath() != QFileInfo(m_location.folder).absoluteFilePath()) {
        if (!files::makePrivateFolder(folder))
            throw Error(ErrorKind::Other, QStringLiteral("The folder %1 cannot be created.").arg(folder));
        target = QDir(folder).absoluteFilePath(QFileInfo(file).fileName());
        // Another database's file is never taken over.
        if (QFileInfo::exists(target))
            throw Error(ErrorKind::Other, QStringLiteral("The file %1 already exists.").arg(target));
    }
    // Opening the file creates it; the connection's set-up makes it a WAL database.
    Connection::openSqliteFile(target, true);
    if (target != file && !QFile::link(target, file)) {
        QFile::remove(target);
        throw Error(ErrorKind::Other, QStringLiteral("The file %1 cannot be created.").arg(file));
    }
}

void Server::drop(const QString &database)
{
    requireValidName(database);
    if (m_location.engine == Engine::SQLite) {
        const QString file = sqliteFile(database);
        QStringList files;
        const QFileInfo info(file);
        if (info.isSymLink())
            files.append(info.symLinkTarget());
        files.append(file);
        for (const QString &path : std::as_const(files)) {
            for (const QString &suffix : { QString(), QStringLiteral("-wal"), QStringLiteral("-shm") }) {
                const QFileInfo each(path + suffix);
                if ((each.exists() || each.isSymLink()) && !QFile::remove(path + suffix))
                    throw Error(ErrorKind::Other,
                                QStringLiteral("The file %1 cannot be removed.").arg(path + suffix));
            }
        }
        return;
    }
    m_master->executeDdl(QStringLiteral("DROP SCHEMA IF EXISTS ") + database.toLower()
                         + QStringLiteral(" CASCADE"));
}

std::unique_ptr<Connection> Server::open(const QString &database)
{
    requireValidName(database);
    if (!exists(database))
        throw Error(ErrorKind::Connection, QStringLiteral("Database '%1' does not exist.").arg(database));
    const QString name = database.toUpper();
    std::unique_ptr<Connection> connection(new Connection(m_location, name, Connection::uniqueName(name)));
    if (m_location.engine == Engine::SQLite) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection->connectionName());
        db.setDatabaseName(sqliteFile(name));
    } else {
        QSqlDatabase db
            = QSqlDatabase::cloneDatabase(m_master->connectionName(), connection->connectionName());
        Q_UNUSED(db);
    }
    connection->open();
    return connection;
}

} // namespace vantrel::db
