#include "updater/update.h"

#include "core/session/datafolder.h"

#include "core/localsettings/localsettingsfile.h"
#include "core/entry/progress.h"
#include "platform/db/connection.h"
#include "platform/db/files.h"

#include <QtCore/QDir>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

using namespace Qt::StringLiterals;

namespace vantrel::updater {

UpdateError::UpdateError(const QString &text)
    : std::runtime_error(text.toStdString())
    , m_text(text)
{ }

namespace {

[[noreturn]] void fail(const QString &text)
{
    throw UpdateError(text);
}

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The settings file of a folder.
QString settingsFile(const QString &folder)
{
    return QDir(folder).filePath(localsettings::FileName);
}

// ---- Folders ----

void removeTree(const QString &folder)
{
    const QFileInfo info(folder);
    if (info.isSymLink())
        QFile::remove(folder);
    else if (info.exists())
        QDir(folder).removeRecursively();
}

// A copy of `from` at `to`, files with their rights, links as links.
void copyTree(const QString &from, const QString &to)
{
    if (!QDir().mkdir(to) || !QFile::setPermissions(to, QFileInfo(from).permissions()))
        fail(u"The folder %1 cannot be made."_s.arg(to));
    const QFileInfoList entries
        = QDir(from).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        const QString target = QDir(to).filePath(entry.fileName());
        if (entry.isSymLink()) {
            char link[4096];
            const ssize_t size = ::readlink(QFile::encodeName(entry.absoluteFilePath()).constData(), link, sizeof link);
            if (size < 0 || ::symlink(QByteArray(link, int(size)).constData(), QFile::encodeName(target).constData()) != 0)
                fail(u"The link %1 cannot be copied: %2"_s.arg(entry.absoluteFilePath(), systemError()));
        } else if (entry.isDir()) {
            copyTree(entry.absoluteFilePath(), target);
        } else {
            QFile source(entry.absoluteFilePath());
            if (!source.copy(target))
                fail(u"The file %1 cannot be copied: %2"_s.arg(entry.absoluteFilePath(), source.errorString()));
        }
    }
}

// Everything written into `folder` reaches the disk before the folder is put in place.
void flushTree(const QString &folder)
{
    const QFileInfoList entries
        = QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (entry.isSymLink())
            continue;
        if (entry.isDir())
            flushTree(entry.absoluteFilePath());
        else if (!files::flushFile(entry.absoluteFilePath()))
            fail(u"The file %1 cannot be written to disk."_s.arg(entry.absoluteFilePath()));
    }
    if (!files::flushFolder(folder))
        fail(u"The folder %1 cannot be written to disk."_s.arg(folder));
}

// ---- The archive ----

// What an entry of the archive's top folder puts where.
struct Entry
{
    zip_uint64_t index = 0;
    QString relative; // below the top folder, "/" between the parts
    bool folder = false;
    std::optional<QFile::Permissions> permissions; // as the archive gives them (Unix archives)
};

QFile::Permissions permissionsOf(mode_t mode)
{
    // Program files are readable by everyone and written by their owner alone; nothing is
    // given set-user or set-group rights.
    QFile::Permissions p = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    if (mode & S_IXUSR)
        p |= QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    return p;
}

