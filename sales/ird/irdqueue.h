#pragma once

#include "core/net/postjson.h"
#include "platform/db/rows.h"
#include "sales/ird/irdbody.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <chrono>
#include <functional>
#include <stdexcept>

namespace vantrel::db {
class Connection;
}

// The link to the Inland Revenue Department's billing service. Every sales invoice and
// sales return is recorded in the queue table IRD, one record per Source and number,
// with its totals by tax; the record is posted to the service as the document is saved,
// and the service's reply is stored on it as received. A company without the service's
// user name and password sends nothing: its records stay pending until "Post Pending"
// of the queue's list sends them.
//
// A record follows its document until the service accepts it: each sending first takes
// the document's saved figures again, so an edited bill is sent as it now stands, and a
// document that no longer exists is never sent. Once accepted, a record is not sent
// again, and a save that would change what the service holds is refused.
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
// has no record yet, then sends its record at once (real time). Called by the saves of
// the invoice and the return in every mode, after the document's tables and postings are
// written (or deleted), inside the save's transaction on `company`. Any other Source does
// nothing. An empty number records every document of the kind not yet queued and sends
// nothing.
//
// Throws db::Error for a refused statement, PostError when the service cannot be reached
// and IrdError as said above; the save then rolls everything back. A reply of the
// service, whatever it says, is stored and is no error.
void QueueIrdDocument(db::Connection &company, const QString &source, const QString &number,
                      const IrdService &service = irdService());

// Posts the record `id` of the queue to the service and stores the reply, the day and
// `realTime` (true from a save, false from the list's resend) on it. Nothing happens
// without the company's credentials, without such a record, or when its document no
// longer exists. Runs inside the caller's transaction when there is one. Throws as
// QueueIrdDocument does.
void SendIrdDocument(db::Connection &company, int id, bool realTime,
                     const IrdService &service = irdService());

} // namespace vantrel::sales
