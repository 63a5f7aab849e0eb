/*
 * Builds the product list for picking and looks up the units and rate a line takes from a product.
 * The list's statement, the default or the caller's, goes through readPickList, which asks the
 * layout here for its columns once the row count is known, and then to runPickList. One rate kind
 * decides both the third column of the default statement and its heading and format, so the two
 * must change together.
 */
#include "core/pick/products.h"

#include "core/entry/amount.h"
#include "core/catalogue/masternames.h"
#include "core/pick/masterpickers.h"

using namespace Qt::StringLiterals;

namespace vantrel::pick {

// Without a point indexOf gives -1, so the added 1 leaves the whole length as the result.
// "#,##0.00" has its point at index 5 and gives 8 - 6 = 2.
int rateDecimals(const QString &quantityFormat)
{
    const qsizetype n = quantityFormat.size() - (quantityFormat.indexOf(u'.') + 1);
    return n < 0 ? 0 : int(n);
}

namespace {

enum class Rate { Sales, Purchase, None };

Rate rateOf(const QString &kind)
{
    if (kind == u"Sales"_s)
        return Rate::Sales;
    if (kind == u"Purchase"_s)
        return Rate::Purchase;
    return Rate::None;
}

Query defaultProductQuery(const ProductPick &pick)
{
    QStringList columns { u"PDesc"_s, u"PShortName"_s };
    // The first column is also the sort key below and the text handed back as F0, so the swap
    // changes all three.
    if (pick.byShortName)
        columns.swapItemsAt(0, 1);
    switch (rateOf(pick.rateKind)) {
    case Rate::Sales:
        columns.append(u"SalesRate"_s);
        break;
    case Rate::Purchase:
        columns.append(u"BuyRate"_s);
        break;
    case Rate::None:
        columns.append(u"Catagory"_s);
        break;
    }
    Query query;
    QStringList where;
    // Each condition is appended together with its value, which keeps the bound values in the
    // order of the question marks.
    if (!pick.group.isEmpty()) {
        where.append(u"GrpCode IN (SELECT GrpCode FROM ProductGroup WHERE GrpDesc = ?)"_s);
        query.params.append(pick.group);
    }
    if (!pick.subGroup.isEmpty()) {
        where.append(u"SGrpCode IN (SELECT SGrpCode FROM ProductSubGroup WHERE SGrpDesc = ?)"_s);
        query.params.append(pick.subGroup);
    }
    query.sql = selectText(columns, u"Product"_s, where.join(u" AND "_s), columns.first());
    return query;
}

} // namespace

PickList productPickList(db::Connection &company, const ProductPick &pick)
{
    const bool multiple = isMultiple(pick.mode);
    const Rate rate = rateOf(pick.rateKind);
    const Query query = pick.query.isEmpty() ? defaultProductQuery(pick) : pick.query;
    PickList list = readPickList(company, query, pick.mode, [&](qsizetype rows) {
        // With 20 rows in a single pick by description, the description stays at 4500 and the
        // short name ends at 1250 - 250 = 1000; in a multiple pick the description gives way
        // instead, 4000 - 250 = 3750.
        const bool many = rows >= 15;
        Column desc { u"Description"_s, 0 };
        Column shortName { u"Short Name"_s, 0 };
        QList<Column> columns;
        if (pick.byShortName) {
            shortName.width = multiple ? 1250 : 1500;
            desc.width = many ? 4500 : 4000;
            columns = { shortName, desc };
        } else {
            desc.width = multiple ? 4000 : 4500;
            shortName.width = many ? 1250 : 1500;
            columns = { desc, shortName };
        }
        if (rate == Rate::None)
            columns.append({ u"Category"_s, 1150 });
        else
            columns.append({ rate == Rate::Sales ? u"Sales Rate"_s : u"Buy Rate"_s, 1150, Align::Right,
                             Shown::AsFixed, rateDecimals(pick.quantityFormat) });
        // A long list narrows grid column 1: the marking column counts in multiple mode.
        if (many)
            columns[multiple ? 0 : 1].width -= 250;
        return columns;
    });
    list.caption = u"Product List"_s;
    list.emptyMessage = u"Product Not Exists."_s;
    list.searchKey = pick.searchKey;
    return list;
}

Picked ShowProductList(PickerUi &ui, db::Connection &company, ProductPick pick)
{
    const QString &popup = pick.popupType;
    const bool asksGroup = popup == u"Group"_s || popup == u"Sub Group"_s;
    // A caller's query would ignore the chosen group, so nothing is asked then. `pick` is a copy,
    // and the choices written into it stay within this call.
    if (asksGroup && rateOf(pick.rateKind) != Rate::None && pick.query.isEmpty()) {
        pick.group = pickMaster(ui, company, Master::ProductGroup, {}).first();
        if (!pick.group.isEmpty() && popup == u"Sub Group"_s)
            pick.subGroup = pickMaster(ui, company, Master::ProductSubGroup, {}).first();
    }
    return runPickList(ui, productPickList(company, pick));
}

ProductLineDefaults productLineDefaults(db::Connection &company, const QString &productName,
                                        const QString &module, bool byShortName, const QString &amountFormat)
{
    // The outer joins keep a product that lacks either unit, whose name then reads as NULL. The
    // fields are read by position below, so the column order matters.
    const db::Rows rows
        = company.select(u"SELECT Product.BuyRate, Product.SalesRate, Unit1.UnitShortName AS AltUnit, "
                         u"Unit2.UnitShortName AS Unit "
                         u"FROM Product LEFT OUTER JOIN Unit Unit1 ON Product.AltUnitCode = Unit1.UnitCode "
                         u"LEFT OUTER JOIN Unit Unit2 ON Product.UnitCode = Unit2.UnitCode WHERE "_s
                             + (byShortName ? u"Product.PShortName = ?"_s : u"Product.PDesc = ?"_s),
                         { masters::typedName(productName) });
    ProductLineDefaults defaults;
    if (rows.isEmpty())
        return defaults;
    const auto row = rows.first();
    defaults.found = true;
    if (!row.isNull(2))
        defaults.altUnit = row.text(2);
    if (!row.isNull(3))
        defaults.unit = row.text(3);
    // Field 1 is SalesRate and field 0 BuyRate; a NULL rate stays unset instead of becoming zero.
    const int rate = module == u"S"_s ? 1 : 0;
    if (!row.isNull(rate))
        defaults.rate = row.amount(rate).format(amountFormat);
    return defaults;
}

} // namespace vantrel::pick
