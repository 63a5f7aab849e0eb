/*
 * Describes the masters and the documents in two constant lists, masterKinds() and
 * documentKinds(), and answers questions about them. The small functions at the top each take a
 * kind by value, set some fields and hand it back, so a list entry is a nest of calls read from
 * the inside out. Both lists are built on first use and stay until the program ends, and
 * returnsOf, cycleKinds, cycleKind and moduleKinds return pointers into documentKinds(). Names are
 * held as QLatin1String, which owns no text, so they must come from string literals or from
 * lastingName. The order of the documents is part of the data, since the queries keep it.
 */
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

// For masters that other forms look up but do not open for a new record, as the two billing terms
// and the bill of material here.
constexpr MasterUses Named = MasterUse::Lookup;
// Named by the fields of other forms, which open its form for a new record.
constexpr MasterUses Typed = MasterUse::Lookup | MasterUse::NewFromField;
// Keyed by a short name that is numbered when left empty, renamed by description, and
// opened for a new record from the fields that name it.
constexpr MasterUses Coded
    = MasterUse::Lookup | MasterUse::NumberedShortName | MasterUse::Renamed | MasterUse::NewFromField;

MasterKind master(const char *table, const char *code, const char *description, const char *shortName,
                  const char *what, MasterUses uses, std::optional<pick::Master> picker = std::nullopt,
                  MasterListing listing = MasterListing::Own)
{
    // L only wraps the pointer, so the arguments must outlive the list, as string literals do.
    // Form, form title and menu are not set here; keptIn adds them.
    return { L(table), L(code), L(description), L(shortName), L(what), uses, picker, listing };
}

// The menu entry of a master's form, in `parent` after the item `after`.
MasterMenu entry(const char *parent, const char *after, const char *name, int index, const char *caption,
                 bool trapped = true)
{
    // The index tells apart entries that share a name: "MnuAcMaster" occurs with 0, 1, 3 and 4.
    // Entries given -1 have a name that no other entry here uses.
    return { L(parent), L(after), L(name), index, L(caption), trapped };
}

// A master kept by the master entry form `form`, opened from `menu`.
MasterKind keptIn(MasterKind kind, const char *form, MasterMenu menu, const char *title = "")
{
    // `kind` is this function's own copy, so the changes reach the list only through the returned
    // value. The same holds for the other functions here that take a kind and return it.
    kind.form = L(form);
    kind.formTitle = L(title);
    kind.menu = menu;
    return kind;
}

// A stock or production document, in the documents list with its third column.
DocumentKind document(const char *source, const char *table, const char *lines, const char *title,
                      StockMovement stock, ThirdColumn third, const char *heading)
{
    // The stock movement is passed in, not worked out from a cycle and role as trading() does, and
    // the cycle and role stay as a new DocumentKind has them. A caller may still change what is
    // set here, as the stock opening does with `numbered`.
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
    // The names are joined at run time and would die with their temporaries, so each goes through
    // lastingName before a QLatin1String refers to it. "SalesInvoice" gives SalesInvoiceMaster,
    // SalesInvoiceDetails, SalesInvoiceCopy and FrmSalesInvoice, so a stem must match the real
    // names of the tables and the form.
    const QByteArray s(stem);
    kind.table = lastingName(s + "Master");
    kind.lines = lastingName(s + "Details");
    kind.copyMode = lastingName(s + "Copy");
    kind.form = lastingName("Frm" + s);
    if (role != DocumentRole::Order) {
        // A return reverses the direction of its cycle. Purchase invoice: true != false, in.
        // Purchase return: true != true, out. Sales invoice: false != false, out. Sales return:
        // false != true, in. The role has to be set before isReturn() is asked.
        const bool comesIn = (cycle == Cycle::Purchase) != kind.isReturn();
        kind.stock = comesIn ? StockMovement::In : StockMovement::Out;
    }
    kind.ledgerPosting = role == DocumentRole::Invoice || kind.isReturn();
    return kind;
}

