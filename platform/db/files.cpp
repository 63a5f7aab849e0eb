#include "platform/db/files.h"
#include "platform/db/workfile.h"

#include "platform/db/filewords.h"

#include "platform/db/openfiles.h"
#include "platform/db/paths.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace vantrel::files {

using namespace detail;

namespace {

bool flushPath(const QString &path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool flushed = flushDescriptor(fd);
    ::close(fd);
    return flushed;
}

enum class InSystem { Copied, Refused, Failed };

// Copies the rest of `in` into `out` without passing the bytes through the program: through
// a buffer the copy of a backup of a million postings took three times as long. Refused, with
// nothing copied, where the system cannot copy between these files (it lacks the call, or the
// file systems refuse it).
InSystem copyInSystem(int in, int out)
{
#ifdef __linux__
    bool copiedAny = false;
    for (;;) {
        const ssize_t copied = ::copy_file_range(in, nullptr, out, nullptr, size_t(1) << 30, 0);
        if (copied > 0) {
            copiedAny = true;
            continue;
        }
        if (copied == 0)
            return InSystem::Copied;
        if (errno == EINTR)
            continue;
        if (!copiedAny && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP))
            return InSystem::Refused;
        return InSystem::Failed;
    }
#else
    Q_UNUSED(in);
    Q_UNUSED(out);
    return InSystem::Refused;
#endif
}

} // namespace

namespace {

// Writes what `read` gives (up to the size asked, -1 when it fails) into `out` until it gives
// nothing: the empty text, or the reason, `refused` telling a write's.
template<typename Read, typename Refused>
QString copyThroughBuffer(const Read &read, int out, const QString &from, const Refused &refused)
{
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 got = read(buffer.data(), qint64(buffer.size()));
        if (got < 0)
            return unreadable(from);
        if (got == 0)
            return {};
        for (qint64 written = 0; written < got;) {
            const ssize_t step = ::write(out, buffer.constData() + written, size_t(got - written));
            if (step < 0 && errno == EINTR)
                continue;
            if (step <= 0)
                return refused();
            written += step;
        }
    }
}

// A file opened to be read from its start, as a copy or a reader of outside input reads it: a
// database this process has open through SQLite's own file layer (which keeps the process's
// locks on it), anything else through a descriptor of its own, opened without waiting.
class Source
{
public:
    Source() = default;
    ~Source()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Source(const Source &) = delete;
    Source &operator=(const Source &) = delete;

    // Opens `from`; gives the reason it cannot be read, what it is when it is no plain file
    // (`wanted` saying what was wanted instead), or the empty text.
    QString open(const QString &from, const QString &wanted)
    {
        const std::optional<db::OpenDatabase> held = db::openDatabaseAt(from);
        if (held && held->part == db::OpenDatabase::Part::SharedMemory)
            return QStringLiteral("The file %1 cannot be read: it is the shared memory of %2.")
                .arg(from, heldBy(*held));
        // Judged before anything opens it: opening a pipe or a device is already acting on it.
        if (const QString kind = kindOfNonFile(from); !kind.isEmpty())
            return notAFileSaying(from, kind, wanted);
        // A journal holds no lock of SQLite's: it is read as any file is.
        if (held && held->part == db::OpenDatabase::Part::File) {
            m_engine.emplace(from);
            return m_engine->isOpen() ? QString() : unreadable(from);
        }
        // Opened without waiting, so that a named pipe put in its place meanwhile is refused
        // rather than waited on for a writer; what it is is asked of the open file again.
        m_fd = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (m_fd < 0)
            return unreadable(from);
        struct stat info {};
        if (::fstat(m_fd, &info) != 0)
            return unreadable(from);
        if (const QString kind = kindOfMode(info.st_mode); !kind.isEmpty())
            return notAFileSaying(from, kind, wanted);
        ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) & ~O_NONBLOCK);
        return {};
    }

    // The descriptor the file is read through; -1 when SQLite's layer reads it.
    int descriptor() const { return m_fd; }

    // Reads the next bytes, up to `size`, into `into`: how many, 0 at the end, -1 when the
    // read fails.
    qint64 read(char *into, qint64 size)
    {
        if (m_engine) {
            const qint64 got = m_engine->read(into, size, m_offset);
            m_offset += std::max<qint64>(got, 0);
            return got;
        }
        for (;;) {
            const ssize_t got = ::read(m_fd, into, size_t(size));
            if (got >= 0 || errno != EINTR)
                return qint64(got);
        }
    }

private:
    std::optional<db::EngineFile> m_engine;
    qint64 m_offset = 0;
    int m_fd = -1;
};

} // namespace

