#pragma once

#include <QtCore/QFile>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

namespace vantrel::test {

// A print command standing in for the print system's, in `folder`: it keeps its arguments
// (one a line, in "args") and its input ("input"), says `said` on its error output and ends
// with `exitCode`.
inline QString fakeLp(const QTemporaryDir &folder, int exitCode,
                      const QString &said = QStringLiteral("lp: The printer or class does not exist."))
{
    const QString path = folder.filePath(QStringLiteral("lp"));
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly))
        return {};
    script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1/args'\ncat > '%1/input'\n"
                                "echo '%3' >&2\nexit %2\n")
                     .arg(folder.path())
                     .arg(exitCode)
                     .arg(said)
                     .toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// What the fake print command kept in `folder`: "args" or "input".
inline QByteArray fakeLpKept(const QTemporaryDir &folder, const QString &name)
{
    QFile file(folder.filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace vantrel::test
