// The page renderer: one paginated page and the repeated items drawn on a QPainter, the way
// the printer draws them, in millimetres mapped to the device's pixels.
#include "reportwindow/printengine/forms/renderer.h"

#include "reportwindow/printengine/printerror.h"

#include <QtCore/QHash>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QPaintDevice>
#include <cmath>
#include <type_traits>

using namespace Qt::StringLiterals;

namespace vantrel::print {

ImagePicture::ImagePicture(QImage image)
    : m_image(std::move(image))
{ }

// An axis without a stored resolution counts as 96 dots per inch, about 3780 per metre. An image
// 378 pixels wide then measures about 10001, that is, 100 mm. A null image has no pixels and gives
// a size of zero.
QSizeF ImagePicture::himetricSize() const
{
    // Dots per metre to hundredths of a millimetre: 100000 per metre.
    const double perMetreX = m_image.dotsPerMeterX() > 0 ? m_image.dotsPerMeterX() : 96 / 0.0254;
    const double perMetreY = m_image.dotsPerMeterY() > 0 ? m_image.dotsPerMeterY() : 96 / 0.0254;
    return QSizeF(m_image.width() / perMetreX * 100000.0, m_image.height() / perMetreY * 100000.0);
}

// Red sits in the lowest byte, green in the next, blue in the third; higher bits are ignored.
// 0xFF8000 gives red 0, green 128, blue 255.
QColor colourOf(ColourNumber colour)
{
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

// Turns the format bits into Qt's text flags and draws the text cut at the box. The pen and the
// font are the painter's own, so the caller sets both first.
void DrawTextBox(QPainter &painter, const QString &text, const QRectF &box, int format)
{
    // A cell spacing wider than half the box turns its width or height negative; such a box gets
    // no text.
    if (box.width() <= 0 || box.height() <= 0 || text.isEmpty())
        return;
    // With this flag a single "&" is not drawn but underlines the next character; "&&" gives one
    // ampersand.
    int flags = int(Qt::TextShowMnemonic);
    // The height is used only by a text kept on one line; any other starts at the top.
    if ((format & SingleLine) && (format & AlignBottom))
        flags |= Qt::AlignBottom;
    else if ((format & SingleLine) && (format & AlignVCentre))
        flags |= Qt::AlignVCenter;
    else
        flags |= Qt::AlignTop;
    // The two lowest bits hold the horizontal alignment as one value, so they are compared
    // together, not tested bit by bit. Whatever is neither centre nor right goes to the left.
    switch (format & 3) {
    case AlignCentre:
        flags |= Qt::AlignHCenter;
        break;
    case AlignRight:
        flags |= Qt::AlignRight;
        break;
    default:
        flags |= Qt::AlignLeft;
        break;
    }
    // SingleLine wins when both bits are set. With neither, the text breaks only at its own line
    // breaks.
    if (format & SingleLine)
        flags |= Qt::TextSingleLine;
    else if (format & WordBreak)
        flags |= Qt::TextWordWrap;
    painter.save();
    // Intersecting keeps a clip the caller has already set; replacing it would let the text show
    // outside that clip. The save and restore around it stop the cell's clip from cutting whatever
    // is drawn next.
    painter.setClipRect(box, Qt::IntersectClip);
    painter.drawText(box, flags, text);
    painter.restore();
}

// Gives the width in millimetres, whatever the output device. An advance of 2500 at the measuring
// size of 1000 pixels is 2.5 times the font size; at 10 points that is 25 points, or 25 * 25.4 /
// 72 = 8.82 mm.
double printedTextWidth(const QString &text, const QString &fontName, double points, bool bold, bool italic)
{
    // Measured large and unhinted, the advances are the font's design and grow with its size;
    // one measure of a face serves every size. A printout measures every cell of the report.
    constexpr int Pixels = 1000;
    // Kept for the rest of the run, one entry per family, bold and italic. No lock guards it, so
    // calls must not overlap on several threads.
    static QHash<QString, QFontMetricsF> faces;
    // The two marks are always present, so the key's end has a fixed length: "b-" is bold, "-i"
    // italic, "--" plain. The size stays out of the key because the result is scaled afterwards.
    const QString face = fontName + QChar(bold ? u'b' : u'-') + QChar(italic ? u'i' : u'-');
    auto known = faces.constFind(face);
    if (known == faces.cend()) {
        QFont font(fontName);
        font.setPixelSize(Pixels);
        font.setHintingPreference(QFont::PreferNoHinting);
        font.setBold(bold);
        font.setItalic(italic);
        known = faces.insert(face, QFontMetricsF(font));
    }
    return known->horizontalAdvance(text) / Pixels * points * 25.4 / 72;
}

namespace {

// The drawing settings of the surface, as the routines set them one by one.
enum DrawStyle { Solid = 0, Transparent = 5 };

int wholePixels(double pixels)
{
    // Raised to the next whole pixel; a surface line is at least one pixel wide.
    return std::max(1, int(std::ceil(pixels - 1e-9)));
}

// Where a table is drawn, in device pixels: its columns' widths and their sum, the spacing
// inside its cells, its body rows' height, its top left corner, and its lines' colour.
struct TableFrame
{
    // Counted from 0, while the table's columns count from 1: column c is at c - 1.
    QList<double> widths;
    double width = 0;
    double cellX = 0;
    double cellY = 0;
    double bodyHeight = 0;
    double x0 = 0;
    double y0 = 0;
    ColourNumber lineColour {};
};

// A table's text at a 1-based row and column; empty past the row's end.
QString tableCellText(const clsTableAttributes &t, int row, int col)
{
    // The row must exist; a column may lie past the end. The drawing loops rely on that when they
    // look one cell ahead of the last column.
    const QStringList &line = t.TextArray.at(row - 1);
    return col - 1 < line.size() ? line.at(col - 1) : QString();
}

// Neighbouring cells of the same text, whatever its case, are drawn as one.
bool sameCellText(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Draws one page. The drawing style, line width, fill and text colour are kept between calls, so a
// drawing method sets the ones it uses before drawing; otherwise the previous item's settings
// would show. The painter, the engine and its job are held by reference and must outlive the
// object.
class PageRenderer
{
public:
    // The shared job is dereferenced here, so it must not be null; RenderPage checks that first.
    PageRenderer(QPainter &painter, const PrintEngine &engine, int page, double zoom, int offX, int offY)
        : m_painter(painter)
        , m_engine(engine)
        , m_job(*engine.SharedPrintJob)
        , m_page(page)
        , m_zoom(zoom)
        , m_offX(offX)
        , m_offY(offY)
    {
        // The painter must already be active on a device. At 300 dots per inch a millimetre is 300
        // / 25.4 = 11.8 pixels; the axes are kept apart because their resolutions may differ.
        QPaintDevice *device = painter.device();
        m_scaleX = device->logicalDpiX() / 25.4;
        m_scaleY = device->logicalDpiY() / 25.4;
    }

    void render();

private:
    // Surface millimetres to device pixels.
    double sx(double mm) const { return mm * m_scaleX; }
    double sy(double mm) const { return mm * m_scaleY; }
    // A page item's point, and a repeated item's (measured from the left margin).
    QPointF pagePoint(double x, double y) const
    {
        // The offset is in millimetres and is zoomed with the position: x 20, offset 5 and zoom 2
        // land 50 mm from the left edge.
        return { sx(m_zoom * (x + m_offX)), sy(m_zoom * (y + m_offY)) };
    }
    QPointF repeatPoint(double x, double y) const
    {
        // Only x takes a margin; y counts from the same top as a page item's.
        return { sx(m_zoom * (x + m_job.LeftMargin() + m_offX)), sy(m_zoom * (y + m_offY)) };
    }
    // Tenths of a millimetre (repeated items) to surface pixels at this zoom.
    int tenthsToPixels(double tenths) const
    {
        // With 11.8 pixels per millimetre and zoom 1, a size of 5 is 0.5 mm or 5.9 pixels, drawn
        // as 6. Page items skip this step, as their sizes are already in pixels and need only the
        // zoom.
        return wholePixels(tenths / 10.0 * m_engine.PixelsPerMm * m_zoom);
    }

    void setPen(ColourNumber colour);
    void setFill(int fillStyle, ColourNumber fillColour);
    void boxOutline(const QPointF &a, const QPointF &b, ColourNumber colour);
    void line(const QPointF &a, const QPointF &b, ColourNumber colour);
    void setFont(const QString &name, double points, bool bold, bool italic, bool underline, bool strikeOut);
    void text(const QString &caption, const QRectF &box, int format);
    QRectF shrunk(const QPointF &a, const QPointF &b, double spacingMm) const;

    void drawPoints(const clsPointAttributes &item, bool repeated);
    void drawLine(const clsLineAttributes &item, bool repeated);
    void drawRectangle(const clsRectangleAttributes &item, bool repeated);
    void drawLabel(const clsLabelAttributes &item, bool repeated);
    void drawLabelEx(const clsLabelExAttributes &item, bool repeated);
    void drawImage(const clsImageAttributes &item, bool repeated);
    void drawTable(const clsTableAttributes &table);
    // The title rows, once for each block of rows side by side; gives their height.
    double drawTableTitles(const clsTableAttributes &t, const TableFrame &f, int titleRows);
    // The body rows, in blocks of the rows each column holds, side by side.
    void drawTableBody(const clsTableAttributes &t, const clsTableAttributes &shared, const TableFrame &f,
                       int titleRows, double titleHeight);
    void tableHLine(const TableFrame &f, double x1, double y, double x2) { line({ x1, y }, { x2, y }, f.lineColour); }
    void tableVLine(const TableFrame &f, double x, double y1, double y2) { line({ x, y1 }, { x, y2 }, f.lineColour); }
    void maskMargins();

    // A label's border, drawn when it has one, and the box its text goes in.
    template<typename Label>
    QRectF labelFrame(const Label &item, bool repeated)
    {
        const QPointF topLeft = repeated ? repeatPoint(item.Left, item.top) : pagePoint(item.Left, item.top);
        const QPointF bottomRight = repeated ? repeatPoint(item.Right, item.Bottom)
                                             : pagePoint(item.Right, item.Bottom);
        // Left unrounded, because rounding would raise a border of zero to one pixel and the test
        // below could no longer tell that there is none.
        const double border = repeated ? item.BorderWidth / 10.0 * m_engine.PixelsPerMm * m_zoom
                                       : item.BorderWidth * m_zoom;
        // The fill belongs to the border: a label without a border width gets no background
        // either.
        if (border > 0) {
            // A table drawn earlier may have left the style at Transparent, which would hide the
            // border.
            m_drawStyle = Solid;
            m_drawWidth = wholePixels(border);
            setFill(item.FillStyle, item.FillColor);
            boxOutline(topLeft, bottomRight, item.BorderColor);
        }
        return shrunk(topLeft, bottomRight, item.CellSpacing);
    }

    // A label's text and format: a repeated label shows its page's number for "&[Page]" and
    // adds the word break itself (pagination added it to the page's labels).
    template<typename Label>
    std::pair<QString, int> labelText(const Label &item, bool repeated) const
    {
        // Works on a copy, so the repeated item keeps its placeholder for the next page.
        QString caption = item.Caption;
        int format = item.Align;
        if (repeated) {
            caption.replace(u"&[Page]"_s, QString::number(m_page));
            if (item.WordWrap)
                format |= WordBreak;
        }
        return { caption, format };
    }

    template<typename Item>
    void drawItem(const Item &item, bool repeated)
    {
        // The choice is made at compile time. An item type without a branch here still compiles
        // but draws nothing, so a new type needs its own branch. A table takes no notice of
        // `repeated`.
        if constexpr (std::is_same_v<Item, clsTableAttributes>)
            drawTable(item);
        else if constexpr (std::is_same_v<Item, clsPointAttributes>)
            drawPoints(item, repeated);
        else if constexpr (std::is_same_v<Item, clsLineAttributes>)
            drawLine(item, repeated);
        else if constexpr (std::is_same_v<Item, clsRectangleAttributes>)
            drawRectangle(item, repeated);
        else if constexpr (std::is_same_v<Item, clsLabelAttributes>)
            drawLabel(item, repeated);
        else if constexpr (std::is_same_v<Item, clsLabelExAttributes>)
            drawLabelEx(item, repeated);
        else if constexpr (std::is_same_v<Item, clsImageAttributes>)
            drawImage(item, repeated);
    }

    QPainter &m_painter;
    const PrintEngine &m_engine;
    const clsPrint &m_job;
    // Counted from 1, as the page number shown on the sheet is.
    int m_page;
    double m_zoom;
    int m_offX;
    int m_offY;
    double m_scaleX = 1;
    double m_scaleY = 1;
    // The style and width are read by setPen, the fill by boxOutline, the text colour by text and
    // by the turned labels.
    int m_drawStyle = Solid;
    int m_drawWidth = 1;
    QBrush m_fill;
    QColor m_foreColour = Qt::black;
};

void PageRenderer::setPen(ColourNumber colour)
{
    // Without a pen a rectangle still gets its fill, which is how a table with no lines keeps its
    // coloured cells.
    if (m_drawStyle == Transparent) {
        m_painter.setPen(Qt::NoPen);
        return;
    }
    QPen pen(colourOf(colour), m_drawWidth);
    // Flat ends stop a thick line exactly at its end points, and mitred joins keep the corners of
    // a box square.
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    m_painter.setPen(pen);
}

void PageRenderer::setFill(int fillStyle, ColourNumber fillColour)
{
    static const Qt::BrushStyle hatches[] = { Qt::HorPattern, Qt::VerPattern, Qt::BDiagPattern,
                                              Qt::FDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern };
    // Styles 2 to 7 pick the hatches in the order of the array: 4 takes hatches[2], the backward
    // diagonal. An unlisted style leaves the brush empty, so nothing is filled.
    if (fillStyle == FillSolid)
        m_fill = QBrush(colourOf(fillColour));
    else if (fillStyle >= 2 && fillStyle <= 7)
        m_fill = QBrush(colourOf(fillColour), hatches[fillStyle - 2]);
    else
        m_fill = QBrush();
}

// Uses the fill of the last setFill and the current width and style, so those are set before the
// call. The corners may come in either order.
void PageRenderer::boxOutline(const QPointF &a, const QPointF &b, ColourNumber colour)
{
    setPen(colour);
    m_painter.setBrush(m_fill);
    m_painter.drawRect(QRectF(a, b).normalized());
}

void PageRenderer::line(const QPointF &a, const QPointF &b, ColourNumber colour)
{
    if (m_drawStyle == Transparent)
        return;
    setPen(colour);
    m_painter.drawLine(a, b);
}

void PageRenderer::setFont(const QString &name, double points, bool bold, bool italic, bool underline,
                           bool strikeOut)
{
    QFont font(name);
    // A size of zero or less is not passed on; the font then keeps the default size.
    if (points > 0)
        font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strikeOut);
    m_painter.setFont(font);
}

void PageRenderer::text(const QString &caption, const QRectF &box, int format)
{
    // Set again for every text, since the last border or line left its own colour in the painter's
    // pen.
    m_painter.setPen(m_foreColour);
    DrawTextBox(m_painter, caption, box, format);
}

// Moves all four sides inwards by the spacing. A 10 mm box with 6 mm spacing ends up -2 mm wide,
// and DrawTextBox then draws nothing.
QRectF PageRenderer::shrunk(const QPointF &a, const QPointF &b, double spacingMm) const
{
    const double dx = sx(spacingMm * m_zoom);
    const double dy = sy(spacingMm * m_zoom);
    return QRectF(QPointF(a.x() + dx, a.y() + dy), QPointF(b.x() - dx, b.y() - dy));
}

void PageRenderer::drawPoints(const clsPointAttributes &item, bool repeated)
{
    m_drawStyle = Solid;
    m_drawWidth = repeated ? tenthsToPixels(item.Size) : wholePixels(item.Size * m_zoom);
    QPen pen(colourOf(item.Color), m_drawWidth);
    // The round cap makes a point wider than one pixel a disc; a flat one would not.
    pen.setCapStyle(Qt::RoundCap);
    m_painter.setPen(pen);
    for (const QPointF &point : item.PointArray)
        m_painter.drawPoint(repeated ? repeatPoint(point.x(), point.y()) : pagePoint(point.x(), point.y()));
}

void PageRenderer::drawLine(const clsLineAttributes &item, bool repeated)
{
    m_drawStyle = Solid;
    m_drawWidth = repeated ? tenthsToPixels(item.Size) : wholePixels(item.Size * m_zoom);
    const auto at = [&](double x, double y) { return repeated ? repeatPoint(x, y) : pagePoint(x, y); };
    line(at(item.X1, item.Y1), at(item.X2, item.Y2), item.Color);
}

void PageRenderer::drawRectangle(const clsRectangleAttributes &item, bool repeated)
{
    m_drawStyle = Solid;
    m_drawWidth = repeated ? tenthsToPixels(item.BorderWidth) : wholePixels(item.BorderWidth * m_zoom);
    setFill(item.FillStyle, item.FillColor);
    const auto at = [&](double x, double y) { return repeated ? repeatPoint(x, y) : pagePoint(x, y); };
    boxOutline(at(item.Left, item.top), at(item.Right, item.Bottom), item.BorderColor);
}

void PageRenderer::drawLabel(const clsLabelAttributes &item, bool repeated)
{
    // The frame comes first so that its fill lies under the text.
    const QRectF box = labelFrame(item, repeated);
    // The painter itself is not scaled, so the zoom has to go into the font size here.
    setFont(item.FontName, item.FontSize * m_zoom, item.FontBold, item.FontItalic, item.FontUnderline,
            item.FontStrikethru);
    m_foreColour = colourOf(item.ForeColor);
    const auto [caption, format] = labelText(item, repeated);
    text(caption, box, format);
}

void PageRenderer::drawLabelEx(const clsLabelExAttributes &item, bool repeated)
{
    m_foreColour = colourOf(item.ForeColor);
    const QRectF box = labelFrame(item, repeated);

    // The font is made from a height and a width in pixels, as a logical font is: the height
    // is that of the character cell, the width the average character's.
    const double scale = repeated ? m_engine.PixelsPerPoint * m_zoom : m_zoom;
    const int height = int(std::lround(item.CharHeight * scale));
    const int width = int(std::lround(item.CharWidth * scale));
    // A logical font holds a face name of at most 31 characters.
    QFont font(item.FontName.left(31));
    font.setItalic(item.FontItalic);
    font.setUnderline(item.FontUnderline);
    font.setStrikeOut(item.FontStrikeOut);
    // A weight of zero or less means normal; others are held to 1 to 1000, the range Qt accepts.
    font.setWeight(item.CharWeight > 0 ? QFont::Weight(std::clamp(item.CharWeight, 1, 1000)) : QFont::Normal);
    // Qt's pixel size is the em, not the cell, so the font is measured once and scaled down. For a
    // height of 40 whose cell measures 48, the size becomes 1600 / 48 = 33, and its cell is then
    // about 40. A height of zero keeps the default size.
    if (height > 0) {
        font.setPixelSize(height);
        const double cell = QFontMetricsF(font, m_painter.device()).height();
        if (cell > 0)
            font.setPixelSize(std::max(1, int(std::lround(height * height / cell))));
    }
    // Done after the height, because the average width depends on the size. If the average is 10
    // pixels and 12 are wanted, the stretch is 120 percent. A width of zero keeps the font's own
    // proportions.
    if (width > 0) {
        const double average = QFontMetricsF(font, m_painter.device()).averageCharWidth();
        if (average > 0)
            font.setStretch(std::clamp(int(std::lround(width / average * 100)), 1, 4000));
    }

    const auto [caption, format] = labelText(item, repeated);
    m_painter.save();
    m_painter.setFont(font);
    // The angle is in tenths of a degree, so whole turns count as upright and keep the full
    // alignment; 900 is a quarter turn. Turned text uses the word break alone and always starts at
    // the top left.
    if (item.Angle % 3600 == 0) {
        text(caption, box, format);
    } else {
        // Turned about the box's top left corner, counter-clockwise, and cut at the box.
        m_painter.setClipRect(box, Qt::IntersectClip);
        m_painter.translate(box.topLeft());
        m_painter.rotate(-item.Angle / 10.0);
        m_painter.setPen(m_foreColour);
        const int flags = int(Qt::TextShowMnemonic) | int(Qt::AlignLeft | Qt::AlignTop)
            | ((format & WordBreak) ? int(Qt::TextWordWrap) : 0);
        // Width plus height exceeds the box's diagonal, so a line at any angle can cross the whole
        // box before this rectangle ends it.
        m_painter.drawText(QRectF(0, 0, box.width() + box.height(), box.width() + box.height()), flags, caption);
    }
    m_painter.restore();
}

void PageRenderer::drawImage(const clsImageAttributes &item, bool repeated)
{
    // The cast gives null both for an item without a picture and for a picture of another kind;
    // neither can be drawn, and both end in the error below.
    const auto *picture = dynamic_cast<const ImagePicture *>(item.Image.get());
    if (!picture || picture->image().isNull())
        throw PrintError(481, u"Invalid picture"_s);
    const QPointF topLeft = repeated ? repeatPoint(item.Left, item.top) : pagePoint(item.Left, item.top);
    // The image is stretched to the item's drawn size; its own resolution plays no part here.
    const QSizeF size(sx(item.drawnWidth() * m_zoom), sy(item.drawnHeight() * m_zoom));
    m_painter.drawImage(QRectF(topLeft, size), picture->image());
}

// Settles the frame and the line style, then draws the titles and the body. The height the titles
// return is where the body starts, so they have to be drawn first.
void PageRenderer::drawTable(const clsTableAttributes &t)
{
    const bool bound = m_engine.PrintTableAttributes != nullptr;
    const clsTableAttributes &shared = m_engine.tableAttributes(t);

    TableFrame f;
    for (int c = 1; c <= t.dataColumns(); ++c) {
        f.widths.append(sx(t.Columns.Item(c).ColumnWidth * m_zoom));
        f.width += f.widths.last();
    }
    f.cellX = sx(t.CellSpacing * m_zoom);
    f.cellY = sy(t.CellSpacing * m_zoom);
    f.bodyHeight = sy(t.BodyHeight * m_zoom);
    f.lineColour = t.BorderColor;
    f.x0 = sx(t.Left * m_zoom + m_offX * m_zoom);
    // Every page draws the table from the top the caller gave it; a table bound to no
    // attributes of its own draws where pagination put it.
    f.y0 = bound ? sy((shared.top + m_job.TopMargin()) * m_zoom + m_offY * m_zoom)
                 : sy(t.top * m_zoom + m_offY * m_zoom);

    const double lineWidth = t.BorderWidth * m_zoom;
    // Only a width of zero gets here as less than 1: 0.2 is rounded up and drawn one pixel wide.
    if (std::ceil(lineWidth - 1e-9) < 1) {
        m_drawStyle = Transparent; // the lines do not show; fills still do
    } else {
        m_drawStyle = Solid;
        m_drawWidth = wholePixels(lineWidth);
    }

    // A page's text may hold fewer rows than the title count, and tableCellText needs rows that
    // exist.
    const int titleRows = t.FirstRowIsTitle ? std::min<int>(shared.TitleRows, int(t.TextArray.size())) : 0;
    const double titleHeight = t.FirstRowIsTitle ? drawTableTitles(t, f, titleRows) : 0;
    drawTableBody(t, shared, f, titleRows, titleHeight);
}

double PageRenderer::drawTableTitles(const clsTableAttributes &t, const TableFrame &f, int titleRows)
{
    const QList<int> &titleHeights = m_engine.titleRowHeights(t);
    const int columns = int(f.widths.size());
    const auto cell = [&t](int row, int col) { return tableCellText(t, row, col); };
    double titleHeight = 0;
    double y = f.y0;
    const int titleFormat = t.TitleWordWrap ? WordBreak : 0;
    const bool siddhi = t.TitleFontName.compare(u"SIDDHI"_s, Qt::CaseInsensitive) == 0;
    for (int k = 1; k <= titleRows; ++k) {
        // A title row without a known height counts as zero and is skipped, taking no space.
        const double h = sy((k - 1 < titleHeights.size() ? titleHeights.at(k - 1) : 0) * m_zoom);
        if (h == 0)
            continue;
        // For this font the vertical lines of the second and later title rows run 1 mm past the
        // row.
        const double lineBottom = y + h + ((siddhi && k > 1) ? sy(1) : 0);
        for (int block = 0; block < std::max(1, t.TotalColumns); ++block) {
            const double left = f.x0 + block * f.width;
            tableHLine(f, left, y, left + f.width);
            tableHLine(f, left, y + h, left + f.width);
            double x = left;
            double spanLeft = left;
            for (int c = 1; c <= columns; ++c) {
                const double right = x + f.widths.at(c - 1);
                // Neighbours with the same text share one cell. For "A", "A", "B" the first column
                // opens a span, the second draws "A" across both, and the third opens and draws
                // its own. The alignment is that of the span's last column.
                if (c == 1 || !sameCellText(cell(k, c), cell(k, c - 1)))
                    spanLeft = x;
                if (!sameCellText(cell(k, c + 1), cell(k, c))) {
                    setFont(t.TitleFontName, t.TitleFontSize * m_zoom, t.TitleFontBold, t.TitleFontItalic,
                            t.TitleFontUnderline, t.TitleFontStrikethru);
                    m_foreColour = colourOf(t.TitleForeColor);
                    text(cell(k, c), QRectF(QPointF(spanLeft + f.cellX, y + f.cellY), QPointF(right - f.cellX, y + h - f.cellY)),
                         t.Columns.Item(c).TitleAlign | titleFormat);
                    tableVLine(f, spanLeft, y, lineBottom);
                    // Elsewhere the left line of the next span closes the cell; the last column
                    // has no such neighbour.
                    if (c == columns)
                        tableVLine(f, right, y, lineBottom);
                }
                x = right;
            }
        }
        y += h;
        titleHeight += h;
    }
    return titleHeight;
}

void PageRenderer::drawTableBody(const clsTableAttributes &t, const clsTableAttributes &shared, const TableFrame &f,
                                 int titleRows, double titleHeight)
{
    const ClsRFAttributes *rowFormats = m_job.RF ? m_job.RF->attributesIfAny() : nullptr;
    const int columns = int(f.widths.size());
    const auto cell = [&t](int row, int col) { return tableCellText(t, row, col); };
    const int bodyRows = int(t.TextArray.size()) - titleRows;
    // Never below 1, as the row numbers are divided by it.
    const int perBlock = t.RowsPerColumn > 0 ? t.RowsPerColumn : std::max(1, shared.RowsPerPage);
    const int bodyFormat = t.BodyWordWrap ? WordBreak : 0;
    for (int i = 0; i < bodyRows; ++i) {
        // With 20 rows to a block, i = 25 falls in block 1 at row 5: one table width to the right,
        // five rows below the titles.
        const int block = i / perBlock;
        const int within = i % perBlock;
        const int r = titleRows + i + 1;
        const double left = f.x0 + block * f.width;
        const double bandTop = f.y0 + titleHeight + within * f.bodyHeight;
        const double bandBottom = bandTop + f.bodyHeight;
        // The second test closes a last block that is not full.
        const bool lastOfBlock = within == perBlock - 1 || i == bodyRows - 1;

        // The row's flags and formats are kept under the page and row the caller's own row
        // number falls on, by its rows per page.
        PageRow at { m_page, r - 1 };
        if (shared.RowsPerPage >= 1)
            at = pageRowOf(t.FirstBodyRow + i, shared.RowsPerPage);
        bool merged = false;
        if (rowFormats) {
            if (const std::optional<bool> flag = rowFormats->mergeRow(at.page, at.row))
                merged = *flag;
        }

        double x = left;
        double spanLeft = left;
        for (int c = 1; c <= columns; ++c) {
            const double right = x + f.widths.at(c - 1);
            const QString here = cell(r, c);
            // In a merged row a cell joins its left neighbour when both hold the same text. Blank
            // cells never join, and in a row that is not merged every cell starts its own span.
            if (!merged || c == 1 || here.trimmed().isEmpty() || !sameCellText(here, cell(r, c - 1)))
                spanLeft = x;

            int format = t.Columns.Item(c).BodyAlign | bodyFormat;
            m_foreColour = colourOf(t.BodyForeColor);
            // The text one past the last data column carries the row's cell fills; a row without
            // it yields an empty text. The fill is painted before the cell's text, which would
            // otherwise be covered.
            if (const std::optional<CellFill> fill = cellFill(cell(r, columns + 1), c)) {
                setFill(fill->FillStyle, fill->FillColor);
                boxOutline({ spanLeft, bandTop }, { right, bandBottom }, fill->BoxColor);
            }
            // The stored formats count columns from 0. Where one is found, its font replaces the
            // table's, and alignments other than 1, 4 and 7 leave the column's own in place.
            const CellFormatRecord *look = rowFormats ? rowFormats->format(at.page, at.row, c - 1) : nullptr;
            if (look) {
                if (look->CellAlign == 1)
                    format = AlignLeft | bodyFormat;
                else if (look->CellAlign == 7)
                    format = AlignRight | bodyFormat;
                else if (look->CellAlign == 4)
                    format = AlignCentre | bodyFormat;
                setFont(look->CellFontName, look->CellFontSize * m_zoom, look->CellFontBold, look->CellFontItalic,
                        look->CellFontUnderLine, false);
            } else {
                setFont(t.BodyFontName, t.BodyFontSize * m_zoom, t.BodyFontBold, t.BodyFontItalic,
                        t.BodyFontUnderline, t.BodyFontStrikethru);
            }

            // Set only where a text was drawn, so that no line cuts through the middle of merged
            // cells.
            std::optional<double> drawnLeft;
            if (!merged) {
                text(here, QRectF(QPointF(x + f.cellX, bandTop + f.cellY), QPointF(right - f.cellX, bandBottom - f.cellY)),
                     format);
                drawnLeft = x;
            } else if (!sameCellText(cell(r, c + 1), here) || here.trimmed().isEmpty()) {
                text(here,
                     QRectF(QPointF(spanLeft + f.cellX, bandTop + f.cellY), QPointF(right - f.cellX, bandBottom - f.cellY)),
                     format);
                drawnLeft = spanLeft;
            }
            // HorizontalLine switches the upright lines between columns; VerticalLine switches the
            // level ones between rows.
            if (drawnLeft && shared.HorizontalLine)
                tableVLine(f, *drawnLeft, bandTop, bandBottom);
            if (c == 1) {
                if (shared.HorizontalLine)
                    tableVLine(f, left, bandTop, bandBottom);
                if (shared.VerticalLine && r > 2 * shared.TitleRows - 1)
                    tableHLine(f, left, bandTop, left + f.width);
            }
            // Drawn whatever the two switches say; the columns together make up the block's bottom
            // line.
            if (lastOfBlock)
                tableHLine(f, spanLeft, bandBottom, right);
            // Runs from the table's top, so it also passes the title rows.
            if (c == columns && shared.HorizontalLine)
                tableVLine(f, right, f.y0, bandBottom);
            x = right;
        }
    }
}

// Must come last, as it paints white over what is there, repeated items included. With a left
// margin of 20, an offset of 5 and zoom 1, the left strip ends at 25 mm. For a printable width of
// 200 and a right margin of 15, the right one runs from 190 to 210 mm.
void PageRenderer::maskMargins()
{
    // Whatever runs past the left or the right margin line is covered.
    m_drawStyle = Transparent;
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(Qt::white);
    const double z = m_zoom;
    const double bottom = (m_offY + m_job.PrintableHeight()) * z;
    m_painter.drawRect(QRectF(QPointF(sx(-1), sy(-1)), QPointF(sx((m_offX + m_job.LeftMargin()) * z), sy(bottom))));
    m_painter.drawRect(QRectF(QPointF(sx((m_offX + m_job.PrintableWidth() - m_job.RightMargin()) * z), sy(-1)),
                              QPointF(sx((2 * m_offX + m_job.PrintableWidth()) * z), sy(bottom))));
}

// The order decides what covers what: repeated items lie lowest, the page's items over them, the
// margin strips on top.
void PageRenderer::render()
{
    m_drawStyle = Solid;
    // Keeps lines and boxes on whole pixels with hard edges; text is still smoothed.
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setRenderHint(QPainter::TextAntialiasing, true);

    for (int i = 1; i <= m_job.Repeats.Count(); ++i)
        std::visit([this](const auto &item) { drawItem(item, true); }, m_job.Repeats.Item(i));
    // A page number outside the list is no error: the repeated items are drawn alone.
    if (m_page >= 1 && m_page <= m_engine.PageList.size()) {
        for (const PageItem &pageItem : m_engine.PageList.at(m_page - 1))
            std::visit([this](const auto &item) { drawItem(item, false); }, pageItem);
    }
    maskMargins();
}

} // namespace

// Draws page `page`, counted from 1, with offsets in millimetres before zoom. Throws when there is
// no job or when a picture cannot be drawn.
void RenderPage(QPainter &painter, const PrintEngine &engine, int page, double zoom, int offX, int offY,
                bool opaqueText)
{
    if (!engine.SharedPrintJob)
        throw PrintError(NoJobToPrint, noJobText());
    // Gives the caller back its own pen, font, brush and render hints after the page.
    painter.save();
    // Opaque text is drawn on a white ground, hiding what lies directly behind it.
    if (opaqueText) {
        painter.setBackgroundMode(Qt::OpaqueMode);
        painter.setBackground(Qt::white);
    }
    PageRenderer(painter, engine, page, zoom, offX, offY).render();
    painter.restore();
}

} // namespace vantrel::print
