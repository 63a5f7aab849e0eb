#include "core/session/startup.h"

#include "core/session/connections.h"
#include "core/session/datafolder.h"
#include "core/company/companies.h"
#include "core/localsettings/localsettingsfile.h"
#include "core/schema/databases.h"
#include "core/session/session.h"
#include "platform/db/connection.h"
#include "platform/db/filefault.h"
#include "platform/db/files.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QThread>
#include <future>
#include <optional>
#include <system_error>
#include <utility>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace vantrel {

namespace {

constexpr QFile::Permissions OwnerOnly = QFile::ReadOwner | QFile::WriteOwner;

[[noreturn]] void fail(const QString &text)
{
    throw std::runtime_error(text.toStdString());
}

// The two files the start opens on the embedded engine, and what a start without each one does.
struct StartFile
{
    const char *what; // "The local settings file"
    const char *afresh; // what the next start does where the file is moved aside
    bool holdsUsers; // it lists the users and companies: moved aside, never away
};

constexpr StartFile LocalSettingsFile { "The local settings file", "takes the settings shipped with the program",
                                        false };
constexpr StartFile SystemDatabaseFile { "The system database", "makes a new, empty system database", true };

// `path` as a shell command takes it, in single quotes.
QString shellQuoted(const QString &path)
{
    QString quoted = path;
    quoted.replace(u"'"_s, u"'\\''"_s);
    return u"'"_s + quoted + u"'"_s;
}

// The words of a start that cannot use `file`: which of its files it is, what is wrong with it
// (`problem`), and what the user can do. `leftAsItWas` where the start judged the file before
// anything opened it.
QString unusableFileText(const StartFile &kind, const QString &file, const QString &problem, bool leftAsItWas)
{
    const QFileInfo info(file);
    QString text = QLatin1String(kind.what) + u" cannot be opened.\n"_s + problem;
    if (leftAsItWas)
        text += u"\nThe file was left as it was."_s;
    return text
        + u"\nPut a sound copy of %1 back in the folder %2, or move the file out of that folder: "
          u"the next start then %3."_s.arg(info.fileName(), QDir::toNativeSeparators(info.absolutePath()),
                                           QLatin1String(kind.afresh));
}

// What is wrong with the start file `file` that failed with `error`: a damaged one in the
// program's words, whatever SQLite's were.
QString problemOf(const QString &file, const db::Error &error)
{
    return error.kind() == db::ErrorKind::Damaged ? db::fileFaultText(file, db::FileFault::Damaged)
                                                  : error.serverText();
}

// The same for a fault seen before the file was opened; nothing where none was seen.
std::optional<QString> faultOfStartFile(const StartFile &kind, const QString &file)
{
    const db::FileFault fault = db::fileFault(file);
    if (fault == db::FileFault::None || fault == db::FileFault::Missing)
        return std::nullopt;
    return unusableFileText(kind, file, db::fileFaultText(file, fault), true);
}

// The words of a start that takes no `file` of kind `kind` (nor the file SQLite keeps beside it,
// `judged`, that `problem` names) for the user's own: what is wrong, that it was left as it was,
// and what the user can do. `othersWrite`: the user's own file, which others can write into: the
// command that takes their right away comes first. The system database is moved aside, never
// away: the users and companies it lists stay in the file moved, which the words name.
QString foreignFileText(const StartFile &kind, const QString &file, const QString &problem, bool othersWrite,
                        const QString &judged)
{
    const QFileInfo info(file);
    const QString folder = QDir::toNativeSeparators(info.absolutePath());
    const QString aside = file + u".aside"_s;
    QString remedy = judged != file ? u"Move it out of the folder %1."_s.arg(folder)
        : kind.holdsUsers
        ? u"Move it aside (mv %1 %2): the next start then %3, and the users and companies of the old one stay "
          u"in %4."_s.arg(shellQuoted(file), shellQuoted(aside), QLatin1String(kind.afresh), aside)
        : u"Move it out of the folder %1: the next start then %2."_s.arg(folder, QLatin1String(kind.afresh));
    if (othersWrite)
        remedy = u"Take away the others' right to write into it if it holds only what you put there: chmod go-w %1. "
                 u"Otherwise, "_s.arg(shellQuoted(judged))
            + remedy.front().toLower() + remedy.mid(1);
    return QLatin1String(kind.what) + u" cannot be opened.\n"_s + problem + u"\nThe file was left as it was.\n"_s
        + remedy + u" "_s + ownDataFolderRemedy();
}

// The same for the start file `file`, or the files SQLite keeps beside it, that another user put
// there or that others can write into; nothing where each is the user's own or is not there.
std::optional<QString> foreignStartFile(const StartFile &kind, const QString &file)
{
    bool othersWrite = false;
    QString judged;
    const QString problem = foreignDatabaseProblem(file, &othersWrite, &judged);
    if (problem.isEmpty())
        return std::nullopt;
    return foreignFileText(kind, file, problem, othersWrite, judged);
}

// The built-in Admin's first password, as the local settings file gives it.
QString adminInitialPassword()
{
    return localsettings::programSetting(localConnection(), localsettings::AdminInitialPassword);
}

// Creates the system database with its tables and the built-in Admin as its first content.
void createSystemDatabase(db::Server &server, const QString &adminPassword)
{
    server.create(SystemDatabase, {}, [&](db::Connection &made) { createSystemTablesAtStart(made, adminPassword); });
}

// A server that cannot say counts as one without the database.
bool systemDatabaseExists(db::Server &server)
{
    try {
        return server.exists(SystemDatabase);
    } catch (const db::Error &) {
        return false;
    }
}

} // namespace

