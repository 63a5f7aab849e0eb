// Reading a design file: statements one a line, words and quoted texts, every fault
// reported with the file and the line it stands on.
#include "reportwindow/docprint/design.h"

#include "platform/db/files.h"

#include <QtCore/QFile>
#include <QtCore/QStringConverter>

using namespace Qt::StringLiterals;

namespace vantrel::docprint {

// m_text is made by calling text(), which reads the other three members. Members are initialised
// in the order the class declares them, whatever this list says, so m_text has to be declared
// after m_file, m_line and m_what.
DesignError::DesignError(QString file, int line, QString what)
    : m_file(std::move(file))
    , m_line(line)
    , m_what(std::move(what))
    , m_text(text().toStdString())
{ }

QString DesignError::text() const
{
    if (m_line <= 0)
        return m_file + u": "_s + m_what;
    return m_file + u", line "_s + QString::number(m_line) + u": "_s + m_what;
}

// Gives the first band of that kind, or nullptr. Footer and terms bands may stand several times,
// so walk `bands` itself to reach the later ones. The pointer goes into the list and does not
// outlive a change to it.
const Band *Design::band(Band::Kind kind) const
{
    for (const Band &b : bands) {
        if (b.kind == kind)
            return &b;
    }
    return nullptr;
}

// Font ids are compared without regard to case; nullptr means the id is not declared, which is how
// the parser finds both unknown and repeated fonts.
const FontSpec *Design::font(const QString &id) const
{
    for (const FontSpec &f : fonts) {
        if (f.id.compare(id, Qt::CaseInsensitive) == 0)
            return &f;
    }
    return nullptr;
}

// Looks through the plain tables and then the tables of the subreports, and gives the name as its
// declaration spells it, not as `wanted` does. An empty result means "not declared"; the parser
// relies on that for its checks of unknown and of repeated tables.
QString Design::declaredTable(const QString &wanted) const
{
    for (const QString &table : tables) {
        if (table.compare(wanted, Qt::CaseInsensitive) == 0)
            return table;
    }
    for (const Subreport &sub : subreports) {
        if (sub.table.compare(wanted, Qt::CaseInsensitive) == 0)
            return sub.table;
    }
    return {};
}

// Finds a subreport by its own name, not by the table it reads; band() asks here before it takes a
// source for a table name.
const Subreport *Design::subreport(const QString &wanted) const
{
    for (const Subreport &sub : subreports) {
        if (sub.name.compare(wanted, Qt::CaseInsensitive) == 0)
            return &sub;
    }
    return nullptr;
}

namespace {

// One word or quoted text of a statement. The flag keeps the two apart after the quotes are gone,
// so that word() can refuse a quoted value and quoted() a bare one.
struct Token
{
    QString text;
    bool quoted = false;
};

// Kept in lower case: field() lowers the format it read and then looks it up here with a
// comparison that heeds case. A new format has to be added to the message in field() too.
const QStringList Formats { u"amount"_s, u"quantity"_s, u"date"_s, u"time"_s, u"words"_s, u"signed"_s };

struct PaperName
{
    const char *name;
    int number;
};
// page() copies the number into the design's paper as it stands. The names are matched without
// regard to case, and they are repeated in the message of page().
constexpr PaperName Papers[] = { { "A3", 8 }, { "A4", 9 }, { "A5", 11 }, { "B4", 12 }, { "B5", 13 }, { "Letter", 1 } };

// Holds the state of reading one text: parse() puts the words of the current line into m_tokens,
// statement() picks the method for the keyword, and that method reads its values by position (0 is
// the keyword) and adds to m_design. Nothing is reset between texts, so a Parser serves one text.
// The first fault throws and ends the reading.
class Parser
{
public:
    Parser(QString file)
        : m_file(std::move(file))
    {
        m_design.file = m_file;
    }

    Design parse(const QString &text);

private:
    // Marked noreturn so that methods can end in a call of it without giving a value, as align()
    // does. While m_line is 0 the message names the file without a line.
    [[noreturn]] void fail(const QString &what) const { throw DesignError(m_file, m_line, what); }

