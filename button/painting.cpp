/*
 * Paints the button's faces, rims and caption pixel by pixel with filled rectangles, and greys
 * pictures for the disabled look. A face routine comes first, because it clears the whole client
 * area; a rim goes over it, then the frame, then the caption. Gradients are runs of rows whose
 * shade steps down until its blue component passes a limit. Horizontal spans leave out their end
 * column, and the bottom coordinate lies one past the last row, so the last visible row is B - 1.
 */
#include "button/painting.h"

#include <cmath>

namespace pressel::painting {

namespace {

// A colour that the gradients step down one component at a time.
struct Shade
{
    int r;
    int g;
    int b;

    QColor colour() const { return QColor(r, g, b); }
    // Positive amounts darken. Nothing is clamped here, so each gradient loop tests blue before it
    // steps, which keeps the components in range.
    void step(int dr, int dg, int db)
    {
        r -= dr;
        g -= dg;
        b -= db;
    }
};

// A pen line from (x1, y) to (x2, y): the end point is not painted.
void line(QPainter &p, int x1, int x2, int y, const QColor &colour)
{
    // On a very narrow button the inset ends can meet or cross; such a span paints nothing.
    if (x2 > x1)
        p.fillRect(QRect(x1, y, x2 - x1, 1), colour);
}

// A horizontal line drawn with a pen `width` pixels wide, centred on row y: a pen of even
// width covers width/2 rows above the row and width/2 - 1 below it.
void wideLine(QPainter &p, int x1, int x2, int y, int width, const QColor &colour)
{
    // With y = 10 and width 4 this fills rows 8 to 11.
    if (x2 > x1)
        p.fillRect(QRect(x1, y - width / 2, x2 - x1, width), colour);
}

// A vertical stroke from (x, y) to (x, y + 1), centred on column x like a wide line.
void stroke(QPainter &p, int x, int y, int width, const QColor &colour)
{
    // An even width leans to the left: width 2 at column x fills x - 1 and x.
    p.fillRect(QRect(x - width / 2, y, width, 1), colour);
}

void pixel(QPainter &p, int x, int y, const QColor &colour)
{
    p.fillRect(QRect(x, y, 1, 1), colour);
}

// A one-pixel border along the edges of the client rectangle.
void border(QPainter &p, const Geometry &g, const QColor &colour)
{
    p.fillRect(QRect(0, 0, g.width, 1), colour);
    p.fillRect(QRect(0, g.height - 1, g.width, 1), colour);
    p.fillRect(QRect(0, 0, 1, g.height), colour);
    p.fillRect(QRect(g.width - 1, 0, 1, g.height), colour);
}

// Every face starts from the button-face colour.
void clear(QPainter &p, const Geometry &g, const QColor &background)
{
    // Source mode replaces the old pixels instead of blending with them, even for a translucent
    // background. The normal mode must come back for the drawing that follows.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(QRect(0, 0, g.width, g.height), background);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

} // namespace

void drawFace(QPainter &p, const Geometry &g, const QColor &background)
{
    clear(p, g, background);
    const int L = g.left, T = g.top, R = g.right, B = g.bottom;
    Shade shade { 255, 255, 253 };
    // Blue falls from 253 to 229 in 24 steps, after which the remaining rows stay at (231, 231,
    // 229). Column R is left to the frame.
    for (int y = T + 3; y <= B - 3; ++y) {
        line(p, L, R, y, shade.colour());
        if (shade.b >= 230)
            shade.step(1, 1, 1);
    }
    // These three rows shade the bottom edge. They follow the loop because it has already painted
    // B - 3 and B - 4.
    line(p, L, R, B - 2, QColor(214, 208, 197));
    line(p, L, R, B - 3, QColor(226, 223, 214));
    line(p, L, R, B - 4, QColor(236, 235, 230));
}

void drawPressedFace(QPainter &p, const Geometry &g, const QColor &background)
{
    clear(p, g, background);
    const int L = g.left, T = g.top, R = g.right, B = g.bottom;
    Shade shade { 226, 225, 218 };
    // Bands four rows high, four rows apart, join without gaps: y = T + 3 covers T + 1 to T + 4,
    // the next T + 5 to T + 8. Blue starts at the limit, so only one step is taken and every band
    // after the first is (225, 224, 217).
    for (int y = T + 3; y <= B - 2; y += 4) {
        wideLine(p, L, R, y, 4, shade.colour());
        if (shade.b >= 218)
            shade.step(1, 1, 1);
    }
    // The edge rows overwrite the bands, so they have to come after them.
    line(p, L, R, T + 1, QColor(209, 204, 192));
    line(p, L, R, T + 2, QColor(220, 216, 207));
    line(p, L, R, B - 3, QColor(234, 233, 227));
    line(p, L, R, B - 2, QColor(242, 241, 238));
}

void drawDisabledFace(QPainter &p, const Geometry &g, const QColor &background)
{
    clear(p, g, background);
    const int L = g.left, T = g.top, R = g.right, B = g.bottom;
    p.fillRect(QRect(0, 0, g.width, g.height), disabledFill);
    border(p, g, QColor(201, 199, 186));
    const QColor dark(216, 213, 199);
    const QColor light(234, 233, 222);
    // Each corner gets three dark pixels around the corner point and two light ones further in,
    // drawn over the border to make it look rounded. The bottom corners count from B - 1, the last
    // row.
    pixel(p, L, T + 1, dark);
    pixel(p, L + 1, T + 1, dark);
    pixel(p, L + 1, T, dark);
    pixel(p, L + 1, T + 2, light);
    pixel(p, L + 2, T + 1, light);
    pixel(p, R - 1, T, dark);
    pixel(p, R - 1, T + 1, dark);
    pixel(p, R, T + 1, dark);
    pixel(p, R - 2, T + 1, light);
    pixel(p, R - 1, T + 2, light);
    pixel(p, L, B - 2, dark);
    pixel(p, L + 1, B - 2, dark);
    pixel(p, L + 1, B - 1, dark);
    pixel(p, L + 1, B - 3, light);
    pixel(p, L + 2, B - 2, light);
    pixel(p, R, B - 2, dark);
    pixel(p, R - 1, B - 2, dark);
    pixel(p, R - 1, B - 1, dark);
    pixel(p, R - 1, B - 3, light);
    pixel(p, R - 2, B - 2, light);
}

void drawFrame(QPainter &p, const Geometry &g)
{
    const int L = g.left, T = g.top, R = g.right, B = g.bottom;
    // Also covers column R and the outer rows, which the face gradients leave unpainted.
    border(p, g, QColor(0, 60, 116));
    // The corner pixels themselves are cut off by the window region; their neighbours
    // round the corner off.
    const QColor edge(122, 149, 168);
    const QColor inner(37, 87, 131);
    pixel(p, L, T + 1, edge);
    pixel(p, L + 1, T, edge);
    pixel(p, L + 1, T + 1, inner);
    pixel(p, R - 1, T, edge);
    pixel(p, R, T + 1, edge);
    pixel(p, R - 1, T + 1, inner);
    pixel(p, L, B - 2, edge);
    pixel(p, L + 1, B - 1, edge);
    pixel(p, L + 1, B - 2, inner);
    pixel(p, R, B - 2, edge);
    pixel(p, R - 1, B - 1, edge);
    pixel(p, R - 1, B - 2, inner);
}

void drawFocusRim(QPainter &p, const Geometry &g)
{
    const int L = g.left, T = g.top, R = g.right, B = g.bottom;
    line(p, L + 2, R - 1, T + 1, QColor(206, 231, 251));
    line(p, L + 1, R, T + 2, QColor(188, 212, 246));
    Shade shade { 186, 211, 246 };
    // The strokes are two pixels wide, filling L + 1 and L + 2 on the left, R - 2 and R - 1 on the
    // right. The shade stops at (110, 154, 227) after 19 steps.
    for (int y = T + 3; y <= B - 4; ++y) {
        stroke(p, L + 2, y, 2, shade.colour());
        stroke(p, R - 1, y, 2, shade.colour());
        if (shade.b >= 228)
            shade.step(4, 3, 1);
    }
    // Takes the shade the loop ended on, so the bottom row continues the sides at any height. At
    // height 23 the loop runs 17 rows and leaves (118, 160, 229).
    line(p, L + 1, R - 1, B - 3, shade.colour());
    const QColor corner(77, 125, 193);
    pixel(p, L + 2, B - 2, corner);
    line(p, L + 3, R - 2, B - 2, QColor(97, 125, 229));
    pixel(p, R - 2, B - 2, corner);
}

void drawHoverRim(QPainter &p, const Geometry &g)
{
    const int L = g.left, T = g.top, R = g.right, B = g.bottom;
    line(p, L + 2, R - 1, T + 1, QColor(255, 240, 207));
    line(p, L + 1, R, T + 2, QColor(253, 216, 137));
    Shade outer { 254, 223, 154 };
    // The outer columns start on row T + 2, over the ends of the line just drawn. Blue drops by 7
    // from 154 to 42, so tall buttons keep (238, 175, 42) below the sixteenth step.
    for (int y = T + 2; y <= B - 3; ++y) {
        stroke(p, L + 1, y, 1, outer.colour());
        stroke(p, R - 1, y, 1, outer.colour());
        if (outer.b >= 49)
            outer.step(1, 3, 7);
    }
    Shade inner { 252, 210, 121 };
    // The inner columns start a row lower and run down their own gradient, ending at (243, 174,
    // 49) after nine steps.
    for (int y = T + 3; y <= B - 3; ++y) {
        stroke(p, L + 2, y, 1, inner.colour());
        stroke(p, R - 2, y, 1, inner.colour());
        if (inner.b >= 57)
            inner.step(1, 4, 8);
    }
    // Reaches column R - 1, so it replaces both right-hand strokes on this row, while the
    // left-hand ones stay.
    line(p, L + 3, R, B - 3, inner.colour());
    line(p, L + 2, R - 1, B - 2, QColor(229, 151, 0));
}

void drawCaption(QPainter &p, const Geometry &g, const QString &caption, const QColor &colour,
                 int pictureWidth)
{
    const int flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic;
    QRect measure(0, 0, g.width, g.height);
    // Moves only the left edge, so the text is measured at the same wrapping width as it is drawn:
    // the space to the right of the picture. The painter must already have the caption's font.
    measure.setLeft(pictureWidth);
    const double textHeight = p.boundingRect(measure, flags, caption).height();
    // Halves round to even when the centre falls between two pixels.
    const int top = static_cast<int>(std::lrint(g.height / 2.0 - textHeight / 2.0));
    // For height 25 and text 16 high, 4.5 and 20.5 round to 4 and 20. Text taller than the button
    // gives a negative top and runs over both edges equally.
    const int bottom = static_cast<int>(std::lrint(g.height / 2.0 + textHeight / 2.0));
    const QRect layout(pictureWidth, top, g.width - pictureWidth, bottom - top);
    p.setPen(colour);
    p.drawText(layout, flags, caption);
}

QImage greyedPicture(const QImage &picture)
{
    // This format has 32-bit pixels, as the QRgb cast below needs, and colours not multiplied by
    // alpha, so they can change while alpha stays.
    QImage greyed = picture.convertToFormat(QImage::Format_ARGB32);
    // Black becomes the caption colour and white the fill. For grey 128, red is 161 + 84 * 128 /
    // 255 = 203, the division dropping the fraction.
    const auto between = [](int dark, int light, int grey) { return dark + (light - dark) * grey / 255; };
    for (int y = 0; y < greyed.height(); ++y) {
        // scanLine detaches shared pixel data, so the caller's picture is not altered.
        auto *row = reinterpret_cast<QRgb *>(greyed.scanLine(y));
        for (int x = 0; x < greyed.width(); ++x) {
            const int grey = qGray(row[x]);
            row[x] = qRgba(between(disabledText.red(), disabledFill.red(), grey),
                           between(disabledText.green(), disabledFill.green(), grey),
                           between(disabledText.blue(), disabledFill.blue(), grey), qAlpha(row[x]));
        }
    }
    return greyed;
}

} // namespace pressel::painting
