// The profit and loss account and the balance sheet on a small company, on both engines:
// both sections, the net result texts of both variants, the temporary closing stock and
// net result rows, and that none of those rows outlives a run, a failed one included.
#include "core/forms/formregistry.h"
#include "core/session/session.h"
#include "reports/accounting/financialstatements.h"
#include "reports/accounting/forms/rptfinancialstatements.h"
#include "reports/stock/stockvaluationreport.h"
#include "tests/core/forms/formfixture.h"
#include "tests/reports/bookstest.h"
#include "tests/support/dialogscript.h"
#include "tests/support/guiwait.h"
#include "tests/support/messagescript.h"

#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::reports;
using namespace Qt::StringLiterals;
using test::control;

namespace {

// Posts a small set of books, builds the profit and loss and the balance sheet from them, and
// compares the rows with figures worked by hand. SetUp lays down the ledgers and three vouchers,
// params() describes a statement, and rows() runs it and then counts the temporary entries left in
// ACTransaction. A test usually adds postings or stock rows between two runs, so the order within
// a test matters: a later run sees all that was posted before it. StatementForms reuses the same
// books to reach the reports through their parameter forms.
class Statements : public test::BooksTest
{
protected:
    // The books come to sales of 1000, rent of 400 and capital of 500, which leaves cash at 1000 -
    // 400 + 500 = 1100 and a profit of 600. The expected figures of the tests below start from
    // these amounts, so a change here shifts nearly all of them.
    void SetUp() override
    {
        test::BooksTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it has to be
        // asked for here before the postings go on.
        if (HasFatalFailure())
            return;
        group(u"SAL"_s, u"Sales Accounts"_s, u"Income"_s);
        group(u"EXP"_s, u"Indirect Expenses"_s, u"Expenditure"_s);
        group(u"CAP"_s, u"Capital Account"_s, u"Liabilities"_s);
        group(u"CA"_s, u"Current Assets"_s, u"Assets"_s);
        account(u"SALES"_s, u"Sales"_s, u"Others"_s, u"SAL"_s);
        // The closing stock has two ledgers, this one among the income and CLOSBS among the
        // assets. One entry can so raise the profit and the assets by the same amount and leave
        // the sides equal.
        account(u"CLOSPL"_s, u"Closing Stock (P/L)"_s, u"Others"_s, u"SAL"_s);
        account(u"RENT"_s, u"Shop Rent"_s, u"Others"_s, u"EXP"_s);
        account(u"CAPITAL"_s, u"Capital"_s, u"Others"_s, u"CAP"_s);
        account(u"PL"_s, u"Profit & Loss A/c"_s, u"Others"_s, u"CAP"_s);
        account(u"CASH"_s, u"Cash In Hand"_s, u"Cash Book"_s, u"CA"_s);
        account(u"CLOSBS"_s, u"Closing Stock"_s, u"Others"_s, u"CA"_s);
        // Names the ledgers the statements post their temporary entries to: the net result to PL,
        // the closing stock to CLOSPL and CLOSBS. The codes must match the accounts opened above.
        settings({ { u"PLCode"_s, u"PL"_s }, { u"ClosingPL"_s, u"CLOSPL"_s }, { u"ClosingBS"_s, u"CLOSBS"_s } });
        // The sale is dated the day before the period of params() begins, so a periodic statement
        // shows it as opening, while the rent and the capital fall inside the period as movement.
        post(u"JV"_s, u"1"_s, u"CASH"_s, QDate(2024, 8, 1), 1000, 0);
        post(u"JV"_s, u"1"_s, u"SALES"_s, QDate(2024, 8, 1), 0, 1000);
        post(u"JV"_s, u"2"_s, u"RENT"_s, QDate(2024, 8, 2), 400, 0);
        post(u"JV"_s, u"2"_s, u"CASH"_s, QDate(2024, 8, 2), 0, 400);
        post(u"JV"_s, u"3"_s, u"CASH"_s, QDate(2024, 8, 3), 500, 0);
        post(u"JV"_s, u"3"_s, u"CAPITAL"_s, QDate(2024, 8, 3), 0, 500);
    }

    StatementParams params(StatementKind kind, bool periodic = false)
    {
        StatementParams p;
        p.kind = kind;
        p.periodic = periodic;
        // The first day counts as part of the period: the rent of 2 August shows as movement, not
        // as opening. Statements as on a date take in the sale of 1 August all the same.
        p.dateFrom = QDate(2024, 8, 2);
        p.dateTo = QDate(2024, 8, 31);
        p.fromText = u"02/08/2024"_s;
        p.toText = u"31/08/2024"_s;
        p.toMiti = u"15/05/2081"_s;
        return p;
    }