DocumentKind voucher(const char *source, const char *table, const char *lines, const char *title,
                     VoucherList list, VoucherLines shape, ThirdColumn third = ThirdColumn::None,
                     const char *heading = "")
{
    DocumentKind kind;
    kind.voucherLines = shape;
    kind.source = L(source);
    kind.table = L(table);
    kind.lines = L(lines);
    kind.title = L(title);
    // A voucher given an empty source counts as not numbered, which keeps the budget and the
    // opening balance out of moduleKinds().
    kind.numbered = *source != '\0';
    kind.third = third;
    kind.thirdHeading = L(heading);
    kind.voucherList = list;
    // Holds for every voucher unless the caller clears it afterwards, as the budget does.
    kind.ledgerPosting = true;
    return kind;
}

DocumentKind copiedAs(DocumentKind kind, const char *mode, const char *title = "")
{
    // With no title the field stays empty, and copyCaption() then builds the caption from the
    // document's own title.
    kind.copyMode = L(mode);
    kind.copyTitle = L(title);
    return kind;
}

// Queued for the tax authority, its number in the record's column `number`.
DocumentKind queued(DocumentKind kind, const char *number)
{
    kind.irdQueue = true;
    kind.irdNumber = L(number);
    return kind;
}

DocumentKind keptIn(DocumentKind kind, const char *form)
{
    kind.form = L(form);
    return kind;
}

// `kind` (a master's or a document's) as the places in `names` call it.
template<typename Kind>
Kind calledIn(Kind kind, std::initializer_list<std::pair<KindPlace, const char *>> names)
{
    // Names are appended, not replaced, and nameAt returns the first match, so if a place were
    // named twice the earlier name would win.
    for (const auto &[place, text] : names)
        kind.namesElsewhere.append({ place, L(text) });
    return kind;
}

DocumentKind printedAs(DocumentKind kind, const char *views)
{
    kind.printViews = L(views);
    return kind;
}

// `kind` keeping what `fact` says: a cost centre, a reference, a bill of material's memo.
DocumentKind keeping(DocumentKind kind, bool DocumentKind::*fact)
{
    // The pointer to member lets one function set any bool field of DocumentKind. Calls can be
    // nested to set several, as the material issue does with costCentre and byBillOfMaterial.
    kind.*fact = true;
    return kind;
}

// A return of the documents of `source`.
DocumentKind returning(DocumentKind kind, const char *source)
{
    // Must equal the source of the document taken back, since returnsOf compares the two. Trading
    // returns do not need it: they are matched by cycle and role.
    kind.returnOf = L(source);
    return kind;
}

DocumentKind inModulesAs(DocumentKind kind, const char *title)
{
    // This title goes before the list title and the plain title in moduleName(), and leaves the
    // other two unchanged.
    kind.moduleTitle = L(title);
    return kind;
}

DocumentKind analysedAs(DocumentKind kind, const char *pair)
{
    // Several kinds may carry the same text and so be counted together: purchase challan and
    // purchase invoice both give "Purchase".
    kind.stockAnalysis = L(pair);
    return kind;
}

// The name `names` give `place`; none when they give it none.
std::optional<QLatin1String> nameAt(const QList<KindName> &names, KindPlace place)
{
    // The result is optional so that a place without a name of its own can be told from one with a
    // name, and each nameIn can supply its own fallback.
    for (const KindName &name : names) {
        if (name.place == place)
            return name.text;
    }
    return std::nullopt;
}

} // namespace

QLatin1String lastingName(const QByteArray &text)
{
    // Each name is kept unchanged until the program ends, so the text it holds stays put.
    static QMutex guard;
    // A deque grows at its end without moving the arrays already in it. Nothing is looked up
    // first, so the same text passed twice is stored twice. The ten trading documents add four
    // names each, 40 in all, and only once, because their list is built once.
    static std::deque<QByteArray> names;
    const QMutexLocker lock(&guard);
    names.push_back(text);
    // The last element is read while the lock is still held; after that, another thread could have
    // appended a name and back() would be a different one.
    return QLatin1String(names.back());
}

