// The outstanding balances and the ageing of customers and vendors as on a date, on one
// small company, on both engines: the lines still open and what was settled of them by
// then, the slabs, the groupings, and the two forms from the menu to the window.
#include "core/forms/formregistry.h"
#include "core/session/session.h"
#include "reports/receivables/forms/asonreportform.h"
#include "reports/receivables/partybalances.h"
#include "reportwindow/forms/frmreportdisplay.h"
#include "tests/core/forms/formfixture.h"
#include "tests/reportwindow/reporttest.h"
#include "tests/support/dialogscript.h"
#include "tests/support/guiwait.h"
#include "tests/support/messagescript.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::reports;
using namespace Qt::StringLiterals;
using test::control;

namespace ageing_test {

// Ages in the expected rows count from this day: 15/03/2025 is 16 days back, 15/02/2025 is 44 and
// 15/12/2024 is 106.
const QDate AsOn(2025, 3, 31);

// SetUp writes the same small set of books before each test, and a test then varies the parameters
// it hands to a builder. The expected rows and grand totals are worked out by hand from these
// postings, so one more open line for a customer or a vendor here changes figures in several tests
// at once.
class PartyBalances : public test::ReportTest
{
protected:
    void SetUp() override
    {
        // A fatal assertion inside the base's SetUp returns only from that function, so the result
        // is asked for before anything is written to the company.
        test::ReportTest::SetUp();
        if (HasFatalFailure())
            return;
        // The reports print these names and not the codes, so the expected group headings read
        // "Ram Agent" or "Kathmandu" and never RAM or KTM.
        named(u"Agent"_s, u"RAM"_s, u"Ram Agent"_s);
        named(u"Agent"_s, u"SHY"_s, u"Shyam Agent"_s);
        named(u"Area"_s, u"KTM"_s, u"Kathmandu"_s);
        // Anil and Chandra share an agent, Binod between them by name has none.
        ledger(u"C1"_s, u"Anil Stores"_s, u"C1"_s, u"Customer"_s,
               { { u"AgentCode"_s, u"RAM"_s }, { u"AreaCode"_s, u"KTM"_s } });
        // Without agent and area this ledger is the one that must turn up under "No Agent", and
        // together with Chandra, who has an agent but no area, under "No Area".
        ledger(u"C2"_s, u"Binod Traders"_s, u"C2"_s);
        ledger(u"C3"_s, u"Chandra Suppliers"_s, u"C3"_s, u"Customer"_s, { { u"AgentCode"_s, u"RAM"_s } });
        ledger(u"V1"_s, u"Everest Supplies"_s, u"V1"_s, u"Vendor"_s);
        // This ledger is neither customer nor vendor. Its line must stay out of the party reports,
        // and choosing it by name is how the outstanding report is brought to find nothing.
        ledger(u"CASH"_s, u"Cash In Hand"_s, u"CASH"_s, u"Cash Book"_s);

        // Anil: an invoice of 1,000 of which a receipt settled 400, and three unsettled
        // invoices 44, 106 and 0 days old; the receipt itself is settled in full.
        posting(u"SB"_s, u"S1"_s, 0, QDate(2025, 3, 15), u"C1"_s, 1000, 0, QDate(2025, 3, 25));
        posting(u"CB"_s, u"R1"_s, 1, QDate(2025, 3, 20), u"C1"_s, 0, 400);
        posting(u"CB"_s, u"R1"_s, 2, QDate(2025, 3, 20), u"CASH"_s, 400, 0);
        // Both sides are reduced by the one row: S1 goes from 1,000 to 600 open, and R1 from 400
        // to nothing, which takes it off the list. Viewed from 17/03/2025, before the receipt's
        // date, the same row must not count and both lines are open in full.
        adjust(u"C1"_s, u"SB"_s, u"S1"_s, u"0"_s, u"CB"_s, u"R1"_s, u"1"_s, 400);
        // From its own date this is 44 days old, in the second slab of 30; from its due date it is
        // 26, in the first. That makes it the line that shows whether ageing by due date works.
        posting(u"SB"_s, u"S2"_s, 0, QDate(2025, 2, 15), u"C1"_s, 500, 0, QDate(2025, 3, 5));
        posting(u"SB"_s, u"S3"_s, 0, QDate(2024, 12, 15), u"C1"_s, 300, 0);
        // Dated on the limit itself, this line fails the tests if a date bound leaves out its last
        // day.
        posting(u"SB"_s, u"S4"_s, 0, AsOn, u"C1"_s, 200, 0);
        // Binod: a receipt of 250 not set against any bill, and an invoice paid only after
        // the as-on date.
        posting(u"CB"_s, u"R2"_s, 1, QDate(2025, 3, 10), u"C2"_s, 0, 250);
        posting(u"SB"_s, u"S5"_s, 0, QDate(2025, 1, 10), u"C2"_s, 800, 0);
        posting(u"CB"_s, u"R3"_s, 1, QDate(2025, 4, 5), u"C2"_s, 0, 800);
        // The settlement exists in the table from the start, but its receipt is dated 05/04/2025,
        // so on 31/03/2025 the 800 must still be shown as open.
        adjust(u"C2"_s, u"SB"_s, u"S5"_s, u"0"_s, u"CB"_s, u"R3"_s, u"1"_s, 800);
        // Chandra: an invoice settled in full, and two open, 30 and 31 days old, the first
        // through Shyam.
        posting(u"SB"_s, u"S6"_s, 0, QDate(2025, 3, 1), u"C3"_s, 700, 0);
        posting(u"CB"_s, u"R4"_s, 1, QDate(2025, 3, 5), u"C3"_s, 0, 700);
        adjust(u"C3"_s, u"SB"_s, u"S6"_s, u"0"_s, u"CB"_s, u"R4"_s, u"1"_s, 700);
        // The voucher's agent differs from the ledger's, which is Ram. Grouping by "Agent" keeps
        // Chandra's whole 250 under Ram, while "Document Agent" puts this 100 under Shyam and the
        // 150 of S8, which names no agent, under "No Agent".
        posting(u"SB"_s, u"S7"_s, 0, QDate(2025, 3, 1), u"C3"_s, 100, 0, {}, u"SHY"_s);
        // With S7 this stands on the two sides of a slab's edge: 30 days is still in the first
        // slab of 30, 31 is in the second.
        posting(u"SB"_s, u"S8"_s, 0, QDate(2025, 2, 28), u"C3"_s, 150, 0);
        // Everest: a purchase of 900 of which 300 was paid against it.
        posting(u"PB"_s, u"P1"_s, 0, QDate(2025, 3, 1), u"V1"_s, 0, 900);
        posting(u"CB"_s, u"R5"_s, 1, QDate(2025, 3, 10), u"V1"_s, 300, 0);
        // For a vendor the sides turn round: the payment is the debit line and the purchase the
        // credit line. The 300 leaves 600 of the purchase open and nothing of the payment.
        adjust(u"V1"_s, u"CB"_s, u"R5"_s, u"1"_s, u"PB"_s, u"P1"_s, u"0"_s, 300);
    }

