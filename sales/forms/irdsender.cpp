#include "sales/forms/irdsender.h"

#include "core/entry/messages.h"
#include "core/net/postjson.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtCore/QThread>
#include <QtGui/QGuiApplication>
#include <exception>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace vantrel {

QString postOffWindowThread(const sales::IrdSending &sending)
{
    QString reply;
    std::exception_ptr failure;
    std::unique_ptr<QThread> worker(QThread::create([&sending, &reply, &failure] {
        try {
            reply = sales::postIrdSending(sending);
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    QEventLoop loop;
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    worker->start();
    // The post's own time-out bounds the wait; the finish reaches the loop queued, so it
    // is not missed when it comes before the loop runs.
    if (!worker->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker->wait();
    QGuiApplication::restoreOverrideCursor();
    if (failure)
        std::rethrow_exception(failure);
    return reply;
}

struct IrdReporter::Send
{
    QString document;
    sales::IrdSending sending;
    // The company as the report's own: the reply is stored there even when the company
    // the program has open meanwhile is another.
    std::unique_ptr<db::Connection> store;
    // The record, held on `store` from before its reply is read until the reply is stored;
    // let go before `store` closes.
    sales::IrdHold hold;
    std::unique_ptr<QThread> thread;
    // Written by the thread, read once it has finished.
    QString reply;
    std::optional<QString> failure;
    // The request may have reached the service: the post was given up waiting for its answer,
    // or the connection ended after it with none.
    bool unanswered = false;
};

IrdReporter::IrdReporter(QObject *parent)
    : QObject(parent)
{
    if (QCoreApplication *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &IrdReporter::abandonAll);
}

IrdReporter::~IrdReporter()
{
    abandonAll();
}

IrdReporter &IrdReporter::instance()
{
    static QPointer<IrdReporter> reporter;
    if (!reporter)
        reporter = new IrdReporter(QCoreApplication::instance());
    return *reporter;
}

void IrdReporter::report(db::Connection &company, int id, const QString &document, const sales::IrdService &service)
{
    auto send = std::make_unique<Send>();
    send->document = document;
    try {
        send->store = company.openTwin();
        // A record another sending has under way (the list's resend, another desk's) is
        // that sending's to report.
        send->hold = sales::HoldIrdRecord(*send->store, id);
        if (!send->hold)
            return;
        const std::optional<sales::IrdSending> sending
            = sales::PrepareIrdSending(*send->store, id, true, service);
        if (!sending)
            return;
        send->sending = *sending;
    } catch (const sales::IrdError &error) {
        showError(notReportedMessage(document, error.text()));
        return;
    } catch (const db::Error &error) {
        showError(notReportedMessage(document, error.serverText()));
        return;
    }
    Send *running = send.get();
    running->thread.reset(QThread::create([running] {
        try {
            running->reply = sales::postIrdSending(running->sending);
        } catch (const PostError &error) {
            running->failure = error.text();
            running->unanswered = error.mayHaveArrived();
        } catch (const std::exception &error) {
            running->failure = QString::fromUtf8(error.what());
        }
    }));
    const quint64 key = ++m_lastKey;
    // The finish reaches the window's thread queued, as the thread ends.
    connect(running->thread.get(), &QThread::finished, this, [this, key] { finish(key); });
    m_sends.emplace(key, std::move(send));
    running->thread->start();
    Q_EMIT statusChanged();
}

void IrdReporter::finish(quint64 key)
{
    const auto found = m_sends.find(key);
    if (found == m_sends.end())
        return;
    const std::unique_ptr<Send> send = std::move(found->second);
    m_sends.erase(found);
    send->thread->wait();
    Q_EMIT statusChanged();
    std::optional<QString> failure = send->failure;
    std::optional<QString> stored;
    try {
        if (!failure)
            stored = sales::StoreIrdReply(*send->store, send->sending, send->reply);
        else if (send->unanswered)
            sales::StoreIrdNoAnswer(*send->store, send->sending);
    } catch (const sales::IrdError &error) {
        failure = error.text();
    } catch (const db::Error &error) {
        failure = error.serverText();
    }
    send->hold.reset();
    send->store.reset();
    // The reply comes while the next bill is typed: it is told without taking the keys.
    if (failure)
        showLateMessage(MessageKind::Error, notReportedMessage(send->document, *failure));
    else if (stored && !sales::irdAccepted(*stored))
        showLateMessage(
            MessageKind::Error,
            notAcceptedMessage(send->document, sales::irdStatusText(*stored, send->sending.record.source)));
}

void IrdReporter::abandonAll()
{
    if (m_sends.empty())
        return;
    // Leaving the post's wait ends it at once. A thread that had not reached the wait yet
    // when asked is asked again until it has ended.
    for (const auto &[key, send] : m_sends) {
        do
            send->thread->quit();
        while (!send->thread->wait(QDeadlineTimer(50)));
        // The request may have reached the service: the record is kept as sent with no answer.
        try {
            sales::StoreIrdNoAnswer(*send->store, send->sending);
        } catch (const std::exception &) {
            // The program is ending: a record that cannot be written now stays as it was.
        }
        send->hold.reset();
    }
    m_sends.clear();
    Q_EMIT statusChanged();
}

QString IrdReporter::statusText() const
{
    QStringList documents;
    for (const auto &[key, send] : m_sends)
        documents << send->document;
    return documents.isEmpty() ? QString() : u"Reporting %1 to the IRD..."_s.arg(documents.join(u", "_s));
}

QString notAcceptedMessage(const QString &document, const QString &status)
{
    return u"%1 is saved, but the IRD has not accepted it: %2\n\n"
           "It waits in the IRD list; send it again with \"Post Pending\" there."_s.arg(document, status);
}

QString notReportedMessage(const QString &document, const QString &reason)
{
    return u"%1 is saved, but it has not been reported to the IRD yet: %2\n\n"
           "It stays pending; send it with \"Post Pending\" in the IRD list."_s.arg(document, reason);
}

} // namespace vantrel
