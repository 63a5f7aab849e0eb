#pragma once

#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtCore/QSizeF>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <algorithm>
#include <deque>
#include <memory>
#include <optional>
#include <variant>

namespace vantrel::print {

// Units of the engine: positions and sizes in millimetres; BorderWidth and Size in tenths of
// a millimetre as the caller gives them (device pixels on the page copies that pagination
// makes); CharHeight and CharWidth in points (pixels on page copies); Angle in tenths of a
// degree; colours as the system writes them, red + 256 x green + 65536 x blue (16711680 is
// blue); FillStyle 0 solid, 1 transparent, 2 to 7 hatches; Align, TitleAlign and BodyAlign
// 0 left, 1 centred, 2 right, with 16 added for word wrap; a text kept on one line (32) can be
// centred in its box's height (4) or set on its bottom (8).
using ColourNumber = quint32;

inline constexpr int AlignLeft = 0;
inline constexpr int AlignCentre = 1;
inline constexpr int AlignRight = 2;
inline constexpr int AlignVCentre = 4;
inline constexpr int AlignBottom = 8;
inline constexpr int WordBreak = 16;
inline constexpr int SingleLine = 32;
inline constexpr int FillSolid = 0;
inline constexpr int FillTransparent = 1;
inline constexpr ColourNumber White = 16777215;

// A picture that an image item shows. The engine needs only its own size; the forms side
// holds the bitmap and draws it.
class PagePicture
{
public:
    virtual ~PagePicture();
    // The picture's size in hundredths of a millimetre.
    virtual QSizeF himetricSize() const = 0;
};
using Picture = std::shared_ptr<const PagePicture>;

// A text box.
struct clsLabelAttributes
{
    QString Caption;
    double Left = 0, top = 0, Right = 0, Bottom = 0;
    bool PositionIsAbsolute = false;
    int Align = AlignLeft;
    bool WordWrap = false;
    ColourNumber ForeColor = 0;
    QString FontName = QStringLiteral("Arial");
    double FontSize = 8.25;
    bool FontBold = false, FontItalic = false, FontUnderline = false, FontStrikethru = false;
    double CellSpacing = 0; // inner margin of the text, mm
    int FillStyle = FillTransparent;
    ColourNumber FillColor = 0;
    ColourNumber BorderColor = 0;
    double BorderWidth = 0;
};

// Text drawn with a font of its own making: height, width and weight as numbers, and an angle.
struct clsLabelExAttributes
{
    QString Caption;
    double Left = 0, top = 0, Right = 0, Bottom = 0;
    bool PositionIsAbsolute = false;
    int Align = AlignLeft;
    bool WordWrap = false;
    ColourNumber ForeColor = 0;
    QString FontName = QStringLiteral("Arial"); // at most 31 characters
    double CharHeight = 8.25;
    double CharWidth = 0; // 0: the font's own width
    int CharWeight = 0; // 0 to 1000, 0 the default
    int Angle = 0;
    bool FontItalic = false, FontUnderline = false, FontStrikeOut = false;
    double CellSpacing = 0;
    int FillStyle = FillTransparent;
    ColourNumber FillColor = 0;
    ColourNumber BorderColor = 0;
    double BorderWidth = 0;
};

struct clsLineAttributes
{
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    bool PositionIsAbsolute = false;
    double Size = 1;
    ColourNumber Color = 0;
};

struct clsPointAttributes
{
    QList<QPointF> PointArray; // x and y of each point, mm
    bool PositionIsAbsolute = false;
    double Size = 1;
    ColourNumber Color = 0;
};

struct clsRectangleAttributes
{
    double Left = 0, top = 0, Right = 0, Bottom = 0;
    bool PositionIsAbsolute = false;
    double BorderWidth = 1;
    ColourNumber BorderColor = 0;
    ColourNumber FillColor = 0;
    int FillStyle = FillTransparent;
};

struct clsImageAttributes
{
    Picture Image;
    double Left = 0, top = 0;
    std::optional<double> Width, Height; // absent: the picture's own size
    bool PositionIsAbsolute = false;

    // The size the picture is drawn at, mm.
    double drawnWidth() const;
    double drawnHeight() const;
};

struct clsColumnAttributes
{
    double ColumnWidth = 0;
    int TitleAlign = AlignLeft;
    int BodyAlign = AlignLeft;
};

// The columns of a table. A table of C data columns holds C records and a last one of width
// 0 that the caller adds. Records keep their place while further ones are added.
class clsColumns
{
public:
    clsColumnAttributes &Add(double ColumnWidth, int TitleAlign, int BodyAlign);
    int Count() const { return int(m_columns.size()); }
    // 1-based.
    clsColumnAttributes &Item(int index);
    const clsColumnAttributes &Item(int index) const;
    void Clear() { m_columns.clear(); }

private:
    std::deque<clsColumnAttributes> m_columns;
};

// A table. TextArray holds one line per row, title rows first; with C data columns each line
// has the C cell texts (an ampersand written "&&"), then the row's fill description
// ("column,fill style,fill colour,box colour" for each column in turn), then a spare text.
struct clsTableAttributes
{
    QList<QStringList> TextArray;
    double Left = 0, top = 0;
    bool PositionIsAbsolute = false;
    double BorderWidth = 0;
    ColourNumber BorderColor = 0;
    double CellSpacing = 0;
    double ColumnSpacing = 0;
    bool FirstRowIsTitle = true;
    int TitleRows = 0;
    QList<int> TitleRowHeight; // mm, one per title row
    double TitleHeight = 7.0;
    ColourNumber TitleForeColor = 0;
    QString TitleFontName = QStringLiteral("Arial");
    double TitleFontSize = 8.25;
    bool TitleFontBold = true, TitleFontItalic = false, TitleFontUnderline = false,
         TitleFontStrikethru = false;
    bool TitleWordWrap = false;
    double BodyHeight = 5.5;
    ColourNumber BodyForeColor = 0;
    QString BodyFontName = QStringLiteral("Arial");
    double BodyFontSize = 8.25;
    bool BodyFontBold = false, BodyFontItalic = false, BodyFontUnderline = false,
         BodyFontStrikethru = false;
    bool BodyWordWrap = false;
    int TotalColumns = 1; // blocks of rows side by side
    int RowsPerPage = 0;
    bool VerticalLine = false, HorizontalLine = false;
    clsColumns Columns;

    // Set on the page copies that pagination makes: the rows each side-by-side block
    // holds, and where the copy's first body row stands in the caller's TextArray (counted
    // from 0, title rows included), by which its rows' formats are found.
    int RowsPerColumn = 0;
    int FirstBodyRow = 0;

    // The number of data columns: the column records less the trailing one.
    int dataColumns() const { return std::max(0, Columns.Count() - 1); }
};

// An item placed on a page, positions absolute on the page, widths in device pixels.
using PageItem = std::variant<clsPointAttributes, clsLineAttributes, clsRectangleAttributes,
                              clsLabelAttributes, clsLabelExAttributes, clsImageAttributes,
                              clsTableAttributes>;
using Page = QList<PageItem>;

// An item drawn on every page, in the caller's units.
using RepeatItem = std::variant<clsPointAttributes, clsLineAttributes, clsLabelAttributes,
                                clsLabelExAttributes, clsImageAttributes, clsRectangleAttributes>;

// The fill of one cell, read from its row's fill description; absent when the row gives the
// column none.
struct CellFill
{
    int FillStyle = FillTransparent;
    ColourNumber FillColor = 0;
    ColourNumber BoxColor = 0;
};
std::optional<CellFill> cellFill(const QString &fillDescription, int column);

} // namespace vantrel::print
