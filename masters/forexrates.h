#pragma once

#include "core/entry/saveoutcome.h"
#include "platform/db/decimal.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>
#include <optional>

namespace vantrel::db {
class Connection;
}

// The daily exchange rates of the currencies: one row of CurrencyRate per currency and
// day, kept by replacing the day's row as one unit of work.
namespace vantrel::masters {

struct CurrencyEntry
{
    QString code;
    QString shortName;
    QString description;
};

// The currencies by short name, as the rate list shows them.
QList<CurrencyEntry> currencyList(db::Connection &company);
// The currency of a short name; nothing when none has it.
std::optional<CurrencyEntry> currencyByShortName(db::Connection &company, const QString &shortName);

struct DayRate
{
    QDate day;
    QString miti;
    std::optional<Amount> local;
    std::optional<Amount> sales;
    std::optional<Amount> buy;
    QString stamp {}; // read with the day by rateOfDay (core/entry/recordstamps.h)
};

// The rates of the currency of `shortName`, in date order.
QList<DayRate> ratesOfCurrency(db::Connection &company, const QString &shortName);

// The row of one day of a currency: found by its Miti text when `byMiti`, else by its
// AD day; with the stamp it carries, read before the row as given back.
std::optional<DayRate> rateOfDay(db::Connection &company, const QString &code, const QDate &day,
                                 const QString &miti, bool byMiti);

// The day a new row of the currency proposes: the day after its latest rate, or `today`
// when it has none.
QDate proposedRateDay(db::Connection &company, const QString &code, const QDate &today);

// The refusal of three rates, checked in the order local, sales, buy: a rate that is 0
// (an empty box counts as 0) stops the save with its message. Empty when all are given.
QString zeroRateRefusal(const Amount &local, const Amount &sales, const Amount &buy);

// Replaces the day's row of the currency in one transaction: the old row (found by Miti
// when `byMiti`, else by the AD day) is deleted and the new one inserted. Any failure
// leaves the old row as it was: a currency another desk removed is refused ("Currency Already
// In Used."), any other failure is given with the server's text. `loaded` is the row the
// entry was opened on (none for a new day): when it is the day written and another desk
// replaced that day's rates since, nothing is written and the refusal says so.
SaveOutcome replaceDayRate(db::Connection &company, const QString &code, const QDate &day,
                           const QString &miti, bool byMiti, const Amount &local, const Amount &sales,
                           const Amount &buy, const std::optional<DayRate> &loaded = std::nullopt);

} // namespace vantrel::masters
