#include "sales/ird/irdlist.h"
#include "sales/ird/irdqueue.h"
#include "tests/sales/irdtest.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtNetwork/QTcpServer>

using namespace vantrel;
using namespace vantrel::sales;
using namespace Qt::StringLiterals;

namespace vantrel::test {
namespace {

class IrdQueue : public IrdTest
{
};

Amount amountOf(const db::Rows &rows, int row, QStringView column)
{
    return rows[row].amount(column);
}

TEST_P(IrdQueue, RecordsTheTotalsByTaxOnceAndWithoutCredentialsSendsNothing)
{
    serve({ answer("200") });
    Document invoice { u"SB-1"_s };
    // The apportioned rows of a bill term count no second time.
    invoice.terms.append({ 20, "+", "117", "PB" });
    write(u"SB"_s, invoice);
    QueueIrdDocument(*company, u"SB"_s, u"SB-1"_s, service);

    Document freight { u"SB-2"_s };
    freight.terms.append({ 30, "+", "50" });
    freight.vatNo = u"301234567"_s;
    write(u"SB"_s, freight);
    QueueIrdDocument(*company, u"SB"_s, u"SB-2"_s, service);

    // A user name alone is no log-in.
    setCredentials(u"seller01"_s, QVariant());
    QueueIrdDocument(*company, u"SB"_s, u"SB-1"_s, service);
    setCredentials(u""_s, u"secret"_s);
    QueueIrdDocument(*company, u"SB"_s, u"SB-2"_s, service);

    const db::Rows rows = records();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(posts(), 0);
    const struct
    {
        const char *total, *taxable, *vat, *exempted;
        QString buyerPan;
    } expected[]
        = { { "1017", "900", "117", "0", QString() }, { "1067", "900", "117", "50", u"301234567"_s } };
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].text(u"Source"), u"SB"_s);
        EXPECT_EQ(rows[i].text(u"seller_pan"), u"600123456"_s);
        EXPECT_EQ(rows[i].text(u"buyer_pan"), expected[i].buyerPan);
        EXPECT_EQ(rows[i].text(u"fiscal_year"), u"2080.081"_s);
        EXPECT_EQ(rows[i].text(u"buyer_name"), u"Ram Traders"_s);
        EXPECT_EQ(rows[i].text(u"invoice_date"), u"2080.09.05"_s);
        EXPECT_TRUE(rows[i].isNull(u"credit_note_number"));
        EXPECT_EQ(amountOf(rows, i, u"total_sales"), amount(expected[i].total));
        EXPECT_EQ(amountOf(rows, i, u"taxable_sales_vat"), amount(expected[i].taxable));
        EXPECT_EQ(amountOf(rows, i, u"vat"), amount(expected[i].vat));
        EXPECT_EQ(amountOf(rows, i, u"tax_exempted_sales"), amount(expected[i].exempted));
        EXPECT_EQ(rows[i].date(u"VoucherDate"), QDate(2023, 12, 21));
        // Pending: never sent.
        EXPECT_TRUE(rows[i].isNull(u"PostResponse"));
        EXPECT_TRUE(rows[i].isNull(u"datetimeClient"));
    }

    // Documents of other kinds are not the service's.
    QueueIrdDocument(*company, u"SE"_s, u"SB-1"_s, service);
    QueueIrdDocument(*company, u"sb"_s, u"SB-1"_s, service);
    EXPECT_EQ(records().size(), 2);
}

