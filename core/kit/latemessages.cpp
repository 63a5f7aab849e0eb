#include "core/kit/latemessages.h"

#include "core/kit/buttons.h"
#include "core/kit/messagebox.h"
#include "core/kit/placement.h"

#include <QtCore/QTime>
#include <QtGui/QFont>
#include <QtGui/QFontMetrics>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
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
    , m_keyboardOwner(QGuiApplication::focusWindow())
{
    setObjectName(u"FrmLateMessages"_s);
    setWindowTitle(programTitle());
    // On X the window manager is told not to give the window the focus as it maps it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The messages stand at the top, each as tall as its words wrap to.
    m_list->addStretch(1);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(u"LateMessagesList"_s);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(m_rows);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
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
        placeAtTheTopRight();
    }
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
    m_list->removeWidget(row);
    row->hide();
    row->deleteLater();
    if (texts().isEmpty())
        hide();
    else
        fitToTheMessages();
}

void LateMessagesWindow::fitToTheMessages()
{
    // As tall as the messages need, up to half the screen; the rest scrolls.
    const QScreen *shownOn = parentWidget() ? parentWidget()->screen() : screen();
    const int most = shownOn ? shownOn->availableGeometry().height() / 2 : 400;
    setFixedHeight(std::min(m_rows->heightForWidth(width()) + 4, most));
}

void LateMessagesWindow::placeAtTheTopRight()
{
    const QWidget *main = parentWidget();
    const QScreen *shownOn = main ? main->screen() : QGuiApplication::primaryScreen();
    const QRect area = main ? main->geometry() : (shownOn ? shownOn->availableGeometry() : QRect());
    if (area.isEmpty())
        return;
    move(std::max(area.left(), area.right() - width() - LateMessagesMargin), area.top() + LateMessagesMargin);
}

bool LateMessagesWindow::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
        // The keys belong to the work the user is typing: the window system that made this
        // window active (some activate every window they show, a click activates it) hands
        // them back at once.
        if (m_keyboardOwner && m_keyboardOwner != windowHandle() && m_keyboardOwner->isVisible())
            m_keyboardOwner->requestActivate();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

} // namespace vantrel
