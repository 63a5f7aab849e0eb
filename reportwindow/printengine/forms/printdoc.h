#pragma once

#include "reportwindow/printengine/gridjob.h"
#include "reportwindow/printengine/printjob.h"

#include <QtGui/QImage>
#include <functional>
#include <memory>

class QWidget;

namespace vantrel::print {

class frmPreview;

// Paginates `PrinterEx1` for the screen and opens the preview window over `Owner_hWnd`, not
// modal; the owner comes to the front under it. `ta` (may be null: a job without a table) drives
// the job's tables. Errors of pagination (18 for an empty job) go to the caller, with no
// window left open.
frmPreview *PreviewDoc(QWidget *Owner_hWnd, bool ViewPaginateStatus, std::shared_ptr<clsPrint> PrinterEx1,
                       std::shared_ptr<const clsTableAttributes> ta);

// Adds a job's items once its printer, paper and orientation are settled: for a printout that
// is planned on the printable area the printer gives.
using JobLayout = std::function<void(clsPrint &)>;

// Prints `PrinterEx1` on the engine's printer, first asking for printer, range, copies,
// collation and orientation when `ShowPrinterWindow`. The job is printed in `PrintOriention`,
// the orientation its items were placed for, whatever the dialog chose; a printer that cannot
// take it is refused with a message. Only with `layOut`, which runs after the dialog and
// before pagination and places the items on the sheet chosen, does the dialog's orientation
// stand. The
// owner is disabled meanwhile. Every failure is shown here ("Printer error.", or the error's
// number and text) and the document dropped. True when every page was handed to the printer;
// false when the print was cancelled, stopped or failed.
bool PrintDoc(QWidget *Owner_hWnd, bool ShowPrinterWindow, int PrintOriention, std::shared_ptr<clsPrint> PrinterEx1,
              std::shared_ptr<const clsTableAttributes> ta, const JobLayout &layOut = {});

// Binds the job and paginates it for a surface of the given resolution.
void paginateFor(std::shared_ptr<clsPrint> job, std::shared_ptr<const clsTableAttributes> ta, double dotsPerInchX,
                 double dotsPerInchY);

// Page `page` of the engine's pages (paginated at `dotsPerInch`) as a whole white sheet with
// the printable area in its middle, as the preview shows it at 100 %.
QImage renderSheet(const PrintEngine &engine, int page, double dotsPerInch);

// Writes every page of the job into a PDF file, each page a sheet of the job's paper; the file
// is its owner's alone and appears only when complete (OutputWriter). Raises PrintError when it
// cannot be written (FileNotWritten), and before anything is written when `path` is refused
// (FileRefused): one of the program's own files, or a place that cannot take it.
void saveJobAsPdf(std::shared_ptr<clsPrint> job, std::shared_ptr<const clsTableAttributes> ta, const QString &path);

// Previews the job `make` builds (with its table attributes, which may be null) over `owner`
// and maximises the preview. A failure on the way shows its text in a plain message box;
// nothing is returned then.
frmPreview *ShowPreviewMaximised(QWidget *owner, const std::function<GridJob()> &make);

// Where the printable area sits on the drawn sheet: half the unprintable width and height,
// to the nearest whole millimetre.
int sheetOffsetX(const clsPrint &job);
int sheetOffsetY(const clsPrint &job);

} // namespace vantrel::print
