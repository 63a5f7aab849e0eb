// The trial balance on a small company, on both engines: its three variants, the five
// levels, the combined customers and vendors with the control ledgers set and unset, the
// difference row, and its form from the menu to the window.
#include "core/forms/formregistry.h"
#include "core/localsettings/localsettingsfile.h"
#include "core/session/session.h"
#include "platform/db/paths.h"
#include "platform/ui/grid.h"
#include "platform/ui/maskedbox.h"
#include "reports/accounting/forms/rptledgertrialbalance.h"
#include "reports/accounting/trialbalance.h"
#include "reports/receivables/forms/frmbalanceconfirmation.h"
#include "tests/core/forms/formfixture.h"
#include "tests/reports/bookstest.h"
#include "tests/support/dialogscript.h"
#include "tests/support/guiwait.h"
#include "tests/support/messagescript.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTextStream>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <gtest/gtest.h>
#include <random>

using namespace vantrel;
using namespace vantrel::reports;
using namespace Qt::StringLiterals;
using test::control;

namespace {

// Checks the trial balance by posting one small set of books and comparing whole reports, row by
// row, with figures worked out by hand. SetUp fills the books, params describes a report over
// them, and rows flattens the result into one string per row with the cells joined by bars. The
// form tests derive from the same fixture, so a window is filled from the same vouchers as the
// direct runs. A last test drops these books for random vouchers and takes its expected balances
// from hledger. A changed posting in SetUp therefore shifts expectations in many tests at once.
class TrialBalance : public test::BooksTest
{
protected:
    // Vouchers 1 to 7 each balance, so every as-on total agrees on both sides until a test posts a
    // one-sided row of its own. As on 01/09/2024 the debits are 925 cash, 200 and 300 customers,
    // 175 rent and 50 debtors, the credits 150 vendor and 1500 sales: 1650 a side.
    void SetUp() override
    {
        test::BooksTest::SetUp();
        // A fatal failure in the base SetUp returns from that function only, so without this check
        // the postings would go on with books that were not set up.
        if (HasFatalFailure())
            return;
        // The start date is also the day of voucher 1, which lets the opening trial balance prove
        // that the start day itself is counted.
        session().CompanyStartDate = QDate(2024, 7, 16);
        group(u"CA"_s, u"Current Assets"_s, u"Assets"_s);
        group(u"CL"_s, u"Current Liabilities"_s, u"Liabilities"_s);
        group(u"INC"_s, u"Sales Accounts"_s, u"Income"_s);
        group(u"EXP"_s, u"Indirect Expenses"_s, u"Expenditure"_s);
        subGroup(u"CASHS"_s, u"Cash"_s, u"CA"_s);
        subGroup(u"DEBS"_s, u"Debtors"_s, u"CA"_s);
        account(u"CASH"_s, u"Cash In Hand"_s, u"Cash Book"_s, u"CA"_s, u"CASHS"_s);
        account(u"C1"_s, u"Ram's Store"_s, u"Customer"_s, u"CA"_s, u"DEBS"_s);
        // A party that is both customer and vendor: the combined report has to put its 200 on one
        // side only, and the tests expect it with the debtors.
        account(u"C2"_s, u"Hari Traders"_s, u"Customer/Vendor"_s, u"CA"_s, u"DEBS"_s);
        // This ledger is given no sub group, so the levels with sub groups must gather it under
        // "No Sub Group" instead of losing its 50.
        account(u"DEBT"_s, u"Sundry Debtors A/c"_s, u"Others"_s, u"CA"_s);
        account(u"V1"_s, u"Bishal Suppliers"_s, u"Vendor"_s, u"CL"_s);
        account(u"CRED"_s, u"Sundry Creditors A/c"_s, u"Others"_s, u"CL"_s);
        account(u"SALES"_s, u"Sales"_s, u"Others"_s, u"INC"_s);
        account(u"RENT"_s, u"Shop Rent"_s, u"Others"_s, u"EXP"_s);
        // No voucher of SetUp touches this ledger. It shows what happens to a zero balance, and
        // later tests post to it knowing that it starts from nothing.
        account(u"IDLE"_s, u"Unused"_s, u"Others"_s, u"EXP"_s);
        controlLedgers(u"DEBT"_s, u"CRED"_s);
        post(u"JV"_s, u"1"_s, u"CASH"_s, QDate(2024, 7, 16), 1000, 0);
        post(u"JV"_s, u"1"_s, u"SALES"_s, QDate(2024, 7, 16), 0, 1000);
        post(u"SB"_s, u"2"_s, u"C1"_s, QDate(2024, 8, 1), 300, 0);
        post(u"SB"_s, u"2"_s, u"SALES"_s, QDate(2024, 8, 1), 0, 300);
        post(u"SB"_s, u"3"_s, u"C2"_s, QDate(2024, 8, 5), 200, 0);
        post(u"SB"_s, u"3"_s, u"SALES"_s, QDate(2024, 8, 5), 0, 200);
        post(u"PB"_s, u"4"_s, u"V1"_s, QDate(2024, 8, 10), 0, 150);
        post(u"PB"_s, u"4"_s, u"RENT"_s, QDate(2024, 8, 10), 150, 0);
        // The debtors' control ledger gets a balance of its own, so the combined row must add it
        // to the customers: 50 + 300 + 200 = 550. With a zero here, a report that dropped the
        // ledger's own balance would still pass.
        post(u"CB"_s, u"5"_s, u"DEBT"_s, QDate(2024, 8, 12), 50, 0);
        post(u"CB"_s, u"5"_s, u"CASH"_s, QDate(2024, 8, 12), 0, 50);
        // Undated rows count as on any date and in the opening trial balance, never in a period.
        post(u"JV"_s, u"6"_s, u"RENT"_s, QDate(), 25, 0);
        post(u"JV"_s, u"6"_s, u"CASH"_s, QDate(), 0, 25);
        // After the as-on date of the tests.
        post(u"JV"_s, u"7"_s, u"RENT"_s, QDate(2024, 9, 30), 999, 0);
        post(u"JV"_s, u"7"_s, u"CASH"_s, QDate(2024, 9, 30), 0, 999);
    }

