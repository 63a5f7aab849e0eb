#include "core/company/forms/companycommands.h"
#include "core/kit/frmprogressbar.h"
#include "core/forms/mainwindow.h"
#include "core/kit/messagebox.h"
#include "core/kit/pickers.h"
#include "core/forms/programmain.h"
#include "core/forms/startupcommands.h"
#include "core/programend.h"
#include "masters/forms/registration.h"
#include "sales/forms/registration.h"

#include <QtWidgets/QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantrel"));
    vantrel::WindowMessages messages;
    vantrel::ScopedMessageService messageService(&messages);
    vantrel::registerStartupCommands();
    vantrel::registerMasterForms();
    vantrel::registerSalesForms();
    vantrel::registerCompanyCommands();
    vantrel::installDocumentCopyLists();

    const vantrel::Started started = vantrel::Main();
    if (!started.window)
        return vantrel::programExitCode();
    vantrel::FrmProgressBar progress(started.window.get());
    vantrel::setProgressDisplay(&progress);
    const int result = vantrel::programEnded() ? vantrel::programExitCode() : QApplication::exec();
    vantrel::setProgressDisplay(nullptr);
    return result;
}
