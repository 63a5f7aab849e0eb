/*
 * Holds one table of pickers for the master records and turns an entry of it, with the caller's
 * `MasterPick`, into a statement, a column layout and a shown list. The table is built on first
 * use: plain lists are derived from the rows of `masterKinds()`, the rest are written out by hand,
 * and each is stored at the index of its `Master` value. The statement and the layout take their
 * columns from the same ordering function, so headings and selected values stay in step. A
 * caller's own query replaces the statement where the picker allows it, but not the layout.
 */
#include "core/pick/masterpickers.h"

#include "core/catalogue/kinds.h"

#include <deque>

using namespace Qt::StringLiterals;

namespace vantrel::pick {

namespace {

using L = QLatin1String;

constexpr Width NameWidth { 1500, 1750 };
// Used by the wider lists, which come to one total: with 1450 here, a single-pick ledger list is
// 4500 + 1450 + 950 = 6900, and the merged ledger and company lists are 5450 + 1450 = 6900.
constexpr Width WideNameWidth { 1450, 1700 };

MasterColumn column(const char *name, const char *heading, Width single, Width multiple)
{
    // `L` views the characters without copying them, so `name` and `heading` must outlive the
    // picker; string literals and texts from `kept` do.
    return { L(name), L(heading), single, multiple };
}

MasterColumn column(const char *name, const char *heading, Width width)
{
    return column(name, heading, width, width);
}

// The two columns of the description-first and code-first lists.
MasterColumn description(const char *name)
{
    // Multiple mode takes 500 off the description, while the short name beside it keeps its width
    // in both modes.
    return column(name, "Description", fixedWidth(3900), fixedWidth(3400));
}

MasterColumn shortName(const char *name, const char *heading = "Short Name")
{
    return column(name, heading, NameWidth);
}

MasterColumn codeDescription(const char *name)
{
    // One width is enough, as the lists by code are `singleOnly` and never use the multiple
    // layout.
    return column(name, "Description", fixedWidth(3900));
}

// Sets what every picker needs; the remaining members keep their defaults until `singleOnly`,
// `shortNameSwitch` or the end of `makePickers` changes them.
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

const char *latin1(QLatin1String text)
{
    // The length is dropped here and measured again when `L` wraps the pointer, so the text must
    // end in a zero byte, as a literal does.
    return text.data();
}

// A text made from a kind's names, kept for as long as the pickers that name it.
const char *kept(const QString &text)
{
    // A deque, because adding a text leaves the earlier ones in place. Returning the pointer of
    // the temporary `toLatin1()` result would leave it dangling.
    static std::deque<QByteArray> texts;
    return texts.emplace_back(text.toLatin1()).constData();
}

// The list of a kind's records under the names its row gives: "ShowAreaList", "Area List"
// and "Area Not Exists.".
MasterPicker named(const MasterKind &kind, Master master, QList<MasterColumn> columns, QLatin1String orderBy)
{
    const QString what = kind.what;
    return picker(master, kept(QStringLiteral("Show") + kind.table + QStringLiteral("List")),
                  latin1(kind.table), std::move(columns), latin1(orderBy),
                  kept(what + QStringLiteral(" List")), kept(what + QStringLiteral(" Not Exists.")));
}

// One layout of a kind's records by the code column `code` headed `heading`, then the
// description.
MasterPicker byCode(const MasterKind &kind, Master master, QLatin1String code, const char *heading)
{
    // The code column is both the first column and the sort order.
    return singleOnly(named(
        kind, master, { shortName(latin1(code), heading), codeDescription(latin1(kind.description)) }, code));
}

// The picker of a master kind listed by description or by code.
MasterPicker described(const MasterKind &kind, Master master)
{
    // These lists sort by description and get no second order, so `byShortName` has no effect on
    // them.
    if (kind.listing == MasterListing::ByDescription)
        return named(kind, master,
                     { description(latin1(kind.description)), shortName(latin1(kind.shortName)) },
                     kind.description);
    return byCode(kind, master, kind.shortName, "Code");
}

// Gathers the hand-written pickers in `own`, adds those derived from the kinds, and sets the last
// exceptions by index. The result is sized by `Narration`, so that must stay the last value of
// `Master`; a new value needs either a kind row with a picker or an entry in `own`.
QList<MasterPicker> makePickers()
{
    const MasterKind &salesTerm = masterKind(u"SalesBillingTerm");
    const MasterKind &purchaseTerm = masterKind(u"PurchaseBillingTerm");
    const MasterKind &ledger = masterKind(u"GeneralLedger");
    const MasterKind &subLedger = masterKind(u"SubLedger");
    const MasterKind &numbering = masterKind(u"Documentnumbering");
    const MasterKind &narration = masterKind(u"NarrationMaster");
    QList<MasterPicker> own {
        // The billing terms by their numbered code.
        byCode(salesTerm, Master::SalesBillingTerm, salesTerm.code, "Short Name"),
        byCode(purchaseTerm, Master::PurchaseBillingTerm, purchaseTerm.code, "Short Name"),

        shortNameSwitch(
            picker(Master::Ledger, "ShowLedgerList", latin1(ledger.table),
                   { column(latin1(ledger.description), "Description", fixedWidth(4500), fixedWidth(4000)),
                     column(latin1(ledger.shortName), "Short Name", WideNameWidth),
                     column("Catagory", "Category", fixedWidth(950)) },
                   latin1(ledger.description), "General Ledger List", "General Ledger Not Exists."),
            latin1(ledger.shortName)),
        // Listed by description whichever name comes first.
        shortNameSwitch(
            picker(Master::SubLedger, "ShowSubLedgerList", latin1(subLedger.table),
                   { description(latin1(subLedger.description)), shortName(latin1(subLedger.shortName)) },
                   latin1(subLedger.description), "Sub Ledger List", "Sub Ledger Not Exists."),
            latin1(subLedger.description)),
        shortNameSwitch(picker(Master::MergeLedger, "ShowMergeLedgerList", "LedgerMapping",
                               { column("GlDesc", "Description", fixedWidth(5450), fixedWidth(4950)),
                                 column("GLStName", "Short Name", WideNameWidth) },
                               "GlDesc", "Merge Ledger List", "Merge Ledger Not Exists."),
                        "GLStName"),
        // The scheme's description under "Description", its module's code under "Short Name".
        singleOnly(picker(Master::DocumentNumbering, "ShowDocumentNumberingList", latin1(numbering.table),
                          { description(latin1(numbering.description)), shortName("Module") },
                          latin1(numbering.code), "Document Numbering List",
                          "Document Numbering Not Exists.")),
        picker(Master::Company, "ShowCompanyList", "CompanyMaster",
               { column("Initial", "Short Name", WideNameWidth),
                 column("CompDesc", "Description", fixedWidth(5450), fixedWidth(4950)) },
               "Initial", "Company List", "Company Not Exists."),
        singleOnly(picker(Master::Narration, "ShowNarrationList", latin1(narration.table),
                          { column(latin1(narration.description), "Description", fixedWidth(6150)) },
                          latin1(narration.description), "Narraton List", "Narration Not Exists.")),
    };
    // Every picker stands at the place of its `Master`.
    QList<MasterPicker> pickers(qsizetype(Master::Narration) + 1);
    QList<bool> placed(pickers.size(), false);
    // A second picker for the same `Master` replaces the first. As `own` is placed last, a
    // hand-written entry wins over a derived one.
    const auto place = [&](const MasterPicker &p) {
        pickers[qsizetype(p.master)] = p;
        placed[qsizetype(p.master)] = true;
    };
    for (const MasterKind &kind : masterKinds()) {
        if (kind.picker && kind.listing != MasterListing::Own)
            place(described(kind, *kind.picker));
    }
    for (const MasterPicker &p : own)
        place(p);
    // Catches a `Master` value without a picker, which would otherwise leave an empty entry; it is
    // checked only in builds with assertions on.
    Q_ASSERT(!placed.contains(false));
    // A merged ledger is named once per company it maps.
    pickers[qsizetype(Master::MergeLedger)].distinct = true;
    // The companies and the narrations always list everything.
    pickers[qsizetype(Master::Company)].takesQuery = false;
    // `masterPickList` does not look at this mark and reads from the connection it is given, so
    // the caller must pass the system database, as `ShowCompanyList` expects in `system`.
    pickers[qsizetype(Master::Company)].systemDatabase = true;
    pickers[qsizetype(Master::Narration)].takesQuery = false;
    return pickers;
}

// The columns in the order the list has them: by short name the two names change places.
QList<MasterColumn> orderedColumns(const MasterPicker &picker, bool byShortName)
{
    QList<MasterColumn> columns = picker.columns;
    // Only the first two columns move: the ledger list goes from description, short name, category
    // to short name, description, category.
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

// The `Master` value is the index itself, which holds because `makePickers` stores each picker at
// that place.
const MasterPicker &masterPicker(Master master)
{
    return masterPickers().at(qsizetype(master));
}

// Builds the default statement and leaves `pick.query` aside; choosing between the two is up to
// `masterPickList`. The filter values are bound as parameters, so their number and order must
// match the question marks in `where`.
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
        // "OT" stands for three stored categories and "Customer" for itself; any other category,
        // the empty one included, lists all ledgers.
        if (pick.category == u"OT"_s) {
            where = u"Catagory IN (?, ?, ?)"_s;
            query.params = { u"Others"_s, u"Cash Book"_s, u"Bank Book"_s };
        } else if (pick.category == u"Customer"_s) {
            where = u"Catagory IN (?)"_s;
            query.params = { u"Customer"_s };
        }
    } else if (master == Master::DocumentNumbering) {
        where = u"Module = ?"_s;
        // The module filter always applies, so the caller has to set `pick.module` to get that
        // module's schemes.
        query.params = { pick.module };
    }
    query.sql = selectText(columns, picker.table, where,
                           byShortName ? picker.orderByShortName : picker.orderBy, picker.distinct);
    return query;
}

PickList masterPickList(db::Connection &connection, Master master, const MasterPick &pick)
{
    const MasterPicker &picker = masterPicker(master);
    // The fixed mode also settles the widths below, since `multiple` is worked out from it and not
    // from `pick.mode`.
    const QString mode = picker.singleOnly ? Single : pick.mode;
    const QList<MasterColumn> columns = orderedColumns(picker, pick.byShortName);
    const bool multiple = isMultiple(mode);
    // A query given for a picker with `takesQuery` off is ignored. One that is used must select
    // its columns in the order of `columns`, swapped when `byShortName` applies, as the headings
    // are laid out from there.
    const Query query = picker.takesQuery && !pick.query.isEmpty() ? pick.query : masterQuery(master, pick);

    PickList list = readPickList(connection, query, mode, [&](qsizetype rows) {
        QList<Column> layout;
        for (const MasterColumn &c : columns)
            layout.append({ c.heading, (multiple ? c.multiple : c.single).at(rows) });
        return layout;
    });
    // Only the ledger list accepts a caption from the caller; for the other masters `pick.caption`
    // has no effect.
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
    // Without a picked row `companyName` keeps what the caller had in it. Field 1 is `CompDesc`,
    // the second column of the company picker, and the returned text is its first, `Initial`;
    // reordering those columns would swap the two results.
    if (!picked.rows.isEmpty())
        companyName = picked.field(1);
    return picked.first();
}

} // namespace vantrel::pick
