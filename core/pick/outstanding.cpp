#include "core/pick/outstanding.h"

#include "core/masternames.h"
#include "core/session.h"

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

QString outstandingSql(const Side &s, bool wholeDocument)
{
    const QString amount = u"Trn."_s + s.amount;
    // What is settled against each bill, its line number kept as text and read as the
    // posting's line number, less the settlements of the line being entered. Each bill's
    // settlements are found through the index on the bill's side, and only the ledger's own
    // postings are read: the list costs what the party's rows cost, whatever the size of
    // the books.
    const QString settled = u"(SELECT SUM(COALESCE(a.Amt, 0)) FROM VoucherAdjust a WHERE a."_s + s.vno
        + u" = Trn.VNo AND a."_s + s.source + u" = Trn.Source AND CASE WHEN isdigits(a."_s + s.sno
        + u") = 1 THEN CAST(a."_s + s.sno + u" AS INTEGER) END = Trn.Sno AND NOT (a."_s + s.otherSource
        + u" = ? AND a."_s + s.otherVno + u" = ?"_s + (wholeDocument ? QString() : u" AND a."_s + s.otherSno + u" = ?"_s)
        + u"))"_s;
    const QString date = session().adDates() ? u"Trn.VDate"_s : u"Trn.VMiti"_s;
    const QString ledger = session().LedgerStName ? u"GLShortName"_s : u"GLDesc"_s;
    // A balance counts as settled when it is nothing to the sixth decimal, so that sums
    // of amounts kept in binary do not leave a bill open by a trace. The bills are worked
    // out once (MATERIALIZED): merged into the outer statement, each bill's settlements
    // would be summed twice, for the filter and for the result.
    return u"WITH Bills AS MATERIALIZED (SELECT Trn.Source, Trn.VNo, "_s + date
        + u" AS Shown, "_s + amount + u" AS Amount, "_s + amount + u" - COALESCE("_s + settled
        + u", 0) AS BalAmt, Trn.Sno, Trn.VDate FROM ACTransaction Trn WHERE Trn.GLCode = (SELECT GLCode FROM "_s
        + u"GeneralLedger WHERE "_s + ledger + u" = ? ORDER BY GLCode LIMIT 1)) "_s
        + u"SELECT Source, VNo, Shown, Amount, BalAmt, Sno FROM Bills WHERE ROUND(BalAmt, 6) <> 0 "_s
        + u"ORDER BY CASE WHEN VDate IS NULL THEN 0 ELSE 1 END, VDate, VNo, Sno"_s;
}

} // namespace

PickList outstandingPickList(db::Connection &company, const QString &ledgerName, const QString &side,
                             const VoucherLine &current, int searchKey)
{
    const Side &s = side == u"Dr"_s ? debitSide : creditSide;
    const bool whole = wholeDocument(current);
    QVariantList params { current.source, current.vno };
    if (!whole)
        params << current.sno;
    params << masters::typedName(ledgerName);
    const Query query { outstandingSql(s, whole), params };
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
                               const QString &side, const VoucherLine &current, int searchKey)
{
    return runPickList(ui, outstandingPickList(company, ledgerName, side, current, searchKey));
}

} // namespace vantrel::pick
