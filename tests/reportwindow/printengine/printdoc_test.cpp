// Printing a job: copies and collation, page ranges, the print dialog in between, stopping,
// failures, and the PDF file of a job.
#include "core/kit/modal.h"
#include "reportwindow/printengine/forms/frmprint.h"
#include "reportwindow/printengine/forms/printdoc.h"
#include "reportwindow/printengine/forms/qtprinter.h"
#include "reportwindow/printengine/printerror.h"
#include "tests/core/forms/formfixture.h"
#include "tests/reportwindow/fakelp.h"
#include "tests/reportwindow/printengine/pdfprinter.h"
#include "tests/support/dialogscript.h"
#include "tests/support/guiwait.h"
#include "tests/support/messagescript.h"
#include "tests/support/printers.h"

#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vantrel::print {
namespace {

// A job of `pages` pages, one label a page, on a printer that writes PDF files.
class Printing : public ::testing::Test
{
protected:
    Printing()
        : printer(new fakes::PdfPrinter(folder.path()))
        , engine(std::unique_ptr<PrinterPort>(printer))
    { }

    std::shared_ptr<clsPrint> job(int pages)
    {
        auto made = std::make_shared<clsPrint>(engine);
        for (int p = 1; p <= pages; ++p) {
            made->Labels.Add(u"Page "_s + QString::number(p), 10, 10, 100, 20, true);
            if (p < pages)
                made->PageBreaks.Add();
        }
        return made;
    }
    QList<int> pagesOfDocuments() const
    {
        QList<int> pages;
        for (const QString &document : printer->documents)
            pages.append(fakes::PdfPrinter::pagesOf(document));
        return pages;
    }

    QTemporaryDir folder;
    fakes::PdfPrinter *printer;
    PrintEngine engine;
    test::MessageScript messages;
};

TEST_F(Printing, CollatedCopiesAreWholeDocumentsAndOtherCopiesThePrintersOwn)
{
    auto collated = job(2);
    collated->Collate = true;
    collated->setCopies(3);
    PrintDoc(nullptr, false, Portrait, collated, nullptr);
    EXPECT_EQ(printer->copyCount, 1);
    EXPECT_EQ(pagesOfDocuments(), (QList<int> { 2, 2, 2 }));

    printer->documents.clear();
    auto copies = job(3);
    copies->setCopies(3);
    PrintDoc(nullptr, false, Portrait, copies, nullptr);
    EXPECT_EQ(printer->copyCount, 3);
    // Three pages in one pass come out on three sheets.
    EXPECT_EQ(pagesOfDocuments(), (QList<int> { 3 }));
}

TEST_F(Printing, PageRangesAreHonouredAndARangeBeyondTheJobPrintsNothing)
{
    auto even = job(5);
    even->setRange(2);
    even->setFromPage(1);
    even->setToPage(5);
    PrintDoc(nullptr, false, Portrait, even, nullptr);
    EXPECT_EQ(pagesOfDocuments(), (QList<int> { 2 }));

    printer->documents.clear();
    auto beyond = job(3);
    beyond->setFromPage(5);
    beyond->setToPage(9);
    messages.information(u"Invalid print range."_s);
    PrintDoc(nullptr, false, Portrait, beyond, nullptr);
    EXPECT_TRUE(printer->documents.isEmpty());
    // The document opened to measure the sheet is dropped, not left for the next print.
    EXPECT_EQ(printer->discarded, 1);

    // There is no page 0: a range from it starts at page 1.
    auto fromNought = job(3);
    fromNought->setFromPage(0);
    fromNought->setToPage(2);
    PrintDoc(nullptr, false, Portrait, fromNought, nullptr);
    EXPECT_EQ(pagesOfDocuments(), (QList<int> { 2 }));
    EXPECT_EQ(printer->discarded, 1);
}

TEST_F(Printing, AnEmptyJobIsReportedWithItsNumberAndNothingIsPrinted)
{
    auto empty = std::make_shared<clsPrint>(engine);
    messages.expect(MessageKind::Error, u"18  There is no job for print, before you must create a job."_s);
    PrintDoc(nullptr, false, Portrait, empty, nullptr);
    EXPECT_TRUE(printer->documents.isEmpty());
}

TEST_F(Printing, StopEndsThePrintAfterThePageAndDropsTheDocument)
{
    auto long_ = job(4);
    printer->beforeSheet = [] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->objectName() == u"frmPrinterStatus"_s && window->isVisible())
                QTest::mouseClick(window->findChild<QAbstractButton *>(u"cmdStop"_s), Qt::LeftButton);
        }
    };
    PrintDoc(nullptr, false, Portrait, long_, nullptr);
    EXPECT_EQ(printer->discarded, 1);
    EXPECT_TRUE(printer->documents.isEmpty());
}

