#include "platform/db/sqliteserver.h"

#include "platform/db/files.h"
#include "platform/db/openfiles.h"
#include "platform/db/sqliteconnection.h"
#include "platform/db/workfile.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantrel::db {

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
        if (isLogMemoryRefused(sqlite3_extended_errcode(m_handle)))
            throw Error(ErrorKind::DiskKeepsNoBooks, diskKeepsNoBooksText());
        const int primary = code & 0xff;
        throw Error(primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ? ErrorKind::Damaged : ErrorKind::Other,
                    QStringLiteral("%1: %2").arg(file, text));
    }

    sqlite3 *m_handle = nullptr;
};

} // namespace

void Connection::makeWriteAheadFile(const QString &path)
{
    RawSqlite file(path);
    file.run("PRAGMA synchronous = OFF", path);
    const QString mode = file.run("PRAGMA journal_mode = WAL", path);
    if (mode.compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
        throw Error(ErrorKind::Other, QStringLiteral("%1: the write-ahead log cannot be set.").arg(path));
}

QString Server::sqliteFile(const QString &database) const
{
    return SqliteConnection::databaseFile(m_location.folder, database);
}

SqliteServer::SqliteServer(Location location)
    : Server(std::move(location))
{
    if (!files::makePrivateFolder(m_location.folder))
        throw Error(ErrorKind::Connection, QStringLiteral("The folder %1 cannot be created.").arg(m_location.folder));
    // Its databases are the program's own, open or not, for as long as the program runs.
    addDatabaseFolder(m_location.folder);
}

void SqliteServer::addMasterDriver(const QString &connectionName)
{
    SqliteConnection::addDriver(connectionName, QStringLiteral(":memory:"));
}

namespace {

// The leftovers, in `folder`, of database files that programs now gone were making or
// preparing to put in place (killed part-way): named "<file>.<process>.partial" or
// "<file>.<process>.restoring", with their journals; only those of `file` when it is given.
// A replacement named without its process was left by an earlier release, which never
// left one behind on purpose.
void removeAbandonedFiles(const QDir &folder, const QString &file = {})
{
    static const QRegularExpression abandoned(QRegularExpression::anchoredPattern(
        QStringLiteral("(.+\\.db)\\.(?:([0-9]+)\\.)?(partial|restoring)(?:-journal|-wal|-shm)?")));
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch match = abandoned.match(name);
        if (!match.hasMatch() || (!file.isEmpty() && match.captured(1) != file))
            continue;
        const bool ended = match.captured(2).isEmpty() ? match.captured(3) == QLatin1String("restoring")
                                                       : files::processEnded(match.captured(2).toLongLong());
        if (ended)
            files::removeOwnFile(folder.filePath(name));
    }
}

// Gives the whole database file `partial` the name `target` where no file has it: in its own
// folder by rename; in a folder a user named, which others may write, its bytes copied into a work
// file there through its descriptor (files::WorkFile), which is then renamed.
void placeWhole(const QString &partial, const QString &target)
{
    if (QFileInfo(partial).absolutePath() == QFileInfo(target).absolutePath()) {
        if (files::placeNewFile(partial, target))
            return;
    } else {
        files::WorkFile work(files::folderOf(target));
        if (!work.isOpen())
            throw Error(ErrorKind::Other,
                        work.refusal().isEmpty() ? files::notWrittenText(target, errno) : work.refusal());
        if (const QString failed = files::copyInto(partial, work.descriptor(), target); !failed.isEmpty())
            throw Error(ErrorKind::Other, failed);
        errno = 0;
        if (work.placeNewAt(target))
            return;
        if (errno != EEXIST)
            throw Error(ErrorKind::Other, files::notWrittenText(target, errno));
    }
    if (QFileInfo::exists(target))
        throw Error(ErrorKind::Other, QStringLiteral("The file %1 already exists.").arg(target));
    throw Error(ErrorKind::Other, QStringLiteral("The file %1 cannot be created.").arg(target));
}

// Makes the database file `target` whole: written by SQLite in the server's own folder `own` under
// a name of this process's own, never by name in a folder a user named, in rollback-journal form
// with no flush per commit, turned to the write-ahead log, flushed once and given its name only
// where no file has it.
void makeWhole(const QString &target, const QString &own, const Server::FirstContent &content)
{
    removeAbandonedFiles(QFileInfo(target).dir(), QFileInfo(target).fileName());
    const QString partial = QDir(own).absoluteFilePath(QFileInfo(target).fileName())
        + QStringLiteral(".%1.partial").arg(::getpid());
    if (QFileInfo(partial).absolutePath() != QFileInfo(target).absolutePath())
        removeAbandonedFiles(QDir(own), QFileInfo(target).fileName());
    files::removeUnfinishedDatabase(partial);
    try {
        {
            const std::unique_ptr<Connection> made = Connection::openSqliteFileToMake(partial, true);
            if (content)
                content(*made);
        }
        Connection::makeWriteAheadFile(partial);
        placeWhole(partial, target);
    } catch (...) {
        files::removeUnfinishedDatabase(partial);
        throw;
    }
    files::removeUnfinishedDatabase(partial);
}

} // namespace

