#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QString>
#include <gtest/gtest.h>
#include <optional>

namespace vantrel::test {

// The approved file tests/reportwindow/golden/<name>, or nothing (a failure of the test)
// when it is missing. What the test made is left in the build's test folder as
// <name>.actual, to be looked at and approved by copying it over the golden file.
inline std::optional<QByteArray> approvedFile(const QString &name, const QByteArray &actual)
{
    const QString golden = QStringLiteral(VANTREL_SOURCE_DIR "/tests/reportwindow/golden/") + name;
    const QString made = QDir::current().filePath(name + QStringLiteral(".actual"));
    QFile out(made);
    if (out.open(QIODevice::WriteOnly))
        out.write(actual);
    QFile file(golden);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "no approved file " << golden.toStdString() << "; made: " << made.toStdString();
        return std::nullopt;
    }
    return file.readAll();
}

// `actual` byte for byte as approved.
inline void expectGolden(const QString &name, const QByteArray &actual)
{
    if (const auto expected = approvedFile(name, actual)) {
        EXPECT_EQ(actual.toStdString(), expected->toStdString()) << name.toStdString();
    }
}

} // namespace vantrel::test
