#include "platform/db/files.h"
#include "platform/db/workfile.h"

#include "platform/db/filewords.h"
#include "platform/db/openfiles.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <mutex>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// Whose a file or folder found at a name is, and the doors that use a name only where what is
// there is the user's own: the files the program writes by a name of its own, its own folders,
// the leftovers it removes, the links it follows. What another user put at a name is refused,
// never followed, waited on or removed.
namespace vantrel::files {

using namespace detail;

namespace {

// Fills `into` by `lookup` (one of the system's reentrant look-ups of the user and group files),
// with a buffer grown while it is too small: whether an entry was found.
template<typename Entry, typename Lookup>
bool lookUp(Entry &into, Lookup lookup)
{
    for (size_t size = 16384; size <= 16 * 1024 * 1024; size *= 4) {
        static thread_local std::vector<char> buffer;
        buffer.resize(size);
        Entry *found = nullptr;
        const int failed = lookup(&into, buffer.data(), buffer.size(), &found);
        if (failed == ERANGE)
            continue;
        return failed == 0 && found;
    }
    return false;
}

// Whether the group `group` holds no user but this one: every user whose own group it is, and
// every member it names, is this user, and there is one (a group no one is in may be given by a
// program that runs as it). What its members may write the user alone may.
bool isPrivateGroup(gid_t group)
{
    // The user list is read by one process-wide walk.
    static std::mutex walking;
    const std::lock_guard<std::mutex> held(walking);
    const uid_t self = ::geteuid();
    struct passwd user {};
    if (!lookUp(user, [self](passwd *entry, char *buffer, size_t size, passwd **found) {
            return ::getpwuid_r(self, entry, buffer, size, found);
        }))
        return false;
    const QByteArray name(user.pw_name);
    struct group seen {};
    if (!lookUp(seen, [group](struct group *entry, char *buffer, size_t size, struct group **found) {
            return ::getgrgid_r(group, entry, buffer, size, found);
        }))
        return false;
    int members = 0;
    for (char **member = seen.gr_mem; member && *member; ++member) {
        if (name != *member)
            return false;
        ++members;
    }
    bool another = false;
    ::setpwent();
    std::vector<char> buffer(65536);
    struct passwd each {};
    struct passwd *next = nullptr;
    while (!another && ::getpwent_r(&each, buffer.data(), buffer.size(), &next) == 0 && next) {
        if (each.pw_gid != group)
            continue;
        another = each.pw_uid != self;
        ++members;
    }
    ::endpwent();
    return !another && members > 0;
}

// Whether no user but this one (and the superuser) may enter the folder seen in `folder`.
bool noOtherMayEnter(const struct stat &folder)
{
    if (folder.st_uid != ::geteuid() && folder.st_uid != 0)
        return false;
    if ((folder.st_mode & S_IXOTH) != 0)
        return false;
    return (folder.st_mode & S_IXGRP) == 0 || isPrivateGroup(folder.st_gid);
}

} // namespace

Whose whoseAt(int folder, const struct stat &info)
{
    // The disk is asked once, and only where what is seen does not answer already.
    std::optional<MadeThere> disk;
    const auto madeHere = [&]() -> const MadeThere & {
        if (!disk)
            disk = madeThere(folder);
        return *disk;
    };
    Whose whose;
    if (info.st_uid == ::geteuid())
        whose.owner = Whose::Owner::User;
    // A link gives no mode: whether the superuser's is the disk's owner too matters not.
    else if (info.st_uid == 0 && S_ISLNK(info.st_mode))
        whose.owner = Whose::Owner::Superuser;
    else if (madeHere().seen && madeHere().owner == info.st_uid)
        whose.owner = Whose::Owner::Disk;
    else if (info.st_uid == 0)
        whose.owner = Whose::Owner::Superuser;
    if (S_ISLNK(info.st_mode) || !whose.isUsersOwn() || (info.st_mode & (S_IWGRP | S_IWOTH)) == 0)
        return whose;
    if ((info.st_mode & S_IWOTH) == 0 && isPrivateGroup(info.st_gid))
        return whose;
    // Another name of a file may lie where others reach it; a folder's own count tells its folders.
    struct stat around {};
    if ((S_ISDIR(info.st_mode) || info.st_nlink == 1) && ::fstat(folder, &around) == 0 && S_ISDIR(around.st_mode)
        && noOtherMayEnter(around))
        return whose;
    // A mode the disk shows and does not keep (its mount fixes them) keeps no one out, and
    // lets no one more in than the mount does.
    whose.othersCouldWrite = !madeHere().seen || madeHere().modesKept;
    return whose;
}

namespace {

// Opens `name` in the folder `folder` to write with `flags` besides, made (0600) where no file has
// the name: `made` tells whether this call made it. A name taken away between the two opens is
// tried again.
int openToWrite(int folder, const QByteArray &name, int flags, FileMade &made)
{
    for (int attempt = 0; attempt < 10; ++attempt) {
        int fd = ::openat(folder, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | flags,
                          S_IRUSR | S_IWUSR);
        if (fd >= 0) {
            made = FileMade::JustNow;
            return fd;
        }
        if (errno != EEXIST)
            return -1;
        made = FileMade::Earlier;
        fd = ::openat(folder, name.constData(), O_WRONLY | O_CLOEXEC | flags);
        if (fd >= 0 || errno != ENOENT)
            return fd;
    }
    return -1;
}

QString anotherUsersFile(const QString &file)
{
    return QStringLiteral("The file %1 cannot be written: it is another user's file.").arg(file);
}

QString linkAt(const QString &file)
{
    return QStringLiteral("The file %1 cannot be written: it is a link.").arg(file);
}

enum class Emptied { Yes, No };

std::function<void(const QString &)> &betweenLookAndOpen()
{
    static std::function<void(const QString &)> call;
    return call;
}

// Opens `name` in `folder` to write, made where no file has the name, its owner's alone (`shownAs`
// naming it in the words): the name is never followed, and what is there is used only once it is
// known to be a plain file of that one name, of the user's own or made just now, emptied where
// asked only then. A link or a second name put there by another process would otherwise have what
// is written (the whole books) written into, or another file emptied, elsewhere; a pipe or a
// device is refused without waiting for the other end. Gives the descriptor, or -1 with the words
// why in `refused`; what is refused is left as it was.
int openPrivately(int folder, const QByteArray &name, const QString &shownAs, Emptied emptied, QString &refused,
                  bool *anotherUsers = nullptr)
{
    if (anotherUsers)
        *anotherUsers = false;
    struct stat there {};
    if (::fstatat(folder, name.constData(), &there, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(there.st_mode)) {
            refused = linkAt(shownAs);
            return -1;
        }
        if (const QString kind = kindOfMode(there.st_mode); !kind.isEmpty()) {
            refused = notAFileSaying(shownAs, kind, QStringLiteral("a plain file"));
            return -1;
        }
    }
    if (betweenLookAndOpen())
        betweenLookAndOpen()(shownAs);
    // What another process puts at the name after the look is met by the open itself: a link is
    // not followed, a pipe not waited on.
    FileMade madeNow = FileMade::Earlier;
    const int fd = openToWrite(folder, name, O_NOFOLLOW | O_NONBLOCK, madeNow);
    if (fd < 0) {
        // A pipe without a reader put there meanwhile refuses a write that does not wait (ENXIO).
        if (errno == ELOOP)
            refused = linkAt(shownAs);
        else if (errno == ENXIO || errno == EISDIR)
            refused = notAFileSaying(shownAs,
                                     errno == EISDIR ? QStringLiteral("a folder") : QStringLiteral("a named pipe"),
                                     QStringLiteral("a plain file"));
        else
            refused = unwritable(shownAs);
        return -1;
    }
    Descriptor out(fd);
    struct stat made {};
    if (::fstat(fd, &made) != 0) {
        refused = unwritable(shownAs);
        return -1;
    }
    if (const QString kind = kindOfMode(made.st_mode); !kind.isEmpty()) {
        refused = notAFileSaying(shownAs, kind, QStringLiteral("a plain file"));
        return -1;
    }
    if (made.st_nlink != 1) {
        refused = QStringLiteral("The file %1 cannot be written: another name reaches it too.").arg(shownAs);
        return -1;
    }
    // The folder the name is in, where the disk is asked whose a file that was there is.
    const QByteArray within = QFile::encodeName(folderOf(QDir(QFile::decodeName(name)).absolutePath()));
    const Descriptor folderOpen(folder == AT_FDCWD ? ::open(within.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC)
                                                   : ::dup(folder));
    // A file that was there is the user's own, or another user's is never taken, whatever rights
    // this process has on it (the superuser's on every file).
    if (madeNow == FileMade::Earlier && (folderOpen.fd() < 0 || !whoseAt(folderOpen.fd(), made).isUsersOwn())) {
        refused = anotherUsersFile(shownAs);
        if (anotherUsers)
            *anotherUsers = true;
        return -1;
    }
    // An older file of that name loses whatever rights others had on it; another user's is left
    // as it was.
    if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        refused = unwritable(shownAs);
        return -1;
    }
    if (!askMode(fd, S_IRUSR | S_IWUSR, madeNow, folderOpen.fd())) {
        refused = unwritable(shownAs);
        return -1;
    }
    if (emptied == Emptied::Yes && ::ftruncate(fd, 0) != 0) {
        refused = unwritable(shownAs);
        return -1;
    }
    return out.release();
}

} // namespace

