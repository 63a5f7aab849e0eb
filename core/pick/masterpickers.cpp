#include "core/pick/masterpickers.h"

using namespace Qt::StringLiterals;

namespace vantrel::pick {

namespace {

using L = QLatin1String;

constexpr Width NameWidth { 1500, 1750 };
constexpr Width WideNameWidth { 1450, 1700 };

MasterColumn column(const char *name, const char *heading, Width single, Width multiple)
{
    return { L(name), L(heading), single, multiple };
}

MasterColumn column(const char *name, const char *heading, Width width)
{
    return column(name, heading, width, width);
}

// The two columns of the description-first and code-first lists.
MasterColumn description(const char *name)
{
    return column(name, "Description", fixedWidth(3900), fixedWidth(3400));
}

MasterColumn shortName(const char *name, const char *heading = "Short Name")
{
    return column(name, heading, NameWidth);
}

MasterColumn codeDescription(const char *name)
{
    return column(name, "Description", fixedWidth(3900));
}

MasterPicker picker(Master master, const char *routine, const char *table, QList<MasterColumn> columns,
                    const char *orderBy, const char *caption, const char *emptyMessage)
{
    MasterPicker p;
    p.master = master;
    p.routine = L(routine);
    p.table = L(table);
    p.columns = std::move(columns);
    p.orderBy = L(orderBy);
    p.caption = L(caption);
    p.emptyMessage = L(emptyMessage);
    return p;
}

// A list of one fixed layout whatever the mode the caller passes.
MasterPicker singleOnly(MasterPicker p)
{
    p.singleOnly = true;
    return p;
}

// A list that can be read by short name, then ordered by `orderBy`.
MasterPicker shortNameSwitch(MasterPicker p, const char *orderBy)
{
    p.orderByShortName = L(orderBy);
    return p;
}

QList<MasterPicker> makePickers()
{
    QList<MasterPicker> pickers {
        picker(Master::AccountGroup, "ShowAccountGroupList", "AccountGroup",
               { description("GrpDesc"), shortName("GrpShortName") }, "GrpDesc", "Account Group List",
               "Account Group Not Exists."),
        picker(Master::AccountSubGroup, "ShowAccountSubGroupList", "AccountSubGroup",
               { description("SGrpDesc"), shortName("SGrpShortName") }, "SGrpDesc", "Account Sub Group List",
               "Account Sub Group Not Exists."),
        picker(Master::Area, "ShowAreaList", "Area", { description("AreaDesc"), shortName("AreaShortName") },
               "AreaDesc", "Area List", "Area Not Exists."),
        picker(Master::Agent, "ShowAgentList", "Agent",
               { description("AgentDesc"), shortName("AgentShortName") }, "AgentDesc", "Agent List",
               "Agent Not Exists."),
        picker(Master::CostCenter, "ShowCostCenterList", "CostCenter",
               { description("CCDesc"), shortName("CCShortName") }, "CCDesc", "Cost Center List",
               "Cost Center Not Exists."),
        picker(Master::Godown, "ShowGodownList", "Godown",
               { description("GodownDesc"), shortName("GodownShortName") }, "GodownDesc", "Godown List",
               "Godown Not Exists."),
        picker(Master::ProductGroup, "ShowProductGroupList", "ProductGroup",
               { description("GrpDesc"), shortName("GrpShortName") }, "GrpDesc", "Product Group List",
               "Product Group Not Exists."),
        picker(Master::ProductSubGroup, "ShowProductSubGroupList", "ProductSubGroup",
               { description("SGrpDesc"), shortName("SGrpShortName") }, "SGrpDesc", "Product Sub Group List",
               "Product Sub Group Not Exists."),

        singleOnly(picker(Master::Unit, "ShowUnitList", "Unit",
                          { shortName("UnitShortName", "Code"), codeDescription("UnitDesc") },
                          "UnitShortName", "Unit List", "Unit Not Exists.")),
        singleOnly(picker(Master::Currency, "ShowCurrencyList", "Currency",
                          { shortName("CurrShortName", "Code"), codeDescription("CurrDesc") },
                          "CurrShortName", "Currency List", "Currency Not Exists.")),
        singleOnly(picker(Master::SalesBillingTerm, "ShowSalesBillingTermList", "SalesBillingTerm",
                          { shortName("STCode"), codeDescription("STDesc") }, "STCode",
                          "Sales Billing Term List", "Sales Billing Term Not Exists.")),
        singleOnly(picker(Master::PurchaseBillingTerm, "ShowPurchaseBillingTermList", "PurchaseBillingTerm",
                          { shortName("PTCode"), codeDescription("PTDesc") }, "PTCode",
                          "Purchase Billing Term List", "Purchase Billing Term Not Exists.")),

        shortNameSwitch(picker(Master::Ledger, "ShowLedgerList", "GeneralLedger",
                               { column("GlDesc", "Description", fixedWidth(4500), fixedWidth(4000)),
                                 column("GlShortName", "Short Name", WideNameWidth),
                                 column("Catagory", "Category", fixedWidth(950)) },
                               "GlDesc", "General Ledger List", "General Ledger Not Exists."),
                        "GlShortName"),
        // Listed by description whichever name comes first.
        shortNameSwitch(picker(Master::SubLedger, "ShowSubLedgerList", "SubLedger",
                               { description("SlDesc"), shortName("SlShortName") }, "SlDesc",
                               "Sub Ledger List", "Sub Ledger Not Exists."),
                        "SlDesc"),
        shortNameSwitch(picker(Master::MergeLedger, "ShowMergeLedgerList", "LedgerMapping",
                               { column("GlDesc", "Description", fixedWidth(5450), fixedWidth(4950)),
                                 column("GLStName", "Short Name", WideNameWidth) },
                               "GlDesc", "Merge Ledger List", "Merge Ledger Not Exists."),
                        "GLStName"),
        // The scheme's description stands under "Short Name" and its module under
        // "Description", as the numbering forms have always shown them.
        singleOnly(picker(Master::DocumentNumbering, "ShowDocumentNumberingList", "Documentnumbering",
                          { shortName("DOCDesc"), codeDescription("Module") }, "DocCode",
                          "Document Numbering List", "Document Numbering Not Exists.")),
        picker(Master::Company, "ShowCompanyList", "CompanyMaster",
               { column("Initial", "Short Name", WideNameWidth),
                 column("CompDesc", "Description", fixedWidth(5450), fixedWidth(4950)) },
               "Initial", "Company List", "Company Not Exists."),
        singleOnly(picker(Master::Narration, "ShowNarrationList", "NarrationMaster",
                          { column("NarrDesc", "Description", fixedWidth(6150)) }, "NarrDesc",
                          "Narraton List", "Narration Not Exists.")),
    };
    // A merged ledger is named once per company it maps.
    pickers[qsizetype(Master::MergeLedger)].distinct = true;
    // The companies and the narrations always list everything.
    pickers[qsizetype(Master::Company)].takesQuery = false;
    pickers[qsizetype(Master::Company)].systemDatabase = true;
    pickers[qsizetype(Master::Narration)].takesQuery = false;
    return pickers;
}

// The columns in the order the list has them: by short name the two names change places.
QList<MasterColumn> orderedColumns(const MasterPicker &picker, bool byShortName)
{
    QList<MasterColumn> columns = picker.columns;
    if (byShortName && picker.hasShortNameSwitch() && columns.size() >= 2)
        columns.swapItemsAt(0, 1);
    return columns;
}

} // namespace

const QList<MasterPicker> &masterPickers()
{
    static const QList<MasterPicker> pickers = makePickers();
    return pickers;
}

const MasterPicker &masterPicker(Master master)
{
    return masterPickers().at(qsizetype(master));
}

Query masterQuery(Master master, const MasterPick &pick)
{
    const MasterPicker &picker = masterPicker(master);
    const bool byShortName = pick.byShortName && picker.hasShortNameSwitch();
    QStringList columns;
    for (const MasterColumn &c : orderedColumns(picker, pick.byShortName))
        columns.append(c.column);

    Query query;
    QString where;
    if (master == Master::Ledger) {
        if (pick.category == u"OT"_s) {
            where = u"Catagory IN (?, ?, ?)"_s;
            query.params = { u"Others"_s, u"Cash Book"_s, u"Bank Book"_s };
        } else if (pick.category == u"Customer"_s) {
            where = u"Catagory IN (?)"_s;
            query.params = { u"Customer"_s };
        }
    } else if (master == Master::DocumentNumbering) {
        where = u"Module = ?"_s;
        query.params = { pick.module };
    }
    query.sql = selectText(columns, picker.table, where,
                           byShortName ? picker.orderByShortName : picker.orderBy, picker.distinct);
    return query;
}

PickList masterPickList(db::Connection &connection, Master master, const MasterPick &pick)
{
    const MasterPicker &picker = masterPicker(master);
    const QString mode = picker.singleOnly ? Single : pick.mode;
    const QList<MasterColumn> columns = orderedColumns(picker, pick.byShortName);
    const bool multiple = isMultiple(mode);
    const Query query = picker.takesQuery && !pick.query.isEmpty() ? pick.query : masterQuery(master, pick);

    PickList list = readPickList(connection, query, mode, [&](qsizetype rows) {
        QList<Column> layout;
        for (const MasterColumn &c : columns)
            layout.append({ c.heading, (multiple ? c.multiple : c.single).at(rows) });
        return layout;
    });
    list.caption
        = master == Master::Ledger && !pick.caption.isEmpty() ? pick.caption : QString(picker.caption);
    list.emptyMessage = picker.emptyMessage;
    list.searchKey = pick.searchKey;
    return list;
}

Picked pickMaster(PickerUi &ui, db::Connection &connection, Master master, const MasterPick &pick)
{
    return runPickList(ui, masterPickList(connection, master, pick));
}

QString ShowCompanyList(PickerUi &ui, db::Connection &system, const QString &mode, QString &companyName,
                        int searchKey)
{
    MasterPick pick;
    pick.mode = mode;
    pick.searchKey = searchKey;
    const Picked picked = pickMaster(ui, system, Master::Company, pick);
    if (!picked.rows.isEmpty())
        companyName = picked.field(1);
    return picked.first();
}

} // namespace vantrel::pick
