#pragma once

#include "platform/db/workfile.h"

#include <QtCore/QFile>
#include <QtCore/QString>
#include <functional>
#include <optional>

namespace vantrel {

// The one way out for a file a user named (a print to a file, a PDF, an export, a backup): the
// path judged once (writableOutputAt: the program's own files, then what keeps the file reached
// from being written, an existing read-only file included), the content written whole under a work
// name in the folder of the file judged (files::WorkFile), and that file given the judged name
// in one step. A link that appears at the judged name after the judge is replaced, never
// followed; a name of any length the system takes is written; a kill at any step leaves the
// file of the name as it was. The words name the file that is written.
class OutputWriter
{
public:
    // Judges `path` for `purpose` ("the PDF") and, where it may be written, makes its work file.
    OutputWriter(const QString &path, const QString &purpose);
    // What was not given its name goes.
    ~OutputWriter();
    OutputWriter(const OutputWriter &) = delete;
    OutputWriter &operator=(const OutputWriter &) = delete;

    // Why nothing is written, in the words the user is told; the empty text where the writer is
    // open.
    const QString &refusal() const { return m_refusal; }
    // The file that is written: the one the judge looked at.
    const QString &file() const { return m_file; }
    // Where the content goes, open to write (its descriptor the work file's own).
    QIODevice &device() { return m_out; }
    // The work file by its name, for a writer that opens it itself (SQLite): the writer's own
    // descriptor is let go first.
    QString workFile();
    // Gives the whole content the judged name. The words for a failure, naming the file, else
    // the empty text; the earlier file of the name stays as it was when it fails.
    QString commit();
    // The words for a write of the content that failed with the system's error `error`
    // (files::notWrittenText, naming the file; a full disk adds that a file of the name is kept).
    QString notWrittenText(int error) const;

private:
    QString m_file;
    QString m_refusal;
    std::optional<files::WorkFile> m_work;
    QFile m_out;
};

// The moments of an output a test may act at, as another process would.
enum class OutputStep {
    // The file is judged and named; nothing is made yet.
    Judged,
    // The work file is made, nothing written in it yet.
    Begun,
    // The content is whole under its work name, not yet given the judged name.
    Written,
};
// For tests: `probe` runs at each step with the judged file and the work file (empty before it
// is made). An empty probe removes it.
void setOutputProbe(std::function<void(OutputStep, const QString &file, const QString &work)> probe);

} // namespace vantrel
