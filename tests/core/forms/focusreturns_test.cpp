// Whether a box taking the focus is visited afresh or has the keys back as its window comes
// back: in the main window's area, the area gives a window's box its focus back by a call (or
// by Tab, for a window once tabbed into itself) whichever way the window comes back.
#include "core/kit/conventions.h"
#include "core/kit/focusreturns.h"
#include "tests/core/forms/formfixture.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QVBoxLayout>
#include <QtCore/QScopeGuard>
#include <functional>
#include <gtest/gtest.h>

using namespace vantrel;
using namespace Qt::StringLiterals;
using vantrel::test::type;

namespace {

// A form of two text boxes with the program's conventions.
class TwoBoxes final : public QWidget
{
public:
    TwoBoxes()
        : first(new QLineEdit(this))
        , second(new QLineEdit(this))
    {
        first->setObjectName(u"TxtRemarks"_s);
        second->setObjectName(u"TxtNarration"_s);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(first);
        layout->addWidget(second);
        FormConventions::install(this);
    }
    QLineEdit *first;
    QLineEdit *second;
};

class FocusReturns : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A menu bar as the program's: a maximised window's buttons stand in it.
        m_window.menuBar()->addMenu(u"&Window"_s);
        m_window.setCentralWidget(m_area);
        m_window.resize(900, 600);
        for (TwoBoxes *form : { invoice, dayBook }) {
            QMdiSubWindow *sub = m_area->addSubWindow(form);
            sub->resize(400, 200);
            sub->show();
        }
        ASSERT_TRUE(test::showActive(m_window));
        m_area->setActiveSubWindow(window(invoice));
        invoice->first->setFocus(Qt::TabFocusReason);
        settle();
        ASSERT_TRUE(invoice->first->hasFocus());
        type(u"left"_s);
    }

    static QMdiSubWindow *window(QWidget *form) { return qobject_cast<QMdiSubWindow *>(form->parentWidget()); }
    // The selection a visit makes is made once the box has handled its own focus-in.
    static void settle() { QApplication::processEvents(); }

    // The remarks hold the keys with "left" in them, nothing selected, the caret after it; what
    // is typed next goes on after it.
    void expectTheRemarksGoOn()
    {
        settle();
        ASSERT_TRUE(invoice->first->hasFocus()) << "the focus on " << test::focusedName().toStdString();
        EXPECT_EQ(invoice->first->selectedText(), QString());
        EXPECT_EQ(invoice->first->cursorPosition(), 4);
        type(u"more"_s);
        EXPECT_EQ(invoice->first->text(), u"leftmore"_s);
    }

    // A new form in a window of the area, in front, its box `box` clicked (a fresh visit) and
    // `typed` typed there; with `tabbedInto`, the window's frame took the focus by Tab once
    // before, as the focus walks on from buttons disabled one after another.
    TwoBoxes *typedInANewWindow(QLineEdit *TwoBoxes::*box, const QString &typed, bool tabbedInto)
    {
        auto *form = new TwoBoxes;
        QMdiSubWindow *sub = m_area->addSubWindow(form);
        sub->setGeometry(20, 20, 400, 200);
        sub->show();
        m_area->setActiveSubWindow(sub);
        if (tabbedInto)
            sub->setFocus(Qt::TabFocusReason);
        QLineEdit *edit = form->*box;
        QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
        settle();
        EXPECT_TRUE(edit->hasFocus()) << "the focus on " << test::focusedName().toStdString();
        type(typed);
        return form;
    }

    // Clicks the part `part` of the window `sub`'s title bar, or double clicks it; with
    // `thenSettle`, what the click queued is handled too.
    static void clickTitleBar(QMdiSubWindow *sub, QStyle::SubControl part, bool twice = false, bool thenSettle = true)
    {
        const QPoint at = test::titleBarPartOf(*sub, part);
        if (twice)
            QTest::mouseDClick(sub, Qt::LeftButton, {}, at);
        else
            QTest::mouseClick(sub, Qt::LeftButton, {}, at);
        if (thenSettle)
            settle();
    }

    // Clicks the button `part` of the maximised window's buttons in the menu bar.
    void clickMenuBarButton(QStyle::SubControl part, bool thenSettle = true)
    {
        QWidget *buttons = m_window.menuBar()->cornerWidget(Qt::TopRightCorner);
        ASSERT_TRUE(buttons && buttons->isVisible()) << "no window's buttons in the menu bar";
        QTest::mouseClick(buttons, Qt::LeftButton, {}, test::menuBarButtonOf(*buttons, part));
        if (thenSettle)
            settle();
    }

    QMainWindow m_window;
    QMdiArea *m_area = new QMdiArea;
    TwoBoxes *invoice = new TwoBoxes;
    TwoBoxes *dayBook = new TwoBoxes;
};

