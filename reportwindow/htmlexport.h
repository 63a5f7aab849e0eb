#pragma once

#include "reportwindow/reporttable.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

// The report grid saved as one HTML document, which a spreadsheet, a word processor and a
// browser all open. Two writers of the same content: with style attributes (every
// edition) and with font tags (the edition "QRV").
namespace vantrel::report {

// The window's labels and the grid's fonts, as the export reads them.
struct ExportSource
{
    QString companyName;
    QString title;
    QString header;
    const ReportTable *table = nullptr;
    // The grid's font, for cells without a font of their own.
    QString gridFontName = QStringLiteral("Arial");
    double gridFontSize = 10;
    // The labels' fonts (the font-tag export writes them).
    QString labelFontName = QStringLiteral("Arial");
    double companyNameSize = 9;
    double titleSize = 12;
    double headerSize = 9;
    // A grid with no heading row of its own (a statement layout being edited): its first
    // row heads the file, as the layout's first row heads the statement built from it, and
    // its first column, the rows' texts, is always written.
    bool firstRowHeads = false;
};

// The three file types of the save dialog, in its order.
enum class ExportType { Excel, Word, HtmlPage };
// The file's name: the typed name followed by the type's extension (".Xls", ".Doc",
// ".Html"), unless it already ends in it, in any case ("daybook.html" stays as typed).
QString exportFileName(const QString &typedName, ExportType type);

// The documents, byte for byte, titled with the company's name. Cell and label texts are escaped ("<", ">", "&", both
// quotes) and every character beyond ASCII is written as a character reference, so the
// file reads the same in any program whatever code page it assumes. Exported: every
// column of non-zero width, except column 0 when its first heading is empty; the first
// heading row as the table head, then every further heading row and every data row (with
// `firstRowHeads`: the first data row as the head, then the other data rows).
QByteArray ExportGridHtml(const ExportSource &source);
// The font-tag writer; an empty cell is written "&nbsp;" for the Html Page type only.
QByteArray ExportGridHtmlLegacy(const ExportSource &source, ExportType type);

// Writes `bytes` to `path` whole or not at all (a temporary file renamed over it), readable
// by its owner only. Gives the failure's text, or the empty text. A path that reaches one of
// the program's own files is refused before anything is written or removed.
QString writeExportFile(const QString &path, const QByteArray &bytes);

} // namespace vantrel::report
