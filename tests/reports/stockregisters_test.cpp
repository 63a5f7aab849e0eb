// The stock reports on one small company, on both engines: the registers of the stock and
// production documents in their three layouts, the stock status, the product listing, and
// their forms from the menu to the window.
#include "core/forms/formregistry.h"
#include "core/kit/frmpicklist.h"
#include "core/session/menus.h"
#include "core/session/session.h"
#include "platform/ui/grid.h"
#include "reports/stock/forms/rptproductlist.h"
#include "reports/stock/forms/rptstockregister.h"
#include "reports/stock/forms/rptstockstatus.h"
#include "reports/stock/productlist.h"
#include "reports/stock/stockregister.h"
#include "reports/stock/stockstatus.h"
#include "reportwindow/forms/frmreportdisplay.h"
#include "tests/core/forms/formfixture.h"
#include "tests/reportwindow/reporttest.h"
#include "tests/support/dialogscript.h"
#include "tests/support/guiwait.h"
#include "tests/support/messagescript.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::reports;
using namespace Qt::StringLiterals;
using test::control;

namespace stockregisters_test {

// 250 characters with a different letter in each run of 100, 100 and 50. A report that cuts at 100
// gives three rows of one letter each; a cut one character off would mix letters in a row and fail
// the comparison.
const QString Narration = QString(100, u'a') + QString(100, u'b') + QString(50, u'c');

// A narration row of the material issue register: the piece in every column from the
// second to the last.
QString narrationRow(const QString &label, const QString &piece)
{
    // The label fills the first cell and the piece the seven after it, so the joined row has eight
    // cells, the width of a line row such as "||   Sugar|  CC : Kitchen|||Pcs|1.500". With an
    // empty label the text begins with the separator, as the second and third rows of a narration
    // do.
    QStringList cells { label };
    for (int col = 1; col <= 7; ++col)
        cells.append(piece);
    return cells.join(u'|');
}

// Seeds one small company before each test and offers short helpers for adding documents, making
// parameters and running a report without a window. The expected rows and totals in the tests are
// worked from these seed rows, so one more line dated in August 2024 changes the figures of
// several tests at once.
class StockReports : public test::ReportTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, since the inserts below need the company it prepares. A
        // failed ASSERT in there leaves just that function, so the check that follows is what
        // keeps this SetUp from going on without a company.
        test::ReportTest::SetUp();
        if (HasFatalFailure())
            return;
        insert(u"Unit"_s,
               { { u"UnitCode"_s, u"PCS"_s },
                 { u"UnitDesc"_s, u"Pieces"_s },
                 { u"UnitShortName"_s, u"Pcs"_s } });
        insert(
            u"Unit"_s,
            { { u"UnitCode"_s, u"BOX"_s }, { u"UnitDesc"_s, u"Boxes"_s }, { u"UnitShortName"_s, u"Box"_s } });
        insert(u"ProductGroup"_s,
               { { u"GrpCode"_s, u"GR"_s }, { u"GrpDesc"_s, u"Grains"_s }, { u"GrpShortName"_s, u"GR"_s } });
        insert(u"ProductGroup"_s,
               { { u"GrpCode"_s, u"SP"_s }, { u"GrpDesc"_s, u"Spices"_s }, { u"GrpShortName"_s, u"SP"_s } });
        insert(u"ProductSubGroup"_s,
               { { u"SGrpCode"_s, u"LG"_s },
                 { u"SGrpDesc"_s, u"Long Grain"_s },
                 { u"SGrpShortName"_s, u"LG"_s } });
        // The four products cover the grouping cases: P1 has a group, a sub group and an alternate
        // unit, P2 a group without a sub group, P3 no group at all, and P4 a second group. Sorted
        // by name, "Grains", "No Group" and "Spices" put the pseudo-group in the middle, so it
        // can't pass by being listed first or last.
        product(u"P1"_s, u"Rice"_s, u"RICE"_s,
                { { u"UnitCode"_s, u"PCS"_s },
                  { u"AltUnitCode"_s, u"BOX"_s },
                  { u"GrpCode"_s, u"GR"_s },
                  { u"SGrpCode"_s, u"LG"_s } });
        product(u"P2"_s, u"Sugar"_s, u"SUGAR"_s, { { u"UnitCode"_s, u"PCS"_s }, { u"GrpCode"_s, u"GR"_s } });
        product(u"P3"_s, u"Bolt"_s, u"BOLT"_s, { { u"UnitCode"_s, u"PCS"_s } });
        product(u"P4"_s, u"Pepper"_s, u"PEPPER"_s,
                { { u"UnitCode"_s, u"PCS"_s }, { u"GrpCode"_s, u"SP"_s } });
        insert(u"Godown"_s,
               { { u"GodownCode"_s, u"MS"_s },
                 { u"GodownDesc"_s, u"Main Store"_s },
                 { u"GodownShortName"_s, u"MS"_s } });
        insert(u"Godown"_s,
               { { u"GodownCode"_s, u"SH"_s },
                 { u"GodownDesc"_s, u"Shop"_s },
                 { u"GodownShortName"_s, u"SH"_s } });
        // A godown that a user named like the pseudo-row: its lines show their cost centre.
        insert(u"Godown"_s,
               { { u"GodownCode"_s, u"NG"_s },
                 { u"GodownDesc"_s, u"No Godown"_s },
                 { u"GodownShortName"_s, u"NG"_s } });
        insert(u"CostCenter"_s,
               { { u"CCCode"_s, u"KT"_s }, { u"CCDesc"_s, u"Kitchen"_s }, { u"CCShortName"_s, u"KT"_s } });
        // MI1 refers to this bill through its MemoNo, and the register shows the description "Rice
        // Mix" instead of the number. MI2 has no MemoNo and shows "No BOM".
        insert(u"BillOfMaterial"_s,
               { { u"VNo"_s, u"BOM1"_s }, { u"BomDesc"_s, u"Rice Mix"_s }, { u"PCode"_s, u"P1"_s } });
        // Class segment 1 is what ClassCode1 of a document points into. MI1 carries the class N,
        // which gives the row with "NORTH "; MI2 has no class and gets no such row.
        insert(u"ClassSetup"_s,
               { { u"Segment"_s, 1 }, { u"ClassSegDesc"_s, u"Region"_s }, { u"Lenght"_s, 6 } });
        insert(u"Class"_s,
               { { u"ClassCode"_s, u"N"_s },
                 { u"ClassShortName"_s, u"NORTH"_s },
                 { u"ClassDesc"_s, u"North"_s },
                 { u"Segment"_s, 1 } });