const QList<MasterKind> &masterKinds()
{
    using pick::Master;
    using enum KindPlace;
    // The lambda runs on the first call only, and C++ makes other threads wait until the list is
    // complete. Callers share this one list by reference.
    static const QList<MasterKind> kinds = [] {
        // Built ahead of the list because it needs a command, which entry() has no argument for.
        MasterMenu classEntry
            = entry("MnuClassSetupMast", "MnuClassSetup(0)", "MnuClassSetup", 1, "&Class", false);
        classEntry.command = L("OpenClass");
        // In each entry master() makes the record, keptIn adds the form and its menu entry, and
        // calledIn adds the names used elsewhere. Bill of material and document numbering have no
        // keptIn, so they carry no form or menu from here.
        return QList<MasterKind> {
            keptIn(master("AccountGroup", "GrpCode", "GrpDesc", "GrpShortName", "Account Group", Coded,
                          Master::AccountGroup, MasterListing::ByDescription),
                   "FrmAccountGroup",
                   entry("MnuAccountMaster", "MnuAcMaster(2)", "MnuAcMaster", 3, "Account &Group")),
            keptIn(master("AccountSubGroup", "SGrpCode", "SGrpDesc", "SGrpShortName", "Account Sub Group",
                          Coded, Master::AccountSubGroup, MasterListing::ByDescription),
                   "FrmAccountSubGroup",
                   entry("MnuAccountMaster", "MnuAcMaster(3)", "MnuAcMaster", 4, "Account &Sub Group")),
            keptIn(master("Area", "AreaCode", "AreaDesc", "AreaShortName", "Area", Coded, Master::Area,
                          MasterListing::ByDescription),
                   "FrmArea", entry("MnuMaster", "~areas", "MnuArea", -1, "A&rea")),
            keptIn(master("Agent", "AgentCode", "AgentDesc", "AgentShortName", "Agent", Coded, Master::Agent,
                          MasterListing::ByDescription),
                   "FrmAgent", entry("MnuMaster", "MnuArea", "mnuAgent", -1, "A&gent")),
            calledIn(keptIn(master("CostCenter", "CCCode", "CCDesc", "CCShortName", "Cost Center", Coded,
                                   Master::CostCenter, MasterListing::ByDescription),
                            "FrmCostCenter",
                            entry("MnuMaster", "MnuGodown", "MnuCostCenter", -1, "C&ost Center", false)),
                     { { ImportLog, "CostCenter" } }),
            keptIn(master("Godown", "GodownCode", "GodownDesc", "GodownShortName", "Godown", Coded,
                          Master::Godown, MasterListing::ByDescription),
                   "FrmGodown", entry("MnuMaster", "~places", "MnuGodown", -1, "&Godown", false)),
            keptIn(master("ProductGroup", "GrpCode", "GrpDesc", "GrpShortName", "Product Group", Coded,
                          Master::ProductGroup, MasterListing::ByDescription),
                   "FrmProductGroup",
                   entry("MnuProductMaster", "MnuProduct(1)", "MnuProduct", 2, "Product &Group")),
            keptIn(master("ProductSubGroup", "SGrpCode", "SGrpDesc", "SGrpShortName", "Product Sub Group",
                          Coded, Master::ProductSubGroup, MasterListing::ByDescription),
                   "FrmProductSubGroup",
                   entry("MnuProductMaster", "MnuProduct(2)", "MnuProduct", 3, "Product &Sub Group")),
            calledIn(keptIn(master("Unit", "UnitCode", "UnitDesc", "UnitShortName", "Unit", Typed, Master::Unit,
                                   MasterListing::ByCode),
                            "FrmUnit",
                            entry("MnuProductMaster", "MnuProduct(4)", "MnuProduct", 5, "&Unit Of Measurement"),
                            "Unit Of Measurement"),
                     { { ImportList, "Unit Of Measurement" } }),
            calledIn(keptIn(master("Currency", "CurrCode", "CurrDesc", "CurrShortName", "Currency", Typed,
                                   Master::Currency, MasterListing::ByCode),
                            "FrmCurrency", entry("MnuCurrencyMast", "", "MnuCurrency", 0, "&Currency Master")),
                     { { ImportList, "Currency Master" } }),
            keptIn(master("Class", "ClassCode", "ClassDesc", "ClassShortName", "Class", Typed), "FrmClass",
                   classEntry),
            calledIn(keptIn(master("SalesBillingTerm", "STCode", "STDesc", "", "Sales Billing Term", Named,
                                   Master::SalesBillingTerm),
                            "FrmSalesBillingTerm",
                            entry("MnuBillingTermMast", "", "MnuBillingTerm", 0, "&Sales Term", false)),
                     { { ImportList, "Sales Term" } }),
            calledIn(keptIn(master("PurchaseBillingTerm", "PTCode", "PTDesc", "", "Purchase Billing Term", Named,
                                   Master::PurchaseBillingTerm),
                            "FrmPurchaseBillingTerm",
                            entry("MnuBillingTermMast", "MnuBillingTerm(0)", "MnuBillingTerm", 1,
                                  "&Purchase Term", false)),
                     { { ImportList, "Purchase Term" } }),
            master("BillOfMaterial", "VNo", "BomDesc", "", "Bill Of Material", Named),
            calledIn(keptIn(master("GeneralLedger", "GlCode", "GlDesc", "GlShortName", "General Ledger", Coded,
                                   Master::Ledger),
                            "FrmGeneralLedger", entry("MnuAccountMaster", "", "MnuAcMaster", 0, "&Ledger")),
                     { { ImportList, "Ledger" } }),
            keptIn(master("SubLedger", "SlCode", "SlDesc", "SlShortName", "Sub Ledger", Coded,
                          Master::SubLedger),
                   "FrmSubLedger",
                   entry("MnuAccountMaster", "MnuAcMaster(0)", "MnuAcMaster", 1, "S&ub Ledger")),
            calledIn(keptIn(master("Product", "PCode", "PDesc", "PShortName", "Product", Coded), "FrmProduct",
                            entry("MnuProductMaster", "", "MnuProduct", 0, "&Product Master")),
                     { { ImportList, "Product Master" } }),
            // A narration is its own key.
            calledIn(keptIn(master("NarrationMaster", "NarrDesc", "NarrDesc", "", "Narration", MasterUse::Renamed,
                                   Master::Narration),
                            "FrmNarrationMaster",
                            entry("MnuMaster", "MnuCurrencyMast", "MnuNarrationMaster", -1, "Narration Master",
                                  false)),
                     { { ImportList, "Narration Master" }, { ImportLog, "Narration Master" } }),
            master("Documentnumbering", "DocCode", "DocDesc", "", "Document Numbering", MasterUse::SerialCode,
                   Master::DocumentNumbering),
        };
    }();
    return kinds;
}

