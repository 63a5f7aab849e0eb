#include "core/pick/outstanding.h"
#include "core/session/session.h"
#include "tests/core/pick/pickertest.h"

using namespace vantrel;
using namespace vantrel::pick;
using namespace Qt::StringLiterals;

namespace {

class OutstandingTest : public test::PickerTest
{
protected:
    void SetUp() override
    {
        PickerTest::SetUp();
        if (HasFatalFailure())
            return;
        ledger(u"PARTY"_s, u"Party A"_s, u"PA"_s, u"Customer"_s, { { u"DocumentAdj"_s, u"1"_s } });
        ledger(u"OTHER"_s, u"Other Party"_s, u"OP"_s);

        // Bills of the party, each on its own day of Shrawan 2081 (day 1 = 16 July 2024).
        post(u"SB"_s, u"1"_s, 1, 1, 100, 0); // open
        post(u"SB"_s, u"2"_s, 1, 2, 100, 0); // partly settled
        settle(u"SB"_s, u"2"_s, u"1"_s, u"CB"_s, u"5"_s, u"1"_s, 40);
        post(u"SB"_s, u"3"_s, 1, 3, 50, 0); // settled beyond its amount
        settle(u"SB"_s, u"3"_s, u"1"_s, u"CB"_s, u"6"_s, u"1"_s, 70);
        post(u"SB"_s, u"4"_s, 1, 4, 80, 0); // settled by other vouchers, in two parts
        settle(u"SB"_s, u"4"_s, u"1"_s, u"CB"_s, u"7"_s, u"1"_s, 30);
        settle(u"SB"_s, u"4"_s, u"1"_s, u"CB"_s, u"7"_s, u"2"_s, 50);
        post(u"SB"_s, u"5"_s, 1, 5, 60, 0); // settled only by the line being entered
        settle(u"SB"_s, u"5"_s, u"1"_s, u"CB"_s, u"1"_s, u"12"_s, 60);
        // Settled by line 2 of voucher 11: run together with its Source that reads as the
        // line being entered (line 12 of voucher 1), but it is another line.
        post(u"SB"_s, u"6"_s, 1, 6, 90, 0);
        settle(u"SB"_s, u"6"_s, u"1"_s, u"CB"_s, u"11"_s, u"2"_s, 90);
        post(u"SB"_s, u"7"_s, 1, 7, 0.3, 0); // settled in tenths that binary cannot hold
        settle(u"SB"_s, u"7"_s, u"1"_s, u"CB"_s, u"8"_s, u"1"_s, 0.1);
        settle(u"SB"_s, u"7"_s, u"1"_s, u"CB"_s, u"9"_s, u"1"_s, 0.2);
        post(u"CB"_s, u"1"_s, 12, 8, 0, 500); // the line being entered
        post(u"JV"_s, u"2"_s, 1, 9, 10, 0); // number 2 of another Source: its own bill
        post(u"SB"_s, u"8"_s, 1, 1, 30, 0, u"OTHER"_s);
    }

    void post(const QString &source, const QString &vno, int sno, int day, double dr, double cr,
              const QString &ledger = u"PARTY"_s)
    {
        insert(u"ACTransaction"_s,
               { { u"Source"_s, source },
                 { u"VNo"_s, vno },
                 { u"Sno"_s, sno },
                 { u"VDate"_s, QDate(2024, 7, 15).addDays(day) },
                 { u"VMiti"_s, u"%1/04/2081"_s.arg(day, 2, 10, QChar(u'0')) },
                 { u"GLCode"_s, ledger },
                 { u"LocalDrAmt"_s, dr },
                 { u"LocalCrAmt"_s, cr } });
    }

    void settle(const QString &drSource, const QString &drVno, const QString &drSno, const QString &crSource,
                const QString &crVno, const QString &crSno, double amount)
    {
        insert(u"VoucherAdjust"_s,
               { { u"SNo"_s, 1 },
                 { u"GLCode"_s, u"PARTY"_s },
                 { u"DrSource"_s, drSource },
                 { u"DrVNo"_s, drVno },
                 { u"DrSNo"_s, drSno },
                 { u"CrSource"_s, crSource },
                 { u"CrVNo"_s, crVno },
                 { u"CrSNo"_s, crSno },
                 { u"Amt"_s, amount } });
    }

