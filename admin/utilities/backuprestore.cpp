#include "admin/utilities/backuprestore.h"

#include "core/session/activitylog.h"
#include "core/session/connections.h"
#include "core/balances/keptbalances.h"
#include "core/entry/progress.h"
#include "core/schema/databases.h"
#include "core/schema/tables.h"
#include "core/company/companies.h"
#include "core/company/outputwriter.h"
#include "core/company/ownfiles.h"
#include "platform/db/connection.h"
#include "platform/db/files.h"
#include "platform/db/paths.h"
#include "platform/db/server.h"
#include "platform/db/sessions.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSet>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace vantrel::utilities {

namespace {

[[noreturn]] void fail(const QString &text)
{
    throw db::Error(db::ErrorKind::Other, text);
}

std::function<void(RestoreStep)> &restoreProbe()
{
    static std::function<void(RestoreStep)> probe;
    return probe;
}

void reached(RestoreStep step)
{
    if (restoreProbe())
        restoreProbe()(step);
}

// Copies `from` into a new file `to`, readable by its owner alone and on disk when done.
void copyPrivately(const QString &from, const QString &to)
{
    copyForRestore(from, to);
    if (!files::flushFile(to))
        fail(u"The file %1 cannot be written."_s.arg(to));
}

// The private copy the check the user answered (`agreed`) holds, taken into `copy` for the
// restore to write: the backup file `file` itself is not read again, so whatever happens to
// it after its check changes nothing that is restored. A copy of other bytes than the check
// found sound (the check's copy changed since) is refused, as damaged when it is no sound
// backup.
void takeCheckedCopy(const QString &file, const QString &copy, const BackupCheck &agreed)
{
    if (!agreed.copy)
        fail(u"The backup file %1 was not checked: nothing was restored."_s.arg(file));
    copyPrivately(agreed.copy->file(), copy);
    if (isSameBackup(agreed, copy))
        return;
    const BackupCheck check = VerifyBackupCopy(copy, file);
    if (!check.sound)
        throw db::Error(db::ErrorKind::Damaged, check.problem);
    fail(u"The backup file %1 changed after it was checked: nothing was restored."_s.arg(file));
}

// Copies the file `from` into `file` through the one way out of a file (OutputWriter): written
// whole beside it through its work file's descriptor, then given its name.
void placeCopy(const QString &from, const QString &file)
{
    OutputWriter out(file, u"the copy of the books"_s);
    if (!out.refusal().isEmpty())
        fail(out.refusal());
    copyForRestoreInto(from, out);
    if (const QString failed = out.commit(); !failed.isEmpty())
        fail(failed);
}

// The books as they are, copied as their SQLite file `books` lies on disk into `file`, the
// part of its log not yet written back into it included: for books the engine can no longer
// read or copy as a database. SQLite writes the log back into a copy in the data folder, where no
// other user can put a name; that copy is then written whole beside `file` and renamed when
// complete. A log SQLite cannot write back into the copy (the copy too damaged to open) is kept
// beside it as the copy's own ("<file>-wal"), which it then is named: the last committed work may
// be there alone. Gives that name, or the empty text when the copy is one file.
QString copyBooksAsTheyLie(const QString &books, const QString &file)
{
    const files::ScratchFile scratch(u"books-as-they-lie"_s);
    const QString partial = scratch.file();
    const QString log = u"-wal"_s;
    copyPrivately(books, partial);
    if (QFileInfo(books + log).size() > 0) {
        copyPrivately(books + log, partial + log);
        try {
            // The log written back into the copy, which is then one file as a backup is.
            db::Connection::openSqliteFile(partial)->executeDdl(u"PRAGMA journal_mode = DELETE"_s);
        } catch (const db::Error &) {
            // A file SQLite cannot open at all is kept as its bytes are, its log beside it.
        }
    }
    placeCopy(partial, file);
    if (QFileInfo(partial + log).size() == 0)
        return {};
    // Named after the copy: until then the books' own log is all there is of it, and a restore
    // broken off meanwhile leaves the books and their log as they were.
    placeCopy(partial + log, file + log);
    return file + log;
}

// How the books as they were before a restore are kept.
struct KeptBooks
{
    bool copiedAsFile = false; // SQLite: their file as it lay
    bool keptAside = false; // PostgreSQL: their schema, kept whole at the swap
    QString keptLog; // SQLite: their log, kept beside the copy of their file
};

// Keeps the books of `database` as they are in `file` before a restore replaces them: a
// backup file as any other. Books that cannot be read or copied as a company's layout (their
// layout text damaged, cut short, pages zeroed, a column gone) are kept whole instead: on
// SQLite their file is copied as it lies on disk, on PostgreSQL their schema is kept aside
// under a name of its own when the restore takes their place (`file` then goes). A good
// backup never depends on the books it replaces being readable.
KeptBooks keepBooksBefore(db::Server &server, const QString &database, const QString &file)
{
    try {
        const std::unique_ptr<db::Connection> live = server.open(database);
        writeBackupFile(*live, file);
        return {};
    } catch (const db::Error &error) {
        // A server that cannot be reached keeps nothing aside: the restore stops. SQLite has
        // no server: a file it cannot open is damaged books.
        if (error.kind() == db::ErrorKind::Connection && server.engine() != db::Engine::SQLite)
            throw;
    }
    if (server.engine() != db::Engine::SQLite) {
        files::removeOwnFile(file);
        return { false, true, {} };
    }
    const QString log = copyBooksAsTheyLie(server.sqliteFile(database), file);
    return { true, false, log };
}

// A name of its own for the copy of `database`'s books before a restore, in `folder`: the
// file made empty and private under the first name no file has, in one step, so that two
// restores never write one copy ("<database>-before-restore-<time>.Bak", then "-2" ...). A
// name whose writing would remove or replace the file restored from (`spared`) is passed over
// too.
QString reserveSafetyCopy(const QString &folder, const QString &database, const QDateTime &at, const SparedFile &spared)
{
    const QString stem = QDir(folder).filePath(u"%1-before-restore-%2"_s.arg(database, at.toString(u"yyyyMMdd-HHmmss"_s)));
    for (int n = 1;; ++n) {
        const QString file = n == 1 ? stem + u".Bak"_s : u"%1-%2.Bak"_s.arg(stem).arg(n);
        if (!spared.mayWriteBackup(file))
            continue;
        if (files::createNewPrivateFile(file))
            return file;
        if (!QFileInfo::exists(file) && !QFileInfo(file).isSymLink())
            fail(u"The file %1 cannot be written."_s.arg(file));
    }
}

// On PostgreSQL, the name under which books that cannot be copied are kept whole: a
// database of the server that no other has, named by the restore's time.
QString keptAsideName(db::Server &server, const QString &database, const QDateTime &at)
{
    const QString stem = u"%1_BEFORE_RESTORE_%2"_s.arg(database, at.toString(u"yyyyMMdd_HHmmss"_s));
    QString name = stem;
    for (int n = 2; server.exists(name); ++n)
        name = u"%1_%2"_s.arg(stem).arg(n);
    return name;
}

// The restored books are the open company's: its initials and name in its own row.
void nameCompany(db::Connection &restored, const CompanyIdentity &company)
{
    restored.execute(u"UPDATE CompanyMaster SET Initial = ?, CompDesc = ?"_s, { company.initial, company.name });
}

// SQLite: the backup file copied beside the company's own file, ready to take its place.
QString stageSqlite(db::Server &server, const QString &database, const QString &file, const BackupCheck &check,
                    const CompanyIdentity &company)
{
    const QString staged = server.replacementOf(database);
    takeCheckedCopy(file, staged, check);
    auto restored = db::Connection::openSqliteFileToMake(staged);
    db::Transaction naming(*restored);
    nameCompany(*restored, company);
    // A backup from PostgreSQL holds neither the layout's indexes nor the kept balances:
    // the balances it lacks are made from the postings (a file older than them gets them
    // from its upgrade), and the indexes it lacks are made, unless its layout is older (its
    // upgrade makes them then). SQLite's own copy holds both as the books kept them, taken
    // in one snapshot with the postings: making its balances again would cost more than the
    // rest of the restore after the file's check.
    if (restored->tableExists(u"LedgerBalance"_s))
        makeMissingKeptBalances(*restored);
    if (hasCurrentCompanyLayout(*restored))
        addMissingIndexes(*restored);
    // The record of when the backup was taken belongs to the file, not to the books.
    if (restored->tableExists(BackupStampTable))
        restored->executeDdl(u"DROP TABLE "_s + BackupStampTable);
    naming.commit();
    // A backup of an earlier layout is brought up to date before it takes the books' place,
    // by the steps any company's upgrade takes.
    if (!hasCurrentCompanyLayout(*restored))
        upgradeCompanyDatabase(*restored);
    restored.reset();
    if (QFileInfo::exists(staged + u"-wal"_s))
        fail(u"The file %1 could not be completed."_s.arg(staged));
    return staged;
}

// The kept balances of a staged schema made from its postings, each table's key made
// after its rows: kept row by row in the key's order, the ledgers' balances of a million
// postings took five times as long.
void makeKeptBalances(db::Connection &session)
{
    QList<tables::Table> kept;
    for (const tables::Table &table : tables::companyTables()) {
        if (isKeptBalanceTable(table.name))
            kept.append(table);
    }
    db::Transaction keeping(session);
    for (const tables::Table &table : kept)
        session.executeDdl(db::schema::dropPrimaryKey(db::Engine::PostgreSQL, table));
    rebuildKeptBalances(session);
    for (const tables::Table &table : kept)
        session.executeDdl(db::schema::addPrimaryKey(db::Engine::PostgreSQL, table));
    keeping.commit();
}

// Fills the staged schema `target` with the rows of `source` in one unit of work, the
// references checked once over them, the company row naming `company`; gives the rows of
// each table (by name in lower case).
QHash<QString, qint64> fillStaged(db::Connection &target, db::Connection &source, const CompanyIdentity &company)
{
    QHash<QString, qint64> rows;
    db::Transaction filling(target);
    for (const tables::Table &table : tables::companyTables()) {
        // The new schema records its own layout's steps; the kept balances are made from
        // the postings once they are in.
        if (table.name == u"UpgradeStep"_s || isKeptBalanceTable(table.name))
            continue;
        QSet<QString> present;
        for (const QString &column : source.columns(table.name))
            present.insert(column.toLower());
        QStringList columns;
        for (const auto &column : table.columns) {
            if (present.contains(column.name.toLower()))
                columns.append(column.name);
        }
        if (columns.isEmpty())
            continue;
        rows.insert(table.name.toLower(), target.copyRowsFrom(source, table, columns));
        // Rows copied with their numbers: the next number follows the highest.
        for (const auto &column : table.columns) {
            if (column.type.type == db::schema::Type::Identity)
                target.select(u"SELECT setval(pg_get_serial_sequence(?, ?), COALESCE(MAX(%1), 0) + 1, false) "
                              u"FROM %2"_s.arg(db::schema::quoteIdentifier(db::Engine::PostgreSQL, column.name),
                                               db::schema::quoteIdentifier(db::Engine::PostgreSQL, table.name)),
                              { table.name.toLower(), column.name.toLower() });
        }
        reached(RestoreStep::TableCopied);
    }
    addLayoutReferences(target);
    nameCompany(target, company);
    filling.commit();
    return rows;
}

// PostgreSQL: a schema beside the company's, of this release's layout, holding every row of
// the backup. The layout is made bare first (its upgrade steps recorded, since it is new); a
// backup of an older layout is brought up to date in a private copy before its rows are
// read, so that what the steps change in the rows is done. The references are checked once
// over all the rows, as the server's own restore does, rather than row by row; the indexes
// and the kept balances are made last, side by side, which is much quicker than row by row
// or one after another.
QString stagePostgres(db::Server &server, const QString &database, const QString &file, const BackupCheck &check,
                      const CompanyIdentity &company)
{
    const QString staging = server.replacementOf(database);
    if (server.exists(staging))
        server.drop(staging);
    server.create(staging);
    auto target = server.open(staging);
    createLayoutToFill(*target);

    // The rows are read from a private copy of the file in the data folder, the one checked.
    const QString copy
        = QDir(paths::dataFolder())
              .filePath(u"%1.%2.restore.partial"_s.arg(database).arg(QCoreApplication::applicationPid()));
    const files::PartialFileNote underway(copy);
    struct Removed
    {
        const QString &file;
        ~Removed() { files::removeUnfinishedDatabase(file); }
    } removed { copy };
    takeCheckedCopy(file, copy, check);
    std::unique_ptr<db::Connection> source = db::Connection::openSqliteFileImmutable(copy);
    if (!hasCurrentCompanyLayout(*source)) {
        source.reset();
        source = db::Connection::openSqliteFile(copy);
        upgradeCompanyDatabase(*source);
    }

    QHash<QString, qint64> rows;
    try {
        rows = fillStaged(*target, *source, company);
    } catch (const db::Error &error) {
        // Rows the layout refuses (a text longer than its column, a key twice, a reference to
        // nothing) are a damaged file, whatever the server's words for them.
        if (error.kind() == db::ErrorKind::Connection || error.kind() == db::ErrorKind::Other)
            throw;
        throw db::Error(db::ErrorKind::Damaged, db::damagedFileText(file));
    }
    source.reset();

    // The kept balances first, then the indexes of the largest tables: the longest jobs
    // start first and the short ones fill in behind them.
    QList<tables::Index> indexes = tables::companyIndexes();
    std::stable_sort(indexes.begin(), indexes.end(), [&rows](const tables::Index &a, const tables::Index &b) {
        return rows.value(a.table.toLower()) > rows.value(b.table.toLower());
    });
    QList<db::SessionJob> jobs { makeKeptBalances };
    for (const tables::Index &index : indexes)
        jobs.append([index](db::Connection &session) {
            session.executeDdl(db::schema::createIndex(db::Engine::PostgreSQL, index));
        });
    // A few sessions, whatever this desk's own cores: the work is the server's, which
    // builds a large index with workers of its own too.
    db::runOnSessions(*target, jobs, 4);
    return staging;
}

// The restored period in the system database's row of the company, so that the company list
// and the opening show it; a failure leaves the row as it was.
void copyPeriod(db::Server &server, db::Connection &system, const QString &database, const QString &initial)
{
    try {
        auto restored = server.open(database);
        const db::Rows period = restored->select(u"SELECT StartDate, EndDate FROM CompanyMaster"_s);
        if (period.isEmpty() || period.first().isNull(0) || period.first().isNull(1))
            return;
        system.execute(u"UPDATE CompanyMaster SET StartDate = ?, EndDate = ? WHERE Initial = ?"_s,
                       { period.first().date(0), period.first().date(1), initial });
    } catch (const db::Error &) {
        // The restore itself is done: the company keeps the period it had, which the
        // opening shows and the user can set again.
    }
}

// What a restore broken off before the swap prepared, removed: the staged books, and the name
// reserved for the copy when it was never filled. Nothing that fails here hides the failure.
void discardRestore(db::Server &server, const QString &database, const QString &staged, const QString &safetyCopy)
{
    try {
        if (!staged.isEmpty())
            server.discardReplacement(database);
    } catch (const db::Error &) {
        // A server gone keeps the staged schema; the next start removes it.
    }
    if (!safetyCopy.isEmpty() && QFileInfo(safetyCopy).size() == 0)
        files::removeOwnFile(safetyCopy);
}

// `first` and then `then`, the sentences of two messages: the last of `first` (a server's or
// the system's words may end without one) gets its full stop.
QString sentences(QString first, const QString &then)
{
    first = first.trimmed();
    if (!first.isEmpty() && !first.endsWith(u'.') && !first.endsWith(u'?') && !first.endsWith(u'!'))
        first += u'.';
    return first.isEmpty() ? then : first + u' ' + then;
}

// The books as a restore broken off before the swap left them, and what of them it kept.
QString keptBooksText(const RestoreDone &done)
{
    QString text = u"The company's books are as they were."_s;
    if (!done.safetyCopy.isEmpty() && QFileInfo(done.safetyCopy).size() > 0)
        text += u" Their copy taken before the restore is kept in %1"_s.arg(done.safetyCopy)
            + (done.keptLog.isEmpty() ? u"."_s : u", its log beside it in %1."_s.arg(done.keptLog));
    return text;
}

} // namespace

