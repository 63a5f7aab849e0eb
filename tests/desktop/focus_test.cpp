// Keys and focus on a real desk: the window manager maps and activates the windows, and
// the keys are typed through the X server, so that what reaches which window, and when,
// is the desk's own doing. The offscreen platform activates windows at once and cannot
// show these faults.
#include "core/forms/formregistry.h"
#include "core/kit/buttons.h"
#include "core/kit/conventions.h"
#include "core/kit/messagebox.h"
#include "core/kit/placement.h"
#include "core/session/connections.h"
#include "core/session/session.h"
#include "reports/receivables/forms/rptsalesanalysis.h"
#include "reportwindow/forms/frmreportdisplay.h"
#include "reportwindow/forms/reportgrid.h"
#include "sales/forms/frmird.h"
#include "tests/desktop/deskfixture.h"
#include "tests/desktop/desktop.h"
#include "tests/sales/tradingformtest.h"
#include "tests/support/guiwait.h"
#include "vouchers/forms/frmjournalvoucher.h"

#include <QtCore/QTimer>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QVBoxLayout>

using namespace vantrel;
using namespace vantrel::trading;
using namespace Qt::StringLiterals;

namespace vantrel::test {
namespace {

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
    ASSERT_TRUE(waitFor([&] { return box("TxtParty")->hasFocus(); }, 20000));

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
        if (!dialog || dialog == seen || dialog->objectName() != u"FrmBatch"_s || !dialog->isActiveWindow()
            || !keysGoTo(*dialog))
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
            && focusedName() == u"TxtGrdGdn"_s && keysGoTo(*form);
    })) << "focus on " << focusedName().toStdString();
    // Typing goes on in the godown and the quantity; the dialog does not come back.
    ASSERT_TRUE(typeText(u"G1"_s));
    ASSERT_TRUE(pressKeys({ u"Return"_s }));
    EXPECT_TRUE(waitFor([&] { return focusedName() == u"TxtGrdQty"_s; }, 20000)) << focusedName().toStdString();
    watch.stop();
    EXPECT_EQ(batchDialogs, 1);
    EXPECT_EQ(box("TxtGrdGdn")->text(), u"G1"_s);
    EXPECT_EQ(form->document().line(1).batchNo, u"B7"_s);
}

// A line finished, the next product typed on the grid as fast as a user types: the first key
// opens the line and the product list, every key reaches the list, Enter picks, and the pick
// moves on, so the godown and the quantity typed next land in their own cells. Esc then
// closes the editors, and on the document with its typed line asks in a real box; No keeps
// the document, and the keyboard is the form's again.
TEST_P(DesktopFocusTest, TypingOnTheGridAndEscOnATypedDocument)
{
    terms.amounts = { { 1, { 2, "3.75" } } };
    openOnDesk("SB");
    typeInvoiceLine();
    press(Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return focusedName() == u"Grid"_s; }, 20000));
    ASSERT_EQ(form->grid()->row(), 2);

    FormConventions::setAutoPopupSource([] { return true; });
    ASSERT_TRUE(typeText(u"Product Tw"_s));
    ASSERT_TRUE(pressKeys({ u"Return"_s }));
    EXPECT_TRUE(waitFor([&] {
        return box("TxtGrdDescription")->text() == u"Product Two"_s && !QApplication::activeModalWidget()
            && focusedName() == u"TxtGrdGdn"_s;
    })) << box("TxtGrdDescription")->text().toStdString() << " / " << focusedName().toStdString();
    ASSERT_TRUE(typeText(u"G2"_s));
    ASSERT_TRUE(pressKeys({ u"Return"_s }));
    EXPECT_TRUE(waitFor([&] { return focusedName() == u"TxtGrdQty"_s && !QApplication::activeModalWidget(); }))
        << focusedName().toStdString();
    ASSERT_TRUE(typeText(u"7"_s));
    EXPECT_TRUE(waitFor([&] { return box("TxtGrdQty")->text() == u"7"_s; }, 20000));
    EXPECT_EQ(box("TxtGrdGdn")->text(), u"G2"_s);

    WindowMessages realBoxes;
    ScopedMessageService service(&realBoxes);
    ASSERT_TRUE(pressKeys({ u"Escape"_s }));
    EXPECT_TRUE(waitFor([&] { return !form->rowEditor()->isShown() && focusedName() == u"Grid"_s; }, 20000));
    BoxAnswers answers(u"alt+n"_s);
    ASSERT_TRUE(pressKeys({ u"Escape"_s }));
    EXPECT_TRUE(waitFor([&] {
        return !answers.texts.isEmpty() && !QApplication::activeModalWidget() && form->isActiveWindow()
            && keysGoTo(*form);
    }, 20000));
    answers.stop();
    EXPECT_EQ(answers.texts, QStringList { u"Do You Want To Close Without Saving ?"_s });
    EXPECT_EQ(form->tag(), u"NEW"_s);
    EXPECT_EQ(form->cell(1, 1), u"Product One"_s);
    // The keys are the form's again: a key typed on the grid opens the line with it.
    FormConventions::setAutoPopupSource({});
    ASSERT_TRUE(typeText(u"x"_s));
    EXPECT_TRUE(waitFor([&] { return box("TxtGrdDescription")->text() == u"x"_s; }, 20000))
        << focusedName().toStdString();
}

