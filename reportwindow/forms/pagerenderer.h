#pragma once

#include "reportwindow/pageitems.h"

#include <QtCore/QList>
#include <QtCore/QPointF>

class QPagedPaintDevice;
class QPainter;
class QPrinter;

namespace vantrel::printing {

// Draws one planned page with `painter` on its device (a printer, a PDF file, the
// preview's pages, an image): millimetres become device pixels at the device's own
// resolution, and fonts are sized in points, so every device shows the same page.
// `origin` is where the sheet's top left corner lies, in device pixels.
void renderPage(QPainter &painter, const Page &page, QPointF origin = {});

// Sets the device up for the pages (A4 portrait, the whole sheet addressable) and draws
// them one to a sheet. False, with nothing drawn, when the device cannot be painted on.
bool renderPages(QPagedPaintDevice &device, const QList<Page> &pages);
void preparePrinter(QPrinter &printer);

} // namespace vantrel::printing
