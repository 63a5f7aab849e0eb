// The reports of saved bills to the tax authority as the counter meets them: the bill is
// saved while the service hangs, a reply lands after its form has closed, the program's
// end gives a report up, and what the service refuses is told late, in the IRD list's
// words, without taking the keys typed for the next bill meanwhile.
#include "core/kit/latemessages.h"
#include "core/kit/messagebox.h"
#include "sales/forms/irdsender.h"
#include "sales/ird/irdlist.h"
#include "tests/sales/tradingformtest.h"
#include "tests/support/eventwait.h"
#include "tests/support/guiwait.h"
#include "tests/support/loopbackservice.h"

#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QLabel>

using namespace vantrel;
using namespace vantrel::trading;
using namespace Qt::StringLiterals;

namespace vantrel::test {
namespace {

class IrdReportTest : public TradingFormTest
{
protected:
    // A new sales invoice `number` typed whole, reported to `ird` when it is saved.
    void typeReportedBill(const QString &number, const sales::IrdService &ird)
    {
        terms.amounts = { { 1, { 2, "3.75" } } };
        open("SB");
        form->setIrdService(ird);
        typeInvoiceLine(number);
        press(Qt::Key_Return);
    }

    // A service that holds its answer until the test lets it go (answerDeferred), the
    // answer being what `reply` holds then.
    static std::unique_ptr<LoopbackService> lateService(const QByteArray &reply)
    {
        return std::make_unique<LoopbackService>(
            [reply](const LoopbackService::Request &) {
                LoopbackService::Reply late { 200, reply };
                late.deferred = true;
                return late;
            },
            LoopbackService::Scheme::Https);
    }

    static QString refusedMessage(const QString &number)
    {
        return notAcceptedMessage(u"Sales Invoice "_s + number, u"Fail : 100 API credentials do not match"_s);
    }

    static ::testing::AssertionResult reportEnded()
    {
        return waitFor(u"the report to the IRD to end"_s, [] { return !IrdReporter::instance().busy(); });
    }

