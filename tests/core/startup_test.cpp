#include "core/company/outputwriter.h"
#include "core/session/passwords.h"
#include "platform/db/signals.h"
#include "tests/core/systemtest.h"
#include "tests/support/childprocess.h"
#include "tests/support/messagescript.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <csignal>
#include <sys/resource.h>

using namespace vantrel;
using namespace Qt::StringLiterals;

namespace {

constexpr QFile::Permissions OwnerReadWrite = QFile::ReadOwner | QFile::WriteOwner;

// The permission bits that matter: who besides the owner may read or write.
QFile::Permissions visibleTo(const QString &file)
{
    return QFile::permissions(file)
        & (QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::WriteGroup
           | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther);
}

TEST(LocalSettingsCopy, FirstStartCopiesTheShippedFileForItsOwnerOnly)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    const QString file = prepareLocalSettingsFile(paths::programFolder(), data.path());
    EXPECT_EQ(file, QDir(data.path()).filePath(localsettings::FileName));
    EXPECT_EQ(visibleTo(file), OwnerReadWrite);
    EXPECT_FALSE(QFile::exists(file + u".partial"_s));
    {
        const auto local = db::Connection::openSqliteFile(file);
        const auto info = readDataBaseInfo(*local);
        ASSERT_TRUE(info.has_value());
        EXPECT_EQ(info->serverName, u"(local)"_s);
        // The installer's settings, with their defaults.
        EXPECT_EQ(localsettings::programSetting(*local, localsettings::AdminInitialPassword), QString());
        EXPECT_EQ(localsettings::programSetting(*local, localsettings::SupportWebAddress),
                  localsettings::defaultProgramSetting(localsettings::SupportWebAddress));
        // The file holds the tax authority's address, for the installer to see and change.
        EXPECT_EQ(local->scalar(u"SELECT SettingValue FROM ProgramSetting WHERE SettingName = ?"_s,
                                { localsettings::IrdServiceAddress }),
                  QVariant(u"https://cbapi.ird.gov.np"_s));

        // A later start keeps what the file holds now, and takes the rights back to its owner.
        writeDataBaseInfo(*local, { u"db.example:5433"_s, u"ram"_s, u"pw"_s });
    }
    QFile::setPermissions(file, OwnerReadWrite | QFile::ReadGroup | QFile::ReadOther);
    prepareLocalSettingsFile(paths::programFolder(), data.path());
    EXPECT_EQ(visibleTo(file), OwnerReadWrite);
    const auto local = db::Connection::openSqliteFile(file);
    EXPECT_EQ(readDataBaseInfo(*local)->serverName, u"db.example:5433"_s);
}

