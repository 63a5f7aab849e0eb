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

Started Main()
{
    // From the first window on, the connection dialog included.
    installProgramStyle();
    QApplication::setWindowIcon(programIcon());
    const StartupOutcome start = startUp(paths::programFolder(), paths::dataFolder(), askDataBaseInfo);
    switch (start.result) {
    case StartupResult::Ready:
        break;
    case StartupResult::Cancelled:
        endProgram(0);
        return {};
    case StartupResult::Failed:
        showError(start.error);
        endProgram(1);
        return {};
    }
    Started started { std::make_unique<MainWindow>() };
    // The reports size their columns for the whole screen: the program starts filling it.
    started.window->showMaximized();
    return started;
}

} // namespace vantrel
