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

// A terms row's amount as it counts in the document's net amount: "+" adds, any other sign
// takes off, as the document's total is made.
Amount countedAmount(const QVariant &value, const RowContext &row)
{
    const Amount amount = Amount::fromVariant(value);
    return rowSign(row) == u"+"_s ? amount : -amount;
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
    // A band's items on every page, `top` mm below the printable area's top.
    void repeatBand(const Band &band, double top);
    // A band's items on the current page, `top` mm below the top margin.
    void placeItems(const QList<Item> &items, double top, const RowContext &row);
    void addDetails();
    void addTrailingBands();
    void pageBreak();

    const FontSpec &font(const QString &id) const;

    print::clsPrint &m_job;
    const BoundDesign &m_bound;
    const Design &m_design;
    const PictureReader &m_pictures;
    const TextWidth &m_widths;
    std::shared_ptr<print::clsTableAttributes> m_table;
    Amount m_running; // the lines' total with the terms placed so far
    double m_contentHeight = 0;
    double m_headerHeight = 0; // the page band
    double m_footerHeight = 0; // the page-footer band
    double m_y = 0; // where the next band starts on the current page, mm below the top margin
};

const FontSpec &JobBuilder::font(const QString &id) const
{
    static const FontSpec fallback { {}, u"Noto Sans"_s, 9 };
    const FontSpec *f = m_design.font(id);
    return f ? *f : fallback;
}

