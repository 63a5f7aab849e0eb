#pragma once

#include "reportwindow/gridprintjob.h"
#include "reportwindow/printengine/forms/renderer.h"
#include "reportwindow/reporttable.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <memory>

// The printout of a report grid as the report window's Print and Preview make it, for tests
// that look at its job, its pages or its drawing.
namespace vantrel::test {

// The job of the grid's printout on `engine`'s printer, its texts measured as the window
// measures them.
inline std::shared_ptr<print::clsPrint> gridPrintout(print::PrintEngine &engine, const report::ReportTable &table,
                                                     const print::GridTitles &titles)
{
    std::shared_ptr<print::clsPrint> job = report::newGridPrintJob(engine);
    report::layOutGridPrintout(*job, table, titles, print::printedTextWidth);
    return job;
}

// A ledger-like grid: `headingRows` rows of the headings "S.No.", "Particulars" and "Amount",
// then `rows` numbered rows ("1", "Row 1", "100.00"), the amounts right-aligned.
inline report::ReportTable ledgerTable(int headingRows, int rows)
{
    report::ReportTable table;
    table.setColumns({ { 600, report::CellAlignment::LeftCentre },
                       { 4000, report::CellAlignment::LeftCentre },
                       { 1500, report::CellAlignment::RightCentre } });
    table.setHeadingRows(headingRows);
    for (int h = 0; h < headingRows; ++h)
        table.setHeadings({ QStringLiteral("S.No."), QStringLiteral("Particulars"), QStringLiteral("Amount") }, h);
    for (int r = 1; r <= rows; ++r) {
        const qsizetype at = table.appendRow();
        table.setText(at, 0, QString::number(r));
        table.setText(at, 1, QStringLiteral("Row ") + QString::number(r));
        table.setText(at, 2, QString::number(r * 100) + QStringLiteral(".00"));
    }
    return table;
}

// The labels of the engine's paginated pages, page by page in the order laid out.
inline QList<QList<print::clsLabelAttributes>> pageLabels(const print::PrintEngine &engine)
{
    QList<QList<print::clsLabelAttributes>> pages;
    for (const print::Page &page : engine.PageList) {
        QList<print::clsLabelAttributes> labels;
        for (const print::PageItem &item : page)
            if (const auto *label = std::get_if<print::clsLabelAttributes>(&item))
                labels.append(*label);
        pages.append(labels);
    }
    return pages;
}

} // namespace vantrel::test
