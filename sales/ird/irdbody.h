#pragma once

#include "core/catalogue/irdreplies.h"
#include "platform/db/decimal.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QVariant>

// What goes to the tax authority's billing service and what comes back, without a
// database or a network: the request body of a bill or a return, the path it is posted
// to, and the reply read as a status.
namespace vantrel::sales {

// The two kinds of document the service takes, by their Source codes.
inline const QString IrdBill = QStringLiteral("SB");
inline const QString IrdReturn = QStringLiteral("SR");

// One record of the queue table IRD as it is sent. Text columns that are Null are empty.
struct IrdRecord
{
    int id = 0;
    QString source;
    QString sellerPan;
    QString buyerPan;
    QString fiscalYear;
    QString buyerName;
    // A bill's number and Miti ("2080.09.05").
    QString invoiceNumber;
    QString invoiceDate;
    // A return's reference, number, Miti and reason.
    QString refInvoiceNumber;
    QString creditNoteNumber;
    QString creditNoteDate;
    QString reasonForReturn;
    Amount totalSales;
    Amount taxableSalesVat;
    Amount vat;
    Amount excisableAmount;
    Amount excise;
    Amount taxableSalesHst;
    Amount hst;
    Amount amountForEsf;
    Amount esf;
    Amount exportSales;
    Amount taxExemptedSales;

    bool operator==(const IrdRecord &) const = default;
};

// The company's log-in to the service.
struct IrdCredentials
{
    QString userName;
    QString password;
};

// "/api/bill" for a bill, "/api/billreturn" for a return; empty for any other Source.
QString irdServicePath(const QString &source);

// The JSON body of `record`, one line with the service's keys in the service's order
// and its separators (a blank after a few of the commas, nowhere else). Every value but
// "isrealtime" is a string: texts escaped as JSON requires, amounts as their plain
// decimal text ("1017", "117.5"). On a return an empty buyer PAN is null, which that
// path requires. "datetimeclient" is `clientTime` as "yyyy-MM-ddTHH:mm:ss". A record
// of any other Source gives the empty text.
QString irdRequestBody(const IrdRecord &record, const IrdCredentials &credentials, bool realTime,
                       const QDateTime &clientTime);

// `text` as a JSON string: between double quotes, with the quote, the backslash and the
// control characters escaped; everything else as it stands.
QString jsonString(const QString &text);

// The reading of a stored reply, kept where the numbering of new bills reads it too.
using vantrel::irdAccepted;
using vantrel::irdHeld;
using vantrel::irdReplyCode;
using vantrel::irdUnanswered;

// The reply in words, as the list of the queue shows it: "Pending" when never answered,
// "Post" when accepted, "Fail : " with the meaning of the service's code otherwise (the
// code 101 means one thing for a bill and another for a return), or with the reply
// itself when it carries no known code.
QString irdStatusText(const QVariant &postResponse, const QString &source);

} // namespace vantrel::sales
