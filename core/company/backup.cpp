#include "core/company/backup.h"

#include "core/balances/keptbalances.h"
#include "core/calendar/dates.h"
#include "core/company/backuplayout.h"
#include "core/company/backuptexts.h"
#include "core/company/companies.h"
#include "core/company/outputwriter.h"
#include "core/company/ownfiles.h"
#include "core/entry/progress.h"
#include "core/localsettings/localsettingsfile.h"
#include "core/schema/databases.h"
#include "core/schema/printviews.h"
#include "core/schema/tables.h"
#include "core/session/activitylog.h"
#include "core/session/startup.h"
#include "platform/db/connection.h"
#include "platform/db/files.h"
#include "platform/db/openfiles.h"
#include "platform/db/paths.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <atomic>
#include <cerrno>
#include <exception>
#include <sodium.h>
#include <thread>

using namespace Qt::StringLiterals;

namespace vantrel {

QString backupStampStatement()
{
    return u"CREATE TABLE "_s + BackupStampTable + u" (TakenAt TEXT NOT NULL)"_s;
}

namespace {

[[noreturn]] void fail(const QString &text)
{
    throw db::Error(db::ErrorKind::Other, text);
}

// Statements PostgreSQL does not prepare (transaction modes, cursors) run as they stand,
// without disturbing the statements the connection keeps prepared.
void runUnprepared(QSqlQuery &query, db::Connection &connection, const QString &sql)
{
    if (!query.exec(sql))
        throw db::classifyError(connection.engine(), query.lastError(), sql);
}

// Records in a backup file when it was taken, in the unit of work `file` holds.
void stampBackupTime(db::Connection &file)
{
    file.executeDdl(backupStampStatement());
    file.execute(u"INSERT INTO "_s + BackupStampTable + u" (TakenAt) VALUES (?)"_s,
                 { QDateTime::currentDateTime() });
}

// The same for the copy of an SQLite company database, which stays a plain file without
// journals beside it, its texts made sound. Its commit is not flushed on its own: the file
// is made durable as a whole before it is renamed.
void stampBackupFile(const QString &partial)
{
    auto file = db::Connection::openSqliteFileToMake(partial);
    // A key made sound is made so in the rows that name it too.
    file->executeDdl(u"PRAGMA foreign_keys = OFF"_s);
    db::Transaction stamping(*file);
    backupfile::makeTextsSound(*file);
    stampBackupTime(*file);
    stamping.commit();
}

// The company's tables as a new SQLite database holds them, and its print views.
void createTables(db::Connection &target, const QList<tables::Table> &layout)
{
    for (const tables::Table &table : layout) {
        for (const QString &statement : db::schema::createTable(db::Engine::SQLite, table))
            target.executeDdl(statement);
    }
}

void createViews(db::Connection &target)
{
    for (const auto &view : tables::documentPrintViews())
        target.executeDdl(tables::createView(db::Engine::SQLite, view));
}

// Where the rows a second session copies are written, beside the backup file.
QString asideOf(const QString &partial)
{
    return partial + u"-rows"_s;
}

// A backup file opened to be written: one plain file, without journals beside it, written
// under its temporary name and made durable as a whole before it is renamed. The rows are
// a copy of rows that kept their references, and the tables are filled in layout order,
// not in reference order. Nor are the columns' checks (the lengths of texts) tested as the
// rows go in: the server held every row to the same checks, and a file is checked in
// full, its rows against them, before it is restored (VerifyBackupFile).
std::unique_ptr<db::Connection> openFileToWrite(const QString &file)
{
    auto target = db::Connection::openSqliteFileToMake(file, true);
    target->executeDdl(u"PRAGMA foreign_keys = OFF"_s);
    target->executeDdl(u"PRAGMA ignore_check_constraints = ON"_s);
    return target;
}

// The tables a second session copies: about half of the rows' bytes on the server, the
// tables taken largest first, each to the session with the fewer bytes so far.
QSet<QString> tablesAside(db::Connection &company, const QList<tables::Table> &layout)
{
    QHash<QString, qint64> sizes;
    for (const auto &row :
         company.select(u"SELECT c.relname, pg_relation_size(c.oid) FROM pg_class c "
                        u"WHERE c.relnamespace = current_schema()::regnamespace AND c.relkind = 'r'"_s))
        sizes.insert(row.text(0).toLower(), row.integer(1));
    QList<tables::Table> bySize;
    for (const tables::Table &table : layout) {
        if (!isKeptBalanceTable(table.name))
            bySize.append(table);
    }
    QSet<QString> aside;
    std::stable_sort(bySize.begin(), bySize.end(), [&sizes](const tables::Table &a, const tables::Table &b) {
        return sizes.value(a.name.toLower()) > sizes.value(b.name.toLower());
    });
    qint64 here = 0;
    qint64 there = 0;
    for (const tables::Table &table : bySize) {
        const qint64 size = sizes.value(table.name.toLower());
        if (there < here) {
            aside.insert(table.name);
            there += size;
        } else {
            here += size;
        }
    }
    return aside;
}

std::function<void(BackupStep, db::Connection &)> &backupProbe()
{
    static std::function<void(BackupStep, db::Connection &)> probe;
    return probe;
}

void backupReached(BackupStep step, db::Connection &session)
{
    if (backupProbe())
        backupProbe()(step, session);
}

// Copies `tables` into the new file `aside` on a session of its own that reads from the
// snapshot `snapshot` exported by the backup's own session; gives the rows of each.
CopiedRows copyAside(const db::Connection &company, const QString &snapshot,
                     const QList<tables::Table> &tables, const QString &aside)
{
    // The server's name of a snapshot: hexadecimal numbers joined by dashes. SET TRANSACTION
    // SNAPSHOT takes no bound value, so the name is written into it, checked to be of that form.
    static const QRegularExpression shape(u"^[0-9A-Fa-f]+(-[0-9A-Fa-f]+)+$"_s);
    if (!shape.match(snapshot).hasMatch())
        fail(u"The server gave no snapshot to copy from."_s);
    CopiedRows copied;
    const std::unique_ptr<db::Connection> own = company.openTwin();
    // Made where no entry of the name is, a link included: the backup's file is never another's.
    if (!files::createNewPrivateFile(aside))
        fail(u"The file %1 cannot be written."_s.arg(aside));
    const std::unique_ptr<db::Connection> target = openFileToWrite(aside);
    db::Transaction reading(*own);
    QSqlQuery query(QSqlDatabase::database(own->connectionName(), false));
    query.setForwardOnly(true);
    runUnprepared(query, *own, u"SET TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY"_s);
    runUnprepared(query, *own, u"SET TRANSACTION SNAPSHOT '"_s + snapshot + u"'"_s);
    backupReached(BackupStep::AsideReading, *own);
    db::Transaction writing(*target);
    createTables(*target, tables);
    for (const tables::Table &table : tables)
        copied.insert(table.name, own->copyRowsInto(*target, table));
    writing.commit();
    // A reading that saved nothing ends without a commit, whose loss would leave in doubt
    // whether something was saved.
    reading.rollback();
    return copied;
}

CopiedRows copyPostgresToSqlite(db::Connection &company, const QString &file)
{
    const QList<tables::Table> layout = tables::companyTables();
    auto target = openFileToWrite(file);

    CopiedRows copied;
    db::Transaction snapshot(company);
    QSqlQuery query(QSqlDatabase::database(company.connectionName(), false));
    query.setForwardOnly(true);
    query.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    // Every table is read from the same moment, while others go on working: the largest
    // tables on a second session from the same snapshot, written into a file of their own
    // at the same time as the others are written here, and moved in whole at the end.
    runUnprepared(query, company, u"SET TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY"_s);
    const QString exported = company.scalar(u"SELECT pg_export_snapshot()"_s).toString();
    const QSet<QString> asideNames = tablesAside(company, layout);
    QList<tables::Table> asideTables;
    for (const tables::Table &table : layout) {
        if (asideNames.contains(table.name))
            asideTables.append(table);
    }
    const QString aside = asideOf(file);
    CopiedRows copiedAside;
    std::exception_ptr asideFailure;
    std::thread second;
    if (!asideTables.isEmpty()) {
        second = std::thread([&] {
            try {
                copiedAside = copyAside(company, exported, asideTables, aside);
            } catch (...) {
                asideFailure = std::current_exception();
            }
        });
    }
    struct Joined
    {
        std::thread &thread;
        ~Joined()
        {
            if (thread.joinable())
                thread.join();
        }
    } joined { second };

    {
        db::Transaction writing(*target);
        createTables(*target, layout);
        // Each table through the server's bulk copy; the kept balances, nearly a row per
        // ledger and day it was posted on, are made again from the postings by a restore.
        for (const tables::Table &table : layout) {
            if (!asideNames.contains(table.name))
                copied.insert(table.name,
                              isKeptBalanceTable(table.name) ? 0 : company.copyRowsInto(*target, table));
        }
        // The layout's indexes are left to a restore, which makes them over the rows it puts
        // in on either engine: their making was nearly half of the backup's time.
        createViews(*target);
        stampBackupTime(*target);
        writing.commit();
    }
    if (second.joinable())
        second.join();
    if (asideFailure)
        std::rethrow_exception(asideFailure);
    if (!asideTables.isEmpty()) {
        // Moved as SQLite's own records (the tables alike and empty, no references or
        // checks looked at), not decoded again.
        target->execute(u"ATTACH DATABASE ? AS aside"_s, { aside });
        {
            db::Transaction moving(*target);
            for (const tables::Table &table : asideTables) {
                target->execute(u"INSERT INTO main.%1 SELECT * FROM aside.%1"_s.arg(table.name));
                copied.insert(table.name, copiedAside.value(table.name, -1));
            }
            moving.commit();
        }
        target->executeDdl(u"DETACH DATABASE aside"_s);
        files::removeOwnFile(aside);
        files::removeOwnFile(aside + u"-journal"_s);
    }
    snapshot.rollback();
    return copied;
}

} // namespace

namespace {

// The shapes of the names of this company's backups written under a temporary name, by
// which their leftovers are known: the day's part has a fixed shape, so "AB" never takes
// "AB0"'s.
QString dailyBackupShape(const QString &databaseName)
{
    return QRegularExpression::escape(companyInitials(databaseName)) + u"[0-9]{2}-[A-Za-z][a-z]{2}-[0-9]{2}"_s;
}

QString safetyCopyShape(const QString &databaseName)
{
    return QRegularExpression::escape(databaseName) + u"-before-restore-[0-9]{8}-[0-9]{6}(-[0-9]+)?\\.Bak"_s;
}

// Removes the partial files of the names of `shape` in `folder`, with their journals; the
// `spared` file stays, whatever name reaches it.
void removePartials(const QString &folder, const QString &shape, const SparedFile &spared = SparedFile())
{
    const QDir dir(folder);
    const QRegularExpression ours(
        QRegularExpression::anchoredPattern(u"(%1)\\.partial(-rows)?(-journal|-wal|-shm)?"_s.arg(shape)));
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (ours.match(name).hasMatch() && spared.mayRemove(dir.filePath(name)))
            files::removeOwnFile(dir.filePath(name));
    }
}

} // namespace

