#include "tests/support/dbtest.h"

#include <QtCore/QCoreApplication>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

namespace vantrel::test {

namespace {

struct TestCluster
{
    QString host;
    int port = 0;
    QString user;
};

std::optional<TestCluster> testCluster()
{
    const QString address = qEnvironmentVariable("VANTREL_TEST_PG");
    const qsizetype colon = address.lastIndexOf(QLatin1Char(':'));
    if (colon <= 0)
        return std::nullopt;
    TestCluster cluster;
    cluster.host = address.left(colon);
    cluster.port = address.mid(colon + 1).toInt();
    cluster.user = qEnvironmentVariable("VANTREL_TEST_PGUSER", QStringLiteral("vantrel"));
    return cluster;
}

// The maintenance connection that creates and drops the per-test databases.
QSqlDatabase adminConnection(const TestCluster &cluster)
{
    const QString name = QStringLiteral("vantrel-test-admin");
    if (QSqlDatabase::contains(name))
        return QSqlDatabase::database(name);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    db.setHostName(cluster.host);
    db.setPort(cluster.port);
    db.setUserName(cluster.user);
    db.setDatabaseName(QStringLiteral("postgres"));
    db.open();
    return db;
}

QString runAdmin(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery query(db);
    if (!query.exec(sql))
        return query.lastError().text();
    return {};
}

QStringList &databasesToDrop()
{
    static QStringList names;
    return names;
}

} // namespace

std::string engineTestName(const ::testing::TestParamInfo<db::Engine> &info)
{
    return db::engineName(info.param).toStdString();
}

void DbTest::SetUp()
{
    if (engine() == db::Engine::SQLite) {
        ASSERT_TRUE(m_folder.isValid());
        m_location.engine = db::Engine::SQLite;
        m_location.folder = m_folder.path();
    } else {
        const auto cluster = testCluster();
        ASSERT_TRUE(cluster.has_value())
            << "VANTREL_TEST_PG is not set: PostgreSQL tests need the cluster that scripts/test starts.";
        QSqlDatabase admin = adminConnection(*cluster);
        ASSERT_TRUE(admin.isOpen()) << admin.lastError().text().toStdString();
        static int counter = 0;
        m_pgDatabase = QStringLiteral("vt_%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
        const QString error
            = runAdmin(admin,
                       QStringLiteral("CREATE DATABASE %1 TEMPLATE vantrel_template STRATEGY FILE_COPY")
                           .arg(m_pgDatabase));
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        m_location.engine = db::Engine::PostgreSQL;
        m_location.host = cluster->host;
        m_location.port = cluster->port;
        m_location.user = cluster->user;
        m_location.pgDatabase = m_pgDatabase;
    }
    m_server = std::make_unique<db::Server>(m_location);
}

void DbTest::TearDown()
{
    m_connections.clear();
    m_server.reset();
    // Dropping waits on a checkpoint; the databases go together when the program ends.
    if (!m_pgDatabase.isEmpty())
        databasesToDrop().append(m_pgDatabase);
}

void dropTestDatabases()
{
    const auto cluster = testCluster();
    if (!cluster)
        return;
    for (const QString &name : std::as_const(databasesToDrop()))
        runAdmin(adminConnection(*cluster),
                 QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
    databasesToDrop().clear();
}

db::Connection &DbTest::database(const QString &name)
{
    const QString key = name.toUpper();
    auto it = m_connections.find(key);
    if (it != m_connections.end())
        return *it->second;
    if (!m_server->exists(name))
        m_server->create(name);
    return *m_connections.emplace(key, m_server->open(name)).first->second;
}

void DbTest::createTables(db::Connection &connection, const QStringList &statements)
{
    for (const QString &statement : statements)
        connection.executeDdl(statement);
}

} // namespace vantrel::test
