#include "core/kit/recordtoolbar.h"

#include "button/testbutton.h"
#include "core/kit/buttons.h"
#include "core/session/rights.h"
#include "platform/ui/screen.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QStyle>

namespace vantrel {

namespace {

struct ButtonFace
{
    QString name;
    QString caption;
    QStyle::StandardPixmap picture;
};

} // namespace

RecordToolbar::RecordToolbar(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("Toolbar1"));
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
    m_pictureExtent = size.height() * 2 / 3;
    for (const ButtonFace &face : faces) {
        pressel::TestButton *button = makeButton(this, face.name, face.caption);
        // The button greys its picture itself while it does not answer.
        if (face.picture != QStyle::SP_CustomBase)
            button->setPicture(style()->standardIcon(face.picture).pixmap(m_pictureExtent));
        button->setToolTip(toolbarTip(face.name));
        button->setFixedSize(size);
        row->addWidget(button);
        m_buttons << button;
    }
    row->addStretch();
}

} // namespace vantrel
