#include "core/kit/programicon.h"

#include <QtGui/QIcon>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>

namespace vantrel {

QPixmap programPicture(int size)
{
    // The main window's green with a white V.
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(32, 93, 63));
    p.drawRoundedRect(QRectF(0, 0, size, size), size / 6.0, size / 6.0);
    QPen stroke(Qt::white, qMax(2.0, size / 7.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(stroke);
    const QPolygonF v { QPointF(size * 0.25, size * 0.25), QPointF(size * 0.5, size * 0.76),
                        QPointF(size * 0.75, size * 0.25) };
    p.drawPolyline(v);
    p.end();
    return picture;
}

QIcon programIcon()
{
    // Drawn by the program, so that no window carries the toolkit's own logo. Every window
    // hands each size of its icon to the window system as pixels when it is made: the sizes
    // of title bars, task bars and switchers are offered, not the large ones, which cost
    // every dialog a third of a megabyte sent to the display.
    QIcon icon;
    for (int size : { 16, 24, 32, 48, 64 })
        icon.addPixmap(programPicture(size));
    return icon;
}

} // namespace vantrel
