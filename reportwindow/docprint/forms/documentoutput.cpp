#include "reportwindow/docprint/forms/documentoutput.h"

#include "core/kit/placement.h"
#include "core/entry/messages.h"
#include "platform/db/error.h"
#include "reportwindow/docprint/designjob.h"
#include "reportwindow/docprint/forms/printdevices.h"
#include "reportwindow/printengine/forms/frmpreview.h"
#include "reportwindow/printengine/forms/printdoc.h"
#include "reportwindow/printengine/forms/qtprinter.h"
#include "reportwindow/printengine/printerror.h"

#include <QtCore/QPointer>

using namespace Qt::StringLiterals;

namespace vantrel::docprint {

namespace {

QPointer<print::frmPreview> lastPreview;

// A preview shows its job as long as it is open: the engine the job was laid out on lives
// with the window, so that every preview has its own and several can be open at once.
class EngineKeeper final : public QObject
{
public:
    EngineKeeper(std::unique_ptr<print::PrintEngine> engine, QObject *window)
        : QObject(window)
        , m_engine(std::move(engine))
    { }

private:
    std::unique_ptr<print::PrintEngine> m_engine;
};

// The preview's Print: the engine's print dialog, then the design laid out again on the sheet
// of the printer chosen there, whose printable area may differ from the one previewed.
void printPreviewed(QWidget *owner, const BoundDesign &bound)
{
    print::PrintEngine engine(printDevices().printerPort(print::currentPrinterName()));
    const auto job = std::make_shared<print::clsPrint>(engine);
    job->setPageSize(bound.design.paper);
    job->setOrientation(bound.design.orientation);
    // Its faults are told by the print itself.
    print::PrintDoc(owner, true, bound.design.orientation, job, nullptr, [&engine, &bound](print::clsPrint &chosen) {
        // The lines' table drives the job's tables, as in every print of a design.
        engine.bind(engine.SharedPrintJob, layOutDesign(chosen, bound, readPicture, printedTextWidth));
    });
}

bool previewPage(const PreparedPrint &prepared)
{
    auto engine = std::make_unique<print::PrintEngine>(printDevices().printerPort(print::currentPrinterName()));
    const DesignJob made = buildDesignJob(*engine, *prepared.bound, readPicture, printedTextWidth);
    // The preview stays open when the dialog and the entry form close: it belongs to the
    // main window.
    print::frmPreview *preview = print::PreviewDoc(programMainWindow(), true, made.job, made.table);
    new EngineKeeper(std::move(engine), preview);
    preview->setWindowTitle(u"Print Preview - "_s + prepared.bound->design.name);
    const auto bound = std::make_shared<const BoundDesign>(*prepared.bound);
    preview->setPrintCommand([bound] { printPreviewed(programMainWindow(), *bound); });
    lastPreview = preview;
    return true;
}

bool printPage(QWidget *owner, const PreparedPrint &prepared, const Destination &destination)
{
    print::PrintEngine engine(printDevices().printerPort(destination.printer));
    const DesignJob made = buildDesignJob(engine, *prepared.bound, readPicture, printedTextWidth);
    return print::PrintDoc(owner, false, made.job->Orientation(), made.job, made.table);
}

bool writePdf(QWidget *owner, const PreparedPrint &prepared)
{
    const QString path = printDevices().chooseFile(owner, u"Save As PDF"_s, u"PDF files (*.pdf)"_s, u"the PDF"_s);
    if (path.isEmpty())
        return false;
    print::PrintEngine engine(printDevices().paperPort());
    const DesignJob made = buildDesignJob(engine, *prepared.bound, readPicture, printedTextWidth);
    print::saveJobAsPdf(made.job, made.table, path);
    return true;
}

bool printRaw(QWidget *owner, const PreparedPrint &prepared, const Destination &destination)
{
    std::unique_ptr<RawSink> sink;
    if (destination.toFile) {
        const QString path = printDevices().chooseFile(owner, u"Print to File"_s, u"Printer files (*.prn)"_s,
                                                             u"the print"_s);
        if (path.isEmpty())
            return false;
        sink = std::make_unique<FileRawSink>(path);
    } else {
        sink = printDevices().rawPrinter(destination.printer);
    }
    const QString failure = sink->send(prepared.raw);
    if (!failure.isEmpty()) {
        showError(failure);
        return false;
    }
    return true;
}

} // namespace

bool deliverPrint(QWidget *owner, db::Connection &company, const PreparedPrint &prepared,
                  const Destination &destination)
{
    bool delivered = false;
    try {
        switch (prepared.kind) {
        case PreparedPrint::Kind::Refused:
            if (prepared.messageKind == MessageKind::Error)
                showError(prepared.message);
            else
                showInformation(prepared.message);
            return false;
        case PreparedPrint::Kind::Raw:
            delivered = printRaw(owner, prepared, destination);
            break;
        case PreparedPrint::Kind::Page:
            if (destination.preview)
                delivered = previewPage(prepared);
            else if (destination.toFile)
                delivered = writePdf(owner, prepared);
            else
                delivered = printPage(owner, prepared, destination);
            break;
        }
    } catch (const print::PrintError &error) {
        showError(print::printFailureText(error));
        return false;
    } catch (const std::exception &error) {
        showError(QString::fromLocal8Bit(error.what()));
        return false;
    }
    if (!delivered)
        return false;
    try {
        raisePrintCount(company, prepared);
    } catch (const db::Error &error) {
        showError(error.serverText());
    }
    return true;
}

print::frmPreview *lastDocumentPreview()
{
    return lastPreview;
}

} // namespace vantrel::docprint