    // Waits until the service has been sent `bills` in all.
    static ::testing::AssertionResult billsAtTheService(const LoopbackService &service, qsizetype bills)
    {
        return waitForValue(
            u"the bills sent to the service"_s, [&service] { return service.requests().size(); }, bills);
    }
};

// The tax authority's service hangs: the bill is saved first, its queue row with it, and
// the form is ready for the next bill at once, showing the bill being reported, while the
// company is free for every other desk; when the post's time runs out the bill stays
// pending for the list's resend and the user is told. The service may have taken it: its
// record is kept as sent with no answer.
TEST_P(IrdReportTest, ABillIsSavedWhileTheTaxAuthorityHangs)
{
    addCompany(u"seller01"_s, u"secret"_s);
    terms.amounts = { { 1, { 2, "3.75" } } };
    TrustTestCertificate trust;
    struct Seen
    {
        bool asked = false;
        int savedBills = -1;
        bool otherDeskWrote = false;
    } seen;
    auto otherDesk = server().open(u"AB001"_s);
    LoopbackService service(
        [&](const LoopbackService::Request &) {
            seen.asked = true;
            seen.savedBills = otherDesk->scalar(u"SELECT COUNT(*) FROM SalesInvoiceMaster WHERE VNo = 'SB1'"_s).toInt();
            otherDesk->execute(u"UPDATE GeneralLedger SET GLDesc = GLDesc WHERE GLCode = 'PARTY'"_s);
            seen.otherDeskWrote = true;
            return LoopbackService::Reply { 0, {}, true };
        },
        LoopbackService::Scheme::Https);
    ASSERT_TRUE(service.ready());

    open("SB");
    // The post is given up long after a busy machine has delivered the bill to the service: what
    // the service sees while it is asked is what this case weighs.
    form->setIrdService(irdServiceAt(service.address(), std::chrono::seconds(10)));
    typeInvoiceLine();
    press(Qt::Key_Return);
    const qsizetype before = messages.shownTexts().size();
    messages.anyLate(MessageKind::Error);
    click("Cmdok");
    // The window goes on while the post waits: the next bill can be typed.
    ASSERT_TRUE(IrdReporter::instance().busy());
    EXPECT_EQ(messages.shownTexts().size(), before);
    EXPECT_EQ(form->tag(), u"NEW"_s);
    EXPECT_TRUE(form->cell(1, 1).isEmpty());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    auto *reporting = control<QLabel>(*form, "LblIrdStatus");
    EXPECT_EQ(reporting->text(), u"Reporting Sales Invoice SB1 to the IRD..."_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM SalesInvoiceMaster WHERE VNo = 'SB1'"_s), 1);

    ASSERT_TRUE(reportEnded());
    messages.verify();
    ASSERT_GT(messages.shownTexts().size(), before);
    const QString message = messages.shownTexts().last();
    EXPECT_TRUE(message.startsWith(u"Sales Invoice SB1 is saved, but it has not been reported to the IRD yet"_s))
        << message.toStdString();
    EXPECT_TRUE(message.contains(u"Post Pending"_s)) << message.toStdString();
    EXPECT_TRUE(reporting->text().isEmpty());

    EXPECT_TRUE(seen.asked);
    EXPECT_EQ(seen.savedBills, 1);
    EXPECT_TRUE(seen.otherDeskWrote);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM IRD WHERE invoice_number = 'SB1' AND PostResponse IS NULL"
                    u" AND datetimeClient IS NOT NULL AND isrealtime = 1"_s),
              1);
}

// The service's reply is stored when it comes, whether or not the form that saved the
// bill is still open.
TEST_P(IrdReportTest, AReplyIsStoredAfterItsFormHasClosed)
{
    addCompany(u"seller01"_s, u"secret"_s);
    terms.amounts = { { 1, { 2, "3.75" } } };
    TrustTestCertificate trust;
    LoopbackService service([](const LoopbackService::Request &) { return LoopbackService::Reply { 200, "200" }; },
                            LoopbackService::Scheme::Https);
    ASSERT_TRUE(service.ready());

    open("SB");
    form->setIrdService(irdServiceAt(service.address()));
    typeInvoiceLine();
    press(Qt::Key_Return);
    click("Cmdok");
    ASSERT_TRUE(IrdReporter::instance().busy());
    // Closed before the service has even read the bill.
    form.reset();
    ASSERT_TRUE(reportEnded());
    EXPECT_EQ(service.requests().size(), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM IRD WHERE invoice_number = 'SB1' AND PostResponse = '200'"_s), 1);
}

// A program that ends while a bill is being reported gives the post up: nothing is said, and
// the bill stays pending for the list's resend, kept as sent with no answer (the service may
// have it). Whether the post had reached its wait or not yet.
TEST_P(IrdReportTest, AReportUnderWayWhenTheProgramEndsLeavesTheBillPending)
{
    addCompany(u"seller01"_s, u"secret"_s);
    TrustTestCertificate trust;
    LoopbackService service([](const LoopbackService::Request &) { return LoopbackService::Reply { 0, {}, true }; },
                            LoopbackService::Scheme::Https);
    ASSERT_TRUE(service.ready());
    // The post is abandoned, never given up: its limit lies beyond the wait for its request.
    const sales::IrdService ird = irdServiceAt(service.address(), 2 * EventWait);

    for (const bool waiting : { true, false }) {
        SCOPED_TRACE(waiting ? "in the post's wait" : "before the post");
        const QString number = waiting ? u"SB1"_s : u"SB2"_s;
        typeReportedBill(number, ird);
        const qsizetype before = messages.shownTexts().size();
        const qsizetype asked = service.requests().size();
        click("Cmdok");
        ASSERT_TRUE(IrdReporter::instance().busy());
        if (waiting) {
            ASSERT_TRUE(billsAtTheService(service, asked + 1));
        }
        IrdReporter::instance().abandonAll();
        EXPECT_FALSE(IrdReporter::instance().busy());
        QCoreApplication::processEvents();
        EXPECT_EQ(messages.shownTexts().size(), before);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM IRD WHERE invoice_number = ? AND PostResponse IS NULL"
                        u" AND datetimeClient IS NOT NULL"_s,
                        { number }),
                  1);
    }
}

