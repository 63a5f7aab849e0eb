#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <sys/stat.h>

// Files and folders the program writes. Everything it makes is its owner's alone (the
// databases hold password hashes, the books and the tax authority's log-in), and a file
// that replaces another reaches the disk, name included, before the call returns.
namespace vantrel::files {

// Makes `folder` with every missing level above it, each new level readable by its owner
// only. False when it cannot be made.
bool makePrivateFolder(const QString &folder);

// Whose a file, folder or link found at a place is, and whether another user could have written
// into it: the one judge every door asks before it makes, opens, follows, removes or trusts what
// stands at a name (platform/db/owners.cpp).
struct Whose
{
    // The user's own is the user's, the superuser's, or the one owner the disk gives every file
    // (FAT, exFAT, a share mounted with one owner), seen on a file made there (files::madeThere).
    enum class Owner { User, Superuser, Disk, Another };
    Owner owner = Owner::Another;
    // Another user could have written into it: its others' right to write, or its group's where
    // the group holds a user besides this one (a private group is the user's), on a disk that
    // keeps the modes it shows, and another user may reach it (a file of one name in a folder no
    // other user may enter, or a folder no other user may enter, was written by no one else).
    // Never so for a link, nor for what is not the user's own.
    bool othersCouldWrite = false;

    bool isUsersOwn() const { return owner != Owner::Another; }
    // Whether the user may give it its mode: the user's, or the disk's one owner (a mode refused
    // there is one the disk does not keep).
    bool takesUsersMode() const { return owner == Owner::User || owner == Owner::Disk; }
};
// What `info` (an lstat's answer, a link not followed) tells of the entry it was seen on, in the
// folder open at `folder` (O_PATH serves; for a folder judged itself, that folder): the disk is
// asked by a file made there only where the owner or the mode shown does not already answer.
Whose whoseAt(int folder, const struct ::stat &info);

// Makes a folder of the program's own (the notes of unfinished work, the claims on databases) as
// makePrivateFolder does, and takes one that is there only where it is the user's own: reached
// through no link but the user's own or the superuser's, a folder, with the owner the disk gives
// what this process makes (the user, or the one the mount names), and closed to everyone else
// where the disk keeps modes. Gives the words why it is not used, naming it ("The folder … cannot
// be used: it is another user's folder."), the empty text when it is; what another user put there
// is left as it was.
QString makeOwnFolder(const QString &folder);
// The folder `folder` opened (its descriptor, -1 when it is not) where it is the user's own as
// makeOwnFolder judges it, nothing made; `refused` gets the words why it is not, empty where it
// does not exist.
int openOwnFolder(const QString &folder, QString &refused);

// Removes the entry `path` (a file, or a link as such) where it is the user's own: the user's, or
// on a disk whose mount gives every file one owner, that owner. What another user put there stays
// as it was: false, errno EPERM. True where it is gone, or was never there; false, errno telling
// why, when the system refuses.
bool removeOwnFile(const QString &path);

// The first link on the way of `path` (a folder's name on it or its own name, link after link, as
// the system follows them) that is neither the user's nor the superuser's, whose name it gives; the
// empty text where there is none. Another user's link is never followed where a file is written or
// a folder used: in a folder others may write into it could lead anywhere the user may write.
QString anotherUsersLink(const QString &path);
// The folder `folder` opened (its descriptor, open to read and to make names in; -1, errno telling
// why, where it is not reached or is no folder) by the same walk that judges its way as
// anotherUsersLink does: name by name, each opened in the folder opened before it, each link judged
// and read through its own descriptor, so that the folder opened is the very one judged, whatever
// another user puts at a name on the way meanwhile (a folder of theirs swapped for a link). Where
// the walk meets another user's link it stops there: -1 (EPERM), and `anotherUsersLinkFound`, where
// given, gets the link's name (else the empty text). Every folder the program writes in by a name
// of the user's is opened so (files::WorkFile, openOwnFolder), and used by that descriptor only.
int openFolderWalked(const QString &folder, QString *anotherUsersLinkFound = nullptr);

// Creates `file` empty and readable by its owner only; an existing file is left as it is
// but made private. False when neither can be done, for a file of a database this process
// has open, for a link, a pipe or anything else that is no plain file at the name (never
// followed, never waited on), and (EPERM) for another user's file, left as it was
// (files::askMode).
bool createPrivateFile(const QString &file);

// A file the program writes by a name of its own (the import log, a download, a note's draft),
// made anew or emptied, its owner's alone, and written through the one descriptor it was opened
// with: nothing opens the name a second time. Opened as copyPrivately opens its copy: a link at
// the name is never followed, a pipe or a device never waited on, a file another name reaches too
// and another user's file (files::askMode) refused; what is refused is left as it was.
class PrivateFile
{
public:
    PrivateFile() = default;
    ~PrivateFile();
    PrivateFile(const PrivateFile &) = delete;
    PrivateFile &operator=(const PrivateFile &) = delete;