// The ways the area brings a window back, each after the Day Book took the keys.
TEST_F(FocusReturns, TheAreaBringsTheBoxBackAsItWasLeft)
{
    m_area->setActiveSubWindow(window(dayBook));
    settle();
    ASSERT_TRUE(dayBook->first->hasFocus());
    m_area->setActiveSubWindow(window(invoice));
    expectTheRemarksGoOn();
}

TEST_F(FocusReturns, TheWindowAboveClosedGivesTheBoxBackAsItWasLeft)
{
    m_area->setActiveSubWindow(window(dayBook));
    settle();
    ASSERT_TRUE(dayBook->first->hasFocus());
    window(dayBook)->close();
    expectTheRemarksGoOn();
}

TEST_F(FocusReturns, AWindowRestoredFromItsIconGivesTheBoxBackAsItWasLeft)
{
    window(invoice)->showMinimized();
    settle();
    window(invoice)->showNormal();
    m_area->setActiveSubWindow(window(invoice));
    expectTheRemarksGoOn();
}

// A window once tabbed into itself (its frame took the focus by Tab, as the focus walks on from
// buttons disabled one after another) has the area hand its focus on by Tab at every coming
// back; Qt's box would select its text on that Tab.
TEST_F(FocusReturns, AWindowOnceTabbedIntoGivesTheBoxBackAsItWasLeft)
{
    window(invoice)->setFocus(Qt::TabFocusReason);
    invoice->first->setFocus(Qt::OtherFocusReason);
    settle();
    ASSERT_TRUE(invoice->first->hasFocus());
    invoice->first->setCursorPosition(4);
    m_area->setActiveSubWindow(window(dayBook));
    settle();
    ASSERT_TRUE(dayBook->first->hasFocus());
    m_area->setActiveSubWindow(window(invoice));
    expectTheRemarksGoOn();
}

// The same window with the keys in its second box: the area passes its focus on by Tab to the
// first, and the keys go back to the second, nothing selected.
TEST_F(FocusReturns, AWindowOnceTabbedIntoGivesTheKeysBackToTheBoxTheyWereIn)
{
    window(invoice)->setFocus(Qt::TabFocusReason);
    invoice->second->setFocus(Qt::OtherFocusReason);
    type(u"on"_s);
    settle();
    ASSERT_TRUE(invoice->second->hasFocus());
    m_area->setActiveSubWindow(window(dayBook));
    settle();
    ASSERT_TRUE(dayBook->first->hasFocus());
    m_area->setActiveSubWindow(window(invoice));
    settle();
    ASSERT_TRUE(invoice->second->hasFocus()) << "the focus on " << test::focusedName().toStdString();
    EXPECT_EQ(invoice->second->selectedText(), QString());
    type(u"ward"_s);
    EXPECT_EQ(invoice->second->text(), u"onward"_s);
    EXPECT_EQ(invoice->first->text(), u"left"_s);
}

// The window system giving the window back: the box the keys were in.
TEST_F(FocusReturns, TheWindowGivenBackGivesTheBoxBackAsItWasLeft)
{
    QWidget other;
    ASSERT_TRUE(test::showActive(other));
    ASSERT_TRUE(test::showActive(m_window));
    expectTheRemarksGoOn();
}

// The moves the user makes inside the window are fresh visits: Tab into a box selects what it
// holds, and so does a form's own move from another of its boxes; so does the first focus in
// a window.
TEST_F(FocusReturns, AMoveInsideTheWindowIsAFreshVisit)
{
    invoice->second->setText(u"narration"_s);
    QTest::keyClick(invoice->first, Qt::Key_Tab);
    settle();
    ASSERT_TRUE(invoice->second->hasFocus());
    EXPECT_EQ(invoice->second->selectedText(), u"narration"_s);
    invoice->first->setFocus(Qt::OtherFocusReason);
    settle();
    EXPECT_EQ(invoice->first->selectedText(), u"left"_s);

    dayBook->second->setText(u"day"_s);
    m_area->setActiveSubWindow(window(dayBook));
    dayBook->second->setFocus(Qt::OtherFocusReason);
    settle();
    EXPECT_EQ(dayBook->second->selectedText(), u"day"_s);
}

