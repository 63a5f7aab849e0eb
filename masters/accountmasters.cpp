/*
 * Describes the entry forms for account groups, account sub groups, general ledgers, sub ledgers,
 * currencies and classes as data: a table, its fields, the query that reads a record and the
 * messages. Small builders make the fields, each master function adjusts its own and passes them
 * to described(), which returns the finished Master. Building a master reads no database. The
 * lambdas stored in it get the connection and the current values as arguments when they are
 * called, so one description holds no company's data. Fields are copied into the master's list, so
 * a field has to be complete before described() is called.
 */
#include "masters/accountmasters.h"

#include "core/catalogue/lookups.h"
#include "core/catalogue/masternames.h"
#include "core/pick/classcodes.h"
#include "core/entry/validators.h"
#include "masters/catalogue.h"
#include "platform/db/connection.h"

namespace vantrel::masters {

namespace {

using L = QLatin1String;

// The general ledger is the one master here that spreads its fields over these two pages; the
// others pass no page and leave it empty.
const QString GeneralPage = QStringLiteral("General Information");
const QString OtherPage = QStringLiteral("Other Information");

// The base of the other builders: check, choice and lookup call it and then set their own kind.
// QLatin1String only views the characters it is given, so column and control should be string
// literals, which live as long as the program.
Field text(const char *column, const char *control, const QString &label, int maxLength = 0,
           const QString &page = {})
{
    Field field { L(column), L(control), label, maxLength };
    field.page = page;
    return field;
}

// Passes 0 as the length, the same value text() uses when none is given, since a tick has no typed
// text to limit.
Field check(const char *column, const char *control, const QString &label, const QString &page)
{
    Field field = text(column, control, label, 0, page);
    field.kind = FieldKind::Check;
    return field;
}

// Each Choice pairs the text shown with the value stored, in that order. The list is taken by
// value and moved into the field, so a caller can hand over a temporary without a second copy.
Field choice(const char *column, const char *control, const QString &label, QList<Choice> choices,
             const QString &page = {})
{
    Field field = text(column, control, label, 0, page);
    field.kind = FieldKind::Choice;
    field.choices = std::move(choices);
    return field;
}

// A list whose entries are stored as the whole word shown.
QList<Choice> words(const QStringList &shown)
{
    QList<Choice> choices;
    for (const QString &word : shown)
        choices << Choice { word, word };
    return choices;
}

// The Lookup is moved in whole, so changes a caller makes to its own Lookup afterwards do not
// reach the field. Finish the Lookup first, then call this.
Field lookup(const char *column, const char *control, const QString &label, int maxLength, Lookup how,
             const QString &page = {})
{
    Field field = text(column, control, label, maxLength, page);
    field.kind = FieldKind::Lookup;
    field.lookup = std::move(how);
    return field;
}

// The code of the record of a description, or the empty text.
std::function<QString(db::Connection &, const QString &, const Values &)> codeByDescription(const char *table,
                                                                                            const char *code,
                                                                                            const char *desc,
                                                                                            const char *shortName)
{
    // The capture copies the four pointers, not the text behind them, and the text is read at each
    // call. The arguments must therefore be literals or other strings that outlive the master. The
    // values of the other boxes are ignored; the name alone decides the code.
    return [=](db::Connection &company, const QString &name, const Values &) {
        return LookupFieldValue(company, name, QString::fromLatin1(table), QString::fromLatin1(code),
                                QString::fromLatin1(desc), QString::fromLatin1(shortName), false);
    };
}

// Keys into the form's values. They must equal the column names given to the ledger's fields,
// "Catagory" spelled as in the table: under any other key values.value() gives an empty text, and
// every ledger would count as no party. Under GroupColumn the values hold the group's description,
// as the queries and the default below use it, not its code.
const QString GroupColumn = QStringLiteral("GrpCode");
const QString CategoryColumn = QStringLiteral("Catagory");

// The party fields of a ledger: open exactly while the category is a party's.
QHash<QString, bool> ledgerCategoryRule(const QString &changed, const Values &values)
{
    // An empty name lets the rule run without a change of a box. A change in a box other than the
    // category, such as TxtArea, gives an empty map, so no field is opened or closed by it.
    if (!changed.isEmpty() && changed != QLatin1String("CboCatagory"))
        return {};
    // For "Vendor" all seven controls map to true, for "Cash Book" all seven to false. The names
    // in the list must match the control names in generalLedgerMaster letter for letter,
    // "txtCrDay" with its small t included, and cover the same fields that it takes out of the
    // general opening.
    const bool party = isPartyCategory(values.value(CategoryColumn));
    QHash<QString, bool> open;
    for (const char *control :
         { "TxtArea", "TxtAgent", "CboCrWarning", "TxtCrLimite", "txtCrDay", "TxtInterestRate", "ChkDocAdj" })
        open.insert(QString::fromLatin1(control), party);
    return open;
}

} // namespace

// The comparison is exact, case included: "Customer" is a party, "customer" and an empty category
// are not. The words must stay equal to those offered in the ledger's category choice, as that
// choice stores the word itself.
bool isPartyCategory(const QString &category)
{
    return category == QLatin1String("Customer") || category == QLatin1String("Vendor")
        || category == QLatin1String("Customer/Vendor");
}

// Turns a segment number into its Roman numeral: 2 gives "II". Numbers outside 1 to 4 give an
// empty text, which classSegmentChoices uses to tell that a segment has no name.
QString segmentName(int segment)
{
    static const QStringList names { QStringLiteral("I"), QStringLiteral("II"), QStringLiteral("III"),
                                     QStringLiteral("IV") };
    // The range is tested before the list is read, because at() must not be given an index outside
    // the list; segment 1 is at index 0.
    return segment >= 1 && segment <= 4 ? names.at(segment - 1) : QString();
}

// Offers the segments that ClassSetup holds, shown as Roman numerals and stored as numbers.
// Without rows there the list is empty.
QList<Choice> classSegmentChoices(db::Connection &company)
{
    QList<Choice> choices;
    const db::Rows rows
        = company.select(QStringLiteral("SELECT DISTINCT Segment FROM ClassSetup ORDER BY Segment"));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // Rows with segments 1, 3 and 7 give two choices, "I" stored as "1" and "III" stored as
        // "3"; 7 has no name and is passed over.
        const int segment = int(rows[i].integer(0));
        if (!segmentName(segment).isEmpty())
            choices << Choice { segmentName(segment), QString::number(segment) };
    }
    return choices;
}

