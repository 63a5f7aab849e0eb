// Every output leaves by one door: the file judged is the file written, a link that appears at its
// name after the judge is replaced and never followed, a name as long as the system takes is
// written, an existing read-only file is refused and kept, and the words and the file dialog's
// check name the file that would be written, whatever the output.

#include "admin/utilities/backuprestore.h"
#include "core/company/outputwriter.h"
#include "core/kit/filedialog.h"
#include "tests/support/dialogscript.h"
#include "tests/support/messagescript.h"
#include "tests/utilities/outputwriters.h"
#include "tests/utilities/utilitiestest.h"

#include <QtCore/QTemporaryDir>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>
#include <sys/stat.h>
#include <unistd.h>

using namespace vantrel;
using namespace Qt::StringLiterals;

namespace {

class EveryOutput : public test::UtilitiesTest
{
protected:
    QTemporaryDir dir;
    print::fakes::FakeEngine fake;
    std::shared_ptr<print::QtPrinterPort> port;

    void TearDown() override
    {
        setOutputProbe({});
        port.reset();
        test::UtilitiesTest::TearDown();
    }

    // The test's folder as the system names it: the writers name the file they write so.
    QString folder() const { return QFileInfo(dir.path()).canonicalFilePath(); }

    // Every entry of `folder`, hidden ones too: a work file left behind shows here.
    static QStringList entries(const QString &folder)
    {
        QStringList all = QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
        all.sort();
        return all;
    }

    // What the disk holds at `file` without opening it: a file written over, renamed over or
    // replaced shows in it.
    static QString onDisk(const QString &file)
    {
        struct stat info {};
        if (::lstat(QFile::encodeName(file).constData(), &info) != 0)
            return u"none"_s;
        return u"%1 %2 %3.%4 %5"_s.arg(info.st_ino).arg(info.st_size).arg(info.st_mtim.tv_sec).arg(
            info.st_mtim.tv_nsec).arg(info.st_mode, 0, 8);
    }

    static QByteArray contentOf(const QString &file)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