    int temporaryRows()
    {
        // The temporary entries are known by their voucher numbers. The fixtures post under other
        // numbers, so a count above 0 means that a run left something behind.
        return int(company->select(u"SELECT COUNT(*) FROM ACTransaction WHERE VNo IN ('0000', 'XX0000XX')"_s)
                       .first()
                       .integer(0));
    }

    // Runs the statement and checks at once that its temporary entries are gone, so that each test
    // that reads its rows here covers the clean-up too. Tests that also need titles or styles call
    // run() themselves, since the joined texts carry neither.
    QStringList rows(const StatementParams &p)
    {
        const QStringList r = test::rowsOf(run(statement(p)).table);
        EXPECT_EQ(temporaryRows(), 0);
        return r;
    }
};

} // namespace

TEST_P(Statements, ProfitAndLossAsOnWithProfitLossAndBreakEven)
{
    const report::Report pl = run(statement(params(StatementKind::ProfitAndLoss)));
    EXPECT_EQ(pl.titles.title, u"Profit And Loss ( Account Group/Ledger Wise )"_s);
    EXPECT_EQ(pl.titles.header, u"Date as on 31/08/2024"_s);
    // Ledger amounts stand in the second column, group amounts and totals in the third, hence the
    // double bar. Cells left empty at the end of a row do not appear in the joined text.
    EXPECT_EQ(test::rowsOf(pl.table), (QStringList {
                                          u"INCOME"_s,
                                          u"Sales Accounts||1000.00"_s,
                                          u"   Gl : Sales|1000.00"_s,
                                          u"Total For Income||1000.00"_s,
                                          QString(),
                                          u"EXPENDITURE"_s,
                                          u"Indirect Expenses||400.00"_s,
                                          u"   Gl : Shop Rent|400.00"_s,
                                          u"Total For Expenditure||400.00"_s,
                                          u"Net Profit To BS||600.00"_s,
                                      }));
    EXPECT_EQ(pl.table.style(0, 0).fontSize, 10);
    EXPECT_EQ(pl.table.alignment(0, 0), report::CellAlignment::CentreCentre);
    // Row 9, counted from 0, is the net profit line.
    EXPECT_TRUE(pl.table.style(9, 0).bold);

    // Rent becomes 400 + 700 = 1100 against sales of 1000, a loss of 100. The voucher has no
    // second side, which the profit and loss does not mind, as it reads income and expenditure
    // alone.
    post(u"JV"_s, u"4"_s, u"RENT"_s, QDate(2024, 8, 20), 700, 0);
    EXPECT_EQ(rows(params(StatementKind::ProfitAndLoss)).last(), u"Net Loss To BS||100.00"_s);
    // A credit of 100 brings the rent back to 1000, equal to the sales, and so reaches the third
    // text, the one for a result of exactly zero.
    post(u"JV"_s, u"5"_s, u"RENT"_s, QDate(2024, 8, 21), 0, 100);
    EXPECT_EQ(rows(params(StatementKind::ProfitAndLoss)).last(), u"Net Loss And Loss To BS||Nill"_s);
}

TEST_P(Statements, ProfitAndLossForAPeriod)
{
    const report::Report pl = run(statement(params(StatementKind::ProfitAndLoss, true)));
    EXPECT_EQ(pl.titles.title, u"Periodically Profit And Loss ( Account Group/Ledger Wise )"_s);
    EXPECT_EQ(pl.titles.header, u"Date From 02/08/2024 To 31/08/2024"_s);
    // The three amounts are the opening, the movement and the closing. Sales stand wholly in the
    // opening (1000, 0, 1000) and the rent wholly in the movement (0, 400, 400); the net result is
    // taken from the closings, 1000 - 400 = 600.
    EXPECT_EQ(test::rowsOf(pl.table), (QStringList {
                                          u"Income"_s,
                                          u"Sales Accounts"_s,
                                          u"   Gl : Sales|1000.00|0.00|1000.00"_s,
                                          u"Sales Accounts Total |1000.00|0.00|1000.00"_s,
                                          u"Total For Income |1000.00|0.00|1000.00"_s,
                                          QString(),
                                          u"Expenditure"_s,
                                          u"Indirect Expenses"_s,
                                          u"   Gl : Shop Rent|0.00|400.00|400.00"_s,
                                          u"Indirect Expenses Total |0.00|400.00|400.00"_s,
                                          u"Total For Expenditure|0.00|400.00|400.00"_s,
                                          u"Net Profit To B/S|||600.00"_s,
                                          u"Grand Total|||400.00"_s,
                                      }));
    post(u"JV"_s, u"4"_s, u"RENT"_s, QDate(2024, 8, 20), 700, 0);
    QStringList loss = rows(params(StatementKind::ProfitAndLoss, true));
    // The last two rows are taken together because the grand total follows the net result. At 1100
    // of rent the loss is 100 and the grand total 1000.
    EXPECT_EQ(loss.mid(loss.size() - 2), (QStringList { u"Net Loss To B/S|||100.00"_s, u"Grand Total|||1000.00"_s }));
    post(u"JV"_s, u"5"_s, u"RENT"_s, QDate(2024, 8, 21), 0, 100);
    // At break-even the net result is itself the last row: no grand total follows it here.
    EXPECT_EQ(rows(params(StatementKind::ProfitAndLoss, true)).last(), u"Net Loss And Loss To B/S|||Nill"_s);
}

