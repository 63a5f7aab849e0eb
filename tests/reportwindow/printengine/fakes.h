#pragma once

#include "reportwindow/printengine/gridjob.h"
#include "reportwindow/printengine/printjob.h"

#include <QtCore/QHash>
#include <QtCore/QMarginsF>
#include <QtCore/QSet>
#include <memory>

namespace vantrel::print::fakes {

// A printer that takes the usual paper sizes, with a printable area `margin` millimetres in
// from each edge, and can be told to refuse an orientation or a paper.
class FakePrinter : public PrinterPort
{
public:
    explicit FakePrinter(double margin = 5)
        : m_margin(margin)
    { }

    QList<Entry> printers;
    QString current = QStringLiteral("Office Laser");
    int orientationNow = Portrait;
    int paperNow = PaperA4;
    int copiesNow = 1;
    QSet<int> refusedPapers;
    QSet<int> refusedOrientations;
    // Printable size wanted instead of the paper's less the margins.
    std::optional<QSizeF> printableOverride;
    // The margins (mm) of the printers named here, in place of `margin` all round: as a
    // driver reports them, for the upright sheet.
    QHash<QString, QMarginsF> marginsOf;

    // The current printer's margins on the page as it is turned.
    QMarginsF marginsNow() const
    {
        return pageMargins(marginsOf.value(current, QMarginsF(m_margin, m_margin, m_margin, m_margin)),
                           orientationNow);
    }

    QList<Entry> installedPrinters() const override { return printers; }
    QString deviceName() const override { return current; }
    bool selectPrinter(const QString &deviceName) override
    {
        for (const Entry &printer : printers) {
            if (printer.deviceName == deviceName) {
                current = deviceName;
                return true;
            }
        }
        return false;
    }
    int orientation() const override { return orientationNow; }
    int paperSize() const override { return paperNow; }
    int copies() const override { return copiesNow; }
    bool setOrientation(int orientation) override
    {
        if (refusedOrientations.contains(orientation))
            return false;
        orientationNow = orientation;
        return true;
    }
    bool setPaperSize(int paperSize) override
    {
        if (refusedPapers.contains(paperSize) || !paperPortrait(paperSize))
            return false;
        paperNow = paperSize;
        return true;
    }
    QSizeF paperSizeMm() const override
    {
        const QSizeF portrait = *paperPortrait(paperNow);
        return orientationNow == Landscape ? portrait.transposed() : portrait;
    }
    QSizeF printableSizeMm() const override
    {
        if (printableOverride)
            return *printableOverride;
        const QSizeF paper = paperSizeMm();
        const QMarginsF margins = marginsNow();
        return QSizeF(paper.width() - margins.left() - margins.right(),
                      paper.height() - margins.top() - margins.bottom());
    }

    static std::optional<QSizeF> paperPortrait(int paperSize)
    {
        switch (paperSize) {
        case PaperLetter:
            return QSizeF(215.9, 279.4);
        case PaperA3:
            return QSizeF(297, 420);
        case PaperA4:
            return QSizeF(210, 297);
        case PaperA5:
            return QSizeF(148, 210);
        case PaperB4:
            return QSizeF(250, 353);
        case PaperB5:
            return QSizeF(176, 250);
        default:
            return std::nullopt;
        }
    }

private:
    double m_margin;
};

// An engine over a fake printer, with the printer kept at hand.
struct FakeEngine
{
    explicit FakeEngine(double margin = 5)
        : printer(new FakePrinter(margin))
        , engine(std::unique_ptr<PrinterPort>(printer))
    { }
    FakePrinter *printer;
    PrintEngine engine;
};

// A grid held in plain lists.
class FakeGrid : public GridSource
{
public:
    FakeGrid(int fixedRows, int cols)
        : m_fixedRows(fixedRows)
        , m_widths(cols, 1000)
        , m_alignments(cols, 1)
        , m_fixedAlignments(cols, 4)
    { }

    // Appends a row; fixed rows come first.
    void addRow(const QStringList &texts, bool merge = false)
    {
        m_texts.append(texts);
        m_merge.append(merge);
    }
    void setWidth(int col, int twips) { m_widths[col] = twips; }
    void setAlignment(int col, int code) { m_alignments[col] = code; }
    void setFixedAlignment(int col, int code) { m_fixedAlignments[col] = code; }
    void setRowHeight(int row, int twips) { m_heights[row] = twips; }

    int rows() const override { return int(m_texts.size()); }
    int cols() const override { return int(m_widths.size()); }
    int fixedRows() const override { return m_fixedRows; }
    QString text(int row, int col) const override { return m_texts.at(row).value(col); }
    int colWidth(int col) const override { return m_widths.at(col); }
    int rowHeight(int row) const override { return m_heights.value(row, 240); }
    int colAlignment(int col) const override { return m_alignments.at(col); }
    int fixedAlignment(int col) const override { return m_fixedAlignments.at(col); }
    bool mergeRow(int row) const override { return m_merge.at(row); }

private:
    int m_fixedRows;
    QList<int> m_widths;
    QList<int> m_alignments;
    QList<int> m_fixedAlignments;
    QHash<int, int> m_heights;
    QList<QStringList> m_texts;
    QList<bool> m_merge;
};

} // namespace vantrel::print::fakes