TEST_P(IrdQueue, ABillAndAReturnOfOneNumberAreEachQueuedAndSentToTheirPath)
{
    serve({ answer("200") });
    setCredentials(u"seller01"_s, u"secret"_s);
    write(u"SB"_s, { u"7"_s });
    Document credit { u"7"_s };
    credit.miti = u"07/09/2080"_s;
    credit.refInvNo = u"7"_s;
    credit.remarks = u"Damaged"_s;
    write(u"SR"_s, credit);

    QueueIrdDocument(*company, u"SB"_s, u"7"_s, service);
    QueueIrdDocument(*company, u"SR"_s, u"7"_s, service);

    const db::Rows rows = records();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].text(u"Source"), u"SR"_s);
    EXPECT_EQ(rows[1].text(u"credit_note_number"), u"7"_s);
    EXPECT_EQ(rows[1].text(u"credit_note_date"), u"2080.09.07"_s);
    EXPECT_EQ(rows[1].text(u"ref_invoice_number"), u"7"_s);
    EXPECT_EQ(rows[1].text(u"reason_for_return"), u"Damaged"_s);
    EXPECT_TRUE(rows[1].isNull(u"invoice_number"));
    ASSERT_EQ(posts(), 2);
    EXPECT_EQ(path(0), "/api/bill");
    EXPECT_EQ(path(1), "/api/billreturn");
    EXPECT_TRUE(body(1).contains(u"\"buyer_pan\":null,"_s)) << body(1).toStdString();
    EXPECT_TRUE(body(1).contains(u"\"credit_note_number\":\"7\","_s));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(rows[i].text(u"PostResponse"), u"200"_s);
        EXPECT_EQ(rows[i].integer(u"isrealtime"), 1);
        EXPECT_EQ(rows[i].date(u"datetimeClient"), QDate(2026, 12, 11));
    }
}

// Every reply is stored as received. A post that cannot be made changes nothing; one given up
// waiting for the answer may have reached the service, and keeps the record as sent with no
// answer: its day of sending written, its reply Null, so that it still reads as pending.
TEST_P(IrdQueue, TheServiceRepliesAreStoredAsReceivedAndAPostWithNoAnswerIsKeptAsSent)
{
    setCredentials(u"seller01"_s, u"secret"_s);
    serve({ answer("101"),
            answer("100"),
            answer("{\"message\":\"104\"}", 400),
            answer("It's down", 500),
            { 0, {}, true } });
    write(u"SB"_s, { u"1"_s });
    QueueIrdDocument(*company, u"SB"_s, u"1"_s, service);
    const int id = int(records()[0].integer(u"Id"));
    const char *replies[] = { "101", "100", "{\"message\":\"104\"}", "It's down" };
    EXPECT_EQ(records()[0].text(u"PostResponse"), QString::fromLatin1(replies[0]));
    for (int i = 1; i < 4; ++i) {
        SendIrdDocument(*company, id, false, service);
        const db::Rows rows = records();
        EXPECT_EQ(rows[0].text(u"PostResponse"), QString::fromLatin1(replies[i]));
        EXPECT_EQ(rows[0].integer(u"isrealtime"), 0);
    }
    EXPECT_EQ(irdStatusText(records()[0].value(u"PostResponse"), IrdBill), u"Fail : It's down"_s);

    // No service at the address: nothing went out, and the record stays as it was.
    IrdService nobody = service;
    {
        QTcpServer closed;
        ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
        nobody.address = u"https://127.0.0.1:%1"_s.arg(closed.serverPort());
    }
    EXPECT_THROW(QueueIrdDocument(*company, u"SB"_s, u"1"_s, nobody), PostError);
    EXPECT_EQ(records()[0].text(u"PostResponse"), u"It's down"_s);
    EXPECT_EQ(records()[0].integer(u"isrealtime"), 0);

    // The service keeps silent: the post fails, inside the save as from the list. Only this
    // post is given up soon (the answered ones wait as the program's posts wait, however busy
    // the machine), and it may be given up before the service has it.
    company->execute(u"UPDATE IRD SET datetimeClient = NULL"_s);
    service.timeout = std::chrono::milliseconds(500);
    EXPECT_THROW(QueueIrdDocument(*company, u"SB"_s, u"1"_s, service), PostError);
    service.timeout = postJsonTimeout;
    const db::Rows unanswered = records();
    EXPECT_TRUE(unanswered[0].isNull(u"PostResponse"));
    EXPECT_EQ(unanswered[0].date(u"datetimeClient"), QDate(2026, 12, 11));
    EXPECT_EQ(unanswered[0].integer(u"isrealtime"), 1);
    EXPECT_TRUE(irdUnanswered(unanswered[0].value(u"PostResponse"), unanswered[0].value(u"datetimeClient")));
    EXPECT_EQ(irdStatusText(unanswered[0].value(u"PostResponse"), IrdBill), u"Pending"_s);
    EXPECT_GE(posts(), 4);
    EXPECT_LE(posts(), 5);
    for (int i = 0; i < posts(); ++i)
        EXPECT_TRUE(body(i).startsWith(u"{\"username\":\"seller01\",\"password\":\"secret\","_s));

    // The service takes the request and hangs up without an answer: the same.
    company->execute(u"UPDATE IRD SET PostResponse = 'It''s down', datetimeClient = NULL, isrealtime = 0"_s);
    LoopbackService::Reply hangUp;
    hangUp.hangUp = true;
    serve({ hangUp });
    EXPECT_THROW(SendIrdDocument(*company, int(records()[0].integer(u"Id")), false, service), PostError);
    ASSERT_GE(posts(), 1);
    EXPECT_TRUE(records()[0].isNull(u"PostResponse"));
    EXPECT_EQ(records()[0].date(u"datetimeClient"), QDate(2026, 12, 11));
}

