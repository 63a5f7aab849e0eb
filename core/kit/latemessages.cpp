#include "core/kit/latemessages.h"

#include "core/kit/buttons.h"
#include "core/kit/messagebox.h"
#include "core/kit/modal.h"
#include "core/kit/placement.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtCore/QTime>
#include <QtGui/QFont>
#include <QtGui/QFontMetrics>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QVBoxLayout>
#include <algorithm>
#include <optional>
#include <tuple>

using namespace Qt::StringLiterals;

namespace vantrel {

namespace {

// The room between the window and the edge of the main window (or of the screen).
constexpr int LateMessagesMargin = 24;
// The room kept between the window and a command button it stands beside.
constexpr int ButtonClearance = 6;

// The rectangles of `room` that none of `kept` overlaps, each edge the room's or next to one
// of `kept`: every largest clear rectangle is among them.
QList<QRect> clearParts(const QRect &room, const QList<QRect> &kept)
{
    QList<int> lefts { room.left() }, rights { room.right() }, tops { room.top() }, bottoms { room.bottom() };
    for (const QRect &button : kept) {
        lefts << button.right() + 1;
        rights << button.left() - 1;
        tops << button.bottom() + 1;
        bottoms << button.top() - 1;
    }
    QList<QRect> clear;
    for (const int left : lefts)
        for (const int right : rights)
            for (const int top : tops)
                for (const int bottom : bottoms) {
                    const QRect part(QPoint(left, top), QPoint(right, bottom));
                    if (part.isValid() && room.contains(part)
                        && std::none_of(kept.cbegin(), kept.cend(),
                                        [&](const QRect &button) { return button.intersects(part); }))
                        clear << part;
                }
    return clear;
}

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

// The window's width where nothing keeps it narrower: lines of a length that reads well, and the
// whole title in the title bar.
int widestWidth(const QWidget &window)
{
    return std::max(window.fontMetrics().averageCharWidth() * 64, titleBarWidth(window.windowTitle()));
}

// Chooses where in the room the window stands, and how big it is: the newest message whole
// first, then as much of the messages as shows, then the most room for the messages still to
// come, then the spot nearest the room's right and top.
class SpotChooser
{
public:
    struct Spot
    {
        QRect frame; // on the screen, with the window system's frame
        QSize size; // inside the frame
        bool newestWhole = false;
        qint64 room = 0; // the area it could grow to there
    };

    SpotChooser(QWidget &rows, const QWidget *newest, const QMargins &listMargins, const QMargins &frame)
        : m_rows(rows)
        , m_newest(newest)
        , m_listMargins(listMargins)
        , m_frame(frame)
    { }

    // The window as wide as the messages' lines are meant to be, at the most, and as narrow and as
    // low as they can still be read in, at the least.
    int widest = 0;
    int narrowest = 0;
    int lowest = 0;
    std::optional<Spot> best;

    // The window at the right and top of `part`, as big as the messages need and `part` lets it be.
    void consider(const QRect &part)
    {
        const int width = std::min(part.width() - m_frame.left() - m_frame.right(), widest);
        if (width < narrowest)
            return;
        const int wanted = needed(m_rows, width);
        const int highest = part.height() - m_frame.top() - m_frame.bottom();
        const int height = std::min(highest, wanted);
        if (height < lowest)
            return;
        const int newestNeeds = m_newest
            ? needed(*m_newest, width - m_listMargins.left() - m_listMargins.right()) + m_listMargins.top()
                + m_listMargins.bottom()
            : 0;
        const QSize size(width, height);
        const Spot spot { QRect(
                              QPoint(part.right() + 1 - width - m_frame.left() - m_frame.right(), part.top()),
                              size.grownBy(m_frame)),
                          size, height >= std::min(wanted, newestNeeds), qint64(width) * highest };
        if (!best || rank(spot) > rank(*best))
            best = spot;
    }

private:
    static std::tuple<bool, qint64, qint64, int, int> rank(const Spot &spot)
    {
        return std::tuple(spot.newestWhole, qint64(spot.size.width()) * spot.size.height(), spot.room,
                          spot.frame.right(), -spot.frame.top());
    }

    // The height `widget` needs at `width`, with a little to spare; the widths tried are few and
    // often the same.
    int needed(const QWidget &widget, int width)
    {
        const auto key = std::pair(&widget, width);
        const auto it = m_heights.constFind(key);
        if (it != m_heights.constEnd())
            return *it;
        return *m_heights.insert(key, widget.heightForWidth(width) + 4);
    }

