#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <exception>
#include <optional>
#include <string>

// A document design: one readable file per design (designs/ beside the program) that lays
// a voucher or an invoice out on a page. It names the tables it reads (rows of the document
// print views and the company's row, given to it by name), the fonts it uses, and bands of
// items placed in millimetres:
//
//   design "Sales Invoice A4 Full"
//   page A4 portrait margins 10 10 10 10
//   font body "Noto Sans" 9
//   table CompanyMaster
//   table DocSalesBillDetails
//   subreport Billterm DocSalesBillTermDetails
//   # At the top of every page:
//   band page height 60
//     text 0 0 190 8 body centre "{CompanyMaster.CompDesc}"
//   # One row per line:
//   band details DocSalesBillDetails row-height 6 title-height 7 font body title-font body
//     column 12 centre "S.N." "{#}"
//     column 60 right "Amount" "{CurrAmt:amount}"
//   # After the lines, in this order: the subtotal, one row per bill term, the net amount.
//   band footer height 7
//   band terms Billterm row-height 5
//   band footer height 30
//   # At the foot of every page:
//   band page-footer height 8
//
// A line that starts with "#" is a comment. Texts hold fields in braces: {Table.Column} (the
// table's first row), {Column} (the row of a details or terms band), {sum Table.Column}, {#}
// (the row's number), {@page}, {@user}, {@from}, {@to}, and in footer and terms bands
// {@running}: the lines' amounts (the details band's CurrAmt) with the terms placed above it
// added or taken off by their signs (the taxable amount, placed after the terms below VAT);
// alternatives {A.X|A.Y} give the first that is not empty; a format follows a colon: amount,
// quantity, date, time, words, and signed: an amount with a minus when its row's sign (the
// row's column whose name ends in "Sign") is "-". Table and column names compare without
// regard to case, as the print views' columns do on every engine.
// Items: text x1 y1 x2 y2 <font> <left|centre|right> "<text>" [wrap] [border <w>] [when <field>],
// line x1 y1 x2 y2 [width <w>], box x1 y1 x2 y2 [width <w>] [fill #rrggbb], image x1 y1 x2 y2
// <Table.Column>; widths in tenths of a millimetre. A column that ends in "wrap" carries a text
// too long for its width on to rows of its own below, cut between words. A terms band may keep
// only some of its rows: "where <Column> < <n>" or "where <Column> >= <n>" (whole numbers).
namespace vantrel::docprint {

// A fault of a design file: the file, the line and what is wrong there.
class DesignError : public std::exception
{
public:
    DesignError(QString file, int line, QString what);

    const QString &file() const { return m_file; }
    int line() const { return m_line; }
    const QString &problem() const { return m_what; }
    // "<file>, line <n>: <what>"
    QString text() const;
    const char *what() const noexcept override { return m_text.c_str(); }

private:
    QString m_file;
    int m_line;
    QString m_what;
    std::string m_text;
};

enum class Align { Left, Centre, Right };

struct FontSpec
{
    QString id;
    QString family;
    double size = 9;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// One value a text shows.
struct FieldRef
{
    enum class Kind {
        Column, // a table's column: the table's first row
        RowColumn, // a column of the band's own row
        Sum, // a table's column summed over its rows
        RowNumber, // the band row's number, from 1
        Page,
        User,
        From,
        To,
        Running, // the lines' total with the terms placed so far
    };
    Kind kind = Kind::Column;
    QString table; // as declared in the design
    QString column;
};

// A field in braces: its alternatives and the format of whichever is shown.
struct Field
{
    QList<FieldRef> alternatives;
    QString format; // empty, "amount", "quantity", "date", "time", "words" or "signed"
};

// A text with fields in it.
struct TextTemplate
{
    struct Piece
    {
        QString literal;
        std::optional<Field> field;
    };
    QList<Piece> pieces;
};

struct Item
{
    enum class Kind { Text, Line, Box, Image };
    Kind kind = Kind::Text;
    int line = 0; // in the file
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0; // mm within the band
    // Text
    QString font;
    Align align = Align::Left;
    TextTemplate text;
    bool wrap = false;
    // Border of a text, line width, box outline: tenths of a millimetre.
    double width = 0;
    std::optional<quint32> fill; // a box's fill, the system's colour number
    // Image: the column holding the picture.
    FieldRef picture;
    // Shown only when this value is set: not Null, not empty, not zero.
    std::optional<FieldRef> when;
};

struct Column
{
    int line = 0;
    double width = 0;
    Align align = Align::Left;
    TextTemplate title;
    TextTemplate body;
    bool wrap = false; // a long body text goes on in rows below
};

// The rows a terms band keeps: those whose `column` is below `bound`, or at least it.
struct RowFilter
{
    QString column;
    bool below = true;
    qint64 bound = 0;
};

struct Band
{
    enum class Kind {
        Page, // at the top of every page
        PageFooter, // at the foot of every page
        Details, // a table: one row per row of its source
        Terms, // its items again for each row of its source, below the details
        Footer, // once; footers and the terms follow the details in the order written
    };
    Kind kind = Kind::Page;
    int line = 0;
    double height = 0; // page, page footer and footer bands
    QString source; // details and terms: a table or a subreport of the design
    double rowHeight = 0;
    int titleHeight = 0; // details: whole millimetres; 0 draws no title row
    QString font; // details: body font
    QString titleFont;
    bool columnLines = false; // details: lines between the columns
    bool rowLines = false; // details: lines between the rows
    double border = 2; // details: line width in tenths of a millimetre
    std::optional<RowFilter> filter; // terms: the rows it keeps (all without)
    QList<Item> items;
    QList<Column> columns;
};

struct Subreport
{
    QString name; // "Billterm"
    QString table; // its one table, which gets the subreport's rows
};

struct Design
{
    QString file;
    QString name;
    int paper = 9; // the printer's paper numbers: 9 A4, 11 A5, 1 Letter
    int orientation = 1; // 1 portrait, 2 landscape
    double leftMargin = 10, topMargin = 10, rightMargin = 10, bottomMargin = 10; // mm from the paper's edge
    QList<FontSpec> fonts;
    QStringList tables; // in the order the design declares them
    QList<Subreport> subreports;
    QList<Band> bands;

    const Band *band(Band::Kind kind) const;
    const FontSpec *font(const QString &id) const;
    // The declared spelling of a table named in any case; empty when it is not declared.
    QString declaredTable(const QString &name) const;
    // The subreport named in any case, or nullptr.
    const Subreport *subreport(const QString &name) const;
};

// Reads a design from its text; `file` names it in errors. Throws DesignError.
Design parseDesign(const QString &file, const QString &text);
// Reads the design file at `path`. Throws DesignError, also when the file cannot be read.
Design loadDesign(const QString &path);

} // namespace vantrel::docprint