    // The period starts after voucher 1 and ends before voucher 7, so voucher 1 belongs to the
    // opening column and voucher 7 to no column. The texts are what the headers print and are set
    // apart from the dates, so a change to one needs the same change to the other.
    TrialBalanceParams params(TrialBalanceKind kind, BalanceLevel level, bool combine = false)
    {
        TrialBalanceParams p;
        p.kind = kind;
        p.level = level;
        p.combine = combine;
        p.dateFrom = QDate(2024, 8, 1);
        p.dateTo = QDate(2024, 9, 1);
        p.fromText = u"01/08/2024"_s;
        p.toText = u"01/09/2024"_s;
        p.companyStartDate = session().CompanyStartDate;
        p.startText = u"16/07/2024"_s;
        return p;
    }

    // Trailing empty cells are left off, while an empty cell before a filled one stays: a debit
    // reads "Cash In Hand|925.00" and a credit "Sales||1500.00".
    QStringList rows(const TrialBalanceParams &p) { return test::rowsOf(run(trialBalance(p)).table); }
};

} // namespace

TEST_P(TrialBalance, AsOnByLedgerBalancesWithoutADifferenceRow)
{
    const report::Report tb = run(trialBalance(params(TrialBalanceKind::AsOn, BalanceLevel::Ledger)));
    EXPECT_EQ(tb.titles.title, u"Trial Balance ( Ledger Wise )"_s);
    EXPECT_EQ(tb.titles.caption, tb.titles.title);
    EXPECT_EQ(tb.titles.header, u"Date as on 01/09/2024"_s);
    EXPECT_EQ(tb.table.heading(0, 2), u"Credit Amount"_s);
    // The unused ledger and the creditors' control ledger have no balance.
    EXPECT_EQ(test::rowsOf(tb.table), (QStringList {
                                          u"Bishal Suppliers||150.00"_s,
                                          u"Cash In Hand|925.00"_s,
                                          u"Hari Traders|200.00"_s,
                                          u"Ram's Store|300.00"_s,
                                          u"Sales||1500.00"_s,
                                          u"Shop Rent|175.00"_s,
                                          u"Sundry Debtors A/c|50.00"_s,
                                          u"Total |1650.00|1650.00"_s,
                                      }));
    // Seven ledgers take rows 0 to 6, which puts the total at row 7.
    EXPECT_TRUE(tb.table.style(7, 1).bold);
    EXPECT_EQ(tb.table.alignment(7, 0), report::CellAlignment::RightCentre);

    // With zero balances: the two ledgers show "0.00" under "Credit Amount".
    TrialBalanceParams zero = params(TrialBalanceKind::AsOn, BalanceLevel::Ledger);
    zero.includeZero = true;
    const QStringList all = rows(zero);
    EXPECT_TRUE(all.contains(u"Sundry Creditors A/c||0.00"_s));
    EXPECT_TRUE(all.contains(u"Unused||0.00"_s));
    // Seven ledgers with a balance, the two at zero and the total row.
    EXPECT_EQ(all.size(), 10);
}

// The books balance at 1650 before this test, so each one-sided posting to the idle ledger is the
// whole difference. The first gives 1660.50 against 1650.00 and the row stands under credit; the
// second turns the side round.
TEST_P(TrialBalance, TheDifferenceRowStandsUnderTheSmallerSide)
{
    post(u"JV"_s, u"8"_s, u"IDLE"_s, QDate(2024, 8, 20), 10.5, 0);
    QStringList tb = rows(params(TrialBalanceKind::AsOn, BalanceLevel::Ledger));
    ASSERT_GE(tb.size(), 2);
    EXPECT_EQ(tb.at(tb.size() - 2), u"Total |1660.50|1650.00"_s);
    EXPECT_EQ(tb.last(), u"Difference Amount||10.50"_s);
    // The idle ledger goes from 10.50 debit to 19.50 credit (10.50 - 30). The credits become
    // 1669.50 against 1650.00, so the difference now stands under debit.
    post(u"JV"_s, u"9"_s, u"IDLE"_s, QDate(2024, 8, 21), 0, 30);
    tb = rows(params(TrialBalanceKind::AsOn, BalanceLevel::Ledger));
    EXPECT_EQ(tb.last(), u"Difference Amount|19.50"_s);
}

