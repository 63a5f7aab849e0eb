/*
 * Builds the record toolbar: eight buttons of one size in a row, the first four with pictures and
 * the last four with arrow captions. The constructor works from a table whose order gives each
 * button its index, and button() looks buttons up by that index. The new page and the bin are
 * painted here by drawnPicture(), while Edit and Exit use the style's icons. Pictures are made
 * once, from the palette and pixel ratio at construction.
 */
#include "core/kit/recordtoolbar.h"

#include "button/testbutton.h"
#include "core/kit/buttons.h"
#include "core/session/rights.h"
#include "platform/ui/screen.h"

#include <QtGui/QPainter>
#include <QtGui/QPolygonF>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QStyle>
#include <algorithm>

namespace vantrel {

namespace {

// A picture of SP_CustomBase marks a face that has only a caption.
struct ButtonFace
{
    QString name;
    QString caption;
    QStyle::StandardPixmap picture;
};

// The style's own pictures of a new page and of the bin are drawn in pale greys, which read
// as a button that does not answer; these two are drawn in the ink of the other pictures.
enum class Drawn { NewPage, Bin };

// Draws in a unit square that the painter scales up to `extent`, which must be above zero because
// the pen width is divided by it.
QPixmap drawnPicture(Drawn which, int extent, qreal ratio, const QColor &ink)
{
    // The pixmap holds device pixels: extent 20 at ratio 1.5 gives 30 by 30. Setting the ratio
    // before the painter opens lets the drawing go on in the 20 logical units.
    QPixmap picture(QSize(extent, extent) * ratio);
    picture.setDevicePixelRatio(ratio);
    // A new pixmap's content is undefined until it is filled.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(extent, extent);
    // The pen is scaled with the drawing, so its width is divided by the extent. Extent 24 gives 2
    // pixels, 24 / 12; below 18 the minimum of 1.5 applies.
    QPen pen(ink, std::max(1.5, extent / 12.0) / extent);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::white);
    if (which == Drawn::NewPage) {
        p.drawPolygon(
            QPolygonF({ { 0.2, 0.08 }, { 0.6, 0.08 }, { 0.82, 0.3 }, { 0.82, 0.92 }, { 0.2, 0.92 } }));
        p.drawPolyline(QPolygonF({ { 0.6, 0.08 }, { 0.6, 0.3 }, { 0.82, 0.3 } }));
    } else {
        p.drawPolygon(QPolygonF({ { 0.22, 0.24 }, { 0.78, 0.24 }, { 0.72, 0.92 }, { 0.28, 0.92 } }));
        p.drawLine(QPointF(0.12, 0.24), QPointF(0.88, 0.24));
        p.drawPolyline(QPolygonF({ { 0.4, 0.24 }, { 0.4, 0.1 }, { 0.6, 0.1 }, { 0.6, 0.24 } }));
        for (const qreal x : { 0.4, 0.5, 0.6 })
            p.drawLine(QPointF(x, 0.38), QPointF(x, 0.8));
    }
    return picture;
}

} // namespace

RecordToolbar::RecordToolbar(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("Toolbar1"));
    // Must keep the order of the Button enum, since button(which) reads the list by position.
    const QList<ButtonFace> faces {
        { QStringLiteral("TrbNew"), {}, QStyle::SP_FileIcon },
        { QStringLiteral("TrbEdit"), {}, QStyle::SP_FileDialogDetailedView },
        { QStringLiteral("TrbDelete"), {}, QStyle::SP_TrashIcon },
        { QStringLiteral("TrbExit"), {}, QStyle::SP_DialogCloseButton },
        { QStringLiteral("TrbFirst"), QStringLiteral("<<"), QStyle::SP_CustomBase },
        { QStringLiteral("TrbPrevious"), QStringLiteral("<"), QStyle::SP_CustomBase },
        { QStringLiteral("TrbNext"), QStringLiteral(">"), QStyle::SP_CustomBase },
        { QStringLiteral("TrbLast"), QStringLiteral(">>"), QStyle::SP_CustomBase },
    };
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(ui::twipsToPixelsX(30, this));
    const QSize size(ui::twipsToPixelsX(570, this), ui::twipsToPixelsY(450, this));
    // Two thirds of the button height, in whole pixels: a height of 30 gives 20, and 31 gives 20
    // as well.
    m_pictureExtent = size.height() * 2 / 3;
    for (const ButtonFace &face : faces) {
        pressel::TestButton *button = makeButton(this, face.name, face.caption);
        // The button greys its picture itself while it does not answer.
        const QColor ink = palette().color(QPalette::ButtonText);
        if (face.picture == QStyle::SP_FileIcon)
            button->setPicture(drawnPicture(Drawn::NewPage, m_pictureExtent, devicePixelRatioF(), ink));
        else if (face.picture == QStyle::SP_TrashIcon)
            button->setPicture(drawnPicture(Drawn::Bin, m_pictureExtent, devicePixelRatioF(), ink));
        else if (face.picture != QStyle::SP_CustomBase)
            button->setPicture(style()->standardIcon(face.picture).pixmap(m_pictureExtent));
        button->setToolTip(toolbarTip(face.name));
        button->setFixedSize(size);
        row->addWidget(button);
        m_buttons << button;
    }
    // The stretch takes up spare width, keeping the buttons together at the start of the row.
    row->addStretch();
}

} // namespace vantrel