TEST_P(Statements, TheBalanceSheetCarriesTheNetResultAndTheClosingStock)
{
    StatementParams p = params(StatementKind::BalanceSheet);
    // The 600 on the profit and loss ledger was never posted by the fixture. It is the net result,
    // entered for the length of the run, and without it the liabilities would stop at 500 against
    // assets of 1100.
    const report::Report bs = run(statement(p));
    EXPECT_EQ(bs.titles.title, u"Balance Sheet ( Account Group/Ledger Wise )"_s);
    EXPECT_EQ(test::rowsOf(bs.table), (QStringList {
                                          u"LIABILITIES"_s,
                                          u"Capital Account||1100.00"_s,
                                          u"   Gl : Capital|500.00"_s,
                                          u"   Gl : Profit & Loss A/c|600.00"_s,
                                          u"Total For Liabilities||1100.00"_s,
                                          QString(),
                                          u"ASSETS"_s,
                                          u"Current Assets||1100.00"_s,
                                          u"   Gl : Cash In Hand|1100.00"_s,
                                          u"Total For ASSETS||1100.00"_s,
                                      }));
    // This run did not go through rows(), so the count is made by hand.
    EXPECT_EQ(temporaryRows(), 0);

    // The closing stock is posted before the net result, which then counts it.
    product(u"P1"_s, u"Rice"_s, u"RICE"_s);
    // One unit received at 250 and none issued, so the closing stock is 250.
    insert(u"StockTransaction"_s, { { u"Source"_s, u"PB"_s }, { u"VNo"_s, u"9"_s }, { u"Sno"_s, 1 },
                                    { u"VDate"_s, QDate(2024, 8, 5) }, { u"PCode"_s, u"P1"_s }, { u"InQty"_s, 1 },
                                    { u"OutQty"_s, 0 }, { u"StockValue"_s, 250 } });
    p.closingStock = true;
    // The stock adds 250 to the assets (1100 + 250 = 1350) and, by way of the income, to the
    // profit (600 + 250 = 850), so the liabilities are 500 + 850 = 1350. Were the net result taken
    // first, it would stay at 600 and the sides would be 250 apart.
    EXPECT_EQ(rows(p), (QStringList {
                           u"LIABILITIES"_s,
                           u"Capital Account||1350.00"_s,
                           u"   Gl : Capital|500.00"_s,
                           u"   Gl : Profit & Loss A/c|850.00"_s,
                           u"Total For Liabilities||1350.00"_s,
                           QString(),
                           u"ASSETS"_s,
                           u"Current Assets||1350.00"_s,
                           u"   Gl : Cash In Hand|1100.00"_s,
                           u"   Gl : Closing Stock|250.00"_s,
                           u"Total For ASSETS||1350.00"_s,
                       }));
    StatementParams pl = params(StatementKind::ProfitAndLoss);
    pl.closingStock = true;
    // The profit and loss shows the other half of the entry, on the income ledger.
    EXPECT_TRUE(rows(pl).contains(u"   Gl : Closing Stock (P/L)|250.00"_s));
}

