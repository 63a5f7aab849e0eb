/*
 * Judges typed text by the figure parsed from it, so trailing text alone refuses nothing.
 */
#include "core/entry/amount.h"

namespace vantrel {

bool figureFits(const QString &text)
{
    return Amount::typed(text).fitsColumn();
}

} // namespace vantrel
