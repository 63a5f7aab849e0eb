// The ledger statement form and the voucher adjustment form, from the menu to the report
// window, on both engines.
#include "core/forms/formregistry.h"
#include "core/kit/frmpicklist.h"
#include "core/session/session.h"
#include "platform/ui/grid.h"
#include "reports/accounting/forms/rptledgerstatement.h"
#include "reports/accounting/forms/rptvoucheradjustment.h"
#include "reportwindow/forms/frmreportdisplay.h"
#include "reportwindow/htmlexport.h"
#include "tests/core/forms/formfixture.h"
#include "tests/reports/ledgerbooks.h"
#include "tests/reportwindow/printengine/pdfprinter.h"
#include "tests/reportwindow/reporttest.h"
#include "tests/support/dialogscript.h"
#include "tests/support/guiwait.h"
#include "tests/support/messagescript.h"

#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <gtest/gtest.h>

using namespace vantrel;
using namespace Qt::StringLiterals;
using test::control;

namespace {

using FormCheck = std::function<void(QDialog &)>;

// Drives the real forms over the books of the fixture. A test queues what it expects on the two
// scripts, shows a form through the registry as the menu does, and works with it inside the
// callback while the modal form is open.
class LedgerStatementForm : public test::LedgerBooksTest
{
protected:
    // Prepares what the forms take from their surroundings: the session's company and active
    // period, and registry entries that build them on the test's connections.
    void SetUp() override
    {
        LedgerBooksTest::SetUp();
        // A fatal failure in the base only returns from its own SetUp. Without this check the
        // lines below would go on with books that may not be there.
        if (HasFatalFailure())
            return;
        Session &s = session();
        s.CompanyName = u"Annapurna Traders"_s;
        // The range a typed date must lie in. The message about the dates in the voucher
        // adjustment test quotes these two days.
        s.ActiveDateFrom = QDate(2024, 6, 1);
        s.ActiveDateTo = QDate(2025, 7, 15);
        // The factories capture this local pointer by value, so they do not depend on the fixture
        // object. They do hold this test's connection, which is why they are added again for each
        // test.
        db::Connection *c = company;
        // The company's own CompanyMaster stands for the system database's.
        FormRegistry::instance().add(u"RptLedgerStatement"_s, [c](QWidget *parent) -> QWidget * {
            return new RptLedgerStatement(*c, *c, *c, parent);
        });
        FormRegistry::instance().add(u"RptVoucherAdjustment"_s, [c](QWidget *parent) -> QWidget * {
            return new RptVoucherAdjustment(*c, *c, parent);
        });
    }

    // The report window stays open after the form's dialog has ended, so it is closed here, before
    // the base tears down its part.
    void TearDown() override
    {
        if (FrmReportDisplay *window = test::openReportWindow())
            window->close();
        LedgerBooksTest::TearDown();
    }

    // Runs the statement form of `variant` as its menu entry shows it.
    void show(const QString &variant, const FormCheck &check)
    {
        // Queued before the form is shown, since a modal show returns only once the form has been
        // closed. The check therefore has to close it, by Cancel or by a report that opens.
        dialogs.expect(u"RptLedgerStatement"_s, check);
        FormRegistry::instance().show(u"RptLedgerStatement"_s, ShowMode::ModalNew, variant);
        // Fails the test if a dialog that was announced never appeared, so a check cannot be
        // skipped unnoticed.
        dialogs.verify();
    }

    static void ok(QDialog &form) { control<QAbstractButton>(form, "Cmdok")->click(); }
    static QCheckBox *box(QDialog &form, const char *name) { return control<QCheckBox>(form, name); }

    // OK, then the report window once it is filled (the form is hidden by then).
    FrmReportDisplay *okIntoWindow(QDialog &form)
    {
        // The click only starts the run. The form hides when the report is ready to be shown, and
        // the window fills after that, so each step is waited for, up to 20 seconds.
        ok(form);
        EXPECT_TRUE(test::waitFor(
            u"the parameter form to close"_s, [&form] { return !form.isVisible(); }, 20000));
        // May be null when the run failed. The function still returns, so callers assert on the
        // result before using it.
        FrmReportDisplay *window = test::openReportWindow();
        if (window) {
            EXPECT_TRUE(test::waitFor(
                u"the report to fill"_s, [window] { return !window->isFilling(); }, 20000));
        }
        return window;
    }