// Every change of a window's state is a way back to it, by the area's buttons and the window
// system alike: the box the keys were in takes them back, nothing selected, the caret where it
// stood. In a window once tabbed into, the window passes its focus on by Tab as it changes:
// never to the box after the one the keys were in.
TEST_F(FocusReturns, AWindowMaximisedOrRestoredGivesTheKeysBackAsTheyWereLeft)
{
    using Change = std::function<void(QMdiSubWindow *)>;
    const Change maximiseByItsButton = [](QMdiSubWindow *sub) {
        clickTitleBar(sub, QStyle::SC_TitleBarMaxButton);
        ASSERT_TRUE(sub->isMaximized());
    };
    const std::pair<const char *, Change> changes[] = {
        { "maximised by its button", maximiseByItsButton },
        { "maximised by a double click on its title bar",
          [](QMdiSubWindow *sub) {
              clickTitleBar(sub, QStyle::SC_TitleBarLabel, true);
              ASSERT_TRUE(sub->isMaximized());
          } },
        { "restored by the menu bar's button",
          [&](QMdiSubWindow *sub) {
              maximiseByItsButton(sub);
              clickMenuBarButton(QStyle::SC_MdiNormalButton);
              ASSERT_FALSE(sub->isMaximized());
          } },
        { "restored by its own button, the menu bar without it",
          [&](QMdiSubWindow *sub) {
              m_window.menuBar()->hide();
              maximiseByItsButton(sub);
              clickTitleBar(sub, QStyle::SC_TitleBarNormalButton);
              m_window.menuBar()->show();
              ASSERT_FALSE(sub->isMaximized());
          } },
        { "laid down by the menu bar's button while maximised, its icon restored",
          [&](QMdiSubWindow *sub) {
              maximiseByItsButton(sub);
              clickMenuBarButton(QStyle::SC_MdiMinButton);
              ASSERT_TRUE(sub->isMinimized());
              clickTitleBar(sub, QStyle::SC_TitleBarNormalButton);
              ASSERT_FALSE(sub->isMinimized());
          } },
        { "the main window maximised and restored",
          [&](QMdiSubWindow *sub) {
              maximiseByItsButton(sub);
              m_window.showMaximized();
              ASSERT_TRUE(QTest::qWaitFor([&] { return m_window.isMaximized(); }));
              settle();
              m_window.showNormal();
              ASSERT_TRUE(QTest::qWaitFor([&] { return !m_window.isMaximized(); }));
              settle();
          } },
    };
    for (const auto &[name, change] : changes) {
        for (const bool tabbedInto : { false, true }) {
            for (QLineEdit *TwoBoxes::*box : { &TwoBoxes::first, &TwoBoxes::second }) {
                SCOPED_TRACE(std::string(name) + (tabbedInto ? ", a window once tabbed into" : "")
                             + (box == &TwoBoxes::first ? ", the first box" : ", the second box"));
                TwoBoxes *form = typedInANewWindow(box, u"ab"_s, tabbedInto);
                const auto closed = qScopeGuard([&] { delete form->parentWidget(); });
                change(window(form));
                if (HasFatalFailure())
                    return;
                settle();
                QLineEdit *edit = form->*box;
                EXPECT_TRUE(edit->hasFocus()) << "the focus on " << test::focusedName().toStdString();
                EXPECT_EQ(edit->selectedText(), QString());
                EXPECT_EQ(edit->cursorPosition(), 2);
                type(u"c"_s);
                EXPECT_EQ(edit->text(), u"abc"_s);
                EXPECT_EQ((form->*(box == &TwoBoxes::first ? &TwoBoxes::second : &TwoBoxes::first))->text(), QString());
            }
        }
    }
}

