#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QtGlobal>
#include <optional>
#include <vector>

// The database files this process has open through SQLite, and how the rest of the program
// reads such a file without losing its locks.
//
// SQLite's locks on a file are POSIX locks, which are the process's own: closing any
// descriptor of the file, whichever part of the program opened it, drops every lock the
// process holds on it. Another process leaving the books then (a second program on the data
// folder, the sqlite3 tool) takes them for unused, writes their log back and removes it, and
// every later commit of this process goes into a removed file. So nothing in the program opens
// one of these files through a descriptor of its own: it asks here first, by the file on disk
// (its device and inode, links followed), never by a name, and either reads the file through
// SQLite's own file layer (EngineFile) or refuses it.
namespace vantrel::db {

// A file of a database this process has open.
struct OpenDatabase
{
    enum class Part {
        File, // the database file itself
        Journal, // its write-ahead log or rollback journal, on which SQLite takes no lock
        SharedMemory, // its "-shm", on which SQLite takes locks as on the file
    };
    QString database; // the name its connection has ("AB001", "ZENK", a file's base name)
    QString file; // the database file, links resolved
    Part part = Part::File;
};

// What `path` reaches among the files that this process's SQLite connections have open, their
// own and those they attached, with the journals beside them; nothing when it reaches none of
// them, or nothing at all.
std::optional<OpenDatabase> openDatabaseAt(const QString &path);

// One of the program's own files: nothing but SQLite opens it, and nothing replaces it.
struct OwnFile
{
    OpenDatabase of; // the database it is, or beside which it lies (its part)
    bool open = false; // whether this process has that database open
};

// The program's own file that `path` names, or nothing. A database of the program is known by
// where it lies, never by what it holds: books cut short or damaged have no sound header and
// are still the books, and a backup or a user's own SQLite file elsewhere has one and is still
// the user's to replace (a new backup over last month's). So the program's own files are:
// - any file named "<NAME>.db" in a folder where the program keeps its SQLite databases (the
//   data folder, and the folder of every SQLite server this process has connected to,
//   addDatabaseFolder), whoever has it open, and also when no one has: another desk's books,
//   a closed company's, the system database; and the file such a name reaches (a company kept
//   in a folder of its own is a link there; a hard link is the same file);
// - the local settings file (the desk's copy in the data folder, the shipped one in the
//   program folder);
// - any database this process has open (openDatabaseAt), wherever it lies;
// - the write-ahead log, rollback journal or shared memory beside any of these, also by its
//   name before it is made: a file written there would be taken for the database's own.
// A file is judged by what it is on disk (its device and inode, links followed), a name by the
// folder it lies in (also by device and inode). A link is judged by what it names as well,
// link after link, where nothing is there yet: a link named like a PDF that names a journal
// not yet made is that journal. Every path a user chooses or types, or that the program keeps,
// is judged here before the program opens it as anything else (a picture) or writes it.
std::optional<OwnFile> ownFileAt(const QString &path);

// Marks `folder` as one where the program keeps SQLite databases, for the rest of the run:
// every SQLite server this process connects to marks its own. The data folder always is one.
void addDatabaseFolder(const QString &folder);

// Kept by a connection for each database file it has open, from its opening until after its
// closing: while a mark lives, openDatabaseAt knows the file.
class OpenDatabaseMarks
{
public:
    OpenDatabaseMarks() = default;
    ~OpenDatabaseMarks();
    OpenDatabaseMarks(const OpenDatabaseMarks &) = delete;
    OpenDatabaseMarks &operator=(const OpenDatabaseMarks &) = delete;

    // `file` (as SQLite names it) opened as `database`; a file that is gone is passed over.
    void add(const QString &database, const QString &file);

private:
    std::vector<quint64> m_marks;
};

// A file read through SQLite's own file layer (its default VFS), as a connection reads its
// database. The layer keeps one descriptor of a file for all the process's connections and
// keeps it open while the process holds a lock on the file, so that a read through it drops no
// lock and writes nothing beside the file. For a file that may be a database this process has
// open: a header looked at before SQLite opens the file, the copy of books in use.
class EngineFile
{
public:
    explicit EngineFile(const QString &path);
    ~EngineFile();
    EngineFile(const EngineFile &) = delete;
    EngineFile &operator=(const EngineFile &) = delete;

    // Whether the file is open for reading.
    bool isOpen() const { return m_open; }
    // Reads up to `bytes` from `offset` into `into`; gives the bytes read, -1 when the read
    // fails (errno tells why).
    qint64 read(char *into, qint64 bytes, qint64 offset);
    // The file's size, or -1.
    qint64 size();

private:
    QByteArray m_name;
    std::vector<char> m_space;
    bool m_open = false;
};

} // namespace vantrel::db
