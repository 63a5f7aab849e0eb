// Utilites > Backup and Restore, on both engines: the backup into a picked file, the restore
// of every table, another company's backup, a damaged file, other desks, and a kill at each
// step of a restore.
#include "admin/utilities/backuprestore.h"
#include "core/company/outputwriter.h"
#include "core/forms/formregistry.h"
#include "core/session/startup.h"
#include "tests/support/childprocess.h"
#include "tests/support/craftedfiles.h"
#include "tests/support/dialogscript.h"
#include "tests/support/fixedmodes.h"
#include "tests/support/messagescript.h"
#include "tests/utilities/utilitiestest.h"

#include <QtCore/QTemporaryDir>
#include <QtWidgets/QDialog>
#include <optional>
#include <csignal>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

using namespace vantrel;
using namespace Qt::StringLiterals;
using utilities::RestoreStep;

namespace {

const QString NotSame = u"The Backup File and selected company is not same.\n                 Do you want to Replace it ?"_s;

class BackupRestore : public test::UtilitiesTest
{
protected:
    QTemporaryDir folder;

    // A backup of the open company as it stands.
    QString backup(const QString &name = u"ab.Bak"_s)
    {
        const QString file = folder.filePath(name);
        utilities::backupCompanyTo(company(), file);
        return file;
    }

    // The books change after the backup: rows go, rows come, a row is changed, the period
    // moves in both the company's row and the system's.
    void change()
    {
        company().execute(u"DELETE FROM SalesInvoiceTerm"_s);
        company().execute(u"UPDATE Product SET PDesc = 'changed' WHERE PCode = 'RICE'"_s);
        company().execute(u"INSERT INTO Area (AreaCode, AreaDesc, AreaShortName) VALUES ('NEW', 'New Area', 'NEW')"_s);
        for (db::Connection *c : { &company(), &system() })
            c->execute(u"UPDATE CompanyMaster SET StartDate = ?, EndDate = ? WHERE Initial = 'AB'"_s,
                       { QDate(2025, 7, 17), QDate(2026, 7, 16) });
    }

    // Books whose layout text was damaged: a good backup restores over them, their file kept as
    // it lay (SQLite), and the user is told so.
    void restoreOverBooksTheEngineCannotRead()
    {
        const QString file = backup();
        const auto restored = books(company());
        change();
        if (engine() == db::Engine::SQLite) {
            // The books closed, their log written back into the file, and damaged there.
            Connections::instance().setCompany(nullptr);
            const QString books = server().sqliteFile(u"AB001"_s);
            ASSERT_FALSE(QFileInfo::exists(books + u"-wal"_s));
            test::damageCollation(books, u"NarrationMaster"_s);
            openCompany(u"AB"_s);
            EXPECT_THROW(writeBackupFile(company(), folder.filePath(u"unreadable.Bak"_s)), db::Error);
        }
        {
            test::MessageScript messages;
            restore(file, messages, Answer::Yes, [&] { messages.anyInformation(); });
            ASSERT_FALSE(messages.shown().isEmpty());
            const QString said = messages.shown().last().text;
            EXPECT_TRUE(said.startsWith(u"Restore Data Process is Succesfully Complete\n"_s)) << said.toStdString();
            EXPECT_EQ(said.contains(u"could not be read as a database; their file is kept as it was in "_s),
                      engine() == db::Engine::SQLite)
                << said.toStdString();
        }
        ASSERT_TRUE(Connections::instance().hasCompany());
        expectSameBooks(books(company()), restored);
        // Taken again from the restored books, which read as any.
        EXPECT_NO_THROW(writeBackupFile(company(), folder.filePath(u"after.Bak"_s)));
        const QStringList copies = QDir(defaultBackupFolder()).entryList({ u"AB001-before-restore-*.Bak"_s }, QDir::Files);
        ASSERT_EQ(copies.size(), 1);
        EXPECT_EQ(QDir(defaultBackupFolder()).entryList({ u"*.partial*"_s }, QDir::Files | QDir::Hidden), QStringList());
    }

    // Restores `file` through the menu, answering the question with `answer`; `then` expects
    // the messages that follow it.
    void restore(const QString &file, test::MessageScript &messages, Answer answer = Answer::Yes,
                 const std::function<void()> &then = {})
    {
        test::DialogScript dialogs;
        dialogs.expect(u"DlgRestoreData"_s, test::chooseInFileDialog(file));
        messages.anyQuestion(answer);
        if (then)
            then();
        utility(1);
    }

    // The books changed and then `file` restored: they are `before` again.
    void expectRestored(const QString &file, const std::map<QString, QStringList> &before)
    {
        change();
        {
            test::MessageScript messages;
            restore(file, messages, Answer::Yes, [&] { messages.anyInformation(); });
        }
        ASSERT_TRUE(Connections::instance().hasCompany());
        expectSameBooks(books(company()), before);
    }

    // `file` is refused by its check as a damaged file; restored all the same, told that it is
    // sound where `toldSound`, it is refused in the same words (naming the copy of the books
    // written before the file was found out), and the books stay as they were.
    void expectNeverRestored(const QString &file, bool toldSound)
    {
        const auto before = books(company());
        BackupCheck told = VerifyBackupFile(file);
        EXPECT_FALSE(told.sound);
        EXPECT_EQ(told.problem, db::damagedFileText(file));
        told.sound = toldSound;
        try {
            utilities::restoreCompany(file, told, { u"AB"_s, u"Annapurna Traders"_s });
            ADD_FAILURE() << "restored";
        } catch (const db::Error &error) {
            if (!toldSound) {
                EXPECT_EQ(error.serverText(), db::damagedFileText(file));
            } else {
                const QString said = db::damagedFileText(file)
                    + u" The company's books are as they were. Their copy taken before the restore is kept in "_s;
                ASSERT_TRUE(error.serverText().startsWith(said)) << error.serverText().toStdString();
                const QString copy = error.serverText().mid(said.size()).chopped(1);
                EXPECT_TRUE(VerifyBackupFile(copy).sound) << copy.toStdString();
            }
        }
        openCompany(u"AB"_s);
        EXPECT_EQ(books(company()), before);
        EXPECT_FALSE(server().exists(u"AB001_RESTORE"_s));
    }

