// The day book and the journal voucher register on a small company, on both engines:
// lines netted per voucher and ledger, the total rows, narration rows, the register's
// layout and a currency; and the form from the menu to the window.
#include "core/forms/formregistry.h"
#include "core/session/session.h"
#include "reports/accounting/daybook.h"
#include "reports/accounting/forms/rptledgerdaybook.h"
#include "tests/core/forms/formfixture.h"
#include "tests/reports/bookstest.h"
#include "tests/support/dialogscript.h"
#include "tests/support/guiwait.h"
#include "tests/support/messagescript.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::reports;
using namespace Qt::StringLiterals;
using test::control;

namespace {

// Posts five vouchers before each test, and the figures the tests expect hang on them: 500.00 and
// 70.00 on 1 August, 200.00 on 2 August, so 770.00 in all. A posting added or changed here shifts
// row numbers and totals in the tests below.
class DayBook : public test::BooksTest
{
protected:
    void SetUp() override
    {
        test::BooksTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so without this check
        // the postings would go on to a company that may not be ready.
        if (HasFatalFailure())
            return;
        group(u"CA"_s, u"Current Assets"_s, u"Assets"_s);
        // The second text is what the reports print: postings name C1, the expected rows say Ram's
        // Store.
        account(u"CASH"_s, u"Cash In Hand"_s, u"Cash Book"_s, u"CA"_s);
        account(u"C1"_s, u"Ram's Store"_s, u"Customer"_s, u"CA"_s);
        account(u"SALES"_s, u"Sales"_s, u"Others"_s, u"CA"_s);
        account(u"RENT"_s, u"Shop Rent"_s, u"Others"_s, u"CA"_s);
        const QDate first(2024, 8, 1);
        // 100 debited and 30 credited to one ledger: one line of 70.00.
        post(u"JV"_s, u"1"_s, u"RENT"_s, first, 100, 0);
        post(u"JV"_s, u"1"_s, u"RENT"_s, first, 0, 30);
        // Closes voucher 1: Shop Rent nets to 100 - 30 = 70 debit against this 70 credit.
        post(u"JV"_s, u"1"_s, u"CASH"_s, first, 0, 70);
        // The narration is 120 characters in runs of 50, 50 and 20, so each cut at fifty falls
        // where the letter changes and a cut one place off would show. The outer QString gives the
        // QVariant a finished string even if the build joins strings through QStringBuilder.
        post(u"CB"_s, u"2"_s, u"C1"_s, first, 0, 500, { { u"Narration"_s, QString(u"N"_s.repeated(50) + u"n"_s.repeated(50) + u"x"_s.repeated(20)) } });
        post(u"CB"_s, u"2"_s, u"CASH"_s, first, 500, 0);
        // A voucher whose lines cancel out: neither lines nor a total.
        post(u"JV"_s, u"3"_s, u"C1"_s, first, 40, 0);
        post(u"JV"_s, u"3"_s, u"C1"_s, first, 0, 40);
        // Two lines on one ledger with different narrations stay two lines.
        post(u"SB"_s, u"4"_s, u"SALES"_s, first.addDays(1), 0, 50, { { u"Narration"_s, u"Lot B"_s } });
        // Posted between the two Sales lines, yet expected first in the voucher; the Sales lines,
        // too, are expected as 150.00 then 50.00, the reverse of their posting. The rows therefore
        // do not follow the order of posting.
        post(u"SB"_s, u"4"_s, u"C1"_s, first.addDays(1), 200, 0);
        post(u"SB"_s, u"4"_s, u"SALES"_s, first.addDays(1), 0, 150, { { u"Narration"_s, u"Lot A"_s } });
        // Outside the period.
        post(u"JV"_s, u"5"_s, u"RENT"_s, QDate(2024, 9, 5), 9, 0);
        // Were this voucher of 9.00 let into the August period, the grand total would read 779.00.
        post(u"JV"_s, u"5"_s, u"CASH"_s, QDate(2024, 9, 5), 0, 9);
    }

    // The dates bound the postings, while the texts are the same two days as the header prints
    // them. Change both together, since nothing here derives one from the other.
    DayBookParams params(DayBookKind kind)
    {
        DayBookParams p;
        p.kind = kind;
        p.dateFrom = QDate(2024, 8, 1);
        p.dateTo = QDate(2024, 8, 31);
        p.fromText = u"01/08/2024"_s;
        p.toText = u"31/08/2024"_s;
        return p;
    }
};

} // namespace