    QList<Token> tokenize(const QString &line) const;
    // The statement's words after the keyword.
    const Token &arg(int i) const;
    QString word(int i) const;
    QString quoted(int i) const;
    double number(int i) const;
    // Positions count the keyword as 0. Methods loop on this to read trailing options, and test it
    // one past their last value to refuse extra ones.
    bool has(int i) const { return i < m_tokens.size(); }
    Align align(int i) const;
    QString fontId(int i) const;
    QString tableRef(const QString &name) const;
    RowFilter rowFilter(int i) const;
    FieldRef columnRef(const QString &text, bool sum) const;
    TextTemplate textTemplate(const QString &text) const;
    Field field(const QString &inside) const;

    void statement();
    void design();
    void page();
    void font();
    void table();
    void subreport();
    void band();
    void text();
    void shape(Item::Kind kind);
    void image();
    void column();
    Band &currentBand(const char *what);
    // An item's place: its corners, the statement's first four values.
    void readBox(Item &item) const;
    void finish();

    QString m_file;
    // The line being read, counted from 1; 0 while the file is judged as a whole in finish().
    int m_line = 0;
    QList<Token> m_tokens;
    Design m_design;
    bool m_named = false;
    bool m_paged = false;
    // Where the statements that come before the bands stop being taken.
    bool m_inBands = false;
};

// Cuts one line into words and quoted texts. The line `text 10 "a ""b"""` gives the words text and
// 10 and the quoted text a "b". An empty or comment line gives an empty list, which parse() skips.
QList<Token> Parser::tokenize(const QString &line) const
{
    QList<Token> tokens;
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (i < n) {
        const QChar c = line.at(i);
        if (c.isSpace()) {
            ++i;
            continue;
        }
        // The test for an empty list matters: further along the line "#" begins an ordinary word,
        // such as the colour after "fill".
        if (c == u'#' && tokens.isEmpty())
            break; // a line that starts with "#" is a comment
        if (c == u'"') {
            // A quoted text; a quote inside it is written twice.
            QString text;
            ++i;
            bool closed = false;
            while (i < n) {
                // Two quotes in a row stand for one and the text goes on; a single quote ends it.
                // The look at the next character has to come first, or a doubled quote would close
                // the text.
                if (line.at(i) == u'"') {
                    if (i + 1 < n && line.at(i + 1) == u'"') {
                        text += u'"';
                        i += 2;
                        continue;
                    }
                    closed = true;
                    ++i;
                    break;
                }
                text += line.at(i++);
            }
            // Lines are cut one by one, so a quoted text cannot run on to the next line.
            if (!closed)
                fail(u"a quoted text is not closed"_s);
            tokens.append({ text, true });
            continue;
        }
        const qsizetype start = i;
        // A quote ends a bare word even without a space between them: left"Total" is the word left
        // followed by the quoted text Total.
        while (i < n && !line.at(i).isSpace() && line.at(i) != u'"')
            ++i;
        tokens.append({ line.mid(start, i - start), false });
    }
    return tokens;
}

// The way the methods reach a value that must be there: a missing one becomes a fault naming the
// keyword. first() has something to give because parse() skips lines without tokens. The reference
// points into m_tokens and is good until the next line is read.
const Token &Parser::arg(int i) const
{
    if (!has(i))
        fail(u"\""_s + m_tokens.first().text + u"\" needs more values"_s);
    return m_tokens.at(i);
}

QString Parser::word(int i) const
{
    const Token &t = arg(i);
    if (t.quoted)
        fail(u"\""_s + t.text + u"\" should not be quoted"_s);
    return t.text;
}

QString Parser::quoted(int i) const
{
    const Token &t = arg(i);
    if (!t.quoted)
        fail(u"expected a quoted text, found \""_s + t.text + u"\""_s);
    return t.text;
}

// Zero passes and a negative number does not; callers that need more than zero, such as band() for
// its heights, test that themselves. The text is read with a decimal point, whatever the system's
// locale.
double Parser::number(int i) const
{
    const QString text = word(i);
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || value < 0)
        fail(u"\""_s + text + u"\" is not a number of millimetres"_s);
    return value;
}

Align Parser::align(int i) const
{
    const QString text = word(i).toLower();
    if (text == u"left"_s)
        return Align::Left;
    if (text == u"centre"_s || text == u"center"_s)
        return Align::Centre;
    if (text == u"right"_s)
        return Align::Right;
    fail(u"\""_s + text + u"\" is not an alignment (left, centre, right)"_s);
}

// Checks the id against the fonts declared so far and gives it back as written here, perhaps in
// another case than its declaration; look it up through Design::font(), which ignores case.
QString Parser::fontId(int i) const
{
    const QString id = word(i);
    if (!m_design.font(id))
        fail(u"no font \""_s + id + u"\" is declared"_s);
    return id;
}

// Gives the declared spelling, so that references to one table carry the same name however the
// statement wrote it.
QString Parser::tableRef(const QString &name) const
{
    const QString declared = m_design.declaredTable(name);
    if (declared.isEmpty())
        fail(u"the table \""_s + name + u"\" is not declared"_s);
    return declared;
}

// Reads three words from `i`: column, comparison, whole number. "Days >= 30" gives column Days,
// below = false and bound 30. The three must be set apart by spaces, since "Days>=30" is a single
// word to tokenize().
RowFilter Parser::rowFilter(int i) const
{
    RowFilter filter;
    filter.column = word(i);
    const QString comparison = word(i + 1);
    if (comparison != u"<"_s && comparison != u">="_s)
        fail(u"\""_s + comparison + u"\" is not a comparison of a terms band (<, >=)"_s);
    filter.below = comparison == u"<"_s;
    bool whole = false;
    filter.bound = word(i + 2).toLongLong(&whole);
    if (!whole)
        fail(u"\""_s + word(i + 2) + u"\" is not a whole number"_s);
    return filter;
}

// The first dot parts table from column: "Orders.Net" is column Net of the declared table Orders,
// and any later dot stays in the column's name. Without a dot the name is a column of the band's
// row, which a sum cannot use because it has no table to add up.
FieldRef Parser::columnRef(const QString &text, bool sum) const
{
    FieldRef ref;
    const qsizetype dot = text.indexOf(u'.');
    if (dot < 0) {
        if (sum)
            fail(u"a sum names its table: \"sum "_s + text + u"\""_s);
        ref.kind = FieldRef::Kind::RowColumn;
        ref.column = text;
    } else {
        ref.kind = sum ? FieldRef::Kind::Sum : FieldRef::Kind::Column;
        ref.table = tableRef(text.left(dot));
        ref.column = text.mid(dot + 1);
    }
    if (ref.column.isEmpty())
        fail(u"a field names no column: \""_s + text + u"\""_s);
    return ref;
}

// Reads what stands between the braces, peeling off the format at the end, then "sum" at the
// front, then the alternatives in their order. "sum Orders.Net | Orders.Gross : amount" gives the
// format amount and two alternatives, both of them sums.
Field Parser::field(const QString &inside) const
{
    Field f;
    QString body = inside.trimmed();
    // The last colon counts, and whatever follows it has to be a known format, so a column name
    // with a colon in it can be used only when a format follows.
    const qsizetype colon = body.lastIndexOf(u':');
    if (colon >= 0) {
        f.format = body.mid(colon + 1).trimmed().toLower();
        body = body.left(colon).trimmed();
        if (!Formats.contains(f.format))
            fail(u"\""_s + f.format + u"\" is not a format (amount, quantity, date, time, words, signed)"_s);
    }
    bool sum = false;
    // The space belongs to the test: without it a column named "summary" would be taken for a sum.
    if (body.startsWith(u"sum "_s)) {
        sum = true;
        body = body.mid(4).trimmed();
    }
    // An empty field yields one empty part here, so "{}" is refused in the loop just as "a||b" is.
    const QStringList parts = body.split(u'|');
    for (const QString &part : parts) {
        const QString name = part.trimmed();
        FieldRef ref;
        if (name.isEmpty()) {
            fail(u"an empty field"_s);
        } else if (name == u"#"_s) {
            ref.kind = FieldRef::Kind::RowNumber;
        } else if (name.startsWith(u'@')) {
            const QString special = name.mid(1).toLower();
            if (special == u"page"_s)
                ref.kind = FieldRef::Kind::Page;
            else if (special == u"user"_s)
                ref.kind = FieldRef::Kind::User;
            else if (special == u"from"_s)
                ref.kind = FieldRef::Kind::From;
            else if (special == u"to"_s)
                ref.kind = FieldRef::Kind::To;
            else if (special == u"running"_s)
                ref.kind = FieldRef::Kind::Running;
            else
                fail(u"\""_s + name + u"\" is not a value of the print (@page, @user, @from, @to, @running)"_s);
        } else {
            ref = columnRef(name, sum);
        }
        f.alternatives.append(ref);
    }
    return f;
}

// Splits a text into pieces that are either literal or a field, in reading order. "No.
// {Orders.Id}{{x}}" gives the literal "No. ", the field Orders.Id and the literal "{x}". An empty
// text gives no pieces.
TextTemplate Parser::textTemplate(const QString &text) const
{
    TextTemplate t;
    QString literal;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        // Doubled braces have to be tested before single ones, or "{{" would open a field and "}}"
        // would be refused.
        if ((c == u'{' || c == u'}') && i + 1 < text.size() && text.at(i + 1) == c) {
            literal += c; // "{{" and "}}" stand for the brace itself
            i += 2;
            continue;
        }
        if (c == u'}')
            fail(u"a \"}\" without its \"{\" in \""_s + text + u"\""_s);
        if (c != u'{') {
            literal += c;
            ++i;
            continue;
        }
        // The field ends at the first closing brace, so braces cannot be written inside a field,
        // not even doubled.
        const qsizetype end = text.indexOf(u'}', i + 1);
        if (end < 0)
            fail(u"a field is not closed in \""_s + text + u"\""_s);
        // The literal collected so far goes in before the field to keep the order of the pieces;
        // with nothing collected, as between two fields side by side, no empty piece is made.
        if (!literal.isEmpty())
            t.pieces.append({ literal, std::nullopt });
        literal.clear();
        t.pieces.append({ {}, field(text.mid(i + 1, end - i - 1)) });
        i = end + 1;
    }
    if (!literal.isEmpty())
        t.pieces.append({ literal, std::nullopt });
    return t;
}