QString DocumentKind::listName() const
{
    // The two differ for finished goods, whose title is "Finished Goods" but which is listed as
    // "Finished Goods Receive".
    return listTitle.isEmpty() ? QString(title) : QString(listTitle);
}

QLatin1String DocumentKind::moduleName() const
{
    // The module title comes first, then the list title, then the title. Material issue return
    // gives "Material Return", finished goods gives "Finished Goods Receive" from its list title,
    // and the journal, having neither, gives "Journal Voucher".
    return !moduleTitle.isEmpty() ? moduleTitle : !listTitle.isEmpty() ? listTitle : title;
}

QLatin1String DocumentKind::nameIn(KindPlace place) const
{
    // A name given for the place wins. Otherwise the design code falls back to the source and
    // every other place to moduleName(). The bill of material has "BO" as its design code although
    // its source is "BOM"; a sales invoice has no entry and gives "SB".
    return nameAt(namesElsewhere, place).value_or(place == KindPlace::DesignCode ? source : moduleName());
}

QLatin1String MasterKind::nameIn(KindPlace place) const
{
    // The unit is "Unit Of Measurement" in the import list, where it has an entry, and plain
    // "Unit" in the import log, where it has none.
    return nameAt(namesElsewhere, place).value_or(what);
}

QString DocumentKind::copyCaption() const
{
    // The journal gives "Copy Journal Voucher". The cash/bank voucher has its own caption, "Copy
    // Cash Bank Book", which its title would not produce.
    return copyTitle.isEmpty() ? QStringLiteral("Copy ") + title : QString(copyTitle);
}

