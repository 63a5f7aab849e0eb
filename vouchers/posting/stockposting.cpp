#include "core/balances/keptbalances.h"
#include "vouchers/posting/posting.h"
#include "vouchers/posting/postingsql.h"

using namespace Qt::StringLiterals;

namespace vantrel::posting {

using detail::masterAndLines;
using detail::numberCondition;
using detail::runForNumber;
using detail::stockKind;

namespace {

const QString kBatchColumns = u"BatchNo, ExpDate, MfgDate, Fld1, Fld2, Fld3, Fld4, Fld5, "_s;
const QString kLineBatch = u"Det.BatchNo, Det.ExpDate, Det.MfgDate, Det.Fld1, Det.Fld2, Det.Fld3, Det.Fld4, "
                           u"Det.Fld5, "_s;

// The columns of a stock posting in their order; a godown transfer leaves out the batch.
QString insertStockHead(bool batch)
{
    return u"INSERT INTO StockTransaction (Source, VNo, Sno, VDate, VMiti, VTime, PCode, "_s
        + (batch ? kBatchColumns : QString())
        + u"GLCode, GodownCode, CCCode, MastCCCode, InAltQty, InQty, OutAltQty, OutQty, CurrProRate, "
          u"LocalProRate, CurrAmt, LocalAmt, StockValue, SalesValue, SLCode, AgentCode, CurrCode, CurrRate, "
          u"ClassCode1, ClassCode2, ClassCode3, ClassCode4, Narration, Remarks, OrderSNo, OrderNo, ChallanSNo, "
          u"ChallanNo, UserCode) SELECT "_s;
}

QString quantities(bool in)
{
    return in ? u"Det.AltQty, Det.Qty, 0, 0"_s : u"0, 0, Det.AltQty, Det.Qty"_s;
}

// ---- Sales and purchase documents ----

// The stock posting of a sales or purchase document, from its kind.
struct StockTrading
{
    const DocumentKind &kind;

