/*
 * Checks the pick lists over master records such as areas, ledgers, units and companies. One
 * table-driven test takes every registered picker from its empty message to a list of one record;
 * the others cover column widths, ledger categories, a caller's own query, the company's
 * description written back, multiple picks and the folding of search text. A MasterPick carries
 * the options of a call: masterPickList turns them into a list without showing it, and pickMaster
 * shows the list and returns what was picked. Answers for shown lists must be scripted in ui
 * before the call.
 */
#include "core/catalogue/masternames.h"
#include "core/pick/masterpickers.h"
#include "core/schema/databases.h"
#include "core/session/session.h"
#include "tests/core/pick/pickertest.h"

using namespace vantrel;
using namespace vantrel::pick;
using namespace Qt::StringLiterals;

namespace {

// Helpers that insert master records with as few arguments as possible. They write to the company
// database; tests that need the system database open it themselves and insert there directly.
class MasterPickersTest : public test::PickerTest
{
protected:
    void area(int n)
    {
        // The number in the description is padded to two digits so that sorting by text equals
        // sorting by number: Area 02 comes before Area 10. The code and short name are not padded,
        // so 2 gives A2.
        insert(u"Area"_s,
               { { u"AreaCode"_s, u"A%1"_s.arg(n) },
                 { u"AreaDesc"_s, u"Area %1"_s.arg(n, 2, 10, QChar(u'0')) },
                 { u"AreaShortName"_s, u"A%1"_s.arg(n) } });
    }

    // Inserts a record into a table whose columns share a prefix: Grp gives GrpCode, GrpDesc and
    // GrpShortName. The short name also serves as the code, so a record is referred to by it, as
    // the sub group does with GrpCode CAP.
    void twoColumns(const QString &table, const QString &prefix, const QString &desc,
                    const QString &shortName, const QVariantMap &more = {})
    {
        QVariantMap values { { prefix + u"Code"_s, shortName },
                             { prefix + u"Desc"_s, desc },
                             { prefix + u"ShortName"_s, shortName } };
        // Merged last, so an entry in more wins over one of the three standard columns with the
        // same name.
        values.insert(more);
        insert(table, values);
    }