// Keys the user typed while the program was busy wait in the queue as a change of the window's
// state is handled: every one of them reaches the box the keys were in, none the box the window
// passes its focus on to as it hides what it holds.
TEST_F(FocusReturns, KeysQueuedAsAWindowChangesItsStateGoToTheBoxTheyWereIn)
{
    using Step = std::function<void(QMdiSubWindow *)>;
    const Step maximised = [](QMdiSubWindow *sub) {
        clickTitleBar(sub, QStyle::SC_TitleBarMaxButton);
        ASSERT_TRUE(sub->isMaximized());
    };
    // Where the user clicks to change the state: a widget and a point of it.
    using Where = std::function<std::pair<QWidget *, QPoint>(QMdiSubWindow *)>;
    const Where titleBarButton = [](QMdiSubWindow *sub) {
        const QStyle::SubControl part = sub->isMaximized() ? QStyle::SC_TitleBarNormalButton : QStyle::SC_TitleBarMaxButton;
        return std::pair<QWidget *, QPoint>(sub, test::titleBarPartOf(*sub, part));
    };
    const struct
    {
        const char *name;
        Step before;
        Where click;
        bool maximisedAfter;
    } changes[] = {
        { "maximised by its button", [](QMdiSubWindow *) {}, titleBarButton, true },
        { "restored by the menu bar's button", maximised,
          [&](QMdiSubWindow *) {
              QWidget *buttons = m_window.menuBar()->cornerWidget(Qt::TopRightCorner);
              return std::pair<QWidget *, QPoint>(buttons, test::menuBarButtonOf(*buttons, QStyle::SC_MdiNormalButton));
          },
          false },
        { "restored by its own button, the menu bar without it",
          [&](QMdiSubWindow *sub) {
              m_window.menuBar()->hide();
              maximised(sub);
          },
          titleBarButton, false },
    };
    for (const auto &[name, before, click, maximisedAfter] : changes) {
        for (const bool tabbedInto : { false, true }) {
            for (QLineEdit *TwoBoxes::*box : { &TwoBoxes::first, &TwoBoxes::second }) {
                SCOPED_TRACE(std::string(name) + (tabbedInto ? ", a window once tabbed into" : "")
                             + (box == &TwoBoxes::first ? ", the first box" : ", the second box"));
                TwoBoxes *form = typedInANewWindow(box, u"ab"_s, tabbedInto);
                const auto closed = qScopeGuard([&] {
                    delete form->parentWidget();
                    m_window.menuBar()->show();
                });
                QMdiSubWindow *sub = window(form);
                before(sub);
                if (HasFatalFailure())
                    return;
                // The button acts as it is let go: the keys typed while it was held down are
                // handled after the change.
                const auto [target, at] = click(sub);
                ASSERT_TRUE(target && target->isVisible());
                QTest::mousePress(target, Qt::LeftButton, {}, at);
                test::typeAhead(m_window.windowHandle(), u"cdefgh"_s);
                QTest::mouseRelease(target, Qt::LeftButton, {}, at);
                ASSERT_EQ(sub->isMaximized(), maximisedAfter);
                settle();
                QLineEdit *edit = form->*box;
                EXPECT_EQ(edit->text(), u"abcdefgh"_s);
                EXPECT_EQ((form->*(box == &TwoBoxes::first ? &TwoBoxes::second : &TwoBoxes::first))->text(), QString());
                EXPECT_TRUE(edit->hasFocus()) << "the focus on " << test::focusedName().toStdString();
                EXPECT_EQ(edit->selectedText(), QString());
            }
        }
    }
}