    // Opens `file`, or `name` in the folder open at `folder` (`shownAs` naming it in the words):
    // the empty text, or the words why not, naming the file.
    QString open(const QString &file);
    QString openAt(int folder, const QString &name, const QString &shownAs);
    bool isOpen() const { return m_fd >= 0; }
    int descriptor() const { return m_fd; }
    // Writes all of `bytes`: false, errno telling why, when the system refuses.
    bool write(const QByteArray &bytes);
    // Makes what was written durable; false, errno telling why, when it cannot be.
    bool flush();
    // Closes it; false, errno telling why, where the close reports a failed write.
    bool close();

private:
    int m_fd = -1;
};

// For tests: `call` is called with the file's name by a PrivateFile's open between its look at
// what stands at the name and its open of it, where another process may put something there
// (none: nothing is called).
void setBetweenLookAndOpen(std::function<void(const QString &file)> call);
// Creates `file` empty and readable by its owner only where no file of the name exists, in
// one step (a name two programs ask for at once is one's): false when one exists or the
// file cannot be made.
bool createNewPrivateFile(const QString &file);

// Removes a database file left half made, with the journals SQLite may have left beside it
// (`-journal`, `-wal`, `-shm`): a journal beside the next file of that name would be taken for
// its own. What is not there is passed over.
void removeUnfinishedDatabase(const QString &file);

// Takes away every right of group and others on `path`, if it exists.
void makePrivate(const QString &path);

// Makes the content of `file`, or the names in `folder`, durable on disk. False when the
// system refuses, and for a file of a database this process has open, which is never opened
// through a descriptor of the program's own (platform/db/openfiles.h).
bool flushFile(const QString &file);
bool flushFolder(const QString &folder);
// Makes what the open descriptor `fd` reaches durable, a call the system breaks off retried.
bool flushDescriptor(int fd);
// Gives the entry `from` of the folder `fromFolder` the name `to` in the folder `toFolder` where
// no entry has that name: false (EEXIST) when one has; a file system without the rename's flag
// links the new name and removes the old, and one without links either (FAT, exFAT) renames once
// it has seen the name free.
bool renameNoReplaceAt(int fromFolder, const char *from, int toFolder, const char *to);

// Copies the file `from` into `to`, made (or emptied) readable by its owner only. The bytes
// go from file to file inside the system (copy_file_range) where it can, through a buffer
// where it cannot. A database this process has open is read through SQLite's own file layer
// instead, which keeps the process's locks on it (platform/db/openfiles.h); its shared memory
// ("-shm") is not copied, nor is anything copied over one of its files. The copy is not
// flushed: the caller flushes it, or puts it in place with replaceFile. Gives the reason when
// a step fails, the empty text when the copy is whole; `noRoom`, where given, tells whether
// the disk had no room for it (full, or a quota or a limit on a file's size reached). A
// source that is no plain file (a named pipe, a device) is refused, never waited on; so is a
// link at `to`, anything there that is no plain file, a file there that another name reaches
// too, and another user's file there (files::askMode): nothing of it is emptied.
QString copyPrivately(const QString &from, const QString &to, bool *noRoom = nullptr);

// Copies the file `from`, read as copyPrivately reads it, into the open descriptor `out` from
// where it stands, the words naming the file written `shownAs`: a file reached through its
// descriptor only (files::WorkFile), which nothing opens by a name. Gives the reason when a step
// fails, the empty text when the copy is whole; `noRoom` as copyPrivately's.
QString copyInto(const QString &from, int out, const QString &shownAs, bool *noRoom = nullptr);

// The whole content of the file `from`, read once into `into`, for outside input small enough
// to hold in memory (a picture). Read as copyPrivately reads its source: what is no plain file
// is refused before it is opened and again once open, never waited on (`wanted` says what was
// wanted instead: "... is a named pipe, not a picture."), and a database this process has
// open is read through SQLite's own file layer. A file longer than `bound` bytes is refused,
// `tooLarge` telling so: no more than one byte past the bound is read, so a file that grows
// while it is read (or a device without end) is refused too. Gives the reason, naming the
// file, or the empty text when `into` holds the file.
QString readSmallFile(const QString &from, qint64 bound, QByteArray &into, bool *tooLarge = nullptr,
                      const QString &wanted = QStringLiteral("a plain file"));

// The first `count` bytes of the file `path` where it is a plain file of the user's own, read
// without waiting and without following a link at the name; the empty text where it is not, or
// cannot be read: what a clean-up looks at before it removes a leftover of its own.
QByteArray startOfOwnFile(const QString &path, qint64 count);

// Why the file `path` cannot be read, naming it: a folder on its way that cannot be entered, a
// folder or anything else that is no plain file in its place (notAFileText), no right to read
// it, or what else the system says. The empty text when
// nothing keeps it from being read, or when it does not exist in a folder that can be entered.
QString unreadableReason(const QString &path);

// Why a file cannot be written at `path`, made anew or put over the file there, naming the file
// a write reaches (writtenFile) and what is in the way: a folder on its way that does not exist,
// is no folder or cannot be entered; a folder or anything else that is no plain file in its
// place (never opened); a file there that is read-only (for every user, the superuser too), or
// no right to write the file, or to write in its folder (which a file written whole and renamed
// into place needs); a path that reaches no file, with the system's reason. The empty text when
// nothing that can be seen before writing keeps it from being written.
QString unwritableReason(const QString &path);
// The words for a write of `path` that failed, `error` being the system's error number of the
// failed step: what unwritableReason sees now, else that the disk has no room for it (full, or
// a quota or a limit on a file's size reached), else the system's words.
QString notWrittenText(const QString &path, int error);
// Whether the system's error number `error` tells a disk without room for what was written.
bool isNoRoom(int error);

// What `path` reaches when that is no plain file, its links followed, seen without opening it:
// "a folder", "a named pipe", "a socket", "a device". The empty text for a plain file, and
// where nothing is reached.
QString kindOfNonFile(const QString &path);
// The words for such a path, naming it, what it is and what was wanted instead: "<path> is a
// named pipe, not a database file."; the empty text where kindOfNonFile gives none.
QString notAFileText(const QString &path, const QString &wanted = QStringLiteral("a database file"));

// Gives the complete file `from` the name `to` in one step, replacing an older file of
// that name: `from` is made private and flushed first, the folder after the rename.
// False, with `from` left in place, when a step fails (another user's file at `from` among
// them: files::askMode).
bool replaceFile(const QString &from, const QString &to);
// The same where no file of the name `to` may be replaced: false, with `from` left in place,
// when one exists (another program put it there first) or a step fails.
bool placeNewFile(const QString &from, const QString &to);

// The folder the name `name` lies in, as written ("/" for a name at the root): the system
// reaches it through its links and "..", never as text.
QString folderOf(const QString &name);

// The names a file written at `path` is reached by, as the system follows them when it opens
// the path to write: the path itself (made absolute, never cleaned of "..": the system reaches
// a folder through its links before it goes up from it), then the name each link on the way
// gives, a relative one in the link's own folder, link after link (at most 40, as the system),
// also where the last names nothing yet.
QStringList namesFollowed(const QString &path);

// The file a write at `path` reaches, named with no link on its way and no "." or "..": the
// folder the system reaches, then the last name namesFollowed gives. Every writer of a path a
// user chose judges this name and gives its file this name, and no other (OutputWriter, in
// core/company): Qt's file classes take ".." away from a name as text and follow a final link
// as text (QSaveFile), which reaches another file where a folder on the way is a link. Where that folder is not reached (missing, no folder, not to
// be entered) the name is given as it is, and the write fails there as the system's would; but
// where the name then holds "." or "..", which Qt would take away, none is given. None either
// (the empty text, errno telling why) where the links go round or past 40, or the name is a
// folder's ("." or "..").
QString writtenFile(const QString &path);

// A file known by what its name reaches on disk, never by the name: a clean-up that spares a
// file the user chose matches what it would remove against this.
class RealFile
{
public:
    // Nothing is reached by the empty name.
    explicit RealFile(const QString &path);
    // Whether `path` reaches this file: the same entry on disk (a link as such), or, its links
    // followed, the same file.
    bool isReachedBy(const QString &path) const;

private:
    struct Key
    {
        bool valid = false;
        quint64 device = 0;
        quint64 node = 0;
        bool operator==(const Key &) const = default;
    };
    static Key entryOf(const QString &path);
    static Key fileOf(const QString &path);
    Key m_entry;
    Key m_file;
};

// Whether the process `process` of this machine has ended (no process has that number; this
// program's own never has): what a process named in a file's name left behind is then
// nobody's.
bool processEnded(qint64 process);

// A note, in the data folder, that this program is writing the file `partial` under its
// temporary name (a backup, "<file>.partial"): the note goes when the writer is done with
// the file (renamed or removed), and a start after a kill meanwhile finds it
// (removeAbandonedPartials). Without its note, a partial file in a folder the user picked
// would stay there for good.
// The notes lie in a folder of the program's own ("Unfinished", makeOwnFolder): where another user
// put a folder, a link or a file at its name, no note is written and refusal() tells why.
class PartialFileNote
{
public:
    explicit PartialFileNote(const QString &partial);
    ~PartialFileNote();
    PartialFileNote(const PartialFileNote &) = delete;
    PartialFileNote &operator=(const PartialFileNote &) = delete;

