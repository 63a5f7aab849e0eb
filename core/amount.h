#pragma once

#include "platform/db/decimal.h"

#include <QtCore/QString>

namespace vantrel {

// Rounds `value` to `decimals` places, half away from zero, judged on the value's
// 15-significant-digit decimal form: 130.065 (held in binary as 130.06499999...) gives
// 130.07, as a user reading the figure expects. Every amount and quantity that is
// rounded to a format goes through here.
double roundHalfAwayFromZero(double value, int decimals);

// `value` written in a number format of the settings ("0", "0.0" ... "0.00000000"): as
// many decimals as the format has places after its point, rounded as above, without
// grouping and without a minus sign on a zero.
QString formatNumber(double value, const QString &format);

// A number typed into a box or a grid cell: its leading numeric value (a sign, digits, one
// point and digits); a blank, or a text that begins with no figure, reads as 0.
// A figure too large for the exact type throws decimal::FigureTooLarge.
Amount leadingAmount(const QString &text);

// Whether the figure a box holds, read as leadingAmount reads it, is one the columns keep
// (decimal::fitsColumn). Every amount, rate and quantity box refuses one that is not.
bool figureFits(const QString &text);

} // namespace vantrel
