// What a kill leaves behind is gone after the next start, on both engines: the partial file of
// a backup into a file the user picked, the replacement a restore was preparing, a company
// database whose creation was broken off; and what another desk is still working on stays.
#include "admin/utilities/backuprestore.h"
#include "platform/db/files.h"
#include "tests/support/childprocess.h"
#include "tests/support/eventwait.h"
#include "tests/support/fixedmodes.h"
#include "tests/utilities/utilitiestest.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <csignal>
#include <unistd.h>

using namespace vantrel;
using namespace Qt::StringLiterals;

namespace {

[[noreturn]] void killThisProcess()
{
    ::kill(::getpid(), SIGKILL);
    std::abort();
}

// The program's start, and nothing more.
const test::ChildRegistration leftoverStart("start", [] {
    const int failed = test::startInChild();
    // Closed before the program's end, which would find the driver gone.
    Connections::instance().reset();
    return failed;
});

// A backup of AB into BACKUP_FILE, killed once its file is written under its temporary name; its
// work file asks modes through the seam FIXED_MODES, if one is named.
const test::ChildRegistration leftoverBackup("backup-until-killed", [] {
    if (const int failed = test::startInChild())
        return failed;
    const test::UsingFixedModes seam(qEnvironmentVariable("FIXED_MODES"));
    OpenCompany(u"AB001"_s);
    setBackupProbe([](BackupStep step, db::Connection &) {
        if (step == BackupStep::Written)
            killThisProcess();
    });
    utilities::backupCompanyTo(companyConnection(), qEnvironmentVariable("BACKUP_FILE"));
    return 0;
});

// A restore of AB from RESTORE_FILE, killed once the new books are prepared beside the old.
const test::ChildRegistration leftoverRestore("restore-until-staged", [] {
    if (const int failed = test::startInChild())
        return failed;
    OpenCompany(u"AB001"_s);
    utilities::setRestoreProbe([](utilities::RestoreStep step) {
        if (step == utilities::RestoreStep::Staged)
            killThisProcess();
    });
    const QString file = qEnvironmentVariable("RESTORE_FILE");
    utilities::restoreCompany(file, VerifyBackupFile(file), { u"AB"_s, u"Annapurna Traders"_s });
    return 0;
});

// A creation of the company "KT", killed after the step CREATE_KILL_AT.
const test::ChildRegistration leftoverCreation("create-until-killed", [] {
    if (const int failed = test::startInChild())
        return failed;
    const int step = qEnvironmentVariableIntValue("CREATE_KILL_AT");
    setCompanyCreationProbe([step](CreationStep reached) {
        if (int(reached) == step)
            killThisProcess();
    });
    CompanyDetails details;
    details.initial = u"KT"_s;
    details.name = u"Kanchan Traders"_s;
    details.start = QDate(2024, 7, 16);
    details.end = QDate(2025, 7, 16);
    CreateCompanyDatabase({ details, {}, true });
    return 0;
});

// The number of a process that has ended.
qint64 endedProcess()
{
    QProcess process;
    process.start(u"true"_s, {});
    if (!process.waitForStarted(test::EventWaitMs)) {
        ADD_FAILURE() << "a process of \"true\" did not start";
        return 0;
    }
    const qint64 pid = process.processId();
    if (!process.waitForFinished(test::EventWaitMs))
        ADD_FAILURE() << "the process of \"true\" did not end";
    return pid;
}

class Leftovers : public test::UtilitiesTest
{
protected:
    QTemporaryDir picked;

    test::ChildEnd run(const QString &job, QMap<QString, QString> environment = {})
    {
        environment.insert(u"VANTREL_HOME"_s, dataFolder());
        return test::runChild(job, environment);
    }

