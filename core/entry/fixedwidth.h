#pragma once

#include <QtCore/QString>

namespace vantrel {

// Fit a text into a fixed-width column of the raw-text bills. Both cut a longer text to
// its first `width` characters; PadLeft keeps the text on the left (spaces after it),
// PadRight on the right (spaces before it).
QString PadLeft(const QString &text, int width);
QString PadRight(const QString &text, int width);

} // namespace vantrel
