#pragma once

#include <QtGui/QColor>
#include <QtGui/QFont>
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

} // namespace pressel::painting
