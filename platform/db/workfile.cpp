#include "platform/db/workfile.h"

#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>
#include <dirent.h>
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

// The file's name inside its private folder: no other process can put a name there.
constexpr char Leaf[] = "content";

QString workName()
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString unique;
    for (int i = 0; i < 12; ++i)
        unique += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))]);
    return QStringLiteral(".vantrel-%1.partial").arg(unique);
}

void closeKeepingErrno(int &fd)
{
    if (fd < 0)
        return;
    const int why = errno;
    ::close(fd);
    errno = why;
    fd = -1;
}

// Whether the entry `name` of the folder `folder` is, without following a link, the file known
// by `device` and `node`.
bool isEntryOf(int folder, const char *name, quint64 device, quint64 node)
{
    struct stat info {};
    return ::fstatat(folder, name, &info, AT_SYMLINK_NOFOLLOW) == 0 && quint64(info.st_dev) == device
        && quint64(info.st_ino) == node;
}

ModeCalls &modeCalls()
{
    static ModeCalls calls;
    return calls;
}

int makeFolderAt(int folder, const char *name, mode_t mode)
{
    const ModeCalls &calls = modeCalls();
    return calls.makeFolder ? calls.makeFolder(folder, name, mode) : ::mkdirat(folder, name, mode);
}

int setModeOf(int fd, mode_t mode)
{
    const ModeCalls &calls = modeCalls();
    return calls.setMode ? calls.setMode(fd, mode) : ::fchmod(fd, mode);
}

int setGroupOf(int fd, gid_t group)
{
    const ModeCalls &calls = modeCalls();
    return calls.setGroup ? calls.setGroup(fd, group) : ::fchown(fd, uid_t(-1), group);
}

// Whether a mode asked was refused as one the file system does not keep (its mount fixes the
// modes: FAT through FUSE answers ENOSYS, others EPERM), not as a failure of the disk.
bool isModeNotKept(int error)
{
    return error == EPERM || error == ENOSYS || error == EOPNOTSUPP;
}

// askMode, then what `fd` reaches seen in `info`: a mode the file system does not keep leaves it
// as it is there.
bool askModeSeen(int fd, mode_t mode, struct stat &info)
{
    return askMode(fd, mode) && ::fstat(fd, &info) == 0;
}

// Whether the folder open at `fd`, seen in `folder`, has the owner the file system gives what this
// process makes in it: this process's user, or the one the mount names.
bool isMadeHere(int fd, const struct stat &folder)
{
    if (folder.st_uid == ::geteuid())
        return true;
    static const char probe[] = ".owner";
    const int made = ::openat(fd, probe, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    struct stat info {};
    if (made < 0 || ::fstat(made, &info) != 0) {
        if (made >= 0)
            ::close(made);
        return false;
    }
    ::close(made);
    if (isEntryOf(fd, probe, quint64(info.st_dev), quint64(info.st_ino)))
        ::unlinkat(fd, probe, 0);
    return info.st_uid == folder.st_uid;
}

} // namespace

void setModeCalls(ModeCalls calls)
{
    modeCalls() = std::move(calls);
}

bool askMode(int fd, unsigned mode)
{
    return setModeOf(fd, mode_t(mode)) == 0 || isModeNotKept(errno);
}

WorkFile::WorkFile(const QString &folder)
{
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    m_folder = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_folder < 0)
        return;
    for (int attempt = 0; attempt < MostTries; ++attempt) {
        const QString privateName = prefix + workName();
        m_privateLeaf = QFile::encodeName(privateName.mid(prefix.size()));
        // Noted before it exists: a kill at any step leaves a folder the next start finds.
        m_note.emplace(privateName);
        if (makeFolderAt(m_folder, m_privateLeaf.constData(), S_IRWXU) == 0) {
            if (makeIn(privateName))
                return;
            break;
        }
        const int why = errno;
        m_note.reset();
        errno = why;
        if (why != EEXIST)
            break;
    }
    closeKeepingErrno(m_folder);
}

