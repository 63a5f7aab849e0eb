/*
 * Helps forms with keys and text. One part works on widgets: it sends a key press to the focused
 * one, given a Windows virtual-key code, and loads or selects text so that the start of a long
 * line stays in view. The other part reduces modifiers to a small bit mask and strips characters
 * from strings, returning a new string and leaving its argument unchanged.
 */
#include "core/kit/keyboard.h"

#include "core/entry/fixedwidth.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTextEdit>

namespace vantrel {

namespace {

struct KeyOf
{
    int key;
    QString text;
};

// Gives the Qt key together with the text it types, since edit widgets insert an event's text, not
// its key. Navigation and function keys carry no text, and a code not covered here gives
// Key_unknown.
KeyOf qtKey(int virtualKey)
{
    switch (virtualKey) {
    case 8:
        return { Qt::Key_Backspace, QStringLiteral("\b") };
    case 9:
        return { Qt::Key_Tab, QStringLiteral("\t") };
    case 13:
        return { Qt::Key_Return, QStringLiteral("\r") };
    case 27:
        return { Qt::Key_Escape, QString(QChar(27)) };
    case 32:
        return { Qt::Key_Space, QStringLiteral(" ") };
    case 33:
        return { Qt::Key_PageUp, {} };
    case 34:
        return { Qt::Key_PageDown, {} };
    case 35:
        return { Qt::Key_End, {} };
    case 36:
        return { Qt::Key_Home, {} };
    case 37:
        return { Qt::Key_Left, {} };
    case 38:
        return { Qt::Key_Up, {} };
    case 39:
        return { Qt::Key_Right, {} };
    case 40:
        return { Qt::Key_Down, {} };
    case 46:
        return { Qt::Key_Delete, {} };
    default:
        break;
    }
    // Codes 112 to 123 are F1 to F12, and Qt numbers these keys consecutively too: 115 gives
    // Key_F1 + 3, which is Key_F4.
    if (virtualKey >= 112 && virtualKey <= 123)
        return { Qt::Key_F1 + (virtualKey - 112), {} };
    // Digits and capital letters have the same number as virtual key, character and Qt key. The
    // text is in lower case because the press is sent without Shift: 65 gives Key_A with "a".
    if ((virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z'))
        return { virtualKey, QString(QChar(virtualKey)).toLower() };
    return { Qt::Key_unknown, {} };
}

} // namespace

void PressKey(int virtualKey)
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return;
    // Only the low byte names the key: 0x10D becomes 13, Return.
    const KeyOf key = qtKey(virtualKey & 0xFF);
    if (key.key == Qt::Key_unknown)
        return;
    QKeyEvent press(QEvent::KeyPress, key.key, Qt::NoModifier, key.text);
    // sendEvent returns after the widget has handled the press and does not take ownership, so the
    // event can live on the stack.
    QCoreApplication::sendEvent(focus, &press);
}

int shiftState(Qt::KeyboardModifiers modifiers)
{
    // The bits add up: Shift with Alt gives 1 + 4 = 5.
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0)
        | (modifiers & Qt::AltModifier ? 4 : 0);
}

namespace {

// The whole text selected with the cursor at its start, so that the box scrolls to the
// beginning of a text longer than it.
void selectFromTheEnd(QLineEdit *edit)
{
    const int length = int(edit->text().size());
    // An empty box has nothing to select backwards, and a box with an input mask takes the plain
    // selectAll.
    if (length == 0 || !edit->inputMask().isEmpty()) {
        edit->selectAll();
        return;
    }
    // A negative length selects backwards: for "ABC" the selection starts at 3 and the cursor ends
    // at 0.
    edit->setSelection(length, -length);
}

} // namespace

void showLoaded(QLineEdit *box, const QString &text)
{
    box->setText(cutToLength(text, box->maxLength()));
    // setText leaves the cursor at the end, which would scroll a long text away from its
    // beginning.
    box->setCursorPosition(0);
}

// A null control, another kind of widget or a combo box that is not editable is left alone.
void SelectAllText(QWidget *control)
{
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        selectFromTheEnd(edit);
    else if (auto *spin = qobject_cast<QAbstractSpinBox *>(control))
        spin->selectAll();
    else if (auto *combo = qobject_cast<QComboBox *>(control); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
    else if (auto *text = qobject_cast<QTextEdit *>(control))
        text->selectAll();
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(control))
        plain->selectAll();
}

QString withoutControlCharacters(const QString &text)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Covers both control ranges and DEL; tab, line feed and carriage return are let through
        // below.
        const bool control = u < 0x20 || u == 0x7f || (u >= 0x80 && u < 0xa0);
        if (!control || u == u'\t' || u == u'\n' || u == u'\r')
            kept.append(c);
    }
    return kept;
}

QString withoutHalfCharacters(const QString &text)
{
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A high half directly followed by a low half is kept as a pair, and ++i steps over the
        // second. A half on its own is dropped: "A", 0xD83D, "B" becomes "AB".
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            kept.append(c);
            kept.append(text.at(++i));
        } else if (!c.isSurrogate()) {
            kept.append(c);
        }
    }
    return kept;
}

} // namespace vantrel