    QDate systemStart()
    {
        return system().scalar(u"SELECT StartDate FROM CompanyMaster WHERE Initial = 'AB'"_s).toDate();
    }
};

// The temporary folders of a test made on the memory file system at /dev/shm (tmpfs), for as
// long as the test's fixture lives: set before any folder of the fixture is made.
class TemporaryFoldersOnAMemoryDisk
{
public:
    TemporaryFoldersOnAMemoryDisk()
        : m_had(qEnvironmentVariableIsSet("TMPDIR"))
        , m_before(qgetenv("TMPDIR"))
    {
        qputenv("TMPDIR", "/dev/shm");
    }
    ~TemporaryFoldersOnAMemoryDisk()
    {
        if (m_had)
            qputenv("TMPDIR", m_before);
        else
            qunsetenv("TMPDIR");
    }

private:
    bool m_had;
    QByteArray m_before;
};

class BackupRestoreOnAMemoryDisk : private TemporaryFoldersOnAMemoryDisk, public BackupRestore
{ };

TEST_P(BackupRestore, BackupGoesIntoThePickedFileHoldingItsOwnLogRow)
{
    const QStringList logged = activity(company());
    {
        test::DialogScript dialogs;
        test::MessageScript messages;
        // A name typed without its type gets ".Bak".
        dialogs.expect(u"DlgBackupData"_s, test::chooseInFileDialog(folder.filePath(u"annapurna"_s)));
        messages.information(u"Backup Data Process is Succesfully Complete"_s);
        utility(0);
    }
    const QString file = folder.filePath(u"annapurna.Bak"_s);
    const BackupCheck check = VerifyBackupFile(file);
    ASSERT_TRUE(check.sound) << check.problem.toStdString();
    EXPECT_EQ(check.initial, u"AB"_s);
    EXPECT_EQ(check.name, u"Annapurna Traders"_s);
    EXPECT_LE(qAbs(check.taken.secsTo(QDateTime::currentDateTime())), 120);
    EXPECT_EQ(QFileInfo(file).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
    EXPECT_EQ(activity(company()), logged + QStringList { u"Backup|"_s });
    // The row was written before the backup, which holds it.
    EXPECT_EQ(activity(*db::Connection::openSqliteFileReadOnly(file)), activity(company()));

    // A backup that cannot be written keeps its row.
    EXPECT_THROW(utilities::backupCompanyTo(company(), folder.filePath(u"missing/annapurna.Bak"_s)), db::Error);
    EXPECT_EQ(activity(company()), logged + QStringList({ u"Backup|"_s, u"Backup|"_s }));
    // One into a file of the program's own databases is refused in the dialog, in the backup's
    // words, before anything is written, the file untouched.
    QStringList refused { QDir(dataFolder()).filePath(localsettings::FileName) };
    if (engine() == db::Engine::SQLite)
        refused += { QDir(location().folder).filePath(u"AB001.db"_s), QDir(location().folder).filePath(u"AB001.db-wal"_s) };
    const auto before = books(company());
    for (const QString &target : std::as_const(refused)) {
        test::DialogScript dialogs;
        test::MessageScript messages;
        dialogs.expect(u"DlgBackupData"_s, test::chooseInFileDialog(target));
        messages.expect(MessageKind::Error,
                        u"The file %1 is one of the program's own databases; choose another file for the backup."_s
                            .arg(target));
        utility(0);
    }
    EXPECT_EQ(activity(company()), logged + QStringList({ u"Backup|"_s, u"Backup|"_s }));
    // The files themselves are as they were (read afresh: an open connection would still see
    // a file renamed over).
    EXPECT_TRUE(db::Connection::openSqliteFileReadOnly(QDir(dataFolder()).filePath(localsettings::FileName))
                    ->tableExists(u"DataBaseInfo"_s));
    EXPECT_EQ(books(*server().open(u"AB001"_s)), before);

    // Cancel in the dialog: nothing at all.
    test::DialogScript dialogs;
    dialogs.expect(u"DlgBackupData"_s, [](QDialog &dialog) { dialog.reject(); });
    utility(0);
}

TEST_P(BackupRestore, RestoreGivesBackEveryTableAsItWasAndKeepsTheReplacedBooks)
{
    // The backup's own row is written before its file, so the books restored hold it.
    const QStringList logged = activity(company());
    const QString file = backup();
    const auto before = books(company());
    change();
    ASSERT_NE(books(company()), before);
    {
        test::MessageScript messages;
        restore(file, messages, Answer::Yes, [&] { messages.anyInformation(); });
        const QString asked = messages.shown().first().text;
        EXPECT_TRUE(asked.startsWith(u"Backup of Annapurna Traders (AB), taken "_s)) << asked.toStdString();
        EXPECT_TRUE(asked.endsWith(u"\n\nYou Are Going To Restore Data From ("_s + file + u"), Do You Want To Continue?"_s));
        const QString done = messages.shown().last().text;
        const QString kept = u"\nThe books as they were before are kept in "_s;
        ASSERT_TRUE(done.startsWith(u"Restore Data Process is Succesfully Complete"_s + kept)) << done.toStdString();
        // The books replaced are kept, whole.
        const QString safety = done.mid(done.indexOf(kept) + kept.size()).chopped(1);
        const BackupCheck copy = VerifyBackupFile(safety);
        ASSERT_TRUE(copy.sound) << copy.problem.toStdString();
        auto replaced = db::Connection::openSqliteFileReadOnly(safety);
        EXPECT_EQ(replaced->scalar(u"SELECT count(*) FROM Area WHERE AreaCode = 'NEW'"_s).toInt(), 1);
    }
    ASSERT_TRUE(Connections::instance().hasCompany());
    expectSameBooks(books(company()), before);
    EXPECT_EQ(activity(company()), logged + QStringList({ u"Backup|"_s, u"Restore|"_s }));
    // The company list shows the restored period; the window the company.
    EXPECT_EQ(systemStart(), QDate(2024, 7, 16));
    EXPECT_EQ(window->statusPanel(1), u"      Annapurna Traders      "_s);
    EXPECT_TRUE(window->menuAction(u"MnuHousekeepList"_s, 1)->isEnabled());
    if (engine() == db::Engine::SQLite)
        EXPECT_EQ(QDir(dataFolder()).entryList({ u"*.restoring*"_s }, QDir::Files), QStringList());
    else
        EXPECT_FALSE(server().exists(u"AB001_RESTORE"_s));
}

// Whatever text a save binds (NULs, other control characters, half of a surrogate pair, as a
// paste may bring them) the books keep it sound: NULs dropped, a half pair replaced, every
// other character kept. Texts written before the books bound texts so (SQLite kept a NUL as it
// came) are made sound in the backup. The company's own backup then restores, on both engines.
TEST_P(BackupRestore, BooksHoldingAnyTextRestoreFromTheirOwnBackup)
{
    const QChar nul(u'\0');
    const QString controls = u"\x01\x07\x1b\x1f\x7f\t\r\n"_s;
    const QString loneHalf = QString(QChar(0xD800)) + u"x"_s + QChar(0xDC00);
    const struct
    {
        const char *what;
        QString sql;
        QString typed;
        QString kept;
    } cases[] = {
        { "a journal's remarks", u"UPDATE JournalMaster SET Remarks = ?"_s,
          u"ab"_s + nul + u"cd"_s + controls + nul, u"abcd"_s + controls },
        { "a posting's remarks", u"UPDATE JournalDetails SET Narration = ? WHERE SNo = 1"_s,
          nul + u"नेपाल 🇳🇵"_s + nul + controls, u"नेपाल 🇳🇵"_s + controls },
        { "a product's description", u"UPDATE Product SET PDesc = ? WHERE PCode = 'RICE'"_s,
          u"Rice"_s + nul + loneHalf, u"Ricex"_s.insert(4, QChar::ReplacementCharacter) + QChar::ReplacementCharacter },
        { "a product's short name", u"UPDATE Product SET PShortName = ? WHERE PCode = 'RICE'"_s,
          u"R"_s + nul + u"\x02"_s, u"R\x02"_s },
    };
    const auto read = [&](db::Connection &c, const QString &sql) {
        const QString column = sql.section(u' ', 3, 3);
        const QString table = sql.section(u' ', 1, 1);
        const QString where = sql.contains(u" WHERE "_s) ? sql.mid(sql.indexOf(u" WHERE "_s)) : QString();
        return c.scalar(u"SELECT %1 FROM %2%3"_s.arg(column, table, where)).toString();
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        company().execute(c.sql, { c.typed });
        EXPECT_EQ(read(company(), c.sql), c.kept);
    }
    // Written before every bound text was made sound.
    if (engine() == db::Engine::SQLite)
        company().execute(u"UPDATE GeneralLedger SET GlDesc = 'Kath' || char(0) || 'mandu' WHERE GlCode = 'PARTY'"_s);
    const QString file = backup();
    const BackupCheck check = VerifyBackupFile(file);
    ASSERT_TRUE(check.sound) << check.problem.toStdString();
    company().execute(u"UPDATE JournalMaster SET Remarks = 'changed'"_s);
    {
        test::MessageScript messages;
        restore(file, messages, Answer::Yes, [&] { messages.anyInformation(); });
        EXPECT_TRUE(messages.shown().last().text.startsWith(u"Restore Data Process is Succesfully Complete"_s))
            << messages.shown().last().text.toStdString();
    }
    ASSERT_TRUE(Connections::instance().hasCompany());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(read(company(), c.sql), c.kept);
    }
    if (engine() == db::Engine::SQLite) {
        EXPECT_EQ(company().scalar(u"SELECT GlDesc FROM GeneralLedger WHERE GlCode = 'PARTY'"_s).toString(),
                  u"Kathmandu"_s);
    }
}

// A restore broken off by a server shutting down or a disk without room says so in the
// program's words and what was kept: the books as they were, and their copy, named.
TEST_P(BackupRestore, ARestoreBrokenOffByTheServerOrTheDiskSaysWhatWasKept)
{
    const QString file = backup();
    const auto before = books(company());
    const db::Error causes[] = {
        db::Error(db::ErrorKind::Connection,
                  db::serverStateText(u"db.example:5432"_s, u"57P03"_s, u"the database system is shutting down"_s)),
        db::Error(db::ErrorKind::NoRoom, db::noRoomText()),
    };
    for (const db::Error &cause : causes) {
        SCOPED_TRACE(cause.serverText().toStdString());
        utilities::setRestoreProbe([&](RestoreStep step) {
            if (step == RestoreStep::Staged)
                throw cause;
        });
        QString copy;
        try {
            utilities::restoreCompany(file, VerifyBackupFile(file), { u"AB"_s, u"Annapurna Traders"_s });
            ADD_FAILURE() << "restored";
        } catch (const db::Error &error) {
            EXPECT_EQ(error.kind(), cause.kind());
            const QString kept = u" The company's books are as they were. Their copy taken before the restore is kept in "_s;
            ASSERT_TRUE(error.serverText().startsWith(cause.serverText() + kept)) << error.serverText().toStdString();
            copy = error.serverText().mid(cause.serverText().size() + kept.size()).chopped(1);
        }
        utilities::setRestoreProbe({});
        EXPECT_TRUE(VerifyBackupFile(copy).sound) << copy.toStdString();
        openCompany(u"AB"_s);
        EXPECT_EQ(books(company()), before);
    }
}

// A backup written from PostgreSQL holds neither the kept balances nor the layout's indexes:
// the restore makes them, on either engine, equal to what the books had.
TEST_P(BackupRestore, TheRestoreMakesTheKeptBalancesAndIndexesABackupLeavesOut)
{
    const QString file = backup();
    {
        // SQLite's own copy holds them: taken out, as a copy from the server leaves them.
        auto copy = db::Connection::openSqliteFile(file);
        copy->executeDdl(u"PRAGMA journal_mode = DELETE"_s);
        copy->execute(u"DELETE FROM LedgerBalance"_s);
        copy->execute(u"DELETE FROM StockBalance"_s);
        copy->executeDdl(u"DROP INDEX IF EXISTS IX_ACTransaction_Ledger"_s);
    }
    const auto before = books(company());
    ASSERT_FALSE(before.at(u"LedgerBalance"_s).isEmpty());
    ASSERT_FALSE(before.at(u"StockBalance"_s).isEmpty());
    expectRestored(file, before);
    EXPECT_TRUE(company().indexExists(u"IX_ACTransaction_Ledger"_s));
}

// Each kept balance table is made when the file holds none of its rows, whatever the other
// holds: a file holding the ledgers' balances but not the stock's gets the stock's made.
TEST_P(BackupRestore, TheRestoreMakesTheKeptBalanceTableTheFileLacks)
{
    if (engine() != db::Engine::SQLite)
        GTEST_SKIP() << "a backup from the server holds neither table, and its restore makes both";
    const QString file = backup();
    {
        auto copy = db::Connection::openSqliteFile(file);
        copy->executeDdl(u"PRAGMA journal_mode = DELETE"_s);
        ASSERT_GT(copy->scalar(u"SELECT count(*) FROM LedgerBalance"_s).toInt(), 0);
        copy->execute(u"DELETE FROM StockBalance"_s);
    }
    const auto before = books(company());
    ASSERT_FALSE(before.at(u"StockBalance"_s).isEmpty());
    expectRestored(file, before);
}

// On the server the references and the kept balances' keys are made once over the restored
// rows: the books restored keep them, and a file whose rows break a reference is refused,
// leaving the books and nothing beside.
TEST_P(BackupRestore, TheServerChecksTheRestoredRowsReferences)
{
    if (engine() != db::Engine::PostgreSQL)
        GTEST_SKIP() << "SQLite restores the file itself, as its own copy wrote it";
    const QString file = backup();
    const QString posted
        = company().scalar(u"SELECT GLCode FROM ACTransaction WHERE GLCode IS NOT NULL"_s).toString();
    ASSERT_FALSE(posted.isEmpty());
    const auto before = books(company());
    expectRestored(file, before);
    // The kept balances' keys, made after their rows, are there for the next posting.
    EXPECT_TRUE(company().indexExists(u"pk_LedgerBalance"_s));
    EXPECT_TRUE(company().indexExists(u"pk_StockBalance"_s));
    try {
        company().execute(u"DELETE FROM GeneralLedger WHERE GLCode = ?"_s, { posted });
        ADD_FAILURE() << "a ledger with postings went";
    } catch (const db::Error &e) {
        EXPECT_EQ(e.kind(), db::ErrorKind::ForeignKeyInUse);
    }

    const QString broken = folder.filePath(u"broken.Bak"_s);
    ASSERT_TRUE(QFile::copy(file, broken));
    {
        auto copy = db::Connection::openSqliteFile(broken);
        copy->executeDdl(u"PRAGMA journal_mode = DELETE"_s);
        copy->executeDdl(u"PRAGMA foreign_keys = OFF"_s);
        copy->execute(u"UPDATE ACTransaction SET GLCode = 'NO SUCH' WHERE GLCode = ?"_s, { posted });
    }
    // The file's own check finds the reference to nothing first; told the file is sound, the
    // server refuses it as the references are put back over its rows.
    expectNeverRestored(broken, true);
}

TEST_P(BackupRestore, AnotherCompanysBackupReplacesTheBooksOnlyOnOk)
{
    const QString file = folder.filePath(u"xy.Bak"_s);
    std::map<QString, QStringList> theirs;
    {
        // XY's books cover another period than the system lists for XY.
        auto xy = server().open(u"XY001"_s);
        xy->execute(u"UPDATE CompanyMaster SET StartDate = ?, EndDate = ?"_s, { QDate(2023, 7, 17), QDate(2024, 7, 15) });
        writeBackupFile(*xy, file);
        theirs = books(*xy);
    }
    const auto ours = books(company());
    {
        test::MessageScript messages;
        restore(file, messages, Answer::Yes, [&] { messages.okCancel(NotSame, Answer::Cancel); });
        EXPECT_TRUE(messages.shown().first().text.startsWith(u"Backup of Xanadu Yarns (XY), taken "_s));
        // Both questions replace the books: Return answers No, and Cancel.
        ASSERT_EQ(messages.shown().size(), 2);
        EXPECT_EQ(messages.shown().at(0).byDefault, Answer::No);
        EXPECT_EQ(messages.shown().at(1).byDefault, Answer::Cancel);
    }
    ASSERT_TRUE(Connections::instance().hasCompany());
    EXPECT_EQ(books(company()), ours);

    {
        test::MessageScript messages;
        restore(file, messages, Answer::Yes, [&] {
            messages.okCancel(NotSame, Answer::Ok);
            messages.anyInformation();
        });
    }
    ASSERT_TRUE(Connections::instance().hasCompany());
    auto restored = books(company());
    // XY's books, kept under the open company's initials and name.
    const db::Rows row = company().select(u"SELECT Initial, CompDesc FROM CompanyMaster"_s);
    ASSERT_EQ(row.size(), 1);
    EXPECT_EQ(row[0].text(0), u"AB"_s);
    EXPECT_EQ(row[0].text(1), u"Annapurna Traders"_s);
    restored.erase(u"CompanyMaster"_s);
    theirs.erase(u"CompanyMaster"_s);
    // XY was never opened; the opening after the restore gave it its active range.
    restored.erase(u"ActiveDateRange"_s);
    theirs.erase(u"ActiveDateRange"_s);
    expectSameBooks(restored, theirs);
    EXPECT_EQ(company().scalar(u"SELECT count(*) FROM SalesInvoiceMaster WHERE VNo = 'XSB1'"_s).toInt(), 1);
    // The restored period is the open company's in the list; the other company's row stays
    // as it was.
    EXPECT_EQ(systemStart(), QDate(2023, 7, 17));
    EXPECT_EQ(system().scalar(u"SELECT StartDate FROM CompanyMaster WHERE Initial = 'XY'"_s).toDate(),
              QDate(2024, 7, 16));
    EXPECT_EQ(window->statusPanel(1), u"      Annapurna Traders      "_s);
}

TEST_P(BackupRestore, ADamagedOrTruncatedBackupIsRefusedAndTheBooksStay)
{
    QFile good(backup());
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    const QByteArray bytes = good.readAll();
    QByteArray damaged = bytes;
    // Pages in the middle of the file overwritten.
    for (qsizetype i = damaged.size() / 2; i < damaged.size() / 2 + 8192 && i < damaged.size(); ++i)
        damaged[i] = char(0x55);
    QByteArray empty;
    {
        const QString path = folder.filePath(u"empty.db"_s);
        db::Connection::openSqliteFile(path, true)->executeDdl(u"CREATE TABLE Something (x INTEGER)"_s);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        empty = file.readAll();
    }
    // Files SQLite's own check passes: a collation's name turned to other bytes, as a failing
    // disk might (PostgreSQL would restore its rows, SQLite books that nothing could open
    // again), and numbers longer than their column written with the checks off.
    const auto crafted = [&](const char *name, const std::function<void(const QString &)> &craft) {
        const QString path = folder.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(QFile::copy(good.fileName(), path));
        craft(path);
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray collation
        = crafted("collation", [](const QString &path) { test::damageCollation(path, u"NarrationMaster"_s); });
    const QByteArray longNumbers
        = crafted("long-numbers", [](const QString &path) { test::writeRowsPastChecks(path); });
    struct Case
    {
        const char *what;
        QByteArray content;
    };
    std::vector<Case> cases {
        { "truncated", bytes.left(bytes.size() / 2) },
        { "damaged", damaged },
        { "no database at all", "Vantrel backup?\n" },
        { "a database that holds no company", empty },
        { "a collation damaged", collation },
        { "numbers longer than their column", longNumbers },
    };
    // Layouts and rows the program never writes, whatever the engine the books are on.
    for (const test::CraftedFile &c : test::craftedCompanyFiles()) {
        if (!c.sound)
            cases.push_back({ c.what, crafted(c.what, c.craft) });
    }
    const auto before = books(company());
    const QStringList logged = activity(company());
    int refusals = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = folder.filePath(QString::fromLatin1(c.what) + u".Bak"_s);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.content);
        file.close();
        {
            test::DialogScript dialogs;
            test::MessageScript messages;
            dialogs.expect(u"DlgRestoreData"_s, test::chooseInFileDialog(path));
            // Nothing is asked of a file that is no sound backup.
            messages.anyError();
            utility(1);
            EXPECT_TRUE(messages.shown().last().text.startsWith(u"Restore Data Process not Success\n"_s));
            // A file damaged in any way is told in the program's words, as one that holds no database.
            if (QByteArray(c.what) != "a database that holds no company") {
                EXPECT_EQ(messages.shown().last().text,
                          u"Restore Data Process not Success\n"_s + db::damagedFileText(path));
            }
        }
        ++refusals;
        ASSERT_TRUE(Connections::instance().hasCompany());
        EXPECT_EQ(books(company()), before);
        const QStringList now = activity(company());
        ASSERT_EQ(now.size(), logged.size() + refusals);
        EXPECT_TRUE(now.last().startsWith(u"Restore|Restore Data Process not Success: "_s)) << now.last().toStdString();
    }
}

