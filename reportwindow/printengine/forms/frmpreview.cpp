/*
 * Shows the pages of a job in a preview window, where the user can page, zoom, pan, read the job's
 * data and print. Tool bar actions and the paging and command keys meet in runButton; a page
 * change goes through showPage to redraw, which works out the zoom, sizes the picture, sets the
 * bars and renders. Bars and mouse share one scale: a bar's value over its maximum is the part of
 * the picture lying at the frame's centre, which positionPicture applies and dragPage reverses.
 * Nothing is drawn until a resize event finds the engine's PageList filled, so the pages must be
 * planned before that.
 */
#include "reportwindow/printengine/forms/frmpreview.h"

#include "core/kit/buttons.h"
#include "core/kit/focusreturns.h"
#include "core/kit/frmanimatedlogo.h"
#include "core/kit/keyboard.h"
#include "core/entry/messages.h"
#include "platform/ui/twips.h"
#include "reportwindow/printengine/forms/frmprint.h"
#include "reportwindow/printengine/forms/printdoc.h"
#include "reportwindow/printengine/forms/renderer.h"
#include "reportwindow/printengine/printerror.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolBar>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vantrel::print {

namespace {

// The zoom list: its texts and the number each keeps (-1 page width, 0 the whole page).
struct ZoomEntry
{
    const char16_t *text;
    // Kept as the item's data in the zoom list; redraw reads it back, so the displayed text can
    // change without touching the zoom arithmetic.
    int number;
};
// The order matters: the index constants below point into this table, and Ctrl with keypad 1 to 6
// picks the entries by position.
constexpr ZoomEntry ZoomEntries[] = { { u"100%", 100 },       { u"75%", 75 },        { u"50%", 50 },
                                      { u"25%", 25 },         { u"page width", -1 }, { u"all page", 0 } };
// These are positions in ZoomEntries, not zoom numbers, and must move along with its rows.
constexpr int PageWidthEntry = 4;
constexpr int AllPageEntry = 5;
constexpr int QuarterEntry = 3;

// Sizes of the window in millimetres.
constexpr double BarThickness = 4.5;
// Slightly more than BarThickness, so each bar stops short of the corner where the two would meet.
constexpr double BarEndGap = 5;
constexpr double Margin = 6; // free round the sheet at the fitting zooms
constexpr double Slack = 3; // a picture this much narrower than the frame needs no bar

// The least size of the window, in twips.
constexpr int LeastWidthTwips = 5100;
constexpr int LeastHeightTwips = 4000;

// Where the page picture starts on its bars (the vertical one near the sheet's top).
constexpr int HorizontalStart = 50;
// Puts the point 17 % down the picture at the middle of the frame, where HorizontalStart puts the
// middle of the sheet.
constexpr int VerticalStart = 17; // 50 - 100 / 2 / 1.5

// The cursor pictures of the page: 1 at rest; while dragging, 3 both ways, 4 up and down,
// 5 across, 6 neither.
Qt::CursorShape cursorPicture(int picture)
{
    switch (picture) {
    case 3:
        return Qt::SizeAllCursor;
    case 4:
        return Qt::SizeVerCursor;
    case 5:
        return Qt::SizeHorCursor;
    case 6:
        return Qt::ForbiddenCursor;
    default:
        return Qt::OpenHandCursor;
    }
}

// Draws the logo in code, on a transparent ground so that only the disc and its letter show. info
// hands it to LoadLogo.
QPixmap logoPicture()
{
    QPixmap picture(48, 48);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0, 70, 140));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(2, 2, 44, 44);
    QFont font(u"Arial"_s);
    font.setPixelSize(28);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(picture.rect(), Qt::AlignCenter, u"V"_s);
    return picture;
}

// A size without a case here gives an empty string, so info then shows the "Page format" line
// without a name.
QString paperName(int paperSize)
{
    switch (paperSize) {
    case PaperLetter:
        return u"Letter"_s;
    case PaperA3:
        return u"A3"_s;
    case PaperA4:
        return u"A4"_s;
    case PaperA5:
        return u"A5"_s;
    case PaperB4:
        return u"B4"_s;
    case PaperB5:
        return u"B5"_s;
    case PaperCustom:
        return u"Custom"_s;
    default:
        return QString();
    }
}

} // namespace

