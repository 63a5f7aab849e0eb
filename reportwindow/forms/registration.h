#pragma once

namespace vantrel {

// Gives the main window the master listings ("Listing" with the listing's name as its
// argument), each run into a new report window.
void registerReportWindowCommands();

} // namespace vantrel
