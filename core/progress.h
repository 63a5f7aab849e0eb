#pragma once

#include <QtCore/QString>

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
};

// Installs `display` (not owned); nullptr shows nothing.
void setProgressDisplay(ProgressDisplay *display);

// Drives the progress window through a fixed number of steps: the start call opens it
// at step 1 of `steps`, each further call adds a step, every call shows `caption`, and
// the window closes when the last step is reached (the start counts as the first). A
// call without a started window shows nothing.
void StepProgress(int steps, bool start, const QString &caption);

} // namespace vantrel
