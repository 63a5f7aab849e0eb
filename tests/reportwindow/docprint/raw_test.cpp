// Raw printing: the bytes of a line by its mode, the three text layouts of the sales invoice
// byte by byte, and where a raw document goes (a file, the print system's command).
#include "core/entry/amountwords.h"
#include "reportwindow/docprint/rawlayouts.h"
#include "reportwindow/docprint/rawprint.h"
#include "tests/reportwindow/fakelp.h"
#include "tests/support/printers.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace vantrel::docprint {
namespace {

using namespace Qt::StringLiterals;

TEST(RawLine, EachModePutsItsControlBytesBeforeTheText)
{
    struct Case
    {
        QString text;
        QString mode;
        QByteArray bytes;
    };
    const QList<Case> cases {
        { {}, {}, QByteArray("\x12\r\n", 3) },
        { u" Thank You"_s, u"EXPAN"_s, QByteArray("\x12\x0E Thank You\r\n") },
        { u"x"_s, u"COND"_s, QByteArray("\x12\x0Fx\r\n") },
        { u"x"_s, u"cond"_s, QByteArray("\x12x\r\n") }, // modes compare exactly
        { u"x"_s, u"BOLD"_s, QByteArray("\x1B\x45x\r\n") },
        { u"x"_s, u"NORM"_s, QByteArray("\x1B\x46x\r\n") },
        // One byte a character; one the printer's set lacks is a question mark.
        { u"Café राम"_s, {}, QByteArray("\x12" "Caf\xE9 ???\r\n") },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " " + c.mode.toStdString());
        EXPECT_EQ(rawLineBytes({ c.text, c.mode }).toHex(' '), c.bytes.toHex(' '));
    }
}

RawInvoice invoice(int lines, QList<RawInvoice::Term> terms = {})
{
    RawInvoice i;
    i.vno = u"SB1"_s;
    i.date = u"05/08/2024"_s;
    i.party = u"Ram Bahadur"_s;
    i.ledger = u"PARTY"_s;
    i.transport = u"Truck"_s;
    const char *products[] = { "Product One", "Product Two", "Product Three" };
    for (int n = 0; n < lines; ++n) {
        RawInvoice::Line line;
        line.sno = n + 1;
        line.product = QLatin1String(products[n % 3]);
        line.unit = u"PCS"_s;
        line.altUnit = u"PCS"_s;
        line.qty = Quantity::fromInt(n == 0 ? 2 : 1);
        line.rate = Amount::fromInt(n == 0 ? 50 : 100);
        line.amount = Amount::fromInt(100);
        i.lines.append(line);
    }
    i.terms = std::move(terms);
    return i;
}

RawInvoice::Term billTerm(const char *sign, int amount)
{
    return { 0, u"Discount"_s, Amount::fromInt(10), QLatin1String(sign), Amount::fromInt(amount) };
}

RawValues values(const QString &company = u"Himal Traders"_s)
{
    RawValues v;
    v.companyName = company;
    v.companyAddress = u"New Road, Kathmandu"_s;
    v.companyPhone = u"01-4221234"_s;
    v.user = u"Admin"_s;
    v.time = u"10:15 AM"_s;
    return v;
}

