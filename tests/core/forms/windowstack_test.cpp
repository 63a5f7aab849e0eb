// The forms of the main window's area as the user goes through them: a form that closes, by
// any way, gives the keys back to the form the user was in before it, and so on down.
#include "core/kit/modal.h"
#include "core/kit/placement.h"
#include "tests/core/forms/startupfixture.h"
#include "tests/support/guiwait.h"

#include <QtCore/QPointer>
#include <QtGui/QAction>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QVBoxLayout>

using namespace vantrel;
using namespace vantrel::test;
using namespace Qt::StringLiterals;

namespace {

// A form the user types into, its box holding the focus; a second box below it.
class TypingForm final : public QWidget
{
public:
    TypingForm(const QString &name, QWidget *parent)
        : QWidget(parent)
        , box(new QLineEdit(this))
        , second(new QLineEdit(this))
    {
        setObjectName(name);
        setWindowTitle(name);
        box->setObjectName(u"TxtRemarks"_s);
        second->setObjectName(u"TxtNarration"_s);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(box);
        layout->addWidget(second);
        setFocusProxy(box);
        resize(420, 160);
    }
    QLineEdit *box;
    QLineEdit *second;
};

const QString Invoice = u"FrmTypedInvoice"_s;
const QString TrialBalance = u"FrmTypedTrialBalance"_s;
const QString DayBook = u"FrmTypedDayBook"_s;

class WindowStack : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        for (const QString &name : { Invoice, TrialBalance, DayBook })
            FormRegistry::instance().add(name, [name](QWidget *parent) { return new TypingForm(name, parent); });
        cancelTheLogIn();
        ASSERT_TRUE(showActive(*window));
        window->setLoggedIn(true);
        window->ControlMenuBar(true);
    }

    QMdiArea &area() { return *window->mdiArea(); }

    // Opens `name` as the menu does, and types into it.
    TypingForm *open(const QString &name)
    {
        auto *form = static_cast<TypingForm *>(FormRegistry::instance().show(name, ShowMode::Child));
        EXPECT_TRUE(waitForValue(u"the keys in "_s + name, [this] { return formWithTheKeys(); }, name));
        QTest::keyClicks(form->box, name.mid(3, 5));
        return form;
    }

    // Brings `name` forward through the Window menu, as the user does.
    void goTo(const QString &name)
    {
        QMenu *windows = window->findChild<QMenu *>(u"Window"_s);
        Q_EMIT windows->aboutToShow();
        for (QAction *action : windows->actions()) {
            if (action->text() == name) {
                action->trigger();
                ASSERT_TRUE(waitForValue(u"the keys in "_s + name, [this] { return formWithTheKeys(); }, name));
                return;
            }
        }
        ADD_FAILURE() << "the Window menu does not list " << name.toStdString();
    }

    // The form in front, as the area has it active.
    QString formInFront()
    {
        QMdiSubWindow *sub = area().activeSubWindow();
        return sub && sub->widget() ? sub->widget()->objectName() : QString();
    }

    // The form whose control has the keyboard.
    static QString formWithTheKeys()
    {
        for (QWidget *widget = QApplication::focusWidget(); widget; widget = widget->parentWidget()) {
            if (dynamic_cast<TypingForm *>(widget))
                return widget->objectName();
        }
        return {};
    }

    // After a form has closed: `expected` is in front and its box has the keys, the text typed
    // into it as it was; nothing left in front when none is expected.
    void expectBackIn(const QString &expected)
    {
        EXPECT_TRUE(waitForValue(u"the form in front"_s, [this] { return formInFront(); }, expected));
        if (expected.isEmpty()) {
            EXPECT_TRUE(area().subWindowList().isEmpty());
            return;
        }
        EXPECT_TRUE(waitForValue(u"the form holding the keys"_s, [] { return formWithTheKeys(); }, expected));
        auto *form = static_cast<TypingForm *>(area().activeSubWindow()->widget());
        EXPECT_EQ(form->box->text(), expected.mid(3, 5));
    }
};

using Closing = std::function<void(QMdiSubWindow &sub)>;

// The ways a form closes: its Escape, Cancel, Exit and the Ok that closes it all close it as
// closeForm does; the child window's X; Ctrl+F4.
const struct
{
    const char *way;
    Closing close;
} closings[] = {
    { "Escape, Cancel or Ok", [](QMdiSubWindow &sub) { closeForm(sub.widget()); } },
    { "the window's X",
      [](QMdiSubWindow &sub) { QTest::mouseClick(&sub, Qt::LeftButton, {}, closeButtonOf(sub)); } },
    { "Ctrl+F4", [](QMdiSubWindow &) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier); } },
};