void InitGlobals()
{
    Session &s = session();
    s.EditionCode = u"ZENK"_s;
    s.ShortKeyText = u"  Short Keys : F1, Ctrl + N  "_s;
}

namespace {

struct PlacedSettingsFile
{
    QString path; // the desk's copy
    QString shipped; // the program folder's file
    bool copied = false; // copied from it by this call
};

// The shipped file copied beside the desk's copy under its partial name, as the program's
// connection keeps it before it is flushed once. Runs on the early thread too, before the
// application exists: it makes no Qt object (no QFile, no timer, no driver), only the
// system's calls, SQLite's own and texts, so that the thread is never taken for Qt's. Gives the
// reason when it fails, the empty text when the copy is whole.
// `noBooks`, where given, tells a disk that cannot keep books.
QString copyShipped(const QString &shipped, const QString &partial, bool *noBooks = nullptr)
{
    files::removeUnfinishedDatabase(partial);
    bool noRoom = false;
    if (const QString failed = files::copyPrivately(shipped, partial, &noRoom); !failed.isEmpty())
        return noRoom ? u"The disk has no room for it (it is full, or a quota or a limit on a file's size is reached)."_s
                      : failed;
    try {
        db::Connection::makeWriteAheadFile(partial);
    } catch (const db::Error &error) {
        if (noBooks)
            *noBooks = error.kind() == db::ErrorKind::DiskKeepsNoBooks;
        return error.serverText();
    }
    return {};
}

// The words of a start whose data folder `dataFolder` is on a disk that cannot keep books, `after`
// saying what was left there.
QString noBooksOnThisDiskText(const QString &dataFolder, const QString &after)
{
    return u"The data folder %1 is on a disk that cannot keep books: SQLite cannot keep the shared memory of its "
           u"log there (a FAT disk through FUSE cannot). Start the program with its data folder on another "
           u"disk. %2"_s.arg(QDir::toNativeSeparators(dataFolder), after);
}

bool copyShippedFile(const QString &shipped, const QString &partial)
{
    return copyShipped(shipped, partial).isEmpty();
}

QString partialOf(const QString &target)
{
    return target + u".partial"_s;
}

// Why the start takes neither the data folder `dataFolder` nor the local settings file `target` in
// it: the folder (made where missing) is not the user's own, or what stands at the file's name or
// beside it is another user's or open to others' writing. Nothing where both may be used.
std::optional<QString> dataFolderRefusal(const QString &dataFolder, const QString &target)
{
    if (!makeDataFolder(dataFolder))
        return std::nullopt; // the copy into it says why
    if (const QString foreign = foreignDataFolderText(dataFolder); !foreign.isEmpty())
        return foreign;
    return foreignStartFile(LocalSettingsFile, target);
}

// `copied`: the early thread has already made the partial copy whole.
PlacedSettingsFile placeLocalSettingsFile(const QString &programFolder, const QString &dataFolder,
                                          bool copied = false)
{
    PlacedSettingsFile placed { QDir(dataFolder).filePath(localsettings::FileName),
                                QDir(programFolder).filePath(localsettings::FileName) };
    const QString &target = placed.path;
    // Judged before anything is made or written there.
    if (const std::optional<QString> refused = dataFolderRefusal(dataFolder, target)) {
        if (copied)
            files::removeUnfinishedDatabase(partialOf(target));
        fail(*refused);
    }
    if (!QFile::exists(target)) {
        if (!QFile::exists(placed.shipped))
            fail(u"The local settings file %1 is missing from the program folder %2."_s.arg(
                localsettings::FileName, programFolder));
        // Copied under another name and renamed, so that a start broken off half-way
        // never leaves a partial file behind that the next start would take for whole.
        const QString partial = partialOf(target);
        // What another user put at that name is left to them, and the user told what to do.
        bool othersWrite = false;
        if (const QString problem = foreignDatabaseProblem(partial, &othersWrite); !problem.isEmpty() && !othersWrite)
            fail(u"The local settings file cannot be copied into the data folder %1.\n%2\nThe file was left as it "
                 u"was.\nMove it out of the folder %1: the start copies the settings under that name first. %3"_s.arg(
                     QDir::toNativeSeparators(dataFolder), problem, ownDataFolderRemedy()));
        QString why;
        bool noBooks = false;
        if (!copied) {
            why = copyShipped(placed.shipped, partial, &noBooks);
            copied = why.isEmpty();
        }
        if (!copied || !files::replaceFile(partial, target)) {
            files::removeUnfinishedDatabase(partial);
            if (noBooks) {
                removeDataFolderMadeHere(dataFolder);
                fail(noBooksOnThisDiskText(dataFolder, u"Nothing was left on this disk."_s));
            }
            fail(u"The local settings file cannot be copied into the data folder %1.%2"_s.arg(
                dataFolder, why.isEmpty() ? QString() : u" "_s + why));
        }
        placed.copied = true;
    } else if (const std::optional<QString> fault = faultOfStartFile(LocalSettingsFile, target)) {
        // Judged before its rights are made its owner's or SQLite writes beside it.
        fail(*fault);
    }
    // The owner's rights are given now; those of others are taken by the connection once it has
    // read the file (a file damaged from its first page on is refused with its rights as they
    // were).
    const QFile::Permissions rights = QFile::permissions(target);
    if ((rights & OwnerOnly) != OwnerOnly && !QFile::setPermissions(target, rights | OwnerOnly))
        fail(u"The local settings file %1 cannot be made private to its owner."_s.arg(target));
    return placed;
}

// A release brings its calendar and templates into the desk's copy.
template<typename Refresh>
void refreshLocalSettings(const PlacedSettingsFile &placed, Refresh refresh)
{
    // A copy made just now is the shipped file itself.
    if (placed.copied || !QFile::exists(placed.shipped))
        return;
    try {
        refresh();
    } catch (const std::exception &e) {
        // The copy stays as it was and still serves.
        qWarning("The local settings file was not refreshed: %s", e.what());
    }
}

// A copy begun before the start-up, for these folders: true when it made the partial copy
// whole.
struct EarlyPlacement
{
    QString programFolder;
    QString dataFolder;
    std::future<bool> copied;
};

std::optional<EarlyPlacement> &earlyPlacement()
{
    static std::optional<EarlyPlacement> early;
    return early;
}

// The file placed from what the early copy made where it was begun for these folders, else
// placed now; a copy begun for other folders is placed too.
PlacedSettingsFile takePlacement(const QString &programFolder, const QString &dataFolder)
{
    std::optional<EarlyPlacement> early = std::exchange(earlyPlacement(), std::nullopt);
    if (early) {
        const bool copied = early->copied.get();
        if (early->programFolder == programFolder && early->dataFolder == dataFolder)
            return placeLocalSettingsFile(programFolder, dataFolder, copied);
        // Other names may still lead to the same file: one copy at a time.
        try {
            placeLocalSettingsFile(early->programFolder, early->dataFolder, copied);
        } catch (const std::runtime_error &) {
            // That desk's copy is that start's business.
        }
    }
    return placeLocalSettingsFile(programFolder, dataFolder);
}

} // namespace