namespace {

// Copies what `source` holds into the descriptor `out`, `shownAs` naming it in the words.
QString copyFromSource(Source &source, const QString &from, int out, const QString &shownAs, bool *noRoom)
{
    // A disk without room refuses the copy, not the file it is read from.
    const auto refused = [&shownAs, noRoom] {
        const bool full = isNoRoom(errno);
        if (noRoom)
            *noRoom = full;
        return unwritable(shownAs);
    };
    if (source.descriptor() >= 0) {
        switch (copyInSystem(source.descriptor(), out)) {
        case InSystem::Copied:
            return {};
        case InSystem::Failed:
            return isNoRoom(errno) ? refused() : unreadable(from);
        case InSystem::Refused:
            break;
        }
    }
    return copyThroughBuffer([&source](char *into, qint64 size) { return source.read(into, size); }, out, from,
                             refused);
}

} // namespace

QString copyPrivately(const QString &from, const QString &to, bool *noRoom)
{
    if (noRoom)
        *noRoom = false;
    Source source;
    if (const QString failed = source.open(from, QStringLiteral("a plain file")); !failed.isEmpty())
        return failed;
    PrivateFile out;
    if (const QString refused = out.open(to); !refused.isEmpty())
        return refused;
    return copyFromSource(source, from, out.descriptor(), to, noRoom);
}

QString copyInto(const QString &from, int out, const QString &shownAs, bool *noRoom)
{
    if (noRoom)
        *noRoom = false;
    Source source;
    if (const QString failed = source.open(from, QStringLiteral("a plain file")); !failed.isEmpty())
        return failed;
    return copyFromSource(source, from, out, shownAs, noRoom);
}

QString readSmallFile(const QString &from, qint64 bound, QByteArray &into, bool *tooLarge, const QString &wanted)
{
    into.clear();
    if (tooLarge)
        *tooLarge = false;
    Source source;
    if (const QString failed = source.open(from, wanted); !failed.isEmpty())
        return failed;
    // One byte past the bound tells a file too large, however it grows while it is read.
    QByteArray bytes;
    for (;;) {
        const qint64 room = bound + 1 - bytes.size();
        if (room <= 0)
            break;
        const qsizetype at = bytes.size();
        bytes.resize(at + qsizetype(std::min<qint64>(room, qint64(1) << 16)));
        const qint64 got = source.read(bytes.data() + at, bytes.size() - at);
        if (got < 0)
            return unreadable(from);
        bytes.resize(at + qsizetype(got));
        if (got == 0)
            break;
    }
    if (bytes.size() > bound) {
        if (tooLarge)
            *tooLarge = true;
        return QStringLiteral("The file %1 is larger than %2 bytes.").arg(from).arg(bound);
    }
    into = std::move(bytes);
    return {};
}

QString unreadableReason(const QString &path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const QByteArray name = QFile::encodeName(absolute);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0) {
        const int why = errno;
        if (why == ENOENT)
            return {};
        // The first folder on its way that cannot be entered.
        const QStringList levels = absolute.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        QString folder;
        for (qsizetype level = 0; level + 1 < levels.size(); ++level) {
            folder += QLatin1Char('/') + levels.at(level);
            if (::access(QFile::encodeName(folder).constData(), X_OK) != 0)
                return QStringLiteral("The file %1 cannot be reached: the folder %2 cannot be entered (%3).")
                    .arg(path, folder, systemReason());
        }
        errno = why;
        return QStringLiteral("The file %1 cannot be reached: %2.").arg(path, systemReason());
    }
    if (const QString kind = kindOfMode(info.st_mode); !kind.isEmpty())
        return notAFileSaying(path, kind, QStringLiteral("a database file"));
    if (::access(name.constData(), R_OK) != 0)
        return unreadable(path);
    return {};
}

