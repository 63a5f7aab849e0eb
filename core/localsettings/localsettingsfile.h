#pragma once

#include "core/schema/tables.h"
#include "platform/db/paths.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace vantrel::db {
class Connection;
}

// The local settings file: an SQLite file shipped beside the program that holds how to
// reach the database server (`DataBaseInfo`), the day table that converts between AD
// dates and Miti (`tblDateMiti`), and the template tables from which a company created
// with default data gets its chart of accounts, terms, numbering, settings and
// statement layouts. The build makes it from readable files in data/.
namespace vantrel::localsettings {

inline const QString &FileName = paths::LocalSettingsFileName;

// Settings of the installation in `ProgramSetting` (SettingName, SettingValue), each
// with the value the program uses when the row or the table is missing:
// - the initial password of the built-in user Admin, hashed when the system database
//   gets its Admin (empty by default: the first log-in is Admin with no password, and
//   the administrator sets a password at once);
inline const QString AdminInitialPassword = QStringLiteral("AdminInitialPassword");
// - the support web site that Help names;
inline const QString SupportWebAddress = QStringLiteral("SupportWebAddress");
// - the address (scheme and host) of the tax authority's billing service, to which the
//   sales invoices and returns are posted; only an https address is used.
inline const QString IrdServiceAddress = QStringLiteral("IrdServiceAddress");
// - the seconds a PostgreSQL statement may take before it fails (a lock never released,
//   a server that does not answer); 0 waits without limit.
inline const QString StatementTimeout = QStringLiteral("StatementTimeout");
// - where the updater fetches a new set of program files: an https address; one that
//   names only the server gets the download path "/Download/Vantrel%20Files.zip" (empty by
//   default: no download server is named, and the updater says so).
inline const QString UpdateAddress = QStringLiteral("UpdateAddress");
QString defaultProgramSetting(const QString &name);

// The value of the setting `name` in the file open on `local`; its default when the
// row, the table or the file cannot be read.
QString programSetting(db::Connection &local, const QString &name);

// The template tables, in the order a new company copies them.
QStringList templateTables();

// The tables of the file. The templates have the layout of the company tables, so that
// a copy by column position lands every value in its column; they keep the keys and
// the references among themselves, which the build thereby checks.
QList<tables::Table> localSettingsTables();

// Makes the file at `path` from the calendar table `calendarCsv` and the folder
// `templatesFolder`, which holds one "<table>.csv" per template table: a header of
// column names (any of the table's, in any order) and the rows in copy order. A file
// already at `path` is replaced only by a complete new one. A fault in the data throws
// DataError saying where; a refused row throws db::Error.
// The file records when it was made (table SettingsFileStamp), so that a desk's copy can
// tell a newer shipped file.
void buildLocalSettingsFile(const QString &path, const QString &calendarCsv, const QString &templatesFolder);

// When the file was made; invalid for a file from before the stamp.
QDateTime localSettingsMadeAt(db::Connection &file);

// Brings the data folder's copy `copy` up to the shipped file `shipped` when that was made
// later: the calendar and the template tables are replaced by the shipped ones, settings
// the copy lacks are added, and the desk's own rows (DataBaseInfo, the settings it has)
// stay. One unit of work: a failure throws (db::Error or DataError) and leaves the copy as
// it was. Gives true when the copy was refreshed.
bool refreshLocalSettingsFile(const QString &copy, const QString &shipped);
// The same, on a connection to the copy that is open already.
bool refreshLocalSettingsFile(db::Connection &copy, const QString &shipped);

} // namespace vantrel::localsettings
