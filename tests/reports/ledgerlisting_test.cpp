// The ledger listing on a small company, on both engines: its statement, its rows,
// headings and totals, and its form from the menu to the window.
#include "core/forms/formregistry.h"
#include "core/kit/frmpicklist.h"
#include "core/session/session.h"
#include "reports/accounting/forms/rptgeneralledgerlist.h"
#include "reports/accounting/ledgerlisting.h"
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
#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::reports;
using namespace Qt::StringLiterals;
using test::control;

namespace {

// The small company behind the listing tests, with short helpers that write one row each. The
// expected rows below are worked out from these postings, so a new ledger or amount here changes
// several tests at once.
class LedgerListing : public test::ReportTest
{
protected:
    void SetUp() override
    {
        test::ReportTest::SetUp();
        if (HasFatalFailure())
            return;
        // The line between opening and later postings. It must be set before params() is called,
        // which copies it into the listing's parameters.
        session().CompanyStartDate = QDate(2024, 7, 16);
        group(u"DEBTORS"_s, u"Sundry Debtors"_s, u"Assets"_s);
        group(u"CREDITORS"_s, u"Sundry Creditors"_s, u"Liabilities"_s);
        group(u"EXP"_s, u"Indirect Expenses"_s, u"Expenditure"_s);
        subGroup(u"VALLEY"_s, u"Valley Debtors"_s, u"DEBTORS"_s);
        subGroup(u"RENTS"_s, u"Rents"_s, u"EXP"_s);
        named(u"Area"_s, u"KTM"_s, u"Kathmandu"_s);
        named(u"Area"_s, u"PKR"_s, u"Pokhara"_s);
        named(u"Agent"_s, u"RAM"_s, u"Ram Agent"_s);
        party(u"C1"_s, u"Ram's Store"_s, u"Customer"_s, u"DEBTORS"_s, u"VALLEY"_s, u"KTM"_s, u"RAM"_s);
        party(u"C2"_s, u"Sita Traders"_s, u"Customer"_s, u"DEBTORS"_s, {}, u"KTM"_s, {});
        party(u"C3"_s, u"Hari Suppliers"_s, u"Customer/Vendor"_s, u"DEBTORS"_s, {}, u"PKR"_s, {});
        party(u"C4"_s, u"Gita Fancy"_s, u"Customer"_s, u"DEBTORS"_s, {}, {}, {});
        party(u"V1"_s, u"Bishal Suppliers"_s, u"Vendor"_s, u"CREDITORS"_s, {}, {}, {});
        party(u"CASH"_s, u"Cash In Hand"_s, u"Cash Book"_s, u"DEBTORS"_s, {}, {}, {});
        party(u"R1"_s, u"Shop Rent"_s, u"Others"_s, u"EXP"_s, u"RENTS"_s, {}, {});
        // A sub group code of another group is no sub group of this ledger.
        party(u"R2"_s, u"Water"_s, u"Others"_s, u"EXP"_s, u"VALLEY"_s, {}, {});
        // Needs the C1 row to exist already, or it would update nothing. Only C1 gets these
        // details. Its zero interest rate comes out as an empty cell, seen in the expected row
        // between 30.00 and New Road.
        company->execute(u"UPDATE GeneralLedger SET CreditLimite = 50000, CreditDay = 30, InterestRate = 0, "
                         u"AddressI = 'New Road', TelNoI = '01-4222222' WHERE GLCode = 'C1'"_s);
        // Before the start date (opening) and after it; one posting without a date.
        post(1, u"C1"_s, QDate(2024, 7, 1), 1000, 0);
        // Brings C1 from 1000 Dr to 1000 - 1500.5 = -500.5, printed as 500.50 Cr. The opening and
        // closing balances thus lie on different sides.
        post(2, u"C1"_s, QDate(2024, 8, 1), 0, 1500.5);
        // A posting without a date counts as opening: C2 is expected to open with 200.00 Dr and to
        // close with 250.25 Dr once the next line is added.
        post(3, u"C2"_s, QDate(), 200, 0);
        post(4, u"C2"_s, QDate(2024, 9, 1), 50.25, 0);
        post(5, u"C3"_s, QDate(2024, 9, 1), 0, 300);
        post(6, u"R1"_s, QDate(2024, 9, 1), 12000, 0);
    }

