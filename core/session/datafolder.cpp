#include "core/session/datafolder.h"

#include "platform/db/files.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStringList>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace vantrel {

namespace {

constexpr mode_t OthersWrite = S_IWGRP | S_IWOTH;

// The prefix of the name a file made to see what a disk gives is made under, where the file system
// makes no file without a name; the process's number follows.
constexpr QLatin1StringView ProbePrefix(".vantrel-owner-");

QStringList &levelsMadeHere()
{
    static QStringList made;
    return made;
}

// Removes what a seeing file of a process that has ended left in the folder open at `folder` (a
// kill between its making and its removal): only an empty plain file of that name.
void removeLeftSeeingFiles(int folder, const QString &path)
{
    const QStringList left
        = QDir(path).entryList({ ProbePrefix + u"*"_s }, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : left) {
        bool number = false;
        const qint64 process = name.mid(ProbePrefix.size()).toLongLong(&number);
        if (!number || (process != ::getpid() && !files::processEnded(process)))
            continue;
        const QByteArray leaf = QFile::encodeName(name);
        struct stat info {};
        if (::fstatat(folder, leaf.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode)
            && info.st_size == 0)
            ::unlinkat(folder, leaf.constData(), 0);
    }
}

// What the disk of a folder gives a file this process makes there, seen on such a file: its owner
// (this process's user where the disk keeps owners, else the one its mount gives every file), and
// whether it shows the mode it was made with (a mount that fixes modes shows its own). Made without
// a name where the file system can, else under a name of its own removed at once.
struct MadeThere
{
    bool seen = false;
    uid_t owner = 0;
    bool modesKept = true;
};

MadeThere madeThere(const QString &path)
{
    MadeThere made;
    const int folder = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return made;
    int fd = ::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        removeLeftSeeingFiles(folder, path);
        const QByteArray name = QFile::encodeName(ProbePrefix + QString::number(::getpid()));
        fd = ::openat(folder, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                      S_IRUSR | S_IWUSR);
        struct stat mine {};
        struct stat there {};
        if (fd >= 0 && ::fstat(fd, &mine) == 0
            && ::fstatat(folder, name.constData(), &there, AT_SYMLINK_NOFOLLOW) == 0
            && mine.st_dev == there.st_dev && mine.st_ino == there.st_ino)
            ::unlinkat(folder, name.constData(), 0);
    }
    struct stat info {};
    if (fd >= 0 && ::fstat(fd, &info) == 0)
        made = { true, info.st_uid, (info.st_mode & 07777) == (S_IRUSR | S_IWUSR) };
    if (fd >= 0)
        ::close(fd);
    ::close(folder);
    return made;
}

// The disk of the folder `path`, asked only when what is there does not already show the user's
// own: a file is made there only then.
class Disk
{
public:
    explicit Disk(QString path)
        : m_path(std::move(path))
    { }

    // Whether `owner` is the user's there: the user's own, or the one owner the disk gives every
    // file (what this process makes there gets it too).
    bool givesOwner(uid_t owner) { return owner == ::geteuid() || (made().seen && made().owner == owner); }
    // Whether a mode shown there is one kept; believed where nothing could be made to see.
    bool keepsModes() { return !made().seen || made().modesKept; }

private:
    const MadeThere &made()
    {
        if (!m_made)
            m_made = madeThere(m_path);
        return *m_made;
    }

    QString m_path;
    std::optional<MadeThere> m_made;
};

} // namespace

bool makeDataFolder(const QString &folder)
{
    const QString absolute = QDir(folder).absolutePath();
    QStringList missing;
    for (QString level = absolute;;) {
        struct stat seen {};
        if (::lstat(QFile::encodeName(level).constData(), &seen) == 0 || errno != ENOENT)
            break;
        missing.prepend(level);
        const QString up = QFileInfo(level).path();
        if (up == level)
            break;
        level = up;
    }
    for (const QString &level : std::as_const(missing)) {
        if (::mkdir(QFile::encodeName(level).constData(), S_IRWXU) == 0)
            levelsMadeHere().append(level);
        else if (errno != EEXIST)
            return false;
    }
    return QFileInfo(absolute).isDir();
}

void removeDataFolderMadeHere(const QString &folder)
{
    const QString absolute = QDir(folder).absolutePath();
    QStringList &made = levelsMadeHere();
    for (qsizetype at = made.size() - 1; at >= 0; --at) {
        const QString &level = made.at(at);
        if (absolute != level && !absolute.startsWith(level + u'/'))
            continue;
        ::rmdir(QFile::encodeName(level).constData());
        made.removeAt(at);
    }
}

QString ownDataFolderRemedy()
{
    return u"Start the program with a data folder of your own that other users cannot write into: several "
           u"users keep one set of books together on a database server, each with a data folder of their own."_s;
}

QString foreignDataFolderText(const QString &folder)
{
    const QString absolute = QDir(folder).absolutePath();
    const QByteArray name = QFile::encodeName(absolute);
    struct stat entry {};
    if (::lstat(name.constData(), &entry) != 0)
        return {};
    if (S_ISLNK(entry.st_mode) && entry.st_uid != 0
        && !Disk(QFileInfo(absolute).path()).givesOwner(entry.st_uid))
        return u"The data folder %1 is reached through a link another user put there (uid %2): the program "
               u"never follows it. "_s.arg(absolute)
                   .arg(entry.st_uid)
            + ownDataFolderRemedy();
    if (::stat(name.constData(), &entry) != 0 || !S_ISDIR(entry.st_mode)
        || Disk(absolute).givesOwner(entry.st_uid))
        return {};
    return u"The data folder %1 is another user's (uid %2): the program keeps the user's settings and books "
           u"only in a folder of the user's own. "_s.arg(absolute)
               .arg(entry.st_uid)
        + ownDataFolderRemedy();
}

QString foreignFileProblem(const QString &file, bool *othersWrite)
{
    if (othersWrite)
        *othersWrite = false;
    const QByteArray name = QFile::encodeName(file);
    struct stat entry {};
    if (::lstat(name.constData(), &entry) != 0)
        return {};
    Disk disk(QFileInfo(file).absolutePath());
    if (S_ISLNK(entry.st_mode)) {
        if (entry.st_uid != 0 && !disk.givesOwner(entry.st_uid))
            return u"%1 is a link another user put there (uid %2): the program never follows it."_s.arg(file)
                .arg(entry.st_uid);
        if (::stat(name.constData(), &entry) != 0)
            return {};
        disk = Disk(QFileInfo(file).canonicalPath());
    }
    if (!S_ISREG(entry.st_mode))
        return {};
    if (!disk.givesOwner(entry.st_uid))
        return u"The file %1 is another user's (uid %2): the program never takes another user's file for one "
               u"of its own."_s.arg(file)
                   .arg(entry.st_uid);
    if ((entry.st_mode & OthersWrite) != 0 && disk.keepsModes()) {
        if (othersWrite)
            *othersWrite = true;
        return u"Other users can write into the file %1: what it holds may not be what you put there."_s.arg(
            file);
    }
    return {};
}

} // namespace vantrel
