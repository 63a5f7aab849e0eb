#pragma once

#include "platform/db/connection.h"

#include <QtCore/QString>

namespace vantrel {

// Settles the bills of one automatically adjusted ledger first in, first out: each
// debit posting of the ledger in `ACTransaction` is matched against the oldest credit
// postings not yet used up, and every match becomes a row of `VoucherAdjust` (serial 1,
// the ledger, the debit row's and the credit row's source, number and line, the amount
// settled). Postings are taken oldest first by date, time, number and line, then by
// source and amount so that postings alike in all of these always come in one order.
// Amounts are matched as rounded to six decimals. A debit left over once the credits
// are used up, and every later debit, stays unmatched.
//
// It only inserts: the caller deletes the ledger's old `VoucherAdjust` rows first. It
// runs on the caller's connection and inside the caller's transaction (without one it
// makes its own, so that a failure leaves nothing half-written); a failure throws
// db::Error.
void proAdjustVoucher(db::Connection &company, const QString &glCode);

// The same for every ledger of GeneralLedger that `ledgers` selects (a condition on its
// columns, the program's own text, with the table named `Gl`): their postings read in a few
// statements of many ledgers each and their pairs written many to a statement, rather than
// statements for each ledger. The caller deletes their old rows first.
void proAdjustLedgers(db::Connection &company, const QString &ledgers);

} // namespace vantrel
