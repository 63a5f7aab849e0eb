/*
 * Supplies the resolution for the twip arithmetic: the widget's own, else the primary screen's,
 * else 96 dots per inch. Each axis is looked up separately because the two may differ.
 */
#include "platform/ui/screen.h"

#include "platform/ui/twips.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QWidget>

namespace vantrel::ui {

namespace {

double dpi(const QWidget *reference, Qt::Orientation orientation)
{
    if (reference)
        return orientation == Qt::Horizontal ? reference->logicalDpiX() : reference->logicalDpiY();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        return orientation == Qt::Horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY();
    return 96.0;
}

} // namespace

int twipsToPixelsX(int twips, const QWidget *reference)
{
    return twipsToPixels(twips, dpi(reference, Qt::Horizontal));
}

int twipsToPixelsY(int twips, const QWidget *reference)
{
    return twipsToPixels(twips, dpi(reference, Qt::Vertical));
}

// Rounding makes a round trip inexact: at 96 dpi, 1250 twips become 83 pixels, and 83 pixels
// become 1245 twips.
int pixelsToTwipsX(int pixels, const QWidget *reference)
{
    return pixelsToTwips(pixels, dpi(reference, Qt::Horizontal));
}

int pixelsToTwipsY(int pixels, const QWidget *reference)
{
    return pixelsToTwips(pixels, dpi(reference, Qt::Vertical));
}

} // namespace vantrel::ui
