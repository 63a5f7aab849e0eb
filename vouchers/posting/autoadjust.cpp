#include "core/entry/entryroutines.h"
#include "vouchers/posting/adjustvoucher.h"
#include "vouchers/posting/posting.h"
#include "vouchers/posting/postingsql.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vantrel::posting {

namespace {

const QString kAutomaticLedger = u"Catagory IN ('Customer','Vendor','Customer/Vendor') AND DocumentAdj = '0'"_s;

// Only one desk at a time rebuilds a ledger's settlements: the lock of the ledger's code
// lasts to the end of the caller's transaction, so the next desk reads this one's committed
// pairs and postings.
constexpr int kSettlementLocks = 1447117105;

} // namespace

namespace detail {

QStringList automaticLedgersOf(db::Connection &company, const QString &source, const QString &vno)
{
    // The document's own rows, and the settlements naming it on either side: one statement
    // per side of a settlement, each on its own index.
    QStringList ledgers;
    for (const db::Rows::Row &row : company.select(
             u"SELECT DISTINCT Gl.GLCode FROM GeneralLedger Gl JOIN (SELECT GLCode FROM ACTransaction WHERE "
             u"Source = ? AND VNo = ? UNION SELECT GLCode FROM VoucherAdjust WHERE DrSource = ? AND DrVNo = ? "
             u"UNION SELECT GLCode FROM VoucherAdjust WHERE CrSource = ? AND CrVNo = ?) Named ON Named.GLCode = "
             u"Gl.GLCode WHERE "_s
                 + kAutomaticLedger + u" ORDER BY Gl.GLCode"_s,
             { source, vno, source, vno, source, vno }))
        ledgers << row.text(0);
    return ledgers;
}

void adjustLedgers(db::Connection &company, QStringList ledgers)
{
    // In code order, so that desks needing several of them lock them alike.
    std::sort(ledgers.begin(), ledgers.end());
    ledgers.erase(std::unique(ledgers.begin(), ledgers.end()), ledgers.end());
    for (const QString &glCode : std::as_const(ledgers)) {
        company.lockKey(kSettlementLocks, glCode);
        company.execute(u"DELETE FROM VoucherAdjust WHERE GLCode = ?"_s, { glCode });
        proAdjustVoucher(company, glCode);
    }
}

bool documentStands(db::Connection &company, const QString &source, const QString &vno)
{
    const DocumentKind *kind = ledgerKind(source);
    return !kind
        || !company.select(u"SELECT VNo FROM "_s + kind->table + u" WHERE VNo = ?"_s, { vno }).isEmpty();
}

void forgetSettlementsOfGone(db::Connection &company, const QString &source, const QString &vno)
{
    if (!documentStands(company, source, vno))
        deleteAdjustments(company, source, vno);
}

} // namespace detail

void adjustAutomaticLedgers(db::Connection &company, const QString &source, const QString &vno)
{
    detail::Unit unit(company);
    if (vno.isEmpty()) {
        // Every automatic ledger at once: locked in code order in one statement, their pairs
        // deleted in one and made again in a few.
        company.lockKeys(kSettlementLocks,
                         u"SELECT GLCode FROM GeneralLedger WHERE "_s + kAutomaticLedger + u" ORDER BY GLCode"_s);
        company.execute(u"DELETE FROM VoucherAdjust WHERE GLCode IN (SELECT GLCode FROM GeneralLedger WHERE "_s
                        + kAutomaticLedger + u")"_s);
        proAdjustLedgers(company, kAutomaticLedger);
        unit.done();
        return;
    }
    detail::adjustLedgers(company, detail::automaticLedgersOf(company, source, vno));
    unit.done();
}

} // namespace vantrel::posting
