#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

// Raw printing: lines of text, each led by the control codes of a dot-matrix printer and
// ended by CR LF, handed to the printer as they are, in the printer's own fonts.
namespace vantrel::docprint {


// One line of a raw document and its mode: "EXPAN" (double width for the line), "COND"
// (condensed), "BOLD", "NORM" (emphasized on or off); any other mode, or none, prints in
// normal width. Modes compare exactly.
struct RawLine
{
    QString text;
    QString mode;

    bool operator==(const RawLine &other) const = default;
};

// The control bytes put before a line of `mode`.
QByteArray rawPrefix(const QString &mode);
// A line as the printer gets it: the prefix, the text one byte a character (a character the
// printer's 8-bit set lacks is written "?"), then CR LF.
QByteArray rawLineBytes(const RawLine &line);
// The lines of a document one after the other; no form feed is added.
QByteArray rawDocument(const QList<RawLine> &lines);

// Where a raw document goes. `send` gives the empty text when the document was handed over
// whole, else what went wrong, for the user.
class RawSink
{
public:
    virtual ~RawSink();
    virtual QString send(const QByteArray &bytes) = 0;
};

// Writes the document into a file, its owner's alone; the file appears only when complete.
// A path that reaches one of the program's own files is refused, nothing written.
class FileRawSink final : public RawSink
{
public:
    explicit FileRawSink(QString path)
        : m_path(std::move(path))
    { }
    QString send(const QByteArray &bytes) override;

private:
    QString m_path;
};

// Hands the document to a printer of the print system as one raw job named after the
// program, through its print command ("lp"), run without a shell: the printer's name and the
// job's name are arguments of their own and the bytes travel on its input.
class CupsRawSink final : public RawSink
{
public:
    // `command` is the print command's path; empty looks "lp" up on the search path.
    explicit CupsRawSink(QString printer, QString command = {});
    QString send(const QByteArray &bytes) override;

    // The arguments the command is run with.
    QStringList arguments() const;

private:
    QString m_printer;
    QString m_command;
};

} // namespace vantrel::docprint