    // The file dialog of an output given `typed`, which it refuses in the words `refusal` (none:
    // it takes it): a refused name is left selected, and "fine" in the same folder is taken then.
    // Gives the file the dialog gives the writer.
    static std::optional<QString> chooseTyped(const QString &typed, const QString &refusal)
    {
        test::DialogScript dialogs;
        test::MessageScript messages;
        if (!refusal.isEmpty())
            messages.expect(MessageKind::Error, refusal);
        dialogs.expect(u"DlgOneWay"_s, [&](QDialog &dialog) {
            auto *box = dialog.findChild<QLineEdit *>(u"fileNameEdit"_s);
            box->setText(typed);
            dialog.accept();
            if (refusal.isEmpty())
                return;
            ASSERT_TRUE(dialog.isVisible()) << "the dialog closed";
            EXPECT_FALSE(box->text().isEmpty());
            EXPECT_EQ(box->selectedText(), box->text()) << "the name is left selected";
            box->setText(QFileInfo(typed).absolutePath() + u"/fine"_s);
            dialog.accept();
        });
        const std::optional<QString> chosen = chooseFile(
            nullptr, { u"DlgOneWay"_s, u"Save"_s, FileChoice::Kind::SaveFile, {}, {}, {}, u"the PDF"_s });
        messages.verify();
        return chosen;
    }
};

// Another desk's books (on PostgreSQL the one database file a desk has open, the local settings
// file) stand in another folder. The output's name holds nothing when it is judged; at each
// moment of the write after that (judged, the work begun, the content whole), a link to the
// books appears at that name, as another process flipping it would make it. Every output
// replaces the link with its file; the books keep their place, size and time; nothing is left
// beside.
TEST_P(EveryOutput, ALinkMadeAfterTheJudgeIsReplacedNeverFollowed)
{
    const QString books = engine() == db::Engine::SQLite
        ? QFileInfo(server().sqliteFile(u"XY001"_s)).canonicalFilePath()
        : localSettingsPath();
    const QString before = onDisk(books);
    const std::vector<test::OutputWriterCase> writers = test::outputWriters(company(), fake, port);
    const struct
    {
        const char *what;
        OutputStep step;
    } moments[] = {
        { "once judged", OutputStep::Judged },
        { "once the work is begun", OutputStep::Begun },
        { "once the content is whole", OutputStep::Written },
    };
    int turn = 0;
    for (const auto &moment : moments) {
        SCOPED_TRACE(moment.what);
        for (const test::OutputWriterCase &writer : writers) {
            SCOPED_TRACE(writer.output);
            const QString within = folder() + u"/"_s + QString::number(++turn);
            ASSERT_TRUE(QDir().mkpath(within));
            const QString file = within + u"/tb."_s + writer.extension;
            port = test::printToFileAt(file);
            int links = 0;
            setOutputProbe([&](OutputStep step, const QString &judged, const QString &) {
                if (step != moment.step)
                    return;
                EXPECT_EQ(judged, file);
                if (::symlink(QFile::encodeName(books).constData(), QFile::encodeName(judged).constData()) == 0)
                    ++links;
            });
            EXPECT_EQ(writer.write(file), QString());
            setOutputProbe({});
            EXPECT_EQ(links, 1) << "the link was made";
            EXPECT_FALSE(QFileInfo(file).isSymLink()) << "the link is replaced";
            EXPECT_GT(QFileInfo(file).size(), 0);
            EXPECT_EQ(onDisk(books), before) << "the books as they were";
            EXPECT_EQ(entries(within), QStringList { u"tb."_s + writer.extension }) << "nothing beside";
        }
    }
    port.reset();
    if (engine() == db::Engine::SQLite) {
        const std::unique_ptr<db::Connection> closed = server().open(u"XY001"_s);
        EXPECT_EQ(closed->scalar(u"SELECT Initial FROM CompanyMaster"_s).toString(), u"XY"_s);
    }
}

// A name of as many bytes as the system takes in one name (255), in letters of any script: every
// output writes it, the file dialog takes it, and the work file it was written under is gone.
TEST_P(EveryOutput, ANameAsLongAsTheSystemTakesIsWritten)
{
    // `letters` repeated, then "x", to 255 bytes with ".<extension>".
    const auto longest = [](const QString &letters, const QString &extension) {
        const QString ending = QStringLiteral(".") + extension;
        QString stem;
        while (QString(stem + letters + ending).toUtf8().size() <= 255)
            stem += letters;
        while (QString(stem + ending).toUtf8().size() < 255)
            stem += QLatin1Char('x');
        return QString(stem + ending);
    };
    const struct
    {
        const char *what;
        QString letters;
    } names[] = {
        { "in ASCII", u"ledger"_s },
        { "in Devanagari", u"खाता"_s },
    };
    const std::vector<test::OutputWriterCase> writers = test::outputWriters(company(), fake, port);
    int turn = 0;
    for (const auto &name : names) {
        SCOPED_TRACE(name.what);
        for (const test::OutputWriterCase &writer : writers) {
            SCOPED_TRACE(writer.output);
            const QString within = folder() + u"/"_s + QString::number(++turn);
            ASSERT_TRUE(QDir().mkpath(within));
            const QString file = within + u'/' + longest(name.letters, writer.extension);
            ASSERT_EQ(QFileInfo(file).fileName().toUtf8().size(), 255);
            port = test::printToFileAt(file);
            EXPECT_EQ(writer.write(file), QString());
            EXPECT_GT(QFileInfo(file).size(), 0);
            EXPECT_EQ(entries(within), QStringList { QFileInfo(file).fileName() }) << "nothing beside";
        }
        const QString typed = folder() + u'/' + longest(name.letters, u"pdf"_s);
        EXPECT_EQ(chooseTyped(typed, {}), typed);
    }
}

// An existing read-only file at the output's name: every output, the Backup utility and the file
// dialog refuse it in one set of words, naming it (for every user alike, the superuser too, whom
// the system would let write it); the file keeps its content and rights, nothing is made beside.
TEST_P(EveryOutput, AnExistingReadOnlyFileIsRefusedByEveryOutputAndKept)
{
    const std::vector<test::OutputWriterCase> writers = test::outputWriters(company(), fake, port);
    const auto refused = [](const QString &file) {
        return u"The file %1 cannot be written: it is read-only."_s.arg(file);
    };
    const QString pdf = folder() + u"/tb.pdf"_s;
    port = test::printToFileAt(pdf);
    QStringList all;
    for (const test::OutputWriterCase &writer : writers) {
        const QString file = folder() + u"/tb."_s + writer.extension;
        if (all.contains(QFileInfo(file).fileName()))
            continue;
        all << QFileInfo(file).fileName();
        QFile made(file);
        ASSERT_TRUE(made.open(QIODevice::WriteOnly));
        made.write("KEEP");
        made.close();
        ASSERT_TRUE(made.setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    }
    all.sort();
    const auto kept = [](const QString &file) {
        EXPECT_EQ(contentOf(file), "KEEP");
        struct stat info {};
        EXPECT_EQ(::lstat(QFile::encodeName(file).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0444u);
    };
    for (const test::OutputWriterCase &writer : writers) {
        SCOPED_TRACE(writer.output);
        const QString file = folder() + u"/tb."_s + writer.extension;
        EXPECT_EQ(writer.write(file), refused(file));
        kept(file);
    }
    const QString backup = folder() + u"/tb.Bak"_s;
    try {
        utilities::backupCompanyTo(company(), backup);
        ADD_FAILURE() << "the backup was written";
    } catch (const db::Error &error) {
        EXPECT_EQ(error.serverText(), refused(backup));
    }
    kept(backup);
    EXPECT_EQ(chooseTyped(pdf, refused(pdf)), folder() + u"/fine"_s);
    kept(pdf);
    EXPECT_EQ(entries(folder()), all) << "nothing beside";
}

// A folder "sub" that is a link to a folder elsewhere ("outside/deep"), and a name typed through
// it and up, "data/sub/../tb.<extension>": the system reaches "outside/tb.<extension>", while the
// name taken as text is "data/tb.<extension>". What stands at the name taken as text is no
// matter: the file dialog gives the file reached and every output writes it. What stands at the
// file reached is judged there, and the dialog and every output name that file.
TEST_P(EveryOutput, TheFileJudgedThroughALinkAndUpIsTheFileWrittenAndNamed)
{
    const QString data = folder() + u"/data"_s;
    const QString outside = folder() + u"/outside"_s;
    ASSERT_TRUE(QDir().mkpath(data) && QDir().mkpath(outside + u"/deep"_s));
    ASSERT_TRUE(QFile::link(outside + u"/deep"_s, data + u"/sub"_s));
    const std::vector<test::OutputWriterCase> writers = test::outputWriters(company(), fake, port);
    const QStringList extensions { u"pdf"_s, u"prn"_s, u"Xls"_s, u"Bak"_s };
    const auto folderAt = [](const QString &file) { EXPECT_TRUE(QDir().mkpath(file)); };
    const auto readOnlyAt = [](const QString &file) {
        QFile made(file);
        EXPECT_TRUE(made.open(QIODevice::WriteOnly));
        made.write("KEEP");
        made.close();
        EXPECT_TRUE(made.setPermissions(QFile::ReadOwner));
    };
    const struct
    {
        const char *what;
        QString at; // the folder where something stands at each output's name
        std::function<void(const QString &file)> put;
        QString why; // after "The file <file reached> cannot be written: "; none when it is written
    } cases[] = {
        { "a folder at the name taken as text", data, folderAt, {} },
        { "a read-only file at the file reached", outside, readOnlyAt, u"it is read-only."_s },
        { "a folder at the file reached", outside, folderAt, u"it is a folder."_s },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString typedPdf = data + u"/sub/../tb.pdf"_s;
        for (const QString &extension : extensions)
            QFile::remove(outside + u"/tb."_s + extension);
        // The print's name is chosen while nothing is in the way.
        port = test::printToFileAt(typedPdf);
        for (const QString &extension : extensions)
            c.put(c.at + u"/tb."_s + extension);
        const QString reachedPdf = outside + u"/tb.pdf"_s;
        // The dialog opens a folder typed, as the system reaches it; it gives the file reached.
        if (!QFileInfo(reachedPdf).isDir()) {
            const QString refusal
                = c.why.isEmpty() ? QString() : u"The file "_s + reachedPdf + u" cannot be written: "_s + c.why;
            EXPECT_EQ(chooseTyped(typedPdf, refusal), c.why.isEmpty() ? reachedPdf : data + u"/fine"_s);
        }
        for (const test::OutputWriterCase &writer : writers) {
            SCOPED_TRACE(writer.output);
            const QString reached = outside + u"/tb."_s + writer.extension;
            const QString before = onDisk(c.at + u"/tb."_s + writer.extension);
            EXPECT_EQ(writer.write(data + u"/sub/../tb."_s + writer.extension),
                      c.why.isEmpty() ? QString() : u"The file "_s + reached + u" cannot be written: "_s + c.why);
            if (!c.why.isEmpty() && QFileInfo(reached).isFile()) {
                EXPECT_EQ(contentOf(reached), "KEEP") << "the read-only file kept";
            }
            if (c.why.isEmpty()) {
                EXPECT_GT(QFileInfo(reached).size(), 0) << "the file reached is written";
                EXPECT_EQ(onDisk(c.at + u"/tb."_s + writer.extension), before) << "the folder taken as text stays";
            }
        }
        for (const QString &extension : extensions) {
            const QString file = c.at + u"/tb."_s + extension;
            if (QFileInfo(file).isDir())
                ASSERT_TRUE(QDir().rmdir(file));
            else
                QFile::remove(file);
        }
    }
}

VANTREL_ON_BOTH_ENGINES(EveryOutput);

} // namespace
