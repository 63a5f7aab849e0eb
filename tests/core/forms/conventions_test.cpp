// The keyboard and focus conventions that every form gets from the kit, and the check a
// field runs when the user leaves it.
#include "core/kit/buttons.h"
#include "core/kit/conventions.h"
#include "core/kit/guardedapplication.h"
#include "core/entry/fixedwidth.h"
#include "core/kit/keyboard.h"
#include "core/kit/masterforms.h"
#include "core/kit/messagebox.h"
#include "core/kit/modal.h"
#include "platform/db/decimal.h"
#include "platform/db/error.h"
#include "platform/ui/grid.h"
#include "platform/ui/gridroweditor.h"
#include "tests/core/forms/formfixture.h"
#include "tests/support/dialogscript.h"
#include "tests/support/messagescript.h"

#include <QtCore/QTimer>
#include <stdexcept>
#include <QtGui/QClipboard>
#include <QtGui/QInputMethodEvent>
#include <QtWidgets/QApplication>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>
#include <gtest/gtest.h>

using namespace vantrel;
using namespace Qt::StringLiterals;
using vantrel::test::control;
using vantrel::test::press;
using vantrel::test::type;

namespace {

const QString Blank = QStringLiteral("Area Description Cannot Left Blank.");

// A small master form: description (refused when blank), its "..." list button, short
// name, a numeric rate, a drop-down, OK and Cancel.
class AreaForm : public QWidget
{
public:
    AreaForm()
    {
        setObjectName(QStringLiteral("FrmArea"));
        auto *layout = new QVBoxLayout(this);
        desc = add<QLineEdit>("TxtDesc");
        dump = makeButton(this, QStringLiteral("DumpDesc"), QStringLiteral("..."));
        layout->addWidget(dump);
        stName = add<QLineEdit>("TxtStName");
        rate = add<QLineEdit>("TxtRate");
        kind = add<QComboBox>("CboKind");
        kind->addItems({ QStringLiteral("Customer"), QStringLiteral("Vendor") });
        ok = makeButton(this, QStringLiteral("Cmdok"), QStringLiteral("&Ok"));
        cancel = makeButton(this, QStringLiteral("CmdCancel"), QStringLiteral("&Cancel"));
        layout->addWidget(ok);
        layout->addWidget(cancel);
        setTabOrder(desc, stName);
        setTabOrder(stName, rate);
        setTabOrder(rate, kind);
        setTabOrder(kind, ok);
        setTabOrder(ok, cancel);
        QObject::connect(ok, &QAbstractButton::clicked, this, [this] { ++okClicks; });
        QObject::connect(cancel, &QAbstractButton::clicked, this, [this] { ++cancelClicks; });

        conventions = FormConventions::install(this);
        conventions->setCancelButton(cancel);
        conventions->setCheck(desc, [this] {
            ++checks;
            if (desc->text().trimmed().isEmpty()) {
                showInformation(Blank);
                return false;
            }
            return true;
        });
        conventions->setListField(
            desc, [this](int key) { searchKeys.append(key); }, dump, QStringLiteral("FrmArea"));
        conventions->setNumeric(rate, true);
    }

    template<typename T> T *add(const char *name)
    {
        auto *widget = new T(this);
        widget->setObjectName(QLatin1String(name));
        layout()->addWidget(widget);
        return widget;
    }

    QLineEdit *desc;
    QAbstractButton *dump;
    QLineEdit *stName;
    QLineEdit *rate;
    QComboBox *kind;
    QAbstractButton *ok;
    QAbstractButton *cancel;
    FormConventions *conventions;
    int checks = 0;
    int okClicks = 0;
    int cancelClicks = 0;
    QList<int> searchKeys;
};

class Conventions : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(test::showActive(form));
        form.desc->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(form.desc->hasFocus());
    }
    void TearDown() override { FormConventions::setAutoPopupSource({}); }

    AreaForm form;
};

