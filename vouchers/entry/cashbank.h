#pragma once

#include "core/pick/picklist.h"
#include "vouchers/entry/voucherentry.h"

// What only the cash/bank voucher has besides its kind: the default book of New, the
// bank-book rule of the cheque boxes, and the ledger lists of its header and lines. Each
// takes `ledgersByShortName`, the company's LedgerStName.
namespace vantrel::vouchers {

inline const QString Receipt = QStringLiteral("Receipt");
inline const QString Payment = QStringLiteral("Payment");

// The company's default cash/bank book (`SystemControl.CbCode`): its name as ledgers are
// typed and its other name; both empty when none is set.
struct LedgerNames
{
    QString name;
    QString otherName;
};
LedgerNames defaultCashBankLedger(db::Connection &company, bool ledgersByShortName);

// The other name of a ledger (its description when ledgers go by short name, else its
// short name); empty when there is no such ledger.
QString otherLedgerName(db::Connection &company, const QString &ledgerName, bool ledgersByShortName);

// The ledger named is a bank book: its cheque boxes take part in entry.
bool isBankBook(db::Connection &company, const QString &ledgerName, bool ledgersByShortName);

// The cash and bank books, listed as ledgers are typed.
pick::Query cashBankLedgerQuery(bool ledgersByShortName);
// Every ledger but the voucher's own book, for the lines.
pick::Query lineLedgerQuery(const QString &cashBankName, bool ledgersByShortName);

} // namespace vantrel::vouchers
