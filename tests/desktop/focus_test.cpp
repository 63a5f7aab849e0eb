// Keys and focus on a real desk: the window manager maps and activates the windows, and
// the keys are typed through the X server, so that what reaches which window, and when,
// is the desk's own doing. The offscreen platform activates windows at once and cannot
// show these faults.
#include "core/forms/formregistry.h"
#include "core/kit/buttons.h"
#include "core/kit/conventions.h"
#include "core/kit/messagebox.h"
#include "sales/forms/frmird.h"
#include "tests/desktop/desktop.h"
#include "tests/sales/tradingformtest.h"

#include <QtCore/QTimer>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QVBoxLayout>

using namespace vantrel;
using namespace vantrel::trading;
using namespace Qt::StringLiterals;

namespace vantrel::test {
namespace {

// The trading forms on the desk, with real modal dialogs (their own event loop, as in the
// program) and a guard that ends a dialog left open, so that a lost key fails the test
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
        m_guard.setSingleShot(true);
        QObject::connect(&m_guard, &QTimer::timeout, [] {
            if (QWidget *left = QApplication::activeModalWidget()) {
                ADD_FAILURE() << left->objectName().toStdString() << " was left open";
                left->close();
            }
        });
    }

    void TearDown() override
    {
        m_guard.stop();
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
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f, 10000));
        return f;
    }

    // Waits until `done`, at most `ms`; a dialog still open when the guard ends is closed.
    bool waitFor(const std::function<bool()> &done, int ms = 15000)
    {
        m_guard.start(ms);
        const bool met = QTest::qWaitFor(done, ms + 2000);
        m_guard.stop();
        return met;
    }

private:
    ModalDriver m_driver;
    QTimer m_guard;
};

// "Sundry Debtors" typed quickly into the party box opens its list on the first letter;
// every letter typed before the list has the keyboard reaches it, in order, and Enter
// takes the row they name: also the keys the window system handed over in one batch with
// the first letter, addressed to the form's window, which the list blocks.
TEST_P(DesktopFocusTest, KeysTypedWhileAListOpensAllReachIt)
{
    for (const auto &[code, name] : { std::pair("SUNDRY", "Sundry Debtors"), std::pair("SUDIP", "Sudip Stores"),
                                      std::pair("SNOW", "Snow Traders") })
        company->execute(u"INSERT INTO GeneralLedger (GLCode, GLDesc, GLShortName, Catagory, GrpCode) "
                         "VALUES (?, ?, ?, 'Customer', 'DEBTORS')"_s,
                         { QLatin1String(code), QLatin1String(name), QLatin1String(code) });
    FormConventions::setAutoPopupSource([] { return true; });
    openOnDesk("SB");
    click("TrbNew");
    box("TxtParty")->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return box("TxtParty")->hasFocus(); }, 5000));

    // All the keys are with the X server before the program reads the first of them.
    ASSERT_TRUE(typeText(u"Sundry"_s));
    ASSERT_TRUE(pressKeys({ u"Return"_s }));
    EXPECT_TRUE(waitFor([&] {
        return box("TxtParty")->text() == u"Sundry Debtors"_s && !QApplication::activeModalWidget();
    })) << box("TxtParty")->text().toStdString();
}