// The ways of leaving a field, each tried on a field whose check refuses: the message
// comes once, the focus stays in the field with its text selected, and the control aimed
// at is never reached.
TEST_F(Conventions, RefusingCheckKeepsTheFocusWhicheverWayTheUserLeaves)
{
    const struct
    {
        const char *how;
        std::function<void(AreaForm &)> leave;
    } ways[] = {
        { "Tab", [](AreaForm &) { press(Qt::Key_Tab); } },
        { "Shift+Tab", [](AreaForm &) { press(Qt::Key_Backtab, Qt::ShiftModifier); } },
        { "Enter", [](AreaForm &) { press(Qt::Key_Return); } },
        { "click on another field", [](AreaForm &f) { QTest::mouseClick(f.stName, Qt::LeftButton); } },
        { "click on OK", [](AreaForm &f) { QTest::mouseClick(f.ok, Qt::LeftButton); } },
        { "click on Cancel", [](AreaForm &f) { QTest::mouseClick(f.cancel, Qt::LeftButton); } },
        { "access key of OK", [](AreaForm &) { press(Qt::Key_O, Qt::AltModifier); } },
        { "double click on another field",
          [](AreaForm &f) { QTest::mouseDClick(f.stName, Qt::LeftButton); } },
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.how);
        form.desc->setText(QStringLiteral("   "));
        form.checks = 0;
        test::MessageScript messages;
        messages.information(Blank);
        way.leave(form);
        QApplication::processEvents();
        EXPECT_EQ(form.checks, 1);
        EXPECT_TRUE(form.desc->hasFocus());
        EXPECT_EQ(form.desc->selectedText(), QStringLiteral("   "));
        EXPECT_EQ(form.okClicks, 0);
        EXPECT_EQ(form.cancelClicks, 0);
        EXPECT_FALSE(form.stName->hasFocus());
    }
}

// The check's message in a real modal box, as on a desk: a timer plays the user, who lets
// the mouse button go while the box is up (the release lands on the box) and then closes
// it with Enter.
class RealMessageBox : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.setObjectName(QStringLiteral("MDIForm1"));
        auto *layout = new QVBoxLayout(&window);
        form = new AreaForm;
        form->setParent(&window);
        layout->addWidget(form);
        other = new QPushButton(QStringLiteral("Another document's button"), &window);
        other->setObjectName(QStringLiteral("OtherButton"));
        layout->addWidget(other);
        QObject::connect(other, &QAbstractButton::clicked, [this] { ++otherClicks; });
        ASSERT_TRUE(test::showActive(window));
        form->desc->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(form->desc->hasFocus());
    }

    // Closes the next message box that opens, after letting go of the mouse over it.
    void closeTheBoxWhenItShows()
    {
        boxes = 0;
        auto *timer = new QTimer(&window);
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [this, timer] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            timer->deleteLater();
            ++boxes;
            QTest::mouseRelease(box, Qt::LeftButton, {}, box->rect().center());
            QTest::keyClick(box, Qt::Key_Return);
        });
        timer->start();
    }

    QWidget window;
    AreaForm *form = nullptr;
    QPushButton *other = nullptr;
    int otherClicks = 0;
    int boxes = 0;
    WindowMessages realBoxes;
    ScopedMessageService service { &realBoxes };
};

TEST_F(RealMessageBox, RefusedTextIsSelectedOnceTheBoxHasClosed)
{
    const struct
    {
        const char *how;
        std::function<void(AreaForm &)> leave;
    } ways[] = {
        { "Tab", [](AreaForm &) { press(Qt::Key_Tab); } },
        { "Enter", [](AreaForm &) { press(Qt::Key_Return); } },
        { "click on another field", [](AreaForm &f) { QTest::mousePress(f.stName, Qt::LeftButton); } },
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.how);
        form->desc->setText(QStringLiteral("   "));
        closeTheBoxWhenItShows();
        way.leave(*form);
        QApplication::processEvents();
        EXPECT_EQ(boxes, 1);
        EXPECT_TRUE(form->desc->hasFocus());
        EXPECT_EQ(form->desc->selectedText(), QStringLiteral("   "));
        // What the user types next replaces the refused text.
        type(QStringLiteral("Pokhara"));
        EXPECT_EQ(form->desc->text(), QStringLiteral("Pokhara"));
        form->desc->setText(QStringLiteral("   "));
        form->desc->setFocus();
    }
}

