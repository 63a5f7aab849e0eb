#pragma once

#include "sales/ird/irdqueue.h"

#include <QtCore/QString>

namespace vantrel {

// A post to the tax authority as the forms make it: on a thread of its own, while the
// window waits with the wait cursor, repainting but taking no input, until the reply comes
// or the post's own time-out ends it. Throws PostError as the post does.
QString postOffWindowThread(const sales::IrdSending &sending);

// Sends the queue record `id` of a document whose save has just committed (real time):
// made ready and its reply stored on the window's thread, posted off it. Gives the text of
// the failure when the record could not be sent (it then stays pending for the list's
// "Post Pending"), and the empty text otherwise. A reply of the service, whatever it says,
// is stored and is no failure.
QString sendAfterSave(db::Connection &company, int id, const sales::IrdService &service = sales::irdService());

// The message of a document saved but not reported: `document` names it ("Sales Invoice
// SB-12"), `reason` is the failure's text.
QString notReportedMessage(const QString &document, const QString &reason);

} // namespace vantrel
