// The small shared routines: fixed-width text, the numeric key filter, the temporary
// folder and the steps of the progress window.
#include "core/entry/fixedwidth.h"
#include "core/entry/numerickey.h"
#include "core/entry/progress.h"
#include "core/session/tempfolder.h"

#include <QtCore/QDir>
#include <QtCore/QTimer>
#include <QtCore/QStringList>
#include <gtest/gtest.h>
#include <chrono>
#include <future>
#include <thread>

using namespace vantrel;

namespace {

// PadLeft keeps the text at the left and adds blanks after it, PadRight puts the blanks before it.
// A text longer than the width is cut at its end by both, so "Particular of goods" at 10 gives
// "Particular" either way.
TEST(FixedWidth, PadsOrCutsToTheWidth)
{
    const struct
    {
        QString text;
        // Counted in QChar units, not in visible characters. The Nepali row has 5 units: its first
        // visible character takes 2 and the second another 2, which would make 4. At width 3 only
        // the first one fits, and one blank fills up the rest.
        int width;
        QString left;
        QString right;
    } cases[] = {
        { QStringLiteral("Qty"), 9, QStringLiteral("Qty      "), QStringLiteral("      Qty") },
        { QStringLiteral("Amount"), 6, QStringLiteral("Amount"), QStringLiteral("Amount") },
        { QStringLiteral("Particular of goods"), 10, QStringLiteral("Particular"),
          QStringLiteral("Particular") },
        { QString(), 3, QStringLiteral("   "), QStringLiteral("   ") },
        { QStringLiteral("x"), 0, QString(), QString() },
        // Cut between the characters a reader sees: "नेपाल" to "ने".
        { QStringLiteral("\u0928\u0947\u092A\u093E\u0932"), 3, QStringLiteral("\u0928\u0947 "),
          QStringLiteral(" \u0928\u0947") },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(PadLeft(c.text, c.width), c.left) << c.text.toStdString();
        EXPECT_EQ(PadRight(c.text, c.width), c.right) << c.text.toStdString();
    }
}

// The filter gets the text already in the box and the key's code, and gives the code back to let
// the key pass or 0 to drop it.
TEST(NumericKey, PassesDigitsOnePointAndBackspace)
{
    // Typing 12.5 into a box that takes decimals: every key passes.
    QString text;
    // The text grows only after a key has passed, so each call sees what the box would hold at
    // that moment: the point is judged against "12" and the 5 against "12.".
    for (const QChar c : QStringLiteral("12.5")) {
        ASSERT_EQ(FilterNumericKey(text, c.unicode(), true), c.unicode());
        text += c;
    }
    EXPECT_EQ(FilterNumericKey(text, '.', true), 0) << "a second point";
    // This text has no point yet, so the refusal comes from the last argument alone.
    EXPECT_EQ(FilterNumericKey(QStringLiteral("12"), '.', false), 0) << "no decimals allowed";
    EXPECT_EQ(FilterNumericKey(QStringLiteral("12.5"), 8, true), 8) << "Backspace always passes";
    EXPECT_EQ(FilterNumericKey(QString(), 8, false), 8);
    // The control codes 13 and 22 are dropped although 8 passes, so a filter that let through
    // everything below the blank would fail here.
    for (const int dropped : { int('-'), int(','), int('a'), int(' '), 13, 22 })
        EXPECT_EQ(FilterNumericKey(QStringLiteral("1"), dropped, true), 0) << dropped;
}

// A file name can be appended to the folder directly. The ending is compared with the platform's
// own separator, so a plain slash would not do on Windows.
TEST(TempFolder, EndsWithItsSeparator)
{
    const QString folder = GetTempFolder();
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_TRUE(folder.endsWith(QDir::separator()));
    EXPECT_TRUE(QDir(folder).exists());
}

// Writes each call as one text into a single list, so a test compares the calls and their order at
// once. Captions stand there bare, without a prefix. The list has no lock and relies on the calls
// coming from one thread.
class RecordedProgress final : public ProgressDisplay
{
public:
    void openProgress(int maximum) override { log.append(QStringLiteral("open %1").arg(maximum)); }
    void setProgressValue(int value) override { log.append(QStringLiteral("value %1").arg(value)); }
    void setProgressCaption(const QString &caption) override { log.append(caption); }
    void closeProgress() override { log.append(QStringLiteral("close")); }
    void setWaiting(bool waiting) override { log.append(waiting ? QStringLiteral("wait") : QStringLiteral("done")); }
    QStringList log;
};

// The call that starts the window is itself the first step. With a maximum of 3 it opens the
// window and sets 1, the next two calls set 2 and 3, and the close follows the caption of the
// third.
TEST(StepProgress, ClosesOnTheLastStepCountingTheStart)
{
    RecordedProgress display;
    // The display is a local object that is handed over by address, so it is taken out again with
    // nullptr before the test ends.
    setProgressDisplay(&display);
    StepProgress(3, true, QStringLiteral("Backup"));
    StepProgress(3, false, QStringLiteral("Compact"));
    EXPECT_FALSE(display.log.contains(QStringLiteral("close")));
    StepProgress(3, false, QStringLiteral("Done"));
    EXPECT_EQ(display.log,
              (QStringList { QStringLiteral("open 3"), QStringLiteral("value 1"), QStringLiteral("Backup"),
                             QStringLiteral("value 2"), QStringLiteral("Compact"), QStringLiteral("value 3"),
                             QStringLiteral("Done"), QStringLiteral("close") }));
    // Without a started window a step shows nothing.
    display.log.clear();
    // The window closed at 3 of 3 above, so this call finds none open.
    StepProgress(3, false, QStringLiteral("stray"));
    EXPECT_TRUE(display.log.isEmpty());
    setProgressDisplay(nullptr);
}

// runLongWork returns only when the work has ended. The timer is therefore set before the call,
// and it can fire only if the caller's events are handled inside it.
TEST(LongWork, RunsOffTheCallersThreadWhileTheCallerHandlesItsEvents)
{
    RecordedProgress display;
    setProgressDisplay(&display);
    const std::thread::id caller = std::this_thread::get_id();
    std::thread::id worker;
    // The work waits for an event that only the caller's thread delivers: it ends only
    // if the caller goes on handling events meanwhile.
    std::promise<void> delivered;
    bool refused = false;
    QTimer::singleShot(0, [&] {
        // A second piece of work meanwhile is refused, and the first goes on.
        try {
            // The exception is caught inside the timer's callback, because Qt does not support
            // exceptions that pass through its event loop.
            runLongWork(QStringLiteral("Twice"), [] { });
        } catch (const LongWorkBusy &) {
            refused = true;
        }
        // Set after the second attempt, so that the attempt surely falls while the first work is
        // still waiting.
        delivered.set_value();
    });
    runLongWork(QStringLiteral("Taking the daily backup"), [&] {
        worker = std::this_thread::get_id();
        EXPECT_TRUE(longWorkRunning());
        // The bound turns a caller that handles no events into a failed test instead of one that
        // hangs. A failed ASSERT leaves only this lambda, and the checks below still run.
        ASSERT_EQ(delivered.get_future().wait_for(std::chrono::seconds(60)), std::future_status::ready);
    });
    EXPECT_NE(worker, caller);
    EXPECT_TRUE(refused);
    EXPECT_FALSE(longWorkRunning());
    // Work that reports no steps opens the window with maximum 0. The waiting state is switched on
    // after the caption and off before the close.
    EXPECT_EQ(display.log, (QStringList { QStringLiteral("open 0"), QStringLiteral("Taking the daily backup"),
                                          QStringLiteral("wait"), QStringLiteral("done"), QStringLiteral("close") }));

    // What the work throws reaches the caller, and the next work may run.
    display.log.clear();
    // The exception is thrown on the worker's thread and must arrive here with its own type. The
    // window has to close on this path too.
    EXPECT_THROW(runLongWork(QStringLiteral("Failing"), [] { throw std::runtime_error("disk full"); }),
                 std::runtime_error);
    EXPECT_EQ(display.log.last(), QStringLiteral("close"));
    bool ran = false;
    // Would throw LongWorkBusy if the failed work had left its running mark behind.
    runLongWork(QStringLiteral("Again"), [&] { ran = true; });
    EXPECT_TRUE(ran);
    setProgressDisplay(nullptr);
}

TEST(LongWork, StepsOfTheWorkReachTheWindowOnItsOwnThreadInOrder)
{
    // Logs like RecordedProgress and also notes whether a call came from a foreign thread. It does
    // not override setWaiting, so the waiting calls are missing from its log.
    class ThreadCheckedProgress final : public ProgressDisplay
    {
    public:
        void openProgress(int maximum) override { note(QStringLiteral("open %1").arg(maximum)); }
        void setProgressValue(int value) override { note(QStringLiteral("value %1").arg(value)); }
        void setProgressCaption(const QString &caption) override { note(caption); }
        void closeProgress() override { note(QStringLiteral("close")); }
        QStringList log;
        bool elsewhere = false;

    private:
        void note(const QString &what)
        {
            // Stays true once set, so a single call from another thread is enough to fail the
            // test.
            elsewhere = elsewhere || std::this_thread::get_id() != m_owner;
            log.append(what);
        }
        // Taken when the object is built, which is on the test's own thread.
        std::thread::id m_owner = std::this_thread::get_id();
    } display;
    setProgressDisplay(&display);
    runLongWork(QStringLiteral("Recalculating"), [] {
        StepProgress(2, true, QStringLiteral("Cash Book Posting.."));
        StepProgress(2, false, QStringLiteral("Opening Balance Posting.."));
    });
    EXPECT_FALSE(display.elsewhere) << "the progress window was touched off its thread";
    // The first close comes from step 2 of 2, the second from runLongWork when the work is over.
    // The work's first step opens the window again with its own maximum, 2 after 0.
    EXPECT_EQ(display.log,
              (QStringList { QStringLiteral("open 0"), QStringLiteral("Recalculating"), QStringLiteral("open 2"),
                             QStringLiteral("value 1"), QStringLiteral("Cash Book Posting.."),
                             QStringLiteral("value 2"), QStringLiteral("Opening Balance Posting.."),
                             QStringLiteral("close"), QStringLiteral("close") }));
    setProgressDisplay(nullptr);
}

} // namespace
