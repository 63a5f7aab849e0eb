#pragma once

#include "core/pick/picklist.h"

#include <optional>

// The product list behind the product column of every item grid, and the units and
// rate a line takes from the product picked into it.
namespace vantrel::pick {

// The decimals of the rates in the product list: the length of QuantityFormat less the
// place of its first "." (counted from 1), at least 0. "0.000" gives 3; "0", which has
// no point, gives 1.
int rateDecimals(const QString &quantityFormat);

// What the product list shows beside the names: "Sales" the selling rate, "Purchase"
// the buying rate, any other text the product's category.
struct ProductPick
{
    QString mode = Single;
    bool byShortName = false; // ProductStName: listed and handed back by short name
    Query query; // empty: every product (of the group and sub group below)
    int searchKey = 0;
    QString rateKind;
    // Narrow the default list to the products of a group and sub group (descriptions);
    // empty for any.
    QString group;
    QString subGroup;
    // The company's QuantityFormat, whose decimals the rates are listed with, and its
    // ProPopupType (see ShowProductList).
    QString quantityFormat = QStringLiteral("0.000");
    QString popupType = QStringLiteral("Product");
};

PickList productPickList(db::Connection &company, const ProductPick &pick);

// Shows the product list. For the rate kinds "Sales" and "Purchase" without a caller's
// query, when the pick's popupType is "Group" or "Sub Group", the user first picks a product group
// (and, for "Sub Group", a sub group) and the list shows the products of that choice; a
// cancelled choice leaves the list unnarrowed. The picker's text is the picked product's
// short name or description, by the switch.
Picked ShowProductList(PickerUi &ui, db::Connection &company, ProductPick pick);

// What an item line takes from its product: the alternative unit and the unit (their
// short names, when the product has them) and the rate, written in `amountFormat` (when
// the product's rate is there). Nothing when no product has that name.
struct ProductLineDefaults
{
    bool found = false;
    std::optional<QString> altUnit;
    std::optional<QString> unit;
    std::optional<QString> rate;
};

// `module` "S" takes the selling rate, any other text the buying rate.
ProductLineDefaults productLineDefaults(db::Connection &company, const QString &productName,
                                        const QString &module, bool byShortName, const QString &amountFormat);

} // namespace vantrel::pick