Master accountGroupMaster()
{
    Field schedule = text("GrpSchedule", "TxtSchedule", QStringLiteral("Schedule"), 2);
    // The whole word is stored, and the ledger's group list selects on 'Assets' and 'Liabilities'.
    // A word changed here must be changed in that query too, or the groups saved with it drop out
    // of the list.
    Field primary = choice("PrimaryGrp", "CboType", QStringLiteral("Primary Group"),
                           words({ QStringLiteral("Income"), QStringLiteral("Expenditure"), QStringLiteral("Assets"),
                                   QStringLiteral("Liabilities") }));
    // A run of new groups keeps the primary group chosen last.
    primary.carry = Carry::InNew;
    return described({
        .table = L("AccountGroup"),
        .fields = { schedule, primary },
    });
}

Master accountSubGroupMaster()
{
    Lookup group;
    group.picker = pick::Master::AccountGroup;
    group.button = L("DumpMainGrp");
    group.shownColumn = L("GrpDesc");
    // A blank name is answered here with the sub group's own message, so ValidateAccountGroup sees
    // only names with some text. The same message is set again for the check at saving.
    group.validate = [](db::Connection &company, const QString &name, const Values &) {
        if (name.trimmed().isEmpty())
            return Validation {
                false, QStringLiteral("Account Group Description Cannot Left Blank."), {}, {}, {}
            };
        return ValidateAccountGroup(company, name, true);
    };
    group.blankAtSave = QStringLiteral("Account Group Description Cannot Left Blank.");
    Field mainGroup = lookup("GrpCode", "TxtMainGrp", QStringLiteral("Main Group"), 50, group);
    // Several sub groups of one group are entered in a row.
    mainGroup.carry = Carry::InNew;
    // The join brings GrpDesc, the column the main group box shows, as the table itself holds only
    // GrpCode. Being an outer join, it still returns a sub group whose code matches no group, with
    // a null description.
    Master m = described({
        .table = L("AccountSubGroup"),
        .fields = { mainGroup },
        .select = QStringLiteral("SELECT AccountSubGroup.*, AccountGroup.GrpDesc FROM AccountSubGroup "
                                 "LEFT OUTER JOIN AccountGroup ON AccountSubGroup.GrpCode = AccountGroup.GrpCode"),
    });
    // A sub group in use is told as its group is.
    m.messages.inUse = QStringLiteral("Account Group Already In Used.");
    return m;
}