Design Parser::parse(const QString &text)
{
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Set before the line is cut, since tokenize() can already fail and its message needs the
        // number.
        m_line = int(i + 1);
        QString line = lines.at(i);
        if (line.endsWith(u'\r'))
            line.chop(1);
        m_tokens = tokenize(line);
        if (m_tokens.isEmpty())
            continue;
        if (m_tokens.first().quoted)
            fail(u"a statement starts with a word, not a quoted text"_s);
        statement();
    }
    // What finish() finds missing belongs to no line; without this reset its messages would point
    // at the last line of the file.
    m_line = 0;
    finish();
    return m_design;
}

// Keywords are read in any case. Until design() has set m_named no other statement is taken, so
// the design's name comes first; comments and empty lines before it do not get this far.
void Parser::statement()
{
    const QString keyword = m_tokens.first().text.toLower();
    if (!m_named && keyword != u"design"_s)
        fail(u"a design file starts with: design \"<name>\""_s);
    if (keyword == u"design"_s)
        design();
    else if (keyword == u"page"_s)
        page();
    else if (keyword == u"font"_s)
        font();
    else if (keyword == u"table"_s)
        table();
    else if (keyword == u"subreport"_s)
        subreport();
    else if (keyword == u"band"_s)
        band();
    else if (keyword == u"text"_s)
        text();
    else if (keyword == u"line"_s)
        shape(Item::Kind::Line);
    else if (keyword == u"box"_s)
        shape(Item::Kind::Box);
    else if (keyword == u"image"_s)
        image();
    else if (keyword == u"column"_s)
        column();
    else
        fail(u"unknown statement \""_s + m_tokens.first().text + u"\""_s);
}

