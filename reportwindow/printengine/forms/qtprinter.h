#pragma once

#include "reportwindow/printengine/printjob.h"

#include <QtPrintSupport/QPrinter>
#include <memory>

class QPagedPaintDevice;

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
};

// The program's current printer, by its device name: the print dialogs choose it for the rest
// of the run, and every printer port starts on it. Empty until chosen: the system's default.
QString currentPrinterName();
void setCurrentPrinterName(const QString &deviceName);

// The program's current printer on Qt's print support. Paper sizes are the printer's numbers
// (9 A4, 256 a size of its own); positions start at the corner of the printable area.
class QtPrinterPort final : public PrinterPort, public PrintOutput
{
public:
    QtPrinterPort();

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

    QString outputName() const override { return deviceName(); }
    void setCopyCount(int copies) override;
    QPagedPaintDevice &device() override;
    void discardDocument() override;

    QPrinter &printer() { return *m_printer; }

private:
    void useMinimumMargins();

    std::unique_ptr<QPrinter> m_printer;
};

} // namespace vantrel::print
