#pragma once

#include "reportwindow/docprint/forms/printdevices.h"
#include "tests/reportwindow/printengine/pdfprinter.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFileInfo>

namespace vantrel::test {

// The printing devices of a desk without a print system: two printers that write each
// document they are handed as a PDF file, raw jobs kept in memory, and a file chosen in
// advance. Installed for the lifetime of the object.
class TestDevices final : public docprint::PrintDevices
{
public:
    explicit TestDevices(QString folder)
        : m_folder(std::move(folder))
        , m_previous(docprint::setPrintDevices(this))
    { }
    ~TestDevices() override { docprint::setPrintDevices(m_previous); }
    TestDevices(const TestDevices &) = delete;
    TestDevices &operator=(const TestDevices &) = delete;

    QStringList printers { QStringLiteral("Office Laser"), QStringLiteral("Counter Dot") };
    QString defaultName = QStringLiteral("Office Laser");
    // The printers' documents cannot be written: every print fails.
    bool failing = false;
    // What the raw jobs' printer answers (empty: taken).
    QString rawFailure;
    // What the print system answers the printers' documents (empty: taken).
    QString pageRefusal;
    // The file the user picks; empty cancels.
    QString file;
    // The margins (mm) of the printers named here; the others print 5 mm from each edge.
    QHash<QString, QMarginsF> margins;

    // The printer each printer port was made for, in order.
    mutable QStringList portsMadeFor;
    struct RawJob
    {
        QString printer;
        QByteArray bytes;
    };
    QList<RawJob> rawJobs;

    // The documents the printers took: "<printer>-<port's turn>: <pages>".
    QStringList printed() const
    {
        QStringList result;
        QDirIterator it(m_folder, { QStringLiteral("*.pdf") }, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            result << QFileInfo(path).dir().dirName() + QStringLiteral(": ")
                    + QString::number(print::fakes::PdfPrinter::pagesOf(path));
        }
        result.sort();
        return result;
    }

    QStringList installedPrinters() const override { return printers; }
    QString defaultPrinter() const override { return defaultName; }
    std::unique_ptr<print::PrinterPort> printerPort(const QString &printer) const override
    {
        portsMadeFor << printer;
        // Each port writes into a folder named after its printer and its turn.
        const QString folder = QStringLiteral("%1/%2-%3").arg(m_folder, printer).arg(portsMadeFor.size());
        if (!failing)
            QDir().mkpath(folder);
        auto port = std::make_unique<print::fakes::PdfPrinter>(folder);
        port->printers.clear();
        for (const QString &name : printers)
            port->printers.append({ name, false });
        port->current = printer;
        port->refusal = pageRefusal;
        port->marginsOf = margins;
        return port;
    }
    std::unique_ptr<docprint::RawSink> rawPrinter(const QString &printer) const override
    {
        return std::make_unique<Sink>(const_cast<TestDevices &>(*this), printer);
    }
    QString chooseFile(QWidget *, const QString &, const QString &, const QString &) const override { return file; }

private:
    class Sink final : public docprint::RawSink
    {
    public:
        Sink(TestDevices &devices, QString printer)
            : m_devices(devices)
            , m_printer(std::move(printer))
        { }
        QString send(const QByteArray &bytes) override
        {
            if (!m_devices.rawFailure.isEmpty())
                return m_devices.rawFailure;
            m_devices.rawJobs.append({ m_printer, bytes });
            return {};
        }

    private:
        TestDevices &m_devices;
        QString m_printer;
    };

    QString m_folder;
    docprint::PrintDevices *m_previous;
};

} // namespace vantrel::test
