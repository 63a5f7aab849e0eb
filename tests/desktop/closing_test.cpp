// Closing the program with work typed in its forms, on a real desk: the window manager's
// close (Alt+F4) and File > Exit ask, in a real box, for each form holding typed work, the
// form brought to the front; No keeps the program and every form as it was, Yes closes the
// form and goes on to the next.
#include "core/forms/mainwindow.h"
#include "core/forms/startupcommands.h"
#include "core/kit/messagebox.h"
#include "core/session/programend.h"
#include "masters/catalogue.h"
#include "masters/forms/masterentryform.h"
#include "tests/desktop/deskfixture.h"
#include "vouchers/forms/frmjournalvoucher.h"

#include <QtGui/QAction>
#include <QtWidgets/QMdiSubWindow>

using namespace Qt::StringLiterals;

namespace vantrel::test {
namespace {

class ClosingTheProgram : public DesktopFocusTest
{
protected:
    void SetUp() override
    {
        DesktopFocusTest::SetUp();
        if (HasFatalFailure())
            return;
        registerStartupCommands();
        // The user is taken as logged in: the window's first show asks nobody.
        MainWindow::registerCommand(u"LogIn"_s, [](MainWindow &, const QString &) {});
        m_previousEnd = setProgramEndHandler([this](int) { ++ended; });
        window = std::make_unique<MainWindow>();
        window->resize(1300, 740);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), 20000));
    }

    void TearDown() override
    {
        if (window) {
            window->mdiArea()->closeAllSubWindows();
            window.reset();
        }
        setProgramEndHandler(m_previousEnd);
        DesktopFocusTest::TearDown();
    }

    QMdiArea &area() { return *window->mdiArea(); }

    template<typename Form>
    Form *addChild(Form *f)
    {
        QMdiSubWindow *sub = area().addSubWindow(f);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        f->setAttribute(Qt::WA_DeleteOnClose);
        sub->show();
        area().setActiveSubWindow(sub);
        return f;
    }

    static QLineEdit *boxOf(QWidget &f, const char *name) { return f.findChild<QLineEdit *>(QLatin1String(name)); }
    // Brings the form's window to the front, as a click on it does, and clicks its button.
    void clickOn(QWidget &f, const char *name)
    {
        area().setActiveSubWindow(qobject_cast<QMdiSubWindow *>(f.parentWidget()));
        waitFor([&] { return f.isAncestorOf(QApplication::focusWidget()); }, 20000);
        f.findChild<QAbstractButton *>(QLatin1String(name))->click();
    }

    // A journal J1 of two lines, EXP debited and CASH credited 700, the second line still in
    // its editors.
    FrmJournalVoucher &typedJournal(db::Connection &dates)
    {
        auto *journal = addChild(new FrmJournalVoucher(*company, dates));
        clickOn(*journal, "TrbNew");
        QTest::keyClicks(boxOf(*journal, "TxtVNo"), u"J1"_s);
        QTest::keyClick(boxOf(*journal, "TxtVNo"), Qt::Key_Return);
        boxOf(*journal, "TxtVdate")->setFocus();
        QTest::keyClicks(boxOf(*journal, "TxtVdate"), u"05082024"_s);
        QTest::keyClick(boxOf(*journal, "TxtVdate"), Qt::Key_Return);
        journal->grid()->setFocus();
        QTest::keyClick(journal->grid(), Qt::Key_Return);
        for (const auto &[ledger, field, amount] :
             { std::tuple("EXP", "TxtGrdDrAmt", "700"), std::tuple("CASH", "txtGrdCrAmt", "700") }) {
            QTest::keyClicks(QApplication::focusWidget(), QLatin1String(ledger));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            while (QApplication::focusWidget() && QApplication::focusWidget()->objectName() != QLatin1String(field)
                   && journal->isAncestorOf(QApplication::focusWidget()))
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QLineEdit *editor = boxOf(*journal, field);
            editor->selectAll();
            QTest::keyClicks(editor, QLatin1String(amount));
            if (QLatin1String(ledger) == QLatin1String("EXP"))
                QTest::keyClick(editor, Qt::Key_Return);
        }
        return *journal;
    }

    // The area "Shrestha Chowk" (SC) typed in the area master's New.
    MasterEntryForm &typedArea()
    {
        auto *master = addChild(new MasterEntryForm(*masters::findMaster(u"FrmArea"_s), *company));
        clickOn(*master, "TrbNew");
        QTest::keyClicks(boxOf(*master, "TxtDesc"), u"Shrestha Chowk"_s);
        QTest::keyClick(boxOf(*master, "TxtDesc"), Qt::Key_Return);
        QTest::keyClicks(boxOf(*master, "TxtStName"), u"SC"_s);
        return *master;
    }

    // Closes the main window as the window manager does, answering each question with `key`;
    // gives the questions asked.
    QStringList closeByWindowManager(const QString &key)
    {
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get(), 20000));
        BoxAnswers answers(key);
        EXPECT_TRUE(pressKeys({ u"alt+F4"_s }));
        waitFor([&] { return ended > 0 || (!answers.texts.isEmpty() && !QApplication::activeModalWidget()); });
        QTest::qWait(300);
        answers.stop();
        return answers.texts;
    }

    std::unique_ptr<MainWindow> window;
    int ended = 0;