frmPreview::frmPreview(PrintEngine &engine, QWidget *owner)
    // Kept above the window it previews for, as a window it owns.
    : QWidget(owner, Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
    , m_engine(engine)
    , m_job(engine.SharedPrintJob)
{
    setObjectName(u"frmPreview"_s);
    setWindowTitle(u"Print Preview"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    // Has to come before the first resize event, which lays out the controls made here.
    buildWindow();

    // Load: the sheet's size and where the printable area sits on it.
    m_sheetWidth = m_job->Width();
    // Width and height are read once, here; redraw divides by both, so the job must already have
    // its sheet size when the preview is made.
    m_sheetHeight = m_job->Height();
    m_offX = sheetOffsetX(*m_job);
    m_offY = sheetOffsetY(*m_job);
    setMinimumSize(ui::twipsToPixels(LeastWidthTwips, logicalDpiX()),
                   ui::twipsToPixels(LeastHeightTwips, logicalDpiY()));
    // 5100 by 4000 twips is about 340 by 267 pixels at 96 dpi, so there the window opens at 900 by
    // 640; the minimum takes over only at much higher resolutions.
    resize(std::max(minimumWidth(), 900), std::max(minimumHeight(), 640));
}

frmPreview::~frmPreview() = default;

// Creates the controls without placing the main ones, which resizeEvent does. The zoom list is
// connected after it is filled, so filling it starts no redraw.
void frmPreview::buildWindow()
{
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(u"tbToolBar"_s);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    const auto button = [this](const QString &key, const QString &text, QStyle::StandardPixmap icon) {
        // SP_CustomBase serves as the mark for a button without an icon.
        QAction *action = m_toolBar->addAction(icon == QStyle::SP_CustomBase ? QIcon() : style()->standardIcon(icon),
                                               text);
        // One key is both the action's object name and the word runButton compares, so a renamed
        // key has to change there too.
        action->setObjectName(key);
        connect(action, &QAction::triggered, this, [this, key] { runButton(key); });
        return action;
    };
    m_first = button(u"first"_s, u"First"_s, QStyle::SP_MediaSkipBackward);
    m_previous = button(u"previous"_s, u"Previous"_s, QStyle::SP_MediaSeekBackward);
    m_next = button(u"next"_s, u"Next"_s, QStyle::SP_MediaSeekForward);
    m_last = button(u"last"_s, u"Last"_s, QStyle::SP_MediaSkipForward);
    m_toolBar->addSeparator();
    m_zoom = new QComboBox(m_toolBar);
    m_zoom->setObjectName(u"cboZoom"_s);
    for (const ZoomEntry &entry : ZoomEntries)
        m_zoom->addItem(QString::fromUtf16(entry.text), entry.number);
    m_zoom->setCurrentIndex(AllPageEntry);
    m_toolBar->addWidget(m_zoom);
    m_status = new QLineEdit(m_toolBar);
    m_status->setObjectName(u"txtStatus"_s);
    m_status->setReadOnly(true);
    m_status->setFocusPolicy(Qt::NoFocus);
    m_status->setMaximumWidth(90);
    m_toolBar->addWidget(m_status);
    m_goto = new QLineEdit(u"1"_s, m_toolBar);
    m_goto->setObjectName(u"txtGoto"_s);
    m_goto->setMaximumWidth(50);
    m_toolBar->addWidget(m_goto);
    button(u"goto"_s, u"Go to"_s, QStyle::SP_ArrowRight);
    m_toolBar->addSeparator();
    button(u"print"_s, u"Print"_s, QStyle::SP_CustomBase);
    button(u"info"_s, u"Info"_s, QStyle::SP_MessageBoxInformation);
    button(u"close"_s, u"Close"_s, QStyle::SP_DialogCloseButton);
    QAbstractButton *close = makeButton(m_toolBar, u"cmdClose"_s, u"Close"_s);
    m_toolBar->addWidget(close);
    connect(close, &QAbstractButton::clicked, this, &QWidget::close);

    m_hs = new QScrollBar(Qt::Horizontal, this);
    m_hs->setObjectName(u"HS"_s);
    m_vs = new QScrollBar(Qt::Vertical, this);
    m_vs->setObjectName(u"VS"_s);
    m_container = new QFrame(this);
    m_container->setObjectName(u"picContainer"_s);
    m_container->setFrameShape(QFrame::StyledPanel);
    m_container->setAutoFillBackground(true);
    QPalette grey = m_container->palette();
    grey.setColor(QPalette::Window, QColor(128, 128, 128));
    m_container->setPalette(grey);
    m_pagePicture = new QLabel(m_container);
    m_pagePicture->setObjectName(u"picPage"_s);
    // Picture 1 has no case of its own in cursorPicture and falls to the default, the open hand.
    m_pagePicture->setCursor(cursorPicture(1));
    m_pagePicture->installEventFilter(this);
    m_logo = new QLabel(this);
    m_logo->setObjectName(u"picLogo"_s);
    m_logo->setPixmap(logoPicture());
    m_logo->hide();

    connect(m_zoom, &QComboBox::currentIndexChanged, this, [this] { redraw(); });
    for (QScrollBar *bar : { m_hs, m_vs }) {
        // During a drag dragPage moves the picture itself. Placing it from the bar as well would
        // make it jump between the bar's whole steps.
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            if (!m_dragging)
                positionPicture();
        });
    }
    // The window sees every key first, as its keys work from any of its controls.
    const QList<QWidget *> controls = findChildren<QWidget *>();
    // Runs last because findChildren returns just the children that exist by now; a control
    // created later would keep its keys to itself. The page picture already has this filter, and
    // installing it again does not make it run twice.
    for (QWidget *control : controls)
        control->installEventFilter(this);
}