    // Writes one voucher line as one row, without looking for a matching other side, so a test can
    // post just the party's half. Debit and credit are separate columns, and the callers give one
    // of them as 0.
    void posting(const QString &source, const QString &number, int sno, const QDate &day,
                 const QString &ledger, double debit, double credit, const QDate &due = {},
                 const QString &agent = {})
    {
        // The miti columns get made-up text, such as M150325 for 15/03/2025 and D250325 for a due
        // date of 25/03/2025. No expected row holds such text, so a report that took the wrong
        // column would be noticed.
        QVariantMap values { { u"Source"_s, source },
                             { u"VNo"_s, number },
                             { u"Sno"_s, sno },
                             { u"VDate"_s, QVariant(day) },
                             { u"VMiti"_s, QString(u"M"_s + day.toString(u"ddMMyy"_s)) },
                             { u"GLCode"_s, ledger },
                             { u"LocalDrAmt"_s, debit },
                             { u"LocalCrAmt"_s, credit } };
        // With no due date both columns are left out of the insert. The case by due date relies on
        // that: S3 and S4 have none and age from their own date.
        if (due.isValid()) {
            values.insert(u"DueDate"_s, QVariant(due));
            values.insert(u"DueMiti"_s, QString(u"D"_s + due.toString(u"ddMMyy"_s)));
        }
        // The agent column is likewise left out when no agent is given, and such a line is grouped
        // under "No Agent" when the report goes by the agent of the line.
        if (!agent.isEmpty())
            values.insert(u"AgentCode"_s, agent);
        insert(u"ACTransaction"_s, values);
    }
    // Ties one debit line to one credit line, each found by source, voucher number and line
    // number. The line numbers are passed as text here but as integers to posting, and must name
    // the same lines. The row has no date of its own: whether it counts on a given day follows
    // from the vouchers it names.
    void adjust(const QString &ledger, const QString &drSource, const QString &drNumber,
                const QString &drLine, const QString &crSource, const QString &crNumber,
                const QString &crLine, double amount)
    {
        insert(u"VoucherAdjust"_s,
               { { u"SNo"_s, 1 },
                 { u"GLCode"_s, ledger },
                 { u"DrSource"_s, drSource },
                 { u"DrVNo"_s, drNumber },
                 { u"DrSNo"_s, drLine },
                 { u"CrSource"_s, crSource },
                 { u"CrVNo"_s, crNumber },
                 { u"CrSNo"_s, crLine },
                 { u"Amt"_s, amount } });
    }

    // Serves both parameter types, as they share these field names. Fields not set here, such as
    // the slab's width, keep their type's defaults, and the ageing cases that expect the headings
    // 30, 60 and 90 rely on that.
    template<typename Params> static Params params(const QString &openFor, const QString &sortOn)
    {
        Params p;
        p.openFor = openFor;
        p.sortOn = sortOn;
        // The earliest posting is of 15/12/2024, so this start leaves out no line. The case that
        // tests the period has to move it.
        p.dateFrom = QDate(2024, 7, 16);
        p.dateTo = AsOn;
        p.fromText = u"16/07/2024"_s;
        p.toText = u"31/03/2025"_s;
        // The dates pick the lines while the texts are what the titles print, and nothing here
        // derives one from the other. A test that changes a date and checks the heading must
        // change both.
        p.asOn = AsOn;
        p.asOnText = u"31/03/2025"_s;
        return p;
    }

    report::ReportResult run(const report::ReportBuilder &builder)
    {
        return report::collectReport(builder, *company);
    }
    // Reads the first heading row, from left to right, so that a missing, added or moved column
    // shows as a difference in the list.
    static QStringList headings(const report::Report &r)
    {
        QStringList texts;
        for (int col = 0; col < r.table.columnCount(); ++col)
            texts.append(r.table.heading(0, col));
        return texts;
    }
};

// A total row repeats its label in each of the five columns before the amounts, and its two
// trailing spaces are part of the text. The closing bar lets a test append the three amounts
// directly.
const QString PartyTotal = u"Party Total  |Party Total  |Party Total  |Party Total  |Party Total  |"_s;

} // namespace ageing_test

using namespace ageing_test;