void setBetweenLookAndOpen(std::function<void(const QString &file)> call)
{
    betweenLookAndOpen() = std::move(call);
}

PrivateFile::~PrivateFile()
{
    close();
}

QString PrivateFile::open(const QString &file)
{
    return openAt(AT_FDCWD, file, file);
}

QString PrivateFile::openAt(int folder, const QString &name, const QString &shownAs)
{
    close();
    if (const std::optional<db::OpenDatabase> held = db::openDatabaseAt(shownAs))
        return QStringLiteral("The file %1 cannot be written: it is a file of %2.").arg(shownAs, heldBy(*held));
    QString refused;
    m_fd = openPrivately(folder, QFile::encodeName(name), shownAs, Emptied::Yes, refused);
    return refused;
}

bool PrivateFile::write(const QByteArray &bytes)
{
    if (m_fd < 0) {
        errno = EBADF;
        return false;
    }
    for (qsizetype written = 0; written < bytes.size();) {
        const ssize_t step = ::write(m_fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (step < 0 && errno == EINTR)
            continue;
        if (step <= 0)
            return false;
        written += step;
    }
    return true;
}

bool PrivateFile::flush()
{
    if (m_fd < 0) {
        errno = EBADF;
        return false;
    }
    return flushDescriptor(m_fd);
}

bool PrivateFile::close()
{
    if (m_fd < 0)
        return true;
    const int closed = ::close(m_fd);
    m_fd = -1;
    return closed == 0;
}

QByteArray startOfOwnFile(const QString &path, qint64 count)
{
    if (db::openDatabaseAt(path))
        return {};
    const Descriptor folder(
        ::open(QFile::encodeName(folderOf(QDir(path).absolutePath())).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    const Descriptor in(::openat(folder.fd(), QFile::encodeName(QFileInfo(path).fileName()).constData(),
                                 O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (folder.fd() < 0 || in.fd() < 0 || ::fstat(in.fd(), &info) != 0 || !S_ISREG(info.st_mode)
        || !whoseAt(folder.fd(), info).isUsersOwn())
        return {};
    QByteArray bytes(qsizetype(count), Qt::Uninitialized);
    ssize_t got;
    do
        got = ::pread(in.fd(), bytes.data(), size_t(count), 0);
    while (got < 0 && errno == EINTR);
    return got > 0 ? bytes.left(qsizetype(got)) : QByteArray();
}

namespace {

// The folders and files a walk has reached, from the root down, each open as a place (O_PATH) with
// the name it was reached by, none of them a link: a ".." goes back to the one before, the very
// folder the walk came through, never to what another process made the name's ".." meanwhile.
class Way
{
public:
    Way() { toRoot(); }
    ~Way() { closeAll(); }
    Way(const Way &) = delete;
    Way &operator=(const Way &) = delete;

    // Back to the root alone: where a link's absolute target starts.
    bool toRoot()
    {
        closeAll();
        const int root = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (root < 0)
            return false;
        m_levels.push_back({ root, QString(), S_IFDIR });
        return true;
    }
    bool isOpen() const { return !m_levels.empty(); }
    int fd() const { return m_levels.back().fd; }
    const QString &name() const { return m_levels.back().name; }
    bool isFolder() const { return S_ISDIR(m_levels.back().mode); }
    void down(int fd, const QString &name, mode_t mode) { m_levels.push_back({ fd, name, mode }); }
    void up()
    {
        if (m_levels.size() > 1) {
            ::close(m_levels.back().fd);
            m_levels.pop_back();
        }
    }
    // The descriptor of what was reached last, the caller's from now on.
    int release()
    {
        const int fd = m_levels.back().fd;
        m_levels.pop_back();
        return fd;
    }

private:
    void closeAll()
    {
        for (const Level &level : m_levels)
            ::close(level.fd);
        m_levels.clear();
    }

    struct Level
    {
        int fd;
        QString name;
        mode_t mode;
    };
    std::vector<Level> m_levels;
};

// Where a walk of a path ended.
struct Walked
{
    int reached = -1; // what the path reaches, open as a place (O_PATH), the caller's to close
    QString link; // another user's link met on the way, where the walk stopped at it
};

// Opens the entry `name` of the folder open at `folder` as a place, never following a link at the
// name (a folder with an automount point opened as a folder, so that it is mounted).
int openEntry(int folder, const QByteArray &name)
{
    const int fd = ::openat(folder, name.constData(), O_PATH | O_NOFOLLOW | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0 || errno != ENOTDIR)
        return fd;
    return ::openat(folder, name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
}

// Walks `path` name by name from the root, each name opened in the folder reached before it, as
// the system walks a path, and follows each link on the way (its own name too) that is the user's
// or the superuser's, judged and read through the one descriptor of the link itself: what is
// reached is the very thing judged, whatever another process puts at any name meanwhile. Stops at
// the first link of another user's, and (errno telling why) where a name is not reached or the
// links go past the system's bound.
Walked walk(const QString &path)
{
    QStringList pending = (QDir::isAbsolutePath(path) ? path : QDir::currentPath() + QLatin1Char('/') + path)
                              .split(QLatin1Char('/'), Qt::SkipEmptyParts);
    Way way;
    if (!way.isOpen())
        return {};
    for (int links = 0; !pending.isEmpty();) {
        const QString part = pending.takeFirst();
        if (part == QLatin1String(".") || part == QLatin1String("..")) {
            if (!way.isFolder()) {
                errno = ENOTDIR;
                return {};
            }
            if (part == QLatin1String(".."))
                way.up();
            continue;
        }
        const QString next = way.name() + QLatin1Char('/') + part;
        Descriptor entry(openEntry(way.fd(), QFile::encodeName(part)));
        struct stat info {};
        if (entry.fd() < 0 || ::fstat(entry.fd(), &info) != 0)
            return {};
        if (!S_ISLNK(info.st_mode)) {
            way.down(entry.release(), next, info.st_mode);
            continue;
        }
        if (!whoseAt(way.fd(), info).isUsersOwn()) {
            errno = EPERM;
            return { -1, next };
        }
        QByteArray target(PATH_MAX, Qt::Uninitialized);
        const ssize_t length = ::readlinkat(entry.fd(), "", target.data(), size_t(target.size()));
        if (length < 0)
            return {};
        if (length == 0 || length >= target.size() || ++links > MostLinks) {
            errno = length == 0 ? ENOENT : length >= target.size() ? ENAMETOOLONG : ELOOP;
            return {};
        }
        const QString named = QFile::decodeName(target.left(length));
        if (named.startsWith(QLatin1Char('/')) && !way.toRoot())
            return {};
        pending = named.split(QLatin1Char('/'), Qt::SkipEmptyParts) + pending;
    }
    return { way.release(), {} };
}

// The folder a walk reached, opened to be read and written in; -1 (ENOTDIR) where it is none.
int openWalkedFolder(int reached)
{
    return ::openat(reached, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

} // namespace

QString anotherUsersLink(const QString &path)
{
    const Walked walked = walk(path);
    if (walked.reached >= 0)
        ::close(walked.reached);
    return walked.link;
}

int openFolderWalked(const QString &folder, QString *anotherUsersLinkFound)
{
    const Walked walked = walk(folder);
    if (anotherUsersLinkFound)
        *anotherUsersLinkFound = walked.link;
    if (walked.reached < 0)
        return -1;
    const Descriptor reached(walked.reached);
    return openWalkedFolder(reached.fd());
}

int openOwnFolder(const QString &folder, QString &refused)
{
    refused.clear();
    const QString absolute = QDir(folder).absolutePath();
    const Walked walked = walk(absolute);
    if (!walked.link.isEmpty()) {
        refused = folderRefused(absolute, QStringLiteral("%1 is another user's link").arg(walked.link));
        return -1;
    }
    const Descriptor reached(walked.reached);
    const int fd = reached.fd() < 0 ? -1 : openWalkedFolder(reached.fd());
    if (fd < 0) {
        const int why = errno;
        struct stat info {};
        if (why == ENOTDIR)
            refused = folderRefused(absolute, QStringLiteral("it is no folder"));
        else if (reached.fd() >= 0 && ::fstat(reached.fd(), &info) == 0 && !whoseAt(reached.fd(), info).isUsersOwn())
            refused = folderRefused(absolute, QStringLiteral("it is another user's folder"));
        // A folder that is not there, or that this user cannot reach, is passed over.
        errno = why;
        return -1;
    }
    Descriptor opened(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISDIR(info.st_mode)) {
        refused = folderRefused(absolute, QStringLiteral("it is no folder"));
        return -1;
    }
    const Whose whose = whoseAt(fd, info);
    if (!whose.isUsersOwn() || (whose.owner == Whose::Owner::Superuser && whose.othersCouldWrite)) {
        refused = folderRefused(absolute, QStringLiteral("it is another user's folder"));
        return -1;
    }
    // The superuser's folder that no one else may write in is no one's trap: it is passed over as
    // a folder this user cannot write in.
    if (!whose.takesUsersMode()) {
        errno = EACCES;
        return -1;
    }
    // Closed to everyone else where the disk keeps modes; where its mount fixes them this is as
    // closed as that disk allows.
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0 && !askMode(fd, S_IRWXU, FileMade::Earlier, fd)) {
        refused = folderRefused(absolute, systemReason());
        return -1;
    }
    return opened.release();
}

QString makeOwnFolder(const QString &folder)
{
    const QString absolute = QDir(folder).absolutePath();
    // A level made here is the user's own, closed; one that was there is judged below.
    if (!makePrivateFolder(absolute) && !QFileInfo(absolute).isSymLink() && !QFileInfo::exists(absolute))
        return QStringLiteral("The folder %1 cannot be made: %2.").arg(absolute, systemReason());
    QString refused;
    const int fd = openOwnFolder(absolute, refused);
    if (fd < 0)
        return refused.isEmpty() ? QStringLiteral("The folder %1 cannot be made.").arg(absolute) : refused;
    ::close(fd);
    return {};
}

bool removeOwnFile(const QString &path)
{
    const QString folder = folderOf(QDir(path).absolutePath());
    const QByteArray name = QFile::encodeName(QFileInfo(path).fileName());
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT;
    const Descriptor opened(fd);
    struct stat info {};
    if (::fstatat(fd, name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT;
    if (!whoseAt(fd, info).isUsersOwn()) {
        errno = EPERM;
        return false;
    }
    return ::unlinkat(fd, name.constData(), 0) == 0 || errno == ENOENT;
}

bool createPrivateFile(const QString &file)
{
    if (db::openDatabaseAt(file))
        return false;
    QString refused;
    bool anotherUsers = false;
    const int fd = openPrivately(AT_FDCWD, QFile::encodeName(file), file, Emptied::No, refused, &anotherUsers);
    if (fd < 0) {
        // Another user's file is told as such (EPERM); what else is refused was met as such.
        if (anotherUsers)
            errno = EPERM;
        return false;
    }
    ::close(fd);
    return true;
}

} // namespace vantrel::files
