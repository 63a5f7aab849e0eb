#pragma once

#include "reportwindow/printengine/attributes.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <memory>

namespace vantrel::print {

class PrintEngine;

// The order in which items were added, across all kinds: entries "<code>/<index>", the
// kind's code and the item's 1-based place in its collection. Pagination lays the items out
// in this order.
class clsQueue
{
public:
    void Add(int code, int index);
    int Count() const { return int(m_entries.size()); }
    // 1-based.
    QString Item(int i) const;

private:
    QList<QString> m_entries;
};

// The kind codes of the queue.
enum QueueCode : int {
    PageBreakCode = 0,
    PointCode = 1,
    LineCode = 2,
    RectangleCode = 3,
    ImageCode = 4,
    LabelCode = 5,
    LabelExCode = 6,
    TableCode = 7,
};

// One kind of item of a job. Adding a record queues it in the engine's queue of the job
// being built; the record comes back so that the caller can set its further fields.
template<typename Record>
class ItemCollection
{
public:
    ItemCollection(PrintEngine &engine, int code)
        : m_engine(&engine)
        , m_code(code)
    { }
    int Count() const { return int(m_records.size()); }
    // 1-based.
    std::shared_ptr<Record> Item(int index) const;

protected:
    std::shared_ptr<Record> append(Record record);

private:
    PrintEngine *m_engine;
    int m_code;
    QList<std::shared_ptr<Record>> m_records;
};

class clsPoints : public ItemCollection<clsPointAttributes>
{
public:
    explicit clsPoints(PrintEngine &engine)
        : ItemCollection(engine, PointCode)
    { }
    std::shared_ptr<clsPointAttributes> Add(QList<QPointF> PointArray, bool PositionIsAbsolute);
};

class clsLines : public ItemCollection<clsLineAttributes>
{
public:
    explicit clsLines(PrintEngine &engine)
        : ItemCollection(engine, LineCode)
    { }
    std::shared_ptr<clsLineAttributes> Add(double X1, double Y1, double X2, double Y2, bool PositionIsAbsolute);
};

class clsRectangles : public ItemCollection<clsRectangleAttributes>
{
public:
    explicit clsRectangles(PrintEngine &engine)
        : ItemCollection(engine, RectangleCode)
    { }
    std::shared_ptr<clsRectangleAttributes> Add(double Left, double top, double Right, double Bottom,
                                                bool PositionIsAbsolute);
};

class clsImages : public ItemCollection<clsImageAttributes>
{
public:
    explicit clsImages(PrintEngine &engine)
        : ItemCollection(engine, ImageCode)
    { }
    std::shared_ptr<clsImageAttributes> Add(Picture Image, double Left, double top, std::optional<double> Width,
                                            std::optional<double> Height, bool PositionIsAbsolute);
};

class clsLabels : public ItemCollection<clsLabelAttributes>
{
public:
    explicit clsLabels(PrintEngine &engine)
        : ItemCollection(engine, LabelCode)
    { }
    std::shared_ptr<clsLabelAttributes> Add(const QString &Caption, double Left, double top, double Right,
                                            double Bottom, bool PositionIsAbsolute);
};

class clsLabelsEx : public ItemCollection<clsLabelExAttributes>
{
public:
    explicit clsLabelsEx(PrintEngine &engine)
        : ItemCollection(engine, LabelExCode)
    { }
    std::shared_ptr<clsLabelExAttributes> Add(const QString &Caption, double Left, double top, double Right,
                                              double Bottom, bool PositionIsAbsolute);
};

class clsTables : public ItemCollection<clsTableAttributes>
{
public:
    explicit clsTables(PrintEngine &engine)
        : ItemCollection(engine, TableCode)
    { }
    std::shared_ptr<clsTableAttributes> Add(QList<QStringList> TextArray, double Left, double top,
                                            double BorderWidth, double CellSpacing, bool PositionIsAbsolute);
};

// Forced page breaks: only queued and counted.
class clsPageBreaks
{
public:
    explicit clsPageBreaks(PrintEngine &engine)
        : m_engine(&engine)
    { }
    void Add();
    int Count() const { return m_count; }

private:
    PrintEngine *m_engine;
    int m_count = 0;
};

// Items drawn on every page, neither queued nor paginated. They keep the caller's units and
// are measured from the left margin and the top of the printable area.
class clsRepeats
{
public:
    void AddPoint(QList<QPointF> PointArray, double Size, ColourNumber Color);
    void AddLine(double X1, double Y1, double X2, double Y2, double Size, ColourNumber Color);
    void AddLabel(const QString &Caption, double Left, double top, double Right, double Bottom, bool WordWrap,
                  int Align, ColourNumber ForeColor, const QString &FontName, double FontSize, bool FontBold,
                  bool FontItalic, bool FontUnderline, bool FontStrikethru, double BorderWidth,
                  double CellSpacing, ColourNumber BorderColor, ColourNumber FillColor, int FillStyle);
    void AddLabelEx(const QString &Caption, double Left, double top, double Right, double Bottom, bool WordWrap,
                    int Align, ColourNumber ForeColor, int Angle, const QString &FontName, double CharHeight,
                    double CharWidth, int CharWeight, bool FontItalic, bool FontUnderline, bool FontStrikeOut,
                    double BorderWidth, double CellSpacing, ColourNumber BorderColor, ColourNumber FillColor,
                    int FillStyle);
    void AddImage(Picture Image, double Left, double top, std::optional<double> Width = std::nullopt,
                  std::optional<double> Height = std::nullopt);
    void AddRectangle(ColourNumber BorderColor, double BorderWidth, double Left, double top, double Right,
                      double Bottom, ColourNumber FillColor, int FillStyle);
    // 1-based.
    const RepeatItem &Item(int index) const;
    int Count() const { return int(m_items.size()); }

private:
    QList<RepeatItem> m_items;
};

} // namespace vantrel::print