// Rows a file holds past the layout's checks never reach the books, whatever the caller was
// told of the file: on the server they are refused as the rows are copied, in the program's
// words for a damaged file, and nothing is replaced.
// Each case a forced restore that is refused only once the rows are in (on PostgreSQL with the
// books copied first): a third of the files a case of its own, so that none takes long.
class RowsPastTheChecks : public BackupRestore
{
protected:
    static constexpr std::size_t Parts = 3;

    void expectNeverRestoredPart(std::size_t part)
    {
        const QString good = backup();
        const auto before = books(company());
        std::vector<test::CraftedFile> cases { { "numbers longer than their column", test::writeRowsPastChecks, false,
                                                 true } };
        for (const test::CraftedFile &c : test::craftedCompanyFiles()) {
            if (c.inRows)
                cases.push_back(c);
        }
        for (std::size_t i = part; i < cases.size(); i += Parts) {
            const test::CraftedFile &c = cases[i];
            SCOPED_TRACE(c.what);
            const QString file = folder.filePath(QString::fromLatin1(c.what) + u".Bak"_s);
            ASSERT_TRUE(QFile::copy(good, file));
            c.craft(file);
            expectNeverRestored(file, engine() == db::Engine::PostgreSQL);
            EXPECT_EQ(books(company()), before);
        }
    }
};