void SqliteServer::makeDatabase(const QString &database, const QString &folder, const FirstContent &content)
{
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
    makeWhole(target, m_location.folder, content);
    if (target != file && !QFile::link(target, file)) {
        QFile::remove(target);
        throw Error(ErrorKind::Other, QStringLiteral("The file %1 cannot be created.").arg(file));
    }
}

void SqliteServer::removeDatabase(const QString &database)
{
    const QString file = sqliteFile(database);
    QStringList files;
    const QFileInfo info(file);
    if (info.isSymLink())
        files.append(info.symLinkTarget());
    files.append(file);
    for (const QString &path : std::as_const(files)) {
        for (const QString &suffix : { QString(), QStringLiteral("-wal"), QStringLiteral("-shm") }) {
            const QFileInfo each(path + suffix);
            if ((each.exists() || each.isSymLink()) && !files::removeOwnFile(path + suffix))
                throw Error(ErrorKind::Other, QStringLiteral("The file %1 cannot be removed.").arg(path + suffix));
        }
    }
}

void SqliteServer::addDatabaseDriver(const QString &connectionName, const QString &database)
{
    const QString file = sqliteFile(database);
    SqliteConnection::requireDatabaseFile(file);
    SqliteConnection::addDriver(connectionName, file);
}

std::unique_ptr<Connection> SqliteServer::openReading(const QString &database)
{
    return Connection::openSqliteFileReadOnly(sqliteFile(database));
}

QString SqliteServer::replacementPlace(const QString &database) const
{
    // Named by its process, so that a start finds it left over once that process is gone.
    return realFile(sqliteFile(database)) + QStringLiteral(".%1.restoring").arg(::getpid());
}