    void group(const QString &code, const QString &desc, const QString &primary)
    {
        insert(u"AccountGroup"_s, { { u"GrpCode"_s, code }, { u"GrpDesc"_s, desc }, { u"GrpShortName"_s, code },
                                    { u"PrimaryGrp"_s, primary } });
    }
    void subGroup(const QString &code, const QString &desc, const QString &groupCode)
    {
        insert(u"AccountSubGroup"_s, { { u"SGrpCode"_s, code }, { u"SGrpDesc"_s, desc },
                                       { u"SGrpShortName"_s, code }, { u"GrpCode"_s, groupCode } });
    }
    // Sub group, area and agent are QVariants so that {} can leave them empty; the listing then
    // puts the ledger under a heading such as "No Area".
    void party(const QString &code, const QString &desc, const QString &category, const QString &groupCode,
               const QVariant &subGroupCode, const QVariant &area, const QVariant &agent)
    {
        insert(u"GeneralLedger"_s, { { u"GlCode"_s, code }, { u"GlDesc"_s, desc }, { u"GlShortName"_s, code },
                                     { u"Catagory"_s, category }, { u"GrpCode"_s, groupCode },
                                     { u"SGrpCode"_s, subGroupCode }, { u"AreaCode"_s, area },
                                     { u"AgentCode"_s, agent } });
    }
    // All postings share the source JV and the voucher 1, so the caller must give each its own
    // sno.
    void post(int sno, const QString &ledgerCode, const QDate &day, double dr, double cr)
    {
        // An invalid date is turned into an invalid QVariant, so that the row has no date at all.
        insert(u"ACTransaction"_s, { { u"Source"_s, u"JV"_s }, { u"VNo"_s, u"1"_s }, { u"Sno"_s, sno },
                                     { u"VDate"_s, day.isValid() ? QVariant(day) : QVariant() },
                                     { u"GLCode"_s, ledgerCode }, { u"LocalDrAmt"_s, dr }, { u"LocalCrAmt"_s, cr } });
    }

    // Leaves the column choices and the picked lists at their defaults; each test sets what it
    // needs on the copy.
    LedgerListingParams params(const QString &openFor, const QString &sortOn)
    {
        LedgerListingParams p;
        p.openFor = openFor;
        p.sortOn = sortOn;
        p.companyStartDate = session().CompanyStartDate;
        return p;
    }

    // For listings that must have rows, since a missing report counts as a failure here. A test
    // that expects none calls collectReport itself.
    report::Report run(const LedgerListingParams &p)
    {
        report::ReportResult result = report::collectReport(ledgerListing(p), *company);
        EXPECT_TRUE(result.report);
        return result.report ? std::move(*result.report) : report::Report {};
    }
};

} // namespace

TEST_P(LedgerListing, CustomersByAreaWithBalancesAndTotals)
{
    LedgerListingParams p = params(u"Customer"_s, u"Area"_s);
    p.show.opening = true;
    p.show.closing = true;
    p.show.creditInfo = true;
    p.show.address = true;
    p.show.phone = true;
    const report::Report listing = run(p);
    EXPECT_EQ(listing.titles.title, u"Customer List (Area Wise)"_s);
    EXPECT_EQ(listing.titles.caption, u"Customer List (Area Wise)"_s);
    EXPECT_EQ(listing.titles.header, QString());
    // Refers into listing, which therefore has to stay a named variable for the rest of the test.
    const report::ReportTable &t = listing.table;
    EXPECT_EQ(t.heading(0, 2), u"Catagort"_s);
    EXPECT_EQ(t.column(3).width, 1600); // shown, on a screen of the design's width
    EXPECT_EQ(t.column(10).width, 0); // State: not ticked, hidden
    // The description keeps its plain width because both balance columns are shown; the next test
    // has the case where they are hidden.
    EXPECT_EQ(t.column(0).width, 5050);
    // The cash and vendor ledgers are no customers; "No Area" sorts among the areas.
    EXPECT_EQ(test::rowsOf(t),
              (QStringList {
                  u"Area ->> Kathmandu"_s,
                  u"Ram's Store|C1|Customer|1000.00 Dr|500.50 Cr|50000.00|30.00||New Road||||01-4222222"_s,
                  u"Sita Traders|C2|Customer|200.00 Dr|250.25 Dr"_s,
                  u"Area Total  |||1200.00 Dr|250.25 Cr"_s,
                  u"Area ->> No Area"_s,
                  u"Gita Fancy|C4|Customer|0.00 Cr|0.00 Cr"_s,
                  u"Area Total  |||0.00 Cr|0.00 Cr"_s,
                  u"Area ->> Pokhara"_s,
                  u"Hari Suppliers|C3|Customer/Vendor|0.00 Cr|300.00 Cr"_s,
                  u"Area Total  |||0.00 Cr|300.00 Cr"_s,
                  u"Grand Total  |||1200.00 Dr|550.25 Cr"_s,
              }));
    // Headings bold and left, totals bold and right.
    EXPECT_TRUE(t.style(0, 0).bold);
    // Row 0 is the Kathmandu heading, row 1 Ram's Store and row 3 the area total. A change in the
    // order of the rows moves these indexes.
    EXPECT_EQ(t.alignment(0, 0), report::CellAlignment::LeftCentre);
    EXPECT_TRUE(t.style(3, 4).bold);
    EXPECT_EQ(t.alignment(3, 0), report::CellAlignment::RightCentre);
    EXPECT_FALSE(t.style(1, 0).bold);
    EXPECT_EQ(t.alignment(1, 3), report::CellAlignment::RightCentre); // the balance column
}

