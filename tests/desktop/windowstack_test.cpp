// Windows of the main window closed one after another on a real desk: each gives the keyboard
// back to the window the user was in before it, and the question that would then throw typed
// work away keeps it on Return. Where the keys go once a window closes is the window system's
// and the window manager's to decide, which the offscreen platform cannot show.
#include "core/forms/childwindows.h"
#include "core/kit/messagebox.h"
#include "reportwindow/forms/frmreportdisplay.h"
#include "reportwindow/forms/reportgrid.h"
#include "tests/desktop/deskfixture.h"
#include "tests/desktop/desktop.h"
#include "tests/support/guiwait.h"
#include "tests/support/reportover.h"

#include <QtCore/QPointer>
#include <QtCore/QProcess>
#include <QtCore/QScopeGuard>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QMessageBox>

using namespace Qt::StringLiterals;

namespace vantrel::test {
namespace {

class WindowStackOnTheDesk : public DesktopFocusTest
{
protected:
    // Whether `form` is the area's active window, its control has Qt's focus and the X server
    // sends it the keys.
    static bool holdsTheKeys(QMdiArea &area, const QWidget *form)
    {
        return form && area.activeSubWindow() && area.activeSubWindow()->widget() == form
            && form->isAncestorOf(QApplication::focusWidget()) && keysGoTo(*form);
    }

    // A sales invoice in a child window of `area` typed up to a line's quantity, the stock
    // check warning.
    QMdiSubWindow *invoiceUpToQuantityIn(QMdiArea &area)
    {
        company->execute(u"UPDATE SystemControl SET StockWarn = 'W'"_s);
        QMdiSubWindow *invoiceWindow = invoiceInChildWindow(area);
        EXPECT_TRUE(waitFor([&] { return shown->isActiveWindow(); }));
        typeInvoiceUpToQuantity();
        return invoiceWindow;
    }

