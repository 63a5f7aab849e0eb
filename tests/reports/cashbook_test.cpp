// The cash/bank book, its summary and the cash flow on a small company, on both engines,
// and their form: the default ledger, the ledger check, the summary's options and Refresh.
#include "core/forms/formregistry.h"
#include "core/session/session.h"
#include "reports/accounting/cashbook.h"
#include "reports/accounting/forms/rptledgercashbook.h"
#include "tests/core/forms/formfixture.h"
#include "tests/reports/bookstest.h"
#include "tests/support/dialogscript.h"
#include "tests/support/guiwait.h"
#include "tests/support/messagescript.h"

#include <QtCore/QScopeGuard>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <functional>
#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::reports;
using namespace Qt::StringLiterals;
using test::control;

namespace {

const QDate Day1(2024, 8, 1);
const QDate Day2(2024, 8, 2);

class CashBook : public test::BooksTest
{
protected:
    void SetUp() override
    {
        test::BooksTest::SetUp();
        if (HasFatalFailure())
            return;
        group(u"CA"_s, u"Current Assets"_s, u"Assets"_s);
        account(u"CASH"_s, u"Cash In Hand"_s, u"Cash Book"_s, u"CA"_s);
        account(u"BANK"_s, u"Nabil Bank"_s, u"Bank Book"_s, u"CA"_s);
        account(u"C1"_s, u"Ram's Store"_s, u"Customer"_s, u"CA"_s);
        account(u"V1"_s, u"Bishal Suppliers"_s, u"Vendor"_s, u"CA"_s);
        account(u"RENT"_s, u"Shop Rent"_s, u"Others"_s, u"CA"_s);
        account(u"CAP"_s, u"Capital"_s, u"Others"_s, u"CA"_s);
        // 500 brought forward.
        post(u"JV"_s, u"1"_s, u"CASH"_s, QDate(2024, 7, 31), 500, 0);
        post(u"JV"_s, u"1"_s, u"CAP"_s, QDate(2024, 7, 31), 0, 500);
    }

    // A cash/bank voucher of `book`: `received` from or `paid` to `counter`. As posted,
    // the counter line names the book; the book's own line names none.
    void voucher(const QString &vno, const QDate &day, const QString &book, const QString &counter, double received,
                 double paid)
    {
        post(u"CB"_s, vno, counter, day, paid, received, { { u"CBCode"_s, book } });
        post(u"CB"_s, vno, book, day, received, paid);
    }

    CashBookParams params(CashBookKind kind, const QString &ledger = u"Cash In Hand"_s)
    {
        CashBookParams p;
        p.kind = kind;
        p.ledger = ledger;
        p.dateFrom = Day1;
        p.dateTo = QDate(2024, 8, 31);
        p.fromText = u"01/08/2024"_s;
        p.toText = u"31/08/2024"_s;
        return p;
    }
};

} // namespace

TEST_P(CashBook, OneDayAndTwoDays)
{
    voucher(u"1"_s, Day1, u"CASH"_s, u"C1"_s, 200, 0);
    voucher(u"2"_s, Day1, u"CASH"_s, u"RENT"_s, 0, 100);
    const report::Report book = run(cashBook(params(CashBookKind::Book)));
    EXPECT_EQ(book.titles.caption, u"Cash/Bank Book"_s);
    EXPECT_EQ(book.titles.title, u"Cash In Hand"_s);
    EXPECT_EQ(book.table.heading(0, 5), u"Paymant"_s);
    EXPECT_EQ(test::rowsOf(book.table), (QStringList {
                                            u"|||Opening Balance...|500.00"_s,
                                            u"01/08/2024|CB|1|Ram's Store|200.00||700.00"_s,
                                            u"|CB|2|Shop Rent||100.00|600.00"_s,
                                            u"|||Day Total  |200.00|100.00|600.00"_s,
                                            u"|||Closing Balance...||600.00"_s,
                                        }));
    EXPECT_FALSE(book.table.style(0, 3).bold);
    EXPECT_TRUE(book.table.style(3, 3).bold);

    company->execute(u"UPDATE ACTransaction SET VDate = ? WHERE VNo = '2' AND Source = 'CB'"_s, { Day2 });
    EXPECT_EQ(test::rowsOf(run(cashBook(params(CashBookKind::Book))).table),
              (QStringList {
                  u"|||Opening Balance...|500.00"_s,
                  u"01/08/2024|CB|1|Ram's Store|200.00||700.00"_s,
                  u"|||Day Total  |200.00|0.00|700.00"_s,
                  u"|||Opening Balance...|700.00"_s,
                  u"02/08/2024|CB|2|Shop Rent||100.00|600.00"_s,
                  u"|||Day Total  |0.00|100.00|600.00"_s,
                  u"|||Closing Balance...||600.00"_s,
              }));
}