    // The words why the notes' folder is not used, naming it; empty where it is, or where it
    // cannot be made at all (the note is then passed over).
    const QString &refusal() const { return m_refusal; }

private:
    QString m_note;
    QString m_refusal;
};

// A file SQLite writes by its name for this process, in the program's data folder, where no
// other user can put a name (a backup's content before it is copied into the output's work
// file, a private copy of a backup for its check): "<kind>.<process>.<n>.partial", noted so a
// start after a kill removes it, and removed with what SQLite and the writer keep beside it
// ("-journal", "-wal", "-shm", "-rows") when it goes.
class ScratchFile
{
public:
    explicit ScratchFile(const QString &kind);
    ~ScratchFile();
    ScratchFile(const ScratchFile &) = delete;
    ScratchFile &operator=(const ScratchFile &) = delete;
    const QString &file() const { return m_file; }

private:
    QString m_file;
    PartialFileNote m_note;
};

// Removes the partial files whose writers ended without finishing them, as their notes name
// them, with the files SQLite and the writer keep beside them ("-journal", "-wal", "-shm",
// "-rows"), a work file's private folder with the plain files in it, and the notes. A note of a
// process still running is left. Only the user's own notes in a notes' folder of the user's own
// are obeyed, and only for the names the program gives what it writes (a work file's private
// folder, a scratch file or a restore's copy in the data folder); only the user's own files go.
void removeAbandonedPartials();

} // namespace vantrel::files
