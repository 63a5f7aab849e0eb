#include "core/keptbalances.h"
#include "vouchers/posting/posting.h"
#include "vouchers/posting/postingsql.h"

using namespace Qt::StringLiterals;

namespace vantrel::posting {

using detail::numberCondition;
using detail::runForNumber;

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

enum class Value { Flagged, EveryTerm };
// Which of the line's values the document sets: its cost and selling value, or only the
// selling value (the cost of an outgoing row comes from the stock valuation).
enum class Sets { Both, SalesOnly };

struct StockTradingDocument
{
    QString source;
    QString prefix; // "PurchaseChallan": the Master, Details and Term tables
    bool in;
    QString termMaster;
    QString termKey;
    QString flag; // the term master's flag of the terms that value stock
    Value value;
    Sets sets;
    bool orders; // the lines carry order references
    bool challans; // the lines may be taken over from challans
};

const StockTradingDocument *stockTradingDocument(const QString &source)
{
    static const QString purchase = u"PurchaseBillingTerm"_s;
    static const QString sales = u"SalesBillingTerm"_s;
    static const StockTradingDocument documents[] = {
        { u"PC"_s, u"PurchaseChallan"_s, true, purchase, u"PTCode"_s, u"StockValuation"_s, Value::Flagged,
          Sets::Both, true, false },
        { u"PB"_s, u"PurchaseInvoice"_s, true, purchase, u"PTCode"_s, u"StockValuation"_s, Value::Flagged,
          Sets::Both, true, true },
        { u"PR"_s, u"PurchaseReturn"_s, false, purchase, u"PTCode"_s, u"StockValuation"_s, Value::Flagged,
          Sets::SalesOnly, false, false },
        { u"PE"_s, u"PurchaseExpReturn"_s, false, purchase, u"PTCode"_s, u"StockValuation"_s, Value::Flagged,
          Sets::SalesOnly, false, false },
        { u"SC"_s, u"SalesChallan"_s, false, sales, u"STCode"_s, u"Profitablity"_s, Value::Flagged,
          Sets::SalesOnly, true, false },
        { u"SB"_s, u"SalesInvoice"_s, false, sales, u"STCode"_s, u"Profitablity"_s, Value::Flagged,
          Sets::SalesOnly, true, true },
        { u"SR"_s, u"SalesReturn"_s, true, sales, u"STCode"_s, QString(), Value::EveryTerm, Sets::Both, false,
          false },
        { u"SE"_s, u"SalesExpReturn"_s, true, sales, u"STCode"_s, QString(), Value::EveryTerm, Sets::Both, false,
          false },
    };
    for (const StockTradingDocument &d : documents) {
        if (d.source == source)
            return &d;
    }
    return nullptr;
}

// (VNo, SNo, Amt): per line the terms that count towards its value, line terms and the
// shares of bill terms alike, each by its sign as the document applied it: a discount
// ('-') lowers the value, freight ('+') raises it. The stored amount is a magnitude.
QString termValues(const StockTradingDocument &d, const QString &vno)
{
    const QString sign = d.termKey.left(2) + u"Sign"_s; // STSign, PTSign
    QString sql = u"SELECT Trm.VNo, Trm.SNo, SUM(CASE WHEN Trm."_s + sign
        + u" = '-' THEN -Trm.LocalAmt ELSE Trm.LocalAmt END) AS Amt FROM "_s + d.prefix + u"Term Trm"_s;
    if (d.value == Value::Flagged)
        sql += u" JOIN "_s + d.termMaster + u" TM ON TM."_s + d.termKey + u" = Trm."_s + d.termKey;
    sql += u" WHERE Trm.SNo <> 0 AND (Trm.TrmType IS NULL OR Trm.TrmType = 'PB')"_s;
    if (d.value == Value::Flagged)
        sql += u" AND TM."_s + d.flag + u" <> '0'"_s;
    return sql + numberCondition(vno, u"AND", u"Trm") + u" GROUP BY Trm.VNo, Trm.SNo"_s;
}

QString lineValue()
{
    return u"Det.LocalAmt + COALESCE(V.Amt, 0)"_s;
}

QString valuedLines(const StockTradingDocument &d, const QString &vno)
{
    return d.prefix + u"Details Det ON Det.VNo = Mast.VNo LEFT JOIN ("_s + termValues(d, vno)
        + u") V ON V.VNo = Det.VNo AND V.SNo = Det.SNo"_s;
}

void postStockTrading(db::Connection &company, const StockTradingDocument &d, const QString &vno)
{
    const QString value = lineValue();
    const QString values = (d.sets == Sets::Both ? value : u"0"_s) + u", "_s + value;
    QString sql = insertStockHead(true) + u"'"_s + d.source
        + u"', Mast.VNo, Det.SNo, Mast.VDate, Mast.VMiti, Mast.VTime, Det.PCode, "_s + kLineBatch
        + u"Mast.GLCode, Det.GodownCode, NULL, NULL, "_s + quantities(d.in)
        + u", Det.CurrRate, Det.LocalRate, Det.CurrAmt, Det.LocalAmt, "_s + values
        + u", Mast.SLCode, Mast.AgentCode, Mast.CurrCode, Mast.CurrRate, Mast.ClassCode1, Mast.ClassCode2, "
          u"Mast.ClassCode3, Mast.ClassCode4, Det.Narration, Mast.Remarks, "_s
        + (d.orders ? u"Det.OrderSNo, Det.OrderNo, "_s : u"NULL, NULL, "_s)
        + (d.challans ? u"Det.ChallanSNo, Det.ChallanNo, "_s : u"NULL, NULL, "_s) + u"Mast.UserCode FROM "_s
        + d.prefix + u"Master Mast LEFT JOIN "_s + valuedLines(d, vno)
        + numberCondition(vno, u"WHERE", u"Mast");
    // A line taken over from a challan moved its stock with the challan.
    if (d.challans)
        sql += (vno.isEmpty() ? u" WHERE"_s : u" AND"_s) + u" (Det.ChallanNo IS NULL OR Det.ChallanNo = '')"_s;
    runForNumber(company, sql, vno);

    if (!d.challans)
        return;
    // The challan rows that the invoice's lines took over carry the invoice's values from
    // now on.
    const QString challan = d.source == u"PB"_s ? u"PC"_s : u"SC"_s;
    runForNumber(company,
                 u"UPDATE StockTransaction SET AltSource = '"_s + d.source
                     + u"', StockValue = R.Value, SalesValue = R.Value FROM (SELECT Det.ChallanNo, "
                       u"Det.ChallanSNo, "_s
                     + value + u" AS Value FROM "_s + d.prefix + u"Details Det LEFT JOIN ("_s + termValues(d, vno)
                     + u") V ON V.VNo = Det.VNo AND V.SNo = Det.SNo WHERE Det.ChallanNo IS NOT NULL"_s
                     + numberCondition(vno, u"AND", u"Det") + u") R WHERE StockTransaction.Source = '"_s
                     + challan
                     + u"' AND StockTransaction.VNo = R.ChallanNo AND StockTransaction.Sno = R.ChallanSNo"_s,
                 vno);
}

// ---- Stock and production documents ----

struct StockDocument
{
    QString source;
    QString prefix; // "StockOpening": the Master and Details tables
    QString inQuantities; // the four quantities, in then out
    QString stockValue;
    QString salesValue;
    bool costCentres;
};

const StockDocument *stockDocument(const QString &source)
{
    static const QString in = quantities(true);
    static const QString out = quantities(false);
    static const QString adjusted = u"CASE WHEN Mast.AdjType = 'I' THEN Det.AltQty ELSE 0 END, "
                                    u"CASE WHEN Mast.AdjType = 'I' THEN Det.Qty ELSE 0 END, "
                                    u"CASE WHEN Mast.AdjType = 'O' THEN Det.AltQty ELSE 0 END, "
                                    u"CASE WHEN Mast.AdjType = 'O' THEN Det.Qty ELSE 0 END"_s;
    static const QString amount = u"Det.LocalAmt"_s;
    static const QString zero = u"0"_s;
    static const StockDocument documents[] = {
        { u"OB"_s, u"StockOpening"_s, in, amount, amount, false },
        { u"SA"_s, u"StockAdj"_s, adjusted, amount, amount, false },
        { u"MI"_s, u"MaterialIssue"_s, out, zero, zero, true },
        { u"MR"_s, u"MaterialIssueReturn"_s, in, amount, zero, true },
        { u"FI"_s, u"FinishedGoodsRec"_s, in, amount, amount, true },
        { u"FR"_s, u"FinishedGoodsReturn"_s, out, zero, zero, true },
    };
    for (const StockDocument &d : documents) {
        if (d.source == source)
            return &d;
    }
    return nullptr;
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
                 insertStockHead(true) + u"'"_s + d.source
                     + u"', Mast.VNo, Det.SNo, Mast.VDate, Mast.VMiti, Mast.VTime, Det.PCode, "_s + kLineBatch
                     + u"NULL, Det.GodownCode, "_s
                     + (d.costCentres ? u"Det.CCCode, Mast.CCCode, "_s : u"NULL, NULL, "_s) + d.inQuantities
                     + u", "_s + stockTail() + d.stockValue + u", "_s + d.salesValue + u", "_s + stockHeadTail()
                     + u" FROM "_s + d.prefix + u"Master Mast LEFT JOIN "_s + d.prefix
                     + u"Details Det ON Det.VNo = Mast.VNo"_s + numberCondition(vno, u"WHERE", u"Mast"),
                 vno);
}

