#pragma once

#include "tests/support/eventwait.h"

#include <QtCore/QDebug>
#include <QtCore/QElapsedTimer>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QWidget>

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <type_traits>

namespace vantrel::test {

// The waits of the tests. A test waits for the event it asserts through waitFor or
// waitForValue, bounded by EventWaitMs, and asserts the result: a wait that reaches its
// bound fails, naming what it waited for. A modal window that holds a step of the test in
// its own event loop (a box nobody answers, a question a dialog asks of its own) is closed
// at the step's bound, so that the step ends and fails instead of hanging.

// A window in the words of a failure: a message box by its text, another by its name and
// caption.
QString describe(const QWidget *window);

// A step of a test, named `what` ("the report to end", "dialog DlgExport"), with its bound: once
// the bound has passed while the step still runs, `atTheBound` is called and the modal windows
// open then are closed, topmost first, as long as the step lasts, so that a window's own event
// loop gives the step back.
class StepBound
{
public:
    explicit StepBound(QString what, int ms = EventWaitMs, std::function<void()> atTheBound = {});
    ~StepBound();
    StepBound(const StepBound &) = delete;
    StepBound &operator=(const StepBound &) = delete;

    const QString &what() const { return m_what; }
    int ms() const { return m_ms; }
    bool reached() const { return m_reached; }
    // The windows closed at the bound, in the words of a failure; empty when none was open.
    const QStringList &closed() const { return m_closed; }
    // "waited <ms> ms in vain for <what>", with the windows closed at the bound.
    ::testing::AssertionResult failure() const;

    // The innermost step under way; null when none is.
    static const StepBound *current();

private:
    void closeTheModalWindow();

    QString m_what;
    int m_ms;
    std::function<void()> m_atTheBound;
    QTimer m_timer;
    bool m_reached = false;
    QStringList m_closed;
    const StepBound *m_outer;
};

// Waits until `done`, at most `ms`, handling events meanwhile. Fails, naming `what`, when the
// bound passes first, and also when `done` came only once a modal window holding the wait had
// been closed at the bound.
::testing::AssertionResult waitFor(const QString &what, const std::function<bool()> &done,
                                   int ms = EventWaitMs);

// A value in the words of a failure, as Qt's debug stream writes it.
template<typename T> std::string shown(const T &value)
{
    QString text;
    QDebug(&text).nospace() << value;
    return text.toStdString();
}

// Waits until `actual()` equals `expected`, at most `ms`; the failure names `what` and gives
// the value last seen beside the one expected.
template<typename Actual, typename Expected>
::testing::AssertionResult waitForValue(const QString &what, Actual actual, const Expected &expected,
                                        int ms = EventWaitMs)
{
    std::optional<std::decay_t<decltype(actual())>> last;
    ::testing::AssertionResult result = waitFor(
        what,
        [&] {
            last = actual();
            return *last == expected;
        },
        ms);
    if (!result) {
        result << "; it was " << (last ? shown(*last) : std::string("never read")) << ", expected "
               << shown(expected);
    }
    return result;
}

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
::testing::AssertionResult queuedWorkRan();

// Watches, for the whole test program, for a modal window that holds the program in its own
// event loop longer than `ms` outside the bound of any step (a dialog run with exec() that no
// test answers): fails the test under way, naming the window, and closes it.
// Installed for the lifetime of the object; the test programs' main installs one.
class ModalWatch
{
public:
    explicit ModalWatch(int ms = EventWaitMs);
    ~ModalWatch();
    ModalWatch(const ModalWatch &) = delete;
    ModalWatch &operator=(const ModalWatch &) = delete;

private:
    void look();

    int m_ms;
    QTimer m_timer;
    QPointer<QWidget> m_holding;
    QElapsedTimer m_held;
};

} // namespace vantrel::test
