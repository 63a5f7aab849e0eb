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
    static std::map<std::string, ChildJob> registered;
    return registered;
}

} // namespace

ChildRegistration::ChildRegistration(const char *name, ChildJob job)
{
    jobs().emplace(name, std::move(job));
}

ChildEnd runChild(const QString &name, const QMap<QString, QString> &environment, std::chrono::milliseconds timeout)
{
    return runChildrenTogether({ { name, environment } }, timeout).first();
}

QList<ChildEnd> runChildrenTogether(const QList<ChildRun> &children, std::chrono::milliseconds timeout)
{
    std::vector<std::unique_ptr<QProcess>> processes;
    QList<ChildEnd> ends(children.size());
    for (const ChildRun &run : children) {
        QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
        for (auto it = run.environment.begin(); it != run.environment.end(); ++it)
            variables.insert(it.key(), it.value());
        variables.insert(QString::fromLatin1(ChildVariable), run.name);
        auto child = std::make_unique<QProcess>();
        child->setProcessEnvironment(variables);
        child->setProcessChannelMode(QProcess::MergedChannels);
        child->start(QCoreApplication::applicationFilePath(), {});
        processes.push_back(std::move(child));
    }
    const QDeadlineTimer deadline(timeout);
    for (qsizetype i = 0; i < children.size(); ++i) {
        QProcess &child = *processes[size_t(i)];
        ChildEnd &end = ends[i];
        if (!child.waitForStarted()) {
            end.output = child.errorString();
            continue;
        }
        if (!child.waitForFinished(int(std::max<qint64>(deadline.remainingTime(), 1)))) {
            child.kill();
            child.waitForFinished();
            end.killed = true;
            end.output = QString::fromLocal8Bit(child.readAll()) + QStringLiteral("\n(the child did not end in time)");
            continue;
        }
        end.killed = child.exitStatus() == QProcess::CrashExit;
        end.exitCode = end.killed ? -1 : child.exitCode();
        end.output = QString::fromLocal8Bit(child.readAll());
    }
    return ends;
}

std::optional<int> runChildJobIfAsked()
{
    const QByteArray name = qgetenv(ChildVariable);
    if (name.isEmpty())
        return std::nullopt;
    const auto it = jobs().find(name.toStdString());
    if (it == jobs().end())
        return 125;
    return it->second();
}

} // namespace vantrel::test
