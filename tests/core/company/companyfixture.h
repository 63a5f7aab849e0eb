#pragma once

#include "core/company/companies.h"
#include "core/connections.h"
#include "core/localsettings/localsettingsfile.h"
#include "core/schema/databases.h"
#include "core/session.h"
#include "platform/db/paths.h"
#include "tests/support/dbtest.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

namespace vantrel::test {

// The program's connections on the test server: the system database with its tables, a
// copy of the shipped local settings file, and a data folder of the test's own (where
// the daily backups go). The company connection is opened by the code under test.
class CompanyFixture : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(m_home.isValid());
        qputenv("VANTREL_HOME", QFile::encodeName(m_home.path()));
        session() = Session {};
        session().CurrentUser = QStringLiteral("Admin");
        Connections &connections = Connections::instance();
        connections.reset();
        connections.setServer(std::make_unique<db::Server>(location()));
        database(QStringLiteral("ZENK"));
        connections.setSystem(connections.server().open(QStringLiteral("ZENK")));
        createSystemTables(connections.system());
        const QString local = m_home.filePath(localsettings::FileName);
        ASSERT_TRUE(QFile::copy(QDir(paths::programFolder()).filePath(localsettings::FileName), local));
        QFile::setPermissions(local, QFile::ReadOwner | QFile::WriteOwner);
        connections.setLocal(db::Connection::openSqliteFile(local));
    }

    void TearDown() override
    {
        setCompanyWindowHooks({});
        Connections::instance().reset();
        qunsetenv("VANTREL_HOME");
        DbTest::TearDown();
    }

    db::Connection &system() { return Connections::instance().system(); }
    db::Connection &local() { return Connections::instance().local(); }
    db::Connection &company() { return Connections::instance().company(); }
    QString home() const { return m_home.path(); }

    static CompanyDetails details(const QString &initial, const QString &name)
    {
        CompanyDetails d;
        d.initial = initial;
        d.name = name;
        d.city = QStringLiteral("Kathmandu");
        d.address = QStringLiteral("New Road");
        d.phone = QStringLiteral("01-4221100");
        d.pan = QStringLiteral("301234567");
        d.start = QDate(2024, 7, 16);
        d.end = QDate(2025, 7, 16);
        d.backupPath = QString();
        d.irdUserName = QStringLiteral("ird-user");
        d.irdPassword = QStringLiteral("s3cret");
        d.fiscalYear = QStringLiteral("2081/82");
        return d;
    }

    // Creates a company as File > New does; the company stays open.
    void create(const QString &initial, const QString &name, bool defaultData = false)
    {
        ASSERT_TRUE(CreateCompanyDatabase({ details(initial, name), {}, defaultData }));
    }

    QStringList listed(const QString &user = QStringLiteral("Admin"))
    {
        QStringList names;
        for (const CompanyEntry &entry : CompanyList(system(), user))
            names.append(entry.name);
        return names;
    }

    int count(db::Connection &connection, const QString &table)
    {
        // Table names come from the tests' own lists.
        return connection.scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt();
    }

private:
    QTemporaryDir m_home;
};

} // namespace vantrel::test