void Parser::design()
{
    if (m_named)
        fail(u"a second \"design\" statement"_s);
    m_design.name = quoted(1);
    if (has(2))
        fail(u"too many values"_s);
    m_named = true;
}

// Takes paper, orientation and optional margins. It needs no test of m_inBands: band() demands a
// page statement first and a second one is refused here, so it cannot come after a band.
void Parser::page()
{
    if (m_paged)
        fail(u"a second \"page\" statement"_s);
    const QString paper = word(1);
    bool found = false;
    for (const PaperName &p : Papers) {
        if (paper.compare(QLatin1String(p.name), Qt::CaseInsensitive) == 0) {
            m_design.paper = p.number;
            found = true;
        }
    }
    if (!found)
        fail(u"\""_s + paper + u"\" is not a paper (A3, A4, A5, B4, B5, Letter)"_s);
    const QString orientation = word(2).toLower();
    if (orientation == u"portrait"_s)
        m_design.orientation = 1;
    else if (orientation == u"landscape"_s)
        m_design.orientation = 2;
    else
        fail(u"\""_s + orientation + u"\" is not an orientation (portrait, landscape)"_s);
    int i = 3;
    while (has(i)) {
        const QString option = word(i).toLower();
        if (option != u"margins"_s)
            fail(u"unknown page option \""_s + option + u"\""_s);
        // The order is left, top, right, bottom: "margins 10 15 10 20" leaves 15 mm above and 20
        // mm below. Without the option the design keeps the margins it was created with.
        m_design.leftMargin = number(i + 1);
        m_design.topMargin = number(i + 2);
        m_design.rightMargin = number(i + 3);
        m_design.bottomMargin = number(i + 4);
        // Steps over the option's word and its four numbers.
        i += 5;
    }
    m_paged = true;
}

