/*
 * Posts a JSON text through a network library loaded on demand and turns the outcome into reply
 * text or a PostError. PostJson checks the address first, so a refused one never loads the
 * library. networkPost then supplies the library's function, whose integer result is read as a
 * NetworkPost value.
 */
#include "core/net/postjson.h"

#include "core/net/networkpost.h"
#include "platform/db/paths.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QLibrary>
#include <utility>

namespace vantrel {

namespace {

// The network library beside the program (or in the program folder the environment names),
// loaded by the first post and kept.
NetworkPostFunction networkPost()
{
    // Runs once, and a failure is kept as well: later posts throw the same text until the program
    // restarts. The text is that of the last folder tried.
    static const auto loaded = []() -> std::pair<NetworkPostFunction, QString> {
        QString why;
        for (const QString &folder : { QCoreApplication::applicationDirPath(), paths::programFolder() }) {
            QLibrary library(QDir(folder).filePath(NetworkLibrary));
            // The function stays usable after library goes out of scope, because QLibrary's
            // destructor does not unload.
            if (const auto post = reinterpret_cast<NetworkPostFunction>(library.resolve("vantrelNetworkPost")))
                return { post, {} };
            why = library.errorString();
        }
        return { nullptr, why };
    }();
    if (!loaded.first)
        throw PostError(QStringLiteral("The program's network library cannot be loaded: ") + loaded.second, false);
    return loaded.first;
}

} // namespace

// The base class is initialised first, so it copies text before m_text takes it over.
PostError::PostError(QString text, bool timedOut, bool unanswered)
    : std::runtime_error(text.toStdString())
    , m_text(std::move(text))
    , m_timedOut(timedOut)
    , m_unanswered(unanswered)
{ }

QString PostJson(const QString &address, const QString &body, std::chrono::milliseconds timeout)
{
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        throw PostError(QStringLiteral("Invalid service address: ") + address, false);

    QString answer;
    switch (NetworkPost(networkPost()(url, body, qint64(timeout.count()), answer))) {
    case NetworkPost::Replied:
        return answer;
    case NetworkPost::TimedOut:
        // 1500 ms is shown as 1.5 seconds.
        throw PostError(QStringLiteral("The service at %1 did not answer within %2 seconds.")
                            .arg(url.host())
                            .arg(double(timeout.count()) / 1000.0),
                        true);
    // The last argument makes mayHaveArrived true, warning the caller that a repeat could be a
    // second delivery.
    case NetworkPost::Unanswered:
        throw PostError(QStringLiteral("The service at %1 took the request but gave no answer: %2")
                            .arg(url.host(), answer),
                        false, true);
    case NetworkPost::Failed:
        break;
    }
    // Here answer holds the failure's text, and mayHaveArrived stays false.
    throw PostError(answer, false);
}

} // namespace vantrel
