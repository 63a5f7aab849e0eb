#pragma once

#include "core/entry/saveoutcome.h"
#include "platform/db/decimal.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>

namespace vantrel::db {
class Connection;
}

// What is still out of the documents that returns are made against: a material issue, a
// finished goods receipt, a sales or purchase invoice. A return names the documents it
// gives back in its reference (RefInvNo: their numbers joined by ","); its lines name no
// line of them. What a return gives back of a product is taken from the documents it
// names in the order it names them, each giving what it still has out of that product;
// the stored returns are taken in the order of their date and number.
namespace vantrel {

// Product code -> quantity.
using ProductQuantities = QMap<QString, Quantity>;

// A kind of document returns are made against, and the kinds of return that name it.
struct ReturnedKind
{
    QString title; // "Material Issue"
    QString master; // its master: VNo
    QString details; // its lines: VNo, PCode, Qty
    struct Return
    {
        QString source; // "MR"
        QString title; // "Material Issue Return"
        QString master; // VNo, VDate, RefInvNo
        QString details;
    };
    QList<Return> returns;
};

// The kind of Source `source` ("MI", "SB") as the catalogue describes it, with the returns
// that take its documents back (returnsOf); none for a kind nothing takes back.
std::optional<ReturnedKind> returnedKindOf(QStringView source);

// A document about to be saved, whose stored rows (if any) stand for nothing: a return
// of one of the kind's return kinds, or a document of the kind itself. Document numbers
// match as the database matches them: two are one exactly when the engine compares them as
// one (its fold of their letters, masters::comparedExpression).
struct PendingDocument
{
    QString source; // the kind's Source ("MR"), or empty for a document of the returned kind
    // The stored document the save replaces (changed) or deletes, as it was loaded; empty for
    // a new one, whatever number its box shows: a new return leaves out no stored return.
    QString vno;
    QStringList refs; // a return: the numbers it names
    ProductQuantities lines; // as it will be saved
};

// The numbers a reference names: split at ",", trimmed, empty ones left out.
QStringList referencedNumbers(const QString &refList);

// Still out of each of `numbers` that exists, by product, under the numbers as given: what
// it holds less what the stored returns naming it gave back, the return `except` (Source,
// number: the return being changed, as it was loaded) left out; an empty `exceptVno` leaves
// out none. Throws db::Error.
QMap<QString, ProductQuantities> StillOut(db::Connection &company, const ReturnedKind &kind,
                                          const QStringList &numbers, const QString &exceptSource,
                                          const QString &exceptVno);

// Holds the locks of the documents `numbers` of the kind until the unit of work ends, so
// that two desks saving returns of one document, or a return and the document, wait for
// each other. Only inside a transaction.
void LockReturnedDocuments(db::Connection &company, const ReturnedKind &kind, QStringList numbers);

// A return giving back more than is still out of the documents it names (when one of them
// exists): the message naming them and what is still out of the first product beyond it;
// nothing when it fits. Product names as the company shows them.
std::optional<QString> ReturnBeyondOut(db::Connection &company, const ReturnedKind &kind,
                                       const PendingDocument &ret, bool productsByShortName,
                                       const QString &quantityFormat);

// The first stored return naming document `vno` of the kind ("Material Issue Return 3"),
// or nothing.
std::optional<QString> ReturnNaming(db::Connection &company, const ReturnedKind &kind, const QString &vno);

// A document of the kind saved with `doc.lines`: the first stored return naming it that
// would then give back more than it had out ("Material Issue Return 3"), or nothing.
std::optional<QString> ReturnLeftBeyond(db::Connection &company, const ReturnedKind &kind,
                                        const PendingDocument &doc);

// The ties the save of `doc` is held to: a return (`doc.source` set), made or changed,
// gives back no more than is still out of the documents it names (ReturnBeyondOut, the
// lines refused); a document of the kind (`doc.source` empty), changed or `deleting`, is
// neither deleted while a return names it (ReturnNaming) nor changed so that one gives
// back more than it had out (ReturnLeftBeyond), refused in TaggedDocumentMessage's words
// naming the return. With `locking` (inside the save's unit of work) the documents
// concerned are held first (LockReturnedDocuments). Throws db::Error.
std::optional<Refusal> RefusedByReturnTies(db::Connection &company, const ReturnedKind &kind,
                                           const PendingDocument &doc, bool deleting, bool locking,
                                           bool productsByShortName, const QString &quantityFormat);

// What a return's fill proposes of a line of `qty` of a document it names, `has` being what
// is still out of the line's product on that document, lessened by what the line takes:
// the line's quantity, or less when only part of it is still out; nothing for a line with
// nothing left out. Pure.
std::optional<Quantity> TakeStillOut(Quantity &has, Quantity qty);

// Takes `returned` from what `out` still holds of `refs`, in their order; what does not fit
// is given back. Pure.
ProductQuantities TakeReturned(QMap<QString, ProductQuantities> &out, const QStringList &refs,
                               const ProductQuantities &returned);

} // namespace vantrel
