#include "reportwindow/reportjob.h"

#include "platform/db/connection.h"
#include "platform/db/error.h"

#include <QtCore/QCoreApplication>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace vantrel::report {

namespace {

// Rows handed to the window at a time: few enough in the first part that the first rows
// show at once; the parts then grow, so that a long report is handed over (and the
// window repainted) a few times rather than once every few thousand rows.
constexpr qsizetype PartRows = 2048;
constexpr qsizetype LargestPartRows = 32768;

} // namespace

// A thread that reads reports of one company, one at a time, on a connection of its own:
// opened on the thread by its first report and closed there when the reader ends.
class ReportReader
{
public:
    using Task = std::function<void(std::unique_ptr<db::Connection> &connection)>;

    ReportReader()
        : m_thread([this] { loop(); })
    { }

    ~ReportReader()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }

    ReportReader(const ReportReader &) = delete;
    ReportReader &operator=(const ReportReader &) = delete;

    void post(Task task)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_task = std::move(task);
            m_busy = true;
        }
        m_wake.notify_all();
    }

    // Waits until the task posted last has returned.
    void waitIdle()
    {
        std::unique_lock lock(m_mutex);
        m_idle.wait(lock, [this] { return !m_busy; });
    }

private:
    void loop()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_stop || m_task; });
            if (!m_task)
                break;
            Task task = std::move(m_task);
            m_task = nullptr;
            lock.unlock();
            task(m_connection);
            lock.lock();
            m_busy = false;
            m_idle.notify_all();
        }
        lock.unlock();
        // Closed here: a connection belongs to the thread that opened it.
        m_connection.reset();
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    Task m_task;
    bool m_busy = false;
    bool m_stop = false;
    std::unique_ptr<db::Connection> m_connection;
    std::thread m_thread;
};

// The reader kept with a company's connection between reports, with its connection (on
// PostgreSQL one session of the company's): opening one per report would cost more than a
// small report itself. It ends with the company's connection (a company closed or opened
// in its place, Log Off, the program's end). One is enough: reports run one after the
// other; a second one running at once brings its own, which ends with it.
class ReportReaders : public db::Connection::Companion
{
public:
    std::unique_ptr<ReportReader> take()
    {
        const std::lock_guard lock(m_mutex);
        return std::move(m_idle);
    }

    // Keeps `reader` for the next report; gives it back when one is kept already.
    std::unique_ptr<ReportReader> keep(std::unique_ptr<ReportReader> reader)
    {
        const std::lock_guard lock(m_mutex);
        if (!m_idle)
            m_idle = std::move(reader);
        return reader;
    }

private:
    std::mutex m_mutex;
    std::unique_ptr<ReportReader> m_idle;
};

ReportJob::ReportJob(db::Connection &company, ReportBuilder builder, QObject *parent)
    : QObject(parent)
    , m_company(company)
    , m_builder(std::move(builder))
    , m_shared(std::make_shared<Shared>())
{ }

ReportJob::~ReportJob()
{
    cancel();
    // The reader posts to this object until it leaves the report; its posts die with the
    // object.
    releaseReader(false);
}

void ReportJob::cancel()
{
    m_shared->cancel = true;
}

void ReportJob::start()
{
    if (m_running)
        return;
    releaseReader(false);
    m_running = true;
    m_shared->cancel = false;
    if (!QCoreApplication::instance()) {
        run(m_company);
        return;
    }
    m_onThread = true;
    m_ranToEnd = false;
    auto readers = std::dynamic_pointer_cast<ReportReaders>(m_company.companion());
    if (!readers && !m_company.companion()) {
        readers = std::make_shared<ReportReaders>();
        m_company.setCompanion(readers);
    }
    if (readers)
        m_reader = readers->take();
    m_readers = readers;
    if (!m_reader)
        m_reader = std::make_unique<ReportReader>();
    m_reader->post([this](std::unique_ptr<db::Connection> &connection) {
        if (!connection) {
            try {
                connection = m_company.openTwin();
            } catch (const db::Error &error) {
                deliverFailure(error.serverText());
                return;
            } catch (const std::exception &error) {
                deliverFailure(QString::fromUtf8(error.what()));
                return;
            }
        }
        m_ranToEnd = run(*connection);
        // A connection that failed is not trusted with the next report.
        if (!m_ranToEnd)
            connection.reset();
    });
}

void ReportJob::releaseReader(bool keep)
{
    if (!m_reader)
        return;
    m_reader->waitIdle();
    std::unique_ptr<ReportReader> reader = std::move(m_reader);
    const std::shared_ptr<ReportReaders> readers = m_readers.lock();
    m_readers.reset();
    if (keep && m_ranToEnd && readers)
        reader = readers->keep(std::move(reader));
    // A reader not kept ends here, closing its connection on its own thread.
    reader.reset();
}

bool ReportJob::run(db::Connection &connection)
{
    ReportWriter writer([this](Report &&part) { deliverPart(std::move(part)); }, PartRows, LargestPartRows);
    writer.setCancelFlag(&m_shared->cancel);
    try {
        m_builder(connection, writer);
        writer.finish();
        deliverEnd(writer.hasRows(), writer.noRowsMessage());
        return true;
    } catch (const ReportCancelled &) {
        deliverEnd(false, {});
    } catch (const db::Error &error) {
        deliverFailure(error.serverText());
    } catch (const std::exception &error) {
        deliverFailure(QString::fromUtf8(error.what()));
    }
    return false;
}

void ReportJob::deliverPart(Report &&part)
{
    if (!m_onThread) {
        if (onPart)
            onPart(std::move(part));
        return;
    }
    auto shared = std::make_shared<Report>(std::move(part));
    QMetaObject::invokeMethod(
        this,
        [this, shared] {
            if (!m_shared->cancel && onPart)
                onPart(std::move(*shared));
        },
        Qt::QueuedConnection);
}

void ReportJob::deliverEnd(bool hadRows, const QString &message)
{
    const auto end = [this, hadRows, message] {
        releaseReader(!m_shared->cancel);
        m_running = false;
        if (!m_shared->cancel && onFinished)
            onFinished(hadRows, message);
    };
    if (m_onThread)
        QMetaObject::invokeMethod(this, end, Qt::QueuedConnection);
    else
        end();
}

void ReportJob::deliverFailure(const QString &text)
{
    const auto failed = [this, text] {
        releaseReader(false);
        m_running = false;
        if (!m_shared->cancel && onFailed)
            onFailed(text);
    };
    if (m_onThread)
        QMetaObject::invokeMethod(this, failed, Qt::QueuedConnection);
    else
        failed();
}

} // namespace vantrel::report
