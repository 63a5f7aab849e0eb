#pragma once

// The fixture of the tests on a real desk: the trading forms' fixture with real modal
// dialogs, real message boxes answered through the X server, and the main window's area of
// child windows.
#include "core/forms/formregistry.h"
#include "core/kit/conventions.h"
#include "core/kit/modal.h"
#include "reportwindow/forms/frmreportdisplay.h"
#include "tests/desktop/desktop.h"
#include "tests/sales/tradingformtest.h"
#include "tests/support/guiwait.h"
#include "tests/support/reportover.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <algorithm>
#include <functional>

namespace vantrel::test {

// The trading forms on the desk, with real modal dialogs (their own event loop, as in the
// program); a dialog left open at a wait's bound is closed, so that a lost key fails the test
// instead of hanging it.
class DesktopFocusTest : public TradingFormTest
{
protected:
    void SetUp() override
    {
        TradingFormTest::SetUp();
        if (HasFatalFailure())
            return;
        m_driver = setModalDriver({});
    }

    void TearDown() override
    {
        FormConventions::setAutoPopupSource({});
        setModalDriver(m_driver);
        TradingFormTest::TearDown();
    }

    // Opens the form on the desk and waits until the window manager has given it the
    // keyboard.
    TradingDocumentForm &openOnDesk(const char *source)
    {
        TradingDocumentForm &f = open(source);
        f.raise();
        f.activateWindow();
        EXPECT_TRUE(holdsTheKeyboard(f));
        return f;
    }

    // A sales invoice in NEW in a child window of `area` with a line typed and put away, the
    // grid holding the keys.
    QMdiSubWindow *typedInvoiceIn(QMdiArea &area)
    {
        terms.amounts = { { 1, { 2, "3.75" } } };
        QMdiSubWindow *invoiceWindow = invoiceInChildWindow(area);
        EXPECT_TRUE(waitFor([&] { return shown->isActiveWindow(); }));
        typeInvoiceLine();
        press(Qt::Key_Escape);
        EXPECT_TRUE(waitFor([&] { return focusedName() == QStringLiteral("Grid"); }));
        return invoiceWindow;
    }

    // Waits until `done`, at most `ms`; a dialog still open at the bound is closed. A wait
    // that reached the bound fails, also when closing the dialog brought `done` (the dialog's
    // own loop may hold the wait until then), and says what had the keyboard at the bound.
    ::testing::AssertionResult waitFor(const std::function<bool()> &done, int ms = 20000)
    {
        QString seenAtTheBound;
        const StepBound bound(QStringLiteral("the desk"), ms,
                              [&] { seenAtTheBound = whatHoldsTheKeyboard(); });
        const bool met = QTest::qWaitFor(done, ms + 2000);
        if (met && !bound.reached())
            return ::testing::AssertionSuccess();
        ::testing::AssertionResult failure = ::testing::AssertionFailure();
        failure << "waited " << ms << " ms in vain; then "
                << (seenAtTheBound.isEmpty() ? whatHoldsTheKeyboard() : seenAtTheBound).toStdString();
        if (!bound.closed().isEmpty())
            failure << "; left open, and closed: " << bound.closed().join(QStringLiteral(", ")).toStdString();
        return failure;
    }

    // Answers each real message box, once the X server sends it the keys, with the next of `keys` (the
    // last for every box after; the box runs its own loop: it is answered from a timer), and
    // keeps its text and its default button (the one Return presses). With `area`, it also keeps which child window of the area was in front
    // and active while the box was up (null when the front one was not the active one), and
    // the child windows still open then (`inAnyOrder`): their forms' addresses, to be compared and never
    // read, so that a form closed since fails a test and crashes nothing.
    class BoxAnswers
    {
    public:
        // Forms in an order of their own, so that lists of them compare whatever the order
        // they were brought to the front in.
        static QList<const QWidget *> inAnyOrder(QList<const QWidget *> forms)
        {
            std::sort(forms.begin(), forms.end(), std::less<const QWidget *>());
            return forms;
        }

        explicit BoxAnswers(const QString &key)
            : BoxAnswers(QStringList { key })
        { }
        explicit BoxAnswers(QStringList keys, QMdiArea *area = nullptr)
            : m_area(area)
        {
            QObject::connect(&m_timer, &QTimer::timeout, [this, keys] {
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                if (!box || box == m_seen || !box->isActiveWindow() || !keysGoTo(*box))
                    return;
                m_seen = box;
                texts << box->text();
                defaults << box->standardButton(box->defaultButton());
                if (m_area)
                    noteTheArea();
                pressKeys({ keys.value(texts.size() - 1, keys.constLast()) });
            });
            m_timer.start(50);
        }
        void stop() { m_timer.stop(); }
        QStringList texts;
        QList<QMessageBox::StandardButton> defaults;
        QList<const QWidget *> fronts;
        QList<QList<const QWidget *>> open;

    private:
        void noteTheArea()
        {
            QList<const QWidget *> shown;
            QMdiSubWindow *front = nullptr;
            for (QMdiSubWindow *sub : m_area->subWindowList(QMdiArea::StackingOrder)) {
                if (sub->isVisible() && sub->widget()) {
                    shown << sub->widget();
                    front = sub;
                }
            }
            fronts << (front && front == m_area->activeSubWindow() ? front->widget() : nullptr);
            open << inAnyOrder(shown);
        }

        QTimer m_timer;
        QPointer<QWidget> m_seen;
        QPointer<QMdiArea> m_area;
    };

private:
    ModalDriver m_driver;
};

// A main window with its area of child windows, as the program's.
class ChildWindows
{
public:
    ChildWindows()
        : m_area(new QMdiArea)
    {
        m_window.setCentralWidget(m_area);
        m_window.resize(1200, 700);
        m_window.show();
        m_window.activateWindow();
        m_ready = holdsTheKeyboard(m_window);
        FormRegistry::instance().setMdiArea(m_area);
    }
    ~ChildWindows() { FormRegistry::instance().setMdiArea(nullptr); }
    ChildWindows(const ChildWindows &) = delete;
    ChildWindows &operator=(const ChildWindows &) = delete;
    const ::testing::AssertionResult &ready() const { return m_ready; }
    QMainWindow &window() { return m_window; }

private:
    QMainWindow m_window;
    QMdiArea *m_area;
    ::testing::AssertionResult m_ready = ::testing::AssertionFailure();
};

} // namespace vantrel::test
