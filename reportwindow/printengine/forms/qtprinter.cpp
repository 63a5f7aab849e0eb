#include "reportwindow/printengine/forms/qtprinter.h"

#include "core/kit/filedialog.h"
#include "reportwindow/printengine/printerror.h"

#include <QtCore/QDir>
#include <QtGui/QPageSize>
#include <QtPrintSupport/QPrinterInfo>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace vantrel::print {

namespace {

// The document print dialog's name for a file in place of a printer, so both dialogs say it
// alike.
constexpr auto PdfEntryName = u"Print to File";

// A PDF page is as fine as the printer's finest resolution.
constexpr int PdfResolution = 1200;

[[noreturn]] void fileFault()
{
    throw PrintError(75, u"Path/File access error"_s);
}

} // namespace

PrintOutput::~PrintOutput() = default;

const QString QtPrinterPort::PdfFileEntry = QString::fromUtf16(PdfEntryName);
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

QtPrinterPort::QtPrinterPort(QString command)
    : m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
    , m_fileLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF())
    , m_command(std::move(command))
{
    // The name the print system shows for the job, on Qt's own route too.
    m_printer->setDocName(PrintJobName);
    QPrinterInfo current = QPrinterInfo::printerInfo(currentName());
    if (current.isNull())
        current = QPrinterInfo::defaultPrinter();
    if (!current.isNull())
        m_printer->setPrinterName(current.printerName());
    m_printer->setCollateCopies(false);
    useMinimumMargins();
}

QtPrinterPort::~QtPrinterPort() = default;

QList<PrinterPort::Entry> QtPrinterPort::installedPrinters() const
{
    QList<Entry> entries;
    const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
    for (const QPrinterInfo &info : printers)
        entries.append({ info.printerName(), info.isRemote() });
    entries.append({ PdfFileEntry, false });
    return entries;
}

QString QtPrinterPort::deviceName() const
{
    return m_toFile ? PdfFileEntry : m_printer->printerName();
}

bool QtPrinterPort::selectPrinter(const QString &deviceName)
{
    // The page set up for the job stays as it was on the printer chosen before.
    const QPageLayout layout = pageLayout();
    if (deviceName == PdfFileEntry) {
        m_fileLayout = QPageLayout(layout.pageSize(), layout.orientation(), QMarginsF());
        m_toFile = true;
        return true;
    }
    if (QPrinterInfo::printerInfo(deviceName).isNull())
        return false;
    m_printer->setPrinterName(deviceName);
    m_printer->setPageLayout(layout);
    m_toFile = false;
    useMinimumMargins();
    return m_printer->printerName() == deviceName;
}

QPageLayout QtPrinterPort::pageLayout() const
{
    return m_toFile ? m_fileLayout : m_printer->pageLayout();
}

int QtPrinterPort::orientation() const
{
    return pageLayout().orientation() == QPageLayout::Landscape ? Landscape : Portrait;
}

int QtPrinterPort::paperSize() const
{
    const int id = pageLayout().pageSize().windowsId();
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
    const auto wanted = orientation == Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    if (m_toFile) {
        m_fileLayout.setOrientation(wanted);
        return true;
    }
    const bool ok = m_printer->setPageOrientation(wanted);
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
    if (m_toFile) {
        m_fileLayout.setPageSize(QPageSize(id));
        return true;
    }
    const bool ok = m_printer->setPageSize(QPageSize(id));
    useMinimumMargins();
    return ok;
}

QSizeF QtPrinterPort::paperSizeMm() const
{
    return pageLayout().fullRect(QPageLayout::Millimeter).size();
}

QSizeF QtPrinterPort::printableSizeMm() const
{
    return pageLayout().paintRect(QPageLayout::Millimeter).size();
}

QString QtPrinterPort::outputName() const
{
    return m_toFile ? m_fileName : deviceName();
}

void QtPrinterPort::setCopyCount(int copies)
{
    m_copies = copies;
    m_printer->setCopyCount(copies);
}

