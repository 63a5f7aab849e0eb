/*
 * Paints planned pages, lists of boxes and texts measured in millimetres, through a QPainter.
 * renderPages readies the device, opens one painter on it and has renderPage draw each page;
 * renderPage can also be called alone with a painter that is already active, whose state it puts
 * back. Items are drawn in list order, so a later one covers an earlier one.
 */
#include "reportwindow/forms/pagerenderer.h"

#include <QtGui/QPagedPaintDevice>
#include <QtGui/QPainter>
#include <QtPrintSupport/QPrinter>

namespace vantrel::printing {

namespace {

// The top byte is forced to 0xFF, full opacity: 0x0000FF becomes 0xFF0000FF, an opaque blue.
QColor colourOf(quint32 rgb)
{
    return QColor::fromRgb(QRgb(0xFF000000u | rgb));
}

int alignmentOf(const TextItem &item)
{
    int flags = 0;
    switch (item.horizontal) {
    case HAlign::Left:
        flags |= Qt::AlignLeft;
        break;
    case HAlign::Centre:
        flags |= Qt::AlignHCenter;
        break;
    case HAlign::Right:
        flags |= Qt::AlignRight;
        break;
    }
    switch (item.vertical) {
    case VAlign::Top:
        flags |= Qt::AlignTop;
        break;
    case VAlign::Centre:
        flags |= Qt::AlignVCenter;
        break;
    case VAlign::Bottom:
        flags |= Qt::AlignBottom;
        break;
    }
    // Without wrapping the text is held to a single line, where Qt draws line breaks as spaces.
    return flags | (item.wordWrap ? Qt::TextWordWrap : Qt::TextSingleLine);
}

} // namespace

void renderPage(QPainter &painter, const Page &page, QPointF origin)
{
    QPaintDevice *device = painter.device();
    // An inch is 25.4 mm, so at 300 dots per inch a width of 210 mm becomes 2480 pixels. The axes
    // are scaled apart because their resolutions may differ.
    const double xScale = device->logicalDpiX() / 25.4;
    const double yScale = device->logicalDpiY() / 25.4;
    const auto toDevice = [&](const QRectF &mm) {
        return QRectF(origin.x() + mm.x() * xScale, origin.y() + mm.y() * yScale, mm.width() * xScale,
                      mm.height() * yScale);
    };
    painter.save();
    for (const PageItem &item : page.items) {
        if (const auto *box = std::get_if<BoxItem>(&item)) {
            QPen pen(colourOf(box->lineColour));
            // A line is at least one pixel wide: at 96 dots per inch 0.1 mm would be 0.38 pixels,
            // and 1 is used.
            pen.setWidthF(std::max(1.0, box->lineWidth * xScale));
            pen.setJoinStyle(Qt::MiterJoin);
            painter.setPen(pen);
            painter.setBrush(box->fill ? QBrush(colourOf(*box->fill)) : QBrush(Qt::NoBrush));
            painter.drawRect(toDevice(box->box));
        } else if (const auto *text = std::get_if<TextItem>(&item)) {
            QFont font(text->fontName);
            font.setPointSizeF(text->pointSize);
            font.setBold(text->bold);
            font.setItalic(text->italic);
            font.setUnderline(text->underline);
            painter.setFont(font);
            painter.setPen(colourOf(text->colour));
            // A text longer than its box is cut at the box's edges, never drawn over its
            // neighbours.
            const QRectF area = toDevice(text->box);
            // This inner save ends the clip with its own text; otherwise the next items would be
            // cut to this box too.
            painter.save();
            painter.setClipRect(area, Qt::IntersectClip);
            painter.drawText(area, alignmentOf(*text), text->text);
            painter.restore();
        }
    }
    painter.restore();
}

void preparePrinter(QPrinter &printer)
{
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    // Full page puts the origin at the paper's corner and not at the printable area's, which the
    // millimetre positions count on.
    printer.setFullPage(true);
}

bool renderPages(QPagedPaintDevice &device, const QList<Page> &pages)
{
    if (auto *printer = dynamic_cast<QPrinter *>(&device))
        preparePrinter(*printer);
    else {
        device.setPageSize(QPageSize(QPageSize::A4));
        device.setPageOrientation(QPageLayout::Portrait);
        device.setPageMargins(QMarginsF(0, 0, 0, 0));
    }
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        // begin() has already opened the first sheet, so three pages need two calls and no blank
        // sheet follows the last.
        if (i > 0)
            device.newPage();
        renderPage(painter, pages.at(i));
    }
    return painter.end();
}

} // namespace vantrel::printing
