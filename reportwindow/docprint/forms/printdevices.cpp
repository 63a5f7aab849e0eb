/*
 * Gives the program its printers, printer ports, raw jobs and save-file names through one
 * replaceable object. Callers reach it by printDevices(), which hands out the object last given to
 * setPrintDevices(), or a built-in one while that pointer is null. PaperPort holds an orientation
 * and a paper number, checks both when they are set, and works out the sheet's size from them on
 * request. Two free functions decode picture bytes and measure text in millimetres.
 */
#include "reportwindow/docprint/forms/printdevices.h"

#include "core/kit/filedialog.h"
#include "reportwindow/printengine/forms/qtprinter.h"
#include "reportwindow/printengine/forms/renderer.h"

#include <QtCore/QDir>
#include <QtGui/QFont>
#include <QtGui/QFontMetricsF>
#include <QtGui/QImage>
#include <QtGui/QPageSize>
#include <QtPrintSupport/QPrinterInfo>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vantrel::docprint {

bool PaperPort::setOrientation(int orientation)
{
    // A refused value leaves the earlier orientation in force.
    if (orientation != print::Portrait && orientation != print::Landscape)
        return false;
    m_orientation = orientation;
    return true;
}

bool PaperPort::setPaperSize(int paperSize)
{
    // QPageSize::id gives Custom for a number it does not know. Refusing it here keeps m_paper a
    // paper with a known size, which paperSizeMm() relies on.
    if (paperSize == print::PaperCustom || QPageSize::id(paperSize) == QPageSize::Custom)
        return false;
    m_paper = paperSize;
    return true;
}

QSizeF PaperPort::paperSizeMm() const
{
    // A4 is 210 by 297 mm; landscape swaps the sides to 297 by 210.
    const QSizeF portrait = QPageSize(QPageSize::id(m_paper)).size(QPageSize::Millimeter);
    return m_orientation == print::Landscape ? portrait.transposed() : portrait;
}

PrintDevices::~PrintDevices() = default;

QStringList PrintDevices::installedPrinters() const
{
    return QPrinterInfo::availablePrinterNames();
}

QString PrintDevices::defaultPrinter() const
{
    return QPrinterInfo::defaultPrinterName();
}

std::unique_ptr<print::PrinterPort> PrintDevices::printerPort(const QString &printer) const
{
    auto port = std::make_unique<print::QtPrinterPort>();
    // An empty name skips the selection and leaves the port as it was constructed.
    if (!printer.isEmpty())
        port->selectPrinter(printer);
    return port;
}

std::unique_ptr<print::PrinterPort> PrintDevices::paperPort() const
{
    return std::make_unique<PaperPort>();
}

std::unique_ptr<RawSink> PrintDevices::rawPrinter(const QString &printer) const
{
    return std::make_unique<CupsRawSink>(printer);
}

QString PrintDevices::chooseFile(QWidget *parent, const QString &caption, const QString &filter,
                                 const QString &purpose) const
{
    // A name typed without an extension takes the filter's ("PDF files (*.pdf)").
    const qsizetype star = filter.indexOf(u"*."_s);
    // For "PDF files (*.pdf)" this takes "pdf)", and the next line cuts it at the bracket to
    // "pdf". A filter without "*." gives an empty suffix.
    QString suffix = star < 0 ? QString() : filter.mid(star + 2);
    suffix.truncate(suffix.indexOf(u')') < 0 ? suffix.size() : suffix.indexOf(u')'));
    return vantrel::chooseFile(parent,
                               { u"SaveFileDialog"_s, caption, FileChoice::Kind::SaveFile, { filter }, QDir::homePath(),
                                 suffix, purpose })
        .value_or(QString());
}

namespace {

PrintDevices *installed = nullptr;

} // namespace

PrintDevices &printDevices()
{
    static PrintDevices system;
    return installed ? *installed : system;
}

PrintDevices *setPrintDevices(PrintDevices *devices)
{
    // The caller can hand the returned pointer back later to undo the change; nullptr means the
    // built-in devices were in use.
    PrintDevices *previous = installed;
    installed = devices;
    return previous;
}

print::Picture readPicture(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return nullptr;
    // Bytes that Qt cannot decode give a null image, answered like empty input.
    QImage image = QImage::fromData(bytes);
    if (image.isNull())
        return nullptr;
    return std::make_shared<print::ImagePicture>(std::move(image));
}

double printedTextWidth(const QString &text, const FontSpec &font)
{
    // Measured at the resolution of a PDF page, where glyph widths are all but unrounded.
    constexpr double Dpi = 1200;
    // The one-pixel image is there only to carry the resolution, and is made once, on the first
    // call. QImage keeps dots per metre, so 1200 dpi becomes 1200 / 0.0254, rounded to 47244.
    static const QImage surface = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(int(std::lround(Dpi / 0.0254)));
        image.setDotsPerMeterY(int(std::lround(Dpi / 0.0254)));
        return image;
    }();
    QFont face(font.family);
    face.setPointSizeF(font.size);
    face.setBold(font.bold);
    face.setItalic(font.italic);
    face.setUnderline(font.underline);
    // The advance comes in dots of that surface: 600 dots are half an inch, or 12.7 mm.
    return QFontMetricsF(face, &surface).horizontalAdvance(text) / Dpi * 25.4;
}

} // namespace vantrel::docprint
