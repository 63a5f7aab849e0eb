// The pieces of the kit around the forms: the window message boxes and the window of late
// messages, the modal seam,
// form placement, the progress window, the record toolbar and the fonts the forms draw.
#include "button/testbutton.h"
#include "core/kit/filedialog.h"
#include "platform/db/connection.h"
#include "core/kit/frmprogressbar.h"
#include "core/kit/latemessages.h"
#include "core/kit/messagebox.h"
#include "core/kit/modal.h"
#include "core/kit/placement.h"
#include "core/kit/recordtoolbar.h"
#include "platform/ui/screen.h"
#include "tests/core/forms/formfixture.h"
#include "tests/support/dialogscript.h"
#include "tests/support/eventwait.h"
#include "tests/support/guiwait.h"
#include "tests/support/messagescript.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QCompleter>
#include <QtWidgets/QDialog>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>
#include <QtGui/QFileSystemModel>
#include <QtGui/QFontDatabase>
#include <QtGui/QWindow>
#include <QtGui/QGlyphRun>
#include <QtGui/QRawFont>
#include <QtGui/QTextLayout>
#include <QtWidgets/QStyle>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QProgressBar>
#include <gtest/gtest-spi.h>
#include <memory>
#include <gtest/gtest.h>

using namespace vantrel;
using vantrel::test::control;

