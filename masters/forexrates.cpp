/*
 * Lists currencies, reads their daily exchange rates and replaces the rates of one day. A day is
 * found by its date or by its miti, as byMiti says, but its stamp is keyed by the date either way.
 * rateOfDay returns the rates with that stamp, and the caller passes them back to replaceDayRate,
 * which refuses the save if the stamp has moved on. zeroRateRefusal is a separate check that
 * replaceDayRate does not make itself.
 */
#include "masters/forexrates.h"

#include "core/entry/recordstamps.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"

namespace vantrel::masters {

namespace {

// A NULL column stays an empty optional, so a rate never entered is told apart from a rate of
// zero.
std::optional<Amount> rateOf(const db::Rows::Row &row, const QString &column)
{
    if (row.isNull(column))
        return std::nullopt;
    return row.amount(column);
}

// Columns are read by name, so a select feeding this must carry all five, in whatever order. The
// stamp is left for rateOfDay to fill.
DayRate dayRate(const db::Rows::Row &row)
{
    return { row.date(u"FxDate"), row.text(u"FxMiti"), rateOf(row, QStringLiteral("LocalRate")),
             rateOf(row, QStringLiteral("FCSalesRate")), rateOf(row, QStringLiteral("FCBuyRate")) };
}

// A currency's rates of one day as their stamp names them. No save deletes a day's rates,
// only replaces them: the stamp alone tells whether they changed.
stamps::StoredRecord stampedDay(const QString &code, const QDate &day)
{
    // The key is the currency code, a space and the day as yyyy-MM-dd. Reading and saving must
    // build it alike, or a stamp would never match.
    return { QStringLiteral("CurrencyRate"), QString(), QVariant(code + u' ' + day.toString(Qt::ISODate)) };
}

} // namespace

QList<CurrencyEntry> currencyList(db::Connection &company)
{
    QList<CurrencyEntry> list;
    const db::Rows rows = company.select(
        QStringLiteral("SELECT DISTINCT CurrShortName, CurrDesc, CurrCode FROM Currency ORDER BY CurrShortName"));
    // The select puts the short name first for its ordering, while CurrencyEntry starts with the
    // code; hence the positions 2, 0, 1.
    for (qsizetype i = 0; i < rows.size(); ++i)
        list << CurrencyEntry { rows[i].text(2), rows[i].text(0), rows[i].text(1) };
    return list;
}

std::optional<CurrencyEntry> currencyByShortName(db::Connection &company, const QString &shortName)
{
    const db::Rows rows = company.select(
        QStringLiteral("SELECT CurrCode, CurrShortName, CurrDesc FROM Currency WHERE CurrShortName = ?"),
        { shortName });
    if (rows.isEmpty())
        return std::nullopt;
    return CurrencyEntry { rows.first().text(0), rows.first().text(1), rows.first().text(2) };
}

QList<DayRate> ratesOfCurrency(db::Connection &company, const QString &shortName)
{
    QList<DayRate> rates;
    // Rates are stored under the currency code, so the join leads from the short name to them. The
    // rows come oldest first and without stamps.
    const db::Rows rows = company.select(
        QStringLiteral("SELECT r.FxDate, r.FxMiti, r.LocalRate, r.FCSalesRate, r.FCBuyRate FROM CurrencyRate r "
                       "JOIN Currency c ON c.CurrCode = r.CurrCode WHERE c.CurrShortName = ? ORDER BY r.FxDate"),
        { shortName });
    for (qsizetype i = 0; i < rows.size(); ++i)
        rates << dayRate(rows[i]);
    return rates;
}

std::optional<DayRate> rateOfDay(db::Connection &company, const QString &code, const QDate &day,
                                 const QString &miti, bool byMiti)
{
    const QString select
        = QStringLiteral("SELECT FxDate, FxMiti, LocalRate, FCSalesRate, FCBuyRate FROM CurrencyRate WHERE ");
    // Only one of day and miti is used for the search; the other is ignored.
    const db::Rows rows = byMiti
        ? company.select(select + QStringLiteral("FxMiti = ? AND CurrCode = ?"), { miti, code })
        : company.select(select + QStringLiteral("FxDate = ? AND CurrCode = ?"), { day, code });
    if (rows.isEmpty())
        return std::nullopt;
    // The rates are read again after the stamp of their day, so that a save on another desk
    // between the reads is taken for a change at this desk's save, never for what it loaded.
    const QDate found = rows.first().date(u"FxDate");
    // The date comes from the row found, since a search by miti may not know it and the stamp is
    // keyed by it.
    const QString stamp = stamps::readStamp(company, stampedDay(code, found));
    const db::Rows again
        = company.select(select + QStringLiteral("FxDate = ? AND CurrCode = ?"), { found, code });
    // The day can lose its row between the two reads; it then counts as having no rates.
    if (again.isEmpty())
        return std::nullopt;
    DayRate rate = dayRate(again.first());
    rate.stamp = stamp;
    return rate;
}

QDate proposedRateDay(db::Connection &company, const QString &code, const QDate &today)
{
    // MAX over no rows still returns one row, holding NULL, so the null test is what detects a
    // currency without rates. Otherwise the day after the latest is proposed, even when that lies
    // beyond today.
    const db::Rows rows
        = company.select(QStringLiteral("SELECT MAX(FxDate) FROM CurrencyRate WHERE CurrCode = ?"), { code });
    if (rows.isEmpty() || rows.first().isNull(0))
        return today;
    return rows.first().date(0).addDays(1);
}

// The first zero in the order local, sales, buy decides the message; an empty text means that none
// is zero.
QString zeroRateRefusal(const Amount &local, const Amount &sales, const Amount &buy)
{
    if (local.isZero())
        return QStringLiteral("Local Rate Cannot be Zero.");
    if (sales.isZero())
        return QStringLiteral("Foreign Sales Rate Cannot be Zero.");
    if (buy.isZero())
        return QStringLiteral("Foreign Buy Rate Cannot be Zero.");
    return {};
}

// The day is needed even when byMiti is set, because the inserted row and the stamp both take it.
SaveOutcome replaceDayRate(db::Connection &company, const QString &code, const QDate &day,
                           const QString &miti, bool byMiti, const Amount &local, const Amount &sales,
                           const Amount &buy, const std::optional<DayRate> &loaded)
{
    try {
        db::Transaction transaction(company, db::Transaction::Write);
        const stamps::StoredRecord record = stampedDay(code, day);
        // The loaded stamp speaks only for the day it was read from. If the form loaded one day
        // and saves another, there is nothing to compare and the check is passed over.
        const bool sameDay = loaded && (byMiti ? loaded->miti == miti : loaded->day == day);
        if (sameDay) {
            const QString what
                = QStringLiteral("The forex rate of ") + (byMiti ? miti : day.toString(u"dd/MM/yyyy"));
            if (const auto stale
                = stamps::staleRefusal(company, record, loaded->stamp, RecordMode::Edit, what))
                return SaveOutcome::refused(*stale);
        }
        // The old row is removed by the same key the caller searched with. The delete and the
        // insert share one transaction, so a failed insert does not commit the loss of the old
        // rates.
        if (byMiti)
            company.execute(QStringLiteral("DELETE FROM CurrencyRate WHERE FxMiti = ? AND CurrCode = ?"),
                            { miti, code });
        else
            company.execute(QStringLiteral("DELETE FROM CurrencyRate WHERE FxDate = ? AND CurrCode = ?"),
                            { day, code });
        company.execute(QStringLiteral("INSERT INTO CurrencyRate (CurrCode, FxDate, FxMiti, LocalRate, FCSalesRate, "
                                       "FCBuyRate) VALUES (?, ?, ?, ?, ?, ?)"),
                        { code, day, miti.isNull() ? QStringLiteral("") : miti, local.toVariant(), sales.toVariant(),
                          buy.toVariant() });
        // A day saved for the first time is stamped too, so later saves have something to compare
        // with.
        stamps::restamp(company, record, RecordMode::Edit);
        transaction.commit();
        return {};
    } catch (const db::Error &error) {
        // A broken database constraint is answered as a refusal in the form's words; other errors
        // are reported as failures with the server's text.
        if (error.isIntegrityViolation())
            return SaveOutcome::refused(QStringLiteral("Currency Already In Used."));
        return SaveOutcome::failed(error.serverText());
    }
}

} // namespace vantrel::masters