SparedFile::SparedFile(const QString &file)
    : m_file(file)
{ }

bool SparedFile::mayRemove(const QString &file) const
{
    return !m_file.isReachedBy(file);
}

bool SparedFile::mayWriteBackup(const QString &file) const
{
    const QFileInfo named(file);
    const QDir folder = named.absoluteDir();
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (name.startsWith(named.fileName()) && !mayRemove(folder.filePath(name)))
            return false;
    }
    return true;
}

void removeBrokenBackups(const QString &folder, const QString &databaseName)
{
    removePartials(folder, dailyBackupShape(databaseName) + u'|' + safetyCopyShape(databaseName));
}

void removeBrokenSafetyCopies(const QString &folder, const QString &databaseName, const SparedFile &spared)
{
    removePartials(folder, safetyCopyShape(databaseName), spared);
    // The names reserved for copies and never filled, the restore having been killed meanwhile.
    const QRegularExpression reserved(QRegularExpression::anchoredPattern(safetyCopyShape(databaseName)));
    for (const QFileInfo &file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (file.size() == 0 && reserved.match(file.fileName()).hasMatch()
            && spared.mayRemove(file.absoluteFilePath()))
            files::removeOwnFile(file.absoluteFilePath());
    }
}

QString dailyBackupFileName(const QString &databaseName, const QDate &day)
{
    return companyInitials(databaseName) + FormatMediumDate(day);
}

