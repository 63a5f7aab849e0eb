// The post itself, in a library of its own that the program loads on its first post
// (postjson.cpp): Qt Network and the libraries it brings (Kerberos, proxy support) are not
// loaded by every start of the program.
#include "core/net/networkpost.h"

#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>
#include <memory>

extern "C" Q_DECL_EXPORT int vantrelNetworkPost(const QUrl &url, const QString &body, qint64 timeoutMs,
                                                QString &answer)
{
    using vantrel::NetworkPost;
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    // A redirect may not lead from https to plain http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);

    std::unique_ptr<QNetworkReply> reply(manager.post(request, body.toUtf8()));
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Whether the whole request left the program: a connection that ends after it, with no
    // answer, may have delivered it.
    bool sentWhole = false;
    QObject::connect(reply.get(), &QNetworkReply::uploadProgress, &loop,
                     [&sentWhole](qint64 sent, qint64 total) {
                         if (total > 0 && sent >= total)
                             sentWhole = true;
                     });
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    deadline.start(int(timeoutMs));
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    deadline.stop();

    if (timedOut)
        return int(NetworkPost::TimedOut);
    // An HTTP status, error statuses included, is a reply like any other.
    if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) {
        answer = QString::fromUtf8(reply->readAll());
        return int(NetworkPost::Replied);
    }
    answer = reply->errorString();
    return int(sentWhole ? NetworkPost::Unanswered : NetworkPost::Failed);
}
