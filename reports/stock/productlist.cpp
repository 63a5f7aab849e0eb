/*
 * Builds the product item list from one query over the product master, optionally under group and
 * sub group headings. It sets the titles and the column layout, joins the picked filters to the
 * query and orders it so that products of one heading come together. The rows are then written as
 * they arrive, and a heading is added whenever the group or sub group changes. This works only
 * while the sort order and the heading test use the same texts.
 */
#include "reports/stock/productlist.h"

#include "platform/db/connection.h"
#include "reports/stock/stockrows.h"
#include "reportwindow/reportcolumns.h"

using namespace Qt::StringLiterals;

namespace vantrel::reports {

using report::ReportWriter;

namespace productlist {

// Positions in the SELECT list of buildProductList(), not in the grid; both must change together.
// The two orders part after the first bonus field: MaxStock is field 14 but grid column 12,
// because each bonus takes two fields and one column.
enum Field {
    PDesc,
    PShortName,
    AltUnit,
    Unit,
    Catagory,
    ValuationMethod,
    MRP,
    TradeRate,
    BuyRate,
    SalesRate,
    MaxBonusOn,
    MaxBonusQty,
    MinBonusOn,
    MinBonusQty,
    MaxStock,
    ReorderLevel,
    GrpDesc,
    SGrpDesc
};

// The columns after the valuation are the options of the form, in ProductListColumn's
// order; those not ticked stay in the grid, hidden.
constexpr report::ReportColumns ListColumns({
    { u"Description", 4950 },
    { u"Short Name", 1500 },
    { u"Alt Unit", 1000 },
    { u"Unit", 1000 },
    { u"Category", 1500 },
    { u"Valation Tech", 1500 },
    { u"Mrp", 1300, report::Right },
    { u"Trade Rate", 1300, report::Right },
    { u"Buy Rate", 1300, report::Right },
    { u"Sales Rate", 1300, report::Right },
    { u"Max Bonus", 1300, report::Right },
    { u"Min Bonus", 1300, report::Right },
    { u"Max Stock", 1300, report::Right },
    { u"Reorder Leavel", 1300, report::Right },
});
// Comes to 6, the number of fixed columns before it; subtracting it from a grid column gives the
// ProductListColumn value.
constexpr int FirstOptionColumn = ListColumns[u"Mrp"];

} // namespace productlist

// The match is exact and case-sensitive, so "i" gives a blank cell just as an empty letter does.
QString productCategoryText(const QString &letter)
{
    if (letter == u"I"_s)
        return u"Inventory"_s;
    if (letter == u"S"_s)
        return u"Service"_s;
    if (letter == u"F"_s)
        return u"Fix Assets"_s;
    return {};
}

QString valuationMethodText(const QString &letter)
{
    if (letter == u"F"_s)
        return u"Fifo"_s;
    if (letter == u"L"_s)
        return u"Lifo"_s;
    if (letter == u"W"_s)
        return u"Weighted"_s;
    if (letter == u"R"_s)
        return u"Rated"_s;
    return {};
}

void buildProductList(const ProductListParams &params, db::Connection &company, ReportWriter &out)
{
    using namespace productlist;
    // Any sort but "Product" puts the list under groups, and the sub group sort sets both flags,
    // giving two levels of headings.
    const bool groups = params.sortOn != u"Product"_s;
    const bool subGroups = params.sortOn == u"Product Sub Group"_s;
    out.titles().title = u"Product Item List"_s;
    if (groups)
        out.titles().title += subGroups ? u" (Sub Group Wise)"_s : u" (Group Wise)"_s;
    out.titles().caption = out.titles().title;
    out.setNoRowsMessage(u"Record not Found."_s);
    // Returns the listed width to show a column and 0 to hide it. For Max Stock, column 12, 12 - 6
    // = 6 is ProductListColumn::MaxStock, so it keeps its 1300 only if that option was ticked.
    ListColumns.layOut(out, params.screenTwips, [&params](int column, int listed) {
        if (column < FirstOptionColumn)
            return listed;
        return params.shown.contains(ProductListColumn(column - FirstOptionColumn)) ? listed : 0;
    });

    // The outer joins keep products that lack a group, sub group or unit. The WHERE on the product
    // code is there in every case, so the filter clause can simply be appended to it.
    report::SqlFilter s {
        u"SELECT Pro.PDesc, Pro.PShortName, AltUnit.UnitDesc, Unit.UnitDesc, Pro.Catagory, "
        u"Pro.ValuationMethod,"
        u" Pro.MRP, Pro.TradeRate, Pro.BuyRate, Pro.SalesRate, Pro.MaxBonusOn, Pro.MaxBonusQty,"
        u" Pro.MinBonusOn, Pro.MinBonusQty, Pro.MaxStock, Pro.ReorderLevel,"
        u" COALESCE(Grp.GrpDesc, 'No Group'), COALESCE(SGrp.SGrpDesc, 'No Sub Group')"
        u" FROM Product Pro"
        u" LEFT OUTER JOIN ProductGroup Grp ON Pro.GrpCode = Grp.GrpCode"
        u" LEFT OUTER JOIN ProductSubGroup SGrp ON Pro.SGrpCode = SGrp.SGrpCode"
        u" LEFT OUTER JOIN Unit AltUnit ON Pro.AltUnitCode = AltUnit.UnitCode"
        u" LEFT OUTER JOIN Unit ON Pro.UnitCode = Unit.UnitCode WHERE Pro.PCode IS NOT NULL"_s,
        {}
    };
    FilterColumns filterColumns;
    filterColumns.product = u"Pro.PDesc"_s;
    filterColumns.productGroup = u"Grp.GrpDesc"_s;
    filterColumns.productSubGroup = u"SGrp.SGrpDesc"_s;
    s += productFilterClause(params, filterColumns);
    // Added after the filters, as ORDER BY has to close the statement.
    s.sql += u" ORDER BY "_s;
    // Repeats the expression of the SELECT list so that products without a group sort together as
    // 'No Group' and get one heading. Sorting by the bare column would place them by their null
    // instead, apart from a group really named that.
    if (groups)
        s.sql += u"COALESCE(Grp.GrpDesc, 'No Group'), "_s;
    if (subGroups)
        s.sql += u"COALESCE(SGrp.SGrpDesc, 'No Sub Group'), "_s;
    // The product code settles the order of products that share a description.
    s.sql += u"Pro.PDesc, Pro.PCode"_s;

    FrameRows rows(out, params.amountFormat);
    // Both start without a value, which differs from every text, so the first row gets its heading
    // even if the name is empty.
    std::optional<QString> group;
    std::optional<QString> subGroup;
    const auto heading = [&rows, &out](const QString &text) {
        const qsizetype row = rows.newRow();
        out.setText(row, ListColumns[u"Description"], text);
        out.formatRow(row, true, false, false, u"LEFT"_s);
    };
    // Only a null leaves the cell blank; a stored zero still goes through the format.
    const auto number = [](const db::Rows::Row &row, int field, const QString &format) {
        return row.isNull(field) ? QString() : row.quantity(field).format(format);
    };
    const auto amount = [&params](const db::Rows::Row &row, int field) {
        return row.isNull(field) ? QString() : report::amountText(row.amount(field), params.amountFormat);
    };
    const auto bonus = [&params](const db::Rows::Row &row, int on, int qty) -> QString {
        // Both halves are needed, so a scheme with one of them missing shows nothing rather than a
        // dangling plus sign.
        if (row.isNull(on) || row.isNull(qty))
            return QString();
        // "On" quantity and bonus quantity as the trade says a scheme: 10+1.
        return row.quantity(on).format(params.quantityFormat) + u'+'
            + row.quantity(qty).format(params.quantityFormat);
    };
    // Headings are written only from within this callback, so a query without products adds no row
    // and the message set above can apply.
    streamRows(company, s, out, [&](const db::Rows::Row &row) {
        if (groups && row.text(GrpDesc) != group) {
            group = row.text(GrpDesc);
            // Forgets the sub group so that it is announced again under the new group. If one
            // group ends with 'No Sub Group' and the next begins with it, the second would
            // otherwise lack its heading.
            subGroup.reset();
            heading(u"A/C Group ->> "_s + *group);
        }
        if (subGroups && row.text(SGrpDesc) != subGroup) {
            subGroup = row.text(SGrpDesc);
            heading(u"   A/C Sub Group ->> "_s + *subGroup);
        }
        const qsizetype at = rows.newRow();
        out.setText(at, ListColumns[u"Description"], row.text(PDesc));
        out.setText(at, ListColumns[u"Short Name"], row.text(PShortName));
        out.setText(at, ListColumns[u"Alt Unit"], row.text(AltUnit));
        out.setText(at, ListColumns[u"Unit"], row.text(Unit));
        out.setText(at, ListColumns[u"Category"], productCategoryText(row.text(Catagory)));
        // Columns are found by their caption, so this spelling has to match the one in
        // ListColumns; a corrected caption must be changed in both places.
        out.setText(at, ListColumns[u"Valation Tech"], valuationMethodText(row.text(ValuationMethod)));
        out.setText(at, ListColumns[u"Mrp"], amount(row, MRP));
        out.setText(at, ListColumns[u"Trade Rate"], amount(row, TradeRate));
        out.setText(at, ListColumns[u"Buy Rate"], amount(row, BuyRate));
        out.setText(at, ListColumns[u"Sales Rate"], amount(row, SalesRate));
        out.setText(at, ListColumns[u"Max Bonus"], bonus(row, MaxBonusOn, MaxBonusQty));
        out.setText(at, ListColumns[u"Min Bonus"], bonus(row, MinBonusOn, MinBonusQty));
        out.setText(at, ListColumns[u"Max Stock"], number(row, MaxStock, params.quantityFormat));
        out.setText(at, ListColumns[u"Reorder Leavel"], number(row, ReorderLevel, params.quantityFormat));
    });
}

} // namespace vantrel::reports
