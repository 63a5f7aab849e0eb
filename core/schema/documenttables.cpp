/*
 * Builds the layouts of the document tables: vouchers, sales and purchase documents, stock
 * documents and the voucher adjustments. Small helpers append shared column groups to a
 * TableBuilder, and the order of the calls is the order of the columns in a new table. Per-table
 * functions combine those groups; the trading and stock ones are driven by the flags of a
 * DocumentKind, and documentTables gathers the results into one list. The upgrade's
 * addMissingColumns compares column names alone, so a changed type or length here does not reach a
 * table that already exists.
 */
#include "core/catalogue/catalogue.h"
#include "core/schema/builder.h"
#include "core/schema/tables.h"

using namespace Qt::StringLiterals;
using namespace vantrel::db::schema;

namespace vantrel::tables {

namespace {

// Column groups that the document tables share, each added in its layout order.

void head(TableBuilder &b)
{
    // primaryKey() marks the column added last, so it has to follow VNo directly; after VDate it
    // would make the date the key. The length of 15 is repeated in owner(), whose VNo refers to
    // this one.
    b.column(u"VNo"_s, varChar(15), NotNull)
        .primaryKey()
        .column(u"VDate"_s, dateTime(), NotNull)
        .column(u"VMiti"_s, varChar(10))
        .column(u"VTime"_s, dateTime(), NotNull);
}

// The first column of every other table of a document: its master's number.
void owner(TableBuilder &b, const QString &master)
{
    b.column(u"VNo"_s, varChar(15), NotNull).belongsTo(master, u"VNo"_s);
}

// The start of a line table: the master's number, then the line's own. Neither is declared a key
// or unique, so the layout itself does not refuse two lines with the same VNo and SNo.
void link(TableBuilder &b, const QString &master)
{
    owner(b, master);
    b.column(u"SNo"_s, integer(), NotNull);
}

// The ledger is required wherever this group is used, while the sub-ledger and agent groups below
// accept Null.
void glCode(TableBuilder &b)
{
    b.column(u"GLCode"_s, varChar(15), NotNull).references(u"GeneralLedger"_s, u"GLCode"_s);
}

void slCode(TableBuilder &b)
{
    b.column(u"SLCode"_s, varChar(15)).references(u"SubLedger"_s, u"SLCode"_s);
}

void agentCode(TableBuilder &b)
{
    b.column(u"AgentCode"_s, varChar(15)).references(u"Agent"_s, u"AgentCode"_s);
}

void pCode(TableBuilder &b)
{
    b.column(u"PCode"_s, varChar(15), NotNull).references(u"Product"_s, u"PCode"_s);
}

// The name can differ from the referenced column, so one table can hold two godowns: a transfer
// has InGodownCode and OutGodownCode, both referring to GodownCode of Godown.
void godown(TableBuilder &b, const QString &name = u"GodownCode"_s)
{
    b.column(name, varChar(15)).references(u"Godown"_s, u"GodownCode"_s);
}

void ccCode(TableBuilder &b)
{
    b.column(u"CCCode"_s, varChar(15)).references(u"CostCenter"_s, u"CCCode"_s);
}

void docCurrency(TableBuilder &b)
{
    b.column(u"CurrCode"_s, varChar(15)).references(u"Currency"_s, u"CurrCode"_s);
    b.column(u"CurrRate"_s, Amount);
}

void classes(TableBuilder &b)
{
    // Gives ClassCode1 to ClassCode4, four separate references to the same ClassCode column of
    // Class.
    for (int i = 1; i <= 4; ++i)
        b.column(u"ClassCode%1"_s.arg(i), varChar(15)).references(u"Class"_s, u"ClassCode"_s);
}

// Not necessarily the end of a table: the cash and bank master and some trading masters add
// further columns after this group.
void closing(TableBuilder &b)
{
    b.column(u"Remarks"_s, varChar(1024)).column(u"UserCode"_s, integer());
}

void analysis(TableBuilder &b)
{
    glCode(b);
    slCode(b);
    agentCode(b);
    classes(b);
}

void party(TableBuilder &b)
{
    b.column(u"PartyName"_s, varChar(50))
        .column(u"ChqNo"_s, varChar(15))
        .column(u"ChqDate"_s, dateTime())
        .column(u"ChqMiti"_s, varChar(10))
        .column(u"VatNo"_s, varChar(15));
    slCode(b);
    agentCode(b);
}

// These columns refuse Null in a table created from this layout. In an older table that gains one
// through addMissingColumns the column accepts Null, so a reader of upgraded databases can meet
// both.
void amounts(TableBuilder &b, std::initializer_list<QString> names)
{
    b.columns(names, Amount, NotNull);
}

void narration(TableBuilder &b)
{
    b.column(u"Narration"_s, varChar(1024));
}

void item(TableBuilder &b)
{
    pCode(b);
    godown(b);
    amounts(b, { u"AltQty"_s, u"Qty"_s, u"CurrRate"_s, u"LocalRate"_s, u"CurrAmt"_s, u"LocalAmt"_s });
    narration(b);
}

void stockValues(TableBuilder &b)
{
    amounts(b, { u"AltQty"_s, u"Qty"_s, u"LocalRate"_s, u"LocalAmt"_s });
    narration(b);
}

void batchFields(TableBuilder &b)
{
    // The two dates are text of ten characters here, not dateTime() as in the document headers,
    // and the loop adds Fld1 to Fld5.
    b.column(u"BatchNo"_s, varChar(15)).column(u"ExpDate"_s, varChar(10)).column(u"MfgDate"_s, varChar(10));
    for (int i = 1; i <= 5; ++i)
        b.column(u"Fld%1"_s.arg(i), varChar(100));
}

// Order and challan numbers are plain columns without references, so the database does not check
// that the documents they name exist.
void orderRefs(TableBuilder &b)
{
    b.column(u"MOrderNo"_s, varChar(15))
        .column(u"MOrderDate"_s, dateTime())
        .column(u"MOrderMiti"_s, varChar(10))
        .column(u"MChallanNo"_s, varChar(15))
        .column(u"MChallanDate"_s, dateTime())
        .column(u"MChallanMiti"_s, varChar(10));
}

// A date and the same day as Miti text.
void dateWithMiti(TableBuilder &b, const QString &prefix)
{
    // The prefix "Chq", for example, gives ChqDate and ChqMiti. Nothing in the layout ties the two
    // together, so whoever writes one has to write the other to match.
    b.column(prefix + u"Date"_s, dateTime()).column(prefix + u"Miti"_s, varChar(10));
}

void due(TableBuilder &b)
{
    b.column(u"DueDay"_s, integer());
    dateWithMiti(b, u"Due"_s);
}

// The reference to the document a return or issue return is made against.
void refInv(TableBuilder &b)
{
    // Held without a reference and wider than a VNo (50 against 15), so a number that is in no
    // master table can be stored.
    b.column(u"RefInvNo"_s, varChar(50));
    dateWithMiti(b, u"RefInv"_s);
}

void ref(TableBuilder &b)
{
    b.column(u"RefNo"_s, varChar(50));
    dateWithMiti(b, u"Ref"_s);
}

// ---- Vouchers ----

Table voucherMaster(const QString &name)
{
    TableBuilder b(name);
    head(b);
    docCurrency(b);
    closing(b);
    return b;
}

// A voucher line with two pairs of amounts (debit/credit or receipt/payment).
Table twoSidedDetails(const QString &name, const QString &master, const QString &first, const QString &second)
{
    TableBuilder b(name);
    link(b, master);
    analysis(b);
    // With "Dr" and "Cr" the order is DrCurrAmt, CrCurrAmt, DrLocalAmt, CrLocalAmt: both sides in
    // the document's currency first, then both in local currency.
    amounts(b,
            { first + u"CurrAmt"_s, second + u"CurrAmt"_s, first + u"LocalAmt"_s, second + u"LocalAmt"_s });
    narration(b);
    return b;
}

Table budgetDetails()
{
    TableBuilder b(u"BudgetDetails"_s);
    link(b, u"BudgetMaster"_s);
    analysis(b);
    amounts(b, { u"CurrAmt"_s, u"LocalAmt"_s });
    narration(b);
    return b;
}

Table cashBankMaster()
{
    TableBuilder b(u"CashBankMaster"_s);
    head(b);
    glCode(b);
    b.column(u"ChqNo"_s, varChar(15));
    dateWithMiti(b, u"Chq"_s);
    docCurrency(b);
    closing(b);
    // Comes after the closing group, so it is the last column of the table rather than a neighbour
    // of the cheque fields.
    b.column(u"VType"_s, varChar(10));
    return b;
}

Table noteMaster(const QString &name)
{
    TableBuilder b(name);
    head(b);
    glCode(b);
    slCode(b);
    agentCode(b);
    docCurrency(b);
    classes(b);
    closing(b);
    return b;
}

Table noteDetails(const QString &name, const QString &master)
{
    TableBuilder b(name);
    link(b, master);
    glCode(b);
    slCode(b);
    amounts(b, { u"CurrAmt"_s, u"LocalAmt"_s });
    narration(b);
    return b;
}

// ---- Sales and purchase documents ----

// The four tables of a sales or purchase document follow from its kind's role and cycle.

Table tradingMaster(const DocumentKind &k)
{
    using enum DocumentRole;
    TableBuilder b(k.table);
    head(b);
    if (k.role == Order) {
        b.column(u"OANO"_s, varChar(10));
        dateWithMiti(b, u"OA"_s);
    }
    glCode(b);
    if (k.role == Invoice)
        due(b);
    if (k.isReturn())
        refInv(b);
    party(b);
    docCurrency(b);
    classes(b);
    // A kind queued for the tax authority keeps its print count and the day it was
    // posted there; the sales invoice was created with its print count beside the remarks.
    const bool countBesideRemarks = k.irdQueue && k.role == Invoice;
    // The closing group is written out here because PrintCount falls between its two columns. A
    // queued invoice ends Remarks, PrintCount, UserCode, the order references, IRDPostDate;
    // another queued kind ends Remarks, UserCode, PrintCount, IRDPostDate.
    if (countBesideRemarks) {
        b.column(u"Remarks"_s, varChar(1024))
            .column(u"PrintCount"_s, integer())
            .column(u"UserCode"_s, integer());
    } else {
        closing(b);
    }
    if (k.role == Invoice)
        orderRefs(b);
    if (k.irdQueue && !countBesideRemarks)
        b.column(u"PrintCount"_s, integer());
    if (k.irdQueue)
        b.column(u"IRDPostDate"_s, dateTime());
    return b;
}

Table tradingDetails(const DocumentKind &k)
{
    using enum DocumentRole;
    TableBuilder b(k.lines);
    link(b, k.table);
    item(b);
    // The columns build up along the cycle: an order line has no back reference, a challan line
    // names its order, an invoice line names both order and challan. These are plain numbers
    // without foreign keys.
    if (k.role == Challan || k.role == Invoice)
        b.column(u"OrderSNo"_s, integer()).column(u"OrderNo"_s, varChar(15));
    if (k.role == Invoice)
        b.column(u"ChallanSNo"_s, integer()).column(u"ChallanNo"_s, varChar(15));
    if (k.role != Order)
        batchFields(b);
    return b;
}

Table tradingOtherDetails(const DocumentKind &k)
{
    TableBuilder b(k.otherDetails());
    owner(b, k.table);
    b.column(u"Country"_s, varChar(50))
        .column(u"City"_s, varChar(50))
        .column(u"Address"_s, varChar(50))
        .column(u"Phone"_s, varChar(15))
        .column(u"Mobile"_s, varChar(15))
        .column(u"ContactPerson"_s, varChar(50))
        .column(u"PPNo"_s, varChar(15))
        .column(u"PPDate"_s, varChar(10));
    // An invoice's extra amounts depend on its side and sit in different places: LocalInvAmt goes
    // before Vat for sales, PPValue and PPTax go last otherwise.
    const bool invoice = k.role == DocumentRole::Invoice;
    if (invoice && k.sales())
        b.column(u"LocalInvAmt"_s, Amount);
    b.column(u"Vat"_s, varChar(15))
        .column(u"Transport"_s, varChar(25))
        .column(u"Vehicle"_s, varChar(15))
        .column(u"CNNO"_s, varChar(15))
        .column(u"CNDate"_s, varChar(10));
    if (invoice && !k.sales())
        b.column(u"PPValue"_s, Amount).column(u"PPTax"_s, Amount);
    return b;
}

Table tradingTerm(const DocumentKind &k)
{
    // One name serves both tables: the code column here and the column it refers to in the term
    // master. The two must stay the same if termColumn changes.
    const QString code = k.termColumn("Code"_L1);
    TableBuilder b(k.terms());
    owner(b, k.table);
    // The amounts below are added with column(), not amounts(), and so accept Null, unlike those
    // of the document's lines.
    b.column(code, integer(), NotNull)
        .references(k.termMaster(), code)
        .column(u"SNo"_s, integer(), NotNull)
        .column(k.termColumn("Sign"_L1), fixedChar(1), NotNull)
        .column(u"TrmType"_s, fixedChar(2))
        .column(u"CurrRate"_s, Amount)
        .column(u"LocalRate"_s, Amount)
        .column(u"CurrAmt"_s, Amount)
        .column(u"LocalAmt"_s, Amount);
    return b;
}

void addTradingKinds(QList<Table> &tables)
{
    // Tables follow the order of documentKinds(), master first within a kind. Creation does not
    // depend on it, as creationOrder makes a table wait for those it refers to.
    for (const DocumentKind &k : documentKinds()) {
        if (k.isTrading())
            tables << tradingMaster(k) << tradingDetails(k) << tradingOtherDetails(k) << tradingTerm(k);
    }
}

// ---- Stock and production documents ----

// The header of a stock or production document: the references and memo its kind keeps,
// the adjustment's direction, the cost centre of production.
Table stockMaster(const DocumentKind &k)
{
    TableBuilder b(k.table);
    head(b);
    if (k.reference)
        ref(b);
    if (!k.returnOf.isEmpty())
        refInv(b);
    // Factor refuses Null while MemoNo accepts it, so a document can be stored without a memo but
    // not without a factor.
    if (k.byBillOfMaterial)
        b.column(u"MemoNo"_s, varChar(15)).column(u"Factor"_s, Amount, NotNull);
    classes(b);
    if (k.stock == StockMovement::ByAdjustType)
        b.column(u"AdjType"_s, fixedChar(1), NotNull);
    if (k.costCentre)
        ccCode(b);
    closing(b);
    return b;
}

// A transfer's line leaves one godown for another and keeps no batch.
Table transferDetails(const DocumentKind &k)
{
    TableBuilder b(k.lines);
    link(b, k.table);
    pCode(b);
    godown(b, u"InGodownCode"_s);
    godown(b, u"OutGodownCode"_s);
    stockValues(b);
    return b;
}

// A goods line of a stock document: product, godown (and cost centre), values, batch.
Table stockDetails(const DocumentKind &k)
{
    // Must come before the builder is filled: a transfer has two godown columns in place of one
    // and takes neither the cost centre nor the batch fields.
    if (k.stock == StockMovement::Transfer)
        return transferDetails(k);
    TableBuilder b(k.lines);
    link(b, k.table);
    pCode(b);
    godown(b);
    if (k.costCentre)
        ccCode(b);
    stockValues(b);
    batchFields(b);
    return b;
}

// A bill of material is a recipe kept under its memo number: the product it makes, and
// the materials of its lines with their godown and cost centre.
Table billOfMaterial(const DocumentKind &k)
{
    TableBuilder b(k.table);
    // Does not use head(), since a recipe has no date or time columns. unique() applies to
    // BomDesc, the column just added, so two recipes cannot share a description.
    b.column(u"VNo"_s, varChar(15), NotNull).primaryKey().column(u"BomDesc"_s, varChar(50), NotNull).unique();
    classes(b);
    pCode(b);
    amounts(b, { u"AltQty"_s, u"Qty"_s, u"Factor"_s });
    closing(b);
    return b;
}

Table billOfDetails(const DocumentKind &k)
{
    TableBuilder b(k.lines);
    link(b, k.table);
    pCode(b);
    godown(b);
    // Added for every recipe line without looking at k.costCentre, which decides it in
    // stockDetails.
    ccCode(b);
    amounts(b, { u"AltQty"_s, u"Qty"_s });
    narration(b);
    return b;
}

void addStockKinds(QList<Table> &tables)
{
    for (const DocumentKind &k : documentKinds()) {
        if (k.family != DocumentFamily::Stock)
            continue;
        // The one stock kind that moves no stock is the bill of material.
        if (k.stock == StockMovement::None)
            tables << billOfMaterial(k) << billOfDetails(k);
        else
            tables << stockMaster(k) << stockDetails(k);
    }
}

// Pairs a debit entry with a credit entry for one amount on one ledger. The loop gives DrSource,
// DrVNo, DrSNo, then the same three for Cr. The sides are text without references, so the layout
// does not tie a row to the vouchers it names, and their SNo is varChar(15) where a voucher line's
// is an integer.
Table voucherAdjust()
{
    TableBuilder b(u"VoucherAdjust"_s);
    b.column(u"SNo"_s, integer());
    glCode(b);
    for (const char *side : { "Dr", "Cr" }) {
        const QString s = QLatin1String(side);
        b.column(s + u"Source"_s, varChar(15), NotNull)
            .column(s + u"VNo"_s, varChar(15), NotNull)
            .column(s + u"SNo"_s, varChar(15), NotNull);
    }
    b.column(u"Amt"_s, Amount, NotNull);
    return b;
}

} // namespace

QList<Table> documentTables()
{
    // The master's name is given twice, once for its own table and once for its details. A
    // mismatch would leave the details referring to a table that is not the one meant.
    QList<Table> tables {
        voucherMaster(u"OpeningMaster"_s),
        twoSidedDetails(u"OpeningDetails"_s, u"OpeningMaster"_s, u"Dr"_s, u"Cr"_s),
        voucherMaster(u"BudgetMaster"_s),
        budgetDetails(),
        voucherMaster(u"JournalMaster"_s),
        twoSidedDetails(u"JournalDetails"_s, u"JournalMaster"_s, u"Dr"_s, u"Cr"_s),
        cashBankMaster(),
        twoSidedDetails(u"CashBankDetails"_s, u"CashBankMaster"_s, u"Rec"_s, u"Pay"_s),
        noteMaster(u"DebitNoteMaster"_s),
        noteDetails(u"DebitNoteDetails"_s, u"DebitNoteMaster"_s),
        noteMaster(u"CreditNoteMaster"_s),
        noteDetails(u"CreditNoteDetails"_s, u"CreditNoteMaster"_s),
    };
    addTradingKinds(tables);
    addStockKinds(tables);
    tables << voucherAdjust();
    return tables;
}

} // namespace vantrel::tables