void backupCompanyTo(db::Connection &company, const QString &file)
{
    // Before the row: a refused file is no backup.
    if (const QString refused = outputFileAt(file, u"the backup"_s).refusal; !refused.isEmpty())
        fail(refused);
    // The row goes first: the backup holds it, and a backup that fails still leaves it.
    WriteLog(company, u"Backup"_s, QString());
    runLongWork(u"Backup Data"_s, [&company, &file] {
        const std::unique_ptr<db::Connection> own = company.openTwin();
        writeBackupFile(*own, file);
    });
}

BackupCheck checkBackupFile(const QString &file)
{
    BackupCheck check;
    runLongWork(u"Restore Data"_s, [&check, &file] { check = VerifyBackupFile(file); });
    return check;
}

QString safetyCopyFolder(db::Connection &company)
{
    try {
        return companyBackupFolder(company);
    } catch (const db::Error &) {
        // Books that cannot be read keep their copy where the daily backups go.
        return defaultBackupFolder();
    }
}

QString stageRestore(db::Server &server, const QString &database, const QString &file, const BackupCheck &check,
                     const CompanyIdentity &company)
{
    return server.engine() == db::Engine::SQLite ? stageSqlite(server, database, file, check, company)
                                                 : stagePostgres(server, database, file, check, company);
}