TEST(RawLayout, TheContinuousBillIsWrittenByteForByte)
{
    RawInvoice two = invoice(2, { billTerm("-", 20) });
    two.note = u"Goods once sold"_s;
    const QByteArray expected =
        // The bill of two lines and a discount, written out from the layout table.
        "\x12" "              Himal Traders\r\n"
        "\x12" "           New Road, Kathmandu\r\n"
        "\x12" "                01-4221234\r\n"
        "\x12" "\r\n"
        "\x12\x0F" " Bill No. :SB1                                   Date :05/08/2024\r\n"
        "\x12\x0F" " Mr/Mrs   :Ram Bahadur                             Time :10:15 AM\r\n"
        "\x12" "-----------------------------------------\r\n"
        "\x12\x0F" " Sno Particular                               Qty     Rate   Amount\r\n"
        "\x12" "-----------------------------------------\r\n"
        "\x12\x0F" "  1. Product One                            2.000    50.00   100.00\r\n"
        "\x12\x0F" "  2. Product Two                            1.000   100.00   100.00\r\n"
        "\x12\x0F" "                                                     Total   200.00\r\n"
        "\x12" "             -------------------------\r\n"
        "\x12\x0F" "                                           Discount 10.00%   -20.00\r\n"
        "\x12" "-----------------------------------------\r\n"
        "\x12\x0F" "                                                  Total :    180.00\r\n"
        "\x12" "-----------------------------------------\r\n"
        "\x12\x0F" "In Word : One Hundred Eighty only                           \r\n"
        "\x12" "--------------------------------------\r\n"
        "\x12\x0F" " Goods once sold                                             \r\n"
        "\x12" "\r\n"
        "\x12" "                  For : Himal Traders\r\n"
        "\x12\x0E" " Thank You\r\n"
        "\x12" "\r\n"
        "\x12" "\r\n"
        "\x12" "\r\n"
        "\x12" "\r\n"
        "\x12" "\r\n"
        "\x12" "\r\n"
        "\x12" "\r\n"
        "\x12" "\r\n"
        "\x12" "\r\n"
        "\x12" "\r\n"
        "\x12" "\r\n"
        "\x12" "\r\n"
        "\x12" "\r\n"
        "\x12" "\r\n"
        "\x12" "\r\n"
        "\x12" "\r\n"
        "\x12" "\r\n"
        ;
    EXPECT_EQ(rawDocument(continuousBill(two, values())), expected);
}

// The text of the line after the last item line up to the next dash line: the fill.
int fillLines(const QList<RawLine> &lines, int items)
{
    const qsizetype lastItem = 11 + items - 1; // eleven heading lines
    int count = 0;
    for (qsizetype i = lastItem + 1; i < lines.size() && !lines.at(i).text.startsWith(u'-'); ++i) {
        EXPECT_TRUE(lines.at(i).text.isEmpty());
        ++count;
    }
    return count;
}

TEST(RawLayout, TheLetterLayoutFillsTheItemsToTheSamePlace)
{
    EXPECT_EQ(fillLines(draftBill(invoice(3), values()), 3), 27);
    // Three lines and two term rows (a line's term counts too).
    const QList<RawInvoice::Term> terms { billTerm("-", 20), { 1, u"VAT"_s, Amount::fromInt(13), u"+"_s,
                                                               Amount::fromInt(13) } };
    EXPECT_EQ(fillLines(draftBill(invoice(3, terms), values()), 3), 23);
    EXPECT_EQ(fillLines(draftBill(invoice(3, QList<RawInvoice::Term>(30, billTerm("+", 0))), values()), 3), 0);
}

TEST(RawLayout, TheDiscountLayoutShowsEachLinesFirstTermAndFillsByTheLastLinesTerms)
{
    const auto term = [](int sno, int amount) {
        return RawInvoice::Term { sno, u"Disc"_s, {}, u"-"_s, Amount::fromInt(amount) };
    };
    // Line 1's terms begin with its share of the bill's discount, which is no term of its own.
    const RawInvoice::Term share { 1, u"Discount"_s, Amount::fromInt(10), u"-"_s, Amount::fromInt(2), 0, true };
    const RawInvoice bill = invoice(3, { billTerm("-", 20), share, term(1, 5), term(1, 7), term(3, 4) });
    const QList<RawLine> lines = discountBill(bill, values());
    EXPECT_EQ(lines.at(9).text, u" Sno   "_s + u"Description"_s.leftJustified(79) + u"     Qty.     Unit     Rate"_s
                                   + u"     Disc   Amount"_s);
    // The figures end under their headings.
    const auto item = [](const char *position, const char *product, const char *qty, const char *rate,
                         const char *disc) -> QString {
        return QString::fromLatin1(position).rightJustified(7) + QString::fromLatin1(product).leftJustified(79)
            + QString::fromLatin1(qty).rightJustified(9) + u"PCS"_s.rightJustified(9)
            + QString::fromLatin1(rate).rightJustified(9) + QString::fromLatin1(disc).rightJustified(9)
            + u"100.00"_s.rightJustified(9);
    };
    EXPECT_EQ(lines.at(11).text, item("1. ", "Product One", "2.000", "50.00", "5.00")) << "the first of its terms";
    EXPECT_EQ(lines.at(11).mode, u"COND"_s);
    EXPECT_EQ(lines.at(12).text, item("2. ", "Product Two", "1.000", "100.00", "0.00")) << "a line without terms";
    EXPECT_EQ(lines.at(13).text, item("3. ", "Product Three", "1.000", "100.00", "4.00"));
    // Three lines and the last line's one term: the counter starts at 7.
    EXPECT_EQ(fillLines(lines, 3), 24);
    EXPECT_EQ(fillLines(draftBill(bill, values()), 3), 20) << "the draft counts every term row, a share too";
}