    QWidget &m_rows;
    const QWidget *m_newest;
    QMargins m_listMargins;
    QMargins m_frame;
    QHash<std::pair<const QWidget *, int>, int> m_heights;
};

} // namespace

LateMessagesWindow::LateMessagesWindow(QWidget *mainWindow)
    // The window system is told it takes no focus: a click on it (an Ok, the scroll bar, the
    // frame) leaves the keys where they are.
    : QWidget(mainWindow, Qt::Dialog | Qt::WindowDoesNotAcceptFocus)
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
    setFixedWidth(widestWidth(*this));
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *focused) {
        if (focused && focused != windowHandle())
            m_keyboardOwner = focused;
    });
    // The user going to another window (another child window, a dialog) may bring its buttons
    // under this one.
    connect(qApp, &QApplication::focusChanged, this, [this] {
        if (windowInUse() != m_placedFor)
            placeSoon(Placing::KeepingTheSpot);
    });
    if (mainWindow)
        mainWindow->installEventFilter(this);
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

    place(isVisible() ? Placing::KeepingTheSpot : Placing::Anew);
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
    // The messages left stay where they are on the screen: the list keeps its end where it is,
    // and the message's place is kept empty, as tall as it was. Closed up at once, the messages
    // below it would move up under the pointer (or, at the list's end, those above would scroll
    // down under it), and the next click would take a message the user never read.
    m_showNewest = false;
    auto *gap = new QWidget(m_rows);
    gap->setObjectName(u"LateMessageGap"_s);
    gap->setFixedHeight(row->height());
    delete m_list->replaceWidget(row, gap);
    gap->show();
    row->hide();
    row->deleteLater();
    if (texts().isEmpty()) {
        hide();
        return;
    }
    // The empty places are closed up once the user goes on with other work: a key typed or a
    // click anywhere else in the program.
    if (!m_watchingForOtherWork) {
        m_watchingForOtherWork = true;
        qApp->installEventFilter(this);
    }
}

void LateMessagesWindow::closeGaps()
{
    for (QWidget *gap : m_rows->findChildren<QWidget *>(u"LateMessageGap"_s, Qt::FindDirectChildrenOnly)) {
        m_list->removeWidget(gap);
        delete gap;
    }
    // As tall as the messages left need, where it stands: it grows shorter.
    if (isVisible())
        place(Placing::KeepingTheSpot);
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

QMargins LateMessagesWindow::frameMargins() const
{
    const auto framing = [](const QWidget &window) {
        const QRect outer = window.frameGeometry();
        const QRect inner = window.geometry();
        return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                        outer.bottom() - inner.bottom());
    };
    // Until the window system has framed the window (it may do so a while after the window is
    // shown), it is taken to frame it as it framed the main window.
    const QMargins own = framing(*this);
    if ((isVisible() && !own.isNull()) || !parentWidget())
        return own;
    return framing(*parentWidget());
}

QRect LateMessagesWindow::frameOnTheScreen() const
{
    return geometry().marginsAdded(frameMargins());
}

bool LateMessagesWindow::standsClear() const
{
    const QRect frame = frameOnTheScreen();
    const QList<QRect> kept = buttonsToKeepClear();
    return room().contains(frame)
        && std::none_of(kept.cbegin(), kept.cend(), [&](const QRect &button) { return button.intersects(frame); });
}

QWidget *LateMessagesWindow::windowInUse() const
{
    QWidget *window = keyboardOwnerWidget();
    if (!window)
        window = parentWidget();
    if (!window)
        return nullptr;
    // In the main window, the user is in its current child window.
    if (auto *area = window->findChild<QMdiArea *>(QString(), Qt::FindDirectChildrenOnly))
        if (QMdiSubWindow *child = area->currentSubWindow())
            return child;
    return window;
}

QList<QRect> LateMessagesWindow::buttonsToKeepClear() const
{
    QList<QRect> kept;
    const QWidget *window = windowInUse();
    if (!window || window == this)
        return kept;
    // Every command button of the program's forms is one of these (makeButton), and none of
    // them is a cell of a grid, which moves as the user types.
    const auto buttons = window->findChildren<pressel::TestButton *>();
    for (const pressel::TestButton *button : buttons) {
        // Not those of a window of its own, such as this one, which belongs to the main window.
        if (button->window() != window->window())
            continue;
        // The part of it in sight: not a button hidden, or scrolled out of its form's view.
        const QRect seen = button->isVisible() ? button->visibleRegion().boundingRect() : QRect();
        if (!seen.isEmpty())
            kept << QRect(button->mapToGlobal(seen.topLeft()), seen.size())
                        .adjusted(-ButtonClearance, -ButtonClearance, ButtonClearance, ButtonClearance);
    }
    return kept;
}