TEST_P(Statements, SidesThatDifferEndWithTheDifference)
{
    // An opening of cash with no capital to face it: the assets exceed the liabilities.
    post(u"OB"_s, u"1"_s, u"CASH"_s, QDate(2024, 7, 15), 75.5, 0);
    // Both variants print the difference under their closing figures, the third column as on a
    // date and the fourth for a period, which accounts for the extra bar.
    const struct
    {
        bool periodic;
        QStringList tail;
    } cases[] = {
        { false, { u"Total For ASSETS||1175.50"_s, u"Difference Amount||75.50"_s } },
        { true, { u"Total For Asstes|1075.50|100.00|1175.50"_s, u"Difference Amount|||75.50"_s } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.periodic ? "periodic" : "as on");
        const QStringList shown = rows(params(StatementKind::BalanceSheet, c.periodic));
        EXPECT_EQ(shown.mid(shown.size() - 2), c.tail);
        EXPECT_TRUE(shown.last().startsWith(u"Difference"_s));
        // A second run for the style, as rows() hands back texts alone. The row is found from the
        // end because the two variants differ in length.
        const report::Report bs = run(statement(params(StatementKind::BalanceSheet, c.periodic)));
        EXPECT_TRUE(bs.table.style(bs.table.rowCount() - 1, 0).bold);
    }
    // Sides that agree show no such row, and neither does the profit and loss.
    post(u"OB"_s, u"1"_s, u"CAPITAL"_s, QDate(2024, 7, 15), 0, 75.5);
    // The matching credit of 75.50 brings both sides to 1175.50. The profit and loss is searched
    // as a whole, so that the word may not turn up in the middle either.
    EXPECT_FALSE(rows(params(StatementKind::BalanceSheet)).last().startsWith(u"Difference"_s));
    EXPECT_FALSE(rows(params(StatementKind::ProfitAndLoss)).join(u"\n").contains(u"Difference"_s));
}

// The sides are worked from the unrounded amounts and rounded once: two capitals of 100.45
// face cash of 200.90, and both sides show 1301 at "0", though the liabilities' lines
// shown add to 1300. Only books that differ end with the difference, the books' own,
// whatever the format.
TEST_P(Statements, OnlyBooksThatDifferEndWithTheDifference)
{
    // The liabilities are now 600.45, 100.45 and the profit of 600, together 1300.90, and the cash
    // is 1100 + 200.90 = 1300.90. At "0" the three lines show 600, 100 and 600.
    account(u"CAPB"_s, u"Capital B"_s, u"Others"_s, u"CAP"_s);
    post(u"JV"_s, u"6"_s, u"CAPITAL"_s, QDate(2024, 8, 4), 0, 100.45);
    post(u"JV"_s, u"6"_s, u"CAPB"_s, QDate(2024, 8, 4), 0, 100.45);
    post(u"JV"_s, u"6"_s, u"CASH"_s, QDate(2024, 8, 4), 200.9, 0);
    const struct
    {
        const char *format;
        const char *liabilities; // as on, and periodic
        const char *assets;
        const char *outBy500;
    } cases[] = {
        { "0", "1301", "1301", "500" },
        { "0.0", "1300.9", "1300.9", "500.0" },
        { "0.00", "1300.90", "1300.90", "500.00" },
        { "0.000", "1300.900", "1300.900", "500.000" },
    };
    // The balanced books must come first: the opening posted in the second round stays for the
    // rest of the test and cannot be taken back for a balanced case.
    for (const bool outBy500 : { false, true }) {
        if (outBy500)
            // An opening of cash with no capital to face it.
            post(u"OB"_s, u"1"_s, u"CASH"_s, QDate(2024, 7, 15), 500, 0);
        for (const auto &c : cases) {
            for (const bool periodic : { false, true }) {
                SCOPED_TRACE(testing::Message() << c.format << (periodic ? " periodic" : " as on")
                                                << (outBy500 ? " out by 500" : " balanced"));
                StatementParams p = params(StatementKind::BalanceSheet, periodic);
                p.amountFormat = QString::fromLatin1(c.format);
                const QStringList shown = rows(p);
                // Checked in both rounds, since the extra cash touches the assets alone and leaves
                // the liabilities at 1300.90.
                EXPECT_EQ(lastCellOf(shown, u"Total For Liabilities"_s), QString::fromLatin1(c.liabilities));
                const QString last = shown.last();
                if (outBy500) {
                    // The assets are 1800.90 by now, so the difference is 500 at each format. Its
                    // cell is the third as on a date and the fourth for a period.
                    EXPECT_EQ(last, u"Difference Amount|"_s + (periodic ? u"||"_s : u"|"_s)
                                        + QString::fromLatin1(c.outBy500));
                } else {
                    EXPECT_EQ(lastCellOf(shown, periodic ? u"Total For Asstes"_s : u"Total For ASSETS"_s),
                              QString::fromLatin1(c.assets));
                    EXPECT_FALSE(last.startsWith(u"Difference"_s)) << last.toStdString();
                }
            }
        }
    }
}

