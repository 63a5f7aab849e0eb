#include "core/balances/ledgertotals.h"

#include "core/catalogue/masternames.h"
#include "platform/db/connection.h"

namespace vantrel {

std::optional<LedgerTotals> ledgerTotals(db::Connection &company, const QString &name, bool byShortName)
{
    // The sums are those of the ledger's kept balances (core/balances/keptbalances.h), a row per day
    // it was posted on: no grouping and no sort, and not every posting, whatever the size of
    // the books. Each side is summed exactly (SUM is exact on both engines) and their
    // difference is taken here, in the exact type.
    const QString sql
        = QStringLiteral("SELECT g.GLDesc, g.GLShortName, "
                         "CASE WHEN EXISTS (SELECT 1 FROM ACTransaction t WHERE t.GLCode = g.GLCode) "
                         "THEN 1 ELSE 0 END, "
                         "(SELECT SUM(b.LocalDrAmt) FROM LedgerBalance b WHERE b.GLCode = g.GLCode), "
                         "(SELECT SUM(b.LocalCrAmt) FROM LedgerBalance b WHERE b.GLCode = g.GLCode) "
                         "FROM GeneralLedger g WHERE ")
        + (byShortName ? QStringLiteral("g.GLShortName = ?") : QStringLiteral("g.GLDesc = ?"))
        + QStringLiteral(" ORDER BY g.GLCode LIMIT 1");
    const db::Rows rows = company.select(sql, { masters::typedName(name) });
    if (rows.isEmpty())
        return std::nullopt;
    const db::Rows::Row row = rows.first();
    return LedgerTotals { row.text(0), row.text(1), row.integer(2) > 0,
                          AmountTotal::fromVariant(row.value(3)) - AmountTotal::fromVariant(row.value(4)) };
}

} // namespace vantrel
