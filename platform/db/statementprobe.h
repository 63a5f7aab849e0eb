#pragma once

#include <functional>

namespace vantrel::db {

class Connection;

// For tests: `probe` runs once, just before the `n`-th statement from now (1: the next) that
// `connection` runs on this thread through execute, select, scalar, stream or readRecords, and
// is then removed: another desk's save landing at a chosen point between a load's reads. An
// empty probe removes it.
void beforeStatement(const Connection &connection, int n, std::function<void()> probe);

// Called by the connection before each such statement.
void reachStatement(const Connection &connection);

} // namespace vantrel::db