// A periodic line's closing is its balance at the end, rounded once: a rated closing stock
// of 10 at 100.14995 is 1,001.4995, on a closing-stock ledger that opened the period at
// 2,000 (its movement -998.5005). At "0.000" the opening and the movement as shown would
// add to 1001.499; the line, the profit and loss and the statement as on the date say
// 1001.500, and the balanced sides stay equal.
TEST_P(Statements, APeriodicClosingIsTheBalanceRoundedOnce)
{
    account(u"OPENPL"_s, u"Opening Stock"_s, u"Others"_s, u"EXP"_s);
    settings({ { u"PLCode"_s, u"PL"_s },
               { u"OpeningPL"_s, u"OPENPL"_s },
               { u"ClosingPL"_s, u"CLOSPL"_s },
               { u"ClosingBS"_s, u"CLOSBS"_s } });
    post(u"OB"_s, u"1"_s, u"CLOSBS"_s, QDate(2024, 7, 20), 2000, 0);
    post(u"OB"_s, u"1"_s, u"CAPITAL"_s, QDate(2024, 7, 20), 0, 2000);
    // The rate has five places so that ten units fall exactly halfway at three places: 1001.4995.
    // The receipt below is recorded at 1000, a figure that would show up at once if the closing
    // stock were taken from it and not from the rate.
    product(u"P1"_s, u"Nails"_s, u"NLS"_s, { { u"ValuationMethod"_s, u"R"_s }, { u"BuyRate"_s, 100.14995 } });
    insert(u"StockTransaction"_s, { { u"Source"_s, u"PB"_s }, { u"VNo"_s, u"9"_s }, { u"Sno"_s, 1 },
                                    { u"VDate"_s, QDate(2024, 8, 5) }, { u"PCode"_s, u"P1"_s }, { u"InQty"_s, 10 },
                                    { u"OutQty"_s, 0 }, { u"StockValue"_s, 1000 } });
    const struct
    {
        const char *format;
        QString line; // the periodic balance sheet's
        QString closing;
    } cases[] = {
        { "0.000", u"   Gl : Closing Stock|2000.000|-998.501|1001.500"_s, u"1001.500"_s },
        { "0.00", u"   Gl : Closing Stock|2000.00|-998.50|1001.50"_s, u"1001.50"_s },
        { "0", u"   Gl : Closing Stock|2000|-999|1001"_s, u"1001"_s },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.format);
        StatementParams bs = params(StatementKind::BalanceSheet, true);
        bs.closingStock = true;
        bs.amountFormat = QString::fromLatin1(c.format);
        const QStringList periodic = rows(bs);
        EXPECT_TRUE(periodic.contains(c.line)) << periodic.join(u'\n').toStdString();
        const QString liabilities = lastCellOf(periodic, u"Total For Liabilities"_s);
        // Two empty texts would compare equal as well, so the total has to be there before the
        // sides are compared.
        EXPECT_FALSE(liabilities.isEmpty());
        // The assets are 1100 + 1001.4995 = 2101.4995 and the capital is 2500, so the sides can
        // meet only at a net loss of 398.5005. That is 600 + 1001.4995 - 2000: the result has to
        // bear the opening stock as well as the closing one.
        EXPECT_EQ(liabilities, lastCellOf(periodic, u"Total For Asstes"_s));
        EXPECT_FALSE(periodic.last().startsWith(u"Difference"_s));
        // The same statement as on the date must give the same closing, though it has no opening
        // or movement to add up.
        bs.periodic = false;
        EXPECT_EQ(lastCellOf(rows(bs), u"   Gl : Closing Stock"_s), c.closing);
        StatementParams pl = params(StatementKind::ProfitAndLoss, true);
        pl.closingStock = true;
        pl.amountFormat = bs.amountFormat;
        EXPECT_EQ(lastCellOf(rows(pl), u"   Gl : Closing Stock (P/L)"_s), c.closing);
    }
}