// A purchase return with only its party and remarks typed, no line: Esc asks in a real box.
// No keeps the return as typed, with the keyboard the form's again; Yes drops it.
TEST_P(DesktopFocusTest, EscOnATypedHeaderAsksInARealBox)
{
    openOnDesk("PR");
    newHeader(u"PR1"_s, u"VENDOR"_s);
    box("TxtRemarks")->setFocus();
    ASSERT_TRUE(waitFor([&] { return focusedName() == u"TxtRemarks"_s; }, 20000));
    ASSERT_TRUE(typeText(u"damaged"_s));
    ASSERT_TRUE(waitFor([&] { return box("TxtRemarks")->text() == u"damaged"_s; }, 20000));

    WindowMessages realBoxes;
    ScopedMessageService service(&realBoxes);
    for (const char *answer : { "alt+n", "alt+y" }) {
        SCOPED_TRACE(answer);
        BoxAnswers answers(QString::fromLatin1(answer));
        ASSERT_TRUE(pressKeys({ u"Escape"_s }));
        EXPECT_TRUE(waitFor([&] {
            return !answers.texts.isEmpty() && !QApplication::activeModalWidget() && form->isActiveWindow()
                && keysGoTo(*form);
        }, 20000));
        answers.stop();
        EXPECT_EQ(answers.texts, QStringList { u"Do You Want To Close Without Saving ?"_s });
        if (answer[4] == 'n') {
            EXPECT_EQ(form->tag(), u"NEW"_s);
            EXPECT_EQ(box("TxtParty")->text(), u"VENDOR"_s);
            EXPECT_EQ(box("TxtRemarks")->text(), u"damaged"_s);
            // The keys are the form's again: the remarks take the next letters.
            ASSERT_TRUE(waitFor([&] { return focusedName() == u"TxtRemarks"_s; }, 20000)) << focusedName().toStdString();
            ASSERT_TRUE(typeText(u" box"_s));
            EXPECT_TRUE(waitFor([&] { return box("TxtRemarks")->text() == u"damaged box"_s; }, 20000));
        } else {
            EXPECT_TRUE(waitFor([&] { return form->tag().isEmpty(); }, 20000));
            EXPECT_TRUE(box("TxtRemarks")->text().isEmpty());
        }
    }
}

// An invoice edited to a quantity beyond the stock, OK clicked with the mouse while the
// quantity is still in its editor: the real question box comes once and is answered Yes,
// and that one click saves the new quantity, asking nothing more. The button went up over
// the box and OK never saw its release: the form stayed in EDIT with the new quantity shown
// and the old one stored until OK was clicked again.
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
    editNumber(u"SB4"_s);
    openRow(1);
    ASSERT_EQ(enterUntil("TxtGrdQty"), u"TxtGrdQty"_s);
    QTest::keyClicks(box("TxtGrdQty"), u"8"_s);

    BoxAnswers answers(u"Return"_s);
    const auto questions = [&] { return answers.texts.size(); };
    const auto stored
        = [&] { return count(u"SELECT COUNT(*) FROM SalesInvoiceDetails WHERE VNo = 'SB4' AND Qty = 8"_s); };
    QAbstractButton *ok = button("Cmdok");
    ASSERT_TRUE(clickAt(ok->mapToGlobal(ok->rect().center())));
    EXPECT_TRUE(waitFor([&] { return questions() == 1 && !QApplication::activeModalWidget(); }));
    EXPECT_TRUE(waitFor([&] { return stored() == 1; }, 20000));
    EXPECT_TRUE(everythingTypedArrived()) << "a second question would have come by now";
    answers.stop();
    EXPECT_EQ(questions(), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM StockTransaction WHERE Source = 'SB' AND VNo = 'SB4' AND OutQty = 8"_s),
              1);
}