namespace {

TEST(ModalSeam, DriverWorksTheDialogAndOneLeftOpenIsRejected)
{
    test::DialogScript dialogs;
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("FrmBatch"));
    dialogs.expect(QStringLiteral("FrmBatch"), [](QDialog &d) {
        EXPECT_TRUE(d.isVisible());
        d.accept();
    });
    EXPECT_EQ(runModal(dialog), QDialog::Accepted);
    dialogs.expect(QStringLiteral("FrmBatch"), [](QDialog &) {});
    EXPECT_EQ(runModal(dialog), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_NONFATAL_FAILURE(runModal(dialog), "unexpected dialog: FrmBatch");
}

// A dialog or message box that closes gives the keys back to the window below it, on a
// desk without a window manager too.
TEST(ModalSeam, TheWindowBelowTakesTheKeysBack)
{
    QMainWindow main;
    main.setObjectName(QStringLiteral("MDIForm1"));
    ASSERT_TRUE(test::showActive(main));
    QDialog dialog(&main);
    QTimer::singleShot(20, &dialog, &QDialog::accept);
    EXPECT_EQ(runModal(dialog), QDialog::Accepted);
    ASSERT_TRUE(test::waitForValue(
        u"the main window active again"_s, [] { return QApplication::activeWindow(); }, &main));

    WindowMessages messages;
    QTimer::singleShot(20, [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            box->accept();
    });
    messages.show(MessageKind::Information, QStringLiteral("Record not Found."), Answer::Ok);
    ASSERT_TRUE(test::waitForValue(
        u"the main window active again"_s, [] { return QApplication::activeWindow(); }, &main));
}

// A late message that comes while a modal dialog is open stands beside it: the dialog stays
// the active and modal window, and the message is still there once the dialog has closed.
// The window belongs to the main window and goes with it, at the program's end; a late
// message after that opens a window of its own.
TEST(LateMessages, BesideAModalDialogAndAfterTheMainWindowHasGone)
{
    WindowMessages messages;
    ScopedMessageService installed(&messages);
    const auto shown = [] {
        auto *window = test::topLevelWindow<LateMessagesWindow>("FrmLateMessages");
        return window && window->isVisible() ? window : nullptr;
    };
    auto main = std::make_unique<QMainWindow>();
    main->setObjectName(QStringLiteral("MDIForm1"));
    ASSERT_TRUE(test::showActive(*main));
    auto *dialog = new QDialog(main.get());
    dialog->setModal(true);
    dialog->show();
    ASSERT_TRUE(test::windowActive(dialog));

    const QString refusal = QStringLiteral("Sales Invoice SB1 is saved, but the IRD has not accepted it.");
    showLateMessage(MessageKind::Error, refusal);
    ASSERT_TRUE(test::queuedWorkRan());
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(shown()->parentWidget(), main.get());
    EXPECT_EQ(QApplication::activeModalWidget(), dialog);
    ASSERT_TRUE(test::waitForValue(
        u"the dialog to be the active window"_s, [] { return QApplication::activeWindow(); }, dialog));
    dialog->accept();
    ASSERT_TRUE(test::queuedWorkRan());
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(shown()->texts(), QStringList { refusal });

    main.reset();
    EXPECT_EQ(test::topLevelWindow<LateMessagesWindow>("FrmLateMessages"), nullptr);
    showLateMessage(MessageKind::Information, QStringLiteral("Data not found."));
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(shown()->parentWidget(), nullptr);
    EXPECT_EQ(shown()->texts(), QStringList { QStringLiteral("Data not found.") });
}

TEST(Placement, CentredAcrossAndRaisedAboveTheMiddle)
{
    QMainWindow main;
    main.setObjectName(QStringLiteral("MDIForm1"));
    main.setGeometry(50, 60, 1000, 700);
    ASSERT_TRUE(test::showActive(main));
    EXPECT_EQ(programMainWindow(), &main);

    QWidget form(nullptr, Qt::Window);
    form.resize(400, 200);
    placeOnMainWindow(&form, &main);
    const QRect frame = main.frameGeometry();
    EXPECT_EQ(form.pos(),
              frame.topLeft()
                  + QPoint((frame.width() - 400) / 2,
                           (frame.height() - 200) / 2 - ui::twipsToPixelsY(1000, &main)));

    // A form taller than the main window still shows its top.
    form.resize(400, 900);
    placeOnMainWindow(&form, &main);
    EXPECT_EQ(form.pos().y(), frame.top());
}

TEST(ProgressWindow, ShowsTheStepsAndClosesAfterTheLast)
{
    FrmProgressBar window;
    setProgressDisplay(&window);
    auto *bar = control<QProgressBar>(window, "ProgressBar1");
    auto *label = control<QLabel>(window, "Label1");
    StepProgress(3, true, QStringLiteral("Taking backup"));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Status"));
    EXPECT_FALSE(window.isModal());
    EXPECT_EQ(bar->maximum(), 3);
    EXPECT_EQ(bar->value(), 1);
    EXPECT_EQ(label->text(), QStringLiteral("Taking backup"));
    StepProgress(3, false, QStringLiteral("Compacting"));
    EXPECT_EQ(bar->value(), 2);
    EXPECT_TRUE(window.isVisible());
    StepProgress(3, false, QStringLiteral("Done"));
    EXPECT_FALSE(window.isVisible());
    setProgressDisplay(nullptr);
}

// A dialog in front of the main window would cover the progress: it shows above it.
TEST(ProgressWindow, ShowsAboveTheWindowInFront)
{
    QWidget main;
    main.resize(600, 400);
    ASSERT_TRUE(test::showActive(main));
    FrmProgressBar window(&main);
    QDialog front(&main);
    front.setModal(true);
    ASSERT_TRUE(test::showActive(front));
    window.openProgress(0);
    ASSERT_NE(window.windowHandle(), nullptr);
    EXPECT_EQ(window.windowHandle()->transientParent(), front.windowHandle());
    window.closeProgress();
    front.hide();

    // Without a dialog, above the main window.
    ASSERT_TRUE(test::showActive(main));
    window.openProgress(0);
    EXPECT_EQ(window.windowHandle()->transientParent(), main.windowHandle());
    window.closeProgress();
}

// The picture buttons show their pictures greyed while disabled, however they came to be
// (by themselves, with the whole form, or by themselves while the form was), and in full
// colour again once enabled. Enabled, each picture is drawn in dark ink, as a caption is: a
// picture drawn all in pale greys looks like a button that does not answer. Disabled, no
// pixel of it is darker than the disabled caption or lighter than the disabled face: a dark
// outline or a white page on a beige face looks like a button that answers.
TEST(RecordToolbar, PictureButtonsAreDrawnDisabledWhenDisabled)
{
    const QColor disabledCaption(161, 161, 146);
    const QColor disabledFace(245, 244, 234);
    RecordToolbar toolbar;
    toolbar.show();
    const auto inked = [](const QImage &picture) {
        qsizetype dark = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x)
                dark += QColor(picture.pixel(x, y)).lightness() < 128;
        }
        return dark;
    };
    for (RecordToolbar::Button which : { RecordToolbar::New, RecordToolbar::Edit, RecordToolbar::Delete,
                                         RecordToolbar::Exit }) {
        pressel::TestButton *button = toolbar.button(which);
        SCOPED_TRACE(button->objectName().toStdString());
        const QRect area(QPoint(5, 5), button->picture().deviceIndependentSize().toSize());
        const auto drawn = [&] { return button->grab().toImage().copy(area); };
        const QImage normal = drawn();
        EXPECT_GE(inked(normal), normal.width() * normal.height() / 10) << "drawn pale while it answers";
        button->setEnabled(false);
        const QImage greyed = drawn();
        EXPECT_NE(greyed, normal);
        qsizetype outsideTheGreys = 0;
        for (int y = 0; y < greyed.height(); ++y) {
            for (int x = 0; x < greyed.width(); ++x) {
                const int lightness = QColor(greyed.pixel(x, y)).lightness();
                outsideTheGreys
                    += lightness < disabledCaption.lightness() || lightness > disabledFace.lightness();
            }
        }
        EXPECT_EQ(outsideTheGreys, 0);
        button->setEnabled(true);
        EXPECT_EQ(drawn(), normal);
        toolbar.setEnabled(false);
        EXPECT_EQ(drawn(), greyed) << "disabled with the form";
        button->setEnabled(false);
        toolbar.setEnabled(true);
        EXPECT_EQ(drawn(), greyed) << "disabled while the form was";
        button->setEnabled(true);
        EXPECT_EQ(drawn(), normal);
    }
}

