#pragma once

#include <QtCore/QString>

namespace vantrel {

// The key filter of every amount, rate, quantity and number box. `key` is the typed
// character code; the answer is the code that passes, or 0 to drop the key. Digits,
// Backspace (8) and one decimal point pass; a second point, or any point where
// `allowDecimal` is false, is dropped, and so is every other key (the minus sign and
// the comma included).
int FilterNumericKey(const QString &text, int key, bool allowDecimal);

} // namespace vantrel
