#include "platform/db/files.h"
#include "platform/db/workfile.h"

#include "platform/db/paths.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <unistd.h>

// What a writer leaves while it works (partial files and their notes, scratch files of SQLite's),
// and what a start removes of it after a process ended before it was done.
namespace vantrel::files {

bool processEnded(qint64 process)
{
    return process > 0 && process != ::getpid() && ::kill(pid_t(process), 0) != 0 && errno == ESRCH;
}

namespace {

QString notesFolder()
{
    return QDir(paths::dataFolder()).filePath(QStringLiteral("Unfinished"));
}

// The note's name: its process and a number of its own ("<process>-<n>").
qint64 processOfNote(const QString &name)
{
    bool valid = false;
    const qint64 process = name.section(QLatin1Char('-'), 0, 0).toLongLong(&valid);
    return valid ? process : 0;
}

} // namespace

PartialFileNote::PartialFileNote(const QString &partial)
{
    static std::atomic<int> counter { 0 };
    const QString folder = notesFolder();
    if (!makePrivateFolder(folder))
        return;
    const QString name = QStringLiteral("%1-%2").arg(::getpid()).arg(++counter);
    // Written whole under a name no start reads, then named: a note is never half written.
    const QString draft = QDir(folder).filePath(name + QStringLiteral(".draft"));
    QFile out(draft);
    if (!createPrivateFile(draft) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || out.write(QFile::encodeName(QFileInfo(partial).absoluteFilePath())) < 0) {
        QFile::remove(draft);
        return;
    }
    out.close();
    const QString note = QDir(folder).filePath(name);
    if (!replaceFile(draft, note)) {
        QFile::remove(draft);
        return;
    }
    m_note = note;
}

PartialFileNote::~PartialFileNote()
{
    if (!m_note.isEmpty())
        QFile::remove(m_note);
}

namespace {

QString scratchName(const QString &kind)
{
    static std::atomic<int> counter { 0 };
    makePrivateFolder(paths::dataFolder());
    return QDir(paths::dataFolder()).filePath(QStringLiteral("%1.%2.%3.partial").arg(kind).arg(::getpid()).arg(++counter));
}

} // namespace

ScratchFile::ScratchFile(const QString &kind)
    : m_file(scratchName(kind))
    , m_note(m_file)
{ }

ScratchFile::~ScratchFile()
{
    for (const QString &beside : { QString(), QStringLiteral("-rows") })
        removeUnfinishedDatabase(m_file + beside);
}

void removeAbandonedPartials()
{
    const QDir folder(notesFolder());
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden)) {
        if (!processEnded(processOfNote(name)))
            continue;
        const QString note = folder.filePath(name);
        if (!name.endsWith(QStringLiteral(".draft"))) {
            QFile in(note);
            const QString partial = in.open(QIODevice::ReadOnly) ? QFile::decodeName(in.readAll()) : QString();
            // Only what the program names so.
            if (partial.endsWith(QStringLiteral(".partial"))) {
                removeAbandonedWorkFolder(partial);
                for (const QString &beside : { QString(), QStringLiteral("-rows") }) {
                    removeUnfinishedDatabase(partial + beside);
                }
            }
        }
        QFile::remove(note);
    }
}

} // namespace vantrel::files
