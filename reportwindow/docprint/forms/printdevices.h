#pragma once

#include "reportwindow/docprint/design.h"
#include "reportwindow/docprint/rawprint.h"
#include "reportwindow/printengine/printjob.h"

#include <QtCore/QByteArray>
#include <QtCore/QStringList>
#include <memory>

class QWidget;

namespace vantrel::docprint {

// A sheet of paper as a printer: the whole sheet is printable. PDF files are laid out on it,
// so a design's margins are the file's margins.
class PaperPort final : public print::PrinterPort
{
public:
    QList<Entry> installedPrinters() const override { return {}; }
    QString deviceName() const override { return {}; }
    bool selectPrinter(const QString &) override { return false; }
    int orientation() const override { return m_orientation; }
    int paperSize() const override { return m_paper; }
    int copies() const override { return 1; }
    bool setOrientation(int orientation) override;
    bool setPaperSize(int paperSize) override;
    QSizeF paperSizeMm() const override;
    QSizeF printableSizeMm() const override { return paperSizeMm(); }

private:
    int m_orientation = print::Portrait;
    int m_paper = print::PaperA4;
};

// The printing devices of the program: the printers the system has, printer ports for the
// engine's jobs, raw jobs, and the file a document is written to. Tests put their own in.
class PrintDevices
{
public:
    virtual ~PrintDevices();
    virtual QStringList installedPrinters() const;
    // The system's default printer; empty when it has none.
    virtual QString defaultPrinter() const;
    // A port on the printer `printer` for printing jobs.
    virtual std::unique_ptr<print::PrinterPort> printerPort(const QString &printer) const;
    // A port for PDF files.
    virtual std::unique_ptr<print::PrinterPort> paperPort() const;
    // A raw job on the printer `printer`.
    virtual std::unique_ptr<RawSink> rawPrinter(const QString &printer) const;
    // Asks where to write a file (`filter` "PDF files (*.pdf)": a name typed without its
    // extension gets it) for `purpose` ("the PDF", as a refusal of one of the program's own
    // files names it); empty when the user cancels.
    virtual QString chooseFile(QWidget *parent, const QString &caption, const QString &filter,
                               const QString &purpose) const;
};

// The devices in use: the system's unless a test installed others.
PrintDevices &printDevices();
// Installs `devices` (not owned; nullptr restores the system's) and gives back the previous.
PrintDevices *setPrintDevices(PrintDevices *devices);

// A picture of the bytes of an image column (a company's logo); nullptr when they are none.
print::Picture readPicture(const QByteArray &bytes);

// The width in millimetres a text takes in a design's font on the printed page.
double printedTextWidth(const QString &text, const FontSpec &font);

} // namespace vantrel::docprint