    // OK when no window may open: waits for the run to end.
    void okWithoutWindow(QDialog &form)
    {
        // The button is disabled while the run goes on, and its being enabled again is the sign
        // that the run has ended. Looking for a window earlier would prove nothing.
        ok(form);
        auto *button = control<QAbstractButton>(form, "Cmdok");
        EXPECT_TRUE(test::waitFor(
            u"the button to be enabled"_s, [button] { return button->isEnabled(); }, 20000));
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(test::openReportWindow(), nullptr);
    }

    // A pick list answered by marking the rows of `picked` (all rows for an empty list).
    static ModalDriver mark(const QString &caption, const QStringList &picked = {})
    {
        // The driver runs later, when the list opens, so it keeps copies of the caption and the
        // names and no references to the arguments.
        return [caption, picked](QDialog &dialog) {
            EXPECT_EQ(dialog.windowTitle(), caption);
            // The cast is unchecked. It holds because the driver is queued under the name
            // "FrmPickList" only.
            auto &list = static_cast<FrmPickList &>(dialog);
            // Rows are counted from 1, row 0 being the heading. Names are trimmed before they are
            // compared, so padding in the grid does not matter.
            for (int r = 1; r < list.grid()->model().rows(); ++r) {
                if (picked.isEmpty() || picked.contains(list.grid()->model().text(r, 1).trimmed())) {
                    list.grid()->setCurrentCell(r, 1);
                    // Return marks the current row, so the cell has to be made current first.
                    QTest::keyClick(list.grid(), Qt::Key_Return);
                }
            }
            control<QAbstractButton>(dialog, "Cmdok")->click();
        };
    }

    // Message boxes are announced here before the step that raises them. The list of shown
    // messages grows over the whole test and is not cleared between forms.
    test::MessageScript messages;
    // The same for dialogs. Several expectations under one name are met in the order they were
    // queued, as with two pick lists in a row.
    test::DialogScript dialogs;
};

// What the form must look like when opened for one menu entry.
struct Variant
{
    // Passed to the form as its variant and expected back as its window title.
    const char *openFor;
    // The entries of the "Sort On" box in their order; the first is selected when the form opens.
    QStringList arrangements;
    // The options that cannot be ticked at the start. ChkDocAgent is in each list because no
    // variant starts with the arrangement "Agent".
    QStringList disabled;
};

} // namespace

