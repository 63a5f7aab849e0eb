/*
 * Reads and saves three settings tables, SystemControl, EntryControl and ActiveDateRange, treating
 * each as a single record that is replaced whole. A desk takes the table's stamp from
 * settingsStamp when it loads, and hands it back on saving. The save opens a write unit, refuses
 * if the stamp has gone stale, deletes the old rows, inserts the new ones, stamps the table anew
 * and commits. Ledgers and billing terms are stored as codes but shown as descriptions, so reading
 * and saving translate between the two. The ledger lists and filters here tell which general
 * ledgers suit each control ledger.
 */
#include "admin/settings.h"

#include "core/catalogue/masternames.h"
#include "core/entry/recordstamps.h"
#include "platform/db/connection.h"

using namespace Qt::StringLiterals;

namespace vantrel::admin {

namespace {

// Used by position: entry i names the column for SystemControlRow::ledgers[i], in reading and in
// saving. Reordering it without the matching change to ControlLedger would put ledgers under the
// wrong columns, and it needs at least ControlLedgerCount entries.
const QStringList kLedgerColumns { u"PLCode"_s,      u"CBCode"_s,    u"SBCode"_s,   u"SRCode"_s,
                                   u"DebtorsCode"_s, u"PBCode"_s,    u"PRCode"_s,   u"CreditorsCode"_s,
                                   u"OpeningPL"_s,   u"ClosingPL"_s, u"ClosingBS"_s };

// Paired by position with SystemControlRow::warnings in the same way, with WarningCount as the
// bound of both loops.
const QStringList kWarningColumns { u"SBCrAmtWarn"_s, u"SBCrDarWarn"_s, u"PBCrAmtWarn"_s, u"PBCrDarWarn"_s,
                                    u"StockWarn"_s };

// The description of the record whose code the row holds in `column`; empty for Null or
// a record that is gone.
QString describe(db::Connection &company, const db::Rows::Row &row, QStringView column, const QString &sql)
{
    if (row.isNull(column))
        return {};
    const QVariant description = company.scalar(sql, { row.value(column) });
    return description.isValid() ? description.toString() : QString();
}

// The code of the record a box names by description, or Null.
QVariant codeOf(db::Connection &company, const QString &sql, const QString &description)
{
    // A blank box is a valid choice meaning no record, so it becomes Null without a query.
    if (description.trimmed().isEmpty())
        return QVariant();
    // A description that matches no record also ends as Null, so the caller cannot tell it from a
    // blank box.
    const QVariant code = company.scalar(sql, { masters::typedName(description) });
    return code.isValid() && !code.isNull() ? code : QVariant();
}

// A settings table as one record: named by the table, never deleted, only replaced.
stamps::StoredRecord storedSettings(SettingsTable table)
{
    // The last branch takes every value that is not one of the first two, so a new SettingsTable
    // value needs its own branch or it would share the stamp of ActiveDateRange.
    const QString name = table == SettingsTable::SystemControl ? u"SystemControl"_s
        : table == SettingsTable::EntryControl                 ? u"EntryControl"_s
                                                               : u"ActiveDateRange"_s;
    return { name, {}, name };
}

// Inside the save's unit of work, before it writes: the refusal's words when another desk
// saved the table since `loadedStamp` was read.
std::optional<QString> staleSettings(db::Connection &company, SettingsTable table, const QString &loadedStamp,
                                     const QString &what)
{
    return stamps::staleRefusal(company, storedSettings(table), loadedStamp, RecordMode::Edit, what);
}

} // namespace

// To be read when the settings are loaded and kept until the save, which takes it as
// `loadedStamp`. Both sides go through storedSettings, so they speak of the same record.
QString settingsStamp(db::Connection &company, SettingsTable table)
{
    return stamps::readStamp(company, storedSettings(table));
}

// Picks which of the three ledger lists a control ledger is chosen from. Whatever is not named
// here, PBCode for one, falls to the profit and loss list, and so would a newly added control
// ledger.
LedgerList ledgerListOf(ControlLedger ledger)
{
    switch (ledger) {
    case ControlLedger::PLCode:
    case ControlLedger::DebtorsCode:
    case ControlLedger::CreditorsCode:
    case ControlLedger::ClosingBS:
        return LedgerList::BalanceSheet;
    case ControlLedger::CBCode:
        return LedgerList::Cash;
    default:
        return LedgerList::ProfitAndLoss;
    }
}

pick::Query ledgerListQuery(LedgerList list)
{
    // Cash and bank books are known by their category alone, so this list needs no join to the
    // account group.
    if (list == LedgerList::Cash)
        return { u"SELECT GlDesc, GlShortName, Catagory FROM GeneralLedger WHERE Catagory IN (?, ?) "
                 u"ORDER BY GlDesc"_s,
                 { u"Cash Book"_s, u"Bank Book"_s } };
    // The two groups fill the first two placeholders and "Others" the third, so the order of the
    // joined list must follow the statement. The category test keeps cash and bank books out of
    // the balance sheet list, even where their group is an asset.
    const QVariantList groups = list == LedgerList::BalanceSheet
        ? QVariantList { u"Assets"_s, u"Liabilities"_s }
        : QVariantList { u"Income"_s, u"Expenditure"_s };
    return { u"SELECT g.GlDesc, g.GlShortName, g.Catagory FROM GeneralLedger g JOIN AccountGroup a "
             u"ON g.GrpCode = a.GrpCode WHERE a.PrimaryGrp IN (?, ?) AND g.Catagory = ? ORDER BY g.GlDesc"_s,
             groups + QVariantList { u"Others"_s } };
}

// The same split as ledgerListQuery, given as allowed categories and primary groups instead of a
// query. The two state the rule separately, so a change to one list usually has to be made in
// both.
LedgerFilter admittedLedgers(ControlLedger ledger)
{
    // PBCode is narrower than its list: ledgerListOf puts it under profit and loss, which offers
    // Income and Expenditure, while only Expenditure is admitted here.
    if (ledger == ControlLedger::PBCode)
        return { { u"Others"_s }, { u"Expenditure"_s }, {} };
    switch (ledgerListOf(ledger)) {
    case LedgerList::Cash:
        return { { u"Cash Book"_s, u"Bank Book"_s }, {}, {} };
    case LedgerList::BalanceSheet:
        return { { u"Others"_s }, { u"Assets"_s, u"Liabilities"_s }, {} };
    case LedgerList::ProfitAndLoss:
        break;
    }
    return { { u"Others"_s }, { u"Income"_s, u"Expenditure"_s }, {} };
}

// With no stored row the result is a default row whose date format comes from `dateMode`: exactly
// "M" gives "M", anything else "D". `stored` tells the caller which case it has.
SystemControlRow readSystemControl(db::Connection &company, const QString &dateMode)
{
    SystemControlRow r;
    r.dateFormat = dateMode == QLatin1String("M") ? u"M"_s : u"D"_s;
    const db::Rows rows = company.select(u"SELECT * FROM SystemControl"_s);
    if (rows.isEmpty())
        return r;
    const db::Rows::Row row = rows.first();
    r.stored = true;
    // Assigns only the SettingsValues part of the row; the members SystemControlRow adds itself
    // are filled by the steps below.
    static_cast<SettingsValues &>(r) = readSettingsValues(row);
    for (int i = 0; i < ControlLedgerCount; ++i)
        r.ledgers[std::size_t(i)] = describe(company, row, kLedgerColumns.at(i),
                                             u"SELECT GLDesc FROM GeneralLedger WHERE GLCode = ?"_s);
    r.salesVat = describe(company, row, u"STCode", u"SELECT STDesc FROM SalesBillingTerm WHERE STCode = ?"_s);
    r.purchaseVat
        = describe(company, row, u"PTCode", u"SELECT PTDesc FROM PurchaseBillingTerm WHERE PTCode = ?"_s);
    // Blanks and letter case are ignored, so " w" reads as 'W'. Any text other than W or B reads
    // as 'N'.
    for (int i = 0; i < WarningCount; ++i) {
        const QString mode = row.text(kWarningColumns.at(i)).trimmed().toUpper();
        r.warnings[std::size_t(i)] = mode == QLatin1String("W") ? u'W'
            : mode == QLatin1String("B")                        ? u'B'
                                                                : u'N';
    }
    return r;
}

SaveOutcome saveSystemControl(db::Connection &company, const SystemControlRow &r, const QString &loadedStamp)
{
    // The unit is opened before the stamp is compared, so the check and the replacement belong to
    // one unit. A refusal returns before anything is deleted.
    db::Transaction unit(company, db::Transaction::Write);
    if (const auto stale
        = staleSettings(company, SettingsTable::SystemControl, loadedStamp, u"System Control"_s))
        return SaveOutcome::refused(*stale);
    // Deleting and inserting serves the first save and later ones alike. Since the old row is
    // gone, a column that is not added to the list below does not keep its former value; a new
    // setting must therefore be written here too.
    company.execute(u"DELETE FROM SystemControl"_s);
    QStringList columns;
    QVariantList values;
    // From here on `columns` and `values` must grow in step, as each value is bound to its column
    // by position alone.
    writeSettingsValues(r, columns, values);
    for (int i = 0; i < ControlLedgerCount; ++i) {
        columns << kLedgerColumns.at(i);
        // Where several ledgers share a description, the lowest code is taken, so the same name
        // gives the same code at every save.
        values << codeOf(company,
                         u"SELECT GLCode FROM GeneralLedger WHERE GLDesc = ? ORDER BY GLCode LIMIT 1"_s,
                         r.ledgers[std::size_t(i)]);
    }
    columns << u"STCode"_s << u"PTCode"_s;
    values << codeOf(company,
                     u"SELECT STCode FROM SalesBillingTerm WHERE STDesc = ? ORDER BY STCode LIMIT 1"_s,
                     r.salesVat)
           << codeOf(company,
                     u"SELECT PTCode FROM PurchaseBillingTerm WHERE PTDesc = ? ORDER BY PTCode LIMIT 1"_s,
                     r.purchaseVat);
    for (int i = 0; i < WarningCount; ++i) {
        columns << kWarningColumns.at(i);
        values << QString(r.warnings[std::size_t(i)]);
    }
    // The placeholders are counted from the columns: three columns would give "?, ?, ?".
    company.execute(u"INSERT INTO SystemControl ("_s + columns.join(u", "_s) + u") VALUES ("_s
                        + QStringList(columns.size(), u"?"_s).join(u", "_s) + u")"_s,
                    values);
    // Stamped before the commit, so the new row and its stamp take effect together and a desk
    // still holding the earlier stamp is refused.
    stamps::restamp(company, storedSettings(SettingsTable::SystemControl), RecordMode::Edit);
    unit.commit();
    return {};
}

// The one list of switches that both reading and saving go through. Captions such as "Agent"
// recur, so only the key identifies a switch, and keys must differ by more than letter case
// because readEntryControl compares them without it. The list is built once, so the returned
// reference stays valid.
const QList<EntrySwitch> &entrySwitches()
{
    static const QList<EntrySwitch> switches {
        { QLatin1String("SalesAgent"), QLatin1String("ChkSalesAgent"), QLatin1String("Agent"),
          QLatin1String("Frame3") },
        { QLatin1String("SalesSubLedger"), QLatin1String("ChkSalesSL"), QLatin1String("Sub Ledger"),
          QLatin1String("Frame3") },
        { QLatin1String("SalesClass"), QLatin1String("ChkSalesClass"), QLatin1String("Class"),
          QLatin1String("Frame3") },
        { QLatin1String("SalesCurrency"), QLatin1String("ChkSalesCurr"), QLatin1String("Currency"),
          QLatin1String("Frame3") },
        { QLatin1String("SalesGodown"), QLatin1String("ChkSalesGDN"), QLatin1String("Godown"),
          QLatin1String("Frame3") },
        { QLatin1String("SalesDesc"), QLatin1String("ChkSalesDesc"), QLatin1String("Item Desc"),
          QLatin1String("Frame3") },
        { QLatin1String("SalesAltUnit"), QLatin1String("ChkSalesAltUnit"), QLatin1String("Alt Unit"),
          QLatin1String("Frame3") },
        { QLatin1String("PurchaseAgent"), QLatin1String("ChkPurchaseAgent"), QLatin1String("Agent"),
          QLatin1String("Frame4") },
        { QLatin1String("PurchaseSubLedger"), QLatin1String("ChkPurchaseSL"), QLatin1String("Sub Ledger"),
          QLatin1String("Frame4") },
        { QLatin1String("PurchaseClass"), QLatin1String("ChkPurchaseClass"), QLatin1String("Class"),
          QLatin1String("Frame4") },
        { QLatin1String("PurchaseCurrency"), QLatin1String("ChkPurchaseCurr"), QLatin1String("Currency"),
          QLatin1String("Frame4") },
        { QLatin1String("PurchaseGodown"), QLatin1String("ChkPurchaseGDN"), QLatin1String("Godown"),
          QLatin1String("Frame4") },
        { QLatin1String("PurchaseDesc"), QLatin1String("ChkPurchaseDesc"), QLatin1String("Item Desc"),
          QLatin1String("Frame4") },
        { QLatin1String("PurchaseAltUnit"), QLatin1String("ChkPurchaseAltUnit"), QLatin1String("Alt Unit"),
          QLatin1String("Frame4") },
        { QLatin1String("VoucherAgent"), QLatin1String("ChkVoucherAgent"), QLatin1String("Agent"),
          QLatin1String("Frame2") },
        { QLatin1String("VoucherSubLedger"), QLatin1String("ChkVoucherSL"), QLatin1String("Sub Ledger"),
          QLatin1String("Frame2") },
        { QLatin1String("VoucherClass"), QLatin1String("ChkVoucherClass"), QLatin1String("Class"),
          QLatin1String("Frame2") },
        { QLatin1String("VoucherCurrency"), QLatin1String("ChkVoucherCurr"), QLatin1String("Currency"),
          QLatin1String("Frame2") },
        { QLatin1String("VoucherDesc"), QLatin1String("ChkVoucherDesc"), QLatin1String("Item Desc"),
          QLatin1String("Frame2") },
        { QLatin1String("InventoryClass"), QLatin1String("ChkInvClass"), QLatin1String("Class"),
          QLatin1String("Frame5") },
        { QLatin1String("InventoryDesc"), QLatin1String("ChkInvDesc"), QLatin1String("Item Desc"),
          QLatin1String("Frame5") },
        { QLatin1String("InventoryAltUnit"), QLatin1String("ChkInvAltUnit"), QLatin1String("Alt Unit"),
          QLatin1String("Frame5") },
        { QLatin1String("InventoryGodown"), QLatin1String("ChkInvGDN"), QLatin1String("Godown"),
          QLatin1String("Frame5") },
    };
    return switches;
}

// Returns the keys of the switches that are on. A switch with no row, or with any mode but Y,
// counts as off, and rows with an unknown key are passed over.
QSet<QString> readEntryControl(db::Connection &company)
{
    QSet<QString> on;
    for (const db::Rows::Row &row : company.select(u"SELECT CntType, Mode FROM EntryControl"_s)) {
        if (row.text(1).trimmed().compare(u"Y"_s, Qt::CaseInsensitive) != 0)
            continue;
        const QString key = row.text(0).trimmed();
        for (const EntrySwitch &s : entrySwitches()) {
            // Inserts the list's own spelling, not the stored one: a row "salesagent" yields
            // "SalesAgent". Lookups in the set are case-sensitive, as in saveEntryControl, and
            // rely on this.
            if (key.compare(s.key, Qt::CaseInsensitive) == 0)
                on.insert(s.key);
        }
    }
    return on;
}

SaveOutcome saveEntryControl(db::Connection &company, const QSet<QString> &on, const QString &loadedStamp)
{
    db::Transaction unit(company, db::Transaction::Write);
    if (const auto stale
        = staleSettings(company, SettingsTable::EntryControl, loadedStamp, u"Entry Control"_s))
        return SaveOutcome::refused(*stale);
    company.execute(u"DELETE FROM EntryControl"_s);
    // Writes a row for every switch, off ones included as "N". Keys in `on` that are not in the
    // list are not written, and rows with unknown keys do not survive the delete above.
    for (const EntrySwitch &s : entrySwitches())
        company.execute(u"INSERT INTO EntryControl (CntType, Mode) VALUES (?, ?)"_s,
                        { QString(s.key), on.contains(s.key) ? u"Y"_s : u"N"_s });
    stamps::restamp(company, storedSettings(SettingsTable::EntryControl), RecordMode::Edit);
    unit.commit();
    return {};
}

// No value means that no range has been stored. Only the first row is read, which suffices because
// saving leaves exactly one.
std::optional<DateRange> readActiveDateRange(db::Connection &company)
{
    const db::Rows rows = company.select(u"SELECT StDate, EnDate FROM ActiveDateRange"_s);
    if (rows.isEmpty())
        return std::nullopt;
    return DateRange { rows.first().date(0), rows.first().date(1) };
}

// Empty when the range is acceptable; a range of a single day, with both dates equal, passes.
// saveActiveDateRange does not call this, so the check belongs before the save.
QString activeRangeRefusal(const DateRange &range)
{
    if (range.from > range.to)
        return u"Active Date From Cannot be Greater Than Active Date To."_s;
    return {};
}

// Follows the same order as the other saves: unit, stamp check, replacement, new stamp, commit. A
// default SaveOutcome reports success.
SaveOutcome saveActiveDateRange(db::Connection &company, const DateRange &range, const QString &loadedStamp)
{
    db::Transaction unit(company, db::Transaction::Write);
    if (const auto stale
        = staleSettings(company, SettingsTable::ActiveDateRange, loadedStamp, u"Active Date Range"_s))
        return SaveOutcome::refused(*stale);
    company.execute(u"DELETE FROM ActiveDateRange"_s);
    company.execute(u"INSERT INTO ActiveDateRange (StDate, EnDate) VALUES (?, ?)"_s,
                    { range.from, range.to });
    stamps::restamp(company, storedSettings(SettingsTable::ActiveDateRange), RecordMode::Edit);
    unit.commit();
    return {};
}

} // namespace vantrel::admin