TEST_P(Statements, TheClosingStockIsTheStockValuedAsOnTheDate)
{
    // Out rows hold no cost until the stock is valued (or a stale one, left by a valuation
    // to another date). The statement values the stock itself, each product by its method:
    // first in, first out (P1), the weighted average up to the date (P2, whose later
    // receipt plays no part), a rated product at its own rate, in and out (P3).
    product(u"P1"_s, u"Rice"_s, u"RICE"_s, { { u"ValuationMethod"_s, u"F"_s } });
    product(u"P2"_s, u"Oil"_s, u"OIL"_s, { { u"ValuationMethod"_s, u"W"_s } });
    product(u"P3"_s, u"Salt"_s, u"SALT"_s, { { u"ValuationMethod"_s, u"R"_s }, { u"BuyRate"_s, 30 } });
    // Adds one stock row. The value passed for an issue is what the row holds before any
    // valuation, 0 for P1 and P2 and 30 for P3.
    const auto stock = [&](const QString &source, const QString &vno, int day, const QString &code, int in,
                           int out, double value) {
        insert(u"StockTransaction"_s, { { u"Source"_s, source }, { u"VNo"_s, vno }, { u"Sno"_s, 1 },
                                        { u"VDate"_s, QDate(2024, 8, day) }, { u"PCode"_s, code }, { u"InQty"_s, in },
                                        { u"OutQty"_s, out }, { u"StockValue"_s, value } });
    };
    stock(u"PB"_s, u"1"_s, 5, u"P1"_s, 10, 0, 1000);
    stock(u"PB"_s, u"2"_s, 6, u"P1"_s, 5, 0, 600);
    stock(u"SB"_s, u"1"_s, 7, u"P1"_s, 0, 4, 0); // 4 at 100
    stock(u"SB"_s, u"2"_s, 8, u"P1"_s, 0, 8, 0); // 6 at 100, 2 at 120
    stock(u"PB"_s, u"3"_s, 5, u"P2"_s, 10, 0, 1000);
    stock(u"PB"_s, u"4"_s, 9, u"P2"_s, 10, 0, 2000);
    stock(u"SB"_s, u"3"_s, 10, u"P2"_s, 0, 5, 0); // 5 at 150
    // Counting this receipt would raise the average of P2 from 150 to 8000 / 30 and bring its
    // quantity to 25.
    stock(u"PB"_s, u"5"_s, 31, u"P2"_s, 10, 0, 5000); // after the date
    stock(u"PB"_s, u"6"_s, 5, u"P3"_s, 2, 0, 50);
    stock(u"SB"_s, u"4"_s, 6, u"P3"_s, 0, 1, 30);
    // 1600 - 1240 + 3000 - 750 + 60 - 30, as on the 30th.
    const QString closing = u"   Gl : Closing Stock (P/L)|2640.00"_s;
    // By product: P1 keeps 3 units at 120, or 360; P2 keeps 15 at 150, or 2250; P3 keeps 1 at 30.
    // Together they make 2640.
    StatementParams pl = params(StatementKind::ProfitAndLoss);
    // One day short of the date params() gives, which is what leaves the receipt of the 31st out.
    pl.dateTo = QDate(2024, 8, 30);
    pl.closingStock = true;
    // Reads the issues in voucher order, so rows 0 and 1 belong to P1, row 2 to P2 and row 3 to
    // P3.
    const auto soldCost = [&] {
        return company->select(u"SELECT StockValue FROM StockTransaction WHERE Source = 'SB' ORDER BY VNo"_s);
    };
    EXPECT_TRUE(rows(pl).contains(closing));
    // The valuation went with the statement's rollback: the out rows hold what they held.
    const db::Rows kept = soldCost();
    // Fatal, because the lines below index into the rows.
    ASSERT_EQ(kept.size(), 4);
    EXPECT_TRUE(kept[0].amount(0).isZero());
    EXPECT_TRUE(kept[1].amount(0).isZero());
    EXPECT_EQ(kept[3].amount(0), Amount::fromInt(30));

    // Stale costs on the out rows change nothing.
    company->execute(u"UPDATE StockTransaction SET StockValue = 999 WHERE Source = 'SB' AND PCode <> 'P3'"_s);
    EXPECT_TRUE(rows(pl).contains(closing));
    StatementParams bs = params(StatementKind::BalanceSheet);
    bs.dateTo = pl.dateTo;
    bs.closingStock = true;
    EXPECT_TRUE(rows(bs).contains(u"   Gl : Closing Stock|2640.00"_s));
    // The 999 is still there after two more runs, so neither statement wrote its own valuation
    // back for good.
    EXPECT_EQ(soldCost()[0].amount(0), Amount::fromInt(999));
}