// Runs the same ledgers flat, by sub group and by group. The three listings show how the totals
// and blank rows depend on the grouping and on the balance columns being ticked.
TEST_P(LedgerListing, GeneralLedgersByGroupAndSubGroup)
{
    // Select All: the cash, bank and other ledgers; no balance column widens the description.
    LedgerListingParams p = params(u"General Ledger"_s, u"Ledger"_s);
    // A screen width unlike the default, so that the scaling of the widths takes part in the
    // check.
    p.screenTwips = 15000;
    const report::Report flat = run(p);
    EXPECT_EQ(test::rowsOf(flat.table), (QStringList { u"Cash In Hand|CASH|Cash Book|0.00 Cr|0.00 Cr"_s,
                                                       u"Shop Rent|R1|Others|0.00 Cr|12000.00 Dr"_s,
                                                       u"Water|R2|Others|0.00 Cr|0.00 Cr"_s }));
    // The two hidden balance columns give their 1600 each to the description: 5050 + 3200 = 8250,
    // scaled to the screen.
    EXPECT_EQ(flat.table.column(0).width, report::ScaleToScreen(5050 + 2 * 1600, 15000));
    // Hiding sets only the width to 0. The cells are still filled, which is why the rows above
    // have balances in them.
    EXPECT_EQ(flat.table.column(3).width, 0);

    // By sub group without a balance column: no totals, but a blank row after each sub group.
    const report::Report bySub = run(params(u"General Ledger"_s, u"Account Sub Group"_s));
    // The headings are in order of their text, so "No Sub Group" comes before "Rents" and
    // "Indirect Expenses" before "Sundry Debtors". The blank row follows the last sub group too,
    // and no grand total closes the listing.
    EXPECT_EQ(test::rowsOf(bySub.table), (QStringList {
                                             u"A/C Group ->> Indirect Expenses"_s,
                                             u"   A/C Sub Group ->> No Sub Group"_s,
                                             u"Water|R2|Others|0.00 Cr|0.00 Cr"_s, // not under "Valley Debtors"
                                             QString(),
                                             u"   A/C Sub Group ->> Rents"_s,
                                             u"Shop Rent|R1|Others|0.00 Cr|12000.00 Dr"_s,
                                             QString(),
                                             u"A/C Group ->> Sundry Debtors"_s,
                                             u"   A/C Sub Group ->> No Sub Group"_s,
                                             u"Cash In Hand|CASH|Cash Book|0.00 Cr|0.00 Cr"_s,
                                             QString(),
                                         }));

    // By group with the closing balance: a group total after each group.
    LedgerListingParams byGroup = params(u"General Ledger"_s, u"Account Group"_s);
    // Ticking one balance column is enough to bring the totals, and the total rows then carry the
    // opening sum as well.
    byGroup.show.closing = true;
    EXPECT_EQ(test::rowsOf(run(byGroup).table), (QStringList {
                                                    u"A/C Group ->> Indirect Expenses"_s,
                                                    u"Shop Rent|R1|Others|0.00 Cr|12000.00 Dr"_s,
                                                    u"Water|R2|Others|0.00 Cr|0.00 Cr"_s,
                                                    u"Group Total  |||0.00 Cr|12000.00 Dr"_s,
                                                    u"A/C Group ->> Sundry Debtors"_s,
                                                    u"Cash In Hand|CASH|Cash Book|0.00 Cr|0.00 Cr"_s,
                                                    u"Group Total  |||0.00 Cr|0.00 Cr"_s,
                                                    u"Grand Total  |||0.00 Cr|12000.00 Dr"_s,
                                                }));
}