TEST_P(IrdQueue, NothingIsPostedInsideATransaction)
{
    serve({ answer("200") });
    write(u"SB"_s, { u"1"_s });
    // Without the log-in a record is kept, and none is due to be sent.
    EXPECT_FALSE(RecordIrdDocument(*company, u"SB"_s, u"1"_s).has_value());
    setCredentials(u"seller01"_s, u"secret"_s);
    std::optional<int> id;
    {
        // As a save does: the record is written with the bill, inside its transaction.
        db::Transaction save(*company);
        id = RecordIrdDocument(*company, u"SB"_s, u"1"_s);
        ASSERT_TRUE(id.has_value());
        EXPECT_THROW(SendIrdDocument(*company, *id, true, service), IrdError);
        EXPECT_THROW(QueueIrdDocument(*company, u"SB"_s, u"1"_s, service), IrdError);
        save.commit();
    }
    EXPECT_EQ(posts(), 0);
    EXPECT_TRUE(records()[0].isNull(u"PostResponse"));
    // After the commit the record is sent.
    SendIrdDocument(*company, *id, true, service);
    EXPECT_EQ(posts(), 1);
    EXPECT_EQ(records()[0].text(u"PostResponse"), u"200"_s);
    // Accepted, it is due no more.
    EXPECT_FALSE(RecordIrdDocument(*company, u"SB"_s, u"1"_s).has_value());
}

TEST_P(IrdQueue, OnlyAnHttpsServiceIsPostedTo)
{
    setCredentials(u"seller01"_s, u"secret"_s);
    LoopbackService plain([](const LoopbackService::Request &) {
        return LoopbackService::Reply { 200, "200" };
    });
    ASSERT_TRUE(plain.ready());
    write(u"SB"_s, { u"1"_s });
    for (const QString &address :
         { plain.address(), u"ftp://127.0.0.1"_s, u"cbapi.ird.gov.np"_s, QString() }) {
        SCOPED_TRACE(address.toStdString());
        service.address = address;
        EXPECT_THROW(QueueIrdDocument(*company, u"SB"_s, u"1"_s, service), IrdError);
    }
    EXPECT_TRUE(plain.requests().isEmpty());
    EXPECT_TRUE(records()[0].isNull(u"PostResponse"));
}

