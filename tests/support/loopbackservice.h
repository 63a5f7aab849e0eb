#pragma once

// A web service on the loopback interface for tests that post to one: it answers each
// POST as the test's handler says and keeps what it received. With the test certificate
// it speaks https; the certificate is trusted only inside a TrustTestCertificate guard, so
// the program's own checks are what the tests exercise. Test programs that include this
// link Qt Network.

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QTimer>
#include <QtNetwork/QSslCertificate>
#include <QtNetwork/QSslConfiguration>
#include <QtNetwork/QSslKey>
#include <QtNetwork/QSslServer>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>
#include <chrono>
#include <functional>
#include <memory>
#include <utility>

namespace vantrel::test {

// A throwaway self-signed certificate for 127.0.0.1, used only by the loopback tests.
inline constexpr char TestCertificatePem[] = R"(-----BEGIN CERTIFICATE-----
MIIBkTCCATagAwIBAgIUJ9ajZr5/CCrz3JvRCJnFRwBtQdUwCgYIKoZIzj0EAwIw
FDESMBAGA1UEAwwJMTI3LjAuMC4xMCAXDTI2MTIxMzA3NDMyNloYDzIxMjYxMTE5
MDc0MzI2WjAUMRIwEAYDVQQDDAkxMjcuMC4wLjEwWTATBgcqhkjOPQIBBggqhkjO
PQMBBwNCAATkdZ1gvF6hONCXBMjFoVFmGNXZa+qEAH1XRGGI6kOkrJxfpgbExDnw
akmXxphg3UXp6/E8v1d0qDDEFPj9+zoJo2QwYjAdBgNVHQ4EFgQUFc0Tsfotn+u1
2i+TaiIuFN4WGFAwHwYDVR0jBBgwFoAUFc0Tsfotn+u12i+TaiIuFN4WGFAwDwYD
VR0TAQH/BAUwAwEB/zAPBgNVHREECDAGhwR/AAABMAoGCCqGSM49BAMCA0kAMEYC
IQCwIzokqkg3fon9gmJfxF8wxhkUXBe4fUnry+Dew89XrQIhAPNuDACZQU/lglrV
o73aPc/MOtyKUmQxjeqIiVDvMXk8
-----END CERTIFICATE-----
)";
inline constexpr char TestKeyPem[] = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgqe+Vkg8wzu0qsjTC
QqyDIMUXxvgM+uMWrJKZZWlFpxehRANCAATkdZ1gvF6hONCXBMjFoVFmGNXZa+qE
AH1XRGGI6kOkrJxfpgbExDnwakmXxphg3UXp6/E8v1d0qDDEFPj9+zoJ
-----END PRIVATE KEY-----
)";

// While it lives, the test certificate is one of the authorities this process trusts.
class TrustTestCertificate
{
public:
    TrustTestCertificate()
        : m_previous(QSslConfiguration::defaultConfiguration())
    {
        QSslConfiguration trusting = m_previous;
        trusting.addCaCertificate(QSslCertificate(QByteArray(TestCertificatePem)));
        QSslConfiguration::setDefaultConfiguration(trusting);
    }
    ~TrustTestCertificate() { QSslConfiguration::setDefaultConfiguration(m_previous); }
    TrustTestCertificate(const TrustTestCertificate &) = delete;
    TrustTestCertificate &operator=(const TrustTestCertificate &) = delete;

private:
    QSslConfiguration m_previous;
};

class LoopbackService
{
public:
    struct Request
    {
        QByteArray raw; // request line, headers and body as received
        QByteArray path;
        QByteArray body;
    };
    struct Reply
    {
        int status = 200;
        QByteArray body;
        bool silent = false; // no answer at all
        // The length the answer claims, when it sends less (a transfer cut short); -1: the
        // body's.
        qint64 declaredLength = -1;
        // Answered only when the test says (answerDeferred): a service that answers late.
        bool deferred = false;
        // The connection closed once the request is in, with no answer: a service that fell over.
        bool hangUp = false;
    };
    using Handler = std::function<Reply(const Request &)>;
    enum class Scheme { Http, Https };

