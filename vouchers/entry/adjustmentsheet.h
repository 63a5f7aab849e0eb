#pragma once

#include "core/entry/entryroutines.h"
#include "core/session/settings.h"

#include <optional>

// The arithmetic of the bill-by-bill adjustment dialog, without its window: the bills a
// line settles, each with its total and what is still due on it, and the rule of OK.
namespace vantrel::vouchers {

// One row of the dialog.
struct BillRow
{
    QString source;
    QString vno;
    QString date; // "dd/mm/yyyy", AD or Miti as DateMode says; empty when the posting is gone
    std::optional<Amount> total; // the bill's amount on the settled side; none when gone
    Amount due; // total less what other lines have settled of it
    Amount adjust; // what this line settles
    QString refSno;

    Amount balance() const { return due - adjust; }
};

// The bill `source`, `vno`, `refSno` of the request's ledger (named as the settings' names
// say) on its side ("Dr" or "Cr"), as the dialog shows it for the request's line: its date
// (in the settings' calendar) and total from its posting, and its due amount, which leaves
// out what that line itself settled (so that the line may settle the whole open amount
// again). Settlements are told apart by Source, number and line each on its own.
BillRow readBill(db::Connection &company, const AdjustmentRequest &request, const QString &source,
                 const QString &vno, const QString &refSno, const EntrySettings &settings);

// The rows the dialog opens with: the set's settlements of the request's line, in order.
QList<BillRow> billRows(db::Connection &company, const AdjustmentRequest &request,
                        const EntrySettings &settings);

// What a picked bill proposes to settle: what is left of the amount when that is less
// than the bill's due, else the due.
Amount proposedAdjustment(Amount remaining, Amount due);

// The part of `amount` the rows leave unsettled.
Amount remainder(Amount amount, const QList<BillRow> &rows);

// OK: refused ("Total Adjustment amount cannot greater then Voucher amount.") when the
// rows settle more than the amount; otherwise the set's rows of the line are replaced by
// the rows that settle something, numbered by their place among the dialog's rows.
std::optional<QString> acceptAdjustments(const AdjustmentRequest &request, const QList<BillRow> &rows);

} // namespace vantrel::vouchers
