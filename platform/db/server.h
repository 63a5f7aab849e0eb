#pragma once

#include "platform/db/connection.h"

#include <QtCore/QString>
#include <functional>
#include <memory>
#include <optional>

namespace vantrel::db {

// The one row of DataBaseInfo: how to reach the server.
struct ServerInfo
{
    QString serverName;
    QString userName;
    QString password;
};

// The database server: knows where databases live, tells whether one exists, creates
// and drops them, and opens connections to them. On PostgreSQL it holds the master
// connection (the server's own catalogue); on SQLite the data folder plays that part.
//
// The one interface callers use, on either engine: what differs between the engines is
// in the two implementations beside it (SqliteServer, sqliteserver.h, and PostgresServer,
// postgresserver.h), made in one place (connect()).
class Server
{
public:
    // "(local)" means SQLite in `dataFolder`; a folder path (starting with "/", "~" or
    // ".") means SQLite in that folder; anything else is a PostgreSQL server written
    // host[:port][/database]. An empty user name asks for the operating system's own
    // authentication (for "localhost" through the local socket).
    static Location locate(const ServerInfo &info, const QString &dataFolder);

    // Connects to the server at `location`, of its engine; throws db::Error (kind
    // Connection) when it cannot.
    static std::unique_ptr<Server> connect(Location location);
    virtual ~Server();
    Server(const Server &) = delete;
    Server &operator=(const Server &) = delete;

    Engine engine() const { return m_location.engine; }
    const Location &location() const { return m_location; }
    // Whether a new database may be kept in a folder of the user's choice (an SQLite file),
    // rather than where the server keeps it.
    bool keepsDatabasesInFolders() const { return m_location.engine == Engine::SQLite; }

    bool exists(const QString &database);
    // What a new database is to hold before anyone else uses it, written on a connection to it.
    using FirstContent = std::function<void(Connection &)>;
    // Creates a database holding `content` (empty without it). On SQLite `folder`, when
    // given and other than the server's, is where its file is kept; the server's folder
    // then holds a link to it, so the database is found, opened and reached from others
    // like any other. A folder means nothing to PostgreSQL, which keeps the database on
    // the server. Where `content` fails, its error goes on.
    //
    // On SQLite the file is made whole under a name of its own, its content included, and
    // flushed once before it takes the database's name: a program broken off half-way, or
    // content that fails, leaves no database behind, and the content costs no flush of its
    // own. On PostgreSQL the content is written once the schema is made; where it fails, the
    // schema stays as far as it was filled.
    void create(const QString &database, const QString &folder = {}, const FirstContent &content = {});
    // Removes a database; on SQLite its file (also where a link leads) and its journals.
    void drop(const QString &database);
    // Opens a connection to an existing database; throws when it does not exist.
    std::unique_ptr<Connection> open(const QString &database);
    // The same for a database the program only reads (an import's source), left as it is: on
    // SQLite nothing is written into the file or beside it and its rights stay as they are
    // (Connection::openSqliteFileReadOnly). PostgreSQL's is a connection as open() gives.
    std::unique_ptr<Connection> openToRead(const QString &database);
    // The server's own connection (SQL Server's "Master"); on SQLite an empty
    // in-memory database, so that callers never need to ask which engine they are on.
    Connection &master() { return *m_master; }

    // The file of a database on SQLite.
    QString sqliteFile(const QString &database) const;
    // Whether each database is a file of its own (SQLite), which a start judges before it
    // opens it, and which the user mends by putting a sound copy in its place; the file
    // `database` is then, otherwise nothing (the server keeps its databases itself).
    std::optional<QString> databaseFile(const QString &database) const
    {
        if (m_location.engine != Engine::SQLite)
            return std::nullopt;
        return sqliteFile(database);
    }

