#include "reports/accounting/closingentries.h"

#include "inventory/valuation/valuationwriter.h"
#include "vouchers/posting/posting.h"

namespace vantrel::reports {

db::Connection &TemporaryClosingEntries::checked(db::Connection &company)
{
    if (company.inTransaction())
        throw db::Error(db::ErrorKind::Other,
                        QStringLiteral("A statement with closing entries cannot run inside another transaction."));
    return company;
}

TemporaryClosingEntries::TemporaryClosingEntries(db::Connection &company, const ClosingEntries &entries)
    : m_transaction(checked(company))
{
    // A failure here leaves the constructor by an exception: the transaction, already
    // made, rolls back as it goes.
    if (entries.closingStock) {
        // A sale's out rows hold no cost until the valuation writes it, so the stock is
        // valued here first, as the stock valuation as on the same date values it. Its
        // values go with the rollback: the statement leaves the books as it found them,
        // and every report that reads the out rows' cost values them itself, so none
        // depends on the values a statement would have left behind.
        inventory::RevalueStockAsOn(company, entries.asOn, entries.amountFormat);
        posting::postClosingStockTemp(company, entries.asOn, entries.asOnMiti);
    }
    if (entries.netResult)
        posting::postNetResultTemp(company, entries.asOn, entries.asOnMiti);
}

TemporaryClosingEntries::~TemporaryClosingEntries() = default;

void TemporaryClosingEntries::end()
{
    m_transaction.rollback();
}

} // namespace vantrel::reports
