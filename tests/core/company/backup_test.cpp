// The daily backup and the backup file.
#include "core/calendar/dates.h"
#include "core/company/outputwriter.h"
#include "core/balances/keptbalances.h"
#include "core/schema/printviews.h"
#include "core/schema/tables.h"
#include "tests/core/company/companyfixture.h"
#include "tests/core/company/tablecontent.h"
#include "tests/support/craftedfiles.h"
#include "tests/support/messagescript.h"

#include <QtCore/QLocale>
#include <QtCore/QTemporaryDir>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace vantrel;
using namespace Qt::StringLiterals;

namespace {

class Backups : public test::CompanyFixture
{
protected:
    QDate today() { return QDate::currentDate(); }

    QStringList filesIn(const QString &folder) { return QDir(folder).entryList(QDir::Files, QDir::Name); }
    // The files a backup broken off left in `folder`: what it writes under a work name, with
    // the files beside it, hidden or not.
    static QStringList partialsIn(const QString &folder)
    {
        return QDir(folder).entryList({ QStringLiteral("*.partial*") }, QDir::Files | QDir::Hidden | QDir::System);
    }

    int backupRows()
    {
        return company().scalar(u"SELECT count(*) FROM Log WHERE LogType = 'Backup'"_s).toInt();
    }
};

TEST(BackupFileName, TheWholeInitialsAndTheDayInEnglish)
{
    const QLocale before;
    // The desk's language does not reach the name.
    QLocale::setDefault(QLocale(QLocale::Nepali, QLocale::Nepal));
    EXPECT_EQ(dailyBackupFileName(u"ABCD001"_s, QDate(2024, 1, 5)), u"ABCD05-Jan-24"_s);
    EXPECT_EQ(dailyBackupFileName(u"AB001"_s, QDate(2024, 1, 5)), u"AB05-Jan-24"_s);
    EXPECT_EQ(dailyBackupFileName(u"A001"_s, QDate(2031, 12, 31)), u"A31-Dec-31"_s);
    // Two companies whose databases begin alike each keep a backup of their own.
    EXPECT_NE(dailyBackupFileName(u"AB001"_s, QDate(2026, 12, 13)),
              dailyBackupFileName(u"AB0001"_s, QDate(2026, 12, 13)));
    EXPECT_EQ(FormatMediumDate(QDate(2024, 9, 30)), u"30-Sep-24"_s);
    QLocale::setDefault(before);
}

TEST_P(Backups, OneBackupADayNamedByCompanyAndDay)
{
    create(u"AB"_s, u"Annapurna Traders"_s, true);
    const QString folder = defaultBackupFolder();
    const QString name = u"AB"_s + FormatMediumDate(today());
    EXPECT_EQ(filesIn(folder), QStringList { name });
    EXPECT_EQ(lastDailyBackup().file, QDir(folder).filePath(name));
    EXPECT_EQ(backupRows(), 1);
    // The books are readable by their owner alone.
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
        | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    for (const QString &path : { QDir(folder).filePath(name), folder }) {
        EXPECT_EQ(QFileInfo(path).permissions() & others, QFile::Permissions()) << path.toStdString();
        EXPECT_TRUE(QFileInfo(path).permissions() & QFile::ReadOwner);
    }

    // Opened again the same day: no second backup, no second log row.
    ASSERT_NO_THROW(OpenCompany(u"AB001"_s));
    EXPECT_FALSE(lastDailyBackup().taken);
    EXPECT_EQ(filesIn(folder), QStringList { name });
    EXPECT_EQ(backupRows(), 1);
    const db::Rows day = company().select(u"SELECT BackupDate FROM LastBackupDate"_s);
    ASSERT_EQ(day.size(), 1);
    EXPECT_EQ(day[0].date(0), today());

    const BackupCheck check = VerifyBackupFile(QDir(folder).filePath(name));
    EXPECT_TRUE(check.sound) << check.problem.toStdString();
    EXPECT_EQ(check.initial, u"AB"_s);
    EXPECT_EQ(check.name, u"Annapurna Traders"_s);
    EXPECT_EQ(check.version, SchemaVersion);

    // Yesterday's backup does not count; the company's own folder is used, blanks are none.
    QTemporaryDir own;
    ASSERT_TRUE(own.isValid());
    const struct
    {
        QString backupPath;
        QString folder;
    } cases[] = { { own.path(), own.path() }, { u"   "_s, folder } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.backupPath.toStdString());
        company().execute(u"UPDATE CompanyMaster SET BackupPath = ?"_s, { c.backupPath });
        company().execute(u"UPDATE LastBackupDate SET BackupDate = ?"_s, { today().addDays(-1) });
        QFile::remove(QDir(folder).filePath(name));
        ASSERT_NO_THROW(OpenCompany(u"AB001"_s));
        EXPECT_EQ(lastDailyBackup().file, QDir(c.folder).filePath(name));
        EXPECT_TRUE(QFileInfo::exists(QDir(c.folder).filePath(name)));
        EXPECT_EQ(company().scalar(u"SELECT count(*) FROM LastBackupDate"_s).toInt(), 1);
    }
    // Nothing but the backups is left in the folders.
    EXPECT_EQ(filesIn(own.path()), QStringList { name });
    EXPECT_EQ(filesIn(folder), QStringList { name });
}

