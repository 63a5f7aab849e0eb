#include "vouchers/entry/adjustmentsheet.h"

#include "core/calendar/dates.h"
#include "core/catalogue/masternames.h"
#include "vouchers/entry/voucherentry.h"

using namespace Qt::StringLiterals;

namespace vantrel::vouchers {

namespace {

int sheetLineOf(const QString &text)
{
    return leadingAmount(text).toString(0).toInt();
}

} // namespace

BillRow readBill(db::Connection &company, const AdjustmentRequest &request, const QString &source,
                 const QString &vno, const QString &refSno, const EntrySettings &settings)
{
    const bool debit = request.AmtType == u"Dr";
    BillRow row { source, vno, {}, std::nullopt, {}, {}, refSno };
    const QString column = ledgerNameColumn(settings.names.ledgersByShortName);
    const db::Rows posted = company.select(
        u"SELECT ACTransaction.VDate, ACTransaction.VMiti, "_s + (debit ? u"LocalDrAmt"_s : u"LocalCrAmt"_s)
            + u" FROM ACTransaction JOIN GeneralLedger ON ACTransaction.GLCode = GeneralLedger.GLCode WHERE "_s
            + column + u" = ? AND Source = ? AND VNo = ? AND Sno = ?"_s,
        { masters::typedName(request.GlDesc), source, vno, sheetLineOf(refSno) });
    if (!posted.isEmpty()) {
        // One rule for the date, picked or read back: the calendar of the company's date mode.
        row.date = ShownDate(posted.first().date(0), posted.first().text(1).trimmed(), settings.dates.adDates);
        row.total = posted.first().amount(2);
    }
    // The bill's own side names it; the other side is the settling line, which is this
    // very line only when its Source, number and line all agree. A party total (line 0)
    // settles with the whole document, whose pieces may stand on any of its lines.
    const QString bill = debit ? u"Dr"_s : u"Cr"_s;
    const QString other = debit ? u"Cr"_s : u"Dr"_s;
    const bool whole = sheetLineOf(request.VSno) == 0;
    QVariantList params { source, vno, QString::number(sheetLineOf(refSno)), request.Source, request.Vno };
    if (!whole)
        params << QString::number(sheetLineOf(request.VSno));
    const db::Rows settled = company.select(
        u"SELECT SUM(Amt) FROM VoucherAdjust WHERE "_s + bill + u"Source = ? AND "_s + bill + u"VNo = ? AND "_s
            + bill + u"SNo = ? AND NOT ("_s + other + u"Source = ? AND "_s + other + u"VNo = ?"_s
            + (whole ? QString() : u" AND "_s + other + u"SNo = ?"_s) + u")"_s,
        params);
    const Amount others = settled.isEmpty() ? Amount {} : settled.first().amount(0);
    row.due = row.total.value_or(Amount {}) - others;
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
        row.adjust = a.Amt;
        rows << row;
    }
    return rows;
}

Amount proposedAdjustment(Amount remaining, Amount due)
{
    return remaining < due ? remaining : due;
}

Amount remainder(Amount amount, const QList<BillRow> &rows)
{
    for (const BillRow &row : rows)
        amount -= row.adjust;
    return amount;
}

std::optional<QString> acceptAdjustments(const AdjustmentRequest &request, const QList<BillRow> &rows)
{
    if (remainder(request.Amt, rows) < Amount {})
        return u"Total Adjustment amount cannot greater then Voucher amount."_s;
    AdjustmentSet kept;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const BillRow &row = rows.at(i);
        if (row.source.isEmpty() || row.adjust <= Amount {})
            continue;
        kept << Adjustment { QString::number(i + 1), row.source, row.vno, row.refSno, row.adjust, request.VSno };
    }
    if (request.RsAdj)
        replaceLineAdjustments(*request.RsAdj, request.VSno, kept);
    return std::nullopt;
}

} // namespace vantrel::vouchers
