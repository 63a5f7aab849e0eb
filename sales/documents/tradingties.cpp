#include "core/catalogue/lookups.h"
#include "sales/documents/tradingstore.h"

// Returns and the invoices they name.

using namespace Qt::StringLiterals;

namespace vantrel::trading {

ReturnedKind returnedInvoices(const TradingKind &kind)
{
    return *returnedKindOf(QString(invoiceKindOf(kind).source));
}

// A return gives back of each product no more than is still out of the invoices it names;
// an invoice a return names is not deleted, nor changed so that a return gives back more
// than it had.
std::optional<Refusal> refusedByReturnTies(db::Connection &company, const TradingKind &kind, const TradingDocument &doc,
                                           SaveMode mode, const QString &number, const EntrySettings &settings,
                                           bool locking)
{
    const bool returning = kind.hasRefInvoice();
    if (!returning && (kind.role != Role::Invoice || mode == SaveMode::New))
        return std::nullopt;
    if (returning && mode == SaveMode::Delete)
        return std::nullopt;
    // A new return leaves out no stored return, whatever number its box shows.
    PendingDocument pending { returning ? QString(kind.source) : QString(), mode == SaveMode::New ? QString() : number,
                              returning ? referencedNumbers(doc.header.refInvNo) : QStringList(), {} };
    if (mode != SaveMode::Delete) {
        for (const TradingLine &line : doc.lines) {
            if (!line.isLine())
                continue;
            // A product no record has is left to the save, which refuses it.
            const QString code = LookupFieldValue(company, line.product, u"Product"_s, u"PCode"_s, u"PDesc"_s,
                                                  u"PShortName"_s, settings.names.productsByShortName);
            if (!code.isEmpty())
                pending.lines[code] += line.qty;
        }
    }
    return RefusedByReturnTies(company, returnedInvoices(kind), pending, mode == SaveMode::Delete, locking,
                               settings.names.productsByShortName, settings.formats.quantity);
}

} // namespace vantrel::trading
