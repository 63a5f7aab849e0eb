#pragma once

#include "platform/db/engine.h"
#include "platform/db/error.h"
#include "platform/db/rows.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <atomic>
#include <chrono>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class QSqlDatabase;
class QSqlError;

namespace vantrel::db {

namespace schema {
struct Table;
}

// Where a server keeps its databases. SQLite: one file per database in `folder`.
// PostgreSQL: one PostgreSQL database (`pgDatabase`) with one schema per database.
struct Location
{
    Engine engine = Engine::SQLite;
    QString folder;
    QString host;
    int port = 5432;
    QString pgDatabase = QStringLiteral("vantrel");
    QString user; // empty: the operating system's own authentication
    QString password;
    // PostgreSQL: the bound of every round trip (connect, BEGIN, a statement and the reading
    // of its rows, COMMIT, ROLLBACK). A statement that runs longer (a lock that is not
    // released) is ended by the server; a server that does not answer at all is left by the
    // desk a moment later, the session counting as lost. 0 waits without limit.
    int statementTimeoutSeconds = DefaultStatementTimeoutSeconds;

    static constexpr int DefaultStatementTimeoutSeconds = 30;
};

// Values bound to a statement's "?" placeholders, in order. QDate and QDateTime are
// written in one canonical form on both engines; bool becomes 0/1; an invalid QVariant
// or a null QString is NULL.
using Params = std::initializer_list<QVariant>;

// One open connection to one database. Every statement takes its values as bound
// parameters; SQL text is constant. Failures throw db::Error. Statements return their
// rows fully read, so nothing stays open on the connection between calls.
//
// The one interface callers use, on either engine: what differs between the engines is
// in the two implementations beside it (SqliteConnection, sqliteconnection.h, and
// PostgresConnection, postgresconnection.h), reached through a virtual call per statement
// at most, never per row or value.
class Connection
{
public:
    virtual ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // A plain SQLite file outside any server (the local settings file, a backup file).
    static std::unique_ptr<Connection> openSqliteFile(const QString &path, bool create = false);
    // A file the program is making (a backup being written, a restore being staged), no
    // one's books until it is renamed into place: kept in rollback-journal form, so that no
    // journal stays beside it once it is closed, and its commits not flushed one by one,
    // since it is flushed whole before it takes its name (files::replaceFile).
    static std::unique_ptr<Connection> openSqliteFileToMake(const QString &path, bool create = false);
    // The same, for reading only: the file is neither changed nor given journal files of
    // its own, its rights stay as they are. A file with no journal beside it, which no program
    // has open, is read as it lies (as openSqliteFileImmutable reads it); one with a journal
    // through SQLite's reading of the two.
    static std::unique_ptr<Connection> openSqliteFileReadOnly(const QString &path);
    // A file nobody changes while it is open (the settings file shipped in the program
    // folder): read as it is, with no lock, journal or shared-memory file written beside
    // it, so that it serves from a folder the user cannot write to.
    static std::unique_ptr<Connection> openSqliteFileImmutable(const QString &path);
    // An empty SQLite database in memory, of no file and no folder.
    static std::unique_ptr<Connection> openSqliteMemory();
    // Turns the SQLite file `path`, which nobody has open, to the write-ahead log that the
    // program's connections keep, so that the first of them need not. Nothing is flushed:
    // the caller flushes the file before it puts it in place. Any thread. Throws db::Error.
    static void makeWriteAheadFile(const QString &path);

    // Another connection to the same database, for use on the calling thread alone (a
    // connection serves the thread that opened it): work off the window's thread opens
    // its own. Throws db::Error.
    std::unique_ptr<Connection> openTwin() const;

    Engine engine() const { return m_location.engine; }
    const Location &location() const { return m_location; }
    // The logical database name ("ZENK", "AB001"); empty for a server's master connection.
    const QString &databaseName() const { return m_database; }