// The service refuses a bill (a wrong password's 100, a 102, a 103): the save goes on at
// once as for any bill, and when the refusal comes it is stored and the user is told, in the
// IRD list's words for the code, that the bill is saved and waits in the list. The last
// case in the program's window of late messages.
TEST_P(IrdReportTest, ARefusedBillIsToldInTheWordsOfTheList)
{
    addCompany(u"seller01"_s, u"secret"_s);
    TrustTestCertificate trust;
    QByteArray refusal;
    LoopbackService service(
        [&refusal](const LoopbackService::Request &) {
            LoopbackService::Reply reply { 200, refusal };
            reply.deferred = true;
            return reply;
        },
        LoopbackService::Scheme::Https);
    ASSERT_TRUE(service.ready());
    const struct
    {
        const char *number;
        const char *reply;
        const char *words;
        bool realBox;
    } cases[] = {
        { "SB1", "{\"message\":\"102\"}",
          "Fail : 102 exception while saving bill details , Please check model fields and values", false },
        { "SB2", "103", "Fail : 103 Unknown exceptions, Please check API URL and model fields and values",
          false },
        { "SB3", "100", "Fail : 100 API credentials do not match", true },
    };
    for (const auto &c : cases) {
        const QString number = QString::fromLatin1(c.number);
        SCOPED_TRACE(c.number);
        refusal = c.reply;
        typeReportedBill(number, irdServiceAt(service.address()));
        const qsizetype asked = service.requests().size();
        const qsizetype before = messages.shownTexts().size();
        click("Cmdok");
        // The save did not wait for the service: the form is at the next bill, nothing said.
        ASSERT_TRUE(IrdReporter::instance().busy());
        EXPECT_EQ(form->tag(), u"NEW"_s);
        ASSERT_TRUE(billsAtTheService(service, asked + 1));
        EXPECT_EQ(messages.shownTexts().size(), before);

        const QString expected = u"Sales Invoice "_s + number
            + u" is saved, but the IRD has not accepted it: "_s + QString::fromLatin1(c.words)
            + u"\n\nIt waits in the IRD list; send it again with \"Post Pending\" there."_s;
        if (c.realBox) {
            WindowMessages realBoxes;
            ScopedMessageService boxes(&realBoxes);
            EXPECT_EQ(service.answerDeferred(), 1);
            ASSERT_TRUE(reportEnded());
            auto *told = topLevelWindow<LateMessagesWindow>("FrmLateMessages");
            ASSERT_NE(told, nullptr);
            EXPECT_EQ(told->texts(), QStringList { expected });
        } else {
            messages.late(MessageKind::Error, expected);
            EXPECT_EQ(service.answerDeferred(), 1);
            ASSERT_TRUE(reportEnded());
            messages.verify();
        }
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM IRD WHERE invoice_number = ? AND PostResponse = ?"_s,
                        { number, QString::fromLatin1(c.reply) }),
                  1);
    }
}

// The service answers a bill late, and "Post Pending" is pressed on the desk meanwhile: the
// bill being reported is not sent again, and it keeps the acceptance its report brings.
TEST_P(IrdReportTest, PostPendingWhileABillIsReportedSendsItNoMore)
{
    addCompany(u"seller01"_s, u"secret"_s);
    TrustTestCertificate trust;
    int asked = 0;
    LoopbackService service(
        [&asked](const LoopbackService::Request &) {
            // A second post of the bill would hear that the service has it already.
            LoopbackService::Reply reply { 200, ++asked == 1 ? "200" : "101" };
            reply.deferred = asked == 1;
            return reply;
        },
        LoopbackService::Scheme::Https);
    ASSERT_TRUE(service.ready());
    const sales::IrdService ird = irdServiceAt(service.address());
    const QDate from(2000, 1, 1);
    const QDate to(2100, 12, 31);

    typeReportedBill(u"SB1"_s, ird);
    click("Cmdok");
    ASSERT_TRUE(billsAtTheService(service, 1));
    // "Post Pending" of the IRD list, on the company's connection as its form sends.
    EXPECT_EQ(sales::resendPending(*company, from, to, ird, &postOffWindowThread), 0);
    EXPECT_EQ(service.requests().size(), 1);
    EXPECT_EQ(service.answerDeferred(), 1);
    ASSERT_TRUE(reportEnded());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM IRD WHERE invoice_number = 'SB1' AND PostResponse = '200'"_s), 1);
    // Accepted, it is sent no more.
    EXPECT_EQ(sales::resendPending(*company, from, to, ird, &postOffWindowThread), 0);
    EXPECT_EQ(service.requests().size(), 1);
}