TEST_P(RowsPastTheChecks, NeverReplaceTheBooksFirstThird) { expectNeverRestoredPart(0); }
TEST_P(RowsPastTheChecks, NeverReplaceTheBooksSecondThird) { expectNeverRestoredPart(1); }
TEST_P(RowsPastTheChecks, NeverReplaceTheBooksLastThird) { expectNeverRestoredPart(2); }

// A backup of an earlier layout (its upgrade steps not recorded, an index of an older form)
// is brought up to date by the upgrade's own steps before it takes the books' place, not
// only when the company is next opened.
TEST_P(BackupRestore, ABackupOfAnEarlierLayoutIsBroughtUpToDateBeforeItTakesTheBooksPlace)
{
    const QString file = backup();
    test::tamper(file, { u"DROP TABLE UpgradeStep"_s, u"DROP INDEX IF EXISTS IX_StockTransaction_Product"_s,
                         u"CREATE INDEX \"IX_StockTransaction_Product\" ON \"StockTransaction\" (\"PCode\", \"VDate\")"_s });
    const BackupCheck check = VerifyBackupFile(file);
    ASSERT_TRUE(check.sound) << check.problem.toStdString();
    std::optional<bool> current;
    QString index;
    utilities::setRestoreProbe([&](RestoreStep step) {
        if (step != RestoreStep::Swapped)
            return;
        // The books in place, not yet opened.
        auto books = server().open(u"AB001"_s);
        current = hasCurrentCompanyLayout(*books);
        if (engine() == db::Engine::SQLite)
            index = books->scalar(u"SELECT sql FROM sqlite_master WHERE name = 'IX_StockTransaction_Product'"_s)
                        .toString();
    });
    utilities::restoreCompany(file, check, { u"AB"_s, u"Annapurna Traders"_s });
    utilities::setRestoreProbe({});
    openCompany(u"AB"_s);
    ASSERT_TRUE(current.has_value());
    EXPECT_TRUE(*current);
    if (engine() == db::Engine::SQLite) {
        for (const tables::Index &own : tables::companyIndexes()) {
            if (own.name == u"IX_StockTransaction_Product"_s) {
                EXPECT_EQ(index, db::schema::createIndex(db::Engine::SQLite, own));
            }
        }
    }
}

