/*
 * Checks how the program-wide Connections object hands out its connections: they throw until set,
 * a new server discards the old system connection, and changing the company leaves the system one
 * in place.
 */
#include "core/session/connections.h"

#include "tests/support/dbtest.h"

using namespace vantrel;

namespace {

class ConnectionsTest : public test::DbTest
{
protected:
    void TearDown() override
    {
        // The instance outlives the test, so its connections are dropped before the base class
        // tears the test down.
        Connections::instance().reset();
        DbTest::TearDown();
    }
};

TEST_P(ConnectionsTest, CompanyConnectionIsReplacedAndTheOthersStay)
{
    auto &connections = Connections::instance();
    EXPECT_THROW(companyConnection(), db::Error);
    EXPECT_THROW(systemConnection(), db::Error);

    auto server = db::Server::connect(location());
    for (const char *name : { "ZENK", "AB001", "CD001" })
        server->create(QString::fromLatin1(name));
    connections.setSystem(server->open(QStringLiteral("ZENK")));
    // The server is moved away here, so later databases are opened through connections.server().
    connections.setServer(std::move(server));
    // A new server drops the connections of the old one.
    EXPECT_FALSE(connections.hasSystem());
    connections.setSystem(connections.server().open(QStringLiteral("ZENK")));

    connections.setCompany(connections.server().open(QStringLiteral("AB001")));
    EXPECT_EQ(companyConnection().databaseName(), QStringLiteral("AB001"));
    connections.setCompany(connections.server().open(QStringLiteral("CD001")));
    EXPECT_EQ(companyConnection().databaseName(), QStringLiteral("CD001"));
    EXPECT_EQ(systemConnection().databaseName(), QStringLiteral("ZENK"));
    EXPECT_EQ(masterConnection().scalar(QStringLiteral("SELECT 1")).toInt(), 1);
}

VANTREL_ON_BOTH_ENGINES(ConnectionsTest);

} // namespace
