// A bound design laid out into a job of the print engine. The layout of the bands is done
// here, once, for the paper of the design: the page bands become items repeated on every
// page, the lines one table the engine splits into pages at a fixed number of rows, and
// whatever follows the lines (terms, footer) is placed after the last of them, going on to
// the next page where it no longer fits.
#include "reportwindow/docprint/designjob.h"

#include "core/entry/amountwords.h"
#include "core/entry/fixedwidth.h"
#include "core/calendar/dates.h"
#include "platform/db/decimal.h"

#include <QtCore/QTime>
#include <algorithm>
#include <cmath>
#include <numeric>

using namespace Qt::StringLiterals;

namespace vantrel::docprint {

namespace {

QVariant columnValue(const db::Rows *rows, qsizetype row, const QString &column)
{
    if (!rows || row < 0 || row >= rows->size())
        return {};
    const qsizetype c = rows->column(column);
    return c < 0 ? QVariant() : (*rows)[row].value(c);
}

bool isNullValue(const QVariant &value)
{
    return !value.isValid() || value.isNull();
}

QString plainText(const QVariant &value)
{
    if (isNullValue(value))
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        return FormatDateDMY(value.toDate());
    case QMetaType::QDateTime:
        return FormatDateDMY(value.toDateTime().date());
    case QMetaType::Double:
        return Amount::fromVariant(value).toPlainString();
    case QMetaType::QByteArray:
        return {};
    default:
        break;
    }
    if (value.metaType() == QMetaType::fromType<Amount>())
        return value.value<Amount>().toPlainString();
    if (value.metaType() == QMetaType::fromType<Quantity>())
        return value.value<Quantity>().toPlainString();
    return value.toString();
}

QString formatted(const QVariant &value, const QString &format, const PrintValues &values)
{
    if (isNullValue(value))
        return {};
    if (format == u"amount"_s)
        return Amount::fromVariant(value).format(values.amountFormat);
    if (format == u"quantity"_s)
        return Quantity::fromVariant(value).format(values.quantityFormat);
    if (format == u"words"_s)
        return AmountInWords(Amount::fromVariant(value));
    if (format == u"date"_s) {
        const QDateTime at = db::toDateTime(value);
        return at.isValid() ? FormatDateDMY(at.date()) : plainText(value);
    }
    if (format == u"time"_s) {
        const QDateTime at = db::toDateTime(value);
        return at.isValid() ? at.time().toString(u"hh:mm AP"_s) : plainText(value);
    }
    return plainText(value);
}

QVariant refValue(const BoundDesign &bound, const FieldRef &ref, const RowContext &row)
{
    switch (ref.kind) {
    case FieldRef::Kind::Column:
        return columnValue(bound.rowsOf(ref.table), 0, ref.column);
    case FieldRef::Kind::RowColumn:
        return columnValue(row.rows, row.row, ref.column);
    case FieldRef::Kind::Sum: {
        Amount sum;
        if (const db::Rows *rows = bound.rowsOf(ref.table)) {
            const qsizetype c = rows->column(ref.column);
            for (qsizetype r = 0; c >= 0 && r < rows->size(); ++r)
                sum += (*rows)[r].amount(c);
        }
        return sum.toVariant();
    }
    case FieldRef::Kind::RowNumber:
        return row.row >= 0 ? QVariant(qlonglong(row.row + 1)) : QVariant();
    case FieldRef::Kind::Page:
        return u"&[Page]"_s; // the renderer writes the page's number there
    case FieldRef::Kind::User:
        return bound.values.user;
    case FieldRef::Kind::From:
        return bound.values.from;
    case FieldRef::Kind::To:
        return bound.values.to;
    case FieldRef::Kind::Running:
        return row.running ? row.running->toVariant() : QVariant();
    }
    return {};
}

// The sign of a terms row: its column whose name ends in "Sign" (STSign, PTSign, Sign).
QString rowSign(const RowContext &row)
{
    if (!row.rows || row.row < 0 || row.row >= row.rows->size())
        return {};
    const QStringList &columns = row.rows->columns();
    for (qsizetype c = 0; c < columns.size(); ++c) {
        if (columns.at(c).endsWith(u"Sign"_s, Qt::CaseInsensitive))
            return (*row.rows)[row.row].text(c).trimmed();
    }
    return {};
}

// A terms row's amount as it counts in the document's net amount.
Amount countedAmount(const QVariant &value, const RowContext &row)
{
    return countedTermAmount(rowSign(row), Amount::fromVariant(value));
}

// A caption for the engine, whose text drawing takes a single ampersand as an underline
// mark: every ampersand of the text is written twice, but the page number's mark is kept.
QString caption(const QString &text)
{
    QString escaped = text;
    escaped.replace(u"&"_s, u"&&"_s);
    escaped.replace(u"&&[Page]"_s, u"&[Page]"_s);
    return escaped;
}

int engineAlign(Align align)
{
    switch (align) {
    case Align::Centre:
        return print::AlignCentre;
    case Align::Right:
        return print::AlignRight;
    case Align::Left:
        break;
    }
    return print::AlignLeft;
}

// A design's font as the engine's items keep theirs, field by field.
void takeFont(const FontSpec &font, QString &name, double &size, bool &bold, bool &italic, bool &underline)
{
    name = font.family;
    size = font.size;
    bold = font.bold;
    italic = font.italic;
    underline = font.underline;
}

// Inner margin of a bordered text and of the table's cells, mm.
constexpr double BoxSpacing = 0.8;
// Room kept past the design's right edge for the outlines drawn on it, mm.
constexpr double EdgeAllowance = 1;
// Room a wrapped text keeps from its cell's edge beyond the inner margin, for the rounding of
// the printer's glyph widths, mm.
constexpr double WrapAllowance = 0.5;
// No text of a box is set smaller than this to fit it, in points.
constexpr double LeastFitSize = 6;
// A step down in size while a text is fitted to its box, in points.
constexpr double FitStep = 0.25;
// The height of a line of a fitted text, as a share of its size: the font's own line, ascent
// and descent, with room to spare.
constexpr double FittedLineSpacing = 1.4;
constexpr double MmPerPoint = 25.4 / 72;

double fittedLineHeight(double points)
{
    return points * FittedLineSpacing * MmPerPoint;
}

// A text item laid out in its band: where it stands, mm within the band, and its lines.
struct PlacedItem
{
    const Item *item = nullptr;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    QString text; // a text item's text
    FontSpec font; // at the size it prints
    // A text that did not fit its box as the design has it: its lines, each drawn on its own,
    // at the size that fits them (empty: the text as the design has it).
    QStringList lines;
    QByteArray picture; // an image item's bytes
};

class JobBuilder
{
public:
    JobBuilder(print::clsPrint &job, const BoundDesign &bound, const PictureReader &pictures,
               const TextWidth &widths)
        : m_job(job)
        , m_bound(bound)
        , m_design(bound.design)
        , m_pictures(pictures)
        , m_widths(widths)
    { }

