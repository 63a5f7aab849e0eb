#pragma once

#include "reportwindow/printengine/attributes.h"
#include "reportwindow/printengine/collections.h"
#include "reportwindow/printengine/rowformat.h"

#include <QtCore/QList>
#include <QtCore/QMarginsF>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSizeF>
#include <QtCore/QString>
#include <memory>

class QObject;

namespace vantrel::print {

// Paper size numbers of the printer (256 a custom size) and orientations.
inline constexpr int PaperLetter = 1;
inline constexpr int PaperA3 = 8;
inline constexpr int PaperA4 = 9;
inline constexpr int PaperA5 = 11;
inline constexpr int PaperB4 = 12;
inline constexpr int PaperB5 = 13;
inline constexpr int PaperCustom = 256;
inline constexpr int Portrait = 1;
inline constexpr int Landscape = 2;

// The program's current printer as the engine sets it up: paper, orientation, copies, and
// the sizes it reports in millimetres. The forms side gives the real one; tests a fake.
class PrinterPort
{
public:
    struct Entry
    {
        QString deviceName;
        bool network = false; // shared from another machine
    };

    virtual ~PrinterPort();
    virtual QList<Entry> installedPrinters() const = 0;
    virtual QString deviceName() const = 0;
    // Makes the printer of that name the current one; false when there is none.
    virtual bool selectPrinter(const QString &deviceName) = 0;
    virtual int orientation() const = 0;
    virtual int paperSize() const = 0;
    virtual int copies() const = 0;
    // False when the printer refuses the value.
    virtual bool setOrientation(int orientation) = 0;
    virtual bool setPaperSize(int paperSize) = 0;
    virtual QSizeF paperSizeMm() const = 0;
    // The area the printer can print on; its top left corner is the origin of every position.
    virtual QSizeF printableSizeMm() const = 0;
};

// A printer reports the margins it cannot print on for the sheet as it is fed, upright; a
// landscape page lies turned on that sheet, a quarter turn to the left, so its margins are
// those turned with it: its left edge is the sheet's bottom, its top the sheet's left.
QMarginsF pageMargins(const QMarginsF &sheetMargins, int orientation);

// Progress of a pagination, when the job asks for it.
class PaginationStatus
{
public:
    virtual ~PaginationStatus();
    virtual void showPage(int page) = 0;
    virtual void finished() = 0;
};

class clsPrint;

// What the engine's routines share while a job is built, paginated, shown and printed: the
// job they work on, the queue of the job being built, the table attributes that drive tables,
// the pages, and the scale of the surface drawn on. The caller holds it (the report window,
// a test); nothing of it is program-wide.
class PrintEngine
{
public:
    explicit PrintEngine(std::unique_ptr<PrinterPort> printer);
    ~PrintEngine();
    PrintEngine(const PrintEngine &) = delete;
    PrintEngine &operator=(const PrintEngine &) = delete;

    PrinterPort &printer() { return *m_printer; }
    const PrinterPort &printer() const { return *m_printer; }

    // Pixels of the target surface per point and per millimetre, from its dots per inch.
    void ReadDeviceScale(double dotsPerInchX, double dotsPerInchY);

    // Binds a job and its table attributes, as previewing and printing do first. Without
    // table attributes each table is paginated and drawn by its own.
    void bind(std::shared_ptr<clsPrint> job, std::shared_ptr<const clsTableAttributes> ta);

    // The table attributes that drive `table`: the bound ones, else the table's own.
    const clsTableAttributes &tableAttributes(const clsTableAttributes &table) const;
    // The title row heights that go with them.
    const QList<int> &titleRowHeights(const clsTableAttributes &table) const;

    std::shared_ptr<clsPrint> SharedPrintJob;
    std::shared_ptr<clsQueue> JobQueue;
    std::shared_ptr<const clsTableAttributes> PrintTableAttributes;
    QList<int> TitleRowHeights;
    QList<Page> PageList; // page p is PageList[p - 1]
    double PixelsPerPoint = 0;
    double PixelsPerMm = 0;
    PaginationStatus *paginationStatus = nullptr; // not owned

private:
    std::unique_ptr<PrinterPort> m_printer;
};

// One print job. It is built by adding items to its collections, then paginated for a
// surface and drawn page by page.
class clsPrint
{
public:
    // Reads orientation, paper and copies from the current printer, sets the page up with them
    // and makes a new empty queue the engine's: only the newest job can be built.
    explicit clsPrint(PrintEngine &engine);
    clsPrint(const clsPrint &) = delete;
    clsPrint &operator=(const clsPrint &) = delete;