    // Runs a statement that returns no rows; gives the number of rows it touched. A bound
    // Amount or Quantity that no DECIMAL(18,8) column keeps is refused (ErrorKind::OutOfRange).
    int execute(const QString &sql, Params params = {});
    int execute(const QString &sql, const QVariantList &params);
    Rows select(const QString &sql, Params params = {});
    Rows select(const QString &sql, const QVariantList &params);
    // The first column of the first row; an invalid QVariant when there is no row.
    QVariant scalar(const QString &sql, Params params = {});
    QVariant scalar(const QString &sql, const QVariantList &params);

    // Reads the rows of a statement forward only and hands them to `consume` in batches
    // of at most `batchSize` rows (1: one row at a time), each batch with the statement's
    // columns; only the batch at hand is held in memory, so a table of any size can be
    // read (a backup, a large report). PostgreSQL sends the rows one by one as they are
    // read. While the rows stream, the connection runs no other statement: `consume`
    // works on another connection or gathers what it needs, and a statement on this one
    // throws db::Error. An error of the server, or one thrown by `consume`, ends the read
    // and reaches the caller.
    using RowConsumer = std::function<void(const Rows &batch)>;
    void stream(const QString &sql, const QVariantList &params, qsizetype batchSize,
                const RowConsumer &consume);
    // The same, a row at a time, for a reader that takes each value once in its own type:
    // SQLite's values are read straight from the engine, with no row of values made.
    using RecordConsumer = std::function<void(const Record &row)>;
    void readRecords(const QString &sql, const QVariantList &params, const RecordConsumer &consume);

    // Copies every row of `table` (a table of the program's own layout, in both databases)
    // from this PostgreSQL connection into the SQLite connection `target` with the server's
    // bulk copy (COPY ... TO STDOUT): read inside the transaction this connection holds
    // open, so from its snapshot, and written as the layer writes bound values (whole
    // numbers, REAL, date-times as text, bytes), into the unit of work `target` should
    // hold. Gives the number of rows copied, which is the number the server reports having
    // sent. Throws db::Error; a copy broken off leaves this connection ready for its next
    // statement.
    qint64 copyRowsInto(Connection &target, const schema::Table &table);

    // The other way: copies every row of `table` from the SQLite connection `source` (an
    // SQLite company database: a backup file) into this PostgreSQL connection with the
    // server's bulk copy (COPY ... FROM STDIN), in `columns` (names of the layout's columns
    // that both tables have), inside the transaction this connection holds open. Values are
    // written as the layer binds them: numbers of a DECIMAL column through their
    // 15-significant-digit form, date-times as their text, bytes as bytes. Gives the number
    // of rows copied. Throws db::Error; a failed copy fails the transaction.
    qint64 copyRowsFrom(Connection &source, const schema::Table &table, const QStringList &columns);

    // Locks the rows of `table` that `where` (constant text with "?" placeholders) selects
    // until the unit of work ends, so that another connection that locks or writes them
    // waits: PostgreSQL locks the rows (SELECT ... FOR UPDATE); SQLite takes the database's
    // write lock, which a unit begun as Transaction::Write already holds. Only inside a
    // transaction; gives the number of rows selected. `table` must be a name of the
    // program's own.
    int lockRows(const QString &table, const QString &where, Params params = {});

    // A table of this connection's own for the unit of work under way, which no other
    // connection sees: `name` (a name of the program's own, of no table of the layout) with the
    // text `columns`, compared as the books' text columns are (letter case aside), holding
    // `rows` (each as many texts as there are columns) and an index of its first column. For
    // a statement that joins many values to the books at once, one statement whatever their
    // number. Only inside a transaction; dropWorkTable ends it before the unit commits, and a
    // unit rolled back takes it with it.
    void makeWorkTable(const QString &name, const QStringList &columns, const QList<QStringList> &rows);
    void dropWorkTable(const QString &name);

