#include "core/session/programend.h"

#include <QtCore/QCoreApplication>

namespace vantrel {

namespace {

struct EndState
{
    ProgramEndHandler handler;
    bool ended = false;
    int exitCode = 0;
};

EndState &endState()
{
    static EndState s;
    return s;
}

} // namespace

void endProgram(int exitCode)
{
    EndState &s = endState();
    s.ended = true;
    s.exitCode = exitCode;
    if (s.handler) {
        s.handler(exitCode);
        return;
    }
    // Leaves every running event loop, the modal dialogs' included. Before the main loop
    // runs this has no lasting effect; main() asks programEnded() first.
    QCoreApplication::exit(exitCode);
}

bool programEnded()
{
    return endState().ended;
}

int programExitCode()
{
    return endState().exitCode;
}

ProgramEndHandler setProgramEndHandler(ProgramEndHandler handler)
{
    EndState &s = endState();
    ProgramEndHandler previous = std::move(s.handler);
    s.handler = std::move(handler);
    s.ended = false;
    s.exitCode = 0;
    return previous;
}

} // namespace vantrel
