// The program's own files (the books, the system database, the local settings file, their logs
// and journals) aimed at by every output and every picture the user can name: each writer and
// the file dialog refuse them in the program's words before anything opens them, so that the
// program keeps them held and another process leaving them loses nothing.

#include "admin/utilities/backuprestore.h"
#include "core/company/backup.h"
#include "core/company/forms/frmcompanyinfo.h"
#include "core/company/ownfiles.h"
#include "core/kit/filedialog.h"
#include "platform/db/openfiles.h"
#include "reportwindow/docprint/rawprint.h"
#include "reportwindow/forms/frmreportdisplay.h"
#include "reportwindow/gridprintjob.h"
#include "reportwindow/htmlexport.h"
#include "reportwindow/printengine/forms/printdoc.h"
#include "reportwindow/printengine/forms/qtprinter.h"
#include "reportwindow/printengine/printerror.h"
#include "tests/core/forms/formfixture.h"
#include "tests/reportwindow/printengine/fakes.h"
#include "tests/support/dialogscript.h"
#include "tests/support/eventwait.h"
#include "tests/support/guiwait.h"
#include "tests/support/messagescript.h"
#include "tests/utilities/utilitiestest.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtGui/QFileSystemModel>
#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <cstdio>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

using namespace vantrel;
using namespace Qt::StringLiterals;

namespace {

// A program folder of the test's own, holding a copy of the shipped local settings file, where
// the program looks for that file for as long as this lives: a file the program does not open.
class ShippedSettings
{
public:
    ShippedSettings()
        : m_was(qgetenv("VANTREL_PROGRAM_DIR"))
    {
        EXPECT_TRUE(m_folder.isValid());
        EXPECT_TRUE(QFile::copy(QDir(paths::programFolder()).filePath(localsettings::FileName), file()));
        qputenv("VANTREL_PROGRAM_DIR", QFile::encodeName(m_folder.path()));
    }
    ~ShippedSettings()
    {
        if (m_was.isNull())
            qunsetenv("VANTREL_PROGRAM_DIR");
        else
            qputenv("VANTREL_PROGRAM_DIR", m_was);
    }
    ShippedSettings(const ShippedSettings &) = delete;
    ShippedSettings &operator=(const ShippedSettings &) = delete;

    QString file() const { return m_folder.filePath(localsettings::FileName); }

private:
    QTemporaryDir m_folder;
    QByteArray m_was;
};

class OwnFiles : public test::UtilitiesTest
{
protected:
    QTemporaryDir folder;
    print::fakes::FakeEngine fake;

    // One of the program's own files as a user names it, and the database file that holds it.
    struct Aim
    {
        const char *what;
        QString named;
        db::Connection *holder;
        QString held;
    };

    // The program's own files on this engine, by their names, through a link and by the names
    // of their logs; on PostgreSQL the local settings file is the one database file it has open.
    QList<Aim> aims()
    {
        const QString settings = localSettingsPath();
        QList<Aim> all {
            { "the local settings file", settings, &localConnection(), settings },
            { "the log of the local settings file", settings + u"-wal"_s, &localConnection(), settings },
        };
        if (engine() != db::Engine::SQLite)
            return all;
        const QString books = QFileInfo(server().sqliteFile(u"AB001"_s)).canonicalFilePath();
        const QString systemFile = QFileInfo(server().sqliteFile(u"ZENK"_s)).canonicalFilePath();
        const QString link = folder.filePath(u"books.Xls"_s);
        if (!QFileInfo(link).isSymLink()) {
            EXPECT_TRUE(QFile::link(books, link));
        }
        all += {
            { "the open company's books", books, &company(), books },
            { "the books through a link", link, &company(), books },
            { "the log of the books", books + u"-wal"_s, &company(), books },
            { "the shared memory of the books", books + u"-shm"_s, &company(), books },
            { "the books' journal, not made", books + u"-journal"_s, &company(), books },
            { "the system database", systemFile, &system(), systemFile },
        };
        return all;
    }

    // An output the user aims at a file, as its writer is given the file.
    struct Output
    {
        const char *output;
        QString purpose;
        std::function<QString(const QString &)> write; // gives what the user is told
        QString through = {}; // the name the user chose, when the output reaches the file by a link
    };

