// Closing the program or the session with work typed in its forms, on a real desk: the
// window manager's close (Alt+F4), File > Exit and Log Off ask, in a real box, for each form
// holding typed work, front to back, the form brought to the front; No keeps the program, the
// session and every form as it was, Yes closes the form and goes on to the next. The tests
// hold the forms through QPointer: a form a fault closes fails the test, it crashes nothing.
#include "admin/forms/frmsystemcontrol.h"
#include "core/forms/mainwindow.h"
#include "core/forms/startupcommands.h"
#include "core/kit/messagebox.h"
#include "core/session/programend.h"
#include "core/session/session.h"
#include "masters/catalogue.h"
#include "masters/forms/masterentryform.h"
#include "tests/desktop/deskfixture.h"
#include "tests/support/guiwait.h"
#include "vouchers/forms/frmjournalvoucher.h"

#include <QtGui/QAction>
#include <QtWidgets/QMdiSubWindow>
#include <optional>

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
        ASSERT_TRUE(holdsTheKeyboard(*window));
    }

    void TearDown() override
    {
        if (window) {
            // A case stopped part-way leaves forms holding typed work; they go without a
            // word, so that its failure is the one it stopped at.
            DropTypedWork drop;
            std::optional<ScopedMessageService> quiet;
            if (HasFatalFailure())
                quiet.emplace(&drop);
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
        EXPECT_TRUE(waitFor([&] { return f.isAncestorOf(QApplication::focusWidget()); }, 20000))
            << "the form " << f.objectName().toStdString() << " in front";
        f.findChild<QAbstractButton *>(QLatin1String(name))->click();
    }

    // A journal J1 of two lines, EXP debited and CASH credited 700, the second line still in
    // its editors.
    QPointer<FrmJournalVoucher> typedJournal(db::Connection &dates)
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
            type(QLatin1String(ledger));
            press(Qt::Key_Return);
            while (QApplication::focusWidget() && QApplication::focusWidget()->objectName() != QLatin1String(field)
                   && journal->isAncestorOf(QApplication::focusWidget()))
                press(Qt::Key_Return);
            QLineEdit *editor = boxOf(*journal, field);
            editor->selectAll();
            QTest::keyClicks(editor, QLatin1String(amount));
            if (QLatin1String(ledger) == QLatin1String("EXP"))
                QTest::keyClick(editor, Qt::Key_Return);
        }
        return journal;
    }

    // The area "Shrestha Chowk" (SC) typed in the area master's New.
    QPointer<MasterEntryForm> typedArea()
    {
        auto *master = addChild(new MasterEntryForm(*masters::findMaster(u"FrmArea"_s), *company));
        clickOn(*master, "TrbNew");
        QTest::keyClicks(boxOf(*master, "TxtDesc"), u"Shrestha Chowk"_s);
        QTest::keyClick(boxOf(*master, "TxtDesc"), Qt::Key_Return);
        QTest::keyClicks(boxOf(*master, "TxtStName"), u"SC"_s);
        return master;
    }

    // Closes the main window as the window manager does, the questions answered by `answers`:
    // waits for the first question or the program's end, then until `boxes` questions were
    // answered or the program ended. The case stops at the wait whose state never comes.
    void closeByWindowManager(BoxAnswers &answers, qsizetype boxes)
    {
        window->activateWindow();
        // The window manager closes the window it has given the keyboard to.
        ASSERT_TRUE(holdsTheKeyboard(*window));
        ASSERT_TRUE(pressKeys({ u"alt+F4"_s }));
        ASSERT_TRUE(waitFor([&] {
            return ended > 0 || QApplication::activeModalWidget() || !answers.texts.isEmpty();
        })) << "waited for Alt+F4 to bring a question or the program's end; questions answered: "
            << answers.texts.size();
        ASSERT_TRUE(waitFor([&] {
            return ended > 0 || (answers.texts.size() >= boxes && !QApplication::activeModalWidget());
        })) << "the program did not end and "
            << answers.texts.size() << " of " << boxes
            << " questions were answered: " << answers.texts.join(u" | "_s).toStdString();
        // A question too many would have come by now; a program that ended has no window left
        // for keys to reach.
        if (ended == 0)
            EXPECT_TRUE(everythingTypedArrived());
        else
            EXPECT_TRUE(queuedWorkRan());
        answers.stop();
    }

    std::unique_ptr<MainWindow> window;
    int ended = 0;

