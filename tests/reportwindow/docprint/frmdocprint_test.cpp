// The print dialog as a user works it: its lists, its refusals, and what a print of each
// kind reaches (a printer that writes PDF files, the preview, a file, a raw job), with the
// print count raised only when the output took the document.
#include "core/kit/conventions.h"
#include "core/kit/frmpicklist.h"
#include "platform/ui/grid.h"
#include "reportwindow/docprint/forms/documentoutput.h"
#include "reportwindow/docprint/forms/frmdocprint.h"
#include "reportwindow/docprint/forms/frmvoucherprinting.h"
#include "reportwindow/docprint/forms/registration.h"
#include "reportwindow/docprint/rawprint.h"
#include "reportwindow/printengine/forms/frmpreview.h"
#include "reportwindow/printengine/forms/qtprinter.h"
#include "tests/core/forms/formfixture.h"
#include "tests/reportwindow/docprint/docprinttest.h"
#include "tests/reportwindow/docprint/docprintdialog.h"
#include "tests/reportwindow/docprint/testdevices.h"
#include "tests/reportwindow/pdfwords.h"
#include "tests/support/dialogscript.h"
#include "tests/support/messagescript.h"

#include <QtCore/QDirIterator>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtGui/QKeyEvent>
#include <QtGui/QWindow>
#include <QtWidgets/QAbstractButton>
#include <QtGui/QAction>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

