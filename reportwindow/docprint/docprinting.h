#pragma once

#include "core/entry/messages.h"
#include "platform/db/connection.h"
#include "reportwindow/docprint/binder.h"
#include "reportwindow/docprint/rawlayouts.h"

#include <QtCore/QByteArray>
#include <QtCore/QDate>
#include <QtCore/QString>
#include <optional>

// Printing one saved document as the print dialog asks: the document is read and its design
// bound (or its text layout built) before anything is sent anywhere, so that a document that
// is not there, a design that cannot be read or a database that fails stops the print with a
// message and leaves the print count alone. The count is raised only once the output took
// the document.
namespace vantrel::docprint {

// What the print dialog hands over.
struct PrintRequest
{
    QString openFor; // "SB"
    QString design; // the design name chosen
    QString fromNo; // the document printed
    QString toNo; // not used: one document prints
    int copies = 1; // not used either
    bool print = true; // false: preview
};

// What a print needs besides the request: where the designs lie and the values it shows.
struct PrintContext
{
    QString designsFolder;
    PrintValues values;
    RawValues raw;
};

// A print made ready for its output.
struct PreparedPrint
{
    enum class Kind {
        Refused, // nothing to print: `message` says why
        Page, // a page design, bound
        Raw, // a text layout's bytes
    };
    Kind kind = Kind::Refused;
    QString message;
    MessageKind messageKind = MessageKind::Information;
    std::optional<BoundDesign> bound;
    QByteArray raw;
    // The print count raised once the output took the document: the table and the number.
    QString countTable;
    QString countNumber;
};

// Reads and binds the document of `request`. Never throws: faults come back refused.
PreparedPrint preparePrint(db::Connection &company, const PrintRequest &request, const PrintContext &context);

// The sales invoice journal of the days `from` to `to`; `fromText` and `toText`, the dates as
// typed, show on it.
PreparedPrint prepareSalesInvoiceJournal(db::Connection &company, const QDate &from, const QDate &to,
                                         const QString &fromText, const QString &toText,
                                         const PrintContext &context);

// Raises the print count of a printed sales invoice or return by one (Null counting as 0).
// Throws db::Error.
void raisePrintCount(db::Connection &company, const PreparedPrint &printed);

} // namespace vantrel::docprint
