#pragma once

#include "sales/ird/irdqueue.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <map>
#include <memory>

namespace vantrel {

// A post to the tax authority as the forms make it: on a thread of its own, while the
// window waits with the wait cursor, repainting but taking no input, until the reply comes
// or the post's own time-out ends it. Throws PostError as the post does.
QString postOffWindowThread(const sales::IrdSending &sending);

// The reports to the tax authority of documents just saved. Each record is made ready on
// the window's thread and posted on a thread of its own, so the form is ready for the next
// document at once; the reply is stored on the window's thread, through a connection of
// the report's own to the company, when it comes, whether or not the form that saved is
// still open. A post that fails leaves the record pending (for the list's "Post Pending")
// and says so; a reply that is no acceptance is stored and said in the list's words; both
// are late messages (showLateMessage), which leave the keyboard to the next bill. A
// record another sending has under way (the list's resend) is left to it. A post given up
// waiting for the service's answer, or when the program ends, leaves its record sent with no
// answer (sales::StoreIrdNoAnswer), still pending for the list. One per program.
class IrdReporter : public QObject
{
    Q_OBJECT
public:
    static IrdReporter &instance();
    ~IrdReporter() override;

    // Reports the queue record `id` of `document` ("Sales Invoice SB-12"), whose save has
    // just committed on `company`. A record that cannot be made ready is told at once.
    void report(db::Connection &company, int id, const QString &document,
                const sales::IrdService &service = sales::irdService());
    // "Reporting Sales Invoice SB-12 to the IRD..." while reports are under way; empty
    // when none is.
    QString statusText() const;
    bool busy() const { return !m_sends.empty(); }
    // Gives up every post under way and waits for their threads; their records are kept as
    // sent with no answer, and nothing is said. Runs when the program ends.
    void abandonAll();

Q_SIGNALS:
    void statusChanged();

private:
    struct Send;
    explicit IrdReporter(QObject *parent);
    void finish(quint64 key);

    std::map<quint64, std::unique_ptr<Send>> m_sends;
    quint64 m_lastKey = 0;
};

// The message of a document saved but not reported: `document` names it ("Sales Invoice
// SB-12"), `reason` is the failure's text.
QString notReportedMessage(const QString &document, const QString &reason);
// The message of a document saved and reported that the service did not accept: `status`
// is its reply as the IRD list words it ("Fail : 100 API credentials do not match").
QString notAcceptedMessage(const QString &document, const QString &status);

} // namespace vantrel