    QString source() const { return kind.source; }
    QString prefix() const { return kind.stem(); } // the Master, Details and Term tables
    bool in() const { return kind.stock == StockMovement::In; }
    QString termMaster() const { return kind.termMaster(); }
    QString termKey() const { return kind.termColumn("Code"_L1); }
    QString sign() const { return kind.termColumn("Sign"_L1); }
    // The term master's flag of the terms that value stock. Sales returns take the terms
    // the sales flag too: counting every term put the VAT and the rounding into what the
    // returned goods cost, and first in, first out then costed later sales with them.
    QString flag() const { return kind.sales() ? u"Profitablity"_s : u"StockValuation"_s; }
    // Goods coming in take their cost and selling value from the document; going out,
    // only the selling value (the cost comes from the stock valuation).
    bool setsCost() const { return in(); }
    bool orders() const { return kind.role == DocumentRole::Challan || kind.role == DocumentRole::Invoice; }
    // The lines may be taken over from the cycle's challans.
    bool challans() const { return kind.role == DocumentRole::Invoice; }
};

// (VNo, SNo, Amt): per line the terms that count towards its value, line terms and the
// shares of bill terms alike, each by its sign as the document applied it: a discount
// ('-') lowers the value, freight ('+') raises it. The stored amount is a magnitude.
QString termValues(const StockTrading &d, const QString &vno)
{
    return u"SELECT Trm.VNo, Trm.SNo, SUM(CASE WHEN Trm."_s + d.sign()
        + u" = '-' THEN -Trm.LocalAmt ELSE Trm.LocalAmt END) AS Amt FROM "_s + d.prefix() + u"Term Trm JOIN "_s
        + d.termMaster() + u" TM ON TM."_s + d.termKey() + u" = Trm."_s + d.termKey()
        + u" WHERE Trm.SNo <> 0 AND (Trm.TrmType IS NULL OR Trm.TrmType = 'PB') AND TM."_s + d.flag()
        + u" <> '0'"_s + numberCondition(vno, u"AND", u"Trm") + u" GROUP BY Trm.VNo, Trm.SNo"_s;
}

QString lineValue()
{
    return u"Det.LocalAmt + COALESCE(V.Amt, 0)"_s;
}

QString valuedLines(const StockTrading &d, const QString &vno)
{
    return d.prefix() + u"Details Det ON Det.VNo = Mast.VNo LEFT JOIN ("_s + termValues(d, vno)
        + u") V ON V.VNo = Det.VNo AND V.SNo = Det.SNo"_s;
}

void postStockTrading(db::Connection &company, const StockTrading &d, const QString &vno)
{
    const QString value = lineValue();
    const QString values = (d.setsCost() ? value : u"0"_s) + u", "_s + value;
    QString sql = insertStockHead(true) + u"'"_s + d.source()
        + u"', Mast.VNo, Det.SNo, Mast.VDate, Mast.VMiti, Mast.VTime, Det.PCode, "_s + kLineBatch
        + u"Mast.GLCode, Det.GodownCode, NULL, NULL, "_s + quantities(d.in())
        + u", Det.CurrRate, Det.LocalRate, Det.CurrAmt, Det.LocalAmt, "_s + values
        + u", Mast.SLCode, Mast.AgentCode, Mast.CurrCode, Mast.CurrRate, Mast.ClassCode1, Mast.ClassCode2, "
          u"Mast.ClassCode3, Mast.ClassCode4, Det.Narration, Mast.Remarks, "_s
        + (d.orders() ? u"Det.OrderSNo, Det.OrderNo, "_s : u"NULL, NULL, "_s)
        + (d.challans() ? u"Det.ChallanSNo, Det.ChallanNo, "_s : u"NULL, NULL, "_s) + u"Mast.UserCode FROM "_s
        + d.prefix() + u"Master Mast LEFT JOIN "_s + valuedLines(d, vno)
        + numberCondition(vno, u"WHERE", u"Mast");
    // A line taken over from a challan moved its stock with the challan.
    if (d.challans())
        sql += (vno.isEmpty() ? u" WHERE"_s : u" AND"_s) + u" (Det.ChallanNo IS NULL OR Det.ChallanNo = '')"_s;
    runForNumber(company, sql, vno);
}

// The challan rows that an invoice's lines took over carry the invoice's values from now
// on.
void revalueChallanRows(db::Connection &company, const StockTrading &d, const QString &vno)
{
    if (!d.challans())
        return;
    const QString value = lineValue();
    const QString challan = cycleKind(d.kind.cycle, DocumentRole::Challan)->source;
    runForNumber(
        company,
        u"UPDATE StockTransaction SET AltSource = '"_s + d.source()
            + u"', StockValue = R.Value, SalesValue = R.Value FROM (SELECT Det.ChallanNo, "
              u"Det.ChallanSNo, "_s
            + value + u" AS Value FROM "_s + d.prefix() + u"Details Det LEFT JOIN ("_s + termValues(d, vno)
            + u") V ON V.VNo = Det.VNo AND V.SNo = Det.SNo WHERE Det.ChallanNo IS NOT NULL"_s
            + numberCondition(vno, u"AND", u"Det") + u") R WHERE StockTransaction.Source = '"_s + challan
            + u"' AND StockTransaction.VNo = R.ChallanNo AND StockTransaction.Sno = R.ChallanSNo"_s,
        vno);
}

// ---- Stock and production documents ----

// The values a stock or production document gives its rows: the cost (StockValue) and
// the selling value (SalesValue), each the line's amount or 0; and whether its lines and
// header name cost centres. Goods that come in take their cost from the document, goods
// going out from the stock valuation; only goods new to the stock (an opening, an
// adjustment, finished goods received) carry a selling value, not what production gives
// back. Which way the stock moves is the kind's.
struct StockDocument
{
    const DocumentKind &kind;

