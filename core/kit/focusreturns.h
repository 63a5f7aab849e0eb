#pragma once

#include <QtCore/Qt>

class QEvent;
class QFocusEvent;
class QObject;
class QWidget;

namespace vantrel {

// Whether a control taking the focus is visited afresh or has the keys back as a return: the
// one rule of every window of the program, asked by every control that does something as it
// takes the focus (a text box selects its text, a box notes the value it had on the visit).
//
// A return: the control's window comes back and the control had the keys in it last, whichever
// way the window comes back: the window system gives the program's window the keys again
// (another program left, a box answered), a child window of the main window's area comes
// forward (its Window menu entry, a click on its frame, title bar or blank body, its icon
// restored by its own button or a double click, the window above it closed by Esc, its X or
// Ctrl+F4), a popup or the menu bar gives the keys back. A return selects nothing and leaves
// the caret where it stood, and it is not a new visit to the field: what a check noted on the
// visit stays.
//
// A window maximised, restored or laid down and brought back, by its own buttons, the menu
// bar's, a double click on its title bar, or the main window's change, comes back the same way:
// as it changes, the window passes its focus on by Tab from inside itself, which is no Tab of the
// user's.
//
// A fresh visit: what the user's own key or click makes inside the window (Tab, Backtab,
// Enter, an access key, a click on the control itself), a move the form makes from another of
// its controls, and the first focus a control gets in its window. Whether a Tab or a call inside
// the window is the user's move is judged from the user's last key or press and where it went,
// not from the reason Qt gives the focus.

// Notes the user's key press or mouse press that `receiver` is about to handle, and a
// window's change of state, before anything else handles them: what `noteFocusIn` judges a
// focus by. The conventions' dispatcher calls it with every event of the program.
void noteInput(QObject &receiver, const QEvent &event);

// Notes the focus-in `control` is about to handle, before anything else handles it. The
// conventions' dispatcher, which sees every event of the program first, calls it. True when
// the control has been given the focus-in as the return it is (Qt's boxes select their text
// on one by Tab): `event` is then dropped.
bool noteFocusIn(QWidget &control, const QFocusEvent &event);

// Notes the focus-out `control` is about to handle, as `noteFocusIn` does its focus-in. True
// when the control keeps the keys as far as it is concerned: its window hides it for a moment
// as it changes its state, and the keys come back to it as the window shows what it holds again,
// before any key typed meanwhile is handled (no other control is told it had them). `event` is
// then dropped.
bool noteFocusOut(QWidget &control, const QFocusEvent &event);

// Whether the focus-in being handled for `control` (asked while it is) is a return to it. A
// widget inside the control that takes the focus with it (a list's own text box) shares its
// return.
bool focusComesBack(const QWidget *control);

// Selects the text of `control` as a fresh visit to it does (SelectAllText), and nothing on a
// return: for a form that selects a box as the box takes the focus.
void selectOnAFreshVisit(QWidget *control);

} // namespace vantrel