// Combining replaces the customer and vendor ledgers by one debtors' and one creditors' row, named
// after the control ledgers. The total stays at 1650 a side in every setting below, as combining
// moves balances between rows and must not lose or double one.
TEST_P(TrialBalance, CombinedCustomersAndVendorsWithTheControlLedgersSetAndUnset)
{
    const TrialBalanceParams p = params(TrialBalanceKind::AsOn, BalanceLevel::Ledger, true);
    const report::Report tb = run(trialBalance(p));
    EXPECT_EQ(tb.titles.title, u"Trial Balance ( Ledger Wise Combine Customer/Vendor )"_s);
    // The customer/vendor goes to the debtors; the control rows sort by their descriptions.
    EXPECT_EQ(test::rowsOf(tb.table), (QStringList {
                                          u"Cash In Hand|925.00"_s,
                                          u"Sales||1500.00"_s,
                                          u"Shop Rent|175.00"_s,
                                          u"Sundry Creditors A/c||150.00"_s,
                                          u"Sundry Debtors A/c|550.00"_s,
                                          u"Total |1650.00|1650.00"_s,
                                      }));

    // No creditors' control ledger: every other ledger stays (the former control ledger
    // among them), the vendors' row has no description.
    controlLedgers(u"DEBT"_s, {});
    // The vendors' 150 still shows, under an empty name that sorts first. The former creditors'
    // control ledger is an ordinary ledger now, and with a zero balance it drops out.
    EXPECT_EQ(rows(p), (QStringList {
                           u"||150.00"_s,
                           u"Cash In Hand|925.00"_s,
                           u"Sales||1500.00"_s,
                           u"Shop Rent|175.00"_s,
                           u"Sundry Debtors A/c|550.00"_s,
                           u"Total |1650.00|1650.00"_s,
                       }));
    // Neither set, and no settings row at all: the former control ledgers are ledgers
    // like the others.
    controlLedgers({}, {});
    // These rows are taken while the settings row still exists with both ledgers empty. The next
    // statement deletes that row, so the two runs cover two different states that must give the
    // same report.
    const QStringList noneSet = rows(p);
    company->execute(u"DELETE FROM SystemControl"_s);
    for (QStringList unset : { noneSet, rows(p) }) {
        // The size is asserted first because the sort below reaches into the first two rows, which
        // a shorter list would not have.
        ASSERT_EQ(unset.size(), 7) << unset.join(u'/').toStdString();
        // The two control rows have no description: their order between them is the engine's.
        std::sort(unset.begin(), unset.begin() + 2);
        // With no control ledger the customers' 500 no longer takes in the debtors' ledger, whose
        // 50 stands in its own row: 550 before, 500 and 50 here. The debit row comes first after
        // sorting because a digit sorts before a bar.
        EXPECT_EQ(unset, (QStringList {
                           u"|500.00"_s,
                           u"||150.00"_s,
                           u"Cash In Hand|925.00"_s,
                           u"Sales||1500.00"_s,
                           u"Shop Rent|175.00"_s,
                           u"Sundry Debtors A/c|50.00"_s,
                           u"Total |1650.00|1650.00"_s,
                       }));
    }
    // The combine option holds for the ledger level only.
    EXPECT_EQ(run(trialBalance(params(TrialBalanceKind::AsOn, BalanceLevel::Group, true))).table.text(0, 0),
              u"Current Assets"_s);
}