    // Once the server has seen that a killed child is gone: its sessions on `database` ended
    // and its claim on it freed (the server notices a closed connection when it next reads
    // from it). What the next start finds is then what a start minutes later would find.
    void settle(const QString &database)
    {
        if (engine() != db::Engine::PostgreSQL)
            return;
        // A busy server may take a while to notice: the wait is bounded only to fail with
        // words instead of hanging, never to time the server.
        bool sessions = false;
        for (QDeadlineTimer deadline(std::chrono::minutes(2)); !deadline.hasExpired();) {
            sessions = server()
                           .master()
                           .scalar(u"SELECT count(*) FROM pg_stat_activity WHERE application_name = ? "
                                   u"AND datname = current_database()"_s,
                                   { db::sessionApplicationName(database) })
                           .toInt()
                > 0;
            try {
                if (!sessions && server().claim(database))
                    return;
            } catch (const db::Error &) {
                // Still claimed.
            }
            QThread::msleep(50);
        }
        ADD_FAILURE() << "waited two minutes for the killed child to leave " << database.toStdString() << ": "
                      << (sessions ? "its session is still listed" : "its claim is still held");
    }

    void start()
    {
        const test::ChildEnd end = run(u"start"_s);
        ASSERT_FALSE(end.killed) << end.output.toStdString();
        ASSERT_EQ(end.exitCode, 0) << end.output.toStdString();
    }