TEST_P(IrdQueue, AnEditedBillIsSentWithItsSavedFiguresUntilTheServiceAcceptsIt)
{
    serve({ answer("104"), answer("200") });
    write(u"SB"_s, { u"1"_s });
    QueueIrdDocument(*company, u"SB"_s, u"1"_s, service);

    // Edited while the company had no log-in: the pending record follows the bill.
    Document edited { u"1"_s };
    edited.lines = { "2000" };
    edited.terms = { { 20, "+", "260" } };
    edited.vatNo = u"301234567"_s;
    write(u"SB"_s, edited);
    QueueIrdDocument(*company, u"SB"_s, u"1"_s, service);
    ASSERT_EQ(records().size(), 1);
    EXPECT_EQ(amountOf(records(), 0, u"total_sales"), amount("2260"));
    EXPECT_EQ(records()[0].text(u"buyer_pan"), u"301234567"_s);

    setCredentials(u"seller01"_s, u"secret"_s);
    QueueIrdDocument(*company, u"SB"_s, u"1"_s, service);
    ASSERT_EQ(posts(), 1);
    EXPECT_TRUE(
        body(0).contains(u"\"total_sales\":\"2260\",\"taxable_sales_vat\":\"2000\",\"vat\":\"260\","_s));

    // Refused by the service, then edited again, and resent from the list: the new figures go.
    edited.lines = { "3000" };
    edited.terms = { { 20, "+", "390" } };
    write(u"SB"_s, edited);
    EXPECT_EQ(resendPending(*company, QDate(2023, 12, 21), QDate(2023, 12, 21), service), 1);
    ASSERT_EQ(posts(), 2);
    EXPECT_TRUE(body(1).contains(u"\"total_sales\":\"3390\","_s));
    EXPECT_TRUE(body(1).contains(u"\"isrealtime\":false,"_s));
    EXPECT_EQ(records()[0].text(u"PostResponse"), u"200"_s);

    // Accepted: saving it unchanged sends nothing again; changing its figures is refused.
    QueueIrdDocument(*company, u"SB"_s, u"1"_s, service);
    EXPECT_EQ(posts(), 2);
    edited.lines = { "1" };
    write(u"SB"_s, edited);
    EXPECT_THROW(QueueIrdDocument(*company, u"SB"_s, u"1"_s, service), IrdError);
    EXPECT_EQ(amountOf(records(), 0, u"total_sales"), amount("3390"));
    EXPECT_EQ(posts(), 2);

    // Nor can it be deleted: the bill would stand at the service with no return against it.
    remove(u"SB"_s, u"1"_s);
    try {
        QueueIrdDocument(*company, u"SB"_s, u"1"_s, service);
        ADD_FAILURE() << "the deletion of an accepted bill went through";
    } catch (const IrdError &e) {
        EXPECT_EQ(e.text(),
                  u"Sales Invoice 1 has been accepted by the IRD billing service and cannot be changed."_s);
    }
    EXPECT_EQ(records()[0].text(u"PostResponse"), u"200"_s);
    EXPECT_EQ(posts(), 2);
}

