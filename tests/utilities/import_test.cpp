// Utilites > Import Data, on both engines: masters and documents from another company of the
// server, each refusal logged, the log shown in the program's own viewer.
#include "admin/utilities/forms/frmimportdata.h"
#include "admin/utilities/forms/frmtextviewer.h"
#include "admin/utilities/importdata.h"
#include "core/calendar/dates.h"
#include "core/kit/messagebox.h"
#include "tests/core/forms/formfixture.h"
#include "tests/support/dialogscript.h"
#include "tests/support/messagescript.h"
#include "tests/utilities/utilitiestest.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QTreeWidget>
#include <sys/stat.h>
#include <unistd.h>

using namespace vantrel;
using namespace Qt::StringLiterals;

namespace {

const QString Question = u"Date Will Import on The Basis Of Short Name, Do You Want To Continue ?"_s;
const QString Done = u"Data Import Process Complect, Please Run Recalculate Balance To Maintain Transaction."_s;

class ImportData : public test::UtilitiesTest
{
protected:
    test::DialogScript dialogs;
    test::MessageScript messages;

    static void click(QDialog &form, const char *name)
    {
        QTest::mouseClick(test::control<QAbstractButton>(form, name), Qt::LeftButton);
    }

    // Names the test's own server in the form, as the user types it, and connects.
    void connectServer(QDialog &form)
    {
        const db::ServerInfo server = testServer();
        test::control<QLineEdit>(form, "TxtServer")->setText(server.serverName);
        test::control<QLineEdit>(form, "TxtUser")->setText(server.userName);
        test::control<QLineEdit>(form, "TxtPws")->setText(server.password);
        click(form, "Cmdok");
    }

    static void tick(QDialog &form, const char *list, const QStringList &items)
    {
        auto *tree = test::control<QTreeWidget>(form, list);
        for (const QString &item : items) {
            const auto found = tree->findItems(item, Qt::MatchExactly, 0);
            ASSERT_EQ(found.size(), 1) << item.toStdString();
            found.first()->setCheckState(0, Qt::Checked);
        }
    }

    // A day as the date boxes take it in the company's date mode.
    QString typed(const QDate &day) { return session().adDates() ? FormatDateDMY(day) : DateToMiti(localConnection(), day); }

    void period(QDialog &form, const QString &from, const QString &to)
    {
        test::control<QCheckBox>(form, "ChkImportTrans")->setChecked(true);
        test::control<QLineEdit>(form, "TxtDateFrom")->setText(from);
        test::control<QLineEdit>(form, "TxtDateTo")->setText(to);
    }

    // Runs the import, each company not read named in an error box of its own with why, then
    // the word that the import ran when `ran`; gives the log the viewer showed.
    QString import(QDialog &form, const QStringList &notRead = {}, bool ran = true)
    {
        QString shown;
        messages.question(Question, Answer::Yes);
        for (const QString &refusal : notRead)
            messages.expect(MessageKind::Error, refusal);
        if (ran)
            messages.information(Done);
        dialogs.expect(u"FrmTextViewer"_s, [&shown](QDialog &viewer) {
            shown = static_cast<FrmTextViewer &>(viewer).text();
            viewer.accept();
        });
        click(form, "TestButton1");
        return shown;
    }