    // Every output: the PDF of a report or a document, a document printed to a file, an export,
    // a backup (the daily one's writer and the utility), the file dialog every output is chosen
    // in, and a report printed to a PDF file whose name, chosen first, is a link to the file by
    // the time of the print.
    std::vector<Output> outputs()
    {
        const QString printed = folder.filePath(u"printed.pdf"_s);
        const std::shared_ptr<print::clsPrint> job = report::newGridPrintJob(fake.engine);
        job->Labels.Add(u"Trial Balance"_s, 10, 10, 100, 20, true);
        return {
            { "Save As PDF", u"the PDF"_s,
              [job](const QString &file) {
                  try {
                      print::saveJobAsPdf(job, nullptr, file);
                  } catch (const print::PrintError &error) {
                      return print::printFailureText(error);
                  }
                  return QString();
              } },
            { "Print to File", u"the print"_s,
              [](const QString &file) { return docprint::FileRawSink(file).send("VANTREL RAW PRINT\r\n"); } },
            { "Export", u"the export"_s,
              [](const QString &file) { return report::writeExportFile(file, "<html></html>"); } },
            { "Backup", u"the backup"_s,
              [this](const QString &file) {
                  try {
                      writeBackupFile(company(), file);
                  } catch (const db::Error &error) {
                      return error.serverText();
                  }
                  return QString();
              } },
            { "Backup Data", u"the backup"_s,
              [this](const QString &file) {
                  try {
                      utilities::backupCompanyTo(company(), file);
                  } catch (const db::Error &error) {
                      return error.serverText();
                  }
                  return QString();
              } },
            { "the file dialog", u"the PDF"_s,
              [](const QString &file) {
                  test::DialogScript dialogs;
                  test::MessageScript messages;
                  dialogs.expect(u"DlgOutput"_s, test::chooseInFileDialog(file));
                  messages.anyError();
                  const std::optional<QString> chosen
                      = chooseFile(nullptr, { u"DlgOutput"_s, u"Save As PDF"_s, FileChoice::Kind::SaveFile, {}, {},
                                              {}, u"the PDF"_s });
                  EXPECT_EQ(chosen, std::nullopt) << "the dialog stays open for another name";
                  return messages.shown().isEmpty() ? QString() : messages.shown().last().text;
              } },
            { "a report printed to a PDF file", u"the PDF"_s,
              [printed](const QString &file) {
                  print::QtPrinterPort port { QString() };
                  EXPECT_TRUE(port.selectPrinter(print::QtPrinterPort::PdfFileEntry));
                  {
                      test::DialogScript dialogs;
                      dialogs.expect(u"DlgPrintToFile"_s, test::chooseInFileDialog(printed));
                      EXPECT_TRUE(port.chooseDestination(nullptr));
                  }
                  EXPECT_TRUE(QFile::link(file, printed));
                  QString told;
                  try {
                      QPainter page(&port.device());
                      page.drawText(10, 10, u"Trial Balance"_s);
                      page.end();
                      port.documentEnded();
                  } catch (const print::PrintError &error) {
                      told = print::printFailureText(error);
                  }
                  QFile::remove(printed);
                  return told;
              },
              printed },
        };
    }

    static QString refusal(const QString &file, const QString &purpose)
    {
        return u"The file %1 is one of the program's own databases; choose another file for %2."_s.arg(file, purpose);
    }

    // What the disk holds of a database file and its log, without opening either: a file
    // written over, renamed over or removed shows in it.
    static QStringList onDisk(const QString &file)
    {
        QStringList seen;
        for (const QString &each : { file, QString(file + u"-wal"_s), QString(file + u"-journal"_s) }) {
            struct stat info {};
            if (::lstat(QFile::encodeName(each).constData(), &info) != 0) {
                seen.append(u"none"_s);
                continue;
            }
            seen.append(u"%1 %2 %3.%4"_s.arg(info.st_ino).arg(info.st_size).arg(info.st_mtim.tv_sec).arg(
                info.st_mtim.tv_nsec));
        }
        return seen;
    }
};

// Every output aimed at one of the program's own files that this process has open. Each is
// refused in the backup's words, nothing written; the file and its log are as they were, another
// process leaving it finds it in use, and what is committed after is kept.
TEST_P(OwnFiles, EveryOutputAimedAtTheProgramsOwnFilesIsRefusedAndLeavesThemHeld)
{
    const std::vector<Output> outputs = this->outputs();
    for (const Aim &aim : aims()) {
        SCOPED_TRACE(aim.what);
        const QStringList before = onDisk(aim.held);
        for (const auto &output : outputs) {
            SCOPED_TRACE(output.output);
            EXPECT_EQ(output.write(aim.named), refusal(output.through.isEmpty() ? aim.named : output.through,
                                                       output.purpose));
        }
        EXPECT_EQ(onDisk(aim.held), before);
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList { u"books.Xls"_s }.mid(
                      engine() == db::Engine::SQLite ? 0 : 1))
            << "nothing written beside a link";
        expectStillHeld(*aim.holder, aim.held);
    }
    // A file of another name is written.
    for (const auto &[output, name] :
         { std::pair { 1, u"bill.prn"_s }, std::pair { 2, u"ledger.Html"_s }, std::pair { 6, u"ledger.pdf"_s } }) {
        const QString file = folder.filePath(name);
        EXPECT_EQ(outputs.at(output).write(file), QString()) << outputs.at(output).output;
        EXPECT_TRUE(QFileInfo::exists(file)) << outputs.at(output).output;
    }
}

