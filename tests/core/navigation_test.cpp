// The First, Previous, Next and Last buttons' routines on a browse set.
#include "core/navigation.h"
#include "tests/support/dbtest.h"
#include "tests/support/messagescript.h"

using namespace vantrel;

namespace {

const QString Query = QStringLiteral("SELECT AreaDesc FROM Area ORDER BY AreaDesc");

class Navigation : public test::DbTest
{
protected:
    db::Connection &areas(const QStringList &names)
    {
        db::Connection &company = database(QStringLiteral("AB001"));
        createTables(company,
                     { QStringLiteral("CREATE TABLE Area (AreaCode VARCHAR(15) PRIMARY KEY, "
                                      "AreaDesc VARCHAR(50) NOT NULL)") });
        for (const QString &name : names)
            company.execute(QStringLiteral("INSERT INTO Area (AreaCode, AreaDesc) VALUES (?, ?)"),
                            { name, name });
        return company;
    }

    static QString shown(const BrowseSet &set) { return set.current().text(0); }
};

TEST_P(Navigation, WalksTheSetAndStopsAtItsEnds)
{
    db::Connection &company
        = areas({ QStringLiteral("East"), QStringLiteral("North"), QStringLiteral("West") });
    test::MessageScript messages;
    BrowseSet set;

    // Next as the first navigation opens the set and shows its first record.
    ASSERT_TRUE(MoveNextRecord(set, company, Query));
    EXPECT_EQ(shown(set), QStringLiteral("East"));
    ASSERT_TRUE(MoveNextRecord(set, company, Query));
    ASSERT_TRUE(MoveNextRecord(set, company, Query));
    EXPECT_EQ(shown(set), QStringLiteral("West"));

    messages.information(QStringLiteral("This Is The Last Record."));
    EXPECT_FALSE(MoveNextRecord(set, company, Query));
    EXPECT_EQ(shown(set), QStringLiteral("West"));

    ASSERT_TRUE(MoveFirstRecord(set, company, Query));
    EXPECT_EQ(shown(set), QStringLiteral("East"));
    messages.information(QStringLiteral("This Is The First Record."));
    EXPECT_FALSE(MovePreviousRecord(set, company, Query));
    EXPECT_EQ(shown(set), QStringLiteral("East"));

    // A snapshot: a record saved meanwhile shows once the set is closed and reopened.
    company.execute(QStringLiteral("INSERT INTO Area (AreaCode, AreaDesc) VALUES ('Z', 'Zone')"));
    ASSERT_TRUE(MoveLastRecord(set, company, Query));
    EXPECT_EQ(shown(set), QStringLiteral("West"));
    set.close();
    ASSERT_TRUE(MoveLastRecord(set, company, Query));
    EXPECT_EQ(shown(set), QStringLiteral("Zone"));

    // Previous on a set it has just opened shows the first record.
    set.close();
    ASSERT_TRUE(MovePreviousRecord(set, company, Query));
    EXPECT_EQ(shown(set), QStringLiteral("East"));
}

TEST_P(Navigation, EmptyTableAndFailures)
{
    db::Connection &company = areas({});
    test::MessageScript messages;
    BrowseSet set;
    messages.information(QStringLiteral("Record not Found."))
        .information(QStringLiteral("Record not Found."))
        .information(QStringLiteral("Record Not Found."))
        .information(QStringLiteral("Record Not Found."));
    EXPECT_FALSE(MoveFirstRecord(set, company, Query));
    EXPECT_FALSE(MoveLastRecord(set, company, Query));
    EXPECT_FALSE(MoveNextRecord(set, company, Query));
    set.close();
    EXPECT_FALSE(MovePreviousRecord(set, company, Query));
    messages.verify();

    // The server's refusal is shown in a plain box; the answer is false.
    BrowseSet broken;
    messages.anyPlain();
    EXPECT_FALSE(MoveFirstRecord(broken, company, QStringLiteral("SELECT Missing FROM Area")));
    EXPECT_FALSE(broken.onRecord());
}

VANTREL_ON_BOTH_ENGINES(Navigation);

} // namespace
