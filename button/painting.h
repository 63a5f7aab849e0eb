#pragma once

#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QImage>
#include <QtGui/QPainter>

// The face routines of the command button. They paint exact pixels: every line, stroke and
// single pixel is filled as whole pixels, never antialiased.
namespace pressel::painting {

// The client rectangle in the letters the routines use: right R is the last column, bottom
// B one past the last row.
struct Geometry
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width = 0;
    int height = 0;

    static Geometry ofSize(int width, int height) { return { 0, 0, width - 1, height, width, height }; }
};

// The disabled face's fill, and the colour of its caption.
inline const QColor disabledFill { 245, 244, 234 };
inline const QColor disabledText { 161, 161, 146 };

void drawFace(QPainter &p, const Geometry &g, const QColor &background);
void drawPressedFace(QPainter &p, const Geometry &g, const QColor &background);
void drawDisabledFace(QPainter &p, const Geometry &g, const QColor &background);
void drawFrame(QPainter &p, const Geometry &g);
void drawFocusRim(QPainter &p, const Geometry &g);
void drawHoverRim(QPainter &p, const Geometry &g);
// The caption centred across the face, below a picture of pictureWidth pixels when there is
// one; "&" underlines the next character and "&&" shows one ampersand.
void drawCaption(QPainter &p, const Geometry &g, const QString &caption, const QColor &colour,
                 int pictureWidth);
// A picture as a disabled face shows it: its lights and darks laid between the disabled fill
// and the disabled caption's colour, so that it reads as the caption does, greyed, on
// whatever the picture was drawn in. Transparency is kept.
QImage greyedPicture(const QImage &picture);

} // namespace pressel::painting