// A transfer leaves one godown and enters the other: the out row first, then the in row,
// both with the line's number.
void postTransfer(db::Connection &company, const QString &vno)
{
    const auto insert = [&](QStringView godown, bool in) {
        runForNumber(company,
                     insertStockHead(false)
                         + u"'GT', Mast.VNo, Det.SNo, Mast.VDate, Mast.VMiti, Mast.VTime, Det.PCode, NULL, Det."_s
                         + godown + u", NULL, NULL, "_s + quantities(in) + u", "_s + stockTail()
                         + (in ? u"Det.LocalAmt, 0, "_s : u"0, Det.LocalAmt, "_s) + stockHeadTail()
                         + u" FROM GodownTransferMaster Mast LEFT JOIN GodownTransferDetails Det "
                           u"ON Det.VNo = Mast.VNo"_s
                         + numberCondition(vno, u"WHERE", u"Mast"),
                     vno);
    };
    insert(u"OutGodownCode", false);
    insert(u"InGodownCode", true);
}

} // namespace

const QStringList &stockSources()
{
    static const QStringList sources { u"PC"_s, u"PB"_s, u"PR"_s, u"PE"_s, u"SC"_s, u"SB"_s, u"SR"_s, u"SE"_s,
                                       u"OB"_s, u"SA"_s, u"GT"_s, u"MI"_s, u"MR"_s, u"FI"_s, u"FR"_s };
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

void detail::writeStockRows(db::Connection &company, const QString &source, const QString &vno)
{
    if (const StockTradingDocument *trading = stockTradingDocument(source))
        postStockTrading(company, *trading, vno);
    else if (const StockDocument *stock = stockDocument(source))
        postStock(company, *stock, vno);
    else if (source == u"GT"_s)
        postTransfer(company, vno);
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