    std::shared_ptr<print::clsTableAttributes> build();

private:
    void setUpPage();
    // A band's items for `row`, in place and at the size their texts print; `height` (mm, the
    // band's height on the page) grows by what a text needs beyond its box, and whatever
    // stands below that box moves down with it.
    QList<PlacedItem> layOut(const QList<Item> &items, const RowContext &row, double &height) const;
    // The lines of a text that overflows its box, at the largest size that fits them.
    void fit(PlacedItem &placed) const;
    // A band's laid-out items on every page, `top` mm below the printable area's top.
    void repeatItems(const QList<PlacedItem> &items, double top);
    // A band's laid-out items on the current page, `top` mm below the top margin.
    void placeItems(const QList<PlacedItem> &items, double top);
    void addDetails();
    void addTrailingBands();
    void pageBreak();

    // A font of the design at the size it prints on this sheet.
    FontSpec font(const QString &id) const;
    // A measure of the design in millimetres on this sheet.
    double mm(double designMm) const { return designMm * m_scale; }

    print::clsPrint &m_job;
    const BoundDesign &m_bound;
    const Design &m_design;
    const PictureReader &m_pictures;
    const TextWidth &m_widths;
    std::shared_ptr<print::clsTableAttributes> m_table;
    Amount m_running; // the lines' total with the terms placed so far
    double m_scale = 1; // the design's share of its size on this sheet
    double m_contentHeight = 0;
    double m_headerHeight = 0; // the page band
    double m_footerHeight = 0; // the page-footer band
    double m_y = 0; // where the next band starts on the current page, mm below the top margin
};

FontSpec JobBuilder::font(const QString &id) const
{
    static const FontSpec fallback { {}, u"Noto Sans"_s, 9 };
    const FontSpec *f = m_design.font(id);
    FontSpec sized = f ? *f : fallback;
    sized.size *= m_scale;
    return sized;
}

std::shared_ptr<print::clsTableAttributes> JobBuilder::build()
{
    setUpPage();
    if (const Band *page = m_design.band(Band::Kind::Page)) {
        m_headerHeight = mm(page->height);
        repeatItems(layOut(page->items, {}, m_headerHeight), m_job.TopMargin());
    }
    if (const Band *footer = m_design.band(Band::Kind::PageFooter)) {
        m_footerHeight = mm(footer->height);
        const QList<PlacedItem> items = layOut(footer->items, {}, m_footerHeight);
        repeatItems(items, m_job.TopMargin() + m_contentHeight - m_footerHeight);
    }
    addDetails();
    addTrailingBands();
    return m_table;
}

void JobBuilder::setUpPage()
{
    print::clsPrint &job = m_job;
    job.setPageSize(m_design.paper);
    job.setOrientation(m_design.orientation);
    // The design's margins are measured from the paper's edge; the engine's from the edge of
    // what the printer can reach, which sits in the middle of the sheet.
    const double offX = std::lround((job.Width() - job.PrintableWidth()) / 2);
    const double offY = std::lround((job.Height() - job.PrintableHeight()) / 2);
    // A design wider than what the printer reaches between the design's margins prints
    // smaller, all of it alike, from the printable area's edge: none of it falls off the paper.
    const double left = std::max(m_design.leftMargin, offX);
    const double right = std::max(m_design.rightMargin, offX);
    const double designed = job.Width() - m_design.leftMargin - m_design.rightMargin;
    const double room = job.Width() - left - right;
    m_scale = designed > 0 && room < designed ? std::max(room, 0.0) / designed : 1;
    const auto margin = [&job](double wanted, double off) {
        return std::clamp(wanted - off, 0.0, job.MaxMargin());
    };
    job.setLeftMargin(margin(left, offX));
    // The engine covers whatever runs into the right margin; a box drawn up to the design's
    // right edge keeps its outline.
    job.setRightMargin(margin(job.Width() - left - mm(designed) - EdgeAllowance, offX));
    job.setTopMargin(margin(m_design.topMargin, offY));
    job.setBottomMargin(margin(m_design.bottomMargin, offY));
    m_contentHeight = job.PrintableHeight() - job.TopMargin() - job.BottomMargin();
}

QList<PlacedItem> JobBuilder::layOut(const QList<Item> &items, const RowContext &row, double &height) const
{
    QList<PlacedItem> placed;
    for (const Item &item : items) {
        if (item.when && !conditionHolds(m_bound, *item.when, row))
            continue;
        PlacedItem p { &item, mm(item.x1), mm(item.y1), mm(item.x2), mm(item.y2), {}, {}, {}, {} };
        if (item.kind == Item::Kind::Text) {
            p.text = templateText(m_bound, item.text, row);
            p.font = font(item.font);
            fit(p);
        } else if (item.kind == Item::Kind::Image) {
            p.picture = refValue(m_bound, item.picture, row).toByteArray();
        }
        placed.append(std::move(p));
    }
    // A text that needs more height than its box takes it; what stands below the box moves
    // down as far, and what reaches below it from above grows as far, top to bottom.
    QList<qsizetype> order(placed.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return placed.at(a).y2 < placed.at(b).y2; });
    for (const qsizetype i : std::as_const(order)) {
        PlacedItem &grown = placed[i];
        if (grown.lines.isEmpty())
            continue;
        const double inset = grown.item->width > 0 ? 2 * BoxSpacing : 0;
        const double extra
            = grown.lines.size() * fittedLineHeight(grown.font.size) + inset - (grown.y2 - grown.y1);
        if (extra <= 1e-9)
            continue;
        const double bottom = grown.y2;
        for (qsizetype j = 0; j < placed.size(); ++j) {
            PlacedItem &other = placed[j];
            if (j == i)
                continue;
            if (other.y1 >= bottom - 1e-9 && other.y2 >= bottom - 1e-9) {
                other.y1 += extra;
                other.y2 += extra;
            } else if (std::max(other.y1, other.y2) >= bottom - 1e-9) {
                (other.y2 >= other.y1 ? other.y2 : other.y1) += extra;
            }
        }
        grown.y2 += extra;
        height += extra;
    }
    return placed;
}