// The print dialog belongs to the owner and answers; the owner is disabled while the pages go
// out, and enabled again afterwards.
TEST_F(Printing, TheDialogsChoicesArePrintedAndTheOwnerWaitsMeanwhile)
{
    QWidget owner;
    owner.show();
    printer->printers.append({ u"Accounts Laser"_s, false });
    auto chosen = job(3);
    int sheets = 0;
    int sheetsWhileEnabled = 0;
    printer->beforeSheet = [&] {
        ++sheets;
        sheetsWhileEnabled += owner.isEnabled();
    };
    test::DialogScript dialogs;
    dialogs.expect(u"frmPrint"_s, [&owner](QDialog &dialog) {
        EXPECT_EQ(dialog.parentWidget(), &owner);
        EXPECT_TRUE(dialog.isEnabled());
        auto *printers = dialog.findChild<QComboBox *>(u"cboPrinters"_s);
        printers->setCurrentIndex(printers->findText(u"Accounts Laser"_s));
        dialog.findChild<QRadioButton *>(u"optPages"_s)->setChecked(true);
        dialog.findChild<QLineEdit *>(u"txtFrom"_s)->setText(u"2"_s);
        dialog.findChild<QLineEdit *>(u"txtTo"_s)->setText(u"3"_s);
        dialog.findChild<QLineEdit *>(u"txtCopies"_s)->setText(u"2"_s);
        dialog.findChild<QCheckBox *>(u"chkCollate"_s)->setChecked(true);
        dialog.findChild<QRadioButton *>(u"OptLandscape"_s)->setChecked(true);
        QTest::mouseClick(dialog.findChild<QAbstractButton *>(u"cmdPrint"_s), Qt::LeftButton);
    });
    PrintDoc(&owner, true, Portrait, chosen, nullptr);
    dialogs.verify();
    EXPECT_GT(sheets, 0);
    EXPECT_EQ(sheetsWhileEnabled, 0);
    EXPECT_TRUE(owner.isEnabled());
    EXPECT_EQ(printer->current, u"Accounts Laser"_s);
    // The job's items were placed for the caller's orientation, which replaces the dialog's.
    EXPECT_EQ(chosen->Orientation(), Portrait);
    EXPECT_EQ(pagesOfDocuments(), (QList<int> { 2, 2 }));

    // Cancel prints nothing; the caller's orientation is taken.
    printer->documents.clear();
    dialogs.expect(u"frmPrint"_s, [](QDialog &dialog) {
        QTest::mouseClick(dialog.findChild<QAbstractButton *>(u"cmdCancel"_s), Qt::LeftButton);
    });
    PrintDoc(&owner, true, Portrait, chosen, nullptr);
    EXPECT_EQ(chosen->Orientation(), Portrait);
    EXPECT_TRUE(printer->documents.isEmpty());

    // A printer that cannot take the orientation the job was placed for prints nothing of it.
    printer->refusedOrientations = { Landscape };
    messages.information(u"The printer Accounts Laser cannot print landscape pages. Nothing was printed."_s);
    PrintDoc(&owner, false, Landscape, chosen, nullptr);
    EXPECT_TRUE(printer->documents.isEmpty());
}

