#pragma once

#include "platform/db/workfile.h"

#include <QtCore/QByteArray>
#include <QtCore/QIODevice>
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
// The content of an output on its way into the work file's descriptor, through a buffer of its
// own: the first write the system refuses is remembered for good, and the output is then never
// told as written, whatever the writers above it (QPdfWriter checks none of its writes) do next.
class OutputDevice : public QIODevice
{
public:
    // Opens the device to write into `fd`, which stays the caller's.
    bool openOn(int fd);
    // The system's error of the first write or flush that failed; 0 while none has.
    int error() const { return m_error; }
    // Writes what is buffered and flushes the file to disk, open or closed: false, error() telling
    // why, when this or any write before it failed.
    bool finish();
    // Ends the writing, what is buffered written.
    void close() override;
    bool seek(qint64 pos) override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    bool drain();
    bool failed(int error);

    int m_fd = -1;
    int m_error = 0;
    QByteArray m_buffer;
};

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
    // Copies the whole file `from` into the work file, for content a writer had to write by name
    // (SQLite writes its files so) in a folder no other user can put a name in: the words for a
    // failure, naming the file; `noRoom` tells a disk without room for it.
    QString copyIn(const QString &from, bool *noRoom = nullptr);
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
    OutputDevice m_out;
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

// The calls an output makes to the system that a test may make fail.
enum class OutputCall {
    // A write of the content into the work file.
    Write,
    // The work file's content flushed to disk once it is whole.
    Flush,
};
// For tests: `fault` runs before each such call and gives the system's error the call then fails
// with, 0 to make it. An empty fault removes it.
void setOutputFault(std::function<int(OutputCall)> fault);

} // namespace vantrel
