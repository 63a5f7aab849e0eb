// A late message on a real desk: the tax authority's refusal of a bill lands while the
// cashier types the next one. The window manager decides which window maps on top and which
// one the keys go to, and the keys are typed through the X server while the program goes on,
// so a window that took the keyboard as it showed would take them.
#include "core/kit/latemessages.h"
#include "core/kit/messagebox.h"
#include "sales/forms/irdsender.h"
#include "tests/desktop/deskfixture.h"
#include "tests/desktop/desktop.h"
#include "tests/support/loopbackservice.h"

#include <QtCore/QProcess>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

using namespace vantrel;
using namespace Qt::StringLiterals;

namespace vantrel::test {
namespace {

// Types `text` through the X server, as a user types, and returns at once: the program goes
// on handling its events (the reply among them) while the keys come in.
class Typist
{
public:
    void start(const QString &text)
    {
        m_xdotool.start(u"xdotool"_s, { u"type"_s, u"--delay"_s, u"60"_s, text });
    }
    bool done() const { return m_xdotool.state() == QProcess::NotRunning; }
    bool typedAll() const
    {
        return m_xdotool.exitStatus() == QProcess::NormalExit && m_xdotool.exitCode() == 0;
    }

private:
    QProcess m_xdotool;
};

// Whether the window manager stacks `upper`'s window above `lower`'s: its list of the windows
// it manages runs from the bottom up.
bool stackedAbove(const QWidget &upper, const QWidget &lower)
{
    QProcess xprop;
    xprop.start(u"xprop"_s, { u"-root"_s, u"_NET_CLIENT_LIST_STACKING"_s });
    if (!xprop.waitForFinished(20000))
        return false;
    const QString list = QString::fromLatin1(xprop.readAllStandardOutput()).section(u'#', 1);
    QList<qulonglong> windows;
    for (const QString &id : list.split(u',', Qt::SkipEmptyParts))
        windows << id.trimmed().toULongLong(nullptr, 16);
    const qsizetype above = windows.indexOf(upper.window()->winId());
    const qsizetype below = windows.indexOf(lower.window()->winId());
    return above >= 0 && below >= 0 && above > below;
}

LateMessagesWindow *lateWindowShown()
{
    auto *window = topLevelWindow<LateMessagesWindow>("FrmLateMessages");
    return window && window->isVisible() ? window : nullptr;
}

QString refusal(int number)
{
    return notAcceptedMessage(u"Sales Invoice SB%1"_s.arg(number),
                              u"Fail : 100 API credentials do not match"_s);
}

class LateMessageOnTheDesk : public DesktopFocusTest
{
protected:
    // The company with the tax service's log-in, line terms for the bills, and the service
    // refusing every bill (a wrong password's 100) once the test lets its answers go
    // (answerDeferred).
    std::unique_ptr<LoopbackService> refusingService()
    {
        addCompany(u"seller01"_s, u"secret"_s);
        terms.amounts = { { 1, { 2, "3.75" } } };
        return std::make_unique<LoopbackService>(
            [](const LoopbackService::Request &) {
                LoopbackService::Reply refusal { 200, "100" };
                refusal.deferred = true;
                return refusal;
            },
            LoopbackService::Scheme::Https);
    }