// A refusal lands while the next bill's remarks are typed: it is told in the window of late
// messages, which is no modal window and takes no key. Every key typed before, while and
// after it lands reaches the remarks (the offscreen platform hands every window it shows the
// keyboard, as some window managers do; the window hands it straight back), a Return meant
// for the form moves on in the form, and the refusal stays until its Ok is clicked. The
// refusal of a bill typed on a form opened since is told below it; each goes by its own Ok,
// and the second press of a double click on the first Ok lands on no message: the other one
// stays where it stood.
TEST_P(IrdReportTest, ALateRefusalLeavesTheKeysToTheNextBill)
{
    addCompany(u"seller01"_s, u"secret"_s);
    TrustTestCertificate trust;
    const std::unique_ptr<LoopbackService> service = lateService("100");
    ASSERT_TRUE(service->ready());
    const sales::IrdService ird = irdServiceAt(service->address());
    WindowMessages onTheDesk;
    ScopedMessageService installed(&onTheDesk);
    // The window of late messages while it is shown.
    const auto notice = [] {
        auto *window = topLevelWindow<LateMessagesWindow>("FrmLateMessages");
        return window && window->isVisible() ? window : nullptr;
    };

    typeReportedBill(u"SB1"_s, ird);
    click("Cmdok");
    ASSERT_TRUE(billsAtTheService(*service, 1));
    QLineEdit *remarks = box("TxtRemarks");
    remarks->setFocus();
    ASSERT_EQ(focusedName(), u"TxtRemarks"_s);

    QStringList focusedInTheNotice;
    const QMetaObject::Connection focusWatch
        = QObject::connect(qApp, &QApplication::focusChanged, [&](QWidget *, QWidget *now) {
              if (now && now->window()->objectName() == u"FrmLateMessages"_s)
                  focusedInTheNotice << now->objectName();
          });
    // The cashier types on, a key each time the event loop turns, until the refusal has come
    // and a dozen keys more: the keys go wherever the focus is then.
    const QString phrase = u"while the reply lands "_s;
    QString typed;
    QStringList typedElsewhere;
    int afterItCame = -1;
    const auto typeNextKey = [&] {
        const QString key = phrase.at(typed.size() % phrase.size());
        if (focusedName() != u"TxtRemarks"_s)
            typedElsewhere << focusedName();
        type(key);
        typed += key;
    };
    for (int i = 0; i < 3; ++i)
        typeNextKey();
    QTimer cashier;
    QObject::connect(&cashier, &QTimer::timeout, [&] {
        if (afterItCame < 0 && notice())
            afterItCame = 0;
        // Before it comes, no more than the remarks hold.
        if (afterItCame >= 12 || (afterItCame < 0 && typed.size() >= 400))
            return;
        typeNextKey();
        if (afterItCame >= 0)
            ++afterItCame;
    });
    cashier.start(10);
    EXPECT_EQ(service->answerDeferred(), 1);
    EXPECT_TRUE(waitFor(u"a dozen keys typed after the refusal came"_s, [&] { return afterItCame >= 12; }));
    cashier.stop();
    QObject::disconnect(focusWatch);
    EXPECT_EQ(remarks->text(), typed) << "every key typed reaches the remarks";
    EXPECT_TRUE(typedElsewhere.isEmpty()) << typedElsewhere.join(u", "_s).toStdString();
    EXPECT_TRUE(focusedInTheNotice.isEmpty()) << focusedInTheNotice.join(u", "_s).toStdString();
    ASSERT_NE(notice(), nullptr);
    EXPECT_TRUE(notice()->isVisible());
    EXPECT_FALSE(notice()->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(form->isActiveWindow());
    // Return moves on in the form, as it does there; the refusal stays.
    press(Qt::Key_Return);
    ASSERT_TRUE(queuedWorkRan());
    EXPECT_NE(focusedName(), u"TxtRemarks"_s);
    EXPECT_TRUE(form->isAncestorOf(QApplication::focusWidget()));
    ASSERT_NE(notice(), nullptr);
    EXPECT_EQ(notice()->texts(), QStringList { refusedMessage(u"SB1"_s) });
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM IRD WHERE invoice_number = 'SB1' AND PostResponse = '100'"_s), 1);

    typeReportedBill(u"SB2"_s, ird);
    click("Cmdok");
    ASSERT_TRUE(billsAtTheService(*service, 2));
    EXPECT_EQ(service->answerDeferred(), 1);
    ASSERT_TRUE(reportEnded());
    ASSERT_NE(notice(), nullptr);
    EXPECT_EQ(notice()->texts(), (QStringList { refusedMessage(u"SB1"_s), refusedMessage(u"SB2"_s) }));
    LateMessagesWindow *window = notice();
    // Both are read without scrolling: each stands whole in the window, as tall as its words wrap to.
    const auto readable = [window] {
        for (const QLabel *message : window->findChildren<QLabel *>(u"LblMessage"_s)) {
            if (!window->rect().contains(QRect(message->mapTo(window, QPoint()), message->size()))
                || message->height() < message->heightForWidth(message->width()))
                return false;
        }
        return true;
    };
    ASSERT_TRUE(waitFor(u"both refusals to stand whole in the window"_s, readable));

    const auto oks = [window] { return window->findChildren<QAbstractButton *>(u"Cmdok"_s); };
    const QPoint firstOk = oks().constFirst()->mapTo(window, oks().constFirst()->rect().center());
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, firstOk);
    ASSERT_TRUE(waitForValue(
        u"the first refusal to go by its Ok"_s, [window] { return window->texts(); },
        QStringList { refusedMessage(u"SB2"_s) }));
    // The second message keeps its place: no Ok is under the pointer when the second press of the
    // double click comes, and that press takes nothing.
    ASSERT_TRUE(queuedWorkRan());
    QWidget *under = window->childAt(firstOk);
    ASSERT_NE(under, nullptr);
    EXPECT_FALSE(oks().contains(under)) << "an Ok moved under the pointer";
    const QPoint local = under->mapFrom(window, firstOk);
    QMouseEvent secondPress(QEvent::MouseButtonDblClick, local, under->mapToGlobal(local), Qt::LeftButton,
                            Qt::LeftButton, {});
    QApplication::sendEvent(under, &secondPress);
    QMouseEvent release(QEvent::MouseButtonRelease, local, under->mapToGlobal(local), Qt::LeftButton, Qt::NoButton,
                        {});
    QApplication::sendEvent(under, &release);
    ASSERT_TRUE(queuedWorkRan());
    EXPECT_EQ(window->texts(), QStringList { refusedMessage(u"SB2"_s) });
    QTest::mouseClick(oks().constLast(), Qt::LeftButton);
    ASSERT_TRUE(waitFor(u"the window of late messages to go"_s, [&] { return notice() == nullptr; }));
}

