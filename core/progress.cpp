/*
 * Keeps one progress run for the whole program and forwards its steps to the installed display.
 */
#include "core/progress.h"

namespace vantrel {

ProgressDisplay::~ProgressDisplay() = default;

namespace {

struct ProgressState
{
    ProgressDisplay *display = nullptr;
    bool open = false;
    int value = 0;
    int maximum = 0;
};

ProgressState &state()
{
    static ProgressState progress;
    return progress;
}

} // namespace

void setProgressDisplay(ProgressDisplay *display)
{
    ProgressState &s = state();
    // The old display is still called here when its window is open, so it must outlive this call.
    if (s.display && s.open)
        s.display->closeProgress();
    s = ProgressState {};
    s.display = display;
}

void StepProgress(int steps, bool start, const QString &caption)
{
    ProgressState &s = state();
    if (!s.display)
        return;
    if (start) {
        s.open = true;
        s.maximum = steps;
        s.value = 1;
        s.display->openProgress(steps);
    } else {
        if (!s.open)
            return;
        ++s.value;
    }
    s.display->setProgressValue(s.value);
    s.display->setProgressCaption(caption);
    // With 3 steps the start shows 1 and the second further call shows 3 and closes; with 1 step
    // the start itself closes.
    if (s.value >= s.maximum) {
        s.open = false;
        s.display->closeProgress();
    }
}

} // namespace vantrel
