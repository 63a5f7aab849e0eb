#pragma once

#include <QtCore/QString>
#include <chrono>
#include <stdexcept>

namespace vantrel {

// A post that brought no reply: the network failed, the address was refused or not
// found, a certificate did not check out, the service did not answer in time, or it ended
// the connection after the request without an answer.
class PostError : public std::runtime_error
{
public:
    PostError(QString text, bool timedOut, bool unanswered = false);

    // The text for the error message box.
    const QString &text() const { return m_text; }
    bool timedOut() const { return m_timedOut; }
    // Whether the request may have reached the service, which may then have acted on it: the
    // wait for the answer was given up, or the request went out whole and no answer came.
    bool mayHaveArrived() const { return m_timedOut || m_unanswered; }

private:
    QString m_text;
    bool m_timedOut;
    bool m_unanswered;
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