    int count(const QString &sql) { return company().scalar(sql).toInt(); }
};

TEST_P(ImportData, MastersAndDocumentsComeInAndADuplicateIsLoggedAndLeftOut)
{
    const int abLedgers = count(u"SELECT count(*) FROM GeneralLedger"_s);
    QString log;
    dialogs.expect(u"FrmImportData"_s, [&](QDialog &form) {
        connectServer(form);
        // The open company is not offered.
        auto *companies = test::control<QTreeWidget>(form, "LstCompany");
        ASSERT_EQ(companies->topLevelItemCount(), 1);
        EXPECT_EQ(companies->topLevelItem(0)->text(0), u"XY"_s);
        EXPECT_EQ(companies->topLevelItem(0)->text(1), u"Xanadu Yarns"_s);
        companies->topLevelItem(0)->setCheckState(0, Qt::Checked);
        tick(form, "LstMaster", { u"Area"_s, u"Ledger"_s });
        tick(form, "LstTransaction", { u"Sales Invoice"_s, u"Bill Of Material"_s });
        period(form, typed(QDate(2024, 8, 1)), typed(QDate(2024, 8, 31)));
        log = import(form);
        click(form, "CmdCancel");
    });
    utility(7);

    const QStringList lines = log.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 8) << log.toStdString();
    EXPECT_EQ(lines.first(), u"Source Company : Xanadu Yarns"_s);
    EXPECT_EQ(lines.mid(1, 2), (QStringList { u"Module : Area"_s, u"Area Pokhara Import Successfully"_s }));
    EXPECT_EQ(lines.at(3), u"Module : General Ledger"_s);
    // Every refusal is followed by the database's reason.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].endsWith(u" Cannot Import"_s)) {
            ASSERT_LT(i + 1, lines.size());
            EXPECT_TRUE(lines[i + 1].startsWith(u"Err : "_s)) << lines[i + 1].toStdString();
        }
    }
    EXPECT_TRUE(lines.contains(u"General Ledger PARTY of Xanadu Yarns Cannot Import"_s));
    const qsizetype documents = lines.lastIndexOf(u"Source Company : Xanadu Yarns"_s);
    ASSERT_GT(documents, 3);
    EXPECT_EQ(lines.at(documents + 1), u"Module : Sales Invoice"_s);
    EXPECT_EQ(lines.at(documents + 2), u"Sales Invoice SB1 Cannot Import"_s);
    EXPECT_TRUE(lines.at(documents + 3).startsWith(u"Err : "_s));
    EXPECT_EQ(lines.mid(documents + 4),
              (QStringList { u"Sales Invoice XSB1 Import Successfully"_s, u"Module : Bill Of Materials"_s,
                             u"Bill Of Materials XBOM1 Import Successfully"_s }));

    // What came in, whole; what was refused left the open company's own as it was.
    EXPECT_EQ(count(u"SELECT count(*) FROM Area WHERE AreaCode = 'POKHARA'"_s), 1);
    EXPECT_EQ(count(u"SELECT count(*) FROM GeneralLedger"_s), abLedgers);
    EXPECT_EQ(count(u"SELECT count(*) FROM SalesInvoiceDetails WHERE VNo = 'XSB1'"_s), 1);
    EXPECT_EQ(count(u"SELECT count(*) FROM SalesInvoiceTerm WHERE VNo = 'XSB1'"_s), 1);
    EXPECT_EQ(count(u"SELECT count(*) FROM SalesInvoiceDetails WHERE VNo = 'SB1'"_s), 1);
    EXPECT_EQ(count(u"SELECT count(*) FROM SalesInvoiceDetails WHERE VNo = 'SB1' AND Qty = 4"_s), 1);
    EXPECT_EQ(count(u"SELECT count(*) FROM BillOfMaterial WHERE VNo = 'XBOM1'"_s), 1);
    // Nothing is posted until the recalculation.
    EXPECT_EQ(count(u"SELECT count(*) FROM ACTransaction WHERE VNo = 'XSB1'"_s), 0);

    const QFileInfo file(QDir(dataFolder()).filePath(u"Importinfo.Txt"_s));
    ASSERT_TRUE(file.exists());
    EXPECT_EQ(file.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
}

TEST_P(ImportData, WithoutAPeriodOnlyUndatedDocumentsComeAndAnUntickedCompanyIsOnlyNamed)
{
    QString untouched;
    QString undated;
    dialogs.expect(u"FrmImportData"_s, [&](QDialog &form) {
        connectServer(form);
        tick(form, "LstMaster", { u"Area"_s });
        tick(form, "LstTransaction", { u"Sales Invoice"_s, u"Bill Of Material"_s });
        untouched = import(form);
        test::control<QTreeWidget>(form, "LstCompany")->topLevelItem(0)->setCheckState(0, Qt::Checked);
        test::control<QTreeWidget>(form, "LstMaster")->findItems(u"Area"_s, Qt::MatchExactly).first()->setCheckState(
            0, Qt::Unchecked);
        undated = import(form);
        click(form, "CmdCancel");
    });
    utility(7);
    EXPECT_EQ(untouched, u"Source Company : Xanadu Yarns\nSource Company : Xanadu Yarns\n"_s);
    EXPECT_EQ(undated, u"Source Company : Xanadu Yarns\nSource Company : Xanadu Yarns\nModule : Bill Of Materials\n"
                       u"Bill Of Materials XBOM1 Import Successfully\n"_s);
    EXPECT_EQ(count(u"SELECT count(*) FROM SalesInvoiceMaster WHERE VNo = 'XSB1'"_s), 0);
    EXPECT_EQ(count(u"SELECT count(*) FROM Area WHERE AreaCode = 'POKHARA'"_s), 0);
}

