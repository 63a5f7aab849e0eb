#include "sales/forms/irdsender.h"

#include "core/net/postjson.h"
#include "platform/db/connection.h"

#include <QtCore/QEventLoop>
#include <QtCore/QThread>
#include <QtGui/QGuiApplication>
#include <exception>
#include <memory>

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

QString sendAfterSave(db::Connection &company, int id, const sales::IrdService &service)
{
    try {
        sales::SendIrdDocument(company, id, true, service, &postOffWindowThread);
        return {};
    } catch (const PostError &error) {
        return error.text();
    } catch (const sales::IrdError &error) {
        return error.text();
    } catch (const db::Error &error) {
        return error.serverText();
    }
}

QString notReportedMessage(const QString &document, const QString &reason)
{
    return u"%1 is saved, but it has not been reported to the IRD yet: %2\n\n"
           "It stays pending; send it with \"Post Pending\" in the IRD list."_s.arg(document, reason);
}

} // namespace vantrel
