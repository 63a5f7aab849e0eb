#pragma once

namespace vantrel {

// Gives the main window File > Open, New and Edit and the form registry the company
// list and company forms, and lets company opening reach the main window (its child
// forms, its menu rights) and the forms reach the company's settings.
void registerCompanyCommands();

} // namespace vantrel