namespace vantrel::test {
namespace {

using namespace vantrel::docprint;

// The kind decides the lists: a journal voucher gets two options, a sales invoice also gets
// Journal Date.
TEST_P(DocPrintDialog, ItOffersTheKindsDesignsThePrintersAndJournalDateForSalesInvoicesOnly)
{
    // Enabled before open, because SetUp enables designs for sales invoices and for no other kind.
    enable(u"Journal Voucher"_s, u"Journal Voucher A4 Full"_s);
    enable(u"Journal Voucher"_s, u"Journal Voucher A4 Half"_s);
    open(u"JV"_s, u"JV1"_s);
    EXPECT_EQ(dialog->windowTitle(), u"Print"_s);
    EXPECT_EQ(items("CboDesign"), (QStringList { u"Journal Voucher A4 Full"_s, u"Journal Voucher A4 Half"_s }));
    EXPECT_EQ(items("CboOption"), (QStringList { u"Date"_s, u"Voucher No"_s }));
    EXPECT_EQ(combo("CboOption")->currentText(), u"Voucher No"_s);
    EXPECT_EQ(items("CmbPrintPreview"), (QStringList { u"Print"_s, u"Preview"_s }));
    EXPECT_EQ(items("cmbPrinterName"), (QStringList { u"Office Laser"_s, u"Counter Dot"_s, u"Print to File"_s }));
    EXPECT_EQ(control<QLineEdit>(*dialog, "txtNoC")->text(), u"1"_s);

    open(u"SB"_s, u"SB1"_s);
    EXPECT_EQ(items("CboOption"), (QStringList { u"Date"_s, u"Voucher No"_s, u"Journal Date"_s }));
    // SetUp enabled Tax Invoice A4 Half first, so this order shows that the designs are not listed
    // in the order their rows were written.
    EXPECT_EQ(items("CboDesign"), (QStringList { u"Sales Invoice Continue"_s, u"Tax Invoice A4 Half"_s }));
    EXPECT_EQ(control<QLineEdit>(*dialog, "txtFromNo")->text(), u"SB1"_s);
}

// JV1 exists, but no journal voucher design is enabled here, so the design box has nothing to
// offer.
TEST_P(DocPrintDialog, OkWithoutADesignAsksForOneAndPrintsNothing)
{
    open(u"JV"_s, u"JV1"_s);
    // The message is expected before the click that raises it, since the box is answered while the
    // click is still being handled.
    messages.information(u"Journal Template Cannot Left Blank.\nPlease Add Template From Setting."_s);
    ok();
    EXPECT_TRUE(dialog->isVisible()) << "the dialog stays open";
    // No port was made, so the refusal came before a printer was opened.
    EXPECT_TRUE(devices.portsMadeFor.isEmpty());
}

TEST_P(DocPrintDialog, JournalDateProposesTheServersTodayInTheCompanysCalendar)
{
    // Gives today its text in the other calendar. The pass that does not use AD dates must show
    // exactly this text, the other one today's date as dd/MM/yyyy.
    local->execute(u"INSERT INTO tblDateMiti (M_date, M_Miti) VALUES (?, '01/01/2090')"_s, { QDate::currentDate() });
    for (const char *mode : { "D", "M" }) {
        SCOPED_TRACE(mode);
        // Set before the dialog is opened, so that the dialog works in this mode from the start.
        session().DateMode = QLatin1String(mode);
        open(u"SB"_s, u"SB1"_s);
        combo("CboOption")->setCurrentText(u"Journal Date"_s);
        // Setting the text from code does not emit activated, which Qt keeps for a choice by the
        // user, so it is emitted by hand. The index follows the list: Date is 0, Voucher No 1,
        // Journal Date 2.
        Q_EMIT combo("CboOption")->activated(2);
        const QString expected = session().adDates() ? QDate::currentDate().toString(u"dd/MM/yyyy"_s) : u"01/01/2090"_s;
        EXPECT_EQ(control<QLineEdit>(*dialog, "txtFromDate")->text(), expected);
        EXPECT_EQ(control<QLineEdit>(*dialog, "txtToDate")->text(), expected);
        // The period boxes take the place of the number boxes, so one pair shows and the other is
        // hidden.
        EXPECT_TRUE(control<QLineEdit>(*dialog, "txtFromDate")->isVisible());
        EXPECT_FALSE(control<QLineEdit>(*dialog, "txtFromNo")->isVisible());
        EXPECT_FALSE(control<QWidget>(*dialog, "DumpCaspBank")->isVisible());
    }
}

// The journal of a period that ends before it starts is refused at its start date, and
// nothing reaches a printer.
TEST_P(DocPrintDialog, AJournalPeriodEndingBeforeItStartsIsRefusedAtItsStart)
{
    open(u"SB"_s, u"SB1"_s);
    combo("CboOption")->setCurrentText(u"Journal Date"_s);
    Q_EMIT combo("CboOption")->activated(2);
    choose("CboDesign", u"Tax Invoice A4 Half"_s);
    auto *from = control<QLineEdit>(*dialog, "txtFromDate");
    // Same month and year, day 10 against day 1, so the period ends nine days before it starts.
    from->setText(u"10/08/2024"_s);
    control<QLineEdit>(*dialog, "txtToDate")->setText(u"01/08/2024"_s);
    messages.information(u"Date From Cannot be Greater Than Date To."_s);
    ok();
    messages.verify();
    EXPECT_TRUE(dialog->isVisible());
    // The focus is back in the start date with its whole text selected, so the next key typed
    // replaces it.
    EXPECT_TRUE(from->hasFocus());
    EXPECT_EQ(from->selectedText(), u"10/08/2024"_s);
    EXPECT_TRUE(devices.portsMadeFor.isEmpty());
    EXPECT_TRUE(devices.rawJobs.isEmpty());
}

// The count goes from Null to 1 and then to 2. Three kinds of failure follow, and after each one
// it must still be 2.
TEST_P(DocPrintDialog, AnInvoicePrintedTwiceCountsTwoAndAFailedPrintCountsNothing)
{
    for (const char *count : { "1", "2" }) {
        open(u"SB"_s, u"SB1"_s);
        choose("CboDesign", u"Tax Invoice A4 Half"_s);
        ok();
        // A print that succeeds closes the dialog, which is why each pass opens it anew.
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(printCount(u"SalesInvoiceMaster"_s, u"SB1"_s), QLatin1String(count));
    }
    EXPECT_EQ(devices.printed(), (QStringList { u"Office Laser-1: 1"_s, u"Office Laser-2: 1"_s }));

    devices.failing = true;
    open(u"SB"_s, u"SB1"_s);
    choose("CboDesign", u"Tax Invoice A4 Half"_s);
    messages.information(u"Printer error."_s);
    ok();
    EXPECT_EQ(printCount(u"SalesInvoiceMaster"_s, u"SB1"_s), u"2"_s);

    // A queue that does not take the document says so, and the copy is not counted.
    devices.failing = false;
    devices.pageRefusal = u"The printer Office Laser did not take the document: lp: Destination Office Laser is "
                          u"not accepting jobs."_s;
    open(u"SB"_s, u"SB1"_s);
    choose("CboDesign", u"Tax Invoice A4 Half"_s);
    messages.expect(MessageKind::Error, u"486  "_s + devices.pageRefusal);
    ok();
    EXPECT_EQ(printCount(u"SalesInvoiceMaster"_s, u"SB1"_s), u"2"_s);
    // Cleared so that the raw job below meets its own failure and not this one.
    devices.pageRefusal.clear();

    // A raw job the printer refuses counts nothing either, and says why.
    devices.failing = false;
    devices.rawFailure = u"The printer Office Laser did not take the document."_s;
    open(u"SB"_s, u"SB1"_s);
    // This design is a text layout and goes out as a raw job, so it meets rawFailure, where Tax
    // Invoice A4 Half goes through the page printer.
    choose("CboDesign", u"Sales Invoice Continue"_s);
    messages.expect(MessageKind::Error, devices.rawFailure);
    ok();
    EXPECT_EQ(printCount(u"SalesInvoiceMaster"_s, u"SB1"_s), u"2"_s);
}

// Pins down that a range and a number of copies still give one print of the first number. With SB5
// to SB9 and 3 copies there is one job, SB5 counts 1, and SB9 keeps its Null count, shown as "-".
TEST_P(DocPrintDialog, FromFiveToNineWithThreeCopiesPrintsFiveOnce)
{
    for (const char *vno : { "SB5", "SB9" }) {
        trading(u"SalesInvoice"_s, QLatin1String(vno), 4, u"PARTY"_s);
        tradingLine(u"SalesInvoice"_s, QLatin1String(vno), 1, u"P1"_s, 1, 10);
    }
    // Sets both ends to SB5; the line below then moves the end of the range to SB9.
    open(u"SB"_s, u"SB5"_s);
    control<QLineEdit>(*dialog, "txtToNo")->setText(u"SB9"_s);
    control<QLineEdit>(*dialog, "txtNoC")->setText(u"3"_s);
    choose("CboDesign", u"Tax Invoice A4 Half"_s);
    ok();
    EXPECT_EQ(devices.printed(), QStringList { u"Office Laser-1: 1"_s });
    EXPECT_EQ(printCount(u"SalesInvoiceMaster"_s, u"SB5"_s), u"1"_s);
    EXPECT_EQ(printCount(u"SalesInvoiceMaster"_s, u"SB9"_s), u"-"_s);
}

TEST_P(DocPrintDialog, ThePrinterNamedInTheDialogIsTheOneThatPrints)
{
    open(u"SB"_s, u"SB1"_s);
    choose("CboDesign", u"Tax Invoice A4 Half"_s);
    // Changes the typed text without choosing an item of the list, so the printer has to be found
    // from the text, and without regard to case: "counter dot" finds Counter Dot.
    combo("cmbPrinterName")->setEditText(u"counter dot"_s);
    ok();
    EXPECT_EQ(devices.portsMadeFor, QStringList { u"Counter Dot"_s });
    EXPECT_EQ(devices.printed(), QStringList { u"Counter Dot-1: 1"_s });
    EXPECT_EQ(print::currentPrinterName(), u"Counter Dot"_s) << "the choice stays for the rest of the run";

    // A name of no printer leaves the current one; a raw layout prints there too, whatever
    // Print or Preview says.
    open(u"SB"_s, u"SB1"_s);
    choose("CboDesign", u"Sales Invoice Continue"_s);
    combo("cmbPrinterName")->setEditText(u"Nowhere"_s);
    choose("CmbPrintPreview", u"Preview"_s);
    ok();
    ASSERT_EQ(devices.rawJobs.size(), 1);
    EXPECT_EQ(devices.rawJobs.first().printer, u"Counter Dot"_s);
    // The bytes go out as the layout made them, control byte and CR LF included. The space after
    // \x12 also ends the escape, which would otherwise take in any hex digits that follow.
    EXPECT_TRUE(devices.rawJobs.first().bytes.startsWith("\x12         Himal Traders Pvt. Ltd.\r\n"));
    // The page print made the count 1 and the raw job made it 2, although Preview was chosen for
    // the second.
    EXPECT_EQ(printCount(u"SalesInvoiceMaster"_s, u"SB1"_s), u"2"_s);
}

TEST_P(DocPrintDialog, APreviewOpensItsOwnWindowAndCounts)
{
    open(u"SR"_s, u"SR1"_s);
    EXPECT_EQ(items("CboDesign"), QStringList {}) << "no sales return design is enabled yet";
    enable(u"Sales Return"_s, u"Sales Return A4 Full"_s);
    // Opened again because the dialog already on screen was filled before the design was enabled.
    open(u"SR"_s, u"SR1"_s);
    choose("CmbPrintPreview", u"Preview"_s);
    // No design is chosen by hand: the single enabled one is already current, as the preview's
    // title below shows.
    ok();
    print::frmPreview *preview = lastDocumentPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->pageCount(), 1);
    EXPECT_EQ(preview->windowTitle(), u"Print Preview - Sales Return A4 Full"_s);
    EXPECT_TRUE(devices.printed().isEmpty());
    // A preview raises the count just as a print does, though nothing reached a printer.
    EXPECT_EQ(printCount(u"SalesReturnMaster"_s, u"SR1"_s), u"1"_s);
}

TEST_P(DocPrintDialog, PrintToFileWritesAPdfOfAPageDesignAndTheBytesOfATextLayout)
{
    // The path that the choice of file will answer with; an empty one stands for cancelling, as at
    // the end of this test.
    devices.file = folder.filePath(u"SB1.pdf"_s);
    open(u"SB"_s, u"SB1"_s);
    choose("CboDesign", u"Tax Invoice A4 Half"_s);
    choose("cmbPrinterName", PrintToFile);
    ok();
    QFile pdf(devices.file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));
    EXPECT_EQ(print::fakes::PdfPrinter::pagesOf(devices.file), 1);