TEST_P(DayBook, LinesNettedPerVoucherWithVoucherDayAndGrandTotals)
{
    // Within 1 August CB 2 is expected ahead of JV 1, though it was posted later, and the debit
    // line leads each voucher. The date stands only on the first row of its day, the source and
    // number only on the first row of their voucher.
    const report::Report book = run(dayBook(params(DayBookKind::DayBook)));
    EXPECT_EQ(book.titles.title, u"Journal Day Book Details"_s);
    EXPECT_EQ(book.titles.header, u"Date From 01/08/2024 To 31/08/2024"_s);
    EXPECT_EQ(book.table.heading(0, 2), u"Voucher No"_s);
    // Voucher totals add up to the day (500 + 70 = 570) and days to the grand total (570 + 200 =
    // 770). Voucher 3 leaves no trace. A debit row ends at its amount because the empty credit
    // cell after it is not listed.
    EXPECT_EQ(test::rowsOf(book.table), (QStringList {
                                            u"01/08/2024|CB|2|Cash In Hand|500.00"_s,
                                            u"|||Ram's Store||500.00"_s,
                                            u"|||Total  |500.00|500.00"_s,
                                            u"|JV|1|Shop Rent|70.00"_s,
                                            u"|||Cash In Hand||70.00"_s,
                                            u"|||Total  |70.00|70.00"_s,
                                            u"|||Day Total  |570.00|570.00"_s,
                                            u"02/08/2024|SB|4|Ram's Store|200.00"_s,
                                            u"|||Sales||150.00"_s,
                                            u"|||Sales||50.00"_s,
                                            u"|||Total  |200.00|200.00"_s,
                                            u"|||Day Total  |200.00|200.00"_s,
                                            u"|||Grand Total  |770.00|770.00"_s,
                                        }));
    // Rows count from 0, so row 2 is the first voucher total and column 3 holds its label.
    EXPECT_TRUE(book.table.style(2, 3).bold);
    EXPECT_EQ(book.table.alignment(2, 3), report::CellAlignment::RightCentre);

    // A period of nothing but a cancelled voucher: "Record not Found.".
    DayBookParams empty = params(DayBookKind::DayBook);
    // Leaves only voucher 3, whose 40 debit and 40 credit net to nothing. The period still has
    // stored postings, so this tests the netting and not an empty table. It comes last because it
    // removes the fixture's other vouchers.
    company->execute(u"DELETE FROM ACTransaction WHERE VNo <> '3'"_s);
    // Collected directly, since run() counts a missing report as a failure.
    const report::ReportResult none = report::collectReport(dayBook(empty), *company);
    EXPECT_FALSE(none.report);
    EXPECT_EQ(none.noRowsMessage, u"Record not Found."_s);
}

// The fixture's post() fills VMiti with the AD day, so both calendars would print the same text;
// the update below gives the two columns different values and lets a wrong choice show.
TEST_P(DayBook, TheDateColumnFollowsTheCalendarOfTheCompanyAndTheTick)
{
    // The postings keep their Miti beside the AD day: the column shows the calendar the
    // company types its dates in, the other one when "Miti" / "Date" is ticked.
    company->execute(u"UPDATE ACTransaction SET VMiti = '17/04/2081' WHERE VDate = ?"_s, { QDate(2024, 8, 1) });
    // The AD day is expected when exactly one of the two flags is set, the Miti when both or
    // neither are: the tick swaps whichever calendar the company uses.
    const struct
    {
        bool adDates, tick;
        QString shown;
    } cases[] = {
        { true, false, u"01/08/2024"_s },
        { true, true, u"17/04/2081"_s },
        { false, false, u"17/04/2081"_s },
        { false, true, u"01/08/2024"_s },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        DayBookParams book = params(DayBookKind::DayBook);
        book.adDates = c.adDates;
        book.dateMiti = c.tick;
        // The first row is dated 1 August in both layouts, CB 2 here and JV 1 in the register, but
        // the date stands in column 0 here and in column 2 there.
        EXPECT_EQ(run(dayBook(book)).table.text(0, 0), c.shown);
        DayBookParams journal = params(DayBookKind::JournalVoucher);
        journal.adDates = c.adDates;
        journal.dateMiti = c.tick;
        EXPECT_EQ(run(dayBook(journal)).table.text(0, 2), c.shown);
    }
}

