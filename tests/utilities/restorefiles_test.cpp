// What a restore takes of a backup file and what it says when it cannot finish, on both
// engines: a log beside the file, the file rewritten after it was read, the check's copy
// changed, a file named as an unfinished backup or reached through a link, texts that books
// written before held, a session cut while the rows are copied, a disk without room.
#include "admin/utilities/backuprestore.h"
#include "platform/db/error.h"
#include "platform/db/server.h"
#include "tests/support/childprocess.h"
#include "tests/support/dialogscript.h"
#include "tests/support/guiwait.h"
#include "tests/utilities/utilitiestest.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QFileSystemModel>
#include <QtTest/QTest>
#include <QtWidgets/QFileDialog>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sqlite3.h>
#include <sys/resource.h>

using namespace vantrel;
using namespace Qt::StringLiterals;
using utilities::RestoreStep;

namespace {

const QString BooksAsTheyWere = u" The company's books are as they were."_s;
const QString CopyKept = BooksAsTheyWere + u" Their copy taken before the restore is kept in "_s;

// A limit on the size of a file the process may write: past it a write fails as on a full
// disk (EFBIG) instead of the signal ending the process.
struct FileSizeLimit
{
    rlimit before {};
    void (*signal)(int) = nullptr;
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &before);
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

// Where the session copying the postings into a file is ended, once, as the first of them is
// written into the file: the server of `endingAt`, while `endingArmed`.
db::Location endingAt;
std::atomic_bool endingArmed = false;

void endCopyingSession(void *, int operation, const char *, const char *table, sqlite3_int64)
{
    if (operation != SQLITE_INSERT || qstricmp(table, "ACTransaction") != 0 || !endingArmed.exchange(false))
        return;
    // This test's own session of its own database, waited for until it has ended.
    db::Server::connect(endingAt)->master().select(
        u"SELECT pg_terminate_backend(pid, 60000) FROM pg_stat_activity WHERE datname = current_database() "
        u"AND application_name = ? AND query LIKE 'COPY \"actransaction\"%'"_s,
        { db::sessionApplicationName(u"AB001"_s) });
}

// Every SQLite connection opened while it is registered tells endCopyingSession of each row
// it writes.
int watchRowsWritten(sqlite3 *file, char **, const sqlite3_api_routines *)
{
    sqlite3_update_hook(file, endCopyingSession, nullptr);
    return SQLITE_OK;
}

class RestoreFiles : public test::UtilitiesTest
{
protected:
    QTemporaryDir folder;

    void TearDown() override
    {
        utilities::setRestoreProbe({});
        setBackupProbe({});
        test::UtilitiesTest::TearDown();
    }

    QString backup()
    {
        const QString file = folder.filePath(u"ab.Bak"_s);
        utilities::backupCompanyTo(company(), file);
        return file;
    }

    // A backup of the other company, XY.
    QString theirBackup()
    {
        const QString file = folder.filePath(u"xy.Bak"_s);
        writeBackupFile(*server().open(u"XY001"_s), file);
        return file;
    }

    // The backup `file` copied to `name` with a log beside it, as SQLite leaves a file and its
    // log while they are open: `inFile` written into the file itself, then `inLog` into the
    // log alone.
    QString withLog(const QString &file, const QString &name, const QStringList &inFile,
                    const QStringList &inLog)
    {
        const QString work = folder.filePath(name + u".work"_s);
        const QString pair = folder.filePath(name);
        EXPECT_TRUE(QFile::copy(file, work));
        {
            auto open = db::Connection::openSqliteFile(work);
            for (const QString &statement : inFile)
                open->executeDdl(statement);
            open->select(u"PRAGMA wal_checkpoint(TRUNCATE)"_s);
            for (const QString &statement : inLog)
                open->executeDdl(statement);
            EXPECT_TRUE(QFile::copy(work, pair));
            EXPECT_TRUE(QFile::copy(work + u"-wal"_s, pair + u"-wal"_s));
        }
        EXPECT_GT(QFileInfo(pair + u"-wal"_s).size(), 0);
        return pair;
    }

