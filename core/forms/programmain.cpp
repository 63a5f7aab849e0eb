#include "core/forms/programmain.h"

#include "core/session/connections.h"
#include "core/forms/frmdatabaseinfo.h"
#include "core/forms/mainwindow.h"
#include "core/kit/modal.h"
#include "core/kit/programicon.h"
#include "core/kit/programstyle.h"
#include "core/entry/messages.h"
#include "core/session/programend.h"
#include "core/session/startup.h"
#include "platform/db/paths.h"

#include <QtGui/QIcon>
#include <QtWidgets/QApplication>

namespace vantrel {

bool askDataBaseInfo()
{
    FrmDataBaseInfo dialog(localConnection());
    runModal(dialog);
    return !dialog.CancelMode;
}

namespace {

// False where the start ends the program: cancelled quietly, or failed with its error shown.
bool goesOn(const StartupOutcome &start)
{
    switch (start.result) {
    case StartupResult::Ready:
        return true;
    case StartupResult::Cancelled:
        endProgram(0);
        return false;
    case StartupResult::Failed:
        showError(start.error);
        endProgram(1);
        return false;
    }
    return false;
}

} // namespace

Started Main()
{
    // From the first window on, the connection dialog included.
    installProgramStyle();
    QApplication::setWindowIcon(programIcon());
    if (!goesOn(beginStartUp(paths::programFolder(), paths::dataFolderPath(), askDataBaseInfo)))
        return {};
    // Made while a first start's system database is made on a thread of its own.
    Started started { std::make_unique<MainWindow>() };
    if (!goesOn(finishStartUp()))
        return {};
    // The reports size their columns for the whole screen: the program starts filling it.
    started.window->showMaximized();
    return started;
}

} // namespace vantrel
