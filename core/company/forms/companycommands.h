#pragma once

#include <QtCore/QString>

namespace vantrel {

class MainWindow;

// Opens the company with `initials` as File > Open does: the company database is opened and
// prepared, its header and menu rights loaded, the company menus enabled and the company and
// its period shown in the status bar (with the invalid-system-file message when a day of the
// period has no Miti). When it cannot be opened the reason is shown, the company is closed
// and false given. `window` may be null (nothing is shown in a window). With `offerRestore`,
// books that cannot be opened as a company's are offered to an administrator for a restore
// from a backup there and then (the Utilites restore, "RestoreCompany" with the initials):
// true when it was restored and opened.
bool openCompanyInWindow(MainWindow *window, const QString &initials, bool offerRestore = false);

// Gives the main window File > Open, New and Edit and the form registry the company
// list and company forms, and lets company opening reach the main window (its child
// forms, its menu rights) and the forms reach the company's settings.
void registerCompanyCommands();

} // namespace vantrel