    static utilities::RestoreDone restore(const QString &file, const BackupCheck &check)
    {
        return utilities::restoreCompany(file, check, { u"AB"_s, u"Annapurna Traders"_s });
    }

    // The restore of `file` broken off: its error. `check` is the check the user answered,
    // by default the file's own as it is now.
    db::Error failedRestore(const QString &file, const std::optional<BackupCheck> &check = {})
    {
        std::optional<db::Error> failure;
        try {
            restore(file, check ? *check : VerifyBackupFile(file));
            ADD_FAILURE() << "restored";
        } catch (const db::Error &error) {
            failure = error;
        }
        utilities::setRestoreProbe({});
        setBackupProbe({});
        return failure.value_or(db::Error(db::ErrorKind::Other, QString()));
    }

    // The copy of the books a failure's words name after `said`: it exists and is a sound
    // backup of them.
    static void expectCopyNamed(const QString &text, const QString &said)
    {
        ASSERT_TRUE(text.startsWith(said)) << text.toStdString();
        const QString copy = text.mid(said.size()).chopped(1);
        const BackupCheck check = VerifyBackupFile(copy);
        EXPECT_TRUE(check.sound) << copy.toStdString() << ": " << check.problem.toStdString();
    }

    int postings() { return company().scalar(u"SELECT count(*) FROM ACTransaction"_s).toInt(); }

    // A restore that lost its session while the backup's rows went to the server: told in the
    // program's words, its copy of the books named, the books as they were, nothing staged left.
    void expectLostWhileStaging(const db::Error &error, const std::map<QString, QStringList> &before)
    {
        EXPECT_EQ(error.kind(), db::ErrorKind::Connection);
        expectCopyNamed(error.serverText(), db::defaultErrorText(db::ErrorKind::Connection) + CopyKept);
        EXPECT_EQ(books(company()), before);
        EXPECT_FALSE(server().exists(u"AB001_RESTORE"_s));
    }

    // A restore that lost the session copying the books before it: told in the program's words,
    // no copy made (the copies in the folder `copies` are `copiesBefore`) and none named.
    void expectLostWhileCopyingBooks(const db::Error &error, const std::map<QString, QStringList> &before,
                                     const QString &copies, const QStringList &copiesBefore)
    {
        EXPECT_EQ(error.kind(), db::ErrorKind::Connection);
        EXPECT_EQ(error.serverText(),
                  u"The connection to the database server was lost while the backup was being "
                  u"written: the backup was not written."_s
                      + BooksAsTheyWere);
        EXPECT_EQ(QDir(copies).entryList({ u"AB001-before-restore-*"_s }, QDir::Files), copiesBefore);
        EXPECT_EQ(books(company()), before);
    }

    static QByteArray bytesOf(const QString &file)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

    // `file` made to hold `bytes`, written in place: the same file on disk, whatever reads it.
    static void rewrite(const QString &file, const QByteArray &bytes)
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate)) << file.toStdString();
        ASSERT_EQ(out.write(bytes), bytes.size());
    }

    // What the next SQLite connection opened rewrites, once: this file with these bytes.
    static inline std::optional<std::pair<QString, QByteArray>> rewriting;

    static int rewriteOnOpen(sqlite3 *, char **, const sqlite3_api_routines *)
    {
        if (rewriting) {
            const auto [file, bytes] = *rewriting;
            rewriting.reset();
            rewrite(file, bytes);
        }
        return SQLITE_OK;
    }
};

