#include "masters/billingterms.h"

#include "core/catalogue/catalogue.h"
#include "core/catalogue/lookups.h"
#include "core/schema/productterm.h"
#include "core/entry/validators.h"
#include "masters/terms/billingterms.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"

namespace vantrel::masters {

namespace {

using L = QLatin1String;

// The ledgers a term posts to: those of category Others, chosen and matched by description.
const QString &ledgerCategory()
{
    static const QString others = QStringLiteral("Others");
    return others;
}

Lookup ledgerLookup(const QString &name)
{
    Lookup lookup;
    lookup.picker = pick::Master::Ledger;
    lookup.button = L("DumpLedger");
    lookup.shownColumn = L("GlDesc");
    lookup.newForm = L("FrmGeneralLedger");
    lookup.query = [](const Values &) {
        return pick::Query { QStringLiteral("SELECT GlDesc, GlShortName, Catagory FROM GeneralLedger "
                                            "WHERE Catagory = ? ORDER BY GlDesc"),
                             { ledgerCategory() } };
    };
    lookup.validate = [](db::Connection &company, const QString &text, const Values &) {
        return ValidateLedger(company, text, true, QString(), false, LedgerFilter { { ledgerCategory() }, {}, {} });
    };
    // The stored code of the ledger of that description, whatever its category.
    lookup.toCode = [](db::Connection &company, const QString &text, const Values &) {
        return LookupFieldValue(company, text, QStringLiteral("GeneralLedger"), QStringLiteral("GlCode"),
                                QStringLiteral("GlDesc"), QStringLiteral("GlShortName"), false);
    };
    lookup.blankAtSave = name + QStringLiteral(" Ledger Cannot Left Blank.");
    return lookup;
}

// The boxes a term's category and basis leave open. The category decides after New, Edit,
// a record shown and a click in its list; a click in the basis list decides the unit list.
QHash<QString, bool> openBoxes(const QString &changed, const Values &values)
{
    const bool quantity = values.value(QStringLiteral("Basis")) == QLatin1String("Q");
    if (changed == QLatin1String("CboBasis"))
        return { { QStringLiteral("CboUnit"), quantity } };
    if (!changed.isEmpty() && changed != QLatin1String("CboCatagory"))
        return {};
    const QString category = values.value(QStringLiteral("Catagory"));
    QHash<QString, bool> open;
    if (category == QLatin1String("R")) {
        open = { { QStringLiteral("CboRounded"), true },
                 { QStringLiteral("CboSign"), false },
                 { QStringLiteral("CboBasis"), false },
                 { QStringLiteral("CboUnit"), false },
                 { QStringLiteral("TxtRate"), false },
                 { QStringLiteral("TxtFormula"), false } };
        return open;
    }
    // General, and Additional (typed by hand on each document: no formula).
    open = { { QStringLiteral("CboRounded"), false },
             { QStringLiteral("CboSign"), true },
             { QStringLiteral("CboBasis"), true },
             { QStringLiteral("TxtRate"), true },
             { QStringLiteral("TxtFormula"), category != QLatin1String("A") } };
    // A value basis leaves the unit list as it was.
    if (quantity)
        open.insert(QStringLiteral("CboUnit"), true);
    return open;
}

} // namespace

const TermNames &termNames(TermKind kind)
{
    // The form, the name, the table and its key and description are the master's row of
    // the catalogue.
    const auto named = [](terms::TermKind of, const char *type, const char *rate, const char *costSwitch) {
        const MasterKind &row = terms::termMaster(of);
        return TermNames { .form = row.form,
                           .name = row.title(),
                           .table = row.table,
                           .code = row.code,
                           .description = row.description,
                           .type = L(type),
                           .rate = L(rate),
                           .costSwitch = L(costSwitch),
                           .formulaMessage = terms::formulaMessage(of) };
    };
    static const TermNames sales = named(terms::TermKind::Sales, "STType", "STRate", "Profitablity");
    static const TermNames purchase = named(terms::TermKind::Purchase, "PTType", "PTRate", "StockValuation");
    return kind == TermKind::Sales ? sales : purchase;
}

QStringList termFormulaFaults(db::Connection &company, TermKind kind, const QString &ownCode,
                              const QString &termType, const QString &formula)
{
    QStringList faults;
    if (formula.isEmpty())
        return faults;
    const TermNames &names = termNames(kind);
    QList<int> earlier;
    try {
        // The terms of the same type with a lower code than this one.
        const qlonglong own = Amount::typed(ownCode).raw() / decimal::Scale;
        const db::Rows rows
            = company.select(QStringLiteral("SELECT %1 FROM %2 WHERE %1 < ? AND %3 = ?")
                                 .arg(names.code, names.table, names.type),
                             { own, termType.left(1) });
        for (qsizetype i = 0; i < rows.size(); ++i)
            earlier << int(rows[i].integer(0));
    } catch (const db::Error &) {
        return faults;
    }
    // Read as the engine reads it, so that what the master takes the engine computes.
    const QStringList parts = terms::formulaParts(formula);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const std::optional<terms::FormulaPart> part = terms::formulaPart(parts.at(i));
        if (part && part->basic && i == 0)
            continue;
        if (!part || part->basic || !earlier.contains(part->code))
            faults << names.formulaMessage;
    }
    return faults;
}

