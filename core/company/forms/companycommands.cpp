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

} // namespace

bool openCompanyInWindow(MainWindow *window, const QString &initials)
{
    try {
        OpenCompany(companyDatabaseName(initials));
        showNotice({ MessageKind::Error, lastDailyBackup().failure });
        LoadCompanyInfo(systemConnection(), initials);
    } catch (const db::Error &error) {
        // The company could not be opened: nothing works on a company until another is.
        showError(error.serverText());
        if (window)
            window->closeCompany();
        return false;
    }
    if (window)
        window->ControlMenuBar(true);
    CompanyPeriodText period;
    try {
        const Session &s = session();
        period = companyPeriodText(localConnection(), s.CompanyStartDate, s.CompanyEndDate, s.adDates());
    } catch (const db::Error &) {
        // An empty period is reported just below.
    }
    if (period.start.isEmpty() || period.end.isEmpty())
        showInformation(invalidSystemFileMessage());
    if (window) {
        const QString blanks(6, u' ');
        window->setStatusPanel(1, blanks + session().CompanyName + blanks);
        window->setStatusPanel(2, u" "_s + period.start + u" To "_s + period.end + u" "_s);
    }
    return true;
}

void registerCompanyCommands()
{
    FormRegistry &forms = FormRegistry::instance();
    forms.add(u"FrmCompanyList"_s,
              [](QWidget *parent) { return new FrmCompanyList(qobject_cast<MainWindow *>(parent), parent); });
    forms.add(u"FrmCompanyInfo"_s, [](QWidget *parent) { return new FrmCompanyInfo(parent); });

    MainWindow::registerCommand(u"FileOpen"_s, [](MainWindow &, const QString &) {
        // A fresh list each time: companies and rights may have changed.
        FormRegistry::instance().show(u"FrmCompanyList"_s, ShowMode::ModalNew);
    });
    MainWindow::registerCommand(
        u"FileNew"_s, [](MainWindow &window, const QString &) { showCompanyForm(window, u"NEW"_s, {}); });
    MainWindow::registerCommand(
        u"FileEdit"_s, [](MainWindow &window, const QString &) { showCompanyForm(window, {}, u"EDIT"_s); });

    setCompanyWindowHooks({ [] {
        if (auto *window = qobject_cast<MainWindow *>(programMainWindow()))
            window->MenuSetting();
    } });
    FormConventions::setAutoPopupSource([] { return session().PopUp; });
}

} // namespace vantrel
