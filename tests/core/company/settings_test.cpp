// The company settings loaded into the program-wide values.
#include "core/company/companysettings.h"
#include "tests/core/company/companyfixture.h"

using namespace vantrel;
using namespace Qt::StringLiterals;

namespace {

// Each test starts with company database AB001 upgraded to the current tables and one
// CompanyMaster row in the system database for initial AB. The functions under test read their
// rows through the connection they are given and leave their results in session(), which is where
// the checks look.
class CompanySettings : public test::CompanyFixture
{
protected:
    void SetUp() override
    {
        CompanyFixture::SetUp();
        // A fatal failure inside the base SetUp returns from that function alone, so it has to be
        // asked for here before the connections are used.
        if (HasFatalFailure())
            return;
        own = &database(u"AB001"_s);
        upgradeCompanyDatabase(*own);
        // The load copies the company's own CompanyMaster row from this one and takes the first
        // date range from its period, so it must be there before LoadSystemControl runs.
        system().execute(
            u"INSERT INTO CompanyMaster (Initial, CompDesc, City, StartDate, EndDate) "
            u"VALUES (?, ?, ?, ?, ?)"_s,
            { u"AB"_s, u"Annapurna Traders"_s, u"Kathmandu"_s, QDate(2024, 7, 16), QDate(2025, 7, 16) });
    }

    // One settings row; the columns given replace the plain row's values.
    void settingsRow(const QVariantMap &values)
    {
        // The plain row has the switches off as text 0, the warnings at N and the last three
        // columns Null. A case then names just the columns it is about.
        QVariantMap row { { u"DateFormat"_s, u"D"_s },
                          { u"CurrFormat"_s, u"0.00"_s },
                          { u"QtyFormat"_s, u"0.000"_s },
                          { u"Audit"_s, u"0"_s },
                          { u"PopUp"_s, u"0"_s },
                          { u"LedgerStName"_s, u"0"_s },
                          { u"ProductStName"_s, u"0"_s },
                          { u"RptGridline"_s, u"0"_s },
                          { u"TenderAmt"_s, u"0"_s },
                          { u"CarryLastDate"_s, u"0"_s },
                          { u"SBCrAmtWarn"_s, u"N"_s },
                          { u"SBCrDarWarn"_s, u"N"_s },
                          { u"PBCrAmtWarn"_s, u"N"_s },
                          { u"PBCrDarWarn"_s, u"N"_s },
                          { u"StockWarn"_s, u"N"_s },
                          { u"GridFntSize"_s, QVariant() },
                          { u"ProPopupType"_s, QVariant() },
                          { u"NegativeCashBalance"_s, QVariant() } };
        // Inserting under a key the map already holds replaces the value, so PopUp given as 1
        // takes the place of the plain 0. A key that is not in the plain row would become one more
        // column of the statement.
        for (auto it = values.begin(); it != values.end(); ++it)
            row.insert(it.key(), it.value());
        // The old row goes first so that the table holds one row whatever ran before. The map
        // gives keys() and values() in the same key order, so each of the 18 question marks meets
        // the value of its own column.
        own->execute(u"DELETE FROM SystemControl"_s);
        // Column names come from the fixed map above.
        own->execute(u"INSERT INTO SystemControl (%1) VALUES (%2)"_s.arg(
                         row.keys().join(u", "_s), QStringList(row.size(), u"?"_s).join(u", "_s)),
                     row.values());
    }

