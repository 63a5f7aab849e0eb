/*
 * Describes the product group, sub group and product masters as data, and reads and writes the
 * term rates a product keeps for itself. Small builders make the fields and lookups, productFields
 * puts them in form order, and productMaster joins them to the query, the rule for the relation
 * boxes and the term grid. The grid's rows come from productTermRows, loadProductTermRates then
 * puts stored rates over them, and writeProductTerms turns them back into ProductTerm rows. Grid
 * rows carry no term code, so loading and saving both find the term again by its type and
 * description.
 */
#include "masters/products.h"

#include "masters/catalogue.h"
#include "core/catalogue/lookups.h"
#include "core/catalogue/masternames.h"
#include "core/pick/products.h"
#include "core/schema/productterm.h"
#include "core/entry/validators.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"


namespace vantrel::masters {

namespace {

using L = QLatin1String;

// The lookup is taken by value and moved in, so a caller can hand over a temporary or keep its own
// copy. Setting the kind here spares each caller from pairing FieldKind::Lookup with a filled
// lookup by hand.
Field lookupField(QLatin1String column, QLatin1String control, const QString &label, int length, Lookup lookup)
{
    Field field { column, control, label, length };
    field.kind = FieldKind::Lookup;
    field.lookup = std::move(lookup);
    return field;
}

// Each choice pairs the text shown with the letter for the column, such as "Inventory" with "I".
// No length is passed, so that member keeps the default of Field.
Field choiceField(QLatin1String column, QLatin1String control, const QString &label, QList<Choice> choices)
{
    Field field { column, control, label };
    field.kind = FieldKind::Choice;
    field.choices = std::move(choices);
    return field;
}

Field checkField(QLatin1String column, QLatin1String control, const QString &label)
{
    Field field { column, control, label };
    field.kind = FieldKind::Check;
    return field;
}

// Serves both number kinds: the callers here pass Quantity for stock and bonus figures and Amount
// for rates, and either way the box is right aligned.
Field numberField(QLatin1String column, QLatin1String control, const QString &label, int length, FieldKind kind)
{
    Field field { column, control, label, length };
    field.kind = kind;
    field.rightAligned = true;
    return field;
}

// A product names its group, sub group and units by their names; each is looked up at
// save, and a name that names nothing by then is written as Null.
Lookup namedLookup(pick::Master picker, const char *button, const char *shownColumn, const char *newForm,
                   Validation (*validate)(db::Connection &, const QString &, bool))
{
    Lookup lookup;
    lookup.picker = picker;
    lookup.button = L(button);
    lookup.shownColumn = L(shownColumn);
    lookup.newForm = L(newForm);
    // Adapts a validator of three arguments to the signature a lookup wants. The function pointer
    // is captured by value, since the lambda outlives this call inside the returned lookup; the
    // form's other values play no part in the check.
    lookup.validate = [validate](db::Connection &company, const QString &text, const Values &) {
        return validate(company, text, false);
    };
    lookup.nullWhenUnknown = true;
    return lookup;
}

// The ledgers a product posts to: listed are those of category Others, Cash Book and
// Bank Book; any ledger of the description typed passes.
Lookup productLedgerLookup(const char *button, const char *shownColumn)
{
    Lookup lookup;
    lookup.picker = pick::Master::Ledger;
    lookup.button = L(button);
    lookup.shownColumn = L(shownColumn);
    lookup.query = [](const Values &) {
        pick::MasterPick pick;
        pick.category = QStringLiteral("OT");
        return pick::masterQuery(pick::Master::Ledger, pick);
    };
    lookup.validate = [](db::Connection &company, const QString &text, const Values &) {
        return ValidateLedger(company, text, false, QStringLiteral("OT"), false);
    };
    lookup.nullWhenUnknown = true;
    return lookup;
}

// The relation factor's line reads "<alt qty> <alt unit> = <qty> <unit>": with an
// alternate unit its two boxes open and the labels name the units.
QHash<QString, bool> relationBoxes(const QString &changed, const Values &values)
{
    // An empty name asks for the state of both boxes whatever was changed; otherwise only the
    // alternate unit matters, and another control gets an empty answer that names no box. The
    // comparison is case sensitive, so the text must stay exactly as productFields spells the
    // control, with its small "t".
    if (!changed.isEmpty() && changed != QLatin1String("txtAltUnit"))
        return {};
    const bool alternate = !values.value(QStringLiteral("AltUnitCode")).isEmpty();
    return { { QStringLiteral("TxtAltQty"), alternate }, { QStringLiteral("TxtQty"), alternate } };
}

// Makes the function that words one of the two unit labels, or gives nullopt when there is no
// alternate unit and so no relation to show. With alternate unit "Box" and unit "Pcs" the first
// label reads "Box = " and the second "Pcs", so the line can read 1 Box = 12 Pcs.
std::function<std::optional<QString>(const Values &)> unitLabel(bool alternate)
{
    return [alternate](const Values &values) -> std::optional<QString> {
        const QString altUnit = values.value(QStringLiteral("AltUnitCode"));
        if (altUnit.trimmed().isEmpty())
            return std::nullopt;
        return alternate ? altUnit + QStringLiteral(" = ") : values.value(QStringLiteral("UnitCode"));
    };
}

// A label has an empty column name, as it belongs to no column of the table; its text comes from
// unitLabel through `shows`.
Field label(QLatin1String control, bool alternate)
{
    Field field { {}, control, QString(), 0, true };
    field.kind = FieldKind::Label;
    field.shows = unitLabel(alternate);
    return field;
}

// Builds the whole field list in the order of the form. The order carries meaning: a field marked
// besidePrevious refers to the one added just before it, so moving a line can pull a pair apart.
QList<Field> productFields()
{
    const QString general = QStringLiteral("General Information");
    const QString other = QStringLiteral("Other Information");
    const QString batch = QStringLiteral("Batch Info");
    const QString product = QStringLiteral("Product Information");
    const QString units = QStringLiteral("Unit Information");
    const QString prices = QStringLiteral("Price Information");
    const QString accounts = QStringLiteral("Account Information");

    QList<Field> fields;
    // Places the field and returns a pointer to it inside the list, for settings the builders
    // don't cover. The next add may reallocate the list and leave that pointer dangling, so finish
    // with it before adding another field, as is done for `type`, `unit`, `altUnit` and `qty`.
    const auto add = [&fields](Field field, const QString &page, const QString &frame, Carry carry) {
        field.page = page;
        field.frame = frame;
        field.carry = carry;
        fields << field;
        return &fields.last();
    };
    const Carry kept = Carry::InNew;
    const Carry emptied = Carry::Never;

    add(choiceField(L("Catagory"), L("CboCatagory"), QStringLiteral("Category"),
                    { { QStringLiteral("Inventory"), QStringLiteral("I") },
                      { QStringLiteral("Service"), QStringLiteral("S") },
                      { QStringLiteral("Fix Assets"), QStringLiteral("F") } }),
        general, product, kept);
    add(lookupField(L("GrpCode"), L("txtGroup"), QStringLiteral("Group"), 50,
                    namedLookup(pick::Master::ProductGroup, "DumpGroup", "GrpDesc", "FrmProductGroup",
                                &ValidateProductGroup)),
        general, product, kept);
    add(lookupField(L("SGrpCode"), L("TxtSubGrp"), QStringLiteral("Sub Group"), 50,
                    namedLookup(pick::Master::ProductSubGroup, "DumpSubGrp", "SGrpDesc", "FrmProductSubGroup",
                                &ValidateProductSubGroup)),
        general, product, kept);
    Field *type = add(choiceField(L("ProType"), L("CmbType"), QStringLiteral("Type"),
                                  { { QStringLiteral("Finished Good"), QStringLiteral("F") },
                                    { QStringLiteral("Raw Material"), QStringLiteral("R") } }),
                      general, product, Carry::Always);
    // The 0 is the place of "Finished Good" in the choices above, so putting another choice first
    // would change what an unknown letter is shown as.
    type->unknownChoice = 0; // anything but 'R' is a finished good
    add(choiceField(L("ValuationMethod"), L("CboValuationMethod"), QStringLiteral("Valuation Method"),
                    { { QStringLiteral("Fifo"), QStringLiteral("F") },
                      { QStringLiteral("Lifo"), QStringLiteral("L") },
                      { QStringLiteral("Weighted"), QStringLiteral("W") },
                      { QStringLiteral("Rated"), QStringLiteral("R") } }),
        general, product, kept);
    // The switches start off in every new product, a run of them too: a tick left over
    // from the last product would be cleared by the click that means to set it.
    add(checkField(L("Batch"), L("ChkBatch"), QStringLiteral("Batch")), general, product, emptied);

    Field *unit = add(lookupField(L("UnitCode"), L("TxtUnit"), QStringLiteral("Unit"), 50,
                                  namedLookup(pick::Master::Unit, "DumpUnit", "UnitUnitShortName", "FrmUnit",
                                              &ValidateUnit)),
                      general, units, kept);
    // The text of LblQty is taken from UnitCode, so a change of unit matters to that label
    // although relationBoxes opens or closes nothing for it.
    unit->rulesOnChange = true;
    Field *altUnit = add(lookupField(L("AltUnitCode"), L("txtAltUnit"), QStringLiteral("Alt Unit"), 50,
                                     namedLookup(pick::Master::Unit, "DumpAltUnit", "AltUnitShortName", "FrmUnit",
                                                 &ValidateUnit)),
                         general, units, kept);
    altUnit->rulesOnChange = true;
    // The two quantity boxes stay out of the general opening of the fields, because relationBoxes
    // decides on them from the alternate unit. The four controls from here to LblQty form one line
    // and have to stay in this order.
    add(numberField(L("AltQty"), L("TxtAltQty"), QStringLiteral("Reln Factor"), 15, FieldKind::Quantity), general,
        units, kept)
        ->opensWithFields = false;
    add(label(L("LblAltQty"), true), general, units, emptied);
    Field *qty = add(numberField(L("Qty"), L("TxtQty"), QString(), 7, FieldKind::Quantity), general, units, kept);
    qty->opensWithFields = false;
    qty->besidePrevious = true;
    add(label(L("LblQty"), false), general, units, emptied);

    add(numberField(L("BuyRate"), L("TxtPurRate"), QStringLiteral("Purchase Rate"), 15, FieldKind::Amount), general,
        prices, emptied);
    add(numberField(L("MRP"), L("TxtMRP"), QStringLiteral("MRP"), 50, FieldKind::Amount), general, prices, emptied);
    add(numberField(L("TradeRate"), L("TxtTradeRate"), QStringLiteral("Trade Rate"), 50, FieldKind::Amount),
        general, prices, emptied);
    // The last box of the first page leads on to the second, where the VAT switch is.
    add(numberField(L("SalesRate"), L("TxtSalesRate"), QStringLiteral("Sales Rate"), 7, FieldKind::Amount), general,
        prices, emptied)
        ->enterMovesTo = L("TxtMaxBonusOn");

    // The bonus and stock figures come in pairs: `beside` is false for the first of a pair and
    // true for its partner, as with "Max Bonus On " and "Bonus Qty".
    const auto figure = [&](const char *column, const char *control, const QString &text, bool beside) {
        add(numberField(L(column), L(control), text, 25, FieldKind::Quantity), other, QString(), emptied)
            ->besidePrevious = beside;
    };
    // TxtSalesRate on the first page names this control as the one Enter moves to, so a rename
    // here has to be made there too.
    figure("MaxBonusOn", "TxtMaxBonusOn", QStringLiteral("Max Bonus On "), false);
    figure("MaxBonusQty", "TxtMaxBonusQty", QStringLiteral("Bonus Qty"), true);
    figure("MinBonusOn", "TxtMinBonusOn", QStringLiteral("Min Bonus On"), false);
    figure("MinBonusQty", "TxtMinBonusQty", QStringLiteral("Bonus Qty"), true);
    figure("MaxStock", "TxtMaxStock", QStringLiteral("Max Stock"), false);
    figure("ReorderLevel", "TxtReOrderLevel", QStringLiteral("Reorder Level"), true);
    add(checkField(L("Vat"), L("ChkValueAddTax"), QStringLiteral("Value Added Tax")), other, QString(), emptied);

    // The second argument of productLedgerLookup must be an alias that productSelect gives to a
    // ledger's description, here PurGlGlDesc; the same holds for the three ledgers below.
    add(lookupField(L("PurGLCode"), L("TxtPurAccount"), QStringLiteral("Purchase A/C"), 64,
                    productLedgerLookup("DumpPurAccount", "PurGlGlDesc")),
        other, accounts, emptied);
    add(lookupField(L("PurRetGLCode"), L("TxtPurRetAccount"), QStringLiteral("Purchase Ret A/C"), 64,
                    productLedgerLookup("DumpPurRetAccount", "PurRetGlGlDesc")),
        other, accounts, emptied);
    add(lookupField(L("SalesGLCode"), L("TxtSalesAccount"), QStringLiteral("Sales A/c"), 64,
                    productLedgerLookup("DumpSalesAccount", "SalesGlGlDesc")),
        other, accounts, emptied);
    add(lookupField(L("SalesRetGLCode"), L("TxtSalesRetAccount"), QStringLiteral("Sales Ret A/C"), 64,
                    productLedgerLookup("DumpSalesRetAccount", "SalesRetGlGlDesc")),
        other, accounts, emptied);

    add(checkField(L("PExpDate"), L("ChkExpDate"), QStringLiteral("Expiry Date")), batch, QString(), emptied);
    add(checkField(L("PMfgDate"), L("ChkMfgDate"), QStringLiteral("Mfg Date")), batch, QString(), emptied)
        ->besidePrevious = true;
    const char *captionLabels[] = { "Field I", "Field II", "Field III", "Field VI", "Field V" };
    static const char *const columns[] = { "PCol1", "PCol2", "PCol3", "PCol4", "PCol5" };
    static const char *const controls[] = { "TxtCol1", "TxtCol2", "TxtCol3", "TxtCol4", "TxtCol5" };
    // The three arrays are read in step, so a further column needs an entry in each and a higher
    // bound. The last value is true for i = 1 and i = 3, that is for PCol2 and PCol4.
    for (int i = 0; i < 5; ++i) {
        add(Field { L(columns[i]), L(controls[i]), QString::fromLatin1(captionLabels[i]), 15, i % 2 == 1 }, batch,
            QString(), kept);
    }
    return fields;
}

// The product query: the product with the names of its group, sub group, units and
// ledgers.
QString productSelect()
{
    // The outer joins keep a product in the result when its group, a unit or a ledger is not set.
    // Unit is joined twice and GeneralLedger four times, so their columns need distinct aliases;
    // the lookups in productFields find their shown names by these aliases, and a changed alias
    // must be changed there as well.
    return QStringLiteral(
        "SELECT Product.*, Grp.GrpDesc, Grp.GrpShortName, SGrp.SGrpDesc, SGrp.SGrpShortName, "
        "AltUnit.UnitDesc AS AltUnitDesc, AltUnit.UnitShortName AS AltUnitShortName, "
        "Unit.UnitDesc AS UnitDesc, Unit.UnitShortName AS UnitUnitShortName, "
        "PurGl.GlDesc AS PurGlGlDesc, PurGl.GlShortName AS PurGlGlShortName, "
        "PurRetGl.GlDesc AS PurRetGlGlDesc, PurRetGl.GlShortName AS PurRetGlGlShortName, "
        "SalesGl.GlDesc AS SalesGlGlDesc, SalesGl.GlShortName AS SalesGlGlShortName, "
        "SalesRetGl.GlDesc AS SalesRetGlGlDesc, SalesRetGl.GlShortName AS SalesRetGlGlShortName "
        "FROM Product "
        "LEFT OUTER JOIN ProductGroup AS Grp ON Product.GrpCode = Grp.GrpCode "
        "LEFT OUTER JOIN ProductSubGroup AS SGrp ON Product.SGrpCode = SGrp.SGrpCode "
        "LEFT OUTER JOIN Unit AS AltUnit ON Product.AltUnitCode = AltUnit.UnitCode "
        "LEFT OUTER JOIN Unit ON Product.UnitCode = Unit.UnitCode "
        "LEFT OUTER JOIN GeneralLedger AS PurGl ON Product.PurGLCode = PurGl.GlCode "
        "LEFT OUTER JOIN GeneralLedger AS PurRetGl ON Product.PurRetGLCode = PurRetGl.GlCode "
        "LEFT OUTER JOIN GeneralLedger AS SalesGl ON Product.SalesGLCode = SalesGl.GlCode "
        "LEFT OUTER JOIN GeneralLedger AS SalesRetGl ON Product.SalesRetGLCode = SalesRetGl.GlCode");
}

// One text for both directions: productTermRows writes it into the type column and rowType
// compares against it. Were the two to differ, purchase rows would be taken for sales terms.
const QString &purchaseType()
{
    static const QString text = QStringLiteral("Pur");
    return text;
}

// A term of either master as the grid names it.
struct Term
{
    QString type; // 'P' or 'S'
    // Counts only together with `type`: the codes come from two tables, so a purchase term and a
    // sales term can both have code 3.
    int code = 0;
    QString description;
};

// Every term of both masters.
QList<Term> termsOf(db::Connection &company)
{
    // Purchase terms come first, then sales terms, each by code. Neither query filters on PTType
    // or STType, so the list is wider than the rows productTermRows offers.
    QList<Term> terms;
    for (const QString &type : { QStringLiteral("P"), QStringLiteral("S") }) {
        const bool purchase = type == QLatin1String("P");
        const db::Rows rows = company.select(
            purchase ? QStringLiteral("SELECT PTCode, PTDesc FROM PurchaseBillingTerm ORDER BY PTCode")
                     : QStringLiteral("SELECT STCode, STDesc FROM SalesBillingTerm ORDER BY STCode"));
        for (qsizetype i = 0; i < rows.size(); ++i)
            terms << Term { type, int(rows[i].integer(0)), rows[i].text(1) };
    }
    return terms;
}

// The type letter of a grid row: 'P' for "Pur", 'S' otherwise.
QString rowType(const QStringList &row)
{
    // QStringList::value gives an empty string for a row too short to have the column, so such a
    // row counts as 'S' and causes no failure.
    return row.value(TermTypeColumn) == purchaseType() ? QStringLiteral("P") : QStringLiteral("S");
}

// Finds the term a row stands for, or nullptr. Type must match exactly, while descriptions are
// compared without regard to case after typedName on both sides: "vat" in a "Pur" row finds the
// purchase term "VAT" but not a sales term of that name. The first match wins. The pointer leads
// into `terms`, so that list must outlive it and stay unchanged.
const Term *termOfRow(const QList<Term> &terms, const QStringList &row)
{
    const QString type = rowType(row);
    const QString description = typedName(row.value(TermDescColumn));
    for (const Term &term : terms) {
        if (term.type == type && typedName(term.description).compare(description, Qt::CaseInsensitive) == 0)
            return &term;
    }
    return nullptr;
}

QString amountCell(Amount value, const FigureFormats &formats)
{
    return value.rounded(decimal::decimalsOfFormat(formats.amount)).format(formats.amount);
}

} // namespace

// The left join keeps groups that have no sales term. The code saved in SalesTermCode is what
// groupOfTerm in the billing terms reads to find the group whose total a percentage term is taken
// from.
Master productGroupMaster()
{
    Lookup term;
    term.picker = pick::Master::SalesBillingTerm;
    term.button = L("DumpSalesBillTerm");
    term.shownColumn = L("STDesc");
    term.pickedField = 1; // the list gives the code, then the description
    term.typingOpensList = false;
    term.validate = [](db::Connection &company, const QString &text, const Values &) {
        return ValidateSalesBillingTerm(company, text, false);
    };
    // Text that names no term is saved as Null, and a Null SalesTermCode never equals the code
    // groupOfTerm searches for, so such a group is tied to no term.
    term.nullWhenUnknown = true;
    Master m = described({
        .table = L("ProductGroup"),
        .fields = { lookupField(L("SalesTermCode"), L("TxtSalesBillTerm"), QStringLiteral("Sales Bill Term"), 50,
                                term) },
        .select = QStringLiteral("SELECT ProductGroup.*, STDesc FROM ProductGroup LEFT JOIN SalesBillingTerm "
                                 "ON ProductGroup.SalesTermCode = SalesBillingTerm.STCode"),
    });
    m.messages.codeExists = QStringLiteral("Product Group Short Name Already Exists.");
    return m;
}

Master productSubGroupMaster()
{
    Master m = described({
        .table = L("ProductSubGroup"),
    });
    m.messages.codeExists = QStringLiteral("Product Sub Group Short Name Already Exists.");
    return m;
}

Master productMaster()
{
    // The columns must stand in the order of ProductTermColumn, because the functions that fill,
    // load and save the rows index cells by that enum; the rate is the fifth column, index 4, and
    // the one that can be edited.
    ChildGrid grid;
    grid.control = L("GridTerm");
    // Pages are matched by their text, so this has to equal the `other` page of productFields; the
    // key's page and frame further down likewise repeat its `general` and `product` texts.
    grid.page = QStringLiteral("Other Information");
    grid.columns = {
        { QStringLiteral("Term Description"), 1600, 1, L("TxtGrdTerm") },
        { QStringLiteral("Type"), 550, 1, L("TxtGrdType") },
        { QStringLiteral("Basis"), 550, 1, L("TxtGrdBasis") },
        { QStringLiteral("Sign"), 500, 4, L("TxtGrdSign") },
        { QStringLiteral("Rate"), 1200, 7, L("TxtGrdRate") },
    };
    grid.editableColumn = TermRateColumn;
    grid.narrowAbove = 6;
    grid.narrowWidth = 950;
    // These three share the row layout: the first makes the rows, the second overwrites rate cells
    // in them, the third reads them at save. A change of layout has to reach all three.
    grid.rows = productTermRows;
    grid.load = loadProductTermRates;
    grid.save = writeProductTerms;

    Master m = described({
        .table = L("Product"),
        .fields = productFields(),
        .select = productSelect(),
        .openRule = relationBoxes,
    });
    m.pickName = [](pick::PickerUi &ui, db::Connection &company, const Values &, int searchKey) {
        pick::ProductPick pick;
        pick.searchKey = searchKey;
        return pick::ShowProductList(ui, company, pick).first();
    };
    m.keyPage = QStringLiteral("General Information");
    m.keyFrame = QStringLiteral("Product Information");
    m.pagesControl = L("SsTab1");
    m.grid = std::move(grid);
    return m;
}

GridRows productTermRows(db::Connection &company, Mode mode, const FigureFormats &formats)
{
    GridRows rows;
    // Outside New the rate cells start empty, because loadProductTermRates leaves a cell alone
    // when the product has no rate of its own. With the master's rate put there, an Edit would
    // save it as the product's own rate.
    const bool withRates = mode == Mode::New;
    for (const QString &type : { QStringLiteral("P"), QStringLiteral("S") }) {
        const bool purchase = type == QLatin1String("P");
        // Both queries give description, basis, sign and rate in the same order, since the cells
        // below are read by position. The type filter 'P' is also what the billing engine uses for
        // the terms of a numbered line.
        const db::Rows terms = company.select(
            purchase ? QStringLiteral("SELECT PTDesc, Basis, Sign, PTRate FROM PurchaseBillingTerm "
                                      "WHERE PTType = 'P' ORDER BY PTCode")
                     : QStringLiteral("SELECT STDesc, Basis, Sign, STRate FROM SalesBillingTerm "
                                      "WHERE STType = 'P' ORDER BY STCode"));
        for (qsizetype i = 0; i < terms.size(); ++i) {
            const db::Rows::Row term = terms[i];
            rows << QStringList { term.text(0), purchase ? purchaseType() : QStringLiteral("Sales"), term.text(1),
                                  term.text(2), withRates ? amountCell(term.amount(3), formats) : QString() };
        }
    }
    return rows;
}

void loadProductTermRates(db::Connection &company, const QString &productCode, GridRows &rows,
                          const FigureFormats &formats)
{
    const QList<Term> terms = termsOf(company);
    // Terms and rates are each read once and matched in memory, so the number of queries doesn't
    // grow with the rows. For example, a "Pur" row "VAT" leads to term P with code 3, and the
    // stored rate of type P and code 3 fills its cell.
    const db::Rows rates = company.select(
        QStringLiteral("SELECT TermType, TermCode, TermRate FROM ProductTerm WHERE PCode = ?"),
        { typedName(productCode) });
    for (QStringList &row : rows) {
        if (row.value(TermDescColumn).isEmpty())
            continue;
        const Term *term = termOfRow(terms, row);
        if (!term)
            continue;
        for (qsizetype i = 0; i < rates.size(); ++i) {
            // The stored type is trimmed and compared without regard to case, so "p " still counts
            // as 'P'. Type and code must both agree, as the code alone could belong to the other
            // master.
            if (rates[i].text(0).trimmed().compare(term->type, Qt::CaseInsensitive) == 0
                && rates[i].integer(1) == term->code) {
                // Indexing past the end of a QStringList is not allowed, so a short row is first
                // filled up with empty cells: a row of two cells gets three more, and index 4 then
                // exists.
                while (row.size() <= TermRateColumn)
                    row << QString();
                row[TermRateColumn] = amountCell(rates[i].amount(2), formats);
                break;
            }
        }
    }
}

void insertProductTerm(db::Connection &company, const QVariant &productCode, const QString &termType,
                       int termCode, Amount rate)
{
    // A term code points to one of two tables depending on its type, which a plain foreign key
    // can't express, so the check is made here. It has to come before the insert: when it throws,
    // no row is written.
    requireProductTermMaster(company, termType, termCode);
    company.execute(QStringLiteral("INSERT INTO ProductTerm (PCode, TermCode, TermType, TermRate) VALUES (?, ?, ?, ?)"),
                    { productCode, termCode, termType, rate.toVariant() });
}

void writeProductTerms(db::Connection &company, Mode mode, const QVariant &productCode, const GridRows &rows)
{
    // The old rows go first, so an Edit neither doubles a rate nor keeps one whose cell was
    // cleared. No transaction is opened here: if a later insert throws, undoing this delete is up
    // to the caller.
    if (mode == Mode::Edit || mode == Mode::Delete)
        company.execute(QStringLiteral("DELETE FROM ProductTerm WHERE PCode = ?"), { productCode });
    // Delete is finished once the rows are gone, and modes other than New and Edit leave
    // ProductTerm untouched.
    if (mode != Mode::New && mode != Mode::Edit)
        return;
    const QList<Term> terms = termsOf(company);
    for (const QStringList &row : rows) {
        const QString rate = row.value(TermRateColumn);
        // The test is on the text, not the number: a cell holding "0" goes on to be written, while
        // one of blanks is skipped.
        if (rate.trimmed().isEmpty() || row.value(TermDescColumn).isEmpty())
            continue;
        // A term removed or renamed since the grid was filled is passed over.
        const Term *term = termOfRow(terms, row);
        if (!term)
            continue;
        // Type and code are taken from the term found in the master, since the row itself shows
        // only a description and "Pur" or "Sales".
        insertProductTerm(company, productCode, term->type, term->code, Amount::typed(rate));
    }
}

} // namespace vantrel::masters