// A rated product's stock stands at its rate: bought 10 at 100 and 10 at 120, rated at
// 150, 18 sold. The 2 left are worth 300 in the profit and loss, the balance sheet and the
// stock valuation alike, never the -500 of sales at the rate against purchases at cost.
TEST_P(Statements, ARatedClosingStockIsItsQuantityAtTheRate)
{
    product(u"P1"_s, u"Nails"_s, u"NLS"_s, { { u"ValuationMethod"_s, u"R"_s }, { u"BuyRate"_s, 150 } });
    const auto stock = [&](const QString &source, const QString &vno, int day, int in, int out, double value) {
        insert(u"StockTransaction"_s, { { u"Source"_s, source }, { u"VNo"_s, vno }, { u"Sno"_s, 1 },
                                        { u"VDate"_s, QDate(2024, 8, day) }, { u"PCode"_s, u"P1"_s },
                                        { u"InQty"_s, in }, { u"OutQty"_s, out }, { u"StockValue"_s, value } });
    };
    stock(u"PB"_s, u"1"_s, 5, 10, 0, 1000);
    stock(u"PB"_s, u"2"_s, 6, 10, 0, 1200);
    // The issue is recorded at the rate, 18 x 150 = 2700, while the receipts stand at 2200 of
    // cost. Taking one from the other is what would give -500.
    stock(u"SB"_s, u"1"_s, 7, 0, 18, 2700);
    StatementParams pl = params(StatementKind::ProfitAndLoss);
    pl.closingStock = true;
    EXPECT_TRUE(rows(pl).contains(u"   Gl : Closing Stock (P/L)|300.00"_s));
    StatementParams bs = params(StatementKind::BalanceSheet);
    bs.closingStock = true;
    const QStringList sheet = rows(bs);
    EXPECT_TRUE(sheet.contains(u"   Gl : Closing Stock|300.00"_s)) << sheet.join(u'\n').toStdString();
    // The profit of 600 grows by the 300 of stock. With capital of 500 the liabilities are 1400,
    // equal to cash of 1100 and the stock.
    EXPECT_TRUE(sheet.contains(u"   Gl : Profit & Loss A/c|900.00"_s));
    EXPECT_FALSE(sheet.last().startsWith(u"Difference"_s));

    StockValuationParams v;
    v.sortOn = u"Product"_s;
    v.dateTo = QDate(2024, 8, 31);
    v.toText = u"31/08/2024"_s;
    // The stock valuation is run on the same rows, so that a change to how rated products are
    // valued cannot reach one report and miss the other.
    EXPECT_EQ(test::rowsOf(run([v](db::Connection &c, report::ReportWriter &out) {
                  buildStockValuation(v, c, out);
              }).table),
              (QStringList { u"NLS|Nails||Rated|2.000|150.00|300.00"_s, u"|Grand Total  |||N/A||300.00"_s }));
}

// The weighted average's values keep eight places: 2,680 / 24 a unit, 16 sold, 8 stay at
// 893.33, the figure the stock ledger and the stock valuation end at.
TEST_P(Statements, AWeightedClosingStockIsWhatTheStockReportsEndAt)
{
    product(u"P1"_s, u"Rice"_s, u"RICE"_s, { { u"ValuationMethod"_s, u"W"_s } });
    const auto stock = [&](const QString &vno, int day, int in, int out, double value) {
        // The source follows from the quantity: a row with something received is a purchase, any
        // other a sale.
        insert(u"StockTransaction"_s, { { u"Source"_s, in ? u"PB"_s : u"SB"_s }, { u"VNo"_s, vno }, { u"Sno"_s, 1 },
                                        { u"VDate"_s, QDate(2024, 8, day) }, { u"PCode"_s, u"P1"_s },
                                        { u"InQty"_s, in }, { u"OutQty"_s, out }, { u"StockValue"_s, value } });
    };
    stock(u"1"_s, 2, 12, 0, 1300);
    stock(u"2"_s, 3, 12, 0, 1380);
    // The 16 units go out in four issues so that rounding has room to add up. Costs cut to two
    // places would be 446.67, 223.33, 893.33 and 223.33, together 1786.66, and would leave 893.34,
    // a hundredth too much.
    stock(u"3"_s, 5, 0, 4, 0);
    stock(u"4"_s, 6, 0, 2, 0);
    stock(u"5"_s, 7, 0, 8, 0);
    stock(u"6"_s, 8, 0, 2, 0);
    StatementParams pl = params(StatementKind::ProfitAndLoss);
    pl.closingStock = true;
    EXPECT_TRUE(rows(pl).contains(u"   Gl : Closing Stock (P/L)|893.33"_s));
}

TEST_P(Statements, NoTemporaryRowOutlivesAFailedRun)
{
    product(u"P1"_s, u"Rice"_s, u"RICE"_s);
    insert(u"StockTransaction"_s, { { u"Source"_s, u"PB"_s }, { u"VNo"_s, u"9"_s }, { u"Sno"_s, 1 },
                                    { u"VDate"_s, QDate(2024, 8, 5) }, { u"PCode"_s, u"P1"_s }, { u"InQty"_s, 1 },
                                    { u"OutQty"_s, 0 }, { u"StockValue"_s, 250 } });
    // The statement's own query fails after both temporary entries were posted.
    company->executeDdl(u"ALTER TABLE AccountSubGroup RENAME TO AccountSubGroupGone"_s);
    for (StatementKind kind : { StatementKind::ProfitAndLoss, StatementKind::BalanceSheet }) {
        StatementParams p = params(kind);
        p.closingStock = true;
        // The report is collected directly because the error itself is expected to come out.
        EXPECT_THROW(report::collectReport(statement(p), *company), db::Error);
        // The transaction must be closed too: a failed run that left it open would hand its
        // entries to whatever was committed next on this connection.
        EXPECT_FALSE(company->inTransaction());
        EXPECT_EQ(temporaryRows(), 0);
    }
    // A connection inside a transaction of its own (one a later save could commit) is refused.
    company->executeDdl(u"ALTER TABLE AccountSubGroupGone RENAME TO AccountSubGroup"_s);
    {
        // The table has its name back by now, so the error can come only from the transaction
        // already open. The block ends that transaction before the rows are counted.
        db::Transaction open(*company);
        EXPECT_THROW(report::collectReport(statement(params(StatementKind::BalanceSheet)), *company), db::Error);
    }
    EXPECT_EQ(temporaryRows(), 0);
}

