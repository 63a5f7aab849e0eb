/*
 * Looks up one ledger by name and gives its descriptions with its balance, debits less credits,
 * from a single query.
 */
#include "core/ledgertotals.h"

#include "core/masternames.h"
#include "core/session.h"
#include "platform/db/connection.h"

namespace vantrel {

std::optional<LedgerTotals> ledgerTotals(db::Connection &company, const QString &name)
{
    // The LEFT JOIN keeps a ledger without transactions: COUNT(t.GLCode) is then 0, and COALESCE
    // makes the balance 0 instead of Null.
    const QString sql
        = QStringLiteral("SELECT g.GLDesc, g.GLShortName, COUNT(t.GLCode), "
                         "COALESCE(SUM(t.LocalDrAmt), 0) - COALESCE(SUM(t.LocalCrAmt), 0) "
                         "FROM GeneralLedger g LEFT JOIN ACTransaction t ON t.GLCode = g.GLCode WHERE ")
        + (session().LedgerStName ? QStringLiteral("g.GLShortName = ?") : QStringLiteral("g.GLDesc = ?"))
        + QStringLiteral(" GROUP BY g.GLCode, g.GLDesc, g.GLShortName ORDER BY g.GLCode LIMIT 1");
    const db::Rows rows = company.select(sql, { masters::typedName(name) });
    if (rows.isEmpty())
        return std::nullopt;
    const db::Rows::Row row = rows.first();
    return LedgerTotals { row.text(0), row.text(1), row.integer(2) > 0, row.amount(3) };
}

} // namespace vantrel
