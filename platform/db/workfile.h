#pragma once

#include "platform/db/files.h"

#include <QtCore/QString>
#include <optional>

namespace vantrel::files {

// A file written whole beside the file it is to become, under a name of the program's own, and
// then given that file's name in one step. The name is short whatever the final name's length
// (".vantrel-<12 letters and digits>.partial", with room for SQLite's "-journal" and the
// backup's "-rows" beside it), so that any name the system takes can be written; it ends in
// ".partial", which the notes of unfinished work name (PartialFileNote), so that a start after
// a kill removes it. The file is made with the name in one step where no entry of the name
// exists, a link included (never followed), readable by its owner only.
class WorkFile
{
public:
    // Makes the file in `folder`. isOpen() tells whether it was made; errno why not.
    explicit WorkFile(const QString &folder);
    // Removes the file unless it was given its name.
    ~WorkFile();
    WorkFile(const WorkFile &) = delete;
    WorkFile &operator=(const WorkFile &) = delete;

    bool isOpen() const { return !m_name.isEmpty(); }
    // Its name, in the folder as given.
    const QString &name() const { return m_name; }
    // The descriptor it was made with, open to write; -1 once closed.
    int descriptor() const { return m_fd; }
    // Closes the descriptor: a file that SQLite then opens by its name holds no descriptor of
    // ours, whose close would drop SQLite's locks on it.
    void close();

    // Gives the complete file the name `target` (private, flushed, the folder flushed after),
    // replacing whatever entry has that name: a link there is replaced, never followed. False,
    // errno telling why, when a step fails, or when the work name no longer reaches the file
    // made (ESTALE): what another process put there is never named.
    bool placeAt(const QString &target);

private:
    QString m_name;
    int m_fd = -1;
    quint64 m_device = 0;
    quint64 m_node = 0;
    bool m_placed = false;
    std::optional<PartialFileNote> m_note;
};

} // namespace vantrel::files
