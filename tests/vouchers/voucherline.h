#pragma once

#include "vouchers/entry/voucherentry.h"

namespace vantrel::test {

// A line of a voucher as the grid holds it: its row, its ledger and its two amounts (a
// journal's debit and credit, a cash/bank voucher's receipt and payment).
inline vouchers::VoucherLine voucherLine(int sno, const QString &ledger, int first, int second)
{
    vouchers::VoucherLine l;
    l.sno = sno;
    l.ledger = ledger;
    l.firstAmount = Amount::fromInt(first);
    l.secondAmount = Amount::fromInt(second);
    return l;
}

} // namespace vantrel::test
