/*
 * Turns a job's page range, odd or even choice and copy settings into the lists of pages to print.
 * The range is cut to the pages that exist before the odd or even step is applied.
 */
#include "reportwindow/printengine/printplan.h"

#include "reportwindow/printengine/printjob.h"

#include <algorithm>

namespace vantrel::print {

PrintPlan planPrint(const clsPrint &job, int pageCount)
{
    PrintPlan plan;
    plan.printerCopies = job.Collate ? 1 : job.Copies();

    int start = 1;
    int last = pageCount;
    if (job.FromPage() != 0 || job.ToPage() != 0) {
        // There is no page 0: a range that names it starts at the first page.
        start = std::max(1, job.FromPage());
        last = std::min(job.ToPage(), pageCount);
        // A to-page of 0 beside a from-page of 5 ends here too.
        if (last < start) {
            plan.invalidRange = true;
            return plan;
        }
    }

    int first = start;
    int step = 1;
    if (job.Range() == 1) {
        // Odd pages of 2 to 7 start at 3 and give 3, 5, 7.
        first = start % 2 == 1 ? start : start + 1;
        step = 2;
    } else if (job.Range() == 2) {
        first = start % 2 == 0 ? start : start + 1;
        step = 2;
    }
    QList<int> pages;
    for (int page = first; page <= last; page += step)
        pages.append(page);

    const int passes = job.Collate ? job.Copies() : 1;
    for (int pass = 0; pass < passes; ++pass)
        plan.passes.append(pages);
    return plan;
}

} // namespace vantrel::print