// A journal in a child window of the main window, typed and clicked as a user does. The
// press on the child window's X gives its frame the focus before the question comes;
// answered No in the real box, the line left open is still there, and a click on OK saves
// it with the first one.
TEST_P(DesktopFocusTest, AJournalLineLeftOpenOutlivesTheXAndAClickOnOkSavesIt)
{
    db::Connection &dates = openVoucherDates(QDate(2030, 3, 31));
    WindowMessages real;
    ScopedMessageService boxes(&real);
    ChildWindows desk;
    ASSERT_TRUE(desk.ready());
    auto *area = qobject_cast<QMdiArea *>(desk.window().centralWidget());
    auto *journal = new FrmJournalVoucher(*company, dates);
    QMdiSubWindow *sub = area->addSubWindow(journal);
    sub->show();
    area->setActiveSubWindow(sub);
    const auto named = [journal](const char *name) { return journal->findChild<QWidget *>(QLatin1String(name)); };
    const auto focusedOn = [&](const char *name) {
        return waitFor([&] { return QApplication::focusWidget() == named(name); }, 20000);
    };
    static_cast<QAbstractButton *>(named("TrbNew"))->click();
    ASSERT_TRUE(focusedOn("TxtVNo"));
    ASSERT_TRUE(typeText(u"J1"_s) && pressKeys({ u"Return"_s }));
    ASSERT_TRUE(focusedOn("TxtVdate"));
    ASSERT_TRUE(typeText(u"05082024"_s) && pressKeys({ u"Return"_s }));
    ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() != named("TxtVdate"); }, 20000));
    journal->grid()->setFocus();
    ASSERT_TRUE(focusedOn("Grid"));
    ASSERT_TRUE(pressKeys({ u"Return"_s }));
    ASSERT_TRUE(focusedOn("TxtGrdGeneralLedger"));
    ASSERT_TRUE(typeText(u"EXP"_s) && pressKeys({ u"Return"_s }));
    ASSERT_TRUE(focusedOn("TxtGrdDrAmt"));
    ASSERT_TRUE(typeText(u"700"_s) && pressKeys({ u"Return"_s }));
    ASSERT_TRUE(waitFor([&] { return journal->grid()->model().text(1, 1) == u"EXP"_s; }, 20000));
    ASSERT_TRUE(focusedOn("TxtGrdGeneralLedger"));
    ASSERT_TRUE(typeText(u"CASH"_s) && pressKeys({ u"Return"_s }));
    ASSERT_TRUE(focusedOn("TxtGrdDrAmt"));
    ASSERT_TRUE(pressKeys({ u"Return"_s }));
    ASSERT_TRUE(focusedOn("txtGrdCrAmt"));
    ASSERT_TRUE(pressKeys({ u"ctrl+a"_s }) && typeText(u"700"_s));
    auto *credit = static_cast<QLineEdit *>(named("txtGrdCrAmt"));
    ASSERT_TRUE(waitFor([&] { return credit->text() == u"700"_s; }, 20000));

    QString asked;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isActiveWindow() || !asked.isEmpty())
            return;
        asked = box->text();
        QAbstractButton *no = box->button(QMessageBox::No);
        clickAt(no->mapToGlobal(no->rect().center()));
    });
    watch.start(50);
    ASSERT_TRUE(clickAt(sub->mapToGlobal(closeButtonOf(*sub))));
    EXPECT_TRUE(waitFor([&] { return !asked.isEmpty() && !QApplication::activeModalWidget(); }));
    watch.stop();
    EXPECT_EQ(asked, u"Do You Want To Close Without Saving ?"_s);
    ASSERT_TRUE(journal->isVisible());
    EXPECT_EQ(credit->text(), u"700"_s) << "the line typed is still on the screen";

    QAbstractButton *ok = journal->okButton();
    ASSERT_TRUE(waitFor([&] { return desk.window().isActiveWindow(); }, 20000));
    ASSERT_TRUE(clickAt(ok->mapToGlobal(ok->rect().center())));
    EXPECT_TRUE(waitFor([&] { return count(u"SELECT COUNT(*) FROM JournalDetails WHERE VNo = 'J1'"_s) == 2; }, 20000));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM JournalDetails WHERE VNo = 'J1' AND GLCode = 'CASH' AND CrCurrAmt = 700"_s),
              1);
}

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
        ASSERT_TRUE(waitFor([&] { return list && list->isAncestorOf(QApplication::focusWidget()); }, 20000));
        ASSERT_TRUE(pressKeys({ key }));
        EXPECT_TRUE(waitFor([&] { return !list || !list->isVisible(); }, 20000));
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
    ASSERT_TRUE(waitFor([&] { return choice->hasFocus(); }, 20000));
    ASSERT_TRUE(pressKeys({ u"space"_s }));
    ASSERT_TRUE(waitFor([&] { return choice->view()->isVisible(); }, 20000));
    ASSERT_TRUE(pressKeys({ u"Escape"_s }));
    EXPECT_TRUE(waitFor([&] { return !choice->view()->isVisible(); }, 20000));
    EXPECT_TRUE(everythingTypedArrived()) << "an Esc passed on to the form would have reached it by now";
    EXPECT_EQ(cancelled, 0);
    // With the list closed, Esc is the form's again.
    ASSERT_TRUE(pressKeys({ u"Escape"_s }));
    EXPECT_TRUE(waitFor([&] { return cancelled == 1; }, 20000));
}