// A record sent with no answer may stand at the service as it was sent: its document can be
// saved again unchanged, but neither changed nor deleted, until a sending settles it. A bill's
// resend answered "already exists" then tells that the first sending was taken: it is kept as
// accepted. That answer to a bill never sent before, to a return, or another refusal is stored
// as received.
TEST_P(IrdQueue, ARecordSentWithNoAnswerStaysAsSentUntilAResendSettlesIt)
{
    setCredentials(u"seller01"_s, u"secret"_s);
    write(u"SB"_s, { u"1"_s });
    const std::optional<int> bill = RecordIrdDocument(*company, u"SB"_s, u"1"_s);
    ASSERT_TRUE(bill.has_value());
    company->execute(u"UPDATE IRD SET datetimeClient = ?, isrealtime = 1 WHERE Id = ?"_s,
                     { QDate(2026, 12, 10), *bill });

    EXPECT_EQ(RecordIrdDocument(*company, u"SB"_s, u"1"_s), bill) << "saved again unchanged, it is sent";
    const QString refusal
        = u"Sales Invoice 1 was sent to the IRD billing service, which gave no answer: the "
          u"service may hold it, so it cannot be changed until it is sent again. Send it with "
          u"\"Post Pending\" in the IRD list first."_s;
    Document edited { u"1"_s };
    edited.lines = { "2000" };
    write(u"SB"_s, edited);
    try {
        RecordIrdDocument(*company, u"SB"_s, u"1"_s);
        ADD_FAILURE() << "a bill sent with no answer was changed";
    } catch (const IrdError &e) {
        EXPECT_EQ(e.text(), refusal);
    }
    remove(u"SB"_s, u"1"_s);
    EXPECT_THROW(RecordIrdDocument(*company, u"SB"_s, u"1"_s), IrdError) << "deleted";
    EXPECT_EQ(amountOf(records(), 0, u"total_sales"), amount("1017"));
    EXPECT_TRUE(records()[0].isNull(u"PostResponse"));

    const struct
    {
        const char *what;
        QString source;
        bool sentBefore;
        const char *reply;
        const char *stored;
        QString status;
    } cases[] = {
        { "a bill sent with no answer, then already held", IrdBill, true, "101", "200", u"Post"_s },
        { "the service's object saying so", IrdBill, true, "{\"message\":\"101\"}", "200", u"Post"_s },
        { "a bill never sent before", IrdBill, false, "101", "101", u"Fail : 101 bill already exists"_s },
        { "another refusal", IrdBill, true, "104", "104", u"Fail : 104 model invalid"_s },
        { "a return", IrdReturn, true, "101", "101", u"Fail : 101 bill does not exists"_s },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        company->execute(u"DELETE FROM IRD"_s);
        Document document { u"9"_s };
        document.refInvNo = u"1"_s;
        write(c.source, document);
        const std::optional<int> id = RecordIrdDocument(*company, c.source, u"9"_s);
        ASSERT_TRUE(id.has_value());
        if (c.sentBefore)
            company->execute(u"UPDATE IRD SET datetimeClient = ? WHERE Id = ?"_s,
                             { QDate(2026, 12, 10), *id });
        serve({ answer(c.reply) });
        EXPECT_TRUE(SendIrdDocument(*company, *id, false, service));
        ASSERT_EQ(posts(), 1);
        const db::Rows rows = records();
        EXPECT_EQ(rows[0].text(u"PostResponse"), QString::fromLatin1(c.stored));
        EXPECT_EQ(irdStatusText(rows[0].value(u"PostResponse"), c.source), c.status);
        EXPECT_EQ(rows[0].date(u"datetimeClient"), QDate(2026, 12, 11));
        remove(c.source, u"9"_s);
    }
}

TEST_P(IrdQueue, ADeletedDocumentIsNeverSentAgain)
{
    setCredentials(u"seller01"_s, u"secret"_s);
    serve({ answer("104") });
    Document credit { u"R1"_s };
    credit.refInvNo = u"1"_s;
    write(u"SB"_s, { u"1"_s });
    write(u"SR"_s, credit);
    QueueIrdDocument(*company, u"SB"_s, u"1"_s, service);
    QueueIrdDocument(*company, u"SR"_s, u"R1"_s, service);
    ASSERT_EQ(posts(), 2);

    // The saves of a deletion hand the number over once the rows are gone.
    remove(u"SB"_s, u"1"_s);
    remove(u"SR"_s, u"R1"_s);
    QueueIrdDocument(*company, u"SB"_s, u"1"_s, service);
    QueueIrdDocument(*company, u"SR"_s, u"R1"_s, service);
    EXPECT_EQ(resendPending(*company, QDate(2023, 1, 1), QDate(2024, 12, 31), service), 2);
    EXPECT_EQ(posts(), 2);
    // The records stay as they were.
    const db::Rows rows = records();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].text(u"PostResponse"), u"104"_s);
    EXPECT_EQ(rows[1].text(u"PostResponse"), u"104"_s);
}