    // A quantity beyond the stock typed, and "Stock Is Not Available. Do You Want to Continue ?"
    // answered by Return in the real box; the desk has settled after the box.
    void answerTheStockQuestionByReturn()
    {
        WindowMessages real;
        ScopedMessageService boxes(&real);
        BoxAnswers answers(u"Return"_s);
        ASSERT_TRUE(typeText(u"3"_s));
        ASSERT_TRUE(pressKeys({ u"Return"_s }));
        EXPECT_TRUE(waitFor([&] { return answers.texts.size() == 1 && !QApplication::activeModalWidget(); }));
        answers.stop();
        EXPECT_EQ(answers.texts, QStringList { u"Stock Is Not Available. Do You Want to Continue ?"_s });
        // A busy desk takes the keys from the program for a moment as the box closes.
        EXPECT_TRUE(everythingTypedArrived());
    }
};

// A sales invoice in NEW with a typed line; a Trial Balance opened over it and a Day Book over
// that (and a Ledger over that, closed by Ctrl+F4). Escape closes the Day Book and the keys are the Trial Balance's, not the invoice's (made
// first); Escape again closes the Trial Balance and the keys are the invoice's, which asked
// nothing. Its own Escape asks "Do You Want To Close Without Saving ?" in a real box whose
// default is No: Return keeps the invoice, its line and the keyboard.
TEST_P(WindowStackOnTheDesk, EscapeGoesBackDownTheWindowsAndReturnKeepsTheInvoice)
{
    ChildWindows desk;
    ASSERT_TRUE(desk.ready());
    auto &area = *qobject_cast<QMdiArea *>(desk.window().centralWidget());
    QMdiSubWindow *invoiceWindow = typedInvoiceIn(area);
    ASSERT_FALSE(HasFailure());
    const QPointer<TradingDocumentForm> invoice = shown;

    const QPointer<FrmReportDisplay> trialBalance = reportOver(area, *invoiceWindow);
    ASSERT_TRUE(waitFor([&] { return holdsTheKeys(area, trialBalance); }));
    const QPointer<FrmReportDisplay> dayBook = reportOver(area, *invoiceWindow, u"Day Book"_s);
    ASSERT_TRUE(waitFor([&] { return holdsTheKeys(area, dayBook); }));
    // Ctrl+F4 closes a report's window as it closes a form's: the window's own menu offers
    // only the desk's Close key, Ctrl+W.
    const QPointer<FrmReportDisplay> ledger = reportOver(area, *invoiceWindow, u"Ledger"_s);
    ASSERT_TRUE(waitFor([&] { return holdsTheKeys(area, ledger); }));
    ASSERT_TRUE(pressKeys({ u"ctrl+F4"_s }));
    EXPECT_TRUE(waitFor([&] { return !ledger && holdsTheKeys(area, dayBook); }))
        << "Ctrl+F4 left the Ledger open, or the keys are not the Day Book's";

    WindowMessages real;
    ScopedMessageService boxes(&real);
    BoxAnswers answers(u"Return"_s);
    ASSERT_TRUE(pressKeys({ u"Escape"_s }));
    EXPECT_TRUE(waitFor([&] { return !dayBook && holdsTheKeys(area, trialBalance); }))
        << "the Day Book closed, the keys are not the Trial Balance's; the focus on "
        << describe(QApplication::focusWidget()).toStdString();
    ASSERT_TRUE(trialBalance);
    EXPECT_TRUE(trialBalance->grid()->hasFocus());

    ASSERT_TRUE(pressKeys({ u"Escape"_s }));
    EXPECT_TRUE(waitFor([&] { return !trialBalance && holdsTheKeys(area, invoice); }))
        << "the Trial Balance closed, the keys are not the invoice's; the focus on "
        << describe(QApplication::focusWidget()).toStdString();
    EXPECT_TRUE(everythingTypedArrived()) << "a question would have come by now";
    EXPECT_EQ(answers.texts, QStringList());

    ASSERT_TRUE(pressKeys({ u"Escape"_s }));
    EXPECT_TRUE(waitFor([&] { return answers.texts.size() == 1 && !QApplication::activeModalWidget(); }));
    EXPECT_TRUE(everythingTypedArrived()) << "a second question would have come by now";
    answers.stop();
    EXPECT_EQ(answers.texts, QStringList { u"Do You Want To Close Without Saving ?"_s });
    EXPECT_EQ(answers.defaults, QList { QMessageBox::No });
    ASSERT_TRUE(invoice) << "Return closed the invoice";
    EXPECT_TRUE(invoice->isVisible()) << "Return closed the invoice";
    EXPECT_TRUE(waitFor([&] { return holdsTheKeys(area, invoice); }));
    EXPECT_EQ(invoice->tag(), u"NEW"_s);
    EXPECT_EQ(invoice->cell(1, 1), u"Product One"_s);
}

// A sales invoice typed up to a line's quantity, a Day Book opened over it, and the invoice
// brought forward through the Window menu by its keys. A quantity beyond the stock typed and
// "Stock Is Not Available. Do You Want to Continue ?" answered by Return in the real box: the
// invoice stays in front and the rate typed next is its line's. The Day Book came forward and
// took the keys.
TEST_P(WindowStackOnTheDesk, AQuestionAnsweredGivesTheKeysBackToTheInvoiceBroughtForward)
{
    ChildWindows desk;
    ASSERT_TRUE(desk.ready());
    auto &area = *qobject_cast<QMdiArea *>(desk.window().centralWidget());
    QMdiSubWindow *invoiceWindow = invoiceUpToQuantityIn(area);
    ASSERT_FALSE(HasFailure());
    const QPointer<TradingDocumentForm> invoice = shown;

    const QPointer<FrmReportDisplay> dayBook = reportOver(area, *invoiceWindow, u"Day Book"_s);
    ASSERT_TRUE(waitFor([&] { return holdsTheKeys(area, dayBook); }));
    QMenu *windows = desk.window().menuBar()->addMenu(u"&Window"_s);
    windows->addAction(u"&1 Sales Invoice"_s, [&] { area.setActiveSubWindow(invoiceWindow); });
    ASSERT_TRUE(pressKeys({ u"alt+w"_s }));
    ASSERT_TRUE(waitFor([&] { return windows->isVisible(); }));
    ASSERT_TRUE(pressKeys({ u"1"_s }));
    ASSERT_TRUE(waitFor([&] { return holdsTheKeys(area, invoice) && focusedName() == u"TxtGrdQty"_s; }))
        << "the invoice did not come forward";

    ASSERT_NO_FATAL_FAILURE(answerTheStockQuestionByReturn());
    EXPECT_TRUE(waitFor([&] { return holdsTheKeys(area, invoice) && focusedName() == u"TxtGrdRate"_s; }))
        << "the keys are not in the invoice's rate; the focus on " << describe(QApplication::focusWidget()).toStdString();
    ASSERT_TRUE(typeText(u"12.5"_s));
    EXPECT_TRUE(everythingTypedArrived());
    ASSERT_TRUE(invoice);
    EXPECT_EQ(box("TxtGrdRate")->text(), u"12.5"_s)
        << "the focus on " << describe(QApplication::focusWidget()).toStdString() << ", "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : std::string())
        << ", in front " << (area.activeSubWindow() ? area.activeSubWindow()->windowTitle().toStdString() : "none");
}

// The invoice laid down as an icon with its remarks typed, and picked from the Window menu: it
// comes back with the keys in the remarks, and what is typed next goes on after
// what was typed there instead of replacing it (the area gives the box its focus back as if it
// were visited afresh, which selects its text).
TEST_P(WindowStackOnTheDesk, AWindowBroughtBackFromAnIconTypesOnAfterItsText)
{
    ChildWindows desk;
    ASSERT_TRUE(desk.ready());
    auto &area = *qobject_cast<QMdiArea *>(desk.window().centralWidget());
    QMdiSubWindow *invoiceWindow = invoiceUpToQuantityIn(area);
    ASSERT_FALSE(HasFailure());
    const QPointer<TradingDocumentForm> invoice = shown;
    ASSERT_TRUE(waitFor([&] { return holdsTheKeys(area, invoice) && focusedName() == u"TxtGrdQty"_s; }));
    box("TxtRemarks")->setFocus();
    ASSERT_TRUE(waitFor([&] { return focusedName() == u"TxtRemarks"_s; }));
    ASSERT_TRUE(typeText(u"left"_s));
    ASSERT_TRUE(waitFor([&] { return box("TxtRemarks")->text() == u"left"_s; }));

    invoiceWindow->showMinimized();
    ASSERT_TRUE(waitFor([&] { return invoiceWindow->isMinimized(); }));
    QMenu *windows = desk.window().menuBar()->addMenu(u"&Window"_s);
    windows->addAction(u"&1 Sales Invoice"_s, [&] { ChildWindowWays::bringForward(*invoiceWindow); });
    ASSERT_TRUE(pressKeys({ u"alt+w"_s }));
    ASSERT_TRUE(waitFor([&] { return windows->isVisible(); }));
    ASSERT_TRUE(pressKeys({ u"1"_s }));
    ASSERT_TRUE(waitFor([&] { return holdsTheKeys(area, invoice) && focusedName() == u"TxtRemarks"_s; }))
        << "the invoice did not come back with the keys in its remarks";
    ASSERT_TRUE(typeText(u"more"_s));
    EXPECT_TRUE(everythingTypedArrived());
    ASSERT_TRUE(invoice);
    EXPECT_EQ(box("TxtRemarks")->text(), u"leftmore"_s);
}

// A question answered with a Day Book open beside the invoice: the invoice keeps the keys. The
// user then goes to another program and comes back by clicking the Day Book: the Day Book comes
// forward and holds the keys, and the invoice that asked the question never takes them back.
TEST_P(WindowStackOnTheDesk, AWindowClickedOnTheWayBackFromAnotherProgramKeepsTheKeys)
{
    ChildWindows desk;
    ASSERT_TRUE(desk.ready());
    auto &area = *qobject_cast<QMdiArea *>(desk.window().centralWidget());
    QMdiSubWindow *invoiceWindow = invoiceUpToQuantityIn(area);
    ASSERT_FALSE(HasFailure());
    const QPointer<TradingDocumentForm> invoice = shown;
    // The invoice at the left two thirds of the area, the Day Book at its right half: a strip
    // of the Day Book shows beside the invoice.
    const QRect room = area.viewport()->rect();
    invoiceWindow->setGeometry(QRect(room.topLeft(), QSize(room.width() * 2 / 3, room.height())));
    const QPointer<FrmReportDisplay> dayBook = reportOver(area, *invoiceWindow, u"Day Book"_s);
    auto *dayBookWindow = qobject_cast<QMdiSubWindow *>(dayBook->parentWidget());
    dayBookWindow->setGeometry(QRect(QPoint(room.width() / 2, 0), QSize(room.width() / 2, room.height())));
    ASSERT_TRUE(waitFor([&] { return holdsTheKeys(area, dayBook); }));
    area.setActiveSubWindow(invoiceWindow);
    ASSERT_TRUE(waitFor([&] { return holdsTheKeys(area, invoice) && focusedName() == u"TxtGrdQty"_s; }));

    ASSERT_NO_FATAL_FAILURE(answerTheStockQuestionByReturn());
    ASSERT_TRUE(waitFor([&] { return holdsTheKeys(area, invoice) && focusedName() == u"TxtGrdRate"_s; }));

    // Another program takes the keyboard.
    QProcess other;
    other.start(u"xmessage"_s, { u"-geometry"_s, u"+0+0"_s, u"another program"_s });
    ASSERT_TRUE(other.waitForStarted(20000));
    const auto otherGone = qScopeGuard([&] {
        other.kill();
        other.waitForFinished(20000);
    });
    ASSERT_TRUE(waitFor([] { return QApplication::activeWindow() == nullptr; })) << "the other program never took the keyboard";

    // Back by a click on the strip of the Day Book.
    const QRect strip = dayBookWindow->geometry().intersected(QRect(invoiceWindow->geometry().topRight() + QPoint(1, 0), room.bottomRight()));
    ASSERT_FALSE(strip.isEmpty());
    ASSERT_TRUE(clickAt(area.viewport()->mapToGlobal(strip.center())));
    EXPECT_TRUE(waitFor([&] { return holdsTheKeys(area, dayBook); }))
        << "in front " << (area.activeSubWindow() ? area.activeSubWindow()->windowTitle().toStdString() : "none");
    EXPECT_TRUE(everythingTypedArrived());
    ASSERT_TRUE(test::queuedWorkRan());
    EXPECT_TRUE(holdsTheKeys(area, dayBook))
        << "in front " << (area.activeSubWindow() ? area.activeSubWindow()->windowTitle().toStdString() : "none")
        << ", the focus on " << describe(QApplication::focusWidget()).toStdString();
}

VANTREL_ON_BOTH_ENGINES(WindowStackOnTheDesk);

} // namespace
} // namespace vantrel::test
