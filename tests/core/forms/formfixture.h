#pragma once

#include "tests/support/eventwait.h"

#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionTitleBar>
#include <QtWidgets/QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace vantrel::test {

// Shows a form on the offscreen screen and waits until it is the active window, so that
// focus and clicks behave as on a desk.
inline bool showActive(QWidget &form)
{
    form.show();
    if (!QTest::qWaitForWindowExposed(&form, EventWaitMs))
        return false;
    form.activateWindow();
    QApplication::setActiveWindow(&form);
    return QTest::qWaitForWindowActive(&form, EventWaitMs);
}

// Where a part of a child window's title bar (its X, its restore button as an icon, its
// caption) is, in the child window's own coordinates.
inline QPoint titleBarPartOf(const QMdiSubWindow &sub, QStyle::SubControl part)
{
    QStyleOptionTitleBar bar;
    bar.initFrom(&sub);
    bar.rect = QRect(0, 0, sub.width(), sub.style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, &sub));
    bar.subControls = QStyle::SC_All;
    bar.titleBarFlags = sub.windowFlags();
    bar.titleBarState = sub.windowState();
    return sub.style()->subControlRect(QStyle::CC_TitleBar, &bar, part, &sub).center();
}

// Where a button (its restore, its minimise button) of the maximised child window's buttons
// that the menu bar holds is, in `buttons`' own coordinates: `buttons` is the menu bar's right
// corner widget.
inline QPoint menuBarButtonOf(const QWidget &buttons, QStyle::SubControl part)
{
    QStyleOptionComplex option;
    option.initFrom(&buttons);
    option.subControls = QStyle::SC_All;
    return buttons.style()->subControlRect(QStyle::CC_MdiControls, &option, part, &buttons).center();
}

// Where a child window's close button (its X) is.
inline QPoint closeButtonOf(const QMdiSubWindow &sub)
{
    return titleBarPartOf(sub, QStyle::SC_TitleBarCloseButton);
}

// The top-level window named `objectName` (a window of its own, not a form's control);
// null when there is none.
template<typename T = QWidget> T *topLevelWindow(const char *objectName)
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String(objectName))
            return qobject_cast<T *>(window);
    return nullptr;
}

// Finds a control of a form by its objectName.
template<typename T = QWidget> T *control(const QWidget &form, const char *name)
{
    return form.findChild<T *>(QLatin1String(name));
}

// The control that has the focus, which the user's keys go to. None has it when the form
// went (a fault closed it): that fails the test at hand, and its program goes on with the next.
inline QWidget *keysGoTo()
{
    QWidget *focused = QApplication::focusWidget();
    if (!focused)
        ADD_FAILURE() << "no control has the focus to take the keys: the form is gone";
    return focused;
}

// Types `text` to `widget` character by character. A character beyond ASCII comes as a
// keyboard of its script sends it: one key bringing the whole character (a pair's two halves
// together), named by the character's own code as the window system names a key it has no
// name for.
inline void typeInto(QWidget *widget, const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() < 0x80) {
            QTest::keyClick(widget, char(c.unicode()));
            continue;
        }
        QString character(c);
        char32_t code = c.unicode();
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            character += text.at(++i);
            code = QChar::surrogateToUcs4(character.at(0), character.at(1));
        }
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(QChar::toUpper(code)), character, Qt::NoModifier);
    }
}

// Types to whatever has the focus, as the user does.
inline void type(const QString &text)
{
    if (QWidget *focused = keysGoTo())
        typeInto(focused, text);
}

inline void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    if (QWidget *focused = keysGoTo())
        QTest::keyClick(focused, key, modifiers);
}

// Types over the focused box (its text selected first) and leaves it with Enter, as in
// the entry forms where Enter moves on.
inline void typeAndEnter(const QString &text)
{
    if (auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget()))
        edit->selectAll();
    type(text);
    press(Qt::Key_Return);
}

// Puts `text` in the queue of `window`, key by key ("\r" as Enter), as keys typed on wait
// there while a list that the key before them opened is shown: the list takes them as typed
// into it.
inline void typeAhead(QWindow *window, const QString &text)
{
    for (const QChar c : text) {
        const int key = c == u'\r' ? int(Qt::Key_Return) : int(c.toUpper().unicode());
        for (const QEvent::Type type : { QEvent::KeyPress, QEvent::KeyRelease })
            QCoreApplication::postEvent(window, new QKeyEvent(type, key, Qt::NoModifier, QString(c)));
    }
}

// The objectName of the control that has the focus; empty when none has it.
inline QString focusedName()
{
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

// Watches for the next real message box (its own modal loop running) and answers it as
// `answer` does, its text kept in `shown`; the watch is `owner`'s.
inline void answerTheBoxWhenItShows(QObject *owner, QString &shown, std::function<void(QMessageBox &)> answer)
{
    shown.clear();
    auto *timer = new QTimer(owner);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [&shown, timer, answer = std::move(answer)] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        timer->deleteLater();
        shown = box->text();
        answer(*box);
    });
    timer->start();
}

// The same, closing the box with Enter as the user does.
inline void closeTheBoxWhenItShows(QObject *owner, QString &shown)
{
    answerTheBoxWhenItShows(owner, shown, [](QMessageBox &box) { QTest::keyClick(&box, Qt::Key_Return); });
}

} // namespace vantrel::test
