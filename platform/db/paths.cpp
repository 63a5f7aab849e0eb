/*
 * Works out two absolute folders, where the program finds its shipped files and where it writes
 * its own, each from an environment variable first and a fixed fallback after.
 */
#include "platform/db/paths.h"

#include "platform/db/files.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace vantrel::paths {

QString programFolder()
{
    const QString overridden = qEnvironmentVariable("VANTREL_PROGRAM_DIR");
    if (!overridden.isEmpty())
        return QDir(overridden).absolutePath();
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // Before the application object is made: the folder it names afterwards, the running
    // program's own with every link resolved.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

QString dataFolderPath()
{
    QString folder = qEnvironmentVariable("VANTREL_HOME");
    if (folder.isEmpty()) {
        QString base = qEnvironmentVariable("XDG_DATA_HOME");
        if (base.isEmpty())
            base = QDir::homePath() + QStringLiteral("/.local/share");
        // With a home of /home/desk and neither variable set, this gives
        // /home/desk/.local/share/vantrel. A folder named by VANTREL_HOME is used as it is, with
        // no "vantrel" added.
        folder = base + QStringLiteral("/vantrel");
    }
    return QDir(folder).absolutePath();
}

QString dataFolder()
{
    const QString folder = dataFolderPath();
    files::makePrivateFolder(folder);
    return folder;
}

} // namespace vantrel::paths