// The only company ticked is of a newer layout: nothing is read, and the window says so in
// the log's words, naming the company, in a real error box; it never says the import is
// complete.
TEST_P(ImportData, ASourceOfANewerLayoutIsNotReadAndTheWindowAndTheLogSayWhy)
{
    server().open(u"XY001"_s)->execute(u"UPDATE CompanyMaster SET Databaseversion = '1.6'"_s);
    QString log;
    QStringList boxes;
    dialogs.expect(u"FrmImportData"_s, [&](QDialog &form) {
        connectServer(form);
        test::control<QTreeWidget>(form, "LstCompany")->topLevelItem(0)->setCheckState(0, Qt::Checked);
        tick(form, "LstMaster", { u"Area"_s });
        WindowMessages realBoxes;
        ScopedMessageService service(&realBoxes);
        // Plays the user at each box as it shows: Yes to the question, Enter to the others.
        QTimer watch;
        watch.setInterval(10);
        QObject::connect(&watch, &QTimer::timeout, [&boxes] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            boxes << (box->icon() == QMessageBox::Critical ? u"error: "_s : u"other: "_s) + box->text();
            if (QAbstractButton *yes = box->button(QMessageBox::Yes))
                QTest::mouseClick(yes, Qt::LeftButton);
            else
                QTest::keyClick(box, Qt::Key_Return);
        });
        watch.start();
        dialogs.expect(u"FrmTextViewer"_s, [&log](QDialog &viewer) {
            log = static_cast<FrmTextViewer &>(viewer).text();
            viewer.accept();
        });
        click(form, "TestButton1");
        watch.stop();
        click(form, "CmdCancel");
    });
    utility(7);
    const QString why = newerLayoutText(u"1.6"_s);
    EXPECT_EQ(boxes, (QStringList { u"other: "_s + Question, u"error: Xanadu Yarns: "_s + why }));
    const QString refused = u"Source Company : Xanadu Yarns\nErr : "_s + why + u'\n';
    EXPECT_EQ(log, refused + refused);
    EXPECT_EQ(count(u"SELECT count(*) FROM Area WHERE AreaCode = 'POKHARA'"_s), 0);
}

// One company ticked cannot be read (listed, but its database is gone), the other can: the
// window names the first with why, then says the import is complete, and the second's
// records are in.
TEST_P(ImportData, ACompanyNotReadIsSaidApartFromAnImportThatRan)
{
    system().execute(
        u"INSERT INTO CompanyMaster (Initial, CompDesc, StartDate, EndDate) VALUES (?, ?, ?, ?)"_s,
        { u"QR"_s, u"Quetta Rugs"_s, QDate(2024, 7, 16), QDate(2025, 7, 16) });
    const QString why = u"Database 'QR001' does not exist."_s;
    QString log;
    dialogs.expect(u"FrmImportData"_s, [&](QDialog &form) {
        connectServer(form);
        tick(form, "LstCompany", { u"QR"_s, u"XY"_s });
        tick(form, "LstMaster", { u"Area"_s });
        log = import(form, { u"Quetta Rugs: "_s + why });
        click(form, "CmdCancel");
    });
    utility(7);
    const QString pass
        = u"Source Company : Quetta Rugs\nErr : "_s + why + u"\nSource Company : Xanadu Yarns\n"_s;
    EXPECT_EQ(log, pass + u"Module : Area\nArea Pokhara Import Successfully\n"_s + pass);
    EXPECT_EQ(count(u"SELECT count(*) FROM Area WHERE AreaCode = 'POKHARA'"_s), 1);
}

