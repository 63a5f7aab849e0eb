// Windows of the main window closed one after another on a real desk: each gives the keyboard
// back to the window the user was in before it, and the question that would then throw typed
// work away keeps it on Return. Where the keys go once a window closes is the window system's
// and the window manager's to decide, which the offscreen platform cannot show.
#include "core/kit/messagebox.h"
#include "reportwindow/forms/frmreportdisplay.h"
#include "reportwindow/forms/reportgrid.h"
#include "tests/desktop/deskfixture.h"
#include "tests/desktop/desktop.h"
#include "tests/support/guiwait.h"

#include <QtCore/QPointer>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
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
};

// A sales invoice in NEW with a typed line; a Trial Balance opened over it and a Day Book over
// that. Escape closes the Day Book and the keys are the Trial Balance's, not the invoice's (made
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

    const QPointer<FrmReportDisplay> trialBalance = trialBalanceOver(area, *invoiceWindow);
    ASSERT_TRUE(waitFor([&] { return holdsTheKeys(area, trialBalance); }));
    const QPointer<FrmReportDisplay> dayBook = trialBalanceOver(area, *invoiceWindow, u"Day Book"_s);
    ASSERT_TRUE(waitFor([&] { return holdsTheKeys(area, dayBook); }));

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

VANTREL_ON_BOTH_ENGINES(WindowStackOnTheDesk);

} // namespace
} // namespace vantrel::test