        // A material issue for the kitchen on a bill of material, with a narrated line from
        // a godown and a line charged to the kitchen; one without cost centre or bill; one
        // after the period.
        document(u"MaterialIssueMaster"_s, u"MI1"_s, QDate(2024, 8, 1),
                 { { u"CCCode"_s, u"KT"_s }, { u"MemoNo"_s, u"BOM1"_s }, { u"ClassCode1"_s, u"N"_s } });
        // The line names a godown and no cost centre of its own, so the document layout shows "
        // Gdn : Main Store", while the product layouts show "Kitchen", the cost centre of its
        // document. It is also the one issue line in August with an alternate quantity, the 1.000
        // in the totals.
        line(u"MaterialIssueDetails"_s, u"MI1"_s, 1, u"P1"_s, 1, 2,
             { { u"GodownCode"_s, u"MS"_s }, { u"Narration"_s, Narration } });
        line(u"MaterialIssueDetails"_s, u"MI1"_s, 2, u"P2"_s, 0, 1.5, { { u"CCCode"_s, u"KT"_s } });
        document(u"MaterialIssueMaster"_s, u"MI2"_s, QDate(2024, 8, 3));
        // Neither this line nor its document names a cost centre or a godown, which brings out "No
        // Cost Center" in the document row and in the line row alike.
        line(u"MaterialIssueDetails"_s, u"MI2"_s, 1, u"P3"_s, 0, 4);
        line(u"MaterialIssueDetails"_s, u"MI2"_s, 2, u"P4"_s, 0, 1, { { u"GodownCode"_s, u"NG"_s } });
        document(u"MaterialIssueMaster"_s, u"MI3"_s, QDate(2024, 9, 10));
        // The quantity 9 lies ten days after the end of the period. If the upper date bound were
        // lost, the issue summary would end on 17.500 instead of 8.500.
        line(u"MaterialIssueDetails"_s, u"MI3"_s, 1, u"P1"_s, 0, 9);
        // Stock adjustments in and out alike, quantities finer than the format shows.
        document(u"StockAdjMaster"_s, u"SA2"_s, QDate(2024, 8, 2), { { u"AdjType"_s, u"O"_s } });
        // SA2 is stored before SA1 with the same date, so a listing that shows SA1 first gets its
        // order from sorting by number and not from the order of storing. The two quantities of
        // 0.3334 show as 0.333 each but add up to 0.6668, which shows as 0.667.
        line(u"StockAdjDetails"_s, u"SA2"_s, 1, u"P3"_s, 0, 0.3334);
        document(u"StockAdjMaster"_s, u"SA1"_s, QDate(2024, 8, 2), { { u"AdjType"_s, u"I"_s } });
        line(u"StockAdjDetails"_s, u"SA1"_s, 1, u"P1"_s, 0, 3, { { u"GodownCode"_s, u"SH"_s } });
        line(u"StockAdjDetails"_s, u"SA1"_s, 2, u"P3"_s, 0, 0.3334);
        // A transfer from the store to the shop, and one to no godown.
        document(u"GodownTransferMaster"_s, u"GT1"_s, QDate(2024, 8, 4));
        // For a transfer the two godowns stand in columns of their own, so its rows carry no "
        // Gdn : " prefix. The second line has no receiving godown and leaves that cell empty.
        line(u"GodownTransferDetails"_s, u"GT1"_s, 1, u"P1"_s, 2, 5,
             { { u"OutGodownCode"_s, u"MS"_s }, { u"InGodownCode"_s, u"SH"_s } });
        line(u"GodownTransferDetails"_s, u"GT1"_s, 2, u"P2"_s, 0, 1, { { u"OutGodownCode"_s, u"MS"_s } });
        // Finished goods received for the kitchen.
        document(u"FinishedGoodsRecMaster"_s, u"FR1"_s, QDate(2024, 8, 5), { { u"CCCode"_s, u"KT"_s } });
        line(u"FinishedGoodsRecDetails"_s, u"FR1"_s, 1, u"P1"_s, 0, 10, { { u"GodownCode"_s, u"MS"_s } });
    }

    void document(const QString &table, const QString &number, const QDate &day, QVariantMap more = {})
    {
        // Inserting a map into a map replaces the values of keys they share, so the number and
        // dates given as arguments win over the same keys in `more`. VMiti is a made-up text built
        // from day and month: 2 August becomes "M0208", which can't be taken for a formatted VDate
        // when a report is asked for it.
        more.insert({ { u"VNo"_s, number },
                      { u"VDate"_s, QVariant(day) },
                      { u"VMiti"_s, QString(u"M"_s + day.toString(u"ddMM"_s)) } });
        insert(table, more);
    }
    void line(const QString &table, const QString &number, int sno, const QString &productCode, double altQty,
              double qty, QVariantMap more = {})
    {
        // As in document(), the arguments win over equal keys in `more`. The line is tied to its
        // document by VNo alone, and nothing here checks that the document exists, which lets
        // EachDocumentListsItsOwnLines store a line under another spelling of the number.
        more.insert({ { u"VNo"_s, number },
                      { u"SNo"_s, sno },
                      { u"PCode"_s, productCode },
                      { u"AltQty"_s, altQty },
                      { u"Qty"_s, qty } });
        insert(table, more);
    }

    static StockRegisterParams params(const QString &openFor, const QString &sortOn)
    {
        // The period is held twice, as dates that choose the rows and as texts that the report
        // titles use. A test that moves one has to move the other, as EachDocumentListsItsOwnLines
        // does with dateFrom and fromText.
        StockRegisterParams p;
        p.openFor = openFor;
        p.sortOn = sortOn;
        p.dateFrom = QDate(2024, 8, 1);
        p.dateTo = QDate(2024, 8, 31);
        p.fromText = u"01/08/2024"_s;
        p.toText = u"31/08/2024"_s;
        return p;
    }

    report::ReportResult run(const report::ReportBuilder &builder)
    {
        // Collects the whole report from the company's connection and returns it as a value, with
        // no form or window involved. The result holds either a report or, when nothing matched,
        // the message for the user, so callers test `report` before they read it.
        return report::collectReport(builder, *company);
    }
};

// One run of the register: how its parameters differ from a common start, and the title and
// complete rows it must give. The cells of a row are joined by "|", and a row ends at its last
// filled cell, so a document row is shorter than the line rows below it.
struct RegisterCase
{
    const char *name;
    // Called on parameters made anew for each case, so it states just the differences and nothing
    // carries over from the case before.
    std::function<void(StockRegisterParams &)> set;
    QString title;
    QStringList rows;
};

} // namespace stockregisters_test

using stockregisters_test::narrationRow;
using stockregisters_test::RegisterCase;
using stockregisters_test::StockReports;

// The menu opens each register by the name the kind map gives it, in the map's order, and
// each register reads its own kind's tables.
TEST(StockRegisterKinds, MenuEntriesNameTheKindsAndTheirTables)
{
    // The entries are gathered in menu order and compared as a list with the kinds in map order. A
    // kind without a menu entry, an entry without a kind, a different spelling and a different
    // order all make the comparison fail.
    QStringList menu;
    for (const MenuItem &item : mainMenu()) {
        if (item.form == u"RptStockRegister"_s)
            menu.append(item.openFor);
    }
    QStringList names;
    for (const StockRegisterKind &kind : stockRegisterKinds())
        names.append(kind.openFor);
    EXPECT_EQ(menu, names);
    // The tables are written out here instead of being taken from the map, so that a kind pointing
    // at another kind's master or detail table is noticed. A new kind needs a row of its own here,
    // as the loop covers just the names listed.
    const struct
    {
        const char *openFor, *master, *detail;
    } cases[] = {
        { "Material Issue", "MaterialIssueMaster", "MaterialIssueDetails" },
        { "Material Issue Return", "MaterialIssueReturnMaster", "MaterialIssueReturnDetails" },
        { "Finished Goods Receive", "FinishedGoodsRecMaster", "FinishedGoodsRecDetails" },
        { "Finished Goods Receive Return", "FinishedGoodsReturnMaster", "FinishedGoodsReturnDetails" },
        { "Stock Adjustment", "StockAdjMaster", "StockAdjDetails" },
        { "Godown Transfer", "GodownTransferMaster", "GodownTransferDetails" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.openFor);
        const StockRegisterKind *kind = stockRegisterKind(QLatin1String(c.openFor));
        // The lookup gives a pointer that the next two checks follow, so a name it doesn't find
        // has to end the test here.
        ASSERT_NE(kind, nullptr);
        EXPECT_EQ(kind->master, QLatin1String(c.master));
        EXPECT_EQ(kind->detail, QLatin1String(c.detail));
    }
}

