#pragma once

#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

class QTimer;

namespace vantrel {

// The program's logo turning in a small window near the top right of the screen while an
// information box is up. One window for the whole program.
class frmAnimatedLogo : public QWidget
{
    Q_OBJECT
public:
    frmAnimatedLogo();
    double angle() const { return m_angleY; }
    bool running() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    friend void LoadLogo(double angleX, double angleY, int speed, const QPixmap &picture);
    void start(double angleX, double angleY, int speed, const QPixmap &picture);
    void step();

    QPixmap m_picture;
    double m_angleX = 0;
    double m_angleY = 0;
    int m_speed = 0;
    QTimer *m_timer;
};

// Stops any turning logo, takes `picture` and starts turning it by `speed` degrees a step
// about the vertical axis, starting at the angles given.
void LoadLogo(double angleX, double angleY, int speed, const QPixmap &picture);
// Stops the logo and closes its window.
void UnloadLogo();
// The logo's window while it is loaded, or nullptr.
frmAnimatedLogo *animatedLogo();

} // namespace vantrel
