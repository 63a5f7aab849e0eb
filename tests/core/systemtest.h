#pragma once

#include "core/localsettings/localsettingsfile.h"
#include "core/schema/databases.h"
#include "core/session/connections.h"
#include "core/session/session.h"
#include "core/session/startup.h"
#include "platform/db/paths.h"
#include "tests/support/dbtest.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>

namespace vantrel::test {

// The server as the first start leaves it: the system database with its tables and the
// built-in administrator, whose password the shipped local settings file gives. Made once
// per program and engine (the administrator's password hash is slow by design) and copied.
inline void startedServer(db::Server &server)
{
    QTemporaryDir folder;
    auto local
        = db::Connection::openSqliteFile(prepareLocalSettingsFile(paths::programFolder(), folder.path()));
    server.create(SystemDatabase);
    createSystemTables(*server.open(SystemDatabase),
                       localsettings::programSetting(*local, localsettings::AdminInitialPassword));
}

// A start as the program makes it, against the test's own server: a data folder of its
// own holding a copy of the shipped local settings file, a fresh session and no
// connection open. Whatever the test opens is closed again at its end.
class SystemTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        startFresh();
    }

    // Instead of SetUp: the test's server starts as the first start left it (startedServer);
    // connectSystem then finds the system database ready.
    void SetUpStarted()
    {
        SetUpFrom(QStringLiteral("started"), startedServer);
        if (HasFatalFailure())
            return;
        startFresh();
    }

    void TearDown() override
    {
        Connections::instance().reset();
        DbTest::TearDown();
    }

    QString dataFolder() const { return m_data.path(); }
    QString localSettingsPath() const { return QDir(dataFolder()).filePath(localsettings::FileName); }

    // The DataBaseInfo row that names this test's server.
    db::ServerInfo testServer() const
    {
        const db::Location &where = location();
        if (where.engine == db::Engine::SQLite)
            return { where.folder, QString(), QString() };
        return { QStringLiteral("%1:%2/%3").arg(where.host).arg(where.port).arg(where.pgDatabase), where.user,
                 where.password };
    }

    // The local settings file of the data folder as the local connection; its DataBaseInfo
    // row names this test's server.
    db::Connection &openLocal()
    {
        const QString file = prepareLocalSettingsFile(paths::programFolder(), dataFolder());
        Connections::instance().setLocal(db::Connection::openSqliteFile(file));
        writeDataBaseInfo(localConnection(), testServer());
        return localConnection();
    }

    // The local, master and system connections open on this test's server, the system
    // tables made, as after the start-up.
    db::Connection &connectSystem()
    {
        openLocal();
        setSessionServerInfo(testServer());
        const ConnectResult result = ConnectServer(dataFolder(), [] { return false; }).result;
        EXPECT_EQ(result, ConnectResult::Connected);
        return systemConnection();
    }

private:
    void startFresh()
    {
        session() = Session {};
        Connections::instance().reset();
        ASSERT_TRUE(m_data.isValid());
    }

    QTemporaryDir m_data;
};

} // namespace vantrel::test
