/*
 * Builds a report grid as an HTML document in memory and, as a separate step, saves bytes to a
 * file. Both document writers read the table through one adapter, which settles the columns to
 * show and the row that serves as the head, so the two give the same rows and columns in different
 * markup. Saving first clears away what broken-off exports to the same file left behind,
 * recognising some of them by the opening that both writers share.
 */
#include "reportwindow/htmlexport.h"

#include "core/company/outputwriter.h"
#include "platform/db/files.h"
#include "platform/db/openfiles.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <cerrno>

using namespace Qt::StringLiterals;

namespace vantrel::report {

namespace {

// Text between tags: markup characters and quotes escaped, everything beyond ASCII as a
// numeric reference.
QByteArray escaped(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    // Works on whole code points, not UTF-16 units: a character beyond U+FFFF must give one
    // reference, such as 128512 for U+1F600, because the two halves of a surrogate pair name no
    // character by themselves.
    for (const char32_t c : text.toUcs4()) {
        switch (c) {
        case U'<':
            out += "&lt;";
            break;
        case U'>':
            out += "&gt;";
            break;
        case U'&':
            out += "&amp;";
            break;
        case U'"':
            out += "&quot;";
            break;
        case U'\'':
            out += "&#39;";
            break;
        default:
            if (c < 0x80)
                out += char(c);
            else
                out += "&#" + QByteArray::number(quint32(c)) + ';';
        }
    }
    return out;
}

QByteArray number(double value)
{
    // The default format uses a decimal point in every locale and drops trailing zeros, so 10.0 is
    // written as 10 and 8.5 as 8.5.
    return QString::number(value).toLatin1();
}

// A cell as the export reads it: text, marks, font and alignment code.
struct Cell
{
    QString text;
    CellStyle style;
    CellAlignment alignment;
};

// Chooses the columns once, when built, and translates row numbers of the file into heading or
// data rows of the table. It keeps references to the source and its table, so both must outlive
// it, and `source.table` must not be null, since the constructor dereferences it.
class Grid
{
public:
    explicit Grid(const ExportSource &source)
        : m_source(source)
        , m_table(*source.table)
    {
        for (int col = 0; col < m_table.columnCount(); ++col) {
            if (m_table.isColumnHidden(col))
                continue;
            if (col == 0 && !heldByFirstRow() && m_table.heading(0, 0).isEmpty())
                continue;
            m_columns.append(col);
        }
    }

    const QList<int> &columns() const { return m_columns; }
    const ReportTable &table() const { return m_table; }
    // The body: the heading rows after the first, then the data rows (all but the first,
    // when that heads the file).
    qsizetype bodyRows() const
    {
        // With 2 heading rows and 10 data rows the body has 1 + 10 = 11 rows; when the first data
        // row is the head, it has 9.
        return heldByFirstRow() ? m_table.rowCount() - 1 : m_table.headingRows() - 1 + m_table.rowCount();
    }

    Cell headingCell(int col) const { return heldByFirstRow() ? dataCell(0, col) : headingCell(0, col); }
    Cell bodyCell(qsizetype row, int col) const
    {
        // The head has already used data row 0, so body row 0 is data row 1.
        if (heldByFirstRow())
            return dataCell(row + 1, col);
        // With 2 heading rows, body row 0 is heading row 1 and body row 1 is data row 0.
        const int extraHeadings = m_table.headingRows() - 1;
        if (row < extraHeadings)
            return headingCell(int(row + 1), col);
        return dataCell(row - extraHeadings, col);
    }
    QString fontName(const Cell &cell) const
    {
        return cell.style.fontName.isEmpty() ? m_source.gridFontName : cell.style.fontName;
    }
    double fontSize(const Cell &cell) const
    {
        // A size of zero or less counts as not set.
        return cell.style.fontSize > 0 ? cell.style.fontSize : m_source.gridFontSize;
    }

private:
    // Without data rows there is no row 0 to read, so the heading rows serve as the head even when
    // `firstRowHeads` is set. This also keeps bodyRows() from giving -1.
    bool heldByFirstRow() const { return m_source.firstRowHeads && m_table.rowCount() > 0; }
    Cell dataCell(qsizetype row, int col) const
    {
        return { m_table.text(row, col), m_table.style(row, col), m_table.alignment(row, col) };
    }
    Cell headingCell(int headingRow, int col) const
    {
        // An alignment set on the heading cell itself goes before the column's heading alignment.
        const CellStyle &style = m_table.headingStyle(headingRow, col);
        return { m_table.heading(headingRow, col), style,
                 style.alignment ? *style.alignment : m_table.column(col).headingAlignment };
    }

