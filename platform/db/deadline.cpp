#include "platform/db/connection.h"

#include <QtCore/QtGlobal>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <thread>

namespace vantrel::db {

namespace {

// A server that stops answering altogether (the machine hung, the process stopped) answers
// neither the statement time-out nor the keep-alives, which the machine's network layer
// still acknowledges. The watchdog ends such a wait from the desk's side: a round trip
// still waiting at its deadline has its socket shut down, so that the driver's wait
// returns with a lost connection. A reply that is still arriving (a large result) is not
// cut: while data came within the last `quiet` span, the deadline moves on by that span.
class Watchdog
{
public:
    static Watchdog &instance()
    {
        // Never destroyed: its thread may outlive the program's other statics.
        static Watchdog *watchdog = new Watchdog;
        return *watchdog;
    }

    quint64 arm(int socket, std::chrono::steady_clock::time_point deadline, std::chrono::milliseconds quiet,
                std::shared_ptr<std::atomic_bool> fired)
    {
        std::lock_guard lock(m_mutex);
        const quint64 id = ++m_lastId;
        m_armed.emplace(id, Armed { socket, deadline, quiet, std::move(fired) });
        if (!m_thread.joinable())
            m_thread = std::thread([this] { watch(); });
        // The watch only needs waking for a deadline before the one it waits for: waking
        // it at every round trip cost a switch of threads per statement.
        if (deadline < m_wakeAt)
            m_changed.notify_one();
        return id;
    }

    void renew(quint64 id, std::chrono::steady_clock::time_point deadline)
    {
        std::lock_guard lock(m_mutex);
        if (auto it = m_armed.find(id); it != m_armed.end()) {
            // A later deadline is found when the earlier one comes; an earlier one must
            // wake the watch now.
            const bool earlier = deadline < it->second.deadline;
            it->second.deadline = deadline;
            if (earlier)
                m_changed.notify_one();
        }
    }

    void disarm(quint64 id)
    {
        std::lock_guard lock(m_mutex);
        m_armed.erase(id);
    }

private:
    struct Armed
    {
        int socket;
        std::chrono::steady_clock::time_point deadline;
        std::chrono::milliseconds quiet;
        std::shared_ptr<std::atomic_bool> fired;
    };

    // Whether the socket received data within `quiet` (TCP only; a local socket tells
    // nothing and counts as silent).
    static bool receivedWithin(int socket, std::chrono::milliseconds quiet)
    {
        tcp_info info {};
        socklen_t length = sizeof info;
        if (::getsockopt(socket, IPPROTO_TCP, TCP_INFO, &info, &length) != 0)
            return false;
        return std::chrono::milliseconds(info.tcpi_last_data_recv) < quiet;
    }

    void watch()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            if (m_armed.empty()) {
                m_wakeAt = std::chrono::steady_clock::time_point::max();
                m_changed.wait(lock);
                continue;
            }
            auto first = m_armed.begin();
            for (auto it = m_armed.begin(); it != m_armed.end(); ++it) {
                if (it->second.deadline < first->second.deadline)
                    first = it;
            }
            const auto now = std::chrono::steady_clock::now();
            if (now >= first->second.deadline) {
                Armed &armed = first->second;
                if (receivedWithin(armed.socket, armed.quiet)) {
                    armed.deadline = now + armed.quiet;
                    continue;
                }
                // The round trip is still waiting, so the socket is still its connection's.
                *armed.fired = true;
                ::shutdown(armed.socket, SHUT_RDWR);
                m_armed.erase(first);
                continue;
            }
            m_wakeAt = first->second.deadline;
            m_changed.wait_until(lock, m_wakeAt);
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::map<quint64, Armed> m_armed;
    // When the watch wakes next by itself (never, while nothing is armed).
    std::chrono::steady_clock::time_point m_wakeAt = std::chrono::steady_clock::time_point::max();
    quint64 m_lastId = 0;
    std::thread m_thread;
};

// A server's answer that came late: the server's own time-out already said so, or the
// reply is arriving. Beyond the bound and this grace a silent server is left.
constexpr std::chrono::seconds DeadlineGrace { 2 };

} // namespace

Connection::Deadline::Deadline(Connection &connection)
{
    const int seconds = connection.m_location.statementTimeoutSeconds;
    if (seconds <= 0)
        return;
    const int socket = connection.watchedSocket();
    if (socket < 0)
        return;
    // The server's own time-out comes first; this one only ends a wait for a server that
    // no longer answers at all.
    m_span = std::chrono::seconds(seconds) + DeadlineGrace;
    m_fired = std::make_shared<std::atomic_bool>(false);
    m_id = Watchdog::instance().arm(socket, std::chrono::steady_clock::now() + m_span,
                                    std::chrono::duration_cast<std::chrono::milliseconds>(DeadlineGrace), m_fired);
}

Connection::Deadline::~Deadline()
{
    if (m_id)
        Watchdog::instance().disarm(m_id);
}

void Connection::Deadline::renew()
{
    if (m_id)
        Watchdog::instance().renew(m_id, std::chrono::steady_clock::now() + m_span);
}

void Connection::Deadline::hold()
{
    if (m_id)
        Watchdog::instance().renew(m_id, std::chrono::steady_clock::time_point::max());
}

bool Connection::Deadline::expired() const
{
    return m_fired && *m_fired;
}

} // namespace vantrel::db
