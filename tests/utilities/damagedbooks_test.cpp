// Books that cannot be opened are restored from the company list, on both engines; books the
// server cannot copy are kept whole; two restores of one company at once, in two programs.
#include "admin/utilities/backuprestore.h"
#include "core/company/forms/companycommands.h"
#include "core/session/rights.h"
#include "tests/support/childprocess.h"
#include "tests/support/dialogscript.h"
#include "tests/support/messagescript.h"
#include "tests/utilities/utilitiestest.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QRegularExpression>
#include <QtCore/QThread>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QDialog>
#include <QtWidgets/QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <unistd.h>

using namespace vantrel;
using namespace Qt::StringLiterals;
using utilities::RestoreStep;

namespace {

const QString NoCompany = u"The database AB001 holds no company: it is empty or damaged, or its creation was "
                          u"broken off. Restore the company from a backup."_s;
const QString Offer = NoCompany + u"\n\nRestore it from a backup now?"_s;

class DamagedBooks : public test::UtilitiesTest
{
protected:
    QTemporaryDir folder;

    void SetUp() override
    {
        test::UtilitiesTest::SetUp();
        if (HasFatalFailure())
            return;
        registerCompanyCommands();
        window->MenuSetting();
    }

    QString backup()
    {
        const QString file = folder.filePath(u"ab.Bak"_s);
        utilities::backupCompanyTo(company(), file);
        return file;
    }

    // File > Open, AB chosen in the company list, as the user does.
    void openFromTheList(test::DialogScript &dialogs)
    {
        dialogs.expect(u"FrmCompanyList"_s, [](QDialog &list) {
            auto *rows = list.findChild<QTreeWidget *>(u"ListView1"_s);
            ASSERT_NE(rows, nullptr);
            for (int i = 0; i < rows->topLevelItemCount(); ++i) {
                if (rows->topLevelItem(i)->text(1) == u"AB"_s)
                    rows->setCurrentItem(rows->topLevelItem(i));
            }
            auto *ok = list.findChild<QAbstractButton *>(u"Cmdok"_s);
            ASSERT_NE(ok, nullptr);
            ok->click();
            // A company that stays shut brings the list back: it is closed here then.
            if (list.isVisible())
                list.reject();
        });
    }

    // The company closed as File > Close leaves it: its menus off, its connection closed.
    void closeTheCompany()
    {
        ASSERT_TRUE(window->closeCompany());
        Connections::instance().setCompany(nullptr);
    }

    static QStringList copiesIn(const QString &where)
    {
        return QDir(where).entryList({ u"AB001-before-restore-*"_s }, QDir::Files | QDir::Hidden);
    }

    // File > Open of AB, whose books cannot be opened: the restore offered is taken from
    // `file`, every question answered Yes. Gives what the last message said (empty: none).
    QString restoreOfferedAtOpening(const QString &file)
    {
        test::DialogScript dialogs;
        test::MessageScript messages;
        openFromTheList(dialogs);
        messages.question(Offer, Answer::Yes);
        dialogs.expect(u"DlgRestoreData"_s, test::chooseInFileDialog(file));
        messages.anyQuestion(Answer::Yes);
        messages.anyInformation();
        window->menuAction(u"MnuFileMaster"_s, 0)->trigger();
        return messages.shown().isEmpty() ? QString() : messages.shown().last().text;
    }

