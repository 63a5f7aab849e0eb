#pragma once

#include "reportwindow/gridpages.h"
#include "reportwindow/printengine/printjob.h"

#include <memory>

// The printout of a report grid as a job of the print engine: the planned pages become the
// engine's text boxes and boxes, placed where the plan put them on the printable area, one
// page of the plan to a page of the job. The engine's renderer draws them on the printer, a
// PDF file or an image.
namespace vantrel::report {

// A job for the printout: A4 portrait without margins. Its pages are added once the printer
// and the orientation are chosen (`layOutGridPrintout`).
std::shared_ptr<print::clsPrint> newGridPrintJob(print::PrintEngine &engine);

// The plan's measures on the job's printable area.
GridPageMetrics gridPageMetrics(const print::clsPrint &job);

// Adds the planned pages to the job: each text as a label (its ampersands doubled, so that
// they print as themselves), each box as a rectangle, and a page break between pages.
void addGridPages(print::clsPrint &job, const QList<GridPage> &pages);

// Plans the grid's printout on the job's printable area, its texts measured with
// `textWidth`, and adds its pages.
void layOutGridPrintout(print::clsPrint &job, const ReportTable &table, const print::GridTitles &titles,
                        const TextWidth &textWidth);

} // namespace vantrel::report