TEST_P(IrdQueue, PostPendingSendsWhatWasNotAcceptedAndStopsAtAFailure)
{
    write(u"SB"_s, { u"1"_s });
    write(u"SB"_s, { u"2"_s });
    write(u"SB"_s, { u"3"_s });
    Document outside { u"4"_s };
    outside.date = QDate(2024, 1, 5);
    write(u"SB"_s, outside);
    for (const QString &number : { u"1"_s, u"2"_s, u"3"_s, u"4"_s })
        QueueIrdDocument(*company, u"SB"_s, number, service);
    company->execute(u"UPDATE IRD SET PostResponse = '200', datetimeClient = ? WHERE invoice_number = '1'"_s,
                     { QDate(2023, 12, 21) });
    company->execute(u"UPDATE IRD SET PostResponse = '101', datetimeClient = ? WHERE invoice_number = '2'"_s,
                     { QDate(2023, 12, 21) });
    setCredentials(u"seller01"_s, u"secret"_s);

    // The second post gets no answer: the first keeps its reply, the rest is not tried. Only
    // the post meant to go unanswered is given up soon; every other one waits as long as the
    // program's posts wait, however busy the machine.
    serve({ answer("200"), { 0, {}, true } });
    QStringList handed;
    const IrdPoster post = [&handed](const IrdSending &sending) {
        handed.append(sending.body);
        IrdSending made = sending;
        if (handed.size() == 2)
            made.timeout = std::chrono::milliseconds(500);
        return postIrdSending(made);
    };
    EXPECT_THROW(resendPending(*company, QDate(2023, 12, 1), QDate(2023, 12, 31), service, post), PostError);
    ASSERT_EQ(handed.size(), 2);
    EXPECT_TRUE(handed[0].contains(u"\"invoice_number\":\"2\","_s));
    EXPECT_TRUE(handed[1].contains(u"\"invoice_number\":\"3\","_s));
    // The answered post reached the service; the unanswered one may be given up before it does.
    ASSERT_GE(posts(), 1);
    EXPECT_EQ(body(0), handed[0]);
    db::Rows rows = records();
    EXPECT_EQ(rows[1].text(u"PostResponse"), u"200"_s);
    EXPECT_EQ(rows[1].integer(u"isrealtime"), 0);
    EXPECT_TRUE(rows[2].isNull(u"PostResponse"));

    // Once the service answers again, the never-answered record goes too; the accepted ones
    // and the one outside the range stay.
    serve({ answer("200") });
    EXPECT_EQ(resendPending(*company, QDate(2023, 12, 1), QDate(2023, 12, 31), service), 1);
    ASSERT_EQ(posts(), 1);
    EXPECT_TRUE(body(0).contains(u"\"invoice_number\":\"3\","_s));
    rows = records();
    EXPECT_EQ(rows[2].text(u"PostResponse"), u"200"_s);
    EXPECT_TRUE(rows[3].isNull(u"PostResponse"));
}

// A save's post waits for the service, and "Post Pending" is pressed on the desk meanwhile
// (its list on the desk's other connection): the record being sent is not sent again, and
// an acceptance stays whatever reply comes after it.
TEST_P(IrdQueue, ARecordBeingSentIsNotSentAgainAndKeepsItsAcceptance)
{
    setCredentials(u"seller01"_s, u"secret"_s);
    serve({ answer("200"), answer("101") });
    write(u"SB"_s, { u"1"_s });
    const std::optional<int> id = RecordIrdDocument(*company, u"SB"_s, u"1"_s);
    ASSERT_TRUE(id.has_value());
    const std::unique_ptr<db::Connection> list = company->openTwin();
    const QDate day(2023, 12, 21);
    // Made ready while the record was pending, answered after its acceptance.
    const std::optional<IrdSending> late = PrepareIrdSending(*list, *id, false, service);
    ASSERT_TRUE(late.has_value());

    int resentMeanwhile = -1;
    EXPECT_TRUE(SendIrdDocument(*company, *id, true, service, [&](const IrdSending &sending) {
        resentMeanwhile = resendPending(*list, day, day, service);
        EXPECT_FALSE(HoldIrdRecord(*company, *id)) << "held once, also on its own connection";
        return postIrdSending(sending);
    }));
    EXPECT_EQ(resentMeanwhile, 0);
    EXPECT_EQ(posts(), 1);
    EXPECT_EQ(records()[0].text(u"PostResponse"), u"200"_s);

    // The late reply is not stored over the acceptance; nor is an accepted record sent again.
    EXPECT_FALSE(StoreIrdReply(*list, *late, u"101"_s));
    EXPECT_TRUE(SendIrdDocument(*list, *id, false, service));
    EXPECT_EQ(resendPending(*list, day, day, service), 0);
    EXPECT_EQ(posts(), 1);
    const db::Rows rows = records();
    EXPECT_EQ(rows[0].text(u"PostResponse"), u"200"_s);
    EXPECT_EQ(rows[0].integer(u"isrealtime"), 1);
}

