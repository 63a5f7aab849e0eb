#pragma once

#include <QtCore/QString>

namespace vantrel::paths {

// Where the program's read-only shipped files are (templates, report designs, the
// shipped local settings file): beside the executable, or $VANTREL_PROGRAM_DIR. Also
// before the application object is made.
QString programFolder();

// Where the program writes (the local settings file, SQLite databases, backups, logs):
// $VANTREL_HOME when set, else $XDG_DATA_HOME/vantrel, else ~/.local/share/vantrel.
// Created on first use, readable by its owner only.
QString dataFolder();
// The same folder's path, without making it: what a judgement of a path asks for.
QString dataFolderPath();

// The name of the local settings file: the shipped file's in the program folder, the desk's
// copy's in the data folder.
inline const QString LocalSettingsFileName = QStringLiteral("ZENKSYSTEMINFO.db");

} // namespace vantrel::paths