    QString source() const { return kind.source; }
    bool stockValue() const { return kind.stock != StockMovement::Out; }
    bool salesValue() const { return stockValue() && kind.returnOf.isEmpty(); }
    bool costCentres() const { return kind.costCentre; }
    QString movedQuantities() const;
};

QString StockDocument::movedQuantities() const
{
    if (kind.stock != StockMovement::ByAdjustType)
        return quantities(kind.stock == StockMovement::In);
    return u"CASE WHEN Mast.AdjType = 'I' THEN Det.AltQty ELSE 0 END, "
           u"CASE WHEN Mast.AdjType = 'I' THEN Det.Qty ELSE 0 END, "
           u"CASE WHEN Mast.AdjType = 'O' THEN Det.AltQty ELSE 0 END, "
           u"CASE WHEN Mast.AdjType = 'O' THEN Det.Qty ELSE 0 END"_s;
}

QString amount(bool valued)
{
    return valued ? u"Det.LocalAmt"_s : u"0"_s;
}

QString stockTail()
{
    return u"Det.LocalRate, Det.LocalRate, Det.LocalAmt, Det.LocalAmt, "_s;
}

QString stockHeadTail()
{
    return u"NULL, NULL, NULL, NULL, Mast.ClassCode1, Mast.ClassCode2, Mast.ClassCode3, Mast.ClassCode4, "
           u"Det.Narration, Mast.Remarks, NULL, NULL, NULL, NULL, Mast.UserCode"_s;
}

void postStock(db::Connection &company, const StockDocument &d, const QString &vno)
{
    runForNumber(company,
                 insertStockHead(true) + u"'"_s + d.source()
                     + u"', Mast.VNo, Det.SNo, Mast.VDate, Mast.VMiti, Mast.VTime, Det.PCode, "_s + kLineBatch
                     + u"NULL, Det.GodownCode, "_s
                     + (d.costCentres() ? u"Det.CCCode, Mast.CCCode, "_s : u"NULL, NULL, "_s)
                     + d.movedQuantities() + u", "_s + stockTail() + amount(d.stockValue()) + u", "_s
                     + amount(d.salesValue()) + u", "_s + stockHeadTail() + masterAndLines(d.kind, vno),
                 vno);
}

// A transfer leaves one godown and enters the other: the out row first, then the in row,
// both with the line's number.
void postTransfer(db::Connection &company, const DocumentKind &kind, const QString &vno)
{
    const auto insert = [&](QStringView godown, bool in) {
        runForNumber(company,
                     insertStockHead(false) + u"'"_s + kind.postingSource()
                         + u"', Mast.VNo, Det.SNo, Mast.VDate, Mast.VMiti, Mast.VTime, Det.PCode, NULL, Det."_s
                         + godown + u", NULL, NULL, "_s + quantities(in) + u", "_s + stockTail()
                         + (in ? u"Det.LocalAmt, 0, "_s : u"0, Det.LocalAmt, "_s) + stockHeadTail()
                         + masterAndLines(kind, vno),
                     vno);
    };
    insert(u"OutGodownCode", false);
    insert(u"InGodownCode", true);
}

} // namespace

const QStringList &stockSources()
{
    // The purchase documents first, then the sales ones, then the stock documents.
    static const QStringList sources
        = postingSources([](const DocumentKind &kind) { return kind.stock != StockMovement::None; },
                         { Cycle::Purchase, Cycle::Sales, Cycle::None });
    return sources;
}

void postStockTransaction(db::Connection &company, const QString &source, const QString &vno)
{
    if (!stockSources().contains(source))
        return;
    detail::Unit unit(company);
    // A whole Source posted again (the recalculation) leaves the kept balances to be made
    // again after it.
    const bool keeping = !vno.isEmpty();
    if (keeping)
        keepStockBalances(company, source, vno, -1);
    runForNumber(company,
                 u"DELETE FROM StockTransaction WHERE Source = '"_s + source + u"'"_s
                     + numberCondition(vno, u"AND", u"StockTransaction"),
                 vno);
    detail::writeStockRows(company, source, vno);
    if (keeping)
        keepStockBalances(company, source, vno, 1);
    unit.done();
}

void detail::insertStockRows(db::Connection &company, const QString &source, const QString &vno)
{
    const DocumentKind *kind = stockKind(source);
    if (!kind)
        return;
    if (kind->isTrading())
        postStockTrading(company, StockTrading { *kind }, vno);
    else if (kind->stock == StockMovement::Transfer)
        postTransfer(company, *kind, vno);
    else
        postStock(company, StockDocument { *kind }, vno);
}

void detail::completeStockRows(db::Connection &company, const QString &source, const QString &vno)
{
    const DocumentKind *kind = stockKind(source);
    if (kind && kind->isTrading())
        revalueChallanRows(company, StockTrading { *kind }, vno);
}

void detail::writeStockRows(db::Connection &company, const QString &source, const QString &vno)
{
    insertStockRows(company, source, vno);
    completeStockRows(company, source, vno);
}

void clearDanglingDocLinks(db::Connection &company)
{
    detail::Unit unit(company);
    struct Link
    {
        const char *table, *reference, *source;
    };
    static const Link links[] = {
        { "SalesInvoiceDetails", "Challan", "SalesChallanDetails" },
        { "PurchaseInvoiceDetails", "Challan", "PurchaseChallanDetails" },
        { "SalesInvoiceDetails", "Order", "SalesOrderDetails" },
        { "PurchaseInvoiceDetails", "Order", "PurchaseOrderDetails" },
        { "SalesChallanDetails", "Order", "SalesOrderDetails" },
        { "PurchaseChallanDetails", "Order", "PurchaseOrderDetails" },
    };
    for (const Link &link : links) {
        const QString table = QLatin1String(link.table);
        const QString no = QLatin1String(link.reference) + u"No"_s;
        const QString sno = QLatin1String(link.reference) + u"SNo"_s;
        // A line without a reference is left alone: emptying it again would change nothing.
        company.execute(u"UPDATE %1 SET %2 = NULL, %3 = NULL WHERE (%2 IS NOT NULL OR %3 IS NOT NULL) "
                        u"AND NOT EXISTS (SELECT 1 FROM %4 Src WHERE Src.VNo = %1.%2 AND Src.SNo = %1.%3)"_s
                            .arg(table, no, sno, QLatin1String(link.source)));
    }
    unit.done();
}

} // namespace vantrel::posting