// Alt+F typed in a report window inside the main window opens the window's own Find, not
// the main window's File menu, whose "&File" shares the key.
TEST_P(DesktopFocusTest, AltFInAReportWindowOpensItsOwnFind)
{
    ChildWindows desk;
    ASSERT_TRUE(desk.ready());
    QMenu *file = desk.window().menuBar()->addMenu(u"&File"_s);
    file->addAction(u"&Open"_s);
    auto *area = qobject_cast<QMdiArea *>(desk.window().centralWidget());
    auto *window = new FrmReportDisplay;
    report::Report filled;
    filled.titles = { u"Area List"_s, u"Area List"_s, {}, {} };
    filled.table.setColumns({ report::ReportColumn { 3000 } });
    filled.table.setHeadings({ u"Area"_s });
    for (const char *name : { "Butwal", "Kathmandu", "Pokhara" })
        filled.table.setText(filled.table.appendRow(), 0, QLatin1String(name));
    window->startFill(std::move(filled));
    window->endFill();
    QMdiSubWindow *sub = area->addSubWindow(window);
    sub->show();
    area->setActiveSubWindow(sub);
    ASSERT_TRUE(waitFor([window] { return window->grid()->hasFocus(); }, 20000));

    QString opened;
    bool menuShown = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        menuShown = menuShown || file->isVisible();
        QWidget *dialog = QApplication::activeModalWidget();
        if (dialog && dialog->isActiveWindow()) {
            opened = dialog->objectName();
            dialog->close();
        }
    });
    watch.start(50);
    ASSERT_TRUE(pressKeys({ u"alt+f"_s }));
    EXPECT_TRUE(waitFor([&] { return !opened.isEmpty() || menuShown; }, 20000));
    watch.stop();
    EXPECT_EQ(opened, u"FrmSearch"_s);
    EXPECT_FALSE(menuShown);
    file->hide();
}

// A report form shown on the desk, as the menu shows it, opens on its first date with the
// date selected, so that what is typed replaces it; its caption has the title bar's room.
TEST_P(DesktopFocusTest, AReportFormOpensOnItsDateSelected)
{
    ChildWindows desk;
    ASSERT_TRUE(desk.ready());
    FormRegistry::instance().add(u"RptMonthlySalesPurchase"_s, [this](QWidget *parent) -> QWidget * {
        return new RptMonthlySalesPurchase(*company, localConnection(), parent);
    });
    session().ReportDateFrom = QDate(2024, 7, 16);
    session().ReportDateTo = QDate(2024, 8, 15);
    const QString caption = u"Customer Wise Monthly Sales"_s;
    QString focused;
    QString selected;
    QString date;
    int width = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog || dialog->objectName() != u"RptMonthlySalesPurchase"_s || !dialog->isActiveWindow())
            return;
        // The selection follows the activation by a moment.
        const bool selecting = QTest::qWaitFor(
            [] {
                auto *box = qobject_cast<QLineEdit *>(QApplication::focusWidget());
                return box && box->hasSelectedText();
            },
            EventWaitMs);
        EXPECT_TRUE(selecting) << "no box took the keyboard with its text selected";
        auto *box = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        focused = box ? box->objectName() : u"(none)"_s;
        selected = box ? box->selectedText() : QString();
        date = box ? box->text() : QString();
        width = dialog->width();
        dialog->close();
    });
    watch.start(50);
    FormRegistry::instance().show(u"RptMonthlySalesPurchase"_s, ShowMode::ModalNew, caption);
    watch.stop();
    EXPECT_EQ(focused, u"TxtDateFrom"_s);
    EXPECT_EQ(date, u"16/07/2024"_s);
    EXPECT_EQ(selected, date);
    EXPECT_GE(width, titleBarWidth(caption));
}