Master billingTermMaster(TermKind kind)
{
    const TermNames &names = termNames(kind);
    const bool sales = kind == TermKind::Sales;
    // The sales master opens its rounded, basis, unit and sign lists only by its category rule.
    const bool listsOpen = !sales;

    QList<Choice> categories { { QStringLiteral("General"), QStringLiteral("G") },
                               { QStringLiteral("Rounded Off"), QStringLiteral("R") } };
    if (!sales)
        categories << Choice { QStringLiteral("Additional"), QStringLiteral("A") };

    const auto choice = [](QLatin1String column, QLatin1String control, const QString &label,
                           QList<Choice> choices, bool opens) {
        Field field { column, control, label };
        field.kind = FieldKind::Choice;
        field.choices = std::move(choices);
        field.opensWithFields = opens;
        return field;
    };

    Field ledger { L("GLCode"), L("TxtLedger"), QStringLiteral("General Ledger"), 64 };
    ledger.kind = FieldKind::Lookup;
    ledger.lookup = ledgerLookup(names.name);

    Field rate { names.rate, L("TxtRate"), QStringLiteral("Term Rate"), 5 };
    rate.kind = FieldKind::Amount;

    Field formula { L("Formula"), L("TxtFormula"), QStringLiteral("Formula"), 50 };
    formula.check = [kind, names](db::Connection &company, const QString &text, const Values &values) {
        return termFormulaFaults(company, kind, values.value(QString(names.code)), values.value(QString(names.type)),
                                 text);
    };

    Field suppress { L("SupressZero"), L("ChkSupressZero"), QStringLiteral("Supress if Zero Amount") };
    suppress.kind = FieldKind::Check;
    Field cost { names.costSwitch, L("ChkProfitability"), QStringLiteral("Include in Profitablity") };
    cost.kind = FieldKind::Check;

    Master m {
        .form = names.form,
        .name = names.name,
        .table = names.table,
        .codeColumn = names.code,
        .descriptionColumn = names.description,
        .key = KeyKind::TypedCode,
        .codeLength = 5,
        .numericCode = true,
        .fields = {
            ledger,
            choice(L("Catagory"), L("CboCatagory"), QStringLiteral("Category"), categories, true),
            choice(L("Rounded"), L("CboRounded"), QStringLiteral("Rounded"),
                   { { QStringLiteral("Near"), QStringLiteral("N") },
                     { QStringLiteral("Higher"), QStringLiteral("H") },
                     { QStringLiteral("Lower"), QStringLiteral("L") } },
                   listsOpen),
            choice(L("Basis"), L("CboBasis"), QStringLiteral("Basis"),
                   { { QStringLiteral("Value"), QStringLiteral("V") },
                     { QStringLiteral("Quantity"), QStringLiteral("Q") } },
                   listsOpen),
            choice(L("UnitType"), L("CboUnit"), QStringLiteral("Unit On "),
                   { { QStringLiteral("Alt Unit"), QStringLiteral("A") }, { QStringLiteral("Unit"), QStringLiteral("U") } },
                   listsOpen),
            choice(L("Sign"), L("CboSign"), QStringLiteral("Sign"),
                   { { QStringLiteral("+"), QStringLiteral("+") }, { QStringLiteral("-"), QStringLiteral("-") } },
                   listsOpen),
            choice(names.type, L("Cbotype"), QStringLiteral("Term Type"),
                   { { QStringLiteral("Bill Wise"), QStringLiteral("B") },
                     { QStringLiteral("Product Wise"), QStringLiteral("P") } },
                   true),
            rate,
            formula,
            suppress,
            cost,
        },
        .picker = sales ? pick::Master::SalesBillingTerm : pick::Master::PurchaseBillingTerm,
        .select = QStringLiteral("SELECT %1.*, GlDesc, GlShortName FROM %1 LEFT OUTER JOIN GeneralLedger "
                                 "ON %1.GLCode = GeneralLedger.GlCode")
                      .arg(names.table),
        .orderBy = names.code,
        .openRule = openBoxes,
    };
    // Product term rates name a term by its code without a reference the database could
    // keep (the column names either master): a term they still name is in use, and is
    // refused as a document's term is, rather than leave its rates to the next term given
    // that code.
    m.saveChildren = [sales](db::Connection &company, Mode mode, const QVariant &code, const Values &) {
        if (mode == Mode::Delete)
            requireTermUnusedByProducts(company, sales ? QStringLiteral("S") : QStringLiteral("P"), code.toInt());
    };
    m.messages = standardMessages(m.name, m.key);
    m.messages.keyDuplicate = m.name + QStringLiteral(" Cannot be Duplicate.");
    return m;
}

} // namespace vantrel::masters