    // Schema statements run unprepared and forget every prepared statement, since a
    // changed table can invalidate them.
    void executeDdl(const QString &sql);
    // Schema statements that give no rows, run in order as executeDdl runs each; on
    // PostgreSQL sent in one round trip, which a new layout of a hundred tables needs
    // rather than a hundred. The first that fails ends the script and throws.
    void executeScript(const QStringList &statements);

    bool tableExists(const QString &table);
    bool viewExists(const QString &view);
    bool indexExists(const QString &index);
    // Column names of a table in their order; empty when the table does not exist.
    QStringList columns(const QString &table);

    // The exact sum of an amount expression as SQL text (SUM: numeric on PostgreSQL, the
    // connection's exact SUM on SQLite); read it with Rows::Row::amount. `expression` is the
    // program's own text.
    QString exactSum(const QString &expression) const;
    // The year and month of a date column as one whole number, year * 100 + month
    // (202407), for grouping by calendar month. `column` is the program's own text.
    QString yearMonth(const QString &column) const;
    // The SQL expression of the server's wall clock, in the desk's own zone as every stored
    // date-time is.
    QString serverNow() const;

    // Holds the lock `key` (compared without regard to case) of the program's lock space
    // `space` until the unit of work ends, so that another desk taking the same lock waits
    // for this one's commit. SQLite lets one writer in at a time anyway: nothing is taken
    // there. Only inside a transaction.
    void lockKey(int space, const QString &key);
    // The same for every key that `keysSql` (the program's own SELECT of one column) gives,
    // taken in its order in one round trip.
    void lockKeys(int space, const QString &keysSql);

    // A hold on the lock `key` (compared without regard to case) of the lock space `space`
    // that lasts while the object lives, across units of work and outside them: for work
    // that waits on something else meanwhile (a post to a web service) and must not be done
    // twice at once. Taken only when free, never waited for: none is given (nullptr) while
    // another hold of the key lives on this connection, on any other connection of this
    // program to the same database or, on PostgreSQL, on any other desk's. On PostgreSQL
    // it is a session lock of the server's, which the server frees when the session ends
    // however it ends: a desk killed while it holds a key leaves the key free. SQLite's books
    // are one desk's, and the program keeps their holds. A hold does not outlive its
    // connection.
    class KeyHold
    {
    public:
        ~KeyHold();
        KeyHold(const KeyHold &) = delete;
        KeyHold &operator=(const KeyHold &) = delete;

    private:
        friend class Connection;
        KeyHold(Connection &connection, int space, QString key);
        Connection &m_connection;
        int m_space;
        QString m_key;
    };
    std::unique_ptr<KeyHold> tryHoldKey(int space, const QString &key);

    // For a unit of work that deletes and writes again every row of some tables of the
    // program's own layout. Takes off the references of `tables` where checking each once
    // over all the rows after the rewrite costs less than a check queued for every row
    // written (PostgreSQL), and gives the statements that put them back; nothing is taken
    // off on SQLite. Inside the unit, so that a failure rolls the references back with it.
    QStringList setAsideReferences(const QStringList &tables);
    // Takes off the indexes the layout made on `table` (not those that back a key) where
    // making them again from the new rows in one sorted pass costs less than keeping them
    // up row by row (SQLite), and gives the statements that make them again; PostgreSQL
    // keeps its indexes up.
    QStringList setAsideIndexes(const QString &table);
    // Gives back the room of deleted rows: the whole file on SQLite; on PostgreSQL, whose
    // database other companies share, only `tables` (names of the program's own layout).
    // Outside a transaction.
    void reclaimSpace(const QStringList &tables);

    // Whether the server this connection is on holds `database`: its file in the folder on
    // SQLite, its schema on PostgreSQL. Throws db::Error for a name that is no database name.
    bool databaseExists(const QString &database);

    // The name by which this connection reaches `table` of another database on the same
    // server ("zenk.CompanyMaster"). On SQLite the other file is attached on first use,
    // which cannot happen inside a transaction.
    QString qualified(const QString &database, const QString &table);