// A file to write is the name typed, double quotes and all (the dialog itself would keep
// the quoted part only), with the default suffix; a file of that name is confirmed first.
TEST(FileDialog, ASavedFileIsTheNameTyped)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const FileChoice choice { u"DlgSaveTyped"_s, u"Backup Data"_s, FileChoice::Kind::SaveFile,
                              { u"Backup (*.Bak)"_s }, folder.path(), u"Bak"_s };
    const QString typed = u"gui it's \"q\" 100%"_s;
    const QString expected = folder.filePath(typed + u".Bak"_s);
    const auto typeIn = [&](QDialog &dialog) {
        static_cast<QFileDialog &>(dialog).setOption(QFileDialog::DontConfirmOverwrite);
        dialog.findChild<QLineEdit *>(u"fileNameEdit"_s)->setText(typed);
        dialog.accept();
    };
    test::DialogScript dialogs;
    dialogs.expect(u"DlgSaveTyped"_s, typeIn);
    EXPECT_EQ(chooseFile(nullptr, choice), expected);

    QFile existing(expected);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    test::MessageScript messages;
    for (const Answer answer : { Answer::No, Answer::Yes }) {
        messages.question(expected + u" already exists.\nDo you want to replace it?"_s, answer);
        dialogs.expect(u"DlgSaveTyped"_s, typeIn);
        EXPECT_EQ(chooseFile(nullptr, choice), answer == Answer::Yes ? std::optional(expected) : std::nullopt);
        messages.verify();
        // Return keeps the file.
        EXPECT_EQ(messages.shown().constLast().byDefault, Answer::No);
    }
}

// A writer that names the file otherwise (an export adds its type's extension): the question is
// about the file it writes, not about a file of the name typed.
TEST(FileDialog, TheFileWrittenIsConfirmedWhereTheWriterNamesIt)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const QString &name : { u"Sales"_s, u"Sales.Doc"_s }) {
        QFile made(folder.filePath(name));
        ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    }
    const FileChoice choice { u"DlgNamed"_s, u"Save"_s, FileChoice::Kind::SaveFile, { u"Word (*.Doc)"_s }, {}, {}, {},
                              [](const QString &typed, const QString &) { return QString(typed + u".Doc"_s); } };
    const QString written = folder.filePath(u"Sales.Doc"_s);
    test::MessageScript messages;
    for (const Answer answer : { Answer::No, Answer::Yes }) {
        test::DialogScript dialogs;
        dialogs.expect(u"DlgNamed"_s, [&folder](QDialog &dialog) {
            // Qt's own question would be about "Sales".
            EXPECT_TRUE(static_cast<QFileDialog &>(dialog).testOption(QFileDialog::DontConfirmOverwrite));
            test::chooseInFileDialog(folder.filePath(u"Sales"_s))(dialog);
        });
        messages.question(written + u" already exists.\nDo you want to replace it?"_s, answer);
        EXPECT_EQ(chooseFile(nullptr, choice), answer == Answer::Yes ? std::optional(written) : std::nullopt);
        messages.verify();
        EXPECT_EQ(messages.shown().constLast().byDefault, Answer::No);
    }
}

