// The pick lists of the reports and the WHERE pieces made from the picks, on both engines.
#include "reportwindow/pickfilters.h"
#include "tests/reportwindow/reporttest.h"

#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::report;
using namespace Qt::StringLiterals;

namespace {

class PickFilters : public test::ReportTest
{
protected:
    void area(const QString &code, const QString &desc) { named(u"Area"_s, code, desc); }

    // The descriptions of the ledgers a filter lets through.
    QStringList ledgersThrough(const SqlFilter &filter)
    {
        QStringList names;
        const db::Rows rows = company->select(
            u"SELECT Gl.GlDesc FROM GeneralLedger Gl LEFT OUTER JOIN Area ON Gl.AreaCode = Area.AreaCode "
            u"WHERE 1 = 1"_s + filter.sql + u" ORDER BY Gl.GlDesc"_s,
            filter.params);
        for (const db::Rows::Row row : rows)
            names.append(row.text(0));
        return names;
    }
};

} // namespace

TEST(PickFilterClauses, PlaceholdersForEveryValueAndThePseudoRowByItsWholeName)
{
    EXPECT_TRUE(inListFilter(u"AgentDesc"_s, {}).isEmpty());
    const SqlFilter two = inListFilter(u"AgentDesc"_s, { { u"Ram"_s, u"Shyam"_s } }, NoAgent);
    EXPECT_EQ(two.sql, u" AND AgentDesc IN (?, ?)"_s);
    EXPECT_EQ(two.params, (QVariantList { u"Ram"_s, u"Shyam"_s }));
    const SqlFilter withNone = inListFilter(u"AgentDesc"_s, { { u"No Agent"_s, u"Ram"_s } }, NoAgent);
    EXPECT_EQ(withNone.sql, u" AND (AgentDesc IS NULL OR AgentDesc IN (?, ?))"_s);
    EXPECT_TRUE((ValueList { { u"no group"_s } }.holds(NoGroup)));
    // A real name that merely contains the words is no pseudo-row.
    EXPECT_FALSE((ValueList { { u"No Group Traders"_s, u"Trading No Group"_s } }.holds(NoGroup)));
    EXPECT_EQ(inListFilter(u"GrpDesc"_s, { { u"No Group Traders"_s } }, NoGroup).sql, u" AND GrpDesc IN (?)"_s);
}

TEST_P(PickFilters, AreaSortOfACustomerReportAsksForAreasThenCustomers)
{
    area(u"KTM"_s, u"Kathmandu"_s);
    area(u"PKR"_s, u"Pokhara"_s);
    ledger(u"C1"_s, u"Ram's Store"_s, u"RS"_s, u"Customer"_s, { { u"AreaCode"_s, u"KTM"_s } });
    ledger(u"C2"_s, u"Sita Traders"_s, u"ST"_s, u"Customer"_s, { { u"AreaCode"_s, u"PKR"_s } });
    ledger(u"C3"_s, u"Hari Suppliers"_s, u"HS"_s, u"Customer/Vendor"_s);
    ledger(u"B1"_s, u"Nabil Bank"_s, u"NB"_s, u"Bank Book"_s);
    ledger(u"V1"_s, u"Only Vendor"_s, u"OV"_s, u"Vendor"_s);

    LedgerFilterRequest request { u"Area"_s, false, {}, u"Customer"_s, false, {} };
    LedgerFilterLists lists;
    ui.willMark({ 0, 1 }); // "Kathmandu" and "No Area"
    ui.willMark({ 0, 1 }); // the first two customers
    ASSERT_TRUE(PickLedgerFilters(ui, *company, request, lists));
    ASSERT_EQ(ui.lists.size(), 2);
    EXPECT_EQ(test::rowsOf(ui.lists.at(0)), (QStringList { u"Kathmandu|KTM"_s, u"No Area|No Area"_s, u"Pokhara|PKR"_s }));
    EXPECT_EQ(ui.lists.at(1).caption, u"Party List"_s);
    EXPECT_EQ(test::rowsOf(ui.lists.at(1)),
              (QStringList { u"Hari Suppliers|HS|Customer/Vendor"_s, u"Ram's Store|RS|Customer"_s,
                             u"Sita Traders|ST|Customer"_s }));
    EXPECT_EQ(lists.areas.values, (QStringList { u"Kathmandu"_s, u"No Area"_s }));
    // The picked names, apostrophe and all, are bound: the ledger without an area comes too.
    SqlFilter filter = inListFilter(u"Area.AreaDesc"_s, lists.areas, NoArea);
    filter += inListFilter(u"Gl.GlDesc"_s, lists.ledgers);
    EXPECT_EQ(ledgersThrough(filter), (QStringList { u"Hari Suppliers"_s, u"Ram's Store"_s }));

    // With the cash and bank books, a second list that is cancelled stops the report.
    request.withCashAndBank = true;
    lists = {};
    ui.lists.clear();
    ui.willMark({ 0 });
    ui.willCancel();
    EXPECT_FALSE(PickLedgerFilters(ui, *company, request, lists));
    EXPECT_EQ(ui.lists.at(1).rows.size(), 4); // the bank book is offered too
    EXPECT_EQ(ui.messages, (QStringList { u"No List Selected"_s }));

    // Every area picked: no restriction by area, rows without one included.
    lists = {};
    ui.messages.clear();
    ui.willMark({ 0, 1, 2 });
    ui.willMark({ 0 });
    ASSERT_TRUE(PickLedgerFilters(ui, *company, request, lists));
    EXPECT_TRUE(lists.areas.isEmpty());
    EXPECT_EQ(lists.ledgers.values, (QStringList { u"Hari Suppliers"_s }));

    // Select All opens nothing.
    lists = {};
    ui.lists.clear();
    request.selectAll = true;
    EXPECT_TRUE(PickLedgerFilters(ui, *company, request, lists));
    EXPECT_TRUE(ui.lists.isEmpty());
}

