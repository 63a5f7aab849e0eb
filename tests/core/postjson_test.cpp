#include "core/net/postjson.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtNetwork/QSslCertificate>
#include <QtNetwork/QSslConfiguration>
#include <QtNetwork/QSslKey>
#include <QtNetwork/QSslServer>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>
#include <gtest/gtest.h>
#include <memory>

using namespace vantrel;
using namespace std::chrono_literals;

namespace {

// A web service on the loopback interface that takes one POST and answers it as told. It
// listens only while the test runs and closes by itself after ten seconds at the latest.
class LoopbackService
{
public:
    enum class Answer { Ok, ServerError, Silence };

    explicit LoopbackService(Answer answer,
                             std::unique_ptr<QTcpServer> server = std::make_unique<QTcpServer>())
        : m_answer(answer)
        , m_server(std::move(server))
    {
        m_server->setMaxPendingConnections(4);
        QObject::connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, m_server.get(),
                         [this] { accept(); });
        m_ready = m_server->listen(QHostAddress::LocalHost, 0);
        QTimer::singleShot(10s, m_server.get(), [this] { m_server->close(); });
    }

    bool ready() const { return m_ready; }
    QString address(const QString &scheme = QStringLiteral("http")) const
    {
        return QStringLiteral("%1://127.0.0.1:%2/api/bill").arg(scheme).arg(m_server->serverPort());
    }
    // Everything the service received: request line, headers and body.
    const QByteArray &received() const { return m_received; }
    QByteArray receivedBody() const { return m_received.mid(m_received.indexOf("\r\n\r\n") + 4); }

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
        m_received += socket->readAll();
        const qsizetype headerEnd = m_received.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        qsizetype length = 0;
        for (const QByteArray &line : m_received.left(headerEnd).split('\n')) {
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toLongLong();
        }
        if (m_received.size() < headerEnd + 4 + length || m_answer == Answer::Silence)
            return;
        const QByteArray body = m_answer == Answer::Ok ? QByteArrayLiteral("{\"status\":\"200\"}")
                                                       : QByteArrayLiteral("Internal error: bill not saved");
        const QByteArray status = m_answer == Answer::Ok ? "200 OK" : "500 Internal Server Error";
        socket->write("HTTP/1.1 " + status + "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: "
                      + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
    }

    Answer m_answer;
    std::unique_ptr<QTcpServer> m_server;
    QByteArray m_received;
    bool m_ready = false;
};

const QString bill
    = QStringLiteral("{\"seller_pan\":\"123456789\",\"buyer_name\":\"नेपाल ट्रेडर्स\",\"total\":1130}");

TEST(PostJson, ReturnsTheReplyWhateverItsStatus)
{
    for (const auto answer : { LoopbackService::Answer::Ok, LoopbackService::Answer::ServerError }) {
        LoopbackService service(answer);
        ASSERT_TRUE(service.ready());
        const QString reply = PostJson(service.address(), bill, 5s);
        EXPECT_EQ(reply,
                  answer == LoopbackService::Answer::Ok ? QStringLiteral("{\"status\":\"200\"}")
                                                        : QStringLiteral("Internal error: bill not saved"));

        const QByteArray request = service.received();
        EXPECT_TRUE(request.startsWith("POST /api/bill HTTP/1.1\r\n")) << request.left(40).toStdString();
        EXPECT_TRUE(request.toLower().contains("\r\ncontent-type: application/json\r\n"));
        EXPECT_EQ(QString::fromUtf8(service.receivedBody()), bill);
    }
}

TEST(PostJson, AServiceThatDoesNotAnswerTimesOut)
{
    LoopbackService service(LoopbackService::Answer::Silence);
    ASSERT_TRUE(service.ready());
    QElapsedTimer clock;
    clock.start();
    try {
        PostJson(service.address(), bill, 300ms);
        ADD_FAILURE() << "a reply came";
    } catch (const PostError &e) {
        EXPECT_TRUE(e.timedOut());
        EXPECT_FALSE(e.text().isEmpty());
    }
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_EQ(QString::fromUtf8(service.receivedBody()), bill);
}

TEST(PostJson, FailsWithoutAReply)
{
    // A port nobody listens on.
    quint16 port = 0;
    {
        QTcpServer closed;
        ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
        port = closed.serverPort();
    }
    const QString addresses[] = {
        QStringLiteral("http://127.0.0.1:%1/api/bill").arg(port),
        QStringLiteral("ftp://127.0.0.1/api/bill"),
        QStringLiteral("file:///api/bill"),
        QStringLiteral("not an address"),
        QString(),
    };
    for (const QString &address : addresses) {
        SCOPED_TRACE(address.toStdString());
        try {
            PostJson(address, bill, 5s);
            ADD_FAILURE() << "a reply came";
        } catch (const PostError &e) {
            EXPECT_FALSE(e.timedOut());
            EXPECT_FALSE(e.text().isEmpty());
        }
    }
}

// A throwaway self-signed certificate for 127.0.0.1, used only by this loopback test.
const char testCertificate[] = R"(-----BEGIN CERTIFICATE-----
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
const char testKey[] = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgqe+Vkg8wzu0qsjTC
QqyDIMUXxvgM+uMWrJKZZWlFpxehRANCAATkdZ1gvF6hONCXBMjFoVFmGNXZa+qE
AH1XRGGI6kOkrJxfpgbExDnwakmXxphg3UXp6/E8v1d0qDDEFPj9+zoJ
-----END PRIVATE KEY-----
)";

TEST(PostJson, RefusesAServiceWhoseCertificateDoesNotCheckOut)
{
    auto server = std::make_unique<QSslServer>();
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(QSslCertificate(QByteArray(testCertificate)));
    tls.setPrivateKey(QSslKey(QByteArray(testKey), QSsl::Ec));
    ASSERT_FALSE(tls.localCertificate().isNull());
    ASSERT_FALSE(tls.privateKey().isNull());
    server->setSslConfiguration(tls);
    LoopbackService service(LoopbackService::Answer::Ok, std::move(server));
    ASSERT_TRUE(service.ready());
    try {
        PostJson(service.address(QStringLiteral("https")), bill, 5s);
        ADD_FAILURE() << "a reply came";
    } catch (const PostError &e) {
        EXPECT_FALSE(e.timedOut());
        EXPECT_FALSE(e.text().isEmpty());
    }
    // Nothing of the bill went over the unchecked connection.
    EXPECT_TRUE(service.received().isEmpty());
}

} // namespace
