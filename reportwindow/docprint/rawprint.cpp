/*
 * Builds the byte stream of a dot-matrix document and delivers it. rawDocument joins what
 * rawLineBytes makes of each line, and that starts with the control codes from rawPrefix. The
 * finished bytes then go to a sink's send, which answers with an empty text on success or a
 * message for the user.
 */
#include "reportwindow/docprint/rawprint.h"

#include "core/company/outputwriter.h"
#include "reportwindow/printengine/printserver.h"

#include <cerrno>

using namespace Qt::StringLiterals;

namespace vantrel::docprint {

QByteArray rawPrefix(const QString &mode)
{
    // Every line first cancels condensed printing (DC2), so a mode lasts one line.
    if (mode == u"EXPAN"_s)
        return QByteArray("\x12\x0E", 2);
    if (mode == u"COND"_s)
        return QByteArray("\x12\x0F", 2);
    if (mode == u"BOLD"_s)
        return QByteArray("\x1B\x45", 2);
    if (mode == u"NORM"_s)
        return QByteArray("\x1B\x46", 2);
    return QByteArray("\x12", 1);
}

QByteArray rawLineBytes(const RawLine &line)
{
    QByteArray bytes = rawPrefix(line.mode);
    bytes.reserve(bytes.size() + line.text.size() + 2);
    // Works on UTF-16 units: U+00E9 goes out as the byte E9, while a character stored as a
    // surrogate pair becomes two question marks.
    for (const QChar c : line.text)
        bytes.append(c.unicode() <= 0xFF ? char(c.unicode()) : '?');
    bytes.append("\r\n", 2);
    return bytes;
}

QByteArray rawDocument(const QList<RawLine> &lines)
{
    QByteArray bytes;
    for (const RawLine &line : lines)
        bytes += rawLineBytes(line);
    return bytes;
}

RawSink::~RawSink() = default;

QString FileRawSink::send(const QByteArray &bytes)
{
    OutputWriter file(m_path, u"the print"_s);
    if (!file.refusal().isEmpty())
        return file.refusal();
    // Cleared so that a short write is not explained by an error left over from an earlier call.
    errno = 0;
    if (file.device().write(bytes) != bytes.size())
        return file.notWrittenText(errno);
    return file.commit();
}

CupsRawSink::CupsRawSink(QString printer, QString command)
    : m_printer(std::move(printer))
    , m_command(std::move(command))
{
    if (m_command.isEmpty())
        m_command = print::printCommand();
}

QStringList CupsRawSink::arguments() const
{
    return print::printJobArguments(m_printer, { u"-o"_s, u"raw"_s });
}

QString CupsRawSink::send(const QByteArray &bytes)
{
    // Checked before the command is run, so an empty name starts no job.
    if (m_printer.isEmpty())
        return u"No printer is chosen."_s;
    return print::submitPrintJob(m_command, m_printer, { u"-o"_s, u"raw"_s }, { bytes, {} });
}

} // namespace vantrel::docprint