// A backup of release 1.4, before the records carried the stamps of their saves, restores:
// the upgrade adds the stamps' table, and the books are of this release's layout.
TEST_P(BackupRestore, ABackupOfRelease14RestoresAndGetsTheRecordsStamps)
{
    const QString file = backup();
    test::tamper(file,
                 { u"DROP TABLE RecordStamp"_s, u"UPDATE CompanyMaster SET Databaseversion = '1.4'"_s });
    const BackupCheck check = VerifyBackupFile(file);
    ASSERT_TRUE(check.sound) << check.problem.toStdString();
    EXPECT_EQ(check.version, u"1.4"_s);
    utilities::restoreCompany(file, check, { u"AB"_s, u"Annapurna Traders"_s });
    openCompany(u"AB"_s);
    EXPECT_TRUE(hasCurrentCompanyLayout(company()));
    EXPECT_TRUE(company().tableExists(u"RecordStamp"_s));
    EXPECT_EQ(company().scalar(u"SELECT Databaseversion FROM CompanyMaster"_s).toString(), SchemaVersion);
}

// A later release's desk upgraded the books since this one opened them: this release's
// restore does not replace them.
TEST_P(BackupRestore, BooksOfANewerLayoutAreNotReplaced)
{
    const QString file = backup();
    const BackupCheck check = VerifyBackupFile(file);
    ASSERT_TRUE(check.sound) << check.problem.toStdString();
    company().execute(u"UPDATE CompanyMaster SET Databaseversion = '1.6'"_s);
    company().executeDdl(u"CREATE TABLE LaterLedger (Code VARCHAR(15))"_s);
    company().execute(u"INSERT INTO LaterLedger (Code) VALUES ('L1')"_s);
    const auto kept = books(company());
    try {
        utilities::restoreCompany(file, check, { u"AB"_s, u"Annapurna Traders"_s });
        ADD_FAILURE() << "books of a newer layout were replaced";
    } catch (const NewerLayoutError &e) {
        EXPECT_EQ(e.serverText(), newerLayoutText(u"1.6"_s));
    }
    auto after = server().open(u"AB001"_s);
    expectSameBooks(books(*after), kept);
    EXPECT_EQ(after->scalar(u"SELECT Code FROM LaterLedger"_s).toString(), u"L1"_s);
    EXPECT_EQ(after->scalar(u"SELECT Databaseversion FROM CompanyMaster"_s).toString(), u"1.6"_s);
    EXPECT_EQ(QDir(defaultBackupFolder()).entryList({ u"AB001-before-restore-*"_s }, QDir::Files),
              QStringList());
}