// Parties come by name and their lines by date. Each balance is voucher amount less adjusted
// amount, and a receipt counts as negative in both columns, so Binod has 800 - 250 = 550 and the
// grand total is 1,600 + 550 + 250 = 2,400.
TEST_P(PartyBalances, OutstandingListsWhatIsOpenOnTheAsOnDate)
{
    const report::ReportResult result
        = run(outstandingBalanceBuilder(params<PartyBalanceParams>(u"Customer"_s, u"Customer"_s)));
    // This check must be the fatal kind, because the next line dereferences the report.
    ASSERT_TRUE(result.report);
    const report::Report &r = *result.report;
    EXPECT_EQ(r.titles.title, u"Customer Outstanding Balance (Customer Wise )"_s);
    EXPECT_EQ(r.titles.header, u"Date As On 31/03/2025"_s);
    EXPECT_EQ(headings(r),
              (QStringList { u"Customer"_s, u"Voucher No"_s, u"Source"_s, u"Date"_s, u"Due Days"_s,
                             u"Voucher Amount"_s, u"Adj Amount"_s, u"Balance Amount"_s }));
    // The invoice of 1,000 shows 400 settled and 600 open, the receipt of 250 lowers its
    // party by 250, an invoice paid after the as-on date is still open, an invoice dated
    // on the as-on date is 0 days due, and the settled lines are gone.
    EXPECT_EQ(
        test::rowsOf(r.table),
        (QStringList {
            u"Anil Stores|S3|SB|15/12/2024|106|300.00|0.00|300.00"_s,
            u"|S2|SB|15/02/2025|44|500.00|0.00|500.00"_s, u"|S1|SB|15/03/2025|16|1000.00|400.00|600.00"_s,
            u"|S4|SB|31/03/2025|0|200.00|0.00|200.00"_s, PartyTotal + u"2000.00|400.00|1600.00"_s,
            u"Binod Traders|S5|SB|10/01/2025|80|800.00|0.00|800.00"_s,
            u"|R2|CB|10/03/2025|21|-250.00|0.00|-250.00"_s, PartyTotal + u"550.00|0.00|550.00"_s,
            u"Chandra Suppliers|S8|SB|28/02/2025|31|150.00|0.00|150.00"_s,
            u"|S7|SB|01/03/2025|30|100.00|0.00|100.00"_s, PartyTotal + u"250.00|0.00|250.00"_s,
            u"Grand Total  |Grand Total  |Grand Total  |Grand Total  |Grand Total  |2800.00|400.00|2400.00"_s }));
}

// The parties' ledgers are named by value in the statements, or chosen by category when
// there are too many to bind: both ways read the same lines, vendors' ("Customer/Vendor"
// in both lists) as well as customers'.
TEST_P(PartyBalances, TheLedgersNamedOrChosenByCategoryReadTheSameLines)
{
    // Runs a statement and turns each row into one joined text, so that the two ways of choosing
    // ledgers are compared in row order, in columns and in values.
    const auto texts = [this](const report::SqlFilter &statement) {
        QStringList lines;
        const db::Rows rows = company->select(statement.sql, statement.params);
        for (const db::Rows::Row row : rows) {
            QStringList cells;
            for (qsizetype col = 0; col < rows.columnCount(); ++col)
                cells.append(row.text(col));
            lines.append(cells.join(u'|'));
        }
        return lines;
    };
    for (const QString &openFor : { u"Customer"_s, u"Vendor"_s }) {
        SCOPED_TRACE(openFor.toStdString());
        const auto p = params<AgeingParams>(openFor, openFor);
        const QStringList ledgers = partyLedgers(*company, p);
        // An empty list is what asks for the choice by category. Without this check the
        // comparisons below could set a statement against itself and pass.
        ASSERT_FALSE(ledgers.isEmpty());
        for (bool ownSideOnly : { false, true }) {
            const QStringList named = texts(openPartyLinesStatement(p, ledgers, ownSideOnly));
            // Two empty results would be equal too, so the customers' lines must be there before
            // the comparison means anything.
            if (openFor == u"Customer"_s) {
                EXPECT_FALSE(named.isEmpty());
            }
            EXPECT_EQ(named, texts(openPartyLinesStatement(p, {}, ownSideOnly)));
        }
        // The summary has a statement of its own, so it is compared separately, again with the
        // named ledgers against the empty list.
        EXPECT_EQ(texts(ageingSummaryStatement(p, ledgers)), texts(ageingSummaryStatement(p, {})));
    }
}