    devices.file = folder.filePath(u"SB1.prn"_s);
    open(u"SB"_s, u"SB1"_s);
    choose("CboDesign", u"Sales Invoice Continue"_s);
    choose("cmbPrinterName", PrintToFile);
    ok();
    QFile prn(devices.file);
    ASSERT_TRUE(prn.open(QIODevice::ReadOnly));
    // The text layout ends with the thank-you line and then 17 lines of three bytes each, 51 bytes
    // that hold nothing but the control byte and the line end. Comparing the end of the file shows
    // that these blank lines are not trimmed.
    const QByteArray ending = QByteArray("\x12\x0E Thank You\r\n") + QByteArray("\x12\r\n").repeated(17);
    EXPECT_TRUE(prn.readAll().endsWith(ending));
    // Writing to a file counts as a print: the PDF made it 1 and the text file 2.
    EXPECT_EQ(printCount(u"SalesInvoiceMaster"_s, u"SB1"_s), u"2"_s);

    // Cancelling the choice of file prints nothing and says nothing.
    devices.file.clear();
    open(u"SB"_s, u"SB1"_s);
    choose("cmbPrinterName", PrintToFile);
    ok();
    EXPECT_EQ(printCount(u"SalesInvoiceMaster"_s, u"SB1"_s), u"2"_s);
}