void beginLocalSettingsFile(const QString &programFolder, const QString &dataFolder)
{
    // Qt takes the first thread that asks for its thread data for its main thread: main()'s
    // asks here, before the copying thread exists, whatever that thread does later.
    (void)QThread::currentThread();
    const QString target = QDir(dataFolder).filePath(localsettings::FileName);
    const QString shipped = QDir(programFolder).filePath(localsettings::FileName);
    // Nothing is begun where the start refuses the folder or what is in it.
    if (dataFolderRefusal(dataFolder, target) || QFileInfo::exists(target) || !QFileInfo::exists(shipped))
        return;
    try {
        earlyPlacement() = EarlyPlacement { programFolder, dataFolder,
                                            std::async(std::launch::async, copyShippedFile, shipped,
                                                       partialOf(target)) };
    } catch (const std::system_error &) {
        // No thread to be had: the start-up copies the file itself.
    }
}

QString prepareLocalSettingsFile(const QString &programFolder, const QString &dataFolder)
{
    const PlacedSettingsFile placed = placeLocalSettingsFile(programFolder, dataFolder);
    refreshLocalSettings(placed, [&] { localsettings::refreshLocalSettingsFile(placed.path, placed.shipped); });
    return placed.path;
}

std::optional<db::ServerInfo> readDataBaseInfo(db::Connection &local)
{
    const db::Rows rows = local.select(u"SELECT ServerName, UserName, Pws FROM DataBaseInfo"_s);
    if (rows.isEmpty() || rows.first().text(0).trimmed().isEmpty())
        return std::nullopt;
    const db::Rows::Row row = rows.first();
    return db::ServerInfo { row.text(0), row.text(1), row.text(2) };
}

