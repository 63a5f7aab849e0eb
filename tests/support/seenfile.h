#pragma once

// What a test sees of a file without following a link at its name: its owner, its mode and what it
// reads, to show that a file another user put somewhere was left as it was.

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QString>
#include <ostream>
#include <sys/stat.h>

namespace vantrel::test {

struct Seen
{
    uid_t owner = 0;
    unsigned mode = 0;
    QByteArray content;
    bool operator==(const Seen &) const = default;
};

inline std::ostream &operator<<(std::ostream &out, const Seen &seen)
{
    out << "owner " << seen.owner << ", mode " << std::oct << seen.mode << std::dec << ", ";
    if (seen.content.size() > 64)
        return out << seen.content.size() << " bytes";
    return out << "\"" << seen.content.toStdString() << "\"";
}

// Nothing where nothing is at the name; a link's own owner and mode, and what the file it leads to
// reads.
inline Seen seen(const QString &path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    QFile file(path);
    return { info.st_uid, unsigned(info.st_mode & 07777),
             file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray() };
}

} // namespace vantrel::test