// A folder of the user's elsewhere ("deep") reached from the folder of the program's own file
// `own` by the link "sub", in which "x.pdf" is a link by a relative name through ".." to the
// own file's name: the system reaches that name beside "deep" from "sub/x.pdf", while the same
// names taken as text ("sub/../<name>") are the program's own file. Every output at "sub/x.pdf"
// writes the file the system reaches; the program's file keeps its place on disk and the
// program keeps it held, the link stays a link.
TEST_P(OwnFiles, EveryOutputThroughAFolderLinkWritesTheFileTheSystemReachesNeverTheBooks)
{
    const auto real = [this](const QString &database) {
        return QFileInfo(server().sqliteFile(database)).canonicalFilePath();
    };
    const struct Own
    {
        const char *what;
        QString file;
        db::Connection *holder; // where this process has it open
    } local[] = { { "the local settings file", localSettingsPath(), &localConnection() } };
    QList<Own> owns(std::begin(local), std::end(local));
    if (engine() == db::Engine::SQLite) {
        owns += {
            { "the open company's books", real(u"AB001"_s), &company() },
            { "a closed company's books", real(u"XY001"_s), nullptr },
        };
    }
    const std::vector<Output> outputs = this->outputs();
    for (const Own &own : std::as_const(owns)) {
        SCOPED_TRACE(own.what);
        QTemporaryDir elsewhere;
        ASSERT_TRUE(elsewhere.isValid() && QDir(elsewhere.path()).mkdir(u"deep"_s));
        const QString sub = QFileInfo(own.file).absoluteDir().filePath(u"sub"_s);
        ASSERT_TRUE(QFile::link(elsewhere.filePath(u"deep"_s), sub));
        const QString link = elsewhere.filePath(u"deep/x.pdf"_s);
        const QString name = QFileInfo(own.file).fileName();
        const QByteArray relative = QFile::encodeName(u"../"_s + name);
        ASSERT_EQ(::symlink(relative.constData(), QFile::encodeName(link).constData()), 0);
        const QString reached = elsewhere.filePath(name);
        struct stat before {};
        ASSERT_EQ(::lstat(QFile::encodeName(own.file).constData(), &before), 0);
        for (const Output &output : outputs) {
            // The dialog writes nothing: it takes the name.
            if (std::string_view(output.output) == "the file dialog")
                continue;
            SCOPED_TRACE(output.output);
            QFile::remove(reached);
            EXPECT_EQ(output.write(sub + u"/x.pdf"_s), QString());
            EXPECT_GT(QFileInfo(reached).size(), 0) << "written where the system reaches";
            EXPECT_TRUE(QFileInfo(link).isSymLink()) << "the link is kept";
            struct stat after {};
            EXPECT_EQ(::lstat(QFile::encodeName(own.file).constData(), &after), 0);
            EXPECT_EQ(after.st_ino, before.st_ino) << "the program's file in its place";
        }
        ASSERT_TRUE(QFile::remove(sub));
    }
    // Looked at once every backup is taken: the look adds a table, which no backup may hold.
    for (const Own &own : std::as_const(owns)) {
        SCOPED_TRACE(own.what);
        if (own.holder) {
            expectStillHeld(*own.holder, own.file);
        } else {
            const std::unique_ptr<db::Connection> closed = server().open(u"XY001"_s);
            EXPECT_EQ(closed->scalar(u"SELECT Initial FROM CompanyMaster"_s).toString(), u"XY"_s);
        }
    }
}