// Fonts must come before the bands because band() and text() check a font's id at the moment they
// read it.
void Parser::font()
{
    if (m_inBands)
        fail(u"fonts are declared before the bands"_s);
    FontSpec f;
    f.id = word(1);
    if (m_design.font(f.id))
        fail(u"the font \""_s + f.id + u"\" is declared twice"_s);
    f.family = quoted(2);
    bool ok = false;
    // Read here rather than through number(), whose message speaks of millimetres; a size is in
    // points, above 0 and at most 200.
    f.size = word(3).toDouble(&ok);
    if (!ok || f.size <= 0 || f.size > 200)
        fail(u"\""_s + word(3) + u"\" is not a size in points"_s);
    for (int i = 4; has(i); ++i) {
        const QString style = word(i).toLower();
        if (style == u"bold"_s)
            f.bold = true;
        else if (style == u"italic"_s)
            f.italic = true;
        else if (style == u"underline"_s)
            f.underline = true;
        else
            fail(u"\""_s + style + u"\" is not a font style (bold, italic, underline)"_s);
    }
    m_design.fonts.append(f);
}

// Table names share one space with the tables of the subreports, whichever came first:
// declaredTable() looks through both.
void Parser::table()
{
    if (m_inBands)
        fail(u"tables are declared before the bands"_s);
    const QString name = word(1);
    if (has(2))
        fail(u"too many values"_s);
    if (!m_design.declaredTable(name).isEmpty())
        fail(u"the table \""_s + name + u"\" is declared twice"_s);
    m_design.tables.append(name);
}

// A subreport gives a table a second name for band(). Its name has to differ from those of other
// subreports, and its table from every table declared so far, plain or of a subreport.
void Parser::subreport()
{
    if (m_inBands)
        fail(u"subreports are declared before the bands"_s);
    Subreport sub { word(1), word(2) };
    if (has(3))
        fail(u"too many values"_s);
    if (m_design.subreport(sub.name))
        fail(u"the subreport \""_s + sub.name + u"\" is declared twice"_s);
    if (!m_design.declaredTable(sub.table).isEmpty())
        fail(u"the table \""_s + sub.table + u"\" is declared twice"_s);
    m_design.subreports.append(sub);
}