void JobBuilder::fit(PlacedItem &placed) const
{
    const Item &item = *placed.item;
    if (!m_widths || placed.text.trimmed().isEmpty())
        return;
    const double inset = item.width > 0 ? BoxSpacing : 0;
    const double width = placed.x2 - placed.x1 - 2 * inset - WrapAllowance;
    const double height = placed.y2 - placed.y1 - 2 * inset;
    if (width <= 0)
        return;
    const FontSpec &designed = placed.font;
    // The page's number is written in at print time: its place is measured as four figures.
    QString measured = placed.text;
    measured.replace(u"&[Page]"_s, u"0000"_s);
    if (!item.wrap && m_widths(measured, designed) <= width)
        return;
    // The widest word, measured once: a width grows with its size.
    double widestWord = 0;
    for (const QString &word : measured.split(u' ', Qt::SkipEmptyParts))
        widestWord = std::max(widestWord, m_widths(word, designed));
    const double least = std::min(designed.size, LeastFitSize);
    for (double size = designed.size;; size = std::max(least, size - FitStep)) {
        FontSpec font = designed;
        font.size = size;
        const QStringList lines = wrapText(measured, width, font, m_widths);
        const bool whole = widestWord * size / designed.size <= width;
        const bool fits = whole && lines.size() * fittedLineHeight(size) <= height + 1e-9;
        if (fits && size == designed.size && item.wrap)
            return; // it wraps in its box as the design has it
        if (fits || size <= least) {
            placed.font = font;
            placed.lines = wrapText(placed.text, width, font, m_widths);
            return;
        }
    }
}