private:
    class DropTypedWork final : public MessageService
    {
    public:
        Answer show(MessageKind, const QString &, Answer) override { return Answer::Yes; }
    };

    ProgramEndHandler m_previousEnd;
};

// A typed journal, a typed invoice with a line in its editors, a typed area and an
// untouched godown master: the window manager's close asks once, for the area in front,
// answered No: the program goes on with every form as it was, and OK saves each as it shows.
// Typed anew, File > Exit asks for each typed form front to back, answered Yes: the program
// ends with nothing of them written, the untouched form asking nothing.
TEST_P(ClosingTheProgram, EveryTypedFormAsksAndNoKeepsEveryForm)
{
    db::Connection &dates = openVoucherDates(QDate(2030, 3, 31));
    WindowMessages real;
    ScopedMessageService boxes(&real);
    terms.amounts = { { 1, { 2, "3.75" } } };
    const QPointer<MasterEntryForm> godowns
        = addChild(new MasterEntryForm(*masters::findMaster(u"FrmGodown"_s), *company));
    const QPointer<FrmJournalVoucher> journal = typedJournal(dates);
    QMdiSubWindow *invoiceWindow = invoiceInChildWindow(area());
    invoiceWindow->setAttribute(Qt::WA_DeleteOnClose);
    typeInvoiceLine();
    typeSecondLineUpToAmount();
    const QPointer<TradingDocumentForm> invoice = shown;
    const QPointer<MasterEntryForm> areaForm = typedArea();
    const QList<const QWidget *> all { godowns, journal, invoice, areaForm };

    const QString question = u"Do You Want To Close Without Saving ?"_s;
    {
        BoxAnswers answers({ u"alt+n"_s }, &area());
        ASSERT_NO_FATAL_FAILURE(closeByWindowManager(answers, 1));
        EXPECT_EQ(answers.texts, QStringList { question });
        EXPECT_EQ(answers.fronts, QList<const QWidget *> { areaForm });
        EXPECT_EQ(answers.open, QList<QList<const QWidget *>> { BoxAnswers::inAnyOrder(all) });
    }
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(area().subWindowList().size(), 4);
    ASSERT_TRUE(godowns && journal && invoice && areaForm) << "a form was closed";
    for (QWidget *f : std::initializer_list<QWidget *> { godowns, journal, invoice, areaForm })
        EXPECT_TRUE(f->isVisible()) << f->objectName().toStdString();
    EXPECT_EQ(boxOf(*journal, "txtGrdCrAmt")->text(), u"700"_s);
    EXPECT_TRUE(invoice->rowEditor()->isShown());
    EXPECT_EQ(boxOf(*areaForm, "TxtDesc")->text(), u"Shrestha Chowk"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM JournalDetails"_s) + count(u"SELECT COUNT(*) FROM SalesInvoiceDetails"_s)
                  + count(u"SELECT COUNT(*) FROM Area"_s),
              0);

    // Saved as shown.
    BoxAnswers notices(u"Return"_s);
    clickOn(*journal, "Cmdok");
    EXPECT_TRUE(waitFor([&] { return count(u"SELECT COUNT(*) FROM JournalDetails WHERE VNo = 'J1'"_s) == 2; }));
    clickOn(*invoice, "Cmdok");
    EXPECT_TRUE(waitFor([&] { return count(u"SELECT COUNT(*) FROM SalesInvoiceDetails WHERE VNo = 'SB1'"_s) == 2; }));
    clickOn(*areaForm, "Cmdok");
    EXPECT_TRUE(waitFor([&] { return count(u"SELECT COUNT(*) FROM Area WHERE AreaDesc = 'Shrestha Chowk'"_s) == 1; }))
        << notices.texts.join(u" | "_s).toStdString();
    notices.stop();
    ASSERT_TRUE(journal && invoice && areaForm) << "a form was closed";

    // Typed anew, then File > Exit answered Yes for each, the last clicked into first.
    QTest::keyClicks(boxOf(*journal, "TxtRemarks"), u"second journal"_s);
    QTest::keyClicks(boxOf(*invoice, "TxtRemarks"), u"second invoice"_s);
    QTest::keyClicks(boxOf(*areaForm, "TxtDesc"), u"Baneshwor"_s);
    QAction *exit = window->menuAction(u"MnuFileMaster"_s, 7);
    ASSERT_NE(exit, nullptr);
    ASSERT_TRUE(exit->isEnabled());
    BoxAnswers answers({ u"alt+y"_s }, &area());
    const QList<const QWidget *> asked { areaForm, invoice, journal };
    const QWidget *untouched = godowns;
    QTimer::singleShot(0, exit, &QAction::trigger);
    EXPECT_TRUE(waitFor([&] { return ended > 0; }));
    EXPECT_TRUE(everythingTypedArrived()) << "a question too many would have come by now";
    answers.stop();
    EXPECT_EQ(answers.texts, QStringList(3, question));
    EXPECT_EQ(answers.fronts, asked);
    for (const QList<const QWidget *> &open : std::as_const(answers.open))
        EXPECT_TRUE(open.contains(untouched)) << "the untouched form closes after the questions";
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(area().subWindowList().isEmpty());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM JournalMaster"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM SalesInvoiceMaster"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Area"_s), 1);
}