TEST(RawLayout, EveryLayoutEndsAtTheTotalLessItsTermsInFiguresAndWords)
{
    // Lines of 200.00 and one bill term of 20.00 taken off.
    const RawInvoice bill = invoice(2, { billTerm("-", 20) });
    for (RawLayout layout : { RawLayout::Continuous, RawLayout::Customer, RawLayout::Draft }) {
        SCOPED_TRACE(int(layout));
        const QList<RawLine> lines = rawBill(layout, bill, values());
        QStringList totals;
        QStringList words;
        for (const RawLine &line : lines) {
            if (line.text.contains(u"Total : "_s))
                totals << line.text.simplified();
            if (line.text.startsWith(u"In Word : "_s))
                words << line.text.trimmed();
        }
        EXPECT_EQ(totals, QStringList { u"Total : 180.00"_s });
        EXPECT_EQ(words, QStringList { u"In Word : One Hundred Eighty only"_s });
        EXPECT_FALSE(rawDocument(lines).contains('\x0C')) << "no form feed";
    }
}

TEST(RawLayout, TheTermsBlockPrintsForAnAmountOrForMoreThanOneTerm)
{
    const auto subtotals = [](const RawInvoice &bill) {
        int n = 0;
        for (const RawLine &line : continuousBill(bill, values()))
            n += line.text.simplified().startsWith(u"Total "_s) && !line.text.contains(u"Total :"_s) ? 1 : 0;
        return n;
    };
    const auto lineTerm = [](int amount, bool apportioned = false) {
        return RawInvoice::Term { 1, u"Excise"_s, {}, u"+"_s, Amount::fromInt(amount), 7, apportioned };
    };
    struct Case
    {
        const char *what;
        QList<RawInvoice::Term> terms;
        int subtotals;
    };
    const Case cases[] = {
        { "no terms", {}, 0 },
        { "one bill term of 0", { billTerm("+", 0) }, 0 },
        { "two bill terms of 0", { billTerm("+", 0), billTerm("-", 0) }, 1 },
        { "a line's term of 13", { lineTerm(13) }, 1 },
        { "a line's term of 0", { lineTerm(0) }, 0 },
        { "a line's term of 0 beside one bill term of 0", { billTerm("+", 0), lineTerm(0) }, 0 },
        { "a bill term's share of a line alone", { lineTerm(13, true) }, 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(subtotals(invoice(2, c.terms)), c.subtotals);
    }
    // With no bill terms the total is the lines' sum.
    QString total;
    for (const RawLine &line : customerBill(invoice(3), values()))
        if (line.text.contains(u"Total : "_s))
            total = line.text.simplified();
    EXPECT_EQ(total, u"Total : 300.00"_s);
}

// The terms of three lines of 100.00 and a VAT on the bill, as they are read: in line order and
// then by code, the bill's VAT shared over the lines beside it.
TEST(RawLayout, TheLinesTermsPrintOneRowATermByCodeBeforeTheBillTermsEachAsItCounts)
{
    const auto t = [](int sno, const char *description, int rate, const char *sign, const char *amount, int code,
                      bool apportioned = false) {
        return RawInvoice::Term { sno, QLatin1String(description), Amount::fromInt(rate), QLatin1String(sign),
                                  *Amount::parse(QString::fromLatin1(amount)), code, apportioned };
    };
    const RawInvoice bill = invoice(3, {
                                           t(0, "VAT", 13, "+", "41.60", 20),
                                           t(1, "Excise", 5, "+", "5", 7),
                                           t(1, "VAT", 13, "+", "13.87", 20, true),
                                           t(2, "Discount", 10, "-", "10", 3),
                                           t(2, "Excise", 5, "+", "5", 7),
                                           t(2, "VAT", 13, "+", "12.48", 20, true),
                                           t(3, "Excise", 10, "+", "10", 7),
                                           t(3, "Freight", 0, "+", "0", 9),
                                           t(3, "VAT", 13, "+", "15.25", 20, true),
                                       });
    QStringList block;
    for (const RawLine &line : continuousBill(bill, values())) {
        const QString text = line.text.simplified();
        if (text.startsWith(u"Total "_s) || !block.isEmpty())
            block << text;
        if (text.startsWith(u"Total :"_s))
            break;
    }
    // The discount before the excise, by their codes; the excise of three lines at two rates
    // without a rate; the freight of 0 adds nothing and is left out; the VAT's shares are
    // the VAT again.
    EXPECT_EQ(block, (QStringList { u"Total 300.00"_s, QString(25, u'-'), u"Discount 10.00% -10.00"_s,
                                    u"Excise 20.00"_s, u"VAT 13.00% 41.60"_s, QString(41, u'-'),
                                    u"Total : 351.60"_s }));
}

// Figures wider than their columns (the 9 characters of an amount) print whole in every
// layout, the text column before them giving way.
TEST(RawLayout, AFigureWiderThanItsColumnPrintsWhole)
{
    RawInvoice bill = invoice(1, { { 0, u"Freight"_s, {}, u"+"_s, *Amount::parse(u"45108102.00"_s) } });
    bill.lines[0].qty = *Quantity::parse(u"12345.5"_s);
    bill.lines[0].rate = *Amount::parse(u"32399.98"_s);
    bill.lines[0].amount = *Amount::parse(u"399989000.01"_s);
    for (RawLayout layout : { RawLayout::Continuous, RawLayout::Customer, RawLayout::Draft }) {
        SCOPED_TRACE(int(layout));
        QStringList texts;
        for (const RawLine &line : rawBill(layout, bill, values()))
            texts.append(line.text.simplified());
        const QString item = texts.filter(u"Product One"_s).value(0);
        EXPECT_TRUE(item.endsWith(u"12345.500 "_s + (layout == RawLayout::Draft ? u"PCS "_s : QString())
                                  + u"32399.98 399989000.01"_s))
            << item.toStdString();
        EXPECT_TRUE(texts.contains(u"Freight 0.00% 45108102.00"_s)) << texts.join(u'\n').toStdString();
        EXPECT_TRUE(texts.contains(u"Total : 445097102.01"_s)) << texts.join(u'\n').toStdString();
        EXPECT_TRUE(texts.contains(u"Total 399989000.01"_s)) << texts.join(u'\n').toStdString();
    }
    // The customer's bill has 5 characters for the quantity: it takes four of the blanks after
    // the product's name, and the line keeps its columns.
    RawInvoice small = invoice(1);
    small.lines[0].qty = *Quantity::parse(u"12345.5"_s);
    EXPECT_EQ(customerBill(small, values()).at(9).text,
              u"  1. Product One"_s + QString(35, u' ') + u"12345.500    50.00   100.00"_s);
}

// The text a column carries from line `first` on: its piece there and on each next line that
// prints nothing outside the column and before its `hanging` blanks, joined by blanks.
QString carried(const QList<RawLine> &lines, qsizetype first, int start, int width, int hanging = 0)
{
    QStringList parts { lines.at(first).text.mid(start, width).trimmed() };
    for (qsizetype i = first + 1; i < lines.size(); ++i) {
        const QString &text = lines.at(i).text;
        if (text.trimmed().isEmpty() || text.startsWith(u'-') || !text.left(start + hanging).trimmed().isEmpty()
            || !text.mid(start + width).trimmed().isEmpty())
            break;
        parts << text.mid(start, width).trimmed();
    }
    return parts.join(u' ');
}

qsizetype lineStarting(const QList<RawLine> &lines, const QString &start)
{
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines.at(i).text.startsWith(start))
            return i;
    return -1;
}