// A log beside a backup file is no part of it: a trigger the file holds is refused whatever its
// log drops, and what the log alone adds (a trigger, postings taken away) is never restored.
TEST_P(RestoreFiles, ALogBesideABackupNeverChangesWhatIsRestored)
{
    const QString file = backup();
    const auto before = books(company());
    const QString wipe
        = u"CREATE TRIGGER wipe AFTER INSERT ON JournalMaster BEGIN DELETE FROM ACTransaction; END"_s;

    const QString dropped = withLog(file, u"dropped.Bak"_s, { wipe }, { u"DROP TRIGGER wipe"_s });
    BackupCheck told = VerifyBackupFile(dropped);
    EXPECT_FALSE(told.sound);
    EXPECT_EQ(told.problem, db::damagedFileText(dropped));
    // Restored all the same, told that it is sound: the restore's own check of what it
    // writes refuses it in the same words, naming the copy of the books written first.
    told.sound = true;
    expectCopyNamed(failedRestore(dropped, told).serverText(), db::damagedFileText(dropped) + CopyKept);
    openCompany(u"AB"_s);
    EXPECT_EQ(books(company()), before);

    const QString added = withLog(file, u"added.Bak"_s, {}, { wipe, u"DELETE FROM ACTransaction"_s });
    const BackupCheck check = VerifyBackupFile(added);
    ASSERT_TRUE(check.sound) << check.problem.toStdString();
    company().execute(u"DELETE FROM SalesInvoiceTerm"_s);
    ASSERT_NO_THROW(restore(added, check));
    openCompany(u"AB"_s);
    expectSameBooks(books(company()), before);
    // A journal saved in the restored books leaves every posting.
    const int posted = postings();
    ASSERT_GT(posted, 0);
    company().execute(u"INSERT INTO JournalMaster (VNo, VDate, VMiti, VTime) VALUES ('JV9', ?, 'M', ?)"_s,
                      { QDate(2024, 8, 9), QDateTime(QDate(2024, 8, 9), QTime(9, 0)) });
    EXPECT_EQ(postings(), posted);
    // The log beside the file is as it was.
    EXPECT_GT(QFileInfo(added + u"-wal"_s).size(), 0);
}

// The chosen file is read once, into the check's private copy, which is what is restored: a
// file rewritten in place while its check reads it (to a hostile file, to another company's
// backup) and back again, and rewritten again after the question, restores the bytes the
// check found sound, or nothing. The hostile file is the company's backup with a trigger that
// would take every posting away at the next journal.
TEST_P(RestoreFiles, AFileRewrittenAfterItWasReadRestoresTheBytesCheckedOrNothing)
{
    const QString file = backup();
    const QByteArray good = bytesOf(file);
    const auto backedUp = books(company());
    const QString hostileFile = folder.filePath(u"hostile.Bak"_s);
    ASSERT_TRUE(QFile::copy(file, hostileFile));
    db::Connection::openSqliteFile(hostileFile)->executeDdl(
        u"CREATE TRIGGER wipe AFTER INSERT ON JournalMaster BEGIN DELETE FROM ACTransaction; END"_s);
    const QByteArray hostile = bytesOf(hostileFile);
    const QByteArray theirs = bytesOf(theirBackup());
    company().execute(u"DELETE FROM SalesInvoiceTerm"_s);
    const auto before = books(company());

    const struct
    {
        const char *what;
        QByteArray atFirst;
        QByteArray whileChecked;
        bool sound;
    } cases[] = {
        { "a hostile file, sound while it is checked", hostile, good, false },
        { "a sound file, hostile while it is checked", good, hostile, true },
        { "a sound file, another company's while it is checked", good, theirs, true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        rewrite(file, c.atFirst);
        rewriting = { file, c.whileChecked };
        ASSERT_EQ(sqlite3_auto_extension(reinterpret_cast<void (*)()>(rewriteOnOpen)), SQLITE_OK);
        BackupCheck check = VerifyBackupFile(file);
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(rewriteOnOpen));
        EXPECT_FALSE(rewriting.has_value()) << "the file was not rewritten while it was checked";
        rewrite(file, c.atFirst);
        EXPECT_EQ(check.sound, c.sound) << check.problem.toStdString();
        // After the question, the file is rewritten again.
        rewrite(file, c.whileChecked);
        if (!c.sound) {
            // Restored all the same, told that it is sound: the restore finds what it writes
            // damaged and restores nothing.
            check.sound = true;
            expectCopyNamed(failedRestore(file, check).serverText(), db::damagedFileText(file) + CopyKept);
            openCompany(u"AB"_s);
            EXPECT_EQ(books(company()), before);
            continue;
        }
        ASSERT_NO_THROW(restore(file, check));
        openCompany(u"AB"_s);
        expectSameBooks(books(company()), backedUp);
        const int posted = postings();
        ASSERT_GT(posted, 0);
        company().execute(u"INSERT INTO JournalMaster (VNo, VDate, VMiti, VTime) VALUES ('JV9', ?, 'M', ?)"_s,
                          { QDate(2024, 8, 9), QDateTime(QDate(2024, 8, 9), QTime(9, 0)) });
        EXPECT_EQ(postings(), posted);
        EXPECT_TRUE(bytesOf(file) == c.whileChecked) << "the chosen file is left as it is";
        company().execute(u"DELETE FROM JournalMaster WHERE VNo = 'JV9'"_s);
        company().execute(u"DELETE FROM SalesInvoiceTerm"_s);
    }
}

