#pragma once

#include "platform/db/decimal.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <map>
#include <optional>
#include <utility>

namespace vantrel {
struct MasterKind;
}

namespace vantrel::db {
class Connection;
class Rows;
} // namespace vantrel::db

namespace vantrel::terms {

// Sales documents take their terms from SalesBillingTerm, purchase documents from
// PurchaseBillingTerm; the two masters are twins with their own column names.
enum class TermKind { Sales, Purchase };

// "PO", "PC", "PB" and "PR" are purchase documents; every other kind code is a sales one.
TermKind termKindOf(QStringView documentKind);

// One term of one document line (Sno n) or of the bill (Sno 0), as the document form
// keeps it, shows it in the term dialog and saves it. The amount is a magnitude; Sign
// gives its direction ("+" adds to the document, anything else subtracts).
struct TermRow
{
    int Sno = 0;
    int TermCode = 0;
    QString TermDesc {};
    QString Catagory {}; // "G" general, "R" rounded off, "A" additional (purchase only)
    QString Rounded {}; // "N" near, "H" higher, "L" lower (rounding terms)
    QString Basis {}; // "V" value, "Q" quantity
    QString UnitType {}; // "A" alternate unit, "U" main unit (quantity basis)
    QString Sign {};
    vantrel::Amount TermRate {}; // a percentage (value basis) or an amount per unit (quantity basis)
    QString Formula {};
    vantrel::Amount Amount {};

    bool isRounding() const { return Catagory == u"R"; }
    bool adds() const { return Sign == u"+"; }
    bool operator==(const TermRow &) const = default;
};

// The term set of one document form: the terms of every line and of the bill, each
// line's rows in ascending term code, which is also the order in which they apply. It
// lives as long as the form; a cleared form starts with an empty set.
class TermSet
{
public:
    bool isEmpty() const { return m_lines.empty(); }
    void clear() { m_lines.clear(); }

    // The rows of line `sno` (0: the bill's terms), in their order.
    QList<TermRow> rows(int sno) const;
    void setRows(int sno, QList<TermRow> rows);
    QList<TermRow> takeRows(int sno);
    // The line numbers that hold rows, in ascending order (the bill, 0, first).
    QList<int> lines() const;
    // Every row of the document, line by line: what a save writes.
    QList<TermRow> allRows() const;

    // A deleted document line: its rows go, and the lines after it move up by one.
    void removeLine(int sno);

