#include "admin/forms/registration.h"

#include "admin/forms/frmactivedate.h"
#include "admin/forms/frmcompanyrights.h"
#include "admin/forms/frmdocumentnumbering.h"
#include "admin/forms/frmdocumentrenumbering.h"
#include "admin/forms/frmentrycontrol.h"
#include "admin/forms/frmincomestatementlayout.h"
#include "admin/forms/frmledgermapping.h"
#include "admin/forms/frmsecurityrightsgroup.h"
#include "admin/forms/frmsystemcontrol.h"
#include "admin/forms/frmusermaster.h"
#include "core/activitylog.h"
#include "core/company/backup.h"
#include "core/connections.h"
#include "core/forms/formregistry.h"
#include "core/forms/mainwindow.h"
#include "core/kit/modal.h"
#include "core/kit/placement.h"
#include "core/messages.h"
#include "platform/db/connection.h"

#include <QtCore/QDir>
#include <QtGui/QGuiApplication>

using namespace Qt::StringLiterals;

namespace vantrel {

namespace {

void add(const QString &name, FormRegistry::Factory factory)
{
    FormRegistry::instance().add(name, std::move(factory));
}

// The backup offered before renumbering, to a file the user picks.
void backUpFirst()
{
    // The dialog opens where the daily backups go, when that folder exists.
    const QString folder = QDir(defaultBackupFolder()).exists() ? defaultBackupFolder() : QString();
    const std::optional<QString> file = chooseFile(programMainWindow(), u"DlgBackup"_s, u"Backup Data"_s,
                                                   FileChoice::Save, { u"Backup Files (*.Bak)"_s }, folder);
    if (!file)
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        db::Connection &company = companyConnection();
        // The row goes in before the backup, so that the backup holds it.
        WriteLog(company, u"Backup"_s, company.databaseName());
        writeBackupFile(company, *file);
        QGuiApplication::restoreOverrideCursor();
        showInformation(u"Backup Data Process is Succesfully Complete"_s);
    } catch (const db::Error &error) {
        QGuiApplication::restoreOverrideCursor();
        showError(u"Backup Data Process not Success\n"_s + error.serverText());
    }
}

} // namespace

void offerBackupThenRenumber()
{
    if (askYesNo(
            u"It is Strongly Recommitted to take Backup before start Renumbering, Do You want to take backup?"_s))
        backUpFirst();
    FormRegistry::instance().show(u"FrmDocumentReNumbering"_s, ShowMode::ModalNew);
}

void registerAdminForms()
{
    add(u"FrmSystemControl"_s, [](QWidget *parent) -> QWidget * {
        return new FrmSystemControl(companyConnection(), systemConnection(), parent);
    });
    add(u"FrmEntryControl"_s,
        [](QWidget *parent) -> QWidget * { return new FrmEntryControl(companyConnection(), parent); });
    add(u"FrmActiveDate"_s,
        [](QWidget *parent) -> QWidget * { return new FrmActiveDate(companyConnection(), parent); });
    add(u"FrmLedgerMapping"_s, [](QWidget *parent) -> QWidget * {
        return new FrmLedgerMapping(companyConnection(), systemConnection(), Connections::instance().server(),
                                    parent);
    });
    add(u"FrmIncomeStatementLayout"_s, [](QWidget *parent) -> QWidget * {
        return new FrmIncomeStatementLayout(companyConnection(), parent);
    });
    add(u"FrmUserMaster"_s,
        [](QWidget *parent) -> QWidget * { return new FrmUserMaster(systemConnection(), parent); });
    add(u"FrmSecurityRightsGroup"_s,
        [](QWidget *parent) -> QWidget * { return new FrmSecurityRightsGroup(systemConnection(), parent); });
    add(u"FrmCompanyRights"_s,
        [](QWidget *parent) -> QWidget * { return new FrmCompanyRights(systemConnection(), parent); });
    add(u"FrmDocumentNumbering"_s,
        [](QWidget *parent) -> QWidget * { return new FrmDocumentNumbering(companyConnection(), parent); });
    add(u"FrmDocumentReNumbering"_s,
        [](QWidget *parent) -> QWidget * { return new FrmDocumentReNumbering(companyConnection(), parent); });
    MainWindow::registerCommand(u"Renumbering"_s,
                                [](MainWindow &, const QString &) { offerBackupThenRenumber(); });
}

} // namespace vantrel
