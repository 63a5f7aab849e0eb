// A start whose data folder is on a disk that cannot keep books: a FAT disk through FUSE, where
// SQLite cannot keep the shared memory of its log beside a database file.
#include "tests/core/systemtest.h"
#include "tests/support/fixedmodes.h"

#include <QtCore/QFile>
#include <iostream>

using namespace vantrel;
using namespace Qt::StringLiterals;

namespace {

QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// The first start there says that this disk cannot keep books, never that the settings file is
// damaged, and leaves nothing: neither the settings file it copied nor SQLite's log and shared
// memory beside it. A settings file put there (copied from a sound disk) stays, nothing beside it.
TEST(StartupOnADisk, ADiskThatCannotKeepBooksIsToldAndLeftAsItWas)
{
    const test::FatThroughFuse fat;
    if (fat.folder().isEmpty()) {
        std::cout << "[ NOTE     ] no FAT disk through FUSE was mounted: " << fat.whyNot().toStdString()
                  << std::endl;
        return;
    }
    const QString data = fat.folder();
    const QString file = QDir(data).filePath(localsettings::FileName);
    const auto told = [&data](const QString &after) {
        return u"The data folder %1 is on a disk that cannot keep books: SQLite cannot keep the shared memory of "
               u"its log there (a FAT disk through FUSE cannot). Start the program with its data folder on "
               u"another disk. %2"_s.arg(data, after);
    };
    for (const bool early : { false, true }) {
        SCOPED_TRACE(early ? "the copy begun before the start, as the program begins it"
                           : "the copy by the start");
        if (early)
            beginLocalSettingsFile(paths::programFolder(), data);
        const StartupOutcome first = startUp(paths::programFolder(), data, [] { return false; });
        Connections::instance().reset();
        EXPECT_EQ(first.result, StartupResult::Failed);
        EXPECT_EQ(first.error, told(u"Nothing was left on this disk."_s));
        EXPECT_EQ(entriesOf(data), QStringList());
    }

    ASSERT_TRUE(QFile::copy(QDir(paths::programFolder()).filePath(localsettings::FileName), file));
    const StartupOutcome again = startUp(paths::programFolder(), data, [] { return false; });
    Connections::instance().reset();
    EXPECT_EQ(again.result, StartupResult::Failed);
    EXPECT_EQ(again.error, told(u"The local settings file %1 stays there and opens on another disk."_s.arg(file)));
    EXPECT_EQ(entriesOf(data), QStringList { localsettings::FileName });
}

} // namespace