// Opens the form once per menu entry and checks its starting state, then how the options follow
// the summary box and the arrangement.
TEST_P(LedgerStatementForm, EachVariantOffersItsArrangementsAndOptions)
{
    const QStringList none;
    const QList<Variant> variants {
        { "General Ledger",
          { u"Ledger"_s, u"Account Group"_s, u"Account Sub Group"_s },
          { u"ChkDocAgent"_s } },
        { "Customer Ledger", { u"Customer"_s, u"Agent"_s, u"Area"_s }, { u"ChkDocAgent"_s } },
        { "Vendor Ledger", { u"Vendor"_s, u"Agent"_s, u"Area"_s }, { u"ChkDocAgent"_s } },
        { "Sub Ledger",
          { u"Ledger Wise"_s, u"Sub Ledger"_s },
          { u"ChkClass"_s, u"ChkSubLedger"_s, u"ChkDocAgent"_s } },
        { "Multi Company General Ledger",
          { u"Consolidated"_s, u"Company Wise"_s },
          { u"ChkClass"_s, u"ChkSubLedger"_s, u"ChkDocAgent"_s } },
    };
    const QStringList options { u"ChkDetail"_s, u"ChkSelectAll"_s, u"ChkSummary"_s, u"ChkDocAgent"_s,
                                u"ChkClass"_s,  u"ChkDateMiti"_s,  u"ChkRemarks"_s, u"ChkSubLedger"_s };
    for (const Variant &v : variants) {
        SCOPED_TRACE(v.openFor);
        // Capturing by reference is fine here, because show() does not return before the callback
        // has run.
        show(QLatin1String(v.openFor), [&](QDialog &form) {
            EXPECT_EQ(form.windowTitle(), QLatin1String(v.openFor));
            auto *sort = control<QComboBox>(form, "CboSortOn");
            QStringList items;
            for (int i = 0; i < sort->count(); ++i)
                items << sort->itemText(i);
            EXPECT_EQ(items, v.arrangements);
            EXPECT_EQ(sort->currentIndex(), 0);
            EXPECT_EQ(control<QLabel>(form, "LblPrimaryGrp")->text(), u"Sort On"_s);
            EXPECT_EQ(control<QLabel>(form, "Label3")->text(), u"Currency"_s);
            auto *currency = control<QComboBox>(form, "CboCurrency");
            EXPECT_EQ(currency->itemText(0), u"Local"_s);
            EXPECT_EQ(currency->count(), 3); // Local, then the currencies by description
            EXPECT_EQ(box(form, "ChkClass")->text(), u"Class "_s);
            EXPECT_EQ(box(form, "ChkDetail")->text(), u"Item Detail"_s);
            // Each option is checked in both directions: the ones listed as disabled must be
            // disabled, and the others must be enabled.
            for (const QString &name : options)
                EXPECT_EQ(box(form, name.toLatin1().constData())->isEnabled(), !v.disabled.contains(name))
                    << name.toStdString();
            // The period of the last report.
            EXPECT_EQ(control<QWidget>(form, "TxtDateFrom")->property("text").toString(), u"01/08/2024"_s);

            // The summary shows no line: the options of the lines go, and come back.
            box(form, "ChkRemarks")->setChecked(true);
            box(form, "ChkSummary")->setChecked(true);
            for (const char *name :
                 { "ChkRemarks", "ChkDetail", "ChkClass", "ChkSubLedger", "ChkDateMiti" }) {
                EXPECT_FALSE(box(form, name)->isEnabled()) << name;
                EXPECT_FALSE(box(form, name)->isChecked()) << name;
            }
            box(form, "ChkSummary")->setChecked(false);
            // Unticking the summary must restore the variant's own state and not simply enable
            // everything: ChkSubLedger stays disabled in the sub ledger statement.
            for (const char *name : { "ChkRemarks", "ChkDetail", "ChkClass", "ChkSubLedger", "ChkDateMiti" })
                EXPECT_EQ(box(form, name)->isEnabled(), !v.disabled.contains(QLatin1String(name))) << name;

            // "Agent" offers the agent of each posting; another arrangement takes it back.
            if (v.arrangements.contains(u"Agent"_s)) {
                // Entry 1 is "Agent" in both variants that have it, and entry 2 is "Area".
                sort->setCurrentIndex(1);
                EXPECT_TRUE(box(form, "ChkDocAgent")->isEnabled());
                // Ticked before the change of arrangement, because a tick left on a disabled box
                // would still be read as a wish for the agents of the postings.
                box(form, "ChkDocAgent")->setChecked(true);
                sort->setCurrentIndex(2);
                EXPECT_FALSE(box(form, "ChkDocAgent")->isEnabled());
                EXPECT_FALSE(box(form, "ChkDocAgent")->isChecked());
            }
            // Closes the modal form; otherwise show() would not come back for the next variant.
            control<QAbstractButton>(form, "CmdCancel")->click();
        });
    }
}

