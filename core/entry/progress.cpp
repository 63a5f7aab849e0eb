#include "core/entry/progress.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QThread>
#include <exception>
#include <thread>

namespace vantrel {

ProgressDisplay::~ProgressDisplay() = default;

void ProgressDisplay::setWaiting(bool) { }

LongWorkBusy::LongWorkBusy()
    : std::runtime_error("Other work is still running. Wait until it ends.")
{ }

namespace {

struct ProgressState
{
    ProgressDisplay *display = nullptr;
    bool open = false;
    int value = 0;
    int maximum = 0;
    bool longWork = false;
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
    if (s.display && s.open)
        s.display->closeProgress();
    s = ProgressState {};
    s.display = display;
}

void StepProgress(int steps, bool start, const QString &caption)
{
    // Work running off the window's thread (runLongWork) hands its steps to the window's
    // thread, the only one that touches the progress window; they arrive in order, before
    // the end of the work.
    if (QCoreApplication *application = QCoreApplication::instance();
        application && QThread::currentThread() != application->thread()) {
        QMetaObject::invokeMethod(
            application, [steps, start, caption] { StepProgress(steps, start, caption); }, Qt::QueuedConnection);
        return;
    }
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
    if (s.value >= s.maximum) {
        s.open = false;
        s.display->closeProgress();
    }
}

bool longWorkRunning()
{
    return state().longWork;
}

void runLongWork(const QString &caption, const std::function<void()> &work)
{
    ProgressState &s = state();
    if (s.longWork)
        throw LongWorkBusy();
    if (!QCoreApplication::instance()) {
        work();
        return;
    }
    struct Running
    {
        ProgressState &s;
        ProgressDisplay *display;
        ~Running()
        {
            if (display) {
                display->setWaiting(false);
                display->closeProgress();
            }
            s.open = false;
            s.longWork = false;
        }
    } running { s, s.display };
    s.longWork = true;
    if (running.display) {
        // A bar without an end: the work does not say how far it is.
        running.display->openProgress(0);
        running.display->setProgressCaption(caption);
        running.display->setWaiting(true);
    }
    QEventLoop loop;
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        // Posted to the loop's thread: a quit sent before the loop runs still ends it.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace vantrel
