#include "core/pick/outstanding.h"

#include "core/catalogue/masternames.h"

using namespace Qt::StringLiterals;

namespace vantrel::pick {

namespace {

// The two sides of a settlement: the posting's amount column, the adjustment columns
// naming the bill, and those naming the line that settles it.
struct Side
{
    QLatin1String amount;
    QLatin1String source, vno, sno;
    QLatin1String otherSource, otherVno, otherSno;
};

const Side debitSide { QLatin1String("LocalDrAmt"), QLatin1String("DrSource"), QLatin1String("DrVNo"),
                       QLatin1String("DrSNo"),      QLatin1String("CrSource"), QLatin1String("CrVNo"),
                       QLatin1String("CrSNo") };
const Side creditSide { QLatin1String("LocalCrAmt"), QLatin1String("CrSource"), QLatin1String("CrVNo"),
                        QLatin1String("CrSNo"),      QLatin1String("DrSource"), QLatin1String("DrVNo"),
                        QLatin1String("DrSNo") };

// A document settling its party total (line "0") settles with the whole document: its
// settlements on any line of it are its own.
bool wholeDocument(const VoucherLine &current)
{
    return current.sno.trimmed() == u"0"_s;
}

QString outstandingSql(const Side &s, bool wholeDocument, bool adDates)
{
    const QString amount = u"Trn."_s + s.amount;
    const QString billSno
        = u"CASE WHEN isdigits(a."_s + s.sno + u") = 1 THEN CAST(a."_s + s.sno + u" AS INTEGER) END"_s;
    // What is settled against each of the ledger's bills, its line number kept as text and
    // read as the posting's line number, less the settlements of the line being entered:
    // summed once for the whole ledger from its index, not bill by bill. The ledger's code
    // is bound, so that the planner knows how many rows it stands for; the list costs what
    // the party's rows cost, whatever the size of the books.
    const QString settled = u"(SELECT a."_s + s.source + u" AS Source, a."_s + s.vno + u" AS VNo, "_s + billSno
        + u" AS Sno, SUM(COALESCE(a.Amt, 0)) AS Amt FROM VoucherAdjust a WHERE a.GLCode = ? AND NOT (a."_s
        + s.otherSource + u" = ? AND a."_s + s.otherVno + u" = ?"_s
        + (wholeDocument ? QString() : u" AND a."_s + s.otherSno + u" = ?"_s) + u") GROUP BY a."_s + s.source
        + u", a."_s + s.vno + u", "_s + billSno + u")"_s;
    const QString date = adDates ? u"Trn.VDate"_s : u"Trn.VMiti"_s;
    const QString balance = amount + u" - COALESCE(s.Amt, 0)"_s;
    // A balance counts as settled when it is nothing to the sixth decimal, so that sums
    // of amounts kept in binary do not leave a bill open by a trace.
    return u"SELECT Trn.Source, Trn.VNo, "_s + date + u", "_s + amount + u", "_s + balance
        + u", Trn.Sno FROM ACTransaction Trn LEFT JOIN "_s + settled
        + u" s ON s.VNo = Trn.VNo AND s.Source = Trn.Source AND s.Sno = Trn.Sno WHERE Trn.GLCode = ? AND ROUND("_s
        + balance + u", 6) <> 0 ORDER BY CASE WHEN Trn.VDate IS NULL THEN 0 ELSE 1 END, Trn.VDate, Trn.VNo, Trn.Sno"_s;
}

} // namespace

PickList outstandingPickList(db::Connection &company, const QString &ledgerName, const QString &side,
                             const VoucherLine &current, const ShownNames &names, const DateSettings &dates,
                             int searchKey)
{
    const Side &s = side == u"Dr"_s ? debitSide : creditSide;
    const bool whole = wholeDocument(current);
    // The ledger's code first: a name that names no ledger lists nothing.
    const QString ledger = names.ledgersByShortName ? u"GLShortName"_s : u"GLDesc"_s;
    const db::Rows code = company.select(
        u"SELECT GLCode FROM GeneralLedger WHERE "_s + ledger + u" = ? ORDER BY GLCode LIMIT 1"_s,
        { masters::typedName(ledgerName) });
    const QVariant glCode = code.isEmpty() ? QVariant() : code.first().value(0);
    QVariantList params { glCode, current.source, current.vno };
    if (!whole)
        params << current.sno;
    params << glCode;
    const Query query { outstandingSql(s, whole, dates.adDates), params };
    PickList list = readPickList(company, query, Single, [](qsizetype) -> QList<Column> {
        return {
            { u"Source"_s, 800 },
            { u"Voucher No"_s, 2000 },
            { u"Voucher Date"_s, 1500, Align::Left, Shown::AsDate },
            { u"Voucher Amount"_s, 1700, Align::Right, Shown::AsFixed, 2 },
            { u"Due Amount"_s, 1700, Align::Right, Shown::AsFixed, 2 },
            { u"Sno"_s, 0 }, // hidden; the adjustment dialog reads it
        };
    });
    list.caption = u"Outstanding Voucher"_s;
    list.emptyMessage = u"Outstanding Voucher Not Exists."_s;
    list.searchKey = searchKey;
    return list;
}

Picked ShowOutstandingVouchers(PickerUi &ui, db::Connection &company, const QString &ledgerName,
                               const QString &side, const VoucherLine &current, const ShownNames &names,
                               const DateSettings &dates, int searchKey)
{
    return runPickList(ui, outstandingPickList(company, ledgerName, side, current, names, dates, searchKey));
}

} // namespace vantrel::pick