// The day's backup has a name known in advance: a file that another user put at it in a shared
// backup folder before the day's first opening (open to all) leaves the backup its owner's alone;
// the user's own file there (read by its group) passes on its mode.
TEST_P(Backups, TheDaysBackupOverAFileAnotherUserPutThereIsTheUsersAlone)
{
    create(u"AB"_s, u"Annapurna Traders"_s, true);
    QTemporaryDir shared;
    ASSERT_TRUE(shared.isValid());
    ASSERT_EQ(::chmod(QFile::encodeName(shared.path()).constData(), 0777), 0);
    company().execute(u"UPDATE CompanyMaster SET BackupPath = ?"_s, { shared.path() });
    const QString file = QDir(shared.path()).filePath(u"AB"_s + FormatMediumDate(today()));
    const struct
    {
        const char *what;
        unsigned before;
        bool anothers;
        unsigned after;
    } cases[] = {
        { "another user's file open to all", 0666, true, 0600 },
        { "the user's own file its group reads", 0640, false, 0640 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        {
            QFile planted(file);
            ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
            planted.write("PLANTED");
        }
        ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), c.before), 0);
        if (c.anothers) {
            ASSERT_EQ(::chown(QFile::encodeName(file).constData(), ::geteuid() + 1, uid_t(-1)), 0)
                << "the test gives the file to another user: run it as the superuser";
        }
        company().execute(u"UPDATE LastBackupDate SET BackupDate = ?"_s, { today().addDays(-1) });
        ASSERT_NO_THROW(OpenCompany(u"AB001"_s));
        ASSERT_TRUE(lastDailyBackup().taken) << lastDailyBackup().failure.toStdString();
        EXPECT_TRUE(VerifyBackupFile(file).sound);
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &info), 0);
        EXPECT_EQ(info.st_uid, ::geteuid());
        EXPECT_EQ(info.st_mode & 07777, c.after);
    }
}

// Companies AB and AB0 once both wrote "AB00<day>": one lost its day's backup.
TEST_P(Backups, TwoCompaniesBeginningAlikeKeepABackupEach)
{
    create(u"AB"_s, u"Annapurna Traders"_s);
    create(u"AB0"_s, u"Annapurna Outlet"_s);
    const QString folder = defaultBackupFolder();
    EXPECT_EQ(filesIn(folder),
              (QStringList { u"AB0"_s + FormatMediumDate(today()), u"AB"_s + FormatMediumDate(today()) }));
    EXPECT_EQ(VerifyBackupFile(QDir(folder).filePath(u"AB"_s + FormatMediumDate(today()))).initial, u"AB"_s);
    EXPECT_EQ(VerifyBackupFile(QDir(folder).filePath(u"AB0"_s + FormatMediumDate(today()))).initial,
              u"AB0"_s);
}

