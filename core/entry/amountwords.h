#pragma once

#include "platform/db/decimal.h"

#include <QtCore/QString>

namespace vantrel {

// The word of a number given as text (read by its numeric value) with one leading space:
// " One" to " Twenty" and the whole tens " Thirty" to " Ninety"; the empty text for any
// other value.
QString NumberWord(const QString &number);

// An amount in words as printed bills state it, grouped in Crore, Lakh, Thousand and
// Hundred, the fraction in Paisa (its first two digits; the rest is dropped), ending in
// " only": 123456789.5 gives "Twelve Crore Thirty-Four Lakh Fifty-Six Thousand Seven
// Hundred Eighty-Nine and Fifty Paisa only". Above the crores the pairs of digits go on as
// Arab and Kharab (4450971020 is "Four Arab Forty-Five Crore Nine Lakh Seventy-One
// Thousand Twenty only"); a negative amount is led by "Minus". An amount of no rupee and
// no paisa (0 among them) gives the empty text.
QString AmountInWords(Amount amount);

} // namespace vantrel