TEST(LocalSettingsCopy, ANewerShippedFileBringsItsCalendarAndTemplatesAndKeepsTheDesksRows)
{
    QTemporaryDir program;
    QTemporaryDir data;
    ASSERT_TRUE(program.isValid() && data.isValid());
    const QString shipped = QDir(program.path()).filePath(localsettings::FileName);
    ASSERT_TRUE(QFile::copy(QDir(paths::programFolder()).filePath(localsettings::FileName), shipped));
    const QString copy = prepareLocalSettingsFile(program.path(), data.path());
    const QDate day(2027, 4, 14);
    const QString deskSite = u"www.desk.example"_s;
    QString ledger;
    {
        // The desk's own rows; a copy made by an older release lacks the newer settings.
        const auto local = db::Connection::openSqliteFile(copy);
        writeDataBaseInfo(*local, { u"db.example:5433"_s, u"ram"_s, u"pw"_s });
        local->execute(u"UPDATE ProgramSetting SET SettingValue = ? WHERE SettingName = ?"_s,
                       { deskSite, localsettings::SupportWebAddress });
        local->execute(u"DELETE FROM ProgramSetting WHERE SettingName = ?"_s, { localsettings::StatementTimeout });
        ledger = local->scalar(u"SELECT MIN(GLCode) FROM GeneralLedger"_s).toString();
    }
    const auto release = [&](const QString &miti, const QString &ledgerName, int daysLater) {
        const auto file = db::Connection::openSqliteFile(shipped);
        file->execute(u"UPDATE tblDateMiti SET M_Miti = ? WHERE M_date = ?"_s, { miti, day });
        file->execute(u"UPDATE GeneralLedger SET GLDesc = ? WHERE GLCode = ?"_s, { ledgerName, ledger });
        file->execute(u"UPDATE SettingsFileStamp SET MadeAt = ?"_s,
                      { localsettings::localSettingsMadeAt(*file).addDays(daysLater) });
        file->executeDdl(u"PRAGMA journal_mode = DELETE"_s);
    };
    const auto miti = [&] {
        const auto local = db::Connection::openSqliteFile(copy);
        return local->scalar(u"SELECT M_Miti FROM tblDateMiti WHERE M_date = ?"_s, { day }).toString();
    };

    // A later release corrects a day of the calendar and a template.
    release(u"99/99/2083"_s, u"Cash Box Corrected"_s, 1);
    prepareLocalSettingsFile(program.path(), data.path());
    {
        const auto local = db::Connection::openSqliteFile(copy);
        EXPECT_EQ(local->scalar(u"SELECT M_Miti FROM tblDateMiti WHERE M_date = ?"_s, { day }).toString(),
                  u"99/99/2083"_s);
        EXPECT_EQ(local->scalar(u"SELECT GLDesc FROM GeneralLedger WHERE GLCode = ?"_s, { ledger }).toString(),
                  u"Cash Box Corrected"_s);
        EXPECT_GT(local->scalar(u"SELECT count(*) FROM tblDateMiti"_s).toInt(), 36000);
        EXPECT_EQ(readDataBaseInfo(*local)->serverName, u"db.example:5433"_s);
        EXPECT_EQ(localsettings::programSetting(*local, localsettings::SupportWebAddress), deskSite);
        EXPECT_EQ(local->scalar(u"SELECT count(*) FROM ProgramSetting WHERE SettingName = ?"_s,
                                { localsettings::StatementTimeout })
                      .toInt(),
                  1);
    }
    EXPECT_EQ(visibleTo(copy), OwnerReadWrite);

    // A shipped file no newer than the copy changes nothing.
    release(u"98/98/2083"_s, u"Cash Box Later"_s, 0);
    prepareLocalSettingsFile(program.path(), data.path());
    EXPECT_EQ(miti(), u"99/99/2083"_s);

    // A refresh that fails half-way leaves the copy as it was.
    release(u"97/97/2083"_s, u"Cash Box Latest"_s, 2);
    {
        const auto file = db::Connection::openSqliteFile(shipped);
        file->executeDdl(u"DROP TABLE IncomeStatementLayoutTotal"_s);
        file->executeDdl(u"PRAGMA journal_mode = DELETE"_s);
    }
    EXPECT_ANY_THROW(localsettings::refreshLocalSettingsFile(copy, shipped));
    prepareLocalSettingsFile(program.path(), data.path());
    EXPECT_EQ(miti(), u"99/99/2083"_s);
}

