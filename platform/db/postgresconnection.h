#pragma once

#include "platform/db/connection.h"

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <functional>

struct pg_conn;

// Not for use outside platform/db.
namespace vantrel::db {

// A session with a PostgreSQL server. The driver opens it and runs schema statements and
// transactions; statements go to libpq itself, each prepared once on the session under a
// name of its own: the driver's general path made every value a QVariant twice and spelled
// the bound values into the text of an EXECUTE. A session the server closed is opened
// again and a round trip made once more outside a unit of work; every round trip is
// bounded by a deadline.
class PostgresConnection final : public Connection
{
public:
    PostgresConnection(Location location, QString database, QString connectionName);

    // Gives the driver the connection `connectionName` to the server at `location`, to be
    // opened; the connections to its databases are clones of it.
    static void addDriver(const QString &connectionName, const Location &location);
    // The schema that holds `database` (a valid name): its name in lower case, as the
    // server folds names written unquoted.
    static QString schemaOf(const QString &database);

private:
    void prepareToOpen(QSqlDatabase &db, bool readOnly) override;
    Error openFailure(const QString &text) const override;
    void setUp(bool readOnly) override;
    bool serverGone() const override;
    int watchedSocket() const override;
    Error failure(const QSqlError &error, const QString &sql) override;
    bool mayRunAgain(const Error &error) const override;
    void forgetStatements(bool onServer) override;
    void runScript(const QStringList &statements) override;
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

    // Runs `once`, and once more where its failure was a lost connection it may run again on.
    template<typename Once>
    decltype(auto) withOneRetry(Once once)
    {
        try {
            return once();
        } catch (const Error &error) {
            if (!mayRunAgain(error))
                throw;
        }
        return once();
    }
    // The session's name of the statement, prepared on the server the first time.
    const QByteArray &statement(pg_conn *handle, const QString &sql);
    // Runs the statement prepared on the session with `params` made the server's, under the
    // round trip's deadline: `run` sends it and takes the answer, false where the server
    // refused (the statement is then prepared afresh next time, and the failure thrown).
    using Run
        = std::function<bool(pg_conn *, const QByteArray &name, const QVariantList &bound, QSqlError &)>;
    void runOnce(const QString &sql, const QVariantList &params, const Run &run);
    int executeOnce(const QString &sql, const QVariantList &params);
    Rows selectOnce(const QString &sql, const QVariantList &params);
    void streamOnce(const QString &sql, const QVariantList &params, qsizetype batchSize,
                    const RowConsumer &consume);

    QHash<QString, QByteArray> m_statements; // by their text, the session's names
    quint64 m_statementsNamed = 0;
};

} // namespace vantrel::db