// The question over a file of the name written (where the writer names the file, or of a name
// with quotes, whose quoted part Qt's own question would be about), answered No in a real box
// over the dialog (its button clicked, or Return or Space, which give No as on Qt's own question),
// returns to the dialog with the name selected for another and the file as it was; another name
// typed then is taken.
TEST(FileDialog, NoToReplacingReturnsToTheDialogWithTheNameSelected)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto doc = [](const QString &typed, const QString &) { return QString(typed + u".Doc"_s); };
    const struct
    {
        const char *what;
        std::function<QString(const QString &, const QString &)> naming;
        QString typed;
        QString existing;
        QString then;
        QString taken;
    } cases[] = {
        { "the writer names the file", doc, u"Sales"_s, u"Sales.Doc"_s, u"Ledger"_s, u"Ledger.Doc"_s },
        { "a name with quotes", {}, u"Sales \"Q1\""_s, u"Sales \"Q1\""_s, u"Ledger"_s, u"Ledger"_s },
    };
    const struct
    {
        const char *how;
        std::function<void(QMessageBox &)> answer;
    } answers[] = {
        { "No clicked", [](QMessageBox &box) { box.button(QMessageBox::No)->click(); } },
        { "Return", [](QMessageBox &box) { QTest::keyClick(&box, Qt::Key_Return); } },
        { "Space", [](QMessageBox &box) { QTest::keyClick(box.focusWidget(), Qt::Key_Space); } },
    };
    WindowMessages real;
    ScopedMessageService boxes(&real);
    for (const auto &c : cases) {
        for (const auto &a : answers) {
            SCOPED_TRACE(std::string(c.what) + ", " + a.how);
            QFile existing(folder.filePath(c.existing));
            ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
            existing.write("kept");
            existing.close();
            // Every box is answered No, also one that comes after the dialog has closed.
            QStringList asked;
            QList<const QWidget *> over;
            QTimer answering;
            QObject::connect(&answering, &QTimer::timeout, [&] {
                if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                    asked << box->text();
                    over << box->parentWidget();
                    a.answer(*box);
                }
            });
            answering.start(10);
            test::DialogScript dialogs;
            dialogs.expect(u"DlgReplace"_s, [&](QDialog &dialog) {
                static_cast<QFileDialog &>(dialog).setDirectory(folder.path());
                auto *box = dialog.findChild<QLineEdit *>(u"fileNameEdit"_s);
                box->setText(c.typed);
                dialog.accept();
                EXPECT_EQ(asked, QStringList { folder.filePath(c.existing) + u" already exists.\nDo you want to replace it?"_s });
                EXPECT_EQ(over, QList<const QWidget *> { &dialog });
                ASSERT_TRUE(dialog.isVisible()) << "No closed the dialog";
                EXPECT_EQ(dialog.focusWidget(), box);
                EXPECT_EQ(box->selectedText(), c.typed);
                box->setText(c.then);
                dialog.accept();
            });
            EXPECT_EQ(chooseFile(nullptr, { u"DlgReplace"_s, u"Save"_s, FileChoice::Kind::SaveFile, {}, {}, {}, {}, c.naming }),
                      folder.filePath(c.taken));
            EXPECT_EQ(asked.size(), 1);
            ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
            EXPECT_EQ(existing.readAll(), "kept");
            existing.close();
        }
    }
}

