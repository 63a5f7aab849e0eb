#include "admin/forms/registration.h"
#include "core/company/forms/companycommands.h"
#include "core/kit/frmprogressbar.h"
#include "core/kit/guardedapplication.h"
#include "core/forms/mainwindow.h"
#include "core/kit/messagebox.h"
#include "core/kit/pickers.h"
#include "core/forms/programmain.h"
#include "core/forms/startupcommands.h"
#include "core/session/connections.h"
#include "core/session/programend.h"
#include "core/session/startup.h"
#include "platform/db/localzone.h"
#include "platform/db/memory.h"
#include "platform/db/paths.h"
#include "platform/db/signals.h"
#include "masters/forms/registration.h"
#include "reports/accounting/forms/registration.h"
#include "reports/receivables/forms/registration.h"
#include "reports/stock/forms/registration.h"
#include "reportwindow/docprint/forms/registration.h"
#include "reportwindow/forms/registration.h"
#include "inventory/forms/stockdocumentform.h"
#include "sales/forms/registration.h"
#include "vouchers/forms/registration.h"
#include "admin/utilities/forms/utilitycommands.h"

#include <QtWidgets/QApplication>
#include <sys/stat.h>

namespace {

// The windows go first (a form may still hold statements), then the connections, in
// order, while Qt's database drivers are still loaded: left to the end of the process
// they would be destroyed after the drivers.
int finish(vantrel::Started &started, int code)
{
    started.window.reset();
    vantrel::Connections::instance().reset();
    return code;
}

} // namespace

int main(int argc, char **argv)
{
    vantrel::db::setUpSignals();
    vantrel::db::fixLocalTimeZone();
    vantrel::db::keepFreedMemory();
    // Every file and folder the program makes (databases and their journals, backups,
    // settings) is its owner's alone.
    ::umask(S_IRWXG | S_IRWXO);
    // A first start copies the local settings file while the application connects to the
    // display.
    vantrel::beginLocalSettingsFile(vantrel::paths::programFolder(), vantrel::paths::dataFolderPath());
    // No exception that a form's handler lets escape ends the program.
    vantrel::GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantrel"));
    vantrel::WindowMessages messages;
    vantrel::ScopedMessageService messageService(&messages);
    vantrel::registerStartupCommands();
    vantrel::registerMasterForms();
    vantrel::registerSalesForms();
    vantrel::registerInventoryForms();
    vantrel::registerVoucherForms();
    vantrel::registerReportWindowCommands();
    vantrel::registerAccountingReportForms();
    vantrel::registerReceivablesReportForms();
    vantrel::registerStockReportForms();
    vantrel::registerAdminForms();
    vantrel::registerDocumentPrinting();
    vantrel::registerCompanyCommands();
    vantrel::registerUtilityCommands();
    vantrel::installDocumentCopyLists();

    vantrel::Started started = vantrel::Main();
    if (!started.window)
        return finish(started, vantrel::programExitCode());
    int result = 0;
    {
        vantrel::FrmProgressBar progress(started.window.get());
        vantrel::setProgressDisplay(&progress);
        result = vantrel::programEnded() ? vantrel::programExitCode() : QApplication::exec();
        vantrel::setProgressDisplay(nullptr);
    }
    return finish(started, result);
}
