#pragma once

#include <QtCore/QString>
#include <QtCore/QUrl>

namespace vantrel {

// What the network library's post came to: `answer` holds the reply's body, or the
// failure's text. Unanswered: the request went out whole and the connection ended with no
// answer (the service may have taken it); Failed: nothing is known to have gone out.
enum class NetworkPost { Replied = 0, Failed = 1, TimedOut = 2, Unanswered = 3 };

// The library's one entry, `vantrelNetworkPost`: posts `body` as JSON to `url` and waits
// for the reply at most `timeoutMs`, taking no user input meanwhile.
using NetworkPostFunction = int (*)(const QUrl &url, const QString &body, qint64 timeoutMs, QString &answer);

// The library's name for QLibrary, without prefix and suffix.
inline const QString NetworkLibrary = QStringLiteral("vantrel-net");

} // namespace vantrel
