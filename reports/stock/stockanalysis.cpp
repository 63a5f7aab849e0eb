/*
 * Turns stock movements summed by product and kind into one wide line per product, with totals by
 * group, sub group and report. buildStockAnalysis first has the products revalued, because the
 * statement reads stored stock values, and then streams the sorted sums. stockAnalysisColumn
 * decides which pair a kind's sums go to, and the derived columns are worked out again after each
 * row. A line enters the totals when its product ends, so it has to be ended before the totals of
 * its groups are written.
 */
#include "reports/stock/stockanalysis.h"

#include "core/catalogue/kinds.h"
#include "platform/db/connection.h"
#include "reports/stock/revalue.h"
#include "reports/stock/stockledger.h"
#include "reportwindow/reportcolumns.h"
#include "vouchers/posting/posting.h"

#include <algorithm>
#include <array>
#include <span>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace vantrel::reports {

using report::ReportWriter;

namespace stockanalysis {

// The columns in pairs of a quantity and a value. A pair's column is headed by the pair over
// both of its columns in the first heading row, and by "Qty" or "Value" in the second, as
// its name ends; the product's columns are headed in the second row alone.
constexpr report::ReportColumns Columns({
    { u"Short Name", 1450, report::Left },
    { u"Product Description", 4000, report::Left },
    { u"Unit", 800, report::Left },
    { u"Opening", 1200, report::Right, u"Opening Qty" },
    { u"Opening", 1200, report::Right, u"Opening Value" },
    { u"Purchase", 1200, report::Right, u"Purchase Qty" },
    { u"Purchase", 1200, report::Right, u"Purchase Value" },
    { u"Purchase Return", 1200, report::Right, u"Purchase Return Qty" },
    { u"Purchase Return", 1200, report::Right, u"Purchase Return Value" },
    { u"Goods Receive", 1200, report::Right, u"Goods Receive Qty" },
    { u"Goods Receive", 1200, report::Right, u"Goods Receive Value" },
    { u"Goods Return", 1200, report::Right, u"Goods Return Qty" },
    { u"Goods Return", 1200, report::Right, u"Goods Return Value" },
    { u"Stock Adjustment", 1200, report::Right, u"Stock Adjustment In Qty" },
    { u"Stock Adjustment", 1200, report::Right, u"Stock Adjustment In Value" },
    { u"Sales", 1200, report::Right, u"Sales Qty" },
    { u"Sales", 1200, report::Right, u"Sales Value" },
    { u"Sales Return", 1200, report::Right, u"Sales Return Qty" },
    { u"Sales Return", 1200, report::Right, u"Sales Return Value" },
    { u"Material Issue", 1200, report::Right, u"Material Issue Qty" },
    { u"Material Issue", 1200, report::Right, u"Material Issue Value" },
    { u"Material Return", 1200, report::Right, u"Material Return Qty" },
    { u"Material Return", 1200, report::Right, u"Material Return Value" },
    { u"Stock Adjustment", 1200, report::Right, u"Stock Adjustment Out Qty" },
    { u"Stock Adjustment", 1200, report::Right, u"Stock Adjustment Out Value" },
    { u"Total In", 1200, report::Right, u"Total In Qty" },
    { u"Total In", 1200, report::Right, u"Total In Value" },
    { u"Total Out", 1200, report::Right, u"Total Out Qty" },
    { u"Total Out", 1200, report::Right, u"Total Out Value" },
    { u"Balance", 1200, report::Right, u"Balance Qty" },
    { u"Balance", 1200, report::Right, u"Balance Value" },
});
constexpr int ColumnCount = Columns.count();
// The three product columns come first; from here on quantities and values alternate, quantity
// first, which lets totalRow step by two.
constexpr int FirstPair = Columns[u"Opening Qty"];

enum Field { Kind, PCode, PDesc, PShortName, UnitShortName, GrpDesc, SGrpDesc, Qty, Val };

// The kind whose movements go in or out as each line says: the analysis shows its receipts
// and its issues in two pairs.
const DocumentKind &adjustmentKind()
{
    const QList<DocumentKind> &kinds = documentKinds();
    const auto kind = std::ranges::find_if(
        kinds, [](const DocumentKind &k) { return k.stock == StockMovement::ByAdjustType; });
    // The statement's codes for receipts and issues and the column lookup both rest on this kind's
    // Source, so a catalogue without it stops the report with an exception.
    if (kind == kinds.end())
        throw std::logic_error("the catalogue has no adjustment");
    return *kind;
}

struct Sort
{
    bool groups = false;
    bool subGroups = false;
};

QString joins(const Sort &sort)
{
    return productJoins(true, sort.groups, sort.subGroups);
}

// The inner query unites two halves: the balance before the period under the kind 'OB', and the
// period's movements by kind. The outer query sums them by product and kind and sorts them. A
// movement's quantity is InQty + OutQty, without a sign, because its column tells the direction
// and derive adds or subtracts it; the opening is signed. An adjustment whose Source is 'SA'
// becomes 'INSA' when its InQty is above 0 and 'OTSA' otherwise.
report::SqlFilter analysisStatement(const StockAnalysisParams &p, const Sort &sort, db::Connection &company)
{
    QString keys = u"Product.PCode, Product.PDesc, Product.PShortName, Unit.UnitShortName"_s;
    QString selected = u"Product.PCode AS PCode, Product.PDesc AS PDesc, Product.PShortName AS PShortName, "
                       u"Unit.UnitShortName AS UnitShortName, "_s;
    // Without groups a NULL holds the name's place, so both halves of the union and the Field
    // positions keep the same columns.
    selected += sort.groups ? u"COALESCE(ProductGroup.GrpDesc, 'No Group') AS GrpDesc, "_s
                            : u"NULL AS GrpDesc, "_s;
    selected += sort.subGroups ? u"COALESCE(ProductSubGroup.SGrpDesc, 'No Sub Group') AS SGrpDesc, "_s
                               : u"NULL AS SGrpDesc, "_s;
    if (sort.groups)
        keys += u", ProductGroup.GrpDesc"_s;
    if (sort.subGroups)
        keys += u", ProductSubGroup.SGrpDesc"_s;
    const QString openingValue
        = p.stockValueOpening ? signedValue(u"PU"_s) : posting::signedForStock(u"PU", u"PU.SalesValue"_s);
    // An adjustment's receipts and issues go in pairs of their own (stockAnalysisColumn).
    const QString kind
        = u"CASE WHEN PU.Source = '%1' THEN (CASE WHEN PU.InQty > 0 THEN 'IN%1' ELSE 'OT%1' END) "
          u"ELSE PU.Source END"_s.arg(adjustmentKind().source);

    report::SqlFilter s { u"SELECT Kind, PCode, PDesc, PShortName, UnitShortName, GrpDesc, SGrpDesc, "_s
                              + company.exactSum(u"Qty"_s) + u", "_s + company.exactSum(u"Val"_s)
                              + u" FROM (SELECT 'OB' AS Kind, "_s + selected
                              + company.exactSum(u"PU.InQty - PU.OutQty"_s) + u" AS Qty, "_s
                              + company.exactSum(openingValue) + u" AS Val"_s + joins(sort),
                          {} };
    // The opening takes days strictly before the first date and the movements take both end dates,
    // so that a row up to the last date is counted in one half only. Adding text and parameters
    // together keeps the parameters in the order of their question marks.
    s += { u" WHERE PU.VDate < ?"_s, { p.dateFrom } };
    s += pickedProducts(p);
    s.sql += u" GROUP BY "_s + keys + u" UNION ALL SELECT "_s + kind + u" AS Kind, "_s + selected
        + company.exactSum(u"PU.InQty + PU.OutQty"_s) + u" AS Qty, "_s
        + company.exactSum(posting::stockRowValue(u"PU", u"Product")) + u" AS Val"_s + joins(sort);
    s += { u" WHERE PU.VDate BETWEEN ? AND ?"_s, { p.dateFrom, p.dateTo } };
    s += pickedProducts(p);
    // The CASE expression is written out again because standard SQL does not let GROUP BY use a
    // name given in the select list.
    s.sql += u" GROUP BY "_s + kind + u", "_s + keys
        + u") Tmp1 GROUP BY Kind, PCode, PDesc, PShortName, UnitShortName, GrpDesc, SGrpDesc ORDER BY "_s;
    if (sort.groups)
        s.sql += u"GrpDesc, "_s;
    if (sort.subGroups)
        s.sql += u"SGrpDesc, "_s;
    // PCode keeps the rows of a product together even when another product has the same
    // description; a change of code starts a new line in buildStockAnalysis, so mixed rows would
    // split a product over several lines.
    s.sql += u"PDesc, PCode, Kind"_s;
    return s;
}

report::SqlFilter analysedProducts(const StockAnalysisParams &p, const Sort &sort)
{
    report::SqlFilter s { u"SELECT DISTINCT Product.PCode, Product.ValuationMethod"_s + joins(sort), {} };
    // The brackets are needed because pickedProducts adds its text after them, and AND binds
    // tighter than OR. The first date is passed twice, once for each part.
    s += { u" WHERE (PU.VDate < ? OR PU.VDate BETWEEN ? AND ?)"_s, { p.dateFrom, p.dateFrom, p.dateTo } };
    s += pickedProducts(p);
    return s;
}

void layOutAnalysis(ReportWriter &out, const StockAnalysisParams &p)
{
    // Ticked, "Document Value" means the stock values, as the title says.
    startStockReport(out,
                     (p.stockValueOpening ? u"Stock Analysis With Stock Value("_s
                                          : u"Stock Analysis With Document Value("_s)
                         + p.sortOn + u" Wise)"_s,
                     periodHeader(p));
    out.setPeriod(p.dateFrom, p.dateTo);
    // The widths as listed, not scaled to the screen: the analysis is wider than any screen.
    QList<report::ReportColumn> grid;
    QStringList top, bottom;
    for (int col = 0; col < ColumnCount; ++col) {
        const report::ColumnSpec &spec = Columns.spec(col);
        grid.append({ spec.width, spec.alignment });
        const QString heading = QStringView(spec.heading.data(), qsizetype(spec.heading.size())).toString();
        if (spec.key().ends_with(u" Qty")) {
            top << heading;
            bottom << u"Qty"_s;
        } else if (spec.key().ends_with(u" Value")) {
            top << heading;
            bottom << u"Value"_s;
        } else {
            top << QString();
            bottom << heading;
        }
    }
    report::ReportTable &table = out.layout();
    table.setColumns(grid);
    table.setHeadingRows(2);
    table.setHeadings(top, 0);
    table.setHeadings(bottom, 1);
}

using Totals = report::GroupTotals<ColumnCount>;

// One product's line: what the kinds of each pair moved (kinds that share a pair are
// added before it is shown), and the totals in and out and the balance worked from them.
// Every cell and every total shows these rounded once; none adds figures already rounded.
struct Line
{
    // Indexed by column number, with the slots of the product columns left at zero. A kind the
    // product has no rows for also stays zero, so derive can use every pair.
    Totals::Amounts moved {};
};

} // namespace stockanalysis

