// The preview window: paging by buttons and keys, "goto", zoom and scroll keys, information,
// print from the preview, and the report grid's preview.
#include "core/kit/frmanimatedlogo.h"
#include "reportwindow/printengine/forms/frmpreview.h"
#include "reportwindow/printengine/forms/printdoc.h"
#include "reportwindow/printengine/printerror.h"
#include "tests/reportwindow/gridprintout.h"
#include "tests/reportwindow/printengine/pdfprinter.h"
#include "tests/support/dialogscript.h"
#include "tests/support/eventwait.h"
#include "tests/support/guiwait.h"
#include "tests/support/messagescript.h"
#include "tests/support/printers.h"

#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollBar>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vantrel::print {
namespace {

// Shows previews of small jobs and drives them by keys, mouse and buttons. What is printed from
// them ends up as PDF files in a temporary folder, where the tests can count documents and pages.
class Preview : public ::testing::Test
{
protected:
    // The engine takes ownership of the printer and the plain pointer is kept to look at it, so it
    // must not be deleted here. The initialisers rely on the order of the members: the folder's
    // path goes into the printer and the printer into the engine.
    Preview()
        : printer(new fakes::PdfPrinter(folder.path()))
        , engine(std::unique_ptr<PrinterPort>(printer))
    {
        owner.show();
    }
    // The window goes first, while the engine and the owner still exist. If it has already deleted
    // itself the pointer is null, and deleting null does nothing.
    ~Preview() override { delete preview.data(); }

    // Previews a job of `pages` pages, with a table on the first when asked.
    frmPreview *show(int pages, bool withTable = false)
    {
        auto job = std::make_shared<clsPrint>(engine);
        std::shared_ptr<clsTableAttributes> table;
        if (withTable) {
            // One title row and one body row, enough for a single block on page 1.
            table = job->Tables.Add({ { u"No."_s, QString(), QString() }, { u"1"_s, QString(), QString() } }, 0, 0, 2,
                                    1, true);
            table->TitleRows = 1;
            table->TitleRowHeight = { 6 };
            table->RowsPerPage = 31;
            table->Columns.Add(20, 0, 0);
            table->Columns.Add(0, 0, 0);
        }
        for (int p = 1; p <= pages; ++p) {
            // With a table the first label gets a break too, so the table has a page to itself and
            // the job has pages + 1 pages: show(2, true) makes 3.
            if (p > 1 || withTable)
                job->PageBreaks.Add();
            job->Labels.Add(u"Page "_s + QString::number(p), 10, 10, 100, 20, true);
        }
        preview = PreviewDoc(&owner, false, job, table);
        // Lets the window's pending events run, so that its size, bars and page are settled before
        // a test reads them.
        QApplication::processEvents();
        return preview;
    }
    // The toolbar's actions are found by object name; a name that does not exist gives null.
    QAction *button(const char *key) const { return preview->findChild<QAction *>(QString::fromLatin1(key)); }
    QLineEdit *gotoBox() const { return preview->findChild<QLineEdit *>(u"txtGoto"_s); }
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Keys go to the goto box, a child of the preview, so a test that uses them also shows
        // that the box lets the preview's own keys through.
        QTest::keyClick(gotoBox(), Qt::Key(key), modifiers);
    }
    void gotoPage(const QString &text)
    {
        // Replaces whatever the box holds, then presses Return as a user would.
        gotoBox()->setText(text);
        QTest::keyClick(gotoBox(), Qt::Key_Return);
    }

    // Declared first and so destroyed last: the engine and its printer are gone before the folder
    // is removed.
    QTemporaryDir folder;
    fakes::PdfPrinter *printer;
    PrintEngine engine;
    QWidget owner;
    // Becomes null when the window is deleted, which may happen on closing; tests that close it
    // check for null first.
    QPointer<frmPreview> preview;
    test::MessageScript messages;
};