    PrintEngine &engine() const { return *m_engine; }

    clsTables Tables;
    clsLabels Labels;
    clsLabelsEx LabelsEx;
    clsLines Lines;
    clsImages Images;
    clsRectangles Rectangles;
    clsPoints Points;
    clsPageBreaks PageBreaks;
    clsRepeats Repeats;
    std::shared_ptr<ClsRowFormat> RF; // the caller may put a row format of its own here
    bool Collate = false;

    // Each setter raises error 9 with its text on a value out of range and changes nothing.
    int Copies() const { return m_copies; }
    void setCopies(int copies); // 1 to 999
    int FromPage() const { return m_fromPage; }
    void setFromPage(int page); // 0 to 999
    int ToPage() const { return m_toPage; }
    void setToPage(int page); // 0 to 999
    int Range() const { return m_range; }
    void setRange(int range); // 0 all, 1 odd, 2 even pages
    int Orientation() const { return m_orientation; }
    // Kept only when the printer takes it; the sizes are read again either way.
    void setOrientation(int orientation); // 1 portrait, 2 landscape
    int PageSize() const { return m_pageSize; }
    void setPageSize(int pageSize);
    double LeftMargin() const { return m_leftMargin; }
    void setLeftMargin(double mm); // 0 to MaxMargin
    double RightMargin() const { return m_rightMargin; }
    void setRightMargin(double mm);
    double TopMargin() const { return m_topMargin; }
    void setTopMargin(double mm);
    double BottomMargin() const { return m_bottomMargin; }
    void setBottomMargin(double mm);
    double MaxMargin() const { return m_maxMargin; }
    double Width() const { return m_width; }
    double Height() const { return m_height; }
    double PrintableWidth() const { return m_printableWidth; }
    double PrintableHeight() const { return m_printableHeight; }
    QObject *Owner_hWnd() const { return m_owner; }
    void setOwner(QObject *owner) { m_owner = owner; }
    bool ViewPaginateStatus() const { return m_viewPaginateStatus; }
    void setViewPaginateStatus(bool view) { m_viewPaginateStatus = view; }

    // Sets the printer to the paper and orientation and reads the sizes back; true when every
    // step succeeded. The margins are held within the new MaxMargin.
    bool SetupPrinterPage(int pageSize, int orientation);

    // Lays the items of the engine's queue out into the engine's pages for the surface whose
    // scale was read last. Raises 18 when the queue is empty.
    void Paginate();
    // Starts a new page when the current one holds anything.
    void NewPage();
    int PageCount() const { return m_pageCount; }
    double FlowTop() const { return m_flowTop; }

    // Stops a running print before its next page.
    void KillDoc() { m_cancelRequested = true; }
    bool CancelRequested() const { return m_cancelRequested; }
    void clearCancel() { m_cancelRequested = false; }

private:
    void setMargin(double &margin, double mm);
    void forcedNewPage();
    double pageBottom() const { return m_printableHeight - m_bottomMargin; }
    double pixels(double tenthsOfMm) const;
    void placeVertically(double &a, double &b, bool absolute);
    void paginatePoints(const clsPointAttributes &item);
    void paginateLine(const clsLineAttributes &item);
    // A copy of a box item placed on the page, its border in pixels.
    template<typename Record>
    Record placedBox(const Record &item);
    void paginateRectangle(const clsRectangleAttributes &item);
    void paginateLabel(const clsLabelAttributes &item);
    void paginateLabelEx(const clsLabelExAttributes &item);
    void paginateImage(const clsImageAttributes &item);
    void paginateTable(const clsTableAttributes &item);
    void addToPage(PageItem item);

    PrintEngine *m_engine;
    int m_copies = 1;
    int m_fromPage = 0;
    int m_toPage = 0;
    int m_range = 0;
    int m_orientation = Portrait;
    int m_pageSize = PaperA4;
    double m_leftMargin = 0, m_rightMargin = 0, m_topMargin = 0, m_bottomMargin = 0;
    double m_maxMargin = 0;
    double m_width = 0, m_height = 0, m_printableWidth = 0, m_printableHeight = 0;
    QPointer<QObject> m_owner;
    bool m_viewPaginateStatus = false;
    double m_flowTop = 0;
    int m_pageCount = 0;
    bool m_cancelRequested = false;
};

} // namespace vantrel::print