// A refusal is told only when it was stored: when the record no longer reports what was
// sent by the time the refusal comes (another desk saved the bill again, or the record was
// accepted meanwhile), the refusal says nothing of the bill as it stands, and nothing is
// said.
TEST_P(IrdReportTest, ARefusalThatWasNotStoredIsNotTold)
{
    addCompany(u"seller01"_s, u"secret"_s);
    TrustTestCertificate trust;
    const std::unique_ptr<LoopbackService> service = lateService("100");
    ASSERT_TRUE(service->ready());
    const struct
    {
        const char *number;
        const char *meanwhile;
        const char *stored;
    } cases[] = {
        { "SB1", "UPDATE IRD SET buyer_name = 'Another Party' WHERE invoice_number = ?", nullptr },
        { "SB2", "UPDATE IRD SET PostResponse = '200' WHERE invoice_number = ?", "200" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.meanwhile);
        const QString number = QString::fromLatin1(c.number);
        typeReportedBill(number, irdServiceAt(service->address()));
        const qsizetype asked = service->requests().size();
        click("Cmdok");
        ASSERT_TRUE(billsAtTheService(*service, asked + 1));
        company->execute(QString::fromLatin1(c.meanwhile), { number });
        const qsizetype before = messages.shownTexts().size();
        EXPECT_EQ(service->answerDeferred(), 1);
        ASSERT_TRUE(reportEnded());
        ASSERT_TRUE(queuedWorkRan());
        EXPECT_EQ(messages.shownTexts().size(), before);
        const QVariant stored = company->scalar(u"SELECT PostResponse FROM IRD WHERE invoice_number = ?"_s, { number });
        EXPECT_EQ(stored.isNull() ? u"(none)"_s : stored.toString(),
                  c.stored ? QString::fromLatin1(c.stored) : u"(none)"_s);
    }
}

VANTREL_ON_BOTH_ENGINES(IrdReportTest);

} // namespace
} // namespace vantrel::test
