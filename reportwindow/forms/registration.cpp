/*
 * Registers the command that runs a master listing; a name isMasterListing rejects starts nothing,
 * and the company connection is fetched at each run, not at registration.
 */
#include "reportwindow/forms/registration.h"

#include "core/session/connections.h"
#include "core/forms/mainwindow.h"
#include "reportwindow/forms/reportrun.h"
#include "reportwindow/masterlistings.h"

namespace vantrel {

void registerReportWindowCommands()
{
    MainWindow::registerCommand(QStringLiteral("Listing"), [](MainWindow &, const QString &name) {
        if (report::isMasterListing(name))
            ReportRun::start(nullptr, report::masterListing(name), companyConnection());
    });
}

} // namespace vantrel