private:
    ProgramEndHandler m_previousEnd;
};

// A typed journal, a typed invoice with a line in its editors, a typed area and an
// untouched godown master: the window manager's close asks once, answered No: the program
// goes on with every form as it was, and OK saves each as it shows. Typed anew, File >
// Exit asks for each typed form, answered Yes: the program ends with nothing of them
// written, the untouched form asking nothing.
TEST_P(ClosingTheProgram, EveryTypedFormAsksAndNoKeepsEveryForm)
{
    db::Connection &dates = openVoucherDates(QDate(2030, 3, 31));
    WindowMessages real;
    ScopedMessageService boxes(&real);
    terms.amounts = { { 1, { 2, "3.75" } } };
    auto *godowns = addChild(new MasterEntryForm(*masters::findMaster(u"FrmGodown"_s), *company));
    FrmJournalVoucher &journal = typedJournal(dates);
    QMdiSubWindow *invoiceWindow = invoiceInChildWindow(area());
    invoiceWindow->setAttribute(Qt::WA_DeleteOnClose);
    typeInvoiceLine();
    typeSecondLineUpToAmount();
    auto *invoice = shown;
    MasterEntryForm &areaForm = typedArea();

    const QString question = u"Do You Want To Close Without Saving ?"_s;
    EXPECT_EQ(closeByWindowManager(u"alt+n"_s), QStringList { question });
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(area().subWindowList().size(), 4);
    for (QWidget *f : std::initializer_list<QWidget *> { godowns, &journal, invoice, &areaForm })
        EXPECT_TRUE(f->isVisible()) << f->objectName().toStdString();
    EXPECT_EQ(boxOf(journal, "txtGrdCrAmt")->text(), u"700"_s);
    EXPECT_TRUE(invoice->rowEditor()->isShown());
    EXPECT_EQ(boxOf(areaForm, "TxtDesc")->text(), u"Shrestha Chowk"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM JournalDetails"_s) + count(u"SELECT COUNT(*) FROM SalesInvoiceDetails"_s)
                  + count(u"SELECT COUNT(*) FROM Area"_s),
              0);

    // Saved as shown.
    BoxAnswers notices(u"Return"_s);
    clickOn(journal, "Cmdok");
    EXPECT_TRUE(waitFor([&] { return count(u"SELECT COUNT(*) FROM JournalDetails WHERE VNo = 'J1'"_s) == 2; }));
    clickOn(*invoice, "Cmdok");
    EXPECT_TRUE(waitFor([&] { return count(u"SELECT COUNT(*) FROM SalesInvoiceDetails WHERE VNo = 'SB1'"_s) == 2; }));
    clickOn(areaForm, "Cmdok");
    EXPECT_TRUE(waitFor([&] { return count(u"SELECT COUNT(*) FROM Area WHERE AreaDesc = 'Shrestha Chowk'"_s) == 1; }))
        << notices.texts.join(u" | "_s).toStdString();
    notices.stop();

    // Typed anew, then File > Exit answered Yes for each.
    QTest::keyClicks(boxOf(journal, "TxtRemarks"), u"second journal"_s);
    QTest::keyClicks(boxOf(*invoice, "TxtRemarks"), u"second invoice"_s);
    QTest::keyClicks(boxOf(areaForm, "TxtDesc"), u"Baneshwor"_s);
    QAction *exit = window->menuAction(u"MnuFileMaster"_s, 7);
    ASSERT_NE(exit, nullptr);
    BoxAnswers answers(u"alt+y"_s);
    QTimer::singleShot(0, exit, &QAction::trigger);
    EXPECT_TRUE(waitFor([&] { return ended > 0; }));
    QTest::qWait(300);
    answers.stop();
    EXPECT_EQ(answers.texts, QStringList(3, question));
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(area().subWindowList().isEmpty());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM JournalMaster"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM SalesInvoiceMaster"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Area"_s), 1);
}

// Nothing typed: the window manager's close ends the program without a question, the
// forms closed.
TEST_P(ClosingTheProgram, NothingTypedEndsWithoutAWord)
{
    WindowMessages real;
    ScopedMessageService boxes(&real);
    addChild(new MasterEntryForm(*masters::findMaster(u"FrmGodown"_s), *company));
    invoiceInChildWindow(area())->setAttribute(Qt::WA_DeleteOnClose);
    click("TrbNew");
    EXPECT_EQ(closeByWindowManager(u"alt+n"_s), QStringList());
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(area().subWindowList().isEmpty());
}

VANTREL_ON_BOTH_ENGINES(ClosingTheProgram);

} // namespace
} // namespace vantrel::test