double frmPreview::pageDpiX() const
{
    return m_pagePicture->logicalDpiX();
}

double frmPreview::pageDpiY() const
{
    return m_pagePicture->logicalDpiY();
}

// An inch is 25.4 mm: at 96 dpi, 10 mm gives 37.8 pixels. Results stay fractional here and callers
// round them, so that errors do not add up.
double frmPreview::mmToPxX(double mm) const
{
    return mm * logicalDpiX() / 25.4;
}

double frmPreview::mmToPxY(double mm) const
{
    return mm * logicalDpiY() / 25.4;
}

double frmPreview::pxToMmX(double px) const
{
    return px * 25.4 / logicalDpiX();
}

double frmPreview::pxToMmY(double px) const
{
    return px * 25.4 / logicalDpiY();
}

// Each size change lays the controls out anew and goes back to the page-width zoom, dropping a
// zoom the user had chosen. Without pages it stops early and m_initialised stays false, which also
// keeps redraw idle.
void frmPreview::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_engine.PageList.isEmpty())
        return;
    if (!m_initialised) {
        // Counted once; pages added to the list later do not change the range for paging.
        m_pageCount = int(m_engine.PageList.size());
        m_initialised = true;
    }
    // A minimised window has no useful size to lay out. The page count above is still taken.
    if (isMinimized())
        return;

    const int top = m_toolBar->sizeHint().height() + int(std::lround(mmToPxY(0.5)));
    m_toolBar->setGeometry(0, 0, width(), m_toolBar->sizeHint().height());
    // 4.5 mm is 17 pixels at 96 dpi. Width and height are converted separately, as the two
    // resolutions may differ.
    const int bar = int(std::lround(mmToPxX(BarThickness)));
    const int barY = int(std::lround(mmToPxY(BarThickness)));
    m_vs->setGeometry(width() - bar, top, bar, height() - int(std::lround(mmToPxY(BarEndGap))) - top);
    m_hs->setGeometry(0, height() - barY, width() - int(std::lround(mmToPxX(BarEndGap))), barY);
    m_container->setGeometry(0, top, width() - bar, height() - barY - top);

    {
        // Without the blocker, a changed index would redraw here and then again at the end of this
        // method.
        const QSignalBlocker quiet(m_zoom);
        m_zoom->setCurrentIndex(PageWidthEntry);
    }
    m_vs->setValue(1);
    redraw();
}

