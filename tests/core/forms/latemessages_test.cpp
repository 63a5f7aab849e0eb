// The window of late messages on its own: where it stands, what it keeps in sight, and the
// keys that reach it while the window system has made it the active window.
#include "core/kit/buttons.h"
#include "core/kit/latemessages.h"
#include "core/kit/messagebox.h"
#include "tests/core/forms/formfixture.h"
#include "tests/support/eventwait.h"
#include "tests/support/guiwait.h"

#include <QtGui/QInputMethodEvent>
#include <QtGui/QInputMethodQueryEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QAbstractButton>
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

// The program's main window over the whole screen, around `form`, shown and active, with the
// messages shown in windows.
class MainWindowOnTheScreen
{
public:
    explicit MainWindowOnTheScreen(QWidget *form)
    {
        main.setObjectName(u"MDIForm1"_s);
        main.setCentralWidget(form);
        main.setGeometry(main.screen()->availableGeometry());
    }
    bool show() { return showActive(main); }

    WindowMessages messages;
    ScopedMessageService installed { &messages };
    QMainWindow main;
};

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

// The messages shown, oldest first.
QList<QWidget *> messageRows(const LateMessagesWindow &window)
{
    QList<QWidget *> rows;
    for (QWidget *row : window.findChildren<QWidget *>(u"LateMessage"_s))
        if (!row->isHidden())
            rows << row;
    return rows;
}

// Where each message stands on the screen.
QList<QRect> framesOnScreen(const QList<QWidget *> &rows)
{
    QList<QRect> frames;
    for (const QWidget *row : rows)
        frames << QRect(row->mapToGlobal(QPoint()), row->size());
    return frames;
}

