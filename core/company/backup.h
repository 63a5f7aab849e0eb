#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <memory>

#include "platform/db/files.h"

namespace vantrel::db {
class Connection;
}

// Backups of a company database. Whatever the engine, a backup is one SQLite database
// file holding the company's tables, rows, indexes and print views, so that it restores
// on either engine: SQLite writes a consistent copy of its file; PostgreSQL has the
// company's schema copied table by table into a new SQLite file within one read-only
// snapshot, all but the kept balances' rows, which a restore makes from the postings. A file is written under a temporary name and renamed when complete, so a
// backup file is never half written.
namespace vantrel {

class OutputWriter;

// The name of a company's daily backup: the company's whole initials (the database name
// without its "001") and the day as medium date text, without extension ("AB05-Jan-24").
// The day's part has a fixed width, so no two companies' names meet ("AB" and "AB0").
QString dailyBackupFileName(const QString &databaseName, const QDate &day);

// Where the daily backup goes when the company names no folder of its own: "AutoBackup"
// in the data folder.
QString defaultBackupFolder();

// The folder the company's backups go into: its own BackupPath when that is not blank, else
// `defaultFolder`.
QString companyBackupFolder(db::Connection &company, const QString &defaultFolder = defaultBackupFolder());

// Writes a backup of the open company database `company` to `file`, replacing a file of
// that name only once the new one is complete. The file records when it was taken (its
// table BackupStamp, beside the company's tables). A file of the program's own databases
// (db::ownFileAt) is refused before anything is written. Throws db::Error.
void writeBackupFile(db::Connection &company, const QString &file);

// The steps of a backup a test may break off at.
enum class BackupStep {
    // The second session of a backup written from PostgreSQL (the one that copies the largest
    // tables) reads from the backup's snapshot and has copied nothing yet.
    AsideReading,
    // The file is written under its temporary name, not yet checked or named.
    Written,
};
// For tests: `probe` runs at each step with the session of the step; what it does (it may
// end the session, or the process as a kill would) happens to the backup. An empty probe
// removes it.
void setBackupProbe(std::function<void(BackupStep, db::Connection &session)> probe);

// What a clean-up of backups spares: the file a user chose, known by the file on disk its
// name reaches, never by the name, so that neither another name of it nor a link to it (nor
// the chosen link itself) is removed or replaced.
class SparedFile
{
public:
    // Spares nothing when `file` is empty.
    explicit SparedFile(const QString &file = {});
    // Whether `file` may be removed or replaced: it is not the spared file by any name.
    bool mayRemove(const QString &file) const;
    // Whether a backup may be written under the name `file`: writing it removes or replaces
    // files whose names begin with that name in its folder (a log kept beside it, the partial
    // files an earlier release left), and none of them is the spared file.
    bool mayWriteBackup(const QString &file) const;

private:
    files::RealFile m_file;
};

// Removes what backups of the company `databaseName` broken off (the program killed, the
// disk full) left in `folder`: the partial files of its daily backups and of the safety
// copies a restore takes, and their journals. Nothing else is touched.
void removeBrokenBackups(const QString &folder, const QString &databaseName);

// The same for a restore of the company, which removes what its own earlier runs left alone:
// the partial files of the copies of the books it takes, with their journals, and the names
// reserved for such copies and left empty; never the `spared` file (the one it restores from),
// whatever the name or link that reaches it.
void removeBrokenSafetyCopies(const QString &folder, const QString &databaseName, const SparedFile &spared);

// The table of a backup file that records when the backup was taken; no company database
// has it.
inline const QString BackupStampTable = QStringLiteral("BackupStamp");
// The statement every backup makes that table with.
QString backupStampStatement();

// The private copy of a backup file that the check before a restore takes and holds: the
// chosen file is read once, into it, and it is what the check reads and the restore writes
// into the books. In the data folder, readable by its owner alone; removed when the last
// check holding it goes, or after a kill by the next start.
class BackupCopy
{
public:
    BackupCopy();
    const QString &file() const { return m_scratch.file(); }

private:
    files::ScratchFile m_scratch;
};

// What a look into a backup file found.
struct BackupCheck
{
    bool sound = false;
    QString problem; // why it is not, for the message box
    QString version; // the schema version stamped in the file
    QString initial; // the company it holds
    QString name;
    // When the backup was taken (by the desk's clock): as the file records it, or for a
    // file from before the record, when the file was last written.
    QDateTime taken;
    // The sum of the bytes of `copy` that the full check found sound (backupDigest); empty
    // for any other check.
    QByteArray digest;
    // The private copy of the file that VerifyBackupFile read and checked, whatever it found;
    // none when the file could not be copied, and for the other checks.
    std::shared_ptr<const BackupCopy> copy;
};

// The sum of the bytes of `file` that a check of a backup carries to its restore: equal sums
// are the same bytes. Empty when the file cannot be read.
QByteArray backupDigest(const QString &file);

// Whether the file `copy` a restore took of the private copy the check `agreed` holds is the
// backup the user agreed to by that check: the check found it sound, and `copy` holds the
// very bytes it found so.
bool isSameBackup(const BackupCheck &agreed, const QString &copy);

// Copies the backup file (or the books' file) `from` into a new file `to`, readable by its
// owner alone and not yet flushed, for a restore or its check; what an earlier, broken-off
// attempt left at `to` goes first. A disk without room for it is told of its folder. Throws
// db::Error.
void copyForRestore(const QString &from, const QString &to);
// The same into the file `out` is writing (its work file, reached through its descriptor alone).
void copyForRestoreInto(const QString &from, OutputWriter &out);

// Reads the backup file `file` once, into a private copy of its own (BackupCopy), and checks
// that copy: that it is an intact SQLite database, that it holds a company database's
// tables, and that its company row carries a known schema version. The words name `file`,
// which is neither changed nor read again: whatever happens to it afterwards, the copy the
// check holds is what a restore writes. Only the file's own bytes are read, never a log or
// journal beside it. A file of a database this program has open (the open company's books,
// the system database, by any name or link) is refused unread, in words that say what it is.
BackupCheck VerifyBackupFile(const QString &file);

// The same check of `copy`, a private copy of the backup file `file`, taken for a restore;
// its words name `file`. It carries neither a sum nor a copy.
BackupCheck VerifyBackupCopy(const QString &copy, const QString &file);

// The rows a copy wrote into each table of a backup file, by table name.
using CopiedRows = QHash<QString, qint64>;

// Checks a backup file that the program has just written itself from PostgreSQL: that it
// holds every page its header counts (not SQLite's reading of every page and row that
// VerifyBackupFile makes before a restore), a company database's tables and company row
// as VerifyBackupFile checks them, and in every table of the layout the rows `copied`
// names. The file is not changed.
BackupCheck CheckCopiedBackupFile(const QString &file, const CopiedRows &copied);

// Checks a backup file that SQLite has just written as a copy of the company whose
// initials are `initial`: that it holds every page its header counts, a company
// database's tables and company row of a known version as VerifyBackupFile checks them,
// and that this row is the company's own. The file is not changed.
BackupCheck CheckBackupFileOf(const QString &file, const QString &initial);

// What the automatic daily backup did.
struct DailyBackup
{
    bool taken = false; // a file was written
    QString file;
    // Why it failed ("Auto Back is not Succeed." and the reason), for the caller to show
    // with the error icon; empty when nothing went wrong.
    QString failure;
};

// Takes the automatic daily backup of the open company once per day of the database
// server's clock: unless LastBackupDate shows a backup of today, it writes the "Backup"
// row of the activity log and then the backup file (named by dailyBackupFileName) into
// the company's BackupPath, or `defaultFolder` when that is blank, and records the day.
// A failure is given back as "Auto Back is not Succeed." with its reason and leaves
// LastBackupDate empty, so that the next opening tries again; it never stops the opening.
DailyBackup TakeDailyBackup(db::Connection &company, const QString &defaultFolder = defaultBackupFolder());

} // namespace vantrel