bool WorkFile::makeIn(const QString &privateName)
{
    m_private = ::openat(m_folder, m_privateLeaf.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat folder {};
    if (m_private < 0 || ::fstat(m_private, &folder) != 0) {
        // A link or a file at the name is what another process put there, left to it.
        const int why = errno == ELOOP || errno == ENOTDIR ? ESTALE : errno;
        closeKeepingErrno(m_private);
        m_note.reset();
        errno = why;
        return false;
    }
    m_privateNode = quint64(folder.st_ino);
    // Closed to everyone else where the file system keeps modes. Where its mount fixes them the
    // mode asked is refused or left as it was, and no folder there keeps anyone out whom the
    // mount lets in.
    const bool open = (folder.st_mode & (S_IRWXG | S_IRWXO)) != 0;
    if (open && !askModeSeen(m_private, S_IRWXU, folder)) {
        const int why = errno;
        removeUnplaced();
        errno = why;
        return false;
    }
    const bool modeFixed = open && (folder.st_mode & (S_IRWXG | S_IRWXO)) != 0;
    struct stat made {};
    m_fd = ::openat(m_private, Leaf, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (m_fd < 0 || ::fstat(m_fd, &made) != 0) {
        // Another user's folder closed to this one is what they put at the name.
        const int why = errno == EACCES && folder.st_uid != ::geteuid() ? ESTALE : errno;
        removeUnplaced();
        errno = why;
        return false;
    }
    m_device = quint64(made.st_dev);
    m_node = quint64(made.st_ino);
    // Another user can put a name in the folder where it is theirs, or where it lets them in and
    // the file system keeps the mode that would shut them out. The folder made here has the owner
    // the file system gives the file just made in it: this process's user, or the one the mount
    // names; a folder another user put at its name between the make and the open is theirs, and
    // what it held is left to them.
    const bool theirs = !S_ISDIR(folder.st_mode) || folder.st_uid != made.st_uid;
    const bool letsThemIn = (folder.st_mode & (S_IWGRP | S_IWOTH)) != 0 && !modeFixed;
    if (theirs || letsThemIn) {
        removeUnplaced();
        errno = ESTALE;
        return false;
    }
    m_privateName = privateName;
    m_name = privateName + QLatin1Char('/') + QLatin1String(Leaf);
    return true;
}

WorkFile::~WorkFile()
{
    removeUnplaced();
}

void WorkFile::removeUnplaced()
{
    const int why = errno;
    if (m_private >= 0) {
        // Only the file made and the folder made, each as its own entry: nothing another
        // process put at either name goes.
        if (m_fd >= 0 && isEntryOf(m_private, Leaf, m_device, m_node))
            ::unlinkat(m_private, Leaf, 0);
        // Closed before its folder goes: FUSE keeps a file removed while open under a hidden name
        // in its folder until it is closed.
        closeKeepingErrno(m_fd);
        struct stat info {};
        if (::fstat(m_private, &info) == 0
            && isEntryOf(m_folder, m_privateLeaf.constData(), quint64(info.st_dev), m_privateNode))
            ::unlinkat(m_folder, m_privateLeaf.constData(), AT_REMOVEDIR);
    }
    closeKeepingErrno(m_fd);
    closeKeepingErrno(m_private);
    closeKeepingErrno(m_folder);
    m_note.reset();
    errno = why;
}

bool WorkFile::placeAt(const QString &target)
{
    return place(target, true);
}

bool WorkFile::placeNewAt(const QString &target)
{
    return place(target, false);
}

bool WorkFile::place(const QString &target, bool replace)
{
    if (!isOpen()) {
        errno = EBADF;
        return false;
    }
    const QByteArray finalName = QFile::encodeName(target.mid(target.lastIndexOf(QLatin1Char('/')) + 1));
    // A plain file of the user's own replaced keeps its mode and its group for those who read it,
    // as an editor keeps them; a new file, or what another user put at the name, gives the file
    // no reader but its owner.
    mode_t mode = S_IRUSR | S_IWUSR;
    struct stat existing {};
    struct stat made {};
    if (replace && ::fstatat(m_folder, finalName.constData(), &existing, AT_SYMLINK_NOFOLLOW) == 0
        && S_ISREG(existing.st_mode) && existing.st_uid == ::geteuid() && ::fstat(m_fd, &made) == 0) {
        mode = existing.st_mode & 0777;
        // A group the user does not belong to cannot be given: the user's own then reads no more
        // than others do.
        if (made.st_gid != existing.st_gid && setGroupOf(m_fd, existing.st_gid) != 0)
            mode = (mode & ~mode_t(S_IRWXG)) | ((mode & S_IRWXO) << 3);
    }
    if (!askMode(m_fd, mode) || !flushDescriptor(m_fd))
        return false;
    if (!isEntryOf(m_private, Leaf, m_device, m_node)) {
        errno = ESTALE;
        return false;
    }
    const bool renamed = replace ? ::renameat(m_private, Leaf, m_folder, finalName.constData()) == 0
                                 : renameNoReplaceAt(m_private, Leaf, m_folder, finalName.constData());
    if (!renamed)
        return false;
    // The name given is the file's from now on, whatever it reaches: the work file is gone
    // from its folder either way.
    const bool holdsIt = isEntryOf(m_folder, finalName.constData(), m_device, m_node);
    closeKeepingErrno(m_fd);
    if (!holdsIt) {
        removeUnplaced();
        errno = ESTALE;
        return false;
    }
    // The new name lives in the folder: without this a power cut may bring back the old file.
    const bool durable = flushDescriptor(m_folder);
    const int why = errno;
    removeUnplaced();
    errno = why;
    return durable;
}

void removeAbandonedWorkFolder(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    DIR *const folder = ::fdopendir(fd);
    if (!folder) {
        ::close(fd);
        return;
    }
    struct stat info {};
    if (::fstat(fd, &info) == 0 && isMadeHere(fd, info)) {
        while (const dirent *entry = ::readdir(folder)) {
            struct stat each {};
            if (::fstatat(fd, entry->d_name, &each, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(each.st_mode))
                ::unlinkat(fd, entry->d_name, 0);
        }
    }
    ::closedir(folder);
    ::rmdir(name.constData());
}

} // namespace vantrel::files