// The shipped file sits in a program folder the user cannot write to, and may have been
// left in write-ahead mode by whoever installed it: the program reads it as it is, and no
// journal or shared-memory file appears beside it.
TEST(LocalSettingsCopy, TheShippedFileIsOnlyReadFromAReadOnlyFolder)
{
    const QStringList suffixes { u"-shm"_s, u"-wal"_s, u"-journal"_s };
    // Folder names that a file name in SQLite's address form must escape.
    for (const QString &folderName : { u"Program Files"_s, u"a%20b#c?d=1"_s }) {
        SCOPED_TRACE(folderName.toStdString());
        QTemporaryDir root;
        QTemporaryDir data;
        ASSERT_TRUE(root.isValid() && data.isValid());
        const QString program = QDir(root.path()).filePath(folderName);
        ASSERT_TRUE(QDir().mkpath(program));
        const QString shipped = QDir(program).filePath(localsettings::FileName);
        ASSERT_TRUE(QFile::copy(QDir(paths::programFolder()).filePath(localsettings::FileName), shipped));
        const QString copy = prepareLocalSettingsFile(program, data.path());
        {
            // A newer release, in write-ahead mode, its log folded in.
            const auto file = db::Connection::openSqliteFile(shipped);
            file->execute(u"UPDATE SettingsFileStamp SET MadeAt = ?"_s,
                          { localsettings::localSettingsMadeAt(*file).addDays(1) });
            file->execute(u"UPDATE ProgramSetting SET SettingValue = ? WHERE SettingName = ?"_s,
                          { u"www.release.example"_s, localsettings::SupportWebAddress });
            file->executeDdl(u"PRAGMA wal_checkpoint(TRUNCATE)"_s);
        }
        for (const QString &suffix : suffixes)
            QFile::remove(shipped + suffix);
        {
            const auto local = db::Connection::openSqliteFile(copy);
            local->execute(u"DELETE FROM ProgramSetting WHERE SettingName = ?"_s, { localsettings::UpdateAddress });
        }
        QFile before(shipped);
        ASSERT_TRUE(before.open(QIODevice::ReadOnly));
        const QByteArray bytes = before.readAll();
        before.close();
        ASSERT_TRUE(QFile::setPermissions(shipped, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        ASSERT_TRUE(QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup
                                                       | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));

        prepareLocalSettingsFile(program, data.path());
        {
            // The copy was refreshed from the shipped file: its stamp and the setting it lacked,
            // while the desk's own value stays.
            const auto local = db::Connection::openSqliteFile(copy);
            const auto file = db::Connection::openSqliteFileImmutable(shipped);
            EXPECT_EQ(localsettings::localSettingsMadeAt(*local), localsettings::localSettingsMadeAt(*file));
            EXPECT_EQ(local->scalar(u"SELECT SettingValue FROM ProgramSetting WHERE SettingName = ?"_s,
                                    { localsettings::SupportWebAddress })
                          .toString(),
                      localsettings::defaultProgramSetting(localsettings::SupportWebAddress));
            EXPECT_EQ(localsettings::programSetting(*local, localsettings::UpdateAddress),
                      localsettings::programSetting(*file, localsettings::UpdateAddress));
            EXPECT_EQ(local->scalar(u"SELECT count(*) FROM ProgramSetting WHERE SettingName = ?"_s,
                                    { localsettings::UpdateAddress })
                          .toInt(),
                      1);
        }

        QFile after(shipped);
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        EXPECT_TRUE(after.readAll() == bytes);
        for (const QString &suffix : suffixes)
            EXPECT_FALSE(QFile::exists(shipped + suffix)) << suffix.toStdString();
        EXPECT_EQ(QDir(program).entryList(QDir::Files | QDir::Hidden), QStringList { localsettings::FileName });
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

TEST(LocalSettingsCopy, MissingShippedFileIsReported)
{
    QTemporaryDir program;
    QTemporaryDir data;
    try {
        prepareLocalSettingsFile(program.path(), data.path());
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error &e) {
        EXPECT_TRUE(QString::fromStdString(e.what()).contains(localsettings::FileName)) << e.what();
    }
    EXPECT_TRUE(QDir(data.path()).isEmpty());
}

TEST(LocalSettingsCopy, DataBaseInfoRowIsReadAndRewrittenAsOneRow)
{
    QTemporaryDir data;
    const auto file
        = db::Connection::openSqliteFile(prepareLocalSettingsFile(paths::programFolder(), data.path()));
    db::Connection &local = *file;
    const struct
    {
        const char *sql;
        std::optional<db::ServerInfo> expected;
    } cases[] = {
        { "INSERT INTO DataBaseInfo VALUES ('db.example', 'ram', NULL)",
          db::ServerInfo { u"db.example"_s, u"ram"_s, {} } },
        { "INSERT INTO DataBaseInfo VALUES ('(local)', NULL, NULL)",
          db::ServerInfo { u"(local)"_s, {}, {} } },
        // Without a server name the row cannot be used: the dialog asks.
        { "INSERT INTO DataBaseInfo VALUES (NULL, 'ram', 'pw')", std::nullopt },
        { "INSERT INTO DataBaseInfo VALUES ('  ', '', '')", std::nullopt },
        { nullptr, std::nullopt },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql ? c.sql : "no row");
        local.execute(u"DELETE FROM DataBaseInfo"_s);
        if (c.sql)
            local.execute(QString::fromLatin1(c.sql));
        const auto info = readDataBaseInfo(local);
        ASSERT_EQ(info.has_value(), c.expected.has_value());
        if (info) {
            // Null reads as the empty text.
            EXPECT_EQ(info->serverName, c.expected->serverName);
            EXPECT_EQ(info->userName, c.expected->userName);
            EXPECT_EQ(info->password, QString());
        }
    }

    // Two rows become one; values with apostrophes are stored as typed.
    local.execute(u"INSERT INTO DataBaseInfo VALUES ('a', 'b', 'c'), ('d', 'e', 'f')"_s);
    writeDataBaseInfo(local, { u"srv'1"_s, u"o'neil"_s, u"p'w"_s });
    const db::Rows rows = local.select(u"SELECT ServerName, UserName, Pws FROM DataBaseInfo"_s);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].text(0), u"srv'1"_s);
    EXPECT_EQ(rows[0].text(1), u"o'neil"_s);
    EXPECT_EQ(rows[0].text(2), u"p'w"_s);

    // A refused insert leaves the old row: the delete is undone with it.
    local.executeDdl(
        u"CREATE TRIGGER refuse BEFORE INSERT ON DataBaseInfo BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    EXPECT_THROW(writeDataBaseInfo(local, { u"x"_s, {}, {} }), db::Error);
    EXPECT_EQ(local.scalar(u"SELECT ServerName FROM DataBaseInfo"_s).toString(), u"srv'1"_s);
}

class StartupTest : public test::SystemTest
{
};

TEST_P(StartupTest, SystemDatabaseIsCreatedWithItsTablesAndAdmin)
{
    db::Connection &local = openLocal();
    local.execute(u"UPDATE ProgramSetting SET SettingValue = ? WHERE SettingName = ?"_s,
                  { u"first-Pass"_s, localsettings::AdminInitialPassword });
    EXPECT_FALSE(server().exists(SystemDatabase));

    int asked = 0;
    EXPECT_EQ(startUp(paths::programFolder(), dataFolder(), [&] { return ++asked, false; }).result,
              StartupResult::Ready);
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(server().exists(SystemDatabase));
    EXPECT_EQ(session().DbServerName, testServer().serverName);
    EXPECT_EQ(session().EditionCode, u"ZENK"_s);
    EXPECT_EQ(session().ShortKeyText, u"  Short Keys : F1, Ctrl + N  "_s);
    db::Connection &system = systemConnection();
    EXPECT_EQ(system.databaseName(), SystemDatabase);
    EXPECT_EQ(masterConnection().scalar(u"SELECT 1"_s).toInt(), 1);
    for (const char *table : { "CompanyMaster", "DocPrinting", "UserMaster", "UserGroupMnu",
                               "UserGroupModuleRights", "CompanyRights" })
        EXPECT_TRUE(system.tableExists(QLatin1String(table))) << table;
    const db::Rows admin = system.select(u"SELECT UserType, Pws FROM UserMaster WHERE UserName = 'Admin'"_s);
    ASSERT_EQ(admin.size(), 1);
    EXPECT_EQ(admin[0].text(0), u"Administrator"_s);
    EXPECT_TRUE(passwordMatches(admin[0].value(1), u"first-Pass"_s));

    // The next start finds the database and keeps its rows.
    system.execute(
        u"INSERT INTO UserGroupMnu (UserGrp, MnuName, MnuCaption, MnuIndex) VALUES ('G', 'MnuArea', 'Area', NULL)"_s);
    Connections::instance().reset();
    EXPECT_EQ(startUp(paths::programFolder(), dataFolder(), [&] { return ++asked, false; }).result,
              StartupResult::Ready);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(systemConnection().scalar(u"SELECT count(*) FROM UserGroupMnu"_s).toInt(), 1);
    EXPECT_EQ(systemConnection().scalar(u"SELECT count(*) FROM UserMaster"_s).toInt(), 1);
}

TEST_P(StartupTest, TheEmptyInitialPasswordIsHashedAfterTheStart)
{
    openLocal();
    const auto adminPassword = [] {
        return systemConnection().scalar(u"SELECT Pws FROM UserMaster WHERE UserName = 'Admin'"_s);
    };
    ASSERT_EQ(startUp(paths::programFolder(), dataFolder(), [] { return false; }).result, StartupResult::Ready);
    // Until its hash is stored, Admin's field stands for the empty password and no other.
    EXPECT_TRUE(passwordMatches(adminPassword(), QString()));
    EXPECT_FALSE(passwordMatches(adminPassword(), u"x"_s));

    Connections::instance().storePendingAdminHash();
    EXPECT_TRUE(adminPassword().toString().startsWith(u"$argon2id$"_s)) << adminPassword().toString().toStdString();
    EXPECT_TRUE(passwordMatches(adminPassword(), QString()));
    EXPECT_FALSE(passwordMatches(adminPassword(), u"x"_s));

    // A start that ended before the hash was stored left the field empty: the next start
    // stores it, at the latest when its connections close.
    systemConnection().execute(u"UPDATE UserMaster SET Pws = ? WHERE UserName = 'Admin'"_s, { QStringLiteral("") });
    Connections::instance().reset();
    ASSERT_EQ(startUp(paths::programFolder(), dataFolder(), [] { return false; }).result, StartupResult::Ready);
    Connections::instance().reset();
    ASSERT_EQ(startUp(paths::programFolder(), dataFolder(), [] { return false; }).result, StartupResult::Ready);
    EXPECT_TRUE(adminPassword().toString().startsWith(u"$argon2id$"_s));

    // A password the administrator gives while the hash is being made is kept.
    systemConnection().execute(u"UPDATE UserMaster SET Pws = NULL WHERE UserName = 'Admin'"_s);
    Connections::instance().reset();
    ASSERT_EQ(startUp(paths::programFolder(), dataFolder(), [] { return false; }).result, StartupResult::Ready);
    const QString given = hashPassword(u"given"_s);
    systemConnection().execute(u"UPDATE UserMaster SET Pws = ? WHERE UserName = 'Admin'"_s, { given });
    Connections::instance().storePendingAdminHash();
    EXPECT_EQ(adminPassword().toString(), given);
}

TEST_P(StartupTest, RefusedServerAsksAgainUntilItWorksOrIsCancelled)
{
    db::Connection &local = openLocal();
    // Nothing listens on port 1 of the loopback.
    const db::ServerInfo refused { u"127.0.0.1:1/none"_s, u"nobody"_s, QString() };
    writeDataBaseInfo(local, refused);

    int asked = 0;
    EXPECT_EQ(startUp(paths::programFolder(), dataFolder(), [&] { return ++asked, false; }).result,
              StartupResult::Cancelled);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(Connections::instance().hasSystem());

    // The dialog's second answer names a server that works.
    asked = 0;
    const auto fixAtSecondAsk = [&] {
        ++asked;
        setSessionServerInfo(asked == 1 ? refused : testServer());
        return true;
    };
    EXPECT_EQ(startUp(paths::programFolder(), dataFolder(), fixAtSecondAsk).result, StartupResult::Ready);
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(systemConnection().tableExists(u"UserMaster"_s));
}

TEST_P(StartupTest, EmptyDataBaseInfoAsksBeforeAnyServerIsContacted)
{
    openLocal().execute(u"DELETE FROM DataBaseInfo"_s);
    Connections::instance().reset();
    int asked = 0;
    EXPECT_EQ(startUp(paths::programFolder(), dataFolder(),
                      [&] {
                          ++asked;
                          EXPECT_FALSE(Connections::instance().hasServer());
                          return false;
                      }).result,
              StartupResult::Cancelled);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(server().exists(SystemDatabase));
    EXPECT_FALSE(QFile::exists(QDir(dataFolder()).filePath(u"ZENK.db"_s)));
}

TEST_P(StartupTest, SystemTablesThatCannotBeMadeEndTheStart)
{
    openLocal();
    // A user table of another layout: the built-in Admin cannot be written into it.
    server().create(SystemDatabase);
    server().open(SystemDatabase)->executeDdl(u"CREATE TABLE UserMaster (UserName VARCHAR(25))"_s);
    // The start shows nothing itself: the error goes to the caller, which shows it.
    test::MessageScript messages;
    const StartupOutcome start = startUp(paths::programFolder(), dataFolder(), [] { return false; });
    EXPECT_EQ(start.result, StartupResult::Failed);
    EXPECT_FALSE(start.error.isEmpty());
}

// The system database records the layouts it was brought to; one of a later release ends an
// earlier release's start before anything is written to it, where the upgrade of the
// system tables and the built-in Admin would be.
TEST_P(StartupTest, ASystemDatabaseOfANewerLayoutEndsTheStartAndStaysAsItWas)
{
    openLocal();
    // As release 1.4 left it: its tables, without the record of layouts.
    server().create(SystemDatabase);
    {
        auto earlier = server().open(SystemDatabase);
        createSystemTables(*earlier);
        earlier->executeDdl(u"DROP TABLE "_s + SystemVersionTable);
    }
    const auto layouts = [] {
        QStringList versions;
        for (const auto &row : systemConnection().select(
                 u"SELECT Databaseversion FROM "_s + SystemVersionTable + u" ORDER BY Databaseversion"_s))
            versions << row.text(0);
        return versions;
    };
    ASSERT_EQ(startUp(paths::programFolder(), dataFolder(), [] { return false; }).result,
              StartupResult::Ready);
    EXPECT_EQ(layouts(), QStringList { SchemaVersion });

    db::Connection &system = systemConnection();
    system.execute(u"INSERT INTO "_s + SystemVersionTable + u" (Databaseversion) VALUES ('1.6')"_s);
    system.executeDdl(u"CREATE TABLE LaterSetting (Name VARCHAR(25))"_s);
    system.execute(u"INSERT INTO LaterSetting (Name) VALUES ('later')"_s);
    // Any upgrade would make the table and the built-in Admin again.
    system.executeDdl(u"DROP TABLE CompanyRights"_s);
    system.execute(u"DELETE FROM UserMaster"_s);
    Connections::instance().reset();

    test::MessageScript messages;
    const StartupOutcome start = startUp(paths::programFolder(), dataFolder(), [] { return false; });
    EXPECT_EQ(start.result, StartupResult::Failed);
    EXPECT_EQ(start.error, newerLayoutText(u"1.6"_s));
    auto after = server().open(SystemDatabase);
    EXPECT_FALSE(after->tableExists(u"CompanyRights"_s));
    EXPECT_EQ(after->scalar(u"SELECT count(*) FROM UserMaster"_s).toInt(), 0);
    EXPECT_EQ(after->scalar(u"SELECT Name FROM LaterSetting"_s).toString(), u"later"_s);
    EXPECT_EQ(
        after
            ->scalar(u"SELECT count(*) FROM "_s + SystemVersionTable + u" WHERE Databaseversion IN (?, ?)"_s,
                     { SchemaVersion, u"1.6"_s })
            .toInt(),
        2);
}

VANTREL_ON_BOTH_ENGINES(StartupTest);

TEST(StartupFailure, SystemDatabaseThatCannotBeCreatedEndsTheStart)
{
    QTemporaryDir data;
    QTemporaryDir server;
    // The database's file would go through a link to a folder that does not exist.
    ASSERT_TRUE(QFile::link(server.path() + u"/missing/ZENK.db"_s, server.path() + u"/ZENK.db"_s));
    session() = Session {};
    setSessionServerInfo({ server.path(), {}, {} });
    test::MessageScript messages;
    const ConnectOutcome connected = ConnectServer(data.path(), [] { return false; });
    EXPECT_EQ(connected.result, ConnectResult::NoSystemDatabase);
    EXPECT_EQ(connected.error, u"System Database not found, Please contact support team."_s);
    EXPECT_FALSE(Connections::instance().hasSystem());
    Connections::instance().reset();
}

// The local settings file placed on a thread before the start-up: the start takes it whole,
// hears its failure, and places the file itself for folders the early start was not given.
TEST(StartupEarlyCopy, TheStartTakesWhatTheEarlyCopyMadeOrFailed)
{
    QTemporaryDir data;
    QTemporaryDir other;
    QTemporaryDir emptyProgram;
    ASSERT_TRUE(data.isValid() && other.isValid() && emptyProgram.isValid());
    const QString copy = QDir(data.path()).filePath(localsettings::FileName);
    test::MessageScript messages;

    // What a start broken off during the copy left beside it goes first.
    for (const char *suffix : { ".partial", ".partial-journal" }) {
        QFile leftover(copy + QLatin1String(suffix));
        ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
        leftover.write("half of a journal of an earlier copy");
    }
    beginLocalSettingsFile(emptyProgram.path(), data.path());
    StartupOutcome start = startUp(emptyProgram.path(), data.path(), [] { return false; });
    EXPECT_EQ(start.result, StartupResult::Failed);
    EXPECT_TRUE(start.error.contains(localsettings::FileName)) << start.error.toStdString();
    EXPECT_FALSE(QFile::exists(copy));
    Connections::instance().reset();

    beginLocalSettingsFile(paths::programFolder(), data.path());
    start = startUp(paths::programFolder(), data.path(), [] { return false; });
    EXPECT_EQ(start.result, StartupResult::Ready) << start.error.toStdString();
    EXPECT_EQ(visibleTo(copy), OwnerReadWrite);
    for (const char *suffix : { ".partial", ".partial-journal", ".partial-wal", ".partial-shm" })
        EXPECT_FALSE(QFile::exists(copy + QLatin1String(suffix))) << suffix;
    EXPECT_EQ(readDataBaseInfo(localConnection())->serverName, u"(local)"_s);
    EXPECT_EQ(localConnection().scalar(u"PRAGMA journal_mode"_s).toString(), u"wal"_s);
    Connections::instance().reset();

    // Begun for another data folder: that one is placed too, and the start places its own.
    const QString otherCopy = QDir(other.path()).filePath(localsettings::FileName);
    ASSERT_TRUE(QFile::remove(copy));
    beginLocalSettingsFile(paths::programFolder(), other.path());
    start = startUp(paths::programFolder(), data.path(), [] { return false; });
    EXPECT_EQ(start.result, StartupResult::Ready) << start.error.toStdString();
    EXPECT_TRUE(QFile::exists(copy));
    EXPECT_TRUE(QFile::exists(otherCopy));
    Connections::instance().reset();
}

// The program's start-up of its signals, then a limit on the size of a file of 1 MiB: the first
// start in DATA (its local settings file is larger) and an output of 2 MiB over the file OUTPUT
// are each told in words, and the process goes on to say them. The signal a write past the limit
// raises ends a process by default, whatever the test program that starts this one did with it.
const test::ChildRegistration underASizeLimit("under-a-size-limit", [] {
    std::signal(SIGXFSZ, SIG_DFL);
    db::setUpSignals();
    rlimit limit {};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 1 << 20;
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
        return 3;
    const QString data = qEnvironmentVariable("DATA");
    const StartupOutcome start = startUp(paths::programFolder(), data, [] { return false; });
    std::printf("start: %s\n", qPrintable(start.error));
    Connections::instance().reset();
    if (start.result != StartupResult::Failed)
        return 4;
    OutputWriter out(qEnvironmentVariable("OUTPUT"), u"the export"_s);
    if (!out.refusal().isEmpty())
        return 5;
    out.device().write(QByteArray(2 << 20, 'x'));
    std::printf("output: %s\n", qPrintable(out.commit()));
    return 0;
});

TEST(StartupFailure, AWritePastALimitOnAFilesSizeIsToldAndTheProgramGoesOn)
{
    QTemporaryDir data;
    QTemporaryDir outputs;
    ASSERT_TRUE(data.isValid() && outputs.isValid());
    ASSERT_GT(QFileInfo(QDir(paths::programFolder()).filePath(localsettings::FileName)).size(), 1 << 20)
        << "the shipped local settings file is larger than the limit";
    const QString output = QFileInfo(outputs.path()).canonicalFilePath() + u"/tb.Xls"_s;
    {
        QFile earlier(output);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("EARLIER");
    }
    const test::ChildEnd end = test::runChild(u"under-a-size-limit"_s, { { u"DATA"_s, data.path() }, { u"OUTPUT"_s, output } });
    ASSERT_FALSE(end.killed) << "ended by the signal of a write past the limit\n" << end.output.toStdString();
    ASSERT_EQ(end.exitCode, 0) << end.output.toStdString();
    EXPECT_TRUE(end.output.contains(u"start: The local settings file cannot be copied into the data folder %1. The "
                                    u"disk has no room for it (it is full, or a quota or a limit on a file's size is "
                                    u"reached)."_s.arg(data.path())))
        << end.output.toStdString();
    EXPECT_TRUE(end.output.contains(
        u"output: The disk is full: %1 could not be written. A file of that name is kept as it was."_s.arg(output)))
        << end.output.toStdString();
    QFile kept(output);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "EARLIER");
    EXPECT_EQ(QDir(outputs.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList { u"tb.Xls"_s });
    EXPECT_EQ(QDir(data.path()).entryList({ u"*.partial*"_s }, QDir::AllEntries | QDir::Hidden), QStringList())
        << "nothing of the copy left";
}

TEST(StartupFailure, UnreadableLocalSettingsFileIsReported)
{
    QTemporaryDir data;
    QFile garbage(QDir(data.path()).filePath(localsettings::FileName));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("this is not a database file, whatever its name says");
    garbage.close();
    test::MessageScript messages;
    const StartupOutcome start = startUp(paths::programFolder(), data.path(), [] { return false; });
    EXPECT_EQ(start.result, StartupResult::Failed);
    EXPECT_TRUE(start.error.startsWith(u"The local settings file cannot be opened."_s)) << start.error.toStdString();
    Connections::instance().reset();
}

} // namespace

