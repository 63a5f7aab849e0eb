#pragma once

#include "button/testbutton.h"
#include "tests/support/guiwait.h"

#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

inline void PrintTo(const QColor &colour, std::ostream *out)
{
    *out << '(' << colour.red() << ", " << colour.green() << ", " << colour.blue() << ')';
}

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

using namespace Qt::StringLiterals;

namespace vantrel::test {

// A shown, active window holding one button at (10, 10). The pointer test answers from
// `pointerOver` and counts the times it was asked (`pointerAsked`), and every event the button
// raises is written to `log`.
class ButtonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host = std::make_unique<QWidget>();
        host->resize(300, 200);
        // A text box first in the focus chain holds the focus, as on a form.
        field = new QLineEdit(host.get());
        field->setGeometry(100, 10, 80, 20);
        button = new pressel::TestButton(host.get());
        button->setObjectName(QStringLiteral("Cmdok"));
        // Caption pixels in the exact caption colour, whatever the desktop's font smoothing.
        QFont font = button->font();
        font.setStyleStrategy(QFont::NoAntialias);
        button->setFont(font);
        button->setForeColor(QColor(0, 0, 0));
        button->setForeHover(QColor(0, 0, 0));
        button->setPointerTest([this] {
            ++pointerAsked;
            return pointerOver;
        });
        button->setGeometry(10, 10, 60, 23);
        record(button);
        host->show();
        host->activateWindow();
        ASSERT_TRUE(windowActive(host.get()));
        field->setFocus();
        ASSERT_TRUE(field->hasFocus());
    }

    // Moves the pointer with the given mouse buttons held, as the window system would.
    static void moveTo(QWidget *widget, QPoint pos, Qt::MouseButtons held = Qt::NoButton)
    {
        QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, held,
                         Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    }

    // A further button on the form, below the first one.
    pressel::TestButton *addButton(const QString &name)
    {
        auto *b = new pressel::TestButton(host.get());
        b->setObjectName(name);
        b->setGeometry(10, 50, 60, 23);
        b->show();
        record(b);
        return b;
    }

    // Once a further button, made now, has had its first tick (it raises MouseOut, the pointer
    // being elsewhere): the next tick of a hover timer that still ran before it would have come
    // by then, its timer having the same interval and having started sooner.
    ::testing::AssertionResult aTickLater()
    {
        pressel::TestButton *witness = addButton(u"Witness"_s);
        ::testing::AssertionResult ticked = waitFor(u"a tick of the witness's hover timer"_s,
                                                    [&] { return log.contains(u"Witness MouseOut"_s); });
        log.removeAll(u"Witness MouseOut"_s);
        delete witness;
        return ticked;
    }

    void record(pressel::TestButton *b)
    {
        const QString name = b->objectName();
        auto add = [this, name](const QString &entry) {
            log << (name == QStringLiteral("Cmdok") ? entry : name + u' ' + entry);
        };
        auto mouse = [add](const char *what) {
            return [add, what](int code, int shift, float x, float y) {
                add(QStringLiteral("%1 %2 %3 %4,%5")
                        .arg(QLatin1String(what))
                        .arg(code)
                        .arg(shift)
                        .arg(x)
                        .arg(y));
            };
        };
        QObject::connect(b, &pressel::TestButton::clicked, [add] { add(QStringLiteral("Click")); });
        QObject::connect(b, &pressel::TestButton::mouseDown, mouse("MouseDown"));
        QObject::connect(b, &pressel::TestButton::mouseUp, mouse("MouseUp"));
        QObject::connect(b, &pressel::TestButton::mouseMove, mouse("MouseMove"));
        QObject::connect(b, &pressel::TestButton::mouseOver, [add] { add(QStringLiteral("MouseOver")); });
        QObject::connect(b, &pressel::TestButton::mouseOut, [add] { add(QStringLiteral("MouseOut")); });
        QObject::connect(b, &pressel::TestButton::keyDown, [add](int code, int shift) {
            add(QStringLiteral("KeyDown %1 %2").arg(code).arg(shift));
        });
        QObject::connect(b, &pressel::TestButton::keyPress,
                         [add](int ascii) { add(QStringLiteral("KeyPress %1").arg(ascii)); });
        QObject::connect(b, &pressel::TestButton::keyUp, [add](int code, int shift) {
            add(QStringLiteral("KeyUp %1 %2").arg(code).arg(shift));
        });
    }

    // The button as it shows on the screen.
    static QImage face(pressel::TestButton *b)
    {
        return b->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    static QColor at(const QImage &image, int x, int y) { return QColor(image.pixel(x, y)); }
    static int countColour(const QImage &image, const QColor &colour)
    {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += QColor(image.pixel(x, y)) == colour ? 1 : 0;
        return n;
    }

    std::unique_ptr<QWidget> host;
    QLineEdit *field = nullptr;
    pressel::TestButton *button = nullptr;
    bool pointerOver = false;
    int pointerAsked = 0;
    QStringList log;
};

} // namespace vantrel::test
