/*
 * Checks the temporary 'JV' rows that postClosingStockTemp and postNetResultTemp write to
 * ACTransaction for a statement as on a given date. Each test seeds stock and ledger rows, calls
 * the posting functions, and compares what temporaryRows reads back with the expected text. Table
 * cases run inside a transaction that is rolled back, so one case's rows never reach the next.
 * Where both functions run, the closing stock goes first, because the net result counts its profit
 * and loss row.
 */
#include "tests/vouchers/postingtest.h"

#include "platform/db/schema.h"

#include <array>
#include <functional>

using namespace vantrel;
using namespace vantrel::posting;
using namespace Qt::StringLiterals;
namespace s = vantrel::db::schema;

namespace {

class ClosingEntriesTest : public test::PostingTest
{
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function only, so it is tested
        // here. googletest then skips the test body, which would otherwise dereference a null
        // local.
        if (HasFatalFailure())
            return;
        local = &database(u"LOCALSETTINGS"_s);
        createTables(*local, s::createTable(engine(), { u"tblDateMiti"_s,
                                                        { { u"M_date"_s, s::dateTime(), false, {} },
                                                          { u"M_Miti"_s, s::varChar(10), false, {} } },
                                                        {},
                                                        {},
                                                        {} }));
        // Only asOn gets a row, so the VMiti that temporaryRows expects, 17/04/2081, can be found
        // for that one date.
        local->execute(u"INSERT INTO tblDateMiti (M_date, M_Miti) VALUES (?, '17/04/2081')"_s, { asOn });
    }

    // A stock row of the given day with its value.
    void stock(int dayNo, double in, double out, double value)
    {
        // The value is passed positive for both directions; the quantity column that is filled
        // tells receipt from issue. VNo comes from the day, so two calls for one day in a case
        // would give the same Source, VNo and Sno.
        insert(u"StockTransaction"_s, { u"Source"_s, u"VNo"_s, u"Sno"_s, u"VDate"_s, u"PCode"_s, u"InQty"_s, u"OutQty"_s, u"StockValue"_s },
               { u"OB"_s, u"S%1"_s.arg(dayNo), 1, day(dayNo), u"P1"_s, in, out, value });
    }

    QStringList temporaryRows()
    {
        QStringList result;
        for (const auto &row : company->select(
                 u"SELECT VNo, GLCode, LocalDrAmt, LocalCrAmt, CurrDrAmt, CurrCrAmt, Sno, VDate, VMiti, VTime "
                 u"FROM ACTransaction WHERE Source = 'JV'"_s)) {
            // No currency is involved in these postings, so the currency columns must repeat the
            // local amounts.
            EXPECT_EQ(money(row, 2), money(row, 4));
            EXPECT_EQ(money(row, 3), money(row, 5));
            EXPECT_EQ(row.integer(6), 1);
            EXPECT_EQ(row.date(7), asOn);
            EXPECT_EQ(row.text(8), u"17/04/2081"_s);
            EXPECT_TRUE(row.dateTime(9).isValid());
            result << u"%1 %2 %3/%4"_s.arg(row.text(0), row.text(1), money(row, 2), money(row, 3));
        }
        // The query has no ORDER BY, so the rows are sorted as text; expected lists must be
        // written in that same order.
        result.sort();
        return result;
    }

    const QDate asOn = day(10);
    db::Connection *local = nullptr;
};

