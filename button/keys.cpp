/*
 * Translates Qt key and mouse events into plain integer codes, and turns a key code back into a
 * keystroke that can be sent to a widget. One table serves both directions, searched by Qt key or
 * by code, so the order of rows that share a code decides the reverse result. A queued keystroke
 * looks for its target only when the event loop runs it.
 */
#include "button/keys.h"

#include <QtCore/QMetaObject>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>
#include <array>
#include <utility>

namespace pressel::keys {

namespace {

// Keys whose virtual code differs from Qt's key value; letters and digits share theirs.
constexpr std::array<std::pair<Qt::Key, int>, 22> kNamedKeys { {
    { Qt::Key_Backspace, 8 }, { Qt::Key_Tab, 9 },       { Qt::Key_Backtab, 9 },  { Qt::Key_Return, 13 },
    { Qt::Key_Enter, 13 },    { Qt::Key_Shift, 16 },    { Qt::Key_Control, 17 }, { Qt::Key_Alt, 18 },
    { Qt::Key_Pause, 19 },    { Qt::Key_CapsLock, 20 }, { Qt::Key_Escape, 27 },  { Qt::Key_Space, 32 },
    { Qt::Key_PageUp, 33 },   { Qt::Key_PageDown, 34 }, { Qt::Key_End, 35 },     { Qt::Key_Home, 36 },
    { Qt::Key_Left, 37 },     { Qt::Key_Up, 38 },       { Qt::Key_Right, 39 },   { Qt::Key_Down, 40 },
    { Qt::Key_Insert, 45 },   { Qt::Key_Delete, 46 },
} };

constexpr int kF1 = 112;
constexpr int kFunctionKeys = 12;

// Takes a Qt key or a virtual code alike, because both number these keys by character: 48 to 57
// for digits, 65 to 90 for letters.
bool isLetterOrDigit(int key)
{
    return (key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z);
}

} // namespace

int virtualKey(const QKeyEvent &event)
{
    const int key = event.key();
    for (const auto &[qtKey, code] : kNamedKeys) {
        if (qtKey == key)
            return code;
    }
    if (isLetterOrDigit(key))
        return key;
    // F5 is four past F1 and gives 112 + 4 = 116; F13 and above fall through to 0.
    if (key >= Qt::Key_F1 && key < Qt::Key_F1 + kFunctionKeys)
        return kF1 + (key - Qt::Key_F1);
    return 0;
}

int keyAscii(const QKeyEvent &event)
{
    const QString text = event.text();
    // Text of several UTF-16 units is reported by its first unit alone.
    return text.isEmpty() ? 0 : text.at(0).unicode();
}

int shiftMask(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0)
        | (modifiers & Qt::AltModifier ? 4 : 0);
}

int buttonCodes(Qt::MouseButtons buttons)
{
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0)
        | (buttons & Qt::MiddleButton ? 4 : 0);
}

Keystroke keystrokeOf(int virtualKey)
{
    if (isLetterOrDigit(virtualKey))
        return { static_cast<Qt::Key>(virtualKey), QString(QChar(virtualKey)).toLower() };
    if (virtualKey >= kF1 && virtualKey < kF1 + kFunctionKeys)
        return { static_cast<Qt::Key>(Qt::Key_F1 + (virtualKey - kF1)), QString() };
    // Codes 9 and 13 have two rows each and the first wins, so 9 gives Tab, not Backtab, and 13
    // gives Return, not Enter.
    for (const auto &[qtKey, code] : kNamedKeys) {
        if (code != virtualKey)
            continue;
        // These keys type the character of their own code. The rest must carry no text: 37, the
        // left arrow, would otherwise type "%".
        switch (code) {
        case 8:
        case 9:
        case 13:
        case 27:
        case 32:
            return { qtKey, QString(QChar(code)) };
        default:
            return { qtKey, QString() };
        }
    }
    return { Qt::Key_unknown, QString() };
}

void queueKeystroke(const Keystroke &keystroke, Qt::KeyboardModifiers modifiers, bool release)
{
    // The lambda holds copies, since it runs after this call has returned and the caller's
    // keystroke may be gone.
    QMetaObject::invokeMethod(
        qApp,
        [keystroke, modifiers, release] {
            QWidget *target = QApplication::focusWidget();
            if (!target)
                return;
            QKeyEvent press(QEvent::KeyPress, keystroke.key, modifiers, keystroke.text);
            QApplication::sendEvent(target, &press);
            if (!release)
                return;
            // The press may have moved the focus; the release goes where the key now is.
            if (QWidget *now = QApplication::focusWidget()) {
                QKeyEvent up(QEvent::KeyRelease, keystroke.key, modifiers, keystroke.text);
                QApplication::sendEvent(now, &up);
            }
        },
        Qt::QueuedConnection);
}

} // namespace pressel::keys
