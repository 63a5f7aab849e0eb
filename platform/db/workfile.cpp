#include "platform/db/workfile.h"

#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>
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

} // namespace

WorkFile::WorkFile(const QString &folder)
{
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    m_folder = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_folder < 0)
        return;
    for (int attempt = 0; attempt < MostTries; ++attempt) {
        const QString privateName = prefix + workName();
        const QByteArray leaf = QFile::encodeName(privateName.mid(prefix.size()));
        // Noted before it exists: a kill at any step leaves a folder the next start finds.
        m_note.emplace(privateName);
        if (::mkdirat(m_folder, leaf.constData(), S_IRWXU) != 0) {
            const int why = errno;
            m_note.reset();
            errno = why;
            if (why == EEXIST)
                continue;
            break;
        }
        m_private = ::openat(m_folder, leaf.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        struct stat info {};
        if (m_private < 0 || ::fstat(m_private, &info) != 0) {
            const int why = errno;
            closeKeepingErrno(m_private);
            m_note.reset();
            errno = why;
            break;
        }
        // What another process put at the name between the make and the open is never ours to
        // write in.
        if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid() || (info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
            closeKeepingErrno(m_private);
            m_note.reset();
            errno = EEXIST;
            continue;
        }
        m_privateName = privateName;
        m_privateLeaf = leaf;
        m_privateNode = quint64(info.st_ino);
        m_fd = ::openat(m_private, Leaf, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (m_fd < 0 || ::fstat(m_fd, &info) != 0) {
            const int why = errno;
            removeUnplaced();
            errno = why;
            return;
        }
        m_device = quint64(info.st_dev);
        m_node = quint64(info.st_ino);
        m_name = privateName + QLatin1Char('/') + QLatin1String(Leaf);
        return;
    }
    if (errno == 0)
        errno = EEXIST;
    closeKeepingErrno(m_folder);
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
    // A plain file replaced keeps its mode for those who read it; a new file stays its owner's.
    mode_t mode = S_IRUSR | S_IWUSR;
    struct stat existing {};
    if (replace && ::fstatat(m_folder, finalName.constData(), &existing, AT_SYMLINK_NOFOLLOW) == 0
        && S_ISREG(existing.st_mode))
        mode = existing.st_mode & 0777;
    if (::fchmod(m_fd, mode) != 0 || !flushDescriptor(m_fd))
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

} // namespace vantrel::files