TEST_P(ClosingEntriesTest, ClosingStock)
{
    // Receipts less issues up to and including day 10. In the first case 800 - 300 = 500, and the
    // 1,000 of day 11 is left out. In the second the issue on day 10 itself counts: 100 - 300 =
    // -200, so the two ledgers swap sides.
    const struct
    {
        const char *name;
        std::vector<std::array<double, 4>> rows; // day, in, out, value
        QStringList expected;
    } cases[] = {
        { "in 800 less out 300",
          { { 1, 10, 0, 800 }, { 2, 0, 4, 300 }, { 11, 5, 0, 1000 } },
          { u"0000 CLOSBS 500.00/0.00"_s, u"0000 CLOSPL 0.00/500.00"_s } },
        { "out above in", { { 1, 1, 0, 100 }, { 10, 0, 4, 300 } }, { u"0000 CLOSBS 0.00/200.00"_s, u"0000 CLOSPL 200.00/0.00"_s } },
        { "nothing left", { { 1, 1, 0, 100 }, { 2, 0, 1, 100 } }, {} },
        { "no stock", {}, {} },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        db::Transaction report(*company);
        for (const auto &r : c.rows)
            stock(int(r[0]), r[1], r[2], r[3]);
        postClosingStockTemp(*company, *local, asOn);
        EXPECT_EQ(temporaryRows(), c.expected);
        report.rollback();
    }
    // Without the closing ledgers nothing is written.
    company->execute(u"UPDATE SystemControl SET ClosingBS = NULL"_s);
    // Stock worth 100 is there to be posted, so an empty result can only come from the missing
    // ledger. The cleared setting is not rolled back, which is why this check follows the cases.
    stock(1, 1, 0, 100);
    postClosingStockTemp(*company, *local, asOn);
    EXPECT_TRUE(temporaryRows().isEmpty());
}