TEST_P(Backups, AFailedBackupIsReportedAndTheCompanyStillOpens)
{
    create(u"AB"_s, u"Annapurna Traders"_s);
    // A folder two levels below one that is missing cannot be made.
    const QString unreachable = home() + u"/missing/backups"_s;
    company().execute(u"UPDATE CompanyMaster SET BackupPath = ?"_s, { unreachable });
    company().execute(u"DELETE FROM LastBackupDate"_s);
    {
        // The opening shows nothing itself: the failure is given to its caller.
        test::MessageScript messages;
        ASSERT_NO_THROW(OpenCompany(u"AB001"_s));
    }
    EXPECT_TRUE(lastDailyBackup().failure.startsWith(u"Auto Back is not Succeed.\n"_s))
        << lastDailyBackup().failure.toStdString();
    EXPECT_FALSE(lastDailyBackup().taken);
    EXPECT_EQ(company().databaseName(), u"AB001"_s);
    EXPECT_EQ(company().scalar(u"SELECT count(*) FROM LastBackupDate"_s).toInt(), 0);
    EXPECT_FALSE(QFileInfo::exists(unreachable));

    // The log row is written before the backup itself and stands when the file cannot be.
    const QString blocked = home() + u"/blocked"_s;
    ASSERT_TRUE(QDir().mkpath(blocked));
    // Once begun, a folder stands at the name the backup is written under.
    setOutputProbe([](OutputStep step, const QString &, const QString &work) {
        if (step == OutputStep::Begun && QFile::remove(work))
            QDir().mkpath(work + u"/x"_s);
    });
    company().execute(u"UPDATE CompanyMaster SET BackupPath = ?"_s, { blocked });
    const int rows = backupRows();
    {
        test::MessageScript messages;
        ASSERT_NO_THROW(OpenCompany(u"AB001"_s));
    }
    setOutputProbe({});
    EXPECT_EQ(QDir(blocked).entryList({ u"*.partial"_s }, QDir::Dirs | QDir::Hidden).size(), 1) << "the folder was made";
    EXPECT_TRUE(lastDailyBackup().failure.startsWith(u"Auto Back is not Succeed.\n"_s));
    EXPECT_EQ(backupRows(), rows + 1);
    EXPECT_EQ(company().scalar(u"SELECT count(*) FROM LastBackupDate"_s).toInt(), 0);
    EXPECT_FALSE(QFileInfo::exists(blocked + u"/AB"_s + FormatMediumDate(today())));
}