QString defaultBackupFolder()
{
    return QDir(paths::dataFolder()).filePath(u"AutoBackup"_s);
}

QString companyBackupFolder(db::Connection &company, const QString &defaultFolder)
{
    const db::Rows own = company.select(
        u"SELECT BackupPath FROM CompanyMaster WHERE BackupPath IS NOT NULL AND trim(BackupPath) <> ''"_s);
    return own.isEmpty() ? defaultFolder : own.first().text(0);
}

namespace {

// The words of a backup that found no room in `folder`: the folder that was full is named, the
// output's or the data folder where SQLite writes the backup first.
db::Error noRoomForBackup(const QString &folder, const QString &kept, const QString &statement = {})
{
    return db::Error(db::ErrorKind::NoRoom,
                     u"The folder %1 has no room for the backup (the disk is full, or the folder takes no more): "
                     u"the backup was not written."_s.arg(folder)
                         + kept,
                     statement);
}

// Gives the checked backup, written by SQLite into `scratch`, to the file `target` is writing:
// its bytes copied into the work file through its descriptor, then given the file's name. A
// copy of a database that is not a whole company never replaces a backup: the day's earlier
// file may be the last good one.
void putInPlace(OutputWriter &target, const BackupCheck &check, const QString &scratch, const QString &kept)
{
    if (!check.sound)
        fail(check.problem);
    bool noRoom = false;
    if (const QString failed = target.copyIn(scratch, &noRoom); !failed.isEmpty()) {
        if (noRoom)
            throw noRoomForBackup(files::folderOf(target.file()), kept);
        fail(failed);
    }
    // Readable by its owner alone unless it replaces a file others read (it holds the whole
    // books, the tax authority's log-in included), on disk, then given its name in one step,
    // over an older file of that name.
    if (const QString failed = target.commit(); !failed.isEmpty())
        fail(failed);
}

} // namespace

