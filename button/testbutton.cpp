#include "button/testbutton.h"

#include "button/keys.h"
#include "button/painting.h"

#include <QtCore/QPointer>
#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtGui/QPaintEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <algorithm>
#include <stdexcept>

namespace pressel {

namespace {

constexpr int kHoverInterval = 200;
// Where the picture sits on the face, and how much shorter than the button its area is.
constexpr int kPictureOffset = 5;
constexpr int kPictureShrink = 10;

const QString kEnabled = QStringLiteral("Enabled");
const QString kFont = QStringLiteral("Font");
const QString kCaption = QStringLiteral("Caption");
const QString kForeColor = QStringLiteral("ForeColor");
const QString kForeHover = QStringLiteral("ForeHover");
const QString kPicture = QStringLiteral("Picture");

// The access key of a caption: the character after the first "&", lower-cased. One doubled
// "&&" at that place is skipped; a second doubled pair ends the search without a key.
QString accessKeyOf(const QString &caption)
{
    if (caption.size() < 2)
        return {};
    const qsizetype p = caption.indexOf(u'&');
    if (p < 0 || p == caption.size() - 1)
        return {};
    if (caption.at(p + 1) != u'&')
        return caption.at(p + 1).toLower();
    const qsizetype q = caption.indexOf(u'&', p + 2);
    if (q < 0 || q == caption.size() - 1)
        return {};
    if (caption.at(q + 1) == u'&')
        return {};
    return caption.at(q + 1).toLower();
}

// The widget that stands for the form a button sits on: its window, or the document window
// of a multiple-document main window.
QWidget *formOf(QWidget *widget)
{
    QWidget *w = widget;
    while (w->parentWidget() && !w->isWindow() && w->windowType() != Qt::SubWindow)
        w = w->parentWidget();
    return w;
}

} // namespace

TestButton::TestButton(QWidget *parent)
    : QAbstractButton(parent)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    const Ambient host = ambient();
    m_foreColor = host.foreColor;
    m_foreHover = host.foreColor;
    m_hoverTimer.setInterval(kHoverInterval);
    connect(&m_hoverTimer, &QTimer::timeout, this, &TestButton::onHoverTimer);
    m_hoverTimer.start();
}

TestButton::~TestButton() = default;

void TestButton::setCaption(const QString &caption)
{
    QAbstractButton::setText(caption);
    redraw(Request::Normal);
    updateAccessKey();
    Q_EMIT propertyChanged(kCaption);
}

void TestButton::setForeColor(const QColor &colour)
{
    m_foreColor = colour;
    redraw(Request::Normal);
    Q_EMIT propertyChanged(kForeColor);
}

void TestButton::setForeHover(const QColor &colour)
{
    m_foreHover = colour;
    Q_EMIT propertyChanged(kForeHover);
}

void TestButton::setPicture(const QPixmap &picture)
{
    // The picture shows at once; the caption moves beside it at the next repaint of the face.
    m_picture = picture;
    update();
    Q_EMIT propertyChanged(kPicture);
}

void TestButton::setCancel(bool on)
{
    setRole(&TestButton::m_cancel, on);
}

void TestButton::setDefault(bool on)
{
    setRole(&TestButton::m_default, on);
}

void TestButton::setRole(bool TestButton::*role, bool on)
{
    if (on == this->*role)
        return;
    if (on)
        clearRoleOnForm(role);
    this->*role = on;
    updateRoleShortcuts();
}

void TestButton::clearRoleOnForm(bool TestButton::*role)
{
    const auto buttons = formOf(this)->findChildren<TestButton *>();
    for (TestButton *other : buttons) {
        if (other != this && other->*role) {
            other->*role = false;
            other->updateRoleShortcuts();
        }
    }
}

void TestButton::updateRoleShortcuts()
{
    const auto release = [this](int &id) {
        if (id != 0)
            releaseShortcut(id);
        id = 0;
    };
    release(m_cancelShortcut);
    release(m_defaultShortcuts[0]);
    release(m_defaultShortcuts[1]);
    if (m_cancel)
        m_cancelShortcut = grabShortcut(QKeySequence(Qt::Key_Escape));
    if (m_default) {
        m_defaultShortcuts[0] = grabShortcut(QKeySequence(Qt::Key_Return));
        m_defaultShortcuts[1] = grabShortcut(QKeySequence(Qt::Key_Enter));
    }
}

void TestButton::setKey(int key)
{
    if (key < 0 || key > 255)
        throw std::overflow_error("key code outside 0 to 255");
    keys::queueKeystroke(keys::keystrokeOf(key), Qt::NoModifier, false);
}

