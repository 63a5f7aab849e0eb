#include "platform/db/server.h"

#include "platform/db/files.h"
#include "platform/db/postgresconnection.h"
#include "platform/db/sqliteconnection.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtSql/QSqlDatabase>
#include <cstdio>
#include <sqlite3.h>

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
        m_master = Connection::make(m_location, QString(), Connection::uniqueName(QString()));
        SqliteConnection::addDriver(m_master->connectionName(), QStringLiteral(":memory:"));
        m_master->open();
        return;
    }
    m_master = Connection::make(m_location, QString(), Connection::uniqueName(QString()));
    PostgresConnection::addDriver(m_master->connectionName(), m_location);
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
    std::unique_ptr<Connection> connection = Connection::make(m_location, name, Connection::uniqueName(name));
    if (m_location.engine == Engine::SQLite) {
        Connection::requireDatabaseFile(sqliteFile(name));
        SqliteConnection::addDriver(connection->connectionName(), sqliteFile(name));
    } else {
        QSqlDatabase db
            = QSqlDatabase::cloneDatabase(m_master->connectionName(), connection->connectionName());
        Q_UNUSED(db);
    }
    connection->open();
    return connection;
}

namespace {

// The file a database's name leads to: the file itself, or where its link points.
QString realFile(const QString &file)
{
    const QFileInfo info(file);
    return info.isSymLink() ? QFileInfo(info.symLinkTarget()).absoluteFilePath() : info.absoluteFilePath();
}

// An SQLite handle of our own on a file, closed when it goes.
class RawSqlite
{
public:
    explicit RawSqlite(const QString &file)
    {
        const int opened = sqlite3_open_v2(QFile::encodeName(file).constData(), &m_handle, SQLITE_OPEN_READWRITE,
                                           nullptr);
        if (opened != SQLITE_OK) {
            const QString text = QString::fromUtf8(m_handle ? sqlite3_errmsg(m_handle) : "cannot open");
            sqlite3_close_v2(m_handle);
            throw Error(ErrorKind::Other, QStringLiteral("%1: %2").arg(file, text));
        }
        sqlite3_busy_timeout(m_handle, 2000);
    }
    ~RawSqlite() { sqlite3_close_v2(m_handle); }
    RawSqlite(const RawSqlite &) = delete;
    RawSqlite &operator=(const RawSqlite &) = delete;

    // The first column of the statement's first row, or of nothing the empty text.
    QString run(const char *sql, const QString &file)
    {
        QString first;
        char *error = nullptr;
        const int done = sqlite3_exec(
            m_handle, sql,
            [](void *out, int columns, char **values, char **) {
                auto *text = static_cast<QString *>(out);
                if (columns > 0 && values[0] && text->isNull())
                    *text = QString::fromUtf8(values[0]);
                return 0;
            },
            &first, &error);
        sqlite3_free(error);
        if (done != SQLITE_OK)
            fail(file);
        return first;
    }

private:
    [[noreturn]] void fail(const QString &file)
    {
        const int code = sqlite3_errcode(m_handle);
        const QString text = QString::fromUtf8(sqlite3_errmsg(m_handle));
        if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
            throw Error(ErrorKind::Other,
                        QStringLiteral("The database %1 is open in another program; close it there first.")
                            .arg(QFileInfo(file).completeBaseName()));
        throw Error(ErrorKind::Other, QStringLiteral("%1: %2").arg(file, text));
    }

    sqlite3 *m_handle = nullptr;
};

} // namespace

QString Server::sqliteStagingFile(const QString &database) const
{
    requireValidName(database);
    return realFile(sqliteFile(database)) + QStringLiteral(".restoring");
}

void Server::replaceSqliteFile(const QString &database, const QString &staged)
{
    requireValidName(database);
    if (m_location.engine != Engine::SQLite)
        throw Error(ErrorKind::Other, QStringLiteral("Only an SQLite database is a file."));
    const QString target = realFile(sqliteFile(database));
    if (QFileInfo(staged).absolutePath() != QFileInfo(target).absolutePath())
        throw Error(ErrorKind::Other, QStringLiteral("The file %1 is not beside %2.").arg(staged, target));
    {
        RawSqlite old(target);
        // The journal of the old file is written back into it and removed: a journal left
        // beside the new file would be taken for the new file's own. This needs the file to
        // ourselves, so a program that has it open refuses it here.
        const QString mode = old.run("PRAGMA journal_mode = DELETE", target);
        if (mode.compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0)
            throw Error(ErrorKind::Other,
                        QStringLiteral("The database %1 is open in another program; close it there first.")
                            .arg(database));
        // Nobody opens the old file while it is replaced.
        old.run("BEGIN EXCLUSIVE", target);
        if (!files::replaceFile(staged, target)) {
            old.run("ROLLBACK", target);
            throw Error(ErrorKind::Other, QStringLiteral("The file %1 cannot be replaced.").arg(target));
        }
        old.run("ROLLBACK", target);
    }
}

void Server::replaceSchema(const QString &database, const QString &staging)
{
    requireValidName(database);
    requireValidName(staging);
    if (m_location.engine != Engine::PostgreSQL)
        throw Error(ErrorKind::Other, QStringLiteral("Only a PostgreSQL database is a schema."));
    // Validated identifiers, lower case as PostgreSQL folds unquoted names.
    const QString name = database.toLower();
    const QString old = name + QStringLiteral("_replaced");
    requireValidName(old);
    Transaction swap(*m_master);
    m_master->select(QStringLiteral("SELECT set_config('lock_timeout', '60s', true)"));
    m_master->executeDdl(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(old));
    m_master->executeDdl(QStringLiteral("ALTER SCHEMA %1 RENAME TO %2").arg(name, old));
    m_master->executeDdl(QStringLiteral("ALTER SCHEMA %1 RENAME TO %2").arg(staging.toLower(), name));
    m_master->executeDdl(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(old));
    swap.commit();
}

int Server::endOtherSessions(const QString &database)
{
    requireValidName(database);
    if (m_location.engine != Engine::PostgreSQL)
        return 0;
    return m_master
        ->select(QStringLiteral("SELECT pg_terminate_backend(pid, 5000) FROM pg_stat_activity "
                                "WHERE datname = current_database() AND application_name = ? "
                                "AND pid <> pg_backend_pid()"),
                 { sessionApplicationName(database) })
        .size();
}

} // namespace vantrel::db
