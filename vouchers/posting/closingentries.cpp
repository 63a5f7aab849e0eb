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

} // namespace

void postClosingStockTemp(db::Connection &company, db::Connection &local, const QDate &asOn)
{
    postClosingStockTemp(company, asOn, DateToMiti(local, asOn));
}

void postClosingStockTemp(db::Connection &company, const QDate &asOn, const QString &miti)
{
    detail::Unit unit(company);
    // Incoming rows add their value, every other row takes its value away.
    const QString value = u" FROM (SELECT ROUND(COALESCE(SUM(CASE WHEN InQty > 0 THEN StockValue "
                          u"ELSE -StockValue END), 0), 8) AS Amt FROM StockTransaction WHERE VDate <= ?) N, "
                          u"(SELECT ClosingPL, ClosingBS FROM SystemControl LIMIT 1) C "
                          u"WHERE N.Amt <> 0 AND COALESCE(C.ClosingPL, '') <> '' AND COALESCE(C.ClosingBS, '') <> ''"_s;
    const QVariantList params { asOn, miti, asOn };
    // The stock closes on the profit and loss side as a credit and stays on the balance
    // sheet as a debit.
    company.execute(temporaryRow(company, u"0000", u"ClosingPL", u"N.Amt") + value, params);
    company.execute(temporaryRow(company, u"0000", u"ClosingBS", u"(0 - N.Amt)") + value, params);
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