class Archive
{
public:
    explicit Archive(const QString &file)
    {
        int code = 0;
        m_zip = zip_open(QFile::encodeName(file).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
        if (!m_zip) {
            zip_error_t error;
            zip_error_init_with_code(&error, code);
            const QString text = QString::fromUtf8(zip_error_strerror(&error));
            zip_error_fini(&error);
            fail(u"The archive cannot be opened: %1"_s.arg(text));
        }
    }
    ~Archive() { zip_discard(m_zip); }
    Archive(const Archive &) = delete;
    Archive &operator=(const Archive &) = delete;

    // Every entry of the top folder, each found to stay inside it; the whole archive is refused
    // for one that would not, or for a link.
    QList<Entry> entries()
    {
        QList<Entry> plan;
        bool top = false;
        const zip_int64_t count = zip_get_num_entries(m_zip, 0);
        for (zip_int64_t i = 0; i < count; ++i) {
            const char *raw = zip_get_name(m_zip, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
            if (!raw)
                fail(u"The archive's entry %1 has no name."_s.arg(i));
            const QString name = QString::fromUtf8(raw);
            requireInside(name);
            const QString prefix = TopFolder + u'/';
            if (!name.startsWith(prefix))
                continue; // only the top folder is installed
            top = true;
            Entry entry;
            entry.index = zip_uint64_t(i);
            entry.relative = name.mid(prefix.size());
            entry.folder = entry.relative.endsWith(u'/');
            if (entry.folder)
                entry.relative.chop(1);
            zip_uint8_t system = 0;
            zip_uint32_t attributes = 0;
            if (zip_file_get_external_attributes(m_zip, entry.index, 0, &system, &attributes) == 0
                && system == ZIP_OPSYS_UNIX) {
                const auto mode = mode_t(attributes >> 16);
                if (S_ISLNK(mode))
                    fail(u"The archive holds a link, %1, which is not installed: the update is refused."_s.arg(name));
                if (S_ISDIR(mode))
                    entry.folder = true;
                if (mode != 0)
                    entry.permissions = permissionsOf(mode);
            }
            if (!entry.relative.isEmpty())
                plan.append(entry);
        }
        if (!top)
            fail(u"The archive holds no folder \"%1\"."_s.arg(TopFolder));
        return plan;
    }

    // Writes `entry` below `target`.
    void extract(const Entry &entry, const QString &target)
    {
        const QString path = QDir(target).filePath(entry.relative);
        makeFolders(target, entry.folder ? entry.relative : entry.relative.section(u'/', 0, -2));
        if (entry.folder) {
            if (entry.permissions)
                QFile::setPermissions(path, *entry.permissions | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
            return;
        }
        // A file of that name goes first (never written through: it might be a link); its
        // rights stay when the archive gives none.
        const QFileInfo existing(path);
        QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
        if (existing.exists() || existing.isSymLink()) {
            if (existing.isDir() && !existing.isSymLink())
                fail(u"The archive puts a file where the program has the folder %1."_s.arg(entry.relative));
            if (!existing.isSymLink())
                permissions = existing.permissions();
            if (!QFile::remove(path))
                fail(u"The file %1 cannot be replaced."_s.arg(path));
        }
        if (entry.permissions)
            permissions = *entry.permissions;

        zip_file_t *in = zip_fopen_index(m_zip, entry.index, 0);
        if (!in)
            fail(u"The archive's entry %1 cannot be read: %2"_s.arg(entry.relative, QString::fromUtf8(zip_strerror(m_zip))));
        const std::unique_ptr<zip_file_t, int (*)(zip_file_t *)> closing(in, zip_fclose);
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            fail(u"The file %1 cannot be written: %2"_s.arg(path, out.errorString()));
        QByteArray buffer(1 << 16, Qt::Uninitialized);
        for (;;) {
            const zip_int64_t read = zip_fread(in, buffer.data(), zip_uint64_t(buffer.size()));
            if (read < 0)
                fail(u"The archive's entry %1 cannot be read: %2"_s.arg(entry.relative, QString::fromUtf8(zip_file_strerror(in))));
            if (read == 0)
                break;
            if (out.write(buffer.constData(), read) != read)
                fail(u"The file %1 cannot be written: %2"_s.arg(path, out.errorString()));
        }
        if (!out.flush())
            fail(u"The file %1 cannot be written: %2"_s.arg(path, out.errorString()));
        out.close();
        if (!QFile::setPermissions(path, permissions))
            fail(u"The rights of %1 cannot be set."_s.arg(path));
    }

private:
    // An entry's name must lead below the folder it is unpacked into: no absolute name, no
    // step up, no backslash (another system's separator), no empty or "." part.
    static void requireInside(const QString &name)
    {
        const auto refuse = [&name] {
            fail(u"The archive's entry \"%1\" would be written outside the program folder: the update is refused."_s.arg(name));
        };
        if (name.isEmpty() || name.startsWith(u'/') || name.contains(u'\\') || name.contains(QChar(0)))
            refuse();
        QStringList parts = name.split(u'/');
        if (parts.last().isEmpty())
            parts.removeLast(); // a folder's entry ends with "/"
        for (const QString &part : std::as_const(parts)) {
            if (part.isEmpty() || part == u"."_s || part == u".."_s)
                refuse();
        }
    }

    // The folders of `relative` below `target`, made where missing; an existing part must be a
    // folder of its own, not a link that leads elsewhere.
    static void makeFolders(const QString &target, const QString &relative)
    {
        QString path = target;
        for (const QString &part : relative.split(u'/', Qt::SkipEmptyParts)) {
            path = QDir(path).filePath(part);
            const QFileInfo info(path);
            if (info.isSymLink())
                fail(u"The program folder holds a link where the update puts the folder %1."_s.arg(relative));
            if (info.exists() && !info.isDir())
                fail(u"The archive puts a folder where the program has the file %1."_s.arg(part));
            // A new folder of the program is open to every user of the desk, as the program is.
            if (!info.exists()
                && (!QDir().mkdir(path)
                    || !QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                        | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                                        | QFile::ExeOther)))
                fail(u"The folder %1 cannot be made."_s.arg(path));
        }
    }

    zip_t *m_zip = nullptr;
};

// ---- The settings file ----

// The server rows of the installation's settings file, each once, in their order.
QList<QVariantList> serverRows(const QString &file)
{
    QList<QVariantList> rows;
    if (!QFileInfo::exists(file))
        return rows;
    try {
        // The shipped file is only read: opened as it is, nothing is written beside it (a
        // plain read-only open of a file kept in WAL form leaves its -wal and -shm there).
        auto settings = db::Connection::openSqliteFileImmutable(file);
        if (!settings->tableExists(u"DataBaseInfo"_s))
            return rows;
        for (const auto &row : settings->select(u"SELECT ServerName, UserName, Pws FROM DataBaseInfo"_s)) {
            const QVariantList values { row.value(0), row.value(1), row.value(2) };
            if (!rows.contains(values))
                rows.append(values);
        }
    } catch (const db::Error &e) {
        fail(u"The settings file %1 cannot be read: %2"_s.arg(file, e.serverText()));
    }
    return rows;
}

// The new settings file holds the kept server rows, each once, in place of its own; it keeps its
// rights (the program's users read it) and its plain form.
void keepServerRows(const QString &file, const QList<QVariantList> &rows)
{
    if (rows.isEmpty() || !QFileInfo::exists(file))
        return;
    const QFile::Permissions permissions = QFileInfo(file).permissions();
    try {
        auto settings = db::Connection::openSqliteFile(file);
        {
            db::Transaction keeping(*settings);
            settings->execute(u"DELETE FROM DataBaseInfo"_s);
            for (const QVariantList &row : rows)
                settings->execute(u"INSERT INTO DataBaseInfo (ServerName, UserName, Pws) VALUES (?, ?, ?)"_s, row);
            keeping.commit();
        }
        settings->executeDdl(u"PRAGMA journal_mode = DELETE"_s);
    } catch (const db::Error &e) {
        fail(u"The server settings cannot be kept in %1: %2"_s.arg(file, e.serverText()));
    }
    if (!QFile::setPermissions(file, permissions))
        fail(u"The rights of %1 cannot be set."_s.arg(file));
}

// ---- The swap ----

// Puts `staged` in the place of `folder` in one step; the old folder ends at `kept`.
void swapFolders(const QString &staged, const QString &folder, const QString &kept)
{
    const QByteArray from = QFile::encodeName(staged);
    const QByteArray to = QFile::encodeName(folder);
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE) == 0) {
        files::flushFolder(QFileInfo(folder).absolutePath());
        // The old folder is kept for a way back; an earlier one gives way.
        removeTree(kept);
        std::rename(from.constData(), QFile::encodeName(kept).constData());
        files::flushFolder(QFileInfo(folder).absolutePath());
        return;
    }
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        fail(u"The program folder %1 cannot be replaced: %2"_s.arg(folder, systemError()));
    // A file system without the exchange: two renames, the first undone if the second fails.
    removeTree(kept);
    if (std::rename(to.constData(), QFile::encodeName(kept).constData()) != 0)
        fail(u"The program folder %1 cannot be replaced: %2"_s.arg(folder, systemError()));
    if (std::rename(from.constData(), to.constData()) != 0) {
        const QString reason = systemError();
        std::rename(QFile::encodeName(kept).constData(), to.constData());
        fail(u"The program folder %1 cannot be replaced: %2"_s.arg(folder, reason));
    }
    files::flushFolder(QFileInfo(folder).absolutePath());
}

} // namespace

