// The updater vantrel-update: one window whose button fetches and installs a new set of
// program files in place of the folder the updater itself is in.
#include "core/kit/frmprogressbar.h"
#include "core/kit/messagebox.h"
#include "core/kit/programicon.h"
#include "core/entry/messages.h"
#include "platform/db/localzone.h"
#include "platform/db/memory.h"
#include "platform/db/paths.h"
#include "platform/db/signals.h"
#include "updater/updatewindow.h"

#include <QtGui/QIcon>
#include <QtWidgets/QApplication>

int main(int argc, char **argv)
{
    vantrel::db::setUpSignals();
    vantrel::db::fixLocalTimeZone();
    vantrel::db::keepFreedMemory();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantrel Update"));
    QApplication::setWindowIcon(vantrel::programIcon());
    vantrel::WindowMessages messages;
    vantrel::ScopedMessageService messageService(&messages);
    vantrel::updater::Form1 window(vantrel::paths::programFolder());
    vantrel::FrmProgressBar progress(&window);
    vantrel::setProgressDisplay(&progress);
    window.show();
    const int result = QApplication::exec();
    vantrel::setProgressDisplay(nullptr);
    return result;
}