// The window's own menu, chosen by keys, maximises and restores it: the text typed is kept,
// nothing selected, and what is typed next goes on after it.
TEST_F(FocusReturns, AWindowMaximisedAndRestoredByItsOwnMenuKeepsTheText)
{
    for (QLineEdit *TwoBoxes::*box : { &TwoBoxes::first, &TwoBoxes::second }) {
        SCOPED_TRACE(box == &TwoBoxes::first ? "the first box" : "the second box");
        TwoBoxes *form = typedInANewWindow(box, u"ab"_s, false);
        const auto closed = qScopeGuard([&] { delete form->parentWidget(); });
        QMdiSubWindow *sub = window(form);
        QLineEdit *edit = form->*box;
        // Its menu opened from the icon of its title bar, then from the icon the menu bar holds
        // for it while it fills the area; Ma&ximize, then &Restore.
        const std::pair<char, bool> entries[] = { { 'x', true }, { 'r', false } };
        QString shows = u"ab"_s;
        for (const auto &[key, maximised] : entries) {
            SCOPED_TRACE(maximised ? "maximised" : "restored");
            if (sub->isMaximized()) {
                QWidget *icon = m_window.menuBar()->cornerWidget(Qt::TopLeftCorner);
                ASSERT_TRUE(icon && icon->isVisible()) << "no window's icon in the menu bar";
                QTest::mouseClick(icon, Qt::LeftButton, {}, icon->rect().center());
            } else {
                QTest::mouseClick(sub, Qt::LeftButton, {}, test::titleBarPartOf(*sub, QStyle::SC_TitleBarSysMenu));
            }
            QMenu *menu = sub->systemMenu();
            ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); })) << "its menu never opened";
            QTest::keyClick(menu, key);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !menu->isVisible(); }));
            settle();
            ASSERT_EQ(sub->isMaximized(), maximised);
            EXPECT_TRUE(edit->hasFocus()) << "the focus on " << test::focusedName().toStdString();
            EXPECT_EQ(edit->selectedText(), QString());
            const QString more = maximised ? u"c"_s : u"d"_s;
            type(more);
            EXPECT_EQ(edit->text(), shows += more);
        }
        EXPECT_EQ((form->*(box == &TwoBoxes::first ? &TwoBoxes::second : &TwoBoxes::first))->text(), QString());
    }
}

// Counts the focus-ins a control is told of.
class FocusInCount final : public QObject
{
public:
    explicit FocusInCount(QWidget *control)
        : QObject(control)
    {
        control->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn)
            ++count;
        return false;
    }
};

// A window passing its focus on as it changes its state, by Tab as Qt hides what the window
// holds or by a call of its own as it has changed, is taken back to the box the keys were in:
// no other control is ever told it had the focus meanwhile, nor shows a caret as if it had.
TEST_F(FocusReturns, AWindowsOwnHandOnOfTheFocusIsTakenBackWithNoOtherControlVisited)
{
    const struct
    {
        const char *name;
        bool byACall;
        bool restored;
    } handOns[] = {
        { "maximised, by Tab as it hides what it holds", false, false },
        { "restored, by Tab as it hides what it holds", false, true },
        { "maximised, by a call as it has changed", true, false },
    };
    for (const auto &[name, byACall, restored] : handOns) {
        SCOPED_TRACE(name);
        TwoBoxes *form = typedInANewWindow(&TwoBoxes::first, u"ab"_s, false);
        const auto closed = qScopeGuard([&] { delete form->parentWidget(); });
        QMdiSubWindow *sub = window(form);
        if (restored) {
            sub->showMaximized();
            settle();
        }
        const auto *second = new FocusInCount(form->second);
        // A box as the second one, never given the focus: how the second one looks without it.
        auto *untouched = new QLineEdit(form);
        untouched->setFocusPolicy(Qt::NoFocus);
        form->layout()->addWidget(untouched);
        untouched->show();
        QMetaObject::Connection handOn;
        if (byACall) {
            handOn = QObject::connect(sub, &QMdiSubWindow::windowStateChanged, sub, [form] {
                form->second->setFocus(Qt::OtherFocusReason);
            });
        }
        if (restored)
            clickMenuBarButton(QStyle::SC_MdiNormalButton);
        else
            clickTitleBar(sub, QStyle::SC_TitleBarMaxButton);
        QObject::disconnect(handOn);
        ASSERT_EQ(sub->isMaximized(), !restored);
        settle();
        EXPECT_EQ(second->count, 0) << "the second box was told it had the focus";
        ASSERT_EQ(form->second->size(), untouched->size());
        EXPECT_EQ(form->second->grab().toImage(), untouched->grab().toImage()) << "the second box shows a caret";
        EXPECT_TRUE(form->first->hasFocus()) << "the focus on " << test::focusedName().toStdString();
        type(u"c"_s);
        EXPECT_EQ(form->first->text(), u"abc"_s);
        EXPECT_EQ(form->second->text(), QString());
    }
}

