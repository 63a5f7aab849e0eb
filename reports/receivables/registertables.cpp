#include "reports/receivables/registertables.h"

#include "core/catalogue/kinds.h"

using namespace Qt::StringLiterals;

namespace vantrel::reports {

namespace registertables {

RegisterTables documentTables(const DocumentKind &kind)
{
    RegisterTables t;
    t.master = kind.table;
    t.detail = kind.lines;
    t.term = kind.terms();
    t.billingTerm = kind.termMaster();
    t.termType = kind.termColumn("Type"_L1);
    t.termSign = kind.termColumn("Sign"_L1);
    t.termCode = kind.termColumn("Code"_L1);
    t.termDesc = kind.termColumn("Desc"_L1);
    t.batches = kind.role != DocumentRole::Order;
    return t;
}

// An order's or a challan's register of what is still to be taken over: the challans take
// over an order's lines, the invoices both.
RegisterTables outstandingTables(Cycle cycle, DocumentRole role)
{
    RegisterTables t = documentTables(*cycleKind(cycle, role));
    if (role == DocumentRole::Order) {
        const DocumentKind &challan = *cycleKind(cycle, DocumentRole::Challan);
        t.challanMaster = challan.table;
        t.challanDetail = challan.lines;
    }
    const DocumentKind &invoice = *cycleKind(cycle, DocumentRole::Invoice);
    t.invoiceMaster = invoice.table;
    t.invoiceDetail = invoice.lines;
    return t;
}

// The notes and the cash and bank vouchers: a header and its lines.
RegisterTables voucherTables(const char16_t *source)
{
    const DocumentKind &kind = *findDocumentKind(source);
    RegisterTables t;
    t.master = kind.table;
    t.detail = kind.lines;
    return t;
}

QList<RegisterVariant> makeVariants()
{
    QList<RegisterVariant> variants;
    // A register for every sales and purchase kind, under its title.
    for (Cycle cycle : { Cycle::Sales, Cycle::Purchase }) {
        for (const DocumentKind *kind : cycleKinds(cycle))
            variants.append(
                { QString(kind->title), RegisterGroup::Documents, kind->sales(), documentTables(*kind) });
    }
    for (const char16_t *note : { u"DN", u"CN" }) {
        const DocumentKind &kind = *findDocumentKind(note);
        // A debit note is the vendors' register, a credit note the customers'.
        variants.append(
            { QString(kind.title), RegisterGroup::Notes, !kind.debitsParty, voucherTables(note) });
    }
    for (const QString &openFor :
         { u"Customer Wise Receipt/Payment"_s, u"Vendor Wise Receipt/Payment"_s, u"Receipt/Payment"_s })
        variants.append({ openFor, RegisterGroup::ReceiptsPayments,
                          openFor != u"Vendor Wise Receipt/Payment"_s, voucherTables(u"CB") });
    for (Cycle cycle : { Cycle::Sales, Cycle::Purchase }) {
        for (DocumentRole role : { DocumentRole::Order, DocumentRole::Challan }) {
            const DocumentKind &kind = *cycleKind(cycle, role);
            variants.append({ u"Outstanding "_s + kind.title, RegisterGroup::Outstanding, kind.sales(),
                              outstandingTables(cycle, role) });
        }
    }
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