// A product kept by batch: after the batch dialog the focus is on the line's next editor,
// not back on the product (where Enter would open the dialog again), whatever the window
// manager was doing with the focus as the dialog closed.
TEST_P(DesktopFocusTest, AfterTheBatchDialogTheNextEditorHasTheFocus)
{
    company->execute(u"UPDATE Product SET Batch = '1' WHERE PCode = 'P3'"_s);
    openOnDesk("PB");
    newHeader(u"PB1"_s, u"VENDOR"_s);
    form->grid()->setFocus();
    press(Qt::Key_Return);
    ASSERT_EQ(focusedName(), u"TxtGrdDescription"_s);

    // The dialog is typed into when it has the keyboard: the batch, then Alt+O for OK.
    int batchDialogs = 0;
    QPointer<QWidget> seen;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog || dialog == seen || dialog->objectName() != u"FrmBatch"_s || !dialog->isActiveWindow())
            return;
        seen = dialog;
        ++batchDialogs;
        if (batchDialogs == 1) {
            typeText(u"B7"_s);
            pressKeys({ u"alt+o"_s });
        } else {
            dialog->close();
        }
    });
    watch.start(50);
    ASSERT_TRUE(typeText(u"Product Three"_s));
    ASSERT_TRUE(pressKeys({ u"Return"_s }));
    EXPECT_TRUE(waitFor([&] {
        return batchDialogs == 1 && !QApplication::activeModalWidget() && form->isActiveWindow()
            && focusedName() == u"TxtGrdGdn"_s;
    })) << "focus on " << focusedName().toStdString();
    // Typing goes on in the godown and the quantity; the dialog does not come back.
    ASSERT_TRUE(typeText(u"G1"_s));
    ASSERT_TRUE(pressKeys({ u"Return"_s }));
    EXPECT_TRUE(waitFor([&] { return focusedName() == u"TxtGrdQty"_s; }, 5000)) << focusedName().toStdString();
    watch.stop();
    EXPECT_EQ(batchDialogs, 1);
    EXPECT_EQ(box("TxtGrdGdn")->text(), u"G1"_s);
    EXPECT_EQ(form->document().line(1).batchNo, u"B7"_s);
}

// An invoice edited to a quantity beyond the stock, OK clicked with the mouse while the
// quantity is still in its editor: the real question box comes once and is answered Yes;
// OK clicked again saves the new quantity, asking nothing more. The form cleared as after
// a save while the old quantity stayed stored.
TEST_P(DesktopFocusTest, OkClickedDuringTheStockQuestionSavesTheEditedQuantity)
{
    company->execute(u"UPDATE SystemControl SET StockWarn = 'W'"_s);
    const TradingKind &pb = tradingKind(u"PB");
    TradingDocument purchase = engineDocument(pb, u"PB1"_s, u"VENDOR"_s, { { "Product One", "5", "10" } });
    ASSERT_TRUE(saveByEngine(pb, purchase, SaveMode::New));
    const TradingKind &sb = tradingKind(u"SB");
    TradingDocument doc = engineDocument(sb, u"SB4"_s, u"PARTY"_s, { { "Product One", "4", "100" } });
    ASSERT_TRUE(saveByEngine(sb, doc, SaveMode::New));
    WindowMessages real;
    ScopedMessageService boxes(&real);
    openOnDesk("SB");
    click("TrbEdit");
    box("TxtVNo")->setFocus();
    typeAndEnter(u"SB4"_s);
    openRow(1);
    ASSERT_EQ(enterUntil("TxtGrdQty"), u"TxtGrdQty"_s);
    QTest::keyClicks(box("TxtGrdQty"), u"8"_s);

    int questions = 0;
    QPointer<QWidget> seen;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto *question = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!question || question == seen || !question->isActiveWindow())
            return;
        seen = question;
        ++questions;
        pressKeys({ u"Return"_s });
    });
    watch.start(50);
    const auto stored
        = [&] { return count(u"SELECT COUNT(*) FROM SalesInvoiceDetails WHERE VNo = 'SB4' AND Qty = 8"_s); };
    QAbstractButton *ok = button("Cmdok");
    ASSERT_TRUE(clickAt(ok->mapToGlobal(ok->rect().center())));
    EXPECT_TRUE(waitFor([&] { return questions == 1 && !QApplication::activeModalWidget(); }));
    // The click that brought the question ended over its box: the user clicks OK again.
    if (stored() == 0) {
        ASSERT_TRUE(waitFor([&] { return form->isActiveWindow(); }, 5000));
        ASSERT_TRUE(clickAt(ok->mapToGlobal(ok->rect().center())));
    }
    EXPECT_TRUE(waitFor([&] { return stored() == 1; }, 5000));
    QTest::qWait(300);
    watch.stop();
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM StockTransaction WHERE Source = 'SB' AND VNo = 'SB4' AND OutQty = 8"_s),
              1);
}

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
        m_ready = QTest::qWaitForWindowActive(&m_window, 10000);
        FormRegistry::instance().setMdiArea(m_area);
    }
    ~ChildWindows() { FormRegistry::instance().setMdiArea(nullptr); }
    ChildWindows(const ChildWindows &) = delete;
    ChildWindows &operator=(const ChildWindows &) = delete;
    bool ready() const { return m_ready; }
    QMainWindow &window() { return m_window; }