// What is restored is the backup the user agreed to: the check's own copy changed after the
// question (another sound backup put in its place, or a damaged file, or none left) restores
// nothing; the failure says so in full sentences, the books as they were and their copy named.
TEST_P(RestoreFiles, ACheckedCopyChangedAfterTheQuestionIsRefused)
{
    const QString file = backup();
    const QString theirs = theirBackup();
    company().execute(u"DELETE FROM SalesInvoiceTerm"_s);
    const auto before = books(company());

    const struct
    {
        const char *what;
        QByteArray put;
        bool removed;
        QString said;
    } cases[] = {
        { "another company's backup", bytesOf(theirs), false,
          u"The backup file %1 changed after it was checked: nothing was restored."_s.arg(file) },
        { "a damaged file", QByteArray(4096, 'x'), false, db::damagedFileText(file) },
        { "no file", {}, true, {} },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const BackupCheck check = VerifyBackupFile(file);
        ASSERT_TRUE(check.sound && check.copy) << check.problem.toStdString();
        const QString copy = check.copy->file();
        if (c.removed)
            ASSERT_TRUE(QFile::remove(copy));
        else
            rewrite(copy, c.put);
        const db::Error error = failedRestore(file, check);
        openCompany(u"AB"_s);
        // The system's words end with their full stop before the program's.
        const QString said = c.removed
            ? u"The file %1 cannot be read: %2."_s.arg(copy, QString::fromLocal8Bit(std::strerror(ENOENT)))
            : c.said;
        expectCopyNamed(error.serverText(), said + CopyKept);
        expectSameBooks(books(company()), before);
    }
}

// A backup chosen in the company's backup folder under a name of the shape an unfinished
// backup leaves there (a daily backup's, a copy of the books a restore takes) is the user's
// file: the restore removes only what its own earlier runs left, so the file is restored from
// and stays as it was. A restore stopped once the copy of the books is written (a window
// of the company that will not close) names that copy.
TEST_P(RestoreFiles, AChosenFileNamedAsAnUnfinishedBackupIsRestoredAndStays)
{
    const QString copies = utilities::safetyCopyFolder(company());
    ASSERT_TRUE(QDir().mkpath(copies));
    const QString good = backup();
    const QByteArray bytes = bytesOf(good);
    const auto backedUp = books(company());
    for (const QString &name : { u"AB01-Jan-26.partial"_s, u"AB001-before-restore-20260101-000000.Bak.partial"_s }) {
        SCOPED_TRACE(name.toStdString());
        const QString file = QDir(copies).filePath(name);
        ASSERT_TRUE(QFile::copy(good, file));
        company().execute(u"DELETE FROM SalesInvoiceTerm"_s);
        const auto changed = books(company());

        Connections::instance().setCompanyChangeGuard([] { return false; });
        const db::Error error = failedRestore(file);
        Connections::instance().setCompanyChangeGuard({});
        expectCopyNamed(error.serverText(), u"A window of the open company could not be closed."_s + CopyKept);
        EXPECT_TRUE(bytesOf(file) == bytes);
        ASSERT_TRUE(Connections::instance().hasCompany());
        EXPECT_EQ(books(company()), changed);

        ASSERT_NO_THROW(restore(file, VerifyBackupFile(file)));
        openCompany(u"AB"_s);
        expectSameBooks(books(company()), backedUp);
        EXPECT_TRUE(bytesOf(file) == bytes);
        QFile::remove(file);
    }
}

