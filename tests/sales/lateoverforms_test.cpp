// The window of late messages over the form the user is in: the refusals of the last bills
// come in while the next one is typed, on a main window that fills a small screen, is made
// smaller or is moved, and they never stand over the command buttons the user is to press.
#include "core/kit/latemessages.h"
#include "core/kit/messagebox.h"
#include "tests/sales/tradingformtest.h"
#include "tests/support/eventwait.h"
#include "tests/support/guiwait.h"

#include <QtCore/QDebug>
#include <QtGui/QScreen>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QStatusBar>

using namespace vantrel;
using namespace Qt::StringLiterals;

namespace vantrel::test {
namespace {

class LateOverFormsTest : public TradingFormTest
{
protected:
    // The program's main window, with its menu, status bar and area of child windows.
    void makeMainWindow(const QRect &geometry)
    {
        main = std::make_unique<QMainWindow>();
        main->setObjectName(u"MDIForm1"_s);
        main->menuBar()->addMenu(u"&File"_s);
        main->statusBar()->showMessage(u"Ready"_s);
        area = new QMdiArea;
        main->setCentralWidget(area);
        main->setGeometry(geometry);
        ASSERT_TRUE(showActive(*main));
    }

    // A sales invoice opened as the program opens a form: a child window of its own size.
    void openInvoice()
    {
        auto *invoice = new TradingDocumentForm(tradingKind(u"SB"_s), *company);
        invoice->setTermDialog(&terms);
        shown = invoice;
        QMdiSubWindow *child = area->addSubWindow(invoice);
        child->show();
        area->setActiveSubWindow(child);
        ASSERT_TRUE(waitFor(u"the invoice to be the current child window"_s,
                            [&] { return area->currentSubWindow() == child && invoice->isVisible(); }));
        ASSERT_TRUE(queuedWorkRan());
    }

    static void showRefusal(int number)
    {
        showLateMessage(
            MessageKind::Error,
            u"Sales Invoice SB%1 is saved, but the IRD has not accepted it: Fail : 100 API credentials "
            "do not match\n\nIt waits in the IRD list; send it again with \"Post Pending\" there."_s.arg(
                number));
    }

    static LateMessagesWindow *lateWindow()
    {
        auto *window = topLevelWindow<LateMessagesWindow>("FrmLateMessages");
        return window && window->isVisible() ? window : nullptr;
    }

    // Where the late window stands now, and what is wrong with that: it stands over one of the
    // invoice's Ok and Cancel, or out of the main window's part of the screen.
    QString wrongPlace() const
    {
        const LateMessagesWindow *late = lateWindow();
        if (!late)
            return u"no late window shown"_s;
        const QRect at = late->frameGeometry();
        const QRect desk = main->frameGeometry().intersected(main->screen()->availableGeometry());
        QStringList wrong;
        for (const char *name : { "Cmdok", "CmdCancel" }) {
            // The part of it in sight, in the main window's area of child windows.
            const QAbstractButton *button = this->button(name);
            const QWidget *view = area->viewport();
            const QRect onScreen = QRect(button->mapToGlobal(QPoint()), button->size())
                                       .intersected(QRect(view->mapToGlobal(QPoint()), view->size()));
            if (at.intersects(onScreen))
                wrong << u"over %1 at %2"_s.arg(QLatin1String(name),
                                                QString::fromStdString(test::shown(onScreen)));
        }
        if (!desk.contains(at))
            wrong << u"out of the main window's %1"_s.arg(QString::fromStdString(test::shown(desk)));
        return wrong.isEmpty()
            ? QString()
            : u"at %1: %2"_s.arg(QString::fromStdString(test::shown(at)), wrong.join(u", "_s));
    }

    void TearDown() override
    {
        main.reset();
        TradingFormTest::TearDown();
    }