std::shared_ptr<print::clsTableAttributes> JobBuilder::build()
{
    setUpPage();
    if (const Band *page = m_design.band(Band::Kind::Page)) {
        m_headerHeight = page->height;
        repeatBand(*page, m_job.TopMargin());
    }
    if (const Band *footer = m_design.band(Band::Kind::PageFooter)) {
        m_footerHeight = footer->height;
        repeatBand(*footer, m_job.TopMargin() + m_contentHeight - footer->height);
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
    const auto margin = [&job](double wanted, double off) {
        return std::clamp(wanted - off, 0.0, job.MaxMargin());
    };
    job.setLeftMargin(margin(m_design.leftMargin, offX));
    // The engine covers whatever runs into the right margin; a box drawn up to the design's
    // right edge keeps its outline.
    job.setRightMargin(margin(m_design.rightMargin - EdgeAllowance, offX));
    job.setTopMargin(margin(m_design.topMargin, offY));
    job.setBottomMargin(margin(m_design.bottomMargin, offY));
    m_contentHeight = job.PrintableHeight() - job.TopMargin() - job.BottomMargin();
}

void JobBuilder::repeatBand(const Band &band, double top)
{
    print::clsRepeats &repeats = m_job.Repeats;
    for (const Item &item : band.items) {
        if (item.when && !conditionHolds(m_bound, *item.when))
            continue;
        switch (item.kind) {
        case Item::Kind::Text: {
            const FontSpec &f = font(item.font);
            repeats.AddLabel(caption(templateText(m_bound, item.text)), item.x1, top + item.y1, item.x2,
                             top + item.y2, item.wrap, engineAlign(item.align), 0, f.family, f.size, f.bold,
                             f.italic, f.underline, false, item.width, item.width > 0 ? BoxSpacing : 0, 0, 0,
                             print::FillTransparent);
            break;
        }
        case Item::Kind::Line:
            repeats.AddLine(item.x1, top + item.y1, item.x2, top + item.y2, item.width, 0);
            break;
        case Item::Kind::Box:
            repeats.AddRectangle(0, item.width, item.x1, top + item.y1, item.x2, top + item.y2,
                                 item.fill.value_or(0), item.fill ? print::FillSolid : print::FillTransparent);
            break;
        case Item::Kind::Image: {
            const QVariant bytes = refValue(m_bound, item.picture, {});
            if (print::Picture picture = m_pictures ? m_pictures(bytes.toByteArray()) : nullptr)
                repeats.AddImage(picture, item.x1, top + item.y1, item.x2 - item.x1, item.y2 - item.y1);
            break;
        }
        }
    }
}

void JobBuilder::placeItems(const QList<Item> &items, double top, const RowContext &row)
{
    print::clsPrint &job = m_job;
    for (const Item &item : items) {
        if (item.when && !conditionHolds(m_bound, *item.when, row))
            continue;
        switch (item.kind) {
        case Item::Kind::Text: {
            const FontSpec &f = font(item.font);
            auto label = job.Labels.Add(caption(templateText(m_bound, item.text, row)), item.x1, top + item.y1,
                                        item.x2, top + item.y2, true);
            label->Align = engineAlign(item.align);
            label->WordWrap = item.wrap;
            takeFont(f, label->FontName, label->FontSize, label->FontBold, label->FontItalic, label->FontUnderline);
            label->BorderWidth = item.width;
            label->CellSpacing = item.width > 0 ? BoxSpacing : 0;
            break;
        }
        case Item::Kind::Line:
            job.Lines.Add(item.x1, top + item.y1, item.x2, top + item.y2, true)->Size = item.width;
            break;
        case Item::Kind::Box: {
            auto box = job.Rectangles.Add(item.x1, top + item.y1, item.x2, top + item.y2, true);
            box->BorderWidth = item.width;
            if (item.fill) {
                box->FillStyle = print::FillSolid;
                box->FillColor = *item.fill;
            }
            break;
        }
        case Item::Kind::Image: {
            const QVariant bytes = refValue(m_bound, item.picture, row);
            if (print::Picture picture = m_pictures ? m_pictures(bytes.toByteArray()) : nullptr)
                job.Images.Add(picture, item.x1, top + item.y1, item.x2 - item.x1, item.y2 - item.y1, true);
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
        // A wrapping column's text goes on in rows of its own below its line.
        QList<QStringList> pieces;
        qsizetype height = 1;
        for (const Column &column : band.columns) {
            const QString whole = templateText(m_bound, column.body, { rows, r });
            pieces.append(column.wrap
                              ? wrapText(whole, column.width - 2 * BoxSpacing - WrapAllowance, font(band.font), m_widths)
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
    const double space = m_contentHeight - m_headerHeight - m_footerHeight - band.titleHeight;
    const int rowsPerPage = std::max(1, int(std::floor(space / band.rowHeight + 1e-9)));

    auto table = m_job.Tables.Add(text, 0, m_headerHeight, band.border, BoxSpacing, true);
    takeFont(font(band.font), table->BodyFontName, table->BodyFontSize, table->BodyFontBold, table->BodyFontItalic,
             table->BodyFontUnderline);
    if (band.titleHeight > 0)
        takeFont(font(band.titleFont), table->TitleFontName, table->TitleFontSize, table->TitleFontBold,
                 table->TitleFontItalic, table->TitleFontUnderline);
    table->FirstRowIsTitle = band.titleHeight > 0;
    table->TitleRows = band.titleHeight > 0 ? 1 : 0;
    table->TitleRowHeight = { band.titleHeight };
    table->TitleHeight = band.titleHeight;
    table->BodyHeight = band.rowHeight;
    table->RowsPerPage = rowsPerPage;
    // The engine's names run the other way: its horizontal switch draws the lines between
    // the columns, its vertical one those between the rows.
    table->HorizontalLine = band.columnLines;
    table->VerticalLine = band.rowLines;
    for (const Column &column : band.columns)
        table->Columns.Add(column.width, engineAlign(column.align), engineAlign(column.align));
    table->Columns.Add(0, print::AlignLeft, print::AlignLeft);
    m_table = table;

    const int onLastPage = textRows == 0 ? 0 : textRows - (textRows - 1) / rowsPerPage * rowsPerPage;
    m_y = m_headerHeight + (textRows > 0 ? band.titleHeight + onLastPage * band.rowHeight : 0);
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
        const double step = terms ? t.band->rowHeight : t.band->height;
        for (const qsizetype r : t.placed) {
            if (m_y + step > bottom)
                pageBreak();
            const RowContext row = terms ? RowContext { t.rows, r, &m_running } : RowContext { nullptr, -1, &m_running };
            placeItems(t.band->items, m_y, row);
            if (terms)
                m_running += countedAmount(columnValue(t.rows, r, u"CurrAmt"_s), row);
            m_y += step;
        }
    }
}

} // namespace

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
