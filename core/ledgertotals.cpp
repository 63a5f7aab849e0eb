#include "core/ledgertotals.h"

#include "core/masternames.h"
#include "core/session.h"
#include "platform/db/connection.h"

namespace vantrel {

std::optional<LedgerTotals> ledgerTotals(db::Connection &company, const QString &name)
{
    // The sums are asked of the ledger's own postings alone, which the ledger index covers:
    // no grouping and no sort, whatever the size of the books.
    const QString sql
        = QStringLiteral("SELECT g.GLDesc, g.GLShortName, "
                         "CASE WHEN EXISTS (SELECT 1 FROM ACTransaction t WHERE t.GLCode = g.GLCode) "
                         "THEN 1 ELSE 0 END, "
                         "(SELECT COALESCE(SUM(t.LocalDrAmt), 0) - COALESCE(SUM(t.LocalCrAmt), 0) "
                         "FROM ACTransaction t WHERE t.GLCode = g.GLCode) "
                         "FROM GeneralLedger g WHERE ")
        + (session().LedgerStName ? QStringLiteral("g.GLShortName = ?") : QStringLiteral("g.GLDesc = ?"))
        + QStringLiteral(" ORDER BY g.GLCode LIMIT 1");
    const db::Rows rows = company.select(sql, { masters::typedName(name) });
    if (rows.isEmpty())
        return std::nullopt;
    const db::Rows::Row row = rows.first();
    return LedgerTotals { row.text(0), row.text(1), row.integer(2) > 0, row.amount(3) };
}

} // namespace vantrel
