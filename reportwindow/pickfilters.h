#pragma once

#include "core/pick/picklist.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <array>

namespace vantrel::db {
class Connection;
}

// The pick lists that narrow a report to chosen agents, areas, groups, ledgers, products
// or classes, and the WHERE pieces made from the picks. Picked names reach a statement as
// bound values behind placeholders, never as quoted text, so a name with an apostrophe
// works like any other.
namespace vantrel::report {

// The pseudo-rows at the head of some lists, standing for a record without that dimension.
inline const QString NoAgent = QStringLiteral("No Agent");
inline const QString NoArea = QStringLiteral("No Area");
inline const QString NoGroup = QStringLiteral("No Group");
inline const QString NoSubGroup = QStringLiteral("No Sub Group");
inline const QString NoClass = QStringLiteral("No Class");

// The values picked in one list; empty means no restriction on that dimension.
struct ValueList
{
    QStringList values;

    bool isEmpty() const { return values.isEmpty(); }
    // Whether the pseudo-row `pseudoRow` is one of the values (in any letter case): a
    // value that merely contains its words is a name like any other.
    bool holds(const QString &pseudoRow) const;
    bool operator==(const ValueList &) const = default;
};

// A piece of WHERE text with the values its placeholders take, in order.
struct SqlFilter
{
    QString sql;
    QVariantList params;

    bool isEmpty() const { return sql.isEmpty(); }
    SqlFilter &operator+=(const SqlFilter &other);
};

// " and <column> IN (?, ?)" over the list's values; when the list holds the pseudo-row,
// " and (<column> IS NULL OR <column> IN (?, ?))", so records without the dimension come
// too. Empty for an empty list. `column` is the program's own text.
SqlFilter inListFilter(const QString &column, const ValueList &list, const QString &pseudoRow = {});

// SelectedListToSql: turns what the user did in a multiple pick list into `list`.
// `opened` is false when the list was never shown (it had no row; its own message was
// shown instead): false without a message. Nothing picked (Cancel, or OK with no row
// marked): "No List Selected", false. Otherwise the picked values (the first column of
// each picked row), true.
bool SelectedListToSql(pick::PickerUi &ui, bool opened, const pick::Picked &picked, ValueList &list);

// One list of a report filter: shows `list` (its message instead when it has no row) and
// fills `values`. Every row picked leaves `values` empty (no restriction) and goes on;
// otherwise SelectedListToSql decides.
bool pickIntoList(pick::PickerUi &ui, const pick::PickList &list, ValueList &values);

// What a ledger report asks of PickLedgerFilters.
struct LedgerFilterRequest
{
    QString sortOn; // "Agent", "Area", "Account Group", "Account Sub Group", "Ledger", ...
    bool selectAll = false;
    // The party list of a report kind other than "Customer" and "Vendor" (empty: all ledgers).
    pick::Query partyQuery;
    QString reportKind; // "Customer", "Vendor" or anything else
    bool withCashAndBank = false; // customer lists offer the cash and bank books too
    QString caption; // the ledger lists' caption; empty: the picker's own
};

struct LedgerFilterLists
{
    ValueList ledgers;
    ValueList groups;
    ValueList subGroups;
    ValueList agents;
    ValueList areas;
    ValueList subLedgers;
};

// Opens the lists of the sort dimension in turn (none with Select All) and fills `lists`.
// False when a list was left without a pick: the report is not run.
bool PickLedgerFilters(pick::PickerUi &ui, db::Connection &company, const LedgerFilterRequest &request,
                       LedgerFilterLists &lists);

struct ProductFilterLists
{
    ValueList products;
    ValueList groups;
    ValueList subGroups;
};
bool PickProductFilters(pick::PickerUi &ui, db::Connection &company, const QString &sortOn, bool selectAll,
                        ProductFilterLists &lists);

// The consolidated ledgers of the multi-company statement; Select All does not skip it.
bool PickMergeLedgers(pick::PickerUi &ui, db::Connection &company, ValueList &ledgers);

// The class clauses (F3 on the day book and the register forms), one per class segment,
// kept for the whole program until the next F3 or until such a form is opened again.
std::array<SqlFilter, 4> &classFilters();
// Empties the four class clauses, then, for every segment that is set up, opens its class
// list and makes the segment's clause from the picked short names (no message when
// nothing is picked: the segment is then not restricted).
void PickClassFilters(pick::PickerUi &ui, db::Connection &company);

} // namespace vantrel::report
