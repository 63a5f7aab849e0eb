#pragma once

// The file layer's own words and the small pieces its sources share. Not for use outside
// platform/db.

#include "platform/db/openfiles.h"

#include <QtCore/QString>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace vantrel::files::detail {

// The system's own bound on the links it follows in one path.
constexpr int MostLinks = 40;

// Closes a descriptor when it goes.
class Descriptor
{
public:
    explicit Descriptor(int fd)
        : m_fd(fd)
    { }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int fd() const { return m_fd; }
    int release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }

private:
    int m_fd;
};

inline QString systemReason()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

inline QString unreadable(const QString &file)
{
    return QStringLiteral("The file %1 cannot be read: %2.").arg(file, systemReason());
}

inline QString unwritable(const QString &file)
{
    return QStringLiteral("The file %1 cannot be written: %2.").arg(file, systemReason());
}

// What a file of `mode` is when it is no plain file; empty for a plain file.
inline QString kindOfMode(mode_t mode)
{
    if (S_ISREG(mode))
        return {};
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("a named pipe");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("a device");
    return QStringLiteral("no plain file");
}

inline QString notAFileSaying(const QString &path, const QString &kind, const QString &wanted)
{
    return QStringLiteral("%1 is %2, not %3.").arg(path, kind, wanted);
}

// The words for a folder the program does not use, naming it and why not.
inline QString folderRefused(const QString &folder, const QString &why)
{
    return QStringLiteral("The folder %1 cannot be used: %2.").arg(folder, why);
}

inline QString heldBy(const db::OpenDatabase &open)
{
    return QStringLiteral("the database %1, which this program has open").arg(open.database);
}

} // namespace vantrel::files::detail