void Parser::band()
{
    if (!m_paged)
        fail(u"the \"page\" statement comes before the bands"_s);
    // From here on font(), table() and subreport() refuse their statements.
    m_inBands = true;
    Band b;
    b.line = m_line;
    const QString kind = word(1).toLower();
    int i = 2;
    if (kind == u"page"_s) {
        b.kind = Band::Kind::Page;
    } else if (kind == u"page-footer"_s) {
        b.kind = Band::Kind::PageFooter;
    } else if (kind == u"footer"_s) {
        b.kind = Band::Kind::Footer;
    } else if (kind == u"details"_s || kind == u"terms"_s) {
        b.kind = kind == u"details"_s ? Band::Kind::Details : Band::Kind::Terms;
        const QString source = word(2);
        // A subreport's name wins over a table of the same name; either way the band stores the
        // table's declared name, not the word in the file.
        if (const Subreport *sub = m_design.subreport(source))
            b.source = sub->table;
        else
            b.source = tableRef(source);
        i = 3;
    } else {
        fail(u"\""_s + kind + u"\" is not a band (page, details, terms, footer, page-footer)"_s);
    }
    // Footer and terms bands follow each other; every other band stands once.
    if (b.kind != Band::Kind::Footer && b.kind != Band::Kind::Terms && m_design.band(b.kind))
        fail(u"a second \""_s + kind + u"\" band"_s);
    const bool table = b.kind == Band::Kind::Details || b.kind == Band::Kind::Terms;
    // Options come in any order, and an option given twice keeps its last value. Each branch tests
    // the band's kind as well, so an option of another kind of band ends in the last branch as
    // unknown.
    while (has(i)) {
        const QString option = word(i).toLower();
        if (!table && option == u"height"_s) {
            b.height = number(i + 1);
            i += 2;
        } else if (table && option == u"row-height"_s) {
            b.rowHeight = number(i + 1);
            i += 2;
        } else if (b.kind == Band::Kind::Details && option == u"title-height"_s) {
            const double height = number(i + 1);
            // The title height is kept as an int; 7.5 would silently become 7, so it is refused.
            if (height != int(height))
                fail(u"a title height is a whole number of millimetres"_s);
            b.titleHeight = int(height);
            i += 2;
        } else if (b.kind == Band::Kind::Details && option == u"font"_s) {
            b.font = fontId(i + 1);
            i += 2;
        } else if (b.kind == Band::Kind::Details && option == u"title-font"_s) {
            b.titleFont = fontId(i + 1);
            i += 2;
        } else if (b.kind == Band::Kind::Details && option == u"lines"_s) {
            const QString lines = word(i + 1).toLower();
            // Two separate tests, not an else, so that "all" sets both flags.
            if (lines == u"columns"_s || lines == u"all"_s)
                b.columnLines = true;
            if (lines == u"rows"_s || lines == u"all"_s)
                b.rowLines = true;
            if (lines != u"columns"_s && lines != u"rows"_s && lines != u"all"_s && lines != u"none"_s)
                fail(u"\""_s + lines + u"\" is not a choice of lines (none, columns, rows, all)"_s);
            i += 2;
        } else if (b.kind == Band::Kind::Details && option == u"border"_s) {
            b.border = number(i + 1);
            i += 2;
        } else if (b.kind == Band::Kind::Terms && option == u"where"_s) {
            b.filter = rowFilter(i + 1);
            // Steps over "where" and the three words that rowFilter() read.
            i += 4;
        } else {
            fail(u"unknown option \""_s + option + u"\" of a "_s + kind + u" band"_s);
        }
    }
    // Tested after the loop because the height may stand anywhere among the options; a height
    // written as 0 is refused here as well.
    if (table && b.rowHeight <= 0)
        fail(u"a "_s + kind + u" band needs its row-height"_s);
    if (!table && b.height <= 0)
        fail(u"a "_s + kind + u" band needs its height"_s);
    // The title's font is asked for only when the title has a height.
    if (b.kind == Band::Kind::Details && (b.font.isEmpty() || (b.titleHeight > 0 && b.titleFont.isEmpty())))
        fail(u"a details band names its font (and its title-font when it has a title)"_s);
    // The band goes in once it has passed its checks, and as the last of the list it becomes the
    // one that currentBand() gives to the statements that follow.
    m_design.bands.append(b);
}

