/*
 * Shares the jobs among threads through one atomic index, the calling thread working beside those
 * it starts, and carries the first exception back to the caller.
 */
#include "platform/db/sessions.h"

#include "platform/db/connection.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace vantrel::db {

void runOnSessions(Connection &connection, const QList<SessionJob> &jobs, int sessions)
{
    std::atomic<qsizetype> next { 0 };
    std::atomic_bool failed { false };
    std::mutex guard;
    std::exception_ptr first;
    const auto work = [&](Connection *own) {
        try {
            std::unique_ptr<Connection> twin;
            if (!own) {
                // Opened on the thread that uses it, as the driver requires.
                twin = connection.openTwin();
                own = twin.get();
            }
            // Each index is claimed before the tests, so no two sessions run the same job.
            for (qsizetype job = next++; !failed && job < jobs.size(); job = next++)
                jobs.at(job)(*own);
        } catch (...) {
            const std::lock_guard lock(guard);
            if (!first)
                first = std::current_exception();
            failed = true;
        }
    };
    std::vector<std::thread> others;
    // With 3 jobs and 8 sessions this gives 3, so two threads start; with no jobs, none.
    const qsizetype wanted = std::min<qsizetype>(std::max(sessions, 1), jobs.size());
    for (qsizetype i = 1; i < wanted; ++i)
        others.emplace_back(work, nullptr);
    work(&connection);
    for (std::thread &other : others)
        other.join();
    // Once the joins are done no thread can still write `first`, so it is read without the lock.
    if (first)
        std::rethrow_exception(first);
}

} // namespace vantrel::db