// Works the two parameter forms as a user would, on the books of Statements, and reads the result
// from the report window.
class StatementForms : public Statements
{
protected:
    void SetUp() override
    {
        Statements::SetUp();
        if (HasFatalFailure())
            return;
        // The forms take their start dates from the session. These are the dates of params(), so
        // the figures match those of the tests above.
        session().ReportDateFrom = QDate(2024, 8, 2);
        session().ReportDateTo = QDate(2024, 8, 31);
        // A local copy lets the factories capture the connection itself. Naming the member inside
        // them would capture the fixture, which is gone after the test while the registry lives
        // on.
        db::Connection *c = company;
        FormRegistry::instance().add(u"RptLedgerProfitAndLoss"_s, [c](QWidget *parent) -> QWidget * {
            return new RptLedgerProfitAndLoss(*c, *c, parent);
        });
        FormRegistry::instance().add(u"RptLedgerBalanceSheet"_s, [c](QWidget *parent) -> QWidget * {
            return new RptLedgerBalanceSheet(*c, *c, parent);
        });
    }

    // Runs the form's statement with its start values, the type set to `type`.
    FrmReportDisplay *runForm(const QString &name, int type)
    {
        // The script has to be in place before show() opens the modal form, as it is what fills
        // the form in and closes it.
        dialogs.expect(name, [type](QDialog &form) {
            auto *from = control<QWidget>(form, "TxtDateFrom");
            // The form starts as on a date, where a first date has no meaning; it opens for entry
            // when the type is set to 1, the periodic statement.
            EXPECT_FALSE(from->isEnabled());
            EXPECT_EQ(control<QComboBox>(form, "CboBalOf")->currentText(), u"Account Group/Ledger"_s);
            control<QComboBox>(form, "Cbotype")->setCurrentIndex(type);
            EXPECT_EQ(from->isEnabled(), type == 1);
            control<QAbstractButton>(form, "Cmdok")->click();
            EXPECT_TRUE(test::waitFor(
                u"the parameter form to close"_s, [&form] { return !form.isVisible(); }, 20000));
        });
        FormRegistry::instance().show(name, ShowMode::ModalNew);
        FrmReportDisplay *window = test::openReportWindow();
        // A fatal assertion cannot be used in a function that returns a value, so the check is a
        // soft one, the wait is skipped on null, and the caller asserts on the pointer.
        EXPECT_NE(window, nullptr);
        if (window) {
            // The window can be open before its rows have arrived, so reading cells earlier could
            // find an unfinished table.
            EXPECT_TRUE(test::waitFor(
                u"the report to fill"_s, [window] { return !window->isFilling(); }, 20000));
        }
        return window;
    }

    test::MessageScript messages;
    test::DialogScript dialogs;
};

TEST_P(StatementForms, FromTheMenuToTheWindow)
{
    FrmReportDisplay *pl = runForm(u"RptLedgerProfitAndLoss"_s, 1);
    ASSERT_NE(pl, nullptr);
    EXPECT_EQ(control<QLabel>(*pl, "LblReportTitle")->text(),
              u"Periodically Profit And Loss ( Account Group/Ledger Wise )"_s);
    // Row 11 is the net result of the periodic statement, after five rows of income, a blank one
    // and five of expenditure.
    EXPECT_EQ(pl->table().text(11, 0), u"Net Profit To B/S"_s);
    pl->close();
    FrmReportDisplay *bs = runForm(u"RptLedgerBalanceSheet"_s, 0);
    ASSERT_NE(bs, nullptr);
    EXPECT_EQ(control<QLabel>(*bs, "LblHeader")->text(), u"Date as on 31/08/2024"_s);
    // Row 9 is the total of the assets, and the third column holds the totals.
    EXPECT_EQ(bs->table().text(9, 2), u"1100.00"_s);
    bs->close();
    EXPECT_EQ(temporaryRows(), 0);
}

// Parameterised tests run only once their fixture is instantiated. StatementForms needs a line of
// its own, as it inherits the helpers of Statements but not its tests.
VANTREL_ON_BOTH_ENGINES(Statements);
VANTREL_ON_BOTH_ENGINES(StatementForms);
