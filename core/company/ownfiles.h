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

// The refusal of `path` as a file to write for `purpose` ("the backup"): "The file … is one of
// the program's own databases; choose another file for the backup." (without a purpose,
// "…; choose another file."). The empty text when `path` reaches none of the program's own
// files.
QString ownFileOutputRefusal(const QString &path, const QString &purpose);

// The refusal of `path` as a picture to read, saying what the file is ("The file … is the
// books of the company AB, which this program has open: it is no picture."; without the
// middle part where this process does not have them open). The empty text when `path`
// reaches none of the program's own files.
QString ownFilePictureRefusal(const QString &path);

} // namespace vantrel