QString unwritableReason(const QString &path)
{
    if (path.isEmpty())
        return {};
    // The file the writers write, not the path as text: "sub/.." leaves a folder reached through
    // a link, which QFileInfo would take away as text and so judge another file.
    errno = 0;
    const QString file = writtenFile(path);
    if (file.isEmpty())
        return unwritable(path);
    const auto said = [&file](const QString &why) {
        return QStringLiteral("The file %1 cannot be written: %2.").arg(file, why);
    };
    // Each folder on its way, from the top: the first that is missing, no folder, or closed.
    const QStringList levels = file.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString folder;
    for (qsizetype level = 0; level + 1 < levels.size(); ++level) {
        folder += QLatin1Char('/') + levels.at(level);
        const QByteArray name = QFile::encodeName(folder);
        struct stat info {};
        if (::stat(name.constData(), &info) != 0) {
            if (errno == ENOENT)
                return said(QStringLiteral("the folder %1 does not exist").arg(folder));
            return said(QStringLiteral("the folder %1 cannot be reached (%2)").arg(folder, systemReason()));
        }
        if (!S_ISDIR(info.st_mode))
            return said(QStringLiteral("%1 is no folder").arg(folder));
        if (::access(name.constData(), X_OK) != 0)
            return said(QStringLiteral("the folder %1 cannot be entered (%2)").arg(folder, systemReason()));
    }
    const QByteArray name = QFile::encodeName(file);
    struct stat info {};
    if (::stat(name.constData(), &info) == 0) {
        if (const QString kind = kindOfMode(info.st_mode); !kind.isEmpty())
            return said(QStringLiteral("it is %1").arg(kind));
        // Kept as it is for every user alike, the superuser too, whom the system lets write it.
        if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
            return said(QStringLiteral("it is read-only"));
        if (::access(name.constData(), W_OK) != 0)
            return unwritable(file);
    }
    const QString parent = folderOf(file);
    if (::access(QFile::encodeName(parent).constData(), W_OK) != 0)
        return said(QStringLiteral("the folder %1 cannot be written in (%2)").arg(parent, systemReason()));
    return {};
}

bool isNoRoom(int error)
{
    return error == ENOSPC || error == EDQUOT || error == EFBIG;
}

QString notWrittenText(const QString &path, int error)
{
    if (const QString seen = unwritableReason(path); !seen.isEmpty())
        return seen;
    if (isNoRoom(error))
        return QStringLiteral("The disk is full: %1 could not be written.").arg(path);
    // The file written was not what its name reached when it was to be placed (files::WorkFile).
    if (error == ESTALE)
        return QStringLiteral("The file %1 cannot be written: another program took the place of the file being "
                              "written.")
            .arg(path);
    // Every name tried for the work file's folder beside it was taken (files::WorkFile).
    if (error == EEXIST)
        return QStringLiteral("The file %1 cannot be written: every name tried for the file being written beside "
                              "it was taken.")
            .arg(path);
    if (error == 0)
        return QStringLiteral("The file %1 could not be written.").arg(path);
    errno = error;
    return unwritable(path);
}

