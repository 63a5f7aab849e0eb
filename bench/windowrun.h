#pragma once

#include "reportwindow/forms/frmreportdisplay.h"
#include "reportwindow/forms/reportrun.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QPointer>
#include <utility>

namespace vantrel::bench {

// A report into a window as the menu runs it, to its last row: the seconds from the start
// of the run to the last row in the window, and the window's grid rows. The window is
// closed again.
inline std::pair<double, qint64> runToWindow(db::Connection &company, report::ReportBuilder builder)
{
    QElapsedTimer timer;
    timer.start();
    ReportRun *run = ReportRun::start(nullptr, std::move(builder), company);
    // The window's thread waits in its event loop as the program's does, leaving the
    // processor to the report's thread.
    while (run->isRunning())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    qint64 rows = 0;
    if (QPointer<FrmReportDisplay> window = run->window()) {
        rows = window->table().rowCount();
        window->close();
        while (window)
            QCoreApplication::processEvents();
    }
    return { seconds, rows };
}

} // namespace vantrel::bench