// The source is a folder of SQLite books another installation keeps, read-only: the import
// reads it and leaves every file as it was, its rights included, with nothing written beside it.
// A company of it whose books are cut short is not read, and its file keeps its rights too; one
// whose books are a named pipe is refused as that at once (the import waited on it for a writer).
TEST_P(ImportData, ASourceIsOnlyReadAndLeftAsItWas)
{
    QTemporaryDir source;
    ASSERT_TRUE(source.isValid());
    {
        db::Location where;
        where.engine = db::Engine::SQLite;
        where.folder = source.path();
        const std::unique_ptr<db::Server> other = db::Server::connect(where);
        test::makeUtilityCompanies(*other);
        other->open(SystemDatabase)
            ->execute(
                u"INSERT INTO CompanyMaster (Initial, CompDesc, StartDate, EndDate) VALUES (?, ?, ?, ?)"_s,
                { u"CT"_s, u"Cut Traders"_s, QDate(2024, 7, 16), QDate(2025, 7, 16) });
        other->open(SystemDatabase)
            ->execute(
                u"INSERT INTO CompanyMaster (Initial, CompDesc, StartDate, EndDate) VALUES (?, ?, ?, ?)"_s,
                { u"PT"_s, u"Pipe Traders"_s, QDate(2024, 7, 16), QDate(2025, 7, 16) });
    }
    const QDir folder(source.path());
    const QString pipe = folder.filePath(u"PT001.db"_s);
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    {
        QFile whole(folder.filePath(u"XY001.db"_s));
        QFile cut(folder.filePath(u"CT001.db"_s));
        ASSERT_TRUE(whole.open(QIODevice::ReadOnly) && cut.open(QIODevice::WriteOnly));
        cut.write(whole.read(whole.size() / 2));
    }
    const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    const QFile::Permissions othersRead = readOnly | QFile::WriteOwner;
    const auto state = [&folder] {
        QStringList files;
        for (const QFileInfo &file :
             folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
            // A named pipe is not read: reading it would wait for a writer.
            QFile in(file.absoluteFilePath());
            const QByteArray bytes
                = file.isFile() && in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
            files.append(
                u"%1 %2 %3"_s.arg(file.fileName())
                    .arg(int(file.permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser)), 0,
                         16)
                    .arg(QString::fromLatin1(
                        QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex())));
        }
        return files;
    };
    for (const QString &name : { u"ZENK.db"_s, u"AB001.db"_s, u"XY001.db"_s })
        ASSERT_TRUE(QFile::setPermissions(folder.filePath(name), readOnly));
    ASSERT_TRUE(QFile::setPermissions(folder.filePath(u"CT001.db"_s), othersRead));
    const QStringList before = state();
    ASSERT_EQ(before.size(), 5) << before.join(u'\n').toStdString();

    QString log;
    dialogs.expect(u"FrmImportData"_s, [&](QDialog &form) {
        test::control<QLineEdit>(form, "TxtServer")->setText(source.path());
        click(form, "Cmdok");
        tick(form, "LstCompany", { u"CT"_s, u"PT"_s, u"XY"_s });
        tick(form, "LstMaster", { u"Area"_s });
        log = import(form,
                     { u"Cut Traders: The database CT001 cannot be read: it is damaged."_s,
                       u"Pipe Traders: %1 is a named pipe, not a database file."_s.arg(pipe) });
        click(form, "CmdCancel");
    });
    utility(7);
    EXPECT_EQ(count(u"SELECT count(*) FROM Area WHERE AreaCode = 'POKHARA'"_s), 1) << log.toStdString();
    EXPECT_EQ(state(), before);
}

TEST_P(ImportData, AServerOrADateThatWillNotDoIsSaidAndKeepsTheFocus)
{
    dialogs.expect(u"FrmImportData"_s, [&](QDialog &form) {
        ASSERT_TRUE(test::showActive(form));
        // Nothing listens there.
        test::control<QLineEdit>(form, "TxtServer")->setText(u"127.0.0.1:1/vantrel"_s);
        messages.anyError();
        click(form, "Cmdok");
        EXPECT_TRUE(messages.shown().last().text.startsWith(u"Cannot Connect Selected Server\n"_s));
        EXPECT_EQ(test::focusedName(), u"TxtServer"_s);
        EXPECT_EQ(test::control<QTreeWidget>(form, "LstCompany")->topLevelItemCount(), 0);

        // The date boxes open with the check box only.
        auto *from = test::control<QLineEdit>(form, "TxtDateFrom");
        EXPECT_FALSE(from->isEnabled());
        period(form, u"35/02/2081"_s, typed(QDate(2024, 8, 31)));
        EXPECT_TRUE(from->isEnabled());
        messages.information(u"Invalid Start Date."_s);
        click(form, "TestButton1");
        EXPECT_EQ(test::focusedName(), u"TxtDateFrom"_s);
        from->setText(typed(QDate(2024, 8, 1)));
        test::control<QLineEdit>(form, "TxtDateTo")->setText(u"99/99/9999"_s);
        messages.information(u"Invalid End Date."_s);
        click(form, "TestButton1");
        EXPECT_EQ(test::focusedName(), u"TxtDateTo"_s);
        // No answer, no import.
        messages.question(Question, Answer::No);
        test::control<QLineEdit>(form, "TxtDateTo")->setText(typed(QDate(2024, 8, 31)));
        click(form, "TestButton1");
        click(form, "CmdCancel");
    });
    utility(7);
    EXPECT_FALSE(QFileInfo::exists(QDir(dataFolder()).filePath(u"Importinfo.Txt"_s)));
}

