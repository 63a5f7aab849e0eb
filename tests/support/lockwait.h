#pragma once

#include "platform/db/connection.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QThread>

#include <chrono>

namespace vantrel::test {

// Whether PostgreSQL session `pid` is seen waiting for one of the program's key locks,
// read on `observer`: true as soon as it is seen, false once two minutes have passed without.
inline bool seenWaitingForKeyLock(db::Connection &observer, int pid)
{
    for (QDeadlineTimer deadline(std::chrono::minutes(2)); !deadline.hasExpired();) {
        if (observer.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE pid = ? AND locktype = 'advisory' "
                                           "AND NOT granted"),
                            { pid })
                .toInt()
            > 0)
            return true;
        QThread::msleep(20);
    }
    return false;
}

} // namespace vantrel::test
