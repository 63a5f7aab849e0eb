#include "core/kit/latemessages.h"

#include "core/kit/buttons.h"
#include "core/kit/messagebox.h"
#include "core/kit/placement.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTime>
#include <QtGui/QFont>
#include <QtGui/QFontMetrics>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace vantrel {

namespace {

// The room between the window and the edge of the main window (or of the screen).
constexpr int LateMessagesMargin = 24;

QPixmap lateMessageIcon(const QStyle &style, MessageKind kind)
{
    switch (kind) {
    case MessageKind::Error:
        return style.standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32);
    case MessageKind::Information:
        return style.standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32);
    default:
        return {};
    }
}

} // namespace

LateMessagesWindow::LateMessagesWindow(QWidget *mainWindow)
    : QWidget(mainWindow, Qt::Dialog)
    , m_rows(new QWidget)
    , m_list(new QVBoxLayout(m_rows))
    , m_scroll(new QScrollArea(this))
    , m_keyboardOwner(QGuiApplication::focusWindow())
{
    setObjectName(u"FrmLateMessages"_s);
    setWindowTitle(programTitle());
    // On X the window manager is told not to give the window the focus as it maps it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The messages stand at the top, each as tall as its words wrap to.
    m_list->addStretch(1);
    m_scroll->setObjectName(u"LateMessagesList"_s);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setWidget(m_rows);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scroll);
    // The list's length and the window's height settle once the layouts and the window
    // system have had their turn: each time they do, a new message is scrolled into sight.
    QScrollBar *bar = m_scroll->verticalScrollBar();
    connect(bar, &QScrollBar::rangeChanged, this, [this, bar](int, int end) {
        if (m_showNewest)
            bar->setValue(end);
    });
    connect(bar, &QScrollBar::actionTriggered, this, [this] { m_showNewest = false; });
    setFixedWidth(std::max(fontMetrics().averageCharWidth() * 64, titleBarWidth(windowTitle())));
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *focused) {
        if (focused && focused != windowHandle())
            m_keyboardOwner = focused;
    });
}

void LateMessagesWindow::add(MessageKind kind, const QString &text)
{
    auto *row = new QWidget(m_rows);
    row->setObjectName(u"LateMessage"_s);
    auto *line = new QHBoxLayout(row);
    auto *icon = new QLabel(row);
    icon->setPixmap(lateMessageIcon(*style(), kind));
    icon->setAlignment(Qt::AlignTop);
    auto *words = new QVBoxLayout;
    auto *time = new QLabel(QTime::currentTime().toString(u"HH:mm:ss"_s), row);
    time->setObjectName(u"LblTime"_s);
    QFont bold = time->font();
    bold.setBold(true);
    time->setFont(bold);
    auto *message = new QLabel(text, row);
    message->setObjectName(u"LblMessage"_s);
    message->setWordWrap(true);
    words->addWidget(time);
    words->addWidget(message);
    pressel::TestButton *ok = makeButton(row, u"Cmdok"_s, u"Ok"_s);
    // A key never presses it: only a click acknowledges the message.
    ok->setFocusPolicy(Qt::NoFocus);
    connect(ok, &QAbstractButton::clicked, this, [this, row] { acknowledge(row); });
    line->addWidget(icon, 0, Qt::AlignTop);
    line->addLayout(words, 1);
    line->addWidget(ok, 0, Qt::AlignBottom);
    m_list->insertWidget(m_list->count() - 1, row);
    // Shown now, not once the layout gets round to it: the height below counts it.
    row->show();

    fitToTheMessages();
    if (!m_placed) {
        m_placed = true;
        placeInTheRoom();
    }
    m_showNewest = true;
    m_scroll->verticalScrollBar()->setValue(m_scroll->verticalScrollBar()->maximum());
    // Above every window of the program, without taking the keyboard: a window just shown
    // is on top already.
    if (isVisible())
        raise();
    show();
}

QStringList LateMessagesWindow::texts() const
{
    QStringList shown;
    // A message acknowledged is hidden at once and deleted once its click is over.
    for (const QLabel *message : m_rows->findChildren<QLabel *>(u"LblMessage"_s))
        if (!message->parentWidget()->isHidden())
            shown << message->text();
    return shown;
}

