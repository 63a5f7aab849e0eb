/*
 * Checks the painted look of the button by grabbing it as an image and comparing single pixels
 * with exact colours. A test sets a state through the fixture's button (size, focus, hover, press,
 * enabled, caption, picture), takes a fresh grab and hands it to a span, column or colour-count
 * helper. The fixture starts with the focus in its text box and pointerOver false, so the plain
 * face shows until a test changes that. Googletest builds a new fixture for each test, but scopes
 * inside one test share the button and depend on their order. Many expected numbers hang on the
 * default size of 60 by 23.
 */
#include "tests/button/buttontest.h"

#include <QtGui/QPainter>
#include <cstdlib>

namespace vantrel::test {
namespace {

// One expected colour over a span of a row.
struct Span
{
    int y;
    // Both ends are inclusive: 2 to 57 on a face 60 wide leaves out two columns at either side. A
    // single pixel is written with x1 equal to x2.
    int x1;
    int x2;
    QColor colour;
};

// The spans must lie inside the image, as pixel() has no valid answer beyond it. Failures are
// non-fatal, so the test carries on after a mismatch, and the trace puts the pixel position into
// the report.
void expectSpans(const QImage &image, const std::vector<Span> &spans)
{
    for (const Span &s : spans) {
        for (int x = s.x1; x <= s.x2; ++x) {
            SCOPED_TRACE(testing::Message() << "pixel (" << x << ", " << s.y << ")");
            EXPECT_EQ(QColor(image.pixel(x, s.y)), s.colour);
            if (QColor(image.pixel(x, s.y)) != s.colour)
                return; // one report per span is enough
        }
    }
}

// Leftmost and rightmost column holding the colour.
std::pair<int, int> columnsOf(const QImage &image, const QColor &colour)
{
    // The starting values stand for "not found": if no pixel has the colour, the result is {
    // width, -1 }, with right below left. Callers can test for that before using the columns.
    int left = image.width();
    int right = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (QColor(image.pixel(x, y)) == colour) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return { left, right };
}

// Outline colour of the enabled button, shared by the tests. The disabled face is expected to hold
// no pixel of it.
const QColor frame(0, 60, 116);

using Drawing = ButtonTest;

TEST_F(Drawing, NormalFaceRunsItsGradientDownToThreeBottomShades)
{
    // Rows 1 and 2 show the palette's button colour, which depends on the style in use, so it is
    // read from the button rather than written as numbers.
    const QColor background = button->palette().color(QPalette::Button);
    {
        SCOPED_TRACE("20 pixels high");
        button->resize(60, 20);
        const QImage image = face(button);
        std::vector<Span> spans { { 1, 2, 57, background }, { 2, 2, 57, background } };
        // Every gradient row differs from the one above it.
        for (int y = 3; y <= 15; ++y)
            spans.push_back({ y, 1, 58, QColor(255 - (y - 3), 255 - (y - 3), 253 - (y - 3)) });
        // The last gradient row, written out as a cross-check on the formula above: 12 steps below
        // row 3 give 255 - 12 = 243 and 253 - 12 = 241. The three shades that follow are tied to
        // the bottom edge, at height - 4, height - 3 and height - 2.
        spans.push_back({ 15, 1, 58, QColor(243, 243, 241) });
        spans.push_back({ 16, 1, 58, QColor(236, 235, 230) });
        spans.push_back({ 17, 1, 58, QColor(226, 223, 214) });
        spans.push_back({ 18, 2, 57, QColor(214, 208, 197) });
        spans.push_back({ 0, 2, 57, frame });
        spans.push_back({ 19, 2, 57, frame });
        // The sides are plain frame colour only from row 2 to row 17; the two rows nearest the top
        // and bottom belong to the shaded corners, which have a test of their own.
        for (int y = 2; y <= 17; ++y) {
            spans.push_back({ y, 0, 0, frame });
            spans.push_back({ y, 59, 59, frame });
        }
        expectSpans(image, spans);
    }
    {
        // A taller face shows where the gradient stops: it loses one per row down to 255 - 24 =
        // 231 at row 27, then holds that colour to row 35. The bottom shades move with the edge,
        // to rows 36, 37 and 38.
        SCOPED_TRACE("40 pixels high");
        button->resize(60, 40);
        const QImage image = face(button);
        expectSpans(image,
                    {
                        { 3, 1, 58, QColor(255, 255, 253) },
                        { 26, 1, 58, QColor(232, 232, 230) },
                        { 27, 1, 58, QColor(231, 231, 229) },
                        { 35, 1, 58, QColor(231, 231, 229) },
                        { 36, 1, 58, QColor(236, 235, 230) },
                        { 37, 1, 58, QColor(226, 223, 214) },
                        { 38, 2, 57, QColor(214, 208, 197) },
                        { 39, 2, 57, frame },
                    });
    }
}

TEST_F(Drawing, FrameShadesTheCornersAndTheWindowCutsThemOff)
{
    const QImage image = face(button); // 60 x 23
    const QColor edge(122, 149, 168);
    const QColor inner(37, 87, 131);
    expectSpans(image,
                {
                    { 1, 0, 0, edge },
                    { 0, 1, 1, edge },
                    { 1, 1, 1, inner },
                    { 0, 58, 58, edge },
                    { 1, 59, 59, edge },
                    { 1, 58, 58, inner },
                    { 21, 0, 0, edge },
                    { 22, 1, 1, edge },
                    { 21, 1, 1, inner },
                    { 21, 59, 59, edge },
                    { 22, 58, 58, edge },
                    { 21, 58, 58, inner },
                });
    // The outermost pixel of each corner is outside the widget's mask. childAt() takes the mask
    // into account and works in the host's coordinates, hence the added button position.
    for (const QPoint corner : { QPoint(0, 0), QPoint(59, 0), QPoint(0, 22), QPoint(59, 22) }) {
        SCOPED_TRACE(testing::Message() << "corner " << corner.x() << ", " << corner.y());
        EXPECT_FALSE(button->mask().contains(corner));
        // A click exactly there goes to what lies behind.
        EXPECT_NE(host->childAt(button->pos() + corner), button);
    }
    // The direct neighbours of the corner pixel still belong to the button, so the mask takes no
    // more than that pixel from the top left corner.
    EXPECT_EQ(host->childAt(button->pos() + QPoint(1, 0)), button);
    EXPECT_EQ(host->childAt(button->pos() + QPoint(0, 1)), button);
}

TEST_F(Drawing, PressedFaceIsBandedGreyAndOnlyForTheLeftButton)
{
    QTest::mousePress(button, Qt::LeftButton);
    expectSpans(face(button),
                {
                    { 1, 2, 57, QColor(209, 204, 192) },
                    { 2, 1, 58, QColor(220, 216, 207) },
                    // The first band, four rows wide around row 3, shows below row 2.
                    { 3, 1, 58, QColor(226, 225, 218) },
                    { 4, 1, 58, QColor(226, 225, 218) },
                    // Bands at rows 7, 11, 15 and 19 one step darker.
                    { 5, 1, 58, QColor(225, 224, 217) },
                    { 12, 1, 58, QColor(225, 224, 217) },
                    { 19, 1, 58, QColor(225, 224, 217) },
                    { 20, 1, 58, QColor(234, 233, 227) },
                    { 21, 2, 57, QColor(242, 241, 238) },
                    { 22, 2, 57, frame },
                });
    // The release must bring back the normal face. Only columns 3 to 56 are compared, because a
    // focus rim would colour columns 1, 2, 57 and 58 of this row; the check holds whether or not
    // the click moved the focus.
    QTest::mouseRelease(button, Qt::LeftButton);
    expectSpans(face(button), { { 3, 3, 56, QColor(255, 255, 253) } });

    // Row 3 separates the two faces: it would be (226, 225, 218) if the right button drew the
    // pressed one.
    QTest::mousePress(button, Qt::RightButton);
    expectSpans(face(button), { { 3, 3, 56, QColor(255, 255, 253) } });
    QTest::mouseRelease(button, Qt::RightButton);
}

TEST_F(Drawing, FocusRimIsBlueAndShadesDownTheSides)
{
    // Focus can only be taken in an active window, which the fixture has waited for. The assertion
    // stops the test here, rather than letting every rim colour below fail without a clear cause.
    button->setFocus();
    ASSERT_TRUE(button->hasFocus());
    {
        SCOPED_TRACE("23 pixels high");
        const QImage image = face(button);
        // From row 3 the sides change by (-4, -3, -1) per row. Row 19 is 16 steps on: 186 - 64 =
        // 122, 211 - 48 = 163, 246 - 16 = 230. One more step gives the (118, 160, 229) of the line
        // at row 20, which stops at column 57, so column 58 keeps the normal bottom shade.
        expectSpans(image,
                    {
                        { 1, 2, 57, QColor(206, 231, 251) },
                        { 2, 1, 58, QColor(188, 212, 246) },
                        { 3, 1, 2, QColor(186, 211, 246) },
                        { 3, 57, 58, QColor(186, 211, 246) },
                        { 3, 3, 56, QColor(255, 255, 253) },
                        { 4, 1, 2, QColor(182, 208, 245) },
                        { 19, 1, 2, QColor(122, 163, 230) },
                        { 19, 57, 58, QColor(122, 163, 230) },
                        // The bottom line takes the colour the sides stepped on to.
                        { 20, 1, 57, QColor(118, 160, 229) },
                        { 20, 58, 58, QColor(226, 223, 214) },
                        { 21, 1, 1, QColor(37, 87, 131) },
                        { 21, 2, 2, QColor(77, 125, 193) },
                        { 21, 3, 56, QColor(97, 125, 229) },
                        { 21, 57, 57, QColor(77, 125, 193) },
                    });
    }
    {
        // The side shading has a limit: 19 steps from row 3 reach (110, 154, 227) at row 22, and
        // that colour then stays down to row 36 and fills the bottom line at row 37.
        SCOPED_TRACE("40 pixels high");
        button->resize(60, 40);
        const QImage image = face(button);
        expectSpans(image,
                    {
                        { 21, 1, 2, QColor(114, 157, 228) },
                        { 22, 1, 2, QColor(110, 154, 227) },
                        { 36, 1, 2, QColor(110, 154, 227) },
                        { 36, 57, 58, QColor(110, 154, 227) },
                        { 37, 1, 57, QColor(110, 154, 227) },
                        { 38, 3, 56, QColor(97, 125, 229) },
                    });
    }
}

TEST_F(Drawing, HoverRimIsOrangeAndWinsOverTheFocusRim)
{
    button->setFocus();
    // Set before the move, since the button's pointer test answers from this flag and has to agree
    // that the pointer is over it.
    pointerOver = true;
    moveTo(button, QPoint(30, 11));
    ASSERT_TRUE(button->isHovering());
    // The focus is still on the button, yet no blue is expected. The outer sides change by (-1,
    // -3, -7) per row from row 2 and stop after 16 steps at row 18: 254 - 16 = 238, 223 - 48 =
    // 175, 154 - 112 = 42. The inner sides change by (-1, -4, -8) from row 3 and stop after 9
    // steps at row 12. Between them the normal gradient shows through, as at row 10 with 255 - 7 =
    // 248.
    expectSpans(face(button),
                {
                    { 1, 2, 57, QColor(255, 240, 207) },
                    { 2, 1, 1, QColor(254, 223, 154) },
                    { 2, 2, 57, QColor(253, 216, 137) },
                    { 2, 58, 58, QColor(254, 223, 154) },
                    // Outer sides, from row 2.
                    { 3, 1, 1, QColor(253, 220, 147) },
                    { 17, 1, 1, QColor(239, 178, 49) },
                    { 18, 1, 1, QColor(238, 175, 42) },
                    { 19, 58, 58, QColor(238, 175, 42) },
                    // Inner sides, from row 3.
                    { 3, 2, 2, QColor(252, 210, 121) },
                    { 4, 57, 57, QColor(251, 206, 113) },
                    { 11, 2, 2, QColor(244, 178, 57) },
                    { 12, 2, 2, QColor(243, 174, 49) },
                    { 19, 57, 57, QColor(243, 174, 49) },
                    { 10, 3, 56, QColor(248, 248, 246) },
                    { 20, 1, 1, QColor(238, 175, 42) },
                    { 20, 2, 58, QColor(243, 174, 49) },
                    { 21, 1, 1, QColor(37, 87, 131) },
                    { 21, 2, 57, QColor(229, 151, 0) },
                    { 21, 58, 58, QColor(37, 87, 131) },
                });
}

TEST_F(Drawing, DisabledFaceIsBeigeWithGreyBorderAndNoFrame)
{
    button->setCaption(QStringLiteral("Save"));
    // A strong red that the disabled face must not use: the counts at the end want the caption in
    // grey and not one red pixel. Exact counting works because the fixture turns off font
    // antialiasing.
    button->setForeColor(QColor(200, 0, 0));
    button->setEnabled(false);
    const QImage image = face(button);
    const QColor fill(245, 244, 234);
    const QColor border(201, 199, 186);
    const QColor dark(216, 213, 199);
    const QColor light(234, 233, 222);
    expectSpans(
        image,
        {
            { 0, 2, 57, border },  { 22, 2, 57, border }, { 10, 0, 0, border }, { 10, 59, 59, border },
            { 3, 2, 10, fill },    { 19, 2, 57, fill },   { 1, 0, 1, dark },    { 0, 1, 1, dark },
            { 2, 1, 1, light },    { 1, 2, 2, light },    { 0, 58, 58, dark },  { 1, 58, 59, dark },
            { 1, 57, 57, light },  { 2, 58, 58, light },  { 21, 0, 1, dark },   { 22, 1, 1, dark },
            { 20, 1, 1, light },   { 21, 2, 2, light },   { 21, 58, 59, dark }, { 22, 58, 58, dark },
            { 20, 58, 58, light }, { 21, 57, 57, light },
        });
    EXPECT_GT(countColour(image, QColor(161, 161, 146)), 0);
    EXPECT_EQ(countColour(image, QColor(200, 0, 0)), 0);
    EXPECT_EQ(countColour(image, frame), 0);
}

// Whatever disabled it, a button that does not answer looks disabled: its container
// disabled, or itself disabled while the container was; its own setting is what it keeps.
TEST_F(Drawing, ADisabledButtonLooksDisabledWhateverDisabledIt)
{
    button->setCaption(QStringLiteral("Edit"));
    const QColor beige(245, 244, 234);
    // Each call grabs the button anew, so it judges the current state. The fill covers most of the
    // 1380 pixels, so more than 100 of them means a disabled face and not a few stray matches.
    const auto looksDisabled = [this, beige] { return countColour(face(button), beige) > 100; };
    ASSERT_FALSE(looksDisabled());

    host->setEnabled(false);
    EXPECT_TRUE(looksDisabled()) << "inside a disabled container";
    // The order matters: the button gets its own disabled setting while the container already
    // keeps it disabled. Enabling the container afterwards must not enable the button, and the
    // setting must be written out as false.
    button->setEnabled(false);
    host->setEnabled(true);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_TRUE(looksDisabled()) << "disabled while its container was";
    EXPECT_EQ(button->writeProperties().value(QStringLiteral("Enabled")), QVariant(false));

    button->setEnabled(true);
    EXPECT_FALSE(looksDisabled());
    // An enabled button leaves the property out altogether, so its absence stands for true.
    EXPECT_FALSE(button->writeProperties().contains(QStringLiteral("Enabled")));
}

TEST_F(Drawing, CaptionColourFollowsTheState)
{
    const QColor fore(200, 0, 0);
    const QColor hover(0, 128, 0);
    const QColor grey(161, 161, 146);
    button->setCaption(QStringLiteral("Ok"));
    button->setForeColor(fore);
    button->setForeHover(hover);
    // Checks both ways: the expected colour must occur in the face and the other two must not, so
    // a caption drawn in a mix of colours fails too.
    const auto shows = [&](const QColor &expected) {
        const QImage image = face(button);
        for (const QColor &c : { fore, hover, grey })
            EXPECT_EQ(countColour(image, c) > 0, c == expected)
                << "caption colour " << testing::PrintToString(c);
    };
    {
        SCOPED_TRACE("normal");
        shows(fore);
    }
    {
        SCOPED_TRACE("under the pointer");
        pointerOver = true;
        moveTo(button, QPoint(30, 11));
        shows(hover);
    }
    {
        SCOPED_TRACE("pressed with the left button moving inside");
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(30, 11));
        // The held button is passed explicitly, because a hand-made move event carries only the
        // button state it is given. pointerOver is still true from the scope before.
        moveTo(button, QPoint(31, 11), Qt::LeftButton);
        // Confirms that the pressed face is really showing, by its darker band at row 5, before
        // the caption is checked for the hover colour.
        EXPECT_EQ(at(face(button), 30, 5), QColor(225, 224, 217));
        shows(hover);
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(31, 11));
    }
    {
        SCOPED_TRACE("disabled");
        // The pointer still counts as over the button, so this also shows that the disabled grey
        // wins over the hover colour.
        button->setEnabled(false);
        shows(grey);
    }
}