// An invoice, a Trial Balance over it and a Day Book over that, closed from the top: each
// close gives the keys back to the form below, not to the one made first. Gone back to the
// invoice and then to the Trial Balance through the Window menu, the forms close in the
// order the user went through them, newest first, whatever order they were made in.
TEST_F(WindowStack, EachFormClosedGivesTheKeysBackToTheOneLeftBeforeIt)
{
    const struct
    {
        const char *what;
        QStringList visits; // after opening the three, through the Window menu
        QStringList backIn; // the form in front after each close, the front one closed each time
    } orders[] = {
        { "as opened", {}, { TrialBalance, Invoice, QString() } },
        { "invoice, then Trial Balance", { Invoice, TrialBalance }, { Invoice, DayBook, QString() } },
    };
    for (const auto &c : closings) {
        for (const auto &order : orders) {
            SCOPED_TRACE(std::string(c.way) + ", " + order.what);
            for (const QString &name : { Invoice, TrialBalance, DayBook })
                open(name);
            for (const QString &name : order.visits)
                goTo(name);
            for (const QString &expected : order.backIn) {
                ASSERT_NE(area().activeSubWindow(), nullptr);
                c.close(*area().activeSubWindow());
                expectBackIn(expected);
            }
            ASSERT_TRUE(waitFor(u"the forms to be gone"_s, [] {
                return !FormRegistry::instance().instanceOf(Invoice) && !FormRegistry::instance().instanceOf(TrialBalance)
                    && !FormRegistry::instance().instanceOf(DayBook);
            }));
        }
    }
}

// A window closed behind the one the user is in leaves the keys where they are; so does a
// dialog or a window of its own over the main window. The form the user is in then closes
// back to the one before it, the forms closed meanwhile passed over.
TEST_F(WindowStack, WindowsClosedBesideTheFormInFrontLeaveItTheKeys)
{
    open(Invoice);
    open(TrialBalance);
    TypingForm *dayBook = open(DayBook);

    // Closed behind the Day Book: the Trial Balance, as a report that fails closes its window.
    closeForm(FormRegistry::instance().instanceOf(TrialBalance));
    expectBackIn(DayBook);

    // A dialog over the Day Book, run as every modal dialog is.
    QDialog dialog(window.get());
    dialog.setObjectName(u"DlgOver"_s);
    dialogs.expect(u"DlgOver"_s, [](QDialog &shown) { shown.accept(); });
    runModal(dialog);
    expectBackIn(DayBook);

    // A window of its own (as the window of late messages is), made active and closed.
    QWidget own(window.get(), Qt::Tool);
    own.resize(200, 100);
    ASSERT_TRUE(showActive(own));
    own.close();
    window->activateWindow();
    ASSERT_TRUE(windowActive(window.get()));
    expectBackIn(DayBook);
    EXPECT_EQ(dayBook->box->text(), DayBook.mid(3, 5));

    closeForm(dayBook);
    expectBackIn(Invoice);
}


// Ctrl+F4 closes every child window of the area, a form of the registry's as a window shown
// by other code (as a report's window is shown): each is bound by the program, not only by the
// window's own menu, which names the window system's Close key, Ctrl+W on most desks.
TEST_F(WindowStack, CtrlF4ClosesEveryChildWindowWhoeverShowsIt)
{
    TypingForm *invoice = open(Invoice);
    auto *report = new TypingForm(u"FrmReportDisplay"_s, nullptr);
    QMdiSubWindow *reportWindow = area().addSubWindow(report);
    reportWindow->setAttribute(Qt::WA_DeleteOnClose);
    reportWindow->show();
    area().setActiveSubWindow(reportWindow);
    ASSERT_TRUE(waitForValue(u"the keys in the report"_s, [] { return formWithTheKeys(); }, u"FrmReportDisplay"_s));
    for (const QPointer<TypingForm> &closing : { QPointer(static_cast<TypingForm *>(report)), QPointer(invoice) }) {
        SCOPED_TRACE(closing->objectName().toStdString());
        // The window's menu as on the desk, where Qt's Close key is Ctrl+W.
        for (QAction *action : area().activeSubWindow()->systemMenu()->actions()) {
            if (!action->shortcuts().isEmpty())
                action->setShortcuts({ QKeySequence(Qt::CTRL | Qt::Key_W) });
        }
        QTest::keyClick(closing->box, Qt::Key_F4, Qt::ControlModifier);
        EXPECT_TRUE(waitFor(u"the window closed"_s, [&] { return !closing; }));
    }
    EXPECT_TRUE(area().subWindowList().isEmpty());
}

// A window laid down as an icon is passed over when the one in front closes: the keys go to
// the newest window the user left that is in sight, or, with none in sight, to no window (a
// window laid down shows nothing of what is typed into it, and its Escape would close it
// unseen).
TEST_F(WindowStack, AWindowClosedGivesTheKeysToOneInSight)
{
    const struct
    {
        const char *what;
        QStringList opened; // in this order, the last in front
        QString minimized;
        QString backIn; // empty: none active
    } cases[] = {
        { "one below in sight", { Invoice, TrialBalance, DayBook }, TrialBalance, Invoice },
        { "only an icon below", { TrialBalance, DayBook }, TrialBalance, QString() },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString &name : c.opened)
            open(name);
        QWidget *front = FormRegistry::instance().instanceOf(c.opened.constLast());
        QWidget *laidDown = FormRegistry::instance().instanceOf(c.minimized);
        laidDown->parentWidget()->showMinimized();
        goTo(c.opened.constLast());
        closeForm(front);
        ASSERT_TRUE(waitFor(u"the front form gone"_s, [&] { return !FormRegistry::instance().instanceOf(c.opened.constLast()); }));
        if (c.backIn.isEmpty()) {
            EXPECT_TRUE(waitFor(u"no window active"_s, [this] { return area().activeSubWindow() == nullptr; }))
                << formInFront().toStdString();
            EXPECT_EQ(formWithTheKeys(), QString());
        } else {
            expectBackIn(c.backIn);
        }
        EXPECT_TRUE(laidDown->parentWidget()->isMinimized());
        area().closeAllSubWindows();
        ASSERT_TRUE(waitFor(u"the forms to be gone"_s, [] {
            return !FormRegistry::instance().instanceOf(Invoice) && !FormRegistry::instance().instanceOf(TrialBalance)
                && !FormRegistry::instance().instanceOf(DayBook);
        }));
    }
}

