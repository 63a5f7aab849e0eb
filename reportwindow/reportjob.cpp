#include "reportwindow/reportjob.h"

#include "platform/db/connection.h"
#include "platform/db/error.h"

#include <QtCore/QCoreApplication>

namespace vantrel::report {

namespace {

// Rows handed to the window at a time: enough to keep the hand-overs few, few enough
// that the first rows show at once.
constexpr qsizetype PartRows = 2048;

} // namespace

ReportJob::ReportJob(db::Connection &company, ReportBuilder builder, QObject *parent)
    : QObject(parent)
    , m_company(company)
    , m_builder(std::move(builder))
    , m_shared(std::make_shared<Shared>())
{ }

ReportJob::~ReportJob()
{
    cancel();
    // The thread posts to this object until it ends; its posts die with the object.
    if (m_thread.joinable())
        m_thread.join();
}

void ReportJob::cancel()
{
    m_shared->cancel = true;
}

void ReportJob::start()
{
    if (m_running)
        return;
    m_running = true;
    m_shared->cancel = false;
    if (!QCoreApplication::instance()) {
        run(m_company);
        return;
    }
    m_onThread = true;
    m_thread = std::thread([this] {
        std::unique_ptr<db::Connection> twin;
        try {
            twin = m_company.openTwin();
        } catch (const db::Error &error) {
            deliverFailure(error.serverText());
            return;
        } catch (const std::exception &error) {
            deliverFailure(QString::fromUtf8(error.what()));
            return;
        }
        run(*twin);
        // Closed here: a connection belongs to the thread that opened it.
        twin.reset();
    });
}

void ReportJob::run(db::Connection &connection)
{
    ReportWriter writer([this](Report &&part) { deliverPart(std::move(part)); }, PartRows);
    writer.setCancelFlag(&m_shared->cancel);
    try {
        m_builder(connection, writer);
        writer.finish();
        deliverEnd(writer.hasRows(), writer.noRowsMessage());
    } catch (const ReportCancelled &) {
        deliverEnd(false, {});
    } catch (const db::Error &error) {
        deliverFailure(error.serverText());
    } catch (const std::exception &error) {
        deliverFailure(QString::fromUtf8(error.what()));
    }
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
        if (m_thread.joinable())
            m_thread.join();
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
        if (m_thread.joinable())
            m_thread.join();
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
