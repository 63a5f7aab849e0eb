/*
 * Fills the program-wide session() values from a company's own database, and seeds that database
 * from the system one where a table is still empty. LoadSystemControl applies the settings row or
 * the defaults, then builds the class mask, settles the active dates and copies the company row,
 * each in a guarded step so that one failure does not stop the next. The report dates come from
 * the active dates and are therefore set last. LoadEntryControl is called separately for one
 * module and lets errors reach its caller.
 */
#include "core/company/companysettings.h"

#include "core/company/companies.h"
#include "core/company/settingsrow.h"
#include "core/session/session.h"
#include "platform/db/connection.h"

#include <functional>

using namespace Qt::StringLiterals;

namespace vantrel {

namespace {

// Runs one step of the settings load; a failure leaves what the step would have set.
void passOver(const std::function<void()> &step)
{
    try {
        step();
    } catch (const std::exception &) {
        // The setting keeps its default; the others are still read.
    }
}

// The company's row in the system database.
db::Rows systemCompanyRow(db::Connection &system, const QString &initials)
{
    // copyCompanyRow binds these columns by position to its INSERT, so this order and the column
    // list there must change together.
    return system.select(u"SELECT Initial, CompDesc, City, Address, Phone, Mobile, Email, Pan, Drive, "
                         u"StartDate, EndDate FROM CompanyMaster WHERE Initial = ?"_s,
                         { initials });
}

void loadActiveDateRange(db::Connection &company, db::Connection &system)
{
    Session &s = session();
    const db::Rows range = company.select(u"SELECT StDate, EnDate FROM ActiveDateRange"_s);
    if (!range.isEmpty()) {
        s.ActiveDateFrom = range.first().date(0);
        s.ActiveDateTo = range.first().date(1);
        return;
    }
    // A new company's entry window starts as its whole period.
    const db::Rows own = systemCompanyRow(system, companyInitials(company.databaseName()));
    if (own.isEmpty())
        return;
    const QDate start = own.first().date(u"StartDate");
    const QDate end = own.first().date(u"EndDate");
    // Set before the INSERT, so a write that fails still leaves the session with the dates.
    s.ActiveDateFrom = start;
    s.ActiveDateTo = end;
    company.execute(u"INSERT INTO ActiveDateRange (StDate, EnDate) VALUES (?, ?)"_s, { start, end });
}

void copyCompanyRow(db::Connection &company, db::Connection &system)
{
    // Any row at all ends the copy, so an existing one is not overwritten.
    if (company.scalar(u"SELECT count(*) FROM CompanyMaster"_s).toInt() > 0)
        return;
    const db::Rows own = systemCompanyRow(system, companyInitials(company.databaseName()));
    if (own.isEmpty())
        return;
    QVariantList values;
    for (qsizetype c = 0; c < own.columnCount(); ++c)
        values.append(own.first().value(c));
    company.execute(
        u"INSERT INTO CompanyMaster (Initial, CompDesc, City, Address, Phone, Mobile, Email, Pan, "
        u"Drive, StartDate, EndDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
        values);
}

struct EntryKey
{
    QLatin1String module;
    // The seven switches in their order; an empty key is a switch the module lacks.
    QLatin1String keys[7];
};

constexpr EntryKey entryKeys[] = {
    { QLatin1String("Sales"),
      { QLatin1String("SalesSubLedger"), QLatin1String("SalesAgent"), QLatin1String("SalesClass"),
        QLatin1String("SalesCurrency"), QLatin1String("SalesDesc"), QLatin1String("SalesGodown"),
        QLatin1String("SalesAltUnit") } },
    { QLatin1String("Purchase"),
      { QLatin1String("PurchaseSubLedger"), QLatin1String("PurchaseAgent"), QLatin1String("PurchaseClass"),
        QLatin1String("PurchaseCurrency"), QLatin1String("PurchaseDesc"), QLatin1String("PurchaseGodown"),
        QLatin1String("PurchaseAltUnit") } },
    { QLatin1String("Voucher"),
      { QLatin1String("VoucherSubLedger"), QLatin1String("VoucherAgent"), QLatin1String("VoucherClass"),
        QLatin1String("VoucherCurrency"), QLatin1String("VoucherDesc"), QLatin1String(), QLatin1String() } },
    { QLatin1String("Inventory"),
      { QLatin1String(), QLatin1String(), QLatin1String("InventoryClass"), QLatin1String(),
        QLatin1String("InventoryDesc"), QLatin1String("InventoryGodown"),
        QLatin1String("InventoryAltUnit") } },
};

} // namespace

void LoadSystemControl(db::Connection &company, db::Connection &system)
{
    db::Rows settings;
    // A SELECT that fails leaves the rows empty, which then takes the same path as a company
    // without a row.
    passOver([&] { settings = company.select(u"SELECT * FROM SystemControl"_s); });
    // A company without a row works with the defaults, not with the last company's values.
    applySettings(settings.isEmpty() ? SettingsValues {} : readSettingsValues(settings.first()), session());
    passOver([&] { BuildClassMask(company); });
    passOver([&] { loadActiveDateRange(company, system); });
    passOver([&] { copyCompanyRow(company, system); });
    Session &s = session();
    s.ReportDateFrom = s.ActiveDateFrom;
    s.ReportDateTo = s.ActiveDateTo;
}

void LoadEntryControl(db::Connection &company, const QString &module)
{
    Session &s = session();
    // Same order as EntryKey::keys, since one index serves both: index 5 is Godown and, for Sales,
    // "SalesGodown".
    bool *switches[] = { &s.SubLedger, &s.Agent, &s.Class, &s.Currency, &s.Desc, &s.Godown, &s.AltUnit };
    for (bool *on : switches)
        *on = false;
    // The switches are off by now, so an unknown module leaves them off, and a query that throws
    // leaves off those not yet reached.
    for (const EntryKey &entry : entryKeys) {
        if (module != entry.module)
            continue;
        for (int i = 0; i < 7; ++i) {
            if (entry.keys[i].isEmpty())
                continue;
            *switches[i]
                = company
                      .scalar(u"SELECT count(*) FROM EntryControl WHERE CntType = ? AND Mode = 'Y'"_s,
                              { QString(entry.keys[i]) })
                      .toInt()
                > 0;
        }
    }
}

void BuildClassMask(db::Connection &company)
{
    const db::Rows segments = company.select(u"SELECT Segment, Lenght FROM ClassSetup ORDER BY Segment"_s);
    QString mask;
    qint64 position = 0;
    for (const auto &segment : segments) {
        ++position;
        // The position counts rows, so lengths 2 and 3 for segments 1 and 2 give "CC|CCC", while
        // segments 1 and 3 give only "CC": 3 stands at position 2 and is skipped.
        if (segment.isNull(0) || segment.integer(0) != position)
            continue;
        if (position != 1)
            mask += u'|';
        // A negative length counts as 0: the segment adds no "C", though a later one still adds
        // its "|".
        mask += QString(std::max<qint64>(segment.integer(1), 0), u'C');
    }
    // Assigned once at the end, so a SELECT that throws leaves the earlier mask.
    session().ClassMask = mask;
}

} // namespace vantrel
