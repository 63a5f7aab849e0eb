#pragma once

#include "core/company/companies.h"
#include "core/session/connections.h"
#include "core/schema/databases.h"
#include "core/session/session.h"
#include "tests/core/systemtest.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

namespace vantrel::test {

// The program's connections as the start-up leaves them, on the test's server: the
// system database with its tables, the local settings file copied into a data folder of
// the test's own (where the daily backups go too), and the user Admin logged in. The
// company connection is opened by the code under test.
class CompanyFixture : public SystemTest
{
protected:
    void SetUp() override
    {
        SetUpStarted();
        if (HasFatalFailure())
            return;
        qputenv("VANTREL_HOME", QFile::encodeName(dataFolder()));
        connectSystem();
        session().CurrentUser = QStringLiteral("Admin");
    }

    void TearDown() override
    {
        setCompanyWindowHooks({});
        Connections::instance().setCompanyChangeGuard({});
        qunsetenv("VANTREL_HOME");
        SystemTest::TearDown();
    }

    db::Connection &system() { return Connections::instance().system(); }
    db::Connection &local() { return Connections::instance().local(); }
    db::Connection &company() { return Connections::instance().company(); }
    QString home() const { return dataFolder(); }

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
};

} // namespace vantrel::test