// The category steers this form: it opens the party fields through ledgerCategoryRule and narrows
// the groups offered. The group in turn fills the account type and limits the sub groups, so the
// callbacks read each other's boxes through the shared values.
Master generalLedgerMaster()
{
    // These words are compared literally elsewhere: the three party words in isPartyCategory and
    // "Others" in the group query below. Renaming one means changing it there and in the stored
    // ledgers.
    Field category = choice("Catagory", "CboCatagory", QStringLiteral("Catogory"),
                            words({ QStringLiteral("Customer"), QStringLiteral("Vendor"),
                                    QStringLiteral("Customer/Vendor"), QStringLiteral("Others"),
                                    QStringLiteral("Cash Book"), QStringLiteral("Bank Book") }),
                            GeneralPage);
    category.carry = Carry::Always;

    Lookup groupLookup;
    groupLookup.picker = pick::Master::AccountGroup;
    groupLookup.button = L("DumpAcGrp");
    groupLookup.shownColumn = L("GrpDesc");
    groupLookup.newForm = L("FrmAccountGroup");
    // Parties, cash and bank ledgers are offered the balance-sheet groups only.
    groupLookup.query = [](const Values &values) {
        // "Others" alone gets an empty query; each other category, one not yet chosen included,
        // gets the narrowed list.
        if (values.value(CategoryColumn) == QLatin1String("Others"))
            return pick::Query {};
        // Groups of Income or Expenditure are left out. So is a group whose PrimaryGrp is null,
        // since IN never matches a null.
        return pick::Query { QStringLiteral("SELECT GrpDesc, GrpShortName FROM AccountGroup WHERE PrimaryGrp IN "
                                            "('Assets', 'Liabilities', 'Cash Book', '') ORDER BY GrpDesc"),
                             {} };
    };
    groupLookup.validate = [](db::Connection &company, const QString &name, const Values &) {
        return ValidateAccountGroup(company, name, true);
    };
    groupLookup.blankAtSave = QStringLiteral("Account Group Short Name Cannot Left Blank.");
    Field group = lookup("GrpCode", "TxtAcGrp", QStringLiteral("A/C Group"), 50, groupLookup, GeneralPage);
    // The account type shows the primary group of the group typed.
    group.fill = [](db::Connection &company, const QString &name, const Values &) {
        // The group is found by its description, after typedName has treated the typed text. No
        // such group, or one with a null primary group, gives no values at all.
        const db::Rows rows = company.select(
            QStringLiteral("SELECT PrimaryGrp FROM AccountGroup WHERE GrpDesc = ?"), { typedName(name) });
        if (rows.isEmpty() || rows.first().isNull(0))
            return Values {};
        // The key is the column of the account type field, which is how the value reaches that
        // box.
        return Values { { QStringLiteral("PrimaryGrp"), rows.first().text(0) } };
    };

    Lookup subGroupLookup;
    subGroupLookup.picker = pick::Master::AccountSubGroup;
    subGroupLookup.button = L("DumpAcSubGrp");
    subGroupLookup.shownColumn = L("SGrpDesc");
    subGroupLookup.newForm = L("FrmAccountSubGroup");
    // Only the sub groups of the group chosen beside it.
    subGroupLookup.query = [](const Values &values) {
        // The values hold the group's description, so the query joins to AccountGroup and compares
        // GrpDesc rather than the code. The name is bound as a parameter, so quotes in it cannot
        // break the statement.
        return pick::Query { QStringLiteral("SELECT SGrpDesc, SGrpShortName FROM AccountSubGroup Sgrp, "
                                            "AccountGroup Grp WHERE Sgrp.GrpCode = Grp.GrpCode AND "
                                            "Grp.GrpDesc = ? ORDER BY SGrpDesc"),
                             { typedName(values.value(GroupColumn)) } };
    };
    // A sub group named while the group is blank is refused at once. In the other cases, a blank
    // sub group included, ValidateAccountSubGroup decides and gets the group's name to check
    // against.
    subGroupLookup.validate = [](db::Connection &company, const QString &name, const Values &values) {
        const QString groupName = values.value(GroupColumn);
        // With no group there is no sub group to name.
        if (groupName.trimmed().isEmpty() && !name.trimmed().isEmpty())
            return Validation { false, QStringLiteral("Account Sub Group Does Not Exists."), {}, {}, {} };
        return ValidateAccountSubGroup(company, name, false, groupName);
    };
    subGroupLookup.toCode = codeByDescription("AccountSubGroup", "SGrpCode", "SGrpDesc", "SGrpShortName");
    subGroupLookup.nullWhenUnknown = true;
    Field subGroup
        = lookup("SGrpCode", "TxtAcSubGrp", QStringLiteral("A/C Sub Group"), 50, subGroupLookup, GeneralPage);

    // PrimaryGrp belongs to AccountGroup, not to the ledger. A ledger that is read gets it from
    // the join in the select below, and a group being typed gets it from group.fill. It is marked
    // as not stored because GeneralLedger is not where it is kept.
    Field accountType = text("PrimaryGrp", "TxtAcType", QStringLiteral("A/C Type"), 15, GeneralPage);
    accountType.stored = false;
    accountType.opensWithFields = false;

    // Shares the set-up of the area, agent and currency lookups. The validator is captured by
    // value because the stored lambda is called long after this parameter is gone. Its last
    // argument is false here, where the required account group passes true.
    const auto optional = [](pick::Master picker, const char *button, const char *shown, const char *newForm,
                             Validation (*validator)(db::Connection &, const QString &, bool)) {
        Lookup how;
        how.picker = picker;
        how.button = L(button);
        how.shownColumn = L(shown);
        how.newForm = L(newForm);
        how.validate = [validator](db::Connection &company, const QString &name, const Values &) {
            return validator(company, name, false);
        };
        return how;
    };
    Field area = lookup("AreaCode", "TxtArea", QStringLiteral("Area"), 50,
                        optional(pick::Master::Area, "DumpArea", "AreaDesc", "FrmArea", &ValidateArea), GeneralPage);
    Field agent = lookup("AgentCode", "TxtAgent", QStringLiteral("Agent"), 50,
                         optional(pick::Master::Agent, "DumpAgent", "AgentDesc", "FrmAgent", &ValidateAgent),
                         GeneralPage);
    // The select below joins no currency table, unlike area and agent, because GlCurrCode already
    // holds the text that the box shows.
    Lookup currencyLookup = optional(pick::Master::Currency, "DumpCurr", "", "", &ValidateCurrency);
    // A currency's code is its short name: the box is written as typed.
    currencyLookup.toCode = [](db::Connection &, const QString &name, const Values &) { return typedName(name); };
    Field currency = lookup("GlCurrCode", "TxtCurr", QStringLiteral("Def Curr"), 50, currencyLookup, GeneralPage);

    // Each pair is the text shown and the letter stored: "Block" is saved as B. The unknown choice
    // set below is a position in this list, so "Default System" has to stay first if entries are
    // added or moved.
    Field warning = choice("CreditType", "CboCrWarning", QStringLiteral("Warning Type"),
                           { { QStringLiteral("Default System"), QStringLiteral("D") },
                             { QStringLiteral("None"), QStringLiteral("N") },
                             { QStringLiteral("Warning"), QStringLiteral("W") },
                             { QStringLiteral("Block"), QStringLiteral("B") } },
                           GeneralPage);
    // Any other letter, or none, is the system's default.
    warning.unknownChoice = 0;

    Field limit = text("CreditLimite", "TxtCrLimite", QStringLiteral("Cr Limite"), 15, GeneralPage);
    limit.kind = FieldKind::Amount;
    Field days = text("CreditDay", "txtCrDay", QStringLiteral("Cr Day"), 3, GeneralPage);
    days.kind = FieldKind::Number;
    Field interest = text("InterestRate", "TxtInterestRate", QStringLiteral("Intrest Rate"), 7, GeneralPage);
    interest.kind = FieldKind::Amount;
    // The last box of the first page leads on to the second.
    interest.enterMovesTo = L("TxtCountry");

    // Stays out of the party rule, so it opens with the ordinary fields whatever the category.
    Field subLedger = check("SubLedger", "ChkSubLedger", QStringLiteral("Sub Ledger"), GeneralPage);
    Field documentAdjustment
        = check("DocumentAdj", "ChkDocAdj", QStringLiteral("Document Adjustment "), GeneralPage);

    // The party fields are opened by the category alone; group and links carry over in NEW.
    for (Field *party : { &area, &agent, &warning, &limit, &days, &interest, &documentAdjustment })
        party->opensWithFields = false;
    // The limit, the credit days, the interest rate and both ticks are not in this list and keep a
    // field's default carrying. The category has its own setting above.
    for (Field *carried : { &group, &subGroup, &accountType, &area, &agent, &currency, &warning })
        carried->carry = Carry::InNew;

    // The fields are copied into the list here, so the loops above have to run first; a change
    // made to one of the locals after this point would not reach the master. The outer joins keep
    // a ledger without sub group, area or agent in the result.
    Master m = described({
        .table = L("GeneralLedger"),
        .fields = {
            category, group, subGroup, accountType, subLedger, documentAdjustment, area, agent, currency, warning,
            limit, days, interest,
            text("Country", "TxtCountry", QStringLiteral("Country"), 25, OtherPage),
            text("State", "TxtState", QStringLiteral("State"), 25, OtherPage),
            text("AddressI", "TxtAddress", QStringLiteral("Address I"), 25, OtherPage),
            text("AddressII", "txtAddress2", QStringLiteral("Address II"), 25, OtherPage),
            text("TelNoI", "TxtPhone", QStringLiteral("Phone (Rec)"), 15, OtherPage),
            text("TelNoII", "txtPhone2", QStringLiteral("Phone (Off)"), 15, OtherPage),
            text("Mobile", "Txtmobile", QStringLiteral("Mobile"), 15, OtherPage),
            text("Fax", "TxtFax", QStringLiteral("Fax"), 15, OtherPage),
            text("Email", "TxtEmail", QStringLiteral("Email"), 25, OtherPage),
            text("PanNo", "txtPanNo", QStringLiteral("Pan No"), 25, OtherPage),
            check("LockBill", "ChkLockBilling", QStringLiteral("Lock For Billing"), OtherPage),
            text("ContactPerson", "TxtContactPerson", QStringLiteral("Contact Person "), 50, OtherPage),
        },
        .select = QStringLiteral(
            "SELECT GeneralLedger.*, AccountGroup.GrpDesc, AccountGroup.PrimaryGrp, AccountSubGroup.SGrpDesc, "
            "Area.AreaDesc, Agent.AgentDesc FROM GeneralLedger "
            "LEFT OUTER JOIN AccountGroup ON GeneralLedger.GrpCode = AccountGroup.GrpCode "
            "LEFT OUTER JOIN AccountSubGroup ON GeneralLedger.SGrpCode = AccountSubGroup.SGrpCode "
            "LEFT OUTER JOIN Area ON GeneralLedger.AreaCode = Area.AreaCode "
            "LEFT OUTER JOIN Agent ON GeneralLedger.AgentCode = Agent.AgentCode"),
        .openRule = ledgerCategoryRule,
        // The first new ledger goes to the current assets when the company has that group.
        .defaults = [](db::Connection &company) {
            // The description is returned under GroupColumn, as if it had been typed. The match is
            // on the name "Current Assets", so a company that has renamed the group starts with no
            // default.
            const db::Rows rows = company.select(
                QStringLiteral("SELECT GrpDesc FROM AccountGroup WHERE GrpDesc = 'Current Assets'"));
            return rows.isEmpty() ? Values {} : Values { { GroupColumn, rows.first().text(0) } };
        },
        .newKeepsShown = true,
    });
    // Only this message is replaced; the others stay as described() returned them.
    m.messages.codeExists = QStringLiteral("General Ledger Short Name Already Exists.");
    return m;
}

