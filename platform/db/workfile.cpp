#include "platform/db/workfile.h"

#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantrel::files {

namespace {

// Tries before a folder is taken for one where no name can be made: each try meets a name
// taken only where another process chose the same twelve characters or put them there.
constexpr int MostTries = 100;

QString workName()
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString unique;
    for (int i = 0; i < 12; ++i)
        unique += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))]);
    return QStringLiteral(".vantrel-%1.partial").arg(unique);
}

} // namespace

WorkFile::WorkFile(const QString &folder)
{
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    for (int attempt = 0; attempt < MostTries; ++attempt) {
        const QString name = prefix + workName();
        // Noted before it exists: a kill at any step leaves a file the next start finds.
        m_note.emplace(name);
        const int fd = ::open(QFile::encodeName(name).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (fd < 0) {
            const int why = errno;
            m_note.reset();
            errno = why;
            if (why == EEXIST)
                continue;
            return;
        }
        struct stat info {};
        if (::fstat(fd, &info) != 0) {
            const int why = errno;
            ::close(fd);
            ::unlink(QFile::encodeName(name).constData());
            m_note.reset();
            errno = why;
            return;
        }
        m_fd = fd;
        m_device = quint64(info.st_dev);
        m_node = quint64(info.st_ino);
        m_name = name;
        return;
    }
    errno = EEXIST;
}

WorkFile::~WorkFile()
{
    close();
    if (isOpen() && !m_placed)
        ::unlink(QFile::encodeName(m_name).constData());
}

void WorkFile::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

bool WorkFile::placeAt(const QString &target)
{
    if (!isOpen()) {
        errno = EBADF;
        return false;
    }
    struct stat info {};
    if (::lstat(QFile::encodeName(m_name).constData(), &info) != 0)
        return false;
    if (!S_ISREG(info.st_mode) || quint64(info.st_dev) != m_device || quint64(info.st_ino) != m_node) {
        errno = ESTALE;
        return false;
    }
    close();
    if (!replaceFile(m_name, target))
        return false;
    m_placed = true;
    return true;
}

} // namespace vantrel::files
