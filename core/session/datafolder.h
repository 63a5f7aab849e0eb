#pragma once

#include <QtCore/QString>

// The data folder as the start takes it: made where missing, and judged the user's own before any
// file in it is opened. What another user put in it, or a file others can write into, is never
// taken for the user's settings or system database. A disk whose mount gives every file one owner
// and fixed modes (FAT, exFAT, a share showing every file 0777) keeps no owner or mode that could
// tell them apart: there the folder and its files are as much the user's as that disk allows.
// The start runs this on main()'s thread before the application exists, and on the thread that
// makes a first start's system database.
namespace vantrel {

// Makes the data folder `folder` where it is missing, every missing level its owner's alone, and
// notes the levels this process made (dataFolderMadeHere). False where it cannot be made.
bool makeDataFolder(const QString &folder);
// Removes again the levels of `folder` that makeDataFolder made, innermost first, each only where
// it is empty: a start that leaves nothing on a disk leaves no folder either.
void removeDataFolderMadeHere(const QString &folder);

// Why the data folder `folder` is not the user's own, in words naming it, with what the user can
// do: another user's folder (or reached through another user's link) on a disk that keeps owners.
// The empty text where it is the user's own, where the disk gives every file its owner, or where
// nothing is there yet.
QString foreignDataFolderText(const QString &folder);

// Why the file `file` cannot be taken for one of the user's, in words naming it, as the judge of
// owners sees it (files::whoseAt): another user's file, or a link another user put at the name; a
// file another user could have written into (everyone's right to write, or a shared group's,
// where another user may reach it, on a disk that keeps modes). A link of the user's own (or the
// superuser's, or the disk's one owner's) is followed and the file it leads to judged. The empty
// text where nothing is wrong or nothing is there: what is no plain file is left to other checks.
// `othersWrite`, where given, tells the case of a file others can write into.
QString foreignFileProblem(const QString &file, bool *othersWrite = nullptr);

// The same for the database file `file` and the files SQLite keeps beside it (its logs): the first
// problem found. `judged`, where given, gets the name of the file it was found in.
QString foreignDatabaseProblem(const QString &file, bool *othersWrite = nullptr, QString *judged = nullptr);

// The words that end a start meeting such a folder: what the user does about it.
QString ownDataFolderRemedy();

} // namespace vantrel
