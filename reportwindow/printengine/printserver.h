#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

// Handing a finished document to the print system: its print command ("lp") is run without a
// shell, the queue's and the job's names are arguments of their own, and the document travels
// on the command's input. The command's answer is read, so a queue that does not take the job
// (stopped, not accepting jobs, unknown) is told to the user instead of passing for printed.
namespace vantrel::print {

// The name every job the program hands the print system carries.
inline const QString PrintJobName = QStringLiteral("Vantrel");

// The print system's command on the search path; empty when it is not installed.
QString printCommand();

// The arguments of a job for the queue `printer` (empty: the print system's default) with
// `options` after the job's name.
QStringList printJobArguments(const QString &printer, const QStringList &options);

// What goes to the print system: the bytes of the document, or the file that holds it.
struct PrintDocument
{
    QByteArray bytes;
    QString file; // read instead of `bytes` when given
};

// Runs `command` for a job on `printer` with `options`, the document on its input. Gives the
// empty text once the print system took the job, else why it did not, for the user.
QString submitPrintJob(const QString &command, const QString &printer, const QStringList &options,
                       const PrintDocument &document);

} // namespace vantrel::print
