#include "platform/db/workfile.h"

#include "platform/db/filewords.h"

#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>
#include <dirent.h>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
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

// Whether the mode refused with `error` for what `fd` reaches, in the folder open at `folder`,
// says that the disk keeps no mode, rather than that the file is not the user's. A file system
// without modes answers ENOSYS or EOPNOTSUPP (FAT through FUSE); EPERM is what a disk that keeps
// modes answers for a file the user does not own, and what a disk whose mount fixes them answers
// for every file: there it is taken as such only for a file the process just made (it has the
// owner the disk gives what this process makes), or one the judge of owners gives the user's mode
// (the user's, or the disk's one owner).
bool isModeNotKept(int fd, int error, FileMade made, int folder)
{
    if (error == ENOSYS || error == EOPNOTSUPP)
        return true;
    if (error != EPERM)
        return false;
    if (made == FileMade::JustNow)
        return true;
    struct stat info {};
    return folder >= 0 && ::fstat(fd, &info) == 0 && whoseAt(folder, info).takesUsersMode();
}

// askMode, then what `fd` reaches seen in `info`: a mode the file system does not keep leaves it
// as it is there.
bool askModeSeen(int fd, mode_t mode, FileMade made, struct stat &info)
{
    return askMode(fd, mode, made, -1) && ::fstat(fd, &info) == 0;
}

// The prefix of the name a file made to see what a disk gives is made under, where the file system
// makes no file without a name; the process's number and a count follow.
constexpr char ProbePrefix[] = ".vantrel-owner-";

// Removes what such a file of a process that has ended left in the folder open at `fd` (a kill
// between its making and its removal): only an empty plain file of that name whose owner is
// `owner`, the one the disk gave this process's own.
void removeLeftProbes(int fd, uid_t owner)
{
    const int listing = ::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR *folder = listing >= 0 ? ::fdopendir(listing) : nullptr;
    if (!folder) {
        if (listing >= 0)
            ::close(listing);
        return;
    }
    const qsizetype prefix = qsizetype(sizeof ProbePrefix - 1);
    while (const dirent *entry = ::readdir(folder)) {
        const QByteArray name(entry->d_name);
        if (!name.startsWith(ProbePrefix))
            continue;
        bool number = false;
        const qint64 process = name.mid(prefix).split('-').value(0).toLongLong(&number);
        if (!number || process == ::getpid() || !processEnded(process))
            continue;
        struct stat info {};
        if (::fstatat(fd, name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode)
            && info.st_size == 0 && info.st_uid == owner)
            ::unlinkat(fd, name.constData(), 0);
    }
    ::closedir(folder);
}

// A file made in the folder open at `fd` to see what the file system gives it, which leaves
// nothing behind: without a name where the file system makes such a file, else under a name of its
// own removed at once (what a kill in between leaves is removed by the next probe there). -1 when
// none can be made.
int makeProbe(int fd)
{
    const int unnamed = ::openat(fd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (unnamed >= 0)
        return unnamed;
    static int count = 0;
    for (int attempt = 0; attempt < MostTries; ++attempt) {
        const QByteArray probe = ProbePrefix + QByteArray::number(::getpid()) + '-' + QByteArray::number(++count);
        const int made = ::openat(fd, probe.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                  S_IRUSR | S_IWUSR);
        if (made < 0 && errno == EEXIST)
            continue;
        struct stat info {};
        if (made >= 0 && ::fstat(made, &info) == 0
            && isEntryOf(fd, probe.constData(), quint64(info.st_dev), quint64(info.st_ino))) {
            ::unlinkat(fd, probe.constData(), 0);
            removeLeftProbes(fd, info.st_uid);
        }
        return made;
    }
    return -1;
}

} // namespace

MadeThere madeThere(int folder)
{
    MadeThere seen;
    const int made = makeProbe(folder);
    struct stat info {};
    if (made >= 0 && ::fstat(made, &info) == 0)
        seen = { true, unsigned(info.st_uid), (info.st_mode & 07777) == (S_IRUSR | S_IWUSR) };
    if (made >= 0)
        ::close(made);
    return seen;
}

void setModeCalls(ModeCalls calls)
{
    modeCalls() = std::move(calls);
}

bool askMode(int fd, unsigned mode, FileMade made, int folder)
{
    if (setModeOf(fd, mode_t(mode)) == 0)
        return true;
    const int why = errno;
    if (isModeNotKept(fd, why, made, folder))
        return true;
    errno = why;
    return false;
}