// A sub ledger may stand without a general ledger, and the check, the conversion to a code and the
// select all have to allow for that.
Master subLedgerMaster()
{
    Lookup ledger;
    ledger.picker = pick::Master::Ledger;
    ledger.button = L("DumpGl");
    ledger.shownColumn = L("GlDesc");
    ledger.query = [](const Values &) {
        return pick::Query { QStringLiteral("SELECT GlDesc, GlShortName, Catagory FROM GeneralLedger ORDER BY GlDesc"),
                             {} };
    };
    ledger.typingOpensList = false;
    // The ledger is optional; a name given must be a ledger's description.
    ledger.validate = [](db::Connection &company, const QString &name, const Values &) {
        // A blank name is accepted before ValidateLedger is asked, as that call is made for a name
        // that must exist.
        if (name.trimmed().isEmpty())
            return Validation { true, {}, {}, {}, {} };
        return ValidateLedger(company, name, true, QString(), false);
    };
    // Since a blank ledger passes the check above, this can be called with no name to find. It
    // then gives the empty text, and the setting below provides for a name without a code.
    ledger.toCode = codeByDescription("GeneralLedger", "GlCode", "GlDesc", "GlShortName");
    ledger.nullWhenUnknown = true;
    Field generalLedger = lookup("GLCode", "TxtGl", QStringLiteral("General Ledger"), 64, ledger);
    // Several sub ledgers of one ledger are entered in a row.
    generalLedger.carry = Carry::InNew;

    // The outer join matters here: an inner join would drop each sub ledger that has no general
    // ledger, and it could no longer be read.
    Master m = described({
        .table = L("SubLedger"),
        .fields = {
            generalLedger,
            text("Country", "TxtCountry", QStringLiteral("Country")),
            text("Address", "TxtAddress", QStringLiteral("Address")),
            text("TelNo", "TxtPhone", QStringLiteral("Phone")),
            text("Mobile", "Txtmobile", QStringLiteral("Mobile")),
            text("Fax", "TxtFax", QStringLiteral("Fax")),
            text("Email", "TxtEmail", QStringLiteral("Email")),
        },
        .select = QStringLiteral("SELECT SubLedger.*, GeneralLedger.GlDesc FROM SubLedger "
                                 "LEFT OUTER JOIN GeneralLedger ON SubLedger.GLCode = GeneralLedger.GlCode"),
    });
    m.messages.descriptionDuplicate = QStringLiteral("Sub Ledger Description Cannot Be Duplicate.");
    return m;
}

