// Whether a box taking the focus is visited afresh or has the keys back as its window comes
// back: in the main window's area, the area gives a window's box its focus back by a call (or
// by Tab, for a window once tabbed into itself) whichever way the window comes back.
#include "core/kit/conventions.h"
#include "core/kit/focusreturns.h"
#include "tests/core/forms/formfixture.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QVBoxLayout>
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

} // namespace