// The layout that lists lines under their document. Each case starts from the material issues
// sorted by date, and the whole table is compared, so a row too many fails as much as a missing
// one. MI3 appears in none of the cases because its date is after the period.
TEST_P(StockReports, DocumentWiseRegisters)
{
    const QList<RegisterCase> cases {
        // Lines under each document, a narration cut into pieces of 100, the class row of a
        // document that has a class; a line without godown shows its cost centre.
        { "material issue by date",
          [](StockRegisterParams &p) {
              // This option brings the narration rows under a line that has one. The 250
              // characters of MI1's first line become three rows, with the label on the first of
              // them; the other cases leave the option off and show the same line without them.
              p.itemDesc = true;
              p.byClass = true;
          },
          u"Material Issue Register Details (Date Wise)"_s,
          { u"01/08/2024|MI1|Kitchen|Rice Mix"_s, u"||   Rice|  Gdn : Main Store|Box|1.000|Pcs|2.000"_s,
            narrationRow(u"   Pro Details ->>"_s, QString(100, u'a')), narrationRow({}, QString(100, u'b')),
            narrationRow({}, QString(50, u'c')), u"||   Sugar|  CC : Kitchen|||Pcs|1.500"_s,
            u"|    Rem ->>|NORTH "_s, u"03/08/2024|MI2|No Cost Center|No BOM"_s,
            u"||   Bolt|  CC : No Cost Center|||Pcs|4.000"_s,
            u"||   Pepper|  CC : No Cost Center|||Pcs|1.000"_s } },
        // Under "Cost Center" the cost centre heads its documents and leaves their rows.
        { "material issue by cost centre",
          [](StockRegisterParams &p) { p.sortOn = u"Cost Center"_s; },
          u"Material Issue Register Details (Cost Center Wise)"_s,
          { u"||Kitchen"_s, u"01/08/2024|MI1||Rice Mix"_s,
            u"||   Rice|  Gdn : Main Store|Box|1.000|Pcs|2.000"_s, u"||   Sugar|  CC : Kitchen|||Pcs|1.500"_s,
            u"||No Cost Center"_s, u"03/08/2024|MI2||No BOM"_s,
            u"||   Bolt|  CC : No Cost Center|||Pcs|4.000"_s,
            u"||   Pepper|  CC : No Cost Center|||Pcs|1.000"_s } },
        // Picking the pseudo-row alone gives the documents without a cost centre.
        { "only documents without a cost centre",
          [](StockRegisterParams &p) {
              p.sortOn = u"Cost Center"_s;
              // MI1 belongs to the kitchen and drops out, which leaves MI2 under its heading. The
              // pseudo-row has no record in CostCenter; the report has to turn this name into a
              // condition on documents without a cost centre.
              p.costCentres = { { NoCostCenter } };
          },
          u"Material Issue Register Details (Cost Center Wise)"_s,
          { u"||No Cost Center"_s, u"03/08/2024|MI2||No BOM"_s,
            u"||   Bolt|  CC : No Cost Center|||Pcs|4.000"_s,
            u"||   Pepper|  CC : No Cost Center|||Pcs|1.000"_s } },
        // Inward and outward alike, by number; a line without godown shows "  Gdn : ".
        { "stock adjustment by number",
          [](StockRegisterParams &p) {
              p.openFor = u"Stock Adjustment"_s;
              p.sortOn = u"Invoice No"_s;
              // Shows the VMiti text in place of the date, so both documents of 2 August begin
              // with "M0208". With equal dates, only their numbers can put SA1 before SA2.
              p.dateMiti = true;
          },
          u"Stock Adjustment Register Details (Invoice No Wise)"_s,
          { u"M0208|SA1"_s, u"||   Rice|  Gdn : Shop|Box||Pcs|3.000"_s, u"||   Bolt|  Gdn : |||Pcs|0.333"_s,
            u"M0208|SA2"_s, u"||   Bolt|  Gdn : |||Pcs|0.333"_s } },
        { "godown transfer",
          [](StockRegisterParams &p) { p.openFor = u"Godown Transfer"_s; },
          u"Godown Transfer Register Details (Date Wise)"_s,
          { u"04/08/2024|GT1"_s, u"||   Rice|Main Store|Shop|Box|2.000|Pcs|5.000"_s,
            u"||   Sugar|Main Store||||Pcs|1.000"_s } },
        { "finished goods received",
          [](StockRegisterParams &p) { p.openFor = u"Finished Goods Receive"_s; },
          u"Finished Goods Receive Register Details (Date Wise)"_s,
          { u"05/08/2024|FR1|Kitchen"_s, u"||   Rice|  Gdn : Main Store|Box||Pcs|10.000"_s } },
    };
    for (const RegisterCase &c : cases) {
        SCOPED_TRACE(c.name);
        StockRegisterParams p = params(u"Material Issue"_s, u"Date"_s);
        c.set(p);
        const std::optional<report::ReportBuilder> builder = stockRegisterBuilder(p);
        // The builder comes as an optional, and following an empty one would be undefined
        // behaviour, so the test has to stop here when there is none.
        ASSERT_TRUE(builder);
        const report::ReportResult result = run(*builder);
        ASSERT_TRUE(result.report);
        EXPECT_EQ(result.report->titles.title, c.title);
        EXPECT_EQ(result.report->titles.header, u"Date From 01/08/2024 To 31/08/2024"_s);
        // Compares the cells as formatted text, spaces and empty cells included. That fixes the
        // three decimals, the indents and the difference between an empty alternate quantity and
        // 0.000.
        EXPECT_EQ(test::rowsOf(result.report->table), c.rows);
    }

    // A period without a document of the kind.
    StockRegisterParams empty = params(u"Material Issue Return"_s, u"Date"_s);
    // The fixture stores no material issue return, so the run ends without a table and with a
    // message instead. It's also why EveryStockRegisterOpensWithItsOptionsAndRuns adds such a
    // document before it opens this kind.
    const report::ReportResult none = run(*stockRegisterBuilder(empty));
    EXPECT_FALSE(none.report);
    EXPECT_EQ(none.noRowsMessage, u"Record not Found."_s);
}

// Each document lists its own lines: documents are one exactly when the engine compares their
// numbers as one. The micro sign and the Greek mu are two documents on either engine, "É1"
// and "é1" two on SQLite; a line stored under "ab1" is the document "AB1"'s (the engine
// refuses the one beside the other).
TEST_P(StockReports, EachDocumentListsItsOwnLines)
{
    const bool sqlite = engine() == db::Engine::SQLite;
    // Each document has a day, a product and a quantity of its own. A line listed under the wrong
    // document is thus recognised by its product, and sorting by date gives one order on both
    // engines, however they rank these characters.
    const struct
    {
        QString number;
        // The number as the detail row stores it. It differs from the document's number just in
        // the row of "AB1", where the line must still be found although its letters are small.
        QString lineNumber;
        int day;
        const char *product;
        double qty;
        // Marks the two numbers that differ only in the case of an accented letter. An engine that
        // ignores such case takes them for one number, so they are stored just where they count as
        // two.
        bool sqliteOnly = false;
    } documents[] = {
        { u"\u00B51"_s, u"\u00B51"_s, 20, "P1", 1 },
        { u"\u03BC1"_s, u"\u03BC1"_s, 21, "P2", 2 },
        { u"AB1"_s, u"ab1"_s, 22, "P3", 3 },
        { u"\u00C91"_s, u"\u00C91"_s, 23, "P4", 4, true },
        { u"\u00E91"_s, u"\u00E91"_s, 24, "P1", 5, true },
    };
    for (const auto &d : documents) {
        if (d.sqliteOnly && !sqlite)
            continue;
        document(u"StockAdjMaster"_s, d.number, QDate(2024, 8, d.day), { { u"AdjType"_s, u"I"_s } });
        line(u"StockAdjDetails"_s, d.lineNumber, 1, QString::fromLatin1(d.product), 0, d.qty);
    }
    StockRegisterParams p = params(u"Stock Adjustment"_s, u"Date"_s);
    // Starts the period on the 20th, which keeps SA1 and SA2 of the fixture, dated 2 August, out
    // of the expected rows. The text is moved with it.
    p.dateFrom = QDate(2024, 8, 20);
    p.fromText = u"20/08/2024"_s;
    const report::ReportResult result = run(*stockRegisterBuilder(p));
    ASSERT_TRUE(result.report);
    QStringList expected { u"20/08/2024|\u00B51"_s, u"||   Rice|  Gdn : |Box||Pcs|1.000"_s,
                           u"21/08/2024|\u03BC1"_s, u"||   Sugar|  Gdn : |||Pcs|2.000"_s,
                           u"22/08/2024|AB1"_s,     u"||   Bolt|  Gdn : |||Pcs|3.000"_s };
    // The rows for the 23rd and 24th follow the same order by date. The accented numbers must each
    // list one line: 4 of Pepper and 5 of Rice. Had they been joined as one number, each document
    // would show both.
    if (sqlite)
        expected << u"23/08/2024|\u00C91"_s << u"||   Pepper|  Gdn : |||Pcs|4.000"_s
                 << u"24/08/2024|\u00E91"_s << u"||   Rice|  Gdn : |Box||Pcs|5.000"_s;
    EXPECT_EQ(test::rowsOf(result.report->table), expected);
}