// A report's Export dialog listing the folder of the program's databases tells each file's kind
// by its name and opens none of them; the books named through a link with the type's extension
// are refused in the dialog. The program keeps them held.
TEST_P(OwnFiles, TheExportDialogListsTheDatabasesFolderAndRefusesTheBooks)
{
    // The books on SQLite; on PostgreSQL the local settings file.
    const Aim aim = aims().at(engine() == db::Engine::SQLite ? 2 : 0);
    const QString listed = QFileInfo(aim.held).absolutePath();
    aim.holder->executeDdl(u"CREATE TABLE IF NOT EXISTS LockProbe (x INTEGER)"_s);
    aim.holder->execute(u"INSERT INTO LockProbe (x) VALUES (1)"_s);
    const QStringList before = onDisk(aim.held);
    const qsizetype entries = QDir(listed).entryList(QDir::Files | QDir::Hidden | QDir::System).size();

    FrmReportDisplay display;
    display.setAttribute(Qt::WA_DeleteOnClose, false);
    report::Report shown;
    shown.titles = { u"Trial Balance"_s, u"Trial Balance"_s, {}, {} };
    shown.opensWithoutRows = true;
    display.startFill(std::move(shown));
    display.endFill();
    ASSERT_TRUE(test::showActive(display));
    auto *exportButton = display.findChild<QAbstractButton *>(u"TrbExport"_s);
    ASSERT_NE(exportButton, nullptr);

    qsizetype seen = 0;
    test::DialogScript dialogs;
    dialogs.expect(u"DlgExport"_s, [&](QDialog &dialog) {
        auto &chooser = static_cast<QFileDialog &>(dialog);
        // Every file listed, beside the types' own: Qt's listing reads every file of the
        // folder, whatever the filter shows.
        chooser.setNameFilter(u"*"_s);
        chooser.setDirectory(listed);
        auto *model = chooser.findChild<QFileSystemModel *>();
        ASSERT_NE(model, nullptr);
        const QModelIndex shownFolder = model->index(listed);
        EXPECT_TRUE(test::waitFor(
            u"the folder listed whole"_s, [&] { return model->rowCount(shownFolder) >= entries; }, 20000));
        for (int row = 0; row < model->rowCount(shownFolder); ++row) {
            model->data(model->index(row, 2, shownFolder));
            model->data(model->index(row, 0, shownFolder), Qt::DecorationRole);
            ++seen;
        }
        chooser.reject();
    });
    exportButton->click();
    dialogs.verify();
    EXPECT_GE(seen, engine() == db::Engine::SQLite ? 3 : 2) << "the database, its log and its shared memory";

    // Aimed at the books through a link named as an export: refused, the dialog left open.
    const QString link = folder.filePath(u"ledger.Html"_s);
    ASSERT_TRUE(QFile::link(aim.held, link));
    test::MessageScript messages;
    messages.expect(MessageKind::Error, refusal(link, u"the export"_s));
    dialogs.expect(u"DlgExport"_s, test::saveExportAs(folder.path(), u"ledger"_s, u"Html Page (*.Html)"_s));
    exportButton->click();
    dialogs.verify();
    messages.verify();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(onDisk(aim.held), before);
    expectStillHeld(*aim.holder, aim.held);
}