// Does not judge the order of the corners: text() and image() do so after this call, while shape()
// takes them as they stand.
void Parser::readBox(Item &item) const
{
    item.line = m_line;
    item.x1 = number(1);
    item.y1 = number(2);
    item.x2 = number(3);
    item.y2 = number(4);
}

// The statements of a band's contents belong to the band read last. The reference points into
// m_design.bands, so it must not be kept past the statement: the next band may move the list.
Band &Parser::currentBand(const char *what)
{
    if (m_design.bands.isEmpty())
        fail(u"\""_s + QLatin1String(what) + u"\" stands outside any band"_s);
    return m_design.bands.last();
}

// Takes box, font, alignment and quoted text, then options. `text 10 5 80 10 body left "Net
// {Orders.Net:amount}" wrap` fills 70 by 5 mm from the point 10, 5.
void Parser::text()
{
    Band &b = currentBand("text");
    if (b.kind == Band::Kind::Details)
        fail(u"a details band holds columns, not texts"_s);
    Item item;
    item.kind = Item::Kind::Text;
    readBox(item);
    item.font = fontId(5);
    item.align = align(6);
    item.text = textTemplate(quoted(7));
    for (int i = 8; has(i);) {
        const QString option = word(i).toLower();
        if (option == u"wrap"_s) {
            item.wrap = true;
            ++i;
        } else if (option == u"border"_s) {
            item.width = number(i + 1);
            i += 2;
        } else if (option == u"when"_s) {
            item.when = columnRef(word(i + 1), false);
            i += 2;
        } else {
            fail(u"unknown option \""_s + option + u"\" of a text"_s);
        }
    }
    // A box without width or height passes here, unlike one of an image.
    if (item.x2 < item.x1 || item.y2 < item.y1)
        fail(u"a text's box runs from its top left to its bottom right corner"_s);
    // textTemplate() does not know which band it reads for, so whether a field may stand here is
    // settled now. Each alternative is tested, not just the first.
    for (const TextTemplate::Piece &piece : item.text.pieces) {
        if (!piece.field)
            continue;
        for (const FieldRef &ref : piece.field->alternatives) {
            // Details bands were turned away at the top, so of the two bands that have rows only
            // terms can reach this.
            const bool rowValue = ref.kind == FieldRef::Kind::RowColumn || ref.kind == FieldRef::Kind::RowNumber;
            if (rowValue && b.kind != Band::Kind::Terms)
                fail(u"a field of the band's row stands only in a details or terms band"_s);
            if (ref.kind == FieldRef::Kind::Page && b.kind != Band::Kind::Page && b.kind != Band::Kind::PageFooter)
                fail(u"{@page} stands only in a page or page-footer band"_s);
            if (ref.kind == FieldRef::Kind::Running && b.kind != Band::Kind::Footer && b.kind != Band::Kind::Terms)
                fail(u"{@running} stands only in a footer or terms band"_s);
        }
    }
    b.items.append(item);
}

void Parser::shape(Item::Kind kind)
{
    Band &b = currentBand(kind == Item::Kind::Line ? "line" : "box");
    if (b.kind == Band::Kind::Details)
        fail(u"a details band holds columns only"_s);
    Item item;
    item.kind = kind;
    readBox(item);
    // Set before the options so that "width" can replace it.
    item.width = 1;
    for (int i = 5; has(i);) {
        const QString option = word(i).toLower();
        if (option == u"width"_s) {
            item.width = number(i + 1);
            i += 2;
        } else if (kind == Item::Kind::Box && option == u"fill"_s) {
            const QString colour = word(i + 1);
            bool ok = false;
            // For #FF8000 red is 255, green 128 and blue 0, and the fill becomes 255 + 128 x 256 =
            // 33023. The size test holds the colour to exactly six digits after the "#".
            const uint rgb = colour.mid(1).toUInt(&ok, 16);
            if (!ok || colour.size() != 7 || !colour.startsWith(u'#'))
                fail(u"\""_s + colour + u"\" is not a colour (#rrggbb)"_s);
            // The system's colour numbers run red + 256 x green + 65536 x blue.
            item.fill = ((rgb >> 16) & 0xFF) | (((rgb >> 8) & 0xFF) << 8) | ((rgb & 0xFF) << 16);
            i += 2;
        } else {
            fail(u"unknown option \""_s + option + u"\""_s);
        }
    }
    b.items.append(item);
}

