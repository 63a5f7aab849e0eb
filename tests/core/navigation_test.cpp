// The First, Previous, Next and Last buttons' routines on a browse set.
#include "core/entry/navigation.h"
#include "tests/support/dbtest.h"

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

    // The information a move that did not move gives back; it shows nothing itself.
    static QString told(const BrowseStep &step)
    {
        EXPECT_FALSE(step.moved);
        EXPECT_EQ(step.notice.kind, MessageKind::Information);
        return step.notice.text;
    }
};

TEST_P(Navigation, WalksTheSetAndStopsAtItsEnds)
{
    db::Connection &company
        = areas({ QStringLiteral("East"), QStringLiteral("North"), QStringLiteral("West") });
    BrowseSet set;

    // Next as the first navigation opens the set and shows its first record.
    ASSERT_TRUE(MoveNextRecord(set, company, Query).moved);
    EXPECT_EQ(shown(set), QStringLiteral("East"));
    ASSERT_TRUE(MoveNextRecord(set, company, Query).moved);
    ASSERT_TRUE(MoveNextRecord(set, company, Query).moved);
    EXPECT_EQ(shown(set), QStringLiteral("West"));

    EXPECT_EQ(told(MoveNextRecord(set, company, Query)), QStringLiteral("This Is The Last Record."));
    EXPECT_EQ(shown(set), QStringLiteral("West"));

    ASSERT_TRUE(MoveFirstRecord(set, company, Query).moved);
    EXPECT_EQ(shown(set), QStringLiteral("East"));
    EXPECT_EQ(told(MovePreviousRecord(set, company, Query)), QStringLiteral("This Is The First Record."));
    EXPECT_EQ(shown(set), QStringLiteral("East"));

    // A snapshot: a record saved meanwhile shows once the set is closed and reopened.
    company.execute(QStringLiteral("INSERT INTO Area (AreaCode, AreaDesc) VALUES ('Z', 'Zone')"));
    ASSERT_TRUE(MoveLastRecord(set, company, Query).moved);
    EXPECT_EQ(shown(set), QStringLiteral("West"));
    set.close();
    ASSERT_TRUE(MoveLastRecord(set, company, Query).moved);
    EXPECT_EQ(shown(set), QStringLiteral("Zone"));

    // Previous on a set it has just opened shows the first record.
    set.close();
    ASSERT_TRUE(MovePreviousRecord(set, company, Query).moved);
    EXPECT_EQ(shown(set), QStringLiteral("East"));
}

TEST_P(Navigation, EmptyTableAndFailures)
{
    db::Connection &company = areas({});
    BrowseSet set;
    EXPECT_EQ(told(MoveFirstRecord(set, company, Query)), QStringLiteral("Record not Found."));
    EXPECT_EQ(told(MoveLastRecord(set, company, Query)), QStringLiteral("Record not Found."));
    EXPECT_EQ(told(MoveNextRecord(set, company, Query)), QStringLiteral("Record Not Found."));
    set.close();
    EXPECT_EQ(told(MovePreviousRecord(set, company, Query)), QStringLiteral("Record Not Found."));

    // The server's refusal is given for a plain box; the form shows no record.
    BrowseSet broken;
    const BrowseStep failed = MoveFirstRecord(broken, company, QStringLiteral("SELECT Missing FROM Area"));
    EXPECT_FALSE(failed.moved);
    EXPECT_EQ(failed.notice.kind, MessageKind::Plain);
    EXPECT_FALSE(failed.notice.isEmpty());
    EXPECT_FALSE(broken.onRecord());
}

VANTREL_ON_BOTH_ENGINES(Navigation);

} // namespace
