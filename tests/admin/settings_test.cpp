#include "admin/settings.h"
#include "core/company/companysettings.h"
#include "tests/admin/admintest.h"

#include <functional>

using namespace vantrel;
using namespace vantrel::admin;
using namespace Qt::StringLiterals;

namespace {

class SettingsTest : public test::AdminTest
{
protected:
    void SetUp() override
    {
        AdminTest::SetUp();
        if (HasFatalFailure())
            return;
        addLedger(*company, u"CAP"_s, u"Capital Account"_s, u"Others"_s, u"Liabilities"_s);
        addLedger(*company, u"SALES"_s, u"Sales Account"_s, u"Others"_s, u"Income"_s);
        addLedger(*company, u"PURCH"_s, u"Purchase Account"_s, u"Others"_s, u"Expenditure"_s);
        addLedger(*company, u"CASH"_s, u"Cash In Hand"_s, u"Cash Book"_s, u"Assets"_s);
        company->execute(u"INSERT INTO SalesBillingTerm (STCode, STDesc, GLCode, Catagory, Rounded, Basis, "
                         u"UnitType, Sign, STType, STRate, Formula, SupressZero, Profitablity) "
                         u"VALUES (20, 'VAT', 'SALES', 'G', 'N', 'V', 'N', '+', 'B', 13, '', 'N', 'N')"_s);
    }