Master currencyMaster()
{
    // The rate is an amount, while the unit below stays plain text of up to 5 characters.
    Field rate = text("CurrRate", "txtRate", QStringLiteral("Rate"), 12);
    rate.kind = FieldKind::Amount;
    Field unit = text("CurrUnit", "TxtUnit", QStringLiteral("Unit"), 5);
    unit.besidePrevious = true;
    Master m = described({
        .table = L("Currency"),
        .fields = { rate, unit },
    });
    m.messages.codeExists = QStringLiteral("Currency Code Already Exists.");
    return m;
}

// The segment is chosen along with the class code, and the list of classes is drawn for that
// segment only.
Master classMaster()
{
    // The choices start empty because they depend on the company's ClassSetup and no connection is
    // at hand here. classSegmentChoices supplies them once there is one.
    Field segment = choice("Segment", "Cbotype", QStringLiteral("Segment"), {});
    segment.choicesFrom = classSegmentChoices;
    segment.scopesKey = true;
    Master m = described({
        .table = L("Class"),
        .fields = { segment },
        // The classes of the segment chosen beside the code.
        .pickName = [](pick::PickerUi &ui, db::Connection &company, const Values &values, int searchKey) {
            // One class is asked for, yet the result is a list, from which the first entry is
            // taken. first() requires a list that is not empty, so ShowClassList must return an
            // entry in every case.
            return pick::ShowClassList(ui, company, pick::Single, {}, values.value(QStringLiteral("Segment")),
                                       searchKey)
                .first();
        },
    });
    m.messages.codeExists = QStringLiteral("Class Code Already Exists.");
    return m;
}

} // namespace vantrel::masters