// The company form's logo: one of the program's own files picked or typed as the logo is
// refused in words that say what it is, and that the program has it open where it has (the
// local settings file, the system database, the open company's books; a closed company's books
// and the shipped local settings file are no one's open file here), nothing read of it; the
// company saved after keeps its change in both its rows, and the program keeps the files held.
TEST_P(OwnFiles, TheLogoIsNeverReadFromTheProgramsOwnFiles)
{
    const ShippedSettings shipped;
    const QString open = u", which this program has open"_s;
    const struct Case
    {
        QString file;
        QString says;
        db::Connection *holder; // where this process has it open
    } local[] = {
        { localSettingsPath(), u" is the local settings file"_s + open, &localConnection() },
        { shipped.file(), u" is the local settings file"_s, nullptr },
    };
    QList<Case> cases(std::begin(local), std::end(local));
    if (engine() == db::Engine::SQLite) {
        const auto real = [this](const QString &database) {
            return QFileInfo(server().sqliteFile(database)).canonicalFilePath();
        };
        ASSERT_FALSE(db::openDatabaseAt(real(u"XY001"_s)));
        cases += {
            { real(u"ZENK"_s), u" is the system database"_s + open, &system() },
            { real(u"AB001"_s), u" is the books of the company AB"_s + open, &company() },
            { real(u"XY001"_s), u" is the books of the company XY"_s, nullptr },
        };
    }
    session().CompanyName = u"Annapurna Traders"_s;

    FrmCompanyInfo form;
    form.OpenFor = u"EDIT"_s;
    ASSERT_TRUE(test::showActive(form));
    auto *logoPath = form.findChild<QLineEdit *>(u"txtLogoPath"_s);
    ASSERT_NE(logoPath, nullptr);
    const QPixmap shown = form.findChild<QLabel *>(u"Picture1"_s)->pixmap();
    form.findChild<QLineEdit *>(u"TxtCity"_s)->setText(u"Pokhara"_s);
    for (const Case &c : std::as_const(cases)) {
        SCOPED_TRACE(c.file.toStdString());
        const QString refusal = u"The file "_s + c.file + c.says + u": it is no picture."_s;
        const QStringList before = onDisk(c.file);
        logoPath->clear();
        {
            test::DialogScript dialogs;
            test::MessageScript messages;
            dialogs.expect(u"DlgLogoFile"_s, test::chooseInFileDialog(c.file));
            messages.expect(MessageKind::Error, refusal);
            form.findChild<QAbstractButton *>(u"DumpIcon"_s)->click();
        }
        EXPECT_EQ(logoPath->text(), QString());
        EXPECT_EQ(form.findChild<QLabel *>(u"Picture1"_s)->pixmap().cacheKey(), shown.cacheKey());

        // Typed: the save is refused, nothing of the company changed.
        logoPath->setText(c.file);
        {
            test::MessageScript messages;
            messages.expect(MessageKind::Error, refusal);
            form.findChild<QAbstractButton *>(u"Cmdok"_s)->click();
        }
        EXPECT_EQ(form.focusWidget(), logoPath) << "the box for another name";
        EXPECT_EQ(logoPath->selectedText(), c.file);
        EXPECT_EQ(company().scalar(u"SELECT City FROM CompanyMaster"_s).toString(), u"Kathmandu"_s);
        EXPECT_EQ(onDisk(c.file), before);
        if (c.holder)
            expectStillHeld(*c.holder, c.file);
    }
    // Without it, the change is saved in both rows.
    logoPath->clear();
    {
        test::MessageScript messages;
        form.findChild<QAbstractButton *>(u"Cmdok"_s)->click();
    }
    EXPECT_EQ(system().scalar(u"SELECT City FROM CompanyMaster WHERE Initial = 'AB'"_s).toString(), u"Pokhara"_s);
    EXPECT_EQ(company().scalar(u"SELECT City FROM CompanyMaster"_s).toString(), u"Pokhara"_s);
}

// Another desk: the program started on the parent's server and data folder, which holds a
// database file open and commits into it: the books named by HOLD_DATABASE, or without it the
// local settings file its start opened. One row is committed before it says it holds them (the
// mark "holding" in HOLD_MARKS), one more once the parent has aimed its outputs at them (the
// mark "aimed"). Its exit code is the rows it then reads; 100 and more when a step failed.
const test::ChildRegistration holdTheBooks("hold-the-books-while-aimed-at", [] {
    if (const int failed = test::startInChild())
        return 100 + failed;
    const QDir marks(qEnvironmentVariable("HOLD_MARKS"));
    const QString database = qEnvironmentVariable("HOLD_DATABASE");
    std::unique_ptr<db::Connection> books
        = database.isEmpty() ? nullptr : Connections::instance().server().open(database);
    db::Connection &held = books ? *books : Connections::instance().local();
    held.executeDdl(u"CREATE TABLE IF NOT EXISTS LockProbe (x INTEGER)"_s);
    held.execute(u"INSERT INTO LockProbe (x) VALUES (1)"_s);
    if (!QFile(marks.filePath(u"holding"_s)).open(QIODevice::WriteOnly))
        return 120;
    const QDeadlineTimer deadline(test::EventWait);
    while (!marks.exists(u"aimed"_s)) {
        if (deadline.hasExpired())
            return 121;
        QThread::msleep(20);
    }
    held.execute(u"INSERT INTO LockProbe (x) VALUES (2)"_s);
    const int rows = held.scalar(u"SELECT count(*) FROM LockProbe"_s).toInt();
    // Closed before the program's end, which would find the driver gone.
    books.reset();
    Connections::instance().reset();
    return rows;
});