    db::Rows stored() { return company->select(u"SELECT * FROM SystemControl"_s); }
};

// A company without a settings row: the editor shows the defaults in the calendar in use,
// and saving them untouched writes exactly those, Null ledgers and terms included.
TEST_P(SettingsTest, SystemControlRoundTripOnAnEmptyCompany)
{
    for (const char *mode : { "D", "M" }) {
        SCOPED_TRACE(mode);
        company->execute(u"DELETE FROM SystemControl"_s);
        const SystemControlRow shown = readSystemControl(*company, QString::fromLatin1(mode));
        EXPECT_FALSE(shown.stored);
        EXPECT_EQ(shown.dateFormat, QString::fromLatin1(mode));
        EXPECT_EQ(shown.currFormat, u"0.00"_s);
        EXPECT_EQ(shown.qtyFormat, u"0.000"_s);
        saveSystemControl(*company, shown, settingsStamp(*company, SettingsTable::SystemControl));
        const db::Rows rows = stored();
        ASSERT_EQ(rows.size(), 1);
        const db::Rows::Row row = rows.first();
        EXPECT_EQ(row.text(u"DateFormat"), QString::fromLatin1(mode));
        EXPECT_EQ(row.text(u"CurrFormat"), u"0.00"_s);
        EXPECT_EQ(row.text(u"QtyFormat"), u"0.000"_s);
        for (const char *column : { "CarryLastDate", "TenderAmt", "Audit", "PopUp", "LedgerStName",
                                    "ProductStName", "RptGridline", "Batch", "NegativeCashBalance" })
            EXPECT_EQ(row.text(QString::fromLatin1(column)), u"0"_s) << column;
        for (const char *column : { "SBCrAmtWarn", "SBCrDarWarn", "PBCrAmtWarn", "PBCrDarWarn", "StockWarn" })
            EXPECT_EQ(row.text(QString::fromLatin1(column)), u"N"_s) << column;
        for (const char *column : { "PLCode", "CBCode", "ClosingBS", "STCode", "PTCode" })
            EXPECT_TRUE(row.isNull(QString::fromLatin1(column))) << column;
        EXPECT_EQ(row.integer(u"GridFntSize"), 0);
        EXPECT_EQ(row.integer(u"ProPopupType"), 1);
        // Read again, the row shows what was saved.
        SystemControlRow again = readSystemControl(*company, u"D"_s);
        EXPECT_TRUE(again.stored);
        again.stored = false;
        EXPECT_EQ(again.dateFormat, shown.dateFormat);
        EXPECT_EQ(again.ledgers, shown.ledgers);
        EXPECT_EQ(again.warnings, shown.warnings);
        EXPECT_EQ(again.proPopupType, 1);
    }
}

// Every plain column of the row goes through a save and a load: the form reads back what it
// saved, the session takes its copy, and a company without a row gives the defaults back.
TEST_P(SettingsTest, EveryColumnOfTheRowGoesThroughSaveAndLoad)
{
    SystemControlRow r = readSystemControl(*company, u"D"_s);
    r.dateFormat = u"M"_s;
    r.carryLastDate = r.tenderAmt = r.audit = r.popUp = r.ledgerStName = r.productStName = r.rptGridline
        = r.batch = true;
    r.currFormat = u"0.000"_s;
    r.qtyFormat = u"0.00"_s;
    r.currCode = u"NPR"_s;
    r.currDesc = u"Rupee"_s;
    r.currUnit = u"Paisa"_s;
    r.gridFontSize = 12;
    r.proPopupType = 2;
    r.negativeCashBalance = 1;
    saveSystemControl(*company, r, settingsStamp(*company, SettingsTable::SystemControl));

    // Each column holds something other than what the defaults write, so that the walk below
    // covers every one of them.
    QStringList columns;
    QVariantList defaults;
    writeSettingsValues(SettingsValues {}, columns, defaults);
    ASSERT_EQ(columns.size(), settingsColumns().size());
    const db::Rows rows = stored();
    for (qsizetype i = 0; i < columns.size(); ++i)
        EXPECT_NE(rows.first().text(columns.at(i)).trimmed(), defaults.at(i).toString()) << columns.at(i).toStdString();

    const SystemControlRow again = readSystemControl(*company, u"D"_s);
    EXPECT_TRUE(static_cast<const SettingsValues &>(again) == static_cast<const SettingsValues &>(r));

    session() = Session {};
    LoadSystemControl(*company, *system);
    const Session &s = session();
    EXPECT_EQ(s.DateMode, u"M"_s);
    EXPECT_TRUE(s.CarryLastDate && s.TenderAmt && s.PopUp && s.LedgerStName && s.ProductStName && s.RptGridline);
    EXPECT_EQ(s.AmountFormat, u"0.000"_s);
    EXPECT_EQ(s.QuantityFormat, u"0.00"_s);
    EXPECT_EQ(s.GridFontSize, 12);
    EXPECT_EQ(s.ProPopupType, u"Group"_s);
    EXPECT_EQ(s.NegativeCashBalance, 1);

    // The next company has no row: nothing of this one stays in the session.
    company->execute(u"DELETE FROM SystemControl"_s);
    LoadSystemControl(*company, *system);
    EXPECT_EQ(s.DateMode, u"D"_s);
    EXPECT_FALSE(s.CarryLastDate || s.TenderAmt || s.PopUp || s.LedgerStName || s.ProductStName || s.RptGridline);
    EXPECT_EQ(s.AmountFormat, u"0.00"_s);
    EXPECT_EQ(s.QuantityFormat, u"0.000"_s);
    EXPECT_EQ(s.GridFontSize, 10);
    EXPECT_EQ(s.ProPopupType, u"Product"_s);
    EXPECT_EQ(s.NegativeCashBalance, 0);
}

// Ledgers and terms are shown by description and stored by code; a name that names no
// ledger is stored as Null.
TEST_P(SettingsTest, LedgersAndTermsGoByDescription)
{
    SystemControlRow r = readSystemControl(*company, u"D"_s);
    r.ledgers[std::size_t(ControlLedger::PLCode)] = u"Capital Account"_s;
    r.ledgers[std::size_t(ControlLedger::CBCode)] = u"cash in hand "_s;
    r.ledgers[std::size_t(ControlLedger::SBCode)] = u"Sales Account"_s;
    r.ledgers[std::size_t(ControlLedger::PBCode)] = u"No Such Ledger"_s;
    r.salesVat = u"VAT"_s;
    r.warnings = { u'W', u'B', u'N', u'W', u'B' };
    r.proPopupType = 3;
    r.negativeCashBalance = 2;
    r.gridFontSize = 8;
    r.popUp = true;
    saveSystemControl(*company, r, settingsStamp(*company, SettingsTable::SystemControl));
    const db::Rows rows = stored();
    const db::Rows::Row row = rows.first();
    EXPECT_EQ(row.text(u"PLCode"), u"CAP"_s);
    EXPECT_EQ(row.text(u"CBCode"), u"CASH"_s);
    EXPECT_TRUE(row.isNull(u"PBCode"));
    EXPECT_EQ(row.integer(u"STCode"), 20);
    EXPECT_EQ(row.text(u"StockWarn"), u"B"_s);
    EXPECT_EQ(row.text(u"NegativeCashBalance"), u"2"_s);

    const SystemControlRow shown = readSystemControl(*company, u"D"_s);
    EXPECT_EQ(shown.ledgers[std::size_t(ControlLedger::CBCode)], u"Cash In Hand"_s);
    EXPECT_EQ(shown.salesVat, u"VAT"_s);
    EXPECT_EQ(shown.proPopupType, 3);
    EXPECT_EQ(shown.warnings, r.warnings);

    // The settings reloaded from the row: the grid font is raised to 10.
    LoadSystemControl(*company, *system);
    EXPECT_EQ(session().GridFontSize, 10);
    EXPECT_TRUE(session().PopUp);
    EXPECT_EQ(session().ProPopupType, u"Sub Group"_s);
}

// Each box admits what its list offers, but the purchase ledger only from an expenditure
// group although its list shows the income groups too.
TEST_P(SettingsTest, LedgerBoxesAdmitTheirOwnLedgers)
{
    const struct
    {
        ControlLedger box;
        const char *ledger;
        bool admitted;
    } cases[] = {
        { ControlLedger::PLCode, "Capital Account", true },
        { ControlLedger::PLCode, "Sales Account", false },
        { ControlLedger::CBCode, "Cash In Hand", true },
        { ControlLedger::CBCode, "Capital Account", false },
        { ControlLedger::SBCode, "Sales Account", true },
        { ControlLedger::SBCode, "Purchase Account", true },
        { ControlLedger::PBCode, "Purchase Account", true },
        { ControlLedger::PBCode, "Sales Account", false },
        { ControlLedger::ClosingBS, "Cash In Hand", false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ledger);
        const Validation v = ValidateLedger(*company, QString::fromLatin1(c.ledger), false, QString(), false,
                                            admittedLedgers(c.box));
        EXPECT_EQ(v.accepted, c.admitted);
    }
    // The purchase ledger's list still shows the income ledgers.
    const pick::Query list = ledgerListQuery(ledgerListOf(ControlLedger::PBCode));
    QStringList shown;
    for (const db::Rows::Row &row : company->select(list.sql, list.params))
        shown.append(row.text(0));
    EXPECT_EQ(shown, (QStringList { u"Purchase Account"_s, u"Sales Account"_s }));
}

// A save that the server refuses leaves the rows as they were.
TEST_P(SettingsTest, ARefusedSaveChangesNothing)
{
    SystemControlRow r = readSystemControl(*company, u"D"_s);
    r.currCode = u"NPR"_s;
    saveSystemControl(*company, r, settingsStamp(*company, SettingsTable::SystemControl));
    r.currCode = u"RUPEES"_s; // longer than the column
    EXPECT_THROW(saveSystemControl(*company, r, settingsStamp(*company, SettingsTable::SystemControl)),
                 db::Error);
    ASSERT_EQ(stored().size(), 1);
    EXPECT_EQ(stored().first().text(u"CurrCode"), u"NPR"_s);

    saveActiveDateRange(*company, { QDate(2024, 7, 16), QDate(2025, 7, 16) },
                        settingsStamp(*company, SettingsTable::ActiveDateRange));
    EXPECT_THROW(saveActiveDateRange(*company, { QDate(), QDate(2025, 1, 1) },
                                     settingsStamp(*company, SettingsTable::ActiveDateRange)),
                 db::Error);
    const std::optional<DateRange> range = readActiveDateRange(*company);
    ASSERT_TRUE(range.has_value());
    EXPECT_EQ(range->from, QDate(2024, 7, 16));
    EXPECT_EQ(range->to, QDate(2025, 7, 16));
    EXPECT_TRUE(activeRangeRefusal({ QDate(2024, 8, 1), QDate(2024, 8, 1) }).isEmpty());
    EXPECT_EQ(activeRangeRefusal({ QDate(2024, 8, 2), QDate(2024, 8, 1) }),
              u"Active Date From Cannot be Greater Than Active Date To."_s);
}

// The switches: a key marked 'Y' once is on, whatever else its rows say; saving leaves
// one row per switch and no other.
TEST_P(SettingsTest, EntrySwitchesKeepOneRowEach)
{
    EXPECT_TRUE(readEntryControl(*company).isEmpty());
    for (const auto &[key, mode] : { std::pair { "SalesAgent", "Y" }, std::pair { "SalesAgent", "N" },
                                     std::pair { "Unknown", "Y" }, std::pair { "VoucherDesc", "N" } })
        company->execute(u"INSERT INTO EntryControl (CntType, Mode) VALUES (?, ?)"_s,
                         { QString::fromLatin1(key), QString::fromLatin1(mode) });
    QSet<QString> on = readEntryControl(*company);
    EXPECT_EQ(on, QSet<QString> { u"SalesAgent"_s });
    on.insert(u"InventoryGodown"_s);
    saveEntryControl(*company, on, settingsStamp(*company, SettingsTable::EntryControl));
    EXPECT_EQ(count(*company, u"SELECT COUNT(*) FROM EntryControl"_s), 23);
    EXPECT_EQ(count(*company, u"SELECT COUNT(DISTINCT CntType) FROM EntryControl"_s), 23);
    EXPECT_EQ(count(*company, u"SELECT COUNT(*) FROM EntryControl WHERE Mode = 'Y'"_s), 2);
    EXPECT_EQ(count(*company, u"SELECT COUNT(*) FROM EntryControl WHERE CntType = 'Unknown'"_s), 0);
    EXPECT_EQ(readEntryControl(*company), on);
}

// Each settings table is one record: opened on two desks, the later save over the other
// desk's save writes nothing and says why; opened again, it is saved. A table no desk saved
// yet counts as loaded whole.
TEST_P(SettingsTest, ASaveOverAnotherDesksSaveIsRefused)
{
    const std::unique_ptr<db::Connection> otherDesk = server().open(u"AB001"_s);
    const auto currCode = [&] { return stored().first().text(u"CurrCode"); };
    const auto activeFrom = [&] { return readActiveDateRange(*company)->from; };
    const auto switches = [&] { return readEntryControl(*company).size(); };
    const struct
    {
        const char *what;
        SettingsTable table;
        // Saves the table on `desk` over the stamp given: the other desk's values, or this one's.
        std::function<SaveOutcome(db::Connection &desk, bool theirs, const QString &stamp)> save;
        std::function<QString()> shown; // what is stored, as a text
        const char *theirs;
    } cases[] = {
        { "System Control", SettingsTable::SystemControl,
          [](db::Connection &desk, bool theirs, const QString &stamp) {
              SystemControlRow r = readSystemControl(desk, u"D"_s);
              r.currCode = theirs ? u"NPR"_s : u"INR"_s;
              return saveSystemControl(desk, r, stamp);
          },
          [&] { return currCode(); }, "NPR" },
        { "Entry Control", SettingsTable::EntryControl,
          [](db::Connection &desk, bool theirs, const QString &stamp) {
              return saveEntryControl(desk, theirs ? QSet<QString> { u"SalesAgent"_s } : QSet<QString> {},
                                      stamp);
          },
          [&] { return QString::number(switches()); }, "1" },
        { "Active Date Range", SettingsTable::ActiveDateRange,
          [](db::Connection &desk, bool theirs, const QString &stamp) {
              return saveActiveDateRange(desk, { QDate(2024, 7, theirs ? 20 : 25), QDate(2025, 7, 16) },
                                         stamp);
          },
          [&] { return activeFrom().toString(Qt::ISODate); }, "2024-07-20" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString mine = settingsStamp(*company, c.table);
        ASSERT_TRUE(c.save(*otherDesk, true, settingsStamp(*otherDesk, c.table)).saved());
        const SaveOutcome refused = c.save(*company, false, mine);
        EXPECT_EQ(refused.status, SaveOutcome::Refused);
        EXPECT_EQ(refused.message,
                  QString(QLatin1String(c.what)
                          + u" was changed after it was opened here (on another desk or in another "
                            u"window): nothing was saved. Your changes are still on the screen; open it "
                            u"again to see what is stored."_s));
        EXPECT_EQ(c.shown(), QLatin1String(c.theirs));
        EXPECT_TRUE(c.save(*company, false, settingsStamp(*company, c.table)).saved());
        EXPECT_NE(c.shown(), QLatin1String(c.theirs));
    }
}

VANTREL_ON_BOTH_ENGINES(SettingsTest);

} // namespace