// A file named as one of a restore's working files (the partial file of a copy of the books)
// reached through a link the user chose, or a link so named that the user chose, is the
// user's file: it is restored from, and the link and the file behind it stay as they were.
TEST_P(RestoreFiles, AFileChosenThroughALinkIsRestoredAndStays)
{
    const QString copies = utilities::safetyCopyFolder(company());
    ASSERT_TRUE(QDir().mkpath(copies));
    const QString good = backup();
    const QByteArray bytes = bytesOf(good);
    const auto backedUp = books(company());
    const QString partialName = u"AB001-before-restore-20260102-000000.Bak.partial"_s;

    const struct
    {
        const char *what;
        QString link;
        QString behind;
    } cases[] = {
        { "a link to a file named as a working file", folder.filePath(u"link.Bak"_s),
          QDir(copies).filePath(partialName) },
        { "a link named as a working file", QDir(copies).filePath(partialName), folder.filePath(u"behind.Bak"_s) },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(QFile::copy(good, c.behind));
        ASSERT_TRUE(QFile::link(c.behind, c.link));
        company().execute(u"DELETE FROM SalesInvoiceTerm"_s);
        ASSERT_NO_THROW(restore(c.link, VerifyBackupFile(c.link)));
        openCompany(u"AB"_s);
        expectSameBooks(books(company()), backedUp);
        EXPECT_TRUE(QFileInfo(c.link).isSymLink());
        EXPECT_EQ(QFileInfo(c.link).symLinkTarget(), QFileInfo(c.behind).absoluteFilePath());
        EXPECT_TRUE(bytesOf(c.behind) == bytes);
        QFile::remove(c.link);
        QFile::remove(c.behind);
    }
}

// Books written before every bound text was made sound (SQLite kept what came): two ledgers and
// two godowns differing by a NUL alone, a remark of the column's full length ending in half of
// a surrogate pair. Their backup keeps every row, apart and within its column, the rows naming
// a godown naming the same one; the restore gives the same figures. On PostgreSQL the books
// are an SQLite file made from the server's, as a desk moving its books to the server has.
TEST_P(RestoreFiles, BooksHoldingTextsTheSaveNowCleansBackUpAndRestore)
{
    const QString remark = QString(1023, u'r');
    const QStringList written {
        u"UPDATE GeneralLedger SET GlDesc = 'Counter Sales' WHERE GlCode = 'VENDOR'"_s,
        u"UPDATE GeneralLedger SET GlDesc = 'Counter' || char(0) || ' Sales' WHERE GlCode = 'PARTY'"_s,
        u"INSERT INTO Godown (GodownCode, GodownDesc, GodownShortName) VALUES ('MA' || char(0) || 'IN', 'Back', 'BACK')"_s,
        u"UPDATE StockAdjDetails SET GodownCode = 'MA' || char(0) || 'IN'"_s,
        u"UPDATE StockTransaction SET GodownCode = 'MA' || char(0) || 'IN' WHERE VNo = 'SA1'"_s,
        u"UPDATE JournalMaster SET Remarks = '"_s + remark + u"' || CAST(X'EDA080' AS TEXT)"_s,
    };
    const auto figures = [](db::Connection &c) {
        const QList<tables::Table> layout = tables::companyTables();
        QStringList all = test::contentOf(c, *tables::find(layout, u"ACTransaction"_s));
        for (const auto &row :
             c.select(u"SELECT sum(InQty), sum(OutQty), sum(LocalAmt), count(*) FROM StockTransaction"_s))
            all.append(row.text(0) + u'|' + row.text(1) + u'|' + row.text(2) + u'|' + row.text(3));
        return all;
    };
    const QStringList before = figures(company());

    const QString file = folder.filePath(u"old.Bak"_s);
    if (engine() == db::Engine::SQLite) {
        for (const QString &statement : written)
            company().execute(statement);
        writeBackupFile(company(), file);
    } else {
        const QString books = folder.filePath(u"books.db"_s);
        writeBackupFile(company(), books);
        {
            auto sqlite = db::Connection::openSqliteFile(books);
            sqlite->executeDdl(u"DROP TABLE "_s + BackupStampTable);
            for (const QString &statement : written)
                sqlite->execute(statement);
        }
        writeBackupFile(*db::Connection::openSqliteFile(books), file);
    }
    const BackupCheck check = VerifyBackupFile(file);
    ASSERT_TRUE(check.sound) << check.problem.toStdString();
    company().execute(u"UPDATE JournalMaster SET Remarks = 'changed'"_s);
    ASSERT_NO_THROW(restore(file, check));
    openCompany(u"AB"_s);

    const QString mark(QChar::ReplacementCharacter);
    const auto text = [this](const QString &sql) { return company().scalar(sql).toString(); };
    EXPECT_EQ(text(u"SELECT GlDesc FROM GeneralLedger WHERE GlCode = 'VENDOR'"_s), u"Counter Sales"_s);
    EXPECT_EQ(text(u"SELECT GlDesc FROM GeneralLedger WHERE GlCode = 'PARTY'"_s),
              u"Counter"_s + mark + u" Sales"_s);
    QStringList godowns;
    for (const auto &row : company().select(u"SELECT GodownCode FROM Godown ORDER BY GodownDesc"_s))
        godowns.append(row.text(0));
    EXPECT_EQ(godowns, QStringList({ u"MA"_s + mark + u"IN"_s, u"MAIN"_s }));
    EXPECT_EQ(text(u"SELECT GodownCode FROM StockAdjDetails"_s), u"MA"_s + mark + u"IN"_s);
    const QString adjusted = u"SELECT count(*) FROM StockTransaction WHERE VNo = 'SA1'"_s;
    ASSERT_GT(company().scalar(adjusted).toInt(), 0);
    EXPECT_EQ(company()
                  .scalar(QString(adjusted + u" AND GodownCode = ?"_s),
                          QVariantList { QString(u"MA"_s + mark + u"IN"_s) })
                  .toInt(),
              company().scalar(adjusted).toInt());
    EXPECT_EQ(text(u"SELECT Remarks FROM JournalMaster"_s), remark + mark);
    EXPECT_EQ(figures(company()), before);
}