// Amounts of seven, nine and ten digits (the tenth is Arab) and a name of 64 letters print
// whole in every text layout: a text longer than its place goes on to the next lines in the
// same columns, under the text after its label, and the figures stay on the first line.
TEST(RawLayout, TheAmountInWordsAndLongNamesPrintWholeOnTheNextLines)
{
    const QString name = u"WORLDWIDE MOUNTAIN WHOLESALE MERCHANDISE TRADERS AND SUPPLIER CO"_s;
    ASSERT_EQ(name.size(), 64);
    const QString term = u"Special Festival Season Cash Discount To Retailers"_s;
    ASSERT_EQ(term.size(), 50);
    struct Place
    {
        RawLayout layout;
        int party; // the name's line
        int partyWidth, productStart;
        QString firstCell; // the item's cell after the name, where the name's column ends
        int wordsWidth, termStart, termWidth;
    };
    const Place places[] = {
        { RawLayout::Continuous, 5, 45, 5, u"2.000"_s, 60, 0, 58 },
        { RawLayout::Customer, 5, 55, 5, u"2.000"_s, 70, 0, 65 },
        { RawLayout::Draft, 3, 85, 7, u"PCS"_s, 130, 71, 50 },
    };
    const char *const amounts[] = { "2193944", "445097102", "4450971020" };
    for (const Place &place : places) {
        for (const char *amount : amounts) {
            SCOPED_TRACE(std::to_string(int(place.layout)) + " " + amount);
            RawInvoice bill = invoice(1, { { 0, term, Amount::fromInt(10), u"+"_s, Amount::fromInt(0) },
                                           { 0, u"Round Off"_s, {}, u"+"_s, Amount::fromInt(0) } });
            bill.party = bill.ledger = bill.lines[0].product = name;
            bill.lines[0].rate = bill.lines[0].amount = *Amount::parse(QString::fromLatin1(amount));
            const QList<RawLine> lines = rawBill(place.layout, bill, values());

            const qsizetype words = lineStarting(lines, u"In Word : "_s);
            ASSERT_GE(words, 0);
            const QString expected = u"In Word : "_s + AmountInWords(bill.lines[0].amount);
            EXPECT_EQ(carried(lines, words, 0, place.wordsWidth, 10), expected);

            const int label = place.layout == RawLayout::Draft ? 0 : 11;
            EXPECT_EQ(carried(lines, place.party, 0, place.partyWidth, label).mid(label ? 10 : 0), name);

            const qsizetype item = lineStarting(lines, place.layout == RawLayout::Draft ? u"    1. "_s : u"  1. "_s);
            ASSERT_GE(item, 0);
            const qsizetype firstCell = lines.at(item).text.indexOf(place.firstCell, place.productStart);
            ASSERT_GT(firstCell, place.productStart);
            EXPECT_EQ(carried(lines, item, place.productStart, int(firstCell - place.productStart)), name);
            EXPECT_TRUE(lines.at(item).text.endsWith(bill.lines[0].amount.format(u"0.00"_s)))
                << "the figures stay on the item's first line";

            qsizetype termLine = -1;
            for (qsizetype i = 0; i < lines.size(); ++i)
                if (lines.at(i).text.contains(u"Special"_s))
                    termLine = i;
            ASSERT_GE(termLine, 0);
            const QString termText = carried(lines, termLine, place.termStart, place.termWidth);
            EXPECT_EQ(termText, term + u" 10.00%"_s);
            EXPECT_TRUE(lines.at(termLine).text.endsWith(u"0.00"_s));
        }
    }
}