QString DocumentKind::postingSource() const
{
    // The opening balance has no source but posts as "OB", which is also the source of the stock
    // opening, so a posting source does not always identify one kind. The budget has neither and
    // gives the empty text.
    return postedAs.isEmpty() ? QString(source) : QString(postedAs);
}

QString DocumentKind::stem() const
{
    const QLatin1String master("Master");
    // "SalesInvoiceMaster" gives "SalesInvoice", while "BillOfMaterial" does not end in "Master"
    // and comes back whole. The comparison is case-sensitive, so the spelling of the table names
    // in the catalogue matters.
    return table.endsWith(master) ? QString(table.chopped(master.size())) : QString(table);
}

QString DocumentKind::termMaster() const
{
    // There is no third answer: any kind for which sales() is false gets the purchase master, so
    // the result means something only for trading documents.
    return sales() ? QStringLiteral("SalesBillingTerm") : QStringLiteral("PurchaseBillingTerm");
}

QString DocumentKind::termColumn(QLatin1String what) const
{
    // `what` is the part after the prefix: "Code" gives STCode or PTCode, the key columns that
    // masterKinds() lists for the two billing term masters.
    return (sales() ? QStringLiteral("ST") : QStringLiteral("PT")) + what;
}

QStringList DocumentKind::amountSides() const
{
    // The debit or receipt side comes first, and callers may rely on that order. Other shapes, the
    // notes among them, have no pair of sides and give an empty list, so check for that before
    // taking an element.
    switch (voucherLines) {
    case VoucherLines::DebitCredit:
        return { QStringLiteral("Dr"), QStringLiteral("Cr") };
    case VoucherLines::ReceiptPayment:
        return { QStringLiteral("Rec"), QStringLiteral("Pay") };
    default:
        return {};
    }
}