// A folder's name typed into a save dialog (beside the dialog's folder or below it, in any
// script, with a slash after it or not) opens that folder, as the dialog itself does, also where
// the writer names the file: nothing is judged, asked or refused, and a name typed there is then
// taken in it.
TEST(FileDialog, AFolderNameTypedOpensThatFolder)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const QString &made : { u"inner/deeper"_s, u"खाता"_s })
        ASSERT_TRUE(QDir(folder.path()).mkpath(made));
    const auto doc = [](const QString &typed, const QString &) { return QString(typed + u".Doc"_s); };
    const struct
    {
        QString typed;
        QString opened;
    } cases[] = {
        { u"inner"_s, u"inner"_s },
        { u"खाता"_s, u"खाता"_s },
        { u"inner/deeper"_s, u"inner/deeper"_s },
        { u"inner/"_s, u"inner"_s },
    };
    for (const auto &c : cases) {
        for (const bool named : { false, true }) {
            SCOPED_TRACE(c.typed.toStdString() + (named ? ", the writer names the file" : ""));
            test::MessageScript nothingAsked;
            test::DialogScript dialogs;
            dialogs.expect(u"DlgFolderTyped"_s, [&](QDialog &dialog) {
                auto &files = static_cast<QFileDialog &>(dialog);
                files.setDirectory(folder.path());
                auto *box = dialog.findChild<QLineEdit *>(u"fileNameEdit"_s);
                box->setText(c.typed);
                dialog.accept();
                ASSERT_TRUE(dialog.isVisible()) << "the folder was taken for a file";
                EXPECT_EQ(QDir(files.directory()).canonicalPath(), QDir(folder.filePath(c.opened)).canonicalPath());
                box->setText(u"Sales"_s);
                dialog.accept();
            });
            using Naming = decltype(FileChoice::naming);
            const FileChoice choice { u"DlgFolderTyped"_s, u"Save"_s, FileChoice::Kind::SaveFile, {}, {}, {}, {},
                                      named ? Naming(doc) : Naming() };
            EXPECT_EQ(chooseFile(nullptr, choice),
                      QDir(folder.filePath(c.opened)).filePath(named ? u"Sales.Doc"_s : u"Sales"_s));
        }
    }
}

// A folder typed into the name box and Return, then a name typed and Return, as a user types
// them: the file is the name in that folder, the folder typed as a full path, beside the
// dialog's own (with a slash after it or not) or under the home folder, in a dialog that writes
// a file (under the name the writer gives it, the name typed, or the name with the dialog's
// default suffix, as the backup and the PDF add theirs) and in one that opens a file. The names
// the box offered while the folder was typed are closed with it.
TEST(FileDialog, TheNameTypedAfterAFolderIsTheFileInIt)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir(folder.path()).mkpath(u"inner"_s));
    QFile existing(folder.filePath(u"inner/tb"_s));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    const bool homeSet = qEnvironmentVariableIsSet("HOME");
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(folder.path()));
    const auto homeBack = qScopeGuard([&] { homeSet ? qputenv("HOME", home) : qunsetenv("HOME"); });
    const auto xls = [](const QString &typed, const QString &) { return QString(typed + u".Xls"_s); };
    using Naming = decltype(FileChoice::naming);
    const struct
    {
        const char *what;
        FileChoice::Kind kind;
        Naming naming;
        QString suffix;
        QString written; // in the folder typed, for "tb"
    } dialogs[] = {
        { "an export", FileChoice::Kind::SaveFile, xls, {}, u"tb.Xls"_s },
        { "a file to write", FileChoice::Kind::SaveFile, {}, {}, u"tb"_s },
        { "a backup", FileChoice::Kind::SaveFile, {}, u"Bak"_s, u"tb.Bak"_s },
        { "a PDF", FileChoice::Kind::SaveFile, {}, u"pdf"_s, u"tb.pdf"_s },
        { "a file to open", FileChoice::Kind::OpenFile, {}, {}, u"tb"_s },
    };
    for (const auto &d : dialogs) {
        for (const QString &typed : { folder.filePath(u"inner"_s), u"inner"_s, u"inner/"_s, u"~/inner"_s }) {
            SCOPED_TRACE(std::string(d.what) + ", " + typed.toStdString());
            test::MessageScript nothingAsked;
            test::DialogScript script;
            script.expect(u"DlgTypedFolder"_s, [&](QDialog &dialog) {
                auto &files = static_cast<QFileDialog &>(dialog);
                files.setOption(QFileDialog::DontConfirmOverwrite);
                files.setDirectory(folder.path());
                auto *box = dialog.findChild<QLineEdit *>(u"fileNameEdit"_s);
                box->setFocus();
                QTest::keyClicks(box, typed);
                QTest::keyClick(box, Qt::Key_Return);
                ASSERT_TRUE(dialog.isVisible()) << "the folder was taken for a file";
                EXPECT_EQ(QDir(files.directory()).canonicalPath(), QDir(folder.filePath(u"inner"_s)).canonicalPath());
                EXPECT_FALSE(box->completer()->popup()->isVisible()) << "the names offered stayed open";
                QTest::keyClicks(box, u"tb"_s);
                QTest::keyClick(box, Qt::Key_Return);
            });
            const FileChoice choice { u"DlgTypedFolder"_s, u"Save"_s, d.kind, {}, {}, d.suffix, {}, d.naming };
            EXPECT_EQ(chooseFile(nullptr, choice), QDir(folder.filePath(u"inner"_s)).filePath(d.written));
        }
    }
}

