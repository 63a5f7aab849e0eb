/*
 * Gathers what a caller wants printed. Each typed collection's Add fills a record and passes it to
 * ItemCollection::append, which stores it and enters its kind and number in the engine's JobQueue.
 * The queue thus keeps the order of the calls across all kinds, while each collection holds only
 * its own records. Page breaks join the same queue without a record. Repeated items stay in a list
 * of their own and never enter the queue. Items are numbered from 1, and a number outside the
 * range throws a PrintError.
 */
#include "reportwindow/printengine/collections.h"

#include "reportwindow/printengine/printerror.h"
#include "reportwindow/printengine/printjob.h"

using namespace Qt::StringLiterals;

namespace vantrel::print {

namespace {

// Storage of the queue grows twenty entries at a time.
constexpr qsizetype QueueStep = 20;

// Shared by the Item methods. It does not return, so the element access after each range check
// runs only with a valid index.
[[noreturn]] void subscriptOutOfRange()
{
    throw PrintError(ValueOutOfRange, u"Subscript out of range"_s);
}

// An item of a box: labels, extended labels and rectangles.
template<typename Record>
Record boxItem(double Left, double top, double Right, double Bottom, bool PositionIsAbsolute)
{
    // Works for any record type that has these five members. Everything else keeps the defaults of
    // the struct, for example the transparent fill.
    Record record;
    record.Left = Left;
    record.top = top;
    record.Right = Right;
    record.Bottom = Bottom;
    record.PositionIsAbsolute = PositionIsAbsolute;
    return record;
}

// What the two kinds of text box have alike, as the repeated items are given them.
struct TextBox
{
    // Caption and FontName refer to the caller's strings, so a TextBox must not outlive the call
    // that builds it. It is filled by position: the brace lists in AddLabel and AddLabelEx must
    // follow this member order, and swapping two neighbours of the same type would still compile.
    const QString &Caption;
    double Left, top, Right, Bottom;
    bool WordWrap;
    int Align;
    ColourNumber ForeColor;
    const QString &FontName;
    bool FontItalic, FontUnderline;
    double BorderWidth, CellSpacing;
    ColourNumber BorderColor, FillColor;
    int FillStyle;
};

// Copies only the members that both label types name alike. Size, weight and strike-out differ
// between the two, so AddLabel and AddLabelEx set those afterwards.
template<typename Record>
Record repeatedText(const TextBox &box)
{
    Record record = boxItem<Record>(box.Left, box.top, box.Right, box.Bottom, false);
    record.Caption = box.Caption;
    record.WordWrap = box.WordWrap;
    record.Align = box.Align;
    record.ForeColor = box.ForeColor;
    // Assigning an empty name would wipe out the record's own default, so Arial is put back here.
    record.FontName = box.FontName.isEmpty() ? u"Arial"_s : box.FontName;
    record.FontItalic = box.FontItalic;
    record.FontUnderline = box.FontUnderline;
    record.BorderWidth = box.BorderWidth;
    record.CellSpacing = box.CellSpacing;
    record.BorderColor = box.BorderColor;
    record.FillColor = box.FillColor;
    record.FillStyle = box.FillStyle;
    return record;
}

} // namespace

// An entry is text made of the code, a slash and the item's number within its kind: code 3 with
// index 5 is stored as "3/5".
void clsQueue::Add(int code, int index)
{
    // Growing only when the storage is full means that a queue with 20 entries and room for 20
    // gets room for at least 40 before the next append.
    if (m_entries.size() == m_entries.capacity())
        m_entries.reserve(m_entries.size() + QueueStep);
    m_entries.append(QString::number(code) + u'/' + QString::number(index));
}

QString clsQueue::Item(int i) const
{
    if (i < 1 || i > Count())
        subscriptOutOfRange();
    return m_entries.at(i - 1);
}

// Hands out the stored record itself and not a copy, so a change made through the pointer shows in
// the collection.
template<typename Record>
std::shared_ptr<Record> ItemCollection<Record>::Item(int index) const
{
    if (index < 1 || index > Count())
        subscriptOutOfRange();
    return m_records.at(index - 1);
}

template<typename Record>
std::shared_ptr<Record> ItemCollection<Record>::append(Record record)
{
    // The collection and the caller share this one record. That lets a caller set fonts, colours
    // or widths after Add has returned.
    auto shared = std::make_shared<Record>(std::move(record));
    m_records.append(shared);
    // This must follow the append to m_records: Count() then includes the new record and is its
    // 1-based number, 1 for the first.
    m_engine->JobQueue->Add(m_code, Count());
    return shared;
}

// The template's member functions are defined in this source file, so other files can link to them
// only for the record types listed here. A new kind of item needs its own line.
template class ItemCollection<clsPointAttributes>;
template class ItemCollection<clsLineAttributes>;
template class ItemCollection<clsRectangleAttributes>;
template class ItemCollection<clsImageAttributes>;
template class ItemCollection<clsLabelAttributes>;
template class ItemCollection<clsLabelExAttributes>;
template class ItemCollection<clsTableAttributes>;

// The points are taken by value and moved on, so a caller that passes a temporary list avoids a
// copy. Size and Color keep their defaults until they are set through the returned pointer.
std::shared_ptr<clsPointAttributes> clsPoints::Add(QList<QPointF> PointArray, bool PositionIsAbsolute)
{
    clsPointAttributes record;
    record.PointArray = std::move(PointArray);
    record.PositionIsAbsolute = PositionIsAbsolute;
    return append(std::move(record));
}

std::shared_ptr<clsLineAttributes> clsLines::Add(double X1, double Y1, double X2, double Y2,
                                                 bool PositionIsAbsolute)
{
    clsLineAttributes record;
    record.X1 = X1;
    record.Y1 = Y1;
    record.X2 = X2;
    record.Y2 = Y2;
    record.PositionIsAbsolute = PositionIsAbsolute;
    return append(record);
}

// The frame starts 1 wide with a transparent fill; other looks are set on the returned record.
std::shared_ptr<clsRectangleAttributes> clsRectangles::Add(double Left, double top, double Right, double Bottom,
                                                           bool PositionIsAbsolute)
{
    return append(boxItem<clsRectangleAttributes>(Left, top, Right, Bottom, PositionIsAbsolute));
}

std::shared_ptr<clsImageAttributes> clsImages::Add(Picture Image, double Left, double top,
                                                   std::optional<double> Width, std::optional<double> Height,
                                                   bool PositionIsAbsolute)
{
    clsImageAttributes record;
    record.Image = std::move(Image);
    record.Left = Left;
    record.top = top;
    // An absent width or height is stored as absent and not as 0, so drawnWidth and drawnHeight
    // can fall back to the picture's own size.
    record.Width = Width;
    record.Height = Height;
    record.PositionIsAbsolute = PositionIsAbsolute;
    return append(std::move(record));
}

// Font, alignment and border are not parameters here: the label starts as Arial 8.25, left-aligned
// and without a border.
std::shared_ptr<clsLabelAttributes> clsLabels::Add(const QString &Caption, double Left, double top, double Right,
                                                   double Bottom, bool PositionIsAbsolute)
{
    auto record = boxItem<clsLabelAttributes>(Left, top, Right, Bottom, PositionIsAbsolute);
    record.Caption = Caption;
    return append(std::move(record));
}

std::shared_ptr<clsLabelExAttributes> clsLabelsEx::Add(const QString &Caption, double Left, double top,
                                                       double Right, double Bottom, bool PositionIsAbsolute)
{
    auto record = boxItem<clsLabelExAttributes>(Left, top, Right, Bottom, PositionIsAbsolute);
    record.Caption = Caption;
    return append(std::move(record));
}

std::shared_ptr<clsTableAttributes> clsTables::Add(QList<QStringList> TextArray, double Left, double top,
                                                   double BorderWidth, double CellSpacing,
                                                   bool PositionIsAbsolute)
{
    // Columns starts empty, so dataColumns() is 0 until the caller adds the column records. Three
    // data columns need four records, the last being the trailing one.
    clsTableAttributes record;
    record.TextArray = std::move(TextArray);
    record.Left = Left;
    record.top = top;
    record.BorderWidth = BorderWidth;
    record.CellSpacing = CellSpacing;
    record.PositionIsAbsolute = PositionIsAbsolute;
    return append(std::move(record));
}

// A break has no record, only a running number. Counting up first makes the first break number 1,
// in line with the other kinds.
void clsPageBreaks::Add()
{
    ++m_count;
    m_engine->JobQueue->Add(PageBreakCode, m_count);
}

void clsRepeats::AddPoint(QList<QPointF> PointArray, double Size, ColourNumber Color)
{
    clsPointAttributes item;
    item.PointArray = std::move(PointArray);
    // Only an exact 0 is replaced, by the default size of 1; a negative size is stored as given.
    item.Size = Size == 0 ? 1 : Size;
    item.Color = Color;
    m_items.append(std::move(item));
}

void clsRepeats::AddLine(double X1, double Y1, double X2, double Y2, double Size, ColourNumber Color)
{
    clsLineAttributes item;
    item.X1 = X1;
    item.Y1 = Y1;
    item.X2 = X2;
    item.Y2 = Y2;
    // Same rule as for points: a size of 0 becomes 1.
    item.Size = Size == 0 ? 1 : Size;
    item.Color = Color;
    m_items.append(item);
}

void clsRepeats::AddLabel(const QString &Caption, double Left, double top, double Right, double Bottom,
                          bool WordWrap, int Align, ColourNumber ForeColor, const QString &FontName,
                          double FontSize, bool FontBold, bool FontItalic, bool FontUnderline, bool FontStrikethru,
                          double BorderWidth, double CellSpacing, ColourNumber BorderColor,
                          ColourNumber FillColor, int FillStyle)
{
    auto item = repeatedText<clsLabelAttributes>({ Caption, Left, top, Right, Bottom, WordWrap, Align, ForeColor,
                                                   FontName, FontItalic, FontUnderline, BorderWidth, CellSpacing,
                                                   BorderColor, FillColor, FillStyle });
    // Zero and negative sizes both fall back to 8.25, unlike the line sizes, where only 0 is
    // replaced.
    item.FontSize = FontSize > 0 ? FontSize : 8.25;
    item.FontBold = FontBold;
    item.FontStrikethru = FontStrikethru;
    m_items.append(std::move(item));
}

void clsRepeats::AddLabelEx(const QString &Caption, double Left, double top, double Right, double Bottom,
                            bool WordWrap, int Align, ColourNumber ForeColor, int Angle, const QString &FontName,
                            double CharHeight, double CharWidth, int CharWeight, bool FontItalic,
                            bool FontUnderline, bool FontStrikeOut, double BorderWidth, double CellSpacing,
                            ColourNumber BorderColor, ColourNumber FillColor, int FillStyle)
{
    auto item = repeatedText<clsLabelExAttributes>({ Caption, Left, top, Right, Bottom, WordWrap, Align, ForeColor,
                                                     FontName, FontItalic, FontUnderline, BorderWidth, CellSpacing,
                                                     BorderColor, FillColor, FillStyle });
    item.Angle = Angle;
    // Height, width and weight are stored as given, so a height of 0 is not turned into 8.25. For
    // CharWidth and CharWeight, 0 is a meaningful value that selects the default.
    item.CharHeight = CharHeight;
    item.CharWidth = CharWidth;
    item.CharWeight = CharWeight;
    item.FontStrikeOut = FontStrikeOut;
    m_items.append(std::move(item));
}

// Width and Height may be absent, with the same fallback as for an image added through clsImages.
void clsRepeats::AddImage(Picture Image, double Left, double top, std::optional<double> Width,
                          std::optional<double> Height)
{
    clsImageAttributes item;
    item.Image = std::move(Image);
    item.Left = Left;
    item.top = top;
    item.Width = Width;
    item.Height = Height;
    m_items.append(std::move(item));
}

void clsRepeats::AddRectangle(ColourNumber BorderColor, double BorderWidth, double Left, double top, double Right,
                              double Bottom, ColourNumber FillColor, int FillStyle)
{
    auto item = boxItem<clsRectangleAttributes>(Left, top, Right, Bottom, false);
    item.BorderColor = BorderColor;
    // A width of 0 becomes 1, so a repeated rectangle cannot be made frameless this way. The
    // repeated labels differ: they keep a BorderWidth of 0.
    item.BorderWidth = BorderWidth == 0 ? 1 : BorderWidth;
    item.FillColor = FillColor;
    item.FillStyle = FillStyle;
    m_items.append(item);
}

// Repeated items count on their own, whatever their type: after one AddLine and one AddLabel, the
// label is item 2.
const RepeatItem &clsRepeats::Item(int index) const
{
    if (index < 1 || index > Count())
        subscriptOutOfRange();
    return m_items.at(index - 1);
}

} // namespace vantrel::print