    bool inTransaction() const { return m_transactionDepth > 0; }

    // True after the server was lost (a connection error); the next statement outside a
    // transaction connects again first.
    bool isLost() const { return m_lost; }

    // The driver's connection name, for the rare caller that needs QSqlDatabase itself.
    const QString &connectionName() const { return m_connectionName; }

    // What works for this connection on threads of its own, each on a connection of its
    // own to the same database (the readers of the reports): kept while this connection is
    // open and let go first when it closes, so that nothing outlives the open company.
    class Companion
    {
    public:
        virtual ~Companion() = default;
    };
    const std::shared_ptr<Companion> &companion() const { return m_companion; }
    void setCompanion(std::shared_ptr<Companion> companion) { m_companion = std::move(companion); }

protected:
    friend class Server;
    friend class Transaction;
    Connection(Location location, QString database, QString connectionName);
    // A connection of the location's engine, not yet open.
    static std::unique_ptr<Connection> make(Location location, QString database, QString connectionName);
    static QString uniqueName(const QString &database);
    static std::unique_ptr<Connection> fileConnection(const QString &path, bool mustExist);
    // Throws db::Error (kind Damaged) for an existing file that is empty or no SQLite
    // database, before SQLite has touched it.
    static void requireDatabaseFile(const QString &path);

    void open(bool readOnly = false);
    // While it lives, a round trip of this connection that the server never answers is
    // broken off a little after the statement time-out (PostgreSQL): the socket is shut
    // down, the wait returns, and the session counts as lost. A reply still arriving is
    // not cut; renew() restarts the span where the caller sees progress (rows read).
    class Deadline
    {
    public:
        explicit Deadline(Connection &connection);
        ~Deadline();
        Deadline(const Deadline &) = delete;
        Deadline &operator=(const Deadline &) = delete;
        void renew();
        // No deadline while the caller works (the rows are with the consumer).
        void hold();
        // The server did not answer in time and the round trip was broken off.
        bool expired() const;

    private:
        quint64 m_id = 0;
        std::chrono::seconds m_span { 0 };
        std::shared_ptr<std::atomic_bool> m_fired;
    };
    // A round trip broken off by its deadline: the session is lost, and the error says that
    // the server did not answer (and, for COMMIT, that the outcome is not known).
    [[noreturn]] void failUnanswered(const QString &sql);
    // Connects again after the server was lost; throws db::Error (kind Connection) when it
    // still cannot be reached.
    void reconnectIfLost();
    // Throws db::Error (kind OutOfRange) for a bound Amount or Quantity that no column
    // keeps (decimal::fitsColumn), failing the unit of work as a refused statement does.
    void requireFittingFigures(const QString &sql, const QVariantList &params);
    void requireIdle(const QString &sql);
    // Marks the unit of work failed and throws the engine's reading of `error`.
    [[noreturn]] void fail(const QSqlError &error, const QString &sql);
    void beginTransaction(bool write = false);
    void commitTransaction();
    void rollbackTransaction() noexcept;