TEST_F(Drawing, PictureSitsTopLeftAndTheCaptionCentresBesideIt)
{
    const QColor ink(200, 0, 0);
    button->resize(100, 23);
    button->setForeColor(ink);
    button->setCaption(QStringLiteral("H"));
    const auto [left, right] = columnsOf(face(button), ink);
    // Without any caption pixel, columnsOf gives right below left and the comparison further down
    // would mean nothing.
    ASSERT_GE(right, left);

    QPixmap picture(16, 16);
    picture.fill(QColor(0, 255, 0));
    button->setPicture(picture);
    button->setCaption(QStringLiteral("H"));
    const QImage image = face(button);
    const auto [leftBeside, rightBeside] = columnsOf(image, ink);
    // Centred in the strip from x = 16 to the right edge instead of across the whole face.
    EXPECT_EQ(leftBeside + rightBeside - (left + right), 16);
    // The 16 by 16 picture starts at (5, 5), so its columns run from 5 to 20. Of its rows only 13
    // fit, 5 to 17, as its area is 23 - 10 pixels high. The checks hit two opposite corners and
    // the pixels just outside.
    EXPECT_EQ(at(image, 5, 5), QColor(0, 255, 0));
    EXPECT_EQ(at(image, 20, 17), QColor(0, 255, 0));
    EXPECT_NE(at(image, 21, 5), QColor(0, 255, 0));
    EXPECT_NE(at(image, 4, 5), QColor(0, 255, 0));
    // The picture's area is 10 pixels shorter than the button.
    EXPECT_NE(at(image, 5, 18), QColor(0, 255, 0));
}