// A long invoice previewed and printed from its preview keeps every line and every page's
// foot, whichever orientation the print dialog was left at: the design's own is printed.
TEST_P(DocPrintDialog, ALongInvoicePrintedFromItsPreviewKeepsEveryLineInEitherOrientation)
{
    trading(u"SalesInvoice"_s, u"SB65"_s, 4, u"PARTY"_s);
    // Line n sells one piece at 100 + n, so the rates run from 101.00 to 165.00 and no two lines
    // share a figure.
    for (int n = 1; n <= 65; ++n)
        tradingLine(u"SalesInvoice"_s, u"SB65"_s, n, u"P1"_s, 1, 100 + n);
    enable(u"Sales Invoice"_s, u"Tax Invoice A4 Full"_s);
    for (const bool landscape : { false, true }) {
        SCOPED_TRACE(landscape ? "landscape" : "portrait");
        open(u"SB"_s, u"SB65"_s);
        choose("CboDesign", u"Tax Invoice A4 Full"_s);
        choose("CmbPrintPreview", u"Preview"_s);
        ok();
        print::frmPreview *preview = lastDocumentPreview();
        ASSERT_NE(preview, nullptr);
        const int pages = preview->pageCount();
        // With a single page the test would say nothing about lines lost at a page break, so it
        // stops here.
        ASSERT_GE(pages, 2);
        const QStringList made = printFromPreview(*preview, [landscape](QDialog &printDialog) {
            control<QRadioButton>(printDialog, landscape ? "OptLandscape" : "OptPortrait")->setChecked(true);
        });
        ASSERT_EQ(made.size(), 1);
        // The printed file must have as many pages as the preview, so a layout redone for the
        // orientation chosen in the print dialog would show up here.
        EXPECT_EQ(print::fakes::PdfPrinter::pagesOf(made.first()), pages);
        const QString text = pdfText(made.first());
        for (int n = 1; n <= 65; ++n)
            EXPECT_EQ(text.count(QString::number(100 + n) + u".00"_s), 2) << "line " << n;
        for (int page = 1; page <= pages; ++page)
            EXPECT_TRUE(text.contains(u"Page "_s + QString::number(page))) << "page " << page;
        EXPECT_TRUE(text.contains(u"Net Amount"_s));
    }
}

