/*
 * Makes the data folder level by level, can take those levels away again, and judges from owner,
 * mode and links whether a folder or file is the user's own. Making and removing share one
 * process-wide list of made levels. The judging functions read an entry with lstat() first, so
 * that a link is judged before it is followed, and leave the verdict on owners to
 * files::whoseAt().
 */
#include "core/session/datafolder.h"

#include "platform/db/files.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStringList>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace vantrel {

namespace {

// One list for the whole process, kept without a lock. Each call of makeDataFolder() adds its
// levels outermost first, and removal relies on that order.
QStringList &levelsMadeHere()
{
    static QStringList made;
    return made;
}

// What the judge of owners says of what `entry` was seen on, in the folder `folder` (for a
// folder judged itself, that folder); another user's where the folder cannot be reached.
files::Whose whoseIn(const QString &folder, const struct stat &entry)
{
    const int place = ::open(QFile::encodeName(folder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (place < 0)
        return {};
    const files::Whose whose = files::whoseAt(place, entry);
    ::close(place);
    return whose;
}

} // namespace

bool makeDataFolder(const QString &folder)
{
    const QString absolute = QDir(folder).absolutePath();
    QStringList missing;
    // Climbs until a level exists or lstat() fails for another reason than absence. With /home/u
    // there and /home/u/a/b wanted, the list becomes /home/u/a, /home/u/a/b, the order mkdir()
    // needs.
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
    // A level that turned up in the meantime (EEXIST) is accepted but not noted, so removal leaves
    // it alone.
    for (const QString &level : std::as_const(missing)) {
        if (::mkdir(QFile::encodeName(level).constData(), S_IRWXU) == 0)
            levelsMadeHere().append(level);
        else if (errno != EEXIST)
            return false;
    }
    // EEXIST also comes for a plain file at the name, so the path must still prove to lead to a
    // folder.
    return QFileInfo(absolute).isDir();
}

void removeDataFolderMadeHere(const QString &folder)
{
    const QString absolute = QDir(folder).absolutePath();
    QStringList &made = levelsMadeHere();
    for (qsizetype at = made.size() - 1; at >= 0; --at) {
        // The added slash keeps a noted /data/ab from counting as a level of /data/abc.
        const QString &level = made.at(at);
        if (absolute != level && !absolute.startsWith(level + u'/'))
            continue;
        ::rmdir(QFile::encodeName(level).constData());
        // Forgotten even where rmdir() failed because the folder holds something. Going backwards
        // keeps the indexes still to come valid.
        made.removeAt(at);
    }
}

QString foreignDatabaseProblem(const QString &file, bool *othersWrite, QString *judged)
{
    for (const char *suffix : { "", "-wal", "-shm", "-journal" }) {
        const QString each = file + QLatin1String(suffix);
        // Each call sets othersWrite afresh, so on return it speaks of the file whose problem is
        // given.
        const QString problem = foreignFileProblem(each, othersWrite);
        if (!problem.isEmpty()) {
            if (judged)
                *judged = each;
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
    // The link is an entry of the folder holding it, so it is judged there; what it leads to is
    // judged below, on its own.
    if (S_ISLNK(entry.st_mode) && !whoseIn(QFileInfo(absolute).path(), entry).isUsersOwn())
        return u"The data folder %1 is reached through a link another user put there (uid %2): the program "
               u"never follows it. "_s.arg(absolute)
                   .arg(entry.st_uid)
            + ownDataFolderRemedy();
    // A folder is judged by what its own disk gives what is made in it.
    if (::stat(name.constData(), &entry) != 0 || !S_ISDIR(entry.st_mode) || whoseIn(absolute, entry).isUsersOwn())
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
    QString folder = QFileInfo(file).absolutePath();
    if (S_ISLNK(entry.st_mode)) {
        if (!whoseIn(folder, entry).isUsersOwn())
            return u"%1 is a link another user put there (uid %2): the program never follows it."_s.arg(file)
                .arg(entry.st_uid);
        // From here on entry describes the target and no longer the link; a link leading nowhere
        // counts as nothing there.
        if (::stat(name.constData(), &entry) != 0)
            return {};
        // The target may lie on another disk than the link, and that disk's rules on owners then
        // hold.
        folder = QFileInfo(file).canonicalPath();
    }
    if (!S_ISREG(entry.st_mode))
        return {};
    const files::Whose whose = whoseIn(folder, entry);
    if (!whose.isUsersOwn())
        return u"The file %1 is another user's (uid %2): the program never takes another user's file for one "
               u"of its own."_s.arg(file)
                   .arg(entry.st_uid);
    if (whose.othersCouldWrite) {
        if (othersWrite)
            *othersWrite = true;
        return u"Other users can write into the file %1: what it holds may not be what you put there."_s.arg(
            file);
    }
    return {};
}

} // namespace vantrel