// The two layouts that go by product: a summary with one row per product, and a listing of the
// lines under each product with totals. The cases start from the material issues sorted by
// product. The title says "Summary" for both layouts, so it can't tell whether the summary option
// took effect; the rows do.
TEST_P(StockReports, SummariesAndProductWiseRegisters)
{
    const QList<RegisterCase> cases {
        // Quantities per product; products without a group under "No Group"; each group
        // closes with its own total.
        { "material issue summary by group",
          [](StockRegisterParams &p) {
              p.sortOn = u"Product Group"_s;
              // In Grains, Rice 2.000 and Sugar 1.500 give 3.500; with Bolt 4.000 and Pepper 1.000
              // the grand total is 8.500. Unlike the document layout, a product without alternate
              // quantity shows 0.000 here and not an empty cell.
              p.summary = true;
          },
          u"Material Issue Register Summary (Product Group Wise)"_s,
          { u"Group ->> |Grains"_s, u"RICE|Rice|1.000|2.000"_s, u"SUGAR|Sugar|0.000|1.500"_s,
            u"|Group Total Total  |1.000|3.500"_s, u"Group ->> |No Group"_s, u"BOLT|Bolt|0.000|4.000"_s,
            u"|Group Total Total  |0.000|4.000"_s, u"Group ->> |Spices"_s, u"PEPPER|Pepper|0.000|1.000"_s,
            u"|Group Total Total  |0.000|1.000"_s, u"|Grand Total  |1.000|8.500"_s } },
        // Under sub groups no group total; the "No Sub Group" of two groups are two sub groups.
        { "material issue summary by sub group",
          [](StockRegisterParams &p) {
              p.sortOn = u"Product Sub Group"_s;
              // Sugar, Bolt and Pepper have no sub group but lie in three different groups, so "No
              // Sub Group" comes three times, each with a total of its own. A break on the sub
              // group's name alone would run them together.
              p.summary = true;
          },
          u"Material Issue Register Summary (Product Sub Group Wise)"_s,
          { u"Group ->> |Grains"_s, u"Sub Group ->> |Long Grain"_s, u"RICE|Rice|1.000|2.000"_s,
            u"|Sub Group Total  |1.000|2.000"_s, u"Sub Group ->> |No Sub Group"_s,
            u"SUGAR|Sugar|0.000|1.500"_s, u"|Sub Group Total  |0.000|1.500"_s, u"Group ->> |No Group"_s,
            u"Sub Group ->> |No Sub Group"_s, u"BOLT|Bolt|0.000|4.000"_s, u"|Sub Group Total  |0.000|4.000"_s,
            u"Group ->> |Spices"_s, u"Sub Group ->> |No Sub Group"_s, u"PEPPER|Pepper|0.000|1.000"_s,
            u"|Sub Group Total  |0.000|1.000"_s, u"|Grand Total  |1.000|8.500"_s } },
        // Only the products without a group.
        { "picking no group alone",
          [](StockRegisterParams &p) {
              p.sortOn = u"Product Group"_s;
              p.summary = true;
              // Products without a group are chosen by the name shown for them. Bolt is the one
              // such product with an issue in the period, so its 4.000 is the group total and the
              // grand total as well.
              p.products.groups = { { report::NoGroup } };
          },
          u"Material Issue Register Summary (Product Group Wise)"_s,
          { u"Group ->> |No Group"_s, u"BOLT|Bolt|0.000|4.000"_s, u"|Group Total Total  |0.000|4.000"_s,
            u"|Grand Total  |0.000|4.000"_s } },
        // In and out adjustments summed alike, the sum of both lines rounded once.
        { "stock adjustment summary by product",
          [](StockRegisterParams &p) {
              p.openFor = u"Stock Adjustment"_s;
              p.sortOn = u"Product"_s;
              // Bolt is 0.3334 out and 0.3334 in, added without regard to direction: 0.6668, shown
              // as 0.667. With Rice 3.000 the grand total is 3.6668, shown as 3.667. Netting in
              // against out would leave Bolt at zero.
              p.summary = true;
          },
          u"Stock Adjustment Register Summary (Product Wise)"_s,
          { u"BOLT|Bolt|0.000|0.667"_s, u"RICE|Rice|0.000|3.000"_s, u"|Grand Total  |0.000|3.667"_s } },
        // Each line rounded as shown, the product total worked from the unrounded lines:
        // two thirds show 0.667, though the lines shown add to 0.666.
        { "stock adjustment by product",
          [](StockRegisterParams &p) {
              p.openFor = u"Stock Adjustment"_s;
              p.sortOn = u"Product"_s;
          },
          u"Stock Adjustment Register Summary (Product Wise)"_s,
          { u"||Bolt"_s, u"02/08/2024|SA1||No Godown|0.000|0.333"_s,
            u"02/08/2024|SA2||No Godown|0.000|0.333"_s, u"||Product Total  ||0.000|0.667"_s, u"||Rice"_s,
            u"02/08/2024|SA1||Shop|0.000|3.000"_s, u"||Product Total  ||0.000|3.000"_s,
            u"||Grand Total  ||0.000|3.667"_s } },
        // The closing rows of a sub group that ends its group: product, sub group, group.
        { "material issue by sub group",
          [](StockRegisterParams &p) {
              p.sortOn = u"Product Sub Group"_s;
              // Leaves just Rice with its one line, so the four closing rows carry equal figures
              // and what the case checks is their order, from the innermost total to the grand
              // total.
              p.products.subGroups = { { u"Long Grain"_s } };
          },
          u"Material Issue Register Summary (Product Sub Group Wise)"_s,
          { u"|Group ->> |Grains"_s, u"|Sub Group ->> |Long Grain"_s, u"||Rice"_s,
            u"01/08/2024|MI1||Kitchen|1.000|2.000"_s, u"||Product Total  ||1.000|2.000"_s,
            u"||Sub Group Total  ||1.000|2.000"_s, u"||Group Total Total  ||1.000|2.000"_s,
            u"||Grand Total  ||1.000|2.000"_s } },
        // A transfer always lists its lines, both godowns shown.
        { "godown transfer by product, summary asked",
          [](StockRegisterParams &p) {
              p.openFor = u"Godown Transfer"_s;
              p.sortOn = u"Product"_s;
              // The option is set on purpose and must have no effect: the line of GT1 is still
              // listed. The rows have one cell more than in the other kinds, for the second
              // godown, so the totals move one column to the right.
              p.summary = true;
              p.products.products = { { u"Rice"_s } };
          },
          u"Godown Transfer Register Summary (Product Wise)"_s,
          { u"||Rice"_s, u"04/08/2024|GT1||Main Store|Shop|2.000|5.000"_s,
            u"||Product Total  |||2.000|5.000"_s, u"||Grand Total  |||2.000|5.000"_s } },
    };
    for (const RegisterCase &c : cases) {
        SCOPED_TRACE(c.name);
        StockRegisterParams p = params(u"Material Issue"_s, u"Product"_s);
        c.set(p);
        const report::ReportResult result = run(*stockRegisterBuilder(p));
        ASSERT_TRUE(result.report);
        EXPECT_EQ(result.report->titles.title, c.title);
        EXPECT_EQ(test::rowsOf(result.report->table), c.rows);
    }
}