// In the child: the program on the parent's server and data folder, the company AB open, backed
// up into the folder BESIDE_FOLDER as the utility does it; then a user's files beside that backup
// are written (an export and a print at "notes.db", a backup named "mine.db") and the program's
// own files are still refused. Each failure is said on the output; the exit code is their number,
// 100 and more when the start failed.
int backUpThenWriteBeside()
{
    if (const int failed = test::startInChild())
        return 100 + failed;
    OpenCompany(u"AB001"_s);
    db::Connection &company = Connections::instance().company();
    const QDir beside(qEnvironmentVariable("BESIDE_FOLDER"));
    int failures = 0;
    const auto expectDone = [&failures](const char *what, const QString &told) {
        if (told.isEmpty())
            return;
        ++failures;
        std::fprintf(stderr, "%s: %s\n", what, qPrintable(told));
    };
    const auto backUp = [&company](const QString &file) {
        try {
            utilities::backupCompanyTo(company, file);
        } catch (const db::Error &error) {
            return error.serverText();
        }
        return QString();
    };
    expectDone("the backup", backUp(beside.filePath(u"KT.Bak"_s)));
    const QString notes = beside.filePath(u"notes.db"_s);
    expectDone("an export at notes.db", report::writeExportFile(notes, "<html></html>"));
    expectDone("a print at notes.db", docprint::FileRawSink(notes).send("VANTREL RAW PRINT\r\n"));
    expectDone("a backup named mine.db", backUp(beside.filePath(u"mine.db"_s)));
    QStringList own { QDir(qEnvironmentVariable("VANTREL_HOME")).filePath(localsettings::FileName) };
    if (company.engine() == db::Engine::SQLite)
        own.append(Connections::instance().server().sqliteFile(u"AB001"_s));
    for (const QString &file : std::as_const(own)) {
        if (outputFileAt(file, u"the export"_s).refusal.isEmpty()) {
            ++failures;
            std::fprintf(stderr, "not refused: %s\n", qPrintable(file));
        }
    }
    // Closed before the program's end, which would find the driver gone.
    Connections::instance().reset();
    return failures;
}
const test::ChildRegistration backUpChild("back-up-then-write-beside", backUpThenWriteBeside);

// A backup marks no folder as one of the program's: after the first backup of a run into a
// folder of the user's, the user's own files there named "*.db" are written by every output, a
// backup among them, and the program's own files are still refused (in a process of its own,
// whose first backup it is).
TEST_P(OwnFiles, ABackupLeavesItsFolderTheUsers)
{
    QTemporaryDir docs;
    ASSERT_TRUE(docs.isValid());
    const test::ChildEnd ended
        = test::runChild(u"back-up-then-write-beside"_s, { { u"BESIDE_FOLDER"_s, docs.path() } });
    ASSERT_FALSE(ended.killed) << ended.output.toStdString();
    EXPECT_EQ(ended.exitCode, 0) << ended.output.toStdString();
    for (const QString &name : { u"KT.Bak"_s, u"notes.db"_s, u"mine.db"_s })
        EXPECT_GT(QFileInfo(docs.filePath(name)).size(), 0) << name.toStdString();
}