    static QByteArray contentOf(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// SQLite books cut short or with pages zeroed, and books emptied of their company (both
// engines): File > Open says so and offers the administrator the restore there; the books
// come back, and what was there is kept as the restore's copy.
TEST_P(DamagedBooks, TheCompanyListRestoresBooksThatCannotBeOpened)
{
    const QString file = backup();
    const auto restored = books(company());
    struct Damage
    {
        const char *what;
        bool sqliteOnly;
        std::function<void(const QString &file)> damage;
    };
    const QList<Damage> damages {
        { "emptied of its company", false,
          [this](const QString &) { server().open(u"AB001"_s)->execute(u"DELETE FROM CompanyMaster"_s); } },
        { "cut short", true,
          [](const QString &books) {
              QFile f(books);
              ASSERT_TRUE(f.resize(f.size() / 3));
          } },
        { "pages zeroed", true,
          [](const QString &books) {
              QFile f(books);
              ASSERT_TRUE(f.open(QIODevice::ReadWrite));
              ASSERT_TRUE(f.write(QByteArray(8192, '\0')) == 8192);
          } },
    };
    for (const Damage &d : damages) {
        if (d.sqliteOnly && engine() != db::Engine::SQLite)
            continue;
        SCOPED_TRACE(d.what);
        closeTheCompany();
        if (engine() == db::Engine::SQLite) {
            ASSERT_FALSE(QFileInfo::exists(server().sqliteFile(u"AB001"_s) + u"-wal"_s)) << "the books closed whole";
        }
        const QString bookFile = engine() == db::Engine::SQLite ? server().sqliteFile(u"AB001"_s) : QString();
        d.damage(bookFile);
        const QByteArray damaged = !d.sqliteOnly ? QByteArray() : contentOf(bookFile);
        const QStringList before = copiesIn(defaultBackupFolder());
        const QString said = restoreOfferedAtOpening(file);
        ASSERT_FALSE(said.isEmpty());
        EXPECT_TRUE(said.startsWith(u"Restore Data Process is Succesfully Complete"_s)) << said.toStdString();
        ASSERT_TRUE(Connections::instance().hasCompany());
        EXPECT_EQ(company().databaseName(), u"AB001"_s);
        expectSameBooks(books(company()), restored);
        EXPECT_TRUE(window->menuAction(u"MnuHousekeepList"_s, 1)->isEnabled()) << "the company menus are on";
        EXPECT_EQ(activity(company()).last(), u"Restore|"_s);
        // The books as they were are kept, once, where the daily backups go; on the server,
        // books that cannot be copied are kept whole there.
        const QStringList asides = server().databases().filter(u"AB001_BEFORE_RESTORE_"_s);
        if (!asides.isEmpty()) {
            ASSERT_EQ(engine(), db::Engine::PostgreSQL);
            EXPECT_TRUE(said.contains(u"they are kept whole on the database server as "_s + asides.first().toLower()))
                << said.toStdString();
            EXPECT_EQ(server().open(asides.first())->scalar(u"SELECT count(*) FROM CompanyMaster"_s).toInt(), 0);
            server().drop(asides.first());
            continue;
        }
        QStringList copies = copiesIn(defaultBackupFolder());
        for (const QString &earlier : before)
            copies.removeOne(earlier);
        ASSERT_EQ(copies.size(), 1) << copies.join(u' ').toStdString();
        if (!damaged.isEmpty()) {
            QFile copy(QDir(defaultBackupFolder()).filePath(copies.first()));
            ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
            EXPECT_TRUE(copy.readAll() == damaged) << "kept as the file lay";
        }
    }
}

// SQLite books damaged past opening whose last committed work lies only in their log: the
// copy kept before the restore is their file as it lay, with their log beside it under the
// copy's name (SQLite reads the two together), and the message names both.
TEST_P(DamagedBooks, TheLogOfBooksThatCannotBeOpenedIsKeptBesideTheirCopy)
{
    if (engine() != db::Engine::SQLite)
        GTEST_SKIP() << "a server keeps no log beside the books";
    const QString file = backup();
    const auto restored = books(company());
    closeTheCompany();
    const QString bookFile = server().sqliteFile(u"AB001"_s);
    const QString log = bookFile + u"-wal"_s;
    const QString aside = folder.filePath(u"aside"_s);
    {
        // Work committed into the log and not yet written back into the file, as a desk
        // killed after its save leaves it.
        auto own = db::Connection::openSqliteFile(bookFile);
        own->executeDdl(u"PRAGMA wal_autocheckpoint = 0"_s);
        own->execute(u"INSERT INTO Area (AreaCode, AreaDesc, AreaShortName) VALUES ('LAST', 'Last work', 'LAST')"_s);
        ASSERT_GT(QFileInfo(log).size(), 0);
        ASSERT_TRUE(QFile::copy(bookFile, aside));
        ASSERT_TRUE(QFile::copy(log, aside + u"-wal"_s));
    }
    for (const auto &[from, to] : { std::pair<QString, QString> { aside, bookFile }, std::pair<QString, QString> { aside + u"-wal"_s, log } }) {
        QFile::remove(to);
        ASSERT_TRUE(QFile::copy(from, to));
    }
    QFile::remove(bookFile + u"-shm"_s);
    const QByteArray lastWork = contentOf(log);
    {
        QFile f(bookFile);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.write(QByteArray(8192, '\0')) == 8192);
    }
    const QByteArray damaged = contentOf(bookFile);
    const QString said = restoreOfferedAtOpening(file);
    ASSERT_FALSE(said.isEmpty());
    ASSERT_TRUE(Connections::instance().hasCompany());
    expectSameBooks(books(company()), restored);
    const QStringList copies = copiesIn(defaultBackupFolder()).filter(QRegularExpression(u"\\.Bak$"_s));
    ASSERT_EQ(copies.size(), 1) << copiesIn(defaultBackupFolder()).join(u' ').toStdString();
    const QString copy = QDir(defaultBackupFolder()).filePath(copies.first());
    EXPECT_TRUE(contentOf(copy) == damaged) << "kept as the file lay";
    EXPECT_TRUE(contentOf(copy + u"-wal"_s) == lastWork) << "the log kept whole beside it";
    EXPECT_EQ(said,
              u"Restore Data Process is Succesfully Complete\nThe books as they were before could not be read as a "
              u"database; their file is kept as it was in %1, and the log of their last work, which could not be "
              u"written into it, beside it in %1-wal."_s.arg(copy));
    EXPECT_FALSE(QFileInfo::exists(log + u".partial"_s));
    EXPECT_EQ(QDir(defaultBackupFolder()).entryList({ u"*.partial*"_s }, QDir::Files | QDir::Hidden), QStringList())
        << "nothing left of the copy's work";
}

// The offer is an administrator's: another user hears only what is wrong, and the restore of
// books that cannot be opened is refused him however it is reached.
TEST_P(DamagedBooks, OnlyAnAdministratorRestoresBooksThatCannotBeOpened)
{
    const QString file = backup();
    closeTheCompany();
    server().open(u"AB001"_s)->execute(u"DELETE FROM CompanyMaster"_s);
    system().execute(u"INSERT INTO UserMaster (UserName, UserDesc, UserType, StartDate, EndDate) "
                     u"VALUES ('Hari', 'Hari Sharma', 'Accounts', ?, ?)"_s,
                     { QDate(2024, 1, 1), QDate(2030, 1, 1) });
    session().CurrentUser = u"Hari"_s;
    {
        test::MessageScript messages;
        messages.expect(MessageKind::Error, NoCompany);
        EXPECT_FALSE(openCompanyInWindow(window.get(), u"AB"_s, true));
    }
    {
        test::MessageScript messages;
        messages.information(noRightsMessage());
        EXPECT_TRUE(window->runCommand(u"RestoreCompany"_s, u"AB"_s));
    }
    // The administrator who says No is left as he was.
    session().CurrentUser = u"Admin"_s;
    {
        test::MessageScript messages;
        messages.question(Offer, Answer::No);
        EXPECT_FALSE(openCompanyInWindow(window.get(), u"AB"_s, true));
    }
    EXPECT_FALSE(Connections::instance().hasCompany());
    EXPECT_EQ(server().open(u"AB001"_s)->scalar(u"SELECT count(*) FROM CompanyMaster"_s).toInt(), 0);
    EXPECT_TRUE(copiesIn(defaultBackupFolder()).isEmpty());
    Q_UNUSED(file);
}

// Books with a column gone are not the program's layout, so no backup of them is written:
// SQLite keeps their file as it lay; the server keeps them whole beside the restored books,
// named by the restore's time. Either way the user is told where.
TEST_P(DamagedBooks, BooksWithAColumnGoneAreKeptAsTheyWere)
{
    const QString file = backup();
    const auto restored = books(company());
    // The print view that reads the column goes with it.
    if (engine() == db::Engine::SQLite) {
        company().executeDdl(u"DROP VIEW DocJournalMaster"_s);
        company().executeDdl(u"ALTER TABLE JournalMaster DROP COLUMN Remarks"_s);
    } else {
        company().executeDdl(u"ALTER TABLE JournalMaster DROP COLUMN Remarks CASCADE"_s);
    }
    QString said;
    {
        test::DialogScript dialogs;
        test::MessageScript messages;
        dialogs.expect(u"DlgRestoreData"_s, test::chooseInFileDialog(file));
        messages.anyQuestion(Answer::Yes);
        messages.anyInformation();
        utility(1);
        ASSERT_FALSE(messages.shown().isEmpty());
        said = messages.shown().last().text;
    }
    ASSERT_TRUE(Connections::instance().hasCompany());
    expectSameBooks(books(company()), restored);
    EXPECT_TRUE(said.startsWith(u"Restore Data Process is Succesfully Complete\n"_s)) << said.toStdString();
    if (engine() == db::Engine::SQLite) {
        EXPECT_TRUE(said.contains(u"their file is kept as it was in "_s)) << said.toStdString();
        EXPECT_EQ(copiesIn(defaultBackupFolder()).size(), 1);
        return;
    }
    const QStringList kept = server().databases().filter(u"AB001_BEFORE_RESTORE_"_s);
    ASSERT_EQ(kept.size(), 1) << server().databases().join(u' ').toStdString();
    EXPECT_TRUE(said.contains(u"they are kept whole on the database server as "_s + kept.first().toLower() + u"."_s))
        << said.toStdString();
    EXPECT_TRUE(copiesIn(defaultBackupFolder()).isEmpty()) << "no empty copy left";
    // Kept as they were: the column still gone, the rows there.
    auto old = server().open(kept.first());
    EXPECT_FALSE(old->columns(u"JournalMaster"_s).contains(u"remarks"_s, Qt::CaseInsensitive));
    EXPECT_EQ(old->scalar(u"SELECT count(*) FROM JournalMaster"_s).toInt(), 1);
    // A start leaves them alone: they are no company's broken-off work.
    EXPECT_TRUE(removeBrokenWork(server(), system()).isEmpty());
    EXPECT_TRUE(server().exists(kept.first()));
}

// ---- Two restores of one company at once ----

// Waits, as long as a busy machine needs, until `done` holds; false when it never did.
bool waitFor(const std::function<bool()> &done)
{
    const QDeadlineTimer deadline(std::chrono::minutes(2));
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

// In a child: the program started on the parent's server, then, once the other child is as
// far, a restore of AB from the backup named. The one that gets the company holds it until the
// other has been refused. 0 and the copy's name on success; 2 and the reason when refused.
int restoreBesideAnother()
{
    if (const int failed = test::startInChild())
        return failed;
    const QDir marks(qEnvironmentVariable("RESTORE_MARKS"));
    const QString file = qEnvironmentVariable("RESTORE_FILE");
    const BackupCheck check = VerifyBackupFile(file);
    QFile(marks.filePath(u"ready-%1"_s.arg(::getpid()))).open(QIODevice::WriteOnly);
    if (!waitFor([&] { return marks.entryList({ u"ready-*"_s }, QDir::Files).size() >= 2; }))
        return 20;
    utilities::setRestoreProbe([&](RestoreStep step) {
        if (step == RestoreStep::SafetyCopied)
            waitFor([&] { return marks.exists(u"refused"_s); });
    });
    int result = 0;
    try {
        const utilities::RestoreDone done = utilities::restoreCompany(file, check, { u"AB"_s, u"Annapurna Traders"_s });
        std::printf("copy: %s\n", qPrintable(QFileInfo(done.safetyCopy).fileName()));
    } catch (const db::Error &error) {
        QFile(marks.filePath(u"refused"_s)).open(QIODevice::WriteOnly);
        std::printf("refused: %s\n", qPrintable(error.serverText()));
        result = 2;
    }
    std::fflush(stdout);
    // Closed before the program's end, which would find the driver gone.
    Connections::instance().reset();
    return result;
}
const test::ChildRegistration besideAnother("restore-beside-another", restoreBesideAnother);

TEST_P(DamagedBooks, TwoRestoresOfOneCompanyAtOnceTheSecondIsRefused)
{
    const QString file = backup();
    const auto restored = books(company());
    closeTheCompany();
    QStringList copies;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        QTemporaryDir marks;
        const QMap<QString, QString> environment { { u"VANTREL_HOME"_s, dataFolder() },
                                                   { u"RESTORE_FILE"_s, file },
                                                   { u"RESTORE_MARKS"_s, marks.path() } };
        const QList<test::ChildEnd> ends = test::runChildrenTogether(
            { { u"restore-beside-another"_s, environment }, { u"restore-beside-another"_s, environment } });
        QList<int> codes;
        for (const test::ChildEnd &end : ends) {
            ASSERT_FALSE(end.killed) << end.output.toStdString();
            codes.append(end.exitCode);
            if (end.exitCode == 2) {
                EXPECT_TRUE(end.output.contains(
                    u"Another desk is making or restoring AB001 at this moment; try again when it is done."_s))
                    << end.output.toStdString();
            }
        }
        std::sort(codes.begin(), codes.end());
        ASSERT_EQ(codes, (QList<int> { 0, 2 })) << ends.at(0).output.toStdString() << ends.at(1).output.toStdString();
        expectSameBooks(books(*server().open(u"AB001"_s)), restored);
        copies = copiesIn(defaultBackupFolder());
        EXPECT_EQ(copies.size(), round + 1) << "one copy for each restore that went through";
    }
    // Copies never share a name: a name taken, however, is passed over.
    const QDateTime now = QDateTime::currentDateTime();
    QStringList taken;
    for (int second = 0; second < 120; ++second) {
        const QString name = u"AB001-before-restore-%1.Bak"_s.arg(now.addSecs(second).toString(u"yyyyMMdd-HHmmss"_s));
        QFile decoy(QDir(defaultBackupFolder()).filePath(name));
        if (decoy.exists())
            continue;
        ASSERT_TRUE(decoy.open(QIODevice::WriteOnly));
        decoy.write("another copy");
        taken.append(name);
    }
    const utilities::RestoreDone done
        = utilities::restoreCompany(file, VerifyBackupFile(file), { u"AB"_s, u"Annapurna Traders"_s });
    // The first free name of its second: "-2" on, past the copies of the rounds above when
    // they were taken in the same second.
    const QString copyName = QFileInfo(done.safetyCopy).fileName();
    const QRegularExpressionMatch numbered
        = QRegularExpression(u"^(AB001-before-restore-[0-9]{8}-[0-9]{6})-([0-9]+)\\.Bak$"_s).match(copyName);
    ASSERT_TRUE(numbered.hasMatch()) << copyName.toStdString();
    EXPECT_FALSE(copies.contains(copyName) || taken.contains(copyName)) << copyName.toStdString();
    const QString stem = numbered.captured(1);
    EXPECT_TRUE(taken.contains(stem + u".Bak"_s) || copies.contains(stem + u".Bak"_s)) << copyName.toStdString();
    for (int n = 2; n < numbered.captured(2).toInt(); ++n)
        EXPECT_TRUE(copies.contains(u"%1-%2.Bak"_s.arg(stem).arg(n))) << copyName.toStdString();
    EXPECT_TRUE(VerifyBackupFile(done.safetyCopy).sound);
    for (const QString &name : std::as_const(taken)) {
        QFile decoy(QDir(defaultBackupFolder()).filePath(name));
        ASSERT_TRUE(decoy.open(QIODevice::ReadOnly));
        EXPECT_EQ(decoy.readAll(), QByteArray("another copy")) << name.toStdString();
    }
}

} // namespace

VANTREL_ON_BOTH_ENGINES(DamagedBooks);
