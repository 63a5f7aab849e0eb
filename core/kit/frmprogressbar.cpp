/*
 * Shows the progress of long work in a small window that stays above the window in front. Opening
 * sets the range before the window appears, values and captions then update it, and closing only
 * hides it, so the same object can be opened again. The wait cursor is switched separately;
 * neither opening nor closing changes it.
 */
#include "core/kit/frmprogressbar.h"

#include "core/kit/placement.h"
#include "platform/ui/screen.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QVBoxLayout>

namespace vantrel {

FrmProgressBar::FrmProgressBar(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
    , m_bar(new QProgressBar(this))
    , m_label(new QLabel(this))
{
    setObjectName(QStringLiteral("FrmProgressBar"));
    setWindowTitle(QStringLiteral("Status"));
    setWhiteBackground(this);
    m_bar->setObjectName(QStringLiteral("ProgressBar1"));
    m_label->setObjectName(QStringLiteral("Label1"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_bar);
    layout->addWidget(m_label);
    resize(ui::twipsToPixelsX(5000, this), ui::twipsToPixelsY(1200, this));
}

void FrmProgressBar::openProgress(int maximum)
{
    // A maximum of zero or less gives the range 0 to 0, which QProgressBar draws as a busy bar
    // without steps.
    m_bar->setRange(0, std::max(0, maximum));
    placeOnMainWindow(this);
    show();
    // Above the window in front, which may be a dialog over the main window: the user sees
    // the work go on.
    QWidget *front = QApplication::activeModalWidget();
    if (!front || front == this)
        front = QApplication::activeWindow();
    if (front && front != this && front->isVisible()) {
        if (QWindow *own = windowHandle(); own && front->windowHandle())
            own->setTransientParent(front->windowHandle());
    }
    raise();
}

void FrmProgressBar::setProgressValue(int value)
{
    // QProgressBar ignores a value beyond its range, so the value is capped: with maximum 10, 12
    // fills the bar instead of leaving it where it stood.
    m_bar->setValue(std::min(value, m_bar->maximum()));
}

void FrmProgressBar::setProgressCaption(const QString &caption)
{
    m_label->setText(caption);
    // Paints at once, so the new caption appears even while the work keeps the event loop from
    // running.
    m_label->repaint();
}

void FrmProgressBar::closeProgress()
{
    hide();
}

void FrmProgressBar::setWaiting(bool waiting)
{
    // Qt stacks override cursors, so a repeated call must not push a second one that a single
    // restore would leave behind.
    if (waiting == m_waiting)
        return;
    m_waiting = waiting;
    if (waiting)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

} // namespace vantrel
