/*
 * Keeps a test from hanging in the event loop of a modal window that nobody answers. A StepBound
 * limits one step and closes such windows once its time is up; waitFor() puts a condition under
 * one, and ModalWatch looks after windows opened outside a step. The two share the innermost step,
 * by which the watch leaves a running step alone. Both work from timers, so they act only while
 * events are being processed.
 */
#include "tests/support/guiwait.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QMessageBox>

#include <memory>

namespace vantrel::test {

namespace {

const StepBound *&innermostStep()
{
    static const StepBound *step = nullptr;
    return step;
}

// Closes the topmost modal window, ending its own event loop; gives it in the words of a
// failure, or nothing when none was open.
std::optional<QString> closeTopModalWindow()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal)
        return std::nullopt;
    // Described first, since closing may delete the window.
    const QString closed = describe(modal);
    // A box without a button for Esc ignores a close; a dialog's rejection ends any box.
    if (auto *dialog = qobject_cast<QDialog *>(modal))
        dialog->reject();
    else
        modal->close();
    return closed;
}

// How often a window still modal is looked at once a bound has passed, and how often the
// program's watch looks.
constexpr int AfterTheBoundMs = 50;
constexpr int WatchMs = 500;

} // namespace

QString describe(const QWidget *window)
{
    if (!window)
        return QStringLiteral("none");
    if (const auto *box = qobject_cast<const QMessageBox *>(window))
        return QStringLiteral("the box \"%1\"").arg(box->text());
    const QString name = window->objectName().isEmpty()
        ? QString::fromLatin1(window->metaObject()->className())
        : window->objectName();
    return window->windowTitle().isEmpty() ? name
                                           : QStringLiteral("%1 \"%2\"").arg(name, window->windowTitle());
}

StepBound::StepBound(QString what, int ms, std::function<void()> atTheBound)
    : m_what(std::move(what))
    , m_ms(ms)
    , m_atTheBound(std::move(atTheBound))
    , m_outer(innermostStep())
{
    // Bounds form a chain through m_outer, so they must end in the reverse order of their making,
    // as locals do.
    innermostStep() = this;
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        if (!m_reached) {
            m_reached = true;
            if (m_atTheBound)
                m_atTheBound();
            // From here the timer repeats every 50 ms, as closing one window may let the code
            // behind it open another.
            m_timer.setSingleShot(false);
            m_timer.start(AfterTheBoundMs);
        }
        closeTheModalWindow();
    });
    m_timer.start(ms);
}

StepBound::~StepBound()
{
    m_timer.stop();
    innermostStep() = m_outer;
}

void StepBound::closeTheModalWindow()
{
    if (const std::optional<QString> closed = closeTopModalWindow())
        m_closed << *closed;
}

::testing::AssertionResult StepBound::failure() const
{
    ::testing::AssertionResult result = ::testing::AssertionFailure();
    result << "waited " << m_ms << " ms in vain for " << m_what.toStdString();
    if (!m_closed.isEmpty())
        result << "; still open then, and closed: " << m_closed.join(QStringLiteral(", ")).toStdString();
    return result;
}

const StepBound *StepBound::current()
{
    return innermostStep();
}

::testing::AssertionResult waitFor(const QString &what, const std::function<bool()> &done, int ms)
{
    const StepBound bound(what, ms);
    const bool met = QTest::qWaitFor(done, ms);
    // A condition met only after the bound was reached still fails, as closing a window may be
    // what made it true.
    if (met && !bound.reached())
        return ::testing::AssertionSuccess();
    return bound.failure();
}

::testing::AssertionResult queuedWorkRan()
{
    // Shared, because after a failed wait the lambdas may still run when this function has
    // returned. The queued call follows events posted before it; the zero timer covers work that
    // waits on timers.
    const auto called = std::make_shared<bool>(false);
    const auto timed = std::make_shared<bool>(false);
    QObject *app = QCoreApplication::instance();
    QMetaObject::invokeMethod(
        app, [called] { *called = true; }, Qt::QueuedConnection);
    QTimer::singleShot(0, app, [timed] { *timed = true; });
    return waitFor(QStringLiteral("the work queued before now to run"), [&] { return *called && *timed; });
}

ModalWatch::ModalWatch(int ms)
    : m_ms(ms)
{
    QObject::connect(&m_timer, &QTimer::timeout, [this] { look(); });
    m_timer.start(std::min(WatchMs, ms));
}

ModalWatch::~ModalWatch() = default;

void ModalWatch::look()
{
    QWidget *modal = QApplication::activeModalWidget();
    // A step under way answers for the windows opened in it, until its own bound.
    const StepBound *step = StepBound::current();
    // Loop level 0 means that no event loop is being executed, only events processed by the test's
    // own wait, so the window is not holding it.
    if (!modal || QThread::currentThread()->loopLevel() == 0 || (step && !step->reached())) {
        m_holding.clear();
        return;
    }
    // A window newly on top starts the clock anew. With a limit of 2000 ms and a look every 500,
    // one that opens just after a look is noticed almost 500 ms later and closed at the first look
    // more than 2000 ms after that.
    if (modal != m_holding) {
        m_holding = modal;
        m_held.start();
        return;
    }
    if (!m_held.hasExpired(m_ms))
        return;
    m_holding.clear();
    if (const std::optional<QString> closed = closeTopModalWindow()) {
        ADD_FAILURE() << closed->toStdString() << " held the test in its own event loop for " << m_ms
                      << " ms, unanswered; closed";
    }
}

} // namespace vantrel::test
