#include "core/net/postjson.h"

#include "tests/support/eventwait.h"
#include "tests/support/loopbackservice.h"

#include <QtCore/QElapsedTimer>
#include <gtest/gtest.h>

using namespace vantrel;
using namespace std::chrono_literals;

namespace {

using vantrel::test::LoopbackService;

enum class Answer { Ok, ServerError, Silence };

// A service that answers every post the same way.
LoopbackService::Handler answering(Answer answer)
{
    return [answer](const LoopbackService::Request &) -> LoopbackService::Reply {
        switch (answer) {
        case Answer::Ok:
            return { 200, QByteArrayLiteral("{\"status\":\"200\"}") };
        case Answer::ServerError:
            return { 500, QByteArrayLiteral("Internal error: bill not saved") };
        case Answer::Silence:
            break;
        }
        return { 0, {}, true };
    };
}

const QString bill
    = QStringLiteral("{\"seller_pan\":\"123456789\",\"buyer_name\":\"नेपाल ट्रेडर्स\",\"total\":1130}");

TEST(PostJson, ReturnsTheReplyWhateverItsStatus)
{
    for (const auto answer : { Answer::Ok, Answer::ServerError }) {
        LoopbackService service(answering(answer));
        ASSERT_TRUE(service.ready());
        const QString reply
            = PostJson(service.address(QStringLiteral("/api/bill")), bill, vantrel::test::EventWait);
        EXPECT_EQ(reply,
                  answer == Answer::Ok ? QStringLiteral("{\"status\":\"200\"}")
                                       : QStringLiteral("Internal error: bill not saved"));

        ASSERT_EQ(service.requests().size(), 1);
        const QByteArray request = service.requests().first().raw;
        EXPECT_TRUE(request.startsWith("POST /api/bill HTTP/1.1\r\n")) << request.left(40).toStdString();
        EXPECT_TRUE(request.toLower().contains("\r\ncontent-type: application/json\r\n"));
        EXPECT_EQ(QString::fromUtf8(service.requests().first().body), bill);
    }
}

TEST(PostJson, AServiceThatDoesNotAnswerTimesOut)
{
    LoopbackService service(answering(Answer::Silence));
    ASSERT_TRUE(service.ready());
    QElapsedTimer clock;
    clock.start();
    // The limit is the post's whole time, its connection and its request included: it is given
    // room for a busy machine to deliver the request before the silence is timed.
    constexpr auto limit = 10s;
    try {
        PostJson(service.address(QStringLiteral("/api/bill")), bill, limit);
        ADD_FAILURE() << "a reply came";
    } catch (const PostError &e) {
        EXPECT_TRUE(e.timedOut());
        EXPECT_TRUE(e.mayHaveArrived());
        EXPECT_FALSE(e.text().isEmpty());
    }
    // Far beyond the limit, so a busy machine cannot fail it; a wait without a bound would.
    EXPECT_LT(clock.elapsed(), 60000);
    ASSERT_EQ(service.requests().size(), 1);
    EXPECT_EQ(QString::fromUtf8(service.requests().first().body), bill);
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
            PostJson(address, bill, vantrel::test::EventWait);
            ADD_FAILURE() << "a reply came";
        } catch (const PostError &e) {
            EXPECT_FALSE(e.timedOut());
            EXPECT_FALSE(e.mayHaveArrived()) << "nothing went out";
            EXPECT_FALSE(e.text().isEmpty());
        }
    }
}

// A service that ends the connection once it has the request, with no answer, may have acted
// on it: the failure says the request may have arrived, over http and https alike.
TEST(PostJson, AServiceThatHangsUpAfterTheRequestMayHaveTakenIt)
{
    vantrel::test::TrustTestCertificate trust;
    for (const auto scheme : { LoopbackService::Scheme::Http, LoopbackService::Scheme::Https }) {
        SCOPED_TRACE(scheme == LoopbackService::Scheme::Http ? "http" : "https");
        LoopbackService service(
            [](const LoopbackService::Request &) {
                LoopbackService::Reply reply;
                reply.hangUp = true;
                return reply;
            },
            scheme);
        ASSERT_TRUE(service.ready());
        try {
            PostJson(service.address(QStringLiteral("/api/bill")), bill, vantrel::test::EventWait);
            ADD_FAILURE() << "a reply came";
        } catch (const PostError &e) {
            EXPECT_FALSE(e.timedOut());
            EXPECT_TRUE(e.mayHaveArrived()) << e.text().toStdString();
            EXPECT_TRUE(
                e.text().startsWith(QStringLiteral("The service at 127.0.0.1 took the request but gave no "
                                                   "answer: ")))
                << e.text().toStdString();
        }
        ASSERT_GE(service.requests().size(), 1);
        EXPECT_EQ(QString::fromUtf8(service.requests().first().body), bill);
    }
}

TEST(PostJson, RefusesAServiceWhoseCertificateDoesNotCheckOut)
{
    // The service's certificate is one this process does not trust.
    LoopbackService service(answering(Answer::Ok), LoopbackService::Scheme::Https);
    ASSERT_TRUE(service.ready());
    try {
        PostJson(service.address(QStringLiteral("/api/bill")), bill, vantrel::test::EventWait);
        ADD_FAILURE() << "a reply came";
    } catch (const PostError &e) {
        EXPECT_FALSE(e.timedOut());
        EXPECT_FALSE(e.mayHaveArrived()) << "the request never left";
        EXPECT_FALSE(e.text().isEmpty());
    }
    // Nothing of the bill went over the unchecked connection.
    EXPECT_TRUE(service.received().isEmpty());
}

} // namespace
