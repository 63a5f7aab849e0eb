#pragma once

#include <QtCore/QString>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>

// The codes the button's events carry: virtual key codes, character codes, mouse button
// codes and the shift mask, translated from Qt's events.
namespace pressel::keys {

// The virtual key code of a key event (13 Enter, 32 Space, 37 to 40 the arrows, 65 to 90
// the letters ...); 0 for a key without one.
int virtualKey(const QKeyEvent &event);

// The character code of a key event, 0 when it types no character.
int keyAscii(const QKeyEvent &event);

// Shift 1, Ctrl 2, Alt 4.
int shiftMask(Qt::KeyboardModifiers modifiers);

// Left 1, right 2, middle 4; a set of held buttons adds them up.
int buttonCodes(Qt::MouseButtons buttons);

// A key event's key and text for a virtual key code.
struct Keystroke
{
    Qt::Key key;
    QString text;
};
Keystroke keystrokeOf(int virtualKey);

// Delivers a key press (and its release when `release`) to whatever holds the focus once
// the event loop comes round, as a keystroke put into the input stream would.
void queueKeystroke(const Keystroke &keystroke, Qt::KeyboardModifiers modifiers, bool release);

} // namespace pressel::keys
