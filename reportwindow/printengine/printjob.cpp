/*
 * Sets up the printer for a print job and keeps the state the print routines share. The engine
 * owns the printer port; a new job reads its starting paper, orientation and copies from it and
 * gives the engine a fresh queue. Changes of paper and orientation go through SetupPrinterPage,
 * which writes them to the printer, reads the sizes back and derives the largest margin from them,
 * so the margin setters check against the paper in force. A job keeps a plain pointer to its
 * engine, which must outlive it.
 */
#include "reportwindow/printengine/printjob.h"

#include "reportwindow/printengine/printerror.h"

using namespace Qt::StringLiterals;

namespace vantrel::print {

PrinterPort::~PrinterPort() = default;
PaginationStatus::~PaginationStatus() = default;

PrintEngine::PrintEngine(std::unique_ptr<PrinterPort> printer)
    : JobQueue(std::make_shared<clsQueue>())
    , m_printer(std::move(printer))
{ }

PrintEngine::~PrintEngine() = default;

void PrintEngine::ReadDeviceScale(double dotsPerInchX, double dotsPerInchY)
{
    // An inch is 72 points or 25.4 mm, so 96 dots per inch both ways give about 1.33 pixels per
    // point and 3.78 per millimetre. Points scale by the vertical resolution, millimetres by the
    // horizontal one.
    PixelsPerPoint = dotsPerInchY / 72.0;
    PixelsPerMm = dotsPerInchX / 25.4;
}

void PrintEngine::bind(std::shared_ptr<clsPrint> job, std::shared_ptr<const clsTableAttributes> ta)
{
    PrintTableAttributes = std::move(ta);
    // Read from the member, as `ta` is null after the move. Without attributes the list is
    // emptied, so no heights of an earlier bind stay behind.
    TitleRowHeights = PrintTableAttributes ? PrintTableAttributes->TitleRowHeight : QList<int> {};
    SharedPrintJob = std::move(job);
}

const clsTableAttributes &PrintEngine::tableAttributes(const clsTableAttributes &table) const
{
    return PrintTableAttributes ? *PrintTableAttributes : table;
}

const QList<int> &PrintEngine::titleRowHeights(const clsTableAttributes &table) const
{
    return PrintTableAttributes ? TitleRowHeights : table.TitleRowHeight;
}

namespace {

[[noreturn]] void outOfRange(const QString &text)
{
    throw PrintError(ValueOutOfRange, text);
}

} // namespace

clsPrint::clsPrint(PrintEngine &engine)
    : Tables(engine)
    , Labels(engine)
    , LabelsEx(engine)
    , Lines(engine)
    , Images(engine)
    , Rectangles(engine)
    , Points(engine)
    , PageBreaks(engine)
    , RF(std::make_shared<ClsRowFormat>())
    , m_engine(&engine)
{
    PrinterPort &printer = engine.printer();
    m_orientation = printer.orientation();
    m_pageSize = printer.paperSize();
    m_copies = printer.copies();
    SetupPrinterPage(m_pageSize, m_orientation);
    engine.JobQueue = std::make_shared<clsQueue>();
}

QMarginsF pageMargins(const QMarginsF &sheetMargins, int orientation)
{
    if (orientation != Landscape)
        return sheetMargins;
    // The arguments are left, top, right, bottom. Sheet margins of left 3, top 5, right 4, bottom
    // 12 become left 12, top 3, right 5, bottom 4.
    return QMarginsF(sheetMargins.bottom(), sheetMargins.left(), sheetMargins.top(), sheetMargins.right());
}

void clsPrint::setCopies(int copies)
{
    if (copies < 1 || copies > 999)
        outOfRange(u"Valid range is from 1 to 999"_s);
    m_copies = copies;
}

void clsPrint::setFromPage(int page)
{
    // 0 is allowed because planPrint takes 0 in both page fields as the whole job.
    if (page < 0 || page > 999)
        outOfRange(u"Valid range is from 0 to 999"_s);
    m_fromPage = page;
}

void clsPrint::setToPage(int page)
{
    if (page < 0 || page > 999)
        outOfRange(u"Valid range is from 0 to 999"_s);
    m_toPage = page;
}

void clsPrint::setRange(int range)
{
    if (range < 0 || range > 2)
        outOfRange(u"Valid range is from 0 to 2"_s);
    m_range = range;
}

void clsPrint::setOrientation(int orientation)
{
    if (orientation != Portrait && orientation != Landscape)
        outOfRange(u"Valid value is 1 or 2"_s);
    if (SetupPrinterPage(m_pageSize, orientation))
        m_orientation = orientation;
}

void clsPrint::setPageSize(int pageSize)
{
    // No range check here: the printer decides. A refused size leaves m_pageSize as it was, but
    // the margins may already have been lowered.
    if (SetupPrinterPage(pageSize, m_orientation))
        m_pageSize = pageSize;
}

void clsPrint::setMargin(double &margin, double mm)
{
    if (mm < 0 || mm > m_maxMargin)
        outOfRange(u"Valid range is from 0 to "_s + QString::number(float(m_maxMargin), 'g', 7));
    margin = mm;
}

void clsPrint::setLeftMargin(double mm)
{
    setMargin(m_leftMargin, mm);
}

void clsPrint::setRightMargin(double mm)
{
    setMargin(m_rightMargin, mm);
}

void clsPrint::setTopMargin(double mm)
{
    setMargin(m_topMargin, mm);
}

void clsPrint::setBottomMargin(double mm)
{
    setMargin(m_bottomMargin, mm);
}

bool clsPrint::SetupPrinterPage(int pageSize, int orientation)
{
    PrinterPort &printer = m_engine->printer();
    // Every step runs even after one failed; the sizes are those the printer has now.
    bool ok = printer.setOrientation(orientation);
    // The call stands left of && so that a refused orientation does not skip it.
    ok = printer.setPaperSize(pageSize) && ok;
    const QSizeF paper = printer.paperSizeMm();
    m_height = paper.height();
    m_width = paper.width();
    const QSizeF printable = printer.printableSizeMm();
    m_printableHeight = printable.height();
    m_printableWidth = printable.width();
    // 40 percent of the shorter side: A4, 210 by 297 mm, allows 84 mm, so two opposite margins
    // leave at least a fifth of the page between them.
    m_maxMargin = 0.4 * (m_width > m_height ? m_height : m_width);
    // Margins are only ever lowered here; going back to larger paper does not restore them.
    for (double *margin : { &m_leftMargin, &m_rightMargin, &m_topMargin, &m_bottomMargin }) {
        if (*margin > m_maxMargin)
            *margin = m_maxMargin;
    }
    return ok;
}

} // namespace vantrel::print
