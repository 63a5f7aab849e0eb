#pragma once

#include <QtCore/QString>

namespace vantrel::db {
struct OpenDatabase;
}

// The program's words for its own files (db::ownFileAt: every database in its folders of
// databases, open here, on another desk or closed, the local settings file, any database it has
// open, their journals) when a user names one where the program would open it as something
// else or write over it. Every writer of a user's path (the backup included) and every reader
// of a picture asks here first, and the file dialog asks before it closes.
namespace vantrel {

// What the database `open` is, as the program names it: "the books of the company AB", "the
// system database", "the local settings file", or "the database X".
QString ownDatabaseText(const db::OpenDatabase &open);

// Where a writer writes the file a user named `path` for `purpose` ("the backup"), judged there:
// `file` is the one name the writer opens (files::writtenFile: the file the system reaches,
// every link on the way followed), `refusal` the words why nothing is written, and then `file`
// is empty. One of the program's own files, by the path, a link on its way or the file reached,
// is refused as "The file … is one of the program's own databases; choose another file for the
// backup." (without a purpose, "…; choose another file."), naming `path`; a path on whose way
// lies another user's link (files::anotherUsersLink: the user's own and the superuser's are
// followed, as an editor follows them) as "The file … cannot be written: … is another user's
// link."; a path that reaches no file to write, with the system's reason. The Backup utility
// asks this before it writes its log row (a backup that cannot be written still keeps its row).
struct OutputFile
{
    QString file;
    QString refusal;
};
OutputFile outputFileAt(const QString &path, const QString &purpose);
// The words for the file `path` whose way holds `link`, another user's link: "The file … cannot
// be written: … is another user's link.", whether the judge met it or, put there after the judge,
// the writer's walk to the folder (files::WorkFile).
QString anotherUsersLinkRefusal(const QString &path, const QString &link);
// The same, and then what keeps the file reached from being written, in the words of
// files::unwritableReason (an existing read-only file among them), naming that file: the one
// judge of every writer (OutputWriter, core/company/outputwriter.h) and of the file dialog
// before it closes.
OutputFile writableOutputAt(const QString &path, const QString &purpose);

// The refusal of `path` as a picture to read, saying what the file is ("The file … is the
// books of the company AB, which this program has open: it is no picture."; without the
// middle part where this process does not have them open). The empty text when `path`
// reaches none of the program's own files.
QString ownFilePictureRefusal(const QString &path);

} // namespace vantrel
