#include "core/catalogue/catalogue.h"

#include "core/catalogue/kinds.h"

#include <QtCore/QMutex>
#include <algorithm>
#include <deque>
#include <limits>

namespace vantrel {

namespace {

using L = QLatin1String;
using pick::ThirdColumn;
using pick::VoucherList;

constexpr MasterUses Named = MasterUse::Lookup;
// Keyed by a short name that is numbered when left empty, and renamed by description.
constexpr MasterUses Coded = MasterUse::Lookup | MasterUse::NumberedShortName | MasterUse::Renamed;

MasterKind master(const char *table, const char *code, const char *description, const char *shortName,
                  const char *what, MasterUses uses, std::optional<pick::Master> picker = std::nullopt,
                  MasterListing listing = MasterListing::Own)
{
    return { L(table), L(code), L(description), L(shortName), L(what), uses, picker, listing };
}

// A stock or production document, in the documents list with its third column.
DocumentKind document(const char *source, const char *table, const char *lines, const char *title,
                      StockMovement stock, ThirdColumn third, const char *heading)
{
    DocumentKind kind;
    kind.source = L(source);
    kind.table = L(table);
    kind.lines = L(lines);
    kind.title = L(title);
    kind.family = DocumentFamily::Stock;
    kind.stock = stock;
    kind.numbered = true;
    kind.documentList = true;
    kind.third = third;
    kind.thirdHeading = L(heading);
    return kind;
}

// A sales or purchase document of `stem` ("SalesInvoice"). What it posts follows from
// its part in the cycle: orders post nothing, challans move stock, the bills and returns
// also post to the ledger; goods come in on purchases and on sales returns.
DocumentKind trading(const char *source, const char *stem, const char *title, Cycle cycle, DocumentRole role)
{
    DocumentKind kind;
    kind.source = L(source);
    kind.title = L(title);
    kind.family = DocumentFamily::Trading;
    kind.cycle = cycle;
    kind.role = role;
    kind.numbered = true;
    kind.documentList = true;
    kind.third = ThirdColumn::Party;
    kind.thirdHeading = L("Party Description");
    const QByteArray s(stem);
    kind.table = lastingName(s + "Master");
    kind.lines = lastingName(s + "Details");
    kind.copyMode = lastingName(s + "Copy");
    if (role != DocumentRole::Order) {
        const bool comesIn = (cycle == Cycle::Purchase) != kind.isReturn();
        kind.stock = comesIn ? StockMovement::In : StockMovement::Out;
    }
    kind.ledgerPosting = role == DocumentRole::Invoice || kind.isReturn();
    return kind;
}

DocumentKind voucher(const char *source, const char *table, const char *lines, const char *title,
                     VoucherList list, ThirdColumn third = ThirdColumn::None, const char *heading = "")
{
    DocumentKind kind;
    kind.source = L(source);
    kind.table = L(table);
    kind.lines = L(lines);
    kind.title = L(title);
    kind.numbered = *source != '\0';
    kind.third = third;
    kind.thirdHeading = L(heading);
    kind.voucherList = list;
    kind.ledgerPosting = true;
    return kind;
}

DocumentKind copiedAs(DocumentKind kind, const char *mode, const char *title = "")
{
    kind.copyMode = L(mode);
    kind.copyTitle = L(title);
    return kind;
}

DocumentKind queued(DocumentKind kind)
{
    kind.irdQueue = true;
    return kind;
}

DocumentKind printedAs(DocumentKind kind, const char *views)
{
    kind.printViews = L(views);
    return kind;
}

DocumentKind inModulesAs(DocumentKind kind, const char *title)
{
    kind.moduleTitle = L(title);
    return kind;
}

} // namespace

QLatin1String lastingName(const QByteArray &text)
{
    // Each name is kept unchanged until the program ends, so the text it holds stays put.
    static QMutex guard;
    static std::deque<QByteArray> names;
    const QMutexLocker lock(&guard);
    names.push_back(text);
    return QLatin1String(names.back());
}

int MasterKind::descriptionWidth() const
{
    return columnWidth(table, description);
}

int MasterKind::shortNameWidth() const
{
    return shortName.isEmpty() ? 0 : columnWidth(table, shortName);
}

const QList<MasterKind> &masterKinds()
{
    using pick::Master;
    static const QList<MasterKind> kinds {
        master("AccountGroup", "GrpCode", "GrpDesc", "GrpShortName", "Account Group", Coded,
               Master::AccountGroup, MasterListing::ByDescription),
        master("AccountSubGroup", "SGrpCode", "SGrpDesc", "SGrpShortName", "Account Sub Group", Coded,
               Master::AccountSubGroup, MasterListing::ByDescription),
        master("Area", "AreaCode", "AreaDesc", "AreaShortName", "Area", Coded, Master::Area,
               MasterListing::ByDescription),
        master("Agent", "AgentCode", "AgentDesc", "AgentShortName", "Agent", Coded, Master::Agent,
               MasterListing::ByDescription),
        master("CostCenter", "CCCode", "CCDesc", "CCShortName", "Cost Center", Coded, Master::CostCenter,
               MasterListing::ByDescription),
        master("Godown", "GodownCode", "GodownDesc", "GodownShortName", "Godown", Coded, Master::Godown,
               MasterListing::ByDescription),
        master("ProductGroup", "GrpCode", "GrpDesc", "GrpShortName", "Product Group", Coded,
               Master::ProductGroup, MasterListing::ByDescription),
        master("ProductSubGroup", "SGrpCode", "SGrpDesc", "SGrpShortName", "Product Sub Group", Coded,
               Master::ProductSubGroup, MasterListing::ByDescription),
        master("Unit", "UnitCode", "UnitDesc", "UnitShortName", "Unit", Named, Master::Unit,
               MasterListing::ByCode),
        master("Currency", "CurrCode", "CurrDesc", "CurrShortName", "Currency", Named, Master::Currency,
               MasterListing::ByCode),
        master("Class", "ClassCode", "ClassDesc", "ClassShortName", "Class", Named),
        master("SalesBillingTerm", "STCode", "STDesc", "", "Sales Billing Term", Named,
               Master::SalesBillingTerm),
        master("PurchaseBillingTerm", "PTCode", "PTDesc", "", "Purchase Billing Term", Named,
               Master::PurchaseBillingTerm),
        master("BillOfMaterial", "VNo", "BomDesc", "", "Bill Of Material", Named),
        master("GeneralLedger", "GlCode", "GlDesc", "GlShortName", "General Ledger", Coded, Master::Ledger),
        master("SubLedger", "SlCode", "SlDesc", "SlShortName", "Sub Ledger", Coded, Master::SubLedger),
        master("Product", "PCode", "PDesc", "PShortName", "Product", Coded),
        // A narration is its own key.
        master("NarrationMaster", "NarrDesc", "NarrDesc", "", "Narration", MasterUse::Renamed,
               Master::Narration),
        master("Documentnumbering", "DocCode", "DocDesc", "", "Document Numbering", MasterUse::SerialCode,
               Master::DocumentNumbering),
    };
    return kinds;
}

QString DocumentKind::listName() const
{
    return listTitle.isEmpty() ? QString(title) : QString(listTitle);
}

QLatin1String DocumentKind::moduleName() const
{
    return !moduleTitle.isEmpty() ? moduleTitle : !listTitle.isEmpty() ? listTitle : title;
}

QString DocumentKind::copyCaption() const
{
    return copyTitle.isEmpty() ? QStringLiteral("Copy ") + title : QString(copyTitle);
}

QString DocumentKind::postingSource() const
{
    return postedAs.isEmpty() ? QString(source) : QString(postedAs);
}

QString DocumentKind::stem() const
{
    const QLatin1String master("Master");
    return table.endsWith(master) ? QString(table.chopped(master.size())) : QString(table);
}

QString DocumentKind::termMaster() const
{
    return sales() ? QStringLiteral("SalesBillingTerm") : QStringLiteral("PurchaseBillingTerm");
}

QString DocumentKind::termColumn(QLatin1String what) const
{
    return (sales() ? QStringLiteral("ST") : QStringLiteral("PT")) + what;
}

const QList<DocumentKind> &documentKinds()
{
    using enum DocumentRole;
    static const QList<DocumentKind> kinds = [] {
        DocumentKind stockOpening = document("OB", "StockOpeningMaster", "StockOpeningDetails",
                                             "Stock Opening Balance", StockMovement::In, ThirdColumn::Remarks,
                                             // The opening stock shows its remarks under the party's heading.
                                             "Party Description");
        stockOpening.numbered = false;
        DocumentKind finishedGoods
            = document("FI", "FinishedGoodsRecMaster", "FinishedGoodsRecDetails", "Finished Goods",
                       StockMovement::In, ThirdColumn::CostCentre, "Cost Center");
        finishedGoods.listTitle = L("Finished Goods Receive");
        DocumentKind billOfMaterial = document("BOM", "BillOfMaterial", "BillOfDetails", "Bill Of Material",
                                               StockMovement::None, ThirdColumn::ProductName, "Product");
        DocumentKind cashBank
            = copiedAs(voucher("CB", "CashBankMaster", "CashBankDetails", "Cash/Bank Voucher",
                               VoucherList::CashBankVoucher, ThirdColumn::Party, "Cash/Bank Book"),
                       "CashBookCopy", "Copy Cash Bank Book");
        cashBank.emptyMessage = L("Cash Bank Voucher Not Exists.");
        DocumentKind budget
            = voucher("", "BudgetMaster", "BudgetDetails", "Budget Entry", VoucherList::BudgetEntry);
        budget.emptyMessage = L("Budget Entry Voucher Not Exists.");
        budget.ledgerPosting = false;
        DocumentKind opening
            = voucher("", "OpeningMaster", "OpeningDetails", "Opening Balance", VoucherList::OpeningBalance);
        opening.postedAs = L("OB");
        const Cycle S = Cycle::Sales;
        const Cycle P = Cycle::Purchase;
        return QList<DocumentKind> {
            cashBank,
            opening,
            copiedAs(voucher("JV", "JournalMaster", "JournalDetails", "Journal Voucher",
                             VoucherList::JournalVoucher),
                     "JournalCopy"),
            copiedAs(voucher("DN", "DebitNoteMaster", "DebitNoteDetails", "Debit Note",
                             VoucherList::DebitNote, ThirdColumn::Party, "Party Description"),
                     "DebitNoteCopy"),
            copiedAs(voucher("CN", "CreditNoteMaster", "CreditNoteDetails", "Credit Note",
                             VoucherList::CreditNote, ThirdColumn::Party, "Party Description"),
                     "CreditNoteCopy"),
            trading("PO", "PurchaseOrder", "Purchase Order", P, Order),
            printedAs(trading("PC", "PurchaseChallan", "Purchase Challan", P, Challan), "PurchaseChallan"),
            printedAs(trading("PB", "PurchaseInvoice", "Purchase Invoice", P, Invoice), "PurchaseBill"),
            trading("PR", "PurchaseReturn", "Purchase Return", P, Return),
            inModulesAs(trading("PE", "PurchaseExpReturn", "Purchase Expiry/Breakage Return", P, ExpReturn),
                        "Purchase Exp/Breakage Return"),
            trading("SO", "SalesOrder", "Sales Order", S, Order),
            printedAs(trading("SC", "SalesChallan", "Sales Challan", S, Challan), "SalesChallan"),
            queued(printedAs(trading("SB", "SalesInvoice", "Sales Invoice", S, Invoice), "SalesBill")),
            queued(printedAs(trading("SR", "SalesReturn", "Sales Return", S, Return), "SalesReturn")),
            inModulesAs(trading("SE", "SalesExpReturn", "Sales Expiry/Breakage Return", S, ExpReturn),
                        "Sales Exp/Breakage Return"),
            stockOpening,
            document("SA", "StockAdjMaster", "StockAdjDetails", "Stock Adjustment",
                     StockMovement::ByAdjustType, ThirdColumn::AdjustType, "Adjust Type"),
            document("GT", "GodownTransferMaster", "GodownTransferDetails", "Godown Transfer",
                     StockMovement::Transfer, ThirdColumn::ReferenceNo, "Reference No"),
            billOfMaterial,
            document("MI", "MaterialIssueMaster", "MaterialIssueDetails", "Material Issue",
                     StockMovement::Out, ThirdColumn::BomMemo, "BOM Memo"),
            inModulesAs(document("MR", "MaterialIssueReturnMaster", "MaterialIssueReturnDetails",
                                 "Material Issue Return", StockMovement::In, ThirdColumn::CostCentre,
                                 "Cost Center"),
                        "Material Return"),
            finishedGoods,
            document("FR", "FinishedGoodsReturnMaster", "FinishedGoodsReturnDetails", "Finished Goods Return",
                     StockMovement::Out, ThirdColumn::CostCentre, "Cost Center"),
            budget,
        };
    }();
    return kinds;
}

QStringList postingSources(const std::function<bool(const DocumentKind &)> &posts, const QList<Cycle> &order)
{
    QStringList sources;
    for (Cycle cycle : order) {
        for (const DocumentKind &kind : documentKinds()) {
            if (kind.cycle == cycle && posts(kind))
                sources.append(kind.postingSource());
        }
    }
    return sources;
}

QList<const DocumentKind *> cycleKinds(Cycle cycle)
{
    QList<const DocumentKind *> kinds;
    for (const DocumentKind &kind : documentKinds()) {
        if (kind.isTrading() && kind.cycle == cycle)
            kinds.append(&kind);
    }
    return kinds;
}

const DocumentKind *cycleKind(Cycle cycle, DocumentRole role)
{
    for (const DocumentKind *kind : cycleKinds(cycle)) {
        if (kind->role == role)
            return kind;
    }
    return nullptr;
}

const QList<const DocumentKind *> &moduleKinds()
{
    static const QList<const DocumentKind *> kinds = [] {
        QList<const DocumentKind *> numbered;
        for (const DocumentKind &kind : documentKinds()) {
            if (kind.numbered)
                numbered.append(&kind);
        }
        // A kind without a voucher list sorts after every voucher, in its catalogue place.
        const auto place = [](const DocumentKind *kind) {
            return kind->voucherList ? int(*kind->voucherList) : std::numeric_limits<int>::max();
        };
        std::stable_sort(numbered.begin(), numbered.end(),
                         [&](const DocumentKind *a, const DocumentKind *b) { return place(a) < place(b); });
        return numbered;
    }();
    return kinds;
}

} // namespace vantrel
