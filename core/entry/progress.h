#pragma once

#include <QtCore/QString>
#include <functional>
#include <stdexcept>

namespace vantrel {

// Where StepProgress shows its steps: the progress window of the program, or a test's
// recorder.
class ProgressDisplay
{
public:
    virtual ~ProgressDisplay();
    // Shows the window (not modal) with its bar running to `maximum`.
    virtual void openProgress(int maximum) = 0;
    virtual void setProgressValue(int value) = 0;
    // Sets the caption and repaints it at once.
    virtual void setProgressCaption(const QString &caption) = 0;
    virtual void closeProgress() = 0;
    // The wait cursor over the program's windows while long work runs.
    virtual void setWaiting(bool waiting);
};

// Installs `display` (not owned); nullptr shows nothing.
void setProgressDisplay(ProgressDisplay *display);

// Drives the progress window through a fixed number of steps: the start call opens it
// at step 1 of `steps`, each further call adds a step, every call shows `caption`, and
// the window closes when the last step is reached (the start counts as the first). A
// call without a started window shows nothing. Work that runLongWork runs may call it from
// its own thread: the steps are shown by the window's thread, in order.
void StepProgress(int steps, bool start, const QString &caption);

// Refused when long work is asked for while another runs.
class LongWorkBusy : public std::runtime_error
{
public:
    LongWorkBusy();
};

// Runs `work` (the daily backup; recalculation, compaction, imports) off the window's
// thread: meanwhile the calling thread goes on handling its events, so that the windows
// paint and stay alive, but not the user's input, with the progress window showing
// `caption` and a wait cursor. Returns when the work is done and throws what it threw.
// `work` uses connections of its own, opened and closed on its thread. One at a time: a
// call while other work runs throws LongWorkBusy. Without an event loop to wait in (no
// application object) the work runs on the calling thread.
void runLongWork(const QString &caption, const std::function<void()> &work);
// True while runLongWork's work runs.
bool longWorkRunning();

} // namespace vantrel
