// The pieces of the kit around the forms: the window message boxes, the modal seam,
// form placement and the progress window.
#include "core/kit/frmprogressbar.h"
#include "core/kit/messagebox.h"
#include "core/kit/modal.h"
#include "core/kit/placement.h"
#include "platform/ui/screen.h"
#include "tests/core/forms/formfixture.h"
#include "tests/support/dialogscript.h"

#include <QtCore/QTimer>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QProgressBar>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace vantrel;
using vantrel::test::control;

namespace {

// The program's own message boxes, answered by a timer while they wait.
TEST(WindowMessages, CaptionIconAndButtonsByKind)
{
    QCoreApplication::setApplicationName(QStringLiteral("Vantrel"));
    const struct
    {
        MessageKind kind;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton press;
        Answer answer;
    } cases[] = {
        { MessageKind::Information, QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok, Answer::Ok },
        { MessageKind::Question, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes,
          Answer::Yes },
        { MessageKind::Question, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No,
          Answer::No },
        { MessageKind::Error, QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok, Answer::Ok },
        { MessageKind::Plain, QMessageBox::NoIcon, QMessageBox::Ok, QMessageBox::Ok, Answer::Ok },
    };
    WindowMessages messages;
    for (const auto &c : cases) {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            seen = true;
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Vantrel"));
            EXPECT_EQ(box->text(), QStringLiteral("Record not Found."));
            EXPECT_EQ(box->icon(), c.icon);
            EXPECT_EQ(box->standardButtons(), c.buttons);
            box->button(c.press)->click();
        });
        EXPECT_EQ(messages.show(c.kind, QStringLiteral("Record not Found.")), c.answer);
        EXPECT_TRUE(seen);
    }
}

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

} // namespace