// The same balances at each depth of grouping, so every level has to end in the same 1650 a side.
// Detail rows leave the empty side blank, whereas the total rows of groups and sub groups print it
// as 0.00. Current Assets, for example, is 925 + 200 + 300 + 50 = 1475 at the group level and
// again in its total row at the deeper levels.
TEST_P(TrialBalance, TheFiveLevels)
{
    const struct
    {
        BalanceLevel level;
        QStringList rows;
    } cases[] = {
        { BalanceLevel::Group,
          { u"Current Assets|1475.00"_s, u"Current Liabilities||150.00"_s, u"Indirect Expenses|175.00"_s,
            u"Sales Accounts||1500.00"_s, u"Total |1650.00|1650.00"_s } },
        { BalanceLevel::GroupSubGroup,
          { u"Current Assets"_s, u"   Sub Group : Cash|925.00"_s, u"   Sub Group : Debtors|500.00"_s,
            u"   Sub Group : No Sub Group|50.00"_s, u"Current Assets Total |1475.00|0.00"_s,
            u"Current Liabilities"_s, u"   Sub Group : No Sub Group||150.00"_s,
            u"Current Liabilities Total |0.00|150.00"_s, u"Indirect Expenses"_s,
            u"   Sub Group : No Sub Group|175.00"_s, u"Indirect Expenses Total |175.00|0.00"_s,
            u"Sales Accounts"_s, u"   Sub Group : No Sub Group||1500.00"_s, u"Sales Accounts Total |0.00|1500.00"_s,
            u"Total |1650.00|1650.00"_s } },
        { BalanceLevel::GroupLedger,
          { u"Current Assets"_s, u"   Gl : Cash In Hand|925.00"_s, u"   Gl : Hari Traders|200.00"_s,
            u"   Gl : Ram's Store|300.00"_s, u"   Gl : Sundry Debtors A/c|50.00"_s,
            u"Current Assets Total |1475.00|0.00"_s, u"Current Liabilities"_s,
            u"   Gl : Bishal Suppliers||150.00"_s, u"Current Liabilities Total |0.00|150.00"_s,
            u"Indirect Expenses"_s, u"   Gl : Shop Rent|175.00"_s, u"Indirect Expenses Total |175.00|0.00"_s,
            u"Sales Accounts"_s, u"   Gl : Sales||1500.00"_s, u"Sales Accounts Total |0.00|1500.00"_s,
            u"Total |1650.00|1650.00"_s } },
        { BalanceLevel::GroupSubGroupLedger,
          { u"Current Assets"_s,
            u"  Sub Group : Cash"_s,
            u"      Gl : Cash In Hand|925.00"_s,
            u"Cash Total |925.00|0.00"_s,
            u"  Sub Group : Debtors"_s,
            u"      Gl : Hari Traders|200.00"_s,
            u"      Gl : Ram's Store|300.00"_s,
            u"Debtors Total |500.00|0.00"_s,
            u"  Sub Group : No Sub Group"_s,
            u"      Gl : Sundry Debtors A/c|50.00"_s,
            u"No Sub Group Total |50.00|0.00"_s,
            u"Current Assets Total |1475.00|0.00"_s,
            u"Current Liabilities"_s,
            u"  Sub Group : No Sub Group"_s,
            u"      Gl : Bishal Suppliers||150.00"_s,
            u"No Sub Group Total |0.00|150.00"_s,
            u"Current Liabilities Total |0.00|150.00"_s,
            u"Indirect Expenses"_s,
            u"  Sub Group : No Sub Group"_s,
            u"      Gl : Shop Rent|175.00"_s,
            u"No Sub Group Total |175.00|0.00"_s,
            u"Indirect Expenses Total |175.00|0.00"_s,
            u"Sales Accounts"_s,
            u"  Sub Group : No Sub Group"_s,
            u"      Gl : Sales||1500.00"_s,
            u"No Sub Group Total |0.00|1500.00"_s,
            u"Sales Accounts Total |0.00|1500.00"_s,
            u"Total |1650.00|1650.00"_s } },
        { BalanceLevel::Ledger, rows(params(TrialBalanceKind::AsOn, BalanceLevel::Ledger)) },
    };
    for (const auto &c : cases) {
        // Names the level in a failure message, since all the cases share the same expectations
        // below.
        SCOPED_TRACE(balanceLevelText(c.level).toStdString());
        const report::Report tb = run(trialBalance(params(TrialBalanceKind::AsOn, c.level)));
        EXPECT_EQ(test::rowsOf(tb.table), c.rows);
        EXPECT_EQ(tb.titles.title, u"Trial Balance ( "_s + balanceLevelText(c.level) + u" Wise )"_s);
    }
    // Seven ledgers with a balance and the total; the ledger rows themselves are spelled out in
    // the as-on test.
    EXPECT_EQ(rows(params(TrialBalanceKind::AsOn, BalanceLevel::Ledger)).size(), 8);
}

