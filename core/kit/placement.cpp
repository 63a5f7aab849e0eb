/*
 * Finds the main window, places forms over it, closes them, and sets the look and width of single
 * widgets. Forms inside the work area sit in a QMdiSubWindow, so placing and closing act on that
 * frame instead of the form. placeWhenFirstShown puts the placing off until the Show event,
 * because the sizes it reads are not settled earlier.
 */
#include "core/kit/placement.h"

#include "platform/ui/screen.h"

#include <QtCore/QEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtGui/QFontMetrics>
#include <QtWidgets/QMdiSubWindow>
#include <algorithm>

namespace vantrel {

QWidget *programMainWindow()
{
    // topLevelWidgets also lists hidden windows, so the main window is found before it is shown.
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (qobject_cast<QMainWindow *>(window) && window->objectName() == QLatin1String("MDIForm1"))
            return window;
    }
    return nullptr;
}

void placeOnMainWindow(QWidget *form, const QWidget *mainWindow, int riseTwips)
{
    if (!form || !mainWindow || form == mainWindow)
        return;
    // A child of the main window's work area moves as its sub-window.
    QWidget *moved = form;
    if (!form->isWindow()) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(form->parentWidget()))
            moved = sub;
    }
    const QSize own = moved->isWindow() ? moved->frameGeometry().size() : moved->size();
    const QSize main = mainWindow->frameGeometry().size();
    const int rise = ui::twipsToPixelsY(riseTwips, mainWindow);
    const int left = std::max(0, (main.width() - own.width()) / 2);
    // With a main window 800 pixels high, a form of 600 and a rise of 66, top is 100 - 66 = 34. A
    // form of 700 would give 50 - 66 = -16 and starts at 0.
    const int top = std::max(0, (main.height() - own.height()) / 2 - rise);
    // A window moves in screen coordinates, a sub-window in those of its parent.
    if (moved->isWindow())
        moved->move(mainWindow->frameGeometry().topLeft() + QPoint(left, top));
    else
        moved->move(left, top);
}

namespace {

// Places its form at the form's first Show and is gone after it.
class FirstShowPlacer : public QObject
{
public:
    // The form owns the placer, so a form destroyed without being shown takes it along.
    explicit FirstShowPlacer(QWidget *form)
        : QObject(form)
    {
        form->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched == parent()) {
            placeOnMainWindow(static_cast<QWidget *>(watched));
            // The filter goes at once, since deleteLater waits for the event loop and a second
            // Show before then would place the form again.
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }
};

} // namespace

void placeWhenFirstShown(QWidget *form)
{
    new FirstShowPlacer(form);
}

void closeForm(QWidget *form)
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(form->parentWidget()))
        sub->close();
    else
        form->close();
}

void setWhiteBackground(QWidget *widget)
{
    QPalette white = widget->palette();
    white.setColor(QPalette::Window, Qt::white);
    widget->setPalette(white);
    // A child widget doesn't paint its own background unless asked to.
    widget->setAutoFillBackground(true);
}

void showPasswordAsStars(QLineEdit *box)
{
    box->setEchoMode(QLineEdit::Password);
    // 42 is the character code of "*".
    box->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
}

void fitToCharacters(QLineEdit *box, int characters)
{
    // The box's frame and the margins around its text.
    constexpr int FrameRoom = 12;
    const QMargins margins = box->textMargins();
    box->setMinimumWidth(box->fontMetrics().averageCharWidth() * characters + margins.left() + margins.right()
                         + FrameRoom);
}

int titleBarWidth(const QString &title)
{
    // The icon and the three buttons of a title bar, and its margins.
    constexpr int BarRoom = 150;
    // Bold text runs wider, so measuring in it keeps the estimate from falling short.
    QFont font = QApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) + BarRoom;
}

} // namespace vantrel
