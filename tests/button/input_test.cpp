/*
 * Drives a button with simulated mouse, keyboard and focus input and compares the exact sequence
 * of events it reports, together with its focus, hover state and painted pixels. Mouse, Keyboard
 * and Roles are aliases of one fixture, so they group the test names without changing the set-up.
 * The fixture's log collects one text per event in order of arrival, and tests clear it after
 * their preparation so that only the step under test is compared. pointerOver tells the button
 * whether the pointer is on it, so hover tests set it before they move the mouse. Effects that
 * come by timer or queue are waited for, not checked at once.
 */
#include "tests/button/buttontest.h"
#include "tests/support/guiwait.h"

#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <stdexcept>

namespace vantrel::test {
namespace {

// Both points are in the button's own coordinates. They differ in x only: 30 lies on the button,
// 90 lies past its edge.
const QPoint inside(30, 11);
const QPoint outside(90, 11);

using Mouse = ButtonTest;

// A mouse entry reads button, modifier state, position, so "1 1 30,11" is the left button with
// Shift held. Click comes after MouseUp and carries no arguments.
TEST_F(Mouse, LeftClickRaisesDownUpAndClick)
{
    log.clear();
    QTest::mouseClick(button, Qt::LeftButton, Qt::ShiftModifier, inside);
    EXPECT_EQ(log, QStringList({ u"MouseDown 1 1 30,11"_s, u"MouseUp 1 1 30,11"_s, u"Click"_s }));
    EXPECT_EQ(button->lastButton(), 1);
}

// Only Click is missing for the right button: press and release are still reported as button 2,
// and lastButton() follows the press although nothing was clicked.
TEST_F(Mouse, RightClickRaisesNoClick)
{
    log.clear();
    QTest::mouseClick(button, Qt::RightButton, {}, inside);
    EXPECT_EQ(log, QStringList({ u"MouseDown 2 0 30,11"_s, u"MouseUp 2 0 30,11"_s }));
    EXPECT_EQ(button->lastButton(), 2);
}

// The button still reports the release, at 90,11, because the press began on it. Whether a Click
// follows depends on where the release happens.
TEST_F(Mouse, ReleaseAwayFromTheButtonRaisesNoClick)
{
    log.clear();
    QTest::mousePress(button, Qt::LeftButton, {}, inside);
    QTest::mouseRelease(button, Qt::LeftButton, {}, outside);
    EXPECT_EQ(log, QStringList({ u"MouseDown 1 0 30,11"_s, u"MouseUp 1 0 90,11"_s }));
}

// mouseDClick delivers just the second press here, so the test supplies the first click before it
// and the release after it. The press made from a double click is logged at 0,0 and not at the
// pointer's 30,11.
TEST_F(Mouse, DoubleClickPressesAgainAndClicksTwice)
{
    log.clear();
    QTest::mousePress(button, Qt::LeftButton, {}, inside);
    QTest::mouseRelease(button, Qt::LeftButton, {}, inside);
    QTest::mouseDClick(button, Qt::LeftButton, {}, inside);
    EXPECT_EQ(at(face(button), 30, 5), QColor(225, 224, 217)); // pressed
    QTest::mouseRelease(button, Qt::LeftButton, {}, inside);
    EXPECT_EQ(log,
              QStringList({ u"MouseDown 1 0 30,11"_s, u"MouseUp 1 0 30,11"_s, u"Click"_s,
                            u"MouseDown 1 0 0,0"_s, u"MouseUp 1 0 30,11"_s, u"Click"_s }));
}

// The right click beforehand makes 2 the last button. The double click then adds no MouseDown,
// unlike the left one above; the single MouseUp comes from the separate release.
TEST_F(Mouse, DoubleClickAfterAnotherButtonDoesNothing)
{
    QTest::mouseClick(button, Qt::RightButton, {}, inside);
    log.clear();
    QTest::mouseDClick(button, Qt::RightButton, {}, inside);
    QTest::mouseRelease(button, Qt::RightButton, {}, inside);
    EXPECT_EQ(log, QStringList({ u"MouseUp 2 0 30,11"_s }));
}

TEST_F(Mouse, DisabledButtonIgnoresMouseKeysAndFocus)
{
    // The caption gives the access key o and the Cancel role gives Esc, so both keys sent below
    // would click this button if it were enabled.
    button->setCaption(u"&Ok"_s);
    button->setCancel(true);
    button->setEnabled(false);
    log.clear();
    QTest::mouseClick(button, Qt::LeftButton, {}, inside);
    button->setFocus();
    EXPECT_FALSE(button->hasFocus());
    // The keys go to the field because a disabled button cannot hold the focus.
    QTest::keyClick(field, Qt::Key_O, Qt::AltModifier);
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_TRUE(log.isEmpty()) << log.join(u"; ").toStdString();
}

// A press on a disabled button gives the focus to the first enabled control around it that
// takes it by click; a form that gives the button back as that happens (its row editors put
// away) must not have the same press click it: the button looked disabled, and was.
TEST_F(Mouse, APressThatFoundTheButtonDisabledIsNoPressWhenItEnablesIt)
{
    host->setFocusPolicy(Qt::ClickFocus);
    button->setEnabled(false);
    // Context object for the connection: it is destroyed at the end of the test, which disconnects
    // the lambda from the application-wide signal before the captured fixture goes away.
    QObject watch;
    // The focus changes while the press is still being delivered, so the button becomes enabled
    // between the start of the press and the release.
    QObject::connect(qApp, &QApplication::focusChanged, &watch, [this](QWidget *, QWidget *now) {
        if (now == host.get())
            button->setEnabled(true);
    });
    const QPoint at = button->mapTo(host.get(), inside);
    log.clear();
    // The click goes to the window, not to the button, so that Qt itself picks the receiver and
    // moves the focus as it does for a real press. That is why the point is mapped to the host's
    // coordinates.
    QTest::mouseClick(host->windowHandle(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(host->hasFocus()) << "the press moved the focus";
    EXPECT_TRUE(button->isEnabled());
    EXPECT_FALSE(log.contains(u"Click"_s)) << log.join(u"; ").toStdString();
    EXPECT_TRUE(log.filter(u"MouseDown"_s).isEmpty()) << log.join(u"; ").toStdString();

    // The user's next click is on a button that looks enabled and is.
    QCoreApplication::processEvents();
    // Cleared only after the pending events have run, so nothing left over from the first click
    // can pass for the second.
    log.clear();
    QTest::mouseClick(host->windowHandle(), Qt::LeftButton, {}, at);
    EXPECT_TRUE(log.contains(u"Click"_s)) << log.join(u"; ").toStdString();
}

// The move that starts the hover is reported after MouseOver, then one more: of x = 30, 31, 32 and
// 33 only 30 and 31 reach the log.
TEST_F(Mouse, PointerEnteringRaisesMouseOverThenOneMoreMoveAtMost)
{
    pointerOver = true;
    log.clear();
    moveTo(button, inside);
    moveTo(button, inside + QPoint(1, 0));
    moveTo(button, inside + QPoint(2, 0));
    moveTo(button, inside + QPoint(3, 0));
    EXPECT_EQ(log, QStringList({ u"MouseOver"_s, u"MouseMove 0 0 30,11"_s, u"MouseMove 0 0 31,11"_s }));
    EXPECT_TRUE(button->isHovering());
}

// With the left button held, moves inside are cut to the first (31, not 32 or 33), and no hover
// starts although pointerOver is true. Outside, both moves are reported.
TEST_F(Mouse, HoldingTheLeftButtonInsideRaisesOneMoveAndDraggingOutRaisesEach)
{
    pointerOver = true;
    QTest::mousePress(button, Qt::LeftButton, {}, inside);
    log.clear();
    moveTo(button, inside + QPoint(1, 0), Qt::LeftButton);
    moveTo(button, inside + QPoint(2, 0), Qt::LeftButton);
    moveTo(button, inside + QPoint(3, 0), Qt::LeftButton);
    EXPECT_EQ(log, QStringList({ u"MouseMove 1 0 31,11"_s }));
    EXPECT_FALSE(button->isHovering());

    pointerOver = false;
    log.clear();
    moveTo(button, outside, Qt::LeftButton);
    moveTo(button, outside + QPoint(1, 0), Qt::LeftButton);
    EXPECT_EQ(log, QStringList({ u"MouseMove 1 0 90,11"_s, u"MouseMove 1 0 91,11"_s }));
    // Dragged off the button it shows its normal face again.
    EXPECT_EQ(at(face(button), 30, 5), QColor(253, 253, 251));
    QTest::mouseRelease(button, Qt::LeftButton, {}, outside + QPoint(1, 0));
}

TEST_F(Mouse, HoverEndsAtTheTimerTickAfterThePointerLeaves)
{
    pointerOver = true;
    moveTo(button, inside);
    ASSERT_TRUE(button->isHovering());
    // The timer keeps the hover while the pointer stays: its tick asks, and finds it there.
    const int asked = pointerAsked;
    // The count was taken after the hover began, so a higher one proves that the button asked
    // again during the hover and was told the pointer is still there.
    ASSERT_TRUE(test::waitFor(u"the pointer to be asked for"_s, [&] { return pointerAsked > asked; }));
    EXPECT_TRUE(button->isHovering());
    log.clear();

    // Nothing is processed between the pointer leaving and the check: a tick already due on a
    // busy machine would otherwise end the hover before it is looked at.
    pointerOver = false;
    EXPECT_TRUE(button->isHovering()) << "the hover ends at the next tick, not at once";
    EXPECT_TRUE(test::waitFor(u"the button to tell what it did"_s, [&] { return !log.isEmpty(); }));
    EXPECT_EQ(log, QStringList({ u"MouseOut"_s }));
    EXPECT_FALSE(button->isHovering());
    // The pixel near the top edge is back to the plain button colour, so the hover has gone from
    // the painted face as well as from the flag.
    EXPECT_EQ(at(face(button), 30, 1), button->palette().color(QPalette::Button));
    // The timer stopped with the hover.
    ASSERT_TRUE(aTickLater());
    EXPECT_EQ(log, QStringList({ u"MouseOut"_s }));
}

// The log is not cleared here, because the MouseOut under test comes from the button's creation
// and may already be in it. No MouseOver precedes it.
TEST_F(Mouse, NewButtonRaisesMouseOutOnceWhenThePointerIsElsewhere)
{
    // The first tick comes when the machine gets to it; once it has, no second follows.
    EXPECT_TRUE(test::waitFor(u"the button to tell what it did"_s, [&] { return !log.isEmpty(); }));
    ASSERT_TRUE(aTickLater());
    EXPECT_EQ(log, QStringList({ u"MouseOut"_s }));
}

using Keyboard = ButtonTest;

// Click falls between KeyDown and KeyPress, not after KeyUp. Return and the keypad's Enter share
// code 13, and a click by key sets lastButton() to 1 like a left click.
TEST_F(Keyboard, SpaceAndEnterOnAFocusedButtonClick)
{
    for (const auto &[key, code] :
         { std::pair { Qt::Key_Space, 32 }, { Qt::Key_Return, 13 }, { Qt::Key_Enter, 13 } }) {
        SCOPED_TRACE(code);
        button->setFocus();
        log.clear();
        QTest::keyClick(button, key);
        const QString c = QString::number(code);
        EXPECT_EQ(log,
                  QStringList({ u"KeyDown "_s + c + u" 0"_s, u"Click"_s, u"KeyPress "_s + c,
                                u"KeyUp "_s + c + u" 0"_s }));
        EXPECT_EQ(button->lastButton(), 1);
    }
}

// KeyDown and KeyUp carry the code of the key, KeyPress that of the character: A gives 65 but
// types "a", 97. F2 types nothing and so has no KeyPress. Ctrl is logged as key 17, with state 2
// when it goes down and 0 once it is up.
TEST_F(Keyboard, OtherKeysRaiseTheirEventsOnly)
{
    button->setFocus();
    log.clear();
    QTest::keyClick(button, Qt::Key_A);
    QTest::keyClick(button, Qt::Key_F2, Qt::ControlModifier);
    EXPECT_EQ(log,
              QStringList({ u"KeyDown 65 0"_s, u"KeyPress 97"_s, u"KeyUp 65 0"_s, u"KeyDown 17 2"_s,
                            u"KeyDown 113 2"_s, u"KeyUp 113 2"_s, u"KeyUp 17 0"_s }));
}

// The focus order is field, button, after. Down goes back to the field just as Left and Up do.
TEST_F(Keyboard, RightArrowMovesOnAndTheOtherArrowsMoveBack)
{
    auto *after = addButton(u"After"_s);
    for (const auto &[key, target] : { std::pair<Qt::Key, QWidget *> { Qt::Key_Right, after },
                                       { Qt::Key_Left, field },
                                       { Qt::Key_Up, field },
                                       { Qt::Key_Down, field } }) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        button->setFocus();
        // Without this check the wait below could succeed at once on a button that never had the
        // focus.
        ASSERT_TRUE(button->hasFocus());
        QTest::keyClick(button, key);
        EXPECT_TRUE(test::waitFor(u"the button to give up the keys"_s, [&] { return !button->hasFocus(); }));
        EXPECT_TRUE(target->hasFocus());
    }
}

TEST_F(Keyboard, SetKeySendsOneKeyDownAndRefusesCodesBeyondAByte)
{
    auto *after = addButton(u"After"_s);
    button->setFocus();
    // Both codes lie just outside 0 to 255. Once the queued work has run, the unchanged focus
    // shows that a refused code sent no key.
    EXPECT_THROW(button->setKey(256), std::overflow_error);
    EXPECT_THROW(button->setKey(-1), std::overflow_error);
    ASSERT_TRUE(queuedWorkRan());
    EXPECT_TRUE(button->hasFocus());

    QStringList seen;
    // Code 9 moves the focus on to this control, so a key-up following it would arrive here and
    // not at the button.
    QObject::connect(after, &pressel::TestButton::keyUp,
                     [&](int code, int) { seen << QString::number(code); });
    button->setKey(9);
    EXPECT_TRUE(test::waitFor(u"the next control to take the keys"_s, [&] { return after->hasFocus(); }));
    ASSERT_TRUE(queuedWorkRan());
    EXPECT_TRUE(seen.isEmpty()) << "no key-up follows";
}

// The same pixel is read twice: normal while the field has the focus, pressed once Tab brings the
// focus back. The earlier left click makes the difference, as the next test shows.
TEST_F(Keyboard, FocusByTabAfterALeftClickShowsThePressedFace)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, inside);
    field->setFocus();
    EXPECT_EQ(at(face(button), 30, 5), QColor(253, 253, 251));
    QTest::keyClick(field, Qt::Key_Tab);
    ASSERT_TRUE(button->hasFocus());
    EXPECT_EQ(at(face(button), 30, 5), QColor(225, 224, 217));
}

TEST_F(Keyboard, FocusWithoutAnEarlierClickShowsTheFocusRim)
{
    QTest::keyClick(field, Qt::Key_Tab);
    ASSERT_TRUE(button->hasFocus());
    // The rim is read at x = 1 and the inside at x = 30: here focus colours the edge and leaves
    // the middle normal.
    EXPECT_EQ(at(face(button), 1, 5), QColor(178, 205, 244));
    EXPECT_EQ(at(face(button), 30, 5), QColor(253, 253, 251));
}

// The field has the focus when the key is typed, so the button logs Click alone, without key or
// mouse events, and then takes the focus.
TEST_F(Keyboard, AccessKeyFocusesAndClicks)
{
    button->setCaption(u"&Ok"_s);
    log.clear();
    QTest::keyClick(field, Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(log, QStringList({ u"Click"_s }));
    EXPECT_TRUE(button->hasFocus());
    EXPECT_EQ(button->lastButton(), 1);
}

TEST_F(Keyboard, OnlyTheFirstDoubledAmpersandIsSkipped)
{
    // The toolkit's own rule would take d here; the button has no access key at all.
    button->setCaption(u"a&&b&&c&d"_s);
    log.clear();
    QTest::keyClick(field, Qt::Key_D, Qt::AltModifier);
    QTest::keyClick(field, Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(log.isEmpty()) << log.join(u"; ").toStdString();
    EXPECT_TRUE(field->hasFocus());
}

using Roles = ButtonTest;

TEST_F(Roles, EscPressesTheCancelButtonOfTheForm)
{
    // Events of an added button carry its name as a prefix; those of the fixture's own button have
    // none.
    auto *other = addButton(u"CmdCancel"_s);

    button->setCancel(true);
    log.clear();
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(log, QStringList({ u"Click"_s }));
    EXPECT_TRUE(field->hasFocus()) << "Esc leaves the focus where it is";

    // One Cancel button per form: the master forms switch it between two buttons.
    other->setCancel(true);
    EXPECT_FALSE(button->isCancel());
    log.clear();
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(log, QStringList({ u"CmdCancel Click"_s }));

    // A disabled Cancel button leaves Esc without effect: the role does not fall back to the
    // button that had it before.
    other->setEnabled(false);
    log.clear();
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(Roles, EnterPressesTheDefaultButtonUnlessAnotherButtonHasTheFocus)
{
    auto *other = addButton(u"CmdCancel"_s);

    button->setDefault(true);
    log.clear();
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(log, QStringList({ u"Click"_s }));

    // A focused button takes Enter itself, with its full key sequence, and the default button
    // stays silent.
    other->setFocus();
    log.clear();
    QTest::keyClick(other, Qt::Key_Return);
    EXPECT_EQ(log,
              QStringList({ u"CmdCancel KeyDown 13 0"_s, u"CmdCancel Click"_s, u"CmdCancel KeyPress 13"_s,
                            u"CmdCancel KeyUp 13 0"_s }));

    // With the role withdrawn, Enter in the field clicks neither button.
    button->setDefault(false);
    field->setFocus();
    log.clear();
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(Roles, EscReachesOnlyTheActiveDocumentWindow)
{
    QMdiArea area;
    area.resize(600, 400);
    QStringList clicks;
    QLineEdit *fields[2] {};
    QMdiSubWindow *windows[2] {};
    for (int i = 0; i < 2; ++i) {
        // Created without a parent: addSubWindow puts the form inside a subwindow of the area,
        // which then owns it.
        auto *form = new QWidget;
        fields[i] = new QLineEdit(form);
        auto *cancel = new pressel::TestButton(form);
        cancel->setGeometry(10, 40, 60, 23);
        cancel->setCancel(true);
        // i is captured by value because the loop variable is gone by the time a click arrives.
        QObject::connect(cancel, &pressel::TestButton::clicked,
                         [&clicks, i] { clicks << QString::number(i); });
        windows[i] = area.addSubWindow(form);
        windows[i]->show();
    }
    area.show();
    area.activateWindow();
    ASSERT_TRUE(windowActive(&area));
    // The first form is the one to ask: the second set its Cancel button later and would have
    // cleared this one if the role were shared across forms.
    EXPECT_TRUE(windows[0]->widget()->findChild<pressel::TestButton *>()->isCancel())
        << "each form keeps its own Cancel button";
    // Both windows are activated in turn, so a button that answered regardless of the active
    // window would show up as a wrong or extra number.
    for (int i : { 1, 0 }) {
        area.setActiveSubWindow(windows[i]);
        fields[i]->setFocus();
        clicks.clear();
        QTest::keyClick(fields[i], Qt::Key_Escape);
        EXPECT_EQ(clicks, QStringList({ QString::number(i) }));
    }
}

} // namespace
} // namespace vantrel::test