// The program's own files that this process does not have open: the books another desk holds
// (a second process of the program, on SQLite the company XY, which this process never opened;
// on PostgreSQL the one database file a desk has open, the local settings file), a company's
// books that no one has open (made in a folder of their own, reached from the server's folder
// by a link), a database's name in the server's folder, the shipped local settings file, and
// the journals beside them before they are made, by their names and through links that name
// them. Every output refuses each in the words it uses for the books this process has open,
// nothing is written or made beside them, and the other desk's commit after the outputs is in
// its books.
TEST_P(OwnFiles, EveryOutputRefusesTheBooksOfAnotherDeskOrOfNoneAndTheirLaterCommitIsKept)
{
    const bool files = engine() == db::Engine::SQLite;
    QTemporaryDir kept;
    QTemporaryDir marks;
    ASSERT_TRUE(kept.isValid() && marks.isValid());

    test::RunningChild desk(
        u"hold-the-books-while-aimed-at"_s,
        { { u"HOLD_MARKS"_s, marks.path() }, { u"HOLD_DATABASE"_s, files ? u"XY001"_s : QString() } });
    ASSERT_TRUE(test::waitFor(u"the other desk to hold the books, or to end"_s, [&] {
        return QFileInfo::exists(marks.filePath(u"holding"_s)) || !desk.running();
    }));
    ASSERT_TRUE(QFileInfo::exists(marks.filePath(u"holding"_s))) << desk.end().output.toStdString();
    const ShippedSettings shippedSettings;
    const QString shipped = shippedSettings.file();
    // Made once the other desk has started, whose start would take it for a creation left
    // unfinished: it holds no company yet.
    if (files)
        server().create(u"KT001"_s, kept.path());

    const QString held = files ? QFileInfo(server().sqliteFile(u"XY001"_s)).canonicalFilePath() : localSettingsPath();
    if (files) {
        ASSERT_FALSE(db::openDatabaseAt(held)) << "this process never opened them";
    }
    // A link named as an output that names the books' journal, not made yet, and one naming
    // that link by a name relative to its own folder.
    const QString toJournal = folder.filePath(u"held.pdf"_s);
    const QString toLink = folder.filePath(u"chain.prn"_s);
    ASSERT_TRUE(QFile::link(held + u"-journal"_s, toJournal));
    ASSERT_EQ(::symlink("held.pdf", QFile::encodeName(toLink).constData()), 0);
    struct Target
    {
        const char *what;
        QString named;
        QString file; // the database file it is, or beside which it lies
    };
    QList<Target> targets {
        { "the books another desk holds", held, held },
        { "their log", held + u"-wal"_s, held },
        { "their journal, not made", held + u"-journal"_s, held },
        { "a link naming that journal", toJournal, held },
        { "a link naming that link", toLink, held },
        { "the shipped local settings file", shipped, shipped },
        { "its journal, not made", shipped + u"-journal"_s, shipped },
    };
    // A new name for a database in another case of its letters, which the server would list.
    const QString otherCase = QDir(QFileInfo(held).absolutePath()).filePath(u"AB001.DB"_s);
    targets.append({ "a new database's name in capitals", otherCase, otherCase });
    if (files) {
        const QString keptBooks = kept.filePath(u"KT001.db"_s);
        targets += {
            { "a company's books that no one has open", keptBooks, keptBooks },
            { "the same by the server's link", server().sqliteFile(u"KT001"_s), keptBooks },
            { "their log's name, not made", keptBooks + u"-wal"_s, keptBooks },
            { "a database's name in the server's folder", server().sqliteFile(u"NM001"_s),
              server().sqliteFile(u"NM001"_s) },
        };
    }
    const std::vector<Output> outputs = this->outputs();
    const QStringList links = QDir(folder.path()).entryList(QDir::System | QDir::Files | QDir::Hidden);
    for (const Target &aim : std::as_const(targets)) {
        SCOPED_TRACE(aim.what);
        const QStringList before = onDisk(aim.file);
        for (const Output &output : outputs) {
            SCOPED_TRACE(output.output);
            EXPECT_EQ(output.write(aim.named),
                      refusal(output.through.isEmpty() ? aim.named : output.through, output.purpose));
        }
        EXPECT_EQ(onDisk(aim.file), before) << "the file, its log and its journal as they were";
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::System | QDir::Files | QDir::Hidden), links)
            << "nothing written beside the links";
    }
    if (files) {
        EXPECT_FALSE(QFileInfo::exists(server().sqliteFile(u"NM001"_s))) << "no database made";
    }
    EXPECT_FALSE(QFileInfo::exists(otherCase)) << "no database made";

    // The other desk goes on, and its commit after all that is in its books.
    ASSERT_TRUE(QFile(marks.filePath(u"aimed"_s)).open(QIODevice::WriteOnly));
    const test::ChildEnd ended = desk.end();
    ASSERT_FALSE(ended.killed) << ended.output.toStdString();
    EXPECT_EQ(ended.exitCode, 2) << ended.output.toStdString();
    const std::unique_ptr<db::Connection> again = files ? server().open(u"XY001"_s) : nullptr;
    EXPECT_EQ((again ? *again : localConnection()).scalar(u"SELECT count(*) FROM LockProbe"_s).toInt(), 2);
}

} // namespace

VANTREL_ON_BOTH_ENGINES(OwnFiles);
