#pragma once

#include "core/company/backup.h"

#include <QtCore/QString>
#include <functional>

namespace vantrel::db {
class Connection;
class Server;
}

// Utilites > Backup and Restore: a backup of the open company into a file the user picks,
// and the open company's books replaced from such a file, on either engine. A backup file is
// the one the daily backup writes (an SQLite company database, core/company/backup.h).
namespace vantrel::utilities {

// Writes the "Backup" row of the activity log, and then the backup of the open company
// `company` into `file` off the window's thread (an older file of that name is replaced
// only by a complete, checked one): the backup holds its own row, and a backup that fails
// leaves it. Refuses one of the program's own files (db::ownFileAt) before anything is written.
// Throws db::Error.
void backupCompanyTo(db::Connection &company, const QString &file);

// The check of a backup file before anything is asked or changed (VerifyBackupFile), run off
// the window's thread: it reads the whole file once, into the private copy it holds, which is
// what a restore of the check writes.
BackupCheck checkBackupFile(const QString &file);

// The company that a restore puts its books under: the open company as the system database
// lists it.
struct CompanyIdentity
{
    QString initial;
    QString name;
};

// Where the copy of the books as they were before a restore goes: the company's own backup
// folder (BackupPath), else (none named, or the books unreadable) the default backup folder.
QString safetyCopyFolder(db::Connection &company);

// The steps of a restore, in order.
enum class RestoreStep {
    SafetyCopied, // the copy of the current books is written
    TableCopied, // one table of the backup is in the new database (PostgreSQL)
    Staged, // the new database is complete beside the old one
    CompanyClosed, // the company's forms and connection are closed
    SessionsEnded, // other desks' sessions on the company are ended (none on SQLite)
    Swapped, // the new database has taken the old one's place
};
// For tests: `probe` runs after each step; what it throws breaks the restore off there (a
// test process may also end itself, as a kill would). An empty probe removes it.
void setRestoreProbe(std::function<void(RestoreStep)> probe);

// The two steps of a restore that touch the books, as restoreCompany runs them (and the
// benchmarks time them). The backup `file` made a complete database beside `database` of
// `server`, its company row naming `company`; gives what was made (the file on SQLite, the
// schema on PostgreSQL), which the caller removes should it not go on. What is read is the
// private copy `check` holds, only if its bytes are still those `check` found sound; `file`
// only names it. Then that database put in the place of
// `database` in one step: on PostgreSQL the other sessions on `database` are ended first.
// Both throw db::Error.
// With `keepReplacedAs` (PostgreSQL) the replaced books are kept whole under that name.
QString stageRestore(db::Server &server, const QString &database, const QString &file, const BackupCheck &check,
                     const CompanyIdentity &company);
void putRestoreInPlace(db::Server &server, const QString &database, const QString &staged,
                       const QString &keepReplacedAs = {});

// What a restore did.
struct RestoreDone
{
    QString safetyCopy; // the copy of the books as they were (empty when they were kept aside)
    // The books could not be read as a database (SQLite): their file was copied as it lay.
    bool copiedAsFile = false;
    // Their log of committed work, which could not be written into that copy: kept beside it
    // under its name ("<copy>-wal"), where SQLite reads it with the copy. Empty when none.
    QString keptLog;
    // The books could not be copied (PostgreSQL): they were kept whole on the server, as the
    // database (schema) of this name.
    QString keptAside;
};

// Replaces the books of the company `company` (open, or one whose books cannot be opened)
// by those of the checked backup `file` (`check` as checkBackupFile gave it), on the engine
// the program is on, asking nothing: the caller has asked. What is restored is the private
// copy `check` holds, the bytes it found sound (a copy changed since is refused): `file` is
// not read again, and is never removed or renamed, whatever name or link leads to it; what
// earlier restores of the company left is. The
// company's database is claimed
// throughout (a second restore or a creation of it meanwhile is refused). In order: a copy of
// the current books is written under a name no other copy has (safetyCopyFolder; books that
// cannot be read as a company's are kept whole instead: their file copied as it lies on
// SQLite, their schema kept aside on PostgreSQL); the backup is
// made a complete database beside the company's own (a copy of the file on SQLite; a schema
// filled with the server's bulk copy on PostgreSQL, brought to this release's layout first
// when the backup is older), its kept balances made from its postings and its company row
// given `company`'s initials and name when the backup is another company's; the company's forms and connection close (a form that refuses
// stops the restore, nothing changed); on PostgreSQL the other desks' sessions on the company
// are ended; the new database takes the old one's place in one step; the system database's
// row of the company gets the restored period. The long steps run off the window's thread.
// Any failure before the last step removes what was prepared and is thrown (db::Error): the
// books are as they were; once the copy's folder is ready its words say so too, and name the
// copy of them when one was written. The company connection stays closed (its forms are gone): the caller opens the
// company again, restored or not.
RestoreDone restoreCompany(const QString &file, const BackupCheck &check, const CompanyIdentity &company);

} // namespace vantrel::utilities
