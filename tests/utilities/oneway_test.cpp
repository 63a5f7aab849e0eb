// Every output leaves by one door: the file judged is the file written, a link that appears at its
// name after the judge is replaced and never followed, a name as long as the system takes is
// written, an existing read-only file is refused and kept, and the words and the file dialog's
// check name the file that would be written, whatever the output.

#include "admin/utilities/backuprestore.h"
#include "core/company/outputwriter.h"
#include "core/company/ownfiles.h"
#include "core/kit/filedialog.h"
#include "reportwindow/printengine/printerror.h"
#include "tests/support/dialogscript.h"
#include "tests/support/fixedmodes.h"
#include "tests/support/messagescript.h"
#include "tests/utilities/outputwriters.h"
#include "tests/utilities/utilitiestest.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>
#include <iostream>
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
    int m_outputs = 0;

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

    // A folder anyone may write into, `shared`, and the user's own file `usersFile` (0644) in a
    // folder of the user's, which another user's link there would lead to.
    static void makeSharedAndUsers(const QString &shared, const QString &usersFile)
    {
        ASSERT_TRUE(QDir().mkpath(shared));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(usersFile).path()));
        ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 0777), 0);
        {
            QFile made(usersFile);
            ASSERT_TRUE(made.open(QIODevice::WriteOnly));
            made.write("THE USER'S OWN");
        }
        ASSERT_EQ(::chmod(QFile::encodeName(usersFile).constData(), 0644), 0);
    }

    // The file `writer` writes next, in a folder of its own, the print's file dialog given it;
    // where `earlier` is given, a file of the name holds it, of the mode `mode`.
    QString nextOutput(const test::OutputWriterCase &writer, const QByteArray &earlier = {}, unsigned mode = 0644)
    {
        const QString within = folder() + u"/w"_s + QString::number(++m_outputs);
        EXPECT_TRUE(QDir().mkpath(within));
        const QString file = within + u"/tb."_s + writer.extension;
        port = test::printToFileAt(file);
        if (!earlier.isEmpty()) {
            QFile made(file);
            EXPECT_TRUE(made.open(QIODevice::WriteOnly));
            made.write(earlier);
            made.close();
            EXPECT_EQ(::chmod(QFile::encodeName(file).constData(), mode), 0);
        }
        return file;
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

// In a folder anyone may write into, another user's link at the output's name, or on its way as
// the folder it is written in, leads to a file or folder of the user's: every output refuses it in
// words naming the link, and the user's file, the link and the folder stay as they were. The
// user's own link (here the superuser's, who runs the test) is followed, as an editor follows it,
// and so is one on a share that shows every file as one other owner's, whose links the disk gives
// that owner too.
TEST_P(EveryOutput, AnotherUsersLinkOnTheWayIsRefusedAndTheUsersOwnFollowed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the links are given to another user, which only the superuser can do";
    const std::vector<test::OutputWriterCase> writers = test::outputWriters(company(), fake, port);
    const test::FixedModesDisks disks;
    QString share;
    for (const test::FixedModesDisk &disk : disks.disks()) {
        if (disk.oneOtherOwner)
            share = disk.folder;
    }
    const struct
    {
        const char *what;
        uid_t owner;
        bool folderLink; // the link is the folder the output is written in
        bool onTheShare;
    } cases[] = {
        { "another user's link at the name", 4321, false, false },
        { "another user's link as the folder", 4321, true, false },
        { "the user's own link at the name", 0, false, false },
        { "the user's own link as the folder", 0, true, false },
        { "the user's own link at the name, on a share showing one other owner", 0, false, true },
        { "the user's own link as the folder, on a share showing one other owner", 0, true, true },
    };
    int turn = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.onTheShare && share.isEmpty()) {
            std::cout << "[ NOTE     ] no share showing one other owner was mounted here" << std::endl;
            continue;
        }
        const QString base = c.onTheShare ? share : folder();
        for (const test::OutputWriterCase &writer : writers) {
            SCOPED_TRACE(writer.output);
            const QString shared = base + u"/shared"_s + QString::number(++turn);
            const QString users = base + u"/users"_s + QString::number(turn);
            const QString name = u"tb."_s + writer.extension;
            const QString usersFile = users + u"/"_s + name;
            ASSERT_NO_FATAL_FAILURE(makeSharedAndUsers(shared, usersFile));
            const QString link = c.folderLink ? QString(shared + u"/in"_s) : QString(shared + u"/"_s + name);
            ASSERT_EQ(::symlink(QFile::encodeName(c.folderLink ? users : usersFile).constData(),
                                QFile::encodeName(link).constData()),
                      0);
            if (!c.onTheShare) {
                ASSERT_EQ(::lchown(QFile::encodeName(link).constData(), c.owner, c.owner), 0);
            }
            const QString file = c.folderLink ? QString(link + u"/"_s + name) : link;
            const QString before = onDisk(usersFile);
            // The report printed to a PDF file is refused in its file dialog, which judges the name
            // as the writers do, before the dialog closes.
            const bool inTheDialog
                = c.owner != 0 && writer.output == std::string_view("a report printed to a PDF file");
            if (c.owner == 0)
                port = test::printToFileAt(file);
            const QString said = inTheDialog ? writableOutputAt(file, u"the PDF"_s).refusal : writer.write(file);
            EXPECT_TRUE(QFileInfo(link).isSymLink()) << "the link stays";
            if (c.owner != 0) {
                EXPECT_EQ(said, u"The file %1 cannot be written: %2 is another user's link."_s.arg(file, link));
                EXPECT_EQ(onDisk(usersFile), before) << "the user's file as it was";
                EXPECT_EQ(contentOf(usersFile), "THE USER'S OWN");
                EXPECT_EQ(entries(users), QStringList { name });
                EXPECT_EQ(entries(shared), QStringList { QFileInfo(link).fileName() });
                continue;
            }
            EXPECT_EQ(said, QString());
            EXPECT_NE(contentOf(usersFile), "THE USER'S OWN") << "written through the user's own link";
            EXPECT_EQ(entries(users), QStringList { name }) << "nothing beside";
        }
    }
}