    TrustTestCertificate trust;
};

// The remarks of the next bill are typed on and on through the moment the refusal of the
// last one lands, then a Return: every key reaches the form, the refusal shows above the
// main window and stays, the keys still go to the form, and a click on its Ok takes it away.
TEST_P(LateMessageOnTheDesk, TheKeysTypedWhileARefusalLandsReachTheForm)
{
    const std::unique_ptr<LoopbackService> refusing = refusingService();
    LoopbackService &service = *refusing;
    ASSERT_TRUE(service.ready());
    ChildWindows desk;
    // The program's main window, which the late messages belong to.
    desk.window().setObjectName(u"MDIForm1"_s);
    ASSERT_TRUE(desk.ready());
    invoiceInChildWindow(*qobject_cast<QMdiArea *>(desk.window().centralWidget()));
    ASSERT_TRUE(waitFor([&] { return shown->isActiveWindow(); }));
    shown->setIrdService(irdServiceAt(service.address()));
    typeInvoiceLine();
    press(Qt::Key_Return);
    click("Cmdok");
    ASSERT_EQ(shown->tag(), u"NEW"_s);
    ASSERT_TRUE(waitFor([&] { return service.requests().size() == 1; }));

    WindowMessages onTheDesk;
    ScopedMessageService installed(&onTheDesk);
    // The window of late messages while it is shown.
    const auto notice = [] {
        auto *window = topLevelWindow<LateMessagesWindow>("FrmLateMessages");
        return window && window->isVisible() ? window : nullptr;
    };
    QLineEdit *remarks = box("TxtRemarks");
    remarks->setFocus();
    ASSERT_TRUE(waitFor([&] { return remarks->hasFocus() && keysGoTo(desk.window()); }));

    // The first keys, then the reply is let go while a long run of keys is typed; more runs
    // follow until the refusal has shown, and one more after it.
    Typist typist;
    QString typed = u"whi"_s;
    typist.start(typed);
    ASSERT_TRUE(waitFor([&] { return typist.done() && remarks->text() == typed; }));
    EXPECT_EQ(service.answerDeferred(), 1);
    const QStringList runs = { u"le the reply from the tax office lands on the desk "_s, u"and more "_s };
    int runsAfterIt = 0;
    for (int run = 0; runsAfterIt < 2 && run < 20; ++run) {
        const QString keys = runs.at(std::min<qsizetype>(run, runs.size() - 1));
        typist.start(keys);
        typed += keys;
        ASSERT_TRUE(waitFor([&] { return typist.done(); }));
        ASSERT_TRUE(typist.typedAll());
        if (notice())
            ++runsAfterIt;
    }
    ASSERT_TRUE(pressKeys({ u"Return"_s }));
    EXPECT_TRUE(everythingTypedArrived());

    EXPECT_EQ(remarks->text(), typed) << "every key typed reaches the remarks";
    EXPECT_NE(focusedName(), u"TxtRemarks"_s) << "Return moves on in the form";
    EXPECT_TRUE(shown->isAncestorOf(QApplication::focusWidget())) << focusedName().toStdString();
    LateMessagesWindow *window = notice();
    ASSERT_NE(window, nullptr) << "the refusal is not in the window of late messages";
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->texts(),
              QStringList {
                  notAcceptedMessage(u"Sales Invoice SB1"_s, u"Fail : 100 API credentials do not match"_s) });
    EXPECT_TRUE(stackedAbove(*window, desk.window()));
    EXPECT_TRUE(keysGoTo(desk.window())) << whatHoldsTheKeyboard().toStdString();

