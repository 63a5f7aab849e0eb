#pragma once

#include "platform/db/files.h"

#include <QtCore/QString>
#include <functional>
#include <optional>

namespace vantrel::files {

// A file written whole beside the file it is to become and then given that file's name in one
// step, reached only through descriptors between the two: another user who may write the folder
// (a group's shared folder, a network share) can neither put a link in its place nor have a file
// of theirs given the name. The folder is opened once; inside it a folder of the writer's own is
// made, its owner's alone (".vantrel-<12 letters and digits>.partial", short whatever the final
// name's length), and the file inside that. Its mode and flush go by its descriptor, the rename
// from that folder's descriptor to the first's, and after it the final name must reach the file
// made. The notes of unfinished work name the private folder (PartialFileNote), so that a start
// after a kill removes it with what it holds.
// A file system whose modes its mount fixes (FAT and exFAT on a USB stick, NTFS, most network
// shares) makes every folder with the mount's mode and takes no mode asked later: there the
// private folder is as closed as that file system allows, and a mode that cannot be set is no
// failure. Where modes hold, a folder that another user could put a name in is never used.
class WorkFile
{
public:
    // Makes the file in `folder`, opened once by files::openFolderWalked and used by its descriptor
    // only. isOpen() tells whether it was made; errno why not (ESTALE: what stood at the private
    // folder's name when it was opened was not the folder made, and is left to its owner; EEXIST:
    // every name tried was taken; EPERM: another user's link on the folder's way, or their notes'
    // folder, refusal() telling which).
    explicit WorkFile(const QString &folder);
    // Removes the file and its private folder unless it was given its name.
    ~WorkFile();
    WorkFile(const WorkFile &) = delete;
    WorkFile &operator=(const WorkFile &) = delete;

    bool isOpen() const { return m_fd >= 0; }
    // The words why it was not made where the notes' folder is another user's (PartialFileNote),
    // naming that folder, or where the way of the folder given holds another user's link
    // (files::openFolderWalked), naming both; empty otherwise, errno then telling why.
    const QString &refusal() const { return m_refusal; }
    // That link of another user's, where it was met; empty otherwise.
    const QString &anotherUsersLink() const { return m_anotherUsersLink; }
    // The file's path, inside its private folder, for the words of a test or a note: nothing
    // opens it by this name.
    const QString &name() const { return m_name; }
    // The private folder's path in the folder given.
    const QString &privateFolder() const { return m_privateName; }
    // The descriptor it was made with, open to write, until it is placed.
    int descriptor() const { return m_fd; }

    // Gives the complete file the name `target`, in the folder given, replacing whatever entry
    // has that name: a link there is replaced, never followed. A plain file of the user's own
    // there passes its mode and its group to the file, the group where the user may give it (else
    // the group is given no more than others are), where the disk keeps what is asked (the private
    // folder's mode held and the file shows the mode it was made with); any other file, or none,
    // or a disk that shows modes it does not keep, leaves the file its owner's alone, or what the
    // mount gives. The file is flushed first, the folder after.
    // False, errno telling why, when a step fails; ESTALE when the file made is not what the work
    // name or, after the rename, the final name reaches: what another process put there is never
    // taken for it.
    bool placeAt(const QString &target);
    // The same where no entry of the name `target` may be replaced: false (EEXIST) when one is
    // there.
    bool placeNewAt(const QString &target);

private:
    bool makeIn(const QString &privateName);
    bool place(const QString &target, bool replace);
    void removeUnplaced();

    QString m_name;
    QString m_privateName;
    QByteArray m_privateLeaf;
    int m_folder = -1;
    int m_private = -1;
    int m_fd = -1;
    quint64 m_device = 0;
    quint64 m_node = 0;
    quint64 m_privateNode = 0;
    bool m_modesKept = false;
    QString m_refusal;
    QString m_anotherUsersLink;
    std::optional<PartialFileNote> m_note;
};

// Removes the private folder `path` of a work file that a process ended before it was done, with
// the plain files in it, reached through its descriptor, never through a link: a folder that the
// file system does not give this process (another user's, where owners hold) stays as it is,
// even empty, and so does anything a folder holds that is no plain file. What the folder's owner
// is asked by leaves nothing in it.
void removeAbandonedWorkFolder(const QString &path);

// For tests: the calls a work file asks the system for its folder's and its file's mode and
// group with, to be answered as a file system whose modes its mount fixes answers them (a folder
// made with the mount's mode, a mode or a group asked later refused or left as it was). Each
// answers as the system's call does (0, or -1 with errno); an empty one is the system's own.
struct ModeCalls
{
    std::function<int(int folder, const char *name, unsigned mode)> makeFolder; // mkdirat
    std::function<int(int fd, unsigned mode)> setMode; // fchmod
    std::function<int(int fd, unsigned group)> setGroup; // fchown, the group only
};
void setModeCalls(ModeCalls calls);

// What the disk of the folder open at `folder` gives a file this process makes there, seen on such
// a file (made without a name where the file system can, else under a name of its own removed at
// once): its owner (this process's user where the disk keeps owners, else the one its mount gives
// every file), and whether it shows the mode it was made with (a mount that fixes modes shows its
// own). `seen` is false where no file can be made there.
struct MadeThere
{
    bool seen = false;
    unsigned owner = 0;
    bool modesKept = true;
};
MadeThere madeThere(int folder);

// Whether the file whose mode is asked is one the caller made just now (created with O_EXCL): it
// has the owner the disk gives what this process makes.
enum class FileMade { JustNow, Earlier };

// Asks the mode `mode` of the file or folder open at `fd`, in the folder open at `folder` (for a
// folder, itself; -1 where none is known): true where it is set, and where the disk keeps no mode
// (its mount fixes them: the mode is refused, or left as it was), which is no failure; false, errno
// telling why, when the disk fails, and (EPERM) when the mode is refused because the file is not
// the user's to give it one. A refused mode is taken for a disk that keeps none only where that is
// so: the file system answers that it has none (ENOSYS, EOPNOTSUPP), or the file is one made just
// now (`made`), or the judge of owners (files::whoseAt, asked in `folder`) gives the user its mode:
// the user's own, or the one owner the disk gives every file. On a disk that keeps modes, another
// user's file at a name the program writes is never taken for the user's.
bool askMode(int fd, unsigned mode, FileMade made, int folder);

} // namespace vantrel::files
