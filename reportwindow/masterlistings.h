#pragma once

#include "reportwindow/report.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

// The eight master listings: a whole master table in a report window, to be printed,
// exported and searched like any report. They ask nothing.
namespace vantrel::report {

// The names the menus call them by: "ListAccountGroups", "ListAccountSubGroups",
// "ListSubLedgers", "ListAreas", "ListAgents", "ListProductGroups",
// "ListProductSubGroups", "ListUnits".
QStringList masterListingNames();
bool isMasterListing(const QString &name);

// The builder of the listing `name` (one of the names above). Widths are given to the
// grid as they are, without scaling to the screen.
ReportBuilder masterListing(const QString &name);

} // namespace vantrel::report