QUrl downloadAddress(const QString &setting)
{
    const QString text = setting.trimmed();
    if (text.isEmpty())
        fail(u"No download address is set for this installation (UpdateAddress in the settings file)."_s);
    QUrl url(text.contains(u"://"_s) ? text : u"https://"_s + text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || url.scheme().compare(u"https"_s, Qt::CaseInsensitive) != 0)
        fail(u"The download address %1 is not an https address."_s.arg(text));
    if (url.path().isEmpty() || url.path() == u"/"_s)
        url.setPath(QUrl::fromPercentEncoding(DefaultDownloadPath.toUtf8()));
    return url;
}

QString downloadAddressSetting(const QString &dataFolder, const QString &programFolder)
{
    // The desk's own copy first; an installer may also have set it in the shipped file.
    for (const QString &folder : { dataFolder, programFolder }) {
        const QString file = settingsFile(folder);
        if (folder.isEmpty() || !QFileInfo::exists(file))
            continue;
        // The desk's copy names a server only where it is the user's own, as the program's start
        // takes it: what another user put in the data folder, or wrote into, is never obeyed.
        if (folder == dataFolder) {
            if (const QString problem = foreignDatabaseProblem(file); !problem.isEmpty())
                fail(problem + u"\nThe file was left as it was, and no address is taken from it."_s);
        }
        try {
            // The desk's copy may hold writes of its own not yet folded into the file; the
            // program folder's is the shipped one, read without writing beside it.
            auto settings = folder == programFolder ? db::Connection::openSqliteFileImmutable(file)
                                                    : db::Connection::openSqliteFileReadOnly(file);
            const QString value = localsettings::programSetting(*settings, localsettings::UpdateAddress).trimmed();
            if (!value.isEmpty())
                return value;
        } catch (const db::Error &) {
            // An unreadable file names no address.
        }
    }
    return localsettings::defaultProgramSetting(localsettings::UpdateAddress);
}

