/*
 * Builds the main window from the mainMenu() table and decides which entries can be used.
 * buildMenus makes one action per table item in table order, so a position in the table is also a
 * position in m_actions, and the enabling code relies on that. A click goes through runEntry,
 * which either shows a form from the FormRegistry or runs a command from a table shared by the
 * whole process. Enabling passes through setItemEnabled, which needs both permission and something
 * that answers the entry. The log-in is started from the first show event, and closing a company
 * or the program starts by closing the child forms, which may refuse.
 */
#include "core/forms/mainwindow.h"

#include "core/session/connections.h"
#include "core/company/companies.h"
#include "core/forms/childwindows.h"
#include "core/forms/formregistry.h"
#include "core/kit/messagebox.h"
#include "core/entry/messages.h"
#include "core/session/programend.h"
#include "core/session/rights.h"
#include "core/session/session.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QStatusBar>

namespace vantrel {

namespace {

// An empty `available` means the command can be used whenever it is registered; otherwise it is
// asked anew at each check, so the answer may change during the run.
struct RegisteredCommand
{
    MainWindow::Command run;
    std::function<bool()> available;
};

QHash<QString, RegisteredCommand> &commands()
{
    // Made on the first call, so commands can be registered before a window exists and whatever
    // the order in which statics are initialised.
    static QHash<QString, RegisteredCommand> table;
    return table;
}

// The menus a company opening enables and File > Close disables as a whole.
const QStringList &companyMenus()
{
    // File, Help and Window are not in this list, so a company can still be opened or the program
    // left while these are off.
    static const QStringList names { QStringLiteral("MnuMaster"),    QStringLiteral("MnuTransaction"),
                                     QStringLiteral("MnuAccounts"),  QStringLiteral("MnuARAP"),
                                     QStringLiteral("MnuInventory"), QStringLiteral("MnuSetting"),
                                     QStringLiteral("MnuHousekeep") };
    return names;
}

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(programTitle());
    m_area = new QMdiArea(this);
    m_area->setObjectName(QStringLiteral("MdiArea"));
    m_area->setBackground(QColor(32, 93, 63));
    setCentralWidget(m_area);
    // The registry gets the area before the menus exist, so no entry can ask for a form before
    // there is a place for it.
    FormRegistry::instance().setMdiArea(m_area);

    auto *bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("StatusBar1"));
    setStatusBar(bar);
    for (int i = 1; i <= 6; ++i) {
        auto *panel = new QLabel(bar);
        panel->setObjectName(QStringLiteral("StatusBar1Panel%1").arg(i));
        panel->setFrameShape(QFrame::StyledPanel);
        // Panels 1 and 2, the company and its period, share the spare width; the other four have
        // stretch 0 and take only what their text needs.
        bar->addPermanentWidget(panel, i <= 2 ? 1 : 0);
        m_panels.append(panel);
    }
    setStatusPanel(4, QStringLiteral("CAPS"));
    setStatusPanel(5, QStringLiteral("NUM"));
    setStatusPanel(6, session().ShortKeyText);

    buildMenus();
    // Entries that nothing answers yet stay off from the start, in every menu.
    const QList<MenuItem> &items = mainMenu();
    // Uses the same index for the table and for m_actions, so it has to come after buildMenus.
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (!isAvailable(items.at(i)))
            m_actions[i]->setEnabled(false);
    }
    // Until someone logs in, the company menus and File > Open, New and Close are off. setLoggedIn
    // turns the File entries on, and MenuSetting the company menus once a company is open.
    ControlMenuBar(false);
    setUserEntriesEnabled(false);
    resize(1024, 700);

    // Whoever opens another company, the forms open on the old one close first.
    Connections::instance().setCompanyChangeGuard([] { return FormRegistry::instance().closeChildForms(); });
}

MainWindow::~MainWindow()
{
    // Undoes what the constructor gave to the two shared objects. The area is a child widget,
    // deleted by the base class after this body, so the registry must let go of it here.
    Connections::instance().setCompanyChangeGuard({});
    FormRegistry::instance().setMdiArea(nullptr);
}

