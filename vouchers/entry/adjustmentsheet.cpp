/*
 * Turns the stored settlements of one voucher line into dialog rows and puts the edited rows back.
 * billRows picks the line's settlements and has readBill look up the date, total and due of each;
 * acceptAdjustments checks the sum through remainder before it stores. The set is reached through
 * the request's RsAdj pointer, so accepting changes the caller's set although the request is
 * const.
 */
#include "vouchers/entry/adjustmentsheet.h"

#include "core/calendar/dates.h"
#include "core/catalogue/masternames.h"
#include "vouchers/entry/voucherentry.h"

using namespace Qt::StringLiterals;

namespace vantrel::vouchers {

namespace {

// Lines are compared as numbers, not by spelling. toInt gives 0 for text it cannot read, and
// readBill takes 0 as a party total.
int sheetLineOf(const QString &text)
{
    return leadingAmount(text).toString(0).toInt();
}

} // namespace

BillRow readBill(db::Connection &company, const AdjustmentRequest &request, const QString &source,
                 const QString &vno, const QString &refSno, const EntrySettings &settings)
{
    BillRow row { source, vno, {}, std::nullopt, {}, {}, refSno };
    // A column name cannot be a bound parameter, so it is joined into the text, while the typed
    // ledger name is bound. With no match the code passed on is empty.
    const db::Rows ledger = company.select(u"SELECT GLCode FROM GeneralLedger WHERE "_s
                                               + ledgerNameColumn(settings.names.ledgersByShortName) + u" = ?"_s,
                                           { masters::typedName(request.GlDesc) });
    // A party total (line 0) settles with the whole document, whose pieces may stand on
    // any of its lines; any other line settles for itself alone.
    const int line = sheetLineOf(request.VSno);
    // Any AmtType other than exactly "Dr" counts as "Cr".
    const BillDue bill = readBillDue(company, ledger.isEmpty() ? QString() : ledger.first().text(0),
                                     request.AmtType == u"Dr" ? u"Dr"_s : u"Cr"_s, source, vno, refSno,
                                     request.Source, request.Vno, line == 0 ? QString() : QString::number(line));
    // One rule for the date, picked or read back: the calendar of the company's date mode.
    if (bill.total)
        row.date = ShownDate(bill.date, bill.miti, settings.dates.adDates);
    row.total = bill.total;
    row.due = bill.due;
    return row;
}

QList<BillRow> billRows(db::Connection &company, const AdjustmentRequest &request,
                        const EntrySettings &settings)
{
    QList<BillRow> rows;
    if (!request.RsAdj)
        return rows;
    const int line = sheetLineOf(request.VSno);
    for (const Adjustment &a : std::as_const(*request.RsAdj)) {
        if (sheetLineOf(a.VSno) != line)
            continue;
        BillRow row = readBill(company, request, a.Source, a.Vno, a.RefSno, settings);
        // readBill leaves adjust at its initial value, so the stored amount is filled in here.
        row.adjust = a.Amt;
        rows << row;
    }
    return rows;
}

Amount proposedAdjustment(Amount remaining, Amount due)
{
    // With 300 remaining and 500 due it proposes 300; with 800 remaining, 500.
    return remaining < due ? remaining : due;
}

Amount remainder(Amount amount, const QList<BillRow> &rows)
{
    // For 1000 with rows of 600 and 250 this leaves 150; with 600 and 500 it leaves -100, which
    // acceptAdjustments refuses.
    for (const BillRow &row : rows)
        amount -= row.adjust;
    return amount;
}

std::optional<QString> acceptAdjustments(const AdjustmentRequest &request, const QList<BillRow> &rows)
{
    // Checked before the set is touched, so a refusal leaves it as it was. Settling the amount
    // exactly leaves zero and passes.
    if (remainder(request.Amt, rows) < Amount {})
        return u"Total Adjustment amount cannot greater then Voucher amount."_s;
    AdjustmentSet kept;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const BillRow &row = rows.at(i);
        if (row.source.isEmpty() || row.adjust <= Amount {})
            continue;
        // Numbers follow the place in the dialog, so a skipped row leaves a gap: if the second of
        // three is skipped, the others keep 1 and 3.
        kept << Adjustment { QString::number(i + 1), row.source, row.vno, row.refSno, row.adjust, request.VSno };
    }
    // Also called when nothing was kept, so that clearing the rows clears the line's earlier
    // settlements.
    if (request.RsAdj)
        replaceLineAdjustments(*request.RsAdj, request.VSno, kept);
    return std::nullopt;
}

} // namespace vantrel::vouchers
