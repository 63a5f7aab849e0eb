#include "platform/db/postgresserver.h"

#include "platform/db/postgresconnection.h"

#include <QtSql/QSqlDatabase>

namespace vantrel::db {

PostgresServer::PostgresServer(Location location)
    : Server(std::move(location))
{ }

void PostgresServer::addMasterDriver(const QString &connectionName)
{
    PostgresConnection::addDriver(connectionName, m_location);
}

void PostgresServer::prepare()
{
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

void PostgresServer::makeDatabase(const QString &database, const QString &, const FirstContent &content)
{
    // A validated identifier.
    m_master->executeDdl(QStringLiteral("CREATE SCHEMA ") + PostgresConnection::schemaOf(database));
    // The schema is not dropped when the content fails: another program starting at the same
    // moment may have found it and be filling it already.
    if (content)
        content(*open(database));
}

void PostgresServer::removeDatabase(const QString &database)
{
    m_master->executeDdl(QStringLiteral("DROP SCHEMA IF EXISTS ") + PostgresConnection::schemaOf(database)
                         + QStringLiteral(" CASCADE"));
}

void PostgresServer::addDatabaseDriver(const QString &connectionName, const QString &)
{
    // Each session names its database's schema as it is set up.
    QSqlDatabase::cloneDatabase(m_master->connectionName(), connectionName);
}

QString PostgresServer::replacementPlace(const QString &database) const
{
    return database + QStringLiteral("_RESTORE");
}

void PostgresServer::putInPlace(const QString &database, const QString &staged, const QString &keepReplacedAs)
{
    requireValidName(staged);
    // Validated identifiers.
    const QString name = PostgresConnection::schemaOf(database);
    const bool keep = !keepReplacedAs.isEmpty();
    const QString old = keep ? PostgresConnection::schemaOf(keepReplacedAs) : name + QStringLiteral("_replaced");
    requireValidName(old);
    Transaction swap(*m_master);
    m_master->select(QStringLiteral("SELECT set_config('lock_timeout', '60s', true)"));
    if (!keep)
        m_master->executeDdl(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(old));
    m_master->executeDdl(QStringLiteral("ALTER SCHEMA %1 RENAME TO %2").arg(name, old));
    m_master->executeDdl(
        QStringLiteral("ALTER SCHEMA %1 RENAME TO %2").arg(PostgresConnection::schemaOf(staged), name));
    if (!keep)
        m_master->executeDdl(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(old));
    swap.commit();
}

void PostgresServer::removeReplacement(const QString &database)
{
    const QString staged = replacementPlace(database);
    if (exists(staged))
        drop(staged);
}

namespace {

// The locks that mark a database being made or replaced: this class, and the hash of the
// schema's name.
const QString TryClaim = QStringLiteral("SELECT pg_try_advisory_lock(7501, hashtext(?))");
const QString Unclaim = QStringLiteral("SELECT pg_advisory_unlock(7501, hashtext(?))");

// A claim: the lock, on a session that lives as long as it does. It is let go before the
// session closes, so that the next claim finds it free at once (the server frees the lock of
// a closed session only once it has seen the session go).
class PostgresClaim final : public Server::Claim
{
public:
    PostgresClaim(std::unique_ptr<Connection> session, QString key)
        : m_session(std::move(session))
        , m_key(std::move(key))
    { }
    ~PostgresClaim() override
    {
        try {
            m_session->select(Unclaim, { m_key });
        } catch (const Error &) {
            // The lock goes with the session.
        }
    }
    PostgresClaim(const PostgresClaim &) = delete;
    PostgresClaim &operator=(const PostgresClaim &) = delete;

private:
    std::unique_ptr<Connection> m_session;
    QString m_key;
};

} // namespace

QStringList PostgresServer::databaseNames()
{
    QStringList names;
    for (const auto &row : m_master->select(QStringLiteral("SELECT schema_name FROM information_schema.schemata "
                                                          "WHERE schema_name NOT LIKE 'pg\\_%' AND schema_name "
                                                          "NOT IN ('public', 'information_schema')")))
        names.append(row.text(0));
    return names;
}

std::unique_ptr<Server::Claim> PostgresServer::claimDatabase(const QString &database)
{
    std::unique_ptr<Connection> session = openSession();
    const QString key = PostgresConnection::schemaOf(database);
    if (!session->scalar(TryClaim, { key }).toBool())
        throw claimRefused(database);
    return std::make_unique<PostgresClaim>(std::move(session), key);
}

// Drops `database` unless a program has claimed `claimed` or has a session on `database`;
// the claim is held meanwhile, so that no program begins on it while it goes.
bool PostgresServer::dropUnclaimed(const QString &database, const QString &claimed)
{
    const QString key = PostgresConnection::schemaOf(claimed);
    if (!m_master->scalar(TryClaim, { key }).toBool())
        return false;
    struct Unclaimed
    {
        Connection &master;
        const QString &key;
        ~Unclaimed()
        {
            try {
                master.select(Unclaim, { key });
            } catch (const Error &) {
                // The lock goes with the session.
            }
        }
    } unclaimed { *m_master, key };
    // A session of this program on the database names it (a desk of an earlier release
    // filling it without a claim).
    if (m_master
            ->scalar(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() "
                                    "AND application_name = ?"),
                     { sessionApplicationName(database) })
            .toInt()
        > 0)
        return false;
    removeDatabase(database);
    return true;
}

bool PostgresServer::removeIfUnused(const QString &database)
{
    return dropUnclaimed(database, database);
}

void PostgresServer::removeAbandoned()
{
    // A replacement is claimed under the name of the database it replaces.
    const QString suffix = replacementPlace(QString()).toLower();
    for (const QString &name : databaseNames()) {
        const QString replaced = name.chopped(suffix.size());
        if (name.endsWith(suffix) && isValidDatabaseName(name) && isValidDatabaseName(replaced))
            dropUnclaimed(name, replaced);
    }
}

int PostgresServer::endSessions(const QString &database)
{
    return m_master
        ->select(QStringLiteral("SELECT pg_terminate_backend(pid, 5000) FROM pg_stat_activity "
                                "WHERE datname = current_database() AND application_name = ? "
                                "AND pid <> pg_backend_pid()"),
                 { sessionApplicationName(database) })
        .size();
}

} // namespace vantrel::db