// Books whose layout text was damaged (SQLite reads them, but can neither copy nor back them
// up): a good backup still restores over them, their file kept as it lay, and the user is
// told so. On the server the books are no file, and their copy is a backup as ever.
TEST_P(BackupRestore, AGoodBackupRestoresOverBooksTheEngineCannotRead)
{
    restoreOverBooksTheEngineCannotRead();
}

// The copy of books the engine cannot read leaves as any output does: its work file stands in a
// folder of its own, its owner's alone. Another user who takes that folder away and puts in its
// place a folder holding a hard link to another company's closed books changes nothing: the copy is
// written and kept, the other books untouched. A work file swapped itself (a process of the same
// user can) is never named: the restore fails in words naming the copy's file, never a work name.
TEST_P(BackupRestore, TheCopyOfBooksTheEngineCannotReadIsNeverTakenOverByAnother)
{
    if (engine() != db::Engine::SQLite)
        GTEST_SKIP() << "the server's books are kept aside on the server, never copied as a file";
    const QString file = backup();
    const QString bookFile = server().sqliteFile(u"AB001"_s);
    const QString other = folder.filePath(u"CD001.db"_s);
    ASSERT_TRUE(QFile::copy(server().sqliteFile(u"XY001"_s), other));
    const auto contentOf = [](const QString &path) {
        QFile in(path);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    };
    const QByteArray otherBefore = contentOf(other);
    const auto nodeOf = [](const QString &path) {
        struct stat info {};
        return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? quint64(info.st_ino) : 0;
    };
    const auto copies = [] {
        return QDir(defaultBackupFolder()).entryList({ u"AB001-before-restore-*.Bak"_s }, QDir::Files);
    };
    for (const bool folderTaken : { true, false }) {
        SCOPED_TRACE(folderTaken ? "its folder taken" : "the work file swapped");
        Connections::instance().setCompany(nullptr);
        test::damageCollation(bookFile, u"NarrationMaster"_s);
        openCompany(u"AB"_s);
        const QStringList before = copies();
        int taken = 0;
        setOutputProbe([&](OutputStep step, const QString &judged, const QString &work) {
            if (step != OutputStep::Begun || !judged.contains(u"-before-restore-"_s))
                return;
            const QString own = QFileInfo(work).absolutePath();
            struct stat info {};
            EXPECT_EQ(::lstat(QFile::encodeName(own).constData(), &info), 0);
            EXPECT_EQ(info.st_mode & 0777, 0700u) << "its owner's alone";
            EXPECT_NE(own, QFileInfo(judged).absolutePath());
            const bool moved = folderTaken ? QDir().rename(own, own + u"-away"_s) && QDir().mkdir(own)
                                           : QFile::rename(work, work + u"-away"_s);
            if (moved && ::link(QFile::encodeName(other).constData(), QFile::encodeName(work).constData()) == 0)
                ++taken;
        });
        test::MessageScript messages;
        restore(file, messages, Answer::Yes, [&] {
            if (folderTaken)
                messages.anyInformation();
            else
                messages.anyError();
        });
        setOutputProbe({});
        EXPECT_GE(taken, 1);
        EXPECT_EQ(contentOf(other), otherBefore) << "the other books untouched";
        ASSERT_FALSE(messages.shown().isEmpty());
        const QString said = messages.shown().last().text;
        EXPECT_FALSE(said.contains(u".vantrel-"_s)) << said.toStdString();
        QStringList made = copies();
        for (const QString &name : before)
            made.removeAll(name);
        if (folderTaken) {
            EXPECT_TRUE(said.contains(u"their file is kept as it was in "_s)) << said.toStdString();
            ASSERT_EQ(made.size(), 1);
            const QString kept = QDir(defaultBackupFolder()).filePath(made.first());
            EXPECT_NE(nodeOf(kept), nodeOf(other));
            EXPECT_NE(contentOf(kept), otherBefore);
            EXPECT_GT(QFileInfo(kept).size(), 0);
        } else {
            EXPECT_TRUE(said.startsWith(u"Restore Data Process not Success\n"_s)) << said.toStdString();
            EXPECT_TRUE(said.contains(u"cannot be written: another program took the place of the file being written"_s))
                << said.toStdString();
            EXPECT_EQ(made, QStringList()) << "nothing of another's is named";
        }
    }
}