// The owner in a child window of the main window, in front of another form: once printed,
// the control that had the keys has them again, its window still in front. Disabled while the
// pages went out, the owner had lost the focus, which the main window gives to the first form
// that takes it.
TEST_F(Printing, TheOwnerHasTheKeysAgainOnTheControlThatHadThem)
{
    QMainWindow main;
    auto *area = new QMdiArea;
    main.setCentralWidget(area);
    main.resize(800, 600);
    auto *other = new QLineEdit;
    area->addSubWindow(other)->show();
    auto *owner = new QWidget;
    auto *layout = new QVBoxLayout(owner);
    auto *first = new QLineEdit(owner);
    auto *typing = new QLineEdit(owner);
    layout->addWidget(first);
    layout->addWidget(typing);
    QMdiSubWindow *ownerWindow = area->addSubWindow(owner);
    ownerWindow->show();
    ASSERT_TRUE(test::showActive(main));
    area->setActiveSubWindow(ownerWindow);
    typing->setFocus();
    ASSERT_TRUE(
        test::waitFor(u"the box typed into to take the keys"_s, [typing] { return typing->hasFocus(); }));

    EXPECT_TRUE(PrintDoc(owner, false, Portrait, job(2), nullptr));
    EXPECT_EQ(pagesOfDocuments(), (QList<int> { 2 }));
    EXPECT_TRUE(test::queuedWorkRan());
    EXPECT_EQ(QApplication::focusWidget(), typing);
    EXPECT_EQ(area->activeSubWindow(), ownerWindow);
}

// A printer's document reaches the print system as one job named after the program, with
// the copies the printer makes; a queue that does not take it is said, and the print fails.
TEST(PrintSystem, ADocumentIsOneJobNamedAfterTheProgramAndARefusalIsSaid)
{
    test::MessageScript messages;
    const auto twoPages = [](PrintEngine &engine) {
        auto made = std::make_shared<clsPrint>(engine);
        made->Labels.Add(u"Page 1"_s, 10, 10, 100, 20, true);
        made->PageBreaks.Add();
        made->Labels.Add(u"Page 2"_s, 10, 10, 100, 20, true);
        made->setCopies(2);
        return made;
    };

    QTemporaryDir taking;
    auto port = std::make_unique<QtPrinterPort>(test::fakeLp(taking, 0));
    const QString printer = port->deviceName();
    PrintEngine engine(std::move(port));
    EXPECT_TRUE(PrintDoc(nullptr, false, Portrait, twoPages(engine), nullptr));
    QStringList expected = printer.isEmpty() ? QStringList {} : QStringList { u"-d"_s, printer };
    expected << u"-t"_s << u"Vantrel"_s << u"-n"_s << u"2"_s;
    EXPECT_EQ(QString::fromUtf8(test::fakeLpKept(taking, u"args"_s)), expected.join(u'\n') + u'\n');
    QTemporaryFile input;
    ASSERT_TRUE(input.open());
    input.write(test::fakeLpKept(taking, u"input"_s));
    input.close();
    EXPECT_EQ(fakes::PdfPrinter::pagesOf(input.fileName()), 2);

    // The command names itself by the path it was started with; the message by its name.
    QTemporaryDir refusing;
    const QString said = u": Destination is not accepting jobs."_s;
    PrintEngine refused(
        std::make_unique<QtPrinterPort>(test::fakeLp(refusing, 1, refusing.filePath(u"lp"_s) + said)));
    messages.expect(MessageKind::Error, u"486  "_s
                                            + (printer.isEmpty() ? u"The print system"_s : u"The printer "_s + printer)
                                            + u" did not take the document: lp"_s + said);
    EXPECT_FALSE(PrintDoc(nullptr, false, Portrait, twoPages(refused), nullptr));
}

