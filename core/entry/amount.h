#pragma once

#include "platform/db/decimal.h"

#include <QtCore/QString>

namespace vantrel {

// A number typed into a box or a grid cell: Amount::typed, the one reading of a typed
// figure (its leading figure; a blank, or a text that begins with no figure, reads as 0).
inline Amount leadingAmount(const QString &text)
{
    return Amount::typed(text);
}

// Whether the figure a box holds, as Amount::typed reads it, is one the columns keep
// (decimal::fitsColumn). Every amount, rate and quantity box refuses one that is not.
bool figureFits(const QString &text);

} // namespace vantrel
