#include "core/catalogue/kinds.h"
#include "core/schema/builder.h"
#include "core/schema/tables.h"

using namespace Qt::StringLiterals;
using namespace vantrel::db::schema;

namespace vantrel::tables {

namespace {

// Source, number, line, date, Miti and time of the document a posted row comes from.
void origin(TableBuilder &b)
{
    b.column(u"Source"_s, varChar(5))
        .column(u"VNo"_s, varChar(15))
        .column(u"Sno"_s, integer())
        .column(u"VDate"_s, dateTime())
        .column(u"VMiti"_s, varChar(10))
        .column(u"VTime"_s, dateTime());
}

void master(TableBuilder &b, const QString &column, const QString &table, const QString &key,
            Null null = Null::Allowed)
{
    b.column(column, varChar(15), null).references(table, key);
}

// Sub ledger, agent, currency and the four analysis classes.
void postedAnalysis(TableBuilder &b)
{
    master(b, u"SLCode"_s, u"SubLedger"_s, u"SLCode"_s);
    master(b, u"AgentCode"_s, u"Agent"_s, u"AgentCode"_s);
    master(b, u"CurrCode"_s, u"Currency"_s, u"CurrCode"_s);
    b.column(u"CurrRate"_s, Amount);
    for (int i = 1; i <= 4; ++i)
        master(b, u"ClassCode%1"_s.arg(i), u"Class"_s, u"ClassCode"_s);
}

Table acTransaction()
{
    TableBuilder b(u"ACTransaction"_s);
    origin(b);
    master(b, u"GLCode"_s, u"GeneralLedger"_s, u"GLCode"_s);
    master(b, u"CBCode"_s, u"GeneralLedger"_s, u"GLCode"_s);
    b.columns({ u"CurrDrAmt"_s, u"CurrCrAmt"_s, u"LocalDrAmt"_s, u"LocalCrAmt"_s }, Amount);
    postedAnalysis(b);
    b.column(u"DueDate"_s, dateTime())
        .column(u"DueMiti"_s, varChar(10))
        .column(u"ChqNo"_s, varChar(15))
        .column(u"ChqDate"_s, dateTime())
        .column(u"ChqMiti"_s, varChar(10))
        .column(u"Narration"_s, varChar(1024))
        .column(u"Remarks"_s, varChar(1024))
        .column(u"UserCode"_s, integer())
        .column(u"TmpAmt"_s, Amount);
    return b;
}

Table stockTransaction()
{
    TableBuilder b(u"StockTransaction"_s);
    origin(b);
    master(b, u"PCode"_s, u"Product"_s, u"PCode"_s, NotNull);
    master(b, u"GLCode"_s, u"GeneralLedger"_s, u"GLCode"_s);
    master(b, u"GodownCode"_s, u"Godown"_s, u"GodownCode"_s);
    master(b, u"CCCode"_s, u"CostCenter"_s, u"CCCode"_s);
    master(b, u"MastCCCode"_s, u"CostCenter"_s, u"CCCode"_s);
    b.columns({ u"InAltQty"_s, u"InQty"_s, u"OutAltQty"_s, u"OutQty"_s, u"CurrProRate"_s, u"LocalProRate"_s,
                u"CurrAmt"_s, u"LocalAmt"_s, u"StockValue"_s, u"SalesValue"_s },
              Amount);
    postedAnalysis(b);
    b.column(u"Narration"_s, varChar(1024))
        .column(u"Remarks"_s, varChar(1024))
        .column(u"OrderSNo"_s, integer())
        .column(u"OrderNo"_s, varChar(15))
        .column(u"ChallanSNo"_s, integer())
        .column(u"ChallanNo"_s, varChar(15))
        .column(u"UserCode"_s, integer())
        .column(u"BatchNo"_s, varChar(15))
        .column(u"ExpDate"_s, varChar(10))
        .column(u"MfgDate"_s, varChar(10));
    for (int i = 1; i <= 5; ++i)
        b.column(u"Fld%1"_s.arg(i), varChar(100));
    b.column(u"AltSource"_s, varChar(5));
    return b;
}

// The balances kept beside the postings (core/balances/keptbalances.h): a ledger's local debits and
// credits of a day, a product's and batch's quantities of a day, each in the slot of the
// desk that posted them, so that two desks posting to one ledger on one day do not wait on
// one row. No references: a row may stay at nought after its postings are gone. The sums
// are wider than a posting's amount: a year of a large company's postings outgrows one
// figure.
constexpr ColumnType kBalance = db::schema::decimal(28, 8);

Table ledgerBalance()
{
    TableBuilder b(u"LedgerBalance"_s);
    b.column(u"GLCode"_s, varChar(15), NotNull).primaryKey().column(u"BalanceDate"_s, dateTime(), NotNull).primaryKey();
    b.column(u"Slot"_s, smallInt(), NotNull).primaryKey();
    b.columns({ u"LocalDrAmt"_s, u"LocalCrAmt"_s }, kBalance, NotNull);
    return b;
}

Table stockBalance()
{
    TableBuilder b(u"StockBalance"_s);
    b.column(u"PCode"_s, varChar(15), NotNull)
        .primaryKey()
        .column(u"BatchNo"_s, varChar(15), NotNull)
        .primaryKey()
        .column(u"BalanceDate"_s, dateTime(), NotNull)
        .primaryKey()
        .column(u"Slot"_s, smallInt(), NotNull)
        .primaryKey();
    b.columns({ u"InQty"_s, u"OutQty"_s }, kBalance, NotNull);
    return b;
}

// The queue of sales invoices and returns for the tax authority. The columns from
// `username` to `datetimeClient` carry the request's fields under the request's names.
Table ird()
{
    TableBuilder b(u"IRD"_s);
    b.column(u"Id"_s, identity(), NotNull).primaryKey().column(u"Source"_s, varChar(5));
    b.columns({ u"username"_s, u"password"_s, u"seller_pan"_s, u"buyer_pan"_s }, varChar(256));
    b.column(u"fiscal_year"_s, varChar(25)).column(u"buyer_name"_s, varChar(256));
    b.columns({ u"invoice_number"_s, u"invoice_date"_s, u"ref_invoice_number"_s, u"credit_note_number"_s,
                u"credit_note_date"_s },
              varChar(25));
    b.column(u"reason_for_return"_s, varChar(256));
    b.columns({ u"total_sales"_s, u"taxable_sales_vat"_s, u"vat"_s, u"excisable_amount"_s, u"excise"_s,
                u"taxable_sales_hst"_s, u"hst"_s, u"amount_for_esf"_s, u"esf"_s, u"export_sales"_s,
                u"tax_exempted_sales"_s },
              Amount);
    b.column(u"isrealtime"_s, bit())
        .column(u"datetimeClient"_s, dateTime())
        .column(u"PostResponse"_s, text())
        .column(u"UserCode"_s, integer())
        .column(u"VoucherDate"_s, dateTime());
    return b;
}

} // namespace

QList<Table> postedTables()
{
    return { acTransaction(), stockTransaction(), ird(), ledgerBalance(), stockBalance() };
}

QList<Index> companyIndexes()
{
    QList<Index> indexes {
        // A ledger's balance as of a date is read from this index alone.
        { u"IX_ACTransaction_Ledger"_s,
          u"ACTransaction"_s,
          { u"GLCode"_s, u"VDate"_s },
          { u"LocalDrAmt"_s, u"LocalCrAmt"_s },
          false },
        // Each save deletes and rewrites its document's postings.
        { u"IX_ACTransaction_Document"_s, u"ACTransaction"_s, { u"VNo"_s, u"Source"_s }, {}, false },
        // The postings of a day or a period, whatever their ledger (day book, journal register).
        { u"IX_ACTransaction_Date"_s, u"ACTransaction"_s, { u"VDate"_s }, {}, false },
        // The postings made against a cash or bank ledger in a period (its cash/bank book).
        { u"IX_ACTransaction_CashBank"_s, u"ACTransaction"_s, { u"CBCode"_s, u"VDate"_s }, {}, false },
        // A product's stock on hand, of a batch or of none, and the stock status of every
        // product in both units, are read from this index alone.
        { u"IX_StockTransaction_Product"_s,
          u"StockTransaction"_s,
          { u"PCode"_s, u"VDate"_s },
          { u"BatchNo"_s, u"InQty"_s, u"OutQty"_s, u"InAltQty"_s, u"OutAltQty"_s, u"GodownCode"_s },
          false },
        // The stock status per godown sums each product's rows in each godown in this
        // index's order, read from it alone; by the product index SQLite, which cannot hash
        // the groups, sorts every stock row by product and godown first.
        { u"IX_StockTransaction_Godown"_s,
          u"StockTransaction"_s,
          { u"PCode"_s, u"GodownCode"_s, u"VDate"_s },
          { u"InQty"_s, u"OutQty"_s, u"InAltQty"_s, u"OutAltQty"_s },
          false },
        { u"IX_StockTransaction_Document"_s, u"StockTransaction"_s, { u"VNo"_s, u"Source"_s }, {}, false },
        // The stock ledger of a product reads its movements of a period in the ledger's own
        // order (the date, the time and the document) and with what its rows show, from this
        // index alone: otherwise the server sorts them all, and the ties of one time on the
        // caseless document columns cost more than the reading.
        { u"IX_StockTransaction_Ledger"_s,
          u"StockTransaction"_s,
          { u"PCode"_s, u"VDate"_s, u"VTime"_s, u"Source"_s, u"VNo"_s, u"Sno"_s },
          { u"VMiti"_s, u"InQty"_s, u"OutQty"_s, u"StockValue"_s, u"GLCode"_s },
          false },
        { u"IX_VoucherAdjust_Ledger"_s, u"VoucherAdjust"_s, { u"GLCode"_s }, {}, false },
        // What has been settled against a bill, from either side.
        { u"IX_VoucherAdjust_Debit"_s,
          u"VoucherAdjust"_s,
          { u"DrVNo"_s, u"DrSource"_s, u"DrSNo"_s },
          { u"Amt"_s },
          false },
        { u"IX_VoucherAdjust_Credit"_s,
          u"VoucherAdjust"_s,
          { u"CrVNo"_s, u"CrSource"_s, u"CrSNo"_s },
          { u"Amt"_s },
          false },
        // Each save of a sales invoice or return finds its document's record in the tax
        // authority's queue, which holds one for every such document of the company.
        { u"IX_IRD_Invoice"_s, u"IRD"_s, { u"invoice_number"_s }, {}, false },
        { u"IX_IRD_CreditNote"_s, u"IRD"_s, { u"credit_note_number"_s }, {}, false },
    };
    // A line taken over from an earlier document's line: an invoice line from a challan
    // line, whose stock rows are revalued through it; a challan or invoice line from an
    // order line. The outstanding orders and challans sum what was delivered against each.
    for (const QString &side : { u"Purchase"_s, u"Sales"_s }) {
        indexes.append({ u"IX_%1InvoiceDetails_Challan"_s.arg(side),
                         side + u"InvoiceDetails"_s,
                         { u"ChallanNo"_s, u"ChallanSNo"_s },
                         {},
                         false });
        for (const QString &kind : { u"Challan"_s, u"Invoice"_s })
            indexes.append({ u"IX_%1%2Details_Order"_s.arg(side, kind),
                             side + kind + u"Details"_s,
                             { u"OrderNo"_s, u"OrderSNo"_s },
                             {},
                             false });
    }
    // The lines, terms and other details of a document are read, posted and deleted by
    // its number (and line), however many documents the company holds.
    for (const Table &table : documentTables()) {
        for (const auto &key : table.foreignKeys) {
            if (key.onDelete != db::schema::Action::Cascade || key.columns != QStringList { u"VNo"_s })
                continue;
            QStringList columns { u"VNo"_s };
            if (table.column(u"SNo"))
                columns << u"SNo"_s;
            indexes.append({ u"IX_%1_Document"_s.arg(table.name), table.name, columns, {}, false });
        }
    }
    // The documents of a period (the registers), however many other periods the company
    // holds.
    for (const Table &table : documentTables()) {
        if (table.column(u"VDate") && table.primaryKey == QStringList { u"VNo"_s })
            indexes.append({ u"IX_%1_Date"_s.arg(table.name), table.name, { u"VDate"_s }, {}, false });
    }
    // The next number of a scheme with a suffix ("SI-000042/82") is found among the numbers of
    // its length and ending alone, not among last year's ("/81") that sort between them.
    QStringList numberedTables;
    for (const DocumentKind &kind : documentKinds()) {
        if (kind.numbered && !numberedTables.contains(kind.table))
            numberedTables.append(kind.table);
    }
    for (const QString &table : numberedTables) {
        Index byShape { u"IX_%1_Shape"_s.arg(table), table, { u"VNo"_s }, {}, false };
        byShape.lengthAndTailOf = u"VNo"_s;
        indexes.append(byShape);
    }
    return indexes;
}

} // namespace vantrel::tables
