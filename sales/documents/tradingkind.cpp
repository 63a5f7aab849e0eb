#include "sales/documents/tradingkind.h"

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace vantrel::trading {

namespace {

constexpr QLatin1String L(const char *text)
{
    return QLatin1String(text);
}

TradingKind base(const char *source, const char *prefix, const char *title, const char *form, bool sales,
                 Role role)
{
    TradingKind k;
    k.source = L(source);
    k.prefix = L(prefix);
    k.title = L(title);
    k.form = L(form);
    k.sales = sales;
    k.role = role;
    k.termCode = sales ? L("STCode") : L("PTCode");
    k.termSign = sales ? L("STSign") : L("PTSign");
    k.termMaster = sales ? L("SalesBillingTerm") : L("PurchaseBillingTerm");
    k.termEngineKind = sales ? L("SB") : L("PB");
    return k;
}

QList<TradingKind> makeKinds()
{
    QList<TradingKind> kinds;

    TradingKind so = base("SO", "SalesOrder", "Sales Order", "FrmSalesOrder", true, Role::Order);
    so.tagKind = L("Sales Order");
    kinds << so;

    TradingKind sc = base("SC", "SalesChallan", "Sales Challan", "FrmSalesChallan", true, Role::Challan);
    sc.tagKind = L("Sales Challan");
    sc.stockCheck = true;
    sc.batch = BatchDirection::FromStock;
    sc.stockPosting = true;
    sc.printDesign = L("Sales Challan");
    kinds << sc;

    TradingKind sb = base("SB", "SalesInvoice", "Sales Invoice", "FrmSalesInvoice", true, Role::Invoice);
    sb.adjustSide = L("Cr");
    sb.creditCheck = true;
    sb.stockCheck = true;
    sb.batch = BatchDirection::FromStock;
    sb.localShare = true;
    sb.groupTotals = true;
    sb.ledgerPosting = sb.stockPosting = sb.irdQueue = true;
    sb.printDesign = L("Sales Invoice");
    sb.tenderAfterSave = true;
    kinds << sb;

    TradingKind sr = base("SR", "SalesReturn", "Sales Return", "FrmSalesReturn", true, Role::Return);
    sr.adjustSide = L("Dr");
    sr.batch = BatchDirection::AsReceived;
    sr.apportionedRateFormatted = false;
    sr.ledgerPosting = sr.stockPosting = sr.irdQueue = true;
    sr.printDesign = L("Sales Return");
    kinds << sr;

    TradingKind se = base("SE", "SalesExpReturn", "Sales Expiry/Breakage Return", "FrmSalesExpReturn", true,
                          Role::ExpReturn);
    se.batch = BatchDirection::AsReceived;
    se.apportionedRateFormatted = false;
    se.ledgerPosting = se.stockPosting = true;
    kinds << se;

    TradingKind po = base("PO", "PurchaseOrder", "Purchase Order", "FrmPurchaseOrder", false, Role::Order);
    po.tagKind = L("Purchase Order");
    kinds << po;

    TradingKind pc = base("PC", "PurchaseChallan", "Purchase Challan", "FrmPurchaseChallan", false, Role::Challan);
    pc.tagKind = L("Purchase Challan");
    pc.batch = BatchDirection::AsReceived;
    pc.stockPosting = true;
    kinds << pc;

    TradingKind pb = base("PB", "PurchaseInvoice", "Purchase Invoice", "FrmPurchaseInvoice", false, Role::Invoice);
    pb.adjustSide = L("Dr");
    pb.batch = BatchDirection::AsReceived;
    pb.ledgerPosting = pb.stockPosting = true;
    pb.printDesign = L("Purchase Invoice");
    kinds << pb;

    TradingKind pr = base("PR", "PurchaseReturn", "Purchase Return", "FrmPurchaseReturn", false, Role::Return);
    pr.adjustSide = L("Cr");
    pr.stockCheck = true;
    pr.batch = BatchDirection::FromStock;
    pr.writesApportioned = false;
    pr.ledgerPosting = pr.stockPosting = true;
    kinds << pr;

    TradingKind pe = base("PE", "PurchaseExpReturn", "Purchase Expiry/Breakage Return", "FrmPurchaseExpReturn", false,
                          Role::ExpReturn);
    pe.batch = BatchDirection::FromStock;
    pe.writesApportioned = false;
    pe.ledgerPosting = pe.stockPosting = true;
    kinds << pe;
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
    return { sales ? u"Customer"_s : u"Vendor"_s, u"Customer/Vendor"_s, u"Cash Book"_s, u"Bank Book"_s };
}

QStringList TradingKind::gridColumns() const
{
    QStringList columns { u"S.No"_s,      u"Particulars"_s, u"Godown"_s, u"Unit"_s,    u"Alt Qty"_s, u"Unit"_s,
                          u"Qty"_s,       u"Rate"_s,        u"Basic Amt"_s, u"Term"_s, u"Net Amt"_s,
                          u"Narration"_s };
    if (hasOrderLineRefs())
        columns << u"Order No"_s << u"Order Sno"_s;
    if (hasChallanLineRefs())
        columns << u"Challan No"_s << u"Challan Sno"_s;
    if (!hasBatch())
        return columns;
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
    static const QList<TradingKind> kinds = makeKinds();
    return kinds;
}

const TradingKind *findTradingKind(QStringView source)
{
    for (const TradingKind &kind : tradingKinds()) {
        if (source == kind.source)
            return &kind;
    }
    return nullptr;
}

const TradingKind &tradingKind(QStringView source)
{
    const TradingKind *kind = findTradingKind(source);
    if (!kind)
        throw std::invalid_argument("not a trading document kind");
    return *kind;
}

const TradingKind &orderKindOf(const TradingKind &kind)
{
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
