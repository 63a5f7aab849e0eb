#pragma once

#include <QtCore/QList>
#include <functional>

namespace vantrel::db {

class Connection;

// One piece of work that needs nothing of the others but the database (an index to make).
using SessionJob = std::function<void(Connection &session)>;

// Runs each of `jobs` once, on up to `sessions` sessions at once: `connection` itself on
// the calling thread (outside any unit of work) and twins of it, each on a thread of its
// own, taking the jobs in order as they come free. A job that needs a unit of work opens
// its own. The first failure stops the taking of further jobs and is thrown once every
// session has stopped; jobs already done stay done.
void runOnSessions(Connection &connection, const QList<SessionJob> &jobs, int sessions);

} // namespace vantrel::db