    // Borrowed from the fixture, which handed it out by reference; nothing here deletes it.
    db::Connection *own = nullptr;
};

// Loads twice with no SystemControl row: the first load must set the defaults and seed the
// company's tables, the second must leave what was seeded alone.
TEST_P(CompanySettings, AnEmptySettingsTableGivesTheDefaults)
{
    Session &s = session();
    // These values all differ from the defaults expected below, so a field the load left untouched
    // would show, such as a font size still at 14 instead of 10.
    s.GridFontSize = 14;
    s.DateMode = u"M"_s;
    s.AmountFormat = u"0.0000"_s;
    s.QuantityFormat = u"0"_s;
    s.PopUp = s.LedgerStName = s.ProductStName = s.RptGridline = s.CarryLastDate = s.TenderAmt = true;
    s.ProPopupType = u"Group"_s;
    s.NegativeCashBalance = 2;
    s.ClassMask = u"CC"_s;

    LoadSystemControl(*own, system());
    EXPECT_EQ(s.GridFontSize, 10);
    EXPECT_EQ(s.DateMode, u"D"_s);
    EXPECT_EQ(s.AmountFormat, u"0.00"_s);
    EXPECT_EQ(s.QuantityFormat, u"0.000"_s);
    EXPECT_FALSE(s.PopUp || s.LedgerStName || s.ProductStName || s.RptGridline || s.CarryLastDate
                 || s.TenderAmt);
    EXPECT_EQ(s.ProPopupType, u"Product"_s);
    EXPECT_EQ(s.NegativeCashBalance, 0);
    EXPECT_EQ(s.ClassMask, QString());

    // The first opening seeds the entry window with the company's period, and copies
    // the company's row from the system row of AB (the database AB001).
    EXPECT_EQ(s.ActiveDateFrom, QDate(2024, 7, 16));
    EXPECT_EQ(s.ActiveDateTo, QDate(2025, 7, 16));
    EXPECT_EQ(s.ReportDateFrom, QDate(2024, 7, 16));
    EXPECT_EQ(s.ReportDateTo, QDate(2025, 7, 16));
    EXPECT_EQ(count(*own, u"ActiveDateRange"_s), 1);
    const db::Rows row = own->select(u"SELECT Initial, CompDesc, City, EndDate FROM CompanyMaster"_s);
    // Fatal on purpose, as row[0] below needs a row. The indexes follow the select list: 0 is
    // Initial, 2 is City, 3 is EndDate.
    ASSERT_EQ(row.size(), 1);
    EXPECT_EQ(row[0].text(0), u"AB"_s);
    EXPECT_EQ(row[0].text(2), u"Kathmandu"_s);
    EXPECT_EQ(row[0].date(3), QDate(2025, 7, 16));

    // A second load keeps the seeded range and the one row.
    own->execute(u"UPDATE ActiveDateRange SET StDate = ?"_s, { QDate(2024, 10, 1) });
    // The start was moved from 16 July to 1 October 2024, so seeding again would show either as
    // the old date or as a second row.
    LoadSystemControl(*own, system());
    EXPECT_EQ(s.ActiveDateFrom, QDate(2024, 10, 1));
    EXPECT_EQ(s.ReportDateFrom, QDate(2024, 10, 1));
    EXPECT_EQ(count(*own, u"ActiveDateRange"_s), 1);
    EXPECT_EQ(count(*own, u"CompanyMaster"_s), 1);
}

// Each case writes one settings row, loads it into a fresh session and runs its own checks on the
// result.
TEST_P(CompanySettings, TheSettingsRowIsReadAsStored)
{
    const struct
    {
        const char *what;
        QVariantMap row;
        std::function<void(const Session &)> expect;
    } cases[] = {
        { "switches on as text 1, small grid font, group list",
          { { u"DateFormat"_s, u"M"_s },
            { u"CurrFormat"_s, u"0.000"_s },
            { u"QtyFormat"_s, u"0.00"_s },
            { u"PopUp"_s, u"1"_s },
            { u"LedgerStName"_s, u"1"_s },
            { u"ProductStName"_s, u"1"_s },
            { u"RptGridline"_s, u"1"_s },
            { u"TenderAmt"_s, u"1"_s },
            { u"CarryLastDate"_s, u"1"_s },
            { u"GridFntSize"_s, 8 },
            { u"ProPopupType"_s, 2 },
            { u"NegativeCashBalance"_s, u"2"_s } },
          [](const Session &s) {
              EXPECT_EQ(s.DateMode, u"M"_s);
              EXPECT_EQ(s.AmountFormat, u"0.000"_s);
              EXPECT_EQ(s.QuantityFormat, u"0.00"_s);
              EXPECT_TRUE(s.PopUp && s.LedgerStName && s.ProductStName && s.RptGridline && s.TenderAmt
                          && s.CarryLastDate);
              // The stored 8 is raised to 10, while the 12 of the next case is kept.
              EXPECT_EQ(s.GridFontSize, 10);
              // List type 2 is Group and 3 is Sub Group; the unknown 4 of the next case falls back
              // to Product.
              EXPECT_EQ(s.ProPopupType, u"Group"_s);
              EXPECT_EQ(s.NegativeCashBalance, 2);
          } },
        { "other texts are off, unknown list type and mode keep the defaults",
          { { u"DateFormat"_s, u"X"_s },
            { u"PopUp"_s, u"Y"_s },
            { u"GridFntSize"_s, 12 },
            { u"ProPopupType"_s, 4 },
            { u"NegativeCashBalance"_s, u"x"_s } },
          [](const Session &s) {
              EXPECT_EQ(s.DateMode, u"D"_s);
              // A switch is on for the text 1; a Y does not count as on.
              EXPECT_FALSE(s.PopUp);
              EXPECT_EQ(s.GridFontSize, 12);
              EXPECT_EQ(s.ProPopupType, u"Product"_s);
              EXPECT_EQ(s.NegativeCashBalance, 0);
          } },
        { "sub group list, Nulls",
          { { u"ProPopupType"_s, 3 } },
          [](const Session &s) {
              EXPECT_EQ(s.ProPopupType, u"Sub Group"_s);
              // GridFntSize and NegativeCashBalance are Null here, from the plain row, and give 10
              // and 0.
              EXPECT_EQ(s.GridFontSize, 10);
              EXPECT_EQ(s.NegativeCashBalance, 0);
          } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Without a fresh session the first case would leave its switches on and its list type at
        // Group, and the later checks could pass or fail on leftovers.
        session() = Session {};
        settingsRow(c.row);
        LoadSystemControl(*own, system());
        c.expect(session());
    }
}

// The mask has a run of C for each segment, as long as the segment, joined by a bar, and ends at
// the first missing number. Segments 1, 2 and 4 of lengths 2, 1 and 3 give CC|C, since 3 is
// missing; without segment 1 the mask is empty.
TEST_P(CompanySettings, TheClassMaskTakesSegmentsWithoutAGap)
{
    const struct
    {
        QList<std::pair<int, int>> segments; // segment, length
        const char *mask;
    } cases[] = {
        { {}, "" },
        { { { 1, 3 }, { 2, 2 } }, "CCC|CC" },
        { { { 1, 3 }, { 3, 2 } }, "CCC" },
        { { { 1, 2 }, { 2, 1 }, { 4, 3 } }, "CC|C" },
        { { { 2, 3 } }, "" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mask);
        // Segments of the case before would otherwise fill a gap this case is meant to have.
        own->execute(u"DELETE FROM ClassSetup"_s);
        for (const auto &[segment, length] : c.segments)
            own->execute(u"INSERT INTO ClassSetup (Segment, ClassSegDesc, Lenght) VALUES (?, ?, ?)"_s,
                         { segment, u"Segment %1"_s.arg(segment), length });
        BuildClassMask(*own);
        EXPECT_EQ(session().ClassMask, QLatin1String(c.mask));
    }
}

// A key is the module's name followed by the switch's, so SalesAgent at Y turns Agent on for
// Sales. SalesClass at N shows that a row alone does not turn a switch on, and Purchase, which has
// no rows, gets none.
TEST_P(CompanySettings, EntrySwitchesFollowTheModulesKeys)
{
    for (const auto &[key, mode] : { std::pair { "SalesAgent", "Y" },
                                     { "SalesClass", "N" },
                                     { "InventoryClass", "Y" },
                                     { "InventoryAgent", "Y" },
                                     { "VoucherGodown", "Y" },
                                     { "VoucherDesc", "Y" } })
        own->execute(u"INSERT INTO EntryControl (CntType, Mode) VALUES (?, ?)"_s,
                     { QLatin1String(key), QLatin1String(mode) });
    // Reads the session anew at each call; the order must match the lists in the cases.
    const auto switches = [] {
        const Session &s = session();
        return QList<bool> { s.SubLedger, s.Agent, s.Class, s.Currency, s.Desc, s.Godown, s.AltUnit };
    };
    const struct
    {
        const char *module;
        QList<bool> on; // SubLedger, Agent, Class, Currency, Desc, Godown, AltUnit
    } cases[] = {
        { "Sales", { false, true, false, false, false, false, false } },
        // The inventory forms have no agent; vouchers have no godown.
        { "Inventory", { false, false, true, false, false, false, false } },
        { "Voucher", { false, false, false, false, true, false, false } },
        { "Purchase", { false, false, false, false, false, false, false } },
        { "Other", { false, false, false, false, false, false, false } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.module);
        // No case expects these three on, so each load has to turn them off rather than merely
        // leave them.
        session().SubLedger = session().Godown = session().AltUnit = true;
        LoadEntryControl(*own, QLatin1String(c.module));
        EXPECT_EQ(switches(), c.on);
    }
}

VANTREL_ON_BOTH_ENGINES(CompanySettings);

} // namespace