TEST_F(Printing, AJobSavedAsPdfHasEveryPageAndIsItsOwnersAlone)
{
    auto three = job(3);
    const QString path = folder.filePath(u"ledger.pdf"_s);
    saveJobAsPdf(three, nullptr, path);
    EXPECT_EQ(fakes::PdfPrinter::pagesOf(path), 3);
    EXPECT_EQ(QFileInfo(path).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup), 0);
    EXPECT_THROW(saveJobAsPdf(three, nullptr, folder.filePath(u"no/such/folder/x.pdf"_s)), PrintError);
}

// The program's printer offers a PDF file beside the installed printers: the whole sheet is
// printable, the file's name is asked (in a dialog of the window printing) before printing,
// and the file is its owner's alone.
TEST(PrintingToAFile, ThePdfFileEntryAsksForTheFileAndWritesEveryPage)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QWidget owner;
    owner.show();
    PrintEngine engine(std::make_unique<QtPrinterPort>());
    auto job = std::make_shared<clsPrint>(engine);
    job->Labels.Add(u"Page 1"_s, 10, 10, 100, 20, true);
    job->PageBreaks.Add();
    job->Labels.Add(u"Page 2"_s, 10, 10, 100, 20, true);
    test::MessageScript messages;
    test::DialogScript dialogs;
    const auto chooseFile = [&folder, &owner](bool save) {
        return [&folder, &owner, save](QDialog &dialog) {
            auto &files = static_cast<QFileDialog &>(dialog);
            EXPECT_EQ(files.windowTitle(), u"Print to File"_s);
            EXPECT_EQ(files.parentWidget(), &owner);
            if (!save) {
                EXPECT_TRUE(files.selectedFiles().value(0).endsWith(u"/ledger.pdf"_s));
                dialog.reject();
                return;
            }
            files.setDirectory(folder.path());
            dialog.findChild<QLineEdit *>(u"fileNameEdit"_s)->setText(u"ledger"_s);
            dialog.accept();
        };
    };
    dialogs.expect(u"frmPrint"_s, [](QDialog &dialog) {
        auto *printers = dialog.findChild<QComboBox *>(u"cboPrinters"_s);
        ASSERT_GE(printers->findText(u"Print to File"_s), 0);
        printers->setCurrentIndex(printers->findText(QtPrinterPort::PdfFileEntry));
        QTest::mouseClick(dialog.findChild<QAbstractButton *>(u"cmdPrint"_s), Qt::LeftButton);
    });
    dialogs.expect(u"DlgPrintToFile"_s, chooseFile(true));
    PrintDoc(&owner, true, Portrait, job, nullptr);
    dialogs.verify();
    const QString path = folder.filePath(u"ledger.pdf"_s);
    EXPECT_EQ(fakes::PdfPrinter::pagesOf(path), 2);
    EXPECT_EQ(QFileInfo(path).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup), 0);
    EXPECT_DOUBLE_EQ(job->PrintableWidth(), job->Width());
    EXPECT_DOUBLE_EQ(job->PrintableHeight(), job->Height());

    // The file chosen last is offered again; giving up there prints nothing and says nothing.
    QFile::remove(path);
    dialogs.expect(u"frmPrint"_s, [](QDialog &dialog) {
        EXPECT_EQ(dialog.findChild<QComboBox *>(u"cboPrinters"_s)->currentText(), QtPrinterPort::PdfFileEntry);
        QTest::mouseClick(dialog.findChild<QAbstractButton *>(u"cmdPrint"_s), Qt::LeftButton);
    });
    dialogs.expect(u"DlgPrintToFile"_s, chooseFile(false));
    PrintDoc(&owner, true, Portrait, job, nullptr);
    dialogs.verify();
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
}

} // namespace
} // namespace vantrel::print