    QAbstractButton *ok = window->findChild<QAbstractButton *>(u"Cmdok"_s);
    ASSERT_TRUE(clickAt(ok->mapToGlobal(ok->rect().center())));
    EXPECT_TRUE(waitFor([&] { return notice() == nullptr; }));
    EXPECT_TRUE(waitFor([&] { return keysGoTo(desk.window()); }));
}

// A small desk: a screen 1024 wide and 600 high, the main window filling it and a sales
// invoice open in it as the program opens one. Refusal after refusal lands, then the main
// window is restored to a smaller size elsewhere, made smaller still, made to fill the screen
// and brought back: the late window always stands in the main window's lower half, framed,
// and never over the invoice's Ok or Cancel.
TEST_P(LateMessageOnTheDesk, TheRefusalsStandClearOfTheInvoicesOkAndFollowTheMainWindow)
{
    ChildWindows desk;
    QMainWindow &main = desk.window();
    main.setObjectName(u"MDIForm1"_s);
    ASSERT_TRUE(desk.ready());
    ASSERT_TRUE(frameOnTheScreen(main, QRect(0, 0, 1024, 600)));
    auto *invoice = new TradingDocumentForm(tradingKind(u"SB"_s), *company);
    invoice->setTermDialog(&terms);
    shown = invoice;
    auto *area = qobject_cast<QMdiArea *>(main.centralWidget());
    QMdiSubWindow *child = area->addSubWindow(invoice);
    child->show();
    area->setActiveSubWindow(child);
    ASSERT_TRUE(holdsTheKeyboard(main));

    WindowMessages onTheDesk;
    ScopedMessageService installed(&onTheDesk);
    // What is wrong with where the late window stands; empty when nothing is.
    const auto wrongPlace = [&]() -> QString {
        const LateMessagesWindow *late = lateWindowShown();
        if (!late)
            return u"no late window shown"_s;
        const QRect at = late->frameGeometry();
        const QRect mainFrame = main.frameGeometry();
        QStringList wrong;
        for (const char *name : { "Cmdok", "CmdCancel" }) {
            const QAbstractButton *command = button(name);
            const QWidget *view = area->viewport();
            const QRect onScreen = QRect(command->mapToGlobal(QPoint()), command->size())
                                       .intersected(QRect(view->mapToGlobal(QPoint()), view->size()));
            if (at.intersects(onScreen))
                wrong << u"over %1 at %2"_s.arg(QLatin1String(name),
                                                QString::fromStdString(test::shown(onScreen)));
        }
        if (!mainFrame.contains(at) || at.top() < mainFrame.top() + mainFrame.height() / 2)
            wrong << u"out of the lower half of %1"_s.arg(QString::fromStdString(test::shown(mainFrame)));
        if (at.height() == late->height())
            wrong << u"not framed yet"_s;
        return wrong.isEmpty()
            ? QString()
            : u"at %1: %2"_s.arg(QString::fromStdString(test::shown(at)), wrong.join(u", "_s));
    };
    const auto placedWell = [&] { return waitFor([&] { return wrongPlace().isEmpty(); }); };

    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        showLateMessage(MessageKind::Error, refusal(n));
        EXPECT_TRUE(placedWell()) << wrongPlace().toStdString();
    }
    const QRect frames[] = { QRect(170, 90, 1026, 587), QRect(300, 200, 760, 520), QRect(0, 0, 1366, 768),
                             QRect(0, 0, 1024, 600) };
    for (const QRect &frame : frames) {
        SCOPED_TRACE(test::shown(frame));
        ASSERT_TRUE(frameOnTheScreen(main, frame));
        EXPECT_TRUE(placedWell()) << wrongPlace().toStdString();
    }
    EXPECT_EQ(lateWindowShown()->texts().size(), 6);
}