// The box the keys were in, disabled as its window shows it again after a restore, cannot take
// them back: the box Qt passed them to keeps them, told once that it has them, as the return it is
// (nothing selected), and the disabled box is told it lost them.
TEST_F(FocusReturns, ABoxThatCannotTakeTheKeysBackLeavesThemToTheBoxThatHasThem)
{
    TwoBoxes *form = typedInANewWindow(&TwoBoxes::first, u"ab"_s, false);
    const auto closed = qScopeGuard([&] { delete form->parentWidget(); });
    QMdiSubWindow *sub = window(form);
    sub->showMaximized();
    settle();
    form->second->setText(u"kept"_s);
    const auto *second = new FocusInCount(form->second);
    // As a form that disables a box as its window shows what it holds again, before the keys
    // come back to it.
    struct DisablesAsItShows : QObject
    {
        QMdiSubWindow *window = nullptr;
        QWidget *box = nullptr;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            auto *widget = qobject_cast<QWidget *>(watched);
            if (event->type() == QEvent::Show && widget && window->isAncestorOf(widget))
                box->setEnabled(false);
            return false;
        }
    } disables;
    disables.window = sub;
    disables.box = form->first;
    // Installed after the program's own filter, it sees each event before that one does.
    qApp->installEventFilter(&disables);
    clickMenuBarButton(QStyle::SC_MdiNormalButton);
    qApp->removeEventFilter(&disables);
    ASSERT_FALSE(sub->isMaximized());
    settle();
    ASSERT_TRUE(form->second->hasFocus()) << "the focus on " << test::focusedName().toStdString();
    EXPECT_FALSE(form->first->hasFocus());
    EXPECT_EQ(second->count, 1);
    EXPECT_EQ(form->second->selectedText(), QString());
    type(u"x"_s);
    EXPECT_EQ(form->second->text(), u"keptx"_s);
}

// A click into another box right after the window changed its state takes the keys there: the
// box they were in does not take them back.
TEST_F(FocusReturns, AClickIntoAnotherBoxRightAfterAWindowChangedKeepsTheKeysThere)
{
    for (const bool restored : { false, true }) {
        SCOPED_TRACE(restored ? "restored" : "maximised");
        TwoBoxes *form = typedInANewWindow(&TwoBoxes::first, u"ab"_s, false);
        const auto closed = qScopeGuard([&] { delete form->parentWidget(); });
        QMdiSubWindow *sub = window(form);
        if (restored) {
            sub->showMaximized();
            settle();
            sub->showNormal();
        } else {
            sub->showMaximized();
        }
        // Nothing the change queued handled yet.
        QTest::mouseClick(form->second, Qt::LeftButton, {}, form->second->rect().center());
        settle();
        EXPECT_TRUE(form->second->hasFocus()) << "the focus on " << test::focusedName().toStdString();
        type(u"x"_s);
        EXPECT_EQ(form->second->text(), u"x"_s);
        EXPECT_EQ(form->first->text(), u"ab"_s);
    }
}

// A click on a caption, which takes no focus, and then Tab: the box Tab brings the keys to is
// visited afresh, its text selected, though the keys had been in it before.
TEST_F(FocusReturns, AClickOnACaptionThenTabIsAFreshVisit)
{
    auto *caption = new QLabel(u"Remarks"_s, invoice);
    invoice->layout()->addWidget(caption);
    caption->show();
    invoice->second->setText(u"narration"_s);
    settle();
    QTest::mouseClick(caption, Qt::LeftButton, {}, caption->rect().center());
    settle();
    QWidget *before = QApplication::focusWidget();
    ASSERT_TRUE(before);
    QTest::keyClick(before, Qt::Key_Tab);
    settle();
    auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_TRUE(edit && window(invoice)->isAncestorOf(edit)) << "the focus on " << test::focusedName().toStdString();
    EXPECT_FALSE(edit->text().isEmpty());
    EXPECT_EQ(edit->selectedText(), edit->text()) << "in " << edit->objectName().toStdString();
}

// A popup or a menu closed over the box gives it back as it was left: the user's keys went to
// the popup, not to the box.
TEST_F(FocusReturns, APopupClosedOverTheBoxGivesItBackAsItWasLeft)
{
    for (const Qt::Key closing : { Qt::Key_Escape, Qt::Key_Return }) {
        SCOPED_TRACE(closing == Qt::Key_Escape ? "closed by Escape" : "its entry chosen");
        QMenu menu;
        menu.addAction(u"&Copy"_s);
        menu.popup(invoice->first->mapToGlobal(QPoint(0, invoice->first->height())));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
        menu.setActiveAction(menu.actions().constFirst());
        QTest::keyClick(&menu, closing);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !menu.isVisible(); }));
        expectTheRemarksGoOn();
        invoice->first->setText(u"left"_s);
    }
}