TEST_P(StockReports, StockStatusAsOnADate)
{
    // Posted stock rows: opening, purchase, sale, a row without godown, a row after the date.
    const auto stock = [this](const QString &source, const QString &number, const QDate &day,
                              const QString &productCode, const QVariant &godown, double in, double out,
                              const QVariant &inAlt, const QVariant &outAlt) {
        // Writes one posted row. Sno can stay 1 because each number is used for a single row. The
        // godown and the alternate quantities come as variants so that a case can store NULL,
        // which the report treats differently from 0.
        insert(u"StockTransaction"_s,
               { { u"Source"_s, source },
                 { u"VNo"_s, number },
                 { u"Sno"_s, 1 },
                 { u"VDate"_s, QVariant(day) },
                 { u"PCode"_s, productCode },
                 { u"GodownCode"_s, godown },
                 { u"InQty"_s, in },
                 { u"OutQty"_s, out },
                 { u"InAltQty"_s, inAlt },
                 { u"OutAltQty"_s, outAlt } });
    };
    // The P1 rows work out as 3 + 10 - 5 = 8 pieces and 1 + 2 - 1 = 2 boxes. By godown, the Main
    // Store holds 13 pieces and 3 boxes and the Shop -5 and -1, so negative balances have to be
    // shown and not dropped.
    stock(u"OB"_s, u"OB1"_s, QDate(2024, 7, 16), u"P1"_s, u"MS"_s, 3, 0, 1, 0);
    stock(u"PB"_s, u"PB1"_s, QDate(2024, 8, 1), u"P1"_s, u"MS"_s, 10, 0, 2, 0);
    stock(u"SB"_s, u"SB1"_s, QDate(2024, 8, 2), u"P1"_s, u"SH"_s, 0, 5, 0, 1);
    // No godown and NULL alternate quantities: Bolt's alternate cell stays empty. Sugar, two rows
    // below, stores 0 there and shows 0.000.
    stock(u"SA"_s, u"SA1"_s, QDate(2024, 8, 3), u"P3"_s, QVariant(), 0.3334, 0, QVariant(), QVariant());
    stock(u"PB"_s, u"PB2"_s, QDate(2024, 8, 3), u"P3"_s, u"MS"_s, 0.3334, 0, QVariant(), QVariant());
    stock(u"PB"_s, u"PB3"_s, QDate(2024, 8, 4), u"P2"_s, u"MS"_s, 2, 0, 0, 0);
    // One day after the date of the report. Counted by mistake, it would lift Rice from 8.000 to
    // 108.000.
    stock(u"PB"_s, u"PB4"_s, QDate(2024, 9, 1), u"P1"_s, u"MS"_s, 100, 0, 0, 0);

    struct StatusCase
    {
        const char *name;
        QString openFor;
        QString sortOn;
        // An empty list puts no limit on the godowns; otherwise just the named ones count, the
        // pseudo-row included.
        QStringList godowns;
        QString title;
        QStringList rows;
    };
    // Totals are added from the stored quantities and rounded when shown. Main Store: 0.3334 + 13
    // + 2 = 15.3334, shown as 15.333; with No Godown 0.3334 and Shop -5 the sum is 10.6668, shown
    // as 10.667. Adding up the rounded totals would give 10.666.
    const QList<StatusCase> cases {
        // A product without alternate quantities leaves its cell empty.
        { "per product",
          u"Stock Status"_s,
          u"Product"_s,
          {},
          u"Stock Status (Product Wise)"_s,
          { u"BOLT|Bolt|||0.667|Pieces"_s, u"RICE|Rice|2.000|Boxes|8.000|Pieces"_s,
            u"SUGAR|Sugar|0.000||2.000|Pieces"_s, u"|Grand Total  |2.000||10.667"_s } },
        { "per group",
          u"Stock Status"_s,
          u"Product Group"_s,
          {},
          u"Stock Status (Product Group Wise)"_s,
          { u"Pro Group ->> |Grains"_s, u"RICE|Rice|2.000|Boxes|8.000|Pieces"_s,
            u"SUGAR|Sugar|0.000||2.000|Pieces"_s, u"|Pro Group Total  |2.000||10.000"_s,
            u"Pro Group ->> |No Group"_s, u"BOLT|Bolt|||0.667|Pieces"_s, u"|Pro Group Total  |0.000||0.667"_s,
            u"|Grand Total  |2.000||10.667"_s } },
        // Rows without godown under "No Godown"; each godown closes with its total. The
        // grand total is worked from the unrounded quantities: 10.667, where the godowns'
        // totals shown add to 10.666.
        { "per godown",
          u"Godown Wise Stock Status"_s,
          u"Product"_s,
          {},
          u"Godown Wise Stock Status (Product Wise)"_s,
          { u"Godown ->> |Main Store"_s, u"BOLT|Bolt|||0.333|Pieces"_s,
            u"RICE|Rice|3.000|Boxes|13.000|Pieces"_s, u"SUGAR|Sugar|0.000||2.000|Pieces"_s,
            u"|Godown Total  |3.000||15.333"_s, u"Godown ->> |No Godown"_s, u"BOLT|Bolt|||0.333|Pieces"_s,
            u"|Godown Total  |0.000||0.333"_s, u"Godown ->> |Shop"_s,
            u"RICE|Rice|-1.000|Boxes|-5.000|Pieces"_s, u"|Godown Total  |-1.000||-5.000"_s,
            u"|Grand Total  |2.000||10.667"_s } },
        // The last group of one godown and the first of the next share a name: each godown
        // closes its own group.
        { "per godown by group",
          u"Godown Wise Stock Status"_s,
          u"Product Group"_s,
          {},
          u"Godown Wise Stock Status (Product Group Wise)"_s,
          { u"Godown ->> |Main Store"_s,
            u"Pro Group ->> |Grains"_s,
            u"RICE|Rice|3.000|Boxes|13.000|Pieces"_s,
            u"SUGAR|Sugar|0.000||2.000|Pieces"_s,
            u"|Pro Group Total  |3.000||15.000"_s,
            u"Pro Group ->> |No Group"_s,
            u"BOLT|Bolt|||0.333|Pieces"_s,
            u"|Pro Group Total  |0.000||0.333"_s,
            u"|Godown Total  |3.000||15.333"_s,
            u"Godown ->> |No Godown"_s,
            u"Pro Group ->> |No Group"_s,
            u"BOLT|Bolt|||0.333|Pieces"_s,
            u"|Pro Group Total  |0.000||0.333"_s,
            u"|Godown Total  |0.000||0.333"_s,
            u"Godown ->> |Shop"_s,
            u"Pro Group ->> |Grains"_s,
            u"RICE|Rice|-1.000|Boxes|-5.000|Pieces"_s,
            u"|Pro Group Total  |-1.000||-5.000"_s,
            u"|Godown Total  |-1.000||-5.000"_s,
            u"|Grand Total  |2.000||10.667"_s } },
        // Picking "No Godown" alone gives the rows without a godown.
        { "only rows without a godown",
          u"Product/Godown Wise Stock Status"_s,
          u"Product"_s,
          { NoGodown },
          u"Product/Godown Wise Stock Status (Product Wise)"_s,
          { u"BOLT|Bolt"_s, u"Godown ->> |No Godown|||0.333|Pieces"_s, u"|Product Total  |0.000||0.333"_s,
            u"|Grand Total  |0.000||0.333"_s } },
    };
    for (const StatusCase &c : cases) {
        SCOPED_TRACE(c.name);
        StockStatusParams p;
        p.openFor = c.openFor;
        p.sortOn = c.sortOn;
        // A status has an end date and no start, so the opening row of 16 July counts although the
        // registers in this file begin with August.
        p.dateTo = QDate(2024, 8, 31);
        p.toText = u"31/08/2024"_s;
        p.godowns.values = c.godowns;
        // buildStockStatus takes its parameters besides the connection and the writer, so the
        // lambda gives it the shape run() expects. It keeps its own copy of the parameters and
        // doesn't depend on the loop's variable.
        const report::ReportResult result = run([p](db::Connection &connection, report::ReportWriter &out) {
            buildStockStatus(p, connection, out);
        });
        ASSERT_TRUE(result.report);
        EXPECT_EQ(result.report->titles.title, c.title);
        EXPECT_EQ(result.report->titles.header, u"As On 31/08/2024"_s);
        // Although the parameters have an end date, the finished report carries none. It appears
        // just as text in the header.
        EXPECT_FALSE(result.report->dateTo.isValid());
        EXPECT_EQ(test::rowsOf(result.report->table), c.rows);
    }
}