void writeDataBaseInfo(db::Connection &local, const db::ServerInfo &info)
{
    db::Transaction transaction(local);
    local.execute(u"DELETE FROM DataBaseInfo"_s);
    local.execute(u"INSERT INTO DataBaseInfo (ServerName, UserName, Pws) VALUES (?, ?, ?)"_s,
                  { info.serverName, info.userName, info.password });
    transaction.commit();
}

db::ServerInfo sessionServerInfo()
{
    const Session &s = session();
    return { s.DbServerName, s.DbUserName, s.DbPassword };
}

void setSessionServerInfo(const db::ServerInfo &info)
{
    Session &s = session();
    s.DbServerName = info.serverName;
    s.DbUserName = info.userName;
    s.DbPassword = info.password;
}

bool ReadDataBaseInfo(const AskServer &ask)
{
    if (const std::optional<db::ServerInfo> info = readDataBaseInfo(localConnection())) {
        setSessionServerInfo(*info);
        return true;
    }
    return ask();
}

ConnectOutcome ConnectServer(const QString &dataFolder, const AskServer &ask)
{
    Connections &connections = Connections::instance();
    for (;;) {
        std::unique_ptr<db::Server> server;
        try {
            db::Location location = db::Server::locate(sessionServerInfo(), dataFolder);
            if (connections.hasLocal()) {
                bool valid = false;
                const int timeout = localsettings::programSetting(connections.local(), localsettings::StatementTimeout)
                                        .toInt(&valid);
                if (valid && timeout >= 0)
                    location.statementTimeoutSeconds = timeout;
            }
            server = db::Server::connect(location);
        } catch (const db::Error &) {
            if (!ask())
                return { ConnectResult::Cancelled, {} };
            continue;
        }
        // Where the system database is a file of the data folder, no server named in the
        // connection dialog mends it: one that cannot be used ends the start, saying which
        // file and why, before anything opens it.
        const std::optional<QString> systemFile = server->databaseFile(SystemDatabase);
        if (systemFile) {
            if (const std::optional<QString> foreign = foreignStartFile(SystemDatabaseFile, *systemFile))
                return { ConnectResult::Failed, *foreign };
            if (const std::optional<QString> fault = faultOfStartFile(SystemDatabaseFile, *systemFile))
                return { ConnectResult::Failed, *fault };
        }
        if (!systemDatabaseExists(*server)) {
            try {
                // Made with its tables and the built-in Admin in one piece; below they are
                // then found in place.
                createSystemDatabase(*server, adminInitialPassword());
            } catch (const std::runtime_error &) {
                try {
                    // Made empty, as ever: its tables are made below, and what they fail on
                    // is reported there.
                    server->create(SystemDatabase);
                } catch (const db::Error &) {
                    // Passed over: only whether the database exists afterwards counts.
                }
            }
        }
        if (!systemDatabaseExists(*server))
            return { ConnectResult::NoSystemDatabase, u"System Database not found, Please contact support team."_s };
        std::unique_ptr<db::Connection> system;
        try {
            system = server->open(SystemDatabase);
        } catch (const db::Error &e) {
            // A file damaged where the open reads it first is refused before anything of it changed.
            if (systemFile)
                return { ConnectResult::Failed,
                         unusableFileText(SystemDatabaseFile, *systemFile, problemOf(*systemFile, e),
                                          e.kind() == db::ErrorKind::Damaged) };
            if (!ask())
                return { ConnectResult::Cancelled, {} };
            continue;
        }
        connections.setServer(std::move(server));
        connections.setSystem(std::move(system));
        break;
    }
    try {
        if (createSystemTablesAtStart(systemConnection(), adminInitialPassword()))
            connections.hashEmptyAdminPassword();
    } catch (const db::Error &e) {
        // Without its tables no one could log in; say why instead of failing later.
        const std::optional<QString> systemFile = connections.server().databaseFile(SystemDatabase);
        if (e.kind() == db::ErrorKind::Damaged && systemFile)
            return { ConnectResult::Failed,
                     unusableFileText(SystemDatabaseFile, *systemFile, problemOf(*systemFile, e), false) };
        return { ConnectResult::Failed, e.serverText() };
    } catch (const std::runtime_error &e) {
        return { ConnectResult::Failed, QString::fromStdString(e.what()) };
    }
    // What killed work left behind goes now, not only when the same work runs again.
    setUnlistedCompanies(removeBrokenWork(connections.server(), systemConnection()));
    return {};
}