void JobBuilder::repeatItems(const QList<PlacedItem> &items, double top)
{
    print::clsRepeats &repeats = m_job.Repeats;
    for (const PlacedItem &p : items) {
        const Item &item = *p.item;
        switch (item.kind) {
        case Item::Kind::Text: {
            const FontSpec &f = p.font;
            if (p.lines.isEmpty()) {
                repeats.AddLabel(caption(p.text), p.x1, top + p.y1, p.x2, top + p.y2, item.wrap,
                                 engineAlign(item.align), 0, f.family, f.size, f.bold, f.italic, f.underline,
                                 false, item.width, item.width > 0 ? BoxSpacing : 0, 0, 0,
                                 print::FillTransparent);
                break;
            }
            const double inset = item.width > 0 ? BoxSpacing : 0;
            if (item.width > 0)
                repeats.AddRectangle(0, item.width, p.x1, top + p.y1, p.x2, top + p.y2, 0,
                                     print::FillTransparent);
            double y = top + p.y1 + inset;
            const double step = fittedLineHeight(f.size);
            for (const QString &line : p.lines) {
                repeats.AddLabel(caption(line), p.x1 + inset, y, p.x2 - inset, y + step, false,
                                 engineAlign(item.align), 0, f.family, f.size, f.bold, f.italic, f.underline,
                                 false, 0, 0, 0, 0, print::FillTransparent);
                y += step;
            }
            break;
        }
        case Item::Kind::Line:
            repeats.AddLine(p.x1, top + p.y1, p.x2, top + p.y2, item.width, 0);
            break;
        case Item::Kind::Box:
            repeats.AddRectangle(0, item.width, p.x1, top + p.y1, p.x2, top + p.y2, item.fill.value_or(0),
                                 item.fill ? print::FillSolid : print::FillTransparent);
            break;
        case Item::Kind::Image: {
            if (print::Picture picture = m_pictures ? m_pictures(p.picture) : nullptr)
                repeats.AddImage(picture, p.x1, top + p.y1, p.x2 - p.x1, p.y2 - p.y1);
            break;
        }
        }
    }
}