// A name typed with a slash after it that is no folder is refused, with a default suffix or
// not, the dialog staying open with the name selected for another: no file is written under
// the name without its slash, nor a nameless file with the suffix in a folder of that name.
TEST(FileDialog, ANameTypedAsAFolderThatIsNoneIsRefused)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const QString &suffix : { QString(), u"Bak"_s }) {
        SCOPED_TRACE(suffix.toStdString());
        test::MessageScript messages;
        messages.expect(MessageKind::Error,
                        u"The folder "_s + folder.filePath(u"new"_s) + u" does not exist."_s);
        test::DialogScript dialogs;
        dialogs.expect(u"DlgNoFolder"_s, [&](QDialog &dialog) {
            static_cast<QFileDialog &>(dialog).setDirectory(folder.path());
            auto *box = dialog.findChild<QLineEdit *>(u"fileNameEdit"_s);
            box->setText(u"new/"_s);
            dialog.accept();
            ASSERT_TRUE(dialog.isVisible()) << "a folder's name was taken for a file";
            EXPECT_EQ(box->selectedText(), u"new/"_s);
            box->setText(u"tb"_s);
            dialog.accept();
        });
        const FileChoice choice { u"DlgNoFolder"_s, u"Save"_s, FileChoice::Kind::SaveFile, {}, {}, suffix };
        EXPECT_EQ(chooseFile(nullptr, choice), folder.filePath(suffix.isEmpty() ? u"tb"_s : u"tb.Bak"_s));
        messages.verify();
    }
}

// A name typed with wildcards lists the files it matches, in the folder typed with it, the types
// offered kept; no file of that name is written.
TEST(FileDialog, ANameWithWildcardsListsTheFilesItMatches)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir(folder.path()).mkdir(u"inner"_s));
    const QStringList types { u"Excel (*.Xls)"_s, u"Html Page (*.Html)"_s };
    for (const QString &typed : { u"*"_s, u"inner/*.db"_s, u"a?c"_s }) {
        SCOPED_TRACE(typed.toStdString());
        test::DialogScript dialogs;
        dialogs.expect(u"DlgWild"_s, [&](QDialog &dialog) {
            auto &files = static_cast<QFileDialog &>(dialog);
            files.setDirectory(folder.path());
            auto *box = dialog.findChild<QLineEdit *>(u"fileNameEdit"_s);
            box->setText(typed);
            dialog.accept();
            EXPECT_TRUE(dialog.isVisible());
            const QString pattern = typed.section(u'/', -1);
            EXPECT_EQ(files.findChild<QFileSystemModel *>()->nameFilters(), QStringList { pattern });
            EXPECT_EQ(QDir(files.directory()).canonicalPath(),
                      QDir(folder.filePath(typed.contains(u'/') ? u"inner"_s : u"."_s)).canonicalPath());
            EXPECT_EQ(files.nameFilters(), types);
            EXPECT_EQ(box->text(), pattern);
            dialog.reject();
        });
        EXPECT_EQ(chooseFile(nullptr, { u"DlgWild"_s, u"Save"_s, FileChoice::Kind::SaveFile, types, {}, {} }),
                  std::nullopt);
    }
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList());
}