// Disabled, the picture reads as the caption does: its darks in the disabled caption's grey,
// its lights and its transparent parts in the disabled face's fill, a colour in between by
// its brightness; enabled again, it shows as drawn.
TEST_F(Drawing, ADisabledPictureIsGreyedAsTheCaption)
{
    const QColor fill(245, 244, 234);
    const QColor grey(161, 161, 146);
    QImage drawn(16, 16, QImage::Format_ARGB32);
    // A new QImage has undefined contents, so it is cleared first. The lower right quarter is not
    // painted afterwards and serves as the transparent sample.
    drawn.fill(Qt::transparent);
    const struct
    {
        QPoint at;
        QColor drawn;
    } quarters[] { { { 0, 0 }, Qt::black }, { { 8, 0 }, Qt::white }, { { 0, 8 }, QColor(200, 0, 0) } };
    // The temporary painter is destroyed at the end of each statement, so painting has ended
    // before the image is turned into a pixmap.
    for (const auto &quarter : quarters)
        QPainter(&drawn).fillRect(QRect(quarter.at, QSize(8, 8)), quarter.drawn);
    button->setPicture(QPixmap::fromImage(drawn));
    // Samples the middle of an 8 by 8 quarter, 4 pixels in from its corner, with the picture's
    // origin at (5, 5). For the lower quarters this is row 5 + 8 + 4 = 17, the last one the
    // picture's area reaches on a button 23 high.
    const auto shown
        = [this](QPoint inPicture) { return at(face(button), 5 + inPicture.x() + 4, 5 + inPicture.y() + 4); };

    button->setEnabled(false);
    EXPECT_EQ(shown({ 0, 0 }), grey) << "black";
    EXPECT_EQ(shown({ 8, 0 }), fill) << "white";
    EXPECT_EQ(shown({ 8, 8 }), fill) << "transparent";
    const QColor red = shown({ 0, 8 });
    EXPECT_GT(red.lightness(), grey.lightness());
    EXPECT_LT(red.lightness(), fill.lightness());
    // The fill itself is slightly yellow, with 245 - 234 = 11 between red and blue. The greyed red
    // may differ by no more than that between its red and green.
    EXPECT_LE(std::abs(red.red() - red.green()), std::abs(fill.red() - fill.blue()))
        << "no colour of its own";

    // Enabling must bring back the drawn colours exactly, so greying must not alter the picture
    // the button keeps.
    button->setEnabled(true);
    for (const auto &quarter : quarters)
        EXPECT_EQ(shown(quarter.at), quarter.drawn);
}

} // namespace
} // namespace vantrel::test
