/*
 * Checks a typed text against the table of its master and gives back the code and the stored name,
 * or a refusal with its message. Most validators describe their lookup as a Check (columns,
 * messages, extra conditions with their values) and hand it to run, which treats blank text,
 * builds the one SELECT and reads its first row. The plain masters get there through
 * ValidateMaster, which takes the column from the catalogue. ValidateBomMemo alone builds no Check
 * and asks storedNumber.
 */
#include "core/entry/validators.h"

#include "core/catalogue/masternames.h"
#include "core/numbering/numbering.h"
#include "platform/db/connection.h"

namespace vantrel {

namespace {

// Dereferences the result of find unchecked, so it is only for table names written out in this
// file. ValidateMaster, whose table comes from its caller, tests the pointer itself.
const masters::Columns &master(QStringView table)
{
    // Every table named below is on the list.
    return *masters::find(table);
}

// Three values give "?, ?, ?". Zero would give an empty text and so "IN ()", which is why
// ValidateLedger tests each list for being empty before it adds the clause.
QString placeholders(qsizetype count)
{
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks.append(QStringLiteral("?"));
    return marks.join(QStringLiteral(", "));
}

// A master's check by one of its name columns, narrowed by `conditions` (fixed text of
// " AND ..." clauses whose values are `params`). The columns selected are the code and the
// name as stored; `extraColumns` may add the ledger's category as the third.
struct Check
{
    // Held by reference, so the columns must outlive the Check.
    const masters::Columns &table;
    QLatin1String nameColumn;
    QString blankMessage;
    QString notFoundMessage;
    // Pasted straight after the name column, so it has to begin with its own comma.
    QString extraColumns = {};
    QString conditions = {};
    // Bound after the typed name, in the order their "?" marks stand in `conditions`; a clause and
    // its values must be added together.
    QVariantList params = {};
};

// A blank text is settled without a query. With `withMessages` off a refusal is still a refusal,
// only its message is empty.
Validation run(db::Connection &company, const QString &text, bool mandatory, const Check &check,
               bool withMessages = true)
{
    if (text.trimmed().isEmpty()) {
        // Accepted with an empty code: callers that need a record must look at the code too, or
        // pass `mandatory`.
        if (!mandatory)
            return { true, {}, {}, {}, {} };
        return { false, withMessages ? check.blankMessage : QString(), {}, {}, {} };
    }
    QVariantList params { masters::typedName(text) };
    params.append(check.params);
    // Only column and table names and the fixed clauses become part of the SQL text; what the user
    // typed is bound. Should several records share a name, the order by code makes the choice
    // repeatable: the first code in the engine's order wins.
    const db::Rows rows = company.select(
        QStringLiteral("SELECT ") + check.table.code + QStringLiteral(", ") + check.nameColumn
            + check.extraColumns + QStringLiteral(" FROM ") + check.table.table + QStringLiteral(" WHERE ")
            + check.nameColumn + QStringLiteral(" = ?") + check.conditions + QStringLiteral(" ORDER BY ")
            + check.table.code + QStringLiteral(" LIMIT 1"),
        params);
    if (rows.isEmpty())
        return { false, withMessages ? check.notFoundMessage : QString(), {}, {}, {} };
    const db::Rows::Row row = rows.first();
    // The category is read only when `extraColumns` asked for a third column. The name comes from
    // the row, not from the text, so it has the stored spelling.
    return { true, {}, row.text(0), rows.columnCount() > 2 ? row.text(2) : QString(), row.text(1) };
}

// The usual check of a master kind by its column `nameColumn`, with the messages "<what>
// Cannot Left Balnk." and "<what> Does Not Exists.".
Check usual(const masters::Columns &m, QLatin1String nameColumn)
{
    const QString what = m.what;
    return { m, nameColumn, what + QStringLiteral(" Cannot Left Balnk."),
             what + QStringLiteral(" Does Not Exists.") };
}

Check usual(const masters::Columns &m, bool byShortName)
{
    return usual(m, byShortName ? m.shortName : m.description);
}

Validation byName(db::Connection &company, const QString &text, bool mandatory, QStringView table,
                  bool byShortName)
{
    return run(company, text, mandatory, usual(master(table), byShortName));
}

// `typeColumn` becomes SQL text and must be a fixed name, while the filter's values are bound.
// With both set on a sales term the conditions read " AND Catagory = ? AND STType = ?", with the
// category bound before the type; an empty value adds no clause.
Validation billingTerm(db::Connection &company, const QString &text, bool mandatory, QStringView table,
                       const QString &typeColumn, const BillingTermFilter &filter)
{
    Check check = usual(master(table), false);
    if (!filter.category.isEmpty()) {
        check.conditions += QStringLiteral(" AND Catagory = ?");
        check.params.append(filter.category);
    }
    if (!filter.termType.isEmpty()) {
        check.conditions += QStringLiteral(" AND ") + typeColumn + QStringLiteral(" = ?");
        check.params.append(filter.termType);
    }
    return run(company, text, mandatory, check);
}

} // namespace

// Falls back on the typed text when the check found no record, as after a refusal or an accepted
// blank.
QString takenKey(const Validation &check, const QString &typed)
{
    return check.key.isEmpty() ? masters::typedName(typed) : check.key;
}

Validation ValidateMaster(db::Connection &company, QStringView table, const QString &text, bool mandatory)
{
    const masters::Columns *m = masters::find(table);
    // The table's name ends up in the SQL text, so one that is not in the catalogue is stopped
    // here, before a query is built.
    if (!m)
        throw db::Error(db::ErrorKind::Other,
                        QStringLiteral("%1 is not a master whose records a field names.").arg(table));
    return run(company, text, mandatory, usual(*m, m->typedColumn()));
}

Validation ValidateAccountGroup(db::Connection &company, const QString &text, bool mandatory)
{
    return ValidateMaster(company, u"AccountGroup", text, mandatory);
}

Validation ValidateAccountSubGroup(db::Connection &company, const QString &text, bool mandatory,
                                   const QString &groupDesc)
{
    Check check = usual(master(u"AccountSubGroup"), false);
    // A sub group that exists under another group is refused with the same words as one that does
    // not exist. Without a group name, sub groups of all groups are searched.
    if (!groupDesc.isEmpty()) {
        check.conditions
            = QStringLiteral(" AND GrpCode IN (SELECT GrpCode FROM AccountGroup WHERE GrpDesc = ?)");
        check.params.append(masters::typedName(groupDesc));
    }
    return run(company, text, mandatory, check);
}

Validation ValidateArea(db::Connection &company, const QString &text, bool mandatory)
{
    return ValidateMaster(company, u"Area", text, mandatory);
}

Validation ValidateAgent(db::Connection &company, const QString &text, bool mandatory)
{
    return ValidateMaster(company, u"Agent", text, mandatory);
}

Validation ValidateCostCenter(db::Connection &company, const QString &text, bool mandatory)
{
    return ValidateMaster(company, u"CostCenter", text, mandatory);
}

Validation ValidateGodown(db::Connection &company, const QString &text, bool mandatory)
{
    return ValidateMaster(company, u"Godown", text, mandatory);
}

Validation ValidateProductGroup(db::Connection &company, const QString &text, bool mandatory)
{
    return ValidateMaster(company, u"ProductGroup", text, mandatory);
}

Validation ValidateProductSubGroup(db::Connection &company, const QString &text, bool mandatory)
{
    return ValidateMaster(company, u"ProductSubGroup", text, mandatory);
}

Validation ValidateUnit(db::Connection &company, const QString &text, bool mandatory)
{
    const masters::Columns &m = master(u"Unit");
    // The two messages begin differently, so usual, which starts both with the same words, does
    // not serve here.
    return run(company, text, mandatory,
               { m, m.shortName, QStringLiteral("Unit of Measurement Cannot Left Balnk."),
                 QStringLiteral("Unit Does Not Exists.") });
}

Validation ValidateCurrency(db::Connection &company, const QString &text, bool mandatory)
{
    return ValidateMaster(company, u"Currency", text, mandatory);
}

Validation ValidateSalesBillingTerm(db::Connection &company, const QString &text, bool mandatory,
                                    const BillingTermFilter &filter)
{
    return billingTerm(company, text, mandatory, u"SalesBillingTerm", QStringLiteral("STType"), filter);
}

Validation ValidatePurchaseBillingTerm(db::Connection &company, const QString &text, bool mandatory,
                                       const BillingTermFilter &filter)
{
    return billingTerm(company, text, mandatory, u"PurchaseBillingTerm", QStringLiteral("PTType"), filter);
}

Validation ValidateBomMemo(db::Connection &company, const QString &text, bool mandatory)
{
    // One return serves both cases: a blank is accepted exactly when it is not mandatory, and only
    // the mandatory one carries a message.
    if (text.trimmed().isEmpty())
        return { !mandatory, mandatory ? QStringLiteral("Memo Number Cannot Left Balnk.") : QString(), {}, {}, {} };
    // A bill is named by its number as every document is, and taken under the key the books
    // hold it by (blanks after it kept).
    const std::optional<QString> bill = storedNumber(company, u"BillOfMaterial", text);
    if (!bill)
        return { false, QStringLiteral("Bom Memo Does Not Exists."), {}, {}, {} };
    // A bill has no separate name, so its stored number stands both as the code and as the key.
    return { true, {}, *bill, {}, *bill };
}

Validation ValidateSubLedger(db::Connection &company, const QString &text, bool mandatory, bool byShortName)
{
    return byName(company, text, mandatory, u"SubLedger", byShortName);
}

Validation ValidateProduct(db::Connection &company, const QString &text, bool mandatory, bool byShortName)
{
    const masters::Columns &m = master(u"Product");
    // The not-found message follows the column searched; the blank one is the same for both.
    return run(company, text, mandatory,
               { m, byShortName ? m.shortName : m.description,
                 QStringLiteral("Product Description Cannot Left Balnk."),
                 byShortName ? QStringLiteral("Product Short Name Does Not Exists.")
                             : QStringLiteral("Product Description Does Not Exists.") });
}

// `category` does not narrow the search, it only decides whether a refusal has words. What narrows
// it is `filter`, whose parts all have to hold together; the category of the ledger found is given
// back for the caller to compare.
Validation ValidateLedger(db::Connection &company, const QString &text, bool mandatory,
                          const QString &category, bool byShortName, const LedgerFilter &filter)
{
    const masters::Columns &m = master(u"GeneralLedger");
    const QLatin1String nameColumn = byShortName ? m.shortName : m.description;
    Check check = usual(m, byShortName);
    check.extraColumns = QStringLiteral(", Catagory");
    if (!filter.categories.isEmpty()) {
        // Two categories give " AND Catagory IN (?, ?)", followed by their two values in the same
        // order.
        check.conditions += QStringLiteral(" AND Catagory IN (") + placeholders(filter.categories.size())
            + QLatin1Char(')');
        for (const QString &value : filter.categories)
            check.params.append(value);
    }
    if (!filter.primaryGroups.isEmpty()) {
        // The primary group is kept on the account group, not on the ledger, hence the subselect
        // through GrpCode.
        check.conditions
            += QStringLiteral(" AND GrpCode IN (SELECT GrpCode FROM AccountGroup WHERE PrimaryGrp IN (")
            + placeholders(filter.primaryGroups.size()) + QStringLiteral("))");
        for (const QString &value : filter.primaryGroups)
            check.params.append(value);
    }
    if (!filter.excludedName.isEmpty()) {
        // Compared in the same column as the typed name, so `excludedName` must be a short name
        // when `byShortName` is set and a description otherwise. Typing the excluded ledger itself
        // finds no row and is refused as not existing.
        check.conditions += QStringLiteral(" AND ") + nameColumn + QStringLiteral(" <> ?");
        check.params.append(masters::typedName(filter.excludedName));
    }
    // An empty category or "OT" keeps the messages; any other leaves them empty, for blank and
    // unknown names alike.
    const bool withMessages = category.isEmpty() || category == QLatin1String("OT");
    return run(company, text, mandatory, check, withMessages);
}

} // namespace vantrel