// Brings picture, bars and buttons in line with m_page and the zoom list. It can be called freely:
// when nothing has changed it merely puts the bars back at their starting places.
void frmPreview::redraw()
{
    if (!m_initialised)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setUpdatesEnabled(false);
    // Undoes both settings on every way out, an exception included; otherwise the window would
    // stay frozen under a wait cursor.
    const auto resume = qScopeGuard([this] {
        setUpdatesEnabled(true);
        QApplication::restoreOverrideCursor();
    });

    const double frameWidth = pxToMmX(m_container->width());
    const double frameHeight = pxToMmY(m_container->height());
    const int number = m_zoom->currentData().toInt();
    // For the whole page the tighter direction decides. A 210 x 297 mm sheet in a 230 x 150 mm
    // frame: 210/230 = 0.91 is below 297/150 = 1.98, so the height counts and the zoom is (150 -
    // 6) / 297 = 0.48. Page width would give (230 - 6) / 210 = 1.07.
    double zoom = 0;
    if (number > 0)
        zoom = number / 100.0;
    else if (number == 0)
        zoom = m_sheetWidth / frameWidth > m_sheetHeight / frameHeight ? (frameWidth - Margin) / m_sheetWidth
                                                                       : (frameHeight - Margin) / m_sheetHeight;
    else if (number == -1)
        zoom = (frameWidth - Margin) / m_sheetWidth;
    // A frame smaller than the margin would give a negative zoom.
    zoom = std::max(zoom, 0.0);

    const QSize pictureSize(int(std::lround(mmToPxX(m_sheetWidth * zoom))),
                            int(std::lround(mmToPxY(m_sheetHeight * zoom))));
    // Must come before positionPicture, which reads the picture's size from the widget.
    m_pagePicture->resize(pictureSize);

    {
        // Each change of a bar would otherwise move the picture while the other bar still holds
        // its old range.
        const QSignalBlocker quietH(m_hs);
        const QSignalBlocker quietV(m_vs);
        // Margin has to stay larger than Slack: at page width in a 230 mm frame the sheet takes
        // 224 mm, which is below 230 - 3 = 227, so no bar appears.
        const bool wide = m_sheetWidth * zoom > frameWidth - Slack;
        // A maximum of 0 is how positionPicture recognises a direction without scrolling.
        m_hs->setMaximum(wide ? 100 : 0);
        m_hs->setValue(wide ? HorizontalStart : 0);
        m_hs->setEnabled(wide);
        const bool tall = m_sheetHeight * zoom > frameHeight - Slack;
        m_vs->setMaximum(tall ? 100 : 0);
        m_vs->setValue(tall ? VerticalStart : 0);
        m_vs->setEnabled(tall);
    }
    positionPicture();

    // Rendering is the costly part, so it runs only when page, zoom or pixel size differs from the
    // last drawing.
    if (zoom != m_drawnZoom || m_page != m_drawnPage || pictureSize != m_drawnSize) {
        m_status->setText(QString::number(m_page) + u" / "_s + QString::number(m_pageCount));
        m_drawnZoom = zoom;
        m_drawnPage = m_page;
        m_drawnSize = pictureSize;
        // At zoom 0 the picture has no area, and a painter cannot work on an empty image; one
        // pixel is the least.
        m_image = QImage(pictureSize.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
        // Gives the image the resolution of the page widget, so that sizes in points come out as
        // on screen: 96 dpi is 96 / 0.0254 = 3780 dots per metre.
        m_image.setDotsPerMeterX(int(std::lround(pageDpiX() / 0.0254)));
        m_image.setDotsPerMeterY(int(std::lround(pageDpiY() / 0.0254)));
        m_image.fill(Qt::white);
        {
            // The inner block ends the painter before the image is turned into a pixmap.
            QPainter painter(&m_image);
            try {
                RenderPage(painter, m_engine, m_page, zoom, m_offX, m_offY);
            } catch (const PrintError &error) {
                // What was painted before the error stays on the picture. The page already counts
                // as drawn, so another redraw with the same page, zoom and size does not repeat
                // the message.
                showError(QString::number(error.number()) + u"  "_s + error.description());
            }
        }
        // The member is declared as a QWidget; the cast holds because buildWindow creates a QLabel
        // for it.
        static_cast<QLabel *>(m_pagePicture)->setPixmap(QPixmap::fromImage(m_image));
        // The paging keys also go by these states, through press in handleKey.
        m_first->setEnabled(m_page > 1);
        m_previous->setEnabled(m_page > 1);
        m_next->setEnabled(m_page < m_pageCount);
        m_last->setEnabled(m_page < m_pageCount);
    }
}

// With a frame of 800 pixels, a picture of 1000 and a bar at 50 of 100, left is 400 - 50 * 1000 /
// 100 = -100, which centres the picture. At 0 its left edge lies at the frame's centre, at 100 its
// right edge does.
void frmPreview::positionPicture()
{
    const double frameWidth = m_container->width();
    const double frameHeight = m_container->height();
    const double pictureWidth = m_pagePicture->width();
    const double pictureHeight = m_pagePicture->height();
    // A bar without a range keeps its side of the picture at the frame's edge.
    const double left = m_hs->maximum() == 0 ? 0
                                             : frameWidth / 2 - m_hs->value() * pictureWidth / m_hs->maximum();
    const double top = m_vs->maximum() == 0 ? 0
                                            : frameHeight / 2 - m_vs->value() * pictureHeight / m_vs->maximum();
    m_pagePicture->move(int(std::lround(left)), int(std::lround(top)));
}

void frmPreview::stepBar(QScrollBar *bar, int by)
{
    if (!bar->isEnabled())
        return;
    bar->setValue(std::clamp(bar->value() + by, 0, bar->maximum()));
}

// Does not check the page; the callers keep it between 1 and m_pageCount.
void frmPreview::showPage(int page)
{
    m_page = page;
    redraw();
}

// Runs each command under a wait cursor. A command that opens a dialog takes this cursor off first
// and sets it again afterwards, so that the guard finds exactly one to remove.
void frmPreview::runButton(const QString &key)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto normal = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    if (key == u"first")
        showPage(1);
    else if (key == u"previous")
        showPage(std::max(1, m_page - 1));
    else if (key == u"next")
        showPage(std::min(m_pageCount, m_page + 1));
    else if (key == u"last")
        showPage(m_pageCount);
    else if (key == u"goto")
        goTo();
    else if (key == u"print")
        printJob();
    else if (key == u"info")
        info();
    else if (key == u"close")
        close();
}