TEST_F(Preview, PagesAreTurnedByTheButtonsAndTheKeys)
{
    show(4);
    EXPECT_EQ(preview->windowTitle(), u"Print Preview"_s);
    EXPECT_EQ(preview->pageCount(), 4);
    EXPECT_EQ(preview->currentPage(), 1);
    EXPECT_FALSE(button("first")->isEnabled());
    EXPECT_FALSE(button("previous")->isEnabled());
    EXPECT_TRUE(button("last")->isEnabled());
    EXPECT_EQ(preview->findChild<QLineEdit *>(u"txtStatus"_s)->text(), u"1 / 4"_s);

    key(Qt::Key_PageDown);
    EXPECT_EQ(preview->currentPage(), 2);
    // Ctrl turns the step into a jump: Page Down to the last page, Page Up to the first.
    key(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(preview->currentPage(), 4);
    EXPECT_FALSE(button("next")->isEnabled());
    // Already on the last page: the key must neither go past it nor wrap round to page 1.
    key(Qt::Key_PageDown);
    EXPECT_EQ(preview->currentPage(), 4);
    key(Qt::Key_PageUp);
    EXPECT_EQ(preview->currentPage(), 3);
    key(Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(preview->currentPage(), 1);
    button("last")->trigger();
    EXPECT_EQ(preview->currentPage(), 4);
    EXPECT_EQ(preview->findChild<QLineEdit *>(u"txtStatus"_s)->text(), u"4 / 4"_s);
}

TEST_F(Preview, GotoTakesAPageOfTheJobAndRefusesOthers)
{
    show(4);
    gotoPage(u"3"_s);
    EXPECT_EQ(preview->currentPage(), 3);
    // The number stays selected, so the next one typed replaces it.
    EXPECT_TRUE(gotoBox()->hasSelectedText());
    // A message is announced to the script before the action that brings it up. 0 lies below the
    // range and 9 above it, and after both the preview is still on page 3.
    messages.information(u"Enter number between 1 and 4."_s);
    gotoPage(u"0"_s);
    messages.information(u"Enter number between 1 and 4."_s);
    gotoPage(u"9"_s);
    EXPECT_EQ(preview->currentPage(), 3);
}

TEST_F(Preview, ASinglePageHasNothingToTurnTo)
{
    show(1);
    for (const char *key : { "first", "previous", "next", "last" })
        EXPECT_FALSE(button(key)->isEnabled()) << key;
    // The buttons being disabled proves nothing about the keys, so these are tried on their own.
    key(Qt::Key_PageDown);
    key(Qt::Key_PageUp);
    gotoPage(u"5"_s); // no message with one page
    EXPECT_EQ(preview->currentPage(), 1);
}

TEST_F(Preview, ZoomsAndScrollsFromTheKeyboard)
{
    show(2);
    auto *zoom = preview->findChild<QComboBox *>(u"cboZoom"_s);
    auto *vertical = preview->findChild<QScrollBar *>(u"VS"_s);
    // Shown at the page's width, the sheet's top near the window's top.
    EXPECT_EQ(zoom->currentText(), u"page width"_s);
    // The steps below need a bar that can move, so the test stops here if it cannot.
    ASSERT_TRUE(vertical->isEnabled());
    EXPECT_EQ(vertical->value(), 17);
    // A plain arrow moves the bar by 4, from 17 to 21, and with Ctrl by 1, from 21 back to 20.
    key(Qt::Key_Down);
    EXPECT_EQ(vertical->value(), 21);
    key(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(vertical->value(), 20);
    key(Qt::Key_End);
    EXPECT_EQ(vertical->value(), 100);

    // Ctrl with a digit of the keypad picks a zoom: 1 gives 100%, 3 gives 50% and 6 the whole
    // page.
    key(Qt::Key_1, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(zoom->currentText(), u"100%"_s);
    EXPECT_DOUBLE_EQ(preview->zoom(), 1);
    const QSize full = preview->pageImage().size();
    key(Qt::Key_3, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_DOUBLE_EQ(preview->zoom(), 0.5);
    // One pixel of tolerance, because half of an odd width is rounded: 795 / 2 is 397 here, while
    // the drawn image may be 398 wide.
    EXPECT_NEAR(preview->pageImage().width(), full.width() / 2, 1);
    // The whole sheet fits: neither bar has anything to scroll, and the sheet shows whole.
    key(Qt::Key_6, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(zoom->currentText(), u"all page"_s);
    EXPECT_FALSE(vertical->isEnabled());
    EXPECT_FALSE(preview->findChild<QScrollBar *>(u"HS"_s)->isEnabled());
    const QWidget *sheet = preview->findChild<QWidget *>(u"picPage"_s);
    EXPECT_EQ(sheet->pos(), QPoint(0, 0));
    EXPECT_LE(sheet->height(), sheet->parentWidget()->height());
    // The zoom list itself takes no plain keys.
    zoom->setFocus();
    // A Qt combo box would by itself step to the entry above on this key, and the zoom would
    // change unasked.
    QTest::keyClick(zoom, Qt::Key_Up);
    EXPECT_EQ(zoom->currentText(), u"all page"_s);
}

// Esc closes the preview whichever of its controls has the focus; with Ctrl it does not.
TEST_F(Preview, EscClosesThePreview)
{
    const struct
    {
        const char *focus;
        Qt::KeyboardModifiers modifiers;
        bool closes;
    } cases[] = {
        { "txtGoto", Qt::NoModifier, true },
        { "cboZoom", Qt::NoModifier, true },
        { "txtGoto", Qt::ControlModifier, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.focus);
        // Each case needs a window of its own, as the one before may have closed.
        show(2);
        auto *focus = preview->findChild<QWidget *>(QString::fromLatin1(c.focus));
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, Qt::Key_Escape, c.modifiers);
        QApplication::processEvents();
        // Closing may delete the window or just hide it, and both count. The null check comes
        // first, since a deleted window cannot be asked whether it is visible.
        EXPECT_EQ(preview.isNull() || !preview->isVisible(), c.closes);
        // Removes the window that Ctrl+Esc left open; the QPointer turns null, so the fixture's
        // destructor does not delete it again.
        delete preview.data();
    }
}

TEST_F(Preview, TheMouseDragsThePageAlongTheBarsThatScroll)
{
    show(1);
    auto *page = preview->findChild<QWidget *>(u"picPage"_s);
    auto *vertical = preview->findChild<QScrollBar *>(u"VS"_s);
    const int before = vertical->value();
    const QPoint top = page->pos();
    // At page width the sheet fits across but not down, so the drag from (40, 60) to (90, 20) may
    // use its 40 pixels upwards but not its 50 to the right.
    QTest::mousePress(page, Qt::LeftButton, Qt::NoModifier, QPoint(40, 60));
    EXPECT_EQ(page->cursor().shape(), Qt::SizeVerCursor); // only the vertical bar scrolls
    QTest::mouseMove(page, QPoint(90, 20));
    QTest::mouseRelease(page, Qt::LeftButton, Qt::NoModifier, QPoint(90, 20));
    EXPECT_EQ(page->cursor().shape(), Qt::OpenHandCursor);
    // Up by 40 pixels, not across; the bar follows.
    EXPECT_EQ(page->pos(), top - QPoint(0, 40));
    EXPECT_GT(vertical->value(), before);
}

TEST_F(Preview, InfoTellsThePagesFormat)
{
    show(1);
    auto *zoom = preview->findChild<QComboBox *>(u"cboZoom"_s);
    zoom->setCurrentIndex(3); // 25 %: the logo turns while the box is up
    bool logoTurned = false;
    struct Watch final : MessageService
    {
        bool *turned;
        Answer show(MessageKind, const QString &, Answer) override
        {
            *turned = animatedLogo() && animatedLogo()->running();
            return Answer::Ok;
        }
    };
    {
        test::MessageScript script;
        // The printable area is the sheet less the fake printer's margins of 5 mm on each side:
        // 210 - 10 = 200 and 297 - 10 = 287.
        script.information(u"Orientation:  Portrait\nPage format:  A4\nSize:  210.0 x 297.0 mm\n"
                           u"Printable area:  200.0 x 287.0 mm\nZoom:  25%"_s);
        QTest::keyClick(gotoBox(), Qt::Key_I, Qt::ControlModifier);
    }
    // Declared outside the inner block, so that it outlives its time as the installed message
    // service.
    Watch watch;
    watch.turned = &logoTurned;
    {
        const ScopedMessageService installed(&watch);
        button("info")->trigger();
    }
    EXPECT_TRUE(logoTurned);
    // The logo belongs to the box: once the message is answered it has to be gone, not merely
    // stopped.
    EXPECT_EQ(animatedLogo(), nullptr);
}

TEST_F(Preview, PrintOpensTheDialogAndThePreviewCloses)
{
    show(2, true);
    test::DialogScript dialogs;
    // Set up before the key is pressed, because the dialog opens and is answered while that key is
    // being handled.
    dialogs.expect(u"frmPrint"_s, [](QDialog &dialog) {
        QTest::mouseClick(dialog.findChild<QAbstractButton *>(u"cmdPrint"_s), Qt::LeftButton);
    });
    QTest::keyClick(gotoBox(), Qt::Key_P, Qt::ControlModifier);
    dialogs.verify();
    // The preview may close a little after the key press returns, so the test waits for it instead
    // of looking once.
    EXPECT_TRUE(
        test::waitFor(u"the preview to close"_s, [&] { return preview.isNull() || !preview->isVisible(); }));
    ASSERT_EQ(printer->documents.size(), 1);
    // The table's page and the two label pages.
    EXPECT_EQ(fakes::PdfPrinter::pagesOf(printer->documents.first()), 3);
}

TEST_F(Preview, AJobWithoutATablePreviewsAndPrints)
{
    show(2);
    test::DialogScript dialogs;
    dialogs.expect(u"frmPrint"_s, [](QDialog &dialog) {
        QTest::mouseClick(dialog.findChild<QAbstractButton *>(u"cmdPrint"_s), Qt::LeftButton);
    });
    // Uses the toolbar button where the test above uses Ctrl+P, so both ways to the dialog are
    // covered. No table attributes are bound here, and the document has just the two label pages.
    button("print")->trigger();
    ASSERT_EQ(printer->documents.size(), 1);
    EXPECT_EQ(fakes::PdfPrinter::pagesOf(printer->documents.first()), 2);
}

TEST_F(Preview, AnEmptyJobLeavesNoWindow)
{
    auto empty = std::make_shared<clsPrint>(engine);
    // Counted beforehand, to notice a window left behind without an owner; the search among the
    // owner's children would miss that one.
    const int windows = int(QApplication::topLevelWidgets().size());
    try {
        PreviewDoc(&owner, true, empty, nullptr);
        FAIL() << "no error";
    } catch (const PrintError &error) {
        EXPECT_EQ(error.number(), 18);
    }
    QApplication::processEvents();
    EXPECT_EQ(owner.findChildren<frmPreview *>().size(), 0);
    // At most, not exactly, as many: windows from earlier work may disappear while the events are
    // processed.
    EXPECT_LE(int(QApplication::topLevelWidgets().size()), windows);
}

TEST_F(Preview, TheReportGridPreviewsMaximisedThroughTheEngine)
{
    // The report window's printout of 70 rows: 45 and 25 on two pages.
    const report::ReportTable grid = test::ledgerTable(1, 70);
    // The job is built inside the callback and comes back with null table attributes, so the
    // grid's printout has to preview without them.
    preview = ShowPreviewMaximised(&owner, [&] {
        return GridJob { test::gridPrintout(engine, grid, GridTitles { u"Himal Traders"_s, {}, u"Ledger"_s, {}, {} }),
                         nullptr };
    });
    ASSERT_NE(preview, nullptr);
    QApplication::processEvents();
    EXPECT_TRUE(preview->isMaximized());
    EXPECT_EQ(preview->pageCount(), 2);
    // The pages are in the fixture's own engine, the one the printout was made with.
    EXPECT_EQ(engine.PageList.size(), 2);
    // The page is drawn: the sheet is not blank.
    const QImage page = preview->pageImage();
    ASSERT_FALSE(page.isNull());
    int dark = 0;
    // Looks at every second pixel both ways, a quarter of the sheet, to save time. More than 500
    // dark samples can hardly come from a few stray marks; they mean that text or lines were
    // drawn.
    for (int y = 0; y < page.height(); y += 2) {
        for (int x = 0; x < page.width(); x += 2)
            dark += qGray(page.pixel(x, y)) < 128 ? 1 : 0;
    }
    EXPECT_GT(dark, 500);
}

} // namespace
} // namespace vantrel::print