const QList<DocumentKind> &documentKinds()
{
    using enum DocumentRole;
    using enum KindPlace;
    // Kinds that need fields no helper sets are first built as locals and then copied into the
    // list. A change made to a local after the return statement's list is formed would have no
    // effect.
    static const QList<DocumentKind> kinds = [] {
        DocumentKind stockOpening = document("OB", "StockOpeningMaster", "StockOpeningDetails",
                                             "Stock Opening Balance", StockMovement::In, ThirdColumn::Remarks,
                                             // The opening stock shows its remarks under the party's heading.
                                             "Party Description");
        // document() has just set this to true; clearing it keeps the stock opening out of
        // moduleKinds().
        stockOpening.numbered = false;
        stockOpening.stockAnalysis = L("Opening");
        stockOpening.opensClosingStock = true;
        // calledIn and keptIn return a changed copy, so the result has to be assigned back or the
        // form and the names would be lost.
        stockOpening = calledIn(keptIn(stockOpening, "FrmStockOpeningBalance"),
                                { { Recalculation, "Opening Balance" } });
        DocumentKind finishedGoods
            = keeping(document("FI", "FinishedGoodsRecMaster", "FinishedGoodsRecDetails", "Finished Goods",
                               StockMovement::In, ThirdColumn::CostCentre, "Cost Center"),
                      &DocumentKind::costCentre);
        // Since no module title is set, this text also becomes the answer of moduleName().
        finishedGoods.listTitle = L("Finished Goods Receive");
        finishedGoods.stockAnalysis = L("Goods Receive");
        finishedGoods = calledIn(keptIn(finishedGoods, "FrmFinishedGoodsReceive"),
                                 { { Rights, "Goods Issue" },
                                   { DesignSetting, "Goods Receive" },
                                   { ImportList, "Goods Receive" } });
        DocumentKind materialIssue
            = keeping(keeping(document("MI", "MaterialIssueMaster", "MaterialIssueDetails", "Material Issue",
                                       StockMovement::Out, ThirdColumn::BomMemo, "BOM Memo"),
                              &DocumentKind::costCentre),
                      &DocumentKind::byBillOfMaterial);
        materialIssue.stockAnalysis = L("Material Issue");
        DocumentKind billOfMaterial = calledIn(
            keptIn(document("BOM", "BillOfMaterial", "BillOfDetails", "Bill Of Material", StockMovement::None,
                            ThirdColumn::ProductName, "Product"),
                   "FrmBillOfMaterial"),
            { { DesignSetting, "BOm" }, { DesignCode, "BO" }, { ImportLog, "Bill Of Materials" } });
        billOfMaterial.recipe = true;
        DocumentKind cashBank
            = copiedAs(printedAs(voucher("CB", "CashBankMaster", "CashBankDetails", "Cash/Bank Voucher",
                                         VoucherList::CashBankVoucher, VoucherLines::ReceiptPayment,
                                         ThirdColumn::Party, "Cash/Bank Book"),
                                 "RecPay"),
                       "CashBookCopy", "Copy Cash Bank Book");
        cashBank.emptyMessage = L("Cash Bank Voucher Not Exists.");
        cashBank = calledIn(keptIn(cashBank, "FrmCashBank"),
                            { { Rights, "Cash/Bank Book" },
                              { DesignSetting, "Cash/Bank Book" },
                              { Recalculation, "Cash Book" },
                              { ImportLog, "Cash Bank Voucher" } });
        DocumentKind budget = voucher("", "BudgetMaster", "BudgetDetails", "Budget Entry",
                                      VoucherList::BudgetEntry, VoucherLines::None);
        budget.emptyMessage = L("Budget Entry Voucher Not Exists.");
        // voucher() turns ledger posting on, so it has to be turned off after that call.
        budget.ledgerPosting = false;
        budget.form = L("FrmBudget");
        DocumentKind opening = voucher("", "OpeningMaster", "OpeningDetails", "Opening Balance",
                                       VoucherList::OpeningBalance, VoucherLines::DebitCredit);
        // The source is empty, so without this postingSource() would return the empty text for a
        // document that does post to the ledger.
        opening.postedAs = L("OB");
        opening.form = L("FrmOpeningBalance");
        DocumentKind journal
            = copiedAs(printedAs(voucher("JV", "JournalMaster", "JournalDetails", "Journal Voucher",
                                         VoucherList::JournalVoucher, VoucherLines::DebitCredit),
                                 "Journal"),
                       "JournalCopy");
        journal.namesFacingCashBank = true;
        journal.form = L("FrmJournalVoucher");
        DocumentKind debitNote
            = copiedAs(printedAs(voucher("DN", "DebitNoteMaster", "DebitNoteDetails", "Debit Note",
                                         VoucherList::DebitNote, VoucherLines::Note, ThirdColumn::Party,
                                         "Party Description"),
                                 "DebitNote"),
                       "DebitNoteCopy");
        // Set for the debit note only. The credit note in the list below is built by the same
        // steps with its own names and leaves this field as it was.
        debitNote.debitsParty = true;
        debitNote.form = L("FrmDebitNote");
        const Cycle S = Cycle::Sales;
        const Cycle P = Cycle::Purchase;
        // The order here is seen by callers: postingSources and cycleKinds follow it within a
        // cycle, and moduleKinds keeps it for kinds without a voucher list. Moving an entry
        // changes those results.
        return QList<DocumentKind> {
            cashBank,
            opening,
            journal,
            debitNote,
            keptIn(copiedAs(printedAs(voucher("CN", "CreditNoteMaster", "CreditNoteDetails", "Credit Note",
                                              VoucherList::CreditNote, VoucherLines::Note, ThirdColumn::Party,
                                              "Party Description"),
                                      "CreditNote"),
                            "CreditNoteCopy"),
                   "FrmCreditNote"),
            trading("PO", "PurchaseOrder", "Purchase Order", P, Order),
            // A challan's goods count with the invoices' (the invoice that bills it moves no
            // stock of its own), an expiry/breakage return's with its cycle's returns.
            analysedAs(printedAs(trading("PC", "PurchaseChallan", "Purchase Challan", P, Challan),
                                 "PurchaseChallan"),
                       "Purchase"),
            analysedAs(
                printedAs(trading("PB", "PurchaseInvoice", "Purchase Invoice", P, Invoice), "PurchaseBill"),
                "Purchase"),
            analysedAs(trading("PR", "PurchaseReturn", "Purchase Return", P, Return), "Purchase Return"),
            analysedAs(calledIn(inModulesAs(trading("PE", "PurchaseExpReturn",
                                                    "Purchase Expiry/Breakage Return", P, ExpReturn),
                                            "Purchase Exp/Breakage Return"),
                                { { DesignSetting, "Purchase Exp/Brk Return" },
                                  { Recalculation, "Purchase Expiry Breakage" },
                                  { ImportList, "Purchase Expiry/Breakage Return" } }),
                       "Purchase Return"),
            trading("SO", "SalesOrder", "Sales Order", S, Order),
            analysedAs(printedAs(trading("SC", "SalesChallan", "Sales Challan", S, Challan), "SalesChallan"),
                       "Sales"),
            analysedAs(
                queued(printedAs(trading("SB", "SalesInvoice", "Sales Invoice", S, Invoice), "SalesBill"),
                       "invoice_number"),
                "Sales"),
            analysedAs(
                queued(printedAs(trading("SR", "SalesReturn", "Sales Return", S, Return), "SalesReturn"),
                       "credit_note_number"),
                "Sales Return"),
            analysedAs(calledIn(inModulesAs(trading("SE", "SalesExpReturn", "Sales Expiry/Breakage Return", S,
                                                    ExpReturn),
                                            "Sales Exp/Breakage Return"),
                                { { DesignSetting, "Sales Exp/Brk Return" },
                                  { Recalculation, "Sales Expiry Breakage" },
                                  { ImportList, "Sales Expiry/Breakage Return" } }),
                       "Sales Return"),
            stockOpening,
            analysedAs(calledIn(keptIn(keeping(document("SA", "StockAdjMaster", "StockAdjDetails",
                                                        "Stock Adjustment", StockMovement::ByAdjustType,
                                                        ThirdColumn::AdjustType, "Adjust Type"),
                                               &DocumentKind::reference),
                                       "FrmStockAdjustment"),
                                { { Recalculation, "Stock Adjustment Breakage" } }),
                       "Stock Adjustment"),
            calledIn(keptIn(keeping(document("GT", "GodownTransferMaster", "GodownTransferDetails",
                                             "Godown Transfer", StockMovement::Transfer,
                                             ThirdColumn::ReferenceNo, "Reference No"),
                                    &DocumentKind::reference),
                            "FrmGodownTransfer"),
                     { { Recalculation, "Godown Transfer Breakage" } }),
            billOfMaterial,
            keptIn(materialIssue, "FrmMaterialIssue"),
            analysedAs(
                calledIn(
                    keptIn(inModulesAs(returning(keeping(document("MR", "MaterialIssueReturnMaster",
                                                                  "MaterialIssueReturnDetails",
                                                                  "Material Issue Return", StockMovement::In,
                                                                  ThirdColumn::CostCentre, "Cost Center"),
                                                         &DocumentKind::costCentre),
                                                 "MI"),
                                       "Material Return"),
                           "FrmMaterialIssueReturn"),
                    { { ImportLog, "Material Issue Return" } }),
                "Material Return"),
            finishedGoods,
            analysedAs(calledIn(keptIn(returning(keeping(document("FR", "FinishedGoodsReturnMaster",
                                                                  "FinishedGoodsReturnDetails",
                                                                  "Finished Goods Return", StockMovement::Out,
                                                                  ThirdColumn::CostCentre, "Cost Center"),
                                                         &DocumentKind::costCentre),
                                                 "FI"),
                                       "FrmFinishedGoodsReturn"),
                                { { Rights, "Goods Return" },
                                  { DesignSetting, "Goods Return" },
                                  { ImportList, "Goods Return" },
                                  { StockLedger, "Finished Goods Issue Return" } }),
                       "Goods Return"),
            budget,
        };
    }();
    return kinds;
}