// A message's Ok clicked: every other message stays where it stood on the screen, with the list
// at its end (the newest clicked, or one above it), scrolled up by the user (one with messages
// above and below it in sight), and where all of them fit (the first clicked). Once the user
// goes on with his work (a key typed in the form) the messages close up, one under another,
// and where they all fit the window grows shorter, its top where it was.
TEST(LateMessages, AClickedOkLeavesTheOtherMessagesWhereTheyStand)
{
    const auto shortMessage = [](int n) { return u"Report %1 is ready."_s.arg(n); };
    const struct
    {
        const char *what;
        int count;
        std::function<QString(int)> text;
        bool scrolledUp;
        // Which message is clicked, of those shown, given the list's sight on the screen.
        std::function<qsizetype(const QList<QRect> &, const QRect &)> clicked;
        // Lines the user has moved the window down by, by its title bar, before the click.
        int movedDown = 0;
    } cases[] = {
        { "the newest, at the list's end", 8, refusal, false,
          [](const QList<QRect> &rows, const QRect &) { return rows.size() - 1; } },
        { "the one above the newest, at the list's end", 8, refusal, false,
          [](const QList<QRect> &rows, const QRect &) { return rows.size() - 2; } },
        { "one in the middle, scrolled up", 8, refusal, true,
          [](const QList<QRect> &rows, const QRect &sight) {
              // Whole in sight, with a message in sight above and below it.
              for (qsizetype i = 1; i + 1 < rows.size(); ++i)
                  if (sight.contains(rows.at(i)) && sight.intersects(rows.at(i - 1))
                      && sight.intersects(rows.at(i + 1)))
                      return i;
              return qsizetype(-1);
          } },
        { "the first, all of them in sight", 3, shortMessage, false,
          [](const QList<QRect> &, const QRect &) { return qsizetype(0); } },
        { "the first, all of them in sight, the window moved down by the user", 3, shortMessage, false,
          [](const QList<QRect> &, const QRect &) { return qsizetype(0); }, 3 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        auto *form = new QLineEdit;
        MainWindowOnTheScreen desk(form);
        ASSERT_TRUE(desk.show());
        form->setFocus();
        for (int n = 1; n <= c.count; ++n)
            showLateMessage(MessageKind::Error, c.text(n));
        LateMessagesWindow *window = shownLateMessages();
        ASSERT_NE(window, nullptr);
        QScrollBar *bar = control<QScrollArea>(*window, "LateMessagesList")->verticalScrollBar();
        const QWidget *viewport = control<QScrollArea>(*window, "LateMessagesList")->viewport();
        ASSERT_TRUE(waitFor(u"the newest message in sight"_s, [&] {
            const QWidget *newest = messageRows(*window).constLast();
            return viewport->rect().contains(QRect(newest->mapTo(viewport, QPoint()), newest->size()));
        }));
        ASSERT_EQ(bar->maximum() > 0, c.count > 3) << "the list was expected to scroll with more messages only";
        if (c.movedDown > 0) {
            // Away from where the window would be placed anew, still in the room it may take.
            const int top = window->frameGeometry().top();
            window->move(window->pos() + QPoint(0, window->fontMetrics().lineSpacing() * c.movedDown));
            ASSERT_TRUE(queuedWorkRan());
            ASSERT_GT(window->frameGeometry().top(), top);
        }
        if (c.scrolledUp) {
            // As the user scrolls: a page up.
            bar->triggerAction(QAbstractSlider::SliderPageStepSub);
            ASSERT_TRUE(queuedWorkRan());
            ASSERT_LT(bar->value(), bar->maximum());
        }
        ASSERT_TRUE(queuedWorkRan());
        QList<QWidget *> rows = messageRows(*window);
        QList<QRect> before = framesOnScreen(rows);
        const QRect sight(viewport->mapToGlobal(QPoint()), viewport->size());
        const qsizetype clicked = c.clicked(before, sight);
        ASSERT_GE(clicked, 0) << "no message in sight to click";
        const QRect windowBefore = window->frameGeometry();
        // From one message's bottom to the next one's top.
        const int spacing = before.at(1).top() - before.at(0).bottom();
        const QRect gone = before.at(clicked);

        QTest::mouseClick(control<QAbstractButton>(*rows.at(clicked), "Cmdok"), Qt::LeftButton);
        ASSERT_TRUE(queuedWorkRan());
        ASSERT_EQ(window->texts().size(), c.count - 1);
        rows.removeAt(clicked);
        before.removeAt(clicked);
        EXPECT_EQ(framesOnScreen(rows), before);
        EXPECT_EQ(window->frameGeometry(), windowBefore);

        // Other work: the empty place closes up, the list or the window shorter by it.
        const int listAndWindow = bar->maximum() + windowBefore.height();
        QTest::keyClick(form, Qt::Key_A);
        EXPECT_TRUE(waitForValue(
            u"the list's length and the window's height"_s,
            [&] { return bar->maximum() + window->frameGeometry().height(); },
            listAndWindow - gone.height() - spacing + 1));
        const QList<QRect> after = framesOnScreen(rows);
        for (qsizetype i = 1; i < after.size(); ++i)
            EXPECT_EQ(after.at(i).top() - after.at(i - 1).bottom(), spacing) << "an empty place left above message " << i;
        EXPECT_EQ(window->frameGeometry().top(), windowBefore.top());
        EXPECT_EQ(form->text(), u"a"_s);
    }
}

// The main window over the screen with one command button in its form, over the part of the
// screen `taken` gives for the main window's frame and font, and a refusal shown beside it.
class OneButtonTaking
{
public:
    using Taken = std::function<QRect(const QRect &frame, const QFontMetrics &metrics)>;
    explicit OneButtonTaking(const Taken &taken)
        : m_form(new QWidget)
        , m_desk(m_form)
        , metrics(m_desk.main.font())
    {
        if (!m_desk.show())
            return;
        frame = m_desk.main.frameGeometry();
        const QRect part = taken(frame, metrics);
        QWidget *command = makeButton(m_form, u"CmdSave"_s, u"Save"_s);
        command->setGeometry(QRect(m_form->mapFromGlobal(part.topLeft()), part.size()).intersected(m_form->rect()));
        command->show();
        if (!queuedWorkRan())
            return;
        button = QRect(command->mapToGlobal(QPoint()), command->size());
        showLateMessage(MessageKind::Error, refusal(1));
        window = shownLateMessages();
        if (window && queuedWorkRan())
            at = window->frameGeometry();
    }

private:
    QWidget *m_form;
    MainWindowOnTheScreen m_desk;

public:
    const QFontMetrics metrics;
    QRect frame;
    QRect button;
    LateMessagesWindow *window = nullptr;
    // Where the late window stands.
    QRect at;
};

// The command buttons of the window in use leave clear, in the main window's lower half, only a
// strip at its right too narrow for lines to be read in, and a band at the top of the half, wide
// but low: the window takes the band, with fewer rows, never the narrow strip.
TEST(LateMessages, NeverNarrowerThanItsLinesCanBeRead)
{
    // Everything below the band and left of the strip.
    const OneButtonTaking desk([](const QRect &frame, const QFontMetrics &metrics) {
        return QRect(QPoint(frame.left(), frame.top() + frame.height() / 2 + metrics.lineSpacing() * 3),
                     QPoint(frame.right() - metrics.averageCharWidth() * 20, frame.bottom()));
    });
    ASSERT_NE(desk.window, nullptr);
    EXPECT_FALSE(desk.at.intersects(desk.button))
        << test::shown(desk.at) << " over the button at " << test::shown(desk.button);
    EXPECT_LT(desk.at.bottom(), desk.button.top()) << test::shown(desk.at);
    EXPECT_GT(desk.at.width(), desk.frame.right() - desk.button.right()) << "in the narrow strip: " << test::shown(desk.at);
}

// The command buttons of the window in use leave clear, in the main window's lower half, only a
// strip at its right narrower than the window's lines are meant to be, though wide enough to be
// read in: the window narrows into the strip rather than stand over the buttons.
TEST(LateMessages, NarrowsWhereOnlyANarrowerPartIsClear)
{
    // The whole lower half and above it, but for a strip of 44 characters at the right of the
    // room (the room keeps a margin of 24 at the right, a button a clearance of 6 around it).
    const auto strip = [](const QFontMetrics &metrics) { return metrics.averageCharWidth() * 44; };
    const OneButtonTaking desk([&](const QRect &frame, const QFontMetrics &metrics) {
        return QRect(QPoint(frame.left(), frame.top() + frame.height() / 3),
                     QPoint(frame.right() - 24 - strip(metrics) - 6, frame.bottom()));
    });
    ASSERT_NE(desk.window, nullptr);
    EXPECT_FALSE(desk.at.intersects(desk.button))
        << test::shown(desk.at) << " over the button at " << test::shown(desk.button);
    EXPECT_LE(desk.at.width(), strip(desk.metrics)) << test::shown(desk.at);
    EXPECT_GE(desk.window->width(), desk.metrics.averageCharWidth() * 32)
        << "too narrow to be read: " << test::shown(desk.at);
}

// Two messages' Oks clicked one after the other: the second click, inside the window, is no
// other work, and every message left stays where it stood on the screen.
TEST(LateMessages, ASecondOkClickedLeavesTheOthersWhereTheyStand)
{
    auto *form = new QLineEdit;
    MainWindowOnTheScreen desk(form);
    ASSERT_TRUE(desk.show());
    form->setFocus();
    for (int n = 1; n <= 4; ++n)
        showLateMessage(MessageKind::Error, u"Report %1 is ready."_s.arg(n));
    LateMessagesWindow *window = shownLateMessages();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(queuedWorkRan());
    QList<QWidget *> rows = messageRows(*window);
    QList<QRect> before = framesOnScreen(rows);
    const QRect windowBefore = window->frameGeometry();
    for (const qsizetype clicked : { 1, 2 }) {
        SCOPED_TRACE(clicked);
        QTest::mouseClick(control<QAbstractButton>(*rows.at(clicked), "Cmdok"), Qt::LeftButton);
        ASSERT_TRUE(queuedWorkRan());
        rows.removeAt(clicked);
        before.removeAt(clicked);
        EXPECT_EQ(framesOnScreen(rows), before);
        EXPECT_EQ(window->frameGeometry(), windowBefore);
    }
    EXPECT_EQ(window->texts(), (QStringList { u"Report 1 is ready."_s, u"Report 3 is ready."_s }));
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