namespace {

// What beginStartUp leaves for finishStartUp.
struct BegunStartUp
{
    QString dataFolder;
    AskServer ask;
    std::future<void> systemDatabase; // valid while a thread makes it
};

std::optional<BegunStartUp> &begunStartUp()
{
    static std::optional<BegunStartUp> begun;
    return begun;
}

// Makes the system database of a first start at `location`, with its tables and Admin, on
// the calling thread with connections of its own. Whatever fails is passed over: the start
// then finds no database and goes its usual way.
void makeSystemDatabase(const db::Location &location, const QString &adminPassword)
{
    try {
        const std::unique_ptr<db::Server> server = db::Server::connect(location);
        // What the start refuses at the database's name, or beside it, is never made into it.
        const std::optional<QString> file = server->databaseFile(SystemDatabase);
        if (file && foreignStartFile(SystemDatabaseFile, *file))
            return;
        if (!server->exists(SystemDatabase))
            createSystemDatabase(*server, adminPassword);
    } catch (const std::exception &) {
        // Made, or left to the start.
    }
}

// On the first start in a data folder (its settings just copied) whose databases are files,
// the system database is begun on a thread of its own.
std::future<void> beginSystemDatabase(const QString &dataFolder)
{
    try {
        const db::Location location = db::Server::locate(sessionServerInfo(), dataFolder);
        if (location.engine != db::Engine::SQLite)
            return {};
        return std::async(std::launch::async, makeSystemDatabase, location, adminInitialPassword());
    } catch (const std::exception &) {
        // No thread to be had, or no password to be read: made by the start as ever.
        return {};
    }
}

// Whether the files SQLite keeps beside the settings file were there before the start opened it.
struct BesideBefore
{
    bool log = false;
    bool sharedMemory = false;
};

// Takes away what the start made in a data folder on a disk that cannot keep books (the settings
// file it copied there, the log and shared memory SQLite made beside it: a settings file that was
// there stays, and so does what was beside it before), and gives the words.
QString leaveDiskThatKeepsNoBooks(const PlacedSettingsFile &placed, const BesideBefore &before,
                                  const QString &dataFolder)
{
    if (placed.copied) {
        files::removeUnfinishedDatabase(placed.path);
        removeDataFolderMadeHere(dataFolder);
    } else {
        if (!before.log)
            QFile::remove(placed.path + u"-wal"_s);
        if (!before.sharedMemory)
            QFile::remove(placed.path + u"-shm"_s);
    }
    return noBooksOnThisDiskText(dataFolder,
                                 placed.copied
                                     ? u"Nothing was left on this disk."_s
                                     : u"The local settings file %1 stays there and opens on another disk."_s.arg(
                                           QDir::toNativeSeparators(placed.path)));
}

} // namespace