// Each case gives a change to the common customer parameters and the whole table expected from it,
// so totals, group headings and row order are checked together.
TEST_P(PartyBalances, OutstandingVariants)
{
    struct Case
    {
        const char *name;
        std::function<void(PartyBalanceParams &)> set;
        QString header;
        QStringList rows;
    };
    // Has the same shape as the party's total: the label in the five leading columns, then the
    // amounts.
    const QString agentTotal = u"Agent Total  |Agent Total  |Agent Total  |Agent Total  |Agent Total  |"_s;
    // When grouped, the group's name stands alone on a row, the party's name below it is indented
    // by three spaces, and the group's total follows its last party. Ram's is 2,000 + 250 = 2,250
    // less 400 settled, which leaves 1,850.
    const std::vector<Case> cases {
        { "one heading per agent, the group first",
          [](PartyBalanceParams &p) { p.sortOn = u"Agent"_s; },
          u"Date As On 31/03/2025"_s,
          { u"No Agent"_s, u"   Binod Traders|S5|SB|10/01/2025|80|800.00|0.00|800.00"_s,
            u"|R2|CB|10/03/2025|21|-250.00|0.00|-250.00"_s, PartyTotal + u"550.00|0.00|550.00"_s,
            agentTotal + u"550.00|0.00|550.00"_s, u"Ram Agent"_s,
            u"   Anil Stores|S3|SB|15/12/2024|106|300.00|0.00|300.00"_s,
            u"|S2|SB|15/02/2025|44|500.00|0.00|500.00"_s, u"|S1|SB|15/03/2025|16|1000.00|400.00|600.00"_s,
            u"|S4|SB|31/03/2025|0|200.00|0.00|200.00"_s, PartyTotal + u"2000.00|400.00|1600.00"_s,
            u"   Chandra Suppliers|S8|SB|28/02/2025|31|150.00|0.00|150.00"_s,
            u"|S7|SB|01/03/2025|30|100.00|0.00|100.00"_s, PartyTotal + u"250.00|0.00|250.00"_s,
            agentTotal + u"2250.00|400.00|1850.00"_s,
            u"Grand Total  |Grand Total  |Grand Total  |Grand Total  |Grand Total  |2800.00|400.00|2400.00"_s } },
        { "only the parties without an agent",
          [](PartyBalanceParams &p) {
              p.sortOn = u"Agent"_s;
              // The heading printed for parties without an agent also serves as a name to choose
              // by, and here it leaves Binod alone.
              p.parties.agents = { { u"No Agent"_s } };
          },
          u"Date As On 31/03/2025"_s,
          { u"No Agent"_s, u"   Binod Traders|S5|SB|10/01/2025|80|800.00|0.00|800.00"_s,
            u"|R2|CB|10/03/2025|21|-250.00|0.00|-250.00"_s, PartyTotal + u"550.00|0.00|550.00"_s,
            agentTotal + u"550.00|0.00|550.00"_s,
            u"Grand Total  |Grand Total  |Grand Total  |Grand Total  |Grand Total  |550.00|0.00|550.00"_s } },
        // As on an earlier day: what was settled later is open, and so is a receipt whose
        // bill came later; lines after the as-on date are open in full, with negative days.
        { "as on an earlier day, the lines to a later one",
          [](PartyBalanceParams &p) {
              p.parties.ledgers = { { u"Anil Stores"_s, u"Binod Traders"_s } };
              // The as-on date and the end date do different work. The end date of 30/04/2025 lets
              // R3 of 05/04/2025 into the list, while the as-on date of 17/03/2025 keeps its
              // settlement from counting and gives it -19 days. Binod thus ends at 800 - 250 - 800
              // = -250.
              p.asOn = QDate(2025, 3, 17);
              p.asOnText = u"17/03/2025"_s;
              p.dateTo = QDate(2025, 4, 30);
          },
          u"Date As On 17/03/2025"_s,
          { u"Anil Stores|S3|SB|15/12/2024|92|300.00|0.00|300.00"_s,
            u"|S2|SB|15/02/2025|30|500.00|0.00|500.00"_s, u"|S1|SB|15/03/2025|2|1000.00|0.00|1000.00"_s,
            u"|R1|CB|20/03/2025|-3|-400.00|0.00|-400.00"_s, u"|S4|SB|31/03/2025|-14|200.00|0.00|200.00"_s,
            PartyTotal + u"1600.00|0.00|1600.00"_s, u"Binod Traders|S5|SB|10/01/2025|66|800.00|0.00|800.00"_s,
            u"|R2|CB|10/03/2025|7|-250.00|0.00|-250.00"_s, u"|R3|CB|05/04/2025|-19|-800.00|0.00|-800.00"_s,
            PartyTotal + u"-250.00|0.00|-250.00"_s,
            u"Grand Total  |Grand Total  |Grand Total  |Grand Total  |Grand Total  |1350.00|0.00|1350.00"_s } },
        { "only the lines of the period",
          [](PartyBalanceParams &p) {
              // With the opening left out, the start date takes effect: S3 and S2 are older than
              // 01/03/2025 and go. S1 stays with its 400 settled, so the total is 1,200 less 400,
              // or 800.
              p.excludeOpening = true;
              p.dateFrom = QDate(2025, 3, 1);
              p.parties.ledgers = { { u"Anil Stores"_s } };
          },
          u"Date As On 31/03/2025"_s,
          { u"Anil Stores|S1|SB|15/03/2025|16|1000.00|400.00|600.00"_s,
            u"|S4|SB|31/03/2025|0|200.00|0.00|200.00"_s, PartyTotal + u"1200.00|400.00|800.00"_s,
            u"Grand Total  |Grand Total  |Grand Total  |Grand Total  |Grand Total  |1200.00|400.00|800.00"_s } },
        // The vendor's credits show positive, still under the heading "Customer".
        { "a vendor",
          [](PartyBalanceParams &p) {
              // The two fields go together: the first chooses the kind of party, the second names
              // the grouping, and the title is made from both.
              p.openFor = u"Vendor"_s;
              p.sortOn = u"Vendor"_s;
          },
          u"Date As On 31/03/2025"_s,
          { u"Everest Supplies|P1|PB|01/03/2025|30|900.00|300.00|600.00"_s,
            PartyTotal + u"900.00|300.00|600.00"_s,
            u"Grand Total  |Grand Total  |Grand Total  |Grand Total  |Grand Total  |900.00|300.00|600.00"_s } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh parameters for each case keep one case's changes from reaching the next.
        PartyBalanceParams p = params<PartyBalanceParams>(u"Customer"_s, u"Customer"_s);
        c.set(p);
        const report::ReportResult result = run(outstandingBalanceBuilder(p));
        ASSERT_TRUE(result.report);
        EXPECT_EQ(result.report->titles.header, c.header);
        EXPECT_EQ(test::rowsOf(result.report->table), c.rows);
    }

    // Nothing open: the report's own message.
    PartyBalanceParams none = params<PartyBalanceParams>(u"Customer"_s, u"Customer"_s);
    // The cash book has a line of 400 in the period, but it is no customer, so the choice ends up
    // empty. The result then holds a message in place of a report.
    none.parties.ledgers = { { u"Cash In Hand"_s } };
    const report::ReportResult empty = run(outstandingBalanceBuilder(none));
    EXPECT_FALSE(empty.report);
    EXPECT_EQ(empty.noRowsMessage, u"Record not Found."_s);
}

// Needs no company or engine, so it is a plain test that runs once. The upper edge belongs to the
// slab: with a width of 30, day 30 gives slab 0, day 31 slab 1, day 90 slab 2 and day 91 slab 3.
// At the width of 10922 the third slab ends at 3 x 10922 = 32766, so 32767 falls past it.
TEST(AgeingSlabs, DaysFallIntoTheirSlabAndOnlyWorkableWidthsPass)
{
    struct Case
    {
        int slab;
        qint64 days;
        int expected;
    };
    // Up to one slab, two, three, over three; a line after the as-on date in the first.
    const Case cases[] = { { 30, 16, 0 }, { 30, 44, 1 },  { 30, 106, 3 },      { 30, 30, 0 },
                           { 30, 31, 1 }, { 30, 90, 2 },  { 30, 91, 3 },       { 30, -5, 0 },
                           { 45, 44, 0 }, { 45, 106, 2 }, { 45, 136, 3 },      { 1, 1, 0 },
                           { 1, 3, 2 },   { 1, 4, 3 },    { 10922, 32766, 2 }, { 10922, 32767, 3 } };
    for (const Case &c : cases)
        EXPECT_EQ(ageingSlab(c.days, c.slab), c.expected) << c.slab << " " << c.days;
    // Zero and negative widths cannot give rising bounds, so they are refused. The largest width
    // itself passes and the next one does not.
    EXPECT_FALSE(slabAccepted(0));
    EXPECT_FALSE(slabAccepted(-30));
    EXPECT_TRUE(slabAccepted(1));
    EXPECT_TRUE(slabAccepted(MaximumAgeingSlab));
    EXPECT_FALSE(slabAccepted(MaximumAgeingSlab + 1));
}

// Each open invoice's balance, not its full amount, goes into one slab by its age, so S1 adds 600
// and not 1,000. Unlike the outstanding report, this one shows Binod at 800, as the loose receipt
// is not taken off.
TEST_P(PartyBalances, AgeingSpreadsTheOpenInvoicesOverTheSlabs)
{
    struct Case
    {
        const char *name;
        std::function<void(AgeingParams &)> set;
        QString title;
        QStringList headings;
        // Empty cells at the end of a row are not written out: Chandra's summary row stops after
        // the second slab. An empty slab between filled ones is still seen as two bars together.
        QStringList rows;
    };
    // The slab headings are multiples of the width: 30, 60 and 90 here, while a width of 45 gives
    // 45, 90, 135 and "Over 135".
    const QStringList summaryHeadings { u"Description"_s, u"Total Due"_s, u"30"_s,
                                        u"60"_s,          u"90"_s,        u"Over 90"_s };
    const QStringList detailHeadings { u"Description"_s, u"Vno"_s, u"Date"_s, u"Due Days"_s, u"Total Due"_s,
                                       u"30"_s,          u"60"_s,  u"90"_s,   u"Over 90"_s };
    const std::vector<Case> cases {
        // 16 and 0 days in the first slab, 44 in the second, 106 over three; Binod's receipt
        // does not lower his ageing and his invoice paid later is still due.
        { "summary by customer",
          [](AgeingParams &) {},
          u"Customer Wise Ageing Report Summary"_s,
          summaryHeadings,
          { u"Anil Stores|1600.00|800.00|500.00||300.00"_s, u"Binod Traders|800.00|||800.00"_s,
            u"Chandra Suppliers|250.00|100.00|150.00"_s, u"Grand Total|2650.00|900.00|650.00|800.00|300.00"_s } },
        { "slab of 45 days",
          [](AgeingParams &p) { p.slab = 45; },
          u"Customer Wise Ageing Report Summary"_s,
          { u"Description"_s, u"Total Due"_s, u"45"_s, u"90"_s, u"135"_s, u"Over 135"_s },
          { u"Anil Stores|1600.00|1300.00||300.00"_s, u"Binod Traders|800.00||800.00"_s,
            u"Chandra Suppliers|250.00|250.00"_s, u"Grand Total|2650.00|1550.00|800.00|300.00"_s } },
        { "slab of one day",
          [](AgeingParams &p) {
              // The narrowest width accepted. Chandra's invoices of 30 and 31 days are both past
              // the third day, so the whole 250 lands in the last column.
              p.slab = 1;
              p.parties.ledgers = { { u"Chandra Suppliers"_s } };
          },
          u"Customer Wise Ageing Report Summary"_s,
          { u"Description"_s, u"Total Due"_s, u"1"_s, u"2"_s, u"3"_s, u"Over 3"_s },
          { u"Chandra Suppliers|250.00||||250.00"_s, u"Grand Total|250.00||||250.00"_s } },
        // The area groups parties without one under "No Area", each group headed once.
        { "summary by area",
          [](AgeingParams &p) { p.sortOn = u"Area"_s; },
          u"Customer Wise Ageing Report Summary"_s,
          summaryHeadings,
          { u"Kathmandu"_s, u"   Anil Stores|1600.00|800.00|500.00||300.00"_s,
            u"Area Total|1600.00|800.00|500.00||300.00"_s, u"No Area"_s, u"   Binod Traders|800.00|||800.00"_s,
            u"   Chandra Suppliers|250.00|100.00|150.00"_s, u"Area Total|1050.00|100.00|150.00|800.00"_s,
            u"Grand Total|2650.00|900.00|650.00|800.00|300.00"_s } },
        // A party whose lines carry two agents has a row under each.
        { "summary by the agent of the line",
          [](AgeingParams &p) { p.sortOn = u"Document Agent"_s; },
          u"Customer Wise Ageing Report Summary"_s,
          summaryHeadings,
          { u"No Agent"_s, u"   Anil Stores|1600.00|800.00|500.00||300.00"_s,
            u"   Binod Traders|800.00|||800.00"_s, u"   Chandra Suppliers|150.00||150.00"_s,
            u"Document Agent Total|2550.00|800.00|650.00|800.00|300.00"_s, u"Shyam Agent"_s,
            u"   Chandra Suppliers|100.00|100.00"_s, u"Document Agent Total|100.00|100.00"_s,
            u"Grand Total|2650.00|900.00|650.00|800.00|300.00"_s } },
        { "details",
          [](AgeingParams &p) {
              // In the details an invoice's row leaves "Total Due" empty and puts its balance
              // straight under its slab; the sum appears in the total rows. Those write 0.00 for
              // an empty slab, where the summary leaves the cell blank.
              p.details = true;
              p.parties.ledgers = { { u"Anil Stores"_s } };
          },
          u"Customer Wise Ageing Report Details"_s,
          detailHeadings,
          { u"Anil Stores|S3|15/12/2024|106|||||300.00"_s, u"|S2|15/02/2025|44|||500.00"_s,
            u"|S1|15/03/2025|16||600.00"_s, u"|S4|31/03/2025|0||200.00"_s,
            u"Customer Total||||1600.00|800.00|500.00|0.00|300.00"_s,
            u"Grand Total||||1600.00|800.00|500.00|0.00|300.00"_s } },
        // From the due date: S2 falls due 18 days later and moves into the first slab;
        // lines without a due date age from their own date.
        { "details by due date",
          [](AgeingParams &p) {
              p.details = true;
              // The date column changes with the ages: S2 is listed as 05/03/2025 with 26 days and
              // S1 as 25/03/2025 with 6. The first slab becomes 500 + 600 + 200 = 1,300.
              p.dueDateWise = true;
              p.parties.ledgers = { { u"Anil Stores"_s } };
          },
          u"Customer Wise Ageing Report Details"_s,
          detailHeadings,
          { u"Anil Stores|S3|15/12/2024|106|||||300.00"_s, u"|S2|05/03/2025|26||500.00"_s,
            u"|S1|25/03/2025|6||600.00"_s, u"|S4|31/03/2025|0||200.00"_s,
            u"Customer Total||||1600.00|1300.00|0.00|0.00|300.00"_s,
            u"Grand Total||||1600.00|1300.00|0.00|0.00|300.00"_s } },
        { "a vendor",
          [](AgeingParams &p) {
              // The purchase is 30 days old with 600 left, so it just stays in the first slab, and
              // the payment against it has no row.
              p.openFor = u"Vendor"_s;
              p.sortOn = u"Vendor"_s;
          },
          u"Vendor Wise Ageing Report Summary"_s,
          summaryHeadings,
          { u"Everest Supplies|600.00|600.00"_s, u"Grand Total|600.00|600.00"_s } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AgeingParams p = params<AgeingParams>(u"Customer"_s, u"Customer"_s);
        c.set(p);
        const report::ReportResult result = run(ageingBuilder(p));
        ASSERT_TRUE(result.report);
        EXPECT_EQ(result.report->titles.title, c.title);
        // The cases leave the dates alone, so the two heading lines are the same for each of them.
        EXPECT_EQ(result.report->titles.header, u"Date From 16/07/2024 To 31/03/2025"_s);
        EXPECT_EQ(result.report->titles.subHeader, u"As on 31/03/2025"_s);
        EXPECT_EQ(headings(*result.report), c.headings);
        EXPECT_EQ(test::rowsOf(result.report->table), c.rows);
    }

    AgeingParams none = params<AgeingParams>(u"Customer"_s, u"Customer"_s);
    // This day is earlier than the first posting, so no invoice is open. The message differs in
    // wording from the outstanding report's, and each is compared exactly.
    none.asOn = QDate(2024, 1, 1);
    none.dateTo = QDate(2024, 1, 1);
    const report::ReportResult empty = run(ageingBuilder(none));
    EXPECT_FALSE(empty.report);
    EXPECT_EQ(empty.noRowsMessage, u"No Record Found."_s);
}

// At no decimals three open invoices of 0.40 show 0 each; the party's balance and the
// report's totals are their 1.20 rounded once, 1, in the outstanding and in the ageing.
TEST_P(PartyBalances, TotalsOfFiguresOfMorePlacesAreRoundedOnce)
{
    // This customer is added for this test alone, and choosing it by name below keeps the other
    // parties' figures out of the totals.
    ledger(u"C4"_s, u"Dinesh Kirana"_s, u"C4"_s);
    // The invoices D1 to D3 are 30, 29 and 28 days old, so all three share the first slab and
    // their sum is rounded in one cell.
    for (int day = 1; day <= 3; ++day)
        posting(u"SB"_s, u"D"_s + QString::number(day), 0, QDate(2025, 3, day), u"C4"_s, 0.4, 0);
    auto outstanding = params<PartyBalanceParams>(u"Customer"_s, u"Customer"_s);
    outstanding.parties.ledgers = { { u"Dinesh Kirana"_s } };
    outstanding.amountFormat = u"0"_s;
    const report::ReportResult open = run(outstandingBalanceBuilder(outstanding));
    ASSERT_TRUE(open.report);
    const QStringList openRows = test::rowsOf(open.report->table);
    EXPECT_EQ(openRows.value(0), u"Dinesh Kirana|D1|SB|01/03/2025|30|0|0|0"_s);
    // Only the last two rows matter here. Adding up the printed figures would give 0 + 0 + 0 = 0,
    // whereas the sum of 1.20 rounds to 1.
    EXPECT_EQ(openRows.mid(openRows.size() - 2),
              (QStringList { PartyTotal + u"1|0|1"_s,
                             u"Grand Total  |Grand Total  |Grand Total  |Grand Total  |Grand Total  |1|0|1"_s }));

    auto ageing = params<AgeingParams>(u"Customer"_s, u"Customer"_s);
    ageing.parties.ledgers = outstanding.parties.ledgers;
    ageing.amountFormat = u"0"_s;
    for (const bool details : { false, true }) {
        SCOPED_TRACE(details ? "details" : "summary");
        ageing.details = details;
        const report::ReportResult aged = run(ageingBuilder(ageing));
        ASSERT_TRUE(aged.report);
        // The details print 0 for the empty slabs, while the summary leaves them blank and its row
        // ends after the first slab.
        EXPECT_EQ(test::rowsOf(aged.report->table).last(),
                  details ? u"Grand Total||||1|1|0|0|0"_s : u"Grand Total|1|1"_s);
    }
}

namespace ageing_test {

// Takes the same books through the user's way in: the registry opens a parameter form, a script
// fills it in and presses OK, and the figures are read from the report window. The builders' rows
// are checked in the tests above, so these look at what the forms add: captions, starting values,
// headings and refusals.
class AsOnForms : public PartyBalances
{
protected:
    void SetUp() override
    {
        PartyBalances::SetUp();
        if (HasFatalFailure())
            return;
        Session &s = session();
        // The report dates and the active year end on different days, 31/03/2025 and 15/07/2025.
        // The tests expect 31/03/2025 in the as-on box, so a form that started from the year's end
        // would fail.
        s.ReportDateFrom = QDate(2024, 7, 16);
        s.ReportDateTo = AsOn;
        s.ActiveDateFrom = QDate(2024, 7, 16);
        s.ActiveDateTo = QDate(2025, 7, 15);
        // The factories copy the pointer instead of capturing the fixture, as they are handed to a
        // shared registry. They are good for as long as this test's connection is, and each test
        // registers its own.
        db::Connection *c = company;
        FormRegistry::instance().add(u"RptLedgerOutstandBal"_s, [c](QWidget *parent) -> QWidget * {
            return new RptLedgerOutstandBal(*c, *c, parent);
        });
        FormRegistry::instance().add(u"RptCustomerVendorAgeing"_s, [c](QWidget *parent) -> QWidget * {
            return new RptCustomerVendorAgeing(*c, *c, parent);
        });
    }

    // Opens the form for `openFor`, lets `fill` set it up and press OK, and gives the window.
    FrmReportDisplay *runForm(const QString &name, const QString &openFor,
                              const std::function<void(QDialog &)> &fill)
    {
        // The script has to be in place before the form is shown, because the form is opened
        // modally and is filled in while the show call is still running.
        dialogs.expect(name, [fill](QDialog &form) {
            fill(form);
            // Pressing OK need not close the form at once. If it is still up, the script waits
            // until it goes, for at most 20 seconds.
            if (form.isVisible()) {
                EXPECT_TRUE(test::waitFor(
                    u"the parameter form to close"_s, [&form] { return !form.isVisible(); }, 20000));
            }
        });
        FormRegistry::instance().show(name, ShowMode::ModalNew, openFor);
        FrmReportDisplay *window = test::openReportWindow();
        // The window can be there before its rows are, so reading the table without this wait
        // could find it short. A null window is passed on for the caller to check.
        if (window) {
            EXPECT_TRUE(test::waitFor(
                u"the report to fill"_s, [window] { return !window->isFilling(); }, 20000));
        }
        return window;
    }

    // Both scripts are told what to expect before the step that brings it up; a message or dialog
    // queued after the click would come too late.
    test::MessageScript messages;
    test::DialogScript dialogs;
};

} // namespace ageing_test

TEST_P(AsOnForms, EachFormOpensRunsAndTitlesItsWindow)
{
    struct Case
    {
        const char *name;
        QString form;
        QString openFor;
        QString caption;
        // The order is part of the check, and the forms differ in it: the outstanding form lists
        // the agent before the area, the ageing form the area before the agent, with "Document
        // Agent" last.
        QStringList sortItems;
        QString title;
        QString header;
        QString subHeader;
        // The first party by name, which shows that the window belongs to the kind of party asked
        // for: a customer's run starts with Anil, a vendor's with Everest.
        QString firstCell;
    };
    const std::vector<Case> cases {
        { "customer outstanding",
          u"RptLedgerOutstandBal"_s,
          u"Customer"_s,
          u"Customer Outstanding Balance"_s,
          { u"Customer"_s, u"Agent"_s, u"Area"_s },
          u"Customer Outstanding Balance (Customer Wise )"_s,
          u"Date As On 17/03/2025"_s,
          QString(),
          u"Anil Stores"_s },
        { "vendor outstanding",
          u"RptLedgerOutstandBal"_s,
          u"Vendor"_s,
          u"Vendor Outstanding Balance"_s,
          { u"Vendor"_s, u"Agent"_s, u"Area"_s },
          u"Vendor Outstanding Balance (Vendor Wise )"_s,
          u"Date As On 17/03/2025"_s,
          QString(),
          u"Everest Supplies"_s },
        { "customer ageing",
          u"RptCustomerVendorAgeing"_s,
          u"Customer"_s,
          u"Customer Wise Ageing Report"_s,
          { u"Customer"_s, u"Area"_s, u"Agent"_s, u"Document Agent"_s },
          u"Customer Wise Ageing Report Summary"_s,
          u"Date From 16/07/2024 To 31/03/2025"_s,
          u"As on 17/03/2025"_s,
          u"Anil Stores"_s },
        { "vendor ageing",
          u"RptCustomerVendorAgeing"_s,
          u"Vendor"_s,
          u"Vendor Wise Ageing Report"_s,
          { u"Vendor"_s, u"Area"_s, u"Agent"_s, u"Document Agent"_s },
          u"Vendor Wise Ageing Report Summary"_s,
          u"Date From 16/07/2024 To 31/03/2025"_s,
          u"As on 17/03/2025"_s,
          u"Everest Supplies"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The starting values are checked before anything is changed, since the form is altered
        // and submitted in the same visit.
        FrmReportDisplay *window = runForm(c.form, c.openFor, [&c](QDialog &form) {
            EXPECT_EQ(form.windowTitle(), c.caption);
            auto *sort = control<QComboBox>(form, "CboSortOn");
            QStringList items;
            for (int i = 0; i < sort->count(); ++i)
                items.append(sort->itemText(i));
            EXPECT_EQ(items, c.sortItems);
            // "Date From" counts only under "Exclude"; the first field takes the focus.
            auto *opening = control<QComboBox>(form, "CboOpening");
            EXPECT_EQ(form.focusWidget(), opening);
            EXPECT_EQ(opening->currentText(), u"Include"_s);
            EXPECT_FALSE(control<QWidget>(form, "TxtDateFrom")->isEnabled());
            opening->setCurrentIndex(1);
            EXPECT_TRUE(control<QWidget>(form, "TxtDateFrom")->isEnabled());
            // Back to "Include", so that the run below is made with the form's own starting
            // choice.
            opening->setCurrentIndex(0);
            EXPECT_EQ(control<QLineEdit>(form, "TxtAsOn")->text(), u"31/03/2025"_s);
            // The as-on date is moved away from the end date, which stays at 31/03/2025. With the
            // two equal, a heading that printed the wrong one would go unnoticed.
            control<QLineEdit>(form, "TxtAsOn")->setText(u"17/03/2025"_s);
            control<QCheckBox>(form, "ChkSelectAll")->setChecked(true);
            control<QAbstractButton>(form, "Cmdok")->click();
        });
        // Fatal, as the lines below use the window.
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->windowTitle(), c.title);
        EXPECT_EQ(control<QLabel>(*window, "LblReportTitle")->text(), c.title);
        // The heading names the as-on date the figures were taken on, not "Date To".
        EXPECT_EQ(control<QLabel>(*window, "LblHeader")->text(), c.header);
        EXPECT_EQ(control<QLabel>(*window, "LblSubHeader")->text(), c.subHeader);
        EXPECT_EQ(window->table().text(0, 0), c.firstCell);
        // The window is closed and its events are run before the next case, so that the search for
        // an open report window does not find this one again.
        window->close();
        QApplication::processEvents();
    }
}

TEST_P(AsOnForms, AnAgeingSlabThatCannotWorkIsRefused)
{
    // The widths are an empty box, zero, the first number over the limit of 10922, and one too
    // large for a 32-bit integer.
    for (const QString &slab : { QString(), u"0"_s, u"10923"_s, u"99999999999"_s }) {
        SCOPED_TRACE(slab.toStdString());
        dialogs.expect(u"RptCustomerVendorAgeing"_s, [this, &slab](QDialog &form) {
            auto *box = control<QLineEdit>(form, "TxtSlab");
            // Each pass opens a new form, so the box starts at 30 again and not at the width
            // refused before.
            EXPECT_EQ(box->text(), u"30"_s);
            // Setting the text from code is not held back by a validator as typing is, so the
            // refusal must come from the check made on OK.
            box->setText(slab);
            control<QCheckBox>(form, "ChkSelectAll")->setChecked(true);
            messages.information(AgeingSlabMessage);
            control<QAbstractButton>(form, "Cmdok")->click();
            // A refusal leaves the form open for another try and starts no report. Cancel then
            // closes it, which lets the modal show return.
            EXPECT_TRUE(form.isVisible());
            EXPECT_EQ(test::openReportWindow(), nullptr);
            control<QAbstractButton>(form, "CmdCancel")->click();
        });
        FormRegistry::instance().show(u"RptCustomerVendorAgeing"_s, ShowMode::ModalNew, u"Customer"_s);
    }
    // Only digits reach the box.
    dialogs.expect(u"RptCustomerVendorAgeing"_s, [](QDialog &form) {
        auto *box = control<QLineEdit>(form, "TxtSlab");
        box->clear();
        box->setFocus();
        // Keys are sent one by one, as from a keyboard, so the box can turn each down: of 4, a, 5,
        // - and . the two digits remain. The box is cleared first, or the 30 already there would
        // take part.
        QTest::keyClicks(box, u"4a5-."_s);
        EXPECT_EQ(box->text(), u"45"_s);
        control<QAbstractButton>(form, "CmdCancel")->click();
    });
    FormRegistry::instance().show(u"RptCustomerVendorAgeing"_s, ShowMode::ModalNew, u"Customer"_s);
}

// A parameterized test runs only when its suite is instantiated. The forms' suite needs its own
// line although it derives from the first, because the instantiation goes by the suite's name.
VANTREL_ON_BOTH_ENGINES(PartyBalances);
VANTREL_ON_BOTH_ENGINES(AsOnForms);