// A number out of range brings a message only if there are several pages; with a single page it is
// passed over silently.
void frmPreview::goTo()
{
    const int page = typedNumber(m_goto->text());
    if (page >= 1 && page <= m_pageCount) {
        showPage(page);
        m_goto->setFocus();
        SelectAllText(m_goto);
    } else if (m_pageCount > 1) {
        QApplication::restoreOverrideCursor();
        showInformation(u"Enter number between 1 and "_s + QString::number(m_pageCount) + u"."_s);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
}

// The preview hides before printing starts and closes afterwards. Closing also deletes it, because
// of WA_DeleteOnClose, so nothing may reuse the window after this.
void frmPreview::printJob()
{
    hide();
    QApplication::restoreOverrideCursor();
    // A command set by the caller replaces PrintDoc altogether, but the preview still closes after
    // it.
    if (m_printCommand) {
        m_printCommand();
    } else {
        // A job without a table prints with no table attributes at all.
        std::shared_ptr<const clsTableAttributes> firstTable;
        if (m_job->Tables.Count() > 0)
            firstTable = m_job->Tables.Item(1);
        PrintDoc(qobject_cast<QWidget *>(m_job->Owner_hWnd()), true, m_job->Orientation(), m_job, firstTable);
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    close();
}

void frmPreview::info()
{
    // Held in a variable so that UnloadLogo is called exactly when LoadLogo was.
    const bool spin = m_zoom->currentIndex() == QuarterEntry;
    if (spin)
        LoadLogo(0, 0, -10, m_logo->pixmap());
    const auto number = [](double value) { return QString::number(value, 'f', 1); };
    // Worked back from the picture's real width, so the fitting zooms get a percentage too. A 210
    // mm sheet at 50 % is 397 pixels at 96 dpi, or 105.04 mm, which rounds to 0.50.
    const double shown = std::round(pxToMmX(m_pagePicture->width()) / m_sheetWidth * 100.0) / 100.0;
    const QString text = u"Orientation:  "_s + (m_job->Orientation() == Landscape ? u"Landscape"_s : u"Portrait"_s)
        + u"\nPage format:  "_s + paperName(m_job->PageSize())
        + u"\nSize:  "_s + number(m_job->Width()) + u" x "_s + number(m_job->Height()) + u" mm"_s
        + u"\nPrintable area:  "_s + number(m_job->PrintableWidth()) + u" x "_s + number(m_job->PrintableHeight())
        + u" mm"_s + u"\nZoom:  "_s + QString::number(std::lround(shown * 100)) + u"%"_s;
    QApplication::restoreOverrideCursor();
    showInformation(text);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (spin)
        UnloadLogo();
}

// Returns true when the key is used up. Both eventFilter and keyPressEvent call it, so a key works
// the same whether a control or the window has the focus.
bool frmPreview::handleKey(QKeyEvent *event)
{
    // Keys on the number pad carry an extra modifier; without removing it, the arrows there would
    // not count as plain.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool ctrl = modifiers == Qt::ControlModifier;
    const bool plain = modifiers == Qt::NoModifier;
    // In bar units, where the full range is 100: 4 % of the picture, or 1 % with Ctrl for fine
    // steps.
    const int step = ctrl ? 1 : 4;
    const auto press = [this](QAction *action) {
        if (action->isEnabled())
            action->trigger();
    };
    switch (event->key()) {
    case Qt::Key_F4:
        return modifiers == Qt::AltModifier; // Alt+F4 does not close the preview
    case Qt::Key_Escape:
        // Esc closes the preview, as it closes every window of the program that only shows.
        if (!plain)
            return false;
        runButton(u"close"_s);
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // With Shift or Alt the arrows are left to the control, which lets Alt+Down open the zoom
        // list.
        if (!plain && !ctrl)
            return false;
        stepBar(m_vs, event->key() == Qt::Key_Up ? -step : step);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (!plain && !ctrl)
            return false;
        stepBar(m_hs, event->key() == Qt::Key_Left ? -step : step);
        return true;
    case Qt::Key_Home:
        // Used up even when the bar has no range, so Home and End do not move the caret in the
        // page field.
        if (m_vs->isEnabled())
            m_vs->setValue(m_vs->minimum());
        return true;
    case Qt::Key_End:
        if (m_vs->isEnabled())
            m_vs->setValue(m_vs->maximum());
        return true;
    case Qt::Key_PageDown:
        press(ctrl ? m_last : m_next);
        return true;
    case Qt::Key_PageUp:
        press(ctrl ? m_first : m_previous);
        return true;
    case Qt::Key_P:
        if (!ctrl)
            return false;
        runButton(u"print"_s);
        return true;
    case Qt::Key_I:
        if (!ctrl)
            return false;
        runButton(u"info"_s);
        return true;
    default:
        break;
    }
    // Tests the event's own modifiers, since the keypad flag was removed above. Digits of the main
    // row are therefore not taken.
    if (ctrl && (event->modifiers() & Qt::KeypadModifier) && event->key() >= Qt::Key_1
        && event->key() <= Qt::Key_6) {
        m_zoom->setCurrentIndex(event->key() - Qt::Key_1); // redraws when it changes
        // Serves the case of an unchanged index, where no signal comes: the bars return to their
        // starting places. After a real change this second call finds nothing to render.
        redraw();
        return true;
    }
    return false;
}

void frmPreview::keyPressEvent(QKeyEvent *event)
{
    if (!handleKey(event))
        QWidget::keyPressEvent(event);
}

// Handles keys in a fixed order: the window's own keys first, then Enter in the page field, then
// the limits on the zoom list. Whatever returns true never reaches the control.
bool frmPreview::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (handleKey(key))
            return true;
        if (watched == m_goto && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            runButton(u"goto"_s);
            return true;
        }
        if (watched == m_zoom) {
            // The zoom list takes keys only with Shift, or with Alt alone (which opens it).
            const Qt::KeyboardModifiers held = key->modifiers() & ~Qt::KeypadModifier;
            // Stops plain typing from changing the zoom by accident while the list has the focus.
            if (!(held & Qt::ShiftModifier) && held != Qt::AltModifier)
                return true;
        }
        break;
    }
    case QEvent::FocusIn:
        if (watched == m_goto)
            selectOnAFreshVisit(m_goto);
        break;
    case QEvent::MouseButtonPress:
        // Taken for every mouse button, though pressOnPage acts on the left one alone.
        if (watched == m_pagePicture) {
            pressOnPage(static_cast<QMouseEvent *>(event));
            return true;
        }
        break;
    case QEvent::MouseMove:
        if (watched == m_pagePicture) {
            dragPage(static_cast<QMouseEvent *>(event));
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (watched == m_pagePicture) {
            releasePage();
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void frmPreview::pressOnPage(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const bool across = m_hs->isEnabled();
    const bool down = m_vs->isEnabled();
    m_pagePicture->setCursor(cursorPicture(across && down ? 3 : down ? 4 : across ? 5 : 6));
    // Global and container coordinates differ by a constant, so their difference can be kept. With
    // the picture at -100 and the press at 500 the distance is 600; a move to 510 asks for -90,
    // ten pixels further right.
    m_dragDistance = event->globalPosition().toPoint() - m_pagePicture->pos();
    m_dragging = true;
}

// Moves the picture first in thought, then the bars, the reverse of positionPicture. A direction
// whose bar is disabled keeps its position.
void frmPreview::dragPage(QMouseEvent *event)
{
    if (!m_dragging || !(event->buttons() & Qt::LeftButton))
        return;
    const QPoint wanted = event->globalPosition().toPoint() - m_dragDistance;
    QPoint at = m_pagePicture->pos();
    const double frameWidth = m_container->width();
    const double frameHeight = m_container->height();
    // At least 1, as both sizes are divisors below and a picture at zoom 0 has none.
    const double pictureWidth = std::max(1, m_pagePicture->width());
    const double pictureHeight = std::max(1, m_pagePicture->height());
    if (m_hs->isEnabled()) {
        // The limits match the ends of the bar: with a frame of 800 and a picture of 1000, left
        // runs from -600 to 400, and -100 sets the bar to (400 + 100) * 100 / 1000 = 50.
        at.setX(int(std::clamp<double>(wanted.x(), frameWidth / 2 - pictureWidth, frameWidth / 2)));
        m_hs->setValue(int(std::lround((frameWidth / 2 - at.x()) * m_hs->maximum() / pictureWidth)));
    }
    if (m_vs->isEnabled()) {
        at.setY(int(std::clamp<double>(wanted.y(), frameHeight / 2 - pictureHeight, frameHeight / 2)));
        m_vs->setValue(int(std::lround((frameHeight / 2 - at.y()) * m_vs->maximum() / pictureHeight)));
    }
    m_pagePicture->move(at);
}

// Leaves the picture at the exact pixel it was dragged to; the next change of a bar places it by
// whole bar steps again.
void frmPreview::releasePage()
{
    m_pagePicture->setCursor(cursorPicture(1));
    m_dragging = false;
}

} // namespace vantrel::print