// As the program shows the forms, in a child window of the main window: the last line's
// amount still in its editor, the child window's close box clicked, the real question
// answered No, then OK clicked: both lines are saved. The press on the close box gave the
// focus to the child window's frame, which put the open line away unwritten.
TEST_P(DesktopFocusTest, TheCloseBoxAnsweredNoThenOkSavesBothLines)
{
    ChildWindows desk;
    ASSERT_TRUE(desk.ready());
    terms.amounts = { { 1, { 2, "3.75" } } };
    QMdiSubWindow *child = invoiceInChildWindow(*qobject_cast<QMdiArea *>(desk.window().centralWidget()));
    ASSERT_TRUE(waitFor([&] { return shown->isActiveWindow(); }, 20000));
    typeInvoiceLine();
    typeSecondLineUpToAmount();

    WindowMessages real;
    ScopedMessageService boxes(&real);
    BoxAnswers answers(u"alt+n"_s);
    ASSERT_TRUE(clickAt(child->mapToGlobal(closeBoxOf(child))));
    EXPECT_TRUE(waitFor([&] { return !answers.texts.isEmpty() && !QApplication::activeModalWidget(); }));
    answers.stop();
    EXPECT_EQ(answers.texts, QStringList { u"Do You Want To Close Without Saving ?"_s });
    ASSERT_TRUE(child->isVisible());
    EXPECT_TRUE(shown->rowEditor()->isShown());
    ASSERT_TRUE(waitFor([&] { return shown->isActiveWindow(); }, 20000));
    QAbstractButton *ok = button("Cmdok");
    ASSERT_TRUE(clickAt(ok->mapToGlobal(ok->rect().center())));
    EXPECT_TRUE(waitFor([&] { return count(u"SELECT COUNT(*) FROM SalesInvoiceDetails WHERE VNo = 'SB1'"_s) == 2; },
                        20000));
}

// An edited invoice whose lines carry a product term of 5 % and whose bill carries VAT at
// 13 %: line 2's amount cell clicked, 90 typed, OK clicked. The real box says the totals
// were worked out again, and the screen shows them with nothing saved; OK clicked again
// saves the figures shown.
TEST_P(DesktopFocusTest, WhatOkWorksOutIsShownBeforeItIsSaved)
{
    ASSERT_TRUE(saveInvoiceWithTermRates());
    WindowMessages real;
    ScopedMessageService boxes(&real);
    openOnDesk("SB");
    editNumber(u"SB4"_s);

    BoxAnswers answers(u"Return"_s);
    const QStringList &told = answers.texts;
    ui::Grid *grid = form->grid();
    ASSERT_TRUE(clickAt(grid->viewport()->mapToGlobal(grid->cellRect(2, 8).center())));
    ASSERT_TRUE(waitFor([&] { return focusedName() == u"Grid"_s; }, 20000));
    ASSERT_TRUE(typeText(u"90"_s));
    ASSERT_TRUE(waitFor([&] { return box("TxtGrdAmt")->text() == u"90"_s; }, 20000));
    QAbstractButton *ok = button("Cmdok");
    ASSERT_TRUE(clickAt(ok->mapToGlobal(ok->rect().center())));
    EXPECT_TRUE(waitFor([&] { return told.size() == 1 && !QApplication::activeModalWidget(); }));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM SalesInvoiceDetails WHERE VNo = 'SB4' AND SNo = 2 AND CurrAmt = 3000"_s), 1);
    EXPECT_EQ(form->cell(2, 9), u"4.50"_s);
    const QString shownNet = box("TxtNetAmt")->text();
    ASSERT_TRUE(waitFor([&] { return form->isActiveWindow(); }, 20000));
    ASSERT_TRUE(clickAt(ok->mapToGlobal(ok->rect().center())));
    EXPECT_TRUE(waitFor([&] { return form->cell(1, 1).isEmpty(); }, 20000)) << "saved and cleared";
    answers.stop();
    EXPECT_EQ(told.size(), 1);
    EXPECT_EQ(Amount::fromVariant(
                  company->scalar(u"SELECT SUM(LocalDrAmt) FROM ACTransaction WHERE Source = 'SB' AND VNo = 'SB4'"_s))
                  .toString(2),
              shownNet);
}

VANTREL_ON_BOTH_ENGINES(DesktopFocusTest);

} // namespace
} // namespace vantrel::test
