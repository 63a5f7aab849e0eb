#pragma once

#include "sales/ird/irdqueue.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QVariant>

namespace vantrel::db {
class Connection;
}

// The queue of the tax authority's billing service as its list shows it, and the
// sending again of what the service has not accepted.
namespace vantrel::sales {

// Whether a record was ever sent (whatever the service answered).
enum class IrdSentFilter { All, Sent, NeverSent };
enum class IrdKindFilter { All, Bills, Returns };

struct IrdListEntry
{
    IrdRecord record;
    // Null until the record is first sent.
    QVariant isRealTime;
    QDate postDate;
    // The service's last reply; Null when never answered.
    QVariant postResponse;
};

// The records of documents dated `from` to `to` (both included), by document date.
QList<IrdListEntry> irdList(db::Connection &company, const QDate &from, const QDate &to,
                            IrdSentFilter sent = IrdSentFilter::All, IrdKindFilter kind = IrdKindFilter::All);

// Sends again, not in real time, every record of documents dated `from` to `to` that the
// service has not accepted, never-answered ones included, bills and returns in the order
// of their Miti, each with its reply read again just before it is sent: a record being
// sent meanwhile (after a save, or from another desk's list) or accepted since is passed
// over. Stops at the first post that fails by throwing its error; the records sent before
// it keep their replies. Gives the number of records handed to the sender.
// `post` makes each post (the forms post off the window's thread).
int resendPending(db::Connection &company, const QDate &from, const QDate &to,
                  const IrdService &service = irdService(), const IrdPoster &post = postIrdSending);

} // namespace vantrel::sales
