#pragma once

#include "core/net/postjson.h"
#include "platform/db/connection.h"
#include "platform/db/rows.h"
#include "sales/ird/irdbody.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

// The link to the Inland Revenue Department's billing service. Every sales invoice and
// sales return is recorded in the queue table IRD, one record per Source and number,
// with its totals by tax; the record is posted to the service once the save has
// committed, and the service's reply is stored on it as received. A company without the service's
// user name and password sends nothing: its records stay pending until "Post Pending"
// of the queue's list sends them.
//
// A record follows its document until the service accepts it: each sending first takes
// the document's saved figures again, so an edited bill is sent as it now stands, and a
// document that no longer exists is never sent. Once accepted, a record is not sent
// again, and a save that would change what the service holds is refused.
//
// A sending whose request went out and got no answer (the post gave up waiting) may have
// been taken all the same: the record is kept as sent with no answer (its day of sending
// written, its reply left Null, so that readers knowing only the reply still read it as
// pending). Until a sending settles it, a save that would change or delete its document and
// a renumbering that would move it are refused, and its number is never proposed for a new
// bill; a bill's resend answered "already exists" (101) is taken as accepted.
namespace vantrel::sales {

// Where and how the service is reached.
struct IrdService
{
    // Scheme and host ("https://cbapi.ird.gov.np"); the paths are appended to it.
    QString address;
    std::chrono::milliseconds timeout = postJsonTimeout;
    // The desk's present time; the request carries it and the record keeps its day.
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
};

// The service as the installation's local settings file names it (IrdServiceAddress),
// its default when no local settings file is open.
IrdService irdService();

// A refusal of the link itself: a service address that is not https, or a save that
// would change or delete a document the service has accepted.
class IrdError : public std::runtime_error
{
public:
    explicit IrdError(const QString &text);
    const QString &text() const { return m_text; }

private:
    QString m_text;
};

// The columns of IRD that make an IrdRecord, for a statement's select list, and the
// record read from a row that holds them.
QString irdRecordColumns();
IrdRecord irdRecordFromRow(const db::Rows::Row &row);

// Records the sales invoice ("SB") or sales return ("SR") `number` in the queue when it
// has no record yet, and brings a record the service has not accepted up to the
// document's saved figures. Sends nothing: the saves of the invoice and the return call it
// in every mode, after the document's tables and postings are written (or deleted), inside
// their transaction, and send the record after the commit. Gives the record's Id when it
// is due to be sent (the company holds the service's log-in, the service has not accepted
// it, its document exists); none otherwise, and for any other Source. An empty number
// records every document of the kind not yet queued and gives none.
//
// Throws db::Error for a refused statement and IrdError for a save that would change a
// document the service has accepted; the save then rolls everything back.
std::optional<int> RecordIrdDocument(db::Connection &company, const QString &source, const QString &number);

// One sending of a record, made ready from the queue: where it goes and what it says. The
// post itself touches no database, so it may run on a thread of its own.
struct IrdSending
{
    int id = 0;
    bool realTime = false;
    QString url;
    QString body;
    QDateTime sentAt;
    IrdRecord record; // the figures sent
    std::chrono::milliseconds timeout = postJsonTimeout;
};

// Posts a sending and gives the service's reply; throws PostError when none comes.
QString postIrdSending(const IrdSending &sending);
// How a sending is posted: postIrdSending on the calling thread, or the forms' post off
// the window's thread.
using IrdPoster = std::function<QString(const IrdSending &)>;

// A record taken for one sending, from before its reply is read until the service's reply
// is stored on it: a record is posted by one sending at a time. None while another sending
// of it is under way, on this desk or, on PostgreSQL, on any other; the server frees a
// hold when its session ends however it ends, so a desk killed mid-post strands nothing.
// Held on `company` and let go when destroyed, before the connection closes.
using IrdHold = std::unique_ptr<db::Connection::KeyHold>;
IrdHold HoldIrdRecord(db::Connection &company, int id);

// The holds of a unit of work that changes what records of the queue say (a renumbering
// moving their numbers), so that no sending has one of them under way meanwhile: a reply to
// what was sent would no longer match the record, which would then be sent again. Each of
// `ids`, records the caller read as neither accepted nor sent with no answer, is held
// (HoldIrdRecord) and then read again, since a sending may have ended meanwhile. While the
// company holds no log-in for the service nothing can be sent, and nothing is held: the
// company's rows are locked to the end of the unit, so that no log-in comes meanwhile, and
// each record is read again all the same. Called inside the unit of work; the holds must be
// let go after it has ended (a hold let go inside a failed unit would stay on PostgreSQL).
// `busy` is the first record that may not move, and `why`: being sent, accepted or sent with
// no answer; then nothing is held.
struct IrdHolds
{
    enum class Why { Sending, Accepted, Unanswered };
    std::vector<IrdHold> held;
    std::optional<int> busy;
    Why why = Why::Sending;
};
IrdHolds HoldIrdRecords(db::Connection &company, const QList<int> &ids);

// The two halves of a sending around its post, for a post made meanwhile elsewhere (off
// the window's thread), each called holding the record (HoldIrdRecord): the record `id`
// made ready to be sent, from its document's saved figures and its reply as they stand
// now (none when nothing is to be sent: no credentials, no such record, the service has
// accepted it, its document deleted; a record of no known kind gets its empty reply
// stored at once); and the service's reply stored on it, with the day and `realTime`,
// unless the record has come to report other figures since it was sent (edited on
// another desk, whose save sends it again) or the service has accepted it meanwhile: an
// accepted record keeps its "200" whatever a later reply says. StoreIrdReply gives the
// reply as it stored it, none when it stored none: a bill's record sent before with no
// answer that is now answered "already exists" is stored as accepted ("200"). StoreIrdNoAnswer
// keeps the record as sent with no answer (the day and `realTime` written, the reply Null)
// after a post that went out and was given up waiting, unless the service has accepted it
// meanwhile. None may be called inside a transaction (IrdError). Throw db::Error, and
// IrdError for a service address that is not https.
std::optional<IrdSending> PrepareIrdSending(db::Connection &company, int id, bool realTime,
                                            const IrdService &service = irdService());
std::optional<QString> StoreIrdReply(db::Connection &company, const IrdSending &sending,
                                     const QString &reply);
bool StoreIrdNoAnswer(db::Connection &company, const IrdSending &sending);

// Posts the record `id` of the queue to the service and stores the reply, the day and
// `realTime` (true after a save, false from the list's resend) on it, holding the record
// meanwhile. Nothing happens without the company's credentials, without such a record, or
// when its document no longer exists, or once the service has accepted it. Gives false,
// having sent nothing, when another sending of the record is under way; true otherwise. The
// post is never made inside a database transaction: called in one, it sends nothing and
// throws IrdError. Throws db::Error, PostError when the service cannot be reached (a post
// given up waiting leaves the record sent with no answer: StoreIrdNoAnswer), and IrdError
// for a service address that is not https.
bool SendIrdDocument(db::Connection &company, int id, bool realTime, const IrdService &service = irdService(),
                     const IrdPoster &post = postIrdSending);

// RecordIrdDocument, then, outside any transaction, SendIrdDocument of the record when it
// is due (real time).
void QueueIrdDocument(db::Connection &company, const QString &source, const QString &number,
                      const IrdService &service = irdService());

} // namespace vantrel::sales
