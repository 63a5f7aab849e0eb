#include "core/forms/formregistry.h"
#include "core/forms/mainwindow.h"
#include "core/kit/buttons.h"
#include "core/kit/conventions.h"
#include "core/kit/formrights.h"
#include "core/kit/recordmodes.h"
#include "core/kit/recordtoolbar.h"
#include "core/localsettings/localsettingsfile.h"
#include "core/schema/databases.h"
#include "tests/core/forms/startupfixture.h"
#include "tests/core/systemtest.h"
#include "tests/support/dialogscript.h"
#include "tests/support/eventwait.h"
#include "tests/support/guiwait.h"
#include "tests/support/messagescript.h"

#include <QtCore/QFile>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtGui/QCloseEvent>
#include <QtGui/QImage>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

using namespace vantrel;
using namespace vantrel::test;
using namespace Qt::StringLiterals;

namespace {

TEST_F(MainWindowTest, EveryMenuItemCarriesItsControlNameAndIndex)
{
    EXPECT_EQ(window->objectName(), u"MDIForm1"_s);
    for (const MenuItem &item : mainMenu()) {
        if (item.name.isEmpty())
            continue;
        SCOPED_TRACE(item.key().toStdString());
        QAction *action = window->menuAction(item.name, item.index);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->objectName(), item.name);
        EXPECT_EQ(action->property("index").toInt(), item.index);
        if (!item.isSeparator()) {
            EXPECT_EQ(action->text(), item.caption);
        }
    }
    // The bar shows every menu but the grid's hidden pop-up, in order.
    QStringList bar;
    for (QAction *action : window->menuBar()->actions())
        bar.append(action->objectName());
    EXPECT_EQ(
        bar,
        (QStringList { u"MnuFile"_s, u"MnuMaster"_s, u"MnuTransaction"_s, u"MnuAccounts"_s, u"MnuARAP"_s,
                       u"MnuInventory"_s, u"MnuSetting"_s, u"MnuHousekeep"_s, u"MnuHelp"_s, u"Window"_s }));
    EXPECT_EQ(window->popupMenu()->objectName(), u"MnuPopUp"_s);
    EXPECT_FALSE(window->menuAction(u"MnuFileMaster"_s, 3)->isVisible());
}

TEST_F(MainWindowTest, OpensWithOnlyFileHelpAndWindowUsable)
{
    for (const QString &name : { u"MnuFile"_s, u"MnuHelp"_s, u"Window"_s, u"MnuHelpSupport"_s, u"MnuAboutUs"_s })
        EXPECT_TRUE(enabled(name)) << name.toStdString();
    // Update as the program folder holds the updater or not (the build's holds it).
    EXPECT_EQ(enabled(u"MnuUpdate"_s), updaterInstalled());
    for (const QString &name : { u"MnuMaster"_s, u"MnuTransaction"_s, u"MnuAccounts"_s, u"MnuARAP"_s,
                                 u"MnuInventory"_s, u"MnuSetting"_s, u"MnuHousekeep"_s })
        EXPECT_FALSE(enabled(name)) << name.toStdString();
    // No user yet: nothing in File that needs one.
    for (int index : { 0, 1, 2, 3, 4 })
        EXPECT_FALSE(enabled(u"MnuFileMaster"_s, index)) << index;
    EXPECT_TRUE(enabled(u"MnuFileMaster"_s, 6));
    EXPECT_TRUE(enabled(u"MnuFileMaster"_s, 7));

    EXPECT_EQ(window->statusPanel(4), u"CAPS"_s);
    EXPECT_EQ(window->statusPanel(5), u"NUM"_s);
    EXPECT_EQ(window->statusPanel(6), u"  Short Keys : F1, Ctrl + N  "_s);
    EXPECT_EQ(window->mdiArea()->background().color(), QColor(32, 93, 63));
}

