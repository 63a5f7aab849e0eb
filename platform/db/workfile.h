#pragma once

#include "platform/db/files.h"

#include <QtCore/QString>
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
class WorkFile
{
public:
    // Makes the file in `folder`. isOpen() tells whether it was made; errno why not.
    explicit WorkFile(const QString &folder);
    // Removes the file and its private folder unless it was given its name.
    ~WorkFile();
    WorkFile(const WorkFile &) = delete;
    WorkFile &operator=(const WorkFile &) = delete;

    bool isOpen() const { return m_fd >= 0; }
    // The file's path, inside its private folder, for the words of a test or a note: nothing
    // opens it by this name.
    const QString &name() const { return m_name; }
    // The private folder's path in the folder given.
    const QString &privateFolder() const { return m_privateName; }
    // The descriptor it was made with, open to write, until it is placed.
    int descriptor() const { return m_fd; }

    // Gives the complete file the name `target`, in the folder given, replacing whatever entry
    // has that name: a link there is replaced, never followed, and a plain file's mode passes to
    // the file (a new file stays its owner's alone). The file is flushed first, the folder after.
    // False, errno telling why, when a step fails; ESTALE when the file made is not what the work
    // name or, after the rename, the final name reaches: what another process put there is never
    // taken for it.
    bool placeAt(const QString &target);
    // The same where no entry of the name `target` may be replaced: false (EEXIST) when one is
    // there.
    bool placeNewAt(const QString &target);

private:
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
    std::optional<PartialFileNote> m_note;
};

} // namespace vantrel::files
