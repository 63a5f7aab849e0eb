#include "core/forms/programmain.h"

#include "core/connections.h"
#include "core/forms/frmdatabaseinfo.h"
#include "core/forms/mainwindow.h"
#include "core/kit/modal.h"
#include "core/programend.h"
#include "core/startup.h"
#include "platform/db/paths.h"

namespace vantrel {

bool askDataBaseInfo()
{
    FrmDataBaseInfo dialog(localConnection());
    runModal(dialog);
    return !dialog.CancelMode;
}

Started Main()
{
    switch (startUp(paths::programFolder(), paths::dataFolder(), askDataBaseInfo)) {
    case StartupResult::Ready:
        break;
    case StartupResult::Cancelled:
        endProgram(0);
        return {};
    case StartupResult::Failed:
        endProgram(1);
        return {};
    }
    Started started { std::make_unique<MainWindow>() };
    started.window->show();
    return started;
}

} // namespace vantrel