// A name longer than its column in the letter layout takes its next lines from the fill: the
// dash line under the items stays where it is.
TEST(RawLayout, TheLetterLayoutsDashLineStaysUnderALongName)
{
    RawInvoice longer = invoice(3);
    longer.lines[1].product = QStringList(12, u"Basmati Rice"_s).join(u' ');
    const QList<RawLine> lines = draftBill(longer, values());
    const auto dashesAfterItems = [](const QList<RawLine> &printed) {
        for (qsizetype i = 11; i < printed.size(); ++i)
            if (printed.at(i).text.startsWith(u'-'))
                return i;
        return qsizetype(-1);
    };
    EXPECT_EQ(dashesAfterItems(lines), dashesAfterItems(draftBill(invoice(3), values())));
    EXPECT_EQ(carried(lines, 12, 7, 72), longer.lines[1].product);
}

// What the tests know of each text layout: the characters its paper holds on a condensed
// line and on one in normal width (a line in double width holds half), the room of the
// lines' numbers and of the name, the headings of the cells after the name in their order,
// the place of the amount in words and of the note (none on the letter paper), and the
// column where the subtotal, each term and the total end.
struct TextLayout
{
    const char *name;
    QList<RawLine> (*print)(const RawInvoice &, const RawValues &);
    int condensed, normal;
    int lead, nameWidth;
    QStringList headings;
    int wordsWidth;
    int noteStart, noteWidth;
    int subtotalEnd, termEnd, totalEnd;
};

