// What a print sends: passes, pages and the printer's copy count.
#include "reportwindow/printengine/printplan.h"
#include "reportwindow/printengine/printjob.h"
#include "tests/reportwindow/printengine/fakes.h"

#include <gtest/gtest.h>

namespace vantrel::print {
namespace {

// Each row gets a fresh job, so no setting carries over from the row before; planPrint's passes
// are compared page by page and in order.
TEST(PrintPlan, CopiesRangesAndCollation)
{
    struct Case
    {
        const char *what;
        bool collate;
        int copies;
        // As the rows show, 0 takes the pages of either parity, 1 the odd and 2 the even ones: 1
        // from 2 to 5 gives 3 and 5.
        int range;
        int from;
        int to;
        int pageCount;
        // Passes times this make the copies asked for: 3 collated are 3 passes at 1, 3 uncollated
        // are 1 pass at 3.
        int printerCopies;
        QList<QList<int>> passes;
        bool invalid = false;
    };
    // No page matching is still a valid plan with one empty pass; a range starting past the last
    // page is invalid and has no pass.
    const QList<Case> cases = {
        { "collated copies are passes of their own", true, 3, 0, 0, 0, 2, 1, { { 1, 2 }, { 1, 2 }, { 1, 2 } } },
        { "the printer makes copies not collated", false, 3, 0, 0, 0, 2, 3, { { 1, 2 } } },
        { "even pages from 1 to 5", false, 1, 2, 1, 5, 5, 1, { { 2, 4 } } },
        { "odd pages from 2 to 5", false, 1, 1, 2, 5, 5, 1, { { 3, 5 } } },
        { "the last page is lowered to the count", false, 1, 0, 2, 9, 3, 1, { { 2, 3 } } },
        { "a range wholly beyond the job", false, 1, 0, 5, 9, 3, 1, {}, true },
        { "a from-page of 0 counts as 1", false, 1, 0, 0, 2, 3, 1, { { 1, 2 } } },
        { "three pages in one pass", false, 1, 0, 0, 0, 3, 1, { { 1, 2, 3 } } },
        { "even pages of a one-page job", false, 1, 2, 0, 0, 1, 1, { {} } },
    };
    fakes::FakeEngine fake;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        clsPrint job(fake.engine);
        job.Collate = c.collate;
        job.setCopies(c.copies);
        job.setRange(c.range);
        job.setFromPage(c.from);
        job.setToPage(c.to);
        const PrintPlan plan = planPrint(job, c.pageCount);
        EXPECT_EQ(plan.invalidRange, c.invalid);
        EXPECT_EQ(plan.passes, c.passes);
        // The count in an invalid row is a filler that is not compared.
        if (!c.invalid) {
            EXPECT_EQ(plan.printerCopies, c.printerCopies);
        }
    }
}

} // namespace
} // namespace vantrel::print
