/*
 * Starts the Qt application, registers the forms and commands, then builds the main window with
 * its progress display and runs the event loop until it ends.
 */
#include "core/forms/companycommands.h"
#include "core/forms/frmprogressbar.h"
#include "core/forms/mainwindow.h"
#include "core/forms/messagebox.h"
#include "core/forms/pickers.h"
#include "masters/forms/registration.h"

#include <QtWidgets/QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantrel"));
    vantrel::WindowMessages messages;
    vantrel::ScopedMessageService messageService(&messages);
    vantrel::registerMasterForms();
    vantrel::registerCompanyCommands();
    vantrel::MainWindow window;
    vantrel::FrmProgressBar progress(&window);
    vantrel::setProgressDisplay(&progress);
    vantrel::installDocumentCopyLists();
    window.show();
    const int result = QApplication::exec();
    // progress is a local about to be destroyed, so its registration is withdrawn while the
    // pointer is still valid.
    vantrel::setProgressDisplay(nullptr);
    return result;
}
