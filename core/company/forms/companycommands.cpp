#include "core/company/forms/companycommands.h"

#include "core/company/companies.h"
#include "core/session/connections.h"
#include "core/forms/startupcommands.h"
#include "core/entry/messages.h"
#include "core/entry/notice.h"
#include "core/kit/conventions.h"
#include "core/forms/formregistry.h"
#include "core/company/forms/frmcompanyinfo.h"
#include "core/company/forms/frmcompanylist.h"
#include "core/forms/mainwindow.h"
#include "core/kit/modal.h"
#include "core/kit/placement.h"
#include "core/session/rights.h"
#include "core/session/session.h"

using namespace Qt::StringLiterals;

namespace vantrel {

namespace {

// File > New and File > Edit show the company form and close the company afterwards:
// an edited company is opened again, and a new one through File > Open.
void showCompanyForm(MainWindow &window, const QString &mtab, const QString &openFor)
{
    FrmCompanyInfo form(&window);
    form.MTab = mtab;
    form.OpenFor = openFor;
    runModal(form);
    window.closeCompany();
}

// Books that cannot be opened as a company's (damaged, emptied): an administrator may
// restore them from a backup without opening them, as Utilites > Restore does for an open
// company. Gives true when they were restored and the company is open.
bool offerRestoreOf(MainWindow &window, const QString &initials, const db::Error &refusal)
{
    bool administrator = false;
    try {
        administrator = isAdministrator(systemConnection(), session().CurrentUser);
    } catch (const db::Error &) {
        // Rights that cannot be read grant nothing.
    }
    if (!administrator) {
        showError(refusal.serverText());
        return false;
    }
    if (!askYesNo(refusal.serverText() + u"\n\nRestore it from a backup now?"_s))
        return false;
    window.runCommand(u"RestoreCompany"_s, initials);
    Connections &connections = Connections::instance();
    return connections.hasCompany()
        && connections.company().databaseName().compare(companyDatabaseName(initials), Qt::CaseInsensitive) == 0;
}

} // namespace

bool openCompanyInWindow(MainWindow *window, const QString &initials, bool offerRestore)
{
    try {
        OpenCompany(companyDatabaseName(initials));
        showNotice({ MessageKind::Error, lastDailyBackup().failure });
        LoadCompanyInfo(systemConnection(), initials);
    } catch (const db::Error &error) {
        // The company could not be opened: nothing works on a company until another is.
        if (offerRestore && window && error.kind() == db::ErrorKind::Damaged) {
            window->closeCompany();
            return offerRestoreOf(*window, initials, error);
        }
        showError(error.serverText());
        if (window)
            window->closeCompany();
        return false;
    }
    bool periodShown = true;
    if (window) {
        window->ControlMenuBar(true);
        periodShown = window->showCompanyPanels();
    } else {
        const CompanyPeriodText period = openCompanyPeriodText();
        periodShown = !period.start.isEmpty() && !period.end.isEmpty();
    }
    if (!periodShown)
        showInformation(invalidSystemFileMessage());
    return true;
}

void registerCompanyCommands()
{
    FormRegistry &forms = FormRegistry::instance();
    forms.add(u"FrmCompanyList"_s,
              [](QWidget *parent) { return new FrmCompanyList(qobject_cast<MainWindow *>(parent), parent); });
    forms.add(u"FrmCompanyInfo"_s, [](QWidget *parent) { return new FrmCompanyInfo(parent); });

    MainWindow::registerCommand(u"FileOpen"_s, [](MainWindow &window, const QString &) {
        // A fresh list each time: companies and rights may have changed. A list that could
        // not be read is not shown.
        FrmCompanyList list(&window, &window);
        if (list.listed())
            runModal(list);
    });
    MainWindow::registerCommand(
        u"FileNew"_s, [](MainWindow &window, const QString &) { showCompanyForm(window, u"NEW"_s, {}); });
    MainWindow::registerCommand(u"FileEdit"_s, [](MainWindow &window, const QString &) {
        // The company's details, its tax authority log-in among them, are the administrator's.
        if (!Connections::instance().hasSystem()
            || !mayEditCompany(systemConnection(), session().CurrentUser)) {
            showInformation(noRightsMessage());
            return;
        }
        showCompanyForm(window, {}, u"EDIT"_s);
    });

    setCompanyWindowHooks({ [] {
        if (auto *window = qobject_cast<MainWindow *>(programMainWindow()))
            window->MenuSetting();
    } });
    FormConventions::setAutoPopupSource([] { return session().PopUp; });
}

} // namespace vantrel