QByteArray readPublicKey(const QString &programFolder)
{
    const QString path = QDir(programFolder).filePath(PublicKeyFileName);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(u"The maker's key %1 is not installed with the program, so no update can be checked."_s.arg(path));
    const QByteArray text = file.read(1024).trimmed();
    const QByteArray key = QByteArray::fromHex(text);
    if (text.size() != 2 * crypto_sign_PUBLICKEYBYTES || key.size() != crypto_sign_PUBLICKEYBYTES
        || key.toHex() != text.toLower())
        fail(u"The file %1 holds no key."_s.arg(path));
    return key;
}

void requireWritable(const QString &programFolder)
{
    const QFileInfo folder(programFolder);
    if (!folder.isDir())
        fail(u"The program folder %1 does not exist."_s.arg(programFolder));
    for (const QString &path : { folder.absoluteFilePath(), folder.absolutePath() }) {
        if (::access(QFile::encodeName(path).constData(), W_OK) != 0)
            fail(u"The program folder %1 cannot be changed by this user (%2: %3). Run the update as the user who "
                 u"installed the program."_s.arg(folder.absoluteFilePath(), path, systemError()));
    }
}

void download(const QUrl &url, const QString &file, std::chrono::milliseconds stall)
{
    if (url.scheme().compare(u"https"_s, Qt::CaseInsensitive) != 0)
        fail(u"The download address %1 is not an https address."_s.arg(url.toDisplayString()));
    // Written through the one descriptor it is opened with, never opened by its name again: what
    // another user put at the name (a link, a pipe, a file of theirs) is refused and left.
    files::PrivateFile out;
    if (const QString refused = out.open(file); !refused.isEmpty())
        fail(u"The download cannot be saved. "_s + refused);

    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    // A redirect may not lead from https to plain http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // Given up when nothing arrives for that long.
    request.setTransferTimeout(int(stall.count()));
    const std::unique_ptr<QNetworkReply> reply(manager.get(request));
    bool unwritten = false;
    int writeError = 0;
    qint64 received = 0;
    const auto take = [&] {
        const QByteArray piece = reply->readAll();
        received += piece.size();
        if (!unwritten && !out.write(piece)) {
            unwritten = true;
            writeError = errno;
            reply->abort();
        }
    };
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, take);
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    take();
    if (unwritten)
        fail(u"The download cannot be written into %1: %2."_s.arg(file, qt_error_string(writeError)));
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && status.toInt() != 200)
        fail(u"The download server answered %1 %2."_s.arg(status.toInt()).arg(
            reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString()));
    // The transfer's time-out ends the reply as if cancelled ("Operation canceled"): it was
    // the server that stopped answering.
    if (reply->error() == QNetworkReply::OperationCanceledError)
        fail(u"The download server at %1 did not answer for %2 seconds, so the download was given up; nothing "
             u"was installed."_s.arg(url.host())
                 .arg(std::chrono::duration_cast<std::chrono::seconds>(stall).count()));
    if (reply->error() != QNetworkReply::NoError)
        fail(u"The download from %1 failed: %2"_s.arg(url.host(), reply->errorString()));
    if (!status.isValid())
        fail(u"The download server at %1 gave no answer."_s.arg(url.host()));
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() != received)
        fail(u"The download from %1 was cut short."_s.arg(url.host()));
    if (!out.flush() || !out.close())
        fail(u"The download cannot be written into %1: %2."_s.arg(file, qt_error_string(errno)));
}