QStringList postingSources(const std::function<bool(const DocumentKind &)> &posts, const QList<Cycle> &order)
{
    QStringList sources;
    // The cycles form the outer loop, so the result follows `order` and not the catalogue: sales
    // before purchase, with a test that accepts invoices, gives "SB", "PB". A cycle missing from
    // `order` contributes nothing. Vouchers and stock documents keep the cycle a new DocumentKind
    // has, so they are reached only if `order` names it. Duplicates are not removed.
    for (Cycle cycle : order) {
        for (const DocumentKind &kind : documentKinds()) {
            if (kind.cycle == cycle && posts(kind))
                sources.append(kind.postingSource());
        }
    }
    return sources;
}

QList<const DocumentKind *> returnsOf(const DocumentKind &kind)
{
    QList<const DocumentKind *> returns;
    for (const DocumentKind &other : documentKinds()) {
        // Trading returns belong to the invoice of the same cycle, so the purchase invoice gets
        // the purchase return while the purchase challan and order get nothing. Other returns name
        // their document: "MI" gets MR and "FI" gets FR. The emptiness test matters because the
        // opening balance and the budget have an empty source, which would otherwise match every
        // non-trading document that is no return.
        const bool takesBack = other.isTrading() ? other.isReturn() && kind.isTrading()
                && kind.role == DocumentRole::Invoice && other.cycle == kind.cycle
                                                 : !other.returnOf.isEmpty() && other.returnOf == kind.source;
        if (takesBack)
            returns.append(&other);
    }
    return returns;
}