void MainWindow::registerCommand(const QString &name, Command command, std::function<bool()> available)
{
    // A second registration under the same name replaces the first.
    commands().insert(name, RegisteredCommand { std::move(command), std::move(available) });
}

bool MainWindow::runCommand(const QString &name, const QString &argument)
{
    const auto it = commands().constFind(name);
    if (it == commands().constEnd() || (it->available && !it->available()))
        return false;
    // A copy: the command may register commands.
    const Command command = it->run;
    command(*this, argument);
    return true;
}

void MainWindow::buildMenus()
{
    const QList<MenuItem> &items = mainMenu();
    QList<QMenu *> open; // the menu at each level
    for (qsizetype i = 0; i < items.size(); ++i) {
        const MenuItem &item = items.at(i);
        // Cuts the list back to the menus above this item, so that last() is its parent. Example:
        // after a level 0 menu and a level 1 submenu the list holds two; a following level 1 entry
        // cuts it to one and lands in the level 0 menu, while a level 2 entry keeps both and lands
        // in the submenu. The table must therefore list each parent before its children.
        open.resize(item.level);
        QAction *action = nullptr;
        if (item.hasChildren || item.level == 0) {
            auto *menu = new QMenu(item.caption, this);
            menu->setObjectName(item.name);
            // The pop-up menu is not put into the menu bar; it is reached through popupMenu().
            if (item.name == QLatin1String("MnuPopUp"))
                m_popup = menu;
            else if (item.level == 0)
                menuBar()->addMenu(menu);
            else
                open.last()->addMenu(menu);
            if (item.name == QLatin1String("Window"))
                m_windowMenu = menu;
            // A menu is represented by its menuAction, so a whole menu is enabled or disabled
            // through m_actions just like a single entry.
            action = menu->menuAction();
            open.append(menu);
        } else if (item.isSeparator()) {
            action = open.last()->addSeparator();
        } else {
            action = open.last()->addAction(item.caption);
            // Captures the position, not the loop's reference, and looks the item up again at the
            // click.
            connect(action, &QAction::triggered, this, [this, i] { runEntry(mainMenu().at(i)); });
        }
        action->setObjectName(item.name);
        action->setProperty("index", item.index);
        // Separators are appended too; leaving one out would shift every later action against
        // mainMenu().
        m_actions.append(action);
    }
    // The Window menu follows the open forms as they come, go and change places, so that
    // it never depends on being filled just before it shows.
    connect(m_area, &QMdiArea::subWindowActivated, this, &MainWindow::fillWindowMenu);
    // File > Delete is never offered.
    if (QAction *remove = menuAction(QStringLiteral("MnuFileMaster"), 3)) {
        remove->setVisible(false);
        remove->setEnabled(false);
    }
}

void MainWindow::fillWindowMenu()
{
    if (!m_windowMenu)
        return;
    // Rebuilt from nothing each time; clear() also deletes the old actions, since the menu owns
    // them.
    m_windowMenu->clear();
    for (QMdiSubWindow *sub : m_area->subWindowList()) {
        QAction *action = m_windowMenu->addAction(sub->windowTitle());
        action->setCheckable(true);
        action->setChecked(sub == m_area->activeSubWindow());
        QPointer<QMdiSubWindow> guard(sub);
        // Both pointers are guarded because the window may have gone since the menu was filled,
        // and bringing it forward can activate it, which refills the menu and deletes this very
        // action.
        connect(action, &QAction::triggered, this, [this, guard, entry = QPointer<QAction>(action)] {
            if (guard)
                ChildWindowWays::bringForward(*guard);
            // The entry of the window in front stays ticked when it is chosen again (the click
            // took its tick away).
            if (entry)
                entry->setChecked(guard && guard == m_area->activeSubWindow());
        });
        // A form that goes takes its entry with it; a new caption shows.
        if (!sub->property("vantrelListed").toBool()) {
            // The mark keeps the two connections to one per window, although this method runs
            // again at each activation.
            sub->setProperty("vantrelListed", true);
            // The refill waits for the event loop, so that it does not list a window that is still
            // being destroyed.
            connect(sub, &QObject::destroyed, this,
                    [this] { QTimer::singleShot(0, this, &MainWindow::fillWindowMenu); });
            connect(sub, &QWidget::windowTitleChanged, this, &MainWindow::fillWindowMenu);
        }
    }
}