void writeBackupFile(db::Connection &company, const QString &file)
{
    OutputWriter target(file, u"the backup"_s);
    if (!target.refusal().isEmpty())
        fail(target.refusal());
    // A lost connection or a full disk ends a backup as any failure does: nothing of the books
    // changed, and an earlier file of the name stays as it was. An empty file is no earlier
    // backup (a restore reserves the name of its copy of the books so, and removes it when the
    // copy fails).
    const QString kept = QFileInfo(target.file()).size() > 0
        ? u" The earlier file %1 is kept as it was."_s.arg(target.file())
        : QString();
    // SQLite writes by name: in the data folder, where no other user can put a name, never in
    // the output's folder. A kill meanwhile leaves it to the next start.
    const files::ScratchFile scratch(u"backup"_s);
    const QString partial = scratch.file();
    try {
        if (company.engine() == db::Engine::SQLite) {
            // A consistent copy of the whole file, in rollback-journal form, written by
            // SQLite itself: the file holding every page its header counts proves it whole,
            // and its company row that it is this company's.
            const db::Rows own = company.select(u"SELECT Initial FROM CompanyMaster"_s);
            const QString initial = own.size() == 1 ? own.first().text(0) : QString();
            company.execute(u"VACUUM main INTO ?"_s, { partial });
            stampBackupFile(partial);
            backupReached(BackupStep::Written, company);
            putInPlace(target, CheckBackupFileOf(partial, initial), partial, kept);
        } else {
            // A file the program has just written itself, checked for what the copy wrote.
            const CopiedRows copied = copyPostgresToSqlite(company, partial);
            backupReached(BackupStep::Written, company);
            putInPlace(target, CheckCopiedBackupFile(partial, copied), partial, kept);
        }
    } catch (const db::Error &error) {
        // The scratch's disk (SQLite's words for it), not the server's.
        if (error.kind() == db::ErrorKind::NoRoom && error.serverText() == db::noRoomText())
            throw noRoomForBackup(files::folderOf(partial), kept, error.statement());
        // SQLite has no server to lose: its failure keeps its own words.
        if (error.kind() != db::ErrorKind::Connection || company.engine() == db::Engine::SQLite)
            throw;
        throw db::Error(db::ErrorKind::Connection,
                        u"The connection to the database server was lost while the backup was being written: the "
                        u"backup was not written."_s
                            + kept,
                        error.statement());
    }
}

void setBackupProbe(std::function<void(BackupStep, db::Connection &)> probe)
{
    backupProbe() = std::move(probe);
}

