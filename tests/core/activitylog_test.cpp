/*
 * Runs WriteLog on both database engines and reads back the rows it leaves in a company's Log
 * table. The fixture creates that table in AB001 and sets the session's user, which WriteLog
 * records without being passed it. The tests then write through the company's own connection or
 * through a second database that has no Log, which shows where a row lands and that errors reach
 * the caller.
 */
#include "core/session/activitylog.h"
#include "core/session/session.h"
#include "platform/db/schema.h"
#include "tests/support/dbtest.h"

using namespace vantrel;
namespace s = vantrel::db::schema;

namespace {

// Id is an identity column, so ordering by it gives the rows in the order they were written.
s::Table logTable()
{
    return { QStringLiteral("Log"),
             { { QStringLiteral("Id"), s::identity(), true, {} },
               { QStringLiteral("LogType"), s::varChar(50), false, {} },
               { QStringLiteral("UserName"), s::varChar(100), false, {} },
               { QStringLiteral("KeyValue"), s::varChar(100), false, {} },
               { QStringLiteral("DataContent"), s::text(), false, {} },
               { QStringLiteral("CreateDate"), s::dateTime(), false, {} } },
             { QStringLiteral("Id") },
             {},
             {} };
}

class ActivityLogTest : public test::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so it is checked here
        // before the databases are used.
        if (HasFatalFailure())
            return;
        session() = Session {};
        // The apostrophe would break an SQL statement that had the name pasted in unescaped.
        session().CurrentUser = QStringLiteral("O'Neil");
        company = &database(QStringLiteral("AB001"));
        createTables(*company, s::createTable(engine(), logTable()));
    }

    // The rows of the company's Log, checked for what every entry carries.
    QStringList logTypes(const QDateTime &from, const QDateTime &to)
    {
        QStringList types;
        for (const auto &row : company->select(QStringLiteral("SELECT * FROM Log ORDER BY Id"))) {
            SCOPED_TRACE(row.text(QStringLiteral("LogType")).toStdString());
            types.append(row.text(QStringLiteral("LogType")));
            EXPECT_EQ(row.text(QStringLiteral("UserName")), QStringLiteral("O'Neil"));
            EXPECT_TRUE(row.isNull(QStringLiteral("KeyValue")));
            EXPECT_FALSE(row.isNull(QStringLiteral("DataContent")));
            EXPECT_EQ(row.text(QStringLiteral("DataContent")), QString());
            const QDateTime created = row.dateTime(QStringLiteral("CreateDate"));
            EXPECT_GE(created, from);
            EXPECT_LE(created, to);
        }
        return types;
    }

    // Points at the connection that database() returned in SetUp; it is not deleted here.
    db::Connection *company = nullptr;
};

TEST_P(ActivityLogTest, WritesBackupAndRestoreRows)
{
    // Two seconds on either side leave room for a stored time that is less precise than the clock.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-2);
    WriteLog(*company, QStringLiteral("Backup"), QString());
    // A restore writes through the system connection into the named company database.
    db::Connection &system = database(QStringLiteral("ZENK"));
    WriteLog(system, QStringLiteral("Restore"), QStringLiteral("AB001"));
    const QDateTime after = QDateTime::currentDateTime().addSecs(2);

    EXPECT_EQ(logTypes(before, after), (QStringList { QStringLiteral("Backup"), QStringLiteral("Restore") }));
    // The Restore row was found in AB001, and the connection it was written through still has no
    // Log.
    EXPECT_FALSE(system.tableExists(QStringLiteral("Log")));
}

TEST_P(ActivityLogTest, ARestoreRowThroughTheCompanysOwnConnectionSaysWhatHappened)
{
    // Company names differ in letter case only from the connection's.
    WriteLog(*company, QStringLiteral("Restore"), QStringLiteral("ab001"), QStringLiteral("Not Success: damaged"));
    const db::Rows rows = company->select(QStringLiteral("SELECT LogType, DataContent FROM Log"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].text(0), QStringLiteral("Restore"));
    EXPECT_EQ(rows[0].text(1), QStringLiteral("Not Success: damaged"));
}

TEST_P(ActivityLogTest, AFailedInsertReachesTheCaller)
{
    db::Connection &system = database(QStringLiteral("ZENK"));
    // A Backup row goes to the connection's own database, which has no Log here. The next two fail
    // on the company name: one does not exist, the other carries a second statement.
    EXPECT_THROW(WriteLog(system, QStringLiteral("Backup"), QString()), db::Error);
    EXPECT_THROW(WriteLog(system, QStringLiteral("Restore"), QStringLiteral("NOSUCH001")), db::Error);
    EXPECT_THROW(WriteLog(system, QStringLiteral("Restore"), QStringLiteral("AB001; DROP TABLE Log")),
                 db::Error);
    // The count also needs the table to exist, so it shows that the DROP in the name was not run.
    EXPECT_EQ(company->scalar(QStringLiteral("SELECT count(*) FROM Log")).toInt(), 0);
}

} // namespace

// Parameterised tests run only once the suite is instantiated, which happens here for each engine.
VANTREL_ON_BOTH_ENGINES(ActivityLogTest);
