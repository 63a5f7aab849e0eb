#pragma once

#include "reportwindow/printengine/printjob.h"

#include <QtCore/QString>
#include <memory>

namespace vantrel::print {

// A grid as the engine reads it, without any widget: rows and columns counted from 0 with the
// fixed (heading) rows at the top, widths and heights in twips (1/1440 inch; a width of 0 hides
// a column), alignments by the grid's codes (1 left, 4 centre, 7 right, each vertically
// centred; other codes are kept by the grid but not by a print), and the rows whose equal
// neighbouring texts join. The looks of single cells go to the job's row formats (`ClsRowFormat`)
// from whoever gave them.
class GridSource
{
public:
    virtual ~GridSource();
    virtual int rows() const = 0;
    virtual int cols() const = 0;
    virtual int fixedRows() const = 0;
    virtual QString text(int row, int col) const = 0;
    virtual int colWidth(int col) const = 0;
    virtual int rowHeight(int row) const = 0;
    // The alignment of a column's data cells and of its heading cells.
    virtual int colAlignment(int col) const = 0;
    virtual int fixedAlignment(int col) const = 0;
    virtual bool mergeRow(int row) const = 0;
};

// How a grid becomes a table: widths in millimetres are twips / divisor - less (never below 0),
// and the rows per page by which rows are paged and their flags kept. The developer form takes
// twips / 57 and nothing less, with its own rows per page.
struct GridTableRule
{
    double widthDivisor = 59;
    double widthLess = 1;
    int rowsPerPage = 31;
};

// A column's print alignment from the grid's code: 1 left, 4 centred, 7 right; any other
// code keeps the alignment of the column before, and a first column left.
int gridPrintAlignment(int gridCode, int previous);

// The text grid of a table: a line per grid row, fixed rows included, each with the cell texts
// (ampersands doubled, so that they print as themselves) and three empty columns after them.
QList<QStringList> gridTextArray(const GridSource &grid);

// Adds the grid as one table of `job` at 1, 10 mm, absolute, 0.2 mm borders, titles bold and
// wrapped: the columns and title row heights from the grid, its merge flags put into `rf`,
// which becomes the job's row format.
std::shared_ptr<clsTableAttributes> addGridTable(clsPrint &job, const GridSource &grid, const GridTableRule &rule,
                                                 std::shared_ptr<ClsRowFormat> rf);

// A job with what it previews with: the job and its table (none for a job without one).
struct GridJob
{
    std::shared_ptr<clsPrint> job;
    std::shared_ptr<clsTableAttributes> table;
};

// Releases the engine's shared job and makes a new one the shared job.
void CreateSharedPrintJob(PrintEngine &engine);

} // namespace vantrel::print