// After a refused click whose button came up over the message box, the next click reaches
// whatever it is aimed at: another document's button, the form's own fields.
TEST_F(RealMessageBox, TheClickAfterARefusedClickIsNotLost)
{
    form->desc->clear();
    closeTheBoxWhenItShows();
    QTest::mousePress(form->ok, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(form->okClicks, 0);

    QTest::mouseClick(other, Qt::LeftButton);
    EXPECT_EQ(otherClicks, 1);

    // Within the form too, once the field is right.
    form->desc->setText(QStringLiteral("North"));
    form->desc->setFocus();
    QTest::mouseClick(form->ok, Qt::LeftButton);
    EXPECT_EQ(form->okClicks, 1);
}

TEST_F(Conventions, AcceptingCheckLetsTheUserGoOnOnce)
{
    form.desc->setText(QStringLiteral("North"));
    test::MessageScript noMessages;
    press(Qt::Key_Tab);
    EXPECT_TRUE(form.stName->hasFocus());
    EXPECT_EQ(form.checks, 1);

    form.desc->setFocus();
    QTest::mouseClick(form.ok, Qt::LeftButton);
    EXPECT_EQ(form.checks, 2);
    EXPECT_EQ(form.okClicks, 1);
}

// A check may open a dialog built from the kit (the input box of a rename): when it accepts,
// the user goes on to the next field and the check has run once.
TEST_F(Conventions, CheckThatOpensAKitDialogLetsTheUserGoOn)
{
    form.desc->setText(QStringLiteral("North"));
    form.conventions->setCheck(form.desc, [this] {
        ++form.checks;
        QDialog dialog(&form);
        dialog.setObjectName(QStringLiteral("FrmInputBox"));
        FormConventions::install(&dialog);
        runModal(dialog);
        return true;
    });
    test::MessageScript noMessages;
    test::DialogScript dialogs;
    dialogs.expect(QStringLiteral("FrmInputBox"), [](QDialog &dialog) { dialog.accept(); });
    press(Qt::Key_Tab);
    EXPECT_EQ(form.checks, 1);
    EXPECT_TRUE(form.stName->hasFocus());
}

// Esc presses Cancel without leaving the field, and closing the form runs no check: the
// user is never trapped in a refused field.
TEST_F(Conventions, EscAndClosingTheFormRunNoCheck)
{
    form.desc->clear();
    test::MessageScript noMessages;
    press(Qt::Key_Escape);
    EXPECT_EQ(form.cancelClicks, 1);
    EXPECT_EQ(form.checks, 0);

    EXPECT_TRUE(form.close());
    QApplication::processEvents();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.checks, 0);
}

TEST_F(Conventions, ControlsThatCauseNoCheck)
{
    form.desc->clear();
    test::MessageScript noMessages;
    // The field's own list button opens the list without judging the field.
    QTest::mouseClick(form.dump, Qt::LeftButton);
    EXPECT_EQ(form.searchKeys, QList<int> { 0 });
    EXPECT_TRUE(form.desc->hasFocus());
    // A control set to cause no check is reached at once.
    form.conventions->setCausesValidation(form.cancel, false);
    QTest::mouseClick(form.cancel, Qt::LeftButton);
    EXPECT_EQ(form.cancelClicks, 1);
    // The program moving the focus itself runs no check.
    form.desc->setFocus();
    form.stName->setFocus();
    EXPECT_EQ(form.checks, 0);
}

// A check that moves the focus or presses keys itself (as one that opens a dialog or a
// message box does) is not entered again while it runs.
TEST_F(Conventions, CheckIsNotEnteredAgainWhileItRuns)
{
    form.desc->clear();
    form.conventions->setCheck(form.desc, [this] {
        ++form.checks;
        QTest::keyClick(form.desc, Qt::Key_Tab);
        form.desc->setFocus();
        return false;
    });
    test::MessageScript noMessages;
    press(Qt::Key_Tab);
    EXPECT_EQ(form.checks, 1);
    EXPECT_TRUE(form.desc->hasFocus());
}