// What backups broken off left (a daily backup's and a restore's safety copy's partial
// files and their journals) goes with the next daily backup; other companies' and other
// files stay.
TEST_P(Backups, PartialFilesOfBrokenBackupsGoWithTheNext)
{
    create(u"AB"_s, u"Annapurna Traders"_s);
    const QString folder = defaultBackupFolder();
    const QStringList ours { u"AB01-Aug-24.partial"_s,
                             u"AB01-Aug-24.partial-journal"_s,
                             u"AB01-Aug-24.partial-rows"_s,
                             u"AB01-Aug-24.partial-rows-journal"_s,
                             u"AB001-before-restore-20240801-101112.Bak.partial"_s,
                             u"AB001-before-restore-20240801-101112.Bak.partial-journal"_s,
                             u"AB001-before-restore-20240801-101112.Bak.partial-rows"_s };
    const QStringList others { u"AB001-before-restore-20240801-101112.Bak"_s,
                               u"AB001.partial"_s,
                               u"AB001-before-restore-notes.Bak.partial"_s,
                               u"AB001-before-restore-20240801-101112.Bak.partial.txt"_s,
                               u"AB001-before-restore-20240801-101112.Bak.partial-journal.keep"_s,
                               u"AB001-before-restore-20240801-101112.Bak.partialx"_s,
                               u"AB001-before-restore-20240801-101112.Bak.partial-journals"_s,
                               u"CD001-before-restore-20240801-101112.Bak.partial"_s,
                               u"AB001.partial-journal"_s,
                               u"ABC01-Aug-24.partial"_s,
                               u"AB01-Aug-24.partial-rowsx"_s,
                               u"AB01-Aug-24.partial-journal-rows"_s };
    for (const QString &name : ours + others) {
        QFile file(QDir(folder).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
    }
    company().execute(u"DELETE FROM LastBackupDate"_s);
    {
        test::MessageScript messages;
        ASSERT_NO_THROW(OpenCompany(u"AB001"_s));
    }
    ASSERT_TRUE(lastDailyBackup().taken) << lastDailyBackup().failure.toStdString();
    const QStringList left = filesIn(folder);
    for (const QString &name : ours)
        EXPECT_FALSE(left.contains(name)) << name.toStdString();
    for (const QString &name : others)
        EXPECT_TRUE(left.contains(name)) << name.toStdString();
}

TEST_P(Backups, TheBackupFileIsAnSqliteCompanyDatabaseWithEveryRow)
{
    create(u"AB"_s, u"Annapurna Traders"_s, true);
    db::Connection &own = company();
    // Rows of every kind of value: text, amounts, dates with time, pictures.
    own.execute(u"INSERT INTO ACTransaction (Source, VNo, Sno, VDate, VTime, GLCode, LocalDrAmt, LocalCrAmt, "
                u"Narration) VALUES ('JV', 'JV-0001', 1, ?, ?, 'CASH', 1234.5678, 0, 'Opening cash')"_s,
                { QDate(2024, 8, 1), QDateTime(QDate(2024, 8, 1), QTime(14, 5, 6)) });
    SaveCompanyLogo(own, QByteArray("\x89PNG\r\n\x1a\n\x00\x01\x02\\\t\xff", 14));
    // Values whose text the copy must carry unchanged: tabs, line ends and backslashes
    // (the copy's own separators and escapes), the copy's mark of Null as plain text,
    // Devanagari, the empty text beside Null, the smallest and negative figures, and a
    // time with milliseconds that the server writes without its trailing zero. The texts
    // go in before and after many rows, so that both the rows written many to a statement
    // and the last few, written one by one, carry them.
    const QStringList narrations { u"tab\there"_s, u"two\nlines\r\n"_s, u"back\\slash \\N"_s,
                                   u"\\N"_s, u"नेपाल ट्रेडर्स"_s, u"\\x41\\101"_s };
    for (const QString &narration : narrations)
        own.execute(u"INSERT INTO NarrationMaster (NarrDesc) VALUES (?)"_s, { narration });
    own.execute(u"INSERT INTO NarrationMaster (NarrDesc) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                u"SELECT i + 1 FROM n WHERE i < 4500) SELECT 'Narration ' || i FROM n"_s);
    for (const QString &narration : narrations)
        own.execute(u"INSERT INTO NarrationMaster (NarrDesc) VALUES (?)"_s, { QString(narration + u" again"_s) });
    own.execute(u"INSERT INTO ACTransaction (Source, VNo, Sno, VDate, VTime, GLCode, LocalDrAmt, LocalCrAmt, "
                u"Narration) VALUES ('JV', 'JV-0002', 1, ?, ?, 'CASH', 0.00000001, -98765.4321, '')"_s,
                { QDate(2024, 8, 2), QDateTime(QDate(2024, 8, 2), QTime(9, 5, 6, 120)) });
    own.execute(u"INSERT INTO ACTransaction (Source, VNo, Sno, VDate, GLCode, LocalDrAmt, LocalCrAmt) "
                u"VALUES ('JV', 'JV-0002', 2, ?, 'CASH', 99999999.12345678, 0)"_s,
                { QDate(2024, 8, 2) });
    rebuildKeptBalances(own);
    ASSERT_GT(count(own, u"LedgerBalance"_s), 0);
    const QString file = home() + u"/copy"_s;
    writeBackupFile(own, file);
    EXPECT_EQ(partialsIn(home()), QStringList());

    // A copy from PostgreSQL leaves out the kept balances (a restore makes them from the
    // postings); SQLite's copy of its file holds them.
    const bool fromServer = own.engine() == db::Engine::PostgreSQL;
    const auto copied = [&](const tables::Table &table) { return !(fromServer && isKeptBalanceTable(table.name)); };
    auto backup = db::Connection::openSqliteFileReadOnly(file);
    for (const tables::Table &table : tables::companyTables())
        EXPECT_EQ(count(*backup, table.name), copied(table) ? count(own, table.name) : 0) << table.name.toStdString();
    EXPECT_GT(count(*backup, u"GeneralLedger"_s), 10);
    EXPECT_EQ(count(*backup, u"NarrationMaster"_s), 4512);
    const db::Rows posted = backup->select(
        u"SELECT VDate, VTime, LocalDrAmt, Narration FROM ACTransaction WHERE VNo = 'jv-0001'"_s);
    ASSERT_EQ(posted.size(), 1);
    EXPECT_EQ(posted[0].date(0), QDate(2024, 8, 1));
    EXPECT_EQ(posted[0].dateTime(1), QDateTime(QDate(2024, 8, 1), QTime(14, 5, 6)));
    EXPECT_DOUBLE_EQ(posted[0].number(2), 1234.5678);
    EXPECT_EQ(posted[0].text(3), u"Opening cash"_s);
    EXPECT_EQ(backup->scalar(u"SELECT Logo FROM CompanyMaster"_s).toByteArray(),
              QByteArray("\x89PNG\r\n\x1a\n\x00\x01\x02\\\t\xff", 14));
    // Every value of every table reads back as it was.
    for (const tables::Table &table : tables::companyTables()) {
        if (copied(table)) {
            EXPECT_EQ(test::contentOf(*backup, table), test::contentOf(own, table)) << table.name.toStdString();
        }
    }
    EXPECT_EQ(backup->scalar(u"SELECT count(*) FROM NarrationMaster WHERE NarrDesc = ?"_s, { u"\\N"_s }).toInt(), 1);
    // An SQLite company database: its layout and print views; the layout's indexes in
    // SQLite's copy of its file, left to the restore in a copy from PostgreSQL.
    EXPECT_TRUE(isCompanyDatabaseCurrent(*backup));
    EXPECT_TRUE(backup->viewExists(tables::documentPrintViews().first().name));
    EXPECT_EQ(backup->indexExists(u"IX_ACTransaction_Ledger"_s), !fromServer);
    EXPECT_EQ(backup->scalar(u"PRAGMA journal_mode"_s).toString(), u"delete"_s);
    backup.reset();
    EXPECT_TRUE(VerifyBackupFile(file).sound);

    // A later backup replaces the file only when complete.
    own.execute(u"DELETE FROM ACTransaction"_s);
    writeBackupFile(own, file);
    EXPECT_EQ(count(*db::Connection::openSqliteFileReadOnly(file), u"ACTransaction"_s), 0);
}

// On the server the largest tables are copied on a second session into a file of their
// own: its failure fails the backup as the first session's would, and the day's earlier
// file stays.
TEST_P(Backups, TheSecondSessionsFailureFailsTheBackupAndKeepsTheEarlierFile)
{
    if (engine() != db::Engine::PostgreSQL)
        GTEST_SKIP() << "SQLite's own copy of its file is written by one session";
    create(u"AB"_s, u"Annapurna Traders"_s, true);
    db::Connection &own = company();
    const QString file = home() + u"/copy"_s;
    writeBackupFile(own, file);
    const auto contentOf = [](const QString &path) {
        QFile in(path);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    };
    const QByteArray earlier = contentOf(file);
    ASSERT_FALSE(earlier.isEmpty());
    // The second session fails before it reads a row (its file cannot be written, say).
    bool failed = false;
    setBackupProbe([&failed](BackupStep step, db::Connection &) {
        if (step != BackupStep::AsideReading)
            return;
        failed = true;
        throw db::Error(db::ErrorKind::Other, u"The second session's file cannot be written."_s);
    });
    own.execute(u"INSERT INTO NarrationMaster (NarrDesc) VALUES ('after the first backup')"_s);
    EXPECT_THROW(writeBackupFile(own, file), db::Error);
    setBackupProbe({});
    ASSERT_TRUE(failed) << "the second session failed";
    EXPECT_EQ(partialsIn(home()), QStringList());
    EXPECT_EQ(contentOf(file), earlier);
    // The company's session goes on working.
    EXPECT_EQ(own.scalar(u"SELECT count(*) FROM NarrationMaster WHERE NarrDesc = 'after the first backup'"_s)
                  .toInt(),
              1);

    // The second session ended by the server while it reads: the backup failed, and the user
    // is told so and that the earlier file stays, not that a save may have been lost.
    const db::Location where = location();
    setBackupProbe([&where](BackupStep step, db::Connection &session) {
        if (step != BackupStep::AsideReading)
            return;
        const qint64 pid = session.scalar(u"SELECT pg_backend_pid()"_s).toLongLong();
        // From a session of its own: the probe runs on the second session's thread.
        db::Server::connect(where)->master().select(u"SELECT pg_terminate_backend(?)"_s, { pid });
    });
    try {
        writeBackupFile(own, file);
        ADD_FAILURE() << "the backup went through";
    } catch (const db::Error &error) {
        EXPECT_EQ(error.serverText(),
                  u"The connection to the database server was lost while the backup was being written: the backup "
                  u"was not written. The earlier file %1 is kept as it was."_s.arg(file));
    }
    setBackupProbe({});
    EXPECT_EQ(contentOf(file), earlier);
    EXPECT_EQ(partialsIn(home()), QStringList());
    EXPECT_NO_THROW(writeBackupFile(own, file));
}

// A disk without room for the backup (here, a limit on the size of a file the process may
// write, which the system refuses as a full disk): the user hears it of the folder, not of a
// server, the earlier file is kept and nothing half written stays.
TEST_P(Backups, ABackupWithoutRoomSaysSoOfTheFolderAndKeepsTheEarlierFile)
{
    create(u"AB"_s, u"Annapurna Traders"_s, true);
    const QString file = home() + u"/full.Bak"_s;
    writeBackupFile(company(), file);
    const auto contentOf = [](const QString &path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray earlier = contentOf(file);
    ASSERT_GT(earlier.size(), 65536);
    struct FileSizeLimit
    {
        rlimit before {};
        void (*signal)(int) = nullptr;
        explicit FileSizeLimit(rlim_t bytes)
        {
            ::getrlimit(RLIMIT_FSIZE, &before);
            // Past the limit a write fails with EFBIG, as a full disk's with ENOSPC, instead
            // of the signal ending the process.
            signal = std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit = before;
            limit.rlim_cur = bytes;
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        ~FileSizeLimit()
        {
            ::setrlimit(RLIMIT_FSIZE, &before);
            std::signal(SIGXFSZ, signal);
        }
    };
    for (const bool withEarlier : { true, false }) {
        SCOPED_TRACE(withEarlier);
        if (!withEarlier)
            QFile::remove(file);
        try {
            const FileSizeLimit limit(rlim_t(earlier.size() / 2));
            writeBackupFile(company(), file);
            ADD_FAILURE() << "the backup went through";
        } catch (const db::Error &error) {
            EXPECT_EQ(error.kind(), db::ErrorKind::NoRoom) << error.statement().toStdString();
            QString said = u"The folder %1 has no room for the backup (the disk is full, or the folder takes no more): "
                           u"the backup was not written."_s.arg(home());
            if (withEarlier)
                said += u" The earlier file %1 is kept as it was."_s.arg(file);
            EXPECT_EQ(error.serverText(), said);
        }
        EXPECT_EQ(contentOf(file), withEarlier ? earlier : QByteArray());
        EXPECT_EQ(partialsIn(home()), QStringList());
    }
    EXPECT_NO_THROW(writeBackupFile(company(), file));
    EXPECT_TRUE(VerifyBackupFile(file).sound);
}

TEST_P(Backups, OnlyAnIntactCompanyBackupOfAKnownVersionPasses)
{
    create(u"AB"_s, u"Annapurna Traders"_s);
    const QString good = home() + u"/good"_s;
    writeBackupFile(company(), good);
    ASSERT_TRUE(VerifyBackupFile(good).sound);

    const auto variant = [&](const QString &name, const std::function<void(db::Connection &)> &change) {
        const QString path = home() + u'/' + name;
        QFile::copy(good, path);
        auto file = db::Connection::openSqliteFile(path);
        change(*file);
        file->executeDdl(u"PRAGMA journal_mode = DELETE"_s);
        return path;
    };
    const QString noVersion = variant(u"old"_s, [](db::Connection &f) {
        f.execute(u"UPDATE CompanyMaster SET Databaseversion = '1.3'"_s);
    });
    // A later release's backup, with a table this release does not know: sound, but not this
    // release's to take, and told so rather than called damaged.
    const QString newer = variant(u"newer"_s, [](db::Connection &f) {
        f.execute(u"UPDATE CompanyMaster SET Databaseversion = '1.6'"_s);
        f.executeDdl(u"CREATE TABLE LaterLedger (Code VARCHAR(15))"_s);
    });
    const QString noCompany
        = variant(u"other"_s, [](db::Connection &f) { f.executeDdl(u"DROP TABLE LastBackupDate"_s); });
    // A backup taken before upgrade steps were recorded is still a sound backup.
    const QString beforeSteps
        = variant(u"steps"_s, [](db::Connection &f) { f.executeDdl(u"DROP TABLE UpgradeStep"_s); });
    EXPECT_TRUE(VerifyBackupFile(beforeSteps).sound);
    const QString text = home() + u"/text"_s;
    QFile plain(text);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write(QByteArray(8192, 'x'));
    plain.close();
    const QString cut = home() + u"/cut"_s;
    QFile::copy(good, cut);
    QFile::resize(cut, QFileInfo(good).size() / 2);
    // Neither is opened: a named pipe would wait for a writer.
    const QString folder = home() + u"/folder.Bak"_s;
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString pipe = home() + u"/pipe.Bak"_s;
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);

    const struct
    {
        QString file;
        const char *problem;
    } cases[] = {
        { noVersion, "unknown version" },
        { newer, "These books were made by a newer release of the program (layout 1.6)" },
        { noCompany, "holds no company database" },
        { text, "" },
        { cut, "" },
        { home() + u"/absent"_s, "does not exist" },
        { folder, "is a folder, not a backup file." },
        { pipe, "is a named pipe, not a backup file." },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const QByteArray before = QFileInfo(c.file).isFile() ? [&] {
            QFile f(c.file);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }()
                                                           : QByteArray();
        const BackupCheck check = VerifyBackupFile(c.file);
        EXPECT_FALSE(check.sound);
        EXPECT_FALSE(check.problem.isEmpty());
        EXPECT_TRUE(check.problem.contains(QLatin1String(c.problem))) << check.problem.toStdString();
        // The lighter check of a file just written fails it alike.
        const BackupCheck written = CheckBackupFileOf(c.file, u"AB"_s);
        EXPECT_FALSE(written.sound);
        EXPECT_TRUE(written.problem.contains(QLatin1String(c.problem))) << written.problem.toStdString();
        if (!before.isEmpty()) {
            QFile after(c.file);
            after.open(QIODevice::ReadOnly);
            EXPECT_EQ(after.readAll(), before) << "checking leaves the file as it was";
        }
    }
    EXPECT_EQ(VerifyBackupFile(newer).problem, newerLayoutText(u"1.6"_s));
}

// Files that SQLite's own check passes but whose layout or rows are not the program's: each
// would leave the restored books unreadable (a collation SQLite does not know) or holding
// what no form can show (numbers longer than their column).
TEST_P(Backups, AFileWhoseLayoutOrRowsAreNotTheProgramsIsDamaged)
{
    create(u"AB"_s, u"Annapurna Traders"_s, true);
    const QString good = home() + u"/good.Bak"_s;
    writeBackupFile(company(), good);
    ASSERT_TRUE(VerifyBackupFile(good).sound);
    const auto crafted = [&](const QString &name, const std::function<void(const QString &)> &craft) {
        const QString path = home() + u'/' + name;
        EXPECT_TRUE(QFile::copy(good, path));
        craft(path);
        return path;
    };
    // The product index as it was before the upgrade steps changed it.
    const auto olderIndex = [](const QString &path) {
        auto f = db::Connection::openSqliteFile(path);
        f->executeDdl(u"DROP INDEX IF EXISTS IX_StockTransaction_Product"_s);
        f->executeDdl(u"CREATE INDEX \"IX_StockTransaction_Product\" ON \"StockTransaction\" (\"PCode\", \"VDate\")"_s);
        f->executeDdl(u"PRAGMA journal_mode = DELETE"_s);
    };
    const struct
    {
        QString file;
        bool sound;
    } cases[] = {
        { crafted(u"collation"_s, [](const QString &p) { test::damageCollation(p, u"JournalMaster"_s); }), false },
        { crafted(u"long-numbers"_s, [](const QString &p) { test::writeRowsPastChecks(p); }), false },
        { crafted(u"wider"_s,
                  [](const QString &p) { test::rewriteLayout(p, u"JournalMaster"_s, u"<= 15)"_s, u"<= 99)"_s); }),
          false },
        { crafted(u"no-key"_s,
                  [](const QString &p) {
                      test::rewriteLayout(p, u"Area"_s, u"CONSTRAINT \"pk_Area\" PRIMARY KEY (\"AreaCode\"),"_s,
                                          QString());
                  }),
          false },
        { crafted(u"foreign-table"_s,
                  [](const QString &p) {
                      auto f = db::Connection::openSqliteFile(p);
                      f->executeDdl(u"CREATE TABLE Extra (Note TEXT COLLATE NOCASE)"_s);
                      f->executeDdl(u"PRAGMA journal_mode = DELETE"_s);
                  }),
          false },
        // An index of an older layout is made again by the upgrade of a backup that lacks the
        // step, and is no layout of this release in one that records it.
        { crafted(u"older-index"_s, olderIndex), false },
        { crafted(u"older-backup"_s,
                  [&](const QString &p) {
                      olderIndex(p);
                      auto f = db::Connection::openSqliteFile(p);
                      f->executeDdl(u"DROP TABLE UpgradeStep"_s);
                      f->executeDdl(u"PRAGMA journal_mode = DELETE"_s);
                  }),
          true },
    };
    const auto content = [](const QString &path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    std::vector<std::remove_cvref_t<decltype(cases[0])>> all(std::begin(cases), std::end(cases));
    for (const test::CraftedFile &c : test::craftedCompanyFiles())
        all.push_back({ crafted(QString::fromUtf8(c.what).replace(u' ', u'-'), c.craft), c.sound });
    for (const auto &c : all) {
        SCOPED_TRACE(c.file.toStdString());
        const QByteArray before = content(c.file);
        ASSERT_NE(before, content(good));
        const BackupCheck check = VerifyBackupFile(c.file);
        EXPECT_EQ(check.sound, c.sound) << check.problem.toStdString();
        if (!c.sound) {
            EXPECT_EQ(check.problem, db::damagedFileText(c.file));
        }
        EXPECT_TRUE(content(c.file) == before) << "checking leaves the file as it was";
    }
}

// A file just written by SQLite's copy passes only as a copy of the company it was taken of.
TEST_P(Backups, AFileJustWrittenMustHoldTheCompanyItWasTakenOf)
{
    create(u"AB"_s, u"Annapurna Traders"_s);
    const QString file = home() + u"/written"_s;
    writeBackupFile(company(), file);
    const struct
    {
        QString initial;
        bool sound;
    } cases[] = {
        { u"AB"_s, true },
        { u"AB0"_s, false },
        { u"ab"_s, false },
        { QString(), false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.initial.toStdString());
        const BackupCheck check = CheckBackupFileOf(file, c.initial);
        EXPECT_EQ(check.sound, c.sound) << check.problem.toStdString();
        EXPECT_EQ(check.problem.contains(u"another company"_s), !c.sound);
    }
}

TEST_P(Backups, ACopyOfABrokenDatabaseNeverReplacesAGoodBackup)
{
    create(u"AB"_s, u"Annapurna Traders"_s, true);
    const QString file = home() + u"/day"_s;
    writeBackupFile(company(), file);
    const auto content = [&] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray good = content();
    ASSERT_FALSE(good.isEmpty());
    // The company row is gone: the copy fails its checks and the good file stays.
    company().execute(u"DELETE FROM CompanyMaster"_s);
    EXPECT_THROW(writeBackupFile(company(), file), db::Error);
    EXPECT_TRUE(content() == good);
    EXPECT_EQ(partialsIn(home()), QStringList());
}

TEST_P(Backups, AFileJustCopiedMustHoldTheRowsTheCopyWrote)
{
    create(u"AB"_s, u"Annapurna Traders"_s, true);
    const QString file = home() + u"/copy"_s;
    writeBackupFile(company(), file);
    CopiedRows copied;
    for (const tables::Table &table : tables::companyTables())
        copied.insert(table.name, count(company(), table.name));
    const BackupCheck check = CheckCopiedBackupFile(file, copied);
    EXPECT_TRUE(check.sound) << check.problem.toStdString();
    EXPECT_EQ(check.initial, u"AB"_s);
    EXPECT_EQ(check.version, SchemaVersion);

    const auto changed = [&](const QString &table, qint64 rows) {
        CopiedRows other = copied;
        if (rows < 0)
            other.remove(table);
        else
            other[table] = rows;
        return other;
    };
    const QString cut = home() + u"/cut"_s;
    QFile::copy(file, cut);
    QFile::resize(cut, QFileInfo(file).size() / 2);
    // A row more or fewer in the file than the copy wrote, in a table of many rows or of
    // one, a table the copy never reached, and a file whose pages are cut short.
    const struct
    {
        QString file;
        CopiedRows copied;
        const char *problem;
    } cases[] = {
        { file, changed(u"GeneralLedger"_s, copied.value(u"GeneralLedger"_s) + 1), "GeneralLedger" },
        { file, changed(u"GeneralLedger"_s, copied.value(u"GeneralLedger"_s) - 1), "GeneralLedger" },
        { file, changed(u"CompanyMaster"_s, 0), "CompanyMaster" },
        { file, changed(u"UpgradeStep"_s, -1), "UpgradeStep" },
        { cut, copied, "" },
    };
    const auto content = [](const QString &path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.problem);
        const QByteArray before = content(c.file);
        const BackupCheck failed = CheckCopiedBackupFile(c.file, c.copied);
        EXPECT_FALSE(failed.sound);
        EXPECT_TRUE(failed.problem.contains(QLatin1String(c.problem))) << failed.problem.toStdString();
        EXPECT_FALSE(failed.problem.isEmpty());
        EXPECT_TRUE(content(c.file) == before) << "checking leaves the file as it was";
    }
}

TEST_P(Backups, ABackupBrokenOffLeavesNothingTheNextOneKeeps)
{
    create(u"AB"_s, u"Annapurna Traders"_s);
    const QString folder = defaultBackupFolder();
    // What backups of earlier days left when the program was killed during them.
    const QStringList stale = { u"AB01-Jan-24.partial"_s, u"AB02-Jan-24.partial"_s };
    for (const QString &name : stale) {
        QFile f(QDir(folder).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("half a backup");
    }
    // Another company's files are not this backup's business, nor those of a company
    // whose initials begin with this one's.
    for (const char *name : { "CD01-Jan-24.partial", "AB001-Jan-24.partial" }) {
        QFile other(QDir(folder).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    }
    company().execute(u"DELETE FROM LastBackupDate"_s);
    QFile::remove(lastDailyBackup().file);
    ASSERT_NO_THROW(OpenCompany(u"AB001"_s));
    ASSERT_TRUE(lastDailyBackup().taken);
    EXPECT_EQ(filesIn(folder),
              (QStringList { u"AB001-Jan-24.partial"_s, QFileInfo(lastDailyBackup().file).fileName(),
                             u"CD01-Jan-24.partial"_s }));
}

VANTREL_ON_BOTH_ENGINES(Backups);

} // namespace
