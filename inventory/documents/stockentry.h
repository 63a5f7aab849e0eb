#pragma once

#include "core/pick/picklist.h"
#include "inventory/documents/stockkinds.h"
#include "platform/db/decimal.h"

#include <optional>

namespace vantrel::db {
class Connection;
}

// What the stock and production entry forms read besides the document itself: the
// product lists their product boxes offer and the bill of material's own checks. Every
// statement binds its values.
namespace vantrel::inventory {

// The finished goods a bill of material is made for: every product but the raw
// materials, by short name or by description first as the products are named.
pick::Query billOfMaterialProductsQuery(bool byShortName);

// The products a line of the kind takes: the raw materials for the bill of material, the
// issue and its return, the finished goods for the receipt and its return. Empty (every
// product) for the kinds whose lines take any product.
pick::Query lineProductsQuery(const StockKindInfo &kind, bool byShortName);

// True when a bill of material other than the one being changed has the description
// `description`, the two compared as names are (blanks after them and letter case aside).
// `editedNumber` is the number of the stored bill being changed (however it is typed), the
// empty text for a new bill, which has no stored bill of its own whatever its number box shows.
bool billOfMaterialDescriptionTaken(db::Connection &company, const QString &description,
                                    const QString &editedNumber);

// The description of bill of material `number` (blanks after the number not counting); the
// empty text when no bill has that number.
QString billOfMaterialDescription(db::Connection &company, const QString &number);

// The factor stored with bill of material `number`; nothing when it has none.
std::optional<Amount> billOfMaterialFactor(db::Connection &company, const QString &number);

} // namespace vantrel::inventory