void JobBuilder::placeItems(const QList<PlacedItem> &items, double top)
{
    print::clsPrint &job = m_job;
    const auto label = [&job](const QString &text, double x1, double y1, double x2, double y2,
                              const FontSpec &f, Align align) {
        auto added = job.Labels.Add(caption(text), x1, y1, x2, y2, true);
        added->Align = engineAlign(align);
        takeFont(f, added->FontName, added->FontSize, added->FontBold, added->FontItalic,
                 added->FontUnderline);
        return added;
    };
    for (const PlacedItem &p : items) {
        const Item &item = *p.item;
        switch (item.kind) {
        case Item::Kind::Text: {
            if (p.lines.isEmpty()) {
                auto whole = label(p.text, p.x1, top + p.y1, p.x2, top + p.y2, p.font, item.align);
                whole->WordWrap = item.wrap;
                whole->BorderWidth = item.width;
                whole->CellSpacing = item.width > 0 ? BoxSpacing : 0;
                break;
            }
            const double inset = item.width > 0 ? BoxSpacing : 0;
            if (item.width > 0)
                job.Rectangles.Add(p.x1, top + p.y1, p.x2, top + p.y2, true)->BorderWidth = item.width;
            double y = top + p.y1 + inset;
            const double step = fittedLineHeight(p.font.size);
            for (const QString &line : p.lines) {
                label(line, p.x1 + inset, y, p.x2 - inset, y + step, p.font, item.align);
                y += step;
            }
            break;
        }
        case Item::Kind::Line:
            job.Lines.Add(p.x1, top + p.y1, p.x2, top + p.y2, true)->Size = item.width;
            break;
        case Item::Kind::Box: {
            auto box = job.Rectangles.Add(p.x1, top + p.y1, p.x2, top + p.y2, true);
            box->BorderWidth = item.width;
            if (item.fill) {
                box->FillStyle = print::FillSolid;
                box->FillColor = *item.fill;
            }
            break;
        }
        case Item::Kind::Image: {
            if (print::Picture picture = m_pictures ? m_pictures(p.picture) : nullptr)
                job.Images.Add(picture, p.x1, top + p.y1, p.x2 - p.x1, p.y2 - p.y1, true);
            break;
        }
        }
    }
}