TEST_P(ClosingEntriesTest, TheOpeningStockMovesToItsLedger)
{
    addLedger(u"OPENPL"_s, u"Others"_s, u"EXPGRP"_s, {});
    company->execute(u"UPDATE SystemControl SET OpeningPL = 'OPENPL'"_s);
    const auto ledgerRow = [&](const QString &source, const QString &vno, const QDate &date, double dr, double cr) {
        insert(u"ACTransaction"_s, { u"Source"_s, u"VNo"_s, u"Sno"_s, u"VDate"_s, u"GLCode"_s, u"LocalDrAmt"_s, u"LocalCrAmt"_s },
               { source, vno, 0, date, u"CLOSBS"_s, dr, cr });
    };
    const struct
    {
        const char *name;
        // Runs inside the case's transaction, after the common rows and before the posting, so
        // even a changed setting is undone for the next case.
        std::function<void()> more;
        QStringList expected;
    } cases[] = {
        // The opening of 1,000 (800 bought before, 300 of it sold) leaves 500 in stock.
        { "opening and closing", [] {},
          { u"0000 CLOSBS 0.00/1000.00"_s, u"0000 CLOSBS 500.00/0.00"_s, u"0000 CLOSPL 0.00/500.00"_s,
            u"0000 OPENPL 1000.00/0.00"_s } },
        // What the stock ledger holds after the date is no opening of it.
        { "after the date", [&] { ledgerRow(u"PB"_s, u"P9"_s, day(11), 70, 0); },
          { u"0000 CLOSBS 0.00/1000.00"_s, u"0000 CLOSBS 500.00/0.00"_s, u"0000 CLOSPL 0.00/500.00"_s,
            u"0000 OPENPL 1000.00/0.00"_s } },
        // Everything sold: the opening is still charged.
        { "sold out", [&] { stock(3, 0, 5, 500); },
          { u"0000 CLOSBS 0.00/1000.00"_s, u"0000 OPENPL 1000.00/0.00"_s } },
        // Without the opening stock ledger only the closing stock is written.
        { "no opening stock ledger", [&] { company->execute(u"UPDATE SystemControl SET OpeningPL = NULL"_s); },
          { u"0000 CLOSBS 500.00/0.00"_s, u"0000 CLOSPL 0.00/500.00"_s } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        db::Transaction report(*company);
        ledgerRow(u"OB"_s, u"S1"_s, day(-20), 1000, 0);
        stock(1, 10, 0, 800);
        // Leaves 800 - 300 = 500. The sold out case takes off another 500 and reaches value 0
        // while one unit remains (10 - 4 - 5): the value, not the quantity, decides that no
        // closing pair is written.
        stock(2, 0, 4, 300);
        c.more();
        postClosingStockTemp(*company, *local, asOn);
        EXPECT_EQ(temporaryRows(), c.expected);
        report.rollback();
    }
}

TEST_P(ClosingEntriesTest, NetResult)
{
    const struct
    {
        const char *name;
        // Negative is a credit balance. The two are added: -1000 + 600 = -400 is a profit,
        // credited to PL as 400, while -1000 + 1200 = 200 is a loss and is debited.
        double income, expenditure; // debit less credit of each
        QStringList expected;
    } cases[] = {
        { "profit", -1000, 600, { u"XX0000XX PL 0.00/400.00"_s } },
        { "loss", -1000, 1200, { u"XX0000XX PL 200.00/0.00"_s } },
        // Income with a debit balance (returns above sales) lowers the result.
        { "income with a debit balance", 100, 0, { u"XX0000XX PL 100.00/0.00"_s } },
        { "break even", -500, 500, {} },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        db::Transaction report(*company);
        const auto post = [&](const QString &ledger, double amount, int dayNo) {
            insert(u"ACTransaction"_s, { u"Source"_s, u"VNo"_s, u"Sno"_s, u"VDate"_s, u"GLCode"_s, u"LocalDrAmt"_s, u"LocalCrAmt"_s },
                   { u"SB"_s, u"J1"_s, 1, day(dayNo), ledger, amount > 0 ? amount : 0, amount < 0 ? -amount : 0 });
        };
        post(u"INC1"_s, c.income, 1);
        post(u"EXP"_s, c.expenditure, 2);
        // After the date, and on a balance sheet ledger: not counted.
        post(u"INC2"_s, -7, 11);
        post(u"CASH"_s, 9, 1);
        // If counted, the 7 would turn the first case's profit into 407, and the 9 would turn it
        // into 391.
        postNetResultTemp(*company, *local, asOn);
        QStringList rows = temporaryRows().filter(u"XX0000XX"_s);
        EXPECT_EQ(rows, c.expected);
        report.rollback();
    }
}

// A statement's run: the closing stock, then the net result counting it, all rolled back.
TEST_P(ClosingEntriesTest, AStatementsRunIsRolledBack)
{
    stock(1, 10, 0, 800);
    insert(u"ACTransaction"_s, { u"Source"_s, u"VNo"_s, u"Sno"_s, u"VDate"_s, u"GLCode"_s, u"LocalDrAmt"_s, u"LocalCrAmt"_s },
           { u"PB"_s, u"P1"_s, 0, day(1), u"PURCH"_s, 800, 0 });
    const auto snapshot = [&] {
        QStringList result;
        for (const auto &row : company->select(u"SELECT Source, VNo, GLCode, LocalDrAmt, LocalCrAmt FROM ACTransaction"_s))
            result << u"%1 %2 %3 %4 %5"_s.arg(row.text(0), row.text(1), row.text(2), money(row, 3), money(row, 4));
        result.sort();
        return result;
    };
    const QStringList before = snapshot();
    {
        // No rollback is called here: leaving the block without a commit must undo everything, as
        // the last comparison checks.
        db::Transaction report(*company);
        postClosingStockTemp(*company, *local, asOn);
        postNetResultTemp(*company, *local, asOn);
        // Purchases 800 against closing stock 800 on the profit and loss side: no result.
        EXPECT_EQ(temporaryRows(), (QStringList { u"0000 CLOSBS 800.00/0.00"_s, u"0000 CLOSPL 0.00/800.00"_s }));
        // With stock at 900 the second run has a result of 800 - 900 = -100 to post, but no ledger
        // to take it, so only the closing stock pair is expected. The first run's rows are deleted
        // so that the count covers the second run alone.
        company->execute(u"UPDATE SystemControl SET PLCode = NULL"_s);
        company->execute(u"UPDATE StockTransaction SET StockValue = 900"_s);
        company->execute(u"DELETE FROM ACTransaction WHERE Source = 'JV'"_s);
        postClosingStockTemp(*company, *local, asOn);
        postNetResultTemp(*company, *local, asOn);
        EXPECT_EQ(temporaryRows().size(), 2);
    }
    EXPECT_EQ(snapshot(), before);
}

} // namespace

VANTREL_ON_BOTH_ENGINES(ClosingEntriesTest);