// Two desks press "Post Pending" at once, the second while the first one's post of its first
// record waits: each record is posted once, and every one is accepted.
TEST_P(IrdQueue, TwoDesksResendingAtOncePostEachRecordOnce)
{
    serve({ answer("200") });
    for (const QString &number : { u"1"_s, u"2"_s, u"3"_s }) {
        write(u"SB"_s, { number });
        RecordIrdDocument(*company, u"SB"_s, number);
    }
    setCredentials(u"seller01"_s, u"secret"_s);
    const std::unique_ptr<db::Connection> otherDesk = company->openTwin();
    const QDate day(2023, 12, 21);
    int otherHanded = -1;
    const IrdPoster thisDesk = [&](const IrdSending &sending) {
        if (otherHanded < 0)
            otherHanded = resendPending(*otherDesk, day, day, service);
        return postIrdSending(sending);
    };
    resendPending(*company, day, day, service, thisDesk);
    EXPECT_EQ(otherHanded, 2);
    QStringList posted;
    for (int i = 0; i < posts(); ++i)
        posted << QJsonDocument::fromJson(body(i).toUtf8()).object().value(u"invoice_number"_s).toString();
    posted.sort();
    EXPECT_EQ(posted, QStringList({ u"1"_s, u"2"_s, u"3"_s }));
    for (const db::Rows::Row row : records())
        EXPECT_EQ(row.text(u"PostResponse"), u"200"_s);
}

