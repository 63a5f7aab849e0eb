#pragma once

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QImage>
#include <gtest/gtest.h>

// Outputs compared with approved copies kept in the repository. A missing copy fails loudly;
// after a deliberate change, write them anew and look at them before committing:
//     VANTREL_UPDATE_GOLDEN_IMAGES=1 build/tests/<program> --gtest_filter=...
namespace vantrel::test {

inline bool updatingApprovedCopies()
{
    return qEnvironmentVariableIsSet("VANTREL_UPDATE_GOLDEN_IMAGES");
}

// A page image against its approved image: pixels are compared in blocks of 4 x 4 with a
// tolerance, so that the smoothing of a glyph's edge does not count and a moved, missing or
// emboldened word does.
inline ::testing::AssertionResult matchesApprovedImage(const QImage &drawn, const QString &approved)
{
    const QImage sheet = drawn.convertToFormat(QImage::Format_Grayscale8);
    if (updatingApprovedCopies()) {
        if (!sheet.save(approved))
            return ::testing::AssertionFailure() << "cannot write " << approved.toStdString();
        return ::testing::AssertionSuccess();
    }
    if (!QFileInfo::exists(approved))
        return ::testing::AssertionFailure()
            << "the approved image " << approved.toStdString()
            << " is missing; write it with VANTREL_UPDATE_GOLDEN_IMAGES=1 and look at it before committing";
    const QImage expected = QImage(approved).convertToFormat(QImage::Format_Grayscale8);
    if (sheet.size() != expected.size())
        return ::testing::AssertionFailure() << "the page is " << sheet.width() << " x " << sheet.height()
                                             << ", the approved one " << expected.width() << " x "
                                             << expected.height();

    constexpr int Block = 4;
    constexpr int Tolerance = 24; // of 255 grey levels, on a block's mean
    int blocks = 0;
    int differing = 0;
    QImage difference(sheet.size(), QImage::Format_Grayscale8);
    difference.fill(255);
    for (int y = 0; y + Block <= sheet.height(); y += Block) {
        for (int x = 0; x + Block <= sheet.width(); x += Block) {
            int ours = 0;
            int theirs = 0;
            for (int dy = 0; dy < Block; ++dy) {
                const uchar *a = sheet.constScanLine(y + dy);
                const uchar *b = expected.constScanLine(y + dy);
                for (int dx = 0; dx < Block; ++dx) {
                    ours += a[x + dx];
                    theirs += b[x + dx];
                }
            }
            ++blocks;
            if (std::abs(ours - theirs) / (Block * Block) > Tolerance) {
                ++differing;
                for (int dy = 0; dy < Block; ++dy)
                    std::fill_n(difference.scanLine(y + dy) + x, Block, uchar(0));
            }
        }
    }
    // At most one block in five thousand: one word turned bold is more.
    if (differing * 5000 > blocks) {
        const QString stem = QFileInfo(approved).completeBaseName();
        const QString actual = QDir::temp().filePath(stem + QStringLiteral("-actual.png"));
        const QString marked = QDir::temp().filePath(stem + QStringLiteral("-difference.png"));
        sheet.save(actual);
        difference.save(marked);
        return ::testing::AssertionFailure() << differing << " of " << blocks << " blocks differ; the page drawn is "
                                             << actual.toStdString() << ", the blocks that differ are black in "
                                             << marked.toStdString();
    }
    return ::testing::AssertionSuccess();
}

// A text against its approved copy, exactly.
inline ::testing::AssertionResult matchesApprovedText(const QString &text, const QString &approved)
{
    QFile file(approved);
    if (updatingApprovedCopies()) {
        if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
            return ::testing::AssertionFailure() << "cannot write " << approved.toStdString();
        return ::testing::AssertionSuccess();
    }
    if (!file.open(QIODevice::ReadOnly))
        return ::testing::AssertionFailure()
            << "the approved copy " << approved.toStdString()
            << " is missing; write it with VANTREL_UPDATE_GOLDEN_IMAGES=1 and look at it before committing";
    const QString expected = QString::fromUtf8(file.readAll());
    if (expected == text)
        return ::testing::AssertionSuccess();
    const QStringList ours = text.split(u'\n');
    const QStringList theirs = expected.split(u'\n');
    for (qsizetype i = 0; i < std::max(ours.size(), theirs.size()); ++i) {
        if (ours.value(i) != theirs.value(i))
            return ::testing::AssertionFailure() << "line " << (i + 1) << " is \"" << ours.value(i).toStdString()
                                                 << "\", approved \"" << theirs.value(i).toStdString() << "\"";
    }
    return ::testing::AssertionFailure() << "the texts differ";
}

} // namespace vantrel::test
