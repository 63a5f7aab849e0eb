#pragma once

#include <QtCore/QString>
#include <QtCore/QVariant>

// What a record of the tax authority's queue (IRD) says of its sendings, as its columns keep
// it: the service's last reply (PostResponse, Null when none was stored) and the day of the
// last sending (datetimeClient, Null while it was never sent). Read by the queue and its
// list, the renumbering and the numbering of new bills alike.
namespace vantrel {

// The service's code of a document it accepted, and of a bill it already holds.
inline const QString IrdAcceptedCode = QStringLiteral("200");
inline const QString IrdBillExistsCode = QStringLiteral("101");

// The status code a reply carries. The service answers either with the bare code (200,
// possibly quoted or followed by a line end) or with an object whose "message" is the
// code ({"message":"104"}). Anything else gives the empty text.
QString irdReplyCode(const QString &reply);

// Whether a stored reply (PostResponse, Null when never answered) says the service
// accepted the document.
bool irdAccepted(const QVariant &postResponse);

// Whether a record was sent and its request got no answer: the day of its sending is kept
// (`sentOn`, datetimeClient) and no reply is (`postResponse` Null). The service may have
// taken it all the same. Readers that know only the reply read such a record as pending.
bool irdUnanswered(const QVariant &postResponse, const QVariant &sentOn);

// Whether the service may hold the document under the record's number: it accepted it, or
// its request went out and got no answer.
bool irdHeld(const QVariant &postResponse, const QVariant &sentOn);

} // namespace vantrel