// The periodic columns are opening, debit, credit and closing. The opening is signed with debits
// positive, so Sales opens at -1000.00, and the closing is unsigned with Dr or Cr behind it: -1000
// - 500 gives "1500.00 Cr". Cash closes at 950 here and not at 925, because the undated 25 is left
// out.
TEST_P(TrialBalance, PeriodicAndOpening)
{
    const report::Report periodic = run(trialBalance(params(TrialBalanceKind::Periodically, BalanceLevel::Ledger)));
    EXPECT_EQ(periodic.titles.title, u"Periodically Trial Balance ( Ledger Wise )"_s);
    EXPECT_EQ(periodic.titles.header, u"Date From 01/08/2024 To 01/09/2024"_s);
    // Undated rows fall in neither the opening nor the period.
    EXPECT_EQ(test::rowsOf(periodic.table), (QStringList {
                                                u"Bishal Suppliers|0.00|0.00|150.00|150.00 Cr"_s,
                                                u"Cash In Hand|1000.00|0.00|50.00|950.00 Dr"_s,
                                                u"Hari Traders|0.00|200.00|0.00|200.00 Dr"_s,
                                                u"Ram's Store|0.00|300.00|0.00|300.00 Dr"_s,
                                                u"Sales|-1000.00|0.00|500.00|1500.00 Cr"_s,
                                                u"Shop Rent|0.00|150.00|0.00|150.00 Dr"_s,
                                                u"Sundry Debtors A/c|0.00|50.00|0.00|50.00 Dr"_s,
                                                u"Total |0.00|700.00|700.00|0.00"_s,
                                            }));
    // A ledger that moved in the period back to nothing is dropped unless zero balances are asked for.
    post(u"JV"_s, u"8"_s, u"IDLE"_s, QDate(2024, 8, 20), 40, 0);
    // Both rows fall inside the period, so the ledger has movements of 40 on each side, an opening
    // of zero and a closing of zero. The filter must go by the closing balance, not by whether
    // anything moved.
    post(u"JV"_s, u"9"_s, u"IDLE"_s, QDate(2024, 8, 21), 0, 40);
    TrialBalanceParams p = params(TrialBalanceKind::Periodically, BalanceLevel::Ledger);
    // Still the seven ledgers and the total.
    EXPECT_EQ(rows(p).size(), 8);
    p.includeZero = true;
    EXPECT_TRUE(rows(p).contains(u"Unused|0.00|40.00|40.00|0.00"_s));

    // The opening trial balance: as on the start date, its own day and the undated rows
    // counted; its title says it is the opening and its header names the start, whatever
    // the greyed-out To box holds.
    const report::Report opening = run(trialBalance(params(TrialBalanceKind::Opening, BalanceLevel::Ledger)));
    EXPECT_EQ(opening.titles.title, u"Opening Trial Balance ( Ledger Wise )"_s);
    EXPECT_EQ(opening.titles.caption, opening.titles.title);
    EXPECT_EQ(opening.titles.header, u"Date as on 16/07/2024"_s);
    // Only voucher 1 and the undated voucher 6 count here: cash is 1000 - 25 = 975 and rent 25,
    // against sales of 1000. The later end date that params sets must have no effect.
    EXPECT_EQ(test::rowsOf(opening.table), (QStringList { u"Cash In Hand|975.00"_s, u"Sales||1000.00"_s,
                                                          u"Shop Rent|25.00"_s, u"Total |1000.00|1000.00"_s }));
    // Nothing before the start: "Data not found.".
    TrialBalanceParams early = params(TrialBalanceKind::AsOn, BalanceLevel::Ledger);
    // This day lies before every dated voucher. The undated rows are deleted as well, because they
    // count as on any date and would still give a report.
    early.dateTo = QDate(2024, 7, 1);
    company->execute(u"DELETE FROM ACTransaction WHERE VDate IS NULL"_s);
    const report::ReportResult none = report::collectReport(trialBalance(early), *company);
    EXPECT_FALSE(none.report);
    EXPECT_EQ(none.noRowsMessage, u"Data not found."_s);
}


// Adds the parameter form and the report window to the small company. The tests script the dialogs
// beforehand and then show the form through the registry, as the menu does.
class TrialBalanceForm : public TrialBalance
{
protected:
    void SetUp() override
    {
        TrialBalance::SetUp();
        if (HasFatalFailure())
            return;
        // The form proposes the session's last period in its date boxes, so these days stand in
        // for an earlier report run.
        session().ReportDateFrom = QDate(2024, 8, 1);
        session().ReportDateTo = QDate(2024, 9, 1);
        db::Connection *c = company;
        // The company's connection is passed for both arguments here; the Miti test registers the
        // form again with a separate second connection.
        FormRegistry::instance().add(u"RptLedgerTrialBalance"_s, [c](QWidget *parent) -> QWidget * {
            return new RptLedgerTrialBalance(*c, *c, parent);
        });
    }

    // Runs the form in `variant` with the date boxes given (as proposed where empty) and
    // gives the window it filled.
    FrmReportDisplay *runVariant(const QString &variant, const QString &from = {}, const QString &to = {})
    {
        // The handler is queued before the form is shown, because showing it modally does not
        // return until it has closed. It can capture the arguments by reference for the same
        // reason: this function is still running when the handler uses them.
        dialogs.expect(u"RptLedgerTrialBalance"_s, [&](QDialog &form) {
            control<QComboBox>(form, "Cbotype")->setCurrentText(variant);
            if (!from.isEmpty())
                control<ui::MaskedBox>(form, "TxtDateFrom")->setText(from);
            if (!to.isEmpty())
                control<ui::MaskedBox>(form, "TxtDateTo")->setText(to);
            control<QAbstractButton>(form, "Cmdok")->click();
            EXPECT_TRUE(test::waitFor(
                u"the parameter form to close"_s, [&form] { return !form.isVisible(); }, 20000));
        });
        FormRegistry::instance().show(u"RptLedgerTrialBalance"_s, ShowMode::ModalNew);
        // Catches the case where the form never came up and the handler did not run.
        dialogs.verify();
        FrmReportDisplay *window = test::openReportWindow();
        // The window fills after the form has closed, so its table is worth reading only once the
        // filling has ended. With no window the null goes back to the caller, which must assert on
        // it.
        if (window) {
            EXPECT_TRUE(test::waitFor(
                u"the report to fill"_s, [window] { return !window->isFilling(); }, 20000));
        }
        return window;
    }

