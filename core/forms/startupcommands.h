#pragma once

#include <QtCore/QString>

namespace vantrel {

class MainWindow;

// Registers the main window's commands that belong to the start-up and the session:
// "LogIn" (once the main window is first shown), File > Close ("FileClose"), Log Off ("LogOff"), Exit,
// Help, Help > Update, the grid pop-up's "InsertRow" and "DeleteRow", and the form
// FrmAboutUs. Called once by main() before the main window is made.
void registerStartupCommands();

// The log-in dialog, modal; after it the File menu says whether a user is logged in.
void showLogin(MainWindow &window);

// File > Log Off: the forms open on the company close, the current user is cleared and
// the company menus are disabled before the log-in dialog shows. Nothing happens when a
// form refuses to close.
void logOff(MainWindow &window);

// Help > Update: starts the updater vantrel-update from the program folder and ends the
// program; when it cannot be started, says so and the program keeps running. The entry
// is offered only while the updater is installed beside the program.
void startUpdater();
bool updaterInstalled();

// The installation's support web address (the local settings file's SupportWebAddress),
// empty when none is set.
QString supportAddress();
// The text of Help > Help, and of the message about a date table that lacks the open
// company's period. Neither names an address when none is set.
QString supportMessage();
QString invalidSystemFileMessage();

} // namespace vantrel
