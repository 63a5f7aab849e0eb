/*
 * Checks how proAdjustVoucher pairs a ledger's debit postings with its credit postings, oldest
 * first, and what it writes to VoucherAdjust. Each test fills ACTransaction by hand, runs the
 * procedure for PARTY and compares the stored matches, turned into text, with a literal list. The
 * fixture starts from an empty company with two customer ledgers, so a test's own postings are the
 * whole input. The last test covers transactions: matches vanish with the caller's rollback, and a
 * failure inside comes back as a db::Error.
 */
#include "tests/core/companytest.h"
#include "tests/support/dbtest.h"

#include "vouchers/posting/adjustvoucher.h"
#include "core/schema/databases.h"

#include <vector>

using namespace vantrel;
using namespace Qt::StringLiterals;

namespace {

class AdjustVoucherTest : public test::DbTest
{
protected:
    void SetUp() override
    {
        SetUpFrom(u"company"_s, test::emptyCompany);
        // A fatal assertion inside SetUpFrom leaves only that function, so the failure has to be
        // asked for here before the database is touched.
        if (HasFatalFailure())
            return;
        db = &database(u"AB001"_s);
        db->execute(u"INSERT INTO AccountGroup (GrpCode, GrpDesc, GrpShortName, PrimaryGrp) "
                    u"VALUES ('DEBTORS', 'Sundry Debtors', 'DEBTORS', 'Assets')"_s);
        for (const char *code : { "PARTY", "OTHER" }) {
            db->execute(
                u"INSERT INTO GeneralLedger (GlCode, GlDesc, GlShortName, Catagory, GrpCode, DocumentAdj) "
                u"VALUES (?, ?, ?, 'Customer', 'DEBTORS', '0')"_s,
                { QLatin1String(code), QLatin1String(code), QLatin1String(code) });
        }
    }

    // A posting of the party's ledger on the given day (1 = the first of Shrawan).
    void post(const QString &source, const QString &vno, int sno, int day, const QVariant &dr,
              const QVariant &cr, const QString &ledger = u"PARTY"_s)
    {
        // Day 1 is 16 July 2024 and day 0 the day before. The time is 9:00 for every posting made
        // here, so on one day the voucher number is the next thing to decide the order.
        const QDate date = QDate(2024, 7, 15).addDays(day);
        db->execute(
            u"INSERT INTO ACTransaction (Source, VNo, Sno, VDate, VTime, GLCode, LocalDrAmt, LocalCrAmt) "
            u"VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s,
            { source, vno, sno, date, QDateTime(date, QTime(9, 0)), ledger, dr, cr });
    }

    // The matches written, each as "debit row > credit row: amount", sorted.
    QStringList matches()
    {
        QStringList result;
        const db::Rows rows
            = db->select(u"SELECT SNo, GLCode, DrSource, DrVNo, DrSNo, CrSource, CrVNo, CrSNo, Amt "
                         u"FROM VoucherAdjust ORDER BY DrVNo, DrSNo, CrVNo, CrSNo"_s);
        for (const auto &row : rows) {
            EXPECT_EQ(row.integer(0), 1);
            EXPECT_EQ(row.text(1), u"PARTY"_s);
            // The first arg call fills %1 to %6 in one pass; the second puts the amount into %7
            // with six decimals.
            result.append(
                u"%1 %2/%3 > %4 %5/%6: %7"_s
                    .arg(row.text(2), row.text(3), row.text(4), row.text(5), row.text(6), row.text(7))
                    .arg(row.number(8), 0, 'f', 6));
        }
        // Sorting again as plain text keeps the list independent of how a database collates
        // voucher numbers. Capitals come before small letters, so "CN Z-9" precedes "CN a-1" in
        // the order test.
        result.sort();
        return result;
    }

