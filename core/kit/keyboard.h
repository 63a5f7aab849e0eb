#pragma once

#include <QtCore/Qt>

class QLineEdit;
class QString;
class QWidget;

namespace vantrel {

// Presses one key for the user: the focused control receives it as if typed. The codes
// are the keyboard's virtual key codes the forms use: 9 Tab (Enter acting as Tab moves
// to the next control), 13 Enter, 112 F1 (a grid line editor opening its list), 115 F4
// (Space opening a drop-down list), 38 Up and 40 Down (the report window's Previous and
// Next); letters and digits are their upper-case character codes.
void PressKey(int virtualKey);

// Selects the whole text of a text box, masked box or editable list, as every box does
// when it gets the focus or when a check sends the user back into it. Other controls are
// left alone. A text longer than its box shows its beginning.
void SelectAllText(QWidget *control);

// Puts a loaded value into a text box: a value longer than the box shows its beginning,
// not its end.
void showLoaded(QLineEdit *box, const QString &text);

// `text` without its control characters: tab, carriage return and line feed stay, every
// other one (NUL among them) goes.
QString withoutControlCharacters(const QString &text);

// `text` without the halves of characters whose other half is missing (a character beyond
// the basic plane, an emoji, is two UTF-16 units, which a cut at a box's length may split).
QString withoutHalfCharacters(const QString &text);

// The shift state of a key as the forms pass it to a pick list: 1 Shift, 2 Ctrl, 4 Alt.
int shiftState(Qt::KeyboardModifiers modifiers);

} // namespace vantrel