// A unit of work that moves records of the queue holds them from every sending: a record
// another desk is sending, or one accepted since the caller read it, is under way, and then
// nothing is held; without the service's log-in nothing can be sent and nothing is held.
TEST_P(IrdQueue, RecordsHeldForAUnitOfWorkAreSentByNoOneElseMeanwhile)
{
    for (const QString &number : { u"1"_s, u"2"_s, u"3"_s }) {
        write(u"SB"_s, { number });
        RecordIrdDocument(*company, u"SB"_s, number);
    }
    QList<int> ids;
    for (const db::Rows::Row row : records())
        ids << int(row.integer(u"Id"));
    const std::unique_ptr<db::Connection> otherDesk = company->openTwin();
    const auto heldElsewhere = [&](int id) { return !HoldIrdRecord(*otherDesk, id); };

    const struct
    {
        const char *what;
        bool login;
        int sending; // the index of the record the other desk is sending, or -1
        int accepted; // the index of the record accepted meanwhile, or -1
        int unanswered; // the index of the record sent with no answer meanwhile, or -1
        std::optional<int> busy;
        IrdHolds::Why why;
        bool held;
    } cases[] = {
        { "nothing under way", true, -1, -1, -1, std::nullopt, IrdHolds::Why::Sending, true },
        { "one being sent on the other desk", true, 1, -1, -1, 1, IrdHolds::Why::Sending, false },
        { "one accepted since it was read", true, -1, 2, -1, 2, IrdHolds::Why::Accepted, false },
        { "one sent with no answer since it was read", true, -1, -1, 0, 0, IrdHolds::Why::Unanswered, false },
        { "no log-in: nothing can be sent", false, 1, -1, -1, std::nullopt, IrdHolds::Why::Sending, false },
        { "no log-in, one sent with no answer before", false, -1, -1, 2, 2, IrdHolds::Why::Unanswered,
          false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        c.login ? setCredentials(u"seller01"_s, u"secret"_s) : setCredentials(QVariant(), QVariant());
        company->execute(u"UPDATE IRD SET PostResponse = CASE WHEN Id = ? THEN '200' END"_s,
                         { c.accepted < 0 ? -1 : ids.at(c.accepted) });
        company->execute(u"UPDATE IRD SET datetimeClient = NULL"_s);
        company->execute(u"UPDATE IRD SET datetimeClient = ? WHERE Id IN (?, ?)"_s,
                         { QDate(2026, 12, 10), c.accepted < 0 ? -1 : ids.at(c.accepted),
                           c.unanswered < 0 ? -1 : ids.at(c.unanswered) });
        IrdHold sending = c.sending < 0 ? nullptr : HoldIrdRecord(*otherDesk, ids.at(c.sending));
        {
            IrdHolds holds;
            db::Transaction unit(*company, db::Transaction::Write);
            holds = HoldIrdRecords(*company, ids);
            EXPECT_EQ(holds.busy, c.busy ? std::optional<int>(ids.at(*c.busy)) : std::nullopt);
            if (c.busy) {
                EXPECT_EQ(int(holds.why), int(c.why));
            }
            EXPECT_EQ(holds.held.size(), c.held ? std::size_t(3) : std::size_t(0));
            for (qsizetype i = 0; i < ids.size(); ++i)
                EXPECT_EQ(heldElsewhere(ids.at(i)), c.held || i == c.sending) << i;
        }
        sending.reset();
        // Let go with the unit.
        for (const int id : ids)
            EXPECT_FALSE(heldElsewhere(id));
    }
}

TEST_P(IrdQueue, ARecordWithoutSourceIsToldByItsNumber)
{
    setCredentials(u"seller01"_s, u"secret"_s);
    serve({ answer("200") });
    Document credit { u"R9"_s };
    credit.refInvNo = u"5"_s;
    write(u"SR"_s, credit);
    company->execute(u"INSERT INTO IRD (credit_note_number, VoucherDate) VALUES ('R9', ?)"_s,
                     { QDate(2023, 12, 21) });
    QueueIrdDocument(*company, u"SR"_s, u"R9"_s, service);
    const db::Rows rows = records();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].text(u"Source"), u"SR"_s);
    EXPECT_EQ(rows[0].text(u"PostResponse"), u"200"_s);
    ASSERT_EQ(posts(), 1);
    EXPECT_EQ(path(0), "/api/billreturn");
    // Sent with the return's own figures.
    EXPECT_TRUE(body(0).contains(u"\"total_sales\":\"1017\","_s));

    // A record with neither number is of no kind: nothing is posted, its reply is the empty text.
    company->execute(u"INSERT INTO IRD (buyer_name, VoucherDate) VALUES ('Nobody', ?)"_s,
                     { QDate(2023, 12, 21) });
    SendIrdDocument(*company, int(records()[1].integer(u"Id")), false, service);
    EXPECT_EQ(posts(), 1);
    EXPECT_FALSE(records()[1].isNull(u"PostResponse"));
    EXPECT_EQ(records()[1].text(u"PostResponse"), QString());
    EXPECT_TRUE(records()[1].text(u"Source").isEmpty());
}

TEST_P(IrdQueue, AnEmptyNumberQueuesEveryDocumentNotYetQueuedAndSendsNothing)
{
    setCredentials(u"seller01"_s, u"secret"_s);
    serve({ answer("200") });
    write(u"SB"_s, { u"1"_s });
    QueueIrdDocument(*company, u"SB"_s, u"1"_s, service);
    write(u"SB"_s, { u"2"_s });
    write(u"SB"_s, { u"3"_s });
    QueueIrdDocument(*company, u"SB"_s, QString(), service);
    const db::Rows rows = records();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[2].text(u"invoice_number"), u"3"_s);
    EXPECT_EQ(posts(), 1);
}

VANTREL_ON_BOTH_ENGINES(IrdQueue);

} // namespace
} // namespace vantrel::test