    // Points at the connection the base fixture hands out; not owned here. It can share its name
    // with the namespace because a name before "::" is never looked up as a variable.
    db::Connection *db = nullptr;
};

TEST_P(AdjustVoucherTest, MatchesOfTheExamples)
{
    struct Posting
    {
        const char *source, *vno;
        int day;
        double dr, cr;
    };
    // The first case traced: by date the credits are 70, then 80. SB-1 of 100 takes the 70 and 30
    // of the 80, and the remaining 50 settles SB-2 exactly. CB-2 is written before CB-1, so taking
    // credits in the order of writing would give another result.
    const struct
    {
        const char *name;
        std::vector<Posting> postings; // in the order they were written
        QStringList expected;
    } cases[] = {
        { "debits 100 and 50 against credits 70 and 80",
          { { "SB", "SB-1", 1, 100, 0 },
            { "CB", "CB-2", 2, 0, 80 },
            { "CB", "CB-1", 1, 0, 70 },
            { "SB", "SB-2", 3, 50, 0 } },
          { u"SB SB-1/1 > CB CB-1/1: 70.000000"_s, u"SB SB-1/1 > CB CB-2/1: 30.000000"_s,
            u"SB SB-2/1 > CB CB-2/1: 50.000000"_s } },
        { "what is left once the credits are used up stays unmatched",
          { { "SB", "SB-1", 1, 100, 0 },
            { "CB", "CB-1", 2, 0, 30 },
            { "CB", "CB-2", 3, 0, 20 },
            { "SB", "SB-2", 4, 40, 0 } },
          { u"SB SB-1/1 > CB CB-1/1: 30.000000"_s, u"SB SB-1/1 > CB CB-2/1: 20.000000"_s } },
        { "equal amounts settle each other",
          { { "SB", "SB-1", 1, 50, 0 },
            { "SB", "SB-2", 2, 30, 0 },
            { "CB", "CB-1", 3, 0, 50 },
            { "CB", "CB-2", 4, 0, 30 } },
          { u"SB SB-1/1 > CB CB-1/1: 50.000000"_s, u"SB SB-2/1 > CB CB-2/1: 30.000000"_s } },
        // 10.0000004 is matched as 10.000000 and 10.0000006 as 10.000001; the credit's
        // millionth goes to the next debit.
        { "amounts are matched at six decimals",
          { { "SB", "SB-1", 1, 10.0000004, 0 },
            { "CB", "CB-1", 2, 0, 10.0000006 },
            { "SB", "SB-2", 3, 5, 0 } },
          { u"SB SB-1/1 > CB CB-1/1: 10.000000"_s, u"SB SB-2/1 > CB CB-1/1: 0.000001"_s } },
        // A negative debit is smaller than any credit in hand: it is matched whole and
        // the credit's remainder grows by its size.
        { "a negative debit is matched whole",
          { { "SR", "SR-1", 1, -20, 0 }, { "CB", "CB-1", 1, 0, 50 }, { "SB", "SB-1", 2, 100, 0 } },
          { u"SB SB-1/1 > CB CB-1/1: 70.000000"_s, u"SR SR-1/1 > CB CB-1/1: -20.000000"_s } },
        { "only debits", { { "SB", "SB-1", 1, 100, 0 }, { "SB", "SB-2", 2, 50, 0 } }, {} },
        { "only credits", { { "CB", "CB-1", 1, 0, 100 } }, {} },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one database, so a posting or match left from the case before would show
        // up in the next list.
        db->execute(u"DELETE FROM ACTransaction"_s);
        db->execute(u"DELETE FROM VoucherAdjust"_s);
        for (const Posting &p : c.postings)
            post(QLatin1String(p.source), QLatin1String(p.vno), 1, p.day, p.dr, p.cr);
        // Another ledger's postings take no part.
        post(u"CB"_s, u"CB-9"_s, 1, 0, 0, 500, u"OTHER"_s);
        // CB-9 is dated before every other posting of the case: if it were taken in, its 500 would
        // be used first and show in each case that has a debit.
        proAdjustVoucher(*db, u"PARTY"_s);
        EXPECT_EQ(matches(), c.expected);
    }
}

TEST_P(AdjustVoucherTest, OrderIsDateTimeNumberLineThenSource)
{
    // One day's credits of 10, written out of order: time first, then the number
    // (without regard to case), then the line; rows alike in all four go by source.
    const QDate day = QDate(2024, 8, 1);
    // Unlike post, this keeps the day fixed and varies the hour, so that only time, number, line
    // and source can decide the order.
    const auto postAt = [&](const char *source, const char *vno, int sno, int hour, double dr, double cr) {
        db->execute(
            u"INSERT INTO ACTransaction (Source, VNo, Sno, VDate, VTime, GLCode, LocalDrAmt, LocalCrAmt) "
            u"VALUES (?, ?, ?, ?, ?, 'PARTY', ?, ?)"_s,
            { QLatin1String(source), QLatin1String(vno), sno, day, QDateTime(day, QTime(hour, 0)), dr, cr });
    };
    postAt("JV", "JV-1", 2, 11, 0, 10);
    postAt("SR", "X-1", 1, 10, 0, 10);
    postAt("CB", "X-1", 1, 10, 0, 10);
    postAt("JV", "JV-1", 1, 11, 0, 10);
    postAt("CN", "a-1", 1, 10, 0, 10);
    postAt("CN", "Z-9", 1, 9, 0, 10);
    postAt("SB", "SB-2", 1, 12, 20, 0);
    postAt("SB", "SB-1", 1, 8, 35, 0);
    proAdjustVoucher(*db, u"PARTY"_s);
    EXPECT_EQ(matches(),
              (QStringList { u"SB SB-1/1 > CB X-1/1: 10.000000"_s, u"SB SB-1/1 > CN Z-9/1: 10.000000"_s,
                             u"SB SB-1/1 > CN a-1/1: 10.000000"_s, u"SB SB-1/1 > SR X-1/1: 5.000000"_s,
                             u"SB SB-2/1 > JV JV-1/1: 10.000000"_s, u"SB SB-2/1 > JV JV-1/2: 5.000000"_s,
                             u"SB SB-2/1 > SR X-1/1: 5.000000"_s }));
}

TEST_P(AdjustVoucherTest, RunsInsideTheCallersTransaction)
{
    post(u"SB"_s, u"SB-1"_s, 1, 1, 100, 0);
    post(u"CB"_s, u"CB-1"_s, 3, 2, 0, 100);
    {
        // This transaction is never committed, so leaving the block rolls it back. The two
        // postings were written before it and remain for the second half of the test.
        db::Transaction transaction(*db);
        db->execute(u"DELETE FROM VoucherAdjust WHERE GLCode = ?"_s, { u"PARTY"_s });
        proAdjustVoucher(*db, u"PARTY"_s);
        EXPECT_EQ(matches().size(), 1);
        // The save that called it fails afterwards: its matches go with it.
    }
    EXPECT_TRUE(matches().isEmpty());

    // A failure inside reaches the caller: a row without a line number cannot be paired.
    db->execute(u"UPDATE ACTransaction SET Sno = NULL WHERE VNo = 'CB-1'"_s);
    db::Transaction transaction(*db);
    EXPECT_THROW(proAdjustVoucher(*db, u"PARTY"_s), db::Error);
    // The commit has to throw too, or a caller that swallowed the first error could store half a
    // save. The matches are then read with the transaction object still in scope, so the
    // connection must answer queries again after the refused commit.
    EXPECT_THROW(transaction.commit(), db::Error);
    EXPECT_TRUE(matches().isEmpty());
}

VANTREL_ON_BOTH_ENGINES(AdjustVoucherTest);

} // namespace
