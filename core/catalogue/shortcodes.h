#pragma once

#include <QtCore/QString>

namespace vantrel::db {
class Connection;
}

namespace vantrel {

// The short name a master record gets when the user leaves it empty: the first letter of
// the description followed by a nine-digit serial, one above the highest serial among the
// short names of that letter that are exactly ten characters long (blanks after them not
// counting) and end in nine digits ("North" -> "N000000001"). Other shapes typed by users do not disturb the series. Letters
// of either case form one series, as the text columns compare without case; the letter
// keeps the case of the description. Leading blanks of the description are passed over;
// a blank description gives the empty text. `table` and `column` must be one of the
// masters keyed by short name. Throws db::Error when the table cannot be read or the
// letter's nine-digit series is used up.
QString GenerateShortCode(db::Connection &company, const QString &table, const QString &column,
                          const QString &description);

// The next whole number of a numeric key column: its maximum plus 1, 1 for an empty table.
// Throws db::Error when the table cannot be read.
qint64 GetNextSerial(db::Connection &company, const QString &table, const QString &column);

} // namespace vantrel
