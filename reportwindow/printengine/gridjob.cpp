#include "reportwindow/printengine/gridjob.h"

#include <algorithm>
#include <cmath>
#include <optional>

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
    return int(std::lround(twips / 48.0));
}

// The width in mm of a figure (digits with their point, commas, sign or brackets) in Arial
// of `points`, bold or not: a digit takes 0.556 of the font's size, a point or comma 0.278,
// a sign or bracket 0.333. Nothing for a text that is not a figure.
std::optional<double> figureWidth(const QString &text, double points)
{
    const QString figure = text.trimmed();
    if (figure.isEmpty())
        return std::nullopt;
    double ems = 0;
    for (const QChar c : figure) {
        if (c.isDigit())
            ems += 0.556;
        else if (c == u'.' || c == u',')
            ems += 0.278;
        else if (c == u'-' || c == u'(' || c == u')')
            ems += 0.333;
        else
            return std::nullopt;
    }
    return ems * points * 25.4 / 72;
}

// How much of its column the widest figure of the grid's body leaves: at least 1 when every
// figure shows whole at `points`, the share to shrink the print by otherwise. A fifth is kept
// spare: on a screen the glyphs are drawn whole pixels wide. Merged rows span their columns
// and are left out.
double figureRoom(const clsTableAttributes &table, const GridSource &grid, double points)
{
    constexpr double Room = 1.2;
    double room = 1;
    for (int r = grid.fixedRows(); r < grid.rows(); ++r) {
        if (grid.mergeRow(r))
            continue;
        for (int c = 0; c < grid.cols() && c < table.Columns.Count(); ++c) {
            const double width = table.Columns.Item(c + 1).ColumnWidth;
            if (width <= 0)
                continue;
            if (const std::optional<double> needed = figureWidth(grid.text(r, c), points))
                room = std::min(room, width / (*needed * Room));
        }
    }
    return room;
}

} // namespace

GridSource::~GridSource() = default;

GridTableRule reportGridRule()
{
    return GridTableRule { 59, 1, 31 };
}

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
        bodyAlign = gridPrintAlignment(grid.colAlignment(c), bodyAlign);
        titleAlign = gridPrintAlignment(grid.fixedAlignment(c), titleAlign);
        // A hidden column stays hidden: it takes no room rather than a negative width.
        const double width = std::max(0.0, grid.colWidth(c) / rule.widthDivisor - rule.widthLess);
        table->Columns.Add(width, titleAlign, bodyAlign);
    }
    table->Columns.Add(0, AlignLeft, AlignLeft);

    for (int r = 0; r < grid.fixedRows(); ++r)
        table->TitleRowHeight.append(titleRowHeight(grid.rowHeight(r)));
    return table;
}

void fitColumnsToPage(clsTableAttributes &table, double available)
{
    // Report columns are widened to the screen they are shown on; on paper they keep their
    // proportions and all of them stay on the sheet.
    double total = 0;
    for (int c = 1; c <= table.Columns.Count(); ++c)
        total += table.Columns.Item(c).ColumnWidth;
    if (available <= 0 || total <= available)
        return;
    const double scale = available / total;
    for (int c = 1; c <= table.Columns.Count(); ++c)
        table.Columns.Item(c).ColumnWidth *= scale;
}

void addGridMarks(ClsRowFormat &rf, const GridSource &grid, int rowsPerPage, double fontSize)
{
    for (int r = grid.fixedRows(); r < grid.rows(); ++r) {
        for (int c = 0; c < grid.cols(); ++c) {
            const bool bold = grid.isBold(r, c) || grid.isBlue(r, c);
            const bool italic = grid.isItalic(r, c);
            if (bold || italic)
                rf.Add(-1, 0, White, 0, u"Arial"_s, fontSize, italic, bold, false, r, c, rowsPerPage);
        }
    }
}

GridJob PreviewGridJob(PrintEngine &engine, const GridSource &grid, const GridTitles &titles)
{
    GridJob made;
    made.job = std::make_shared<clsPrint>(engine);
    clsPrint &job = *made.job;
    job.setOrientation(Portrait);
    job.setPageSize(PaperA4);
    job.setBottomMargin(5);
    job.setLeftMargin(5);
    job.setRightMargin(5);
    job.setTopMargin(5);

    const GridTableRule rule = reportGridRule();
    // A row format of this preview's own: the flags of an earlier preview of a grid since
    // refilled must not stand in for the grid's rows now.
    auto rf = std::make_shared<ClsRowFormat>();
    made.table = addGridTable(job, grid, rule, rf);
    clsTableAttributes &table = *made.table;
    QList<double> designed;
    for (int c = 1; c <= table.Columns.Count(); ++c)
        designed.append(table.Columns.Item(c).ColumnWidth);
    const auto available = [&job, &table] {
        return job.PrintableWidth() - job.LeftMargin() - job.RightMargin() - table.Left;
    };
    const auto fitted = [&] {
        for (int c = 1; c <= table.Columns.Count(); ++c)
            table.Columns.Item(c).ColumnWidth = designed.at(c - 1);
        fitColumnsToPage(table, available());
        return figureRoom(table, grid, table.BodyFontSize);
    };
    // Every figure shows whole: a grid whose figures the portrait sheet would cut (a year of
    // months side by side) turns the sheet, and one still too wide prints smaller.
    const double portraitWidth = available();
    double room = fitted();
    if (room < 1) {
        job.setOrientation(Landscape);
        room = fitted();
    }
    if (room < 1) {
        table.BodyFontSize *= room;
        table.TitleFontSize *= room;
    }
    addGridMarks(*rf, grid, rule.rowsPerPage, table.BodyFontSize);

    // The title block spans what the sheet gains when turned.
    const double titleWidth = 188 + std::max(0.0, available() - portraitWidth);
    const auto title = [&job, titleWidth](const QString &caption, double top, double bottom, int align, double size,
                                          bool bold) {
        job.Repeats.AddLabel(caption, 1, top, titleWidth, bottom, true, align, 0, u"Arial"_s, size, bold, false,
                             false, false, 0, 0, 0, 0, FillTransparent);
    };
    title(titles.LblReportTitle, 2, 15, AlignCentre, 14, true);
    title(titles.LblHeader, 8, 30, AlignCentre, 9, false);
    title(titles.LblSubHeader, 12, 30, AlignCentre, 9, false);
    title(titles.LblCmpName, 2, 30, AlignLeft, 12, true);
    title(titles.LblCmpAddress, 8, 30, AlignLeft, 9, true);
    return made;
}

void CreateSharedPrintJob(PrintEngine &engine)
{
    engine.SharedPrintJob.reset();
    engine.SharedPrintJob = std::make_shared<clsPrint>(engine);
}

} // namespace vantrel::print
