/*
 * Builds the temporary folder's path so that a file name can follow it directly.
 */
#include "core/session/tempfolder.h"

#include <QtCore/QDir>

namespace vantrel {

QString GetTempFolder()
{
    const QString path = QDir::tempPath();
    if (path.isEmpty())
        return {};
    QString native = QDir::toNativeSeparators(path);
    // A root path already ends in a separator.
    if (!native.endsWith(QDir::separator()))
        native += QDir::separator();
    return native;
}

} // namespace vantrel