namespace {

// How much of a file's content is checked.
enum class Depth {
    // SQLite's integrity check: every page, record, index entry and column check.
    Full,
    // The file holds every page its header counts (SQLite's own copy, or a transaction of
    // ours, wrote the pages and has committed them); for a file just written.
    Pages,
};

// Whether `file` is an SQLite database holding every page its header counts: its header
// is SQLite's, the page count it records is current (its change counter and the counter
// the count was written at agree), and the file is that many pages long, neither cut short
// nor run on. A file cut off while it was written, or by a full disk, fails it.
bool holdsEveryPage(const QString &file)
{
    // Through SQLite's own file layer, as every header the program reads (platform/db/openfiles.h).
    db::EngineFile in(file);
    QByteArray header(100, '\0');
    if (!in.isOpen() || in.read(header.data(), header.size(), 0) != header.size()
        || !header.startsWith(QByteArrayView("SQLite format 3", 16)))
        return false;
    const auto number = [&header](int at, int bytes) {
        quint32 value = 0;
        for (int i = 0; i < bytes; ++i)
            value = value << 8 | quint8(header.at(at + i));
        return value;
    };
    const quint32 pageSize = number(16, 2) == 1 ? 65536 : number(16, 2);
    const quint32 pages = number(28, 4);
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0 || pages == 0 || number(24, 4) != number(92, 4))
        return false;
    return in.size() == qint64(pages) * pageSize;
}

// The newer layout a backup file's company row is stamped with, or the empty text. A file
// whose row cannot be read has none: what it is, the checks after tell.
QString newerBackupLayout(db::Connection &backup)
{
    try {
        return newerLayoutIn(backup, u"CompanyMaster"_s);
    } catch (const db::Error &) {
        return {};
    }
}

// Why `file`, shown as `named`, is not read as a backup, where it is no plain file: what it
// is (a folder, a named pipe), seen without opening it, a folder on its way that cannot be
// entered, or that nothing is there.
QString noBackupFileText(const QString &file, const QString &named)
{
    const QString kind = files::kindOfNonFile(file);
    if (!kind.isEmpty())
        return u"%1 is %2, not a backup file."_s.arg(named, kind);
    if (const QString unreachable = files::unreadableReason(file); file == named && !unreachable.isEmpty())
        return unreachable;
    return u"The backup file %1 does not exist."_s.arg(named);
}