TEST_P(DayBook, NarrationRowsInPiecesOfFifty)
{
    DayBookParams p = params(DayBookKind::DayBook);
    p.narration = true;
    const report::Report book = run(dayBook(p));
    const QStringList rows = test::rowsOf(book.table);
    // Stops the test here if rows are missing, as the at() calls below must not run past the end
    // of the list.
    ASSERT_GE(rows.size(), 5);
    EXPECT_EQ(rows.at(1), u"|||Ram's Store||500.00"_s);
    // Only the first piece carries the label; the later ones leave that cell empty. The Cash In
    // Hand line above has no narration and so gets no row of this kind.
    EXPECT_EQ(rows.at(2), u"   Narr ->>|||"_s + u"N"_s.repeated(50));
    EXPECT_EQ(rows.at(3), u"|||"_s + u"n"_s.repeated(50));
    EXPECT_EQ(rows.at(4), u"|||"_s + u"x"_s.repeated(20));
    EXPECT_TRUE(book.table.mergeRow(2));
    EXPECT_EQ(book.table.style(2, 3).fontSize, 7);
    EXPECT_TRUE(rows.contains(u"|||Sales||150.00"_s));
    // Looks the row up by its amount to check that each narration stays with its own posting: Lot
    // A belongs to the 150.00, Lot B to the 50.00.
    EXPECT_EQ(rows.at(rows.indexOf(u"|||Sales||150.00"_s) + 1), u"   Narr ->>|||Lot A"_s);
}

TEST_P(DayBook, TheJournalVoucherRegister)
{
    // Without details the register keeps to the JV source, so of the period's vouchers only number
    // 1 remains and the grand total is 70.00. The voucher number moves to the first column.
    const report::Report jv = run(dayBook(params(DayBookKind::JournalVoucher)));
    EXPECT_EQ(jv.titles.title, u"Journal Voucher"_s);
    EXPECT_EQ(jv.table.column(1).width, 0); // the Source column hidden, yet filled
    EXPECT_EQ(test::rowsOf(jv.table), (QStringList {
                                          u"1|JV|01/08/2024|Shop Rent|70.00"_s,
                                          u"||01/08/2024|Cash In Hand||70.00"_s,
                                          u"|||Total  |70.00|70.00"_s,
                                          u"|||Grand Total  |70.00|70.00"_s,
                                      }));
    // With the posting details: every Source, the date on every line, no day totals.
    DayBookParams all = params(DayBookKind::JournalVoucher);
    // In the register this flag brings in the posting details, not narration rows: the title
    // changes, the Source column gets a width and the CB and SB vouchers join in.
    all.narration = true;
    const report::Report details = run(dayBook(all));
    EXPECT_EQ(details.titles.title, u"Journal Voucher (Include Posting Details)"_s);
    EXPECT_GT(details.table.column(1).width, 0);
    const QStringList rows = test::rowsOf(details.table);
    EXPECT_EQ(rows.first(), u"2|CB|01/08/2024|Cash In Hand|500.00"_s);
    EXPECT_EQ(rows.filter(u"Day Total"_s).size(), 0);
    // The three bars directly before the word keep the grand total out of the count, leaving one
    // total each for CB 2, JV 1 and SB 4.
    EXPECT_EQ(rows.filter(u"|||Total  "_s).size(), 3);
    EXPECT_EQ(rows.last(), u"|||Grand Total  |770.00|770.00"_s);
}

TEST_P(DayBook, ACurrencyListsItsOwnPostingsInItsAmounts)
{
    // The report is asked for by the description, US Dollar, while the postings hold the code USD;
    // this row links the two.
    insert(u"Currency"_s, { { u"CurrCode"_s, u"USD"_s }, { u"CurrDesc"_s, u"US Dollar"_s },
                            { u"CurrShortName"_s, u"USD"_s } });
    // 1330 in local money against 10 in the currency, so a report reading the wrong pair of
    // columns would show 1330.00. The fixture's own postings have no CurrCode and must stay out.
    post(u"CB"_s, u"6"_s, u"CASH"_s, QDate(2024, 8, 3), 1330, 0,
         { { u"CurrCode"_s, u"USD"_s }, { u"CurrDrAmt"_s, 10 }, { u"CurrCrAmt"_s, 0 } });
    post(u"CB"_s, u"6"_s, u"C1"_s, QDate(2024, 8, 3), 0, 1330,
         { { u"CurrCode"_s, u"USD"_s }, { u"CurrDrAmt"_s, 0 }, { u"CurrCrAmt"_s, 10 } });
    DayBookParams p = params(DayBookKind::DayBook);
    p.currency = u"US Dollar"_s;
    const report::Report book = run(dayBook(p));
    EXPECT_EQ(book.titles.title, u"Journal Day Book Details in US Dollar"_s);
    EXPECT_EQ(test::rowsOf(book.table), (QStringList {
                                            u"03/08/2024|CB|6|Cash In Hand|10.00"_s,
                                            u"|||Ram's Store||10.00"_s,
                                            u"|||Total  |10.00|10.00"_s,
                                            u"|||Day Total  |10.00|10.00"_s,
                                            u"|||Grand Total  |10.00|10.00"_s,
                                        }));
}

