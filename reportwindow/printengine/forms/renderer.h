#pragma once

#include "reportwindow/printengine/printjob.h"

#include <QtGui/QColor>
#include <QtGui/QImage>

class QPainter;
class QRectF;

namespace vantrel::print {

// A picture for image items: a bitmap whose own size comes from its resolution.
class ImagePicture final : public PagePicture
{
public:
    explicit ImagePicture(QImage image);
    QSizeF himetricSize() const override;
    const QImage &image() const { return m_image; }

private:
    QImage m_image;
};

// The colour of a colour number (red + 256 x green + 65536 x blue).
QColor colourOf(ColourNumber colour);

// Draws `text` into `box` (device pixels) with the engine's format flags: 0 left, 1 centred,
// 2 right, 16 word break, 32 one line, which 4 centres in the box's height and 8 sets on its
// bottom; any other text starts at the top. The text is cut at the box, and a single
// ampersand underlines the letter after it ("&&" is an ampersand). An empty or inverted box
// shows nothing.
void DrawTextBox(QPainter &painter, const QString &text, const QRectF &box, int format);

// The width in millimetres of `text` in a font of that name, size and weight as it prints:
// the font's own advances, as a printer or a PDF file draws them at its resolution.
double printedTextWidth(const QString &text, const QString &fontName, double points, bool bold, bool italic);

// Draws page `page` of the engine's pages, with the bound job's repeated items, on the
// painter's device at zoom `zoom`, the printable area moved by `offX`, `offY` millimetres;
// the margins are masked white last. `opaqueText` draws text on a white ground, as the
// printer does. Raises 481 for an image item without a picture it can paint.
void RenderPage(QPainter &painter, const PrintEngine &engine, int page, double zoom, int offX, int offY,
                bool opaqueText = false);

} // namespace vantrel::print
