#include "core/company/outputwriter.h"

#include "core/company/ownfiles.h"
#include "platform/db/files.h"

#include <cerrno>
#include <unistd.h>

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

std::function<int(OutputCall)> &outputFault()
{
    static std::function<int(OutputCall)> fault;
    return fault;
}

// The error a test makes `call` fail with, else 0.
int faultAt(OutputCall call)
{
    return outputFault() ? outputFault()(call) : 0;
}

// What is buffered before it is written: large enough that a PDF's many small writes go out in
// few calls.
constexpr qsizetype BufferSize = 1 << 16;

} // namespace

void setOutputProbe(std::function<void(OutputStep, const QString &file, const QString &work)> probe)
{
    outputProbe() = std::move(probe);
}

void setOutputFault(std::function<int(OutputCall)> fault)
{
    outputFault() = std::move(fault);
}

bool OutputDevice::openOn(int fd)
{
    m_fd = fd;
    m_error = 0;
    m_buffer.clear();
    return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

bool OutputDevice::failed(int error)
{
    if (m_error == 0)
        m_error = error;
    m_buffer.clear();
    return false;
}

bool OutputDevice::drain()
{
    if (m_error != 0)
        return false;
    for (qsizetype written = 0; written < m_buffer.size();) {
        if (const int fault = faultAt(OutputCall::Write); fault != 0)
            return failed(fault);
        const ssize_t step = ::write(m_fd, m_buffer.constData() + written, size_t(m_buffer.size() - written));
        if (step < 0 && errno == EINTR)
            continue;
        if (step < 0)
            return failed(errno);
        // A write that takes nothing would be tried for ever: the disk has no room.
        if (step == 0)
            return failed(ENOSPC);
        written += step;
    }
    m_buffer.clear();
    return true;
}

qint64 OutputDevice::writeData(const char *data, qint64 size)
{
    if (m_error != 0)
        return -1;
    m_buffer.append(data, qsizetype(size));
    if (m_buffer.size() >= BufferSize && !drain())
        return -1;
    return size;
}

qint64 OutputDevice::readData(char *, qint64)
{
    return -1;
}

bool OutputDevice::seek(qint64 pos)
{
    if (!drain())
        return false;
    if (::lseek(m_fd, off_t(pos), SEEK_SET) < 0)
        return failed(errno);
    return QIODevice::seek(pos);
}

bool OutputDevice::finish()
{
    if (!drain())
        return false;
    if (const int fault = faultAt(OutputCall::Flush); fault != 0)
        return failed(fault);
    return files::flushDescriptor(m_fd) || failed(errno);
}

void OutputDevice::close()
{
    if (isOpen())
        drain();
    QIODevice::close();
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
        // A folder on the way swapped for another user's link since the judge is refused as the
        // judge refuses it.
        if (!m_work->anotherUsersLink().isEmpty())
            m_refusal = anotherUsersLinkRefusal(m_file, m_work->anotherUsersLink());
        else
            m_refusal = m_work->refusal().isEmpty() ? notWrittenText(errno) : m_work->refusal();
        m_work.reset();
        return;
    }
    // The descriptor stays the work file's: the device never opens a name.
    if (!m_out.openOn(m_work->descriptor())) {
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

QString OutputWriter::copyIn(const QString &from, bool *noRoom)
{
    if (noRoom)
        *noRoom = false;
    if (!m_work)
        return m_refusal.isEmpty() ? notWrittenText(EBADF) : m_refusal;
    // What the device holds goes first: the copy follows it.
    if (!m_out.finish())
        return notWrittenText(m_out.error());
    bool full = false;
    if (const int fault = faultAt(OutputCall::Write); fault != 0) {
        if (noRoom)
            *noRoom = files::isNoRoom(fault);
        return notWrittenText(fault);
    }
    if (const QString failed = files::copyInto(from, m_work->descriptor(), m_file, &full); !failed.isEmpty()) {
        if (noRoom)
            *noRoom = full;
        return full ? notWrittenText(ENOSPC) : failed;
    }
    return {};
}

QString OutputWriter::commit()
{
    if (!m_work)
        return m_refusal.isEmpty() ? notWrittenText(EBADF) : m_refusal;
    // Any write the system refused fails the output, not only the last: a writer above may have
    // gone on after it.
    // The PDF writer closes the device when its document ends: what the device met is told all
    // the same.
    if (!m_out.finish())
        return notWrittenText(m_out.error());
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