TEST_F(MainWindowTest, HelpPopUpExitAndAbout)
{
    // No support address is set: none is named.
    messages.information(u"No support address is set for this installation."_s);
    run(u"MnuHelpSupport"_s);

    run(u"MnuInsertRow"_s);
    EXPECT_EQ(window->PopupMnutype, u"Add"_s);
    run(u"MnuDeleteRow"_s);
    EXPECT_EQ(window->PopupMnutype, u"Delete"_s);

    dialogs.expect(u"FrmAboutUs"_s, [](QDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), u"About Us"_s);
        EXPECT_EQ(control<QLabel>(dialog, "LblVersion")->text(), u"Release 1.5.0"_s);
        click(dialog, "Cmdok");
    });
    run(u"MnuAboutUs"_s);

    EXPECT_TRUE(ended.codes.isEmpty());
    run(u"MnuFileMaster"_s, 7);
    EXPECT_EQ(ended.codes, QList<int> { 0 });
    // Closing the main window ends the program as well.
    cancelTheLogIn();
    ASSERT_TRUE(showActive(*window));
    window->close();
    EXPECT_EQ(ended.codes, (QList<int> { 0, 0 }));
}

TEST_F(MainWindowTest, UpdateIsOfferedOnlyWithTheUpdaterInstalled)
{
    QTemporaryDir program;
    ASSERT_TRUE(program.isValid());
    ScopedEnvironment programFolder("VANTREL_PROGRAM_DIR", program.path());

    // No updater beside the program: the entry stays off, whatever the company state.
    window = std::make_unique<MainWindow>();
    EXPECT_FALSE(enabled(u"MnuUpdate"_s));
    window->ControlMenuBar(true);
    window->ControlMenuBar(false);
    EXPECT_FALSE(enabled(u"MnuUpdate"_s));

    // A file of that name that cannot run is no updater either.
    QFile notAProgram(program.path() + u"/vantrel-update"_s);
    ASSERT_TRUE(notAProgram.open(QIODevice::WriteOnly));
    notAProgram.close();
    window = std::make_unique<MainWindow>();
    EXPECT_FALSE(enabled(u"MnuUpdate"_s));
    ASSERT_TRUE(notAProgram.remove());

    // An updater that starts (one that ends at once): the program ends at once.
    const QString doesNothing = QStandardPaths::findExecutable(u"true"_s);
    ASSERT_FALSE(doesNothing.isEmpty());
    ASSERT_TRUE(QFile::link(doesNothing, program.path() + u"/vantrel-update"_s));
    window = std::make_unique<MainWindow>();
    EXPECT_TRUE(enabled(u"MnuUpdate"_s));
    run(u"MnuUpdate"_s);
    EXPECT_EQ(ended.codes, QList<int> { 0 });

    // Should it vanish before the user chooses it, the user is told and the program runs on.
    ended.codes.clear();
    ASSERT_TRUE(QFile::remove(program.path() + u"/vantrel-update"_s));
    messages.anyError();
    run(u"MnuUpdate"_s);
    EXPECT_TRUE(messages.shown().last().text.contains(u"vantrel-update"_s));
    EXPECT_TRUE(ended.codes.isEmpty());
}

TEST_F(MainWindowTest, CloseClosesTheCompanysFormsFirst)
{
    window->setLoggedIn(true);
    window->ControlMenuBar(true);
    run(u"MnuArea"_s);
    run(u"MnuArea"_s);
    FormRegistry::instance().show(u"FrmSalesOrder"_s, ShowMode::Child);
    ASSERT_EQ(window->mdiArea()->subWindowList().size(), 2);

    // The Window menu lists them.
    QMenu *windows = window->findChild<QMenu *>(u"Window"_s);
    Q_EMIT windows->aboutToShow();
    QStringList listed;
    for (QAction *action : windows->actions())
        listed.append(action->text());
    listed.sort();
    EXPECT_EQ(listed, (QStringList { u"FrmArea"_s, u"FrmSalesOrder"_s }));

    // A form that will not close keeps the company open.
    StubForm::refuseClose = true;
    run(u"MnuFileMaster"_s, 4);
    EXPECT_TRUE(enabled(u"MnuMaster"_s));
    EXPECT_FALSE(window->mdiArea()->subWindowList().isEmpty());

    StubForm::refuseClose = false;
    run(u"MnuFileMaster"_s, 4);
    EXPECT_TRUE(window->mdiArea()->subWindowList().isEmpty());
    EXPECT_FALSE(enabled(u"MnuMaster"_s));
    EXPECT_FALSE(enabled(u"MnuFileMaster"_s, 2));
    EXPECT_TRUE(enabled(u"MnuFileMaster"_s, 0));
    EXPECT_EQ(window->statusPanel(1), u"  Please Select Company From File Menu  "_s);
    EXPECT_EQ(window->statusPanel(2), QString());
}

