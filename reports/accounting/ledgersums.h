#pragma once

#include "reportwindow/pickfilters.h"

#include <QtCore/QDate>
#include <QtCore/QStringList>

namespace vantrel::db {
class Connection;
}

namespace vantrel::reports {

// The sums of each ledger's postings, read from the ledger index alone (no join, no
// sort), exact on both engines; the trial balance and the statements group them further.
// Columns: GLCode, Op, Dr, Cr.
// - As on `asOn` (`periodFrom` invalid): Op is Null, Dr and Cr every posting dated up to
//   the day or undated.
// - For a period: Op the debits less the credits dated before `periodFrom`, Dr and Cr
//   those dated within the period; undated rows count in neither.
// `primaryGroups` (when not empty) keeps the ledgers of account groups of those primary
// groups only, which the index then reads ledger by ledger.
struct LedgerSumsRequest
{
    QDate asOn;
    QDate periodFrom;
    QDate periodTo;
    QStringList primaryGroups;
};
report::SqlFilter ledgerSums(const db::Connection &company, const LedgerSumsRequest &request);

} // namespace vantrel::reports