// Finds an item by control name, ignoring case, and array index; both must match. Items outside an
// array are looked up with index -1, the default of menuAction. Returns -1 when there is none.
qsizetype MainWindow::itemIndex(const QString &name, int index) const
{
    const QList<MenuItem> &items = mainMenu();
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items[i].index == index && items[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QAction *MainWindow::menuAction(const QString &name, int index) const
{
    // value() turns the -1 of a failed search into a null pointer, which callers have to check.
    return m_actions.value(itemIndex(name, index));
}

// Containers and separators need nothing behind them. An entry that names a form is judged by the
// form alone, even if it names a command as well; one that names neither is never available.
bool MainWindow::isAvailable(const MenuItem &item) const
{
    if (item.isContainer() || item.isSeparator())
        return true;
    if (!item.form.isEmpty())
        return FormRegistry::instance().contains(item.form);
    if (item.command.isEmpty())
        return false;
    const auto it = commands().constFind(item.command);
    return it != commands().constEnd() && (!it->available || it->available());
}

void MainWindow::setItemEnabled(qsizetype itemIndex, bool allowed)
{
    // Takes a valid position only: unlike menuAction, it does not catch the -1 of itemIndex.
    m_actions[itemIndex]->setEnabled(allowed && isAvailable(mainMenu().at(itemIndex)));
}

// Switches only the top-level company menus; the entries inside keep the state MenuSetting gave
// them. File > Edit, index 2, also needs m_mayEditCompany, so that must be up to date before a
// call with true.
void MainWindow::ControlMenuBar(bool mode)
{
    const QList<MenuItem> &items = mainMenu();
    for (qsizetype i = 0; i < items.size(); ++i) {
        const MenuItem &item = items.at(i);
        if (item.level == 0 && companyMenus().contains(item.name))
            setItemEnabled(i, mode);
        else if (item.name == QLatin1String("MnuFileMaster") && item.index == 2)
            setItemEnabled(i, mode && m_mayEditCompany);
    }
    FixMenuVisibility();
}

void MainWindow::FixMenuVisibility()
{
    if (QAction *help = menuAction(QStringLiteral("MnuHelp")))
        help->setVisible(true);
}

void MainWindow::SetUserPanel()
{
    setStatusPanel(3, QLatin1Char(' ') + session().CurrentUser + QLatin1Char(' '));
}

void MainWindow::MenuSetting()
{
    const QList<MenuItem> &items = mainMenu();
    const bool readable = Connections::instance().hasSystem();
    // Without a system database the rights cannot be read, so nothing is allowed. Either way the
    // list needs one answer per menu item, as the loop below reads it by position.
    const QList<bool> allowed = readable ? menuRights(systemConnection(), session().CurrentUser, items)
                                         : QList<bool>(items.size(), false);
    for (qsizetype i = 0; i < items.size(); ++i)
        setItemEnabled(i, allowed.at(i));
    // Set before ControlMenuBar(true), which reads it for File > Edit.
    m_mayEditCompany = readable && mayEditCompany(systemConnection(), session().CurrentUser);
    ControlMenuBar(true);
    // Exit is never taken from anyone.
    for (int index : { 1, 4, 6, 7 })
        setItemEnabled(itemIndex(QStringLiteral("MnuFileMaster"), index), true);
    // The loop over the rights may have switched File > Delete on again.
    if (QAction *remove = menuAction(QStringLiteral("MnuFileMaster"), 3))
        remove->setEnabled(false);
}

void MainWindow::setUserEntriesEnabled(bool enabled)
{
    for (int index : { 0, 1, 4 })
        setItemEnabled(itemIndex(QStringLiteral("MnuFileMaster"), index), enabled);
}

void MainWindow::setLoggedIn(bool loggedIn)
{
    setUserEntriesEnabled(loggedIn);
    const qsizetype logOff = itemIndex(QStringLiteral("MnuFileMaster"), 6);
    m_actions[logOff]->setText(loggedIn ? QStringLiteral("Log Off") : QStringLiteral("Log On"));
    // Log On and Exit have to work without a user, so these two are on in both states.
    setItemEnabled(logOff, true);
    setItemEnabled(itemIndex(QStringLiteral("MnuFileMaster"), 7), true);
}

bool MainWindow::closeCompany()
{
    // Asked before anything is changed, so a refusal leaves menus and panels as they were.
    if (!FormRegistry::instance().closeChildForms())
        return false;
    ControlMenuBar(false);
    setStatusPanel(1, QStringLiteral("  Please Select Company From File Menu  "));
    setStatusPanel(2, QString());
    return true;
}

void MainWindow::setStatusPanel(int panel, const QString &text)
{
    // Panel numbers start at 1 and list positions at 0: panel 6 is m_panels[5]. Numbers outside
    // the range are ignored.
    if (panel >= 1 && panel <= m_panels.size())
        m_panels[panel - 1]->setText(text);
}

bool MainWindow::showCompanyPanels()
{
    const CompanyPeriodText period = openCompanyPeriodText();
    const QString blanks(6, u' ');
    setStatusPanel(1, blanks + session().CompanyName + blanks);
    setStatusPanel(2, QStringLiteral(" ") + period.start + QStringLiteral(" To ") + period.end + QStringLiteral(" "));
    return !period.start.isEmpty() && !period.end.isEmpty();
}

QString MainWindow::statusPanel(int panel) const
{
    return panel >= 1 && panel <= m_panels.size() ? m_panels[panel - 1]->text() : QString();
}

void MainWindow::runEntry(const MenuItem &item)
{
    if (!item.form.isEmpty()) {
        // An untrapped entry lets an exception from opening its form pass to the caller; a trapped
        // one shows its text and the program goes on.
        if (!item.trapped) {
            FormRegistry::instance().show(item.form, item.mode, item.openFor);
            return;
        }
        try {
            FormRegistry::instance().show(item.form, item.mode, item.openFor);
        } catch (const std::exception &e) {
            showError(QString::fromStdString(e.what()));
        }
        return;
    }
    const auto it = commands().constFind(item.command);
    if (it != commands().constEnd())
        it->run(*this, item.argument);
}

bool MainWindow::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        SetUserPanel();
    // The log-in comes once the window is first shown, not at its first activation: a
    // desk without a window manager, or one that holds new windows back from the focus,
    // may never activate it.
    if (event->type() == QEvent::Show && m_firstShow) {
        // Cleared before the timer is set, so hiding and showing the window again does not bring a
        // second log-in.
        m_firstShow = false;
        // Runs from the event loop once this event has been handled, because the log-in dialog
        // blocks until it is answered. Without a registered "LogIn" command nothing is asked.
        QTimer::singleShot(0, this, [this] {
            const auto it = commands().constFind(QStringLiteral("LogIn"));
            if (it != commands().constEnd())
                it->run(*this, QString());
        });
    }
    return QMainWindow::event(event);
}

bool MainWindow::endProgramWhenFormsClose()
{
    if (!FormRegistry::instance().closeChildForms())
        return false;
    endProgram(0);
    return true;
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Closing the main window ends the program once its forms are closed; a form whose
    // typed work the user keeps keeps the program too.
    if (!endProgramWhenFormsClose()) {
        // Ignoring the event is what keeps the window open.
        event->ignore();
        return;
    }
    event->accept();
}

} // namespace vantrel