// A restore that cannot finish says so in the program's words, that the books are as they
// were, and names only the files that are there after it: a disk without room for the copy of
// the backup, a session cut while the rows are copied, the server gone while the copy of the
// books is written (whose reserved name then goes).
TEST_P(RestoreFiles, ARestoreThatCannotFinishSaysWhatIsKept)
{
    const QString file = backup();
    const auto before = books(company());
    {
        std::optional<FileSizeLimit> limit;
        utilities::setRestoreProbe([&](RestoreStep step) {
            if (step == RestoreStep::SafetyCopied)
                limit.emplace(rlim_t(QFileInfo(file).size() / 2));
        });
        const db::Error error = failedRestore(file);
        limit.reset();
        openCompany(u"AB"_s);
        EXPECT_EQ(error.kind(), db::ErrorKind::NoRoom);
        const QString text = error.serverText();
        const QString said
            = u" has no room for the restore (the disk is full, or the folder takes no more): nothing "
              u"was restored."_s
            + CopyKept;
        ASSERT_TRUE(text.startsWith(u"The folder "_s) && text.contains(said)) << text.toStdString();
        expectCopyNamed(text, text.left(text.indexOf(said) + said.size()));
        EXPECT_EQ(books(company()), before);
    }
    if (engine() != db::Engine::PostgreSQL)
        return;

    // The session filling the books to be cut after the first table: this test's own, in its own
    // database; the other programs of a run restore books of the same name at the same time.
    const db::Location where = location();
    utilities::setRestoreProbe([&where](RestoreStep step) {
        if (step == RestoreStep::TableCopied)
            db::Server::connect(where)->master().select(
                u"SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                u"WHERE application_name = ? AND datname = current_database()"_s,
                { db::sessionApplicationName(u"AB001_RESTORE"_s) });
    });
    {
        const db::Error error = failedRestore(file);
        openCompany(u"AB"_s);
        expectLostWhileStaging(error, before);
    }

    // The session copying the books before the restore ended: no copy was made, and none named.
    const QString copies = utilities::safetyCopyFolder(company());
    const QStringList copiesBefore = QDir(copies).entryList({ u"AB001-before-restore-*"_s }, QDir::Files);
    setBackupProbe([&where](BackupStep step, db::Connection &session) {
        if (step != BackupStep::AsideReading)
            return;
        const qint64 pid = session.scalar(u"SELECT pg_backend_pid()"_s).toLongLong();
        db::Server::connect(where)->master().select(u"SELECT pg_terminate_backend(?)"_s, { pid });
    });
    {
        const db::Error error = failedRestore(file);
        openCompany(u"AB"_s);
        expectLostWhileCopyingBooks(error, before, copies, copiesBefore);
    }
}

