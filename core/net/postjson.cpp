#include "core/net/postjson.h"

#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>
#include <memory>

namespace vantrel {

PostError::PostError(QString text, bool timedOut)
    : std::runtime_error(text.toStdString())
    , m_text(std::move(text))
    , m_timedOut(timedOut)
{ }

QString PostJson(const QString &address, const QString &body, std::chrono::milliseconds timeout)
{
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        throw PostError(QStringLiteral("Invalid service address: ") + address, false);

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
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    deadline.start(timeout);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    deadline.stop();

    if (timedOut) {
        throw PostError(QStringLiteral("The service at %1 did not answer within %2 seconds.")
                            .arg(url.host())
                            .arg(double(timeout.count()) / 1000.0),
                        true);
    }
    // An HTTP status, error statuses included, is a reply like any other.
    if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
        return QString::fromUtf8(reply->readAll());
    throw PostError(reply->errorString(), false);
}

} // namespace vantrel
