#pragma once

#include "core/schema/tables.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

// The local settings file: an SQLite file shipped beside the program that holds how to
// reach the database server (`DataBaseInfo`), the day table that converts between AD
// dates and Miti (`tblDateMiti`), and the template tables from which a company created
// with default data gets its chart of accounts, terms, numbering, settings and
// statement layouts. The build makes it from readable files in data/.
namespace vantrel::localsettings {

inline const QString FileName = QStringLiteral("ZENKSYSTEMINFO.db");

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
void buildLocalSettingsFile(const QString &path, const QString &calendarCsv, const QString &templatesFolder);

} // namespace vantrel::localsettings