    void term(const QString &table, const QString &prefix)
    {
        // Both kinds of billing term point to the ledger DISC, and one test inserts a term of each
        // kind. The check lets the second call use the ledger that the first one created.
        if (company->scalar(u"SELECT COUNT(*) FROM GeneralLedger WHERE GLCode = 'DISC'"_s).toInt() == 0)
            ledger(u"DISC"_s, u"Discount"_s, u"DISC"_s, u"Others"_s);
        insert(table,
               { { prefix + u"Code"_s, 10 },
                 { prefix + u"Desc"_s, u"Discount"_s },
                 { u"GLCode"_s, u"DISC"_s } });
    }
};

// Every master picker: its routine, caption, message of an empty list, and the list it
// lays out over one record (single pick, short-name switch off).
TEST_P(MasterPickersTest, RegistryOfTheMasterPickers)
{
    // Companies are listed from a system database of their own, apart from the company's books.
    // Its tables have to exist before the first query, even where the list is expected to be
    // empty.
    db::Connection &system = database(u"ZENK"_s);
    createSystemTables(system);
    const struct
    {
        Master master;
        const char *routine, *caption, *empty;
        QStringList layout;
        // Inserts the records for the case. It runs inside the loop and not while the table is
        // built, so each picker is first seen without records. The lambdas capture by reference
        // and are used only while the test's locals live.
        std::function<void()> seed;
        QString row;
    } cases[] = {
        { Master::AccountGroup,
          "ShowAccountGroupList",
          "Account Group List",
          "Account Group Not Exists.",
          { u"Description:3900"_s, u"Short Name:1750"_s },
          [&] {
              twoColumns(u"AccountGroup"_s, u"Grp"_s, u"Capital"_s, u"CAP"_s,
                         { { u"PrimaryGrp"_s, u"Liabilities"_s } });
          },
          u"Capital|CAP"_s },
        { Master::AccountSubGroup,
          "ShowAccountSubGroupList",
          "Account Sub Group List",
          "Account Sub Group Not Exists.",
          { u"Description:3900"_s, u"Short Name:1750"_s },
          // Under the group of the case above.
          [&] {
              twoColumns(u"AccountSubGroup"_s, u"SGrp"_s, u"Reserves"_s, u"RES"_s,
                         { { u"GrpCode"_s, u"CAP"_s } });
          },
          u"Reserves|RES"_s },
        { Master::Area,
          "ShowAreaList",
          "Area List",
          "Area Not Exists.",
          { u"Description:3900"_s, u"Short Name:1750"_s },
          [&] { twoColumns(u"Area"_s, u"Area"_s, u"Kathmandu"_s, u"KTM"_s); },
          u"Kathmandu|KTM"_s },
        { Master::Agent,
          "ShowAgentList",
          "Agent List",
          "Agent Not Exists.",
          { u"Description:3900"_s, u"Short Name:1750"_s },
          [&] { twoColumns(u"Agent"_s, u"Agent"_s, u"Ram Thapa"_s, u"RAM"_s); },
          u"Ram Thapa|RAM"_s },
        { Master::CostCenter,
          "ShowCostCenterList",
          "Cost Center List",
          "Cost Center Not Exists.",
          { u"Description:3900"_s, u"Short Name:1750"_s },
          [&] { twoColumns(u"CostCenter"_s, u"CC"_s, u"Plant"_s, u"PL"_s); },
          u"Plant|PL"_s },
        { Master::Godown,
          "ShowGodownList",
          "Godown List",
          "Godown Not Exists.",
          { u"Description:3900"_s, u"Short Name:1750"_s },
          [&] { twoColumns(u"Godown"_s, u"Godown"_s, u"Main Store"_s, u"MS"_s); },
          u"Main Store|MS"_s },
        { Master::ProductGroup,
          "ShowProductGroupList",
          "Product Group List",
          "Product Group Not Exists.",
          { u"Description:3900"_s, u"Short Name:1750"_s },
          [&] { twoColumns(u"ProductGroup"_s, u"Grp"_s, u"Rice"_s, u"RC"_s); },
          u"Rice|RC"_s },
        { Master::ProductSubGroup,
          "ShowProductSubGroupList",
          "Product Sub Group List",
          "Product Sub Group Not Exists.",
          { u"Description:3900"_s, u"Short Name:1750"_s },
          [&] { twoColumns(u"ProductSubGroup"_s, u"SGrp"_s, u"Basmati"_s, u"BS"_s); },
          u"Basmati|BS"_s },
        { Master::Unit,
          "ShowUnitList",
          "Unit List",
          "Unit Not Exists.",
          { u"Code:1750"_s, u"Description:3900"_s },
          [&] { twoColumns(u"Unit"_s, u"Unit"_s, u"Kilogram"_s, u"KG"_s); },
          u"KG|Kilogram"_s },
        { Master::Currency,
          "ShowCurrencyList",
          "Currency List",
          "Currency Not Exists.",
          { u"Code:1750"_s, u"Description:3900"_s },
          [&] { twoColumns(u"Currency"_s, u"Curr"_s, u"US Dollar"_s, u"USD"_s); },
          u"USD|US Dollar"_s },
        { Master::Ledger,
          "ShowLedgerList",
          "General Ledger List",
          "General Ledger Not Exists.",
          { u"Description:4500"_s, u"Short Name:1700"_s, u"Category:950"_s },
          [&] { ledger(u"CASH"_s, u"Cash In Hand"_s, u"CASH"_s, u"Cash Book"_s); },
          u"Cash In Hand|CASH|Cash Book"_s },
        // The terms' ledger comes after the ledger's own case.
        { Master::SalesBillingTerm,
          "ShowSalesBillingTermList",
          "Sales Billing Term List",
          "Sales Billing Term Not Exists.",
          { u"Short Name:1750"_s, u"Description:3900"_s },
          [&] { term(u"SalesBillingTerm"_s, u"ST"_s); },
          u"10|Discount"_s },
        { Master::PurchaseBillingTerm,
          "ShowPurchaseBillingTermList",
          "Purchase Billing Term List",
          "Purchase Billing Term Not Exists.",
          { u"Short Name:1750"_s, u"Description:3900"_s },
          [&] { term(u"PurchaseBillingTerm"_s, u"PT"_s); },
          u"10|Discount"_s },
        { Master::SubLedger,
          "ShowSubLedgerList",
          "Sub Ledger List",
          "Sub Ledger Not Exists.",
          { u"Description:3900"_s, u"Short Name:1750"_s },
          [&] { twoColumns(u"SubLedger"_s, u"Sl"_s, u"Hari"_s, u"HR"_s); },
          u"Hari|HR"_s },
        { Master::MergeLedger,
          "ShowMergeLedgerList",
          "Merge Ledger List",
          "Merge Ledger Not Exists.",
          { u"Description:5450"_s, u"Short Name:1700"_s },
          [&] {
              // One merged ledger mapped in two companies is listed once.
              for (const char *initial : { "AB", "CD" })
                  insert(u"LedgerMapping"_s,
                         { { u"GlDesc"_s, u"All Cash"_s },
                           { u"GLStName"_s, u"ALLC"_s },
                           { u"Initial"_s, QLatin1String(initial) } });
          },
          u"All Cash|ALLC"_s },
        { Master::DocumentNumbering,
          "ShowDocumentNumberingList",
          "Document Numbering List",
          "Document Numbering Not Exists.",
          { u"Description:3900"_s, u"Short Name:1750"_s },
          [&] {
              // Two numberings for different modules, of which the list may show only one. The
              // pick asks for module SB, so Invoice 2081 is expected and Return, which belongs to
              // SR, has to be left out.
              insert(u"Documentnumbering"_s,
                     { { u"DocCode"_s, 2 }, { u"DocDesc"_s, u"Invoice 2081"_s }, { u"Module"_s, u"SB"_s } });
              insert(u"Documentnumbering"_s,
                     { { u"DocCode"_s, 1 }, { u"DocDesc"_s, u"Return"_s }, { u"Module"_s, u"SR"_s } });
          },
          u"Invoice 2081|SB"_s },
        { Master::Company,
          "ShowCompanyList",
          "Company List",
          "Company Not Exists.",
          { u"Short Name:1700"_s, u"Description:5450"_s },
          [&] {
              // Inserted through the system connection, since the fixture's insert helper fills
              // the company's own tables.
              system.execute(
                  u"INSERT INTO CompanyMaster (Initial, CompDesc, StartDate, EndDate) VALUES (?, ?, ?, ?)"_s,
                  { u"AB"_s, u"Alpha Traders"_s, QDate(2024, 7, 16), QDate(2025, 7, 16) });
          },
          u"AB|Alpha Traders"_s },
        { Master::Narration,
          "ShowNarrationList",
          "Narraton List",
          "Narration Not Exists.",
          { u"Description:6150"_s },
          [&] {
              insert(u"NarrationMaster"_s, { { u"NarrDesc"_s, u"Being goods sold"_s } });
          },
          u"Being goods sold"_s },
    };
    // Every picker in the registry needs a case here; one added or removed without changing the
    // table stops the test before the loop.
    ASSERT_EQ(std::size(cases), masterPickers().size());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.routine);
        const MasterPicker &picker = masterPicker(c.master);
        EXPECT_EQ(picker.routine, QLatin1String(c.routine));
        // The picker itself says which database it reads. With the wrong connection the query
        // would look for its table in a database meant for other records.
        db::Connection &connection = picker.systemDatabase ? system : *company;
        MasterPick pick;
        // Set for every case, though only the document numbering case has records of more than one
        // module to tell apart.
        pick.module = u"SB"_s;

