#pragma once

#include <QtCore/QString>

namespace vantrel::db {

// What keeps a file from being opened as the SQLite database it should be, as far as can be
// seen from outside: what it is, its rights, its size and its header.
enum class FileFault {
    None, // nothing seen: SQLite judges the rest when it opens the file
    Missing, // nothing under the name
    NotAFile, // a folder, or something else that is no plain file
    Unreadable, // this process may not read it, or its rights let no one read it
    Empty,
    NotADatabase, // its first 16 bytes are not SQLite's header
    CutShort, // it ends before the end its header gives, and no write-ahead log beside it holds the rest
    Damaged, // SQLite finds its pages malformed when it reads them (never seen from outside)
};

// Looks at the database file `path` without changing it and without writing anything beside
// it. The header is read through SQLite's own file layer, never through a descriptor of our
// own: closing one would drop every lock this process holds on the file (a POSIX lock is the
// process's, whichever descriptor took it), and SQLite's layer keeps its descriptor while a
// connection of the process holds a lock. A link is judged by the file it leads to.
FileFault fileFault(const QString &path);

// The words of a fault, naming the file: "The file <path> is empty: it holds no database.";
// empty for None.
QString fileFaultText(const QString &path, FileFault fault);

} // namespace vantrel::db