TEST_P(StockReports, ProductListing)
{
    // Builds one UPDATE from the map: for P2 it reads "SET Catagory = ?, ValuationMethod = ? WHERE
    // PCode = ?". Names and values are collected in the same pass, so they stay paired in the
    // map's key order, and the code goes last because its placeholder is the last one. The map
    // must not be empty, and its keys must be the column names exactly as the table spells them.
    const auto set = [this](const QString &code, const QVariantMap &values) {
        QStringList assignments;
        QVariantList params;
        for (auto it = values.begin(); it != values.end(); ++it) {
            assignments.append(it.key() + u" = ?"_s);
            params.append(it.value());
        }
        params.append(code);
        company->execute(u"UPDATE Product SET "_s + assignments.join(u", "_s) + u" WHERE PCode = ?"_s,
                         params);
    };
    // Every figure 0 but the first product's; the category and valuation letters one of
    // each, and one unknown of each.
    company->execute(
        u"UPDATE Product SET MRP = 0, TradeRate = 0, BuyRate = 0, SalesRate = 0, MaxBonusOn = 0, "
        u"MaxBonusQty = 0, MinBonusOn = 0, MinBonusQty = 0, MaxStock = 0, ReorderLevel = 0"_s);
    set(u"P1"_s,
        { { u"Catagory"_s, u"I"_s },
          { u"ValuationMethod"_s, u"F"_s },
          { u"MRP"_s, 12.5 },
          { u"MaxBonusOn"_s, 10 },
          { u"MaxBonusQty"_s, 1 },
          { u"ReorderLevel"_s, 4 } });
    set(u"P2"_s, { { u"Catagory"_s, u"S"_s }, { u"ValuationMethod"_s, u"W"_s } });
    set(u"P3"_s, { { u"Catagory"_s, u"F"_s }, { u"ValuationMethod"_s, u"L"_s } });
    set(u"P4"_s, { { u"Catagory"_s, u"X"_s }, { u"ValuationMethod"_s, u"Q"_s } });

    // The last eight of the fourteen cells for a product whose figures are all 0: four prices with
    // two decimals, two bonus pairs written as "on+quantity" with three, and two stock levels with
    // three. Rice differs in three of them: 12.50, 10.000+1.000 and 4.000.
    const QString zeros = u"|0.00|0.00|0.00|0.00|0.000+0.000|0.000+0.000|0.000|0.000"_s;
    struct ListCase
    {
        const char *name;
        QString sortOn;
        QStringList products;
        QString title;
        QStringList rows;
    };
    // The letters I, S and F become Inventory, Service and Fix Assets, and F, W and L become Fifo,
    // Weighted and Lifo. Pepper has X and Q, which stand for nothing the report knows, and both
    // its cells stay empty.
    const QList<ListCase> cases {
        // Groups and sub groups, the missing ones under "No Group" and "No Sub Group".
        { "by sub group",
          u"Product Sub Group"_s,
          {},
          u"Product Item List (Sub Group Wise)"_s,
          { u"A/C Group ->> Grains"_s, u"   A/C Sub Group ->> Long Grain"_s,
            u"Rice|RICE|Boxes|Pieces|Inventory|Fifo|12.50|0.00|0.00|0.00|10.000+1.000|0.000+0.000|0.000|4.000"_s,
            u"   A/C Sub Group ->> No Sub Group"_s, u"Sugar|SUGAR||Pieces|Service|Weighted"_s + zeros,
            u"A/C Group ->> No Group"_s, u"   A/C Sub Group ->> No Sub Group"_s,
            u"Bolt|BOLT||Pieces|Fix Assets|Lifo"_s + zeros, u"A/C Group ->> Spices"_s,
            u"   A/C Sub Group ->> No Sub Group"_s, u"Pepper|PEPPER||Pieces||"_s + zeros } },
        // Two products picked: exactly those two.
        { "two products",
          u"Product"_s,
          { u"Bolt"_s, u"Pepper"_s },
          u"Product Item List"_s,
          { u"Bolt|BOLT||Pieces|Fix Assets|Lifo"_s + zeros, u"Pepper|PEPPER||Pieces||"_s + zeros } },
    };
    for (const ListCase &c : cases) {
        SCOPED_TRACE(c.name);
        ProductListParams p;
        p.sortOn = c.sortOn;
        p.products.products.values = c.products;
        // Ticks two of the optional columns. The expected rows still hold all fourteen cells,
        // since a column left out is hidden by its width and keeps its text.
        p.shown = { ProductListColumn::MRP, ProductListColumn::MaxBonus };
        const report::ReportResult result = run([p](db::Connection &connection, report::ReportWriter &out) {
            buildProductList(p, connection, out);
        });
        ASSERT_TRUE(result.report);
        EXPECT_EQ(result.report->titles.title, c.title);
        EXPECT_EQ(test::rowsOf(result.report->table), c.rows);
        // The columns not ticked stay in the grid, hidden.
        const report::ReportTable &table = result.report->table;
        // Must hold before the loop asks for columns up to 13. The first six describe the product
        // and aren't checked; of the other eight, just 6 (MRP) and 10 (the maximum bonus) may have
        // a width. The column number is added to a failure so that it tells which one is wrong.
        ASSERT_EQ(table.columnCount(), 14);
        for (int col = 6; col < 14; ++col)
            EXPECT_EQ(table.column(col).width > 0, col == 6 || col == 10) << col;
    }
}

namespace stockregisters_test {

// Adds to the seeded company what the forms need: the session's periods, the three forms in the
// registry, and scripts that answer dialogs and messages. Its tests go the user's way, from
// opening a form by name to reading the window's title.
class StockForms : public StockReports
{
protected:
    void SetUp() override
    {
        StockReports::SetUp();
        if (HasFatalFailure())
            return;
        // None of the form tests enters a date. The reporting period in the session is August
        // 2024, the same as in params(), so the runs find the fixture's documents.
        Session &s = session();
        s.ReportDateFrom = QDate(2024, 8, 1);
        s.ReportDateTo = QDate(2024, 8, 31);
        s.ActiveDateFrom = QDate(2024, 7, 16);
        s.ActiveDateTo = QDate(2025, 7, 15);
        // The factories capture this pointer by value and not the fixture itself. The registry is
        // a single shared object that outlives each test, and every SetUp registers the forms
        // again with the connection of its own company.
        db::Connection *c = company;
        FormRegistry::instance().add(u"RptStockRegister"_s, [c](QWidget *parent) -> QWidget * {
            return new RptStockRegister(*c, *c, parent);
        });
        FormRegistry::instance().add(u"RptStockStatus"_s, [c](QWidget *parent) -> QWidget * {
            return new RptStockStatus(*c, *c, parent);
        });
        FormRegistry::instance().add(u"RptProductList"_s, [c](QWidget *parent) -> QWidget * {
            return new RptProductList(*c, *c, parent);
        });
    }

