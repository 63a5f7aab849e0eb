#include "platform/db/connection.h"
#include "reports/stock/stockledger.h"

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

// The product, batch and heading columns (selected and grouped alike).
QStringList keyColumns(const Shape &shape)
{
    QStringList columns { u"Product.ValuationMethod"_s, u"Product.PCode"_s, u"Product.PDesc"_s,
                          u"Product.PShortName"_s };
    if (shape.batch) {
        columns << u"Product.Batch"_s << u"Product.PExpDate"_s << u"Product.PMfgDate"_s;
        for (int i = 1; i <= 5; ++i)
            columns << u"Product.PCol%1"_s.arg(i);
        columns << u"COALESCE(PU.BatchNo, '')"_s << u"PU.ExpDate"_s << u"PU.MfgDate"_s;
        for (int i = 1; i <= 5; ++i)
            columns << u"PU.Fld%1"_s.arg(i);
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
        sql += u"COALESCE(PU.BatchNo, '') AS BatchNo, PU.ExpDate AS ExpDate, PU.MfgDate AS MfgDate, "_s;
        for (int i = 1; i <= 5; ++i)
            sql += u"PU.Fld%1 AS Fld%1, "_s.arg(i);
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

} // namespace

Shape shapeOf(const StockLedgerParams &params)
{
    Shape shape;
    shape.godowns = isGodownLedger(params.openFor);
    shape.groups = params.sortOn == u"Product Group"_s || params.sortOn == u"Product Sub Group"_s
        || !params.products.groups.isEmpty();
    shape.subGroups = params.sortOn == u"Product Sub Group"_s || !params.products.subGroups.isEmpty();
    shape.batch = params.batch;
    shape.summary = params.summary;
    return shape;
}

QString batchColumns(const QString &prefix)
{
    QStringList columns { u"BatchNo"_s, u"ExpDate"_s, u"MfgDate"_s };
    for (int i = 1; i <= 5; ++i)
        columns << u"Fld%1"_s.arg(i);
    for (QString &column : columns)
        column.prepend(prefix);
    return columns.join(u", "_s);
}

report::SqlFilter ledgerPart(const StockLedgerParams &p, const Shape &shape, db::Connection &company,
                             bool opening)
{
    const bool grouped = opening || shape.summary;
    QString sql = u"SELECT "_s + selectedKeys(shape);
    if (!shape.summary)
        sql += opening ? u"NULL AS Source, NULL AS VNo, NULL AS Sno, NULL AS VDate, NULL AS VMiti, "
                         u"NULL AS VTime, "_s
                       : u"PU.Source AS Source, PU.VNo AS VNo, PU.Sno AS Sno, PU.VDate AS VDate, "
                         u"PU.VMiti AS VMiti, PU.VTime AS VTime, "_s;
    const QString signedValue = u"CASE WHEN PU.InQty > 0 THEN PU.StockValue ELSE -PU.StockValue END"_s;
    if (opening)
        sql += company.exactSum(u"PU.InQty - PU.OutQty"_s) + u" AS ObQty, 0 AS InQty, 0 AS OutQty, "_s
            + company.exactSum(signedValue) + u" AS ObVal, 0 AS InVal, 0 AS OutVal"_s;
    else if (shape.summary)
        sql += u"0 AS ObQty, "_s + company.exactSum(u"PU.InQty"_s) + u" AS InQty, "_s
            + company.exactSum(u"PU.OutQty"_s) + u" AS OutQty, 0 AS ObVal, "_s
            + company.exactSum(u"CASE WHEN PU.InQty <> 0 THEN PU.StockValue ELSE 0 END"_s) + u" AS InVal, "_s
            + company.exactSum(u"CASE WHEN PU.OutQty <> 0 THEN PU.StockValue ELSE 0 END"_s) + u" AS OutVal"_s;
    else
        sql += u"0 AS ObQty, PU.InQty AS InQty, PU.OutQty AS OutQty, "
               u"0 AS ObVal, PU.StockValue AS InVal, PU.StockValue AS OutVal"_s;
    if (!shape.summary)
        sql += opening ? u", NULL AS GlDesc, NULL AS GlShortName, NULL AS Narration, NULL AS Remarks"_s
                       : u", GeneralLedger.GlDesc AS GlDesc, GeneralLedger.GlShortName AS GlShortName, "
                         u"PU.Narration AS Narration, PU.Remarks AS Remarks"_s;
    sql += joins(shape, !opening && !shape.summary);
    report::SqlFilter part { sql, {} };
    if (opening)
        part += { u" WHERE PU.VDate < ?"_s, { p.dateFrom } };
    else
        part += { u" WHERE PU.VDate BETWEEN ? AND ?"_s, { p.dateFrom, p.dateTo } };
    part += filters(p, shape, true);
    if (grouped)
        part.sql += u" GROUP BY "_s + keyColumns(shape).join(u", "_s);
    return part;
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