WorkFile::WorkFile(const QString &folder)
{
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    // Opened once by the walk that judges its way: a folder on it swapped for another user's link
    // after a judge looked at the path is met as such, never followed.
    m_folder = openFolderWalked(folder, &m_anotherUsersLink);
    if (m_folder < 0) {
        if (!m_anotherUsersLink.isEmpty())
            m_refusal = detail::folderRefused(folder,
                                              QStringLiteral("%1 is another user's link").arg(m_anotherUsersLink));
        return;
    }
    for (int attempt = 0; attempt < MostTries; ++attempt) {
        const QString privateName = prefix + workName();
        m_privateLeaf = QFile::encodeName(privateName.mid(prefix.size()));
        // Noted before it exists: a kill at any step leaves a folder the next start finds.
        m_note.emplace(privateName);
        if (!m_note->refusal().isEmpty()) {
            m_refusal = m_note->refusal();
            m_note.reset();
            errno = EPERM;
            break;
        }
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
        // A link or a file at the name, or a folder closed to this user (the folder made is
        // open to its maker), is what another process put there, left to it.
        const int why = errno == ELOOP || errno == ENOTDIR || errno == EACCES ? ESTALE : errno;
        closeKeepingErrno(m_private);
        m_note.reset();
        errno = why;
        return false;
    }
    m_privateNode = quint64(folder.st_ino);
    // Closed to everyone else where the file system keeps modes. Where its mount fixes them the
    // mode asked is refused or left as it was, and no folder there keeps anyone out whom the
    // mount lets in. Asked as of a folder just made: whether it is the one made, with the owner
    // the disk gives what this process makes, is seen below by the file made in it.
    const bool open = (folder.st_mode & (S_IRWXG | S_IRWXO)) != 0;
    if (open && !askModeSeen(m_private, S_IRWXU, FileMade::JustNow, folder)) {
        const int why = errno;
        removeUnplaced();
        errno = why;
        return false;
    }
    const bool modeFixed = open && (folder.st_mode & (S_IRWXG | S_IRWXO)) != 0;
    struct stat made {};
    m_fd = ::openat(m_private, Leaf, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (m_fd < 0 || ::fstat(m_fd, &made) != 0) {
        // Another user's folder closed to this one is what they put at the name, and so is a
        // folder that holds a name already: the folder made was empty.
        const int why
            = errno == EEXIST || (errno == EACCES && !whoseAt(m_folder, folder).isUsersOwn()) ? ESTALE : errno;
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
    // The disk keeps what is asked where the folder's mode asked held and the file shows the
    // mode it was made with: a share that shows every file with one mode, and passes a mode
    // asked to the disk beneath it, shows neither.
    m_modesKept = !modeFixed && (made.st_mode & 07777) == (S_IRUSR | S_IWUSR);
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
    // as an editor keeps them, where the disk keeps what is asked (a mode shown but not kept, as
    // on a share that shows every file 0777, passed on would open the file beneath to all); a
    // new file, or what another user put at the name, gives the file no reader but its owner.
    mode_t mode = S_IRUSR | S_IWUSR;
    struct stat existing {};
    struct stat made {};
    if (replace && m_modesKept
        && ::fstatat(m_folder, finalName.constData(), &existing, AT_SYMLINK_NOFOLLOW) == 0
        && S_ISREG(existing.st_mode) && whoseAt(m_folder, existing).owner == Whose::Owner::User
        && ::fstat(m_fd, &made) == 0) {
        mode = existing.st_mode & 0777;
        // A group the user does not belong to cannot be given: the user's own then reads no more
        // than others do.
        if (made.st_gid != existing.st_gid && setGroupOf(m_fd, existing.st_gid) != 0)
            mode = (mode & ~mode_t(S_IRWXG)) | ((mode & S_IRWXO) << 3);
    }
    if (!askMode(m_fd, mode, FileMade::JustNow, m_private) || !flushDescriptor(m_fd))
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
    // Another user's folder at the name is theirs, left as it is, even empty.
    const bool madeHere = ::fstat(fd, &info) == 0 && whoseAt(fd, info).isUsersOwn();
    if (madeHere) {
        while (const dirent *entry = ::readdir(folder)) {
            struct stat each {};
            if (::fstatat(fd, entry->d_name, &each, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(each.st_mode))
                ::unlinkat(fd, entry->d_name, 0);
        }
    }
    ::closedir(folder);
    if (madeHere)
        ::rmdir(name.constData());
}

} // namespace vantrel::files