    // OK, and the title of the window it opened, which is then closed.
    QString runToWindow(const QString &form, const QString &openFor,
                        const std::function<void(QDialog &)> &set = {})
    {
        // The answer has to be scripted before show(), because a modal form holds the call until
        // it is closed. Capturing `set` by reference works since the form is finished before this
        // function returns.
        dialogs.expect(form, [&set](QDialog &dialog) {
            if (set)
                set(dialog);
            control<QAbstractButton>(dialog, "Cmdok")->click();
            // The click starts the run, and the form closes when it has succeeded, so the driver
            // waits up to 20 seconds instead of checking at once. A form that stays open is
            // reported as a failure.
            EXPECT_TRUE(test::waitFor(
                u"the dialog to close"_s, [&dialog] { return !dialog.isVisible(); }, 20000));
        });
        FormRegistry::instance().show(form, ShowMode::ModalNew, openFor);
        // Without a window the title returned is empty, which makes the caller's comparison fail
        // under the name of the form or kind being traced, and no null pointer is followed.
        FrmReportDisplay *window = test::openReportWindow();
        if (!window)
            return {};
        // The window opens before its grid is complete. Waiting for the end of the filling keeps
        // the close below from cutting into it.
        EXPECT_TRUE(test::waitFor(
            u"the report to fill"_s, [window] { return !window->isFilling(); }, 20000));
        const QString title = control<QLabel>(*window, "LblReportTitle")->text();
        EXPECT_EQ(window->windowTitle(), title);
        // The window must be gone before the next run, or openReportWindow() could find this one
        // and the test would read the title of the wrong report. Processing the pending events
        // lets the close take full effect.
        window->close();
        QApplication::processEvents();
        return title;
    }

    // A multiple pick list answered by marking the rows whose first column is in `picked`.
    static ModalDriver mark(const QString &caption, const QStringList &picked, QStringList *offered = nullptr)
    {
        // The driver runs later, when the list appears, so the caption and names are captured by
        // value. `offered` is a plain pointer: the list it points to must still exist at that
        // time, and a null pointer means the caller doesn't want the names.
        return [caption, picked, offered](QDialog &dialog) {
            EXPECT_EQ(dialog.windowTitle(), caption);
            // The cast isn't checked; it relies on the driver being scripted under the name
            // "FrmPickList" and nothing else.
            auto &list = static_cast<FrmPickList &>(dialog);
            // Begins at row 1 because row 0 holds no entry to pick: the cost centre test expects
            // exactly two names from this loop. The text is trimmed so that padding in a cell
            // doesn't spoil the comparison.
            for (int r = 1; r < list.grid()->model().rows(); ++r) {
                const QString text = list.grid()->model().text(r, 1).trimmed();
                if (offered)
                    offered->append(text);
                if (picked.contains(text)) {
                    // A row is marked as a user would do it, with the cell made current and Return
                    // pressed. An empty `picked` marks nothing, and Ok is then pressed on an empty
                    // choice, a case the godown test uses.
                    list.grid()->setCurrentCell(r, 1);
                    QTest::keyClick(list.grid(), Qt::Key_Return);
                }
            }
            control<QAbstractButton>(dialog, "Cmdok")->click();
        };
    }

    test::MessageScript messages;
    test::DialogScript dialogs;
};

} // namespace stockregisters_test

using stockregisters_test::StockForms;

TEST_P(StockForms, EveryStockRegisterOpensWithItsOptionsAndRuns)
{
    // A document of the two kinds the fixture lacks.
    document(u"MaterialIssueReturnMaster"_s, u"MR1"_s, QDate(2024, 8, 6));
    // One line dated in August is enough. Without it the run would end with the message for no
    // records, and runToWindow() would find no window.
    line(u"MaterialIssueReturnDetails"_s, u"MR1"_s, 1, u"P1"_s, 0, 1);
    document(u"FinishedGoodsReturnMaster"_s, u"FX1"_s, QDate(2024, 8, 7));
    line(u"FinishedGoodsReturnDetails"_s, u"FX1"_s, 1, u"P1"_s, 0, 1);
    for (const StockRegisterKind &kind : stockRegisterKinds()) {
        SCOPED_TRACE(kind.openFor.toStdString());
        const bool transfer = kind.openFor == u"Godown Transfer"_s;
        // The form is opened twice per kind. This first visit tries the options and leaves with
        // Cancel; the second, through runToWindow(), presses Ok with nothing changed.
        dialogs.expect(u"RptStockRegister"_s, [&kind, transfer](QDialog &form) {
            EXPECT_EQ(form.windowTitle(), kind.openFor + u" Register"_s);
            auto *sort = control<QComboBox>(form, "CboSortOn");
            QStringList items;
            for (int i = 0; i < sort->count(); ++i)
                items.append(sort->itemText(i));
            QStringList expected { u"Date"_s,    u"Invoice No"_s,    u"Cost Center"_s,
                                   u"Product"_s, u"Product Group"_s, u"Product Sub Group"_s };
            // Stock adjustments and transfers aren't sorted by cost centre; entry 2, counted from
            // 0, is "Cost Center". The remaining five keep their order.
            if (kind.openFor == u"Stock Adjustment"_s || transfer)
                expected.removeAt(2);
            EXPECT_EQ(items, expected);
            auto *summary = control<QCheckBox>(form, "ChkSummary");
            auto *itemDesc = control<QCheckBox>(form, "ChkItemDesc");
            auto *classes = control<QCheckBox>(form, "ChkClass");
            auto *selectAll = control<QCheckBox>(form, "ChkSelectAll");
            // Under "Date": nothing to pick and no summary; the detail options apply.
            EXPECT_FALSE(selectAll->isEnabled());
            EXPECT_FALSE(summary->isEnabled());
            EXPECT_TRUE(itemDesc->isEnabled());
            // A product sort offers "Summary" (never for a transfer), which takes the detail
            // options away; clearing it gives them back, still cleared.
            sort->setCurrentText(u"Product"_s);
            EXPECT_TRUE(selectAll->isEnabled());
            EXPECT_EQ(summary->isEnabled(), !transfer);
            if (!transfer) {
                // Ticked first so that the loss of the tick can be seen. After "Summary" is set
                // and cleared again, the box must be enabled but empty; had it started empty, the
                // check would prove nothing.
                itemDesc->setChecked(true);
                summary->setChecked(true);
                EXPECT_FALSE(itemDesc->isEnabled());
                EXPECT_FALSE(classes->isEnabled());
                summary->setChecked(false);
                EXPECT_TRUE(itemDesc->isEnabled());
                EXPECT_FALSE(itemDesc->isChecked());
                // Set once more so that going back to a document sort has a tick to clear. The
                // class box is then ticked from code, which Qt allows even while it is disabled,
                // to show that the change of sort clears it too.
                summary->setChecked(true);
            }
            // Back to a document sort: "Summary" cleared and disabled.
            classes->setChecked(true);
            sort->setCurrentText(u"Invoice No"_s);
            EXPECT_FALSE(summary->isChecked());
            EXPECT_FALSE(summary->isEnabled());
            EXPECT_FALSE(classes->isChecked());
            sort->setCurrentText(u"Date"_s);
            // The modal form must be closed by the driver itself, or show() below would not
            // return. The sort is put back to "Date" beforehand, and the run that follows expects
            // the "Date Wise" title.
            control<QAbstractButton>(form, "CmdCancel")->click();
        });
        FormRegistry::instance().show(u"RptStockRegister"_s, ShowMode::ModalNew, kind.openFor);
        EXPECT_EQ(runToWindow(u"RptStockRegister"_s, kind.openFor),
                  kind.openFor + u" Register Details (Date Wise)"_s);
    }
}