    // The engine's parts, each called once per statement or round trip at most.
    // Sets what the driver needs to know before it opens (the file's flags).
    virtual void prepareToOpen(QSqlDatabase &db, bool readOnly) = 0;
    // The error of a driver that could not open, from its words (`text`, trimmed).
    virtual Error openFailure(const QString &text) const;
    // Everything a session needs once it is open (functions, pragmas, settings).
    virtual void setUp(bool readOnly) = 0;
    // Whether the session with the server is gone (a file has none to lose).
    virtual bool serverGone() const = 0;
    // The socket a round trip waits on, watched by its deadline; -1 for none.
    virtual int watchedSocket() const = 0;
    // The error a failed statement throws, the session marked lost where it was.
    virtual Error failure(const QSqlError &error, const QString &sql) = 0;
    // Whether a round trip that failed with `error` is made once more on a new session.
    virtual bool mayRunAgain(const Error &error) const = 0;
    // Forgets the statements kept on the session, letting them go on the server where it
    // still answers (`onServer`; a failed unit of work keeps them to the session's end).
    virtual void forgetStatements(bool onServer) = 0;
    // Starts the unit of work on the driver (reconnected already).
    virtual void beginUnit(bool write);
    // Runs a non-empty list of layout statements in order, stopping at the first that fails;
    // one statement at a time unless the engine can take them as one script.
    virtual void runScript(const QStringList &statements);
    virtual int executeStatement(const QString &sql, const QVariantList &params) = 0;
    virtual Rows selectRows(const QString &sql, const QVariantList &params) = 0;
    // `batchSize` at least 1; the connection is idle.
    virtual void streamRows(const QString &sql, const QVariantList &params, qsizetype batchSize,
                            const RowConsumer &consume) = 0;
    virtual void readEachRecord(const QString &sql, const QVariantList &params,
                                const RecordConsumer &consume) = 0;
    // Inside a transaction.
    virtual int lockSelectedRows(const QString &table, const QString &where, Params params) = 0;
    // What the catalogue is asked, with the name bound: a count for a table, view or index,
    // the column names in order for Columns.
    enum class Catalog { Table, View, Index, Columns };
    virtual QString catalogQuery(Catalog what) const = 0;
    virtual QString yearMonthOf(const QString &column) const = 0;
    virtual QString nowExpression() const = 0;
    // `keysSql` empty: the one bound key.
    virtual void lockKeysOf(int space, const QString &keysSql, const QString &key) = 0;
    // A hold of `key` (case folded) taken when free, and let go; the connection's own holds
    // are already told apart.
    virtual bool takeHold(int space, const QString &key) = 0;
    virtual void releaseHold(int space, const QString &key) noexcept = 0;
    virtual QStringList takeOffReferences(const QStringList &tables) = 0;
    virtual QStringList takeOffIndexes(const QString &table) = 0;
    virtual void vacuum(const QStringList &tables) = 0;
    // For a valid name.
    virtual bool holdsDatabase(const QString &database) = 0;
    virtual QString qualifiedName(const QString &database, const QString &table) = 0;
    bool catalogHas(Catalog what, const QString &name);

    Location m_location;
    QString m_database;
    QString m_connectionName;
    int m_transactionDepth = 0;
    bool m_transactionFailed = false;
    bool m_streaming = false;

    bool m_readOnly = false;
    bool m_immutable = false;
    // A file being made (openSqliteFileToMake).
    bool m_making = false;
    bool m_lost = false;
    bool m_reconnecting = false;
    // The last round trip was broken off by its deadline.
    bool m_unanswered = false;
    std::shared_ptr<Companion> m_companion;
    // The keys this connection holds (tryHoldKey), as "<space>:<folded key>".
    QSet<QString> m_heldKeys;
};

// A unit of work. Leaving the scope without commit() rolls back. A statement that failed
// inside the unit marks it failed: commit() then refuses, since PostgreSQL has already
// discarded the work and SQLite must behave the same.
class Transaction
{
public:
    enum Kind {
        Deferred, // locks are taken as the statements need them
        // Takes the database's write lock at once (SQLite), so that what the unit reads
        // is not changed by another connection before it writes. PostgreSQL locks rows as
        // the statements say (SELECT ... FOR UPDATE).
        Write,
    };
    explicit Transaction(Connection &connection, Kind kind = Deferred);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();
    void rollback();

private:
    Connection &m_connection;
    bool m_open = true;
};

// Database and schema names reach SQL text as identifiers, so only names of a letter
// followed by letters, digits or underscores pass.
bool isValidDatabaseName(const QString &name);

// PostgreSQL: the application name of the sessions that a connection to `database` opens
// ("vantrel ab001"; "vantrel" for the server's own), by which the sessions of one company
// are told from the others.
QString sessionApplicationName(const QString &database);

} // namespace vantrel::db