// The lists narrow the listing together: a ledger must be among the picked names and also in a
// picked area. The apostrophe in a name would end an SQL string early if the name were pasted into
// the statement.
TEST_P(LedgerListing, PickedNamesAreBoundAndThePseudoRowTakesTheRowsWithout)
{
    // A picked name with an apostrophe, and "No Area" with Kathmandu.
    LedgerListingParams p = params(u"Customer"_s, u"Customer"_s);
    // Hari Suppliers is picked by name but lies in Pokhara, so the area list drops it. Sita
    // Traders lies in Kathmandu but is not picked. Gita Fancy has no area and comes in through "No
    // Area".
    p.lists.ledgers = { { u"Ram's Store"_s, u"Gita Fancy"_s, u"Hari Suppliers"_s } };
    p.lists.areas = { { u"No Area"_s, u"Kathmandu"_s } };
    // No column is ticked in this run, yet the credit, address and phone cells of C1 are filled.
    EXPECT_EQ(test::rowsOf(run(p).table), (QStringList { u"Gita Fancy|C4|Customer|0.00 Cr|0.00 Cr"_s,
                                                         u"Ram's Store|C1|Customer|1000.00 Dr|500.50 Cr|50000.00|30.00||New Road||||01-4222222"_s }));
    // No customer matches: "Record not Found.".
    p.lists.ledgers = { { u"Bishal Suppliers"_s } };
    // Called without run(), which would fail the test for a missing report. The area list still
    // holds, but V1 has no area and would pass it; the category alone keeps this vendor out.
    const report::ReportResult none = report::collectReport(ledgerListing(p), *company);
    EXPECT_FALSE(none.report);
    EXPECT_EQ(none.noRowsMessage, u"Record not Found."_s);
    // The vendors' listing has the vendors and the customers who are vendors too.
    EXPECT_EQ(test::rowsOf(run(params(u"Vendor"_s, u"Vendor"_s)).table),
              (QStringList { u"Bishal Suppliers|V1|Vendor|0.00 Cr|0.00 Cr"_s,
                             u"Hari Suppliers|C3|Customer/Vendor|0.00 Cr|300.00 Cr"_s }));
}

// Adds the parameter form to the same data, so that the tests can open it by name as the menu
// does.
class LedgerListingForm : public LedgerListing
{
protected:
    void SetUp() override
    {
        LedgerListing::SetUp();
        if (HasFatalFailure())
            return;
        // The factory captures this copy of the pointer and not the fixture. It is registered
        // again for every test because the connection belongs to the test that is running.
        db::Connection *c = company;
        FormRegistry::instance().add(u"RptGeneralLedgerList"_s, [c](QWidget *parent) -> QWidget * {
            return new RptGeneralLedgerList(*c, *c, parent);
        });
    }

    // Scripts for the message boxes and dialogs to come. An expectation has to be set before the
    // call that opens the dialog, because a modal form does not return until it is closed.
    test::MessageScript messages;
    test::DialogScript dialogs;
};

