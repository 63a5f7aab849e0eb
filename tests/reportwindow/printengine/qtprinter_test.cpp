// The program's printer on Qt's print support: the page Qt's printer is given, and the page a
// document is painted on.
#include "reportwindow/printengine/forms/qtprinter.h"
#include "tests/reportwindow/printengine/pdfprinter.h"
#include "tests/support/printers.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QPainter>
#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <QtPrintSupport/QPrinter>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vantrel::print {
namespace {

// A driver reports its least margins for the upright sheet, and Qt keeps them so on a
// landscape page. Turned to landscape, the printer's page takes them turned with the sheet
// (no side less than Qt's least, which it refuses), the printable area the jobs read is the
// page within them, and a document painted over all of it lies inside the sheet. Qt's printer
// writes a PDF file here in place of the print system, on Qt's own route (no print command),
// its sheet reporting a driver's margins.
TEST(QtPrinter, ALandscapePageTakesTheDriversMarginsTurned)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QtPrinterPort port { QString() };
    QPrinter &printer = port.printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString file = folder.filePath(u"sheet.pdf"_s);
    printer.setOutputFileName(file);
    const QMarginsF sheet(3, 6, 4, 12); // left, top, right, bottom of the upright sheet
    ASSERT_TRUE(printer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, sheet, QPageLayout::Millimeter, sheet)));

    ASSERT_TRUE(port.setOrientation(Portrait));
    EXPECT_EQ(printer.pageLayout().margins(QPageLayout::Millimeter), sheet);
    EXPECT_EQ(port.printableSizeMm(), QSizeF(210 - 7, 297 - 18));

    ASSERT_TRUE(port.setOrientation(Landscape));
    EXPECT_EQ(port.orientation(), Landscape);
    const QPageLayout page = printer.pageLayout();
    EXPECT_EQ(page.orientation(), QPageLayout::Landscape);
    // Turned with the sheet: its bottom is the page's left, its left the page's top, and so on
    // (12, 3, 6, 4); no side below what Qt keeps as the least (3, 6, 4, 12).
    EXPECT_EQ(page.margins(QPageLayout::Millimeter), QMarginsF(12, 6, 6, 12));
    EXPECT_EQ(port.paperSizeMm(), QSizeF(297, 210));
    EXPECT_EQ(port.printableSizeMm(), QSizeF(297 - 18, 210 - 18));

    // A page painted to the edges of the printable area: it is the printer's page rectangle,
    // inside the landscape sheet, and the file holds the page.
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const QRectF printable = printer.pageRect(QPrinter::DevicePixel);
    EXPECT_GT(paper.width(), paper.height());
    EXPECT_TRUE(paper.contains(printable));
    EXPECT_NEAR(printable.left() / printer.resolution() * 25.4, 12, 0.1);
    EXPECT_NEAR(printable.top() / printer.resolution() * 25.4, 6, 0.1);
    {
        QPainter painter;
        ASSERT_TRUE(painter.begin(&port.device()));
        EXPECT_EQ(&port.device(), static_cast<QPagedPaintDevice *>(&printer));
        const QRect area = painter.viewport();
        EXPECT_NEAR(area.width(), printable.width(), 1);
        EXPECT_NEAR(area.height(), printable.height(), 1);
        painter.drawRect(area.adjusted(0, 0, -1, -1));
        ASSERT_TRUE(painter.end());
    }
    port.documentEnded();
    EXPECT_EQ(fakes::PdfPrinter::pagesOf(file), 1);
}

} // namespace
} // namespace vantrel::print
