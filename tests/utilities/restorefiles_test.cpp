// What a restore takes of a backup file and what it says when it cannot finish, on both
// engines: a log beside the file, texts that books written before held, a session cut while
// the rows are copied, a disk without room.
#include "admin/utilities/backuprestore.h"
#include "platform/db/error.h"
#include "platform/db/server.h"
#include "tests/utilities/utilitiestest.h"

#include <QtCore/QTemporaryDir>
#include <csignal>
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

    // The restore of `file` broken off: its error.
    db::Error failedRestore(const QString &file)
    {
        std::optional<db::Error> failure;
        try {
            restore(file, VerifyBackupFile(file));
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
    // writes refuses it in the same words.
    told.sound = true;
    try {
        restore(dropped, told);
        ADD_FAILURE() << "restored";
    } catch (const db::Error &error) {
        EXPECT_EQ(error.serverText(), db::damagedFileText(dropped));
    }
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
        EXPECT_EQ(error.kind(), db::ErrorKind::Connection);
        expectCopyNamed(error.serverText(), db::defaultErrorText(db::ErrorKind::Connection) + CopyKept);
        EXPECT_EQ(books(company()), before);
        EXPECT_FALSE(server().exists(u"AB001_RESTORE"_s));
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
        EXPECT_EQ(error.kind(), db::ErrorKind::Connection);
        EXPECT_EQ(error.serverText(),
                  u"The connection to the database server was lost while the backup was being "
                  u"written: the backup was not written."_s
                      + BooksAsTheyWere);
        EXPECT_EQ(QDir(copies).entryList({ u"AB001-before-restore-*"_s }, QDir::Files), copiesBefore);
        EXPECT_EQ(books(company()), before);
    }
}

} // namespace

VANTREL_ON_BOTH_ENGINES(RestoreFiles);
