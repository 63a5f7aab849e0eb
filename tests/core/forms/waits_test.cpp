// The tests' own waits: a wait that reaches its bound fails its test, naming what it waited
// for, and a modal window that holds a test in its own event loop (a box nobody answers) is
// closed at the bound of its step, which then fails instead of hanging.
#include "core/kit/modal.h"
#include "tests/support/dialogscript.h"
#include "tests/support/guiwait.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QMessageBox>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace vantrel;
using namespace Qt::StringLiterals;

namespace {

// Short bounds: each wait here is for something that never comes.
constexpr int Bound = 200;

// A box of its own, asked from inside a step as a dialog asks its own question: nobody answers it.
void askUnanswered(QWidget *over)
{
    QMessageBox box(QMessageBox::Question, u"Save"_s, u"Sales already exists.\nDo you want to replace it?"_s,
                    QMessageBox::Yes | QMessageBox::No, over);
    box.exec();
}

TEST(TestWaits, AWaitThatReachesItsBoundFailsNamingWhatItWaitedFor)
{
    EXPECT_NONFATAL_FAILURE(EXPECT_TRUE(test::waitFor(
                                u"the reply"_s, [] { return false; }, Bound)),
                            "waited 200 ms in vain for the reply");
    EXPECT_NONFATAL_FAILURE(EXPECT_TRUE(test::waitForValue(
                                u"the sum"_s, [] { return 1 + 1; }, 3, Bound)),
                            "waited 200 ms in vain for the sum; it was 2, expected 3");
    EXPECT_NONFATAL_FAILURE(
        EXPECT_TRUE(test::waitForValue(
            u"the words"_s, [] { return QStringList { u"Sales"_s }; }, QStringList { u"Ledger"_s }, Bound)),
        "it was QList(\"Sales\"), expected QList(\"Ledger\")");

    // An assertion on it ends the test there.
    static bool wentOn = false;
    EXPECT_FATAL_FAILURE(
        {
            ASSERT_TRUE(test::waitFor(
                u"the reply"_s, [] { return false; }, Bound));
            wentOn = true;
        },
        "waited 200 ms in vain for the reply");
    EXPECT_FALSE(wentOn);

    // What comes within the bound ends the wait, which then holds.
    bool came = false;
    QTimer::singleShot(0, [&came] { came = true; });
    EXPECT_TRUE(test::waitFor(u"the reply"_s, [&came] { return came; }));
    EXPECT_TRUE(test::waitForValue(
        u"the sum"_s, [] { return 1 + 1; }, 2));
}

// A box that no one answers, opened while a test waits, holds the wait in the box's own event
// loop: it is closed at the wait's bound, and the wait fails naming both, also when what it
// waited for came once the box had closed.
TEST(TestWaits, ABoxNobodyAnswersIsClosedAtTheBoundOfTheWait)
{
    bool answered = false;
    QTimer::singleShot(0, [&answered] {
        askUnanswered(nullptr);
        answered = true;
    });
    EXPECT_NONFATAL_FAILURE(EXPECT_TRUE(test::waitFor(
                                u"the question answered"_s, [&answered] { return answered; }, Bound)),
                            "waited 200 ms in vain for the question answered; still open then, and closed: "
                            "the box \"Sales already exists.\nDo you want to replace it?\"");
    EXPECT_TRUE(answered) << "the box's loop ended";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// A dialog's own question that nobody answers holds the test's work in the dialog: the work fails
// at its bound, naming the dialog and the question, and the dialog goes.
TEST(TestWaits, ADialogsOwnQuestionNobodyAnswersEndsTheWorkInIt)
{
    QDialog dialog;
    dialog.setObjectName(u"DlgExport"_s);
    bool answered = false;
    {
        test::DialogScript dialogs(Bound);
        dialogs.expect(u"DlgExport"_s, [&answered](QDialog &shown) {
            askUnanswered(&shown);
            answered = true;
        });
        EXPECT_NONFATAL_FAILURE(
            EXPECT_EQ(runModal(dialog), QDialog::Rejected),
            "waited 200 ms in vain for the test's work in dialog DlgExport to end; still open "
            "then, and closed: the box \"Sales already exists.\nDo you want to replace it?\"");
    }
    EXPECT_TRUE(answered);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// A dialog run as in the program, with its own event loop, that no test answers: the program's
// watch fails the test and closes it.
TEST(TestWaits, ADialogNobodyAnswersFailsTheTestAndIsClosed)
{
    const ModalDriver driver = setModalDriver({});
    QDialog dialog;
    dialog.setObjectName(u"FrmBatch"_s);
    {
        const test::ModalWatch watch(Bound);
        EXPECT_NONFATAL_FAILURE(
            EXPECT_EQ(runModal(dialog), QDialog::Rejected),
            "FrmBatch held the test in its own event loop for 200 ms, unanswered; closed");
    }
    setModalDriver(driver);
    EXPECT_FALSE(dialog.isVisible());
}

} // namespace
