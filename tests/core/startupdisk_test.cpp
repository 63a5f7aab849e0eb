// A start whose data folder is on a disk that cannot keep books: a FAT disk through FUSE, where
// SQLite cannot keep the shared memory of its log beside a database file.
#include "tests/core/systemtest.h"
#include "tests/support/fixedmodes.h"

#include <QtCore/QFile>

using namespace vantrel;
using namespace Qt::StringLiterals;

namespace {

QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// The first start there says that this disk cannot keep books, never that the settings file is
// damaged, and leaves nothing: neither the settings file it copied nor SQLite's log and shared
// memory beside it, nor the data folder where the start made it. A settings file put there (copied
// from a sound disk) stays, and so does what was beside it, byte for byte; nothing else is left.
TEST(StartupOnADisk, ADiskThatCannotKeepBooksIsToldAndLeftAsItWas)
{
    const test::FatThroughFuse fat;
    if (fat.folder().isEmpty())
        GTEST_SKIP() << "no FAT disk through FUSE was mounted: " << fat.whyNot().toStdString();
    const QString top = fat.folder();
    const auto told = [](const QString &data, const QString &after) {
        return u"The data folder %1 is on a disk that cannot keep books: SQLite cannot keep the shared "
               u"memory of its log there (a FAT disk through FUSE cannot). Start the program with its data "
               u"folder on another disk. %2"_s.arg(data, after);
    };
    for (const bool made : { false, true }) {
        const QString data = made ? top + u"/made/vantrel"_s : top;
        for (const bool early : { false, true }) {
            SCOPED_TRACE(
                (made ? "a data folder the start makes, two levels; " : "a data folder that was there; ")
                + std::string(early ? "the copy begun before the start, as the program begins it"
                                    : "the copy by the start"));
            if (early)
                beginLocalSettingsFile(paths::programFolder(), data);
            const StartupOutcome first = startUp(paths::programFolder(), data, [] { return false; });
            Connections::instance().reset();
            EXPECT_EQ(first.result, StartupResult::Failed);
            EXPECT_EQ(first.error, told(data, u"Nothing was left on this disk."_s));
            EXPECT_EQ(entriesOf(top), QStringList());
        }
    }

    const QString file = QDir(top).filePath(localsettings::FileName);
    const struct
    {
        const char *what;
        QStringList beside;
    } cases[] = {
        { "nothing beside it", {} },
        { "its log beside it", { u"-wal"_s } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(QFile::copy(QDir(paths::programFolder()).filePath(localsettings::FileName), file));
        QStringList before { localsettings::FileName };
        for (const QString &suffix : c.beside) {
            QFile beside(file + suffix);
            ASSERT_TRUE(beside.open(QIODevice::WriteOnly));
            beside.write("kept beside the settings file on a sound disk: " + suffix.toLatin1());
            before << localsettings::FileName + suffix;
        }
        const StartupOutcome again = startUp(paths::programFolder(), top, [] { return false; });
        Connections::instance().reset();
        EXPECT_EQ(again.result, StartupResult::Failed);
        EXPECT_EQ(
            again.error,
            told(top, u"The local settings file %1 stays there and opens on another disk."_s.arg(file)));
        before.sort();
        EXPECT_EQ(entriesOf(top), before);
        for (const QString &suffix : c.beside) {
            QFile beside(file + suffix);
            ASSERT_TRUE(beside.open(QIODevice::ReadOnly));
            EXPECT_EQ(beside.readAll(), "kept beside the settings file on a sound disk: " + suffix.toLatin1())
                << suffix.toStdString();
        }
        for (const QString &name : entriesOf(top))
            QFile::remove(QDir(top).filePath(name));
    }
}

} // namespace
