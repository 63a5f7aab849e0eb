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
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>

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
    bool typedAll() const { return m_xdotool.exitStatus() == QProcess::NormalExit && m_xdotool.exitCode() == 0; }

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

class LateMessageOnTheDesk : public DesktopFocusTest
{ };

// The remarks of the next bill are typed on and on through the moment the refusal of the
// last one lands, then a Return: every key reaches the form, the refusal shows above the
// main window and stays, the keys still go to the form, and a click on its Ok takes it away.
TEST_P(LateMessageOnTheDesk, TheKeysTypedWhileARefusalLandsReachTheForm)
{
    addCompany(u"seller01"_s, u"secret"_s);
    terms.amounts = { { 1, { 2, "3.75" } } };
    TrustTestCertificate trust;
    LoopbackService service(
        [](const LoopbackService::Request &) {
            LoopbackService::Reply refusal { 200, "100" };
            refusal.deferred = true;
            return refusal;
        },
        LoopbackService::Scheme::Https);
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
              QStringList { notAcceptedMessage(u"Sales Invoice SB1"_s, u"Fail : 100 API credentials do not match"_s) });
    EXPECT_TRUE(stackedAbove(*window, desk.window()));
    EXPECT_TRUE(keysGoTo(desk.window())) << whatHoldsTheKeyboard().toStdString();

    QAbstractButton *ok = window->findChild<QAbstractButton *>(u"Cmdok"_s);
    ASSERT_TRUE(clickAt(ok->mapToGlobal(ok->rect().center())));
    EXPECT_TRUE(waitFor([&] { return notice() == nullptr; }));
    EXPECT_TRUE(waitFor([&] { return keysGoTo(desk.window()); }));
}

VANTREL_ON_BOTH_ENGINES(LateMessageOnTheDesk);

} // namespace
} // namespace vantrel::test
