/*
 * Supplies the commands behind the log-in, log-off, close, exit, help, update and grid pop-up
 * entries, and registers the FrmAboutUs form. registerStartupCommands belongs before the main
 * window is built, because the window's constructor switches off entries that nothing answers.
 * Logging off closes the company first and then runs the same log-in as the program's start, so
 * both paths leave the window's menus and user panel in step with the session.
 */
#include "core/forms/startupcommands.h"

#include "core/session/connections.h"
#include "core/company/companies.h"
#include "core/session/rights.h"
#include "core/forms/formregistry.h"
#include "core/forms/frmaboutus.h"
#include "core/forms/frmlogin.h"
#include "core/forms/mainwindow.h"
#include "core/kit/modal.h"
#include "core/localsettings/localsettingsfile.h"
#include "core/entry/messages.h"
#include "core/session/programend.h"
#include "core/session/session.h"
#include "platform/db/paths.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QTimer>

using namespace Qt::StringLiterals;

namespace vantrel {

namespace {

// A company whose creation was broken off after its books were complete, before the company
// list named it: an administrator may finish it, or leave it for File > New of the same
// initials, which asks again.
void offerUnlistedCompanies()
{
    Connections &connections = Connections::instance();
    bool administrator = false;
    try {
        administrator = isAdministrator(connections.system(), session().CurrentUser);
    } catch (const db::Error &) {
        // Offered at the next log-in.
    }
    // Leaves before the unlisted companies are taken, so they are still there when an
    // administrator logs in later.
    if (!administrator)
        return;
    for (const CompanyEntry &company : takeUnlistedCompanies()) {
        const QString database = companyDatabaseName(company.initial);
        if (!askYesNo(u"The database %1 holds the company %2 (%3), which the company list does not name: its "
                      u"creation was broken off. Add it to the company list?"_s.arg(database, company.name,
                                                                                   company.initial)))
            continue;
        // Caught inside the loop, so one company that cannot be listed does not keep the others
        // from being offered.
        try {
            listCompany(connections.server(), connections.system(), database);
        } catch (const db::Error &error) {
            showError(error.serverText());
        }
    }
}

} // namespace

void showLogin(MainWindow &window)
{
    FrmLogin dialog(&window);
    // What the start left to do in the background begins once the window is up.
    QTimer::singleShot(0, &dialog, [] { Connections::instance().startAdminHash(); });
    const bool loggedIn = runModal(dialog) == QDialog::Accepted;
    // A failure on the third counted press has already called endProgram and rejected the dialog;
    // the window is then left alone.
    if (programEnded())
        return;
    window.setLoggedIn(loggedIn);
    window.SetUserPanel();
    if (loggedIn)
        offerUnlistedCompanies();
}

void logOff(MainWindow &window)
{
    // If the user keeps a form's work, the log-off is dropped and the same user stays logged in.
    if (!window.closeCompany())
        return;
    // Cleared before SetUserPanel, which reads it. LoginAttempts is not reset here: after a log-in
    // on the first press and a log-off, a failure on press 2 lets the user try again, but one on
    // press 3 ends the program.
    session().CurrentUser.clear();
    window.setLoggedIn(false);
    window.SetUserPanel();
    showLogin(window);
}

QString updaterProgram()
{
    return QDir(paths::programFolder()).filePath(u"vantrel-update"_s);
}

bool updaterInstalled()
{
    const QFileInfo updater(updaterProgram());
    return updater.isFile() && updater.isExecutable();
}

void startUpdater()
{
    QProcess process;
    process.setProgram(updaterProgram());
    // Started detached, so the updater outlives this program, which ends only when the start
    // succeeded.
    if (process.startDetached()) {
        endProgram(0);
        return;
    }
    showError(u"The updater vantrel-update could not be started from the program folder.\n"_s
              + process.errorString());
}

QString supportAddress()
{
    const QString name = localsettings::SupportWebAddress;
    // Before the local settings file is connected, the built-in default stands in for the stored
    // value, so the messages below can be made early in the start-up too.
    const QString address = Connections::instance().hasLocal()
        ? localsettings::programSetting(localConnection(), name)
        : localsettings::defaultProgramSetting(name);
    // An address of blanks only becomes empty, which both messages treat as not set.
    return address.trimmed();
}

QString supportMessage()
{
    const QString address = supportAddress();
    if (address.isEmpty())
        return u"No support address is set for this installation."_s;
    return u"Please Visit "_s + address + u" For Support and Help."_s;
}

QString invalidSystemFileMessage()
{
    const QString address = supportAddress();
    if (address.isEmpty())
        return u"Invalid system file please contact support team for updated files "_s
               u"(no support address is set for this installation)."_s;
    return u"Invalid system file please download updated files from "_s + address
           + u" or contact support team."_s;
}

void registerStartupCommands()
{
    MainWindow::registerCommand(u"LogIn"_s, [](MainWindow &window, const QString &) { showLogin(window); });
    MainWindow::registerCommand(u"LogOff"_s, [](MainWindow &window, const QString &) { logOff(window); });
    MainWindow::registerCommand(u"FileClose"_s,
                                [](MainWindow &window, const QString &) { window.closeCompany(); });
    // The result is not needed: when a form refuses to close, the program just goes on.
    MainWindow::registerCommand(u"Exit"_s,
                                [](MainWindow &window, const QString &) { window.endProgramWhenFormsClose(); });
    MainWindow::registerCommand(u"Help"_s,
                                [](MainWindow &, const QString &) { showInformation(supportMessage()); });
    // updaterInstalled is passed as a function, not as its result, so the program folder is looked
    // at again each time the menu entry is checked.
    MainWindow::registerCommand(
        u"Update"_s,
        [](MainWindow &, const QString &) {
            // The program ends with the updater: typed work is not dropped on the way.
            if (FormRegistry::instance().closeChildForms())
                startUpdater();
        },
        updaterInstalled);
    // These two change no grid themselves; they only leave the choice in PopupMnutype.
    MainWindow::registerCommand(u"InsertRow"_s,
                                [](MainWindow &window, const QString &) { window.PopupMnutype = u"Add"_s; });
    MainWindow::registerCommand(
        u"DeleteRow"_s, [](MainWindow &window, const QString &) { window.PopupMnutype = u"Delete"_s; });
    // Registered as a form, not a command, so its menu entry counts as available through the
    // registry.
    FormRegistry::instance().add(u"FrmAboutUs"_s, [](QWidget *parent) { return new FrmAboutUs(parent); });
}

} // namespace vantrel