void LateMessagesWindow::acknowledge(QWidget *row)
{
    // The messages left stay where they are under the pointer.
    m_showNewest = false;
    m_list->removeWidget(row);
    row->hide();
    row->deleteLater();
    if (texts().isEmpty())
        hide();
    else
        fitToTheMessages();
}

QRect LateMessagesWindow::room() const
{
    // The lower half of the main window (of the screen where there is none), where it is on
    // the screen, less a margin at the bottom and the right.
    const QWidget *main = parentWidget();
    const QScreen *shownOn = main ? main->screen() : screen();
    QRect area = shownOn ? shownOn->availableGeometry() : QRect();
    if (main)
        area = area.isEmpty() ? main->frameGeometry() : area.intersected(main->frameGeometry());
    if (area.isEmpty())
        return {};
    return QRect(QPoint(area.left(), area.top() + area.height() / 2),
                 QPoint(area.right() - LateMessagesMargin, area.bottom() - LateMessagesMargin));
}

void LateMessagesWindow::fitToTheMessages()
{
    // As tall as the messages need, up to the height of its room (with the window system's
    // title bar, once it has one); the rest scrolls.
    const QRect within = room();
    const int titleBar = frameGeometry().height() - height();
    const int most = within.isEmpty() ? 400 : within.height() - titleBar;
    setFixedHeight(std::max(1, std::min(m_rows->heightForWidth(width()) + 4, most)));
}

void LateMessagesWindow::placeInTheRoom()
{
    const QRect within = room();
    if (within.isEmpty())
        return;
    move(std::max(within.left(), within.right() + 1 - width()), within.top());
}

QWindow *LateMessagesWindow::keyboardOwner() const
{
    if (!m_keyboardOwner || m_keyboardOwner == windowHandle() || !m_keyboardOwner->isVisible())
        return nullptr;
    return m_keyboardOwner;
}

QObject *LateMessagesWindow::keyTarget() const
{
    const QWindow *owner = keyboardOwner();
    if (!owner)
        return nullptr;
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (window->windowHandle() == owner)
            return window->focusWidget() ? window->focusWidget() : window;
    }
    return nullptr;
}

void LateMessagesWindow::standAboveTheModalWindow()
{
    QWindow *own = windowHandle();
    QWindow *modal = QGuiApplication::modalWindow();
    if (!own || !modal || modal == own)
        return;
    own->setTransientParent(modal);
    // Back to the main window once the modal one is hidden and no longer modal (Qt counts it
    // modal until its hiding is over); another modal window still open blocks this window
    // again, and it stands above that one.
    auto *closed = new QObject(this);
    connect(modal, &QWindow::visibleChanged, closed, [this, closed](bool visible) {
        if (visible)
            return;
        closed->deleteLater();
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (windowHandle())
                    windowHandle()->setTransientParent(parentWidget() ? parentWidget()->windowHandle()
                                                                      : nullptr);
            },
            Qt::QueuedConnection);
    });
    connect(modal, &QObject::destroyed, closed, &QObject::deleteLater);
}

bool LateMessagesWindow::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
        // The keys belong to the work the user is typing: the window system that made this
        // window active (some activate every window they show, a click activates it) hands
        // them back at once.
        if (QWindow *owner = keyboardOwner())
            owner->requestActivate();
        break;
    case QEvent::WindowBlocked:
        // A modal window has opened: Qt would keep from this window every key (those it
        // would hand on among them) and click until it closes. The window stands above the
        // modal one instead, as its own, until that one closes.
        standAboveTheModalWindow();
        break;
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethodQuery:
    case QEvent::InputMethod:
        // The window system sends the keys to this window until the hand-back has come
        // through: each goes on to the control the user was typing in, press and release
        // alike, and an input method works for that control (its text, and what it asks of
        // the control, Devanagari typed through it among them).
        if (QObject *target = keyTarget())
            return QCoreApplication::sendEvent(target, event);
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

} // namespace vantrel