// A small desk (1024x600): a sales invoice in NEW, a Day Book and a Trial Balance opened over
// it, then the Day Book and the invoice brought forward in turn through the Window menu. Three
// bills the tax service refuses leave three late messages, more than the late window shows
// without scrolling; the next bill is typed up to its line and its Remarks clicked. A click on a message's Ok, on the late window's scroll bar or title
// bar, and on the last Ok: each time the invoice stays in front and what is typed next goes into
// its Remarks, never to a report behind it.
TEST_P(LateMessageOnTheDesk, AClickInTheLateWindowLeavesTheKeysInTheFormInFront)
{
    const std::unique_ptr<LoopbackService> refusing = refusingService();
    LoopbackService &service = *refusing;
    ASSERT_TRUE(service.ready());
    ChildWindows desk;
    QMainWindow &main = desk.window();
    main.setObjectName(u"MDIForm1"_s);
    ASSERT_TRUE(desk.ready());
    ASSERT_TRUE(frameOnTheScreen(main, QRect(0, 0, 1024, 600)));
    auto &area = *qobject_cast<QMdiArea *>(main.centralWidget());
    QMdiSubWindow *invoiceWindow = invoiceInChildWindow(area);
    invoiceWindow->setGeometry(area.viewport()->rect());
    ASSERT_TRUE(waitFor([&] { return shown->isActiveWindow(); }));
    const QPointer<TradingDocumentForm> invoice = shown;
    invoice->setIrdService(irdServiceAt(service.address()));
    WindowMessages onTheDesk;
    ScopedMessageService installed(&onTheDesk);
    for (const QString &number : { u"SB1"_s, u"SB2"_s, u"SB3"_s }) {
        SCOPED_TRACE(number.toStdString());
        ASSERT_NO_FATAL_FAILURE(typeInvoiceLine(number));
        press(Qt::Key_Return);
        click("Cmdok");
        ASSERT_EQ(invoice->tag(), u"NEW"_s);
    }
    ASSERT_TRUE(waitFor([&] { return service.requests().size() == 3; }));

    const QPointer<FrmReportDisplay> dayBook = reportOver(area, *invoiceWindow, u"Day Book"_s);
    const QPointer<FrmReportDisplay> trialBalance = reportOver(area, *invoiceWindow);
    // Whether `form` is the area's active window, its control has Qt's focus and the X server
    // sends it the keys.
    const auto holdsTheKeys = [&](const QWidget *child) {
        return child && area.activeSubWindow() && area.activeSubWindow()->widget() == child
            && child->isAncestorOf(QApplication::focusWidget()) && keysGoTo(*child);
    };
    ASSERT_TRUE(waitFor([&] { return holdsTheKeys(trialBalance); }));
    QMenu *windows = main.menuBar()->addMenu(u"&Window"_s);
    windows->addAction(u"&1 Sales Invoice"_s, [&] { area.setActiveSubWindow(invoiceWindow); });
    auto *dayBookWindow = qobject_cast<QMdiSubWindow *>(dayBook->parentWidget());
    windows->addAction(u"&2 Day Book"_s, [&] { area.setActiveSubWindow(dayBookWindow); });
    for (const auto &[entry, chosen] : { std::pair(u"2"_s, static_cast<const QWidget *>(dayBook)),
                                       std::pair(u"1"_s, static_cast<const QWidget *>(invoice)) }) {
        ASSERT_TRUE(pressKeys({ u"alt+w"_s }));
        ASSERT_TRUE(waitFor([&] { return windows->isVisible(); }));
        ASSERT_TRUE(pressKeys({ entry }));
        ASSERT_TRUE(waitFor([&] { return holdsTheKeys(chosen); })) << "Window > " << entry.toStdString();
    }

    EXPECT_EQ(service.answerDeferred(), 3);
    ASSERT_TRUE(waitFor([&] { return lateWindowShown() && lateWindowShown()->texts().size() == 3; }));
    LateMessagesWindow *late = lateWindowShown();
    ASSERT_NO_FATAL_FAILURE(newHeader(u"SB4"_s, u"PARTY"_s));
    QLineEdit *remarks = box("TxtRemarks");
    // At its left: the late window stands at the right.
    ASSERT_TRUE(clickAt(remarks->mapToGlobal(QPoint(8, remarks->height() / 2))));
    ASSERT_TRUE(waitFor([&] { return remarks->hasFocus() && holdsTheKeys(invoice); }));
    ASSERT_TRUE(test::waitFor(u"the late window framed"_s, [&] { return late->frameGeometry().height() > late->height(); }));
    QScrollArea *list = control<QScrollArea>(*late, "LateMessagesList");
    const QScrollBar *bar = list->verticalScrollBar();
    ASSERT_TRUE(bar->isVisible()) << "three refusals were expected to need the scroll bar";

    const auto okOf = [&](qsizetype row) {
        QList<QAbstractButton *> oks;
        for (QWidget *message : late->findChildren<QWidget *>(u"LateMessage"_s))
            if (!message->isHidden())
                oks << message->findChild<QAbstractButton *>(u"Cmdok"_s);
        QAbstractButton *ok = oks.value(row < 0 ? oks.size() + row : row);
        if (!ok)
            return QPoint();
        // Scrolled into sight, as the user would.
        list->ensureWidgetVisible(ok);
        QCoreApplication::processEvents();
        return ok->mapToGlobal(ok->rect().center());
    };
    const struct
    {
        const char *what;
        std::function<QPoint()> where;
    } clicks[] = {
        { "the first message's Ok", [&] { return okOf(0); } },
        { "the list's scroll bar", [&] { return bar->mapToGlobal(bar->rect().center()); } },
        { "the window's title bar",
          [&] {
              const QRect frame = late->frameGeometry();
              return QPoint(frame.left() + frame.width() / 3, (frame.top() + late->geometry().top()) / 2);
          } },
        { "the last message's Ok", [&] { return okOf(-1); } },
        { "the Ok of the message left", [&] { return okOf(0); } },
    };
    QString typed;
    for (const auto &c : clicks) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(clickAt(c.where()));
        EXPECT_TRUE(everythingTypedArrived());
        const QString next = u"AFTER%1"_s.arg(typed.size() / 6 + 1);
        ASSERT_TRUE(typeText(next));
        typed += next;
        EXPECT_TRUE(everythingTypedArrived());
        EXPECT_TRUE(waitFor([&] { return remarks->text() == typed && holdsTheKeys(invoice); }))
            << "the remarks hold \"" << remarks->text().toStdString() << "\", the focus on "
            << describe(QApplication::focusWidget()).toStdString() << ", in front "
            << (area.activeSubWindow() ? area.activeSubWindow()->windowTitle().toStdString() : "none");
        if (remarks->text() != typed)
            remarks->setText(typed);
    }
    EXPECT_TRUE(waitFor([&] { return lateWindowShown() == nullptr; }));
}

