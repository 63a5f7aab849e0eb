/*
 * Turns a picture in a frameless window that stays on top and takes no focus. LoadLogo creates the
 * window if there is none and calls start; the timer then runs step, which moves the angle on and
 * asks for the repaint that paintEvent draws. UnloadLogo deletes the window, which empties the
 * shared QPointer, so the next LoadLogo builds a new one.
 */
#include "core/kit/frmanimatedlogo.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vantrel {

namespace {

QPointer<frmAnimatedLogo> &logoWindow()
{
    static QPointer<frmAnimatedLogo> window;
    return window;
}

constexpr int StepMilliseconds = 40;

} // namespace

frmAnimatedLogo::frmAnimatedLogo()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
    , m_timer(new QTimer(this))
{
    setObjectName(u"frmAnimatedLogo"_s);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground);
    m_timer->setInterval(StepMilliseconds);
    connect(m_timer, &QTimer::timeout, this, [this] { step(); });
}

bool frmAnimatedLogo::running() const
{
    return m_timer->isActive();
}

void frmAnimatedLogo::start(double angleX, double angleY, int speed, const QPixmap &picture)
{
    m_timer->stop();
    m_picture = picture;
    m_angleX = angleX;
    m_angleY = angleY;
    m_speed = speed;
    // A null picture measures 0 by 0; the window is still 16 by 16 pixels then.
    resize(m_picture.size().expandedTo(QSize(16, 16)));
    if (const QScreen *screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        move(area.right() - width() - 16, area.top() + 16);
    }
    show();
    m_timer->start();
}

void frmAnimatedLogo::step()
{
    // The angle wraps at a full turn: 350 with a speed of 15 gives 5.
    m_angleY = std::fmod(m_angleY + m_speed, 360.0);
    update();
}

void frmAnimatedLogo::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Turning about the vertical axis narrows the picture by the cosine of the angle, and
    // shows its back mirrored.
    const double pi = std::acos(-1.0);
    const double across = std::cos(m_angleY * pi / 180.0);
    const double down = std::cos(m_angleX * pi / 180.0);
    // The origin moves to the window's centre before scaling, so the picture shrinks towards its
    // middle: at 60 degrees the cosine is 0.5 and a width of 200 is drawn as 100.
    painter.translate(width() / 2.0, height() / 2.0);
    painter.scale(across, down);
    painter.drawPixmap(QPointF(-m_picture.width() / 2.0, -m_picture.height() / 2.0), m_picture);
}

void LoadLogo(double angleX, double angleY, int speed, const QPixmap &picture)
{
    QPointer<frmAnimatedLogo> &window = logoWindow();
    if (!window)
        window = new frmAnimatedLogo;
    window->start(angleX, angleY, speed, picture);
}

void UnloadLogo()
{
    // With no window loaded the pointer is null and the delete does nothing.
    delete logoWindow().data();
}

frmAnimatedLogo *animatedLogo()
{
    return logoWindow().data();
}

} // namespace vantrel