    test::MessageScript messages;
    test::DialogScript dialogs;
};

// The variant decides which date boxes are open, and the variant and level together decide whether
// combining is offered. The handler walks one form through the cases in turn, so the state left by
// one case is the start of the next.
TEST_P(TrialBalanceForm, VariantsEnableTheirBoxesAndTheCombineOption)
{
    dialogs.expect(u"RptLedgerTrialBalance"_s, [](QDialog &form) {
        EXPECT_EQ(form.windowTitle(), u"Trial Balance"_s);
        auto *type = control<QComboBox>(form, "Cbotype");
        auto *level = control<QComboBox>(form, "CboBalOf");
        auto *combine = control<QCheckBox>(form, "ChkCombineCUVE");
        auto *from = control<QWidget>(form, "TxtDateFrom");
        auto *to = control<QWidget>(form, "TxtDateTo");
        EXPECT_EQ(type->currentText(), u"As On"_s);
        EXPECT_EQ(level->currentText(), u"Ledger"_s);
        EXPECT_FALSE(from->isEnabled());
        EXPECT_TRUE(to->isEnabled());
        EXPECT_TRUE(combine->isEnabled());
        EXPECT_TRUE(combine->isChecked());
        EXPECT_FALSE(control<QCheckBox>(form, "ChkIncludeZero")->isChecked());

        const struct
        {
            int type;
            int level;
            bool from, to, combines;
        } cases[] = {
            { 1, 4, true, true, false }, { 2, 4, false, false, true }, { 0, 2, false, true, false },
            { 0, 4, false, true, true },
        };
        for (const auto &c : cases) {
            type->setCurrentIndex(c.type);
            level->setCurrentIndex(c.level);
            EXPECT_EQ(from->isEnabled(), c.from) << c.type;
            EXPECT_EQ(to->isEnabled(), c.to) << c.type;
            EXPECT_EQ(combine->isEnabled(), c.combines) << c.type << c.level;
        }
        // Disabling cleared the tick, and enabling does not bring it back.
        EXPECT_FALSE(combine->isChecked());
        // The form has to be closed by the handler, or the modal show below would not return.
        control<QAbstractButton>(form, "CmdCancel")->click();
    });
    FormRegistry::instance().show(u"RptLedgerTrialBalance"_s, ShowMode::ModalNew);
}

// One form is used for both attempts: the refused date must leave it open with no window behind
// it, and the corrected date must then run from that same form.
TEST_P(TrialBalanceForm, OkFillsAWindowAndABadDateRunsNothing)
{
    dialogs.expect(u"RptLedgerTrialBalance"_s, [this](QDialog &form) {
        auto *to = control<ui::MaskedBox>(form, "TxtDateTo");
        to->setText(u"31/02/2024"_s);
        // The message is announced before the click, since the click itself brings it up.
        messages.information(u"Invalid Date."_s);
        control<QAbstractButton>(form, "Cmdok")->click();
        EXPECT_EQ(messages.shown().size(), 1);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(test::openReportWindow(), nullptr);

        to->setText(u"01/09/2024"_s);
        // Index 0 is the group level. The title checked below has no mention of combining,
        // although the box was ticked when the form opened.
        control<QComboBox>(form, "CboBalOf")->setCurrentIndex(0);
        control<QAbstractButton>(form, "Cmdok")->click();
        EXPECT_TRUE(test::waitFor(
            u"the parameter form to close"_s, [&form] { return !form.isVisible(); }, 20000));
    });
    FormRegistry::instance().show(u"RptLedgerTrialBalance"_s, ShowMode::ModalNew);
    FrmReportDisplay *window = test::openReportWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(test::waitFor(
        u"the report to fill"_s, [window] { return !window->isFilling(); }, 20000));
    EXPECT_EQ(control<QLabel>(*window, "LblReportTitle")->text(), u"Trial Balance ( Account Group Wise )"_s);
    EXPECT_EQ(control<QLabel>(*window, "LblHeader")->text(), u"Date as on 01/09/2024"_s);
    EXPECT_EQ(window->table().text(0, 0), u"Current Assets"_s);
    // Four groups fill rows 0 to 3, so row 4 is the total and column 2 its credit side.
    EXPECT_EQ(window->table().text(4, 2), u"1650.00"_s);
    window->close();
}