VANTREL_ON_BOTH_ENGINES(LateMessageOnTheDesk);

// The main window filling the desk, and more refusals than the late window has room for.
class PiledUpRefusals
{
public:
    // Shows them, and waits until the window manager has framed the late window with the newest
    // message at the end of the list's sight.
    ::testing::AssertionResult show()
    {
        main.setObjectName(u"MDIForm1"_s);
        main.setCentralWidget(new QMdiArea);
        main.show();
        if (auto active = holdsTheKeyboard(main); !active)
            return active;
        if (auto framed = frameOnTheScreen(main, QRect(0, 0, 1366, 768)); !framed)
            return framed;
        for (int n = 1; n <= 8; ++n)
            showLateMessage(MessageKind::Error, refusal(n));
        late = lateWindowShown();
        if (!late)
            return ::testing::AssertionFailure() << "no late window shown";
        bar = control<QScrollArea>(*late, "LateMessagesList")->verticalScrollBar();
        viewport = control<QScrollArea>(*late, "LateMessagesList")->viewport();
        return test::waitFor(u"the newest message at the end of the list's sight"_s, [&] {
            const QWidget *newest = rows().constLast();
            return late->frameGeometry().height() > late->height() && bar->maximum() > 0
                && bar->value() == bar->maximum()
                && viewport->rect().contains(QRect(newest->mapTo(viewport, QPoint()), newest->size()));
        });
    }

    // The messages shown, oldest first.
    QList<QWidget *> rows() const
    {
        QList<QWidget *> shownRows;
        for (QWidget *row : late->findChildren<QWidget *>(u"LateMessage"_s))
            if (!row->isHidden())
                shownRows << row;
        return shownRows;
    }

    // Clicks the Ok of the message `row` of those shown with the mouse, and waits until it has
    // gone and everything the click set off has run.
    ::testing::AssertionResult clickOk(qsizetype row)
    {
        const qsizetype left = late->texts().size() - 1;
        QAbstractButton *ok = rows().at(row)->findChild<QAbstractButton *>(u"Cmdok"_s);
        if (!clickAt(ok->mapToGlobal(ok->rect().center())))
            return ::testing::AssertionFailure() << "the click did not reach the X server";
        if (auto gone = test::waitForValue(u"the messages left"_s, [&] { return late->texts().size(); }, left);
            !gone)
            return gone;
        return test::queuedWorkRan();
    }