TEST_P(CashBook, OverdraftTransfersAndJournalLines)
{
    post(u"JV"_s, u"2"_s, u"BANK"_s, QDate(2024, 7, 30), 0, 1000);
    post(u"JV"_s, u"2"_s, u"CAP"_s, QDate(2024, 7, 30), 1000, 0);
    voucher(u"3"_s, Day1, u"BANK"_s, u"RENT"_s, 0, 200);
    // Cash paid into the bank by a voucher of the bank: a payment of the cash book.
    voucher(u"4"_s, Day1, u"BANK"_s, u"CASH"_s, 300, 0);
    EXPECT_EQ(test::rowsOf(run(cashBook(params(CashBookKind::Book, u"Nabil Bank"_s))).table),
              (QStringList {
                  u"|||Opening Balance...||1000.00"_s,
                  u"01/08/2024|CB|3|Shop Rent||200.00|-1200.00"_s,
                  u"|CB|4|Cash In Hand|300.00||-900.00"_s,
                  u"|||Day Total  |300.00|200.00|-900.00"_s,
                  u"|||Closing Balance...|900.00"_s,
              }));
    // A journal voucher on the cash ledger without another cash or bank ledger is named
    // by its module and number.
    post(u"JV"_s, u"5"_s, u"CASH"_s, Day2, 30, 0);
    post(u"JV"_s, u"5"_s, u"C1"_s, Day2, 0, 30);
    EXPECT_EQ(test::rowsOf(run(cashBook(params(CashBookKind::Book))).table),
              (QStringList {
                  u"|||Opening Balance...|500.00"_s,
                  u"01/08/2024|CB|4|Nabil Bank||300.00|200.00"_s,
                  u"|||Day Total  |0.00|300.00|200.00"_s,
                  u"|||Opening Balance...|200.00"_s,
                  u"02/08/2024|JV|5|Journal Voucher : 5|30.00||230.00"_s,
                  u"|||Day Total  |30.00|0.00|230.00"_s,
                  u"|||Closing Balance...||230.00"_s,
              }));
    // A day that brings the balance to nothing carries no balance.
    post(u"JV"_s, u"6"_s, u"CASH"_s, QDate(2024, 8, 3), 0, 230);
    const QStringList rows = test::rowsOf(run(cashBook(params(CashBookKind::Book))).table);
    EXPECT_EQ(rows.last(), u"|||Day Total  |0.00|230.00|0.00"_s);
}

TEST_P(CashBook, SummaryAndCashFlow)
{
    voucher(u"1"_s, Day1, u"CASH"_s, u"C1"_s, 100, 0);
    voucher(u"2"_s, Day1, u"CASH"_s, u"C1"_s, 100, 0);
    voucher(u"3"_s, Day1, u"CASH"_s, u"V1"_s, 0, 100);
    voucher(u"4"_s, Day2, u"CASH"_s, u"V1"_s, 0, 50);
    const report::Report summary = run(cashBook(params(CashBookKind::Summary)));
    EXPECT_EQ(summary.titles.title, u"Cash In Hand( Summary )"_s);
    EXPECT_EQ(summary.titles.caption, u"Cash/Bank Book Summary"_s);
    EXPECT_EQ(test::rowsOf(summary.table), (QStringList {
                                               u"Opening Balance...|||500.00"_s,
                                               u"01/08/2024|200.00|100.00|600.00"_s,
                                               u"02/08/2024|0.00|50.00|550.00"_s,
                                               u"Total |200.00|150.00|550.00"_s,
                                           }));

    // A cash sale posted straight to the cash ledger has no counter line in the cash flow;
    // a ledger paid and refunded alike stays.
    post(u"SB"_s, u"9"_s, u"CASH"_s, Day2, 75, 0);
    voucher(u"5"_s, Day2, u"CASH"_s, u"RENT"_s, 0, 20);
    voucher(u"6"_s, Day2, u"CASH"_s, u"RENT"_s, 20, 0);
    const report::Report flow = run(cashBook(params(CashBookKind::Flow)));
    EXPECT_EQ(flow.titles.title, u"Cash In Hand( Cash Flow )"_s);
    EXPECT_EQ(test::rowsOf(flow.table), (QStringList {
                                            u"Opening Balance...||500.00"_s,
                                            u"Bishal Suppliers|0.00|150.00"_s,
                                            u"Ram's Store|200.00|0.00"_s,
                                            u"Shop Rent|20.00|20.00"_s,
                                            u"Total |220.00|170.00"_s,
                                        }));

    // Nothing in the period, only the opening: its row and a total.
    CashBookParams later = params(CashBookKind::Summary);
    later.dateFrom = later.dateTo = QDate(2024, 9, 10);
    EXPECT_EQ(test::rowsOf(run(cashBook(later)).table),
              (QStringList { u"Opening Balance...|||625.00"_s, u"Total |0.00|0.00|625.00"_s }));
    // A text that names no ledger finds nothing.
    for (CashBookKind kind : { CashBookKind::Book, CashBookKind::Summary, CashBookKind::Flow }) {
        const report::ReportResult none = report::collectReport(cashBook(params(kind, u"No Such Book"_s)), *company);
        EXPECT_FALSE(none.report);
        EXPECT_EQ(none.noRowsMessage, u"Record not Found."_s);
    }
}