bool QtPrinterPort::chooseDestination(QWidget *near)
{
    if (!m_toFile)
        return true;
    const std::optional<QString> chosen = chooseFile(
        near, { u"DlgPrintToFile"_s, u"Print to File"_s, FileChoice::Kind::SaveFile, { u"PDF (*.pdf)"_s },
                // The first file is offered in the user's own folder, not the program's.
                m_fileName.isEmpty() ? QDir::homePath() : m_fileName,
                u"pdf"_s,
                u"the PDF"_s });
    if (!chosen)
        return false;
    m_fileName = *chosen;
    return true;
}

QPagedPaintDevice &QtPrinterPort::device()
{
    if (!m_toFile && m_command.isEmpty())
        return *m_printer;
    if (!m_toFile) {
        if (!m_writer) {
            // The document waits in a file of the owner's alone until the print system has it.
            m_spool = std::make_unique<QTemporaryFile>();
            if (!m_spool->open()) {
                m_spool.reset();
                fileFault();
            }
            m_writer = std::make_unique<QPdfWriter>(m_spool.get());
            m_writer->setCreator(u"Vantrel"_s);
            m_writer->setTitle(PrintJobName);
            m_writer->setResolution(PdfResolution);
            m_writer->setPageLayout(m_printer->pageLayout());
            m_fileDropped = false;
        }
        return *m_writer;
    }
    if (!m_writer) {
        if (m_fileName.isEmpty())
            fileFault();
        auto file = std::make_unique<OutputWriter>(m_fileName, u"the PDF"_s);
        if (!file->refusal().isEmpty())
            throw PrintError(FileRefused, file->refusal());
        m_file = std::move(file);
        m_writer = std::make_unique<QPdfWriter>(&m_file->device());
        m_writer->setCreator(u"Vantrel"_s);
        m_writer->setResolution(PdfResolution);
        m_writer->setPageLayout(m_fileLayout);
        m_fileDropped = false;
    }
    return *m_writer;
}

void QtPrinterPort::discardDocument()
{
    if (m_toFile || m_spool)
        m_fileDropped = true;
    else
        m_printer->abort();
}

void QtPrinterPort::documentEnded()
{
    if (m_spool) {
        m_writer.reset();
        const std::unique_ptr<QTemporaryFile> spool = std::move(m_spool);
        if (m_fileDropped)
            return;
        spool->flush();
        const QString refused = submitPrintJob(m_command, m_printer->printerName(),
                                               { u"-n"_s, QString::number(m_copies) }, { {}, spool->fileName() });
        if (!refused.isEmpty())
            throw PrintError(JobNotTaken, refused);
        return;
    }
    if (!m_file)
        return;
    m_writer.reset();
    // A document dropped leaves the file of the name as it was: its work file goes with it.
    const std::unique_ptr<OutputWriter> file = std::move(m_file);
    if (m_fileDropped)
        return;
    if (const QString failed = file->commit(); !failed.isEmpty())
        throw PrintError(FileNotWritten, failed);
}

void QtPrinterPort::useMinimumMargins()
{
    // The printable area is all the printer can reach. The driver reports its margins for the
    // upright sheet, and Qt keeps them unturned on a landscape page; turned with the page,
    // each side is kept no smaller than what Qt takes for the least (it refuses less).
    QPageLayout layout = m_printer->pageLayout();
    const QMarginsF least = layout.minimumMargins();
    const int orientation = layout.orientation() == QPageLayout::Landscape ? Landscape : Portrait;
    const QMarginsF turned = pageMargins(least, orientation);
    layout.setMargins(QMarginsF(std::max(turned.left(), least.left()), std::max(turned.top(), least.top()),
                                std::max(turned.right(), least.right()),
                                std::max(turned.bottom(), least.bottom())));
    m_printer->setPageLayout(layout);
}

} // namespace vantrel::print