// Follows one report through the window's buttons. The window is opened inside the form's callback
// and used after show() has returned, which also shows that it does not depend on the modal loop.
TEST_P(LedgerStatementForm, AStatementIsShownPrintedExportedAndSearched)
{
    show(u"General Ledger"_s, [this](QDialog &form) {
        box(form, "ChkSelectAll")->setChecked(true);
        box(form, "ChkRemarks")->setChecked(true);
        // Entry 2 is "Account Sub Group", whose name appears in the title checked below.
        control<QComboBox>(form, "CboSortOn")->setCurrentIndex(2);
        FrmReportDisplay *window = okIntoWindow(form);
        ASSERT_NE(window, nullptr);
        // The window keeps a pointer back to the form that started it.
        EXPECT_EQ(window->FrmPramRpt(), &form);
    });
    FrmReportDisplay *window = test::openReportWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(control<QLabel>(*window, "LblReportTitle")->text(),
              u"General Ledger (Account Sub Group Wise)"_s);
    EXPECT_EQ(control<QLabel>(*window, "LblHeader")->text(), u"Date From 01/08/2024 To 31/08/2024"_s);
    EXPECT_EQ(control<QLabel>(*window, "LblSubHeader")->text(), QString());
    EXPECT_EQ(window->windowTitle(), u"General Ledger (Account Sub Group Wise)"_s);
    EXPECT_EQ(window->table().text(0, 2), u"A/C Group ->> "_s);
    // The session takes over the period of the report, and the form offers it the next time it
    // opens.
    EXPECT_EQ(session().ReportDateTo, QDate(2024, 8, 31));

    // Printed: through the print engine's dialog, to a printer that writes PDF files.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The engine takes ownership of the printer. The raw pointer is kept to read the printed
    // documents and is valid as long as the window keeps this engine.
    auto *printer = new print::fakes::PdfPrinter(folder.path());
    window->setPrintEngine(std::make_unique<print::PrintEngine>(std::unique_ptr<print::PrinterPort>(printer)));
    // Queued before the click, because the print dialog is modal and the click returns only after
    // it has been answered.
    dialogs.expect(u"frmPrint"_s, [](QDialog &dialog) {
        QTest::mouseClick(control<QAbstractButton>(dialog, "cmdPrint"), Qt::LeftButton);
    });
    control<QAbstractButton>(*window, "TrbPrint")->click();
    dialogs.verify();
    ASSERT_EQ(printer->documents.size(), 1);
    QFile printed(printer->documents.first());
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    // "%PDF" is how every PDF file begins, so this shows that a real document was written and not
    // just an empty file.
    EXPECT_TRUE(printed.readAll().startsWith("%PDF"));

    // Exported: the grid as an HTML file.
    dialogs.expect(u"DlgExport"_s, test::saveExportAs(folder.path(), u"Statement"_s, u"Html Page (*.Html)"_s));
    control<QAbstractButton>(*window, "TrbExport")->click();
    QFile exported(folder.filePath(u"Statement.Html"_s));
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    const QByteArray html = exported.readAll();
    // The file must be exactly what the exporter makes from the window's own data. The next check
    // makes sure that the two are not equal merely because both are empty.
    EXPECT_EQ(html, report::ExportGridHtml(window->exportSource()));
    EXPECT_TRUE(html.contains("Shop Rent"));

    // Searched: the voucher J-8.
    dialogs.expect(u"FrmSearch"_s, [](QDialog &dialog) {
        control<QLineEdit>(dialog, "TxtDesc")->setText(u"J-8"_s);
        control<QAbstractButton>(dialog, "Cmdok")->click();
        control<QAbstractButton>(dialog, "CmdCancel")->click();
    });
    control<QAbstractButton>(*window, "TrbFind")->click();
    // Column 2 holds the voucher number.
    EXPECT_EQ(window->table().text(window->currentRow(), 2), u"J-8"_s);
    // Covers the export and the search dialogs together.
    dialogs.verify();
    window->close();
}