// The first start in a data folder makes its system database on a thread of its own while the
// main window is made; what that thread could not do, the start does as ever, failure included.
TEST(StartupInTwoSteps, TheFirstStartsSystemDatabaseIsMadeMeanwhileOrByTheStart)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    test::MessageScript messages;
    session() = Session {};
    const auto neverAsked = [] {
        ADD_FAILURE() << "the connection dialog was asked for";
        return false;
    };

    ASSERT_EQ(beginStartUp(paths::programFolder(), data.path(), neverAsked).result, StartupResult::Ready);
    EXPECT_FALSE(Connections::instance().hasSystem());
    ASSERT_EQ(finishStartUp().result, StartupResult::Ready);
    db::Connection &system = systemConnection();
    EXPECT_TRUE(system.tableExists(u"CompanyRights"_s));
    EXPECT_EQ(system.scalar(u"SELECT count(*) FROM UserMaster WHERE UserName = 'Admin'"_s).toInt(), 1);
    EXPECT_EQ(visibleTo(QDir(data.path()).filePath(u"ZENK.db"_s)), OwnerReadWrite);
    EXPECT_EQ(QDir(data.path()).entryList({ u"*.partial*"_s }, QDir::Files | QDir::Dirs), QStringList());
    Connections::instance().reset();

    // A folder where the thread would write its file: neither it nor the start can make the
    // database, and the start says so.
    QTemporaryDir blocked;
    ASSERT_TRUE(blocked.isValid());
    ASSERT_TRUE(QDir(blocked.path()).mkdir(u"ZENK.db.%1.partial"_s.arg(QCoreApplication::applicationPid())));
    session() = Session {};
    ASSERT_EQ(beginStartUp(paths::programFolder(), blocked.path(), neverAsked).result, StartupResult::Ready);
    const StartupOutcome start = finishStartUp();
    EXPECT_EQ(start.result, StartupResult::Failed);
    EXPECT_EQ(start.error, u"System Database not found, Please contact support team."_s);
    EXPECT_FALSE(QFileInfo::exists(QDir(blocked.path()).filePath(u"ZENK.db"_s)));
    Connections::instance().reset();
}
