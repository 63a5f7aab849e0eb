#pragma once

namespace vantrel::db {
class Connection;
}

// What a backup file must be before a restore takes it: the layout the program makes, each
// object of it as the engine reports it, and rows the program could have written. Both read
// an SQLite file opened for reading only.
namespace vantrel::backupfile {

// Whether every object the file holds is an object of a company database as this release
// makes it (its tables with their columns, types, collations, defaults, keys, checks and
// references; the triggers that number identities, the indexes, the print views; the
// record of when the backup was taken), whatever its name: SQLite's own objects (the
// indexes of the tables' keys, the numbers of the identities, the planner's statistics) are
// the only ones beside them. A table is compared by what it is, not by how its text is
// written. A file of an earlier layout passes only as an earlier release left it for the
// upgrade to complete: a file not stamped with this release's version may lack columns and
// objects (the upgrade makes them), a column may be written as an upgrade appends one, and
// in a file whose upgrade steps are not all recorded an index may be of an older form that
// changes no result (not unique, not partial, over its own table).
bool hasCompanyLayout(db::Connection &file);

// Whether every row of the file holds only what the program writes: values of their
// column's type (whole numbers in a range the column keeps, figures in figure columns, real
// dates and times in date columns, bytes in picture columns), text of valid UTF-8 without a
// NUL byte and within its column's length, and references that name rows that exist. One
// statement a table, over the columns the file has.
bool holdsOnlyWrittenRows(db::Connection &file);

} // namespace vantrel::backupfile
