// The program's own message boxes: their caption, icon and buttons, and the answer Return gives
// on them, which never throws work away.
#include "core/kit/messagebox.h"
#include "core/kit/placement.h"
#include "core/kit/typedwork.h"
#include "tests/core/forms/formfixture.h"
#include "tests/support/guiwait.h"
#include "tests/support/messagescript.h"

#include <QtCore/QTimer>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

using namespace vantrel;
using namespace Qt::StringLiterals;

namespace {

// The program's own message boxes, answered by a timer while they wait. The button of the
// answer asked for is the box's default, also where it is not Qt's own choice.
TEST(WindowMessages, CaptionIconAndButtonsByKind)
{
    QCoreApplication::setApplicationName(QStringLiteral("Vantrel"));
    const struct
    {
        MessageKind kind;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
        Answer byDefault;
        QMessageBox::StandardButton defaultButton;
        QMessageBox::StandardButton press;
        Answer answer;
    } cases[] = {
        { MessageKind::Information, QMessageBox::Information, QMessageBox::Ok, Answer::Ok, QMessageBox::NoButton,
          QMessageBox::Ok, Answer::Ok },
        { MessageKind::Question, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, Answer::Yes,
          QMessageBox::Yes, QMessageBox::Yes, Answer::Yes },
        { MessageKind::Question, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, Answer::Yes,
          QMessageBox::Yes, QMessageBox::No, Answer::No },
        { MessageKind::Question, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, Answer::No,
          QMessageBox::No, QMessageBox::Yes, Answer::Yes },
        { MessageKind::Error, QMessageBox::Critical, QMessageBox::Ok, Answer::Ok, QMessageBox::NoButton,
          QMessageBox::Ok, Answer::Ok },
        { MessageKind::Plain, QMessageBox::NoIcon, QMessageBox::Ok, Answer::Ok, QMessageBox::NoButton,
          QMessageBox::Ok, Answer::Ok },
        { MessageKind::OkCancel, QMessageBox::NoIcon, QMessageBox::Ok | QMessageBox::Cancel, Answer::Ok,
          QMessageBox::Ok, QMessageBox::Ok, Answer::Ok },
        { MessageKind::OkCancel, QMessageBox::NoIcon, QMessageBox::Ok | QMessageBox::Cancel, Answer::Cancel,
          QMessageBox::Cancel, QMessageBox::Ok, Answer::Ok },
        { MessageKind::OkCancel, QMessageBox::NoIcon, QMessageBox::Ok | QMessageBox::Cancel, Answer::Ok,
          QMessageBox::Ok, QMessageBox::Cancel, Answer::Cancel },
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
            // A box that only tells has the one button Qt adds, default or not.
            if (c.defaultButton != QMessageBox::NoButton) {
                EXPECT_EQ(box->standardButton(box->defaultButton()), c.defaultButton);
            }
            box->button(c.press)->click();
        });
        EXPECT_EQ(messages.show(c.kind, QStringLiteral("Record not Found."), c.byDefault), c.answer);
        EXPECT_TRUE(seen);
    }
}

// Return on a box, and Space on the button that has the focus when it opens, give the answer
// asked for as the default: No (Cancel) on a question whose Yes loses work, Yes (OK) on any
// other.
TEST(WindowMessages, ReturnAndSpaceGiveTheDefaultAnswer)
{
    const QString closing = u"Do You Want To Close Without Saving ?"_s;
    const QString replacing = u"The Backup File and selected company is not same.\n                 Do you want to Replace it ?"_s;
    const struct
    {
        MessageKind kind;
        QString text;
        Answer byDefault;
    } cases[] = {
        { MessageKind::Question, closing, Answer::No },
        { MessageKind::Question, u"Do You Want To Delete This Record ?"_s, Answer::Yes },
        { MessageKind::OkCancel, replacing, Answer::Cancel },
        { MessageKind::OkCancel, replacing, Answer::Ok },
    };
    WindowMessages messages;
    QMainWindow main;
    ASSERT_TRUE(test::showActive(main));
    for (const auto &c : cases) {
        for (const Qt::Key key : { Qt::Key_Return, Qt::Key_Space }) {
            SCOPED_TRACE(QKeySequence(key).toString().toStdString());
            bool pressed = false;
            QTimer user;
            QObject::connect(&user, &QTimer::timeout, [&] {
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                if (!box || pressed || !box->isActiveWindow())
                    return;
                pressed = true;
                QWidget *focused = QApplication::focusWidget();
                QTest::keyClick(key == Qt::Key_Space && focused ? focused : box, key);
            });
            user.start(10);
            EXPECT_EQ(messages.show(c.kind, c.text, c.byDefault), c.byDefault);
            EXPECT_TRUE(pressed);
        }
    }
}

// A short message leaves its box wide enough for the title bar to show the program's name.
TEST(WindowMessages, ThePlainShortMessageLeavesRoomForTheTitle)
{
    QCoreApplication::setApplicationName(QStringLiteral("Vantrel"));
    WindowMessages messages;
    int width = 0;
    int needed = 0;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        width = box->width();
        needed = titleBarWidth(box->windowTitle());
        box->button(QMessageBox::Ok)->click();
    });
    messages.show(MessageKind::Plain, QStringLiteral("Done."), Answer::Ok);
    EXPECT_GE(width, needed);
}

// Closing a window over typed work asks with No as the answer Return gives, and the work stays;
// a question whose Yes loses nothing typed keeps Yes.
TEST(Questions, AQuestionWhoseYesThrowsTypedWorkAwayTakesNo)
{
    test::MessageScript messages;
    QWidget window;
    auto *box = new QLineEdit(&window);
    TypedWork typed(window);
    typed.take();
    box->setText(u"रामको हिसाब"_s);
    messages.question(u"Do You Want To Close Without Saving ?"_s, Answer::No);
    EXPECT_FALSE(typed.mayClose());
    messages.question(u"Do You Want To Delete This Record ?"_s, Answer::Yes);
    EXPECT_TRUE(askYesNo(u"Do You Want To Delete This Record ?"_s));
    messages.verify();
    ASSERT_EQ(messages.shown().size(), 2);
    EXPECT_EQ(messages.shown().at(0).byDefault, Answer::No);
    EXPECT_EQ(messages.shown().at(1).byDefault, Answer::Yes);
    EXPECT_EQ(box->text(), u"रामको हिसाब"_s);
}

} // namespace