// A session ended inside one table's copy, whichever way the rows go, is told in the program's
// words with what is kept: while the restore's rows of the postings go to the server, and while
// the books' postings are read for their copy before the restore. The session is ended at the
// first of those rows, with the copy under way: by a check of the rows that ends the session
// calling it, and as the first posting read is written into the copy, the server still sending
// the rest.
TEST_P(RestoreFiles, ASessionEndedInsideATablesCopyIsToldInTheProgramsWords)
{
    if (engine() != db::Engine::PostgreSQL)
        GTEST_SKIP() << "SQLite copies no table through a server";
    const QString file = backup();
    const auto before = books(company());
    const db::Location where = location();
    // Within this test's own database alone.
    const auto run = [&where](const QString &sql) { db::Server::connect(where)->master().executeDdl(sql); };
    const QString copies = utilities::safetyCopyFolder(company());
    {
        SCOPED_TRACE("the backup's rows sent to the server");
        bool set = false;
        utilities::setRestoreProbe([&](RestoreStep step) {
            if (step != RestoreStep::TableCopied || set)
                return;
            set = true;
            run(u"CREATE FUNCTION ab001_restore.end_own_session() RETURNS boolean LANGUAGE sql VOLATILE "
                u"AS 'SELECT pg_terminate_backend(pg_backend_pid())'"_s);
            run(u"ALTER TABLE ab001_restore.actransaction ADD CONSTRAINT ending "
                u"CHECK (ab001_restore.end_own_session()) NOT VALID"_s);
        });
        const db::Error error = failedRestore(file);
        openCompany(u"AB"_s);
        expectLostWhileStaging(error, before);
    }
    {
        SCOPED_TRACE("the books' rows read for their copy");
        // Postings of more bytes than the way from the server holds: the server is still
        // sending them when the first is written into the copy.
        company().execute(u"INSERT INTO ACTransaction (Source, VNo, SNo, VDate, VMiti, VTime, GLCode, CurrDrAmt, "
                          u"CurrCrAmt, LocalDrAmt, LocalCrAmt, CurrRate, Narration, Remarks) "
                          u"SELECT 'JV', 'WIDE', g, VDate, VMiti, VTime, 'CASH', 1, 0, 1, 0, 1, ?, ? "
                          u"FROM JournalMaster, generate_series(1, 16000) g"_s,
                          { QString(1000, u'n'), QString(1000, u'r') });
        const auto wide = books(company());
        const QStringList copiesNow = QDir(copies).entryList({ u"AB001-before-restore-*"_s }, QDir::Files);
        endingAt = where;
        endingArmed = true;
        ASSERT_EQ(sqlite3_auto_extension(reinterpret_cast<void (*)()>(watchRowsWritten)), SQLITE_OK);
        const db::Error error = failedRestore(file);
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(watchRowsWritten));
        EXPECT_FALSE(endingArmed) << "no posting was written into the copy";
        openCompany(u"AB"_s);
        expectLostWhileCopyingBooks(error, wide, copies, copiesNow);
    }
}

// Another process that opens the SQLite file named by VANTREL_BOOKS and leaves it, as a second
// program on the same data folder or the sqlite3 tool does: its exit code is the number of rows
// of LockProbe it read (UtilitiesTest::expectStillHeld).
const test::ChildRegistration readProbeAndLeave("read-the-probe-and-leave", [] {
    return db::Connection::openSqliteFile(qEnvironmentVariable("VANTREL_BOOKS"))
        ->scalar(u"SELECT count(*) FROM LockProbe"_s)
        .toInt();
});