// An item as a layout prints it: its name and the texts of its cells.
struct PrintedItem
{
    QString product, qty, altQty, rate, disc, amount;

    // The item's cell under `heading`.
    QString under(const QString &heading) const
    {
        if (heading == u"Packing"_s)
            return u"BOX"_s;
        if (heading == u"Unit"_s)
            return u"PCS"_s;
        if (heading == u"B.No."_s)
            return altQty;
        if (heading.startsWith(u"Qty"_s))
            return qty;
        if (heading == u"Rate"_s)
            return rate;
        if (heading == u"Disc"_s)
            return disc;
        return amount;
    }
};

const QString LongNote = u"Goods once sold are not taken back or exchanged; cheques are subject to realisation and "
                         "the buyer pays every charge of their collection."_s;

// An invoice of these items, the first one's rate also its discount (a term of the line),
// a VAT of `vat` and a long note.
RawInvoice invoiceOf(const QList<PrintedItem> &items, const QString &vat)
{
    RawInvoice bill = invoice(0, { { 0, u"VAT"_s, Amount::fromInt(13), u"+"_s, *Amount::parse(vat) },
                                   { 1, u"Disc"_s, {}, u"-"_s, *Amount::parse(items.first().disc) } });
    for (const PrintedItem &item : items) {
        RawInvoice::Line line;
        line.sno = int(bill.lines.size()) + 1;
        line.product = item.product;
        line.unit = u"PCS"_s;
        line.altUnit = u"BOX"_s;
        line.qty = *Quantity::parse(item.qty);
        if (!item.altQty.isEmpty())
            line.altQty = *Quantity::parse(item.altQty);
        line.rate = *Amount::parse(item.rate);
        line.amount = *Amount::parse(item.amount);
        bill.lines.append(line);
    }
    bill.note = LongNote;
    return bill;
}

// A name of `length` characters, in words.
QString nameOf(int length)
{
    QString name = u"KATHMANDU VALLEY ORGANIC GREEN TEAS "_s.repeated(4).left(length);
    if (name.endsWith(u' '))
        name.back() = u'S';
    return name;
}

struct FigureCase
{
    const char *what;
    bool fullName; // the first item's name fills its column
    QString qty, rate, amount, vat;
};