// What every backup file is checked for: an SQLite database found intact to `depth`,
// holding a company database's tables and one company row of a known version; with
// `copied`, also the rows a copy wrote into each table; with `initial`, that the row is
// that company's. The file's own bytes are read, never a log or journal beside it: a backup
// is one file, and what is restored is that file alone. The words name `shownAs`, the file
// the user knows (`file` may be a private copy of it).
BackupCheck inspectBackupFile(const QString &file, Depth depth, const CopiedRows *copied,
                              const QString *initial = nullptr, const QString &shownAs = {})
{
    BackupCheck check;
    const QString named = shownAs.isEmpty() ? file : shownAs;
    if (!QFileInfo(file).isFile()) {
        check.problem = noBackupFileText(file, named);
        return check;
    }
    try {
        const auto damaged = [&] {
            check.problem = db::damagedFileText(named);
            return check;
        };
        if (depth == Depth::Pages && !holdsEveryPage(file))
            return damaged();
        auto backup = db::Connection::openSqliteFileImmutable(file);
        // A backup of a newer release is sound, only not this release's to take: it is told
        // so before its layout, which is not this release's, would call it damaged.
        const QString newer = newerBackupLayout(*backup);
        if (!newer.isEmpty()) {
            check.version = newer;
            check.problem = newerLayoutText(newer);
            return check;
        }
        // The layout first: it is read as text, where SQLite's own check would already need
        // the collations it names.
        if (!backupfile::hasCompanyLayout(*backup))
            return damaged();
        if (depth == Depth::Full) {
            const db::Rows intact = backup->select(u"PRAGMA integrity_check"_s);
            if (intact.isEmpty() || intact.first().text(0) != u"ok"_s)
                return damaged();
        }
        for (const tables::Table &table : tables::companyTables()) {
            // The record of upgrade steps and the records' stamps are made by the upgrade
            // itself: backups taken before they existed lack them and are sound.
            if ((table.name == u"UpgradeStep"_s || table.name == u"RecordStamp"_s) && !copied)
                continue;
            if (!backup->tableExists(table.name)) {
                check.problem = u"The file %1 holds no company database."_s.arg(named);
                return check;
            }
        }
        if (depth == Depth::Full && !backupfile::holdsOnlyWrittenRows(*backup))
            return damaged();
        if (copied) {
            // A table name comes from the layout, never from the file.
            for (const tables::Table &table : tables::companyTables()) {
                const qint64 rows = backup->scalar(u"SELECT count(*) FROM "_s + table.name).toLongLong();
                if (rows != copied->value(table.name, -1)) {
                    check.problem
                        = u"The backup file %1 holds %2 rows of %3 where %4 were copied."_s.arg(named)
                              .arg(rows)
                              .arg(table.name)
                              .arg(copied->value(table.name, 0));
                    return check;
                }
            }
        }
        const db::Rows company
            = backup->select(u"SELECT Initial, CompDesc, Databaseversion FROM CompanyMaster"_s);
        if (company.size() != 1) {
            check.problem = u"The file %1 holds no company database."_s.arg(named);
            return check;
        }
        check.initial = company.first().text(0);
        check.name = company.first().text(1);
        check.version = company.first().text(2);
        if (initial && (initial->isEmpty() || check.initial != *initial)) {
            check.problem = u"The file %1 holds another company."_s.arg(named);
            return check;
        }
        if (backup->tableExists(BackupStampTable)) {
            const db::Rows stamp = backup->select(u"SELECT TakenAt FROM "_s + BackupStampTable);
            if (!stamp.isEmpty())
                check.taken = stamp.first().dateTime(0);
        }
        if (!check.taken.isValid())
            check.taken = QFileInfo(named).lastModified();
        if (!knownSchemaVersions().contains(check.version)) {
            check.problem = u"The backup file %1 is of an unknown version."_s.arg(named);
            return check;
        }
        check.sound = true;
    } catch (const db::Error &e) {
        // SQLite's own words for a damaged file ("database disk image is malformed") name
        // no file and mean nothing to the user: a damaged backup is told as any file that
        // holds no database is.
        check.problem = e.kind() == db::ErrorKind::Damaged ? db::damagedFileText(named) : e.serverText();
    }
    return check;
}

} // namespace

QByteArray backupDigest(const QString &file)
{
    // Through SQLite's own file layer, as every database file the program reads whole.
    db::EngineFile in(file);
    if (sodium_init() < 0 || !in.isOpen())
        return {};
    crypto_generichash_state state;
    crypto_generichash_init(&state, nullptr, 0, crypto_generichash_BYTES);
    QByteArray piece(1 << 20, Qt::Uninitialized);
    for (qint64 offset = 0;;) {
        const qint64 read = in.read(piece.data(), piece.size(), offset);
        if (read < 0)
            return {};
        if (read == 0)
            break;
        offset += read;
        crypto_generichash_update(&state, reinterpret_cast<const unsigned char *>(piece.constData()),
                                  quint64(read));
    }
    QByteArray sum(crypto_generichash_BYTES, Qt::Uninitialized);
    crypto_generichash_final(&state, reinterpret_cast<unsigned char *>(sum.data()), std::size_t(sum.size()));
    return sum;
}

bool isSameBackup(const BackupCheck &agreed, const QString &copy)
{
    // The same bytes hold the same company row and the same record of when it was taken.
    return agreed.sound && !agreed.digest.isEmpty() && backupDigest(copy) == agreed.digest;
}

namespace {

// The words of a restore's copy that failed (`failure`, the empty text where it is whole) into
// the file `to`: a disk without room is told of its folder.
void copiedForRestore(const QString &failure, bool noRoom, const QString &to)
{
    if (noRoom)
        throw db::Error(
            db::ErrorKind::NoRoom,
            u"The folder %1 has no room for the restore (the disk is full, or the folder takes no more): "
            u"nothing was restored."_s.arg(QFileInfo(to).absolutePath()));
    if (!failure.isEmpty())
        fail(failure);
}

} // namespace

void copyForRestore(const QString &from, const QString &to)
{
    files::removeUnfinishedDatabase(to);
    bool noRoom = false;
    const QString failure = files::copyPrivately(from, to, &noRoom);
    copiedForRestore(failure, noRoom, to);
}

