#include "core/calendar/dates.h"
#include "vouchers/posting/posting.h"
#include "vouchers/posting/postingsql.h"

using namespace Qt::StringLiterals;

namespace vantrel::posting {

namespace {

// A temporary journal row on the ledger `ledger` of the settings' row `C`, its amount the
// value `amount` of the row `N`: a credit when it is above 0, else a debit. The currency
// and local amounts are the same.
QString temporaryRow(db::Connection &company, QStringView vno, QStringView ledger, QStringView amount)
{
    const QString credit = u"CASE WHEN "_s + amount + u" > 0 THEN "_s + amount + u" ELSE 0 END"_s;
    const QString debit = u"CASE WHEN "_s + amount + u" < 0 THEN 0 - "_s + amount + u" ELSE 0 END"_s;
    return u"INSERT INTO ACTransaction (Source, VNo, Sno, VDate, VTime, VMiti, GLCode, CurrCrAmt, LocalCrAmt, "
           u"CurrDrAmt, LocalDrAmt) SELECT 'JV', '"_s
        + vno + u"', 1, ?, "_s + company.serverNow() + u", ?, C."_s + ledger + u", "_s + credit + u", "_s
        + credit + u", "_s + debit + u", "_s + debit;
}

// The two temporary rows of the amount `amount` (a query of one row, its column Amt, whose
// one "?" is the date) on two ledgers of the settings: a credit on `credited` and a debit
// on `debited` when it is above 0, the sides changed when it is below; nothing when it is
// 0 or either ledger is not set.
void postPair(db::Connection &company, const QString &amount, QStringView credited, QStringView debited,
              const QDate &asOn, const QString &miti)
{
    const QString from = u" FROM ("_s + amount + u") N, (SELECT "_s + credited + u", "_s + debited
        + u" FROM SystemControl LIMIT 1) C WHERE N.Amt <> 0 AND COALESCE(C."_s + credited
        + u", '') <> '' AND COALESCE(C."_s + debited + u", '') <> ''"_s;
    const QVariantList params { asOn, miti, asOn };
    company.execute(temporaryRow(company, u"0000", credited, u"N.Amt") + from, params);
    company.execute(temporaryRow(company, u"0000", debited, u"(0 - N.Amt)") + from, params);
}

} // namespace

QString stockRowValue(QStringView row, QStringView product)
{
    const QString r = row.toString();
    const QString p = product.toString();
    // The method compares without regard to case, as the column does on both engines.
    return u"CASE WHEN %2.ValuationMethod = 'R' AND %2.BuyRate > 0 AND (%1.InQty <> 0 OR %1.OutQty <> 0) "
           u"THEN ROUND(%2.BuyRate * CASE WHEN %1.OutQty <> 0 THEN %1.OutQty ELSE %1.InQty END, 8) "
           u"ELSE %1.StockValue END"_s.arg(r, p);
}

QString signedForStock(QStringView row, const QString &value)
{
    return u"CASE WHEN %1.InQty > 0 THEN %2 ELSE -(%2) END"_s.arg(row.toString(), value);
}

QString signedStockRowValue(QStringView row, QStringView product)
{
    return signedForStock(row, stockRowValue(row, product));
}

void postClosingStockTemp(db::Connection &company, db::Connection &local, const QDate &asOn)
{
    postClosingStockTemp(company, asOn, DateToMiti(local, asOn));
}

void postClosingStockTemp(db::Connection &company, const QDate &asOn, const QString &miti)
{
    detail::Unit unit(company);
    // What the closing-stock ledger holds before the year is closed is the stock the books
    // opened with (the stock openings post their value there): it is charged to the
    // opening stock ledger, so that the closing stock alone stays on the balance sheet and
    // the goods sold out of the opening stock are costed. The temporary rows themselves
    // never count in it.
    postPair(company,
             u"SELECT ROUND(COALESCE(SUM(Trn.LocalDrAmt), 0) - COALESCE(SUM(Trn.LocalCrAmt), 0), 8) AS Amt "
             u"FROM ACTransaction Trn, (SELECT ClosingBS FROM SystemControl LIMIT 1) B "
             u"WHERE Trn.GLCode = B.ClosingBS AND (Trn.VDate IS NULL OR Trn.VDate <= ?) "
             u"AND NOT (Trn.Source = 'JV' AND COALESCE(Trn.VNo, '') = '0000')"_s,
             u"ClosingBS", u"OpeningPL", asOn, miti);
    // The stock closes on the profit and loss side as a credit and stays on the balance
    // sheet as a debit. Incoming rows add their value, every other row takes its value away.
    postPair(company,
             u"SELECT ROUND(COALESCE(SUM("_s + signedStockRowValue(u"T", u"P")
                 + u"), 0), 8) AS Amt FROM StockTransaction T LEFT JOIN Product P ON P.PCode = T.PCode "
                   u"WHERE T.VDate <= ?"_s,
             u"ClosingPL", u"ClosingBS", asOn, miti);
    unit.done();
}

void postNetResultTemp(db::Connection &company, db::Connection &local, const QDate &asOn)
{
    postNetResultTemp(company, asOn, DateToMiti(local, asOn));
}

void postNetResultTemp(db::Connection &company, const QDate &asOn, const QString &miti)
{
    detail::Unit unit(company);
    // Income (its credits less its debits) less expenditure (its debits less its credits):
    // the credits less the debits of both, undated rows counted.
    company.execute(temporaryRow(company, u"XX0000XX", u"PLCode", u"N.Amt")
                        + u" FROM (SELECT ROUND(COALESCE(SUM(Trn.LocalCrAmt), 0) - COALESCE(SUM(Trn.LocalDrAmt), 0), "
                          u"8) AS Amt FROM ACTransaction Trn JOIN GeneralLedger Gl ON Gl.GLCode = Trn.GLCode "
                          u"JOIN AccountGroup Grp ON Grp.GrpCode = Gl.GrpCode "
                          u"WHERE (Trn.VDate IS NULL OR Trn.VDate <= ?) "
                          u"AND Grp.PrimaryGrp IN ('Income','Expenditure')) N, "
                          u"(SELECT PLCode FROM SystemControl LIMIT 1) C "
                          u"WHERE N.Amt <> 0 AND COALESCE(C.PLCode, '') <> ''"_s,
                    { asOn, miti, asOn });
    unit.done();
}

} // namespace vantrel::posting
