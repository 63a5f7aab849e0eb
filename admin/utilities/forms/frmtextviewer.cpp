#include "admin/utilities/forms/frmtextviewer.h"

#include "core/kit/buttons.h"
#include "core/kit/placement.h"
#include "platform/db/files.h"
#include "platform/ui/screen.h"

#include <QtGui/QFontDatabase>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vantrel {

namespace {

// The most of a file shown: a log of every record of large books stays well below it.
constexpr qint64 MostShown = qint64(256) << 20;

} // namespace

FrmTextViewer::FrmTextViewer(const QString &file, const QString &title, QWidget *parent)
    : QDialog(parent)
    , m_text(new QPlainTextEdit(this))
{
    setObjectName(u"FrmTextViewer"_s);
    setWindowTitle(title);
    m_text->setObjectName(u"TxtText"_s);
    m_text->setReadOnly(true);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Read without waiting: a pipe or a device at the name is told, never waited on.
    QByteArray bytes;
    if (const QString failed = files::readSmallFile(file, MostShown, bytes); failed.isEmpty())
        m_text->setPlainText(QString::fromUtf8(bytes));
    else
        m_text->setPlainText(failed);

    auto *close = makeButton(this, u"CmdClose"_s, u"&Close"_s);
    connect(close, &QAbstractButton::clicked, this, &QDialog::accept);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addLayout(buttons);
    // Large enough to read a log line whole, within the screen.
    resize(ui::twipsToPixelsX(12000, this), ui::twipsToPixelsY(7000, this));
    placeWhenFirstShown(this);
    m_text->setFocus();
}

QString FrmTextViewer::text() const
{
    return m_text->toPlainText();
}

} // namespace vantrel
