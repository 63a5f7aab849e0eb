/*
 * Hands a document to the lp command and turns each way this can fail into a text for the user.
 * The call blocks its thread until the command ends or a wait runs out; starting and finishing
 * each have a wait of their own.
 */
#include "reportwindow/printengine/printserver.h"

#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>

using namespace Qt::StringLiterals;

namespace vantrel::print {

namespace {

// How long the print command may take to take a job over.
constexpr int CommandWaitMs = 60'000;

} // namespace

QString printCommand()
{
    return QStandardPaths::findExecutable(u"lp"_s);
}

QStringList printJobArguments(const QString &printer, const QStringList &options)
{
    QStringList arguments;
    if (!printer.isEmpty())
        arguments << u"-d"_s << printer;
    arguments << u"-t"_s << PrintJobName;
    return arguments + options;
}

QString submitPrintJob(const QString &command, const QString &printer, const QStringList &options,
                       const PrintDocument &document)
{
    if (command.isEmpty())
        return u"The print command lp is not installed (package cups-client)."_s;
    QProcess lp;
    lp.setProgram(command);
    lp.setArguments(printJobArguments(printer, options));
    // The input file must be set before the start, since the process opens it then.
    if (!document.file.isEmpty())
        lp.setStandardInputFile(document.file);
    lp.start(QIODevice::ReadWrite);
    if (!lp.waitForStarted(CommandWaitMs))
        return u"The print command cannot be started: "_s + lp.errorString();
    if (document.file.isEmpty())
        lp.write(document.bytes);
    // Closing the channel gives the command its end of input once the written bytes are out;
    // without it, it would go on waiting for more.
    lp.closeWriteChannel();
    if (!lp.waitForFinished(CommandWaitMs)) {
        // The short wait lets the killed process end before the QProcess is destroyed.
        lp.kill();
        lp.waitForFinished(1000);
        return u"The print command did not finish."_s;
    }
    if (lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0) {
        QString said = QString::fromLocal8Bit(lp.readAllStandardError()).trimmed();
        // The command names itself by the path it was started with.
        if (said.startsWith(command + u':'))
            said = QFileInfo(command).fileName() + said.mid(command.size());
        const QString who = printer.isEmpty() ? u"The print system"_s : u"The printer "_s + printer;
        return who + u" did not take the document"_s + (said.isEmpty() ? u"."_s : u": "_s + said);
    }
    return {};
}

} // namespace vantrel::print