// This kind reads OpeningMaster and OpeningDetails, so none of the fixture's ledger postings
// appear in the expected rows.
TEST_P(DayBook, TheOpeningDetailListsEveryOpeningLineOfThePickedLedgers)
{
    const QDate opening(2024, 7, 16);
    const auto voucher = [&](const QString &vno, const QVariant &remarks) {
        insert(u"OpeningMaster"_s, { { u"VNo"_s, vno }, { u"VDate"_s, opening }, { u"VMiti"_s, u"01/04/2081"_s },
                                     { u"Remarks"_s, remarks } });
    };
    // Runs on across vouchers: OB-1 takes 1 to 4 and OB-2 takes 5 and 6.
    int sno = 0;
    const auto line = [&](const QString &vno, const QString &ledger, double dr, double cr, const QVariant &narration = {}) {
        insert(u"OpeningDetails"_s, { { u"VNo"_s, vno }, { u"SNo"_s, ++sno }, { u"GLCode"_s, ledger },
                                      { u"DrLocalAmt"_s, dr }, { u"CrLocalAmt"_s, cr }, { u"DrCurrAmt"_s, dr },
                                      { u"CrCurrAmt"_s, cr }, { u"Narration"_s, narration } });
    };
    voucher(u"OB-1"_s, u"Brought forward"_s);
    line(u"OB-1"_s, u"CASH"_s, 1000, 0);
    // Two lines of one voucher on one ledger stay two lines.
    line(u"OB-1"_s, u"C1"_s, 300, 0, u"Old bill"_s);
    line(u"OB-1"_s, u"C1"_s, 200, 0);
    line(u"OB-1"_s, u"SALES"_s, 0, 1500);
    // Null remarks: OB-2 is expected without a remarks row even when remarks are asked for.
    voucher(u"OB-2"_s, QVariant());
    line(u"OB-2"_s, u"RENT"_s, 50, 0);
    line(u"OB-2"_s, u"CASH"_s, 0, 50);

    DayBookParams p = params(DayBookKind::OpeningDetail);
    // The vouchers are dated 16 July, before the August period that params() sets, so both dates
    // are cleared.
    p.dateFrom = {};
    p.dateTo = {};
    // Ledgers are picked by description. The Sales and Shop Rent lines drop out, so the totals
    // cover only what is listed and need not balance: 1000 + 300 + 200 = 1500 debit for OB-1 with
    // no credit.
    p.ledgers = { { u"Cash In Hand"_s, u"Ram's Store"_s } };
    p.remarks = true;
    // A line's own narration comes before the voucher's remarks, and a line without one goes
    // straight to the remarks.
    p.narration = true;
    const report::Report picked = run(dayBook(p));
    EXPECT_EQ(picked.titles.title, u"Opening Balance Details"_s);
    // The voucher's remarks repeat under each of its lines; each voucher has its total.
    EXPECT_EQ(test::rowsOf(picked.table), (QStringList {
                                              u"OB-1|16/07/2024|Cash In Hand|1000.00"_s,
                                              u"|   Rem ->>|Brought forward"_s,
                                              u"OB-1|16/07/2024|Ram's Store|300.00"_s,
                                              u"|   Narr ->>|Old bill"_s,
                                              u"|   Rem ->>|Brought forward"_s,
                                              u"OB-1|16/07/2024|Ram's Store|200.00"_s,
                                              u"|   Rem ->>|Brought forward"_s,
                                              u"||Total  |1500.00|0.00"_s,
                                              u"OB-2|16/07/2024|Cash In Hand||50.00"_s,
                                              u"||Total  |0.00|50.00"_s,
                                              u"||Grand Total  |1500.00|50.00"_s,
                                          }));

    // No ledger picked: every line, in voucher and line order.
    p.ledgers = {};
    p.remarks = false;
    p.narration = false;
    const QStringList all = test::rowsOf(run(dayBook(p)).table);
    // Six lines, two voucher totals and the grand total. OB-1 fills rows 0 to 4 with its total, so
    // Shop Rent opens OB-2 at row 5.
    EXPECT_EQ(all.size(), 9);
    EXPECT_EQ(all.at(3), u"OB-1|16/07/2024|Sales||1500.00"_s);
    EXPECT_EQ(all.at(5), u"OB-2|16/07/2024|Shop Rent|50.00"_s);
    // With every line listed the two sides agree again: 1500 + 50 = 1550.
    EXPECT_EQ(all.last(), u"||Grand Total  |1550.00|1550.00"_s);
}