TEST_P(StockForms, PickListsNarrowTheRegister)
{
    // The cost centres offer "No Cost Center" for the documents without one.
    QStringList offered;
    dialogs.expect(u"RptStockRegister"_s, [&](QDialog &form) {
        control<QComboBox>(form, "CboSortOn")->setCurrentText(u"Cost Center"_s);
        // The answer for the pick list is scripted inside the form's own driver, before Ok is
        // clicked, because that click is what brings up the list.
        dialogs.expect(u"FrmPickList"_s, mark(u"Cost Center List"_s, { NoCostCenter }, &offered));
        control<QAbstractButton>(form, "Cmdok")->click();
        EXPECT_TRUE(test::waitFor(
            u"the parameter form to close"_s, [&form] { return !form.isVisible(); }, 20000));
    });
    FormRegistry::instance().show(u"RptStockRegister"_s, ShowMode::ModalNew, u"Material Issue"_s);
    // Compares the complete offer in order, so the pseudo-row must come after the real cost
    // centres and appear once. The names were collected while the list was open and can be read
    // now that show() has returned.
    EXPECT_EQ(offered, (QStringList { u"Kitchen"_s, NoCostCenter }));
    FrmReportDisplay *window = test::openReportWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(test::waitFor(
        u"the report to fill"_s, [window] { return !window->isFilling(); }, 20000));
    EXPECT_EQ(control<QLabel>(*window, "LblReportTitle")->text(),
              u"Material Issue Register Details (Cost Center Wise)"_s);
    // Row 0 is the heading of the cost centre, with its name in the third column, and row 1 the
    // document with its number in the second. MI1, a kitchen document, would stand here if the
    // choice had been ignored.
    EXPECT_EQ(window->table().text(0, 2), NoCostCenter);
    EXPECT_EQ(window->table().text(1, 1), u"MI2"_s);
    // Closed here because the next part checks that there is no report window at all; this one
    // would make that check fail.
    window->close();
    QApplication::processEvents();

    // A pick list cancelled: no report and no message; the form keeps its values.
    dialogs.expect(u"RptStockRegister"_s, [this](QDialog &form) {
        control<QComboBox>(form, "CboSortOn")->setCurrentText(u"Product Group"_s);
        dialogs.expect(u"FrmPickList"_s,
                       [](QDialog &list) { control<QAbstractButton>(list, "CmdCancel")->click(); });
        control<QAbstractButton>(form, "Cmdok")->click();
        // The form has no other sign that the cancelled run is over: Ok is enabled again when it
        // ends. Waiting for that first makes sure the checks below look at the final state and not
        // at a run still going on.
        auto *ok = control<QAbstractButton>(form, "Cmdok");
        EXPECT_TRUE(test::waitFor(
            u"Ok to be enabled"_s, [ok] { return ok->isEnabled(); }, 20000));
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(test::openReportWindow(), nullptr);
        EXPECT_EQ(control<QComboBox>(form, "CboSortOn")->currentText(), u"Product Group"_s);
        // The form stays open after a cancelled pick list, so the driver has to leave it by Cancel
        // for show() to return.
        control<QAbstractButton>(form, "CmdCancel")->click();
    });
    FormRegistry::instance().show(u"RptStockRegister"_s, ShowMode::ModalNew, u"Material Issue"_s);
}

TEST_P(StockForms, StockStatusAndProductListRunFromTheirForms)
{
    // One opening row dated 16 July is enough for a report in each variant, and it lies before the
    // session's reporting period. A status that counted from ReportDateFrom would find nothing to
    // show.
    insert(u"StockTransaction"_s,
           { { u"Source"_s, u"OB"_s },
             { u"VNo"_s, u"OB1"_s },
             { u"VDate"_s, QVariant(QDate(2024, 7, 16)) },
             { u"PCode"_s, u"P1"_s },
             { u"GodownCode"_s, u"MS"_s },
             { u"InQty"_s, 3 },
             { u"OutQty"_s, 0 } });
    for (const QString &variant : stockStatusVariants()) {
        SCOPED_TRACE(variant.toStdString());
        const QString title = runToWindow(u"RptStockStatus"_s, variant, [&variant](QDialog &form) {
            EXPECT_EQ(form.windowTitle(), variant);
            EXPECT_EQ(control<QLabel>(form, "Label2")->text(), u"As On Date"_s);
            EXPECT_EQ(control<QComboBox>(form, "CboSortOn")->count(), 3);
            // With everything selected no pick list is asked for, and accordingly none is scripted
            // for this run.
            control<QCheckBox>(form, "ChkSelectAll")->setChecked(true);
            control<QComboBox>(form, "CboSortOn")->setCurrentText(u"Product Group"_s);
        });
        EXPECT_EQ(title, variant + u" (Product Group Wise)"_s);
    }
    // The report leaves the period of the next form as it was.
    EXPECT_EQ(session().ReportDateFrom, QDate(2024, 8, 1));

    // The godowns of the godown-wise status: none picked ends OK without a word.
    dialogs.expect(u"RptStockStatus"_s, [this](QDialog &form) {
        // "Select all" is left alone here, so Ok leads to the list of godowns. No row is marked,
        // and the run must stop quietly: Ok comes back, no window opens, and the form waits for
        // Cancel.
        dialogs.expect(u"FrmPickList"_s, mark(u"Godown List"_s, {}));
        control<QAbstractButton>(form, "Cmdok")->click();
        auto *ok = control<QAbstractButton>(form, "Cmdok");
        EXPECT_TRUE(test::waitFor(
            u"Ok to be enabled"_s, [ok] { return ok->isEnabled(); }, 20000));
        EXPECT_EQ(test::openReportWindow(), nullptr);
        control<QAbstractButton>(form, "CmdCancel")->click();
    });
    FormRegistry::instance().show(u"RptStockStatus"_s, ShowMode::ModalNew, u"Godown Wise Stock Status"_s);

    EXPECT_EQ(runToWindow(u"RptProductList"_s, {},
                          [](QDialog &form) {
                              EXPECT_EQ(form.windowTitle(), u"Product Item List"_s);
                              control<QCheckBox>(form, "ChkSelectAll")->setChecked(true);
                              control<QComboBox>(form, "CboSortOn")->setCurrentText(u"Product Group"_s);
                              // Of the column boxes just this one is ticked. The reopened form
                              // must then show it ticked and "ChkMRP" still empty, which tells
                              // choices that were kept from boxes that are simply all set.
                              control<QCheckBox>(form, "ChkReorderLeavel")->setChecked(true);
                          }),
              u"Product Item List (Group Wise)"_s);
    // Opened again, the list shows the choices of its last run.
    dialogs.expect(u"RptProductList"_s, [](QDialog &form) {
        EXPECT_EQ(control<QComboBox>(form, "CboSortOn")->currentText(), u"Product Group"_s);
        EXPECT_TRUE(control<QCheckBox>(form, "ChkReorderLeavel")->isChecked());
        EXPECT_FALSE(control<QCheckBox>(form, "ChkMRP")->isChecked());
        control<QAbstractButton>(form, "CmdCancel")->click();
    });
    FormRegistry::instance().show(u"RptProductList"_s, ShowMode::ModalNew);
}

// A TEST_P runs only for the parameters its own suite is given. StockForms derives from
// StockReports but is a suite of its own to googletest, so each of the two needs its line here.
VANTREL_ON_BOTH_ENGINES(StockReports);
VANTREL_ON_BOTH_ENGINES(StockForms);