// The same with every folder of the test (the books', the data folder's, the backups') on a
// memory file system (tmpfs), which does not give a freed inode number back at once as ext4 may:
// the copy of the books as they lie is one file from its make to its place, whatever the disk.
TEST_P(BackupRestoreOnAMemoryDisk, AGoodBackupRestoresOverBooksTheEngineCannotRead)
{
    struct statfs disk {};
    ASSERT_EQ(::statfs(QFile::encodeName(folder.path()).constData(), &disk), 0);
    ASSERT_EQ(disk.f_type, TMPFS_MAGIC) << "the test's folder is on a memory file system";
    if (engine() == db::Engine::SQLite) {
        ASSERT_EQ(::statfs(QFile::encodeName(server().sqliteFile(u"AB001"_s)).constData(), &disk), 0);
        ASSERT_EQ(disk.f_type, TMPFS_MAGIC) << "the books are on a memory file system";
    }
    restoreOverBooksTheEngineCannotRead();
}

// A backup on a disk whose modes its mount fixes (a USB stick's FAT or exFAT: the real FUSE
// mounts where this machine makes them, and the seam that answers as they do) is written new and
// over the earlier backup, nothing left beside it, and the books are restored from it.
TEST_P(BackupRestore, ABackupOnAStickIsWrittenNewAndOverTheEarlierAndRestored)
{
    const test::FixedModesDisks disks;
    for (const test::FixedModesDisk &disk : disks.disks()) {
        SCOPED_TRACE(disk.what);
        const test::UsingFixedModes seam(disk.seam);
        const QString file = disk.folder + u"/ab.Bak"_s;
        for (const char *when : { "a new file", "over the earlier backup" }) {
            SCOPED_TRACE(when);
            EXPECT_NO_THROW(utilities::backupCompanyTo(company(), file));
            EXPECT_TRUE(VerifyBackupFile(file).sound);
            EXPECT_EQ(QDir(disk.folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                      QStringList { u"ab.Bak"_s })
                << "nothing beside";
        }
        expectRestored(file, books(company()));
        EXPECT_EQ(QDir(disk.folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                  QStringList { u"ab.Bak"_s });
    }
}

TEST_P(BackupRestore, OtherDesksAreSentOffTheCompanyOnlyOnceTheUserAgrees)
{
    const QString file = backup();
    change();
    const auto changed = books(company());
    // Another desk working on the company.
    auto desk = server().open(u"AB001"_s);
    ASSERT_EQ(desk->scalar(u"SELECT count(*) FROM Area WHERE AreaCode = 'NEW'"_s).toInt(), 1);
    {
        test::MessageScript messages;
        restore(file, messages, Answer::No);
    }
    EXPECT_EQ(desk->scalar(u"SELECT count(*) FROM Area WHERE AreaCode = 'NEW'"_s).toInt(), 1);
    EXPECT_FALSE(desk->isLost());

    test::MessageScript messages;
    if (engine() == db::Engine::PostgreSQL) {
        restore(file, messages, Answer::Yes, [&] { messages.anyInformation(); });
        // The desk's session was ended; outside a unit of work its next statement opens a
        // new one and finds the restored books.
        EXPECT_EQ(desk->scalar(u"SELECT count(*) FROM Area WHERE AreaCode = 'NEW'"_s).toInt(), 0);
    } else {
        // A file another program has open is not replaced under it.
        restore(file, messages, Answer::Yes, [&] { messages.anyError(); });
        EXPECT_TRUE(messages.shown().last().text.contains(u"open in another program"_s))
            << messages.shown().last().text.toStdString();
        ASSERT_TRUE(Connections::instance().hasCompany());
        EXPECT_EQ(books(company()), changed);
        EXPECT_EQ(desk->scalar(u"SELECT count(*) FROM Area WHERE AreaCode = 'NEW'"_s).toInt(), 1);
    }
}

TEST_P(BackupRestore, RenumberingOffersThisBackupFirst)
{
    // The renumbering form is the administration's; a stand-in shows that it opens.
    FormRegistry::instance().add(u"FrmDocumentReNumbering"_s, [](QWidget *parent) {
        auto *form = new QDialog(parent);
        form->setObjectName(u"FrmDocumentReNumbering"_s);
        return form;
    });
    window->MenuSetting();
    const QString offer = u"It is Strongly Recommitted to take Backup before start Renumbering, Do You want to take backup?"_s;
    const QStringList logged = activity(company());
    {
        test::DialogScript dialogs;
        test::MessageScript messages;
        messages.question(offer, Answer::Yes);
        dialogs.expect(u"DlgBackupData"_s, test::chooseInFileDialog(folder.filePath(u"before-renumbering.Bak"_s)));
        messages.information(u"Backup Data Process is Succesfully Complete"_s);
        dialogs.expect(u"FrmDocumentReNumbering"_s, [](QDialog &form) { form.reject(); });
        utility(5);
    }
    EXPECT_TRUE(VerifyBackupFile(folder.filePath(u"before-renumbering.Bak"_s)).sound);
    EXPECT_EQ(activity(company()), logged + QStringList { u"Backup|"_s });
    // No: the form all the same, no backup.
    test::DialogScript dialogs;
    test::MessageScript messages;
    messages.question(offer, Answer::No);
    dialogs.expect(u"FrmDocumentReNumbering"_s, [](QDialog &form) { form.reject(); });
    utility(5);
    EXPECT_EQ(activity(company()), logged + QStringList { u"Backup|"_s });
}

// ---- A restore killed at a step ----

// In the child: the program's connections on the parent's server and data folder (its local
// settings file names the server), the company AB open, and a restore of the backup named,
// killed outright at the step named.
int restoreUntilKilled()
{
    if (const int failed = test::startInChild())
        return failed;
    OpenCompany(u"AB001"_s);
    const QString file = qEnvironmentVariable("RESTORE_FILE");
    const int step = qEnvironmentVariableIntValue("RESTORE_KILL_AT");
    const int ordinal = qEnvironmentVariableIntValue("RESTORE_KILL_ORDINAL");
    int seen = 0;
    utilities::setRestoreProbe([&](RestoreStep reached) {
        if (int(reached) == step && ++seen == ordinal)
            ::kill(::getpid(), SIGKILL);
    });
    utilities::restoreCompany(file, VerifyBackupFile(file), { u"AB"_s, u"Annapurna Traders"_s });
    return 0;
}
const test::ChildRegistration restoreChild("restore-until-killed", restoreUntilKilled);

// The steps a restore is killed after, each a case of its own (one kill and the next restore
// take a while on a busy machine): the step, which time it is reached, whether the new books
// have then taken the old ones' place, and whether it is taken on SQLite too.
struct Kill
{
    RestoreStep step;
    int ordinal;
    bool swapped;
    bool onSqlite;
};
constexpr Kill KillOnceTheBooksAreCopied { RestoreStep::SafetyCopied, 1, false, true };
constexpr Kill KillOnceTheFirstTableIsCopied { RestoreStep::TableCopied, 1, false, false };
constexpr Kill KillOnceTheFortiethTableIsCopied { RestoreStep::TableCopied, 40, false, false };
constexpr Kill KillOnceStaged { RestoreStep::Staged, 1, false, true };
constexpr Kill KillOnceTheCompanyIsClosed { RestoreStep::CompanyClosed, 1, false, true };
constexpr Kill KillOnceTheSessionsAreEnded { RestoreStep::SessionsEnded, 1, false, false };
constexpr Kill KillOnceSwapped { RestoreStep::Swapped, 1, true, true };

// A restore killed at `kill` leaves the old or the new books whole, and what it left is cleared
// by the next start and restore, which goes through.
class RestoreKilled : public BackupRestore
{
protected:
    void killAt(const Kill &kill)
    {
        if (!kill.onSqlite && engine() == db::Engine::SQLite)
            GTEST_SKIP() << "SQLite has no such step";
        const QString file = backup();
        const auto restored = books(company());
        change();
        const auto current = books(company());
        // The company is the child's to open.
        Connections::instance().setCompany(nullptr);

        const test::ChildEnd end = test::runChild(u"restore-until-killed"_s,
                                                  { { u"VANTREL_HOME"_s, dataFolder() },
                                                    { u"RESTORE_FILE"_s, file },
                                                    { u"RESTORE_KILL_AT"_s, QString::number(int(kill.step)) },
                                                    { u"RESTORE_KILL_ORDINAL"_s, QString::number(kill.ordinal) } });
        ASSERT_TRUE(end.killed) << end.exitCode << " " << end.output.toStdString();
        EXPECT_EQ(books(*server().open(u"AB001"_s)), kill.swapped ? restored : current);

        // What the next start clears, and then the next restore.
        removeBrokenWork(server(), system());
        openCompany(u"AB"_s);
        company().execute(u"DELETE FROM SalesInvoiceTerm"_s);
        ASSERT_NO_THROW(utilities::restoreCompany(file, VerifyBackupFile(file), { u"AB"_s, u"Annapurna Traders"_s }));
        openCompany(u"AB"_s);
        EXPECT_EQ(books(company()), restored);
        if (engine() == db::Engine::SQLite)
            EXPECT_EQ(QFileInfo(server().sqliteFile(u"AB001"_s)).dir().entryList({ u"*.restoring*"_s }, QDir::Files),
                      QStringList());
        else
            EXPECT_FALSE(server().exists(u"AB001_RESTORE"_s));
    }
};

TEST_P(RestoreKilled, OnceTheBooksAreCopied) { killAt(KillOnceTheBooksAreCopied); }
TEST_P(RestoreKilled, OnceTheFirstTableIsCopied) { killAt(KillOnceTheFirstTableIsCopied); }
TEST_P(RestoreKilled, OnceTheFortiethTableIsCopied) { killAt(KillOnceTheFortiethTableIsCopied); }
TEST_P(RestoreKilled, OnceStaged) { killAt(KillOnceStaged); }
TEST_P(RestoreKilled, OnceTheCompanyIsClosed) { killAt(KillOnceTheCompanyIsClosed); }
TEST_P(RestoreKilled, OnceTheSessionsAreEnded) { killAt(KillOnceTheSessionsAreEnded); }
TEST_P(RestoreKilled, OnceSwapped) { killAt(KillOnceSwapped); }

} // namespace

VANTREL_ON_BOTH_ENGINES(BackupRestore);
VANTREL_ON_BOTH_ENGINES(BackupRestoreOnAMemoryDisk);
VANTREL_ON_BOTH_ENGINES(RestoreKilled);
VANTREL_ON_BOTH_ENGINES(RowsPastTheChecks);