        ui.messages.clear();
        // No answer is scripted, because a picker that finds no records gives its message and
        // returns an empty value without showing a list.
        EXPECT_EQ(pickMaster(ui, connection, c.master, pick).first(), QString());
        EXPECT_EQ(ui.messages, QStringList { QLatin1String(c.empty) });

        // The records stay for the cases that follow, so the order of the table matters: a case
        // has to find its own list empty above and exactly one row below. The sub group also
        // relies on the group inserted by the first case.
        c.seed();
        const PickList list = masterPickList(connection, c.master, pick);
        EXPECT_EQ(list.caption, QLatin1String(c.caption));
        EXPECT_EQ(list.emptyMessage, QLatin1String(c.empty));
        EXPECT_EQ(list.mode, Single);
        EXPECT_EQ(test::layoutOf(list), c.layout);
        EXPECT_EQ(test::rowsOf(list), QStringList { c.row });
    }
    EXPECT_TRUE(ui.lists.isEmpty()) << "an empty list was shown";
}

// The short name column is 1750 wide for up to 14 rows here and 1500 from the 15th on. Picking
// several narrows the description by 500 as well, from 3900 to 3400.
TEST_P(MasterPickersTest, WidthsFollowTheLengthOfTheListAndTheMode)
{
    for (int n = 1; n <= 14; ++n)
        area(n);
    MasterPick single;
    EXPECT_EQ(test::layoutOf(masterPickList(*company, Master::Area, single)),
              (QStringList { u"Description:3900"_s, u"Short Name:1750"_s }));
    // One more record crosses the limit: the same call that gave 1750 with 14 areas must now give
    // 1500. The multiple list below is built over these 15 areas too, which is why its short name
    // is also 1500.
    area(15);
    EXPECT_EQ(test::layoutOf(masterPickList(*company, Master::Area, single)),
              (QStringList { u"Description:3900"_s, u"Short Name:1500"_s }));

    MasterPick multiple;
    multiple.mode = Multiple;
    const PickList list = masterPickList(*company, Master::Area, multiple);
    EXPECT_EQ(list.mode, Multiple);
    EXPECT_EQ(test::layoutOf(list), (QStringList { u"Description:3400"_s, u"Short Name:1500"_s }));

    // The code-first lists are single whatever the caller passes.
    twoColumns(u"Unit"_s, u"Unit"_s, u"Kilogram"_s, u"KG"_s);
    const PickList units = masterPickList(*company, Master::Unit, multiple);
    EXPECT_EQ(units.mode, Single);
    EXPECT_EQ(test::layoutOf(units), (QStringList { u"Code:1750"_s, u"Description:3900"_s }));
}