StartupOutcome startUp(const QString &programFolder, const QString &dataFolder, const AskServer &ask)
{
    const StartupOutcome begun = beginStartUp(programFolder, dataFolder, ask);
    if (begun.result != StartupResult::Ready)
        return begun;
    return finishStartUp();
}

StartupOutcome beginStartUp(const QString &programFolder, const QString &dataFolder, const AskServer &ask)
{
    begunStartUp().reset();
    InitGlobals();
    bool firstStart = false;
    std::optional<PlacedSettingsFile> placed;
    BesideBefore beside;
    try {
        // Refreshed on the program's own connection to it, opened once.
        placed = takePlacement(programFolder, dataFolder);
        firstStart = placed->copied;
        beside = { QFileInfo::exists(placed->path + u"-wal"_s), QFileInfo::exists(placed->path + u"-shm"_s) };
        try {
            Connections::instance().setLocal(db::Connection::openSqliteFile(placed->path));
        } catch (const db::Error &e) {
            if (e.kind() == db::ErrorKind::DiskKeepsNoBooks)
                throw;
            // A file damaged where the open reads it first is refused before anything of it changed.
            return { StartupResult::Failed,
                     unusableFileText(LocalSettingsFile, placed->path, problemOf(placed->path, e),
                                      e.kind() == db::ErrorKind::Damaged) };
        }
        refreshLocalSettings(
            *placed, [&] { localsettings::refreshLocalSettingsFile(localConnection(), placed->shipped); });
        // A file that opens but is not a settings file fails here rather than later.
        localConnection().scalar(u"SELECT count(*) FROM DataBaseInfo"_s);
    } catch (const db::Error &e) {
        if (e.kind() == db::ErrorKind::DiskKeepsNoBooks && placed) {
            // Closed before its files go: FUSE keeps a file removed while open under a hidden name.
            Connections::instance().setLocal(nullptr);
            return { StartupResult::Failed, leaveDiskThatKeepsNoBooks(*placed, beside, dataFolder) };
        }
        const QString file = QDir(dataFolder).filePath(localsettings::FileName);
        return { StartupResult::Failed,
                 unusableFileText(LocalSettingsFile, file, problemOf(file, e), false) };
    } catch (const std::runtime_error &e) {
        return { StartupResult::Failed, QString::fromStdString(e.what()) };
    }
    if (!ReadDataBaseInfo(ask))
        return { StartupResult::Cancelled, {} };
    begunStartUp() = BegunStartUp { dataFolder, ask, firstStart ? beginSystemDatabase(dataFolder) : std::future<void>() };
    return {};
}

StartupOutcome finishStartUp()
{
    std::optional<BegunStartUp> begun = std::exchange(begunStartUp(), std::nullopt);
    if (!begun)
        return { StartupResult::Failed, u"The start-up was not begun."_s };
    if (begun->systemDatabase.valid())
        begun->systemDatabase.wait();
    const ConnectOutcome connected = ConnectServer(begun->dataFolder, begun->ask);
    switch (connected.result) {
    case ConnectResult::Connected:
        return {};
    case ConnectResult::Cancelled:
        return { StartupResult::Cancelled, {} };
    case ConnectResult::NoSystemDatabase:
    case ConnectResult::Failed:
        break;
    }
    return { StartupResult::Failed, connected.error };
}

} // namespace vantrel
