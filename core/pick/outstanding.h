#pragma once

#include "core/pick/picklist.h"
#include "core/session/settings.h"

// The open bills of a ledger, for bill-by-bill adjustment: the ledger's postings on one
// side, each with what is still due after the adjustments recorded against it, leaving
// out those made by the voucher line being entered or edited.
namespace vantrel::pick {

// The voucher line being entered: its Source, number and line number as `VoucherAdjust`
// records them on the other side. Each is compared on its own, so that "CB", "1", "12"
// and "CB", "11", "2" are two lines. Line "0" is a document's party total, whose
// settlements may stand on any of its lines (a note's are split over its party rows).
struct VoucherLine
{
    QString source;
    QString vno;
    QString sno;
};

// `ledgerName` is the short name or the description as `names` say. `side` "Dr" lists the
// debit postings; any other text the credit postings. Dates are shown as `dates` say; the
// list stays in date, number and line order.
PickList outstandingPickList(db::Connection &company, const QString &ledgerName, const QString &side,
                             const VoucherLine &current, const ShownNames &names, const DateSettings &dates,
                             int searchKey = 0);

// Shows the open bills. The picked row's fields are the Source (F0), number, date,
// amount, amount due and line number (F5); the picker's text is the Source.
Picked ShowOutstandingVouchers(PickerUi &ui, db::Connection &company, const QString &ledgerName,
                               const QString &side, const VoucherLine &current, const ShownNames &names,
                               const DateSettings &dates, int searchKey = 0);

} // namespace vantrel::pick
