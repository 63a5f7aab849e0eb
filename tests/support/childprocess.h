#pragma once

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// Part of a test run in a child process of the same test program, where the test may do what
// a process cannot undo (be killed at a step, be held to a limit on the files it writes). A job
// is registered by name at namespace scope; the test starts it with runChild and looks at how
// it ended and at what it left behind.
class QProcess;

namespace vantrel::test {

using ChildJob = std::function<int()>;

// Registers `job` under `name` (at namespace scope: `const ChildRegistration r("...", job);`).
struct ChildRegistration
{
    ChildRegistration(const char *name, ChildJob job);
};

struct ChildEnd
{
    bool killed = false; // ended by a signal (a kill, or a crash)
    int exitCode = -1; // when it ended by itself
    QString output; // what it wrote, both streams
};

// Runs the test program again as the job `name`, with `environment` added to this process's;
// gives how it ended. A child that does not end within `timeout` is killed (and counted so).
ChildEnd runChild(const QString &name, const QMap<QString, QString> &environment,
                  std::chrono::milliseconds timeout = std::chrono::minutes(3));

// A job to run beside others: its name and the environment added for it.
struct ChildRun
{
    QString name;
    QMap<QString, QString> environment;
};
// Runs the jobs at once, each in a child process of its own, all started before any is waited
// for; gives how each ended, in their order. A child not ended within `timeout` of the start
// is killed (and counted so).
QList<ChildEnd> runChildrenTogether(const QList<ChildRun> &children,
                                    std::chrono::milliseconds timeout = std::chrono::minutes(3));

// A job started in a child process that runs beside the test, which goes on meanwhile (another
// desk holding the books while the test acts on them); ended by end(), or killed when it goes
// unended.
class RunningChild
{
public:
    RunningChild(const QString &name, const QMap<QString, QString> &environment);
    ~RunningChild();
    RunningChild(const RunningChild &) = delete;
    RunningChild &operator=(const RunningChild &) = delete;

    // Whether it has not ended yet.
    bool running() const;
    // Waits for it to end, up to `timeout` (killed then, and counted so); gives how it ended.
    ChildEnd end(std::chrono::milliseconds timeout = std::chrono::minutes(3));

private:
    std::unique_ptr<QProcess> m_process;
};

// In a child: runs the job that the environment names and gives its exit code; nothing when
// this process is no child. The test programs' main calls it.
std::optional<int> runChildJobIfAsked();

} // namespace vantrel::test
