// Every output aimed at a place that cannot take its file (a folder that does not exist, a file
// where a folder should be, a folder in the file's place, a folder without the right to write
// in it): the writer says in words which folder or file is in the way and why, and the file
// dialog says the same before it closes, its name selected for another.

#include "admin/utilities/backuprestore.h"
#include "core/company/backup.h"
#include "core/kit/filedialog.h"
#include "reportwindow/printengine/forms/qtprinter.h"
#include "tests/reportwindow/printengine/fakes.h"
#include "tests/support/dialogscript.h"
#include "tests/support/messagescript.h"
#include "tests/utilities/outputwriters.h"
#include "tests/utilities/utilitiestest.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>
#include <cstdio>
#include <unistd.h>

using namespace vantrel;
using namespace Qt::StringLiterals;

namespace {

using Writer = test::OutputWriterCase;
using test::printToFileAt;

// In a child as another user (the superuser writes everywhere), each writer aimed at
// "tb.<extension>" in SHUT_FOLDER, a folder of the parent's that this user may enter but not
// write in, then the backup's file dialog: what each told, one a line.
int writeAsAnotherUser()
{
    if (const int failed = test::startInChild())
        return failed;
    OpenCompany(u"AB001"_s);
    const QDir shut(qEnvironmentVariable("SHUT_FOLDER"));
    print::fakes::FakeEngine fake;
    std::shared_ptr<print::QtPrinterPort> port = printToFileAt(shut.filePath(u"tb.pdf"_s));
    const std::vector<Writer> all = test::outputWriters(companyConnection(), fake, port);
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
        return 10;
    for (const Writer &writer : all)
        std::printf("[%s]\n", qPrintable(writer.write(shut.filePath(u"tb."_s + writer.extension))));
    test::DialogScript dialogs;
    test::MessageScript messages;
    messages.anyError();
    dialogs.expect(u"DlgBackupData"_s, test::chooseInFileDialog(shut.filePath(u"tb.Bak"_s)));
    const std::optional<QString> chosen = chooseFile(
        nullptr, { u"DlgBackupData"_s, u"Backup Data"_s, FileChoice::Kind::SaveFile, { u"Backup (*.Bak)"_s }, {},
                   u"Bak"_s, u"the backup"_s });
    std::printf("[%s]%s\n", qPrintable(messages.shown().value(0).text), chosen ? " chosen" : "");
    Connections::instance().reset();
    return 0;
}
const test::ChildRegistration writeAsOther("write-as-another-user", writeAsAnotherUser);

class UnwritablePlaces : public test::UtilitiesTest
{
protected:
    QTemporaryDir folder;
    print::fakes::FakeEngine fake;

    // A place for a file "tb.<extension>" in `base`, as it is when the user chooses it (`before`)
    // and as it is when the file is written (`spoil`), and what keeps the file from being written
    // then, after "The file <file> cannot be written: " (%1: `base`).
    struct Place
    {
        const char *what;
        QString within; // the file's folder under `base`
        std::function<void(const QDir &base)> before;
        std::function<void(const QDir &base)> spoil;
        QString why;
    };

