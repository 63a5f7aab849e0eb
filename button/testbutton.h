#pragma once

#include "button/pressel_export.h"

#include <QtCore/QTimer>
#include <QtCore/QVariantMap>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtWidgets/QAbstractButton>
#include <functional>
#include <optional>

namespace pressel {

// The program's own command button. It paints every pixel of its face itself (a light
// gradient, an orange rim under the pointer, a blue rim with the focus, banded grey while
// pressed, flat beige when disabled) and cuts its four corner pixels off the window.
//
// Its Click event is QAbstractButton::clicked(); the other events are the signals below,
// with the button codes 1 left, 2 right, 4 middle and the shift mask 1 Shift, 2 Ctrl, 4 Alt.
// Forms give it their stored values through readProperties(), which keeps the hover colour
// equal to the fore colour when none is stored.
class PRESSEL_EXPORT TestButton : public QAbstractButton
{
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(QColor foreColor READ foreColor WRITE setForeColor)
    Q_PROPERTY(QColor foreHover READ foreHover WRITE setForeHover)
    Q_PROPERTY(QPixmap picture READ picture WRITE setPicture)
    Q_PROPERTY(bool cancel READ isCancel WRITE setCancel)
    Q_PROPERTY(bool default READ isDefault WRITE setDefault)

public:
    // What the hosting form lends a button that has no stored value of its own.
    struct Ambient
    {
        QFont font;
        QColor foreColor;
        QString displayName;
    };

    // Tells whether the pointer is over the button. The default looks for the widget under
    // the cursor; tests put in their own.
    using PointerTest = std::function<bool()>;

    explicit TestButton(QWidget *parent = nullptr);
    ~TestButton() override;

    QString caption() const { return text(); }
    void setCaption(const QString &caption);
    // The caption is the button's text; setting it here keeps the access key and the face
    // in step with it.
    void setText(const QString &caption) { setCaption(caption); }
    QColor foreColor() const { return m_foreColor; }
    void setForeColor(const QColor &colour);
    QColor foreHover() const { return m_foreHover; }
    void setForeHover(const QColor &colour);
    QPixmap picture() const { return m_picture; }
    void setPicture(const QPixmap &picture);

    // The lower-cased character that Alt presses the button with, empty when there is none.
    QString accessKey() const { return m_accessKey; }

    // Esc anywhere on the form presses its Cancel button, Enter its Default button (unless
    // the focus is on another button, which takes Enter itself). A form has at most one of
    // each: setting one clears the other buttons of the form.
    bool isCancel() const { return m_cancel; }
    void setCancel(bool on);
    bool isDefault() const { return m_default; }
    void setDefault(bool on);

    // Sends one key-down of a virtual key (0 to 255) to whatever holds the focus;
    // std::overflow_error for any other value, before anything is sent.
    void setKey(int key);

    // Stored properties under the names "Enabled", "Font", "Caption", "ForeColor",
    // "ForeHover" and "Picture". A missing entry takes its default; a value is written only
    // when it differs from its default, except ForeColor, which is always written.
    void initProperties();
    void readProperties(const QVariantMap &stored);
    QVariantMap writeProperties() const;
    Ambient ambient() const;

    bool isHovering() const { return m_isHovering; }
    int lastButton() const { return m_lastButton; }
    void setPointerTest(PointerTest test) { m_pointerTest = std::move(test); }

    QSize sizeHint() const override;

Q_SIGNALS:
    void mouseDown(int button, int shift, float x, float y);
    void mouseMove(int button, int shift, float x, float y);
    void mouseUp(int button, int shift, float x, float y);
    void keyPress(int keyAscii);
    void keyDown(int keyCode, int shift);
    void keyUp(int keyCode, int shift);
    void mouseOver();
    void mouseOut();
    // A stored property changed, by its stored name.
    void propertyChanged(const QString &name);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    enum class Request { Normal, Pressed };

    // Everything a face is painted from, taken when it is asked for.
    struct Face
    {
        QSize size;
        qreal ratio = 1;
        int dpiX = 0;
        int dpiY = 0;
        bool enabled = true;
        bool pressed = false;
        bool hovering = false;
        bool focus = false;
        QColor background;
        QColor text;
        QFont font;
        QString caption;
        int pictureWidth = 0;

        bool operator==(const Face &) const = default;
    };

    // Asks for the face of the button's state now; it is painted into the image at the
    // next paint, once, however often it was asked for before.
    void redraw(Request request);
    void paintFace(const Face &face);
    void refresh();
    void updateAccessKey();
    bool isMouseOver() const;
    void onHoverTimer();
    void pressWith(int button, int shift, float x, float y);
    void clickHandling();
    void accessKeyPress();
    void setRole(bool TestButton::*role, bool on);
    void clearRoleOnForm(bool TestButton::*role);
    void updateRoleShortcuts();

    QColor m_foreColor;
    QColor m_foreHover;
    QPixmap m_picture;
    QString m_accessKey;
    bool m_enabled = true; // the own Enabled setting, as propertyChanged last reported it
    bool m_isHovering = false;
    bool m_hasFocus = false;
    int m_lastButton = 0;
    int m_moveLatch = 0;
    bool m_mouseDown = false;
    // The mouse press being handled found the button disabled and enabled it on its way.
    bool m_pressFoundDisabled = false;
    bool m_cancel = false;
    bool m_default = false;
    int m_cancelShortcut = 0;
    int m_defaultShortcuts[2] = { 0, 0 };
    QTimer m_hoverTimer;
    QImage m_surface;
    Face m_wanted;
    // The face the image holds; none before the first paint.
    std::optional<Face> m_painted;
    // The size the corners were last cut off for.
    QSize m_maskSize;
    PointerTest m_pointerTest;
};

} // namespace pressel