// A desk without a window manager never activates the window: the log-in comes all the
// same, once, when the window is first shown.
TEST_F(MainWindowTest, LogInComesOnceTheWindowIsShownEvenWithoutActivation)
{
    struct NoActivation : QObject
    {
        bool eventFilter(QObject *, QEvent *event) override { return event->type() == QEvent::WindowActivate; }
    } noActivation;
    window->installEventFilter(&noActivation);
    cancelTheLogIn();
    window->show();
    ASSERT_TRUE(windowExposed(window.get()));
    ASSERT_TRUE(waitForValue(
        u"the log-in to open"_s, [this] { return dialogs.opened(); }, 1));
    EXPECT_EQ(window->menuAction(u"MnuFileMaster"_s, 6)->text(), u"Log On"_s);
    window->hide();
    window->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.opened(), 1);
}

// The Window menu lists the open forms each time it is opened from the menu bar, also
// after it was once opened with no form open.
TEST_F(MainWindowTest, WindowMenuListsTheOpenFormsEveryTime)
{
    cancelTheLogIn();
    ASSERT_TRUE(showActive(*window));
    window->setLoggedIn(true);
    window->ControlMenuBar(true);
    QMenu *windows = window->findChild<QMenu *>(u"Window"_s);
    QMenuBar *bar = window->menuBar();
    const auto openWindowMenu = [&] {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(windows->menuAction()).center());
        QCoreApplication::processEvents();
    };
    const auto listed = [&] {
        QStringList titles;
        for (QAction *action : windows->actions())
            titles.append(action->text());
        titles.sort();
        return titles;
    };
    const auto closeMenus = [&] {
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        QCoreApplication::processEvents();
    };

    openWindowMenu();
    EXPECT_TRUE(listed().isEmpty());
    closeMenus();

    run(u"MnuArea"_s);
    FormRegistry::instance().show(u"FrmSalesOrder"_s, ShowMode::Child);
    openWindowMenu();
    EXPECT_TRUE(windows->isVisible());
    EXPECT_EQ(listed(), (QStringList { u"FrmArea"_s, u"FrmSalesOrder"_s }));
    // Choosing an entry brings its form forward.
    QAction *area = nullptr;
    for (QAction *action : windows->actions())
        if (action->text() == u"FrmArea"_s)
            area = action;
    ASSERT_NE(area, nullptr);
    closeMenus();
    area->trigger();
    EXPECT_EQ(window->mdiArea()->activeSubWindow()->widget()->objectName(), u"FrmArea"_s);

    // A form that closes leaves the list.
    window->mdiArea()->activeSubWindow()->close();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    openWindowMenu();
    EXPECT_EQ(listed(), QStringList { u"FrmSalesOrder"_s });
    closeMenus();
}

