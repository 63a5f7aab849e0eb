/*
 * Holds two fixed tables of rows, one of master kinds and one of document kinds, and answers
 * questions about them. The small builders in the unnamed namespace turn string literals into
 * rows, and each table is built on the first call for it and only read afterwards. The find
 * functions walk a table from the top and hand out pointers into it, which stay good because the
 * tables do not change once built. Column widths are not in the rows: they are looked up in the
 * company layout by the table and column names a row holds.
 */
#include "core/kinds.h"

#include "core/schema/tables.h"

#include <stdexcept>

namespace vantrel {

namespace {

using L = QLatin1String;
using pick::ThirdColumn;
using pick::VoucherList;

// For kinds whose records forms look up, but whose short name is not numbered and whose
// description is not renamed, such as Unit.
constexpr MasterUses Named = MasterUse::Lookup;
// Keyed by a short name that is numbered when left empty, and renamed by description.
constexpr MasterUses Coded = MasterUse::Lookup | MasterUse::NumberedShortName | MasterUse::Renamed;

// Keeps only pointers to the texts, since QLatin1String copies nothing: pass string literals, or
// the row outlives its names.
MasterKind master(const char *table, const char *code, const char *description, const char *shortName,
                  const char *what, MasterUses uses, std::optional<pick::Master> picker = std::nullopt,
                  MasterListing listing = MasterListing::Own)
{
    // Filled by position, so this order must follow the fields of MasterKind. The first five are
    // all QLatin1String, so two swapped names would still compile.
    return { L(table), L(code), L(description), L(shortName), L(what), uses, picker, listing };
}

// Starts the kinds that have a document list: numbering is on, voucherList stays unset, and a
// caller changes the result where its kind differs.
DocumentKind document(const char *source, const char *table, const char *title, ThirdColumn third,
                      const char *heading)
{
    DocumentKind kind;
    kind.source = L(source);
    kind.table = L(table);
    kind.title = L(title);
    kind.numbered = true;
    kind.documentList = true;
    kind.third = third;
    kind.thirdHeading = L(heading);
    return kind;
}

DocumentKind trading(const char *source, const char *table, const char *title, const char *copyMode)
{
    DocumentKind kind = document(source, table, title, ThirdColumn::Party, "Party Description");
    kind.copyMode = L(copyMode);
    return kind;
}

DocumentKind voucher(const char *source, const char *table, const char *title, VoucherList list,
                     ThirdColumn third = ThirdColumn::None, const char *heading = "")
{
    DocumentKind kind;
    kind.source = L(source);
    kind.table = L(table);
    kind.title = L(title);
    // An empty source turns numbering off: "JV" is numbered, the budget's "" is not. The first
    // character is read, so source must not be null.
    kind.numbered = *source != '\0';
    kind.third = third;
    kind.thirdHeading = L(heading);
    kind.voucherList = list;
    return kind;
}

// Takes the kind by value and returns the changed copy, so it can wrap a builder call inside the
// list. Without a title, copyTitle stays empty and copyCaption() makes the caption from the kind's
// own title.
DocumentKind copiedAs(DocumentKind kind, const char *mode, const char *title = "")
{
    kind.copyMode = L(mode);
    kind.copyTitle = L(title);
    return kind;
}

} // namespace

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
    // Class, BillOfMaterial and Product name no picker, so theirs stays nullopt and their listing
    // falls back to Own.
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

const MasterKind *findMasterKind(QAnyStringView table)
{
    // The first match wins, so a second row for a table would never be found. Case is ignored:
    // "costcenter" finds CostCenter.
    for (const MasterKind &kind : masterKinds()) {
        if (QAnyStringView::compare(table, kind.table, Qt::CaseInsensitive) == 0)
            return &kind;
    }
    return nullptr;
}

const MasterKind &masterKind(QAnyStringView table)
{
    const MasterKind *kind = findMasterKind(table);
    // A table without a row is a mistake in the program, so this throws with the table's name
    // instead of giving callers a null to check.
    if (!kind)
        throw std::logic_error("no master kind of table " + table.toString().toStdString());
    return *kind;
}

QString DocumentKind::listName() const
{
    return listTitle.isEmpty() ? QString(title) : QString(listTitle);
}

QString DocumentKind::copyCaption() const
{
    // Sales Invoice gives "Copy Sales Invoice", while the cash bank row gives its own "Copy Cash
    // Bank Book". Budget Entry would give "Copy Budget Entry" though it has no copy mode, so test
    // copyMode, not this caption, to learn whether a kind is copied.
    return copyTitle.isEmpty() ? QStringLiteral("Copy ") + title : QString(copyTitle);
}

const QList<DocumentKind> &documentKinds()
{
    // A lambda run once, so that kinds needing a field the builders do not set can be changed as
    // locals before the list becomes const.
    static const QList<DocumentKind> kinds = [] {
        DocumentKind stockOpening
            = document("OB", "StockOpeningMaster", "Stock Opening Balance", ThirdColumn::Remarks,
                       // The opening stock shows its remarks under the party's heading.
                       "Party Description");
        // document() has switched numbering on; the opening stock keeps its document list but not
        // the numbering.
        stockOpening.numbered = false;
        DocumentKind finishedGoods = document("FI", "FinishedGoodsRecMaster", "Finished Goods",
                                              ThirdColumn::CostCentre, "Cost Center");
        finishedGoods.listTitle = L("Finished Goods Receive");
        DocumentKind cashBank
            = copiedAs(voucher("CB", "CashBankMaster", "Cash/Bank Voucher", VoucherList::CashBankVoucher,
                               ThirdColumn::Party, "Cash/Bank Book"),
                       "CashBookCopy", "Copy Cash Bank Book");
        // Made from the title, the message would carry its slash: "Cash/Bank Voucher Not Exists."
        cashBank.emptyMessage = L("Cash Bank Voucher Not Exists.");
        DocumentKind budget = voucher("", "BudgetMaster", "Budget Entry", VoucherList::BudgetEntry);
        budget.emptyMessage = L("Budget Entry Voucher Not Exists.");
        return QList<DocumentKind> {
            cashBank,
            copiedAs(voucher("JV", "JournalMaster", "Journal Voucher", VoucherList::JournalVoucher),
                     "JournalCopy"),
            copiedAs(voucher("DN", "DebitNoteMaster", "Debit Note", VoucherList::DebitNote,
                             ThirdColumn::Party, "Party Description"),
                     "DebitNoteCopy"),
            copiedAs(voucher("CN", "CreditNoteMaster", "Credit Note", VoucherList::CreditNote,
                             ThirdColumn::Party, "Party Description"),
                     "CreditNoteCopy"),
            trading("PO", "PurchaseOrderMaster", "Purchase Order", "PurchaseOrderCopy"),
            trading("PC", "PurchaseChallanMaster", "Purchase Challan", "PurchaseChallanCopy"),
            trading("PB", "PurchaseInvoiceMaster", "Purchase Invoice", "PurchaseInvoiceCopy"),
            trading("PR", "PurchaseReturnMaster", "Purchase Return", "PurchaseReturnCopy"),
            trading("PE", "PurchaseExpReturnMaster", "Purchase Expiry/Breakage Return",
                    "PurchaseExpReturnCopy"),
            trading("SO", "SalesOrderMaster", "Sales Order", "SalesOrderCopy"),
            trading("SC", "SalesChallanMaster", "Sales Challan", "SalesChallanCopy"),
            trading("SB", "SalesInvoiceMaster", "Sales Invoice", "SalesInvoiceCopy"),
            trading("SR", "SalesReturnMaster", "Sales Return", "SalesReturnCopy"),
            trading("SE", "SalesExpReturnMaster", "Sales Expiry/Breakage Return", "SalesExpReturnCopy"),
            stockOpening,
            document("SA", "StockAdjMaster", "Stock Adjustment", ThirdColumn::AdjustType, "Adjust Type"),
            document("GT", "GodownTransferMaster", "Godown Transfer", ThirdColumn::ReferenceNo,
                     "Reference No"),
            document("BOM", "BillOfMaterial", "Bill Of Material", ThirdColumn::ProductName, "Product"),
            document("MI", "MaterialIssueMaster", "Material Issue", ThirdColumn::BomMemo, "BOM Memo"),
            document("MR", "MaterialIssueReturnMaster", "Material Issue Return", ThirdColumn::CostCentre,
                     "Cost Center"),
            finishedGoods,
            document("FR", "FinishedGoodsReturnMaster", "Finished Goods Return", ThirdColumn::CostCentre,
                     "Cost Center"),
            budget,
            voucher("", "OpeningMaster", "Opening Balance", VoucherList::OpeningBalance),
        };
    }();
    return kinds;
}

const DocumentKind *findDocumentKind(QStringView source)
{
    // Budget Entry and Opening Balance have an empty source; without this test an empty text would
    // return Budget Entry, the first of them.
    if (source.isEmpty())
        return nullptr;
    for (const DocumentKind &kind : documentKinds()) {
        // Unlike table names, codes are compared with case: "SB" finds Sales Invoice, "sb" finds
        // nothing.
        if (source == kind.source)
            return &kind;
    }
    return nullptr;
}

int columnWidth(const QString &table, const QString &column)
{
    // Static, so the whole layout is made once and not again for each width asked.
    static const QList<tables::Table> layout = tables::companyTables();
    const tables::Table *described = tables::find(layout, table);
    if (!described)
        return 0;
    // Returns the length as the layout holds it, so a misspelt column and one whose length is 0
    // look the same to the caller.
    for (const auto &c : described->columns) {
        if (column.compare(c.name, Qt::CaseInsensitive) == 0)
            return c.type.length;
    }
    return 0;
}

} // namespace vantrel