// The vendor reports (outstanding balances, ageing, the monthly and period purchase
// reports) offer the cash and bank books among the vendors, whatever the sort that ends in
// the party list; customers' lists offer them only when the report asks.
TEST_P(PickFilters, VendorPartyListsOfferTheCashAndBankBooks)
{
    named(u"Agent"_s, u"A1"_s, u"Shyam"_s);
    ledger(u"C1"_s, u"Ram's Store"_s, u"RS"_s, u"Customer"_s);
    ledger(u"C3"_s, u"Hari Suppliers"_s, u"HS"_s, u"Customer/Vendor"_s);
    ledger(u"B1"_s, u"Nabil Bank"_s, u"NB"_s, u"Bank Book"_s);
    ledger(u"K1"_s, u"Cash In Hand"_s, u"CIH"_s, u"Cash Book"_s);
    ledger(u"V1"_s, u"Only Vendor"_s, u"OV"_s, u"Vendor"_s);
    const QStringList vendors { u"Cash In Hand|CIH|Cash Book"_s, u"Hari Suppliers|HS|Customer/Vendor"_s,
                                u"Nabil Bank|NB|Bank Book"_s, u"Only Vendor|OV|Vendor"_s };
    for (const QString &sort : { u"Vendor"_s, u"Agent"_s }) {
        SCOPED_TRACE(sort.toStdString());
        ui.lists.clear();
        LedgerFilterLists lists;
        if (sort == u"Agent"_s)
            ui.willMark({ 0 });
        ui.willMark({ 0 });
        ASSERT_TRUE(PickLedgerFilters(ui, *company, { sort, false, {}, u"Vendor"_s, true, u"Party List"_s }, lists));
        EXPECT_EQ(ui.lists.constLast().caption, u"Party List"_s);
        EXPECT_EQ(test::rowsOf(ui.lists.constLast()), vendors);
    }
    ui.lists.clear();
    LedgerFilterLists lists;
    ui.willMark({ 0 });
    ASSERT_TRUE(PickLedgerFilters(ui, *company, { u"Customer"_s, false, {}, u"Customer"_s, false, {} }, lists));
    EXPECT_EQ(test::rowsOf(ui.lists.constLast()),
              (QStringList { u"Hari Suppliers|HS|Customer/Vendor"_s, u"Ram's Store|RS|Customer"_s }));
}

TEST_P(PickFilters, AnEmptyMasterStopsTheReportWithItsMessage)
{
    LedgerFilterLists lists;
    EXPECT_FALSE(PickLedgerFilters(ui, *company, { u"Agent"_s, false, {}, u"Customer"_s, false, {} }, lists));
    EXPECT_EQ(ui.messages, (QStringList { u"Agent Not Exists."_s }));
    EXPECT_TRUE(ui.lists.isEmpty());

    // A group sort asks for groups, then for the ledgers of category Others.
    ledger(u"O1"_s, u"Rent"_s, u"RENT"_s, u"Others"_s);
    ledger(u"C1"_s, u"A Customer"_s, u"AC"_s, u"Customer"_s);
    ui.messages.clear();
    ui.willMark({ 0 }); // "No Group"
    ui.willMark({ 0 });
    ASSERT_TRUE(PickLedgerFilters(ui, *company, { u"Account Group"_s, false, {}, u"General Ledger"_s, false, {} },
                                  lists));
    EXPECT_EQ(test::rowsOf(ui.lists.at(0)), (QStringList { u"No Group|No Group"_s, u"Sundry Debtors|DEBTORS"_s }));
    EXPECT_EQ(test::rowsOf(ui.lists.at(1)), (QStringList { u"Rent|RENT|Others"_s }));
    EXPECT_TRUE(lists.groups.holds(NoGroup));
    EXPECT_TRUE(lists.ledgers.isEmpty()); // its one row picked: every ledger
}