bool signatureMatches(const QString &file, const QByteArray &signature, const QByteArray &publicKey)
{
    // The 64 bytes as they are (any of which may look like a blank), or in hexadecimal.
    QByteArray bytes = signature;
    if (bytes.size() != crypto_sign_BYTES && bytes.trimmed().size() == 2 * crypto_sign_BYTES)
        bytes = QByteArray::fromHex(bytes.trimmed());
    if (bytes.size() != crypto_sign_BYTES || publicKey.size() != crypto_sign_PUBLICKEYBYTES || sodium_init() < 0)
        return false;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = in.size();
    const unsigned char empty = 0;
    const uchar *content = size > 0 ? in.map(0, size) : &empty;
    if (!content)
        return false;
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char *>(bytes.constData()), content,
                                       quint64(size), reinterpret_cast<const unsigned char *>(publicKey.constData()))
        == 0;
}

QString installArchive(const QString &archive, const QString &programFolder)
{
    const QFileInfo folder(QDir::cleanPath(QFileInfo(programFolder).absoluteFilePath()));
    const QString installed = folder.absoluteFilePath();
    requireWritable(installed);
    const QString staged = QDir(folder.absolutePath()).filePath(u"."_s + folder.fileName() + u".update"_s);
    const QString kept = installed + u".old"_s;

    // The archive is looked through before anything is written.
    Archive zip(archive);
    const QList<Entry> entries = zip.entries();
    removeTree(staged); // left by an update broken off
    try {
        copyTree(installed, staged);
        const QList<QVariantList> servers = serverRows(settingsFile(installed));
        for (const Entry &entry : entries)
            zip.extract(entry, staged);
        keepServerRows(settingsFile(staged), servers);
        flushTree(staged);
        swapFolders(staged, installed, kept);
    } catch (...) {
        removeTree(staged);
        throw;
    }
    return kept;
}

QString runUpdate(const QUrl &address, const QString &programFolder, const QByteArray &publicKey)
{
    requireWritable(programFolder);
    QTemporaryDir temporary;
    if (!temporary.isValid())
        fail(u"No temporary folder can be made for the download."_s);
    const QString archive = temporary.filePath(u"Vantrel Files.zip"_s);
    const QString signature = archive + SignatureSuffix;
    download(address, archive);
    QUrl signatureAddress = address;
    signatureAddress.setPath(address.path() + SignatureSuffix);
    download(signatureAddress, signature);
    QFile signatureFile(signature);
    if (!signatureFile.open(QIODevice::ReadOnly) || signatureFile.size() > 1024)
        fail(u"The signature of the archive cannot be read."_s);
    // Nothing of the archive is unpacked before it is found to be the maker's.
    if (!signatureMatches(archive, signatureFile.readAll(), publicKey))
        fail(u"The downloaded archive is not signed by the maker of the program; nothing was installed."_s);
    // The copy and the unpacking run off the window's thread, which keeps painting.
    QString kept;
    runLongWork(u"Installing the new program files ..."_s, [&] { kept = installArchive(archive, programFolder); });
    return kept;
}

} // namespace vantrel::updater