// In a data folder anyone may write into, what another user put at the import log's name (their
// link to a file of the user's, their named pipe, their file anyone may write, their folder) is
// refused in words naming the log, at once, and left as it was, the user's file too; the user's
// own earlier log is written over, and stays the user's alone.
TEST_P(ImportData, WhatAnotherUserPutAtTheLogsNameIsRefusedAndLeft)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the files are given to another user, which only the superuser can do";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = QFileInfo(dir.path()).canonicalFilePath();
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
    const QString users = folder + u"/users.txt"_s;
    const QString log = folder + u"/Importinfo.Txt"_s;
    const QByteArray name = QFile::encodeName(log);
    const auto write = [](const QString &file, const QByteArray &content) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(content);
    };
    write(users, "THE USER'S OWN");
    const struct
    {
        const char *what;
        std::function<void()> plant;
        QString words; // none: the log is written
    } cases[] = {
        { "their link to the user's file",
          [&] {
              ASSERT_EQ(::symlink(QFile::encodeName(users).constData(), name.constData()), 0);
              ASSERT_EQ(::lchown(name.constData(), 4321, 4321), 0);
          },
          u"The file %1 cannot be written: it is a link."_s.arg(log) },
        { "their named pipe",
          [&] {
              ASSERT_EQ(::mkfifo(name.constData(), 0666), 0);
              ASSERT_EQ(::chown(name.constData(), 4321, 4321), 0);
          },
          u"%1 is a named pipe, not a plain file."_s.arg(log) },
        { "their file anyone may write",
          [&] {
              write(log, "THEIRS");
              ASSERT_EQ(::chown(name.constData(), 4321, 4321), 0);
              ASSERT_EQ(::chmod(name.constData(), 0666), 0);
          },
          u"The file %1 cannot be written: it is another user's file."_s.arg(log) },
        { "their folder", [&] {
              ASSERT_TRUE(QDir().mkdir(log));
              ASSERT_EQ(::chown(name.constData(), 4321, 4321), 0);
          },
          u"%1 is a folder, not a plain file."_s.arg(log) },
        { "the user's own earlier log", [&] {
              write(log, "AN EARLIER LOG");
              ASSERT_EQ(::chmod(name.constData(), 0644), 0);
          },
          QString() },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        c.plant();
        struct stat before {};
        ASSERT_EQ(::lstat(name.constData(), &before), 0);
        utilities::ImportRequest request;
        request.source = location();
        request.logFile = log;
        QString said;
        try {
            utilities::importData(company(), request);
        } catch (const db::Error &error) {
            said = error.serverText();
        }
        EXPECT_EQ(said, c.words);
        struct stat after {};
        ASSERT_EQ(::lstat(name.constData(), &after), 0);
        QFile usersOwn(folder + u"/users.txt"_s);
        ASSERT_TRUE(usersOwn.open(QIODevice::ReadOnly));
        EXPECT_EQ(usersOwn.readAll(), "THE USER'S OWN");
        if (c.words.isEmpty()) {
            EXPECT_EQ(after.st_mode & 07777, 0600u) << "the user's alone";
            EXPECT_EQ(after.st_size, 0) << "written anew: no company was ticked";
        } else {
            EXPECT_EQ(after.st_ino, before.st_ino);
            EXPECT_EQ(after.st_uid, before.st_uid);
            EXPECT_EQ(after.st_mode, before.st_mode);
            EXPECT_EQ(after.st_size, before.st_size);
        }
        QFile::remove(log);
        QDir(log).removeRecursively();
    }
}

} // namespace

VANTREL_ON_BOTH_ENGINES(ImportData);
