#include "core/session/datafolder.h"

#include "platform/db/workfile.h"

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

QStringList &levelsMadeHere()
{
    static QStringList made;
    return made;
}

// What the disk of the folder `path` gives a file this process makes there.
files::MadeThere madeThere(const QString &path)
{
    const int folder = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return {};
    const files::MadeThere made = files::madeThere(folder);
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
    const files::MadeThere &made()
    {
        if (!m_made)
            m_made = madeThere(m_path);
        return *m_made;
    }

    QString m_path;
    std::optional<files::MadeThere> m_made;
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

QString foreignDatabaseProblem(const QString &file, bool *othersWrite, bool *beside)
{
    for (const char *suffix : { "", "-wal", "-shm", "-journal" }) {
        const QString problem = foreignFileProblem(file + QLatin1String(suffix), othersWrite);
        if (!problem.isEmpty()) {
            if (beside)
                *beside = *suffix != 0;
            return problem;
        }
    }
    return {};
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