void Parser::image()
{
    Band &b = currentBand("image");
    if (b.kind == Band::Kind::Details)
        fail(u"a details band holds columns only"_s);
    Item item;
    item.kind = Item::Kind::Image;
    readBox(item);
    item.picture = columnRef(word(5), false);
    // A name without a dot would mean a column of the band's row, and a picture needs its table
    // named.
    if (item.picture.kind != FieldRef::Kind::Column)
        fail(u"an image names the table and column of its picture"_s);
    if (has(6))
        fail(u"too many values"_s);
    if (item.x2 <= item.x1 || item.y2 <= item.y1)
        fail(u"an image's box runs from its top left to its bottom right corner"_s);
    b.items.append(item);
}

// Takes width, alignment, title and body, then an optional "wrap". Columns are kept in the order
// of their statements.
void Parser::column()
{
    Band &b = currentBand("column");
    if (b.kind != Band::Kind::Details)
        fail(u"columns stand only in a details band"_s);
    Column c;
    c.line = m_line;
    c.width = number(1);
    c.align = align(2);
    c.title = textTemplate(quoted(3));
    c.body = textTemplate(quoted(4));
    if (has(5)) {
        if (word(5).toLower() != u"wrap"_s)
            fail(u"unknown option \""_s + word(5) + u"\" of a column"_s);
        c.wrap = true;
    }
    if (has(6))
        fail(u"too many values"_s);
    for (const TextTemplate::Piece &piece : c.body.pieces) {
        if (piece.field) {
            for (const FieldRef &ref : piece.field->alternatives) {
                if (ref.kind == FieldRef::Kind::Page)
                    fail(u"{@page} stands only in a page or page-footer band"_s);
            }
        }
    }
    b.columns.append(c);
}

// Holds the checks that need the whole text read. The name is tested first, so an empty file is
// reported as holding no design rather than as lacking a page.
void Parser::finish()
{
    if (!m_named)
        fail(u"the file holds no design"_s);
    if (!m_paged)
        fail(u"the design has no \"page\" statement"_s);
    const Band *details = m_design.band(Band::Kind::Details);
    if (!details)
        fail(u"the design has no details band"_s);
    // Thrown directly, not through fail(), because m_line is 0 by now and the band's own line is
    // the one to point at.
    if (details->columns.isEmpty())
        throw DesignError(m_file, details->line, u"the details band has no columns"_s);
}

} // namespace

// Makes a new Parser for each text, as its state is not reset. `file` is not opened; it names the
// text in messages and in the design.
Design parseDesign(const QString &file, const QString &text)
{
    return Parser(file).parse(text);
}

Design loadDesign(const QString &path)
{
    if (!QFile::exists(path))
        throw DesignError(path, 0, u"the design file is missing"_s);
    // A design is a small text; anything past a megabyte is not one. Read without waiting: a pipe
    // or a device at the name is refused.
    QByteArray bytes;
    bool tooLarge = false;
    // readSmallFile() gives the reason of a failure, and an empty text is success. `tooLarge`
    // tells the size limit of 1,048,576 bytes from other failures, so that it gets its own
    // message.
    if (const QString failed = files::readSmallFile(path, 1024 * 1024, bytes, &tooLarge); !failed.isEmpty())
        throw DesignError(path, 0,
                          tooLarge ? u"the design file is too large"_s : u"the design file cannot be read: "_s + failed);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    // The decoder puts replacement characters in place of bytes it cannot read and goes on;
    // without this test they would end up in the printed texts.
    if (utf8.hasError())
        throw DesignError(path, 0, u"the design file is not UTF-8 text"_s);
    return parseDesign(path, text);
}

} // namespace vantrel::docprint
