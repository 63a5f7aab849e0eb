#include "core/keptbalances.h"
#include "vouchers/posting/posting.h"
#include "vouchers/posting/postingsql.h"

namespace vantrel::posting {

void recalculateAll(db::Connection &company, const RecalculationObserver &beforeStep)
{
    detail::Unit unit(company);
    // An invoice line whose challan is gone moves its own stock again.
    clearDanglingDocLinks(company);
    const QStringList &ledger = ledgerSources();
    const QStringList &stock = stockSources();
    RecalculationStep step;
    step.steps = int(ledger.size() + stock.size());
    const auto next = [&](const QString &source, bool ledgerRows) {
        ++step.number;
        step.source = source;
        step.ledger = ledgerRows;
        if (beforeStep)
            beforeStep(step);
    };
    for (const QString &source : ledger) {
        next(source, true);
        postAcTransaction(company, source, QString(), source == ledger.constLast());
    }
    for (const QString &source : stock) {
        next(source, false);
        postStockTransaction(company, source, QString());
    }
    rebuildKeptBalances(company);
    unit.done();
}

} // namespace vantrel::posting
