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

QString outstandingSql(const Side &s)
{
    const QString amount = u"Trn."_s + s.amount;
    // The line number of a settlement is kept as text; it names the posting whose line
    // number it reads as. Only the ledger's own settlements and postings are read, so the
    // list costs what the party's rows cost, whatever the size of the books.
    const QString settled = u"SELECT "_s + s.source + u" AS Source, "_s + s.vno
        + u" AS VNo, CASE WHEN isdigits("_s + s.sno + u") = 1 THEN CAST("_s + s.sno
        + u" AS INTEGER) END AS Sno, COALESCE(Amt, 0) AS Amt "_s
        + u"FROM VoucherAdjust WHERE GLCode = (SELECT GLCode FROM Led) AND NOT ("_s + s.otherSource
        + u" = ? AND "_s + s.otherVno + u" = ? AND "_s + s.otherSno + u" = ?)"_s;
    const QString date = session().adDates() ? u"Trn.VDate"_s : u"Trn.VMiti"_s;
    const QString ledger = session().LedgerStName ? u"GLShortName"_s : u"GLDesc"_s;
    // A balance counts as settled when it is nothing to the sixth decimal, so that sums
    // of amounts kept in binary do not leave a bill open by a trace.
    return u"WITH Led AS (SELECT GLCode FROM GeneralLedger WHERE "_s + ledger
        + u" = ? ORDER BY GLCode LIMIT 1) "_s
        + u"SELECT Trn.Source, Trn.VNo, "_s + date + u", "_s + amount + u", "_s + amount
        + u" - COALESCE(Adj.Amt, 0) AS BalAmt, Trn.Sno FROM ACTransaction Trn LEFT OUTER JOIN (SELECT Source, VNo, "_s
        + u"Sno, SUM(Amt) AS Amt FROM ("_s + settled + u") Settled GROUP BY Source, VNo, Sno) Adj "_s
        + u"ON Trn.Source = Adj.Source AND Trn.VNo = Adj.VNo AND Trn.Sno = Adj.Sno "_s
        + u"WHERE Trn.GLCode = (SELECT GLCode FROM Led) AND ROUND("_s + amount
        + u" - COALESCE(Adj.Amt, 0), 6) <> 0 "_s
        + u"ORDER BY CASE WHEN Trn.VDate IS NULL THEN 0 ELSE 1 END, Trn.VDate, Trn.VNo, Trn.Sno"_s;
}

} // namespace

PickList outstandingPickList(db::Connection &company, const QString &ledgerName, const QString &side,
                             const VoucherLine &current, int searchKey)
{
    const Side &s = side == u"Dr"_s ? debitSide : creditSide;
    const Query query { outstandingSql(s),
                        { masters::typedName(ledgerName), current.source, current.vno, current.sno } };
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
