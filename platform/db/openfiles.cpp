#include "platform/db/openfiles.h"

#include "platform/db/files.h"
#include "platform/db/paths.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <algorithm>
#include <cerrno>
#include <mutex>
#include <sqlite3.h>
#include <sys/stat.h>

namespace vantrel::db {

namespace {

struct FileKey
{
    quint64 device = 0;
    quint64 node = 0;
    bool operator==(const FileKey &) const = default;
};

// The file `path` reaches, links followed.
std::optional<FileKey> keyOf(const QString &path)
{
    struct stat info {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return FileKey { quint64(info.st_dev), quint64(info.st_ino) };
}

struct Marked
{
    quint64 id;
    FileKey key;
    QString database;
    QString file;
};

// Every mark of the process, whichever thread's connection holds it.
struct Register
{
    std::mutex mutex;
    std::vector<Marked> marks;
    quint64 lastId = 0;
};

Register &marks()
{
    static Register all;
    return all;
}

// The journals SQLite keeps beside a database file, under its name.
constexpr struct
{
    const char *suffix;
    OpenDatabase::Part part;
} Beside[] = {
    { "-wal", OpenDatabase::Part::Journal },
    { "-journal", OpenDatabase::Part::Journal },
    { "-shm", OpenDatabase::Part::SharedMemory },
};

// The local settings file that `path` reaches, or one of its journals; nothing when none.
std::optional<OwnFile> localSettingsAt(const QString &path)
{
    const files::RealFile chosen(path);
    for (const QString &folder : { paths::dataFolderPath(), paths::programFolder() }) {
        const QString file = QDir(folder).filePath(paths::LocalSettingsFileName);
        const QString real = QFileInfo(file).canonicalFilePath();
        const OpenDatabase settings { QFileInfo(file).completeBaseName(), real.isEmpty() ? file : real,
                                      OpenDatabase::Part::File };
        if (chosen.isReachedBy(file))
            return OwnFile { settings, false };
        for (const auto &journal : Beside) {
            if (chosen.isReachedBy(file + QLatin1String(journal.suffix)))
                return OwnFile { { settings.database, settings.file, journal.part }, false };
        }
    }
    return std::nullopt;
}

// The folders marked as keeping databases (addDatabaseFolder), whichever thread marked them.
struct DatabaseFolders
{
    std::mutex mutex;
    QStringList folders;
};

DatabaseFolders &markedFolders()
{
    static DatabaseFolders all;
    return all;
}

// Every folder where the program keeps SQLite databases.
QStringList databaseFolders()
{
    QStringList folders { paths::dataFolderPath() };
    DatabaseFolders &marked = markedFolders();
    const std::lock_guard lock(marked.mutex);
    folders += marked.folders;
    return folders;
}

// The database a file of the name `fileName` is in a folder of databases ("<NAME>.db", in
// any case of its letters, as the server lists them), by its name in upper case; the empty
// text for another name.
QString databaseNamed(const QString &fileName)
{
    const QLatin1String suffix(".db");
    if (fileName.size() <= suffix.size() || !fileName.endsWith(suffix, Qt::CaseInsensitive))
        return {};
    return fileName.chopped(suffix.size()).toUpper();
}

// The database in one of the program's folders of databases that the name `name` is by its
// place, or that the file it reaches is (through a link of the folder, or a hard link), open
// or not; nothing when none.
std::optional<OpenDatabase> keptDatabaseAt(const QString &name)
{
    const std::optional<FileKey> folder = keyOf(files::folderOf(name));
    const std::optional<FileKey> file = keyOf(name);
    if (!folder && !file)
        return std::nullopt;
    const QString database = databaseNamed(name.mid(name.lastIndexOf(QLatin1Char('/')) + 1));
    const auto found = [](const QString &named, const QString &each) {
        const QString real = QFileInfo(each).canonicalFilePath();
        return OpenDatabase { named, real.isEmpty() ? each : real, OpenDatabase::Part::File };
    };
    for (const QString &kept : databaseFolders()) {
        const std::optional<FileKey> keptKey = keyOf(kept);
        if (!keptKey)
            continue;
        if (!database.isEmpty() && folder == keptKey)
            return found(database, name);
        if (!file)
            continue;
        const QDir listed(kept);
        for (const QString &entry : listed.entryList({ QStringLiteral("*.db") }, QDir::Files | QDir::System)) {
            if (keyOf(listed.filePath(entry)) == file)
                return found(databaseNamed(entry), listed.filePath(entry));
        }
    }
    return std::nullopt;
}

// The program's own file that the one name `name` is: by the file it reaches, or by its name
// and folder where it reaches none yet.
std::optional<OwnFile> ownFileNamed(const QString &name)
{
    if (const std::optional<OpenDatabase> open = openDatabaseAt(name))
        return OwnFile { *open, true };
    if (std::optional<OwnFile> settings = localSettingsAt(name))
        return settings;
    // One this process has open was found above, by the file it is.
    if (const std::optional<OpenDatabase> kept = keptDatabaseAt(name))
        return OwnFile { *kept, false };
    // A journal's name beside one of them, whatever lies there yet.
    for (const auto &journal : Beside) {
        const QLatin1String suffix(journal.suffix);
        if (!name.endsWith(suffix))
            continue;
        std::optional<OwnFile> database = ownFileNamed(name.chopped(suffix.size()));
        if (database && database->of.part == OpenDatabase::Part::File) {
            database->of.part = journal.part;
            return database;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<OwnFile> ownFileAt(const QString &path)
{
    if (path.isEmpty())
        return std::nullopt;
    for (const QString &name : files::namesFollowed(path)) {
        if (std::optional<OwnFile> own = ownFileNamed(name))
            return own;
    }
    return std::nullopt;
}

void addDatabaseFolder(const QString &folder)
{
    if (folder.isEmpty())
        return;
    const QString absolute = QDir(folder).absolutePath();
    DatabaseFolders &marked = markedFolders();
    const std::lock_guard lock(marked.mutex);
    if (!marked.folders.contains(absolute))
        marked.folders.append(absolute);
}

std::optional<OpenDatabase> openDatabaseAt(const QString &path)
{
    const std::optional<FileKey> key = keyOf(path);
    if (!key)
        return std::nullopt;
    std::vector<Marked> open;
    {
        Register &all = marks();
        const std::lock_guard lock(all.mutex);
        for (const Marked &mark : all.marks) {
            if (mark.key == *key)
                return OpenDatabase { mark.database, mark.file, OpenDatabase::Part::File };
        }
        open = all.marks;
    }
    // The journals beside a file, under its name; looked at outside the lock.
    for (const Marked &mark : open) {
        for (const auto &journal : Beside) {
            if (keyOf(mark.file + QLatin1String(journal.suffix)) == key)
                return OpenDatabase { mark.database, mark.file, journal.part };
        }
    }
    return std::nullopt;
}

OpenDatabaseMarks::~OpenDatabaseMarks()
{
    if (m_marks.empty())
        return;
    Register &all = marks();
    const std::lock_guard lock(all.mutex);
    std::erase_if(all.marks, [this](const Marked &mark) {
        return std::find(m_marks.begin(), m_marks.end(), mark.id) != m_marks.end();
    });
}

void OpenDatabaseMarks::add(const QString &database, const QString &file)
{
    const std::optional<FileKey> key = keyOf(file);
    if (!key)
        return;
    // The journals lie beside the file itself, where a link leads.
    const QString real = QFileInfo(file).canonicalFilePath();
    Register &all = marks();
    const std::lock_guard lock(all.mutex);
    const quint64 id = ++all.lastId;
    all.marks.push_back({ id, *key, database, real.isEmpty() ? file : real });
    m_marks.push_back(id);
}

namespace {

sqlite3_file *fileIn(std::vector<char> &space)
{
    return reinterpret_cast<sqlite3_file *>(space.data());
}

} // namespace

EngineFile::EngineFile(const QString &path)
{
    sqlite3_vfs *vfs = sqlite3_vfs_find(nullptr);
    if (!vfs)
        return;
    // The name as SQLite makes it before it opens a database, its links resolved: the layer
    // opens the name it is given without following a link (O_NOFOLLOW). It keeps the name
    // while the file is open; SQLite ends a database's name with two more zeros, where
    // parameters would follow.
    const QByteArray given = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    QByteArray full(vfs->mxPathname + 1, '\0');
    // SQLITE_OK_SYMLINK where a link was resolved.
    if ((vfs->xFullPathname(vfs, given.constData(), int(full.size()), full.data()) & 0xff) != SQLITE_OK)
        return;
    m_name = QByteArray(full.constData()) + QByteArray(2, '\0');
    m_space.assign(std::size_t(vfs->szOsFile), 0);
    int flags = 0;
    m_open = vfs->xOpen(vfs, m_name.constData(), fileIn(m_space), SQLITE_OPEN_READONLY | SQLITE_OPEN_MAIN_DB,
                        &flags)
        == SQLITE_OK;
}

EngineFile::~EngineFile()
{
    // A file the layer could not open may still need its close (its methods are then set).
    if (!m_space.empty() && fileIn(m_space)->pMethods)
        fileIn(m_space)->pMethods->xClose(fileIn(m_space));
}

qint64 EngineFile::size()
{
    sqlite3_int64 size = 0;
    if (!m_open || fileIn(m_space)->pMethods->xFileSize(fileIn(m_space), &size) != SQLITE_OK)
        return -1;
    return size;
}

qint64 EngineFile::read(char *into, qint64 bytes, qint64 offset)
{
    const qint64 whole = size();
    if (whole < 0)
        return -1;
    const qint64 wanted = std::clamp<qint64>(whole - offset, 0, std::min<qint64>(bytes, qint64(1) << 30));
    if (wanted == 0)
        return 0;
    const int read = fileIn(m_space)->pMethods->xRead(fileIn(m_space), into, int(wanted), offset);
    if (read != SQLITE_OK) {
        // The file grew shorter meanwhile, or the system refused the read.
        if (read == SQLITE_IOERR_SHORT_READ)
            errno = EIO;
        return -1;
    }
    return wanted;
}

} // namespace vantrel::db