// The program's own databases chosen as the backup to restore from ("All files" offers them),
// by their names or through a link: the check refuses each in words that say what it is and
// reads nothing of it, so that this process keeps it held: another process that opens and
// leaves it finds it in use and leaves its log, and what is committed here after that process
// left is there for the next reader. On PostgreSQL the local settings file is the one database
// file the program has open.
TEST_P(RestoreFiles, TheProgramsOwnDatabasesAreRefusedAsABackupAndStayHeld)
{
    const bool files = engine() == db::Engine::SQLite;
    const auto real = [this, files](const QString &database) {
        return files ? QFileInfo(server().sqliteFile(database)).canonicalFilePath() : QString();
    };
    const QString books = real(u"AB001"_s);
    const QString link = folder.filePath(u"books.Bak"_s);
    if (files) {
        ASSERT_TRUE(QFile::link(books, link));
    }
    const QString theBooks = u" is the books of the company AB"_s;
    const struct
    {
        const char *what;
        db::Connection *holder;
        QString chosen;
        QString held;
        QString is;
    } cases[] = {
        { "the open company's books", &company(), books, books, theBooks },
        { "the open company's books through a link", &company(), files ? link : QString(), books, theBooks },
        { "the log of the open company's books", &company(), files ? books + u"-wal"_s : QString(), books,
          u" belongs to the books of the company AB"_s },
        { "the system database", &system(), real(u"ZENK"_s), real(u"ZENK"_s), u" is the system database"_s },
        { "the local settings file", &localConnection(), localSettingsPath(), localSettingsPath(),
          u" is the local settings file"_s },
    };
    for (const auto &c : cases) {
        if (c.chosen.isEmpty())
            continue; // kept by the database server, not in a file
        SCOPED_TRACE(c.what);
        const BackupCheck check = utilities::checkBackupFile(c.chosen);
        EXPECT_FALSE(check.sound);
        EXPECT_EQ(check.problem,
                  u"The file "_s + c.chosen + c.is + u", which this program has open: it is no backup."_s);
        EXPECT_FALSE(check.copy) << "nothing of it was read";
        expectStillHeld(*c.holder, c.held);
    }
}

// The restore's file dialog listing the folder of the program's own databases with "All files":
// it tells each file's kind and icon by its name and opens none of them, so that the program
// keeps them held.
TEST_P(RestoreFiles, TheFileDialogListingTheProgramsDatabasesLeavesThemHeld)
{
    const bool files = engine() == db::Engine::SQLite;
    const QString held
        = files ? QFileInfo(server().sqliteFile(u"AB001"_s)).canonicalFilePath() : localSettingsPath();
    db::Connection &holder = files ? company() : localConnection();
    holder.executeDdl(u"CREATE TABLE IF NOT EXISTS LockProbe (x INTEGER)"_s);
    holder.execute(u"INSERT INTO LockProbe (x) VALUES (1)"_s);
    const QString listed = QFileInfo(held).absolutePath();
    const qsizetype entries
        = QDir(listed)
              .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
              .size();
    qsizetype seen = 0;
    test::DialogScript dialogs;
    dialogs.expect(u"DlgRestoreData"_s, [&](QDialog &dialog) {
        auto &chooser = static_cast<QFileDialog &>(dialog);
        chooser.selectNameFilter(u"All files (*)"_s);
        chooser.setDirectory(listed);
        auto *model = chooser.findChild<QFileSystemModel *>();
        ASSERT_NE(model, nullptr);
        const QModelIndex shown = model->index(listed);
        EXPECT_TRUE(test::waitFor(
            u"the folder listed whole"_s, [&] { return model->rowCount(shown) >= entries; }, 20000));
        for (int row = 0; row < model->rowCount(shown); ++row) {
            // The kind and the icon, as the list shows them.
            model->data(model->index(row, 2, shown));
            model->data(model->index(row, 0, shown), Qt::DecorationRole);
            ++seen;
        }
        chooser.reject();
    });
    utility(1);
    EXPECT_GE(seen, 3) << "the database, its log and its shared memory are listed";
    expectStillHeld(holder, held);
}

} // namespace

VANTREL_ON_BOTH_ENGINES(RestoreFiles);