void putRestoreInPlace(db::Server &server, const QString &database, const QString &staged,
                       const QString &keepReplacedAs)
{
    // Only now, the user having agreed, are the other desks sent off the company.
    server.endOtherSessions(database);
    reached(RestoreStep::SessionsEnded);
    server.replace(database, staged, keepReplacedAs);
}

void setRestoreProbe(std::function<void(RestoreStep)> probe)
{
    restoreProbe() = std::move(probe);
}

RestoreDone restoreCompany(const QString &file, const BackupCheck &check, const CompanyIdentity &company)
{
    if (!check.sound)
        fail(check.problem);
    Connections &connections = Connections::instance();
    db::Server &server = connections.server();
    const QString database = companyDatabaseName(company.initial);
    const db::Location location = server.location();

    // Another desk's start leaves what this restore prepares alone, and a second restore or
    // a creation of the company meanwhile is refused.
    const std::unique_ptr<db::Server::Claim> restoring = server.claim(database);
    RestoreDone done;
    QString folder;
    try {
        const std::unique_ptr<db::Connection> live = server.open(database);
        // Books of a later release are not replaced by this one's restore.
        refuseNewerCompanyLayout(*live);
        folder = safetyCopyFolder(*live);
    } catch (const NewerLayoutError &) {
        throw;
    } catch (const db::Error &) {
        // Books that cannot be opened keep their copy where the daily backups go.
        folder = defaultBackupFolder();
    }
    if (!QFileInfo(folder).isDir() && !files::makePrivateFolder(folder))
        fail(u"The folder %1 cannot be created."_s.arg(folder));
    // What earlier restores of the company left, never the file this one restores from.
    const SparedFile chosen(file);
    removeBrokenSafetyCopies(folder, database, chosen);
    const QDateTime now = QDateTime::currentDateTime();
    done.safetyCopy = reserveSafetyCopy(folder, database, now, chosen);

    // What the restore prepares beside the company, removed again when it does not go on.
    QString staged;
    try {
        runLongWork(u"Restore Data"_s, [&] {
            const std::unique_ptr<db::Server> own = db::Server::connect(location);
            const KeptBooks kept = keepBooksBefore(*own, database, done.safetyCopy);
            done.copiedAsFile = kept.copiedAsFile;
            done.keptLog = kept.keptLog;
            if (kept.keptAside) {
                done.safetyCopy.clear();
                done.keptAside = keptAsideName(*own, database, now);
            }
            reached(RestoreStep::SafetyCopied);
            staged = own->replacementOf(database);
            stageRestore(*own, database, file, check, company);
            reached(RestoreStep::Staged);
        });
        // The forms open on the company close first; one that refuses keeps the company.
        connections.setCompany(nullptr);
        reached(RestoreStep::CompanyClosed);
        runLongWork(u"Restore Data"_s, [&] {
            const std::unique_ptr<db::Server> own = db::Server::connect(location);
            putRestoreInPlace(*own, database, staged, done.keptAside);
        });
    } catch (const db::Error &error) {
        discardRestore(server, database, staged, done.safetyCopy);
        // Whatever stopped it, the user hears too that the books are as they were, and where
        // their copy is when one was written.
        throw db::Error(error.kind(), sentences(error.serverText(), keptBooksText(done)), error.statement());
    } catch (...) {
        discardRestore(server, database, staged, done.safetyCopy);
        throw;
    }
    reached(RestoreStep::Swapped);
    copyPeriod(server, connections.system(), database, company.initial);
    return done;
}

} // namespace vantrel::utilities