// With Select All off, OK asks for the groups of the arrangement first and then for the ledgers.
// The same form is used twice, first given up in the second list and then completed.
TEST_P(LedgerStatementForm, ThePickListsOfTheArrangementAndTheSummary)
{
    show(u"Customer Ledger"_s, [this](QDialog &form) {
        control<QComboBox>(form, "CboSortOn")->setCurrentIndex(2); // Area
        // The areas, then the customers; nothing picked in the second: no report.
        dialogs.expect(u"FrmPickList"_s, mark(u"Area List"_s, { u"Kathmandu"_s }));
        dialogs.expect(u"FrmPickList"_s, [](QDialog &list) {
            EXPECT_EQ(list.windowTitle(), u"Party List"_s);
            control<QAbstractButton>(list, "CmdCancel")->click();
        });
        messages.information(u"No List Selected"_s);
        ok(form);
        // After the message the form is still open, so the choice can be made again without
        // starting over.
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(test::openReportWindow(), nullptr);

        box(form, "ChkSummary")->setChecked(true);
        dialogs.expect(u"FrmPickList"_s, mark(u"Area List"_s, { u"Kathmandu"_s, u"Pokhara"_s }));
        // Without names mark() picks every row, so here all the parties offered are taken.
        dialogs.expect(u"FrmPickList"_s, mark(u"Party List"_s));
        FrmReportDisplay *window = okIntoWindow(form);
        ASSERT_NE(window, nullptr);
        // The area's total shows its opening as "1000.00", without the side its ledger row
        // carries. The second area follows in the order of the names.
        EXPECT_EQ(test::rowsOf(window->table()).mid(0, 4),
                  (QStringList { u"Area ->> Kathmandu"_s, u"Ram's Store|1000.00Dr|765.00|390.00|1375.00Dr"_s,
                                 u"Area Total  |1000.00|765.00|390.00|1375.00Dr"_s, u"Area ->> Pokhara"_s }));
    });
}

// The summary by company for one merged ledger, reached the way a user does it. It checks that the
// form passes on the pick, the arrangement and the summary box.
TEST_P(LedgerStatementForm, TheMultiCompanyStatementFromItsMenu)
{
    show(u"Multi Company General Ledger"_s, [this](QDialog &form) {
        // The merged ledgers are asked for even with Select All.
        box(form, "ChkSelectAll")->setChecked(true);
        // Entry 1; entry 0 would be the consolidated form, without rows per company.
        control<QComboBox>(form, "CboSortOn")->setCurrentIndex(1); // Company Wise
        box(form, "ChkSummary")->setChecked(true);
        dialogs.expect(u"FrmPickList"_s, mark(u"Merge Ledger List"_s, { u"Rent Merged"_s }));
        FrmReportDisplay *window = okIntoWindow(form);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(control<QLabel>(*window, "LblReportTitle")->text(),
                  u"Multipal Company General Ledger Summary"_s);
        // The two companies add up to the total: 12600 + 70 = 12670 debited, 12700 + 70 = 12770 as
        // balance.
        EXPECT_EQ(test::rowsOf(window->table()).mid(0, 4),
                  (QStringList { u"Rent Merged"_s,
                                 u"Company ->>  Annapurna Traders|100.00|12600.00|0.00|12700.00"_s,
                                 u"Company ->>  Chitwan Suppliers|0.00|70.00|0.00|70.00"_s,
                                 u"A/C Ledger Total  |100.00|12670.00|0.00|12770.00Dr"_s }));
    });
}

// Three ways a run can fail: no rows, an error in the company's own database, and one in another
// company's. In each the message is shown, no window opens and the form stays for another try.
TEST_P(LedgerStatementForm, EveryFailureIsShownAndTheFormStays)
{
    // No line in the period: "Record not Found.".
    show(u"Vendor Ledger"_s, [this](QDialog &form) {
        box(form, "ChkSelectAll")->setChecked(true);
        // June 2024 lies within the active period, so the dates are accepted and it is the report
        // that finds nothing.
        control<QLineEdit>(form, "TxtDateFrom")->setText(u"01/06/2024"_s);
        control<QLineEdit>(form, "TxtDateTo")->setText(u"30/06/2024"_s);
        messages.information(u"Record not Found."_s);
        okWithoutWindow(form);
        control<QAbstractButton>(form, "CmdCancel")->click();
    });

    // A statement the server refuses: its text, and the form keeps its values.
    company->executeDdl(u"ALTER TABLE Agent RENAME TO AgentGone"_s);
    show(u"Customer Ledger"_s, [this](QDialog &form) {
        box(form, "ChkSelectAll")->setChecked(true);
        control<QComboBox>(form, "CboSortOn")->setCurrentIndex(1); // Agent
        messages.anyError();
        okWithoutWindow(form);
        // The first message is the "Record not Found." of the form before; the second is the
        // server's error.
        ASSERT_EQ(messages.shown().size(), 2);
        // Compared without regard to case, so the check does not depend on how an engine spells
        // the table's name.
        EXPECT_TRUE(messages.shown().at(1).text.contains(u"agent"_s, Qt::CaseInsensitive));
        EXPECT_EQ(control<QComboBox>(form, "CboSortOn")->currentText(), u"Agent"_s);
        control<QAbstractButton>(form, "CmdCancel")->click();
    });

    // Another company's books that cannot be read.
    database(u"CD001"_s).executeDdl(u"ALTER TABLE ACTransaction RENAME TO ACTransactionGone"_s);
    show(u"Multi Company General Ledger"_s, [this](QDialog &form) {
        dialogs.expect(u"FrmPickList"_s, mark(u"Merge Ledger List"_s));
        messages.anyError();
        okWithoutWindow(form);
        control<QAbstractButton>(form, "CmdCancel")->click();
    });
    // One message per failed run, and none of them shown twice.
    EXPECT_EQ(messages.shown().size(), 3);
}

