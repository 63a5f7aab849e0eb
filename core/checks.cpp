/*
 * Compares what the posted tables hold with what a document is about to take or add, and turns a
 * shortfall into a go-on, ask or stop answer. The stock and credit checks build one SQL sum, leave
 * out the edited document's own rows, and read the company's warning mode only once the figure has
 * failed. The cash check instead takes its mode from the session first and its balance from
 * ledgerTotals. The comparisons all go through one rounded test, so equality passes.
 */
#include "core/checks.h"

#include "core/amount.h"
#include "core/ledgertotals.h"
#include "core/masternames.h"
#include "core/session.h"
#include "platform/db/connection.h"

namespace vantrel {

namespace {

// Sums of a floating column drift in their last bits; a difference is judged on the
// finest number format the settings offer.
bool below(double value, double limit)
{
    // With a value of 0.3 and a limit summed as 0.1 + 0.2, the raw difference is about
    // -0.00000000000000006; it rounds to 0 and does not count as below.
    return roundHalfAwayFromZero(value - limit, 8) < 0;
}

// The clause that leaves the rows of the edited document out of a sum over the posted
// table of alias `t`; nothing when a new document is being entered.
QString leaveOut(const std::optional<EditedDocument> &editing, QVariantList &params)
{
    if (!editing)
        return {};
    // The values are bound by position, so a caller must call this at the point where the clause's
    // two placeholders fall among its own.
    params << editing->source << editing->number;
    // Without COALESCE a row with a NULL Source or VNo could make the condition NULL, and the sum
    // would lose it.
    return QStringLiteral(" AND NOT (COALESCE(t.Source, '') = ? AND COALESCE(t.VNo, '') = ?)");
}

// The company's warning mode in `column` of its settings row; empty when there is none.
QString warningMode(db::Connection &company, const QString &column)
{
    // A column name cannot be bound, so it is written into the statement; callers pass fixed names
    // only.
    const db::Rows rows
        = company.select(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM SystemControl LIMIT 1"));
    return rows.isEmpty() ? QString() : rows.first().text(0).trimmed();
}

// The match is exact and in capitals; an empty mode, as from a missing settings row, goes on.
CheckAnswer byMode(const QString &mode, const QString &stopMessage)
{
    if (mode == QLatin1String("W"))
        return { CheckAnswer::Action::Ask, stopMessage + QStringLiteral(" Do You Want to Continue ?") };
    if (mode == QLatin1String("B"))
        return { CheckAnswer::Action::Stop, stopMessage };
    return {};
}

} // namespace

CheckAnswer CheckStockAvailable(db::Connection &company, const QString &productName, double quantity,
                                const QString &batchNo, const std::optional<EditedDocument> &editing)
{
    if (productName.isEmpty())
        return {};
    QVariantList params { masters::typedName(productName) };
    QString sql = session().ProductStName
        ? QStringLiteral(
            "SELECT COALESCE(SUM(t.InQty), 0) - COALESCE(SUM(t.OutQty), 0) FROM StockTransaction t "
            "JOIN Product p ON p.PCode = t.PCode WHERE p.PShortName = ?")
        : QStringLiteral(
            "SELECT COALESCE(SUM(t.InQty), 0) - COALESCE(SUM(t.OutQty), 0) FROM StockTransaction t "
            "JOIN Product p ON p.PCode = t.PCode WHERE p.PDesc = ?");
    // A batch of blanks alone counts as no batch, which rows may store as empty text or NULL.
    if (batchNo.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND (t.BatchNo = '' OR t.BatchNo IS NULL)");
    } else {
        sql += QStringLiteral(" AND t.BatchNo = ?");
        params << masters::typedName(batchNo);
    }
    sql += leaveOut(editing, params);
    // The sum gives a row even when nothing matches, so an unknown product has stock 0 and any
    // real quantity is short.
    const double stock = company.scalar(sql, params).toDouble();
    if (!below(stock, quantity))
        return {};
    return byMode(warningMode(company, QStringLiteral("StockWarn")),
                  QStringLiteral("Stock Is Not Available."));
}

CheckAnswer CheckCreditLimit(db::Connection &company, const QString &partyName, double amount,
                             double exchangeRate, const QString &module,
                             const std::optional<EditedDocument> &editing)
{
    if (partyName.isEmpty())
        return {};
    QVariantList params;
    const QString balance
        = QStringLiteral("SELECT g.CreditLimite, (SELECT COALESCE(SUM(t.LocalDrAmt), 0) - "
                         "COALESCE(SUM(t.LocalCrAmt), 0) FROM ACTransaction t WHERE t.GLCode = g.GLCode")
        + leaveOut(editing, params);
    // The name is bound last because its placeholder follows those of the subquery.
    params << masters::typedName(partyName);
    const db::Rows rows = company.select(
        balance
            + (session().LedgerStName ? QStringLiteral(") FROM GeneralLedger g WHERE g.GLShortName = ?")
                                      : QStringLiteral(") FROM GeneralLedger g WHERE g.GLDesc = ?"))
            + QStringLiteral(" ORDER BY g.GLCode LIMIT 1"),
        params);
    // Only a NULL limit means no limit; a stored 0 is enforced.
    if (rows.isEmpty() || rows.first().isNull(0))
        return {};
    const bool sales = module == QLatin1String("SB");
    const double owed = sales ? rows.first().number(1) : -rows.first().number(1);
    // For a purchase, a balance of -900 is 900 owed; 50 more at rate 2 makes 1000, which a limit
    // of 1000 still allows.
    const double exposure = owed + amount * (exchangeRate > 0 ? exchangeRate : 1.0);
    if (!below(rows.first().number(0), exposure))
        return {};
    return byMode(warningMode(company, sales ? QStringLiteral("SBCrAmtWarn") : QStringLiteral("PBCrAmtWarn")),
                  QStringLiteral("Credit Balance is Over Than Credit Limit."));
}

CheckAnswer CheckCashBalance(db::Connection &company, const QString &ledgerName, double amount)
{
    const int mode = session().NegativeCashBalance;
    if (mode != 1 && mode != 2)
        return {};
    const std::optional<LedgerTotals> ledger = ledgerTotals(company, ledgerName);
    // A ledger that is not found goes on.
    if (!ledger || !below(ledger->balance, amount))
        return {};
    const QString book = QStringLiteral("Cash/Bank Book ") + ledger->description + QStringLiteral(" (")
        + ledger->shortName + QStringLiteral(")");
    if (mode == 1)
        return { CheckAnswer::Action::Ask,
                 book + QStringLiteral(" is going to Negative Balance, Do you want to be continue?") };
    return { CheckAnswer::Action::Stop, book + QStringLiteral(" be Negative Balance.") };
}

} // namespace vantrel
