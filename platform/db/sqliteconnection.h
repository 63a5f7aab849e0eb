#pragma once

#include "platform/db/connection.h"
#include "platform/db/openfiles.h"

#include <QtCore/QHash>
#include <QtCore/QStringList>
#include <functional>

struct sqlite3_stmt;

// Not for use outside platform/db.
namespace vantrel::db {

// A connection to an SQLite file. The driver opens the file and runs schema statements and
// transactions; every other statement goes to the engine itself, reads and writes alike:
// the driver's general path builds a description of every column at each run, converts
// every text twice and copies each bound value into a list of its own, which costs more
// than the statement. Each statement is kept prepared with its columns' names and the
// number of rows it gave last, by which the next result is sized.
class SqliteConnection final : public Connection
{
public:
    SqliteConnection(Location location, QString database, QString connectionName);
    ~SqliteConnection() override;

    // Gives the driver the connection `connectionName` on `file` (":memory:": an empty
    // database of its own), to be opened.
    static void addDriver(const QString &connectionName, const QString &file);
    // The file of `database` in `folder`: "<NAME>.db".
    static QString databaseFile(const QString &folder, const QString &database);
    using Connection::requireDatabaseFile;

private:
    struct Statement
    {
        sqlite3_stmt *handle = nullptr;
        QStringList columns;
        int prepared = -1; // the engine's count of its preparations when the columns were named
        qsizetype lastRows = 0;
    };

    void prepareToOpen(QSqlDatabase &db, bool readOnly) override;
    Error openFailure(const QString &text) const override;
    void setUp(bool readOnly) override;
    bool serverGone() const override;
    int watchedSocket() const override;
    Error failure(const QSqlError &error, const QString &sql) override;
    bool mayRunAgain(const Error &error) const override;
    void forgetStatements(bool onServer) override;
    void beginUnit(bool write) override;
    int executeStatement(const QString &sql, const QVariantList &params) override;
    Rows selectRows(const QString &sql, const QVariantList &params) override;
    void streamRows(const QString &sql, const QVariantList &params, qsizetype batchSize,
                    const RowConsumer &consume) override;
    void readEachRecord(const QString &sql, const QVariantList &params,
                        const RecordConsumer &consume) override;
    int lockSelectedRows(const QString &table, const QString &where, Params params) override;
    QString catalogQuery(Catalog what) const override;
    QString yearMonthOf(const QString &column) const override;
    QString nowExpression() const override;
    void lockKeysOf(int space, const QString &keysSql, const QString &key) override;
    bool takeHold(int space, const QString &key) override;
    void releaseHold(int space, const QString &key) noexcept override;
    QStringList takeOffReferences(const QStringList &tables) override;
    QStringList takeOffIndexes(const QString &table) override;
    void vacuum(const QStringList &tables) override;
    bool holdsDatabase(const QString &database) override;
    QString qualifiedName(const QString &database, const QString &table) override;

    // The program-wide name of a hold of `key` on this connection's file.
    QString holdName(int space, const QString &key) const;
    // Locks the byte that stands for `key` in the holds file of this connection's database,
    // so that no other program on the same folder holds it meanwhile: gives the descriptor
    // holding the lock, -2 when another holds it, -1 for books of no folder. Throws Error when
    // the file cannot be made or locked.
    int lockHoldByte(int space, const QString &key) const;
    Statement &statement(const QString &sql);
    // Rows are handed to `consume` in batches of `batchSize` (0: all at once).
    void read(const QString &sql, const QVariantList &params, qsizetype batchSize,
              const RowConsumer &consume);
    // Binds `params` to the kept statement of `sql` and steps it to its end: `started` once
    // after the first step (the statement's columns are then named), `onRow` at each row. The
    // statement is reset however the read ends.
    void step(const QString &sql, const QVariantList &params, const std::function<void(Statement &)> &started,
              const std::function<void(sqlite3_stmt *)> &onRow);

    QHash<QString, Statement> m_statements;
    // The files this connection has open, its own and those it attached.
    OpenDatabaseMarks m_openFiles;
    // The database file as SQLite names it; empty for an in-memory database.
    QString m_mainFile;
};

} // namespace vantrel::db