    std::unique_ptr<QMainWindow> main;
    QMdiArea *area = nullptr;
};

// A main window 600 high, as on the smallest screens the program is used on, where the invoice
// reaches down into its lower half; one filling the screen, and one smaller and moved. An
// invoice open in it and refusal after refusal coming: the late window stays in the main
// window and off the invoice's Ok and Cancel.
TEST_P(LateOverFormsTest, TheRefusalsStandClearOfTheInvoicesOkAndCancel)
{
    WindowMessages onTheDesk;
    ScopedMessageService installed(&onTheDesk);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect mainWindows[] = {
        QRect(screen.topLeft(), QSize(screen.width(), 600)),
        screen,
        QRect(screen.topLeft() + QPoint(40, 30), screen.size() * 9 / 10),
    };
    for (const QRect &geometry : mainWindows) {
        SCOPED_TRACE(test::shown(geometry));
        makeMainWindow(geometry);
        openInvoice();
        for (int n = 1; n <= 5; ++n) {
            SCOPED_TRACE(n);
            showRefusal(n);
            ASSERT_TRUE(queuedWorkRan());
            ASSERT_NE(lateWindow(), nullptr);
            ASSERT_EQ(lateWindow()->texts().size(), n);
            EXPECT_EQ(wrongPlace(), QString());
        }
        main.reset();
    }
}

// Refusals up, the main window is made smaller, moved, made to fill the screen again and
// smaller once more: after each the late window stands in the main window again, in its lower
// half, off the invoice's Ok and Cancel.
TEST_P(LateOverFormsTest, TheRefusalsFollowTheMainWindow)
{
    WindowMessages onTheDesk;
    ScopedMessageService installed(&onTheDesk);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    makeMainWindow(screen);
    openInvoice();
    for (int n = 1; n <= 3; ++n)
        showRefusal(n);
    ASSERT_TRUE(queuedWorkRan());
    ASSERT_EQ(wrongPlace(), QString());

    const QRect geometries[] = {
        QRect(screen.topLeft(), screen.size() * 3 / 4),
        QRect(screen.topLeft() + QPoint(screen.width() / 5, screen.height() / 6), screen.size() * 3 / 4),
        screen,
        QRect(screen.topLeft() + QPoint(10, 10), QSize(screen.width() * 2 / 3, screen.height() * 4 / 5)),
    };
    for (const QRect &geometry : geometries) {
        SCOPED_TRACE(test::shown(geometry));
        main->setGeometry(geometry);
        EXPECT_TRUE(waitFor(u"the late window placed again"_s, [&] {
            const LateMessagesWindow *late = lateWindow();
            const QRect desk = main->frameGeometry().intersected(main->screen()->availableGeometry());
            return late && wrongPlace().isEmpty()
                && late->frameGeometry().top() >= desk.top() + desk.height() / 2;
        })) << wrongPlace().toStdString();
    }
}

// The refusals came while the user was in a child window with no command buttons, and the late
// window stands where it is best for that one, over the invoice's Ok or Cancel behind it; the
// user goes back to the invoice: the late window moves off its Ok and Cancel.
TEST_P(LateOverFormsTest, TheRefusalsMoveOffTheInvoiceTheUserGoesBackTo)
{
    WindowMessages onTheDesk;
    ScopedMessageService installed(&onTheDesk);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    makeMainWindow(QRect(screen.topLeft(), QSize(screen.width(), 600)));
    openInvoice();
    QMdiSubWindow *invoice = area->currentSubWindow();
    // A small window of notes at the top left, off the invoice's buttons.
    auto *notes = new QLineEdit;
    QMdiSubWindow *plain = area->addSubWindow(notes);
    plain->setGeometry(0, 0, 200, 80);
    plain->show();
    area->setActiveSubWindow(plain);
    ASSERT_TRUE(waitFor(u"the notes the current child window"_s, [&] { return notes->hasFocus(); }));
    for (int n = 1; n <= 3; ++n)
        showRefusal(n);
    ASSERT_TRUE(queuedWorkRan());
    ASSERT_NE(lateWindow(), nullptr);
    ASSERT_TRUE(wrongPlace().contains(u"over "_s))
        << "the late window was expected to stand over the invoice's buttons while the notes are in use: "
        << wrongPlace().toStdString();

    area->setActiveSubWindow(invoice);
    EXPECT_TRUE(waitFor(u"the late window off the invoice's buttons"_s, [&] { return wrongPlace().isEmpty(); }))
        << wrongPlace().toStdString();
    EXPECT_EQ(lateWindow()->texts().size(), 3);
}

VANTREL_ON_BOTH_ENGINES(LateOverFormsTest);

} // namespace
} // namespace vantrel::test