TEST_F(MainWindowTest, EntriesShowTheirFormsInTheirWay)
{
    static int made = 0;
    made = 0;
    for (const QString &name : { u"RptLedgerDayBook"_s, u"RptVoucherAdjustment"_s })
        FormRegistry::instance().add(name, [](QWidget *parent) {
            ++made;
            return new QDialog(parent);
        });
    FormRegistry::instance().add(u"FrmJournalVoucher"_s, [](QWidget *parent) {
        ++made;
        return new StubForm(u"FrmJournalVoucher"_s, parent);
    });
    FormRegistry::instance().add(u"FrmGeneralLedger"_s, [](QWidget *) -> QWidget * {
        throw std::runtime_error("The ledger cannot load.");
    });
    window->setLoggedIn(true);
    session().CurrentUser = u"Admin"_s;
    window->ControlMenuBar(true);

    // A report form is made afresh for each entry, with that entry's OpenFor.
    const auto expectReport = [this](const QString &name, const QString &openFor) {
        dialogs.expect(name, [openFor](QDialog &dialog) {
            EXPECT_EQ(dialog.property("OpenFor").toString(), openFor);
            dialog.accept();
        });
    };
    expectReport(u"RptLedgerDayBook"_s, u"Day Book"_s);
    run(u"MnuDayBook"_s);
    expectReport(u"RptLedgerDayBook"_s, u"Journal Voucher"_s);
    run(u"MnuJournalVoucherRpt"_s);
    EXPECT_EQ(made, 2);

    // A modal single instance is made once.
    expectReport(u"RptVoucherAdjustment"_s, QString());
    run(u"MnuVoucherAdjustment"_s);
    expectReport(u"RptVoucherAdjustment"_s, QString());
    run(u"MnuVoucherAdjustment"_s);
    EXPECT_EQ(made, 3);

    // A child form: one instance inside the main window, brought forward when chosen again.
    run(u"MnuJournalVoucher"_s);
    run(u"MnuJournalVoucher"_s);
    EXPECT_EQ(made, 4);
    ASSERT_EQ(window->mdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(window->mdiArea()->subWindowList().first()->widget()->property("OpenFor").toString(), u"JV"_s);

    // A trapped entry reports the form's failure.
    messages.expect(MessageKind::Error, u"The ledger cannot load."_s);
    run(u"MnuAcMaster"_s, 0);
}

TEST_F(MainWindowTest, ScreenshotShowsTheWindowInItsColours)
{
    window->resize(1024, 700);
    cancelTheLogIn();
    ASSERT_TRUE(showActive(*window));
    window->setStatusPanel(1, u"      Himal Traders Pvt. Ltd.      "_s);
    window->setStatusPanel(2, u" 16-Jul-24 To 15-Jul-25 "_s);
    const QImage shot = window->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    const QPoint middle = window->mdiArea()->geometry().center();
    EXPECT_EQ(shot.pixelColor(middle), QColor(32, 93, 63));
    // Kept out of the tree: written only where the developer asks for it.
    const QString folder = qEnvironmentVariable("VANTREL_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        EXPECT_TRUE(shot.save(folder + u"/mainwindow.png"_s));
    }
}

// Rights on the main window and on a form, read from the test's system database.
class WindowRightsTest : public SystemTest
{
protected:
    void SetUp() override
    {
        SetUpStarted();
        if (HasFatalFailure())
            return;
        InitGlobals();
        registerStartupCommandsOnce();
        registerStandIns();
        system = &connectSystem();
        for (const auto &[name, type] :
             { std::pair { u"Boss"_s, u"Administrator"_s }, std::pair { u"Ram"_s, u"Counter"_s },
               std::pair { u"Sita"_s, u"Store"_s } })
            system->execute(u"INSERT INTO UserMaster (UserName, UserDesc, UserType, StartDate, EndDate) "
                            u"VALUES (?, ?, ?, ?, ?)"_s,
                            { name, name, type, QDate(2024, 1, 1), QDate(2024, 1, 1) });
        for (int index : { 0, 2 })
            system->execute(
                u"INSERT INTO UserGroupMnu (UserGrp, MnuName, MnuCaption, MnuIndex) VALUES (?, ?, ?, ?)"_s,
                { u"Counter"_s, u"MnuSales"_s, u"Sales"_s, index });
        system->execute(
            u"INSERT INTO UserGroupModuleRights (UserGrp, FormName, ModuleType, MNew, MEdit, MDelete) "
            u"VALUES (?, ?, ?, ?, ?, ?)"_s,
            QVariantList { u"Counter"_s, u"FrmSalesInvoice"_s, u"Sales"_s, 1, 0, QVariant() });
        window = std::make_unique<MainWindow>();
    }
    void TearDown() override
    {
        window.reset();
        SystemTest::TearDown();
    }

    bool enabled(const QString &name, int index = -1) const
    {
        return window->menuAction(name, index)->isEnabled();
    }
    void settle(const QString &user)
    {
        session().CurrentUser = user;
        window->MenuSetting();
    }

    // An entry form with the record toolbar but no First button, as the form set it up.
    std::unique_ptr<QWidget> entryForm()
    {
        auto form = std::make_unique<QWidget>();
        form->setObjectName(u"FrmSalesInvoice"_s);
        for (const QString &name :
             { u"TrbNew"_s, u"TrbEdit"_s, u"TrbDelete"_s, u"TrbExit"_s, u"TrbLast"_s }) {
            auto *button = new QWidget(form.get());
            button->setObjectName(name);
        }
        return form;
    }
    static bool on(const QWidget &form, const char *button) { return control(form, button)->isEnabled(); }

    db::Connection *system = nullptr;
    std::unique_ptr<MainWindow> window;
};

TEST_P(WindowRightsTest, MenuSettingByTheUsersGroup)
{
    // An Administrator: everything that is built; entries whose forms are not built stay off.
    settle(u"Boss"_s);
    for (const auto &[name, index] :
         { std::pair { u"MnuArea"_s, -1 }, std::pair { u"MnuSales"_s, 1 },
           std::pair { u"MnuFileMaster"_s, 0 }, std::pair { u"MnuFileMaster"_s, 2 },
           std::pair { u"MnuFileMaster"_s, 7 }, std::pair { u"MnuMaster"_s, -1 } })
        EXPECT_TRUE(enabled(name, index)) << name.toStdString() << index;
    EXPECT_FALSE(enabled(u"MnuSales"_s, 3)); // FrmSalesReturn is not built here
    EXPECT_FALSE(enabled(u"MnuFileMaster"_s, 3));

    // Two sales entries: those, the titles, and New, Close, Log Off and Exit of File; Edit
    // of the company is the administrator's.
    settle(u"Ram"_s);
    for (const auto &[name, index] :
         { std::pair { u"MnuTransaction"_s, -1 }, std::pair { u"MnuSalesMast"_s, -1 },
           std::pair { u"MnuSales"_s, 0 }, std::pair { u"MnuSales"_s, 2 },
           std::pair { u"MnuFileMaster"_s, 1 }, std::pair { u"MnuFileMaster"_s, 4 },
           std::pair { u"MnuFileMaster"_s, 6 }, std::pair { u"MnuFileMaster"_s, 7 } })
        EXPECT_TRUE(enabled(name, index)) << name.toStdString() << index;
    for (const auto &[name, index] :
         { std::pair { u"MnuSales"_s, 1 }, std::pair { u"MnuArea"_s, -1 },
           std::pair { u"MnuFileMaster"_s, 0 }, std::pair { u"MnuFileMaster"_s, 2 },
           std::pair { u"MnuHelpSupport"_s, -1 } })
        EXPECT_FALSE(enabled(name, index)) << name.toStdString() << index;
    // The company opening enables the company menus again, and File > Edit stays off.
    window->ControlMenuBar(true);
    EXPECT_FALSE(enabled(u"MnuFileMaster"_s, 2));

    // A group that holds the whole Setting menu edits the company; one entry short, not.
    system->execute(u"INSERT INTO UserMaster (UserName, UserDesc, UserType, StartDate, EndDate) "
                    u"VALUES ('Hari', 'Hari', 'Office', ?, ?)"_s,
                    { QDate(2024, 1, 1), QDate(2024, 1, 1) });
    bool inSetting = false;
    QList<MenuItem> settingEntries;
    for (const MenuItem &item : mainMenu()) {
        if (item.level == 0)
            inSetting = item.name == u"MnuSetting"_s;
        else if (inSetting && !item.isContainer() && !item.isSeparator())
            settingEntries.append(item);
    }
    ASSERT_GT(settingEntries.size(), 5);
    for (const MenuItem &item : settingEntries.mid(1))
        system->execute(u"INSERT INTO UserGroupMnu (UserGrp, MnuName, MnuCaption, MnuIndex) VALUES (?, ?, ?, ?)"_s,
                        { u"Office"_s, item.name, item.caption, item.index < 0 ? QVariant() : QVariant(item.index) });
    settle(u"Hari"_s);
    EXPECT_FALSE(enabled(u"MnuFileMaster"_s, 2));
    const MenuItem &first = settingEntries.first();
    system->execute(u"INSERT INTO UserGroupMnu (UserGrp, MnuName, MnuCaption, MnuIndex) VALUES (?, ?, ?, ?)"_s,
                    { u"Office"_s, first.name, first.caption, first.index < 0 ? QVariant() : QVariant(first.index) });
    settle(u"Hari"_s);
    EXPECT_TRUE(enabled(u"MnuFileMaster"_s, 2));
    EXPECT_TRUE(enabled(u"MnuFileMaster"_s, 7));

    // A group without menu rows: nothing is granted by default, only the titles and File's
    // New, Close, Log Off and Exit.
    settle(u"Sita"_s);
    EXPECT_TRUE(enabled(u"MnuMaster"_s));
    EXPECT_TRUE(enabled(u"MnuFileMaster"_s, 4));
    EXPECT_TRUE(enabled(u"MnuFileMaster"_s, 7));
    EXPECT_FALSE(enabled(u"MnuFileMaster"_s, 2));
    EXPECT_FALSE(enabled(u"MnuArea"_s));
    EXPECT_FALSE(enabled(u"MnuSales"_s, 1));

    // Rights that cannot be read: the same.
    system->executeDdl(u"DROP TABLE UserGroupMnu"_s);
    system->executeDdl(u"DROP TABLE UserMaster"_s);
    settle(u"Boss"_s);
    EXPECT_TRUE(enabled(u"MnuMaster"_s));
    EXPECT_TRUE(enabled(u"MnuFileMaster"_s, 4));
    EXPECT_FALSE(enabled(u"MnuArea"_s));
    EXPECT_FALSE(enabled(u"MnuSales"_s, 0));
    EXPECT_FALSE(enabled(u"MnuFileMaster"_s, 0));
    EXPECT_FALSE(enabled(u"MnuFileMaster"_s, 2));
    EXPECT_TRUE(enabled(u"MnuFileMaster"_s, 7));
}

TEST_P(WindowRightsTest, FormButtonsAndTips)
{
    const auto form = entryForm();
    SetToolbarTips(*form);
    EXPECT_EQ(control(*form, "TrbNew")->toolTip(), u"Add New Record"_s);
    EXPECT_EQ(control(*form, "TrbExit")->toolTip(), u"Close Current Windows"_s);
    EXPECT_EQ(control(*form, "TrbLast")->toolTip(), u"Move To Last Record"_s);

    // The form's own state where no row speaks: an Administrator, a group without rows.
    control(*form, "TrbEdit")->setEnabled(false);
    for (const QString &user : { u"Boss"_s, u"Sita"_s }) {
        session().CurrentUser = user;
        ApplyFormRights(*form);
        EXPECT_TRUE(on(*form, "TrbNew"));
        EXPECT_FALSE(on(*form, "TrbEdit"));
        EXPECT_TRUE(on(*form, "TrbDelete"));
    }

    // New 1, Edit 0, Delete Null.
    control(*form, "TrbEdit")->setEnabled(true);
    session().CurrentUser = u"Ram"_s;
    ApplyFormRights(*form);
    EXPECT_TRUE(on(*form, "TrbNew"));
    EXPECT_FALSE(on(*form, "TrbEdit"));
    EXPECT_FALSE(on(*form, "TrbDelete"));
    EXPECT_TRUE(on(*form, "TrbExit"));

    // In the middle of an entry the form has its toolbar off: a granted right does not
    // switch New back on.
    control(*form, "TrbNew")->setEnabled(false);
    ApplyFormRights(*form);
    EXPECT_FALSE(on(*form, "TrbNew"));

    // Rights that cannot be read refuse all three.
    system->executeDdl(u"DROP TABLE UserGroupModuleRights"_s);
    const auto other = entryForm();
    session().CurrentUser = u"Boss"_s;
    ApplyFormRights(*other);
    EXPECT_FALSE(on(*other, "TrbNew"));
    EXPECT_FALSE(on(*other, "TrbEdit"));
    EXPECT_FALSE(on(*other, "TrbDelete"));
}

// A voucher form's record modes keep the user's rights through every change of mode: New
// stays his, Edit and Delete stay closed, while the fields follow the mode.
TEST_P(WindowRightsTest, RecordModesKeepTheUsersRights)
{
    QWidget form;
    form.setObjectName(u"FrmSalesInvoice"_s);
    auto *toolbar = new RecordToolbar(&form);
    auto *number = new QLabel(&form);
    auto *ok = makeButton(&form, u"Cmdok"_s, u"&Ok"_s);
    auto *cancel = makeButton(&form, u"CmdCancel"_s, u"&Cancel"_s);
    auto *keys = FormConventions::install(&form);
    RecordModes modes(form, *toolbar, *keys, { u"Sales Invoice"_s, u"Sales Invoice"_s, ok, cancel, true });
    modes.setFields({ number });
    session().CurrentUser = u"Ram"_s;
    modes.setEditMode(true, false);
    EXPECT_TRUE(on(form, "TrbNew"));
    EXPECT_FALSE(on(form, "TrbEdit"));
    EXPECT_FALSE(on(form, "TrbDelete"));
    EXPECT_TRUE(on(form, "TrbExit"));
    EXPECT_FALSE(number->isEnabled());

    modes.enterNew();
    EXPECT_EQ(modes.tag(), u"NEW"_s);
    EXPECT_EQ(form.windowTitle(), u"Sales Invoice [NEW]"_s);
    EXPECT_TRUE(number->isEnabled());
    // His right to New never opens New in the middle of an entry.
    EXPECT_FALSE(on(form, "TrbNew"));
    EXPECT_FALSE(on(form, "TrbEdit"));
    EXPECT_FALSE(on(form, "TrbDelete"));
    EXPECT_FALSE(on(form, "TrbExit"));
    modes.cancel();
    EXPECT_EQ(modes.tag(), QString());
    EXPECT_EQ(form.windowTitle(), u"Sales Invoice"_s);
    EXPECT_TRUE(on(form, "TrbNew"));
    EXPECT_FALSE(on(form, "TrbEdit"));
    EXPECT_FALSE(on(form, "TrbDelete"));

    // An Administrator has all three.
    session().CurrentUser = u"Boss"_s;
    modes.cancel();
    EXPECT_TRUE(on(form, "TrbEdit"));
    EXPECT_TRUE(on(form, "TrbDelete"));
}

TEST_P(WindowRightsTest, AnotherCompanyClosesTheFormsOfTheFirst)
{
    server().create(u"AB001"_s);
    server().create(u"CD001"_s);
    Connections &connections = Connections::instance();
    connections.setCompany(connections.server().open(u"AB001"_s));
    FormRegistry::instance().show(u"FrmArea"_s, ShowMode::Child);
    ASSERT_EQ(window->mdiArea()->subWindowList().size(), 1);

    // A form that will not close keeps the first company open.
    StubForm::refuseClose = true;
    EXPECT_THROW(connections.setCompany(connections.server().open(u"CD001"_s)), db::Error);
    EXPECT_EQ(companyConnection().databaseName(), u"AB001"_s);
    StubForm::refuseClose = false;

    connections.setCompany(connections.server().open(u"CD001"_s));
    EXPECT_TRUE(window->mdiArea()->subWindowList().isEmpty());
    EXPECT_EQ(companyConnection().databaseName(), u"CD001"_s);
}

VANTREL_ON_BOTH_ENGINES(WindowRightsTest);

} // namespace
