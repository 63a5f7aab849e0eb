#pragma once

#include "core/entry/saveoutcome.h"
#include "core/session/settings.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <array>
#include <stdexcept>

namespace vantrel::db {
class Connection;
}

// The names a save writes as codes. A voucher or document names its masters by their text;
// its save turns each name into its master's code inside its unit of work. A master renamed
// or deleted since the name was typed (on another desk, or in its own form in another
// window) leaves the name finding none: the save is refused in the master's own words
// ("General Ledger Does Not Exists."), naming the line and the name typed, and writes
// nothing. An empty box names nothing and gives no code.
namespace vantrel {

// The masters a save names.
enum class NamedMaster { Ledger, SubLedger, Agent, Currency, Product, Godown, CostCentre };

// Where a name was typed: in a box of the header, or on a line, which the refusal names
// by its row and its own name (its product or ledger) as the stock check does: "Line 2
// (Wheat): Godown Does Not Exists. (Main Store)".
struct TypedIn
{
    int row = 0; // from 1; 0 for the header
    QString line; // the line's own name
    SaveFocus focus = SaveFocus::None;

    static TypedIn box(SaveFocus focus = SaveFocus::None) { return { 0, {}, focus }; }
    static TypedIn lineOf(int row, const QString &name) { return { row, name, SaveFocus::Grid }; }
};

// A name of no master met by a save. Thrown inside the save's unit of work, which ends
// rolled back; the save gives back `refusal` as its own refusal.
class UnknownName : public std::runtime_error
{
public:
    explicit UnknownName(Refusal refusal);
    const Refusal &refusal() const { return m_refusal; }

private:
    Refusal m_refusal;
};

// The codes of the names one save writes, each text looked up once: ledgers and sub
// ledgers by short name or description as the company shows them, products likewise,
// currencies by short name, the other masters by description. Throws UnknownName for a
// name no master holds, db::Error for a failed read.
class TypedNames
{
public:
    TypedNames(db::Connection &company, const ShownNames &names);

    // The code of the master `name` names; the empty text when the name is empty (blanks only).
    QString code(NamedMaster master, const QString &name, const TypedIn &where = {});
    // The same to be bound: Null when the name is empty.
    QVariant codeOrNull(NamedMaster master, const QString &name, const TypedIn &where = {});
    // The class code text's values for `ClassCode1` to `ClassCode4`: Null for an empty part,
    // refused for a part that names no class of its segment.
    std::array<QVariant, 4> classCodes(const QString &text, const TypedIn &where = {});

private:
    db::Connection &m_company;
    ShownNames m_names;
    QHash<QString, QString> m_found; // by master and the typed name exactly
};

} // namespace vantrel
