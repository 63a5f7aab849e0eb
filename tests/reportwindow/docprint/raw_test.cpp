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
        "\x12\x0F" "                                           Discount 10.00%    20.00\r\n"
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
    const RawInvoice bill = invoice(3, { billTerm("-", 20), term(1, 5), term(1, 7), term(3, 4) });
    const QList<RawLine> lines = discountBill(bill, values());
    EXPECT_EQ(lines.at(9).text, u" Sno   "_s + u"Description"_s.leftJustified(79) + u"     Qty.     Unit     Rate"_s
                                   + u"     Disc   Amount"_s);
    const auto item = [](const char *position, const char *product, const char *qty, const char *rate,
                         const char *disc) -> QString {
        return QString::fromLatin1(position).rightJustified(7) + QString::fromLatin1(product).leftJustified(81)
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
    EXPECT_EQ(fillLines(draftBill(bill, values()), 3), 21) << "the draft counts every term row";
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
    EXPECT_EQ(subtotals(invoice(2)), 0) << "no bill terms";
    EXPECT_EQ(subtotals(invoice(2, { billTerm("+", 0) })), 0) << "one bill term of 0";
    EXPECT_EQ(subtotals(invoice(2, { billTerm("+", 0), billTerm("-", 0) })), 1) << "two of 0";
    // A line's term is no bill term.
    EXPECT_EQ(subtotals(invoice(2, { { 1, u"VAT"_s, {}, u"+"_s, Amount::fromInt(13) } })), 0);
    // With no bill terms the total is the lines' sum.
    QString total;
    for (const RawLine &line : customerBill(invoice(3), values()))
        if (line.text.contains(u"Total : "_s))
            total = line.text.simplified();
    EXPECT_EQ(total, u"Total : 300.00"_s);
}

// Figures wider than their columns (the 9 characters of an amount) print whole in every
// layout: one takes the blanks before it, keeping the line's right edge where there are enough,
// else the rest of its line moves on.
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
        int partyWidth, productStart, productWidth, wordsWidth, termStart, termWidth;
    };
    const Place places[] = {
        { RawLayout::Continuous, 5, 45, 5, 35, 60, 0, 58 },
        { RawLayout::Customer, 5, 55, 5, 50, 70, 0, 65 },
        { RawLayout::Draft, 3, 85, 7, 72, 130, 71, 50 },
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
            EXPECT_EQ(carried(lines, item, place.productStart, place.productWidth), name);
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