QString kindOfNonFile(const QString &path)
{
    struct stat info {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return kindOfMode(info.st_mode);
}

QString notAFileText(const QString &path, const QString &wanted)
{
    const QString kind = kindOfNonFile(path);
    return kind.isEmpty() ? QString() : notAFileSaying(path, kind, wanted);
}

RealFile::RealFile(const QString &path)
    : m_entry(entryOf(path))
    , m_file(fileOf(path))
{ }

RealFile::Key RealFile::entryOf(const QString &path)
{
    struct stat info {};
    if (path.isEmpty() || ::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return { true, quint64(info.st_dev), quint64(info.st_ino) };
}

RealFile::Key RealFile::fileOf(const QString &path)
{
    struct stat info {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return { true, quint64(info.st_dev), quint64(info.st_ino) };
}

bool RealFile::isReachedBy(const QString &path) const
{
    if (m_entry.valid && entryOf(path) == m_entry)
        return true;
    return m_file.valid && fileOf(path) == m_file;
}

namespace {

// Whether one of the names on the way of `path` is "." or "..".
bool goesThroughDots(const QString &path)
{
    const QStringList parts = path.split(QLatin1Char('/'));
    return parts.contains(QStringLiteral(".")) || parts.contains(QStringLiteral(".."));
}

} // namespace

QString folderOf(const QString &name)
{
    const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? QStringLiteral("/") : name.left(slash);
}

QStringList namesFollowed(const QString &path)
{
    QString name = QDir::isAbsolutePath(path) ? path : QDir::currentPath() + QLatin1Char('/') + path;
    QStringList names { name };
    for (int hop = 0; hop < MostLinks; ++hop) {
        QByteArray target(PATH_MAX, Qt::Uninitialized);
        const ssize_t length
            = ::readlink(QFile::encodeName(name).constData(), target.data(), size_t(target.size()));
        if (length <= 0 || length >= target.size())
            break;
        const QString named = QFile::decodeName(target.left(length));
        name = QDir::isAbsolutePath(named) ? named : folderOf(name) + QLatin1Char('/') + named;
        if (names.contains(name))
            break;
        names.append(name);
    }
    return names;
}

QString writtenFile(const QString &path)
{
    if (path.isEmpty()) {
        errno = ENOENT;
        return {};
    }
    const QString last = namesFollowed(path).constLast();
    struct stat info {};
    if (::lstat(QFile::encodeName(last).constData(), &info) == 0 && S_ISLNK(info.st_mode)) {
        errno = ELOOP;
        return {};
    }
    const QString name = last.mid(last.lastIndexOf(QLatin1Char('/')) + 1);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) {
        errno = EISDIR;
        return {};
    }
    char *const reached = ::realpath(QFile::encodeName(folderOf(last)).constData(), nullptr);
    if (!reached) {
        const int why = errno;
        if (!goesThroughDots(last))
            return last;
        errno = why;
        return {};
    }
    QString folder = QFile::decodeName(reached);
    std::free(reached);
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + name;
}

bool makePrivateFolder(const QString &folder)
{
    const QString absolute = QDir(folder).absolutePath();
    if (QFileInfo(absolute).isDir())
        return true;
    const QString parent = QFileInfo(absolute).path();
    if (parent != absolute && !makePrivateFolder(parent))
        return false;
    if (::mkdir(QFile::encodeName(absolute).constData(), S_IRWXU) != 0 && errno != EEXIST)
        return false;
    return QFileInfo(absolute).isDir();
}

bool createNewPrivateFile(const QString &file)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                          S_IRUSR | S_IWUSR);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

void removeUnfinishedDatabase(const QString &file)
{
    // The settings file's early copy runs this before the application exists, on a thread that
    // must make no Qt object: removeOwnFile makes none. Another user's file at one of the names
    // stays: the writer that comes next refuses it in words.
    for (const char *suffix : { "", "-journal", "-wal", "-shm" })
        removeOwnFile(file + QLatin1String(suffix));
}

void makePrivate(const QString &path)
{
    struct stat info {};
    const QByteArray name = QFile::encodeName(path);
    if (::stat(name.constData(), &info) != 0)
        return;
    if (info.st_mode & (S_IRWXG | S_IRWXO))
        ::chmod(name.constData(), info.st_mode & (S_IRUSR | S_IWUSR));
}

bool flushFile(const QString &file)
{
    if (db::openDatabaseAt(file))
        return false;
    return flushPath(file, O_RDONLY);
}

bool flushFolder(const QString &folder)
{
    return flushPath(folder, O_RDONLY | O_DIRECTORY);
}

bool flushDescriptor(int fd)
{
    int result;
    do
        result = ::fsync(fd);
    while (result != 0 && errno == EINTR);
    return result == 0;
}

bool renameNoReplaceAt(int fromFolder, const char *from, int toFolder, const char *to)
{
    if (::renameat2(fromFolder, from, toFolder, to, RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the flag: the link fails where the name is taken.
    if (::linkat(fromFolder, from, toFolder, to, 0) == 0) {
        ::unlinkat(fromFolder, from, 0);
        return true;
    }
    if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS)
        return false;
    // Nor any link (FAT, exFAT): the name is seen free just before the rename, as near to one
    // step as that file system comes.
    struct stat there {};
    if (::fstatat(toFolder, to, &there, AT_SYMLINK_NOFOLLOW) == 0) {
        errno = EEXIST;
        return false;
    }
    return errno == ENOENT && ::renameat(fromFolder, from, toFolder, to) == 0;
}

namespace {

bool renameNoReplace(const QByteArray &from, const QByteArray &to)
{
    return renameNoReplaceAt(AT_FDCWD, from.constData(), AT_FDCWD, to.constData());
}

// Puts the flushed file `from` under the name `to`, then makes the new name durable.
template<typename Rename>
bool putInPlace(const QString &from, const QString &to, Rename rename)
{
    // A database this process has open is never opened here: closing the descriptor would drop
    // the process's locks on it.
    if (db::openDatabaseAt(from))
        return false;
    const int folder = ::open(QFile::encodeName(folderOf(QDir(from).absolutePath())).constData(),
                              O_PATH | O_DIRECTORY | O_CLOEXEC);
    const int fd = folder < 0 ? -1
                              : ::openat(folder, QFile::encodeName(QFileInfo(from).fileName()).constData(),
                                         O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    const bool made = fd >= 0 && askMode(fd, S_IRUSR | S_IWUSR, FileMade::Earlier, folder);
    if (fd >= 0)
        ::close(fd);
    if (folder >= 0)
        ::close(folder);
    if (!made || !flushFile(from))
        return false;
    if (!rename(QFile::encodeName(from), QFile::encodeName(to)))
        return false;
    // The new name lives in the folder: without this a power cut may bring back the old file.
    return flushFolder(QFileInfo(to).absolutePath());
}

} // namespace

bool replaceFile(const QString &from, const QString &to)
{
    return putInPlace(from, to, [](const QByteArray &source, const QByteArray &target) {
        return std::rename(source.constData(), target.constData()) == 0;
    });
}

bool placeNewFile(const QString &from, const QString &to)
{
    return putInPlace(from, to, renameNoReplace);
}

} // namespace vantrel::files
