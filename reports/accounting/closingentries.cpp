#include "reports/accounting/closingentries.h"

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
    if (entries.closingStock)
        posting::postClosingStockTemp(company, entries.asOn, entries.asOnMiti);
    if (entries.netResult)
        posting::postNetResultTemp(company, entries.asOn, entries.asOnMiti);
}

TemporaryClosingEntries::~TemporaryClosingEntries() = default;

void TemporaryClosingEntries::end()
{
    m_transaction.rollback();
}

} // namespace vantrel::reports