// The category narrows a single list, the short-name switch chooses the leading column and the
// sort order, and a multiple list ignores the category. A caller's query replaces the category
// filter altogether.
TEST_P(MasterPickersTest, LedgerListByCategoryAndShortNameSwitch)
{
    ledger(u"CASH"_s, u"Cash In Hand"_s, u"CSH"_s, u"Cash Book"_s);
    ledger(u"NIC"_s, u"Nic Bank"_s, u"NIC"_s, u"Bank Book"_s);
    ledger(u"RENT"_s, u"Rent"_s, u"RNT"_s, u"Others"_s);
    // The two customers have short names that sort against their descriptions: AZ is Zeta Traders
    // and ZA is Alpha Stores. The two orders therefore differ, and a list sorted by the wrong
    // column fails.
    ledger(u"ZETA"_s, u"Zeta Traders"_s, u"AZ"_s, u"Customer"_s);
    ledger(u"ALPHA"_s, u"Alpha Stores"_s, u"ZA"_s, u"Customer"_s);
    // The category has to match exactly: asking for Customer does not list this ledger, although
    // its category contains that word.
    ledger(u"BOTH"_s, u"Both Ways"_s, u"BW"_s, u"Customer/Vendor"_s);
    ledger(u"VEND"_s, u"Vendor One"_s, u"VO"_s, u"Vendor"_s);

    const QStringList byShortName { u"Short Name:1700"_s, u"Description:4500"_s, u"Category:950"_s };
    const QStringList byDescription { u"Description:4500"_s, u"Short Name:1700"_s, u"Category:950"_s };
    const struct
    {
        const char *name;
        // OT is not a stored category but stands for three of them: Cash Book, Bank Book and
        // Others. The multiple case passes Vendor and still expects all seven ledgers.
        QString category;
        bool byShortName;
        QString mode;
        QStringList layout;
        QStringList rows;
    } cases[] = {
        { "customers by short name",
          u"Customer"_s,
          true,
          Single,
          byShortName,
          { u"AZ|Zeta Traders|Customer"_s, u"ZA|Alpha Stores|Customer"_s } },
        { "customers by description",
          u"Customer"_s,
          false,
          Single,
          byDescription,
          { u"Alpha Stores|ZA|Customer"_s, u"Zeta Traders|AZ|Customer"_s } },
        { "cash, bank and others",
          u"OT"_s,
          false,
          Single,
          byDescription,
          { u"Cash In Hand|CSH|Cash Book"_s, u"Nic Bank|NIC|Bank Book"_s, u"Rent|RNT|Others"_s } },
        { "every ledger, several at once",
          u"Vendor"_s,
          true,
          Multiple,
          { u"Short Name:1700"_s, u"Description:4000"_s, u"Category:950"_s },
          { u"AZ|Zeta Traders|Customer"_s, u"BW|Both Ways|Customer/Vendor"_s, u"CSH|Cash In Hand|Cash Book"_s,
            u"NIC|Nic Bank|Bank Book"_s, u"RNT|Rent|Others"_s, u"VO|Vendor One|Vendor"_s,
            u"ZA|Alpha Stores|Customer"_s } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        MasterPick pick;
        pick.mode = c.mode;
        pick.category = c.category;
        pick.byShortName = c.byShortName;
        const PickList list = masterPickList(*company, Master::Ledger, pick);
        EXPECT_EQ(test::layoutOf(list), c.layout);
        EXPECT_EQ(test::rowsOf(list), c.rows);
        EXPECT_EQ(list.caption, u"General Ledger List"_s);
    }

    // The party field of a sales invoice: its own query and caption; the switch still
    // heads the two names.
    MasterPick party;
    party.byShortName = true;
    party.caption = u"Party List"_s;
    // The query selects the short name first because byShortName is set. The switch only arranges
    // the headings here, so a query with the description first would put the names under the wrong
    // ones.
    party.query = {
        u"SELECT GlShortName, GlDesc, Catagory FROM GeneralLedger WHERE Catagory IN (?, ?) ORDER BY GlShortName"_s,
        { u"Customer"_s, u"Customer/Vendor"_s }
    };
    const PickList parties = masterPickList(*company, Master::Ledger, party);
    EXPECT_EQ(parties.caption, u"Party List"_s);
    EXPECT_EQ(test::layoutOf(parties), byShortName);
    EXPECT_EQ(test::rowsOf(parties),
              (QStringList { u"AZ|Zeta Traders|Customer"_s, u"BW|Both Ways|Customer/Vendor"_s,
                             u"ZA|Alpha Stores|Customer"_s }));
    // Row 1 is the second row, Both Ways. The value returned is that of the first column, which is
    // the short name BW here; with the description leading it would be the description.
    ui.willPick(1);
    EXPECT_EQ(pickMaster(ui, *company, Master::Ledger, party).first(), u"BW"_s);
}

TEST_P(MasterPickersTest, CallersQueryReplacesTheDefaultWhereThePickerTakesOne)
{
    insert(u"NarrationMaster"_s, { { u"NarrDesc"_s, u"Being cash paid"_s } });
    twoColumns(u"Godown"_s, u"Godown"_s, u"Main Store"_s, u"MS"_s);
    twoColumns(u"Godown"_s, u"Godown"_s, u"Back Store"_s, u"BS"_s);

    MasterPick narrowed;
    // Of the two godowns only MS matches the bound parameter, so Back Store must be missing from
    // the list. With the default query both would be there.
    narrowed.query
        = { u"SELECT GodownDesc, GodownShortName FROM Godown WHERE GodownShortName = ?"_s, { u"MS"_s } };
    EXPECT_EQ(test::rowsOf(masterPickList(*company, Master::Godown, narrowed)),
              QStringList { u"Main Store|MS"_s });
    // A query that finds nothing gives the picker's own message.
    narrowed.query.params = { u"XX"_s };
    // Only the parameter has changed, so the query still runs but finds no row. The user gets the
    // same message as for an empty table.
    EXPECT_EQ(pickMaster(ui, *company, Master::Godown, narrowed).first(), QString());
    EXPECT_EQ(ui.messages, QStringList { u"Godown Not Exists."_s });

    // The narration list always lists every narration.
    MasterPick narration;
    // This query would find nothing. The one narration still being listed shows that the picker
    // does not use it.
    narration.query = { u"SELECT NarrDesc FROM NarrationMaster WHERE NarrDesc = 'none'"_s, {} };
    EXPECT_EQ(test::rowsOf(masterPickList(*company, Master::Narration, narration)),
              QStringList { u"Being cash paid"_s });
}

// The company's initial is the return value and its description goes into the name passed by
// reference. The name changes only on a pick: an empty list and a cancelled one both return an
// empty string and leave it as it was.
TEST_P(MasterPickersTest, CompanyListWritesBackTheDescription)
{
    db::Connection &system = database(u"ZENK"_s);
    createSystemTables(system);
    QString name = u"unchanged"_s;
    EXPECT_EQ(ShowCompanyList(ui, system, Single, name), QString());
    EXPECT_EQ(ui.messages, QStringList { u"Company Not Exists."_s });
    EXPECT_EQ(name, u"unchanged"_s);

    // Inserted with CD before AB, while the list is expected to start with AB. Row 1, picked
    // below, is therefore Charlie Distributors and not the second record inserted.
    for (const auto &[initial, desc] :
         { std::pair { "CD", "Charlie Distributors" }, std::pair { "AB", "Alpha Traders" } })
        system.execute(
            u"INSERT INTO CompanyMaster (Initial, CompDesc, StartDate, EndDate) VALUES (?, ?, ?, ?)"_s,
            { QLatin1String(initial), QLatin1String(desc), QDate(2024, 7, 16), QDate(2025, 7, 16) });
    ui.willCancel();
    EXPECT_EQ(ShowCompanyList(ui, system, Single, name), QString());
    EXPECT_EQ(name, u"unchanged"_s);
    ui.willPick(1);
    EXPECT_EQ(ShowCompanyList(ui, system, Single, name), u"CD"_s);
    EXPECT_EQ(name, u"Charlie Distributors"_s);
}

TEST_P(MasterPickersTest, MultiplePicksAndPicksInTurn)
{
    for (int n = 1; n <= 3; ++n)
        area(n);
    MasterPick multiple;
    multiple.mode = Multiple;

    // Marking nothing is an answer to a list that was shown, not an empty list. It gives no rows,
    // and all stays false.
    ui.willMark({});
    Picked none = pickMaster(ui, *company, Master::Area, multiple);
    EXPECT_EQ(none.first(), QString());
    EXPECT_TRUE(none.rows.isEmpty());
    EXPECT_FALSE(none.all);

    // Marks 2 and 0 come back as Area 01 and Area 03, in list order whatever the order of marking.
    // With one of the three rows unmarked, all is false.
    ui.willMark({ 2, 0 });
    Picked some = pickMaster(ui, *company, Master::Area, multiple);
    EXPECT_EQ(some.firsts(), (QStringList { u"Area 01"_s, u"Area 03"_s }));
    EXPECT_FALSE(some.all);

    // The flag all becomes true only when every row of the list is marked, here all three.
    ui.willMark({ 0, 1, 2 });
    EXPECT_TRUE(pickMaster(ui, *company, Master::Area, multiple).all);

    // Nothing of one pick survives into the next.
    ui.willPick(0);
    // The empty options mean a single pick over the default query. It follows a pick that took all
    // rows and must return just its own row; the cancelled pick after it must not return Area 01
    // again.
    EXPECT_EQ(pickMaster(ui, *company, Master::Area, {}).first(), u"Area 01"_s);
    ui.willCancel();
    EXPECT_EQ(pickMaster(ui, *company, Master::Area, {}).first(), QString());
}

// A list folds the texts it searches as the books compare names: two texts fold alike exactly
// when the books take them for one name. Each text is folded whole, its blanks and line breaks
// kept, however many are folded at once.
TEST_P(MasterPickersTest, AListFoldsItsTextsAsTheBooksCompareNames)
{
    area(1);
    const PickList list = masterPickList(*company, Master::Area, {});
    // The list carries the folding function with it. The test stops here if it is not set, as the
    // calls below would have nothing to call.
    ASSERT_TRUE(list.fold);
    // Pairs that may or may not count as one name: case, accented letters, ß against ss, the micro
    // sign against the Greek mu, and a Devanagari word against a longer name that begins with it.
    const QStringList pairs[] = {
        { u"Basmati Rice"_s, u"BASMATI RICE"_s },
        { u"Crème"_s, u"CRÈME"_s },
        { u"Straße"_s, u"STRASSE"_s },
        { u"500µg"_s, u"500μg"_s },
        { u"चिया पत्ती"_s, u"चिया पत्ती"_s },
        { u"चिया"_s, u"चिया पत्ती"_s },
    };
    for (const QStringList &pair : pairs) {
        SCOPED_TRACE(pair.join(u" / "_s).toStdString());
        const QStringList folded = list.fold(pair);
        ASSERT_EQ(folded.size(), 2);
        // The expected answer is not written down but asked of sameName on the same database. An
        // engine may treat a pair such as Straße and STRASSE in its own way, as long as folding
        // and name comparison agree.
        EXPECT_EQ(folded.at(0) == folded.at(1), masters::sameName(*company, pair.at(0), pair.at(1)));
    }
    // Texts that would betray joining and splitting or trimming on the way: a line break inside,
    // blanks at the end and an empty text between others. The result must have four entries in the
    // same order, since callers match them by position.
    const QStringList texts { u"Two\nLines"_s, u"Trailing  "_s, QString(), u"Ä"_s };
    const QStringList folded = list.fold(texts);
    ASSERT_EQ(folded.size(), texts.size());
    EXPECT_EQ(folded.at(0), u"two\nlines"_s);
    EXPECT_EQ(folded.at(1), u"trailing  "_s);
    EXPECT_EQ(folded.at(2), QString());
    // Compared with the same text folded alone and not with a fixed letter, so the check holds
    // whether or not the engine keeps the accent.
    EXPECT_EQ(folded.at(3), list.fold({ u"Ä"_s }).first()) << "alone or among others alike";
}

} // namespace

// Supplies the parameters that the TEST_P bodies above need in order to run.
VANTREL_ON_BOTH_ENGINES(MasterPickersTest);
