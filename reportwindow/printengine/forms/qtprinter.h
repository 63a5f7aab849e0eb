#pragma once

#include "core/company/outputwriter.h"
#include "reportwindow/printengine/printjob.h"
#include "reportwindow/printengine/printserver.h"

#include <QtCore/QTemporaryFile>
#include <QtGui/QPageLayout>
#include <QtGui/QPdfWriter>
#include <QtPrintSupport/QPrinter>
#include <memory>

class QPagedPaintDevice;
class QWidget;

namespace vantrel::print {

// Where printed documents go: the device a document's pages are painted on (a painter begun
// on it starts a document; ending the painter hands it over), its copy count and the dropping
// of a document cut short.
class PrintOutput
{
public:
    virtual ~PrintOutput();
    virtual QString outputName() const = 0;
    virtual void setCopyCount(int copies) = 0;
    virtual QPagedPaintDevice &device() = 0;
    // Drops the document being painted; called while its painter is still active.
    virtual void discardDocument() = 0;
    // A document's painter has ended (handed over or dropped).
    virtual void documentEnded() { }
    // Settles where the documents of a print go before the first is started (the name of a
    // file, for instance); false when the user gives up, and nothing is printed. `near` is
    // the window the question is asked over.
    virtual bool chooseDestination(QWidget *near)
    {
        Q_UNUSED(near);
        return true;
    }
};

// The program's current printer, by its device name: the print dialogs choose it for the rest
// of the run, and every printer port starts on it. Empty until chosen: the system's default.
QString currentPrinterName();
void setCurrentPrinterName(const QString &deviceName);

// The program's current printer on Qt's print support. Paper sizes are the printer's numbers
// (9 A4, 256 a size of its own); positions start at the corner of the printable area.
// Besides the installed printers it offers a PDF file (`PdfFileEntry`), as the printer list of
// the desktop does: the whole sheet is printable, the file's name is asked before printing,
// and the file appears whole when the document ends, its owner's alone.
// A printer's document is drawn as a PDF on the printer's page and handed to the print system
// by its print command (`printCommand`), named after the program: the command's answer tells
// whether the queue took it, which Qt's own route to the print system does not. Where the
// command is missing, Qt's own route prints it.
class QtPrinterPort final : public PrinterPort, public PrintOutput
{
public:
    static const QString PdfFileEntry;

    // `command` is the print command's path; by default the one on the search path.
    explicit QtPrinterPort(QString command = printCommand());
    ~QtPrinterPort() override;

    QList<Entry> installedPrinters() const override;
    QString deviceName() const override;
    bool selectPrinter(const QString &deviceName) override;
    int orientation() const override;
    int paperSize() const override;
    int copies() const override;
    bool setOrientation(int orientation) override;
    bool setPaperSize(int paperSize) override;
    QSizeF paperSizeMm() const override;
    QSizeF printableSizeMm() const override;

    QString outputName() const override;
    void setCopyCount(int copies) override;
    QPagedPaintDevice &device() override;
    void discardDocument() override;
    void documentEnded() override;
    bool chooseDestination(QWidget *near) override;

    QPrinter &printer() { return *m_printer; }

private:
    void useMinimumMargins();
    QPageLayout pageLayout() const;

    std::unique_ptr<QPrinter> m_printer;
    // The PDF file: its page, its name, and the document being written.
    bool m_toFile = false;
    QPageLayout m_fileLayout;
    QString m_fileName;
    std::unique_ptr<OutputWriter> m_file;
    std::unique_ptr<QPdfWriter> m_writer;
    bool m_fileDropped = false;
    // A printer's document on its way to the print system.
    QString m_command;
    int m_copies = 1;
    std::unique_ptr<QTemporaryFile> m_spool;
};

} // namespace vantrel::print
