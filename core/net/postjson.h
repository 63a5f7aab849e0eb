#pragma once

#include <QtCore/QString>
#include <chrono>
#include <stdexcept>

namespace vantrel {

// A post that brought no reply: the network failed, the address was refused or not
// found, a certificate did not check out, or the service did not answer in time.
class PostError : public std::runtime_error
{
public:
    PostError(QString text, bool timedOut);

    // The text for the error message box.
    const QString &text() const { return m_text; }
    bool timedOut() const { return m_timedOut; }

private:
    QString m_text;
    bool m_timedOut;
};

// How long a post may take before it is given up, the answer included.
inline constexpr std::chrono::milliseconds postJsonTimeout { 30000 };

// Sends `body` unchanged as a JSON document ("Content-Type: application/json", UTF-8) by
// HTTP POST to `address` (an http or https address with host and path) and waits for the
// reply. Gives back the reply's body as text whatever its HTTP status: the caller stores
// it unexamined. Certificates of an https service are always checked. The wait takes no
// user input, so a form cannot be used half-way through a save. Throws PostError when no
// reply arrives within `timeout` or the request fails.
QString PostJson(const QString &address, const QString &body,
                 std::chrono::milliseconds timeout = postJsonTimeout);

} // namespace vantrel
