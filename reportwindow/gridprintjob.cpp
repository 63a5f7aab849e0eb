/*
 * Turns a planned grid printout into the labels, rectangles and page breaks of a print job. The
 * job is created first, and the size of its printable area is then handed to the planner as the
 * page metrics. The pages that come back are added item by item in the plan's order. Positions
 * pass through unchanged; colours, alignments, line widths and ampersands are converted to the
 * engine's form on the way.
 */
#include "reportwindow/gridprintjob.h"

using namespace Qt::StringLiterals;

namespace vantrel::report {

namespace {

using namespace vantrel::print;

// 0xRRGGBB as the engine's colour number (red + 256 green + 65536 blue).
ColourNumber colourNumber(quint32 rgb)
{
    // Red and blue change places and green stays: 0xFF8000 becomes 0x0080FF, which is 255 + 256 *
    // 128.
    return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}

int alignOf(const printing::TextItem &item)
{
    int align = AlignLeft;
    if (item.horizontal == printing::HAlign::Centre)
        align = AlignCentre;
    else if (item.horizontal == printing::HAlign::Right)
        align = AlignRight;
    // A text that does not wrap stays on one line, placed in the box's height.
    if (!item.wordWrap) {
        // The vertical flags are set only together with SingleLine, so for a wrapped text
        // `vertical` has no effect here.
        align |= SingleLine;
        if (item.vertical == printing::VAlign::Centre)
            align |= AlignVCentre;
        else if (item.vertical == printing::VAlign::Bottom)
            align |= AlignBottom;
    }
    return align;
}

void addText(clsPrint &job, const printing::TextItem &item)
{
    // An empty text shows nothing.
    if (item.text.isEmpty())
        return;
    QString caption = item.text;
    caption.replace(u"&"_s, u"&&"_s);
    const QRectF &box = item.box;
    auto label = job.Labels.Add(caption, box.left(), box.top(), box.right(), box.bottom(), true);
    label->Align = alignOf(item);
    label->WordWrap = item.wordWrap;
    label->FontName = item.fontName;
    label->FontSize = item.pointSize;
    label->FontBold = item.bold;
    label->FontItalic = item.italic;
    label->FontUnderline = item.underline;
    label->ForeColor = colourNumber(item.colour);
}

void addBox(clsPrint &job, const printing::BoxItem &item)
{
    const QRectF &box = item.box;
    auto rectangle = job.Rectangles.Add(box.left(), box.top(), box.right(), box.bottom(), true);
    rectangle->BorderWidth = item.lineWidth * 10; // tenths of a millimetre
    rectangle->BorderColor = colourNumber(item.lineColour);
    // Without a fill neither property is set, and the rectangle keeps the engine's defaults.
    if (item.fill) {
        rectangle->FillStyle = FillSolid;
        rectangle->FillColor = colourNumber(*item.fill);
    }
}

} // namespace

std::shared_ptr<print::clsPrint> newGridPrintJob(print::PrintEngine &engine)
{
    auto job = std::make_shared<print::clsPrint>(engine);
    job->setPageSize(print::PaperA4);
    job->setOrientation(print::Portrait);
    return job;
}

GridPageMetrics gridPageMetrics(const print::clsPrint &job)
{
    GridPageMetrics metrics;
    // Read at the time of the call: pages planned before a change of printer or orientation would
    // keep the old area's measures.
    metrics.paper = QSizeF(job.PrintableWidth(), job.PrintableHeight());
    return metrics;
}

void addGridPages(print::clsPrint &job, const QList<GridPage> &pages)
{
    for (qsizetype p = 0; p < pages.size(); ++p) {
        if (p > 0)
            job.PageBreaks.Add();
        // Another kind of item in PageItem would need its own branch here, or it would be dropped
        // silently.
        for (const printing::PageItem &item : pages.at(p).page.items) {
            if (const auto *text = std::get_if<printing::TextItem>(&item))
                addText(job, *text);
            else if (const auto *box = std::get_if<printing::BoxItem>(&item))
                addBox(job, *box);
        }
    }
}

void layOutGridPrintout(print::clsPrint &job, const ReportTable &table, const print::GridTitles &titles,
                        const TextWidth &textWidth)
{
    addGridPages(job, planGridPages(table, titles, gridPageMetrics(job), textWidth));
}

} // namespace vantrel::report