// Opens the form twice. The first time looks at the general ledger variant and cancels; the second
// goes through a cancelled pick list to a finished report.
TEST_P(LedgerListingForm, FromTheMenuToTheWindow)
{
    // A general ledger listing never offers the party columns.
    dialogs.expect(u"RptGeneralLedgerList"_s, [](QDialog &form) {
        EXPECT_EQ(form.windowTitle(), u"General Ledger Listing"_s);
        auto *sort = control<QComboBox>(form, "CboSortOn");
        EXPECT_EQ(sort->count(), 3);
        EXPECT_EQ(sort->currentText(), u"Ledger"_s);
        // Asks whether the box would show if the form did, so the answer does not depend on the
        // form being on screen at that moment.
        EXPECT_TRUE(control<QCheckBox>(form, "ChkOpening")->isVisibleTo(&form));
        EXPECT_FALSE(control<QCheckBox>(form, "ChkAddress")->isVisibleTo(&form));
        // Ends the modal form; without it the show call below would not return.
        control<QAbstractButton>(form, "CmdCancel")->click();
    });
    // The last argument chooses the variant: "General Ledger" here and "Customer" further down
    // give different titles, sort choices and columns.
    FormRegistry::instance().show(u"RptGeneralLedgerList"_s, ShowMode::ModalNew, u"General Ledger"_s);

    // A customer listing: cancelling a pick list runs nothing; Select All runs the listing.
    dialogs.expect(u"RptGeneralLedgerList"_s, [this](QDialog &form) {
        EXPECT_EQ(form.windowTitle(), u"Customer Listing"_s);
        auto *sort = control<QComboBox>(form, "CboSortOn");
        EXPECT_EQ(sort->itemText(0), u"Customer"_s);
        EXPECT_TRUE(control<QCheckBox>(form, "ChkAddress")->isVisibleTo(&form));
        // Tab runs through the options before it reaches OK.
        EXPECT_EQ(control<QCheckBox>(form, "ChkSelectAll")->nextInFocusChain(), control<QCheckBox>(form, "ChkOpening"));
        EXPECT_EQ(control<QCheckBox>(form, "ChkContactPerson")->nextInFocusChain(),
                  control<QAbstractButton>(form, "Cmdok"));
        // Set from inside the outer script, before OK is clicked, because the pick list opens
        // during that click. It appears because Select All is not ticked yet.
        dialogs.expect(u"FrmPickList"_s, [](QDialog &list) {
            EXPECT_EQ(list.windowTitle(), u"Party List"_s);
            control<QAbstractButton>(list, "CmdCancel")->click();
        });
        // The notice that follows the cancelled list; it too has to be expected before the click.
        messages.information(u"No List Selected"_s);
        control<QAbstractButton>(form, "Cmdok")->click();
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(test::openReportWindow(), nullptr);

        // With Select All no pick list comes up, so none is expected for the second click.
        control<QCheckBox>(form, "ChkSelectAll")->setChecked(true);
        control<QCheckBox>(form, "ChkClosing")->setChecked(true);
        control<QAbstractButton>(form, "Cmdok")->click();
        // The listing does not finish within the click. The script waits here for the form to
        // close by itself, which is the sign that the run succeeded.
        EXPECT_TRUE(test::waitFor(
            u"the parameter form to close"_s, [&form] { return !form.isVisible(); }, 20000));
    });
    FormRegistry::instance().show(u"RptGeneralLedgerList"_s, ShowMode::ModalNew, u"Customer"_s);
    FrmReportDisplay *window = test::openReportWindow();
    // Fatal, because the lines below dereference the window.
    ASSERT_NE(window, nullptr);
    // The rows are filled in after the window has opened, so the table can be read only when this
    // wait is over.
    EXPECT_TRUE(test::waitFor(
        u"the report to fill"_s, [window] { return !window->isFilling(); }, 20000));
    EXPECT_EQ(control<QLabel>(*window, "LblReportTitle")->text(), u"Customer List"_s);
    EXPECT_EQ(window->table().text(0, 0), u"Gita Fancy"_s);
    // The four customers take rows 0 to 3 in order of name, so the total is in row 4. Its closing
    // sum is 0 - 300 - 500.50 + 250.25 = -550.25.
    EXPECT_EQ(window->table().text(4, 0), u"Grand Total  "_s);
    EXPECT_EQ(window->table().text(4, 4), u"550.25 Cr"_s);
    // Five rows have content and the other 15 are padding.
    EXPECT_EQ(window->table().rowCount(), 20); // padded to 21 grid rows
    // The window outlives the form that opened it. It is closed so that a later test expecting no
    // report window does not find this one.
    window->close();
}

// Makes the listing's statement fail at the server and checks that the user gets the error and can
// still work in the form.
TEST_P(LedgerListingForm, AFailedStatementShowsTheServersTextAndKeepsTheForm)
{
    // The listing reads the Agent table, so under another name the statement breaks when it runs
    // and not earlier.
    company->executeDdl(u"ALTER TABLE Agent RENAME TO AgentGone"_s);
    dialogs.expect(u"RptGeneralLedgerList"_s, [this](QDialog &form) {
        control<QCheckBox>(form, "ChkSelectAll")->setChecked(true);
        // Any error text is accepted at this point, since the two engines word it differently; the
        // text itself is checked below.
        messages.anyError();
        control<QAbstractButton>(form, "Cmdok")->click();
        auto *ok = control<QAbstractButton>(form, "Cmdok");
        // OK becomes usable again when the failed run is over, so the checks after this line see
        // the final state.
        EXPECT_TRUE(test::waitFor(
            u"Ok to be enabled"_s, [ok] { return ok->isEnabled(); }, 20000));
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(test::openReportWindow(), nullptr);
        // Fatal, as at(0) below needs one message to be there.
        ASSERT_EQ(messages.shown().size(), 1);
        // Only the table's name is looked for, in either case, because that much is common to both
        // engines' messages.
        EXPECT_TRUE(messages.shown().at(0).text.contains(u"agent"_s, Qt::CaseInsensitive));
        // The form stayed open after the error, so the script has to close it for show to return.
        control<QAbstractButton>(form, "CmdCancel")->click();
    });
    FormRegistry::instance().show(u"RptGeneralLedgerList"_s, ShowMode::ModalNew, u"Customer"_s);
}

// A TEST_P suite runs only where it is instantiated, and it is known by its class name. The form
// suite therefore needs its own line although it derives from the first, and the first suite's
// tests are not repeated under it.
VANTREL_ON_BOTH_ENGINES(LedgerListing);
VANTREL_ON_BOTH_ENGINES(LedgerListingForm);
