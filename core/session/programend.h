#pragma once

#include <functional>

namespace vantrel {

// Ending the program. File > Exit, closing the main window and a started updater end the
// run once the forms are closed (those holding typed work ask first; the main window sees
// to it), the third failed log-in at once. The program leaves its
// event loop (connections are closed on the way out, so nothing written is lost); tests
// install a handler of their own to see that the program would end.
void endProgram(int exitCode = 0);

// True once endProgram has run (for the start-up, which may end before the event loop
// runs), and the code it was given.
bool programEnded();
int programExitCode();

using ProgramEndHandler = std::function<void(int exitCode)>;
// Installs `handler` in place of leaving the event loop and gives back the one it
// replaces; an empty handler restores the program's own. Resets programEnded().
ProgramEndHandler setProgramEndHandler(ProgramEndHandler handler);

} // namespace vantrel
