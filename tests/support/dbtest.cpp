#include "tests/support/dbtest.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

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

QString dropStatement(const QString &database)
{
    // The name was made here from numbers.
    return QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(database);
}

// Drops the databases of tests that have ended, one after another on a thread of its own with
// a connection of its own: each drop waits on a checkpoint of the cluster, which no test waits
// for, and the cluster keeps only the databases of the tests running (a run that left them all
// to the end held 15 GB in them, and took six minutes to remove them after its last test).
class Dropper
{
public:
    static Dropper &instance()
    {
        static Dropper dropper;
        return dropper;
    }

    void drop(const TestCluster &cluster, const QString &database)
    {
        const std::lock_guard lock(m_mutex);
        m_waiting.push_back(database);
        if (!m_worker.joinable())
            m_worker = std::thread([this, cluster] { run(cluster); });
        m_changed.notify_one();
    }

    // Waits for the drops asked for to end.
    void finish()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_finishing = true;
            m_changed.notify_one();
        }
        if (m_worker.joinable())
            m_worker.join();
    }

private:
    ~Dropper() { finish(); }

    void run(const TestCluster &cluster)
    {
        const QString name = QStringLiteral("vantrel-test-dropper");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
            db.setHostName(cluster.host);
            db.setPort(cluster.port);
            db.setUserName(cluster.user);
            db.setDatabaseName(QStringLiteral("postgres"));
            const bool open = db.open();
            for (;;) {
                QString database;
                {
                    std::unique_lock lock(m_mutex);
                    m_changed.wait(lock, [this] { return m_finishing || !m_waiting.empty(); });
                    if (m_waiting.empty())
                        break;
                    database = m_waiting.front();
                    m_waiting.pop_front();
                }
                // One that cannot be dropped goes with the cluster, or is left in one's own.
                if (open)
                    runAdmin(db, dropStatement(database));
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<QString> m_waiting;
    bool m_finishing = false;
    std::thread m_worker;
};

} // namespace

std::string engineTestName(const ::testing::TestParamInfo<db::Engine> &info)
{
    return db::engineName(info.param).toStdString();
}

void DbTest::SetUp()
{
    startServer(nullptr);
}

void DbTest::SetUpFrom(const QString &templateName, const std::function<void(db::Server &)> &build)
{
    // One prepared server per engine and template name, built once per program.
    struct Prepared
    {
        std::unique_ptr<QTemporaryDir> folder; // SQLite
        QString pgDatabase; // PostgreSQL
    };
    static std::map<std::pair<QString, int>, Prepared> prepared;
    const auto key = std::make_pair(templateName, int(engine()));
    auto it = prepared.find(key);
    if (it == prepared.end()) {
        Prepared made;
        db::Location location;
        if (engine() == db::Engine::SQLite) {
            made.folder = std::make_unique<QTemporaryDir>();
            location.folder = made.folder->path();
        } else {
            QString error;
            location = freshPostgresDatabase(QStringLiteral("vantrel_template"), error);
            ASSERT_TRUE(error.isEmpty()) << error.toStdString();
            made.pgDatabase = location.pgDatabase;
        }
        {
            build(*db::Server::connect(location));
        }
        it = prepared.emplace(key, std::move(made)).first;
    }
    startServer(&it->second.pgDatabase);
    if (engine() == db::Engine::SQLite) {
        const QDir from(it->second.folder->path());
        for (const QString &file : from.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(from.filePath(file), QDir(m_folder.path()).filePath(file)))
                << file.toStdString();
    }
}

db::Location DbTest::freshPostgresDatabase(const QString &templateDatabase, QString &error)
{
    db::Location location;
    const auto cluster = testCluster();
    if (!cluster) {
        error = QStringLiteral(
            "VANTREL_TEST_PG is not set: PostgreSQL tests need the cluster that scripts/test starts.");
        return location;
    }
    QSqlDatabase admin = adminConnection(*cluster);
    if (!admin.isOpen()) {
        error = admin.lastError().text();
        return location;
    }
    // The process id alone may come again within one run (process ids wrap, and a cluster
    // made for the run keeps every database until its end): a random part of the program's
    // own keeps its names apart from every other program's.
    static const QString program = QStringLiteral("%1_%2").arg(QCoreApplication::applicationPid()).arg(
        QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
    static int counter = 0;
    const QString name = QStringLiteral("vt_%1_%2").arg(program).arg(++counter);
    // Names are made here from numbers; the template is one of ours.
    error = runAdmin(
        admin,
        QStringLiteral("CREATE DATABASE %1 TEMPLATE %2 STRATEGY FILE_COPY").arg(name, templateDatabase));
    databasesToDrop().append(name);
    location.engine = db::Engine::PostgreSQL;
    location.host = cluster->host;
    location.port = cluster->port;
    location.user = cluster->user;
    location.pgDatabase = name;
    return location;
}

void DbTest::startServer(const QString *pgTemplate)
{
    if (engine() == db::Engine::SQLite) {
        ASSERT_TRUE(m_folder.isValid());
        m_location.engine = db::Engine::SQLite;
        m_location.folder = m_folder.path();
    } else {
        QString error;
        const QString from
            = pgTemplate && !pgTemplate->isEmpty() ? *pgTemplate : QStringLiteral("vantrel_template");
        m_location = freshPostgresDatabase(from, error);
        m_ownDatabase = m_location.pgDatabase;
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    }
    m_server = db::Server::connect(m_location);
}

void DbTest::TearDown()
{
    m_connections.clear();
    m_server.reset();
}

DbTest::~DbTest()
{
    // Dropped once the whole fixture has gone, a subclass's connections with it; what the
    // test left open elsewhere is ended by the drop.
    const auto cluster = testCluster();
    if (m_ownDatabase.isEmpty() || !cluster)
        return;
    databasesToDrop().removeOne(m_ownDatabase);
    Dropper::instance().drop(*cluster, m_ownDatabase);
}

void dropTestDatabases()
{
    // The prepared ones (SetUpFrom) go last, after the tests made from them: removing a
    // cluster's files takes as long at its end as during the run, and the run's last test
    // programs are few.
    if (const auto cluster = testCluster()) {
        for (const QString &name : std::as_const(databasesToDrop()))
            Dropper::instance().drop(*cluster, name);
    }
    databasesToDrop().clear();
    Dropper::instance().finish();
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
