#pragma once

#include "platform/db/connection.h"
#include "platform/db/server.h"
#include "tests/support/printers.h"

#include <QtCore/QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace vantrel::test {

// A database test is written once and runs on each engine. Every test gets a server of
// its own: SQLite in a fresh temporary folder; PostgreSQL in a fresh database of the
// private test cluster that scripts/test starts (named by VANTREL_TEST_PG, "host:port").
// Without that cluster the PostgreSQL half fails: it is never skipped.
class DbTest : public ::testing::TestWithParam<db::Engine>
{
protected:
    ~DbTest() override;
    void SetUp() override;
    void TearDown() override;
    // Instead of SetUp: the test's server starts as a copy of a prepared one. `build` runs
    // once per program and engine on a server of its own (creating databases, tables,
    // rows); every test that names the same template starts from a copy of the result, which
    // is much quicker than building the same schema again for each test.
    void SetUpFrom(const QString &templateName, const std::function<void(db::Server &)> &build);

    db::Engine engine() const { return GetParam(); }
    db::Server &server() { return *m_server; }
    const db::Location &location() const { return m_location; }
    // Opens `name` on the test server, creating it first when it does not exist. The
    // connection lives until the end of the test.
    db::Connection &database(const QString &name = QStringLiteral("TEST"));
    // Creates tables on `connection` from plain DDL of the portable dialect.
    static void createTables(db::Connection &connection, const QStringList &statements);

private:
    void startServer(const QString *pgTemplate);
    static db::Location freshPostgresDatabase(const QString &templateDatabase, QString &error);

    QTemporaryDir m_folder;
    db::Location m_location;
    QString m_ownDatabase; // PostgreSQL: the test's own database, dropped after it
    std::unique_ptr<db::Server> m_server;
    std::map<QString, std::unique_ptr<db::Connection>> m_connections;
};

std::string engineTestName(const ::testing::TestParamInfo<db::Engine> &info);

// Each test's own PostgreSQL database is dropped after the test, on a thread of the program's
// own. This drops the prepared databases (SetUpFrom) too and waits for every drop; the test
// programs' main calls it.
void dropTestDatabases();

} // namespace vantrel::test

// Runs every TEST_P of `suite` once per engine; the test names end in /SQLite and
// /PostgreSQL, which scripts/test counts.
#define VANTREL_ON_BOTH_ENGINES(suite)                                                                       \
    INSTANTIATE_TEST_SUITE_P(                                                                                \
        Engines, suite, ::testing::Values(vantrel::db::Engine::SQLite, vantrel::db::Engine::PostgreSQL),     \
        vantrel::test::engineTestName)
