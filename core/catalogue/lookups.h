#pragma once

#include <QtCore/QDate>
#include <QtCore/QString>

namespace vantrel::db {
class Connection;
}

// Names typed into fields turned into what the records they name hold. A name that
// matches no record gives the empty text and no message: the field's validator has
// already spoken. Database failures throw db::Error.
namespace vantrel {

// The column `returnedColumn` of the record of `table` whose short-name column (with
// `byShortName`) or description column equals `name`, as text; the empty text when no
// record matches. When two records match, the one with the lowest code answers. Masters
// typed by one fixed column pass it as the short-name column with `byShortName` on (a
// currency by "CurrShortName"); a code can stand as the column searched too. Blanks after
// the name do not count. The table must be one of the masters named by description or
// short name and the columns its code, description or short name; anything else throws
// db::Error without reaching the database.
QString LookupFieldValue(db::Connection &company, const QString &name, const QString &table,
                         const QString &returnedColumn, const QString &descriptionColumn,
                         const QString &shortNameColumn, bool byShortName);

// The description of the agent of the party ledger `partyName` (its short name with
// `byShortName`, else its description); the empty text when the party does not exist or
// has no agent.
QString GetPartyAgent(db::Connection &company, const QString &partyName, bool byShortName);

// The exchange rate a document dated `asOn` proposes for the currency of short name
// `shortName`: the sales rate of its latest daily rate dated on or before that day (before
// the database server's clock when `asOn` is no date), or the currency's own rate when that
// daily rate has no sales rate; written in `amountFormat` (the company's AmountFormat). The
// empty text for an empty short name, an unknown currency, one without a daily rate up to
// that day, or one without either rate.
QString GetCurrencyRate(db::Connection &company, const QString &shortName, const QString &amountFormat,
                        const QDate &asOn = {});

} // namespace vantrel