void JobBuilder::addDetails()
{
    const Band &band = *m_design.band(Band::Kind::Details);
    const db::Rows *rows = m_bound.rowsOf(band.source);
    const int bodyRows = rows ? int(rows->size()) : 0;

    QList<QStringList> text;
    if (band.titleHeight > 0) {
        QStringList title;
        for (const Column &column : band.columns)
            title.append(caption(templateText(m_bound, column.title)));
        title << QString() << QString();
        text.append(title);
    }
    for (int r = 0; r < bodyRows; ++r) {
        // A wrapping column's text goes on in rows of its own below its line; so does a text
        // too wide for a column on the left (a long ledger name), which would be cut.
        QList<QStringList> pieces;
        qsizetype height = 1;
        for (const Column &column : band.columns) {
            const QString whole = templateText(m_bound, column.body, { rows, r });
            pieces.append(column.wrap || column.align == Align::Left
                              ? wrapText(whole, mm(column.width) - 2 * BoxSpacing - WrapAllowance,
                                         font(band.font), m_widths)
                              : QStringList { whole });
            height = std::max(height, pieces.last().size());
        }
        for (qsizetype k = 0; k < height; ++k) {
            QStringList line;
            for (const QStringList &piece : std::as_const(pieces))
                line.append(caption(piece.value(k)));
            line << QString() << QString();
            text.append(line);
        }
        m_running += Amount::fromVariant(columnValue(rows, r, u"CurrAmt"_s));
    }
    const int textRows = int(text.size()) - (band.titleHeight > 0 ? 1 : 0);

    // As many rows a page as fit between the page band and the page-footer band; every page
    // holds its lines at the same place.
    // The engine keeps a title row's height in whole millimetres.
    const int titleHeight = int(std::lround(mm(band.titleHeight)));
    const double rowHeight = mm(band.rowHeight);
    const double space = m_contentHeight - m_headerHeight - m_footerHeight - titleHeight;
    const int rowsPerPage = std::max(1, int(std::floor(space / rowHeight + 1e-9)));

    auto table = m_job.Tables.Add(text, 0, m_headerHeight, band.border, BoxSpacing, true);
    takeFont(font(band.font), table->BodyFontName, table->BodyFontSize, table->BodyFontBold, table->BodyFontItalic,
             table->BodyFontUnderline);
    if (band.titleHeight > 0)
        takeFont(font(band.titleFont), table->TitleFontName, table->TitleFontSize, table->TitleFontBold,
                 table->TitleFontItalic, table->TitleFontUnderline);
    table->FirstRowIsTitle = band.titleHeight > 0;
    table->TitleRows = band.titleHeight > 0 ? 1 : 0;
    table->TitleRowHeight = { titleHeight };
    table->TitleHeight = titleHeight;
    table->BodyHeight = rowHeight;
    table->RowsPerPage = rowsPerPage;
    // The engine's names run the other way: its horizontal switch draws the lines between
    // the columns, its vertical one those between the rows.
    table->HorizontalLine = band.columnLines;
    table->VerticalLine = band.rowLines;
    for (const Column &column : band.columns)
        table->Columns.Add(mm(column.width), engineAlign(column.align), engineAlign(column.align));
    table->Columns.Add(0, print::AlignLeft, print::AlignLeft);
    m_table = table;

    const int onLastPage = textRows == 0 ? 0 : textRows - (textRows - 1) / rowsPerPage * rowsPerPage;
    m_y = m_headerHeight + (textRows > 0 ? titleHeight + onLastPage * rowHeight : 0);
}

void JobBuilder::pageBreak()
{
    m_job.PageBreaks.Add();
    m_y = m_headerHeight;
}

void JobBuilder::addTrailingBands()
{
    const double bottom = m_contentHeight - m_footerHeight;
    // The terms and footers follow the lines in the order the design writes them.
    struct Trailing
    {
        const Band *band;
        const db::Rows *rows; // the terms' rows
        QList<qsizetype> placed; // the terms' rows the band keeps; a footer's items once
    };
    QList<Trailing> trailing;
    for (const Band &band : m_design.bands) {
        if (band.kind == Band::Kind::Footer) {
            trailing.append({ &band, nullptr, { -1 } });
        } else if (band.kind == Band::Kind::Terms) {
            const db::Rows *rows = m_bound.rowsOf(band.source);
            QList<qsizetype> kept;
            for (qsizetype r = 0; rows && r < rows->size(); ++r) {
                if (band.filter) {
                    const qint64 value = columnValue(rows, r, band.filter->column).toLongLong();
                    if ((value < band.filter->bound) != band.filter->below)
                        continue;
                }
                kept.append(r);
            }
            trailing.append({ &band, rows, std::move(kept) });
        }
    }

    // They go under the last line as far as they fit, the totals with the lines they add
    // up; a band or a term's row that does not fit starts the next page.
    for (const Trailing &t : trailing) {
        const bool terms = t.band->kind == Band::Kind::Terms;
        for (const qsizetype r : t.placed) {
            const RowContext row
                = terms ? RowContext { t.rows, r, &m_running } : RowContext { nullptr, -1, &m_running };
            double step = mm(terms ? t.band->rowHeight : t.band->height);
            const QList<PlacedItem> items = layOut(t.band->items, row, step);
            if (m_y + step > bottom)
                pageBreak();
            placeItems(items, m_y);
            if (terms)
                m_running += countedAmount(columnValue(t.rows, r, u"CurrAmt"_s), row);
            m_y += step;
        }
    }
}

} // namespace