    static QByteArray content(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The files of `folder` whose names hold `part`.
    static QStringList filesWith(const QString &folder, const QString &part)
    {
        return QDir(folder).entryList({ u"*"_s + part + u"*"_s }, QDir::Files | QDir::Hidden);
    }
};

// In a folder the user picked, on the test's disk and on every disk whose modes its mount fixes
// (a USB stick's FAT or exFAT, through FUSE where this machine has it, and the seam that answers as
// they do).
TEST_P(Leftovers, ABackupKilledInAPickedFolderLeavesNothingAfterTheNextStart)
{
    const test::FixedModesDisks disks;
    std::vector<test::FixedModesDisk> folders { { "the test's disk", picked.path(), {}, {}, false } };
    folders.insert(folders.end(), disks.disks().begin(), disks.disks().end());
    for (const test::FixedModesDisk &disk : folders) {
        SCOPED_TRACE(disk.what);
        openCompany(u"AB"_s);
        const QString file = disk.folder + u"/KT.Bak"_s;
        utilities::backupCompanyTo(company(), file);
        const QByteArray earlier = content(file);
        // The company is the child's to open.
        Connections::instance().setCompany(nullptr);

        const test::ChildEnd end
            = run(u"backup-until-killed"_s, { { u"BACKUP_FILE"_s, file }, { u"FIXED_MODES"_s, disk.seam } });
        ASSERT_TRUE(end.killed) << end.exitCode << " " << end.output.toStdString();
        // Written in a private folder of the program's own beside it, under a short name.
        const QStringList partial
            = QDir(disk.folder).entryList({ u"*.partial*"_s }, QDir::Files | QDir::Dirs | QDir::Hidden);
        ASSERT_EQ(partial.size(), 1) << partial.join(u' ').toStdString();
        EXPECT_TRUE(QRegularExpression(u"^\\.vantrel-[A-Za-z0-9]{12}\\.partial$"_s).match(partial.first()).hasMatch())
            << partial.first().toStdString();
        EXPECT_TRUE(QFileInfo(disk.folder + u"/"_s + partial.first()).isDir());
        // What a start killed while it asked the folder's owner left in it (where the mount names
        // another owner than this process's user): the files earlier releases' probes and this
        // one's named probe leave.
        for (const QString &probe :
             { u".owner"_s, u".vantrel-AAAAAAAAAAAA.partial.owner"_s, u".vantrel-owner-1-1"_s }) {
            QFile left(disk.folder + u"/"_s + partial.first() + u"/"_s + probe);
            ASSERT_TRUE(left.open(QIODevice::WriteOnly)) << probe.toStdString();
        }

        start();
        EXPECT_EQ(QDir(disk.folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                  QStringList { u"KT.Bak"_s });
        EXPECT_TRUE(content(file) == earlier) << "the earlier backup of the name stays";
        EXPECT_EQ(QDir(dataFolder()).entryList({ u"Unfinished"_s }, QDir::Dirs).size(), 1);
        EXPECT_EQ(QDir(dataFolder() + u"/Unfinished"_s).entryList(QDir::Files | QDir::Hidden), QStringList());
        EXPECT_EQ(QDir(dataFolder()).entryList({ u"backup.*"_s }, QDir::Files | QDir::Hidden), QStringList())
            << "nor what SQLite wrote in the data folder";
    }
}

// A note of an ended process naming a folder of the program's name that another user owns, open to
// all (put there after the process ended, or theirs all along): the start leaves it as it is,
// what it holds and the folder itself, even empty.
TEST_P(Leftovers, AnotherUsersFolderNamedByALeftoverNoteIsLeftAlone)
{
    const QString notes = dataFolder() + u"/Unfinished"_s;
    ASSERT_TRUE(files::makePrivateFolder(notes));
    const qint64 ended = endedProcess();
    const QString folder = QFileInfo(picked.path()).canonicalFilePath();
    const QStringList held[] = { { u"content"_s, u"notes.txt"_s }, {} };
    int n = 0;
    for (const QStringList &names : held) {
        SCOPED_TRACE(names.isEmpty() ? "empty" : "holding their files");
        const QString theirs = u"%1/.vantrel-Theirs%2AAAAAA.partial"_s.arg(folder).arg(++n);
        ASSERT_TRUE(QDir().mkdir(theirs));
        for (const QString &name : names) {
            QFile file(theirs + u"/"_s + name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("THEIRS");
            file.close();
            ASSERT_EQ(::chown(QFile::encodeName(file.fileName()).constData(), 4321, 4321), 0)
                << "the test gives the files to another user: run it as the superuser";
        }
        ASSERT_EQ(::chown(QFile::encodeName(theirs).constData(), 4321, 4321), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(theirs).constData(), 0777), 0);
        QFile note(u"%1/%2-%3"_s.arg(notes).arg(ended).arg(n));
        ASSERT_TRUE(note.open(QIODevice::WriteOnly));
        note.write(QFile::encodeName(theirs));
        note.close();

        start();
        EXPECT_TRUE(QFileInfo(theirs).isDir()) << "the folder stays";
        EXPECT_EQ(QDir(theirs).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                  names)
            << "what it holds stays, and nothing is left beside it";
        for (const QString &name : names)
            EXPECT_EQ(content(theirs + u"/"_s + name), "THEIRS");
        EXPECT_FALSE(note.exists()) << "the note goes";
    }
}

TEST_P(Leftovers, ARestoreKilledLeavesNothingAfterTheNextStartButWhatADeskStillUses)
{
    const QString file = picked.filePath(u"ab.Bak"_s);
    utilities::backupCompanyTo(company(), file);
    const auto books = UtilitiesTest::books(company());
    Connections::instance().setCompany(nullptr);
    const QString folder = QFileInfo(server().sqliteFile(u"AB001"_s)).absolutePath();
    const auto leftover = [&] {
        return engine() == db::Engine::SQLite ? !filesWith(folder, u".restoring"_s).isEmpty()
                                              : server().exists(u"AB001_RESTORE"_s);
    };

    const test::ChildEnd end = run(u"restore-until-staged"_s, { { u"RESTORE_FILE"_s, file } });
    ASSERT_TRUE(end.killed) << end.exitCode << " " << end.output.toStdString();
    ASSERT_TRUE(leftover()) << "the new books prepared beside the old";
    settle(u"AB001"_s);
    settle(u"AB001_RESTORE"_s);
    start();
    EXPECT_FALSE(leftover());
    expectSameBooks(UtilitiesTest::books(*server().open(u"AB001"_s)), books);

    // What a desk still running is preparing stays: on the server the schema its restore
    // claims, on SQLite the file named by its process; a file of an earlier release goes.
    const QString staged = server().replacementOf(u"AB001"_s);
    if (engine() == db::Engine::PostgreSQL) {
        const auto restoring = server().claim(u"AB001"_s);
        server().create(staged);
        start();
        EXPECT_TRUE(server().exists(staged));
        EXPECT_THROW(server().claim(u"AB001"_s), db::Error) << "a second restore of the company waits for the first";
    } else {
        const QString real = QFileInfo(server().sqliteFile(u"AB001"_s)).canonicalFilePath();
        const QString ended = u"%1.%2.restoring"_s.arg(real).arg(endedProcess());
        const QString earlier = real + u".restoring"_s;
        for (const QString &path : QStringList { staged, ended, ended + u"-journal"_s, earlier })
            ASSERT_TRUE(QFile::copy(file, path)) << path.toStdString();
        start();
        EXPECT_EQ(filesWith(folder, u".restoring"_s), QStringList { QFileInfo(staged).fileName() });
        QFile::remove(staged);
    }
    start();
    EXPECT_FALSE(leftover()) << "gone once no desk claims it";
}

TEST_P(Leftovers, ACreationKilledLeavesNoHalfDatabaseAfterTheNextStart)
{
    Connections::instance().setCompany(nullptr);
    for (const CreationStep step : { CreationStep::DatabaseMade, CreationStep::LayoutMade }) {
        SCOPED_TRACE(int(step));
        const test::ChildEnd end
            = run(u"create-until-killed"_s, { { u"CREATE_KILL_AT"_s, QString::number(int(step)) } });
        ASSERT_TRUE(end.killed) << end.exitCode << " " << end.output.toStdString();
        ASSERT_TRUE(server().exists(u"KT001"_s));
        settle(u"KT001"_s);
        start();
        EXPECT_FALSE(server().exists(u"KT001"_s));
    }
    if (engine() == db::Engine::SQLite) {
        // A database file being made under a name of its process: gone once the process is.
        const QString file = server().sqliteFile(u"KT001"_s);
        const QString ended = u"%1.%2.partial"_s.arg(file).arg(endedProcess());
        const QString living = u"%1.%2.partial"_s.arg(file).arg(::getpid());
        for (const QString &path : QStringList { ended, ended + u"-journal"_s, living }) {
            QFile made(path);
            ASSERT_TRUE(made.open(QIODevice::WriteOnly));
        }
        start();
        EXPECT_EQ(filesWith(QFileInfo(file).absolutePath(), u".partial"_s),
                  QStringList { QFileInfo(living).fileName() });
        QFile::remove(living);
    }

    // Killed once its books were whole but before the list named them: kept, and offered.
    const test::ChildEnd end = run(u"create-until-killed"_s,
                                   { { u"CREATE_KILL_AT"_s, QString::number(int(CreationStep::ContentsWritten)) } });
    ASSERT_TRUE(end.killed) << end.exitCode << " " << end.output.toStdString();
    start();
    ASSERT_TRUE(server().exists(u"KT001"_s));
    const QList<CompanyEntry> unlisted = removeBrokenWork(server(), system());
    ASSERT_EQ(unlisted.size(), 1);
    EXPECT_EQ(unlisted.first().initial, u"KT"_s);
    EXPECT_EQ(unlisted.first().name, u"Kanchan Traders"_s);
    listCompany(server(), system(), u"KT001"_s);
    EXPECT_EQ(system().scalar(u"SELECT CompDesc FROM CompanyMaster WHERE Initial = 'KT'"_s).toString(),
              u"Kanchan Traders"_s);
    ASSERT_NO_THROW(OpenCompany(u"KT001"_s));
    EXPECT_GT(company().scalar(u"SELECT count(*) FROM AccountGroup"_s).toInt(), 0);
    EXPECT_TRUE(removeBrokenWork(server(), system()).isEmpty());
}

} // namespace

VANTREL_ON_BOTH_ENGINES(Leftovers);