int stockAnalysisColumn(const QString &kind)
{
    using namespace stockanalysis;
    const QString code = kind.trimmed().toUpper();
    // The statement tells an adjustment's receipts ("IN" before its Source) from its issues ("OT").
    const DocumentKind &adjustment = adjustmentKind();
    QString pair;
    // A kind that names the pair "Sales" becomes "Sales Qty" and so column 15. An adjustment's
    // plain Source gets no pair, since without "IN" or "OT" its direction is unknown.
    if (code == u"IN"_s + adjustment.source)
        pair = adjustment.stockAnalysis + u" In"_s;
    else if (code == u"OT"_s + adjustment.source)
        pair = adjustment.stockAnalysis + u" Out"_s;
    else if (const DocumentKind *found = findDocumentKind(code); found && found != &adjustment)
        pair = found->stockAnalysis;
    if (pair.isEmpty())
        return -1;
    pair += u" Qty"_s;
    return Columns.find(
        std::u16string_view(reinterpret_cast<const char16_t *>(pair.utf16()), std::size_t(pair.size())));
}

void buildStockAnalysis(const StockAnalysisParams &p, db::Connection &company, ReportWriter &out)
{
    using namespace stockanalysis;
    const Sort sort { p.sortOn != u"Product"_s, p.sortOn == u"Product Sub Group"_s };
    RevalueListedProducts(company, analysedProducts(p, sort), p.dateTo, p.amountFormat);
    const report::SqlFilter statement = analysisStatement(p, sort, company);
    layOutAnalysis(out, p);

    FrameRows frame(out, p.amountFormat);
    // Level 0 the product group, level 1 the sub group.
    const int levels = int(sort.groups) + int(sort.subGroups);
    report::GroupBreaks breaks(levels);
    Totals totals(levels);
    const auto qtyText = [&p](Amount value) { return value.format(p.quantityFormat); };
    const auto valueText = [&p](Amount value) { return report::amountText(value, p.amountFormat); };
    const auto heading = [&](const QString &label, const QString &description, bool mayTakeFirst) {
        const qsizetype row = frame.newRow(mayTakeFirst);
        out.setText(row, Columns[u"Short Name"], label);
        out.setText(row, Columns[u"Product Description"], description);
        out.formatRow(row, true, false, false, u"LEFT"_s);
        out.formatRow(row, true, false, false, u"RIGHT"_s, Columns[u"Unit"], Columns[u"Unit"]);
    };
    const auto totalRow = [&](const QString &label, const Totals::Amounts &sums) {
        const qsizetype row = frame.newRow(false);
        out.setText(row, Columns[u"Product Description"], label);
        for (int col = FirstPair; col < ColumnCount; col += 2) {
            out.setText(row, col, qtyText(sums[std::size_t(col)]));
            out.setText(row, col + 1, valueText(sums[std::size_t(col + 1)]));
        }
        out.formatRow(row, true, false, false, u"RIGHT"_s);
    };

    // The product being read; empty before the first row and once endLine has added it to the
    // totals.
    std::optional<Line> line;
    QString lineKey;
    bool any = false;
    const auto endLine = [&] {
        if (!line)
            return;
        // The derived columns are added along with the rest, so a total row sums the lines' Total
        // In, Total Out and Balance and does not work them out again. Resetting the line keeps it
        // from being added twice.
        totals.add(line->moved);
        line.reset();
    };
    // Total In, Total Out and Balance of the line, from what its kinds moved.
    const auto derive = [&](const qsizetype row) {
        // Part 0 works on the quantities and part 1 on the values one column to the right. An
        // opening of 10, purchases of 20, a purchase return of 5 and sales of 8 give 15 in, 8 out
        // and a balance of 17. The results are assigned, not added, so derive may run again as
        // more kinds arrive.
        for (int part = 0; part < 2; ++part) {
            const auto at = [&](int col) { return line->moved[std::size_t(col + part)]; };
            const Amount in = at(Columns[u"Purchase Qty"]) - at(Columns[u"Purchase Return Qty"])
                + at(Columns[u"Goods Receive Qty"]) - at(Columns[u"Goods Return Qty"])
                + at(Columns[u"Stock Adjustment In Qty"]);
            const Amount issued = at(Columns[u"Sales Qty"]) - at(Columns[u"Sales Return Qty"])
                + at(Columns[u"Material Issue Qty"]) - at(Columns[u"Material Return Qty"])
                + at(Columns[u"Stock Adjustment Out Qty"]);
            const Amount balance = at(Columns[u"Opening Qty"]) + in - issued;
            const std::array<std::pair<int, Amount>, 3> derived { { { Columns[u"Total In Qty"], in },
                                                                    { Columns[u"Total Out Qty"], issued },
                                                                    { Columns[u"Balance Qty"], balance } } };
            for (const auto &[col, value] : derived) {
                line->moved[std::size_t(col + part)] = value;
                out.setText(row, col + part, part == 0 ? qtyText(value) : valueText(value));
            }
        }
    };

    qsizetype lineRow = -1;
    QHash<QString, int> columnOfKind;
    company.stream(statement.sql, statement.params, 2048, [&](const db::Rows &batch) {
        for (const db::Rows::Row r : batch) {
            out.throwIfCancelled();
            const std::array<QString, 2> keys { r.text(GrpDesc), r.text(SGrpDesc) };
            const int opened = breaks.opens(std::span(keys).first(std::size_t(levels)));
            const bool newGroup = levels > 0 && opened == 0;
            // A new group, opened at 0, also starts a new sub group, even when the sub group's
            // name is the same.
            const bool newSubGroup = levels == 2 && opened <= 1;
            const bool newProduct = !any || opened < levels || r.text(PCode) != lineKey;
            // The order matters: the finished line goes into the sums first, then the sub group's
            // total and the group's are written, and only then the new headings, outermost first.
            if (newProduct)
                endLine();
            if (any && newSubGroup)
                totalRow(u"Pro Sub Group Total  "_s, totals.take(1));
            if (any && newGroup)
                totalRow(u"Pro Group Total  "_s, totals.take(0));
            if (newGroup)
                heading(u"Pro Group ->> "_s, r.text(GrpDesc), true);
            if (newSubGroup)
                heading(u"Pro Sub Grp ->> "_s, r.text(SGrpDesc), false);
            any = true;
            if (newProduct) {
                lineKey = r.text(PCode);
                line.emplace();
                lineRow = frame.newRow(!sort.groups);
                out.setText(lineRow, Columns[u"Short Name"], r.text(PShortName));
                out.setText(lineRow, Columns[u"Product Description"], r.text(PDesc));
                out.setText(lineRow, Columns[u"Unit"], r.text(UnitShortName));
            }
            const QString kind = r.text(Kind);
            // Each kind is looked up once and its answer kept, -1 included.
            auto known = columnOfKind.constFind(kind);
            if (known == columnOfKind.cend())
                known = columnOfKind.insert(kind, stockAnalysisColumn(kind));
            const int col = *known;
            // A kind without a pair still begins its product's line but adds no figures.
            if (col >= 0) {
                // Kinds that share a pair meet in one cell: quantities of 3 and then 4 show 3 and
                // then 7.
                const Amount qty = line->moved[std::size_t(col)] += r.amount(Qty);
                const Amount value = line->moved[std::size_t(col + 1)] += r.amount(Val);
                out.setText(lineRow, col, qtyText(qty));
                out.setText(lineRow, col + 1, valueText(value));
            }
            // Whether a row is the product's last shows only at the next one, so the derived cells
            // are rewritten after each row.
            derive(lineRow);
        }
    });
    // Without rows the report keeps its titles and columns but gets no totals, not even a grand
    // total.
    if (!any)
        return;
    // No later row comes to close the last line and its groups, so they are closed here, innermost
    // first.
    endLine();
    if (sort.subGroups)
        totalRow(u"Pro Sub Group Total  "_s, totals.take(1));
    if (sort.groups)
        totalRow(u"Pro Group Total  "_s, totals.take(0));
    totalRow(u"Grand Total  "_s, totals.grand());
}

} // namespace vantrel::reports