TestButton::Ambient TestButton::ambient() const
{
    const QWidget *host = parentWidget();
    return { host ? host->font() : QApplication::font(),
             (host ? host->palette() : QApplication::palette()).color(QPalette::WindowText), objectName() };
}

void TestButton::initProperties()
{
    const Ambient host = ambient();
    setFont(host.font);
    // A new button is named after the host's name for it past the thirteenth character.
    QAbstractButton::setText(QStringLiteral("Command") + host.displayName.mid(13));
    setEnabled(true);
}

void TestButton::readProperties(const QVariantMap &stored)
{
    const Ambient host = ambient();
    const bool enabled = stored.value(kEnabled, true).toBool();
    setFont(stored.value(kFont, host.font).value<QFont>());
    QAbstractButton::setText(stored.value(kCaption, host.displayName).toString());
    m_foreColor = stored.value(kForeColor, host.foreColor).value<QColor>();
    m_foreHover = stored.value(kForeHover, m_foreColor).value<QColor>();
    setPicture(stored.value(kPicture).value<QPixmap>());
    setEnabled(enabled);
    updateAccessKey();
    if (isVisible())
        redraw(Request::Normal);
}

QVariantMap TestButton::writeProperties() const
{
    const Ambient host = ambient();
    QVariantMap stored;
    if (testAttribute(Qt::WA_ForceDisabled))
        stored.insert(kEnabled, false);
    if (font() != host.font)
        stored.insert(kFont, font());
    if (caption() != host.displayName)
        stored.insert(kCaption, caption());
    stored.insert(kForeColor, m_foreColor);
    if (m_foreHover != host.foreColor)
        stored.insert(kForeHover, m_foreHover);
    if (!m_picture.isNull())
        stored.insert(kPicture, m_picture);
    return stored;
}

QSize TestButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    const QSize text = metrics.size(Qt::TextShowMnemonic, caption());
    const int pictureWidth = m_picture.isNull() ? 0 : qRound(m_picture.deviceIndependentSize().width());
    return { std::max(text.width() + pictureWidth + 16, 23), std::max(text.height() + 8, 23) };
}

void TestButton::updateAccessKey()
{
    m_accessKey = accessKeyOf(caption());
    if (m_accessKey.isEmpty())
        setShortcut(QKeySequence());
    else
        setShortcut(
            QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(m_accessKey.at(0).toUpper().unicode()))));
}

// Takes the face that the button's state asks for; the next paint of the window shows it.
void TestButton::redraw(Request request)
{
    const int w = width();
    const int h = height();
    if (w <= 0 || h <= 0)
        return;
    Face face;
    face.size = QSize(w, h);
    face.ratio = devicePixelRatioF();
    // The caption's font is sized for the screen the button is on.
    face.dpiX = logicalDpiX();
    face.dpiY = logicalDpiY();
    // The face shows whether the button answers: disabled by its own setting or by a
    // container's, it looks disabled.
    face.enabled = isEnabled();
    face.pressed = request == Request::Pressed && m_lastButton == 1;
    face.hovering = m_isHovering;
    face.focus = m_hasFocus;
    face.background = palette().color(QPalette::Button);
    face.text = !face.enabled ? painting::disabledText : m_isHovering ? m_foreHover : m_foreColor;
    face.font = font();
    face.caption = caption();
    face.pictureWidth = m_picture.isNull() ? 0 : qRound(m_picture.deviceIndependentSize().width());
    m_wanted = std::move(face);

    if (m_maskSize != m_wanted.size) {
        m_maskSize = m_wanted.size;
        QRegion region(0, 0, w, h);
        for (const QPoint corner : { QPoint(0, 0), QPoint(0, h - 1), QPoint(w - 1, 0), QPoint(w - 1, h - 1) })
            region -= QRegion(corner.x(), corner.y(), 1, 1);
        if (mask() != region)
            setMask(region);
    }
    if (m_wanted != m_painted)
        update();
}

// Paints `face` into the button's own image, which every paint of the window shows.
void TestButton::paintFace(const Face &face)
{
    using namespace painting;
    const QSize pixels = (QSizeF(face.size) * face.ratio).toSize();
    if (m_surface.size() != pixels || m_surface.devicePixelRatio() != face.ratio) {
        m_surface = QImage(pixels, QImage::Format_RGB32);
        m_surface.setDevicePixelRatio(face.ratio);
    }
    m_surface.setDotsPerMeterX(qRound(face.dpiX / 0.0254));
    m_surface.setDotsPerMeterY(qRound(face.dpiY / 0.0254));

    const Geometry g = Geometry::ofSize(face.size.width(), face.size.height());
    QPainter p(&m_surface);
    p.setRenderHint(QPainter::Antialiasing, false);
    if (!face.enabled) {
        // The disabled face brings its own border.
        drawDisabledFace(p, g, face.background);
    } else if (face.pressed) {
        drawPressedFace(p, g, face.background);
        drawFrame(p, g);
    } else {
        drawFace(p, g, face.background);
        // The pointer's rim wins over the focus rim.
        if (face.hovering)
            drawHoverRim(p, g);
        else if (face.focus)
            drawFocusRim(p, g);
        drawFrame(p, g);
    }
    p.setFont(face.font);
    drawCaption(p, g, face.caption, face.text, face.pictureWidth);
    p.end();
    m_painted = face;
}

