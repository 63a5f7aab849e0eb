#pragma once

#include <QtCore/QString>

namespace vantrel {

// A text cut to at most `length` UTF-16 units (the length a box or a column counts) between
// the characters a reader sees: a flag, a family emoji, a Devanagari conjunct ("क्ष") or a
// letter with its vowel sign ("ने") or accent is kept whole or left out whole, never split.
QString cutToLength(const QString &text, qsizetype length);
// Where such a cut of `text` may fall at or before `position`: the last boundary between
// the characters a reader sees that is not past it (0 at most at the start).
qsizetype wholeCharactersEnd(const QString &text, qsizetype position);
// The end of the character a reader sees that begins at `position` of `text` (its size at most).
qsizetype nextCharacterEnd(const QString &text, qsizetype position);

// Fit a text into a fixed-width column of the raw-text bills. Both cut a longer text to
// its first `width` characters (cutToLength, spaces making up for a character left out
// whole); PadLeft keeps the text on the left (spaces after it), PadRight on the right
// (spaces before it).
QString PadLeft(const QString &text, int width);
QString PadRight(const QString &text, int width);

} // namespace vantrel