TEST_P(DocPrintDialog, ANumberOfNoInvoiceIsNotFoundBeforeAnythingIsOpened)
{
    // One page design and one text layout, because they take different ways to the printer and
    // both must look for the number first.
    for (const char *design : { "Tax Invoice A4 Half", "Sales Invoice Continue" }) {
        open(u"SB"_s, u"SB404"_s);
        choose("CboDesign", QLatin1String(design));
        messages.information(u"Voucher Not Found."_s);
        ok();
    }
    // Checked after both passes: neither a page printer was opened nor a raw job sent.
    EXPECT_TRUE(devices.portsMadeFor.isEmpty());
    EXPECT_TRUE(devices.rawJobs.isEmpty());
}

// F1 and the "..." button open the kind's own document list, a sales return's as an
// invoice's; the number picked replaces the box's text.
TEST_P(DocPrintDialog, F1AndTheListButtonOpenTheKindsDocumentList)
{
    struct Case
    {
        const char *openFor;
        const char *box;
        bool byButton;
        const char *picked;
    };
    // Both boxes and both ways of opening the list are covered, and the button is tried with the
    // focus in the box for the last number.
    const Case cases[] {
        { "CB", "txtToNo", false, "CB1" },
        { "SR", "txtFromNo", false, "SR1" },
        { "SR", "txtToNo", true, "SR1" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.openFor) + " " + c.box + (c.byButton ? " button" : " F1"));
        DialogScript dialogs;
        // Runs while the list is open, inside the key press or click below. A failed ASSERT leaves
        // this handler and not the test around it.
        dialogs.expect(u"FrmPickList"_s, [&c](QDialog &list) {
            auto &pick = static_cast<FrmPickList &>(list);
            const int rows = pick.grid()->model().rows();
            ASSERT_GE(rows, 1);
            // The list's rows (and its blank row at the end, if any) hold the kind's numbers.
            for (int row = 0; row < rows; ++row) {
                // The row is searched for by its number, so the test does not depend on the order
                // of the list or on a blank row at its end.
                if (pick.grid()->model().text(row, 0) == QLatin1String(c.picked))
                    pick.grid()->setCurrentCell(row, 0);
            }
            QTest::keyClick(pick.grid(), Qt::Key_Return);
        });
        // Opened with no number, so that the text found in the box afterwards can have come from
        // nowhere but the list.
        open(QLatin1String(c.openFor), {});
        QLineEdit *number = control<QLineEdit>(*dialog, c.box);
        number->setFocus();
        if (c.byButton)
            control<QAbstractButton>(*dialog, "TestButton1")->click();
        else
            press(Qt::Key_F1);
        dialogs.verify();
        EXPECT_EQ(number->text(), QLatin1String(c.picked));
    }
}

// With automatic lists on, the letter that opens a number box's list and the keys typed
// while it opens all search in it: "SB1" typed searches "SB1", not "B1".
TEST_P(DocPrintDialog, EveryKeyTypedIntoANumberBoxSearchesItsList)
{
    FormConventions::setAutoPopupSource([] { return true; });
    // The source is shared by the whole program, so the guard takes it away again even when an
    // assertion leaves the test early.
    const auto autoPopupOff = qScopeGuard([] { FormConventions::setAutoPopupSource({}); });
    DialogScript dialogs;
    const std::pair<const char *, char> cases[] { { "txtFromNo", 'B' }, { "txtToNo", 'B' }, { "txtFromNo", 'R' } };
    // Each pass types "S", then the second letter and "1": SB1 in both number boxes, and SR1 in
    // the first box of a sales return.
    for (const auto &[box, second] : cases) {
        SCOPED_TRACE(std::string(box) + " S" + second);
        const QString kind = u"S"_s + QChar::fromLatin1(second);
        open(kind, {});
        QLineEdit *number = control<QLineEdit>(*dialog, box);
        number->setFocus();
        // These keys are queued before "S" is typed and wait for an event loop to deliver them.
        // They therefore arrive while the list is opening, which is the moment when a key could be
        // lost or reach the wrong box.
        for (const char ch : { second, '1' }) {
            const QString text(QChar::fromLatin1(ch));
            for (const QEvent::Type type : { QEvent::KeyPress, QEvent::KeyRelease })
                QCoreApplication::postEvent(dialog->windowHandle(),
                                            new QKeyEvent(type, Qt::Key(QChar::fromLatin1(ch).unicode()), Qt::NoModifier, text));
        }
        dialogs.expect(u"FrmPickList"_s, [&kind](QDialog &list) {
            auto &pick = static_cast<FrmPickList &>(list);
            // "S" opened the list and the two queued keys followed it, so all three must be in the
            // search, in the order typed.
            EXPECT_EQ(pick.searchText(), kind + u"1"_s);
            // Return is sent only while the list is still showing.
            if (list.isVisible())
                QTest::keyClick(pick.grid(), Qt::Key_Return);
        });
        // Sent straight to the box, ahead of the queued keys; this is the key that opens the list.
        QTest::keyClicks(number, u"S"_s);
        dialogs.verify();
        EXPECT_EQ(number->text(), kind + u"1"_s);
    }
}