private:
    QMainWindow m_window;
    QMdiArea *m_area;
    bool m_ready = false;
};

// The IRD list closes with Esc and with Ctrl+F4, as every child window of the main
// window closes with Ctrl+F4, whichever of its controls has the focus.
TEST_P(DesktopFocusTest, TheIrdListClosesWithEscAndCtrlF4)
{
    ChildWindows desk;
    ASSERT_TRUE(desk.ready());
    FormRegistry::instance().add(u"FrmIRD"_s, [this](QWidget *parent) { return new FrmIRD(*company, parent); });
    for (const QString &key : { u"ctrl+F4"_s, u"Escape"_s }) {
        SCOPED_TRACE(key.toStdString());
        QPointer<QWidget> list = FormRegistry::instance().show(u"FrmIRD"_s, ShowMode::Child);
        ASSERT_TRUE(list);
        control(*list, "Cbostatus")->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return list && list->isAncestorOf(QApplication::focusWidget()); }, 5000));
        ASSERT_TRUE(pressKeys({ key }));
        EXPECT_TRUE(waitFor([&] { return !list || !list->isVisible(); }, 5000));
    }
}

// Esc with a drop-down list open in a child window closes the list, and only the list:
// the form's Cancel is not pressed.
TEST_P(DesktopFocusTest, EscOnAnOpenListClosesOnlyTheList)
{
    ChildWindows desk;
    ASSERT_TRUE(desk.ready());
    int cancelled = 0;
    FormRegistry::instance().add(u"FrmChoice"_s, [&cancelled](QWidget *parent) {
        auto *choiceForm = new QWidget(parent);
        choiceForm->setObjectName(u"FrmChoice"_s);
        auto *layout = new QVBoxLayout(choiceForm);
        auto *choice = new QComboBox(choiceForm);
        choice->setObjectName(u"CmbVoucherType"_s);
        choice->addItems({ u"Payment"_s, u"Receipt"_s });
        QAbstractButton *cancel = makeButton(choiceForm, u"CmdCancel"_s, u"&Cancel"_s);
        layout->addWidget(choice);
        layout->addWidget(cancel);
        FormConventions::install(choiceForm)->setCancelButton(cancel);
        QObject::connect(cancel, &QAbstractButton::clicked, [&cancelled] { ++cancelled; });
        return choiceForm;
    });
    QPointer<QWidget> choiceForm = FormRegistry::instance().show(u"FrmChoice"_s, ShowMode::Child);
    ASSERT_TRUE(choiceForm);
    auto *choice = control<QComboBox>(*choiceForm, "CmbVoucherType");
    choice->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return choice->hasFocus(); }, 5000));
    ASSERT_TRUE(pressKeys({ u"space"_s }));
    ASSERT_TRUE(waitFor([&] { return choice->view()->isVisible(); }, 5000));
    ASSERT_TRUE(pressKeys({ u"Escape"_s }));
    EXPECT_TRUE(waitFor([&] { return !choice->view()->isVisible(); }, 5000));
    QTest::qWait(300);
    EXPECT_EQ(cancelled, 0);
    // With the list closed, Esc is the form's again.
    ASSERT_TRUE(pressKeys({ u"Escape"_s }));
    EXPECT_TRUE(waitFor([&] { return cancelled == 1; }, 5000));
}

VANTREL_ON_BOTH_ENGINES(DesktopFocusTest);

} // namespace
} // namespace vantrel::test
