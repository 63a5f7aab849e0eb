/*
 * Passes digits, Backspace and a permitted first decimal point unchanged, and answers 0 for every
 * other key.
 */
#include "core/entry/numerickey.h"

namespace vantrel {

int FilterNumericKey(const QString &text, int key, bool allowDecimal)
{
    constexpr int backspace = 8;
    constexpr int point = '.';
    if (key == point && (!allowDecimal || text.contains(QLatin1Char('.'))))
        return 0;
    if ((key >= '0' && key <= '9') || key == point || key == backspace)
        return key;
    return 0;
}

} // namespace vantrel
