#include "vouchers/posting/posting.h"
#include "vouchers/posting/postingsql.h"

namespace vantrel::posting {

void recalculateAll(db::Connection &company)
{
    detail::Unit unit(company);
    // An invoice line whose challan is gone moves its own stock again.
    clearDanglingDocLinks(company);
    const QStringList &ledger = ledgerSources();
    for (const QString &source : ledger)
        postAcTransaction(company, source, QString(), source == ledger.constLast());
    for (const QString &source : stockSources())
        postStockTransaction(company, source, QString());
    unit.done();
}

} // namespace vantrel::posting
