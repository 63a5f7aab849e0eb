#include "admin/ledgermapping.h"
#include "tests/admin/admintest.h"

using namespace vantrel;
using namespace vantrel::admin;
using namespace Qt::StringLiterals;

namespace {

class LedgerMappingTest : public test::AdminTest
{
protected:
    void SetUp() override
    {
        AdminTest::SetUp();
        if (HasFatalFailure())
            return;
        addLedger(*company, u"BANK"_s, u"Nabil Bank"_s, u"Bank Book"_s, u"Assets"_s);
        other = &database(u"CD001"_s);
        addLedger(*other, u"NABIL"_s, u"Nabil Bank Ltd"_s, u"Bank Book"_s, u"Assets"_s);
    }

    QStringList stored()
    {
        QStringList rows;
        for (const db::Rows::Row &row : company->select(
                 u"SELECT Initial, CompanyName, GLCode, GLStName FROM LedgerMapping ORDER BY Initial"_s))
            rows.append(row.text(0) + u"|"_s + row.text(1) + u"|"_s + row.text(2) + u"|"_s + row.text(3));
        return rows;
    }

    db::Connection *other = nullptr;
};

// The lines name ledgers by their description in each company's own database; a line
// whose company has no database (or whose initials could name none) or whose ledger does
// not exist there is left out. Read back, each line shows its ledger from that company.
TEST_P(LedgerMappingTest, LinesNameLedgersOfTheirOwnCompanies)
{
    MergedLedger ledger { u"Nabil Bank"_s,
                          u"NB"_s,
                          { { u"AB"_s, u"A B Traders"_s, u"Nabil Bank"_s },
                            { u"CD"_s, u"C D Suppliers"_s, u"nabil bank ltd"_s },
                            { u"EF"_s, u"No Database"_s, u"Nabil Bank"_s },
                            { u"1X; DROP"_s, u"Bad Initials"_s, u"Nabil Bank"_s },
                            { u"CD"_s, u"C D Suppliers"_s, u"No Such Ledger"_s },
                            { QString(), QString(), QString() } } };
    saveMergedLedger(*company, server(), RecordMode::New, ledger);
    EXPECT_EQ(stored(), (QStringList { u"AB|A B Traders|BANK|NB"_s, u"CD|C D Suppliers|NABIL|NB"_s }));
    EXPECT_TRUE(mergedLedgerExists(*company, u"nabil bank"_s));
    EXPECT_TRUE(shortNameTaken(*company, u"NB"_s, u"Other Ledger"_s));
    EXPECT_FALSE(shortNameTaken(*company, u"NB"_s, u"Nabil Bank"_s));

    const MergedLedger read = readMergedLedger(*company, server(), u"Nabil Bank"_s);
    EXPECT_EQ(read.shortName, u"NB"_s);
    ASSERT_EQ(read.lines.size(), 2);
    EXPECT_EQ(read.lines[1].ledger, u"Nabil Bank Ltd"_s);
    EXPECT_EQ(companyNameOf(*system, u"CD"_s), u"C D Suppliers"_s);
    EXPECT_TRUE(otherCompanyLedgers(*company, server(), u"EF"_s).isEmpty());
    const pick::Query list = otherCompanyLedgers(*company, server(), u"CD"_s);
    EXPECT_EQ(company->select(list.sql, list.params).first().text(0), u"Nabil Bank Ltd"_s);
}

// EDIT writes exactly the lines then in the grid; DELETE removes the merged ledger; a
// line the table cannot hold (a code longer than 10) fails the save and keeps the rows.
TEST_P(LedgerMappingTest, SavesReplaceTheMergedLedgerWhole)
{
    MergedLedger ledger { u"Nabil Bank"_s,
                          u"NB"_s,
                          { { u"AB"_s, u"A B Traders"_s, u"Nabil Bank"_s },
                            { u"CD"_s, u"C D Suppliers"_s, u"Nabil Bank Ltd"_s } } };
    ASSERT_TRUE(saveMergedLedger(*company, server(), RecordMode::New, ledger).saved());
    // Each save goes over the merged ledger as loaded again, as the form shows it after a save.
    ledger.stamp = readMergedLedger(*company, server(), u"Nabil Bank"_s).stamp;
    ledger.lines[0].initial.clear();
    ASSERT_TRUE(saveMergedLedger(*company, server(), RecordMode::Edit, ledger).saved());
    EXPECT_EQ(stored(), QStringList { u"CD|C D Suppliers|NABIL|NB"_s });

    addLedger(*other, u"NABILBANKLTD"_s, u"Nabil Bank Two"_s, u"Bank Book"_s, u"Assets"_s);
    ledger.lines[1].ledger = u"Nabil Bank Two"_s;
    ledger.stamp = readMergedLedger(*company, server(), u"Nabil Bank"_s).stamp;
    EXPECT_THROW(saveMergedLedger(*company, server(), RecordMode::Edit, ledger), db::Error);
    EXPECT_EQ(stored(), QStringList { u"CD|C D Suppliers|NABIL|NB"_s });

    ASSERT_TRUE(saveMergedLedger(*company, server(), RecordMode::Delete, ledger).saved());
    EXPECT_TRUE(stored().isEmpty());
}

// A merged ledger opened on two desks: the later save over the other desk's save writes
// nothing and says why; opened again, it is saved.
TEST_P(LedgerMappingTest, ASaveOverAnotherDesksSaveIsRefused)
{
    MergedLedger ledger { u"Nabil Bank"_s, u"NB"_s, { { u"AB"_s, u"A B Traders"_s, u"Nabil Bank"_s } } };
    ASSERT_TRUE(saveMergedLedger(*company, server(), RecordMode::New, ledger).saved());
    const std::unique_ptr<db::Connection> otherDesk = server().open(u"AB001"_s);
    MergedLedger mine = readMergedLedger(*company, server(), u"Nabil Bank"_s);
    MergedLedger theirs = readMergedLedger(*otherDesk, server(), u"Nabil Bank"_s);
    theirs.lines.append({ u"CD"_s, u"C D Suppliers"_s, u"Nabil Bank Ltd"_s });
    ASSERT_TRUE(saveMergedLedger(*otherDesk, server(), RecordMode::Edit, theirs).saved());

    mine.shortName = u"NBL"_s;
    const SaveOutcome refused = saveMergedLedger(*company, server(), RecordMode::Edit, mine);
    EXPECT_EQ(refused.status, SaveOutcome::Refused);
    EXPECT_EQ(refused.message,
              u"Ledger Mapping Nabil Bank was changed after it was opened here (on another desk or in "
              u"another window): nothing was saved. Your changes are still on the screen; open it "
              u"again to see what is stored."_s);
    EXPECT_EQ(stored(), (QStringList { u"AB|A B Traders|BANK|NB"_s, u"CD|C D Suppliers|NABIL|NB"_s }));

    mine = readMergedLedger(*company, server(), u"Nabil Bank"_s);
    mine.shortName = u"NBL"_s;
    EXPECT_TRUE(saveMergedLedger(*company, server(), RecordMode::Edit, mine).saved());
    EXPECT_EQ(stored(), (QStringList { u"AB|A B Traders|BANK|NBL"_s, u"CD|C D Suppliers|NABIL|NBL"_s }));
}

VANTREL_ON_BOTH_ENGINES(LedgerMappingTest);

} // namespace