void TestButton::refresh()
{
    if (isVisible())
        repaint();
}

void TestButton::paintEvent(QPaintEvent *event)
{
    if (m_wanted.size.isValid() && m_wanted != m_painted)
        paintFace(m_wanted);
    QPainter p(this);
    p.setClipRegion(event->region());
    if (!m_surface.isNull())
        p.drawImage(0, 0, m_surface);
    if (!m_picture.isNull()) {
        // The picture's area sits at (5, 5); it is as wide as the picture and 10 pixels
        // shorter than the button, and the picture is shown at its own size within it.
        const int pictureWidth = qRound(m_picture.deviceIndependentSize().width());
        const QRect area(kPictureOffset, kPictureOffset, pictureWidth,
                         std::max(height() - kPictureShrink, 0));
        p.setClipRect(area, Qt::IntersectClip);
        // A button that does not answer shows its picture greyed, as its face and caption.
        if (isEnabled()) {
            p.drawPixmap(area.topLeft(), m_picture);
        } else {
            QImage greyed = painting::greyedPicture(m_picture.toImage());
            greyed.setDevicePixelRatio(m_picture.devicePixelRatio());
            p.drawImage(area.topLeft(), greyed);
        }
    }
}

void TestButton::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
    redraw(Request::Normal);
}

void TestButton::showEvent(QShowEvent *event)
{
    QAbstractButton::showEvent(event);
    redraw(Request::Normal);
}

void TestButton::changeEvent(QEvent *event)
{
    QAbstractButton::changeEvent(event);
    switch (event->type()) {
    case QEvent::EnabledChange: {
        // Enabled while a mouse button is down: the press that is being handled found the
        // button disabled (it moved the focus, and the form gave the button back as the focus
        // moved); Qt hands that press on to the button all the same. It is no press of a
        // button that looked disabled when it came, and the flag lasts until that press is
        // handled.
        m_pressFoundDisabled = isEnabled() && QGuiApplication::mouseButtons() != Qt::NoButton;
        if (m_pressFoundDisabled) {
            QTimer::singleShot(0, this, [this] { m_pressFoundDisabled = false; });
        }
        // The button's own setting, not the one it inherits from a disabled container.
        const bool enabled = !testAttribute(Qt::WA_ForceDisabled);
        if (enabled != m_enabled) {
            m_enabled = enabled;
            Q_EMIT propertyChanged(kEnabled);
        }
        redraw(Request::Normal);
        break;
    }
    case QEvent::FontChange:
        redraw(Request::Normal);
        Q_EMIT propertyChanged(kFont);
        break;
    case QEvent::PaletteChange:
        redraw(Request::Normal);
        break;
    default:
        break;
    }
}

bool TestButton::hitButton(const QPoint &pos) const
{
    return mask().isEmpty() ? rect().contains(pos) : mask().contains(pos);
}

bool TestButton::isMouseOver() const
{
    if (m_pointerTest)
        return m_pointerTest();
    return QApplication::widgetAt(QCursor::pos()) == this;
}

void TestButton::onHoverTimer()
{
    if (isMouseOver())
        return;
    m_hoverTimer.stop();
    m_isHovering = false;
    m_moveLatch = 0;
    redraw(Request::Normal);
    Q_EMIT mouseOut();
}

void TestButton::pressWith(int button, int shift, float x, float y)
{
    if (!isEnabled() || m_pressFoundDisabled)
        return;
    m_mouseDown = true;
    m_lastButton = button;
    refresh();
    // The right button never shows the pressed face.
    if (button != 2)
        redraw(Request::Pressed);
    Q_EMIT mouseDown(button, shift, x, y);
}

void TestButton::mousePressEvent(QMouseEvent *event)
{
    const QPointF at = event->position();
    pressWith(keys::buttonCodes(event->button()), keys::shiftMask(event->modifiers()), float(at.x()),
              float(at.y()));
}