    const ExportSource &m_source;
    const ReportTable &m_table;
    QList<int> m_columns;
};

} // namespace

QString exportFileName(const QString &typedName, ExportType type)
{
    QString extension;
    switch (type) {
    case ExportType::Excel:
        extension = u".Xls"_s;
        break;
    case ExportType::Word:
        extension = u".Doc"_s;
        break;
    case ExportType::HtmlPage:
        extension = u".Html"_s;
        break;
    }
    // A name typed with the type's own extension ("daybook.html") is kept as typed: adding
    // it again made "daybook.html.Html", a file the user would not find under that name.
    if (typedName.endsWith(extension, Qt::CaseInsensitive))
        return typedName;
    // Only the chosen type's extension counts: "daybook.xls" saved as a Word file becomes
    // "daybook.xls.Doc".
    return typedName + extension;
}

namespace {

QByteArray documentHead(const ExportSource &source)
{
    // The three opening tags must stay as they are: removeStaleExports compares the start of a
    // leftover file with exactly these 19 characters.
    return "<html><head><title>" + escaped(source.companyName) + "</title></head>";
}

} // namespace

QByteArray ExportGridHtml(const ExportSource &source)
{
    const Grid grid(source);
    QByteArray out;
    out += documentHead(source);
    out += "<body style='font-family:Arial;font-size:12px;'>";
    out += "<p style='font-size:18px;font-weight:bold;margin:0;color:#FF0000;'>" + escaped(source.companyName)
        + "</p>";
    out += "<p style='font-size:16px;font-weight:bold;margin:0;color:#A6A6A6;'>" + escaped(source.title) + "</p>";
    out += "<p style='font-size:12px;font-weight:bold;margin:0;color:#A6A6A6;'>" + escaped(source.header) + "</p>";
    out += "<br><table border=1 width=100% cellspacing=0 bgcolor=#FFFFFF cellpadding=.5><thead><tr>";
    for (int col : grid.columns())
        out += "<th style='text-align:center;font-weight:bold;background-color:#A6A6A6;'>"
            + escaped(grid.headingCell(col).text) + "</th>";
    out += "</tr></thead><tbody>";
    for (qsizetype row = 0; row < grid.bodyRows(); ++row) {
        out += "<tr>";
        for (int col : grid.columns()) {
            const Cell cell = grid.bodyCell(row, col);
            QByteArray style;
            if (cell.style.printsBold())
                style += "font-weight:bold;background-color:#E2E2E2;";
            if (cell.style.italic)
                style += "font-style:italic;";
            // The style attribute stands in single quotes, so a quote in a font name has to be
            // escaped or it would end the attribute early. The grid's font size is not written by
            // this writer.
            style += "font-family:" + escaped(grid.fontName(cell)) + ';';
            // An alignment other than these three adds no rule and leaves the placing to the
            // program that opens the file.
            if (cell.alignment == CellAlignment::CentreCentre)
                style += "text-align:center;";
            else if (cell.alignment == CellAlignment::LeftCentre)
                style += "text-align:left;";
            else if (cell.alignment == CellAlignment::RightCentre)
                style += "text-align:right;";
            out += "<td style='" + style + "'>" + escaped(cell.text) + "</td>";
        }
        out += "</tr>";
    }
    out += "</tbody></table></body></html>";
    return out;
}

QByteArray ExportGridHtmlLegacy(const ExportSource &source, ExportType type)
{
    const Grid grid(source);
    // Carries its own double quotes, so the font tags below that use it add none.
    const QByteArray labelFont = '"' + escaped(source.labelFontName) + '"';
    QByteArray out;
    out += documentHead(source) + "<body><p align=Left>";
    out += "<align=Left><b><font face=" + labelFont + " size=" + number(source.companyNameSize)
        + " color=#800000>" + escaped(source.companyName) + "</font></b><BR></P>";
    out += "<p align=center>";
    out += "<align=center><u><font face=" + labelFont + " size=" + number(source.titleSize) + " color=#0000FF><b>"
        + escaped(source.title) + "</b> </font></u><BR>";
    out += "<align=center><u><font face=" + labelFont + " size=" + number(source.headerSize)
        + " color=#0000FF><b>" + escaped(source.header) + "</b> </font></u>";
    out += "<table border=1 width=100% cellspacing=0 bgcolor=#FFFFFF cellpadding=.5><tr>";
    for (int col : grid.columns()) {
        const Cell cell = grid.headingCell(col);
        out += "<td align=center><b><font face=\"" + escaped(grid.fontName(cell)) + "\" size="
            + number(grid.fontSize(cell)) + '>' + escaped(cell.text) + "</font></b></td>";
    }
    out += "</tr>";
    for (qsizetype row = 0; row < grid.bodyRows(); ++row) {
        out += "<tr>";
        for (int col : grid.columns()) {
            const Cell cell = grid.bodyCell(row, col);
            out += "<td ";
            if (cell.alignment == CellAlignment::LeftCentre)
                out += "Align = Left";
            else if (cell.alignment == CellAlignment::CentreCentre)
                out += "Align = Center";
            else if (cell.alignment == CellAlignment::RightCentre)
                out += "Align = Right";
            out += '>';
            if (cell.style.italic)
                out += "<I>";
            else if (cell.style.printsBold())
                out += "<B>";
            // The non-breaking space must not pass through `escaped`, which would turn its
            // ampersand into a reference and show the code as text. A cell holding only blanks is
            // not empty and is written as it is.
            const QByteArray text = cell.text.isEmpty() && type == ExportType::HtmlPage ? QByteArray("&nbsp;")
                                                                                         : escaped(cell.text);
            out += "<font face=\"" + escaped(grid.fontName(cell)) + "\" size=" + number(grid.fontSize(cell)) + '>'
                + text + "</font></td></B>";
        }
        out += "</tr>";
    }
    out += "</table></body></html>";
    return out;
}

namespace {

// Removes what an export to `target` broken off by an earlier release left beside it: its
// partial files ("<file>.partial-XXXXXX") and those of one before it, named "<file>.XXXXXX" and
// beginning as every export does. Nothing else is touched. What this release leaves goes at the
// next start (files::WorkFile).
void removeStaleExports(const QFileInfo &target)
{
    const QDir folder = target.absoluteDir();
    // The name is matched literally: unescaped, the dot in "book.Xls" would stand for any
    // character and could reach the leftovers of another file.
    const QString name = QRegularExpression::escape(target.fileName());
    static const QString randomPart = u"[A-Za-z0-9]{6}"_s;
    // Anchored at both ends, so "book.Xls.partial-a1B2c3" matches but "old
    // book.Xls.partial-a1B2c3" does not.
    const QRegularExpression partial(QRegularExpression::anchoredPattern(name + u"\\.partial-"_s + randomPart));
    const QRegularExpression earlier(QRegularExpression::anchoredPattern(name + u"\\."_s + randomPart));
    // Hidden entries are listed too, because on Unix the leftovers of a target whose name begins
    // with a dot are hidden as well.
    for (const QString &entry : folder.entryList(QDir::Files | QDir::Hidden)) {
        // Only the user's own: what another user put beside the file stays as it was.
        if (partial.match(entry).hasMatch()) {
            files::removeOwnFile(folder.filePath(entry));
            continue;
        }
        // One of the program's own files is never opened here (platform/db/openfiles.h); a pipe is
        // never waited on.
        if (!earlier.match(entry).hasMatch() || db::ownFileAt(folder.filePath(entry)))
            continue;
        // The name alone does not settle it, as "book.Xls.backup" also ends in six letters. The
        // file goes only if its first 19 characters are also the opening of an export.
        if (files::startOfOwnFile(folder.filePath(entry), 19) == "<html><head><title>")
            files::removeOwnFile(folder.filePath(entry));
    }
}

} // namespace

QString writeExportFile(const QString &path, const QByteArray &bytes)
{
    OutputWriter file(path, u"the export"_s);
    // Has to come before the clean-up, which deletes files: a refused path leaves its folder as it
    // was.
    if (!file.refusal().isEmpty())
        return file.refusal();
    removeStaleExports(QFileInfo(file.file()));
    // Cleared so that a write failing without an error code does not report one left by an earlier
    // call.
    errno = 0;
    // Both an error (-1) and a short write differ from the full size. Either way the function
    // returns without commit().
    if (file.device().write(bytes) != bytes.size())
        return file.notWrittenText(errno);
    return file.commit();
}

} // namespace vantrel::report