    // Putting a database prepared elsewhere in the place of another in one step, so that
    // the books are never seen half replaced (a restore):
    // - where the replacement of `database` is prepared: on SQLite a file beside the file
    //   the database's name leads to (so that the step is a rename on one disk), on
    //   PostgreSQL the database "<database>_RESTORE" beside it on the server;
    QString replacementOf(const QString &database) const;
    // - the step itself, `staged` being that place: on SQLite the old file's journal is
    //   settled and the complete, closed file takes its place, a database another program
    //   still has open refused with nothing changed (db::Error); an old file SQLite cannot
    //   read at all (damaged) has its journals removed instead, the caller having kept them;
    //   on PostgreSQL the staged schema takes the name of `database`, whose schema is dropped,
    //   or, with `keepReplacedAs`, kept whole under that name (a database name not in use), in
    //   one transaction, locks held by other sessions waited for up to a minute;
    void replace(const QString &database, const QString &staged, const QString &keepReplacedAs = {});
    // - what a replacement that does not go on leaves, removed; a failure leaves it to the
    //   next replacement.
    void discardReplacement(const QString &database) noexcept;
    // The databases the server holds, by name in upper case, in the order of their names.
    QStringList databases();

    // A mark that this program is making `database` or preparing its replacement, held while
    // it lives, so that another program's start does not take the database or its replacement
    // for a leftover of one that was killed (dropUnused, removeAbandonedWork), and so that two
    // programs never make or restore one database at once: a second mark on the same name is
    // refused (db::Error, "Another desk is making or restoring ...") while the first is held,
    // also within one program. A lock the system frees when the program ends however it ends:
    // on PostgreSQL an advisory lock held by a session of its own, on SQLite a lock on a file
    // of the database's name in the folder's "Claims" (flock, never passed to a child process).
    class Claim
    {
    public:
        virtual ~Claim() = default;
    };
    std::unique_ptr<Claim> claim(const QString &database);
    // Drops `database` unless a program has it open or claimed; true when it was dropped.
    bool dropUnused(const QString &database);
    // Removes what programs that have ended left of databases they were making or replacing:
    // on SQLite the files "<file>.<process>.partial" and "<file>.<process>.restoring" (with
    // their journals) of processes that are gone; on PostgreSQL the replacements
    // "<database>_RESTORE" that no program has open or claimed. Failures are passed over: what
    // cannot be removed now is left for the next start.
    void removeAbandonedWork() noexcept;

    // Ends every other session on `database` (each connection's session names its
    // database), waiting a few seconds for each to go; gives how many were ended. Their
    // next statement connects again. SQLite has no sessions to end: 0.
    int endOtherSessions(const QString &database);

protected:
    explicit Server(Location location);
    // Throws db::Error for a name that is no database name.
    static void requireValidName(const QString &database);
    // What a claim of `database` that another holds is refused with.
    static Error claimRefused(const QString &database);
    // A session of its own on the server, as the master connection is one.
    std::unique_ptr<Connection> openSession();

    // The engine's parts, each given a valid database name.
    // Gives the driver the master connection `connectionName`, to be opened.
    virtual void addMasterDriver(const QString &connectionName) = 0;
    // What the server needs once the master connection is open.
    virtual void prepare() { }
    // `database` does not exist yet.
    virtual void makeDatabase(const QString &database, const QString &folder, const FirstContent &content) = 0;
    virtual void removeDatabase(const QString &database) = 0;
    // Gives the driver the connection `connectionName` to the existing `database`.
    virtual void addDatabaseDriver(const QString &connectionName, const QString &database) = 0;
    // A connection that only reads the existing `database` (openToRead).
    virtual std::unique_ptr<Connection> openReading(const QString &database);
    virtual QString replacementPlace(const QString &database) const = 0;
    virtual void putInPlace(const QString &database, const QString &staged, const QString &keepReplacedAs) = 0;
    virtual void removeReplacement(const QString &database) = 0;
    virtual int endSessions(const QString &database) = 0;
    virtual QStringList databaseNames() = 0;
    virtual std::unique_ptr<Claim> claimDatabase(const QString &database) = 0;
    virtual bool removeIfUnused(const QString &database) = 0;
    virtual void removeAbandoned() = 0;

    Location m_location;
    std::unique_ptr<Connection> m_master;

private:
    void start();
    void requireExisting(const QString &database);
};

} // namespace vantrel::db
