// Figures of more places than the amount format in the books' reports, on both engines:
// five postings of 0.40 debit three ledgers against sales of 2.00. At no decimals each of
// them shows 0, yet every balance and total is worked from the unrounded amounts and
// rounded once: the cash ledger's 1.20 balance shows 1, the debits' 2.00 show 2, as the
// credits do, though the cells above them, as shown, add to 0 or 1.
#include "reports/accounting/daybook.h"
#include "reports/accounting/ledgerlisting.h"
#include "reports/accounting/ledgerstatement.h"
#include "reports/accounting/trialbalance.h"
#include "tests/reports/bookstest.h"

#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::reports;
using namespace Qt::StringLiterals;

namespace {

class RoundedOnce : public test::BooksTest
{
protected:
    void SetUp() override
    {
        test::BooksTest::SetUp();
        if (HasFatalFailure())
            return;
        group(u"SAL"_s, u"Sales Accounts"_s, u"Income"_s);
        group(u"CA"_s, u"Current Assets"_s, u"Assets"_s);
        account(u"SALES"_s, u"Sales"_s, u"Others"_s, u"SAL"_s);
        account(u"CASH"_s, u"Cash In Hand"_s, u"Others"_s, u"CA"_s);
        account(u"BANK"_s, u"Bank"_s, u"Others"_s, u"CA"_s);
        account(u"PETTY"_s, u"Petty Cash"_s, u"Others"_s, u"CA"_s);
        for (int day = 5; day <= 7; ++day) {
            const QString vno = QString::number(day);
            post(u"JV"_s, vno, u"CASH"_s, QDate(2024, 8, day), 0.4, 0);
            post(u"JV"_s, vno, u"SALES"_s, QDate(2024, 8, day), 0, 0.4);
        }
        post(u"JV"_s, u"8"_s, u"BANK"_s, QDate(2024, 8, 8), 0.4, 0);
        post(u"JV"_s, u"8"_s, u"PETTY"_s, QDate(2024, 8, 8), 0.4, 0);
        post(u"JV"_s, u"8"_s, u"SALES"_s, QDate(2024, 8, 8), 0, 0.8);
    }

    // The first row that begins with `start` (its cells "|"-joined), or the whole report.
    static QString rowStarting(const report::Report &r, const QString &start)
    {
        const QStringList rows = test::rowsOf(r.table);
        for (const QString &row : rows)
            if (row.startsWith(start))
                return row;
        return u"no such row in:\n"_s + rows.join(u'\n');
    }
};

} // namespace

TEST_P(RoundedOnce, BalancesAndTotalsOfTheBooksAreRoundedOnce)
{
    // The cash ledger's statement: three lines of 0 and a balance of 1.
    LedgerStatementParams statement;
    statement.openFor = u"General Ledger"_s;
    statement.sortOn = u"Ledger"_s;
    statement.dateFrom = QDate(2024, 8, 1);
    statement.dateTo = QDate(2024, 8, 31);
    statement.amountFormat = u"0"_s;
    statement.lists.ledgers = { { u"Cash In Hand"_s } };
    const report::Report cash = run(ledgerStatement(statement));
    EXPECT_EQ(rowStarting(cash, u"05/08/2024"_s), u"05/08/2024|JV|5|Journal Voucher|0||Nill"_s);
    EXPECT_EQ(rowStarting(cash, u"07/08/2024"_s), u"07/08/2024|JV|7|Journal Voucher|0||1Dr"_s);
    EXPECT_EQ(rowStarting(cash, u"|||A/C Ledger Total"_s), u"|||A/C Ledger Total  |1|0|1Dr"_s);

    // Every ledger's summary: the debits of 2.00 against the credits of 2.00.
    statement.lists.ledgers = {};
    const report::Report summary = run(ledgerStatementSummary(statement));
    EXPECT_TRUE(rowStarting(summary, u"||Grand Total"_s).contains(u"|2|2|"_s))
        << test::rowsOf(summary.table).join(u'\n').toStdString();

    TrialBalanceParams trial;
    trial.dateTo = QDate(2024, 8, 31);
    trial.toText = u"31/08/2024"_s;
    trial.amountFormat = u"0"_s;
    const report::Report tb = run(trialBalance(trial));
    EXPECT_TRUE(rowStarting(tb, u"Bank|"_s).endsWith(u"|0"_s)) << rowStarting(tb, u"Bank|"_s).toStdString();
    EXPECT_TRUE(rowStarting(tb, u"Total"_s).endsWith(u"|2|2"_s))
        << test::rowsOf(tb.table).join(u'\n').toStdString();

    DayBookParams book;
    book.dateFrom = QDate(2024, 8, 1);
    book.dateTo = QDate(2024, 8, 31);
    book.amountFormat = u"0"_s;
    const QStringList days = test::rowsOf(run(dayBook(book)).table);
    EXPECT_TRUE(days.last().endsWith(u"|2|2"_s)) << days.join(u'\n').toStdString();

    LedgerListingParams listing;
    listing.openFor = u"General Ledger"_s;
    listing.sortOn = u"Account Group"_s;
    listing.show.closing = true;
    listing.companyStartDate = QDate(2024, 7, 16);
    listing.amountFormat = u"0"_s;
    const QStringList ledgers = test::rowsOf(run(ledgerListing(listing)).table);
    EXPECT_TRUE(ledgers.join(u'\n').contains(u"|2 Dr"_s)) << ledgers.join(u'\n').toStdString();
}

VANTREL_ON_BOTH_ENGINES(RoundedOnce);