// In a folder anyone may write into, the folder the output is written in is the user's own when it
// is judged; once judged, another user moves it aside and puts their link at its name, leading to a
// folder of the user's holding a file of the output's name. Every output refuses it in the judge's
// words naming the link: the user's file, the link and the folder moved aside stay as they were.
TEST_P(EveryOutput, AFolderSwappedForAnotherUsersLinkAfterTheJudgeIsRefused)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the link is given to another user, which only the superuser can do";
    const std::vector<test::OutputWriterCase> writers = test::outputWriters(company(), fake, port);
    int turn = 0;
    for (const test::OutputWriterCase &writer : writers) {
        SCOPED_TRACE(writer.output);
        const QString shared = folder() + u"/swapped"_s + QString::number(++turn);
        const QString users = folder() + u"/usersown"_s + QString::number(turn);
        const QString in = shared + u"/in"_s;
        const QString name = u"tb."_s + writer.extension;
        const QString usersFile = users + u"/"_s + name;
        ASSERT_NO_FATAL_FAILURE(makeSharedAndUsers(shared, usersFile));
        ASSERT_TRUE(QDir().mkpath(in));
        const QString before = onDisk(usersFile);
        const QString file = in + u"/"_s + name;
        port = test::printToFileAt(file);
        int swaps = 0;
        setOutputProbe([&](OutputStep step, const QString &judged, const QString &) {
            if (step != OutputStep::Judged || swaps > 0)
                return;
            EXPECT_EQ(judged, file);
            const QByteArray link = QFile::encodeName(in);
            if (::rename(link.constData(), QFile::encodeName(shared + u"/aside"_s).constData()) == 0
                && ::symlink(QFile::encodeName(users).constData(), link.constData()) == 0
                && ::lchown(link.constData(), 4321, 4321) == 0)
                ++swaps;
        });
        const QString said = writer.write(file);
        setOutputProbe({});
        EXPECT_EQ(swaps, 1) << "the folder was swapped for the link";
        EXPECT_EQ(said, anotherUsersLinkRefusal(file, in));
        EXPECT_EQ(onDisk(usersFile), before) << "the user's file as it was";
        EXPECT_EQ(contentOf(usersFile), "THE USER'S OWN");
        EXPECT_EQ(entries(users), QStringList { name }) << "nothing beside";
        EXPECT_TRUE(QFileInfo(in).isSymLink()) << "the link stays";
        EXPECT_EQ(entries(shared + u"/aside"_s), QStringList()) << "nothing written in the folder moved aside";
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

// A file of the user's own at the output's name read by others (0644) or by its group (0640) keeps
// its mode when an output replaces it, whatever the output; a file made where none was, or over a
// file another user put at the name (open to all), is its owner's alone.
TEST_P(EveryOutput, AFileReplacedKeepsItsModeAndANewFileIsItsOwners)
{
    const std::vector<test::OutputWriterCase> writers = test::outputWriters(company(), fake, port);
    const struct
    {
        const char *what;
        unsigned before; // 0: no file of the name
        unsigned after;
        bool anothers = false;
    } cases[] = {
        { "a file others read", 0644, 0644 },
        { "a file its group reads", 0640, 0640 },
        { "no file", 0, 0600 },
        { "another user's file anyone may read and write", 0666, 0600, true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        for (const test::OutputWriterCase &writer : writers) {
            SCOPED_TRACE(writer.output);
            const QString file = nextOutput(writer, c.before != 0 ? "EARLIER" : QByteArray(), c.before);
            if (c.anothers) {
                ASSERT_EQ(::chown(QFile::encodeName(file).constData(), ::geteuid() + 1, uid_t(-1)), 0)
                    << "the test gives the file to another user: run it as the superuser";
            }
            EXPECT_EQ(writer.write(file), QString());
            EXPECT_NE(contentOf(file), "EARLIER") << "written";
            struct stat info {};
            ASSERT_EQ(::lstat(QFile::encodeName(file).constData(), &info), 0);
            EXPECT_EQ(info.st_mode & 07777, c.after);
            EXPECT_EQ(info.st_uid, ::geteuid());
        }
    }
}

// On a disk whose modes its mount fixes (a USB stick's FAT or exFAT, as a desktop mounts it or by
// default, through FUSE where this machine has it, and the seam that answers as they do; a share
// that shows every file 0777), every output is written, as a new file and over an earlier one, and
// nothing is left beside it; beneath the share the file is its owner's alone.
TEST_P(EveryOutput, EveryOutputIsWrittenWhereTheMountFixesTheModesAndLeavesNothing)
{
    const test::FixedModesDisks disks;
    const std::vector<test::OutputWriterCase> writers = test::outputWriters(company(), fake, port);
    for (const test::FixedModesDisk &disk : disks.disks()) {
        SCOPED_TRACE(disk.what);
        const test::UsingFixedModes seam(disk.seam);
        for (const test::OutputWriterCase &writer : writers) {
            SCOPED_TRACE(writer.output);
            const QString within = disk.folder + u"/w"_s + QString::number(++m_outputs);
            ASSERT_TRUE(QDir().mkpath(within));
            const QString file = within + u"/tb."_s + writer.extension;
            for (const bool over : { false, true }) {
                SCOPED_TRACE(over ? "over an earlier file" : "a new file");
                if (over) {
                    QFile earlier(file);
                    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
                    earlier.write("EARLIER");
                }
                port = test::printToFileAt(file);
                EXPECT_EQ(writer.write(file), QString());
                EXPECT_GT(QFileInfo(file).size(), 0);
                EXPECT_NE(contentOf(file), "EARLIER");
                EXPECT_EQ(entries(within), QStringList { u"tb."_s + writer.extension }) << "nothing beside";
                // A share that shows every file 0777 passes no mode it shows to the file beneath.
                if (!disk.beneath.isEmpty()) {
                    struct stat under {};
                    const QString beneath = disk.beneath + file.mid(disk.folder.size());
                    ASSERT_EQ(::stat(QFile::encodeName(beneath).constData(), &under), 0);
                    EXPECT_EQ(under.st_mode & 07777, 0600u);
                }
            }
        }
    }
}

// A write the system refuses once, whatever comes after it (room again: the writers above the
// file, QPdfWriter among them, go on as if nothing happened), or a flush of the whole that fails:
// every output fails, in words naming the file and the cause, and the earlier file of the name is
// kept as it was with nothing beside it. A small output fails at its one write, a large one (a
// report of a picture that does not compress) at a write past the first.
TEST_P(EveryOutput, AWriteOrFlushThatFailsFailsTheOutputAndKeepsTheEarlierFile)
{
    std::vector<test::OutputWriterCase> writers = test::outputWriters(company(), fake, port);
    writers.push_back({ "a large report printed to a PDF file", u"pdf"_s, [this](const QString &) {
                           QImage noise(600, 600, QImage::Format_RGB32);
                           quint32 seed = 7;
                           for (int y = 0; y < noise.height(); ++y) {
                               for (int x = 0; x < noise.width(); ++x) {
                                   seed = seed * 1664525u + 1013904223u;
                                   noise.setPixel(x, y, seed >> 8);
                               }
                           }
                           try {
                               QPainter page(&port->device());
                               page.drawImage(QPoint(0, 0), noise);
                               page.end();
                               port->documentEnded();
                           } catch (const print::PrintError &error) {
                               return print::printFailureText(error);
                           }
                           return QString();
                       } });
    const auto full = [](const QString &file) {
        return u"The disk is full: %1 could not be written. A file of that name is kept as it was."_s.arg(file);
    };
    const struct
    {
        const char *what;
        OutputCall call;
        int failing; // which call of that kind fails, from 1
        int error;
        std::function<QString(const QString &file)> said;
    } cases[] = {
        { "the first write fails", OutputCall::Write, 1, ENOSPC, full },
        { "a later write fails", OutputCall::Write, 2, ENOSPC, full },
        { "the flush fails", OutputCall::Flush, 1, EIO,
          [](const QString &file) { return u"The file %1 cannot be written: %2."_s.arg(file, qt_error_string(EIO)); } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        for (const test::OutputWriterCase &writer : writers) {
            const bool large = QByteArrayView(writer.output).startsWith("a large");
            // Only a large output makes a second write.
            if (c.failing > 1 && !large)
                continue;
            SCOPED_TRACE(writer.output);
            const QString file = nextOutput(writer, "EARLIER");
            const QString within = QFileInfo(file).absolutePath();
            int calls = 0;
            setOutputFault([&](OutputCall call) { return call == c.call && ++calls == c.failing ? c.error : 0; });
            const QString said = writer.write(file);
            setOutputFault({});
            EXPECT_EQ(calls >= c.failing, true) << "the call was made";
            if (QByteArrayView(writer.output) == "Backup" && c.error == ENOSPC)
                EXPECT_EQ(said,
                          u"The folder %1 has no room for the backup (the disk is full, or the folder takes no more): "
                          u"the backup was not written. The earlier file %2 is kept as it was."_s.arg(within, file));
            else
                EXPECT_EQ(said, c.said(file));
            EXPECT_EQ(contentOf(file), "EARLIER");
            EXPECT_EQ(entries(within), QStringList { u"tb."_s + writer.extension }) << "nothing beside";
        }
    }
}

// Between the make and the place, the work file stands in a folder of the output's own, its
// owner's alone, where no other user can put a name. Another user who can write the output's
// folder may take that folder away and put a folder of theirs in its place, holding a link or a
// hard link to another company's closed books at the work file's name: the output is written all
// the same, the books untouched. A process of the same user that swaps the work file itself gets
// nothing named: the output fails in words naming the user's file, never a hidden work name, and
// the earlier file stays.
TEST_P(EveryOutput, TheWorkFileIsPrivateAndAnythingPutInItsPlaceIsNeverNamed)
{
    const QString other = folder() + u"/other"_s;
    ASSERT_TRUE(QDir().mkpath(other));
    const QString books = other + u"/CD001.db"_s;
    ASSERT_TRUE(QFile::copy(engine() == db::Engine::SQLite ? server().sqliteFile(u"XY001"_s) : localSettingsPath(),
                            books));
    const QByteArray booksBefore = contentOf(books);
    ASSERT_FALSE(booksBefore.isEmpty());
    const auto nodeOf = [](const QString &path) {
        struct stat info {};
        return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? quint64(info.st_ino) : 0;
    };
    const auto linked = [&books](const QString &at, bool hard) {
        const QByteArray from = QFile::encodeName(books);
        const QByteArray to = QFile::encodeName(at);
        return (hard ? ::link(from.constData(), to.constData()) : ::symlink(from.constData(), to.constData())) == 0;
    };
    const std::vector<test::OutputWriterCase> writers = test::outputWriters(company(), fake, port);
    const struct
    {
        const char *what;
        bool folderTaken; // the private folder taken, else the work file itself
        bool hard;
    } layouts[] = {
        { "its folder taken, a link in the folder put there", true, false },
        { "its folder taken, a hard link in the folder put there", true, true },
        { "the work file swapped for a link", false, false },
        { "the work file swapped for a hard link", false, true },
    };
    for (const OutputStep moment : { OutputStep::Begun, OutputStep::Written }) {
        SCOPED_TRACE(moment == OutputStep::Begun ? "once begun" : "once whole");
        for (const auto &layout : layouts) {
            SCOPED_TRACE(layout.what);
            for (const test::OutputWriterCase &writer : writers) {
                SCOPED_TRACE(writer.output);
                const QString file = nextOutput(writer, "EARLIER");
                const QString within = QFileInfo(file).absolutePath();
                int steps = 0;
                int taken = 0;
                setOutputProbe([&](OutputStep step, const QString &, const QString &work) {
                    if (step == OutputStep::Judged)
                        return;
                    ++steps;
                    // What another put in its place is no longer the work file's folder.
                    if (taken > 0)
                        return;
                    const QString own = QFileInfo(work).absolutePath();
                    struct stat info {};
                    EXPECT_NE(own, within) << "not in the output's folder itself";
                    EXPECT_EQ(QFileInfo(own).absolutePath(), within);
                    EXPECT_EQ(::lstat(QFile::encodeName(own).constData(), &info), 0);
                    EXPECT_TRUE(S_ISDIR(info.st_mode));
                    EXPECT_EQ(info.st_mode & 0777, 0700u) << "its owner's alone";
                    EXPECT_EQ(info.st_uid, ::geteuid());
                    if (step != moment)
                        return;
                    if (layout.folderTaken) {
                        if (QDir().rename(own, within + u"-away"_s) && QDir().mkdir(own) && linked(work, layout.hard))
                            ++taken;
                    } else if (QFile::rename(work, work + u"-away"_s) && linked(work, layout.hard)) {
                        ++taken;
                    }
                });
                const QString said = writer.write(file);
                setOutputProbe({});
                EXPECT_EQ(steps, 2);
                EXPECT_EQ(taken, 1);
                EXPECT_EQ(contentOf(books), booksBefore) << "the books untouched";
                EXPECT_FALSE(QFileInfo(file).isSymLink());
                EXPECT_NE(nodeOf(file), nodeOf(books)) << "the name never reaches the books";
                if (layout.folderTaken) {
                    EXPECT_EQ(said, QString()) << "written through its descriptors";
                    EXPECT_GT(QFileInfo(file).size(), 0);
                    EXPECT_NE(contentOf(file), "EARLIER");
                    EXPECT_NE(contentOf(file), booksBefore);
                } else {
                    EXPECT_EQ(said,
                              u"The file %1 cannot be written: another program took the place of the file being "
                              u"written."_s.arg(file));
                    EXPECT_EQ(contentOf(file), "EARLIER");
                }
            }
        }
    }
}

VANTREL_ON_BOTH_ENGINES(EveryOutput);

} // namespace
