#include "tests/support/childprocess.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
#include <map>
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
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    for (auto it = environment.begin(); it != environment.end(); ++it)
        variables.insert(it.key(), it.value());
    variables.insert(QString::fromLatin1(ChildVariable), name);
    QProcess child;
    child.setProcessEnvironment(variables);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {});
    ChildEnd end;
    if (!child.waitForStarted()) {
        end.output = child.errorString();
        return end;
    }
    if (!child.waitForFinished(int(timeout.count()))) {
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
