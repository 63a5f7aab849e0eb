/*
 * Lists the quantity, average rate and value of each product's stock up to a date, with value
 * totals by group and sub group. buildStockValuation first has the picked products revalued, then
 * streams one summed row per product and writes it at once. It looks back rather than ahead: a
 * group's end shows on the first row of the next one, and the last group is closed after the
 * stream. This relies on the ORDER BY in valuationStatement and on Field matching its SELECT list.
 */
#include "reports/stock/stockvaluationreport.h"

#include "platform/db/connection.h"
#include "reports/accounting/bookrows.h"
#include "reports/stock/productlist.h"
#include "reports/stock/revalue.h"
#include "reports/stock/stockledger.h"
#include "reportwindow/reportcolumns.h"

using namespace Qt::StringLiterals;

namespace vantrel::reports {

namespace stockvaluationreport {

// Positions in the SELECT list of valuationStatement, from PCode at 0 to SGrpDesc at 8; the two
// sums stand at 5 and 6.
enum Field { PCode, PDesc, PShortName, Unit, Method, Qty, Value, GrpDesc, SGrpDesc };

report::SqlFilter valuationStatement(const StockValuationParams &p, db::Connection &company)
{
    const bool groups = p.sortOn != u"Product"_s;
    const bool subGroups = p.sortOn == u"Product Sub Group"_s;
    QString sql = u"SELECT Product.PCode, Product.PDesc, Product.PShortName, Unit.UnitDesc, "
                  u"Product.ValuationMethod, "_s
        + company.exactSum(u"PU.InQty - PU.OutQty"_s) + u", "_s + company.exactSum(signedValue(u"PU"_s));
    // NULL fills the place of a column the sort does not use, so the positions in Field do not
    // shift.
    sql += groups ? u", COALESCE(ProductGroup.GrpDesc, 'No Group')"_s : u", NULL"_s;
    sql += subGroups ? u", COALESCE(ProductSubGroup.SGrpDesc, 'No Sub Group')"_s : u", NULL"_s;
    sql += productJoins(true, groups, subGroups);
    report::SqlFilter s { sql, {} };
    s += { u" WHERE PU.VDate <= ?"_s, { p.dateTo } };
    s += pickedProducts(p);
    QStringList keys;
    if (groups)
        keys << u"ProductGroup.GrpDesc"_s;
    if (subGroups)
        keys << u"ProductSubGroup.SGrpDesc"_s;
    keys << u"Product.PCode"_s << u"Product.PDesc"_s << u"Product.PShortName"_s << u"Unit.UnitDesc"_s
         << u"Product.ValuationMethod"_s;
    s.sql += u" GROUP BY "_s + keys.join(u", "_s);
    // Tests the product's sums, not single stock rows: 12 in and 12 out make 0, and the product is
    // left out, whatever its value.
    if (!p.zeroBalance)
        s.sql += u" HAVING SUM(PU.InQty) - SUM(PU.OutQty) <> 0"_s;
    s.sql += u" ORDER BY "_s;
    if (groups)
        s.sql += u"COALESCE(ProductGroup.GrpDesc, 'No Group'), "_s;
    if (subGroups)
        s.sql += u"COALESCE(ProductSubGroup.SGrpDesc, 'No Sub Group'), "_s;
    s.sql += u"Product.PDesc, Product.PCode"_s;
    return s;
}

// The products the valuation lists, for the revaluation before it reads.
report::SqlFilter valuedProducts(const StockValuationParams &p)
{
    // Joins the group tables by what was picked, not by the sort, since no group is shown. Without
    // a test for zero quantity, products the listing leaves out are revalued too.
    report::SqlFilter s { u"SELECT DISTINCT Product.PCode, Product.ValuationMethod"_s
                              + productJoins(false, !p.products.groups.isEmpty(), !p.products.subGroups.isEmpty()),
                          {} };
    s += { u" WHERE PU.VDate <= ?"_s, { p.dateTo } };
    s += pickedProducts(p);
    return s;
}

constexpr report::ReportColumns ValuationColumns({
    { u"Short Name", 1450 },
    { u"Product Description", 3500 },
    { u"Unit", 1000 },
    { u"Val Tech", 1000 },
    { u"Qty", 1500, report::Right },
    { u"Rate", 1500, report::Right },
    { u"Value", 1500, report::Right },
});
constexpr int ColShortName = ValuationColumns[u"Short Name"];
constexpr int ColProduct = ValuationColumns[u"Product Description"];
constexpr int ColUnit = ValuationColumns[u"Unit"];
constexpr int ColMethod = ValuationColumns[u"Val Tech"];
constexpr int ColQty = ValuationColumns[u"Qty"];
constexpr int ColRate = ValuationColumns[u"Rate"];
constexpr int ColValue = ValuationColumns[u"Value"];

enum TotalLevel { GroupLevel, SubGroupLevel };

} // namespace stockvaluationreport

void buildStockValuation(const StockValuationParams &p, db::Connection &company, report::ReportWriter &out)
{
    using namespace stockvaluationreport;
    // Must run before the statement is streamed, or the sums would take the values as they stood
    // before the revaluation.
    RevalueListedProducts(company, valuedProducts(p), p.dateTo, p.amountFormat);
    const report::SqlFilter statement = valuationStatement(p, company);

    // The valuation is the stock status with its values: its window keeps that title.
    startStockReport(out, u"Stock Status ("_s + p.sortOn + u" Wise)"_s, u"As On "_s + p.toText);
    ValuationColumns.layOut(out, p.screenTwips);

    const bool groups = p.sortOn != u"Product"_s;
    const bool subGroups = p.sortOn == u"Product Sub Group"_s;
    FrameRows frame(out, p.amountFormat);
    // The values by group and sub group, unrounded: each total is rounded once as shown.
    report::GroupTotals<1> totals(2);
    QString group, subGroup;
    bool any = false;
    const auto totalRow = [&](const QString &label, TotalLevel level) {
        const qsizetype row = frame.newRow(false);
        out.setText(row, ColProduct, label);
        out.setText(row, ColValue, report::amountText(totals.take(level)[0], p.amountFormat));
        out.formatRow(row, true, false, false, u"RIGHT"_s);
    };
    company.stream(statement.sql, statement.params, 2048, [&](const db::Rows &batch) {
        for (const db::Rows::Row r : batch) {
            out.throwIfCancelled();
            const bool newGroup = groups && (!any || r.text(GrpDesc) != group);
            // A new group always starts a new sub group, even one of the same name: going from
            // group A, sub group X to group B, sub group X writes both totals and both headings.
            const bool newSubGroup = subGroups && (newGroup || r.text(SGrpDesc) != subGroup);
            // Closing rows come first, inner before outer, while the totals hold only earlier
            // rows. With 100 and 50 in one group and 30 in the next, 150 is written here and the
            // 30 is added further down.
            if (any && subGroups && newSubGroup)
                totalRow(u"Pro Sub Group Total  "_s, SubGroupLevel);
            if (any && newGroup)
                totalRow(u"Pro Group Total  "_s, GroupLevel);
            if (newGroup)
                frame.groupHeading(ColShortName, ColProduct, u"Pro Group"_s, r.text(GrpDesc), true);
            if (newSubGroup)
                frame.groupHeading(ColShortName, ColProduct, u"Pro Sub Grp"_s, r.text(SGrpDesc), true);
            group = r.text(GrpDesc);
            subGroup = r.text(SGrpDesc);
            any = true;

            const qsizetype row = frame.newRow(true);
            out.setText(row, ColShortName, r.text(PShortName));
            out.setText(row, ColProduct, r.text(PDesc));
            out.setText(row, ColUnit, r.text(Unit));
            out.setText(row, ColMethod, valuationMethodText(r.text(Method)));
            const Amount qty = r.amount(Qty);
            const Amount value = r.amount(Value);
            out.setText(row, ColQty, qty.format(p.quantityFormat));
            // The rate is an average: a value of 500 over a quantity of 20 gives 25. A zero
            // quantity, listed when zeroBalance is set, leaves the cell unset instead of dividing
            // by zero.
            if (!qty.isZero())
                out.setText(row, ColRate, report::amountText(value / qty, p.amountFormat));
            out.setText(row, ColValue, report::amountText(value, p.amountFormat));
            totals.add({ value });
        }
    });
    if (!any)
        return;
    // No later row arrives to close the last sub group and group, so they are closed here, in the
    // same order as in the loop.
    if (subGroups)
        totalRow(u"Pro Sub Group Total  "_s, SubGroupLevel);
    if (groups)
        totalRow(u"Pro Group Total  "_s, GroupLevel);
    const qsizetype row = frame.newRow(false);
    out.setText(row, ColProduct, u"Grand Total  "_s);
    out.setText(row, ColQty, u"N/A"_s);
    out.setText(row, ColValue, report::amountText(totals.grand()[0], p.amountFormat));
    out.formatRow(row, true, false, false, u"RIGHT"_s);
}

} // namespace vantrel::reports