// Works through the object the entry forms call, not through the fixture's own dialog. Its two
// functions hand over the connections when it asks for them.
TEST_P(DocPrintDialog, TheEntryFormsProposeTheirNumberOnlyForAKindPrintedAfterEachSave)
{
    DocPrintDialogs printing([this]() -> db::Connection & { return *company; },
                             [this]() -> db::Connection & { return *local; });
    EXPECT_TRUE(printing.prints(u"SR"_s));
    EXPECT_FALSE(printing.prints(u"SO"_s));
    DialogScript dialogs;
    // Builds the answer to one dialog: both boxes must hold the expected number, an empty string
    // meaning none, and the dialog is then rejected so that nothing prints.
    const auto numbers = [](const char *expected) {
        return [expected](QDialog &shown) {
            EXPECT_EQ(static_cast<FrmDocPrint &>(shown).openFor(), u"DN"_s);
            EXPECT_EQ(control<QLineEdit>(shown, "txtFromNo")->text(), QLatin1String(expected));
            EXPECT_EQ(control<QLineEdit>(shown, "txtToNo")->text(), QLatin1String(expected));
            shown.reject();
        };
    };
    // Print: the dialog in either case, with the number only when the kind prints after a save.
    dialogs.expect(u"FrmDocPrint"_s, numbers(""));
    printing.printButton(nullptr, u"DN"_s, u"DN1"_s);
    printing.afterSave(nullptr, u"DN"_s, u"DN1"_s); // opens nothing
    dialogs.verify();

    // The row is written after the object was made and used, so the setting has to be read anew at
    // each call and not kept from the first one.
    company->execute(u"INSERT INTO DocDesignOnline (Source) VALUES ('Debit Note')"_s);
    dialogs.expect(u"FrmDocPrint"_s, numbers("DN1"));
    printing.printButton(nullptr, u"DN"_s, u"DN1"_s);
    // The fixture saves DN1 but no DN2, so the number shown is the one handed over, not one looked
    // up among the saved documents.
    dialogs.expect(u"FrmDocPrint"_s, numbers("DN2"));
    printing.afterSave(nullptr, u"DN"_s, u"DN2"_s);
    dialogs.verify();
}

// TEST_P only describes tests; this line supplies their parameter values, and without it none of
// the tests above would run.
VANTREL_ON_BOTH_ENGINES(DocPrintDialog);

// A plain TEST: this form takes no connection, so it needs no books, just test printers of its
// own.
TEST(VoucherPrinting, ListsThePrintersAndTheSalesInvoicesDesignButItsButtonsDoNothing)
{
    QTemporaryDir folder;
    TestDevices devices { folder.path() };
    FrmVoucherPrinting form;
    ASSERT_TRUE(showActive(form));
    EXPECT_EQ(form.windowTitle(), u"Print Voucher Sales Invoice"_s);
    auto *printers = control<QComboBox>(form, "CboPrinter");
    // Two entries, where the print dialog lists three: this form does not offer Print to File.
    ASSERT_EQ(printers->count(), 2);
    EXPECT_EQ(printers->currentText(), u"Office Laser"_s) << "the first printer, not the default";
    auto *designs = control<QComboBox>(form, "CboDesign");
    ASSERT_EQ(designs->count(), 1);
    // The text is compared as the form spells it, so it has to change together with the form.
    EXPECT_EQ(designs->itemText(0), u"Defaut A4 Normal"_s);
    // Cancel is clicked as well as OK, and the form must still be showing after both, with nothing
    // sent to a printer.
    for (const char *button : { "CmdOk", "CmdCancel" })
        control<QAbstractButton>(form, button)->click();
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(devices.portsMadeFor.isEmpty());
    EXPECT_TRUE(devices.rawJobs.isEmpty());
}

} // namespace
} // namespace vantrel::test
