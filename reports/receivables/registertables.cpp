#include "reports/receivables/registertables.h"

using namespace Qt::StringLiterals;

namespace vantrel::reports {

namespace registertables {

RegisterTables documentTables(const QString &kind, bool sales)
{
    const QString side = sales ? u"Sales"_s : u"Purchase"_s;
    const QString prefix = sales ? u"ST"_s : u"PT"_s;
    RegisterTables t;
    t.master = side + kind + u"Master"_s;
    t.detail = side + kind + u"Details"_s;
    t.term = side + kind + u"Term"_s;
    t.billingTerm = side + u"BillingTerm"_s;
    t.termType = prefix + u"Type"_s;
    t.termSign = prefix + u"Sign"_s;
    t.termCode = prefix + u"Code"_s;
    t.termDesc = prefix + u"Desc"_s;
    t.batches = kind != u"Order"_s;
    return t;
}

RegisterTables outstandingTables(const QString &kind, bool sales)
{
    const QString side = sales ? u"Sales"_s : u"Purchase"_s;
    RegisterTables t = documentTables(kind, sales);
    if (kind == u"Order"_s) {
        t.challanMaster = side + u"ChallanMaster"_s;
        t.challanDetail = side + u"ChallanDetails"_s;
    }
    t.invoiceMaster = side + u"InvoiceMaster"_s;
    t.invoiceDetail = side + u"InvoiceDetails"_s;
    return t;
}

// The notes and the cash and bank vouchers: a header and its lines.
RegisterTables voucherTables(const QString &master, const QString &detail)
{
    RegisterTables t;
    t.master = master;
    t.detail = detail;
    return t;
}

QList<RegisterVariant> makeVariants()
{
    QList<RegisterVariant> variants;
    static const std::pair<const char16_t *, const char16_t *> kinds[] = {
        { u"Order", u"Order" },
        { u"Challan", u"Challan" },
        { u"Invoice", u"Invoice" },
        { u"Return", u"Return" },
        { u"Expiry/Breakage Return", u"ExpReturn" },
    };
    for (bool sales : { true, false })
        for (const auto &[name, table] : kinds)
            variants.append({ (sales ? u"Sales "_s : u"Purchase "_s) + QString::fromUtf16(name),
                              RegisterGroup::Documents, sales,
                              documentTables(QString::fromUtf16(table), sales) });
    variants.append({ u"Debit Note"_s, RegisterGroup::Notes, false,
                      voucherTables(u"DebitNoteMaster"_s, u"DebitNoteDetails"_s) });
    variants.append({ u"Credit Note"_s, RegisterGroup::Notes, true,
                      voucherTables(u"CreditNoteMaster"_s, u"CreditNoteDetails"_s) });
    for (const QString &openFor :
         { u"Customer Wise Receipt/Payment"_s, u"Vendor Wise Receipt/Payment"_s, u"Receipt/Payment"_s })
        variants.append({ openFor, RegisterGroup::ReceiptsPayments,
                          openFor != u"Vendor Wise Receipt/Payment"_s,
                          voucherTables(u"CashBankMaster"_s, u"CashBankDetails"_s) });
    variants.append({ u"Outstanding Sales Order"_s, RegisterGroup::Outstanding, true,
                      outstandingTables(u"Order"_s, true) });
    variants.append({ u"Outstanding Sales Challan"_s, RegisterGroup::Outstanding, true,
                      outstandingTables(u"Challan"_s, true) });
    variants.append({ u"Outstanding Purchase Order"_s, RegisterGroup::Outstanding, false,
                      outstandingTables(u"Order"_s, false) });
    variants.append({ u"Outstanding Purchase Challan"_s, RegisterGroup::Outstanding, false,
                      outstandingTables(u"Challan"_s, false) });
    return variants;
}

} // namespace registertables

const QList<RegisterVariant> &registerVariants()
{
    using namespace registertables;
    static const QList<RegisterVariant> variants = makeVariants();
    return variants;
}

const RegisterVariant *registerVariant(const QString &openFor)
{
    for (const RegisterVariant &variant : registerVariants())
        if (variant.openFor == openFor)
            return &variant;
    return nullptr;
}

} // namespace vantrel::reports