    const VoucherLine current { u"CB"_s, u"1"_s, u"12"_s };
};

TEST_P(OutstandingTest, OpenBillsOfTheParty)
{
    const PickList list = outstandingPickList(*company, u"Party A"_s, u"Dr"_s, current, shownNames(session()), dateSettings(session()));
    EXPECT_EQ(list.caption, u"Outstanding Voucher"_s);
    EXPECT_EQ(list.mode, Single);
    EXPECT_EQ(test::layoutOf(list),
              (QStringList { u"Source:800"_s, u"Voucher No:2000"_s, u"Voucher Date:1500"_s,
                             u"Voucher Amount:1700"_s, u"Due Amount:1700"_s, u"Sno:0"_s }));
    EXPECT_EQ(list.columns.at(3).align, Align::Right);
    EXPECT_EQ(list.columns.at(4).align, Align::Right);
    EXPECT_EQ(list.columns.at(2).align, Align::Left);
    EXPECT_EQ(test::rowsOf(list),
              (QStringList {
                  u"SB|1|16/07/2024|100.00|100.00|1"_s,
                  u"SB|2|17/07/2024|100.00|60.00|1"_s,
                  u"SB|3|18/07/2024|50.00|-20.00|1"_s,
                  u"SB|5|20/07/2024|60.00|60.00|1"_s,
                  u"JV|2|24/07/2024|10.00|10.00|1"_s,
              }));

    // The caller reads the whole picked row.
    ui.willPick(1);
    const Picked picked = ShowOutstandingVouchers(ui, *company, u"Party A"_s, u"Dr"_s, current, shownNames(session()), dateSettings(session()));
    EXPECT_EQ(picked.first(), u"SB"_s);
    EXPECT_EQ(picked.field(1), u"2"_s);
    EXPECT_EQ(picked.field(4), u"60.00"_s);
    EXPECT_EQ(picked.field(5), u"1"_s);
}

TEST_P(OutstandingTest, CreditSideDatesAndNames)
{
    // The credit posting, less what it settled for other lines; its own settlement of
    // bill 5 does not count while bill 5's line is the one entered.
    EXPECT_EQ(test::rowsOf(outstandingPickList(*company, u"Party A"_s, u"Cr"_s, { u"SR"_s, u"1"_s, u"0"_s }, shownNames(session()), dateSettings(session()))),
              QStringList { u"CB|1|23/07/2024|500.00|440.00|12"_s });
    EXPECT_EQ(test::rowsOf(outstandingPickList(*company, u"Party A"_s, u"Cr"_s, { u"SB"_s, u"5"_s, u"1"_s }, shownNames(session()), dateSettings(session()))),
              QStringList { u"CB|1|23/07/2024|500.00|500.00|12"_s });

    // Miti in the date column, the order still by date.
    session().DateMode = u"M"_s;
    EXPECT_EQ(test::rowsOf(outstandingPickList(*company, u"Party A"_s, u"Dr"_s, current, shownNames(session()), dateSettings(session()))).first(),
              u"SB|1|01/04/2081|100.00|100.00|1"_s);

    // By short name the name given must be the short name.
    session().LedgerStName = true;
    EXPECT_EQ(outstandingPickList(*company, u"PA"_s, u"Dr"_s, current, shownNames(session()), dateSettings(session())).rows.size(), 5);
    EXPECT_TRUE(ShowOutstandingVouchers(ui, *company, u"Party A"_s, u"Dr"_s, current, shownNames(session()), dateSettings(session())).rows.isEmpty());
    EXPECT_EQ(ui.messages, QStringList { u"Outstanding Voucher Not Exists."_s });

    // A party without open bills on that side.
    session().LedgerStName = false;
    ui.messages.clear();
    EXPECT_EQ(ShowOutstandingVouchers(ui, *company, u"Other Party"_s, u"Cr"_s, current, shownNames(session()), dateSettings(session())).first(), QString());
    EXPECT_EQ(ui.messages, QStringList { u"Outstanding Voucher Not Exists."_s });
    EXPECT_TRUE(ui.lists.isEmpty());
}

} // namespace

TEST_P(OutstandingTest, APartyTotalLeavesOutItsDocumentsSettlementsOnEveryLine)
{
    // Voucher 7 settled bill 4 on its lines 1 and 2. Entering line 1 leaves out that
    // line's part only; a party total (line 0) leaves out the whole voucher's.
    const auto bill4 = [&](const QString &line) {
        for (const QString &row : test::rowsOf(outstandingPickList(*company, u"Party A"_s, u"Dr"_s, { u"CB"_s, u"7"_s, line }, shownNames(session()), dateSettings(session()))))
            if (row.startsWith(u"SB|4|"))
                return row;
        return QString();
    };
    EXPECT_EQ(bill4(u"1"_s), u"SB|4|19/07/2024|80.00|30.00|1"_s);
    EXPECT_EQ(bill4(u"0"_s), u"SB|4|19/07/2024|80.00|80.00|1"_s);
    EXPECT_EQ(bill4(u"3"_s), QString()) << "settled in full by the other lines";
}

VANTREL_ON_BOTH_ENGINES(OutstandingTest);
