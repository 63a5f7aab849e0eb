/*
 * Answers single-value questions about master records in the company's database: a column of a
 * named record, a party's agent, a currency's rate. Each query is cut to one row, and no match
 * gives an empty text. Names to search for are bound as parameters, while the general lookup takes
 * its table and column names from the master descriptions.
 */
#include "core/catalogue/lookups.h"

#include "core/entry/amount.h"
#include "core/catalogue/masternames.h"
#include "platform/db/connection.h"

#include <QtCore/QDateTime>

namespace vantrel {

namespace {

[[noreturn]] void notListed(const QString &table, const QString &column)
{
    throw db::Error(db::ErrorKind::Other,
                    QStringLiteral("%1.%2 is not a column a name can be looked up in.").arg(table, column));
}

} // namespace

QString LookupFieldValue(db::Connection &company, const QString &name, const QString &table,
                         const QString &returnedColumn, const QString &descriptionColumn,
                         const QString &shortNameColumn, bool byShortName)
{
    const masters::Columns *master = masters::find(table);
    if (!master)
        notListed(table, returnedColumn);
    const QLatin1String returned = masters::column(*master, returnedColumn);
    if (returned.isEmpty())
        notListed(table, returnedColumn);
    const QString &keyText = byShortName ? shortNameColumn : descriptionColumn;
    const QLatin1String key = masters::column(*master, keyText);
    if (key.isEmpty())
        notListed(table, keyText);

    // Where records share a name, ordering by the code makes the lowest one answer every time.
    const db::Rows rows
        = company.select(QStringLiteral("SELECT ") + returned + QStringLiteral(" FROM ") + master->table
                             + QStringLiteral(" WHERE ") + key + QStringLiteral(" = ? ORDER BY ")
                             + master->code + QStringLiteral(" LIMIT 1"),
                         { masters::typedName(name) });
    return rows.isEmpty() ? QString() : rows.first().text(0);
}

QString GetPartyAgent(db::Connection &company, const QString &partyName, bool byShortName)
{
    // The inner join drops ledgers without a matching agent, so among ledgers of the same name the
    // lowest-coded one that has an agent answers.
    const QString sql = byShortName
        ? QStringLiteral("SELECT a.AgentDesc FROM GeneralLedger g JOIN Agent a ON a.AgentCode = g.AgentCode "
                         "WHERE g.GLShortName = ? ORDER BY g.GLCode LIMIT 1")
        : QStringLiteral("SELECT a.AgentDesc FROM GeneralLedger g JOIN Agent a ON a.AgentCode = g.AgentCode "
                         "WHERE g.GLDesc = ? ORDER BY g.GLCode LIMIT 1");
    const db::Rows rows = company.select(sql, { masters::typedName(partyName) });
    return rows.isEmpty() ? QString() : rows.first().text(0);
}

QString GetCurrencyRate(db::Connection &company, const QString &shortName, const QString &amountFormat,
                        const QDate &asOn)
{
    if (shortName.isEmpty())
        return {};
    // A rate dated on the day counts whatever hour its date carries: the rates are those
    // dated before the next day begins.
    const bool onServerDay = !asOn.isValid();
    // The server's time goes in as SQL text and takes no parameter, so the list below gains a
    // second value only for a given day.
    const QString upTo = onServerDay ? QStringLiteral("<= ") + company.serverNow() : QStringLiteral("< ?");
    QVariantList params { masters::typedName(shortName) };
    // For 5 March the limit is midnight at the start of 6 March: a rate of 5 March 18:30 counts,
    // one of 6 March 00:00 does not.
    if (!onServerDay)
        params << QDateTime(asOn.addDays(1), QTime(0, 0));
    // The newest dated row decides: if its FCSalesRate is null, the currency's CurrRate is used,
    // not an older row. Without a row in range there is no rate, even where CurrRate is filled.
    const db::Rows rows
        = company.select(QStringLiteral("SELECT COALESCE(r.FCSalesRate, c.CurrRate) FROM Currency c "
                                        "JOIN CurrencyRate r ON r.CurrCode = c.CurrCode "
                                        "WHERE c.CurrShortName = ? AND r.FxDate ")
                             + upTo + QStringLiteral(" ORDER BY r.FxDate DESC LIMIT 1"),
                         params);
    if (rows.isEmpty() || rows.first().isNull(0))
        return {};
    return rows.first().amount(0).format(amountFormat);
}

} // namespace vantrel
