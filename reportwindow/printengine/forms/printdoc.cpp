// Previewing and printing a job: the engine's operations that put a built job on a surface.
#include "reportwindow/printengine/forms/printdoc.h"

#include "core/company/outputwriter.h"
#include "core/kit/modal.h"
#include "core/entry/messages.h"
#include "reportwindow/printengine/forms/frmpreview.h"
#include "reportwindow/printengine/forms/frmprint.h"
#include "reportwindow/printengine/forms/qtprinter.h"
#include "reportwindow/printengine/forms/renderer.h"
#include "reportwindow/printengine/forms/statuswindows.h"
#include "reportwindow/printengine/printerror.h"
#include "reportwindow/printengine/printplan.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtCore/QScopeGuard>
#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <QtGui/QPagedPaintDevice>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>
#include <QtWidgets/QWidget>
#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;

namespace vantrel::print {

namespace {

// The printer's own failures, when a document cannot be started on it.
[[noreturn]] void printerFault()
{
    throw PrintError(PrinterFault, u"Printer error"_s);
}

// Paginates the bound job, with the status window while it counts pages when asked.
void paginateBound(PrintEngine &engine)
{
    PaginateStatusDisplay display;
    engine.paginationStatus = &display;
    const auto detach = qScopeGuard([&engine] { engine.paginationStatus = nullptr; });
    engine.SharedPrintJob->Paginate();
}

// Disables the owner while the pages go out (the status window lets events through meanwhile)
// and gives it back its keys afterwards, on the control that had them, the way every window of
// the program that is not a child window gives them back: disabled, the owner lost the focus,
// and the main window would have given it to the first form that takes it, which may be another
// form's, hidden behind the owner.
class OwnerWhilePrinting
{
public:
    explicit OwnerWhilePrinting(QWidget *owner)
        : m_owner(owner)
    {
        if (!m_owner)
            return;
        m_place = KeysComeBack::in(*m_owner);
        m_owner->setEnabled(false);
    }
    ~OwnerWhilePrinting()
    {
        if (!m_owner)
            return;
        m_owner->setEnabled(true);
        m_owner->window()->raise();
        m_place->giveBack(KeysComeBack::Awaiting::PostedEvents);
    }
    OwnerWhilePrinting(const OwnerWhilePrinting &) = delete;
    OwnerWhilePrinting &operator=(const OwnerWhilePrinting &) = delete;

private:
    QPointer<QWidget> m_owner;
    std::optional<KeysComeBack> m_place;
};

} // namespace

int sheetOffsetX(const clsPrint &job)
{
    return int(std::lround((job.Width() - job.PrintableWidth()) / 2));
}

int sheetOffsetY(const clsPrint &job)
{
    return int(std::lround((job.Height() - job.PrintableHeight()) / 2));
}

frmPreview *PreviewDoc(QWidget *Owner_hWnd, bool ViewPaginateStatus, std::shared_ptr<clsPrint> PrinterEx1,
                       std::shared_ptr<const clsTableAttributes> ta)
{
    PrintEngine &engine = PrinterEx1->engine();
    engine.bind(PrinterEx1, std::move(ta));
    PrinterEx1->setOwner(Owner_hWnd);
    PrinterEx1->setViewPaginateStatus(ViewPaginateStatus);

    auto preview = std::make_unique<frmPreview>(engine, Owner_hWnd);
    engine.ReadDeviceScale(preview->pageDpiX(), preview->pageDpiY());
    paginateBound(engine);
    frmPreview *shown = preview.release();
    shown->show();
    // The owner comes to the front with the preview above it; the preview takes the keys.
    if (Owner_hWnd)
        Owner_hWnd->window()->raise();
    shown->raise();
    shown->activateWindow();
    return shown;
}

bool PrintDoc(QWidget *Owner_hWnd, bool ShowPrinterWindow, int PrintOriention, std::shared_ptr<clsPrint> PrinterEx1,
              std::shared_ptr<const clsTableAttributes> ta, const JobLayout &layOut)
{
    PrintEngine &engine = PrinterEx1->engine();
    engine.bind(PrinterEx1, std::move(ta));
    clsPrint &job = *PrinterEx1;
    job.setOwner(Owner_hWnd);
    job.setViewPaginateStatus(false);
    // The dialogs below belong to the owner, and are modal: it takes no input while they are
    // up, and has the keys again when they close. It is disabled only once the pages go out.
    std::optional<OwnerWhilePrinting> ownerDisabled;

    std::unique_ptr<frmPrinterStatus> status;
    std::unique_ptr<QPainter> painter;
    PrintOutput *output = nullptr;
    try {
        bool goOn = true;
        bool orientationChosen = false;
        if (ShowPrinterWindow) {
            frmPrint dialog(engine, Owner_hWnd);
            if (Owner_hWnd)
                dialog.move(Owner_hWnd->window()->geometry().center() - dialog.rect().center());
            dialog.presetFrom(job);
            runModal(dialog);
            goOn = dialog.isPrint();
            orientationChosen = goOn;
        }
        // A job whose items are placed already (a document's design, a previewed job) was laid
        // out for the caller's orientation, which replaces the dialog's: its pages planned for
        // one sheet would lose lines and footers on the other. A caller that lays its items out
        // once the sheet is settled (`layOut`) follows the dialog's choice.
        if (!orientationChosen || !layOut)
            job.setOrientation(PrintOriention);
        if (!goOn)
            return false;
        if (!layOut && job.Orientation() != PrintOriention) {
            showInformation(u"The printer "_s + engine.printer().deviceName() + u" cannot print "_s
                            + (PrintOriention == Landscape ? u"landscape"_s : u"portrait"_s)
                            + u" pages. Nothing was printed."_s);
            return false;
        }

        output = dynamic_cast<PrintOutput *>(&engine.printer());
        if (!output)
            printerFault();
        job.SetupPrinterPage(job.PageSize(), job.Orientation());
        if (layOut)
            layOut(job);
        // Where the document goes (a file's name) is settled before its device is made.
        if (!output->chooseDestination(Owner_hWnd))
            return false;
        output->setCopyCount(job.Collate ? 1 : job.Copies());
        engine.ReadDeviceScale(output->device().logicalDpiX(), output->device().logicalDpiY());
        job.Paginate();

        const PrintPlan plan = planPrint(job, job.PageCount());
        if (plan.invalidRange) {
            output->discardDocument();
            output->documentEnded();
            showInformation(u"Invalid print range."_s);
            return false;
        }
        ownerDisabled.emplace(Owner_hWnd);
        status = std::make_unique<frmPrinterStatus>(job);
        status->show();
        for (const QList<int> &pass : plan.passes) {
            job.clearCancel();
            status->setPrinter(output->outputName());
            if (pass.isEmpty())
                continue;
            QPagedPaintDevice &sheet = output->device();
            painter = std::make_unique<QPainter>();
            if (!painter->begin(&sheet))
                printerFault();
            for (qsizetype i = 0; i < pass.size() && !job.CancelRequested(); ++i) {
                status->setStatus(QString::number(pass.at(i)) + u" / "_s + QString::number(job.PageCount()));
                QCoreApplication::processEvents();
                RenderPage(*painter, engine, pass.at(i), 1, 0, 0, true);
                if (i + 1 < pass.size())
                    sheet.newPage();
            }
            const bool stopped = job.CancelRequested();
            if (stopped)
                output->discardDocument();
            const bool ended = painter->end();
            painter.reset();
            output->documentEnded();
            if (stopped)
                return false;
            // The printer refused the finished document.
            if (!ended)
                printerFault();
        }
        return true;
    } catch (const PrintError &error) {
        if (painter && painter->isActive()) {
            output->discardDocument();
            painter->end();
            output->documentEnded();
        }
        // The message is not left under a printing window that says it is still printing, and
        // comes over the owner with its keys given back.
        status.reset();
        ownerDisabled.reset();
        if (error.number() == 482 || error.number() == 484)
            showInformation(printFailureText(error));
        else
            showError(printFailureText(error));
    } catch (const std::exception &error) {
        if (painter && painter->isActive()) {
            output->discardDocument();
            painter->end();
            output->documentEnded();
        }
        status.reset();
        ownerDisabled.reset();
        showError(u"0  "_s + QString::fromLocal8Bit(error.what()));
    }
    return false;
}

void paginateFor(std::shared_ptr<clsPrint> job, std::shared_ptr<const clsTableAttributes> ta, double dotsPerInchX,
                 double dotsPerInchY)
{
    PrintEngine &engine = job->engine();
    engine.bind(job, std::move(ta));
    engine.ReadDeviceScale(dotsPerInchX, dotsPerInchY);
    job->Paginate();
}

QImage renderSheet(const PrintEngine &engine, int page, double dotsPerInch)
{
    const clsPrint &job = *engine.SharedPrintJob;
    const double perMm = dotsPerInch / 25.4;
    QImage sheet(int(std::lround(job.Width() * perMm)), int(std::lround(job.Height() * perMm)), QImage::Format_RGB32);
    sheet.setDotsPerMeterX(int(std::lround(dotsPerInch / 0.0254)));
    sheet.setDotsPerMeterY(int(std::lround(dotsPerInch / 0.0254)));
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    RenderPage(painter, engine, page, 1, sheetOffsetX(job), sheetOffsetY(job));
    return sheet;
}

void saveJobAsPdf(std::shared_ptr<clsPrint> job, std::shared_ptr<const clsTableAttributes> ta, const QString &path)
{
    OutputWriter file(path, u"the PDF"_s);
    if (!file.refusal().isEmpty())
        throw PrintError(FileRefused, file.refusal());
    {
        QPdfWriter writer(&file.device());
        writer.setCreator(u"Vantrel"_s);
        writer.setPageLayout(QPageLayout(QPageSize(QSizeF(job->Width(), job->Height()), QPageSize::Millimeter),
                                         QPageLayout::Portrait, QMarginsF()));
        paginateFor(job, std::move(ta), writer.logicalDpiX(), writer.logicalDpiY());
        const PrintEngine &engine = job->engine();
        QPainter painter(&writer);
        for (int page = 1; page <= job->PageCount(); ++page) {
            if (page > 1)
                writer.newPage();
            RenderPage(painter, engine, page, 1, sheetOffsetX(*job), sheetOffsetY(*job));
        }
    }
    if (const QString failed = file.commit(); !failed.isEmpty())
        throw PrintError(FileNotWritten, failed);
}

frmPreview *ShowPreviewMaximised(QWidget *owner, const std::function<GridJob()> &make)
{
    try {
        const GridJob made = make();
        frmPreview *preview = PreviewDoc(owner, true, made.job, made.table);
        preview->setWindowState(Qt::WindowNoState);
        preview->showMaximized();
        preview->raise();
        preview->activateWindow();
        return preview;
    } catch (const PrintError &error) {
        showPlain(error.description());
        return nullptr;
    }
}

} // namespace vantrel::print
