#include "platform/db/files.h"
#include "platform/db/workfile.h"

#include "platform/db/paths.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// What a writer leaves while it works (partial files and their notes, scratch files of SQLite's),
// and what a start removes of it after a process ended before it was done.
namespace vantrel::files {

bool processEnded(qint64 process)
{
    return process > 0 && process != ::getpid() && ::kill(pid_t(process), 0) != 0 && errno == ESRCH;
}

namespace {

QString notesFolder()
{
    return QDir(paths::dataFolder()).filePath(QStringLiteral("Unfinished"));
}

// The note's name: its process and a number of its own ("<process>-<n>").
qint64 processOfNote(const QString &name)
{
    bool valid = false;
    const qint64 process = name.section(QLatin1Char('-'), 0, 0).toLongLong(&valid);
    return valid ? process : 0;
}

} // namespace

PartialFileNote::PartialFileNote(const QString &partial)
{
    static std::atomic<int> counter { 0 };
    const QString folder = notesFolder();
    makePrivateFolder(folder);
    // Written only where the folder is the user's own: in another user's, a note could be read,
    // changed or put in place of the user's, or its draft's name be a link or a pipe of theirs.
    const int fd = openOwnFolder(folder, m_refusal);
    if (fd < 0)
        return;
    const QString name = QStringLiteral("%1-%2").arg(::getpid()).arg(++counter);
    // Written whole under a name no start reads, then named: a note is never half written.
    const QString draft = name + QStringLiteral(".draft");
    const QByteArray draftName = QFile::encodeName(draft);
    PrivateFile out;
    const bool written = out.openAt(fd, draft, QDir(folder).filePath(draft)).isEmpty()
        && out.write(QFile::encodeName(QFileInfo(partial).absoluteFilePath())) && out.flush() && out.close()
        && ::renameat(fd, draftName.constData(), fd, QFile::encodeName(name).constData()) == 0;
    if (written) {
        flushDescriptor(fd);
        m_note = QDir(folder).filePath(name);
    } else {
        out.close();
        struct stat info {};
        if (::fstatat(fd, draftName.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode)
            && whoseAt(fd, info).isUsersOwn())
            ::unlinkat(fd, draftName.constData(), 0);
    }
    ::close(fd);
}

PartialFileNote::~PartialFileNote()
{
    if (!m_note.isEmpty())
        removeOwnFile(m_note);
}

namespace {

QString scratchName(const QString &kind)
{
    static std::atomic<int> counter { 0 };
    makePrivateFolder(paths::dataFolder());
    return QDir(paths::dataFolder()).filePath(QStringLiteral("%1.%2.%3.partial").arg(kind).arg(::getpid()).arg(++counter));
}

} // namespace

ScratchFile::ScratchFile(const QString &kind)
    : m_file(scratchName(kind))
    , m_note(m_file)
{ }

ScratchFile::~ScratchFile()
{
    for (const QString &beside : { QString(), QStringLiteral("-rows") })
        removeUnfinishedDatabase(m_file + beside);
}

namespace {

// Whether `partial` is a name the program gives what it writes and notes: a work file's private
// folder (files::WorkFile), anywhere, or a scratch file or a restore's copy in the data folder.
// A note naming anything else (another user's note, one changed since) is not obeyed.
bool isProgramsPartial(const QString &partial)
{
    static const QRegularExpression workFolder(
        QRegularExpression::anchoredPattern(QStringLiteral("\\.vantrel-[A-Za-z0-9]{12}\\.partial")));
    static const QRegularExpression scratch(
        QRegularExpression::anchoredPattern(QStringLiteral("[^/]+\\.[0-9]+\\.(?:[0-9]+|restore)\\.partial")));
    if (!QDir::isAbsolutePath(partial) || partial.contains(QLatin1Char('\0')))
        return false;
    const QString name = partial.mid(partial.lastIndexOf(QLatin1Char('/')) + 1);
    if (workFolder.match(name).hasMatch())
        return true;
    return scratch.match(name).hasMatch()
        && folderOf(partial) == QFileInfo(paths::dataFolder()).absoluteFilePath();
}

// The name the note `name` in the folder open at `folder` holds, read without waiting: empty where
// it is no plain file.
QString noteText(int folder, const char *name)
{
    const int fd = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {};
    QByteArray text(4 * PATH_MAX, Qt::Uninitialized);
    struct stat info {};
    ssize_t got = -1;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        do
            got = ::read(fd, text.data(), size_t(text.size()));
        while (got < 0 && errno == EINTR);
    }
    ::close(fd);
    return got > 0 && got < text.size() ? QFile::decodeName(text.left(got)) : QString();
}

} // namespace

void removeAbandonedPartials()
{
    // Only the user's own notes, in a folder of the user's own, are obeyed.
    QString refused;
    const int fd = openOwnFolder(notesFolder(), refused);
    if (fd < 0)
        return;
    const int listed = ::dup(fd);
    DIR *const folder = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (!folder) {
        if (listed >= 0)
            ::close(listed);
        ::close(fd);
        return;
    }
    while (const dirent *entry = ::readdir(folder)) {
        const QString name = QFile::decodeName(entry->d_name);
        if (!processEnded(processOfNote(name)))
            continue;
        struct stat info {};
        if (::fstatat(fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode))
            continue;
        // A note another user wrote, or could have written into, is never obeyed.
        if (const Whose whose = whoseAt(fd, info); !whose.isUsersOwn() || whose.othersCouldWrite)
            continue;
        if (!name.endsWith(QStringLiteral(".draft"))) {
            const QString partial = noteText(fd, entry->d_name);
            if (isProgramsPartial(partial)) {
                removeAbandonedWorkFolder(partial);
                for (const QString &beside : { QString(), QStringLiteral("-rows") })
                    removeUnfinishedDatabase(partial + beside);
            }
        }
        ::unlinkat(fd, entry->d_name, 0);
    }
    ::closedir(folder);
    ::close(fd);
}

} // namespace vantrel::files