// Each variant heads the day its figures are at, and its run leaves as the last period
// one that the next form accepts: a start box the variant greys out, holding a day after
// the end, is not the report's start. Party Overview proposes the period and searches it.
TEST_P(TrialBalanceForm, EachVariantHeadsItsDayAndLeavesAPeriodTheNextFormSearches)
{
    // The first two cases put 25/09/2024 in a start box that their variant greys out. That day is
    // after the end of 01/09/2024, so the stored start must become the end date; the periodic case
    // uses its start box, and 01/08/2024 is stored as given.
    const struct
    {
        QString variant;
        QString from;
        QString title;
        QString header;
        QDate storedFrom;
    } cases[] = {
        { u"As On"_s, u"25/09/2024"_s, u"Trial Balance ( Ledger Wise Combine Customer/Vendor )"_s,
          u"Date as on 01/09/2024"_s, QDate(2024, 9, 1) },
        { u"Opening"_s, u"25/09/2024"_s, u"Opening Trial Balance ( Ledger Wise Combine Customer/Vendor )"_s,
          u"Date as on 16/07/2024"_s, QDate(2024, 9, 1) },
        { u"Periodically"_s, u"01/08/2024"_s, u"Periodically Trial Balance ( Ledger Wise )"_s,
          u"Date From 01/08/2024 To 01/09/2024"_s, QDate(2024, 8, 1) },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.variant.toStdString());
        // Each run overwrites the session's period, so it is put back before the next case to keep
        // the cases independent of their order.
        session().ReportDateFrom = QDate(2024, 8, 1);
        session().ReportDateTo = QDate(2024, 9, 1);
        FrmReportDisplay *window = runVariant(c.variant, c.from, u"01/09/2024"_s);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(control<QLabel>(*window, "LblReportTitle")->text(), c.title);
        EXPECT_EQ(window->windowTitle(), c.title);
        EXPECT_EQ(control<QLabel>(*window, "LblHeader")->text(), c.header);
        window->close();
        EXPECT_EQ(session().ReportDateFrom, c.storedFrom);
        EXPECT_EQ(session().ReportDateTo, QDate(2024, 9, 1));

        FrmBalanceConfirmation overview(*company, *company);
        ASSERT_TRUE(test::showActive(overview));
        EXPECT_EQ(control<QLineEdit>(overview, "TxtDateFrom")->text(),
                  c.storedFrom.toString(u"dd/MM/yyyy"_s));
        EXPECT_EQ(control<QLineEdit>(overview, "TxtDateTo")->text(), u"01/09/2024"_s);
        // The search takes the period: no refusal, and the parties of the books are listed.
        const qsizetype shown = messages.shown().size();
        QTest::mouseClick(control<QAbstractButton>(overview, "Cmdok"), Qt::LeftButton);
        EXPECT_EQ(messages.shown().size(), shown) << messages.shownTexts().join(u'/').toStdString();
        EXPECT_GT(overview.grid()->model().rows(), 2);
    }
}

// A company that keeps its dates in Miti heads its opening trial balance with the Miti of
// its start, as its date boxes show dates.
TEST_P(TrialBalanceForm, AMitiCompanysOpeningIsHeadedWithTheMitiOfItsStart)
{
    // A local SQLite file opened read-only, whichever engine holds the company. The form uses it
    // as its second connection, and the pointer taken from it below is valid only until this test
    // returns.
    const std::unique_ptr<db::Connection> local = db::Connection::openSqliteFileReadOnly(
        QDir(paths::programFolder()).filePath(localsettings::FileName));
    db::Connection *c = company;
    db::Connection *days = local.get();
    // Registered again under the name that SetUp used, so that the form shown below is built with
    // this second connection.
    FormRegistry::instance().add(u"RptLedgerTrialBalance"_s, [c, days](QWidget *parent) -> QWidget * {
        return new RptLedgerTrialBalance(*c, *days, parent);
    });
    session().DateMode = u"M"_s;
    // No dates are given, so the boxes keep what the form proposes. The expected header is the
    // Miti of 16/07/2024, the first day of the fourth month of 2081.
    FrmReportDisplay *window = runVariant(u"Opening"_s);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(control<QLabel>(*window, "LblHeader")->text(), u"Date as on 01/04/2081"_s);
    window->close();
}

// An independent check: the trial balance of a generated company against the same
// postings summed by hledger from a journal the test writes.
class TrialBalanceAgainstHledger : public test::BooksTest
{
};