    // Listens on 127.0.0.1 on a free port while the test runs, and closes by itself after
    // ten minutes at the latest.
    explicit LoopbackService(Handler handler, Scheme scheme = Scheme::Http)
        : m_handler(std::move(handler))
        , m_scheme(scheme)
    {
        if (scheme == Scheme::Https) {
            auto server = std::make_unique<QSslServer>();
            QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
            tls.setLocalCertificate(QSslCertificate(QByteArray(TestCertificatePem)));
            tls.setPrivateKey(QSslKey(QByteArray(TestKeyPem), QSsl::Ec));
            server->setSslConfiguration(tls);
            m_server = std::move(server);
        } else {
            m_server = std::make_unique<QTcpServer>();
        }
        m_server->setMaxPendingConnections(8);
        QObject::connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, m_server.get(),
                         [this] { accept(); });
        m_ready = m_server->listen(QHostAddress::LocalHost, 0);
        QTimer::singleShot(std::chrono::minutes(10), m_server.get(), [this] { m_server->close(); });
    }

    bool ready() const { return m_ready; }
    // The service's address with `path` ("https://127.0.0.1:40123/api/bill").
    QString address(const QString &path = {}) const
    {
        return QStringLiteral("%1://127.0.0.1:%2%3")
            .arg(m_scheme == Scheme::Https ? QStringLiteral("https") : QStringLiteral("http"))
            .arg(m_server->serverPort())
            .arg(path);
    }
    // Every complete request received, in order.
    const QList<Request> &requests() const { return m_requests; }
    // Sends the answers held back (Reply::deferred), in the order of their requests; gives
    // how many went.
    int answerDeferred()
    {
        int sent = 0;
        for (const auto &[socket, reply] : std::exchange(m_deferred, {})) {
            if (socket) {
                answer(socket, reply);
                ++sent;
            }
        }
        return sent;
    }
    // Everything received so far, complete or not.
    QByteArray received() const
    {
        QByteArray all;
        for (const Request &request : m_requests)
            all += request.raw;
        return all + m_pending;
    }

private:
    void accept()
    {
        while (QTcpSocket *socket = m_server->nextPendingConnection()) {
            socket->setParent(m_server.get());
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { read(socket); });
        }
    }

    void read(QTcpSocket *socket)
    {
        m_pending += socket->readAll();
        const qsizetype headerEnd = m_pending.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        qsizetype length = 0;
        const QList<QByteArray> lines = m_pending.left(headerEnd).split('\n');
        for (const QByteArray &line : lines) {
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toLongLong();
        }
        if (m_pending.size() < headerEnd + 4 + length)
            return;
        Request request;
        request.raw = m_pending.left(headerEnd + 4 + length);
        request.path = lines.value(0).split(' ').value(1);
        request.body = m_pending.mid(headerEnd + 4, length);
        m_pending.clear();
        m_requests.append(request);
        const Reply reply = m_handler(request);
        if (reply.silent)
            return;
        if (reply.hangUp) {
            socket->disconnectFromHost();
            return;
        }
        if (reply.deferred) {
            m_deferred.append({ socket, reply });
            return;
        }
        answer(socket, reply);
    }

    static void answer(QTcpSocket *socket, const Reply &reply)
    {
        socket->write("HTTP/1.1 " + QByteArray::number(reply.status) + " " + reason(reply.status)
                      + "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: "
                      + QByteArray::number(reply.declaredLength >= 0 ? reply.declaredLength : reply.body.size())
                      + "\r\nConnection: close\r\n\r\n" + reply.body);
        socket->disconnectFromHost();
    }

    static QByteArray reason(int status)
    {
        switch (status) {
        case 200:
            return "OK";
        case 400:
            return "Bad Request";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
        }
    }

    Handler m_handler;
    Scheme m_scheme;
    std::unique_ptr<QTcpServer> m_server;
    QList<Request> m_requests;
    QList<std::pair<QPointer<QTcpSocket>, Reply>> m_deferred;
    QByteArray m_pending;
    bool m_ready = false;
};

} // namespace vantrel::test