    // What the engine could not do on the set (a database failure, a formula it cannot
    // read), oldest first: the engine shows nothing, the form shows each in a plain box.
    // Taking them empties the list.
    void addFailure(const QString &text) { m_failures << text; }
    QStringList takeFailures() { return std::exchange(m_failures, {}); }

private:
    std::map<int, QList<TermRow>> m_lines;
    QStringList m_failures;
};

// A term as a saved document holds it (its term table's STCode/PTCode, SNo, CurrRate,
// CurrAmt and STSign/PTSign), handed back when the document is loaded.
struct StoredTerm
{
    int TermCode = 0;
    int SNo = 0;
    vantrel::Amount TermRate {};
    vantrel::Amount TermAmt {};
    QString Sign {}; // empty when not known
};

// Stored terms from rows with the columns TermCode, SNo, TermRate, TermAmt and, when the
// query selects it, Sign.
QList<StoredTerm> storedTerms(const db::Rows &rows);

// One product group's share of a sales invoice: the net amount of its lines.
struct GroupTotal
{
    QString GrpCode {};
    vantrel::Amount Amount {};
    vantrel::Quantity AltQty {};
    vantrel::Quantity Qty {};
};

// What the term dialog is given: the set (the dialog writes the line's rates and amounts
// back into it on OK and leaves it untouched on Cancel), the line, its basic amount and
// quantities, the caption and the product-group totals.
struct TermDialogRequest
{
    TermSet &RssTrm;
    TermKind kind;
    int Sno = 0;
    vantrel::Amount BasisAmt;
    vantrel::Quantity AltQty;
    vantrel::Quantity Qty;
    QString FrmCap;
    const QList<GroupTotal> *RsProGrpTotal = nullptr;
    // The decimals of the company's amount format, which the rates and amounts keep.
    int amountDecimals = 2;
};

// The term dialog, shown modally over the rows of one line of the set.
class TermDialog
{
public:
    virtual ~TermDialog();
    virtual void run(const TermDialogRequest &request) = 0;
};

// One call of the engine, its arguments in the order the document forms know them.
struct TermCall
{
    // "SB" for every sales document, "PB" for every purchase document (termKindOf).
    QString documentKind {};
    // A line's amount, or the sum of the lines' net amounts for the bill; a load passes
    // the line's or the bill's amount too, for the rounding of rows stored without a sign.
    vantrel::Amount basicAmount {};
    vantrel::Quantity altQty {};
    vantrel::Quantity qty {};
    // 0: the bill's terms (type 'B'); n: the terms of line n (type 'P').
    int sno = 0;
    // Compute the amounts anew; otherwise the line keeps the amounts it holds.
    bool recompute = true;
    QString caption {};
    bool showDialog = false;
    // Fill the line from `storedTerms` instead of computing.
    bool load = false;
    const QList<StoredTerm> *storedTerms = nullptr;
    // The sales invoice's product-group totals, for terms that a product group names.
    const QList<GroupTotal> *groupTotals = nullptr;
    // The decimals of the company's amount format, to which rates and amounts are rounded.
    int amountDecimals = 2;
};

// Builds, recomputes or loads the terms of one document line or of the bill in `RssTrm`,
// optionally shows `dialog` over them, and gives the signed total of their amounts (the
// basic amount not included). The other lines' rows are left as they are. A failure is
// kept in the set's failures and gives 0, except a figure that does not fit
// (decimal::FigureTooLarge), which is thrown for the caller to refuse what led to it.
vantrel::Amount CalculateBillingTerms(db::Connection &company, TermSet &RssTrm, const TermCall &call,
                                      TermDialog *dialog = nullptr);

// The signed total of a line's rows: each row's amount by its sign, a rounding row
// bringing the running total plus `basicAmount` to a whole number, its amount rounded to
// `amountDecimals`.
vantrel::Amount termTotal(QList<TermRow> rows, vantrel::Amount basicAmount, int amountDecimals);

// ---- The arithmetic the engine and the term dialog share --------------------------

// A rounding term's adjustment of the running value `v` (the terms so far plus the basic
// amount) to a whole number: `value` is its magnitude as the row shows it, `change` what
// it adds to the running total, `sign` the direction ("+" or "-") when the rounding
// chose it ("Near"), else empty.
struct Rounding
{
    vantrel::Amount value;
    vantrel::Amount change;
    QString sign;
};
Rounding roundingAdjustment(const QString &rounded, vantrel::Amount v, int decimals);

// One part of a term's formula: "B" (either case), the basic amount, or the code of a
// term. The term master's check and the engine read formulas with this one reader.
struct FormulaPart
{
    bool basic = false;
    int code = 0;
};
// A part as written between the commas, blanks around it allowed: "B", or a term code in
// figures, a point with zeros after it counting as nothing ("1.0" is term 1). Anything
// else (a letter, a sign, an exponent, a fraction, nothing) is no part.
std::optional<FormulaPart> formulaPart(QStringView text);
// The texts of a formula's parts, in order.
QStringList formulaParts(const QString &formula);

// A formula's value: its parts, separated by ",", each worth rate % of its base rounded
// to `decimals`: "B" (either case) the basic amount, a term code the signed value that
// `named` gives for it (nothing: a term not reached, which adds nothing). Gives nothing
// when a part is neither.
using NamedTerm = std::function<std::optional<vantrel::Amount>(int code)>;
std::optional<vantrel::Amount> formulaValue(const QString &formula, vantrel::Amount rate,
                                            vantrel::Amount basicAmount, const NamedTerm &named,
                                            int decimals);

// rate % of `base`, rounded to `decimals`.
vantrel::Amount percentOf(vantrel::Amount rate, vantrel::Amount base, int decimals);

// The code of the product group whose sales term is `termCode`, when one names it (the
// first by code when several do).
std::optional<QString> groupOfTerm(db::Connection &company, int termCode);
// The sum of the group totals of `grpCode`.
vantrel::Amount groupAmount(const QList<GroupTotal> &totals, const QString &grpCode);

// The catalogue's row of the term master of a kind: its form, its name in captions and
// messages, its table and columns.
const MasterKind &termMaster(TermKind kind);

// The message that a formula the engine cannot read gives.
QString formulaMessage(TermKind kind);

} // namespace vantrel::terms