// A window that a dialog's answer opens (a report its form was asked for) is where the user goes
// on: it holds the keys once the dialog is gone, not the form the dialog was asked from, nor the
// main window, whether a form was open before or none.
TEST_F(WindowStack, AWindowTheAnswerOpensKeepsTheKeys)
{
    const struct
    {
        const char *what;
        QStringList before;
    } cases[] = {
        { "no form open before", {} },
        { "the invoice open before", { Invoice } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString &name : c.before)
            open(name);
        QDialog asking(window.get());
        asking.setObjectName(u"FrmTrialBalanceFor"_s);
        const ModalDriver before = setModalDriver([](QDialog &dialog) {
            FormRegistry::instance().show(TrialBalance, ShowMode::Child);
            dialog.accept();
        });
        runModal(asking);
        setModalDriver(before);
        EXPECT_TRUE(waitForValue(u"the form in front"_s, [this] { return formInFront(); }, TrialBalance));
        EXPECT_TRUE(waitForValue(u"the form holding the keys"_s, [] { return formWithTheKeys(); }, TrialBalance));
        area().closeAllSubWindows();
        ASSERT_TRUE(waitFor(u"the forms to be gone"_s, [] {
            return !FormRegistry::instance().instanceOf(Invoice) && !FormRegistry::instance().instanceOf(TrialBalance);
        }));
    }
}

// A window laid down as an icon and picked from the Window menu, or opened again from the menu
// that opens it, comes back as it was before, whole where it stood or filling the area, in
// front, with the keys in the control it left; its entry, the active window's, picked once more
// stays ticked.
TEST_F(WindowStack, TheWindowMenuBringsAWindowLaidDownBackAsItWas)
{
    const struct
    {
        const char *what;
        bool filling;
        bool fromItsMenu;
    } cases[] = {
        { "whole where it stood, from the Window menu", false, false },
        { "filling the area, from the Window menu", true, false },
        { "whole where it stood, opened again from its menu", false, true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        auto *invoice = open(Invoice);
        open(TrialBalance);
        goTo(Invoice);
        auto *invoiceWindow = qobject_cast<QMdiSubWindow *>(invoice->parentWidget());
        if (c.filling)
            invoiceWindow->showMaximized();
        else
            invoiceWindow->setGeometry(QRect(40, 30, 460, 220));
        const QRect before = invoiceWindow->geometry();
        invoice->second->setFocus();
        QTest::keyClicks(invoice->second, u"left here"_s);
        invoiceWindow->showMinimized();
        ASSERT_TRUE(waitFor(u"the invoice laid down"_s, [&] { return invoiceWindow->isMinimized(); }));
        goTo(TrialBalance);

        if (c.fromItsMenu) {
            EXPECT_EQ(FormRegistry::instance().show(Invoice, ShowMode::Child), invoice);
            EXPECT_TRUE(waitForValue(u"the keys in the invoice"_s, [] { return formWithTheKeys(); }, Invoice));
        } else {
            goTo(Invoice);
        }
        EXPECT_FALSE(invoiceWindow->isMinimized());
        EXPECT_EQ(invoiceWindow->isMaximized(), c.filling);
        EXPECT_EQ(invoiceWindow->geometry(), before);
        EXPECT_EQ(formInFront(), Invoice);
        EXPECT_TRUE(waitFor(u"the keys in the box the invoice left"_s, [&] { return invoice->second->hasFocus(); }))
            << describe(QApplication::focusWidget()).toStdString();

        // Its entry, picked again, stays ticked and leaves it as it is.
        goTo(Invoice);
        QMenu *windows = window->findChild<QMenu *>(u"Window"_s);
        Q_EMIT windows->aboutToShow();
        QStringList ticked;
        for (const QAction *action : windows->actions())
            if (action->isChecked())
                ticked << action->text();
        EXPECT_EQ(ticked, QStringList { Invoice });
        EXPECT_TRUE(invoice->second->hasFocus());
        area().closeAllSubWindows();
        ASSERT_TRUE(waitFor(u"the forms to be gone"_s, [] {
            return !FormRegistry::instance().instanceOf(Invoice) && !FormRegistry::instance().instanceOf(TrialBalance);
        }));
    }
}

} // namespace
