#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <optional>

class QFileDialog;
class QWidget;

namespace vantrel {

// What the program's file dialog asks for.
struct FileChoice
{
    enum class Kind {
        OpenFile, // an existing file
        SaveFile, // a file to write; the name may be new
        Folder, // an existing folder
        Picture, // an existing file, read as a picture
    };
    QString objectName; // by which tests answer the dialog
    QString title;
    Kind kind = Kind::OpenFile;
    QStringList filters; // "Backup (*.Bak)"; none: every file
    QString start; // the folder or file the dialog opens on
    QString defaultSuffix; // added to a typed file name without one ("Bak")
    // What a file to write is for ("the backup"), as the refusal of one of the program's own
    // files names it.
    QString purpose = {};
    // The file written for the name typed under the filter chosen, where the writer names it
    // so (an export adds its type's extension); none: the name typed.
    std::function<QString(const QString &typed, const QString &filter)> naming = {};
};

// A file chosen, and the filter it was chosen under.
struct ChosenFile
{
    QString path;
    QString filter;
};

// The file dialog of the whole program (the common dialog of the file choice), run as every
// modal dialog is (runModal), so that tests answer it by its objectName. Gives the chosen
// path, or nothing when the user cancelled. A folder typed in the name box (by its name, as a
// full path, with "~" or a slash after it) opens, with a default suffix or not; a name typed
// with a slash after it that is no folder is refused. A file to write that exists is
// confirmed in the dialog before it closes; No returns to it, the name selected for another.
// One of the program's own files (db::ownFileAt), chosen as a file to write or as a picture, is
// refused in the program's words (core/company/ownfiles.h) before the dialog closes: it stays
// open, its name box holding the name for another.
std::optional<QString> chooseFile(QWidget *parent, const FileChoice &choice);
// The same, giving the filter chosen too.
std::optional<ChosenFile> chooseFileAndFilter(QWidget *parent, const FileChoice &choice);

// The file a save dialog was given, as the user typed it in its name box: a name that
// holds double quotes is one name (the dialog itself reads quotes as a list of names and
// keeps the first), "~" is the home folder, and a name without a folder is in the
// dialog's folder. The dialog's default suffix is added to a name without one that is not a
// folder there (a folder typed is opened, however typed, before any file is taken). ".." goes up
// from the folder the system reaches, through its links, as a writer's open does: the name is
// given in that folder, never cleaned of "sub/.." as text (which names another file where
// "sub" is a link).
QString typedFileName(const QFileDialog &dialog);

} // namespace vantrel
