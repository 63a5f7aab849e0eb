#pragma once

#include "reportwindow/printengine/forms/qtprinter.h"
#include "reportwindow/printengine/printerror.h"
#include "tests/reportwindow/printengine/fakes.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <QtGui/QPdfWriter>
#include <functional>

namespace vantrel::print::fakes {

// A printer whose documents are PDF files in a folder, one file a document, with the margins of
// the fake printer's printable area (5 mm unless told otherwise). It remembers its copy count and the documents dropped.
class PdfPrinter final : public FakePrinter, public PrintOutput
{
public:
    explicit PdfPrinter(QString folder)
        : m_folder(std::move(folder))
    {
        printers = { { QStringLiteral("Office Laser"), false } };
    }

    int copyCount = 0;
    // What the print system answers a finished document (empty: it takes it).
    QString refusal;
    QStringList documents; // the files of the documents handed over
    int discarded = 0;
    // Runs before each new sheet is started (to press Stop, for instance).
    std::function<void()> beforeSheet;

    QString outputName() const override { return current; }
    void setCopyCount(int copies) override { copyCount = copies; }
    QPagedPaintDevice &device() override
    {
        if (!m_writer) {
            m_path = QDir(m_folder).filePath(QStringLiteral("document-%1.pdf").arg(m_made++));
            m_writer = std::make_unique<SheetCounter>(m_path, *this);
            m_writer->setResolution(300);
            const QPageSize paper(QSizeF(*paperPortrait(paperNow)), QPageSize::Millimeter);
            m_writer->setPageLayout(QPageLayout(paper,
                                                orientationNow == Landscape ? QPageLayout::Landscape
                                                                            : QPageLayout::Portrait,
                                                marginsNow(), QPageLayout::Millimeter));
        }
        return *m_writer;
    }
    void discardDocument() override
    {
        ++discarded;
        m_dropped = true;
    }
    void documentEnded() override
    {
        m_writer.reset();
        const bool taken = !m_dropped && refusal.isEmpty();
        if (taken)
            documents.append(m_path);
        else
            QFile::remove(m_path);
        m_dropped = false;
        if (!taken && !refusal.isEmpty())
            throw PrintError(JobNotTaken, refusal);
    }

    // The pages of a PDF file.
    static int pagesOf(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return -1;
        const QString text = QString::fromLatin1(file.readAll());
        return int(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
    }

private:
    class SheetCounter final : public QPdfWriter
    {
    public:
        SheetCounter(const QString &path, PdfPrinter &printer)
            : QPdfWriter(path)
            , m_printer(printer)
        { }
        bool newPage() override
        {
            if (m_printer.beforeSheet)
                m_printer.beforeSheet();
            return QPdfWriter::newPage();
        }

    private:
        PdfPrinter &m_printer;
    };

    QString m_folder;
    QString m_path;
    int m_made = 0;
    bool m_dropped = false;
    std::unique_ptr<QPdfWriter> m_writer;
};

} // namespace vantrel::print::fakes