// Every voucher goes to the company and to the journal with the same day, ledgers and amount. Both
// sides are then reduced to a map from ledger name to signed balance, debits positive, so that one
// comparison covers all ledgers.
TEST_P(TrialBalanceAgainstHledger, EveryLedgersBalanceAgrees)
{
    group(u"ALL"_s, u"All Ledgers"_s, u"Assets"_s);
    constexpr int Ledgers = 24;
    for (int i = 1; i <= Ledgers; ++i)
        account(u"L%1"_s.arg(i, 3, 10, QLatin1Char('0')), u"Ledger %1"_s.arg(i, 3, 10, QLatin1Char('0')),
                u"Others"_s, u"ALL"_s);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile journal(dir.filePath(u"company.journal"_s));
    ASSERT_TRUE(journal.open(QIODevice::WriteOnly | QIODevice::Text));
    QTextStream text(&journal);
    // A fixed seed, and plain remainders in place of the standard distributions, whose results
    // differ between libraries: the same vouchers come out on every run and platform.
    std::mt19937 random(38);
    db::Transaction work(*company);
    for (int v = 1; v <= 400; ++v) {
        // The days run from 01/07/2024 to 28/10/2024, so some vouchers fall after the as-on date
        // and both sides have to leave them out.
        const QDate day = QDate(2024, 7, 1).addDays(int(random() % 120));
        const int from = 1 + int(random() % Ledgers);
        // The step from one ledger to the other is 1 to 23 places round a ring of 24, so the two
        // are never the same. From 24 with a remainder of 0 it gives 1, and with 22 it gives 23.
        const int to = 1 + (from + int(random() % (Ledgers - 1))) % Ledgers;
        // Whole paise, some of them above a lakh.
        const qint64 paise = 1 + qint64(random() % 25'000'000);
        // The amount is built as text from whole paise, so the journal gets exact decimals: 205
        // paise become "2.05", the padding keeping the zero.
        const QString amount = u"%1.%2"_s.arg(paise / 100).arg(paise % 100, 2, 10, QLatin1Char('0'));
        const QString a = u"L%1"_s.arg(from, 3, 10, QLatin1Char('0'));
        const QString b = u"L%1"_s.arg(to, 3, 10, QLatin1Char('0'));
        post(u"JV"_s, QString::number(v), a, day, amount.toDouble(), 0);
        post(u"JV"_s, QString::number(v), b, day, 0, amount.toDouble());
        // The ledger code loses its "L" to give the description used in the company, "L007"
        // becoming "Ledger 007". The wide gap before the amount is needed: hledger allows single
        // spaces inside an account name and ends it at two or more.
        text << day.toString(Qt::ISODate) << " v" << v << "\n    Ledger " << a.mid(1) << "    " << amount
             << "\n    Ledger " << b.mid(1) << "    -" << amount << "\n\n";
    }
    work.commit();
    // The stream holds text in its own buffer, so it is flushed before the file is closed, and the
    // file is closed before hledger reads it.
    text.flush();
    journal.close();

    const QDate asOn(2024, 9, 15);
    QProcess hledger;
    // The end date of hledger is exclusive, so the day after the as-on date is passed to include
    // the as-on day itself. The options also ask for full account names without a tree and for no
    // total row.
    hledger.start(u"hledger"_s, { u"-f"_s, journal.fileName(), u"balance"_s, u"--flat"_s, u"-N"_s, u"-e"_s,
                                 asOn.addDays(1).toString(Qt::ISODate), u"-O"_s, u"csv"_s });
    ASSERT_TRUE(hledger.waitForFinished(120000)) << "hledger (a Debian package) is needed";
    ASSERT_EQ(hledger.exitCode(), 0) << hledger.readAllStandardError().toStdString();
    QMap<QString, QString> expected;
    for (const QString &line : QString::fromUtf8(hledger.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
        QStringList cells = line.split(u',');
        for (QString &cell : cells)
            cell.remove(u'"');
        // The header line is ruled out before its second cell would be parsed as an amount. Zero
        // balances are skipped because the trial balance leaves them out too, and two fixed
        // decimals make the texts comparable.
        if (cells.size() == 2 && cells.at(0) != u"account"_s && Amount::parse(cells.at(1))->sign() != 0)
            expected.insert(cells.at(0), Amount::parse(cells.at(1))->toString(2));
    }

    // Kind and level are left at their defaults, and the loop below relies on these giving one row
    // per ledger with debit and credit columns.
    TrialBalanceParams p;
    p.dateTo = asOn;
    const report::Report tb = run(trialBalance(p));
    QMap<QString, QString> ours;
    for (qsizetype row = 0; row < tb.table.rowCount(); ++row) {
        const QString name = tb.table.text(row, 0);
        if (!name.startsWith(u"Ledger "_s))
            continue;
        const QString dr = tb.table.text(row, 1);
        // A ledger has its balance in one of the two columns, so an empty debit means a credit,
        // which is negated to match hledger: 150.00 under credit becomes -150.00.
        ours.insert(name, dr.isEmpty() ? (-*Amount::parse(tb.table.text(row, 2))).toString(2) : Amount::parse(dr)->toString(2));
    }
    // Guards the comparison below, which two empty maps would also pass.
    EXPECT_GT(expected.size(), Ledgers / 2);
    EXPECT_EQ(ours, expected);
    // Each voucher balances, so the total must be the last row with no difference row after it.
    EXPECT_EQ(tb.table.text(tb.table.rowCount() - 1, 0), u"Total "_s);
}

// A parameterised suite runs only when it is instantiated, and a derived fixture is a suite of its
// own, so each of the three needs its line.
VANTREL_ON_BOTH_ENGINES(TrialBalance);
VANTREL_ON_BOTH_ENGINES(TrialBalanceAgainstHledger);
VANTREL_ON_BOTH_ENGINES(TrialBalanceForm);
