// The program's own files (the books, the system database, the local settings file, their logs
// and journals) aimed at by every output and every picture the user can name: each writer and
// the file dialog refuse them in the program's words before anything opens them, so that the
// program keeps them held and another process leaving them loses nothing.

#include "core/company/backup.h"
#include "core/company/forms/frmcompanyinfo.h"
#include "core/kit/filedialog.h"
#include "reportwindow/docprint/rawprint.h"
#include "reportwindow/forms/frmreportdisplay.h"
#include "reportwindow/gridprintjob.h"
#include "reportwindow/htmlexport.h"
#include "reportwindow/printengine/forms/printdoc.h"
#include "reportwindow/printengine/printerror.h"
#include "tests/core/forms/formfixture.h"
#include "tests/reportwindow/printengine/fakes.h"
#include "tests/support/dialogscript.h"
#include "tests/support/messagescript.h"
#include "tests/utilities/utilitiestest.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QFileSystemModel>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <sys/stat.h>

using namespace vantrel;
using namespace Qt::StringLiterals;

namespace {

class OwnFiles : public test::UtilitiesTest
{
protected:
    QTemporaryDir folder;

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

// Every output aimed at one of the program's own files: the PDF of a report or a document, a
// document printed to a file, an export, a backup, and the file dialog every output is chosen
// in. Each is refused in the backup's words, nothing written; the file and its log are as they
// were, another process leaving it finds it in use, and what is committed after is kept.
TEST_P(OwnFiles, EveryOutputAimedAtTheProgramsOwnFilesIsRefusedAndLeavesThemHeld)
{
    print::fakes::FakeEngine fake;
    const std::shared_ptr<print::clsPrint> job = report::newGridPrintJob(fake.engine);
    const struct
    {
        const char *output;
        QString purpose;
        std::function<QString(const QString &)> write; // gives what the user is told
    } outputs[] = {
        { "Save As PDF", u"the PDF"_s,
          [&job](const QString &file) {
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
        { "the file dialog", u"the PDF"_s,
          [](const QString &file) {
              test::DialogScript dialogs;
              test::MessageScript messages;
              dialogs.expect(u"DlgOutput"_s, test::chooseInFileDialog(file));
              messages.anyError();
              const std::optional<QString> chosen
                  = chooseFile(nullptr, { u"DlgOutput"_s, u"Save As PDF"_s, FileChoice::Kind::SaveFile, {}, {}, {},
                                          u"the PDF"_s });
              EXPECT_EQ(chosen, std::nullopt) << "the dialog stays open for another name";
              return messages.shown().isEmpty() ? QString() : messages.shown().last().text;
          } },
    };
    for (const Aim &aim : aims()) {
        SCOPED_TRACE(aim.what);
        const QStringList before = onDisk(aim.held);
        for (const auto &output : outputs) {
            SCOPED_TRACE(output.output);
            EXPECT_EQ(output.write(aim.named), refusal(aim.named, output.purpose));
        }
        EXPECT_EQ(onDisk(aim.held), before);
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList { u"books.Xls"_s }.mid(
                      engine() == db::Engine::SQLite ? 0 : 1))
            << "nothing written beside a link";
        expectStillHeld(*aim.holder, aim.held);
    }
    // A file of another name is written.
    for (const QString &name : { u"bill.prn"_s, u"ledger.Html"_s }) {
        const QString file = folder.filePath(name);
        EXPECT_EQ((name.endsWith(u".prn"_s) ? outputs[1] : outputs[2]).write(file), QString());
        EXPECT_TRUE(QFileInfo::exists(file));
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
        EXPECT_TRUE(QTest::qWaitFor([&] { return model->rowCount(shownFolder) >= entries; }, 20000));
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
// refused in words that say what it is, nothing read of it; the company saved after keeps its
// change in both its rows, and the program keeps the files held.
TEST_P(OwnFiles, TheLogoIsNeverReadFromTheProgramsOwnFiles)
{
    const bool files = engine() == db::Engine::SQLite;
    const QString settings = localSettingsPath();
    const QString systemFile = files ? QFileInfo(server().sqliteFile(u"ZENK"_s)).canonicalFilePath() : settings;
    const QString booksFile = files ? QFileInfo(server().sqliteFile(u"AB001"_s)).canonicalFilePath() : settings;
    const QString says = files ? u" is the system database, which this program has open: it is no picture."_s
                               : u" is the local settings file, which this program has open: it is no picture."_s;
    const QString booksSay = files
        ? u" is the books of the company AB, which this program has open: it is no picture."_s
        : says;
    db::Connection &systemHolder = files ? system() : localConnection();
    db::Connection &booksHolder = files ? company() : localConnection();
    const QStringList before = onDisk(systemFile);
    session().CompanyName = u"Annapurna Traders"_s;

    FrmCompanyInfo form;
    form.OpenFor = u"EDIT"_s;
    ASSERT_TRUE(test::showActive(form));
    auto *logoPath = form.findChild<QLineEdit *>(u"txtLogoPath"_s);
    ASSERT_NE(logoPath, nullptr);
    const QPixmap shown = form.findChild<QLabel *>(u"Picture1"_s)->pixmap();
    {
        test::DialogScript dialogs;
        test::MessageScript messages;
        dialogs.expect(u"DlgLogoFile"_s, test::chooseInFileDialog(systemFile));
        messages.expect(MessageKind::Error, u"The file "_s + systemFile + says);
        form.findChild<QAbstractButton *>(u"DumpIcon"_s)->click();
    }
    EXPECT_EQ(logoPath->text(), QString());
    EXPECT_EQ(form.findChild<QLabel *>(u"Picture1"_s)->pixmap().cacheKey(), shown.cacheKey());
    EXPECT_EQ(onDisk(systemFile), before);
    expectStillHeld(systemHolder, systemFile);

    // Typed: the save is refused, nothing of the company changed.
    auto *city = form.findChild<QLineEdit *>(u"TxtCity"_s);
    city->setText(u"Pokhara"_s);
    logoPath->setText(booksFile);
    {
        test::MessageScript messages;
        messages.expect(MessageKind::Error, u"The file "_s + booksFile + booksSay);
        form.findChild<QAbstractButton *>(u"Cmdok"_s)->click();
    }
    EXPECT_EQ(form.focusWidget(), logoPath) << "the box for another name";
    EXPECT_EQ(logoPath->selectedText(), booksFile);
    EXPECT_EQ(company().scalar(u"SELECT City FROM CompanyMaster"_s).toString(), u"Kathmandu"_s);
    // Without it, the change is saved in both rows.
    logoPath->clear();
    {
        test::MessageScript messages;
        form.findChild<QAbstractButton *>(u"Cmdok"_s)->click();
    }
    EXPECT_EQ(system().scalar(u"SELECT City FROM CompanyMaster WHERE Initial = 'AB'"_s).toString(), u"Pokhara"_s);
    EXPECT_EQ(company().scalar(u"SELECT City FROM CompanyMaster"_s).toString(), u"Pokhara"_s);
    expectStillHeld(booksHolder, booksFile);
}

} // namespace

VANTREL_ON_BOTH_ENGINES(OwnFiles);
