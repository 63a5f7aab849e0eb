// The window of late messages on its own: where it stands, what it keeps in sight, and the
// keys that reach it while the window system has made it the active window.
#include "core/kit/latemessages.h"
#include "core/kit/messagebox.h"
#include "tests/core/forms/formfixture.h"
#include "tests/support/eventwait.h"
#include "tests/support/guiwait.h"

#include <QtGui/QInputMethodEvent>
#include <QtGui/QInputMethodQueryEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <gtest/gtest.h>

using namespace vantrel;
using namespace Qt::StringLiterals;

namespace vantrel::test {
namespace {

QString refusal(int number)
{
    return u"Sales Invoice SB%1 is saved, but the IRD has not accepted it: Fail : 100 API credentials do not "
           "match\n\nIt waits in the IRD list; send it again with \"Post Pending\" there."_s.arg(number);
}

LateMessagesWindow *shownLateMessages()
{
    auto *window = topLevelWindow<LateMessagesWindow>("FrmLateMessages");
    return window && window->isVisible() ? window : nullptr;
}

// Messages come one after another, more than the window has room for: each is in sight, whole,
// as it comes, and the window keeps to the lower half of the main window.
TEST(LateMessages, TheNewestIsInSightHoweverManyWait)
{
    WindowMessages messages;
    ScopedMessageService installed(&messages);
    QMainWindow main;
    main.setObjectName(u"MDIForm1"_s);
    main.setGeometry(main.screen()->availableGeometry());
    ASSERT_TRUE(showActive(main));

    QStringList shown;
    for (int n = 1; n <= 8; ++n) {
        SCOPED_TRACE(n);
        shown << refusal(n);
        showLateMessage(MessageKind::Error, shown.constLast());
        LateMessagesWindow *window = shownLateMessages();
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(window->texts(), shown);
        const QWidget *viewport = control<QScrollArea>(*window, "LateMessagesList")->viewport();
        const QList<QWidget *> rows = window->findChildren<QWidget *>(u"LateMessage"_s);
        ASSERT_EQ(rows.size(), n);
        const QWidget *newest = rows.constLast();
        const QLabel *words = control<QLabel>(*newest, "LblMessage");
        ASSERT_EQ(words->text(), shown.constLast());
        // Laid out below the one before it, as tall as its words wrap to, and whole in the list's
        // visible part.
        const auto inSight = [&] {
            return (n == 1 || newest->y() > rows.at(n - 2)->geometry().bottom())
                && words->height() >= words->heightForWidth(words->width())
                && viewport->rect().contains(QRect(newest->mapTo(viewport, QPoint()), newest->size()));
        };
        ASSERT_TRUE(queuedWorkRan());
        ASSERT_TRUE(test::waitFor(u"the newest message whole in the list's sight"_s, inSight))
            << "the newest message stands at " << newest->mapTo(viewport, QPoint()).y() << " of a list "
            << viewport->height() << " high";
        // The part of the main window on the screen.
        const QRect desk = main.frameGeometry().intersected(main.screen()->availableGeometry());
        EXPECT_GE(window->frameGeometry().top(), desk.top() + desk.height() / 2);
        EXPECT_TRUE(desk.contains(window->frameGeometry()));
    }
    EXPECT_GT(control<QScrollArea>(*shownLateMessages(), "LateMessagesList")->verticalScrollBar()->maximum(),
              0)
        << "eight messages were expected to need more than the window's room";
}

// The box the user types in, keeping every key it is sent as it is pressed and released.
class KeptKeys : public QLineEdit
{
public:
    QStringList keys;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        keys << u"press "_s + event->text();
        QLineEdit::keyPressEvent(event);
    }
    void keyReleaseEvent(QKeyEvent *event) override
    {
        keys << u"release "_s + event->text();
        QLineEdit::keyReleaseEvent(event);
    }
};

// A window manager that gives the late message the keyboard as it shows it: the keys already
// on their way reach the late window until the keyboard is back with the form. They all go on
// to the remarks, in their order, each press with its release (one pressed before the message
// came and released while it had the keyboard, one pressed then and released after), and
// Devanagari alike, from a keyboard of the script and from an input method; in the main window
// and in a modal dialog over it, which would keep every key from the late window.
TEST(LateMessages, TheKeysThatReachTheWindowGoOnToTheForm)
{
    for (const bool inADialog : { false, true }) {
        SCOPED_TRACE(inADialog ? "in a modal dialog" : "in the main window");
        WindowMessages messages;
        ScopedMessageService installed(&messages);
        QMainWindow main;
        main.setObjectName(u"MDIForm1"_s);
        auto *remarks = new KeptKeys;
        remarks->setObjectName(u"TxtRemarks"_s);
        QDialog dialog(&main);
        if (inADialog) {
            main.setCentralWidget(new QLineEdit);
            remarks->setParent(&dialog);
            dialog.setModal(true);
        } else {
            main.setCentralWidget(remarks);
        }
        ASSERT_TRUE(showActive(main));
        if (inADialog) {
            ASSERT_TRUE(showActive(dialog));
        }
        QWidget &form = *remarks->window();
        remarks->setFocus();
        ASSERT_TRUE(test::waitFor(u"the focus on the box typed in"_s, [&] { return remarks->hasFocus(); }));

        // A key as the window system sends it, to the window it gives the keys to.
        QStringList sent;
        const auto key = [&](QWindow *to, QTest::KeyAction action, const QString &character) {
            const char32_t code = character.toUcs4().constFirst();
            QTest::sendKeyEvent(action, to, Qt::Key(QChar::toUpper(code)), character, Qt::NoModifier);
            if (action != QTest::Release)
                sent << u"press "_s + character;
            if (action != QTest::Press)
                sent << u"release "_s + character;
        };
        const auto keys = [&](QWindow *to, const QString &text) {
            for (const QChar c : text)
                key(to, QTest::Click, c);
        };
        keys(form.windowHandle(), u"wh"_s);
        key(form.windowHandle(), QTest::Press, u"i"_s);

        bool typedThere = false;
        bool inputMethodThere = false;
        const QMetaObject::Connection whileItHasTheKeys
            = QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, [&](QWindow *focused) {
                  const LateMessagesWindow *late = topLevelWindow<LateMessagesWindow>("FrmLateMessages");
                  if (typedThere || !focused || !late || focused != late->windowHandle())
                      return;
                  typedThere = true;
                  key(focused, QTest::Release, u"i"_s);
                  keys(focused, u"le "_s);
                  key(focused, QTest::Click, u"न"_s);
                  // An input method composes for whatever has the focus, and gives its text there.
                  QInputMethodQueryEvent enabled(Qt::ImEnabled);
                  QCoreApplication::sendEvent(focused->focusObject(), &enabled);
                  inputMethodThere = enabled.value(Qt::ImEnabled).toBool();
                  QInputMethodEvent composed;
                  composed.setCommitString(u"ेपाल"_s);
                  QCoreApplication::sendEvent(focused->focusObject(), &composed);
                  keys(focused, u" t"_s);
                  key(focused, QTest::Press, u"h"_s);
              });
        showLateMessage(MessageKind::Error, refusal(1));
        LateMessagesWindow *window = shownLateMessages();
        ASSERT_NE(window, nullptr);
        // Activated as it is shown, whether the window system would have or not.
        window->activateWindow();
        EXPECT_TRUE(test::waitFor(u"the keyboard handed back to the form"_s,
                                  [&] { return typedThere && form.isActiveWindow(); }))
            << "the late window had the keyboard: " << typedThere;
        QObject::disconnect(whileItHasTheKeys);
        key(form.windowHandle(), QTest::Release, u"h"_s);
        keys(form.windowHandle(), u"e reply"_s);

        EXPECT_EQ(remarks->text(), u"while नेपाल the reply"_s);
        EXPECT_EQ(remarks->keys, sent);
        EXPECT_TRUE(inputMethodThere) << "the input method was off while the late window had the keyboard";
        EXPECT_TRUE(remarks->hasFocus());
        EXPECT_EQ(window->texts(), QStringList { refusal(1) });
        if (inADialog) {
            // Once the dialog has closed, the message stays, above the main window again.
            dialog.accept();
            ASSERT_TRUE(queuedWorkRan());
            EXPECT_TRUE(window->isVisible());
            EXPECT_EQ(window->windowHandle()->transientParent(), main.windowHandle());
        }
    }
}

} // namespace
} // namespace vantrel::test