// The first box a newly opened window gives the keys is visited afresh: what it proposes is
// selected, and the first key replaces it.
TEST_F(FocusReturns, TheFirstBoxOfANewWindowIsAFreshVisit)
{
    auto *bill = new TwoBoxes;
    bill->first->setText(u"SB-000001"_s);
    QMdiSubWindow *sub = m_area->addSubWindow(bill);
    sub->show();
    m_area->setActiveSubWindow(sub);
    settle();
    ASSERT_TRUE(bill->first->hasFocus()) << "the focus on " << test::focusedName().toStdString();
    EXPECT_EQ(bill->first->selectedText(), u"SB-000001"_s);
    type(u"SB9"_s);
    EXPECT_EQ(bill->first->text(), u"SB9"_s);
}

// A list's own text box takes the focus with the list: a form that selects the text as the
// list takes the focus selects it on a fresh visit and leaves it on a return.
TEST_F(FocusReturns, AListsOwnTextBoxSharesTheListsReturn)
{
    auto *party = new QComboBox(invoice);
    party->setObjectName(u"CboParty"_s);
    party->setEditable(true);
    invoice->layout()->addWidget(party);
    party->show();
    // As a form that selects a list's text on a fresh visit does.
    struct SelectsOnAFreshVisit : QObject
    {
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::FocusIn)
                selectOnAFreshVisit(static_cast<QComboBox *>(watched)->lineEdit());
            return false;
        }
    } selects;
    party->installEventFilter(&selects);
    party->setFocus(Qt::OtherFocusReason);
    settle();
    ASSERT_TRUE(party->hasFocus()) << "the focus on " << test::focusedName().toStdString();
    type(u"left"_s);
    m_area->setActiveSubWindow(window(dayBook));
    settle();
    ASSERT_TRUE(dayBook->first->hasFocus());
    m_area->setActiveSubWindow(window(invoice));
    settle();
    ASSERT_TRUE(party->hasFocus()) << "the focus on " << test::focusedName().toStdString();
    EXPECT_EQ(party->lineEdit()->selectedText(), QString());
    type(u"more"_s);
    EXPECT_EQ(party->currentText(), u"leftmore"_s);
    // The form's own move to it from another box: a fresh visit.
    invoice->second->setFocus(Qt::OtherFocusReason);
    party->setFocus(Qt::OtherFocusReason);
    settle();
    ASSERT_TRUE(party->hasFocus());
    EXPECT_EQ(party->lineEdit()->selectedText(), u"leftmore"_s);
}

// A check that passed as the box was left on this visit is not run again when the box's
// window comes back with the keys in it: the visit goes on. A fresh visit runs it again.
TEST_F(FocusReturns, ACheckPassedOnTheVisitStaysPassedWhenTheWindowComesBack)
{
    int checks = 0;
    FormConventions *conventions = FormConventions::install(invoice);
    conventions->setCheck(invoice->first, [&] {
        ++checks;
        return true;
    });
    ASSERT_TRUE(conventions->mayLeave(invoice->second));
    ASSERT_EQ(checks, 1);
    m_area->setActiveSubWindow(window(dayBook));
    settle();
    ASSERT_TRUE(dayBook->first->hasFocus());
    m_area->setActiveSubWindow(window(invoice));
    settle();
    ASSERT_TRUE(invoice->first->hasFocus());
    EXPECT_TRUE(conventions->mayLeave(invoice->second));
    EXPECT_EQ(checks, 1) << "the check ran again on a return";
    // Tab away and back: a fresh visit.
    QTest::keyClick(invoice->first, Qt::Key_Tab);
    QTest::keyClick(invoice->second, Qt::Key_Backtab);
    settle();
    ASSERT_TRUE(invoice->first->hasFocus());
    checks = 0;
    EXPECT_TRUE(conventions->mayLeave(invoice->second));
    EXPECT_EQ(checks, 1);
}

} // namespace
