/*
 * Keeps one pending probe per thread, set by beforeStatement and counted down by reachStatement;
 * setting another replaces it.
 */
#include "platform/db/statementprobe.h"

#include <utility>

namespace vantrel::db {

namespace {

// What a test runs before a connection's statement (beforeStatement).
struct StatementProbe
{
    const Connection *connection = nullptr;
    int statementsLeft = 0;
    std::function<void()> probe;
};

thread_local StatementProbe statementProbe;

} // namespace

void beforeStatement(const Connection &connection, int n, std::function<void()> probe)
{
    statementProbe = { &connection, n, std::move(probe) };
}

void reachStatement(const Connection &connection)
{
    StatementProbe &p = statementProbe;
    // Only the probed connection's statements count: from 2, the first leaves 1 and returns, the
    // second runs the probe.
    if (!p.probe || p.connection != &connection || --p.statementsLeft > 0)
        return;
    // Emptied before the call, so statements the probe itself runs cannot start it again.
    std::exchange(p.probe, nullptr)();
}

} // namespace vantrel::db