// Prints `c` on `layout` and checks every figure of it and the lines that carry its texts.
void expectFiguresApart(const TextLayout &layout, const FigureCase &c)
{
    const QList<PrintedItem> items {
        { c.fullName ? nameOf(layout.nameWidth) : u"Product One"_s, c.qty, c.qty, c.rate, c.rate,
          c.amount },
        { u"Product Two"_s, u"1.000"_s, {}, u"50.00"_s, u"0.00"_s, u"50.00"_s },
    };
    const RawInvoice bill = invoiceOf(items, c.vat);
    const QList<RawLine> lines = layout.print(bill, values());
    QStringList printed;
    for (const RawLine &line : lines)
        printed << line.text;

    for (const RawLine &line : lines) {
        const int paper = line.mode == u"COND"_s    ? layout.condensed
                          : line.mode == u"EXPAN"_s ? layout.normal / 2
                                                    : layout.normal;
        EXPECT_LE(line.text.size(), paper) << line.text.toStdString();
    }

    const qsizetype headingLine = lineStarting(lines, u" Sno "_s);
    ASSERT_GE(headingLine, 0);
    const QString &heading = lines.at(headingLine).text;
    for (qsizetype n = 0; n < items.size(); ++n) {
        const PrintedItem &item = items.at(n);
        const qsizetype at = lineStarting(lines, QString::number(n + 1).append(u". "_s).rightJustified(layout.lead));
        ASSERT_GE(at, 0);
        const QString &text = lines.at(at).text;
        // The cells from the right: each ends under its heading, the alternate unit
        // begins under its own, and a blank goes before each.
        qsizetype end = text.size();
        for (qsizetype k = layout.headings.size() - 1; k >= 0; --k) {
            const QString &title = layout.headings.at(k);
            const QString cell = item.under(title);
            if (cell.isEmpty())
                continue;
            const qsizetype cellAt = text.lastIndexOf(cell, end - cell.size());
            ASSERT_GT(cellAt, 0) << title.toStdString() << " in " << text.toStdString();
            const qsizetype titleAt = heading.indexOf(title);
            if (title == u"Packing"_s)
                EXPECT_EQ(cellAt, titleAt) << text.toStdString();
            else
                EXPECT_EQ(cellAt + cell.size(), titleAt + title.size())
                    << title.toStdString() << "\n" << heading.toStdString() << "\n" << text.toStdString();
            EXPECT_EQ(text.at(cellAt - 1), u' ') << title.toStdString() << " in " << text.toStdString();
            end = cellAt;
        }
        EXPECT_EQ(carried(lines, at, layout.lead, int(end - layout.lead)), item.product);
    }

    // The subtotal, the first line's discount, the VAT and the total end where short figures
    // do, a blank before each.
    const Amount subtotal = *Amount::parse(items.at(0).amount) + *Amount::parse(items.at(1).amount);
    const Amount disc = *Amount::parse(items.first().disc);
    const Amount net = subtotal - disc + *Amount::parse(c.vat);
    struct Figure
    {
        QString label, figure;
        int end;
    };
    const Figure figures[] = {
        { u"Total"_s, subtotal.format(u"0.00"_s), layout.subtotalEnd },
        { u"Disc 0.00%"_s, (-disc).format(u"0.00"_s), layout.termEnd },
        { u"VAT 13.00%"_s, c.vat, layout.termEnd },
        { u"Total :"_s, net.format(u"0.00"_s), layout.totalEnd },
    };
    for (const Figure &figure : figures) {
        QStringList found;
        for (const RawLine &line : lines)
            if (line.text.simplified() == figure.label + u' ' + figure.figure)
                found << line.text;
        ASSERT_EQ(found.size(), 1) << figure.label.toStdString() << "\n" << printed.join(u'\n').toStdString();
        EXPECT_EQ(found.first().size(), figure.end) << found.first().toStdString();
        EXPECT_TRUE(found.first().endsWith(u' ' + figure.figure)) << found.first().toStdString();
    }

    const qsizetype words = lineStarting(lines, u"In Word : "_s);
    ASSERT_GE(words, 0);
    EXPECT_EQ(carried(lines, words, 0, layout.wordsWidth, 10), u"In Word : "_s + AmountInWords(net));
    if (layout.noteStart >= 0) {
        const qsizetype note = lineStarting(lines, QString(layout.noteStart, u' ') + u"Goods"_s);
        ASSERT_GE(note, 0);
        EXPECT_EQ(carried(lines, note, layout.noteStart, layout.noteWidth), LongNote);
    }
}

