#include "vouchers/posting/adjustvoucher.h"
#include "vouchers/posting/posting.h"
#include "vouchers/posting/postingsql.h"

using namespace Qt::StringLiterals;

namespace vantrel::posting {

namespace {

const QString kAutomaticLedger = u"Catagory IN ('Customer','Vendor','Customer/Vendor') AND DocumentAdj = '0'"_s;

// Only one desk at a time rebuilds a ledger's settlements: the lock of the ledger's code
// lasts to the end of the caller's transaction, so the next desk reads this one's committed
// pairs and postings.
constexpr int kSettlementLocks = 1447117105;

} // namespace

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
    // Ledgers in code order, so that desks needing several of them lock them alike.
    const db::Rows ledgers = company.select(u"SELECT DISTINCT Gl.GLCode FROM GeneralLedger Gl JOIN ACTransaction Trn "
                                            u"ON Trn.GLCode = Gl.GLCode WHERE "_s
                                                + kAutomaticLedger
                                                + u" AND Trn.Source = ? AND Trn.VNo = ? ORDER BY Gl.GLCode"_s,
                                            { source, vno });
    for (const auto &row : ledgers) {
        const QString glCode = row.text(0);
        company.lockKey(kSettlementLocks, glCode);
        company.execute(u"DELETE FROM VoucherAdjust WHERE GLCode = ?"_s, { glCode });
        proAdjustVoucher(company, glCode);
    }
    unit.done();
}

} // namespace vantrel::posting
