#pragma once

#include "core/kit/programicon.h"

#include <memory>

namespace vantrel {

class MainWindow;

// Shows the connection dialog on the local settings file: true when it closed on a
// working connection (the session's server values are set), false when cancelled.
bool askDataBaseInfo();

// What the start-up leaves: the main window shown, or none when the program ends before
// it (the user cancelled the connection dialog, or was told why it cannot start); the
// code the program ends with is then programExitCode().
struct Started
{
    std::unique_ptr<MainWindow> window;
};

// The program's start-up: the program-wide values, the local settings file (copied into
// the data folder on first start), the server's log-in, the server and the system
// database, then the main window (with the program's icon), which asks for the log-in
// once it is first shown.
Started Main();

} // namespace vantrel