    static std::vector<Place> places()
    {
        return {
            { "a folder that does not exist", u"gone"_s, [](const QDir &base) { EXPECT_TRUE(base.mkdir(u"gone"_s)); },
              [](const QDir &base) { EXPECT_TRUE(base.rmdir(u"gone"_s)); }, u"the folder %1/gone does not exist."_s },
            { "a file where a folder should be", u"notes"_s,
              [](const QDir &base) { EXPECT_TRUE(base.mkdir(u"notes"_s)); },
              [](const QDir &base) {
                  EXPECT_TRUE(base.rmdir(u"notes"_s));
                  QFile file(base.filePath(u"notes"_s));
                  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
              },
              u"%1/notes is no folder."_s },
            { "a folder of the file's name", u"."_s, [](const QDir &) {},
              [](const QDir &base) {
                  for (const char *extension : { "pdf", "prn", "Xls", "Bak" })
                      EXPECT_TRUE(base.mkdir(u"tb."_s + QLatin1String(extension)));
              },
              u"it is a folder."_s },
        };
    }
};

// Each writer aimed at each place: told which folder or file is in the way and why, nothing
// written; the utility's backup in the same words after its own title.
TEST_P(UnwritablePlaces, EveryWriterSaysWhichFolderOrFileIsInTheWayAndWhy)
{
    int turn = 0;
    for (const Place &place : places()) {
        SCOPED_TRACE(place.what);
        const QDir base(folder.filePath(QString::number(++turn)));
        ASSERT_TRUE(QDir().mkpath(base.path()));
        place.before(base);
        const QString within = QDir::cleanPath(base.filePath(place.within));
        std::shared_ptr<print::QtPrinterPort> port = printToFileAt(within + u"/tb.pdf"_s);
        const std::vector<Writer> all = test::outputWriters(company(), fake, port);
        place.spoil(base);
        for (const Writer &writer : all) {
            SCOPED_TRACE(writer.output);
            const QString file = within + u"/tb."_s + writer.extension;
            EXPECT_EQ(writer.write(file),
                      u"The file "_s + file + u" cannot be written: "_s + QString(place.why).arg(base.path()));
        }
        const QString backup = within + u"/tb.Bak"_s;
        try {
            utilities::backupCompanyTo(company(), backup);
            ADD_FAILURE() << "the backup was written";
        } catch (const db::Error &error) {
            EXPECT_EQ(error.serverText(),
                      u"The file "_s + backup + u" cannot be written: "_s + QString(place.why).arg(base.path()));
        }
        QStringList left = QDir(base.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        left.removeAll(u"notes"_s);
        for (const QString &name : { u"tb.pdf"_s, u"tb.prn"_s, u"tb.Xls"_s, u"tb.Bak"_s })
            left.removeAll(name);
        EXPECT_EQ(left, QStringList()) << "nothing written beside";
    }
}

// The file dialog judges the place before it closes, in the writers' words: the Backup's with a
// folder that does not exist or a file on its way, the report's Export with a folder of the
// name it writes. The dialog stays open, the name selected for another; another place is
// taken.
TEST_P(UnwritablePlaces, TheFileDialogSaysItBeforeItClosesAndKeepsTheName)
{
    const QDir base(folder.path());
    ASSERT_TRUE(base.mkdir(u"tb.Xls"_s));
    QFile notes(base.filePath(u"notes"_s));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.close();
    const auto doc = [](const QString &typed, const QString &) { return QString(typed + u".Xls"_s); };
    const struct
    {
        const char *what;
        QString typed;
        std::function<QString(const QString &, const QString &)> naming;
        QString told;
    } cases[] = {
        { "a folder that does not exist", u"gone/tb.Bak"_s, {},
          u"The file %1/gone/tb.Bak cannot be written: the folder %1/gone does not exist."_s },
        { "a file on its way", u"notes/tb.Bak"_s, {}, u"The file %1/notes/tb.Bak cannot be written: %1/notes is no folder."_s },
        { "a folder of the name written", u"tb"_s, doc, u"The file %1/tb.Xls cannot be written: it is a folder."_s },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        test::DialogScript dialogs;
        test::MessageScript messages;
        messages.expect(MessageKind::Error, QString(c.told).replace(u"%1"_s, base.path()));
        dialogs.expect(u"DlgPlace"_s, [&](QDialog &dialog) {
            static_cast<QFileDialog &>(dialog).setDirectory(base.path());
            auto *box = dialog.findChild<QLineEdit *>(u"fileNameEdit"_s);
            box->setText(c.typed);
            dialog.accept();
            ASSERT_TRUE(dialog.isVisible()) << "the dialog closed";
            EXPECT_EQ(dialog.focusWidget(), box);
            EXPECT_EQ(box->selectedText(), c.typed);
            box->setText(u"fine"_s);
            dialog.accept();
        });
        EXPECT_EQ(chooseFile(nullptr, { u"DlgPlace"_s, u"Save"_s, FileChoice::Kind::SaveFile, {}, {},
                                        c.naming ? QString() : u"Bak"_s, u"the backup"_s, c.naming }),
                  base.filePath(c.naming ? u"fine.Xls"_s : u"fine.Bak"_s));
        messages.verify();
    }
}

// A folder the user may enter but not write in: each writer, and the dialog, say so in the same
// words (seen by another user, as the superuser writes in every folder).
TEST_P(UnwritablePlaces, AFolderWithoutTheRightToWriteInItIsNamed)
{
    const QFile::Permissions entered = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
        | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(folder.path(), entered));
    const QString shut = folder.filePath(u"shut"_s);
    ASSERT_TRUE(QDir(folder.path()).mkdir(u"shut"_s));
    ASSERT_TRUE(QFile::setPermissions(shut, entered));
    const test::ChildEnd end = test::runChild(u"write-as-another-user"_s,
                                              { { u"VANTREL_HOME"_s, dataFolder() }, { u"SHUT_FOLDER"_s, shut } });
    ASSERT_EQ(end.exitCode, 0) << end.output.toStdString();
    const auto told = [&shut](const QString &extension) {
        return u"[The file %1/tb.%2 cannot be written: the folder %1 cannot be written in (Permission denied).]"_s.arg(
            shut, extension);
    };
    QStringList lines;
    std::shared_ptr<print::QtPrinterPort> unused;
    for (const Writer &writer : test::outputWriters(company(), fake, unused))
        lines << told(writer.extension);
    lines << told(u"Bak"_s);
    EXPECT_EQ(end.output.split(u'\n').filter(QRegularExpression(u"^\\["_s)), lines) << end.output.toStdString();
    EXPECT_EQ(QDir(shut).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

VANTREL_ON_BOTH_ENGINES(UnwritablePlaces);

} // namespace
