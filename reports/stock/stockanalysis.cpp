#include "reports/stock/stockanalysis.h"

#include "platform/db/connection.h"
#include "reports/accounting/bookrows.h"
#include "reports/stock/revalue.h"
#include "reports/stock/stockledger.h"

#include <array>

using namespace Qt::StringLiterals;

namespace vantrel::reports {

using report::ReportWriter;

namespace stockanalysis {

constexpr int ColumnCount = 31;
constexpr int TotalInCol = 25;
constexpr int TotalOutCol = 27;
constexpr int BalanceCol = 29;

enum Field { Kind, PCode, PDesc, PShortName, UnitShortName, GrpDesc, SGrpDesc, Qty, Val };

struct Sort
{
    bool groups = false;
    bool subGroups = false;
};

QString joins(const Sort &sort)
{
    return productJoins(true, sort.groups, sort.subGroups);
}

report::SqlFilter analysisStatement(const StockAnalysisParams &p, const Sort &sort, db::Connection &company)
{
    QString keys = u"Product.PCode, Product.PDesc, Product.PShortName, Unit.UnitShortName"_s;
    QString selected = u"Product.PCode AS PCode, Product.PDesc AS PDesc, Product.PShortName AS PShortName, "
                       u"Unit.UnitShortName AS UnitShortName, "_s;
    selected += sort.groups ? u"COALESCE(ProductGroup.GrpDesc, 'No Group') AS GrpDesc, "_s : u"NULL AS GrpDesc, "_s;
    selected += sort.subGroups ? u"COALESCE(ProductSubGroup.SGrpDesc, 'No Sub Group') AS SGrpDesc, "_s
                               : u"NULL AS SGrpDesc, "_s;
    if (sort.groups)
        keys += u", ProductGroup.GrpDesc"_s;
    if (sort.subGroups)
        keys += u", ProductSubGroup.SGrpDesc"_s;
    const QString openingValue = p.stockValueOpening ? u"StockValue"_s : u"SalesValue"_s;
    const QString kind = u"CASE WHEN PU.Source = 'SA' THEN (CASE WHEN PU.InQty > 0 THEN 'INSA' ELSE 'OTSA' END) "
                         u"ELSE PU.Source END"_s;

    report::SqlFilter s { u"SELECT Kind, PCode, PDesc, PShortName, UnitShortName, GrpDesc, SGrpDesc, "_s
                              + company.exactSum(u"Qty"_s) + u", "_s + company.exactSum(u"Val"_s)
                              + u" FROM (SELECT 'OB' AS Kind, "_s + selected
                              + company.exactSum(u"PU.InQty - PU.OutQty"_s) + u" AS Qty, "_s
                              + company.exactSum(u"CASE WHEN PU.InQty > 0 THEN PU.%1 ELSE -PU.%1 END"_s.arg(
                                  openingValue))
                              + u" AS Val"_s + joins(sort),
                          {} };
    s += { u" WHERE PU.VDate < ?"_s, { p.dateFrom } };
    s += pickedProducts(p);
    s.sql += u" GROUP BY "_s + keys + u" UNION ALL SELECT "_s + kind + u" AS Kind, "_s + selected
        + company.exactSum(u"PU.InQty + PU.OutQty"_s) + u" AS Qty, "_s + company.exactSum(u"PU.StockValue"_s)
        + u" AS Val"_s + joins(sort);
    s += { u" WHERE PU.VDate BETWEEN ? AND ?"_s, { p.dateFrom, p.dateTo } };
    s += pickedProducts(p);
    s.sql += u" GROUP BY "_s + kind + u", "_s + keys
        + u") Tmp1 GROUP BY Kind, PCode, PDesc, PShortName, UnitShortName, GrpDesc, SGrpDesc ORDER BY "_s;
    if (sort.groups)
        s.sql += u"GrpDesc, "_s;
    if (sort.subGroups)
        s.sql += u"SGrpDesc, "_s;
    s.sql += u"PDesc, PCode, Kind"_s;
    return s;
}

report::SqlFilter analysedProducts(const StockAnalysisParams &p, const Sort &sort)
{
    report::SqlFilter s { u"SELECT DISTINCT Product.PCode, Product.ValuationMethod"_s + joins(sort), {} };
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
    QList<report::ReportColumn> columns;
    for (int col = 0; col < ColumnCount; ++col)
        columns.append({ col == 0 ? 1450 : col == 1 ? 4000 : col == 2 ? 800 : 1200,
                         col < 3 ? report::CellAlignment::LeftCentre : report::CellAlignment::RightCentre });
    report::ReportTable &table = out.layout();
    table.setColumns(columns);
    table.setHeadingRows(2);
    static const QStringList pairs { u"Opening"_s,        u"Purchase"_s,       u"Purchase Return"_s,
                                     u"Goods Receive"_s,  u"Goods Return"_s,   u"Stock Adjustment"_s,
                                     u"Sales"_s,          u"Sales Return"_s,   u"Material Issue"_s,
                                     u"Material Return"_s, u"Stock Adjustment"_s, u"Total In"_s,
                                     u"Total Out"_s,      u"Balance"_s };
    // The first row names the pairs over both of their columns, the second the columns.
    QStringList top { QString(), QString(), QString() };
    QStringList bottom { u"Short Name"_s, u"Product Description"_s, u"Unit"_s };
    for (const QString &pair : pairs) {
        top << pair << pair;
        bottom << u"Qty"_s << u"Value"_s;
    }
    table.setHeadings(top, 0);
    table.setHeadings(bottom, 1);
}

// One product's line: the figures of its cells as written, read back as shown.
struct Line
{
    std::array<Amount, ColumnCount> shown {};
};

} // namespace stockanalysis

int stockAnalysisColumn(const QString &kind)
{
    static const QHash<QString, int> columns { { u"OB"_s, 3 },    { u"PB"_s, 5 },   { u"PR"_s, 7 },
                                               { u"FI"_s, 9 },    { u"FR"_s, 11 },  { u"INSA"_s, 13 },
                                               { u"SB"_s, 15 },   { u"SR"_s, 17 },  { u"MI"_s, 19 },
                                               { u"MR"_s, 21 },   { u"OTSA"_s, 23 } };
    return columns.value(kind.trimmed().toUpper(), -1);
}

void buildStockAnalysis(const StockAnalysisParams &p, db::Connection &company, ReportWriter &out)
{
    using namespace stockanalysis;
    const Sort sort { p.sortOn != u"Product"_s, p.sortOn == u"Product Sub Group"_s };
    RevalueListedProducts(company, analysedProducts(p, sort), p.dateTo, p.amountFormat);
    const report::SqlFilter statement = analysisStatement(p, sort, company);
    layOutAnalysis(out, p);

    FrameRows frame(out, p.amountFormat);
    std::array<Amount, ColumnCount> subGroupSums {}, groupSums {}, grandSums {};
    const auto qtyShown = [&p](Amount value) {
        const QString text = value.format(p.quantityFormat);
        return ShownAmount { text, report::shownAmount(text) };
    };
    const auto heading = [&](const QString &label, const QString &description, bool mayTakeFirst) {
        const qsizetype row = frame.newRow(mayTakeFirst);
        out.setText(row, 0, label);
        out.setText(row, 1, description);
        out.formatRow(row, true, false, false, u"LEFT"_s);
        out.formatRow(row, true, false, false, u"RIGHT"_s, 2, 2);
    };
    const auto totalRow = [&](const QString &label, std::array<Amount, ColumnCount> &sums) {
        const qsizetype row = frame.newRow(false);
        out.setText(row, 1, label);
        for (int col = 3; col < ColumnCount; col += 2) {
            out.setText(row, col, sums[col].format(p.quantityFormat));
            out.setText(row, col + 1, report::amountText(sums[col + 1], p.amountFormat));
        }
        out.formatRow(row, true, false, false, u"RIGHT"_s);
        sums = {};
    };

    std::optional<Line> line;
    QString lineKey, group, subGroup;
    bool any = false;
    const auto endLine = [&] {
        if (!line)
            return;
        for (int col = 3; col < ColumnCount; ++col)
            for (auto *sums : { &subGroupSums, &groupSums, &grandSums })
                (*sums)[col] += line->shown[col];
        line.reset();
    };
    // Total In, Total Out and Balance of the line, from its cells as written.
    const auto derive = [&](const qsizetype row) {
        for (int part = 0; part < 2; ++part) {
            const auto at = [&](int col) { return line->shown[col + part]; };
            const Amount in = at(5) - at(7) + at(9) - at(11) + at(13);
            const Amount issued = at(15) - at(17) + at(19) - at(21) + at(23);
            const Amount balance = at(3) + in - issued;
            const std::array<std::pair<int, Amount>, 3> derived { { { TotalInCol, in },
                                                                    { TotalOutCol, issued },
                                                                    { BalanceCol, balance } } };
            for (const auto &[col, value] : derived) {
                const ShownAmount cell = part == 0 ? qtyShown(value) : shown(value, p.amountFormat);
                line->shown[col + part] = cell.value;
                out.setText(row, col + part, cell.text);
            }
        }
    };

    qsizetype lineRow = -1;
    company.stream(statement.sql, statement.params, 2048, [&](const db::Rows &batch) {
        for (const db::Rows::Row r : batch) {
            out.throwIfCancelled();
            const bool newGroup = sort.groups && (!any || r.text(GrpDesc) != group);
            const bool newSubGroup = sort.subGroups && (newGroup || r.text(SGrpDesc) != subGroup);
            const bool newProduct = !any || newSubGroup || newGroup || r.text(PCode) != lineKey;
            if (newProduct)
                endLine();
            if (any && sort.subGroups && newSubGroup)
                totalRow(u"Pro Sub Group Total  "_s, subGroupSums);
            if (any && newGroup)
                totalRow(u"Pro Group Total  "_s, groupSums);
            if (newGroup)
                heading(u"Pro Group ->> "_s, r.text(GrpDesc), true);
            if (newSubGroup)
                heading(u"Pro Sub Grp ->> "_s, r.text(SGrpDesc), false);
            group = r.text(GrpDesc);
            subGroup = r.text(SGrpDesc);
            any = true;
            if (newProduct) {
                lineKey = r.text(PCode);
                line.emplace();
                lineRow = frame.newRow(!sort.groups);
                out.setText(lineRow, 0, r.text(PShortName));
                out.setText(lineRow, 1, r.text(PDesc));
                out.setText(lineRow, 2, r.text(UnitShortName));
            }
            const int col = stockAnalysisColumn(r.text(Kind));
            if (col >= 0) {
                const ShownAmount q = qtyShown(r.amount(Qty));
                const ShownAmount v = shown(r.amount(Val), p.amountFormat);
                line->shown[col] = q.value;
                line->shown[col + 1] = v.value;
                out.setText(lineRow, col, q.text);
                out.setText(lineRow, col + 1, v.text);
            }
            derive(lineRow);
        }
    });
    if (!any)
        return;
    endLine();
    if (sort.subGroups)
        totalRow(u"Pro Sub Group Total  "_s, subGroupSums);
    if (sort.groups)
        totalRow(u"Pro Group Total  "_s, groupSums);
    totalRow(u"Grand Total  "_s, grandSums);
}

} // namespace vantrel::reports
