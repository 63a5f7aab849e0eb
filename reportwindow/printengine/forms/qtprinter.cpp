#include "reportwindow/printengine/forms/qtprinter.h"

#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <QtPrintSupport/QPrinterInfo>

using namespace Qt::StringLiterals;

namespace vantrel::print {

PrintOutput::~PrintOutput() = default;

namespace {

QString &currentName()
{
    static QString name;
    return name;
}

} // namespace

QString currentPrinterName()
{
    return currentName();
}

void setCurrentPrinterName(const QString &deviceName)
{
    currentName() = deviceName;
}

QtPrinterPort::QtPrinterPort()
    : m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    QPrinterInfo current = QPrinterInfo::printerInfo(currentName());
    if (current.isNull())
        current = QPrinterInfo::defaultPrinter();
    if (!current.isNull())
        m_printer->setPrinterName(current.printerName());
    m_printer->setCollateCopies(false);
    useMinimumMargins();
}

QList<PrinterPort::Entry> QtPrinterPort::installedPrinters() const
{
    QList<Entry> entries;
    const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
    for (const QPrinterInfo &info : printers)
        entries.append({ info.printerName(), info.isRemote() });
    return entries;
}

QString QtPrinterPort::deviceName() const
{
    return m_printer->printerName();
}

bool QtPrinterPort::selectPrinter(const QString &deviceName)
{
    if (QPrinterInfo::printerInfo(deviceName).isNull())
        return false;
    const QPageLayout layout = m_printer->pageLayout();
    m_printer->setPrinterName(deviceName);
    // The page set up for the job stays as it was on the printer chosen before.
    m_printer->setPageLayout(layout);
    useMinimumMargins();
    return m_printer->printerName() == deviceName;
}

int QtPrinterPort::orientation() const
{
    return m_printer->pageLayout().orientation() == QPageLayout::Landscape ? Landscape : Portrait;
}

int QtPrinterPort::paperSize() const
{
    const int id = m_printer->pageLayout().pageSize().windowsId();
    return id > 0 ? id : PaperCustom;
}

int QtPrinterPort::copies() const
{
    return m_printer->copyCount();
}

bool QtPrinterPort::setOrientation(int orientation)
{
    if (orientation != Portrait && orientation != Landscape)
        return false;
    const bool ok = m_printer->setPageOrientation(orientation == Landscape ? QPageLayout::Landscape
                                                                          : QPageLayout::Portrait);
    useMinimumMargins();
    return ok;
}

bool QtPrinterPort::setPaperSize(int paperSize)
{
    // A size of the printer's own needs its measures, which a number does not give.
    if (paperSize == PaperCustom)
        return false;
    const QPageSize::PageSizeId id = QPageSize::id(paperSize);
    if (id == QPageSize::Custom)
        return false;
    const bool ok = m_printer->setPageSize(QPageSize(id));
    useMinimumMargins();
    return ok;
}

QSizeF QtPrinterPort::paperSizeMm() const
{
    return m_printer->pageLayout().fullRect(QPageLayout::Millimeter).size();
}

QSizeF QtPrinterPort::printableSizeMm() const
{
    return m_printer->pageLayout().paintRect(QPageLayout::Millimeter).size();
}

void QtPrinterPort::setCopyCount(int copies)
{
    m_printer->setCopyCount(copies);
}

QPagedPaintDevice &QtPrinterPort::device()
{
    return *m_printer;
}

void QtPrinterPort::discardDocument()
{
    m_printer->abort();
}

void QtPrinterPort::useMinimumMargins()
{
    // The printable area is all the printer can reach, as the printer reports it.
    QPageLayout layout = m_printer->pageLayout();
    layout.setMargins(layout.minimumMargins());
    m_printer->setPageLayout(layout);
}

} // namespace vantrel::print