TEST_P(PickFilters, ProductAndConsolidatedLedgerLists)
{
    insert(u"ProductGroup"_s, { { u"GrpCode"_s, u"G1"_s }, { u"GrpDesc"_s, u"Noodles"_s }, { u"GrpShortName"_s, u"N"_s } });
    insert(u"ProductSubGroup"_s,
           { { u"SGrpCode"_s, u"S1"_s }, { u"SGrpDesc"_s, u"Instant"_s }, { u"SGrpShortName"_s, u"I"_s } });
    product(u"P1"_s, u"Wai Wai"_s, u"WW"_s);
    product(u"P2"_s, u"Rara"_s, u"RR"_s);
    // A product sub group sort asks for groups, sub groups and then products.
    ProductFilterLists lists;
    ui.willMark({ 1 }); // "Noodles" after "No Group"
    ui.willMark({ 0, 1 }); // every sub group: no restriction
    ui.willMark({ 1 });
    ASSERT_TRUE(PickProductFilters(ui, *company, u"Product Sub Group"_s, false, lists));
    ASSERT_EQ(ui.lists.size(), 3);
    EXPECT_EQ(lists.groups.values, QStringList { u"Noodles"_s });
    EXPECT_TRUE(lists.subGroups.isEmpty());
    EXPECT_EQ(lists.products.values, QStringList { u"Wai Wai"_s });
    // Sorts by date ask for nothing.
    ui.lists.clear();
    EXPECT_TRUE(PickProductFilters(ui, *company, u"Date"_s, false, lists));
    EXPECT_TRUE(ui.lists.isEmpty());

    // No consolidated ledger yet: the list's own message, and no report.
    ValueList merged;
    EXPECT_FALSE(PickMergeLedgers(ui, *company, merged));
    EXPECT_EQ(ui.messages, QStringList { u"Merge Ledger Not Exists."_s });
}

TEST_P(PickFilters, ClassClausesForTheSegmentsSetUp)
{
    for (int segment : { 1, 2 })
        insert(u"ClassSetup"_s, { { u"Segment"_s, segment }, { u"ClassSegDesc"_s, u"Seg%1"_s.arg(segment) } });
    insert(u"Class"_s, { { u"ClassCode"_s, u"HO-CODE"_s }, { u"ClassDesc"_s, u"Head Office"_s },
                         { u"ClassShortName"_s, u"HO"_s }, { u"Segment"_s, u"1"_s } });
    insert(u"Class"_s, { { u"ClassCode"_s, u"BR-CODE"_s }, { u"ClassDesc"_s, u"Branch"_s },
                         { u"ClassShortName"_s, u"BR"_s }, { u"Segment"_s, u"2"_s } });
    classFilters()[3] = { u" AND stale"_s, {} };
    ui.willMark({ 0 }); // segment 1: "Head Office" (before "No Class")
    ui.willMark({ 0, 1 }); // segment 2: "Branch" and "No Class"
    PickClassFilters(ui, *company);
    ASSERT_EQ(ui.lists.size(), 2);
    const auto &filters = classFilters();
    EXPECT_EQ(filters[0].sql,
              u" AND ClassCode1 IN (SELECT ClassCode FROM Class WHERE Segment = ? AND ClassShortName IN (?))"_s);
    EXPECT_EQ(filters[1].sql, u" AND (ClassCode2 IS NULL OR ClassCode2 IN (SELECT ClassCode FROM Class "
                              u"WHERE Segment = ? AND ClassShortName IN (?, ?)))"_s);
    EXPECT_TRUE(filters[2].isEmpty());
    EXPECT_TRUE(filters[3].isEmpty());

    // The clauses select the postings of the picked classes by their codes.
    ledger(u"C1"_s, u"Customer One"_s, u"C1"_s);
    const auto post = [this](int sno, const QVariant &class1, const QVariant &class2) {
        insert(u"ACTransaction"_s, { { u"Source"_s, u"JV"_s }, { u"VNo"_s, u"1"_s }, { u"Sno"_s, sno },
                                     { u"GLCode"_s, u"C1"_s }, { u"ClassCode1"_s, class1 },
                                     { u"ClassCode2"_s, class2 } });
    };
    post(1, u"HO-CODE"_s, u"BR-CODE"_s);
    post(2, u"HO-CODE"_s, QVariant());
    post(3, QVariant(), u"BR-CODE"_s);
    SqlFilter both = filters[0];
    both += filters[1];
    EXPECT_EQ(company->select(u"SELECT Sno FROM ACTransaction WHERE 1 = 1"_s + both.sql + u" ORDER BY Sno"_s,
                              both.params).size(),
              2);
}

VANTREL_ON_BOTH_ENGINES(PickFilters);