// This form opens no report. The test holds that OK keeps it open with its values, that the dates
// are still checked, and that a closed form does not pass its values on to the next.
TEST_P(LedgerStatementForm, TheVoucherAdjustmentFormShowsNothingAndStays)
{
    // Shown as plain Modal and without a variant, unlike the statement form, so the fixture's
    // show() does not fit.
    const auto showAdjustment = [this](const FormCheck &check) {
        dialogs.expect(u"RptVoucherAdjustment"_s, check);
        FormRegistry::instance().show(u"RptVoucherAdjustment"_s, ShowMode::Modal);
        dialogs.verify();
    };
    // Becomes null by itself when the form is destroyed, which is the way its deletion is seen
    // further down.
    QPointer<QWidget> first;
    showAdjustment([&](QDialog &form) {
        first = &form;
        EXPECT_EQ(form.windowTitle(), u"Voucher Adjustment"_s);
        EXPECT_EQ(control<QComboBox>(form, "CboSortOn")->count(), 0);
        auto *type = control<QComboBox>(form, "CboVoucherType");
        EXPECT_EQ(type->count(), 5);
        EXPECT_EQ(type->currentText(), u"All"_s);
        EXPECT_EQ(type->itemText(4), u"Sales Invoice"_s);
        EXPECT_EQ(control<QCheckBox>(form, "ChkDateMiti")->text(), u"Miti"_s);
        // OK: the dates pass, nothing is shown, the form stays with its values; again.
        control<QLineEdit>(form, "TxtFilter")->setText(u"SI-1"_s);
        type->setCurrentIndex(3);
        // The first OK goes without Select All. The box is ticked at the end of that pass, so the
        // second goes with it; the result must be the same.
        for (int i = 0; i < 2; ++i) {
            ok(form);
            EXPECT_TRUE(form.isVisible());
            EXPECT_EQ(test::openReportWindow(), nullptr);
            box(form, "ChkSelectAll")->setChecked(true);
        }
        // The filter and the voucher type set before must have outlived both clicks.
        EXPECT_EQ(control<QLineEdit>(form, "TxtFilter")->text(), u"SI-1"_s);
        EXPECT_EQ(type->currentText(), u"Debit Note"_s);
        // A date outside the active range is refused.
        control<QLineEdit>(form, "TxtDateFrom")->setText(u"01/01/2020"_s);
        // The day typed lies before the active period set in SetUp, whose two ends appear in the
        // message.
        messages.information(u"Date Must Be Between 01/06/2024 and 15/07/2025"_s);
        ok(form);
        // The cursor goes back to the date that was refused.
        EXPECT_TRUE(control<QWidget>(form, "TxtDateFrom")->hasFocus());
        control<QAbstractButton>(form, "CmdCancel")->click();
    });
    // Closed, the form is gone; the menu makes it afresh with its set-up.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    // "All" shows that this is a new form: the first one was left at "Debit Note".
    showAdjustment([](QDialog &form) {
        EXPECT_EQ(control<QComboBox>(form, "CboVoucherType")->currentText(), u"All"_s);
        control<QAbstractButton>(form, "CmdCancel")->click();
    });
    // Deletes the second form as well, before the fixture takes its books down.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Runs the form tests once per engine, as in the statement tests.
VANTREL_ON_BOTH_ENGINES(LedgerStatementForm);
