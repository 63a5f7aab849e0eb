/*
 * Turns a grid, read through GridSource, into one table of a print job. addGridTable first passes
 * the merge flags to the row formats and hands these to the job, then adds the texts from
 * gridTextArray and sets the table's looks, columns and title row heights. The grid is read only
 * during the call, so later changes to it do not reach the table.
 */
#include "reportwindow/printengine/gridjob.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vantrel::print {

namespace {

// Extra empty columns after the cells: the fill description, the spare text and one more.
constexpr int ColumnsAfterCells = 3;

constexpr int GridLeft = 1;
constexpr int GridRight = 7;
constexpr int GridCentre = 4;

// Heights of the fixed rows: twips / 48 to the nearest whole millimetre.
int titleRowHeight(int twips)
{
    // A millimetre is about 56.7 twips, so dividing by 48 gives a row some extra height: 240 twips
    // become 5 mm instead of 4.2.
    return int(std::lround(twips / 48.0));
}

} // namespace

GridSource::~GridSource() = default;

int gridPrintAlignment(int gridCode, int previous)
{
    switch (gridCode) {
    case GridLeft:
        return AlignLeft;
    case GridRight:
        return AlignRight;
    case GridCentre:
        return AlignCentre;
    default:
        return previous;
    }
}

QList<QStringList> gridTextArray(const GridSource &grid)
{
    QList<QStringList> lines;
    lines.reserve(grid.rows());
    for (int r = 0; r < grid.rows(); ++r) {
        QStringList line;
        line.reserve(grid.cols() + ColumnsAfterCells);
        for (int c = 0; c < grid.cols(); ++c) {
            QString text = grid.text(r, c);
            // A single ampersand would be taken as an underline mark, so "R&D" is stored as
            // "R&&D".
            line.append(text.replace(u"&"_s, u"&&"_s));
        }
        for (int k = 0; k < ColumnsAfterCells; ++k)
            line.append(QString());
        lines.append(line);
    }
    return lines;
}

std::shared_ptr<clsTableAttributes> addGridTable(clsPrint &job, const GridSource &grid, const GridTableRule &rule,
                                                 std::shared_ptr<ClsRowFormat> rf)
{
    // Row numbers count the fixed rows too, matching the lines of gridTextArray. `rf` must not be
    // null if the grid has rows.
    for (int r = 0; r < grid.rows(); ++r)
        rf->AddMergeRow(grid.mergeRow(r), r, rule.rowsPerPage);
    job.RF = std::move(rf);

    auto table = job.Tables.Add(gridTextArray(grid), 1, 10, 2, 1, true);
    table->TitleFontBold = true;
    table->BodyForeColor = 0;
    table->TitleHeight = 2;
    table->TitleWordWrap = true;
    table->FirstRowIsTitle = true;
    table->BodyWordWrap = true;
    table->ColumnSpacing = 2;
    table->TotalColumns = 1;
    table->BorderColor = 0;
    table->VerticalLine = false;
    table->TitleRows = grid.fixedRows();
    table->RowsPerPage = rule.rowsPerPage;

    int bodyAlign = AlignLeft;
    int titleAlign = AlignLeft;
    for (int c = 0; c < grid.cols(); ++c) {
        // Body and title alignments are carried along separately: body codes 7, 0, 1 give right,
        // right, left.
        bodyAlign = gridPrintAlignment(grid.colAlignment(c), bodyAlign);
        titleAlign = gridPrintAlignment(grid.fixedAlignment(c), titleAlign);
        // A hidden column stays hidden: it takes no room rather than a negative width.
        const double width = std::max(0.0, grid.colWidth(c) / rule.widthDivisor - rule.widthLess);
        // Under the default rule a column of 960 twips gets 960 / 59 - 1, about 15.3 mm.
        table->Columns.Add(width, titleAlign, bodyAlign);
    }
    table->Columns.Add(0, AlignLeft, AlignLeft);

    for (int r = 0; r < grid.fixedRows(); ++r)
        table->TitleRowHeight.append(titleRowHeight(grid.rowHeight(r)));
    return table;
}

void CreateSharedPrintJob(PrintEngine &engine)
{
    // The engine lets go of the old job before the new one is built; anyone else holding it keeps
    // it alive.
    engine.SharedPrintJob.reset();
    engine.SharedPrintJob = std::make_shared<clsPrint>(engine);
}

} // namespace vantrel::print