void TestButton::mouseReleaseEvent(QMouseEvent *event)
{
    const QPointF at = event->position();
    const bool pressedHere = m_mouseDown;
    if (event->buttons() == Qt::NoButton)
        m_mouseDown = false;
    QPointer<TestButton> alive(this);
    redraw(Request::Normal);
    refresh();
    Q_EMIT mouseUp(keys::buttonCodes(event->button()), keys::shiftMask(event->modifiers()), float(at.x()),
                   float(at.y()));
    // The click comes with the release of the last held button over the face.
    if (alive && pressedHere && !m_mouseDown && hitButton(at.toPoint()))
        clickHandling();
}

void TestButton::mouseDoubleClickEvent(QMouseEvent *)
{
    // A second press of the left button in quick succession: it presses the button again
    // and, released over it, clicks it again, so a quick double click on a navigation
    // button moves twice. The mouse stays with the button until the release.
    if (m_lastButton == 1)
        pressWith(1, 0, 0, 0);
}

void TestButton::mouseMoveEvent(QMouseEvent *event)
{
    const int button = keys::buttonCodes(event->buttons());
    // Once the hover or pressed look is up, further moves inside change nothing and raise
    // nothing; the hover timer ends the hover.
    if (button < 2) {
        if (isMouseOver()) {
            if (m_moveLatch == 1)
                return;
            m_moveLatch = 1;
            if (button == 0 && !m_isHovering) {
                if (!m_hoverTimer.isActive())
                    m_hoverTimer.start();
                m_isHovering = true;
                m_moveLatch = 0;
                redraw(Request::Normal);
                QPointer<TestButton> alive(this);
                Q_EMIT mouseOver();
                if (!alive)
                    return;
            } else if (button == 1) {
                // Pressed look with the caption in the hover colour.
                m_isHovering = true;
                redraw(Request::Pressed);
                m_isHovering = false;
            }
        } else {
            if (m_moveLatch == 0)
                return;
            redraw(Request::Normal);
        }
    }
    const QPointF at = event->position();
    Q_EMIT mouseMove(button, keys::shiftMask(event->modifiers()), float(at.x()), float(at.y()));
}

void TestButton::keyPressEvent(QKeyEvent *event)
{
    const int code = keys::virtualKey(*event);
    const int shift = keys::shiftMask(event->modifiers());
    bool handled = true;
    switch (code) {
    case 13:
    case 32:
        redraw(Request::Pressed);
        break;
    case 37:
    case 38:
    case 40:
        // Left, Up and Down all go back to the previous control; only Right goes on.
        keys::queueKeystroke({ Qt::Key_Backtab, QString() }, Qt::ShiftModifier, true);
        break;
    case 39:
        setKey(9);
        break;
    default:
        handled = false;
        break;
    }
    event->setAccepted(handled);
    QPointer<TestButton> alive(this);
    Q_EMIT keyDown(code, shift);
    const int ascii = keys::keyAscii(*event);
    if (alive && (ascii == 13 || ascii == 32)) {
        m_lastButton = 1;
        clickHandling();
    }
    if (alive && ascii != 0)
        Q_EMIT keyPress(ascii);
}

void TestButton::keyReleaseEvent(QKeyEvent *event)
{
    const int code = keys::virtualKey(*event);
    event->setAccepted(code == 13 || code == 32 || (code >= 37 && code <= 40));
    if (!event->isAutoRepeat())
        Q_EMIT keyUp(code, keys::shiftMask(event->modifiers()));
}

void TestButton::focusInEvent(QFocusEvent *event)
{
    QAbstractButton::focusInEvent(event);
    m_hasFocus = true;
    // Pressed request: a button last pressed with the left button shows its pressed face.
    redraw(Request::Pressed);
}

void TestButton::focusOutEvent(QFocusEvent *event)
{
    QAbstractButton::focusOutEvent(event);
    m_hasFocus = false;
    redraw(Request::Normal);
}

void TestButton::clickHandling()
{
    if (m_lastButton != 1)
        return;
    redraw(Request::Normal);
    refresh();
    Q_EMIT clicked();
}

void TestButton::accessKeyPress()
{
    m_lastButton = 1;
    clickHandling();
}

bool TestButton::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Shortcut: {
        const auto *shortcut = static_cast<QShortcutEvent *>(event);
        const int id = shortcut->shortcutId();
        const bool role
            = id == m_cancelShortcut || id == m_defaultShortcuts[0] || id == m_defaultShortcuts[1];
        // Esc and Enter press the form's Cancel or Default button where the focus is; the
        // access key brings the focus to the button first.
        if (!role && (focusPolicy() & Qt::TabFocus))
            setFocus(Qt::ShortcutFocusReason);
        if (role || !shortcut->isAmbiguous())
            accessKeyPress();
        return true;
    }
    case QEvent::ShortcutOverride: {
        // A focused button takes Enter itself rather than leave it to the Default button.
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            event->accept();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QAbstractButton::event(event);
}

} // namespace pressel