void LateMessagesWindow::place(Placing how)
{
    const QRect within = room();
    if (within.isEmpty())
        return;
    QList<QRect> kept;
    for (const QRect &button : buttonsToKeepClear())
        if (button.intersects(within))
            kept << button;
    // The window in use is watched so that its moves place this window again (the main
    // window always is).
    if (QWidget *inUse = windowInUse(); inUse != m_placedFor) {
        if (m_placedFor && m_placedFor != parentWidget())
            m_placedFor->removeEventFilter(this);
        m_placedFor = inUse;
        if (inUse && inUse != parentWidget())
            inUse->installEventFilter(this);
    }

    // The window system's frame: its title bar above, its borders around (once the window is
    // framed otherwise than taken, it is placed again).
    m_frameUsed = frameMargins();
    const QWidget *newest = nullptr;
    for (QWidget *row : m_rows->findChildren<QWidget *>(u"LateMessage"_s, Qt::FindDirectChildrenOnly))
        if (!row->isHidden())
            newest = row;
    SpotChooser spots(*m_rows, newest, m_list->contentsMargins(), m_frameUsed);
    spots.widest = widestWidth(*this);
    spots.narrowest = fontMetrics().averageCharWidth() * 32;
    spots.lowest = fontMetrics().lineSpacing() * 2;
    const QList<QRect> clear = clearParts(within, kept);
    if (how == Placing::KeepingTheSpot && isVisible()) {
        // Where it stands, down to the room's bottom or the first button below it.
        const QRect now = frameOnTheScreen();
        for (const QRect &part : clear)
            if (part.left() <= now.left() && part.right() >= now.right() && part.top() <= now.top()
                && part.bottom() >= now.top())
                spots.consider(QRect(QPoint(now.left(), now.top()), QPoint(now.right(), part.bottom())));
    }
    if (!spots.best)
        for (const QRect &part : clear)
            spots.consider(part);
    // No spot clear of the buttons at all: the room's own, as with none.
    if (!spots.best)
        spots.consider(within);
    const std::optional<SpotChooser::Spot> &best = spots.best;
    if (!best)
        return;
    setFixedSize(best->size);
    // Where the window itself stands, inside the frame: the same spot whether the window
    // system has framed it yet or not.
    setGeometry(QRect(best->frame.topLeft() + QPoint(m_frameUsed.left(), m_frameUsed.top()), best->size));
}

void LateMessagesWindow::placeSoon(Placing how)
{
    if (!isVisible())
        return;
    const bool queued = m_pendingPlace.has_value();
    if (!queued || how == Placing::Anew)
        m_pendingPlace = how;
    if (queued)
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            const Placing pending = m_pendingPlace.value_or(Placing::KeepingTheSpot);
            m_pendingPlace.reset();
            if (isVisible())
                place(pending);
        },
        Qt::QueuedConnection);
}

bool LateMessagesWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (m_watchingForOtherWork && (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress)) {
        // A key or a click for another window (a click on this one's Ok keeps the places empty);
        // the places close up once it has been handled.
        const auto *widget = qobject_cast<const QWidget *>(watched);
        if (widget && widget->window() != this) {
            m_watchingForOtherWork = false;
            qApp->removeEventFilter(this);
            QMetaObject::invokeMethod(this, &LateMessagesWindow::closeGaps, Qt::QueuedConnection);
        }
    }
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize) {
        if (watched == parentWidget())
            placeSoon(Placing::Anew);
        else if (watched == m_placedFor)
            placeSoon(Placing::KeepingTheSpot);
    }
    return QWidget::eventFilter(watched, event);
}

QWindow *LateMessagesWindow::keyboardOwner() const
{
    if (!m_keyboardOwner || m_keyboardOwner == windowHandle() || !m_keyboardOwner->isVisible())
        return nullptr;
    return m_keyboardOwner;
}

QWidget *LateMessagesWindow::keyboardOwnerWidget() const
{
    const QWindow *owner = keyboardOwner();
    if (!owner)
        return nullptr;
    const auto windows = QApplication::topLevelWidgets();
    const auto it = std::find_if(windows.cbegin(), windows.cend(),
                                 [owner](const QWidget *w) { return w->windowHandle() == owner; });
    return it == windows.cend() ? nullptr : *it;
}

QObject *LateMessagesWindow::keyTarget() const
{
    QWidget *window = keyboardOwnerWidget();
    if (!window)
        return nullptr;
    return window->focusWidget() ? window->focusWidget() : window;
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
    case QEvent::Move:
    case QEvent::Resize:
        // The window system has framed the window otherwise than it was taken to: placed again
        // only when the frame leaves the room or covers a button. The window may already be in
        // use, and a window moved or resized under the pointer would take a click meant for
        // what stood there.
        if (isVisible() && frameMargins() != m_frameUsed) {
            if (standsClear())
                m_frameUsed = frameMargins();
            else
                placeSoon(Placing::Anew);
        }
        break;
    case QEvent::WindowActivate:
        // The keys belong to the work the user is typing: a window system that made this window
        // active all the same (some activate every window they show, or one a click lands on)
        // has them given back at once, the way every window of the program that is not a child
        // window gives them back, to the child window and control that had them.
        if (QWidget *owner = keyboardOwnerWidget())
            KeysComeBack::in(*owner).giveBack(KeysComeBack::Awaiting::Nothing);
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
