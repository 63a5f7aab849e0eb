/*
 * Builds the list of trading kinds from the catalogue and answers lookups in it. Each trading row
 * goes through base, which copies what the catalogue knows, and then behave, which adds the kind's
 * own rules; behave reads the source and title, so base must come first. The finished list lives
 * as long as the program, so the pointers and references the finders return stay valid. Messages,
 * party categories and grid headings are worked out from the kind's fields on request.
 */
#include "sales/documents/tradingkind.h"

#include "core/catalogue/kinds.h"

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace vantrel::trading {

namespace {

constexpr QLatin1String L(const char *text)
{
    // The view keeps the pointer and copies nothing, so the text must outlive the kinds, as a
    // literal does.
    return QLatin1String(text);
}

// What every kind takes from its row of the catalogue: its names, its part in the
// cycle, its postings and queue, and its cycle's billing terms.
TradingKind base(const DocumentKind &row)
{
    TradingKind k;
    k.source = row.source;
    // toLatin1 yields a temporary and the field is a view that owns no text, so the name goes
    // through lastingName instead of being stored directly.
    k.prefix = lastingName(row.stem().toLatin1());
    k.title = row.title;
    k.form = row.form;
    k.sales = row.sales();
    // The row must have a role, as it is dereferenced here without a test.
    k.role = *row.role;
    k.termCode = lastingName(row.termColumn("Code"_L1).toLatin1());
    k.termSign = lastingName(row.termColumn("Sign"_L1).toLatin1());
    k.termMaster = lastingName(row.termMaster().toLatin1());
    // The cycle's invoice stands for all its documents: an order or return in the sales cycle also
    // gets "SB".
    k.termEngineKind = cycleKind(row.cycle, Role::Invoice)->source;
    // An order or challan taken up by a later document may no longer change.
    if (k.role == Role::Order || k.role == Role::Challan)
        k.tagKind = row.title;
    k.ledgerPosting = row.ledgerPosting;
    k.stockPosting = row.stock != StockMovement::None;
    k.irdQueue = row.irdQueue;
    k.productListRate = k.sales ? L("Sales") : L("Purchase");
    return k;
}

// What is the kind's own: the checks at entry and save, where its batches come from,
// how its terms are written, and what follows its save.
void behave(TradingKind &k)
{
    // A source that matches no branch keeps the struct's defaults; SO and PO do so, with no batch
    // and no stock check.
    const auto is = [&](const char *source) { return k.source == QLatin1String(source); };
    if (is("SC")) {
        k.stockCheck = true;
        k.batch = BatchDirection::FromStock;
        k.printDesign = k.title;
    } else if (is("SB")) {
        k.adjustSide = L("Cr");
        k.creditCheck = true;
        k.stockCheck = true;
        k.batch = BatchDirection::FromStock;
        k.localShare = true;
        k.groupTotals = true;
        k.printDesign = k.title;
        k.tenderAfterSave = true;
    } else if (is("SR")) {
        k.adjustSide = L("Dr");
        k.batch = BatchDirection::AsReceived;
        // Among the kinds that write 'PB' rows, just the sales returns SR and SE leave LocalRate
        // unrounded.
        k.apportionedRateFormatted = false;
        k.printDesign = k.title;
    } else if (is("SE")) {
        k.batch = BatchDirection::AsReceived;
        k.apportionedRateFormatted = false;
    } else if (is("PC")) {
        k.batch = BatchDirection::AsReceived;
    } else if (is("PB")) {
        k.adjustSide = L("Dr");
        k.batch = BatchDirection::AsReceived;
        k.printDesign = k.title;
    } else if (is("PR")) {
        k.adjustSide = L("Cr");
        k.stockCheck = true;
        k.batch = BatchDirection::FromStock;
        k.writesApportioned = false;
        // What goes back is picked by what it is, not by what it costs.
        k.productListRate = {};
    } else if (is("PE")) {
        // Batches come from stock as for PR, but stockCheck stays off here.
        k.batch = BatchDirection::FromStock;
        k.writesApportioned = false;
    }
}

QList<TradingKind> makeKinds()
{
    QList<TradingKind> kinds;
    for (const DocumentKind &row : documentKinds()) {
        if (!row.isTrading())
            continue;
        TradingKind k = base(row);
        behave(k);
        kinds << k;
    }
    return kinds;
}

} // namespace

QString TradingKind::blankMessage() const
{
    return QString(title) + u" Details Cannot Left Blank."_s;
}

QString TradingKind::notExistsMessage() const
{
    return QString(title) + u" Number Not Exists."_s;
}

QString TradingKind::duplicateMessage() const
{
    return QString(title) + u" Number Cannot be Duplicate."_s;
}

QString TradingKind::copyNotFoundMessage() const
{
    return u"Selected "_s + QString(title) + u" not found."_s;
}

QStringList TradingKind::partyCategories() const
{
    // partyListQuery binds these texts as they stand, so they must match the stored Catagory
    // values. The first alone depends on the cycle.
    return { sales ? u"Customer"_s : u"Vendor"_s, u"Customer/Vendor"_s, u"Cash Book"_s, u"Bank Book"_s };
}

QStringList TradingKind::gridColumns() const
{
    // These twelve headings take columns 0 to 11, and "Unit" occurs twice, so a heading does not
    // identify a column. The optional groups follow in a fixed order: the batch number falls at
    // column 12 for a return, 14 for a challan and 16 for an invoice.
    QStringList columns { u"S.No"_s,      u"Particulars"_s, u"Godown"_s, u"Unit"_s,    u"Alt Qty"_s, u"Unit"_s,
                          u"Qty"_s,       u"Rate"_s,        u"Basic Amt"_s, u"Term"_s, u"Net Amt"_s,
                          u"Narration"_s };
    if (hasOrderLineRefs())
        columns << u"Order No"_s << u"Order Sno"_s;
    if (hasChallanLineRefs())
        columns << u"Challan No"_s << u"Challan Sno"_s;
    if (!hasBatch())
        return columns;
    // The branches differ in wording, not in position: each adds three batch columns and four user
    // fields, so an invoice ends with 23 columns.
    if (role == Role::Invoice) {
        if (sales)
            columns << u"Batch No"_s << u"Expiry Date"_s << u"Mfg Date"_s;
        else
            columns << u"Batch"_s << u"Exp Date"_s << u"Mfg Date"_s;
        columns << u"Udf1"_s << u"Udf2"_s << u"Udf3"_s << u"Udf4"_s;
    } else {
        columns << u"Batch No"_s << u"Expiry Date"_s << u"Mfg Date"_s << u"UDF1"_s << u"UDF2"_s << u"UDF3"_s
                << u"UDF4"_s;
    }
    return columns;
}

const QList<TradingKind> &tradingKinds()
{
    // Built on the first call and shared by later ones; nothing may be added afterwards, as
    // callers hold addresses into the list.
    static const QList<TradingKind> kinds = makeKinds();
    return kinds;
}

const TradingKind *findTradingKind(QStringView source)
{
    for (const TradingKind &kind : tradingKinds()) {
        // The match is exact and minds case: "sb" finds nothing.
        if (source == kind.source)
            return &kind;
    }
    return nullptr;
}

const TradingKind &tradingKind(QStringView source)
{
    const TradingKind *kind = findTradingKind(source);
    // An unknown code throws here; callers with unchecked text can use findTradingKind and test
    // for nullptr.
    if (!kind)
        throw std::invalid_argument("not a trading document kind");
    return *kind;
}

const TradingKind &orderKindOf(const TradingKind &kind)
{
    // Only the cycle decides, so PR gives PO, and an order gives its own kind.
    return tradingKind(kind.sales ? u"SO" : u"PO");
}

const TradingKind &challanKindOf(const TradingKind &kind)
{
    return tradingKind(kind.sales ? u"SC" : u"PC");
}

const TradingKind &invoiceKindOf(const TradingKind &kind)
{
    return tradingKind(kind.sales ? u"SB" : u"PB");
}

} // namespace vantrel::trading