class CashBookForm : public CashBook
{
protected:
    void SetUp() override
    {
        CashBook::SetUp();
        if (HasFatalFailure())
            return;
        session().ReportDateFrom = Day1;
        session().ReportDateTo = QDate(2024, 8, 31);
        db::Connection *c = company;
        FormRegistry::instance().add(u"RptLedgerCashBook"_s, [c](QWidget *parent) -> QWidget * {
            return new RptLedgerCashBook(*c, *c, parent);
        });
    }

    // The cash/bank book run from its form with OK (after `options`), its window filled.
    FrmReportDisplay *runBook(const std::function<void(QDialog &)> &options = {})
    {
        dialogs.expect(u"RptLedgerCashBook"_s, [&options](QDialog &form) {
            if (options)
                options(form);
            control<QAbstractButton>(form, "Cmdok")->click();
            EXPECT_TRUE(test::waitFor(
                u"the parameter form to close"_s, [&form] { return !form.isVisible(); }, 20000));
        });
        FormRegistry::instance().show(u"RptLedgerCashBook"_s, ShowMode::ModalNew, u"Cash/Bank Book"_s);
        FrmReportDisplay *window = test::openReportWindow();
        if (window) {
            EXPECT_TRUE(test::waitFor(
                u"the report to fill"_s, [window] { return !window->isFilling(); }, 20000));
        }
        return window;
    }

    test::MessageScript messages;
    test::DialogScript dialogs;
};

TEST_P(CashBookForm, TheLedgerBoxAndTheSummarysOptions)
{
    controlLedgers({}, {}, u"BANK"_s);
    dialogs.expect(u"RptLedgerCashBook"_s, [this](QDialog &form) {
        auto *box = control<QLineEdit>(form, "TxtCashBank");
        EXPECT_EQ(box->text(), u"Nabil Bank"_s);
        // The summary has no detail rows: the three detail options go off and stay unticked.
        const QList<QCheckBox *> details { control<QCheckBox>(form, "ChkNarration"),
                                           control<QCheckBox>(form, "ChkSubLedger"),
                                           control<QCheckBox>(form, "ChkClass") };
        EXPECT_EQ(details.last()->text(), u"Class "_s);
        for (QCheckBox *detail : details)
            detail->setChecked(true);
        control<QCheckBox>(form, "ChkSummary")->setChecked(true);
        for (QCheckBox *detail : details) {
            EXPECT_FALSE(detail->isEnabled()) << detail->objectName().toStdString();
            EXPECT_FALSE(detail->isChecked()) << detail->objectName().toStdString();
        }
        control<QCheckBox>(form, "ChkSummary")->setChecked(false);
        for (QCheckBox *detail : details) {
            EXPECT_TRUE(detail->isEnabled()) << detail->objectName().toStdString();
            EXPECT_FALSE(detail->isChecked()) << detail->objectName().toStdString();
        }

        // A book typed in other letters and with a blank after it is taken as stored.
        box->setFocus();
        box->setText(u"nabil bank "_s);
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(box->text(), u"Nabil Bank"_s);

        // An ordinary ledger is no cash or bank book: the focus stays.
        box->setFocus();
        box->setText(u"Shop Rent"_s);
        messages.information(u"General Ledger Does Not Exists."_s);
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_TRUE(box->hasFocus());
        control<QAbstractButton>(form, "CmdCancel")->click();
    });
    FormRegistry::instance().show(u"RptLedgerCashBook"_s, ShowMode::ModalNew, u"Cash/Bank Book"_s);

    dialogs.expect(u"RptLedgerCashBook"_s, [](QDialog &form) {
        EXPECT_FALSE(control<QWidget>(form, "Frame2")->isVisibleTo(&form));
        control<QAbstractButton>(form, "CmdCancel")->click();
    });
    FormRegistry::instance().show(u"RptLedgerCashBook"_s, ShowMode::ModalNew, u"Cash Flow"_s);
}