QList<const DocumentKind *> cycleKinds(Cycle cycle)
{
    QList<const DocumentKind *> kinds;
    for (const DocumentKind &kind : documentKinds()) {
        // The cycle alone is not enough: vouchers and stock documents never set one, and the value
        // they start with must not count them in.
        if (kind.isTrading() && kind.cycle == cycle)
            kinds.append(&kind);
    }
    return kinds;
}

const DocumentKind *cycleKind(Cycle cycle, DocumentRole role)
{
    // Each cycle lists each of the five roles once, so the first match is the only one: sales and
    // Invoice give "SB". A second kind with the same cycle and role would never be returned from
    // here. Callers must allow for null when nothing matches.
    for (const DocumentKind *kind : cycleKinds(cycle)) {
        if (kind->role == role)
            return kind;
    }
    return nullptr;
}

const QList<const DocumentKind *> &moduleKinds()
{
    // Storing pointers is sound because documentKinds() returns a static list that is never
    // changed after it is built. The elements belong to that list and must not be deleted.
    static const QList<const DocumentKind *> kinds = [] {
        QList<const DocumentKind *> numbered;
        for (const DocumentKind &kind : documentKinds()) {
            // Leaves out the opening balance, the stock opening and the budget, so 21 of the 24
            // kinds remain.
            if (kind.numbered)
                numbered.append(&kind);
        }
        // A kind without a voucher list sorts after every voucher, in its catalogue place.
        const auto place = [](const DocumentKind *kind) {
            // The voucher lists are ranked by the numeric value of their enumerator, so reordering
            // VoucherList changes the order of the modules.
            return kind->voucherList ? int(*kind->voucherList) : std::numeric_limits<int>::max();
        };
        // The sort must be stable: 17 of the kinds have no voucher list and share the same largest
        // key, and an ordinary sort could shuffle them. The four numbered vouchers come out ahead
        // of them.
        std::stable_sort(numbered.begin(), numbered.end(),
                         [&](const DocumentKind *a, const DocumentKind *b) { return place(a) < place(b); });
        return numbered;
    }();
    return kinds;
}

} // namespace vantrel
