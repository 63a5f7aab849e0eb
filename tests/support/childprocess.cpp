/*
 * Starts the running test program a second time, with an environment variable naming the job, and
 * collects how that process ended. Registrations fill a map by name before main; in the child,
 * runChildJobIfAsked looks the name up there and calls the job. Parent and child share only the
 * environment and the merged output, so a job must be registered in the same program that starts
 * it.
 */
#include "tests/support/childprocess.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
#include <map>
#include <memory>
#include <vector>
#include <string>

namespace vantrel::test {

namespace {

const char *const ChildVariable = "VANTREL_TEST_CHILD";

std::map<std::string, ChildJob> &jobs()
{
    // Built at first use, so registrations in other source files work whatever order their statics
    // are initialised in.
    static std::map<std::string, ChildJob> registered;
    return registered;
}

} // namespace

ChildRegistration::ChildRegistration(const char *name, ChildJob job)
{
    // A name registered twice keeps its first job; emplace ignores the second.
    jobs().emplace(name, std::move(job));
}

ChildEnd runChild(const QString &name, const QMap<QString, QString> &environment, std::chrono::milliseconds timeout)
{
    return runChildrenTogether({ { name, environment } }, timeout).first();
}

namespace {

// The test program started again as the job `run`.
std::unique_ptr<QProcess> startChild(const ChildRun &run)
{
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    for (auto it = run.environment.begin(); it != run.environment.end(); ++it)
        variables.insert(it.key(), it.value());
    // Set last, so that neither an inherited value nor an entry in the run's own environment can
    // replace the job's name.
    variables.insert(QString::fromLatin1(ChildVariable), run.name);
    auto child = std::make_unique<QProcess>();
    child->setProcessEnvironment(variables);
    child->setProcessChannelMode(QProcess::MergedChannels);
    child->start(QCoreApplication::applicationFilePath(), {});
    return child;
}

// How `child` ended, killed when it has not by `deadline`.
ChildEnd endChild(QProcess &child, const QDeadlineTimer &deadline)
{
    ChildEnd end;
    // A child that never started keeps killed false and exitCode -1; only the output tells why.
    if (!child.waitForStarted()) {
        end.output = child.errorString();
        return end;
    }
    if (!child.waitForFinished(int(std::max<qint64>(deadline.remainingTime(), 1)))) {
        child.kill();
        child.waitForFinished();
        end.killed = true;
        end.output = QString::fromLocal8Bit(child.readAll()) + QStringLiteral("\n(the child did not end in time)");
        return end;
    }
    end.killed = child.exitStatus() == QProcess::CrashExit;
    end.exitCode = end.killed ? -1 : child.exitCode();
    end.output = QString::fromLocal8Bit(child.readAll());
    return end;
}

} // namespace

QList<ChildEnd> runChildrenTogether(const QList<ChildRun> &children, std::chrono::milliseconds timeout)
{
    std::vector<std::unique_ptr<QProcess>> processes;
    for (const ChildRun &run : children)
        processes.push_back(startChild(run));
    // One deadline for all: with 180 s, a first child taking 120 s leaves the second 60 s more.
    const QDeadlineTimer deadline(timeout);
    QList<ChildEnd> ends;
    for (const std::unique_ptr<QProcess> &child : processes)
        ends.append(endChild(*child, deadline));
    return ends;
}

RunningChild::RunningChild(const QString &name, const QMap<QString, QString> &environment)
    : m_process(startChild({ name, environment }))
{ }

RunningChild::~RunningChild()
{
    if (m_process && m_process->state() != QProcess::NotRunning) {
        m_process->kill();
        m_process->waitForFinished();
    }
}

bool RunningChild::running() const
{
    return m_process && m_process->state() != QProcess::NotRunning;
}

ChildEnd RunningChild::end(std::chrono::milliseconds timeout)
{
    if (!m_process)
        return {};
    const ChildEnd ended = endChild(*m_process, QDeadlineTimer(timeout));
    // A later end() then returns a default ChildEnd, and running() gives false.
    m_process.reset();
    return ended;
}

std::optional<int> runChildJobIfAsked()
{
    const QByteArray name = qgetenv(ChildVariable);
    if (name.isEmpty())
        return std::nullopt;
    const auto it = jobs().find(name.toStdString());
    // An unregistered name ends the child with 125 instead of letting it go on to run the tests.
    if (it == jobs().end())
        return 125;
    return it->second();
}

} // namespace vantrel::test
