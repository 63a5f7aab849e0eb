#pragma once

#include "platform/db/connection.h"

#include <QtCore/QString>
#include <memory>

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
class Server
{
public:
    // "(local)" means SQLite in `dataFolder`; a folder path (starting with "/", "~" or
    // ".") means SQLite in that folder; anything else is a PostgreSQL server written
    // host[:port][/database]. An empty user name asks for the operating system's own
    // authentication (for "localhost" through the local socket).
    static Location locate(const ServerInfo &info, const QString &dataFolder);

    // Connects to the server itself; throws db::Error (kind Connection) when it cannot.
    explicit Server(Location location);
    ~Server();
    Server(const Server &) = delete;
    Server &operator=(const Server &) = delete;

    Engine engine() const { return m_location.engine; }
    const Location &location() const { return m_location; }

    bool exists(const QString &database);
    // Creates an empty database. On SQLite `folder`, when given and other than the
    // server's, is where its file is kept; the server's folder then holds a link to it,
    // so the database is found, opened and reached from others like any other. A folder
    // means nothing to PostgreSQL, which keeps the database on the server.
    void create(const QString &database, const QString &folder = {});
    // Removes a database; on SQLite its file (also where a link leads) and its journals.
    void drop(const QString &database);
    // Opens a connection to an existing database; throws when it does not exist.
    std::unique_ptr<Connection> open(const QString &database);
    // The server's own connection (SQL Server's "Master"); on SQLite an empty
    // in-memory database, so that callers never need to ask which engine they are on.
    Connection &master() { return *m_master; }

    // The file of a database on SQLite.
    QString sqliteFile(const QString &database) const;

    // Putting a database prepared elsewhere in the place of another in one step, so that
    // the books are never seen half replaced (a restore):
    // - SQLite: where the new file for `database` is prepared (beside the file the
    //   database's name leads to, so that the step is a rename on one disk), and the step
    //   itself: the old file's journal is settled, and the complete, closed file `staged`
    //   takes its place. A database another program still has open is refused with nothing
    //   changed (db::Error).
    QString sqliteStagingFile(const QString &database) const;
    void replaceSqliteFile(const QString &database, const QString &staged);
    // - PostgreSQL: the database `staging` (a schema) takes the name of `database`, whose
    //   schema is dropped, in one transaction; locks held by other sessions are waited for
    //   up to a minute.
    void replaceSchema(const QString &database, const QString &staging);
    // PostgreSQL: ends every other session on `database` (each connection's session names
    // its database), waiting a few seconds for each to go; gives how many were ended. Their
    // next statement connects again. SQLite has no sessions to end: 0.
    int endOtherSessions(const QString &database);

private:
    Location m_location;
    std::unique_ptr<Connection> m_master;
};

} // namespace vantrel::db