// Figures that fill their columns or are wider, beside names that fill theirs, on every text
// layout: each figure ends under its heading with a blank before it, the text before it giving
// way; no line runs past the paper; every name, the words and the note are whole when the
// lines that carry them are joined.
TEST(RawLayout, EveryFigureStandsApartUnderItsHeadingAndNoLineRunsOffThePaper)
{
    const TextLayout layouts[] = {
        { "continuous", continuousBill, 67, 41, 5, 35, { u"Qty"_s, u"Rate"_s, u"Amount"_s }, 60, 1, 60, 67, 67, 67 },
        { "customer", customerBill, 0, 78, 5, 50, { u"Qty"_s, u"Rate"_s, u"Amount"_s }, 70, 0, 78, 78, 78, 78 },
        { "draft", draftBill, 131, 78, 7, 72,
          { u"Packing"_s, u"B.No."_s, u"Qty."_s, u"Unit"_s, u"Rate"_s, u"Amount"_s }, 130, -1, 0, 109, 130, 124 },
        { "discount", discountBill, 131, 78, 7, 79, { u"Qty."_s, u"Unit"_s, u"Rate"_s, u"Disc"_s, u"Amount"_s }, 130,
          -1, 0, 109, 130, 124 },
    };
    const FigureCase cases[] = {
        { "a VAT filling its nine places", false, u"2.000"_s, u"50.00"_s, u"100.00"_s, u"239651.02"_s },
        { "a full name and a quantity of nine", true, u"12345.500"_s, u"50.00"_s, u"617275.00"_s, u"80245.75"_s },
        { "a rate of ten and an amount of eleven", false, u"10.000"_s, u"1234567.89"_s, u"12345678.90"_s,
          u"1604938.26"_s },
        { "a full name, a rate of twelve and an amount of thirteen", true, u"10.000"_s, u"123456789.01"_s,
          u"1234567890.10"_s, u"160493785.71"_s },
        { "a full name and thirteen places everywhere", true, u"1.000"_s, u"9876543210.98"_s, u"9876543210.98"_s,
          u"1283950617.43"_s },
    };
    for (const TextLayout &layout : layouts) {
        for (const FigureCase &c : cases) {
            SCOPED_TRACE(std::string(layout.name) + ": " + c.what);
            expectFiguresApart(layout, c);
        }
    }
}

TEST(RawLayout, ACompanyNameTooLongToCentreStartsAtTheLeftEdge)
{
    for (int length : { 40, 41, 45 }) {
        SCOPED_TRACE(length);
        const QString name = QString(length, u'N');
        const QString first = continuousBill(invoice(1), values(name)).first().text;
        EXPECT_EQ(first, length == 40 ? u" "_s + name : name);
    }
}

TEST(RawLayout, TheCounterLayoutsEndInDoubleWidthThanksAndSeventeenEmptyLines)
{
    for (RawLayout layout : { RawLayout::Continuous, RawLayout::Customer }) {
        const QList<RawLine> lines = rawBill(layout, invoice(1), values());
        ASSERT_GE(lines.size(), 18);
        EXPECT_EQ(lines.at(lines.size() - 18), (RawLine { u" Thank You"_s, u"EXPAN"_s }));
        for (qsizetype i = lines.size() - 17; i < lines.size(); ++i)
            EXPECT_EQ(lines.at(i), RawLine {});
    }
}

TEST(RawSinks, AFileGetsTheBytesAsTheyAreAndIsItsOwnersAlone)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(u"bill.prn"_s);
    const QByteArray bytes = rawDocument(continuousBill(invoice(1), values()));
    EXPECT_EQ(FileRawSink(path).send(bytes), QString());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytes);
    EXPECT_EQ(QFileInfo(path).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup), 0);
    EXPECT_FALSE(FileRawSink(folder.filePath(u"no/such/folder/bill.prn"_s)).send(bytes).isEmpty());
}

TEST(RawSinks, ThePrintSystemGetsOneRawJobNamedAfterTheProgram)
{
    QTemporaryDir folder;
    const QByteArray bytes = rawDocument(draftBill(invoice(2), values()));
    EXPECT_EQ(CupsRawSink(u"Counter Dot; rm -rf x"_s, test::fakeLp(folder, 0)).send(bytes), QString());
    QFile args(folder.filePath(u"args"_s));
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    // The printer's name is one argument, however it is spelled.
    EXPECT_EQ(QString::fromUtf8(args.readAll()), u"-d\nCounter Dot; rm -rf x\n-t\nVantrel\n-o\nraw\n"_s);
    QFile input(folder.filePath(u"input"_s));
    ASSERT_TRUE(input.open(QIODevice::ReadOnly));
    EXPECT_EQ(input.readAll(), bytes);

    QTemporaryDir refusing;
    EXPECT_EQ(CupsRawSink(u"Gone"_s, test::fakeLp(refusing, 1)).send(bytes),
              u"The printer Gone did not take the document: lp: The printer or class does not exist."_s);
    EXPECT_EQ(CupsRawSink(u"Gone"_s, folder.filePath(u"missing-lp"_s)).send(bytes).left(35),
              u"The print command cannot be started"_s);
}

} // namespace
} // namespace vantrel::docprint