TEST_F(Conventions, EnterMovesOnAsTabDoesButButtonsTakeIt)
{
    form.desc->setText(QStringLiteral("North"));
    test::MessageScript noMessages;
    const QList<QWidget *> order = { form.stName, form.rate, form.kind, form.ok };
    for (QWidget *next : order) {
        press(Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
    press(Qt::Key_Return);
    EXPECT_EQ(form.okClicks, 1);
    EXPECT_TRUE(form.ok->hasFocus());
}

// A database failure inside a check or a list shows the server's text; the user stays in
// the field.
TEST_F(Conventions, DatabaseFailuresInChecksAndListsAreShown)
{
    const auto fail = [] { throw db::Error(db::ErrorKind::Connection, QStringLiteral("server gone")); };
    form.conventions->setCheck(form.desc, [fail]() -> bool {
        fail();
        return true;
    });
    form.conventions->setListField(form.desc, [fail](int) { fail(); });
    test::MessageScript messages;
    messages.expect(MessageKind::Error, QStringLiteral("server gone"))
        .expect(MessageKind::Error, QStringLiteral("server gone"));
    press(Qt::Key_Tab);
    EXPECT_TRUE(form.desc->hasFocus());
    press(Qt::Key_F1);
    EXPECT_TRUE(form.desc->hasFocus());
    // The check is free to run again afterwards.
    form.conventions->setCheck(form.desc, [this] { return ++form.checks > 0; });
    press(Qt::Key_Tab);
    EXPECT_EQ(form.checks, 1);
}

// Grids and the line editors over their rows take Enter themselves.
TEST_F(Conventions, GridsAndTheirEditorsKeepEnter)
{
    form.desc->setText(QStringLiteral("North"));
    auto *grid = new ui::Grid(&form);
    form.layout()->addWidget(grid);
    grid->model().setRows(3);
    auto *editor = new ui::GridRowEditor(grid);
    auto *rate = new QLineEdit;
    editor->addEditor(1, rate);
    QSignalSpy gridEnter(grid, &ui::Grid::returnPressed);
    QSignalSpy editorEnter(editor, &ui::GridRowEditor::enterPressed);
    grid->show();
    grid->setFocus();
    press(Qt::Key_Return);
    EXPECT_EQ(gridEnter.count(), 1);
    EXPECT_TRUE(grid->hasFocus());
    editor->show(rate);
    press(Qt::Key_Return);
    EXPECT_EQ(editorEnter.count(), 1);
    EXPECT_TRUE(rate->hasFocus());
}

// The keys the program presses for the user: F4 opening a drop-down, Up and Down moving
// in a grid, Tab moving on.
TEST_F(Conventions, PressKeyActsAsTheUsersKey)
{
    form.desc->setText(QStringLiteral("North"));
    PressKey(9);
    EXPECT_TRUE(form.stName->hasFocus());

    auto *grid = new ui::Grid(&form);
    form.layout()->addWidget(grid);
    grid->model().setRows(5);
    grid->show();
    grid->setFocus();
    grid->setCurrentCell(2, 1);
    PressKey(40);
    EXPECT_EQ(grid->row(), 3);
    PressKey(38);
    PressKey(38);
    EXPECT_EQ(grid->row(), 1);

    form.kind->setFocus();
    PressKey(115);
    QApplication::processEvents();
    EXPECT_TRUE(form.kind->view()->isVisible());
    form.kind->hidePopup();
}

TEST_F(Conventions, ApostropheIsDroppedAndTextSelectedOnFocus)
{
    type(QStringLiteral("Ram's Shop"));
    EXPECT_EQ(form.desc->text(), QStringLiteral("Rams Shop"));
    const QString longName = QStringLiteral("Jawalakhel Chowk Ward No. 20, Lalitpur Sub-Metropolitan City");
    form.stName->setText(longName);
    press(Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_TRUE(form.stName->hasFocus());
    EXPECT_EQ(form.stName->selectedText(), longName);
    // A text longer than its box shows its beginning while selected.
    EXPECT_EQ(form.stName->cursorPosition(), 0);
    type(QStringLiteral("RS"));
    EXPECT_EQ(form.stName->text(), QStringLiteral("RS"));
}

TEST_F(Conventions, NumericBoxTakesDigitsAndOnePoint)
{
    form.desc->setText(QStringLiteral("North"));
    form.rate->setFocus();
    type(QStringLiteral("-1,2.5.a7"));
    EXPECT_EQ(form.rate->text(), QStringLiteral("12.57"));
    press(Qt::Key_Backspace);
    EXPECT_EQ(form.rate->text(), QStringLiteral("12.5"));

    form.conventions->setNumeric(form.rate, false);
    form.rate->clear();
    type(QStringLiteral("3.5"));
    EXPECT_EQ(form.rate->text(), QStringLiteral("35"));
}

// A figure no column keeps is refused at its box, whichever way the user leaves it and
// whoever handles Enter there: the message, the focus kept, the text kept to be mended.
TEST_F(Conventions, AFigureNoColumnKeepsIsRefusedAtItsBox)
{
    form.desc->setText(QStringLiteral("North"));
    auto *grid = new ui::Grid(&form);
    form.layout()->addWidget(grid);
    grid->model().setRows(3);
    auto *editor = new ui::GridRowEditor(grid);
    auto *amount = new QLineEdit;
    amount->setObjectName(QStringLiteral("TxtGrdAmt"));
    editor->addEditor(1, amount);
    form.conventions->setNumeric(amount, true);
    QSignalSpy editorEnter(editor, &ui::GridRowEditor::enterPressed);
    grid->show();

    const QString tooLarge = decimal::tooLargeMessage();
    test::MessageScript messages;
    const auto refused = [&](QLineEdit *box, const char *how, const std::function<void()> &leave) {
        SCOPED_TRACE(how);
        box->setFocus();
        box->setText(QStringLiteral("999999999999"));
        messages.information(tooLarge);
        leave();
        EXPECT_TRUE(box->hasFocus());
        EXPECT_EQ(box->text(), QStringLiteral("999999999999"));
        EXPECT_EQ(box->selectedText(), box->text());
        messages.verify();
    };
    refused(form.rate, "Tab", [] { press(Qt::Key_Tab); });
    refused(form.rate, "Enter", [] { press(Qt::Key_Return); });
    refused(form.rate, "a click on OK", [&] { QTest::mouseClick(form.ok, Qt::LeftButton); });
    EXPECT_EQ(form.okClicks, 0);
    // The editors laid over the grid's row, which handle Enter themselves.
    editor->show(amount);
    refused(amount, "Enter in a grid editor", [] { press(Qt::Key_Return); });
    EXPECT_EQ(editorEnter.count(), 0);

    // Mended, the box is left as ever.
    amount->setText(QStringLiteral("9999999999.99"));
    press(Qt::Key_Return);
    EXPECT_EQ(editorEnter.count(), 1);
    form.rate->setFocus();
    form.rate->setText(QStringLiteral("9999999999.99"));
    press(Qt::Key_Tab);
    EXPECT_TRUE(form.kind->hasFocus());
}

// Control characters (NUL among them) that a paste brings are dropped at the box; tabs and
// line breaks stay.
TEST_F(Conventions, ControlCharactersAreDroppedAtTheBox)
{
    QApplication::clipboard()->setText(QStringLiteral("Ram\u0000 Shop\u0007\u001b[1m\tNo.\u0085 5"));
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form.desc->text(), QStringLiteral("Ram Shop[1m\tNo. 5"));
    EXPECT_EQ(withoutControlCharacters(QStringLiteral("a\r\nb\u007fc")), QStringLiteral("a\r\nbc"));
}

// A box of 15 letters with one place left: an emoji (two UTF-16 units) typed, pasted or put in
// by the program is cut whole, never in half, whose half would be stored as "?" and shown as
// a replacement mark; one that fits stays. So for every text box, in a form or not.
TEST_F(Conventions, AFullBoxCutsBetweenCharactersNeverInsideOne)
{
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString fourteen = QStringLiteral("ABCDEFGHIJKLMN");
    QWidget other;
    auto *alone = new QLineEdit(&other);
    alone->setObjectName(QStringLiteral("TxtAlone"));
    for (QLineEdit *box : { form.stName, alone }) {
        SCOPED_TRACE(box->objectName().toStdString());
        if (box == alone) {
            ASSERT_TRUE(test::showActive(other));
        }
        box->setMaxLength(15);
        box->setFocus();
        box->setText(fourteen);
        box->end(false);
        QTest::sendKeyEvent(QTest::Press, box, Qt::Key_unknown, emoji, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, box, Qt::Key_unknown, emoji, Qt::NoModifier);
        EXPECT_EQ(box->text(), fourteen) << "typed";
        EXPECT_TRUE(box->isModified());

        box->setText(fourteen.left(13));
        box->end(false);
        QApplication::clipboard()->setText(QStringLiteral("X") + emoji + QStringLiteral("Y"));
        press(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text(), fourteen.left(13) + QStringLiteral("X")) << "pasted";

        box->setText(fourteen + emoji);
        EXPECT_EQ(box->text(), fourteen) << "put in";
        box->setText(fourteen.left(13) + emoji);
        EXPECT_EQ(box->text(), fourteen.left(13) + emoji) << "fits";
    }
    EXPECT_EQ(withoutHalfCharacters(QStringLiteral("a") + emoji.left(1) + QStringLiteral("b") + emoji.right(1) + emoji),
              QStringLiteral("ab") + emoji);
}

// What a reader sees as one character (a flag, a family emoji, a letter with its vowel sign,
// a Devanagari conjunct, a letter with a combining accent) is kept whole or left out whole by
// a box, whichever way it comes: typed in one key, committed by an input method, pasted,
// loaded by the program, or cut by a shorter length; and by every cut of a text to a length.
TEST_F(Conventions, ABoxCutsBetweenTheCharactersAReaderSees)
{
    const struct
    {
        const char *what;
        QString seen;
    } cases[] = {
        { "flag", QString::fromUtf8("\xF0\x9F\x87\xB3\xF0\x9F\x87\xB5") },
        { "family", QString::fromUtf8("\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7") },
        { "vowel sign", QString::fromUtf8("\xE0\xA4\xA8\xE0\xA5\x87") }, // ने
        { "conjunct", QString::fromUtf8("\xE0\xA4\x95\xE0\xA5\x8D\xE0\xA4\xB7") }, // क्ष
        { "conjunct with a vowel sign", QString::fromUtf8("\xE0\xA4\xB8\xE0\xA5\x8D\xE0\xA4\xA4\xE0\xA5\x8D\xE0\xA4\xB0\xE0\xA5\x80") }, // स्त्री
        { "combining accent", QStringLiteral("e\u0301") },
        { "emoji with a skin tone", QString::fromUtf8("\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD") },
    };
    constexpr int Length = 12;
    QLineEdit *box = form.stName;
    box->setMaxLength(Length);
    box->setFocus();
    // The box's text leaving `room` units free.
    const auto leaving = [&box](qsizetype room) {
        box->setText(QString(Length - room, u'A'));
        box->end(false);
        return box->text();
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const qsizetype size = c.seen.size();
        ASSERT_GT(size, 1);
        ASSERT_EQ(cutToLength(c.seen, size), c.seen);
        for (qsizetype cut = 1; cut < size; ++cut)
            EXPECT_EQ(cutToLength(u"ab"_s + c.seen + u"c"_s, 2 + cut), u"ab"_s) << cut;
        EXPECT_EQ(PadLeft(u"ab"_s + c.seen, int(size) + 1), u"ab"_s + QString(size - 1, u' '));

        QString before = leaving(size - 1);
        QTest::sendKeyEvent(QTest::Press, box, Qt::Key_unknown, c.seen, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, box, Qt::Key_unknown, c.seen, Qt::NoModifier);
        EXPECT_EQ(box->text(), before) << "typed";
        before = leaving(size);
        QTest::sendKeyEvent(QTest::Press, box, Qt::Key_unknown, c.seen, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, box, Qt::Key_unknown, c.seen, Qt::NoModifier);
        EXPECT_EQ(box->text(), before + c.seen) << "typed where it fits";

        before = leaving(size - 1);
        QInputMethodEvent committed;
        committed.setCommitString(c.seen);
        QCoreApplication::sendEvent(box, &committed);
        EXPECT_EQ(box->text(), before) << "by an input method";

        before = leaving(size);
        QApplication::clipboard()->setText(u"X"_s + c.seen);
        press(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text(), before + u"X"_s) << "pasted";
        EXPECT_EQ(box->cursorPosition(), box->text().size());
        before = leaving(size + 1);
        press(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text(), before + u"X"_s + c.seen) << "pasted where it fits";

        showLoaded(box, QString(Length - size + 1, u'B') + c.seen);
        EXPECT_EQ(box->text(), QString(Length - size + 1, u'B')) << "loaded";

        box->setText(QString(Length - size, u'C') + c.seen);
        box->setMaxLength(Length - 1);
        EXPECT_EQ(box->text(), QString(Length - size, u'C')) << "a shorter length";
        box->setMaxLength(Length);
    }
}

// The program's one guard: an exception a form's slot lets escape ends in an error box
// with its text; the program lives on, and the form with what it holds.
TEST_F(Conventions, AnExceptionEscapingASlotEndsInAnErrorBox)
{
    ASSERT_TRUE(dynamic_cast<GuardedApplication *>(QCoreApplication::instance()));
    form.desc->setText(QStringLiteral("North"));
    int thrown = 0;
    QObject::connect(form.ok, &QAbstractButton::clicked, &form, [&thrown] {
        switch (thrown++) {
        case 0:
            throw decimal::FigureTooLarge();
        case 1:
            throw db::Error(db::ErrorKind::Other, QStringLiteral("The ledger could not be read."));
        default:
            throw std::runtime_error("nothing left to count");
        }
    });
    test::MessageScript messages;
    messages.expect(MessageKind::Error, decimal::tooLargeMessage())
        .expect(MessageKind::Error, QStringLiteral("The ledger could not be read."))
        .expect(MessageKind::Error, QStringLiteral("nothing left to count"));
    for (int i = 0; i < 3; ++i) {
        form.ok->setFocus();
        press(Qt::Key_Space);
    }
    messages.verify();
    EXPECT_EQ(thrown, 3);
    EXPECT_EQ(form.okClicks, 3);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.desc->text(), QStringLiteral("North"));
    // Still answering the user.
    form.stName->setFocus();
    type(QStringLiteral("N1"));
    EXPECT_EQ(form.stName->text(), QStringLiteral("N1"));
}

TEST_F(Conventions, ListKeysOpenTheFieldsList)
{
    press(Qt::Key_F1);
    press(Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_EQ(form.searchKeys, (QList<int> { 0, 1 }));
    EXPECT_TRUE(form.desc->hasFocus());

    // Typing opens the list only while the company's automatic lists are on; the
    // character is the search key and never lands in the box.
    type(QStringLiteral("n"));
    EXPECT_EQ(form.desc->text(), QStringLiteral("n"));
    form.desc->clear();
    form.searchKeys.clear();
    FormConventions::setAutoPopupSource([] { return true; });
    type(QStringLiteral("n"));
    EXPECT_EQ(form.searchKeys, QList<int> { 'n' });
    EXPECT_TRUE(form.desc->text().isEmpty());

    // A field may hold typing back (a master's own name in mode NEW).
    form.conventions->setPopUpTyping(form.desc, [] { return false; });
    type(QStringLiteral("s"));
    EXPECT_EQ(form.desc->text(), QStringLiteral("s"));
}

TEST_F(Conventions, CtrlNOpensTheMasterFormForANewRecord)
{
    int opened = 0;
    registerMasterForm(QStringLiteral("FrmArea"), [&opened] { ++opened; });
    registerMasterForm(QStringLiteral("FrmNotAMaster"), [&opened] { opened += 100; });
    press(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(opened, 1);
    OpenMasterForNew(QStringLiteral("FrmNotAMaster"), &form, form.desc);
    EXPECT_EQ(opened, 1);
    registerMasterForm(QStringLiteral("FrmArea"), {});
}

TEST_F(Conventions, SpaceOpensADropDownList)
{
    form.desc->setText(QStringLiteral("North"));
    form.kind->setFocus();
    press(Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_TRUE(form.kind->view()->isVisible());
    form.kind->hidePopup();
}

} // namespace