void copyForRestoreInto(const QString &from, OutputWriter &out)
{
    bool noRoom = false;
    const QString failure = out.copyIn(from, &noRoom);
    copiedForRestore(failure, noRoom, out.file());
}

namespace {

// What a file of a database this program has open is, said of the file a user chose as a
// backup.
QString openDatabaseText(const QString &file, const db::OpenDatabase &open)
{
    return u"The file %1 %2 %3, which this program has open: it is no backup."_s.arg(
        file, open.part == db::OpenDatabase::Part::File ? u"is"_s : u"belongs to"_s, ownDatabaseText(open));
}

} // namespace

BackupCopy::BackupCopy()
    : m_scratch(u"backup-check"_s)
{ }

BackupCheck VerifyBackupFile(const QString &file)
{
    if (!QFileInfo(file).isFile()) {
        BackupCheck missing;
        missing.problem = noBackupFileText(file, file);
        return missing;
    }
    // The program's own books in use are no backup, and are not read as one.
    if (const std::optional<db::OpenDatabase> open = db::openDatabaseAt(file)) {
        BackupCheck own;
        own.problem = openDatabaseText(file, *open);
        return own;
    }
    // The file is read here once, into the copy; from now on only the copy is read.
    auto copy = std::make_shared<const BackupCopy>();
    try {
        copyForRestore(file, copy->file());
    } catch (const db::Error &error) {
        BackupCheck failed;
        failed.problem = error.serverText();
        return failed;
    }
    BackupCheck check = inspectBackupFile(copy->file(), Depth::Full, nullptr, nullptr, file);
    // A sound copy is carried to the restore by the sum of its bytes.
    if (check.sound)
        check.digest = backupDigest(copy->file());
    check.copy = std::move(copy);
    return check;
}

BackupCheck VerifyBackupCopy(const QString &copy, const QString &file)
{
    return inspectBackupFile(copy, Depth::Full, nullptr, nullptr, file);
}

BackupCheck CheckCopiedBackupFile(const QString &file, const CopiedRows &copied)
{
    return inspectBackupFile(file, Depth::Pages, &copied);
}

BackupCheck CheckBackupFileOf(const QString &file, const QString &initial)
{
    return inspectBackupFile(file, Depth::Pages, nullptr, &initial);
}

DailyBackup TakeDailyBackup(db::Connection &company, const QString &defaultFolder)
{
    DailyBackup done;
    const db::Rows now = company.select(u"SELECT "_s + company.serverNow());
    if (now.isEmpty())
        return done;
    const QDate today = now.first().date(0);
    if (company.scalar(u"SELECT count(*) FROM LastBackupDate WHERE BackupDate >= ?"_s, { today }).toInt() > 0)
        return done;
    const QString folder = companyBackupFolder(company, defaultFolder);

    try {
        // The folder is made one level deep; a folder that cannot be made is a failed
        // backup like any other, and never keeps the company from opening.
        if (!QFileInfo(folder).isDir()) {
            if (!QDir(QFileInfo(folder).absolutePath()).exists() || !files::makePrivateFolder(folder))
                fail(u"The folder %1 cannot be created."_s.arg(folder));
        }
        removeBrokenBackups(folder, company.databaseName());
        company.execute(u"DELETE FROM LastBackupDate"_s);
        // The log row stands even when the backup fails.
        WriteLog(company, u"Backup"_s, QString());
        const QString file = QDir(folder).filePath(dailyBackupFileName(company.databaseName(), today));
        // The copy runs off the window's thread, on a connection of its own.
        runLongWork(u"Taking the daily backup of the company ..."_s, [&company, &file] {
            const std::unique_ptr<db::Connection> twin = company.openTwin();
            writeBackupFile(*twin, file);
        });
        done.taken = true;
        done.file = file;
        company.execute(u"INSERT INTO LastBackupDate (BackupDate) VALUES (?)"_s, { today });
    } catch (const std::exception &e) {
        const auto *error = dynamic_cast<const db::Error *>(&e);
        done.failure = u"Auto Back is not Succeed.\n"_s + (error ? error->serverText() : QString::fromUtf8(e.what()));
    }
    return done;
}

} // namespace vantrel
