#include "core/catalogue/masternames.h"
#include "core/pick/batches.h"
#include "platform/db/connection.h"
#include "reports/accounting/bookrows.h"
#include "reports/stock/stockledger.h"
#include "vouchers/posting/posting.h"

using namespace Qt::StringLiterals;

namespace vantrel::reports {

bool isGodownLedger(const QString &openFor)
{
    return openFor == GodownStockLedger || openFor == ProductGodownStockLedger;
}

QString productJoins(bool unit, bool groups, bool subGroups)
{
    QString sql = u" FROM StockTransaction PU INNER JOIN Product ON PU.PCode = Product.PCode"_s;
    if (unit)
        sql += u" LEFT OUTER JOIN Unit ON Product.UnitCode = Unit.UnitCode"_s;
    if (groups)
        sql += u" LEFT OUTER JOIN ProductGroup ON Product.GrpCode = ProductGroup.GrpCode"_s;
    if (subGroups)
        sql += u" LEFT OUTER JOIN ProductSubGroup ON Product.SGrpCode = ProductSubGroup.SGrpCode"_s;
    return sql;
}

QString signedValue(const QString &row)
{
    return posting::signedStockRowValue(row, u"Product");
}

report::SqlFilter pickedProducts(const FrameParams &params)
{
    FilterColumns columns;
    columns.product = u"Product.PDesc"_s;
    columns.productGroup = u"ProductGroup.GrpDesc"_s;
    columns.productSubGroup = u"ProductSubGroup.SGrpDesc"_s;
    return productFilterClause(params, columns);
}

void startStockReport(report::ReportWriter &out, const QString &title, const QString &header)
{
    out.titles().title = title;
    out.titles().caption = title;
    out.titles().header = header;
    out.setNoRowsMessage(QStringLiteral("Record not Found."));
}

report::ReportBuilder stockLedgerBuilder(const StockLedgerParams &params)
{
    if (params.summary)
        return [params](db::Connection &company, report::ReportWriter &out) {
            buildStockLedgerSummary(params, company, out);
        };
    return [params](db::Connection &company, report::ReportWriter &out) {
        buildStockLedgerDetail(params, company, out);
    };
}

namespace stockledger {

namespace {

// The joins of both parts, and the filters of the picks.
QString joins(const Shape &shape, bool parties)
{
    QString sql = productJoins(false, shape.groups, shape.subGroups);
    if (shape.godowns)
        sql += u" LEFT OUTER JOIN Godown ON PU.GodownCode = Godown.GodownCode"_s;
    if (parties)
        sql += u" LEFT OUTER JOIN GeneralLedger ON PU.GLCode = GeneralLedger.GLCode"_s;
    return sql;
}

report::SqlFilter filters(const StockLedgerParams &p, const Shape &shape, bool withGodowns)
{
    report::SqlFilter filter = pickedProducts(p);
    if (withGodowns && shape.godowns)
        filter += report::inListFilter(u"Godown.GodownDesc"_s, p.godowns, NoGodown);
    return filter;
}

// The batch columns that tell a line from another, in the order they sort: the keys of a
// batch as the batch list groups it (pick::batchKeyColumns), so that the batches the stock
// check and the valuation keep apart are lines apart, and one batch posted under two
// spellings, or with an empty date or field stored as the empty text beside Null, is one line,
// on either engine.
QStringList batchColumns()
{
    QStringList columns { u"BatchKey"_s, u"ExpDateKey"_s, u"MfgDateKey"_s };
    for (int i = 1; i <= 5; ++i)
        columns << u"Fld%1Key"_s.arg(i);
    return columns;
}

// The same as the statements compute them.
QStringList batchKeys()
{
    return pick::batchKeyColumns(u"PU"_s);
}

// The product, batch and heading columns (selected and grouped alike).
QStringList keyColumns(const Shape &shape)
{
    QStringList columns { u"Product.ValuationMethod"_s, u"Product.PCode"_s, u"Product.PDesc"_s,
                          u"Product.PShortName"_s };
    if (shape.batch) {
        columns << u"Product.Batch"_s << u"Product.PExpDate"_s << u"Product.PMfgDate"_s;
        for (int i = 1; i <= 5; ++i)
            columns << u"Product.PCol%1"_s.arg(i);
        columns << batchKeys();
    }
    if (shape.godowns)
        columns << u"Godown.GodownDesc"_s << u"Godown.GodownShortName"_s;
    if (shape.groups)
        columns << u"ProductGroup.GrpDesc"_s << u"ProductGroup.GrpShortName"_s;
    if (shape.subGroups)
        columns << u"ProductSubGroup.SGrpDesc"_s << u"ProductSubGroup.SGrpShortName"_s;
    return columns;
}

QString selectedKeys(const Shape &shape)
{
    QString sql = u"Product.ValuationMethod AS ValTech, Product.PCode AS PCode, Product.PDesc AS PDesc, "
                  u"Product.PShortName AS PShortName, "_s;
    if (shape.batch) {
        sql += u"Product.Batch AS Batch, Product.PExpDate AS PExpDate, Product.PMfgDate AS PMfgDate, "_s;
        for (int i = 1; i <= 5; ++i)
            sql += u"Product.PCol%1 AS PCol%1, "_s.arg(i);
        // A line is one batch as the books compare its texts; it shows one of the spellings
        // its rows were posted under.
        for (const QString &column : { u"BatchNo"_s, u"ExpDate"_s, u"MfgDate"_s })
            sql += u"MIN(COALESCE(PU."_s + column + u", '')) AS "_s + column + u", "_s;
        for (int i = 1; i <= 5; ++i)
            sql += u"MIN(COALESCE(PU.Fld%1, '')) AS Fld%1, "_s.arg(i);
        const QStringList keys = batchKeys();
        const QStringList names = batchColumns();
        for (qsizetype i = 0; i < keys.size(); ++i)
            sql += keys.at(i) + u" AS "_s + names.at(i) + u", "_s;
    }
    if (shape.godowns)
        sql += u"COALESCE(Godown.GodownDesc, 'No Godown') AS GodownDesc, "
               u"COALESCE(Godown.GodownShortName, 'No Godown') AS GodownShortName, "_s;
    if (shape.groups)
        sql += u"COALESCE(ProductGroup.GrpDesc, 'No Group') AS GrpDesc, "
               u"COALESCE(ProductGroup.GrpShortName, 'No Group') AS GrpShortName, "_s;
    if (shape.subGroups)
        sql += u"COALESCE(ProductSubGroup.SGrpDesc, 'No Sub Group') AS SGrpDesc, "
               u"COALESCE(ProductSubGroup.SGrpShortName, 'No Sub Group') AS SGrpShortName, "_s;
    return sql;
}

// The order of the lines: the variant's headings outermost, then the product and its
// batch, then (by product and godown) the godown; the product's code parts products of
// one name.
QStringList linesOrder(const StockLedgerParams &p, const Shape &shape)
{
    const QString godown = u"COALESCE(Godown.GodownDesc, 'No Godown')"_s;
    QStringList order;
    if (p.openFor == GodownStockLedger)
        order << godown;
    if (p.sortOn != u"Product"_s && shape.groups)
        order << u"COALESCE(ProductGroup.GrpDesc, 'No Group')"_s;
    if (p.sortOn == u"Product Sub Group"_s && shape.subGroups)
        order << u"COALESCE(ProductSubGroup.SGrpDesc, 'No Sub Group')"_s;
    order << u"Product.PDesc"_s << u"Product.PCode"_s;
    if (shape.batch)
        order << batchKeys();
    if (p.openFor == ProductGodownStockLedger)
        order << godown;
    return order;
}

// The columns of a movement that name its line (as lineKeyColumns names them).
QString movementLineKeys(const Shape &shape)
{
    QString sql = u"PU.PCode AS PCode, "_s;
    if (shape.batch) {
        const QStringList keys = batchKeys();
        const QStringList names = batchColumns();
        for (qsizetype i = 0; i < keys.size(); ++i)
            sql += keys.at(i) + u" AS "_s + names.at(i) + u", "_s;
    }
    if (shape.godowns)
        sql += u"COALESCE(Godown.GodownDesc, 'No Godown') AS GodownDesc, "_s;
    return sql;
}

} // namespace

Shape shapeOf(const StockLedgerParams &params)
{
    Shape shape;
    shape.godowns = isGodownLedger(params.openFor);
    shape.groups = params.sortOn == u"Product Group"_s || params.sortOn == u"Product Sub Group"_s
        || !params.products.groups.isEmpty();
    shape.subGroups = params.sortOn == u"Product Sub Group"_s || !params.products.subGroups.isEmpty();
    shape.batch = params.batch;
    return shape;
}

QStringList lineKeyColumns(const Shape &shape)
{
    QStringList columns { u"PCode"_s };
    if (shape.batch)
        columns << batchColumns();
    if (shape.godowns)
        columns << u"GodownDesc"_s;
    return columns;
}

namespace {

// The detail's lines when a line is a product (no batch, no godown): the picked products
// that have rows up to the period's end, each with its opening summed over its own rows
// before the period. Each product's rows are reached through the product index, so that a
// product's ledger reads its opening rows and not the rows of its period (which the
// movements read), nor joins every row to its product.
report::SqlFilter productLines(const StockLedgerParams &p, const Shape &shape, db::Connection &company)
{
    const QString before = u" FROM StockTransaction O WHERE O.PCode = Product.PCode AND O.VDate < ?"_s;
    QString sql = u"SELECT "_s + selectedKeys(shape) + u"(SELECT "_s + company.exactSum(u"O.InQty - O.OutQty"_s)
        + before + u") AS ObQty, "_s;
    QVariantList params { p.dateFrom };
    if (p.values) {
        sql += u"(SELECT "_s + company.exactSum(signedValue(u"O"_s)) + before + u") AS ObVal, "_s;
        params << p.dateFrom;
    }
    sql += u"(SELECT COUNT(*)"_s + before + u") AS Before FROM Product"_s;
    params << p.dateFrom;
    if (shape.groups)
        sql += u" LEFT OUTER JOIN ProductGroup ON Product.GrpCode = ProductGroup.GrpCode"_s;
    if (shape.subGroups)
        sql += u" LEFT OUTER JOIN ProductSubGroup ON Product.SGrpCode = ProductSubGroup.SGrpCode"_s;
    report::SqlFilter lines { sql, params };
    const bool period = p.dateFrom <= p.dateTo;
    lines += { u" WHERE EXISTS (SELECT 1 FROM StockTransaction PU WHERE PU.PCode = Product.PCode AND PU.VDate "_s
                   + (period ? u"<="_s : u"<"_s) + u" ?)"_s,
               { period ? p.dateTo : p.dateFrom } };
    lines += filters(p, shape, false);
    lines.sql += u" ORDER BY "_s + linesOrder(p, shape).join(u", "_s);
    return lines;
}

} // namespace

report::SqlFilter ledgerLines(const StockLedgerParams &p, const Shape &shape, LineSums sums,
                              db::Connection &company)
{
    if (sums == LineSums::Opening && !shape.batch && !shape.godowns)
        return productLines(p, shape, company);
    QStringList figures;
    QVariantList params;
    const bool period = sums == LineSums::OpeningAndPeriod;
    // The detail's lines sum the opening alone, over every row of the line up to the
    // period's end: the rows of the period count as Null, which the sum passes over at no
    // cost (a line without rows before the period shows no opening).
    const QString otherwise = period ? u" ELSE 0 END"_s : u" END"_s;
    const auto sum = [&](const QString &figure, const QString &name, bool beforePeriod) {
        figures << company.exactSum(u"CASE WHEN PU.VDate "_s + (beforePeriod ? u"<"_s : u">="_s)
                                    + u" ? THEN "_s + figure + otherwise)
                + u" AS "_s + name;
        params << p.dateFrom;
    };
    sum(u"PU.InQty - PU.OutQty"_s, u"ObQty"_s, true);
    // The values are not in the product index: the opening alone reads them from the
    // rows, and only when they are shown.
    if (period || p.values)
        sum(signedValue(u"PU"_s), u"ObVal"_s, true);
    if (period) {
        sum(u"PU.InQty"_s, u"InQty"_s, false);
        sum(u"PU.OutQty"_s, u"OutQty"_s, false);
        const QString value = posting::stockRowValue(u"PU", u"Product");
        sum(u"CASE WHEN PU.InQty <> 0 THEN "_s + value + u" ELSE 0 END"_s, u"InVal"_s, false);
        sum(u"CASE WHEN PU.OutQty <> 0 THEN "_s + value + u" ELSE 0 END"_s, u"OutVal"_s, false);
    }
    figures << u"COUNT(CASE WHEN PU.VDate < ? THEN 1 END) AS Before"_s;
    params << p.dateFrom;
    report::SqlFilter lines {
        u"SELECT "_s + selectedKeys(shape) + figures.join(u", "_s) + joins(shape, false), params
    };
    // The rows before the period and in it: one range of the product index (two ranges
    // joined by OR cost a pass over each and a merge of the two).
    if (p.dateFrom <= p.dateTo)
        lines += { u" WHERE PU.VDate <= ?"_s, { p.dateTo } };
    else
        lines += { u" WHERE PU.VDate < ?"_s, { p.dateFrom } };
    lines += filters(p, shape, true);
    lines.sql += u" GROUP BY "_s + keyColumns(shape).join(u", "_s) + u" ORDER BY "_s
        + linesOrder(p, shape).join(u", "_s);
    return lines;
}

report::SqlFilter ledgerMovements(const StockLedgerParams &p, const Shape &shape, const QVariant &onlyProduct)
{
    // Only what the rows show: the Miti when the dates are shown so, the values with values.
    const bool miti = !DateCells { p.adDates, p.dateMiti }.showsAd();
    QString sql = u"SELECT "_s + movementLineKeys(shape)
        + u"PU.Source AS Source, PU.VNo AS VNo, PU.VDate AS VDate, "_s + (miti ? u"PU.VMiti"_s : u"NULL"_s)
        + u" AS VMiti, PU.InQty AS InQty, PU.OutQty AS OutQty, "_s
        + (p.values ? posting::stockRowValue(u"PU", u"Product") : u"NULL"_s)
        + u" AS Val, GeneralLedger.GlDesc AS GlDesc, "_s;
    sql += p.remarks ? u"PU.Narration AS Narration, PU.Remarks AS Remarks"_s
                     : u"NULL AS Narration, NULL AS Remarks"_s;
    report::SqlFilter movements { sql + joins(shape, true), {} };
    movements += { u" WHERE PU.VDate BETWEEN ? AND ?"_s, { p.dateFrom, p.dateTo } };
    movements += filters(p, shape, true);
    if (onlyProduct.isValid())
        movements += { u" AND PU.PCode = ?"_s, { onlyProduct } };
    // The two rows of one transfer line tie on every key up to the line: the out row
    // first, as the valuation takes them, so that every engine runs the same balance. Their
    // Miti is the document's, the same for both; ordered on it, the order is the ledger
    // index's own.
    movements.sql += u" ORDER BY "_s + linesOrder(p, shape).join(u", "_s)
        + u", PU.VDate, PU.VTime, PU.Source, PU.VNo, PU.Sno, PU.VMiti, PU.InQty"_s;
    return movements;
}

report::SqlFilter ledgerProducts(const StockLedgerParams &p, const Shape &shape)
{
    Shape products = shape;
    products.godowns = false;
    report::SqlFilter statement { u"SELECT DISTINCT Product.PCode, Product.ValuationMethod"_s
                                      + joins(products, false)
                                      + u" WHERE (PU.VDate < ? OR PU.VDate BETWEEN ? AND ?)"_s,
                                  { p.dateFrom, p.dateFrom, p.dateTo } };
    statement += filters(p, products, false);
    return statement;
}

} // namespace stockledger

} // namespace vantrel::reports