// A typed invoice behind a typed area master, an untouched godown master in front: the
// window manager's close asks the master first, brought to the front, the godowns still
// open; Yes closes it, and the invoice, brought to the front in turn, asks next; its No
// keeps the program, the invoice as typed and the godowns open, nothing written.
TEST_P(ClosingTheProgram, TheFrontTypedFormAsksFirst)
{
    WindowMessages real;
    ScopedMessageService boxes(&real);
    terms.amounts = { { 1, { 2, "3.75" } } };
    invoiceInChildWindow(area())->setAttribute(Qt::WA_DeleteOnClose);
    typeInvoiceLine();
    typeSecondLineUpToAmount();
    const QPointer<TradingDocumentForm> invoice = shown;
    const QPointer<MasterEntryForm> areaForm = typedArea();
    const QPointer<MasterEntryForm> godowns
        = addChild(new MasterEntryForm(*masters::findMaster(u"FrmGodown"_s), *company));
    const QList<const QWidget *> fronts { areaForm, invoice };
    const QList<QList<const QWidget *>> open { BoxAnswers::inAnyOrder({ invoice, areaForm, godowns }),
                                               BoxAnswers::inAnyOrder({ invoice, godowns }) };

    BoxAnswers answers({ u"alt+y"_s, u"alt+n"_s }, &area());
    ASSERT_NO_FATAL_FAILURE(closeByWindowManager(answers, 2));
    EXPECT_EQ(answers.texts, QStringList(2, u"Do You Want To Close Without Saving ?"_s));
    EXPECT_EQ(answers.fronts, fronts);
    EXPECT_EQ(answers.open, open);
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(waitFor([&] { return !areaForm; })) << "the master answered Yes is closed";
    ASSERT_TRUE(invoice && godowns) << "a form was closed";
    EXPECT_TRUE(invoice->isVisible());
    EXPECT_TRUE(invoice->rowEditor()->isShown());
    EXPECT_TRUE(godowns->isVisible());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM SalesInvoiceDetails"_s) + count(u"SELECT COUNT(*) FROM Area"_s), 0);
    // The invoice kept is dropped as the test puts its windows away.
    messages.question(u"Do You Want To Close Without Saving ?"_s, Answer::Yes);
}

