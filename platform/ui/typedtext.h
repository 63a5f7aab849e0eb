#pragma once

#include <QtCore/QString>
#include <QtCore/QStringView>

namespace vantrel::ui {

// The one rule every key path of the program asks of the text a key brings: whether it is
// typed text, which a box takes, a list's search appends and a list field with the automatic
// lists opens its list on. Typed text is one or more whole characters of any script, none of
// them a control character: letters and figures of every script, the marks typed after a
// letter (Devanagari's vowel signs and virama are marks, not letters), spaces, punctuation
// and symbols, the joiners that shape a conjunct, private-use characters, and a character
// beyond the basic plane as its two halves together. Tab, Enter, Backspace, Esc, Delete and
// the other control characters are not, nor a half of a pair alone, nor a code that names no
// character. It takes what a text box of the platform takes as typed.
bool isTypedText(QStringView text);

// The code of the character `text` begins with, a pair's two halves joined; 0 for the empty
// text.
char32_t firstCharacter(QStringView text);

// `text` less the character it begins with (both halves of a pair).
QStringView afterFirstCharacter(QStringView text);

// `text` less the character it ends with (both halves of a pair): what Backspace leaves.
QString withoutLastCharacter(const QString &text);

// The character whose code is `code` as text when it is typed text (a list's search key);
// the empty text for any other code: 0, a control character, the shift state F1 passes, a
// half of a pair, a code beyond the characters.
QString typedCharacter(int code);

} // namespace vantrel::ui