Amount countedTermAmount(const QString &sign, Amount amount)
{
    return sign.trimmed() == u"+"_s ? amount : -amount;
}

QString templateText(const BoundDesign &bound, const TextTemplate &text, const RowContext &row)
{
    QString result;
    for (const TextTemplate::Piece &piece : text.pieces) {
        if (!piece.field) {
            result += piece.literal;
            continue;
        }
        const Field &field = *piece.field;
        for (const FieldRef &ref : field.alternatives) {
            QString format = field.format;
            if (format.isEmpty() && (ref.kind == FieldRef::Kind::Sum || ref.kind == FieldRef::Kind::Running))
                format = u"amount"_s;
            QVariant shown = refValue(bound, ref, row);
            if (format == u"signed"_s) {
                if (!isNullValue(shown))
                    shown = countedAmount(shown, row).toVariant();
                format = u"amount"_s;
            }
            const QString value = formatted(shown, format, bound.values);
            if (!value.trimmed().isEmpty()) {
                result += value;
                break;
            }
        }
    }
    return result;
}

bool conditionHolds(const BoundDesign &bound, const FieldRef &ref, const RowContext &row)
{
    const QVariant value = refValue(bound, ref, row);
    if (isNullValue(value))
        return false;
    const QString text = plainText(value).trimmed();
    if (text.isEmpty())
        return false;
    if (const std::optional<Amount> number = Amount::parse(text))
        return !number->isZero();
    return true;
}

DesignJob buildDesignJob(print::PrintEngine &engine, const BoundDesign &bound, const PictureReader &pictures,
                         const TextWidth &widths)
{
    DesignJob made;
    made.job = std::make_shared<print::clsPrint>(engine);
    made.table = layOutDesign(*made.job, bound, pictures, widths);
    return made;
}

std::shared_ptr<print::clsTableAttributes> layOutDesign(print::clsPrint &job, const BoundDesign &bound,
                                                        const PictureReader &pictures, const TextWidth &widths)
{
    return JobBuilder(job, bound, pictures, widths).build();
}

QStringList wrapText(const QString &text, double width, const FontSpec &font, const TextWidth &measure)
{
    if (!measure || measure(text, font) <= width)
        return { text };
    QStringList pieces;
    QString line;
    const auto fits = [&](const QString &candidate) { return measure(candidate, font) <= width; };
    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + u' ' + word;
        if (fits(longer)) {
            line = longer;
            continue;
        }
        if (!line.isEmpty())
            pieces.append(line);
        // A word wider than the column is cut where it must, between the characters a
        // reader sees; one that alone is wider goes on a line of its own.
        line = word;
        while (!fits(line)) {
            qsizetype keep = wholeCharactersEnd(line, line.size() - 1);
            while (keep > 0 && !fits(line.left(keep)))
                keep = wholeCharactersEnd(line, keep - 1);
            if (keep == 0)
                keep = nextCharacterEnd(line, 0);
            if (keep >= line.size())
                break;
            pieces.append(line.left(keep));
            line = line.mid(keep);
        }
    }
    if (!line.isEmpty())
        pieces.append(line);
    return pieces;
}

} // namespace vantrel::docprint