// A database this program has open, its log's name, chosen as a file to write (under the name
// the writer gives it) or as a picture: refused in the program's words before the dialog closes,
// which stays open with the name selected in its name box for another; another name is taken.
TEST(FileDialog, TheProgramsOwnFilesAreRefusedBeforeTheDialogCloses)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString books = folder.filePath(u"AB001.db"_s);
    const auto open = db::Connection::openSqliteFile(books, true);
    open->execute(u"CREATE TABLE Probe (x INTEGER)"_s);
    const QString own = u" is one of the program's own databases; choose another file for the export."_s;
    const auto named = [](const QString &typed, const QString &) { return QString(typed + u".db"_s); };
    const struct
    {
        const char *what;
        FileChoice::Kind kind;
        QString typed;
        std::function<QString(const QString &, const QString &)> naming;
        QString refusal;
        QString then; // typed next
        QString taken;
    } cases[] = {
        { "the books to write", FileChoice::Kind::SaveFile, u"AB001.db"_s, {}, u"The file "_s + books + own,
          u"other.db"_s, u"other.db"_s },
        { "the books as the writer names them", FileChoice::Kind::SaveFile, u"AB001"_s, named,
          u"The file "_s + books + own, u"fresh"_s, u"fresh.db"_s },
        { "the log's name, before the log is made", FileChoice::Kind::SaveFile, u"AB001.db-journal"_s, {},
          u"The file "_s + books + u"-journal"_s + own, u"other.db"_s, u"other.db"_s },
        { "the books as a picture", FileChoice::Kind::Picture, u"AB001.db"_s, {},
          u"The file "_s + books + u" is the books of the company AB, which this program has open: it is no picture."_s,
          u"other.db"_s, u"other.db"_s },
    };
    QFile other(folder.filePath(u"other.db"_s));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        test::DialogScript dialogs;
        test::MessageScript messages;
        messages.expect(MessageKind::Error, c.refusal);
        dialogs.expect(u"DlgOwn"_s, [&](QDialog &dialog) {
            auto &files = static_cast<QFileDialog &>(dialog);
            files.setOption(QFileDialog::DontConfirmOverwrite);
            files.setDirectory(folder.path());
            auto *box = dialog.findChild<QLineEdit *>(u"fileNameEdit"_s);
            box->setText(c.typed);
            dialog.accept();
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(dialog.focusWidget(), box);
            EXPECT_EQ(box->selectedText(), c.typed);
            box->setText(c.then);
            dialog.accept();
        });
        EXPECT_EQ(chooseFile(nullptr, { u"DlgOwn"_s, u"Save"_s, c.kind, {}, {}, {}, u"the export"_s, c.naming }),
                  folder.filePath(c.taken));
    }
    EXPECT_EQ(open->scalar(u"SELECT count(*) FROM Probe"_s).toInt(), 0);
    EXPECT_FALSE(QFileInfo::exists(books + u"-journal"_s));
}

// Nepali names are stored exactly; they must show as letters, not as empty boxes: some
// installed font covers Devanagari and the forms' text reaches it.
TEST(Fonts, DevanagariTextIsDrawnByAFontThatCoversIt)
{
    EXPECT_FALSE(QFontDatabase::families(QFontDatabase::Devanagari).isEmpty())
        << "no font with Devanagari is installed";
    const QString kathmandu = QStringLiteral("काठमाडौं");
    QTextLayout layout(kathmandu, QApplication::font());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    ASSERT_FALSE(runs.isEmpty());
    for (const QGlyphRun &run : runs) {
        const QRawFont font = run.rawFont();
        SCOPED_TRACE(font.familyName().toStdString());
        EXPECT_TRUE(font.supportsCharacter(QChar(0x0915))); // the letter KA
        for (quint32 glyph : run.glyphIndexes())
            EXPECT_NE(glyph, 0u) << "a character is drawn as the missing-glyph box";
    }
}

} // namespace
