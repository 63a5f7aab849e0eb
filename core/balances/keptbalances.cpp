#include "core/balances/keptbalances.h"

#include "platform/db/connection.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDate>

using namespace Qt::StringLiterals;

namespace vantrel {

namespace {

// The day undated postings are kept under.
QDate undatedDay()
{
    return QDate(1900, 1, 1);
}

// This desk's slot of the kept rows: each program on the network keeps its changes in a
// row of its own (but for two that draw the same of the 16), so that desks posting to one
// ledger on one day never wait for each other's row.
int deskSlot()
{
    static const int slot = 1 + int(QCoreApplication::applicationPid() % 16);
    return slot;
}

// A document's sums added to the day's row, created when the day has none. The sums are
// rounded to the columns' eight decimals at each change, so that a row changed a great
// many times stays the exact sum of its postings on SQLite as well, where it is a double.
QString keepSql(const QString &table, const QStringList &keys, const QStringList &sums, const QString &sums1)
{
    QString set;
    for (const QString &sum : sums) {
        if (!set.isEmpty())
            set += u", "_s;
        set += sum + u" = ROUND("_s + table + u"."_s + sum + u" + excluded."_s + sum + u", 8)"_s;
    }
    return u"INSERT INTO "_s + table + u" ("_s + keys.join(u", "_s) + u", "_s + sums.join(u", "_s) + u") "_s + sums1
        + u" ON CONFLICT ("_s + keys.join(u", "_s) + u") DO UPDATE SET "_s + set;
}

const QString kLedgerRows
    = u"SELECT GLCode, COALESCE(VDate, ?) AS BalanceDate, LocalDrAmt, LocalCrAmt FROM ACTransaction "
      u"WHERE GLCode IS NOT NULL"_s;
const QString kStockRows
    = u"SELECT PCode, COALESCE(BatchNo, '') AS BatchNo, COALESCE(VDate, ?) AS BalanceDate, InQty, OutQty "
      u"FROM StockTransaction WHERE PCode IS NOT NULL"_s;
const QString kDocument = u" AND Source = ? AND VNo = ?"_s;

// The rows' sums by key in the slot bound first, each multiplied by `sign` (written into
// the text: 1 or -1).
QString ledgerSums(const QString &rows, int sign)
{
    const QString by = QString::number(sign);
    return u"SELECT GLCode, BalanceDate, CAST(? AS SMALLINT), ROUND("_s + by + u" * COALESCE(SUM(LocalDrAmt), 0), 8), ROUND("_s + by
        + u" * COALESCE(SUM(LocalCrAmt), 0), 8) FROM ("_s + rows
        + u") r WHERE 1 = 1 GROUP BY GLCode, BalanceDate"_s;
}

QString stockSums(const QString &rows, int sign)
{
    const QString by = QString::number(sign);
    return u"SELECT PCode, BatchNo, BalanceDate, CAST(? AS SMALLINT), ROUND("_s + by + u" * COALESCE(SUM(InQty), 0), 8), ROUND("_s + by
        + u" * COALESCE(SUM(OutQty), 0), 8) FROM ("_s + rows + u") r WHERE 1 = 1 GROUP BY PCode, BatchNo, BalanceDate"_s;
}

int signOf(int sign)
{
    return sign < 0 ? -1 : 1;
}

void rebuildLedgerBalances(db::Connection &company)
{
    company.execute(u"DELETE FROM LedgerBalance"_s);
    company.execute(u"INSERT INTO LedgerBalance (GLCode, BalanceDate, Slot, LocalDrAmt, LocalCrAmt) "_s
                        + ledgerSums(kLedgerRows, 1),
                    { 0, undatedDay() });
}

void rebuildStockBalances(db::Connection &company)
{
    company.execute(u"DELETE FROM StockBalance"_s);
    company.execute(u"INSERT INTO StockBalance (PCode, BatchNo, BalanceDate, Slot, InQty, OutQty) "_s
                        + stockSums(kStockRows, 1),
                    { 0, undatedDay() });
}

// Whether the kept balance table `table` (a name of this file, never a caller's) has a row.
bool holdsRows(db::Connection &company, const QString &table)
{
    return !company.select(u"SELECT 1 FROM "_s + table + u" LIMIT 1"_s).isEmpty();
}

} // namespace

void keepLedgerBalances(db::Connection &company, const QString &source, const QString &vno, int sign)
{
    company.execute(keepSql(u"LedgerBalance"_s, { u"GLCode"_s, u"BalanceDate"_s, u"Slot"_s },
                            { u"LocalDrAmt"_s, u"LocalCrAmt"_s }, ledgerSums(kLedgerRows + kDocument, signOf(sign))),
                    { deskSlot(), undatedDay(), source, vno });
}

void keepStockBalances(db::Connection &company, const QString &source, const QString &vno, int sign)
{
    company.execute(keepSql(u"StockBalance"_s, { u"PCode"_s, u"BatchNo"_s, u"BalanceDate"_s, u"Slot"_s },
                            { u"InQty"_s, u"OutQty"_s }, stockSums(kStockRows + kDocument, signOf(sign))),
                    { deskSlot(), undatedDay(), source, vno });
}

void rebuildKeptBalances(db::Connection &company)
{
    rebuildLedgerBalances(company);
    rebuildStockBalances(company);
}

void makeMissingKeptBalances(db::Connection &company)
{
    if (!holdsRows(company, u"LedgerBalance"_s))
        rebuildLedgerBalances(company);
    if (!holdsRows(company, u"StockBalance"_s))
        rebuildStockBalances(company);
}

bool isKeptBalanceTable(const QString &table)
{
    return table.compare(u"LedgerBalance"_s, Qt::CaseInsensitive) == 0
        || table.compare(u"StockBalance"_s, Qt::CaseInsensitive) == 0;
}

} // namespace vantrel