TEST_P(CashBookForm, RefreshShowsNewPostingsInTheSameWindow)
{
    controlLedgers({}, {}, u"CASH"_s);
    voucher(u"1"_s, Day1, u"CASH"_s, u"C1"_s, 200, 0);
    FrmReportDisplay *window = runBook([](QDialog &form) {
        // "Class " keeps the book as it is: its lines are the ledger's postings, never
        // split or joined by class.
        control<QCheckBox>(form, "ChkClass")->setChecked(true);
    });
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(control<QLabel>(*window, "LblReportTitle")->text(), u"Cash In Hand"_s);
    EXPECT_EQ(window->table().text(3, 5), u"700.00"_s);

    voucher(u"2"_s, Day1, u"CASH"_s, u"RENT"_s, 0, 100);
    control<QAbstractButton>(*window, "TestButton3")->click();
    EXPECT_TRUE(test::waitFor(
        u"the closing balance row"_s,
        [window] { return window->table().text(4, 3) == u"Closing Balance..."_s; }, 20000));
    EXPECT_EQ(window->table().text(2, 3), u"Shop Rent"_s);
    EXPECT_EQ(test::openReportWindow(), window);
    window->close();
}

// Refresh runs the report as its form was opened: a calendar or format the company's
// settings took meanwhile (System Control saved while the window stood open) once turned
// the date column to the other calendar under the period typed in the first, and the
// figures to the new format.
TEST_P(CashBookForm, RefreshKeepsTheCalendarAndFormatsTheFormWasOpenedWith)
{
    controlLedgers({}, {}, u"CASH"_s);
    voucher(u"1"_s, Day1, u"CASH"_s, u"C1"_s, 200, 0);
    company->execute(u"UPDATE ACTransaction SET VMiti = '17/04/2081'"_s);
    FrmReportDisplay *window = runBook();
    ASSERT_NE(window, nullptr);
    const auto rowOf = [window](const QString &particulars) {
        for (qsizetype row = 0; row < window->table().rowCount(); ++row)
            if (window->table().text(row, 3) == particulars)
                return row;
        return qsizetype(-1);
    };
    ASSERT_GE(rowOf(u"Ram's Store"_s), 0);
    EXPECT_EQ(window->table().text(rowOf(u"Ram's Store"_s), 0), u"01/08/2024"_s);

    session().DateMode = u"M"_s;
    session().AmountFormat = u"0.000"_s;
    const auto restore = qScopeGuard([] {
        session().DateMode = u"D"_s;
        session().AmountFormat = u"0.00"_s;
    });
    voucher(u"2"_s, Day1, u"CASH"_s, u"RENT"_s, 0, 100);
    control<QAbstractButton>(*window, "TestButton3")->click();
    EXPECT_TRUE(test::waitFor(
        u"the Shop Rent row"_s, [&] { return rowOf(u"Shop Rent"_s) >= 0 && !window->isFilling(); }, 20000));
    EXPECT_EQ(window->table().text(rowOf(u"Ram's Store"_s), 0), u"01/08/2024"_s);
    EXPECT_EQ(window->table().text(rowOf(u"Ram's Store"_s), 4), u"200.00"_s);
    window->close();
}

// At no decimals three receipts of 0.40 show 0 each; the balance they carry and the
// totals are worked from them unrounded: 501.20 shows 501, in the book and its summary.
TEST_P(CashBook, BalancesOfFiguresOfMorePlacesAreRoundedOnce)
{
    for (const QString &vno : { u"1"_s, u"2"_s, u"3"_s })
        voucher(vno, Day1, u"CASH"_s, u"C1"_s, 0.4, 0);
    for (const CashBookKind kind : { CashBookKind::Book, CashBookKind::Summary }) {
        CashBookParams p = params(kind);
        p.amountFormat = u"0"_s;
        const QStringList rows = test::rowsOf(run(cashBook(p)).table);
        EXPECT_TRUE(rows.last().endsWith(u"|501"_s)) << rows.join(u'\n').toStdString();
    }
}

VANTREL_ON_BOTH_ENGINES(CashBook);
VANTREL_ON_BOTH_ENGINES(CashBookForm);