void SqliteServer::putInPlace(const QString &database, const QString &staged, const QString &)
{
    const QString target = realFile(sqliteFile(database));
    if (QFileInfo(staged).absolutePath() != QFileInfo(target).absolutePath())
        throw Error(ErrorKind::Other, QStringLiteral("The file %1 is not beside %2.").arg(staged, target));
    RawSqlite old(target);
    // The journal of the old file is written back into it and removed: a journal left
    // beside the new file would be taken for the new file's own. This needs the file to
    // ourselves, so a program that has it open refuses it here.
    QString mode;
    try {
        mode = old.run("PRAGMA journal_mode = DELETE", target);
    } catch (const Error &error) {
        if (error.kind() != ErrorKind::Damaged)
            throw;
        // A file SQLite cannot read at all (cut short, pages zeroed) cannot take its journal
        // back: the journals go first, so that none is taken for the new file's own.
        for (const QString &journal : { QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal") }) {
            if (QFileInfo::exists(target + journal) && !files::removeOwnFile(target + journal))
                throw Error(ErrorKind::Other, QStringLiteral("The file %1 cannot be removed.").arg(target + journal));
        }
        if (!files::replaceFile(staged, target))
            throw Error(ErrorKind::Other, QStringLiteral("The file %1 cannot be replaced.").arg(target));
        return;
    }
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

void SqliteServer::removeReplacement(const QString &database)
{
    files::removeUnfinishedDatabase(replacementPlace(database));
}

int SqliteServer::endSessions(const QString &)
{
    return 0;
}

QStringList SqliteServer::databaseNames()
{
    QStringList names;
    const QDir folder(m_location.folder);
    for (const QString &name : folder.entryList({ QStringLiteral("*.db") }, QDir::Files | QDir::System))
        names.append(name.chopped(3));
    return names;
}

namespace {

// A claim: the lock on the claim file, held by its open file as long as it is open. The
// system lets it go when the program ends, however it ends; a child process never gets it.
class SqliteClaim final : public Server::Claim
{
public:
    explicit SqliteClaim(int descriptor)
        : m_descriptor(descriptor)
    { }
    ~SqliteClaim() override { ::close(m_descriptor); }
    SqliteClaim(const SqliteClaim &) = delete;
    SqliteClaim &operator=(const SqliteClaim &) = delete;

private:
    int m_descriptor;
};

} // namespace

QString claimsFile(const QString &folder, const QString &database, const QString &suffix)
{
    return QDir(folder).filePath(QStringLiteral("Claims/") + database.toUpper() + suffix);
}

int openClaimsFile(const QString &file)
{
    // A folder of the program's own: another user's at its name is refused, never used.
    if (const QString refused = files::makeOwnFolder(QFileInfo(file).absolutePath()); !refused.isEmpty())
        throw Error(ErrorKind::Other, refused);
    const int descriptor = ::open(QFile::encodeName(file).constData(),
                                  O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (descriptor < 0)
        throw Error(ErrorKind::Other, QStringLiteral("The file %1 cannot be written.").arg(file));
    struct stat info {};
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(descriptor);
        throw Error(ErrorKind::Other, QStringLiteral("The file %1 cannot be written: it is no plain file.").arg(file));
    }
    return descriptor;
}

QString SqliteServer::claimFile(const QString &database) const
{
    return claimsFile(m_location.folder, database);
}

std::unique_ptr<Server::Claim> SqliteServer::claimDatabase(const QString &database)
{
    const QString file = claimFile(database);
    const int descriptor = openClaimsFile(file);
    int locked;
    do
        locked = ::flock(descriptor, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const int why = errno;
        ::close(descriptor);
        if (why == EWOULDBLOCK)
            throw claimRefused(database);
        throw Error(ErrorKind::Other, QStringLiteral("The file %1 cannot be locked.").arg(file));
    }
    return std::make_unique<SqliteClaim>(descriptor);
}

bool SqliteServer::removeIfUnused(const QString &database)
{
    const QString file = realFile(sqliteFile(database));
    try {
        // Held while it goes: a database another program makes or restores is not unused.
        const std::unique_ptr<Claim> claimed = claimDatabase(database);
        RawSqlite raw(file);
        // Leaving the write-ahead log takes the file to itself: any other connection to it,
        // of this program or another, refuses it.
        const QString mode = raw.run("PRAGMA journal_mode = DELETE", file);
        if (mode.compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0)
            return false;
        // Nobody opens it while it goes.
        raw.run("BEGIN EXCLUSIVE", file);
        removeDatabase(database);
    } catch (const Error &) {
        return false;
    }
    return true;
}

void SqliteServer::removeAbandoned()
{
    // Beside the server's folder, wherever the links of its databases lead.
    QSet<QString> folders { QDir(m_location.folder).absolutePath() };
    const QDir folder(m_location.folder);
    for (const QFileInfo &link : folder.entryInfoList({ QStringLiteral("*.db") }, QDir::Files | QDir::System)) {
        if (link.isSymLink())
            folders.insert(QFileInfo(link.symLinkTarget()).absolutePath());
    }
    for (const QString &each : std::as_const(folders))
        removeAbandonedFiles(QDir(each));
}

} // namespace vantrel::db
