#include "core/company/outputwriter.h"

#include "core/company/ownfiles.h"
#include "platform/db/files.h"

#include <cerrno>

namespace vantrel {

namespace {

using Probe = std::function<void(OutputStep, const QString &, const QString &)>;

Probe &outputProbe()
{
    static Probe probe;
    return probe;
}

void reached(OutputStep step, const QString &file, const QString &work = {})
{
    if (outputProbe())
        outputProbe()(step, file, work);
}

} // namespace

void setOutputProbe(std::function<void(OutputStep, const QString &file, const QString &work)> probe)
{
    outputProbe() = std::move(probe);
}

OutputWriter::OutputWriter(const QString &path, const QString &purpose)
{
    const OutputFile judged = writableOutputAt(path, purpose);
    if (!judged.refusal.isEmpty()) {
        m_refusal = judged.refusal;
        return;
    }
    m_file = judged.file;
    reached(OutputStep::Judged, m_file);
    m_work.emplace(files::folderOf(m_file));
    if (!m_work->isOpen()) {
        m_refusal = notWrittenText(errno);
        m_work.reset();
        return;
    }
    // The descriptor stays the work file's: the device never opens a name.
    if (!m_out.open(m_work->descriptor(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) {
        m_refusal = notWrittenText(0);
        m_work.reset();
        return;
    }
    reached(OutputStep::Begun, m_file, m_work->name());
}

OutputWriter::~OutputWriter()
{
    m_out.close();
}

QString OutputWriter::workFile()
{
    m_out.close();
    if (!m_work)
        return {};
    m_work->close();
    return m_work->name();
}

QString OutputWriter::commit()
{
    if (!m_work)
        return m_refusal.isEmpty() ? notWrittenText(EBADF) : m_refusal;
    errno = 0;
    if (m_out.isOpen() && !m_out.flush())
        return notWrittenText(errno);
    m_out.close();
    reached(OutputStep::Written, m_file, m_work->name());
    errno = 0;
    if (!m_work->placeAt(m_file))
        return notWrittenText(errno);
    m_work.reset();
    return {};
}

QString OutputWriter::notWrittenText(int error) const
{
    const QString said = files::notWrittenText(m_file, error);
    // Qt's own text for a full disk can be "Unknown error": the user hears that nothing of the
    // earlier file was lost.
    return files::isNoRoom(error) ? said + QStringLiteral(" A file of that name is kept as it was.") : said;
}

} // namespace vantrel