    WindowMessages onTheDesk;
    ScopedMessageService installed { &onTheDesk };
    QMainWindow main;
    LateMessagesWindow *late = nullptr;
    QScrollBar *bar = nullptr;
    const QWidget *viewport = nullptr;
};

// More refusals than the late window has room for, the newest in sight at the end of its list;
// the user clicks the newest one's Ok. The window stops keeping the end of the list in sight:
// once the main window is made lower, and the late window with it, the messages left stay
// where they were in the list, under the pointer, instead of scrolling after the end.
TEST(LateMessagesOnTheDesk, AClickedOkStopsFollowingTheNewest)
{
    PiledUpRefusals refusals;
    ASSERT_TRUE(refusals.show());
    ASSERT_TRUE(refusals.clickOk(refusals.rows().size() - 1));
    // Where each message left stands in the list.
    const auto inTheList = [&] {
        QList<int> tops;
        for (const QWidget *row : refusals.rows())
            tops << row->mapTo(refusals.viewport, QPoint()).y();
        return tops;
    };
    const QList<int> before = inTheList();
    const int height = refusals.late->height();

    ASSERT_TRUE(frameOnTheScreen(refusals.main, QRect(0, 0, 1366, 600)));
    ASSERT_TRUE(test::waitFor(u"the late window made lower"_s, [&] { return refusals.late->height() < height; }));
    ASSERT_TRUE(test::queuedWorkRan());
    EXPECT_GT(refusals.bar->maximum(), refusals.bar->value())
        << "the list was expected to reach below the lower window";
    EXPECT_EQ(inTheList(), before);
}

// The user clicks an Ok with the mouse, with the list at its end (the newest's) and after
// scrolling up (one with messages in sight above and below it): every other message stays where
// it stood on the screen, so that the pointer rests on no other message's Ok.
TEST(LateMessagesOnTheDesk, AClickedOkLeavesTheOthersWhereTheyStand)
{
    for (const bool scrolledUp : { false, true }) {
        SCOPED_TRACE(scrolledUp ? "scrolled up" : "at the list's end");
        PiledUpRefusals refusals;
        ASSERT_TRUE(refusals.show());
        if (scrolledUp)
            refusals.bar->triggerAction(QAbstractSlider::SliderPageStepSub);
        ASSERT_TRUE(test::queuedWorkRan());
        const auto frames = [&] {
            QList<QRect> onScreen;
            for (const QWidget *row : refusals.rows())
                onScreen << QRect(row->mapToGlobal(QPoint()), row->size());
            return onScreen;
        };
        QList<QRect> before = frames();
        // The window system's word on where the window stands and how large it is may come at
        // any time after it framed the window, on a busy desk after the user has aimed at an Ok:
        // it moves nothing under the pointer.
        QMoveEvent moved(refusals.late->pos(), refusals.late->pos());
        QApplication::sendEvent(refusals.late, &moved);
        QResizeEvent resized(refusals.late->size(), refusals.late->size());
        QApplication::sendEvent(refusals.late, &resized);
        ASSERT_TRUE(test::queuedWorkRan());
        ASSERT_EQ(frames(), before) << "the window moved as the window system spoke of its frame";
        const QRect sight(refusals.viewport->mapToGlobal(QPoint()), refusals.viewport->size());
        qsizetype clicked = before.size() - 1;
        if (scrolledUp) {
            clicked = -1;
            for (qsizetype i = 1; clicked < 0 && i + 1 < before.size(); ++i)
                if (sight.contains(before.at(i)) && sight.intersects(before.at(i - 1))
                    && sight.intersects(before.at(i + 1)))
                    clicked = i;
            ASSERT_GE(clicked, 0) << "no message in sight with others above and below it";
        }
        ASSERT_TRUE(refusals.clickOk(clicked));
        before.removeAt(clicked);
        EXPECT_EQ(frames(), before);
    }
}

} // namespace
} // namespace vantrel::test