// Log Off with a typed journal asks for it: No keeps the user logged in, no log-in shown, the
// journal as typed; Yes closes it with nothing written and shows the log-in.
TEST_P(ClosingTheProgram, LogOffAsksATypedJournal)
{
    db::Connection &dates = openVoucherDates(QDate(2030, 3, 31));
    WindowMessages real;
    ScopedMessageService boxes(&real);
    session().CurrentUser = u"Admin"_s;
    window->setLoggedIn(true);
    QAction *logOff = window->menuAction(u"MnuFileMaster"_s, 6);
    ASSERT_NE(logOff, nullptr);
    ASSERT_TRUE(logOff->isEnabled());
    const QPointer<FrmJournalVoucher> journal = typedJournal(dates);
    const QString question = u"Do You Want To Close Without Saving ?"_s;
    const auto loginShown = [] {
        const QWidget *modal = QApplication::activeModalWidget();
        return modal && modal->objectName() == u"frmLogin"_s;
    };
    // The log-in runs its own loop: what stands while it is up is noted from a timer, which
    // then cancels it, as the user would, the session staying logged off.
    bool loginSeen = false;
    QString userAtLogin;
    bool journalAtLogin = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (loginSeen || !loginShown())
            return;
        loginSeen = true;
        userAtLogin = session().CurrentUser;
        journalAtLogin = journal && journal->isVisible();
        QApplication::activeModalWidget()->findChild<QAbstractButton *>(u"CmdCancel"_s)->click();
    });
    watch.start(50);

    {
        BoxAnswers answers({ u"alt+n"_s }, &area());
        QTimer::singleShot(0, logOff, &QAction::trigger);
        EXPECT_TRUE(waitFor([&] { return !answers.texts.isEmpty() && !QApplication::activeModalWidget(); }));
        // A log-in after the No would have shown by now.
        EXPECT_TRUE(everythingTypedArrived());
        answers.stop();
        EXPECT_EQ(answers.texts, QStringList { question });
        EXPECT_EQ(answers.fronts, QList<const QWidget *> { journal });
    }
    EXPECT_FALSE(loginSeen);
    EXPECT_EQ(session().CurrentUser, u"Admin"_s);
    EXPECT_EQ(logOff->text(), u"Log Off"_s);
    ASSERT_TRUE(journal) << "the journal was closed";
    EXPECT_TRUE(journal->isVisible());
    EXPECT_EQ(boxOf(*journal, "txtGrdCrAmt")->text(), u"700"_s);

    BoxAnswers answers(u"alt+y"_s);
    loginSeen = false;
    QTimer::singleShot(0, logOff, &QAction::trigger);
    EXPECT_TRUE(waitFor([&] { return loginSeen && !QApplication::activeModalWidget(); }));
    answers.stop();
    EXPECT_EQ(answers.texts, QStringList { question });
    EXPECT_TRUE(userAtLogin.isEmpty());
    EXPECT_FALSE(journalAtLogin) << "the journal answered Yes is closed before the log-in";
    EXPECT_TRUE(waitFor([&] { return !journal; }));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM JournalMaster"_s) + count(u"SELECT COUNT(*) FROM JournalDetails"_s), 0);
    EXPECT_EQ(logOff->text(), u"Log On"_s);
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
    BoxAnswers answers(u"alt+n"_s);
    ASSERT_NO_FATAL_FAILURE(closeByWindowManager(answers, 0));
    EXPECT_EQ(answers.texts, QStringList());
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(area().subWindowList().isEmpty());
}

// A setting changed in System Control: Esc asks in a real box, whose No keeps the window and
// the change; File > Exit asks again, whose Yes ends the program with the setting unwritten.
TEST_P(ClosingTheProgram, ATypedSettingAsksAtEscAndAtExit)
{
    WindowMessages real;
    ScopedMessageService boxes(&real);
    session().CurrentUser = u"Admin"_s;
    window->setLoggedIn(true);
    const QString stored = company->select(u"SELECT CurrDesc FROM SystemControl"_s).first().text(0);
    const QPointer<FrmSystemControl> settings = addChild(new FrmSystemControl(*company, *company));
    area().setActiveSubWindow(qobject_cast<QMdiSubWindow *>(settings->parentWidget()));
    QLineEdit *currency = boxOf(*settings, "TxtCurrDesc");
    ASSERT_TRUE(waitFor([&] { return settings->isAncestorOf(QApplication::focusWidget()); }));
    currency->setFocus();
    currency->end(false);
    ASSERT_TRUE(pressKeys({ u"Z"_s }));
    ASSERT_TRUE(waitFor([&] { return currency->text().endsWith(u'Z'); }));

    {
        BoxAnswers answers(u"alt+n"_s);
        ASSERT_TRUE(pressKeys({ u"Escape"_s }));
        EXPECT_TRUE(waitFor([&] { return !answers.texts.isEmpty() && !QApplication::activeModalWidget(); }));
        // A second question would have come by now.
        EXPECT_TRUE(everythingTypedArrived());
        answers.stop();
        EXPECT_EQ(answers.texts, QStringList { u"Do You Want To Close Without Saving ?"_s });
    }
    ASSERT_TRUE(settings) << "No closed the window";
    EXPECT_TRUE(settings->isVisible());
    EXPECT_EQ(currency->text(), stored + u'Z');

    QAction *exit = window->menuAction(u"MnuFileMaster"_s, 7);
    ASSERT_NE(exit, nullptr);
    ASSERT_TRUE(exit->isEnabled());
    BoxAnswers answers(u"alt+y"_s);
    QTimer::singleShot(0, exit, &QAction::trigger);
    EXPECT_TRUE(waitFor([&] { return ended > 0; }));
    answers.stop();
    EXPECT_EQ(answers.texts, QStringList { u"Do You Want To Close Without Saving ?"_s });
    EXPECT_EQ(company->select(u"SELECT CurrDesc FROM SystemControl"_s).first().text(0), stored);
}

VANTREL_ON_BOTH_ENGINES(ClosingTheProgram);

} // namespace
} // namespace vantrel::test