// Drives the same postings through the parameter form and the report window, so the figures worked
// out for the day book hold here too.
class DayBookForm : public DayBook
{
protected:
    void SetUp() override
    {
        DayBook::SetUp();
        if (HasFatalFailure())
            return;
        // The test types no dates in the form, and its 770.00 holds only for August: the September
        // voucher would add 9.00.
        session().ReportDateFrom = QDate(2024, 8, 1);
        session().ReportDateTo = QDate(2024, 8, 31);
        // Naming the member inside the lambda would capture this; the local copy leaves the
        // registry, a singleton, holding a factory that does not refer to the fixture object.
        db::Connection *c = company;
        FormRegistry::instance().add(u"RptLedgerDayBook"_s, [c](QWidget *parent) -> QWidget * {
            return new RptLedgerDayBook(*c, *c, parent);
        });
    }

    test::MessageScript messages;
    test::DialogScript dialogs;
};

TEST_P(DayBookForm, TheVariantsFromTheMenu)
{
    // The handler is set before show() because a modal form holds that call until it closes, so
    // each handler must also see its form closed.
    dialogs.expect(u"RptLedgerDayBook"_s, [](QDialog &form) {
        EXPECT_EQ(form.windowTitle(), u"Journal Voucher"_s);
        EXPECT_EQ(control<QCheckBox>(form, "ChkItemDesc")->text(), u"Posting Details"_s);
        control<QAbstractButton>(form, "CmdCancel")->click();
    });
    // One form serves three menu entries; the caption passed here is what tells them apart, and
    // the form shows it as its title.
    FormRegistry::instance().show(u"RptLedgerDayBook"_s, ShowMode::ModalNew, u"Journal Voucher"_s);

    // The opening detail has no date boxes; no opening voucher: "Record not Found.".
    dialogs.expect(u"RptLedgerDayBook"_s, [this](QDialog &form) {
        EXPECT_EQ(form.windowTitle(), u"Opening Detail"_s);
        EXPECT_FALSE(control<QWidget>(form, "TxtDateFrom")->isVisibleTo(&form));
        // The same box bears another caption than in the journal voucher, matching the two
        // meanings of the narration flag in the report.
        EXPECT_EQ(control<QCheckBox>(form, "ChkItemDesc")->text(), u"Narration"_s);
        // Set from inside the outer handler, ahead of the click on OK that opens the pick list.
        // The expected message is likewise set before that click.
        dialogs.expect(u"FrmPickList"_s, [](QDialog &list) {
            control<QAbstractButton>(list, "CmdCancel")->click();
        });
        messages.information(u"No List Selected"_s);
        control<QAbstractButton>(form, "Cmdok")->click();
        // Giving up the pick list runs no report and leaves the form open, so it has to be
        // cancelled separately.
        EXPECT_TRUE(form.isVisible());
        control<QAbstractButton>(form, "CmdCancel")->click();
    });
    FormRegistry::instance().show(u"RptLedgerDayBook"_s, ShowMode::ModalNew, u"Opening Detail"_s);

    dialogs.expect(u"RptLedgerDayBook"_s, [](QDialog &form) {
        EXPECT_EQ(form.windowTitle(), u"Day Book"_s);
        control<QAbstractButton>(form, "Cmdok")->click();
        EXPECT_TRUE(test::waitFor(
            u"the parameter form to close"_s, [&form] { return !form.isVisible(); }, 20000));
    });
    FormRegistry::instance().show(u"RptLedgerDayBook"_s, ShowMode::ModalNew, u"Day Book"_s);
    FrmReportDisplay *window = test::openReportWindow();
    // The window is used from here on, so a missing one must end the test.
    ASSERT_NE(window, nullptr);
    // The window opens before its table is complete; reading cells earlier could miss the last
    // rows.
    EXPECT_TRUE(test::waitFor(
        u"the report to fill"_s, [window] { return !window->isFilling(); }, 20000));
    EXPECT_EQ(control<QLabel>(*window, "LblReportTitle")->text(), u"Journal Day Book Details"_s);
    // Row 12 is the last of the thirteen rows expected of the day book above. The two blanks after
    // the label are part of the cell's text.
    EXPECT_EQ(window->table().text(12, 3), u"Grand Total  "_s);
    EXPECT_EQ(window->table().text(12, 4), u"770.00"_s);
    window->close();
}

// A TEST_P case runs only once its suite is instantiated. DayBookForm inherits the fixture but is
// a suite of its own, so it needs its own line.
VANTREL_ON_BOTH_ENGINES(DayBook);
VANTREL_ON_BOTH_ENGINES(DayBookForm);
