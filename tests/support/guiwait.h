#pragma once

#include "tests/support/eventwait.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QWidget>

#include <memory>

namespace vantrel::test {

// Qt's own waits for a window give up after five seconds; a test waits for a window shown
// or given the keyboard as for any event it asserts.
inline bool windowExposed(QWidget *window)
{
    return QTest::qWaitForWindowExposed(window, EventWaitMs);
}

inline bool windowActive(QWidget *window)
{
    return QTest::qWaitForWindowActive(window, EventWaitMs);
}

// Whether everything queued on this thread before now has run: a call queued behind it and a
// zero-time timer started after it have. A test that asserts that something did not happen
// (a second question, a key sent on) waits for this first, so that it could have happened.
inline bool queuedWorkRan()
{
    const auto called = std::make_shared<bool>(false);
    const auto timed = std::make_shared<bool>(false);
    QObject *app = QCoreApplication::instance();
    QMetaObject::invokeMethod(
        app, [called] { *called = true; }, Qt::QueuedConnection);
    QTimer::singleShot(0, app, [timed] { *timed = true; });
    return QTest::qWaitFor([&] { return *called && *timed; }, EventWaitMs);
}

} // namespace vantrel::test
