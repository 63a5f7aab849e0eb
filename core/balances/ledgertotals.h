#pragma once

#include "platform/db/decimal.h"

#include <QtCore/QString>
#include <optional>

namespace vantrel::db {
class Connection;
}

namespace vantrel {

// A general ledger and the sum of all its postings, of every date and document.
struct LedgerTotals
{
    QString description;
    QString shortName;
    bool posted = false; // whether it has any posting
    AmountTotal balance; // local debits less local credits, exact over any number of postings
};

// The ledger named `name`, by short name or description (LedgerStName); nothing when no
// ledger has that name. Throws db::Error when the tables cannot be read.
std::optional<LedgerTotals> ledgerTotals(db::Connection &company, const QString &name, bool byShortName);

} // namespace vantrel
