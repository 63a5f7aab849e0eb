// Reading design files: what a design says, and every fault named with its file and line.
#include "reportwindow/docprint/design.h"
#include "reportwindow/docprint/designjob.h"
#include "reportwindow/docprint/dockinds.h"
#include "tests/support/printers.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace vantrel::docprint {
namespace {

using namespace Qt::StringLiterals;

// Checks how design text becomes a Design, and how wrapText cuts a text into lines. Most tests
// build a design by appending bands to the shared Head and Details strings, hand it to parseDesign
// and look into the result, or compare the text of the DesignError it throws. The remaining design
// tests go through loadDesign with real files, both the shipped designs and faulty ones in a
// temporary folder. Head is six lines long and Details two, and the line numbers in the expected
// errors count on that, so a line added to either shifts them.
const QString Head = u"design \"Test\"\npage A5 landscape margins 8 6 8 6\nfont body \"Noto Sans\" 9 bold\n"
                     "table CompanyMaster\ntable DocSalesBillDetails\nsubreport Billterm Terms\n"_s;
const QString Details = u"band details DocSalesBillDetails row-height 6 title-height 7 font body title-font body\n"
                        "  column 10 centre \"S.N.\" \"{#}\"\n"_s;

TEST(DesignFile, SaysItsPageFontsTablesAndBands)
{
    // Names are written here in another case than they were declared: BODY for body, billterm for
    // Billterm, docsalesbilldetails for DocSalesBillDetails. The parse must still resolve them.
    // Two footer bands are accepted, whereas a second details band is a fault.
    const Design d = parseDesign(u"t.design"_s,
                                 Head + u"# the top\nband page height 20\n"
                                        "  text 0 0 100 8 BODY centre \"{CompanyMaster.CompDesc} & Co {{x}}\" wrap\n"
                                        "  box 0 10 190 19 width 2 fill #102030\n"_s
                                     + Details
                                     + u"  column 30 right \"Amount\" \"{currAmt:amount}\"\n"
                                       "band terms billterm row-height 5\n"
                                       "  text 0 0 50 5 body left \"{STDesc|StCode}\" when CurrAmt\n"
                                       "band footer height 9\n"
                                       "  text 0 0 50 5 body left \"{sum docsalesbilldetails.CurrAmt:words}\"\n"
                                       "band footer height 4\n"_s);
    EXPECT_EQ(d.name, u"Test"_s);
    // "A5 landscape" in Head comes out as the numbers 11 and 2.
    EXPECT_EQ(d.paper, 11);
    EXPECT_EQ(d.orientation, 2);
    EXPECT_EQ(d.topMargin, 6);
    // ASSERT rather than EXPECT, because the next check dereferences the pointer; the test has to
    // stop here if the font is not found.
    ASSERT_NE(d.font(u"Body"_s), nullptr);
    EXPECT_TRUE(d.font(u"body"_s)->bold);
    EXPECT_EQ(d.tables, (QStringList { u"CompanyMaster"_s, u"DocSalesBillDetails"_s }));
    // Page, details, terms and the two footers, kept in file order. The checks below reach bands
    // by index, so a wrong count ends the test.
    ASSERT_EQ(d.bands.size(), 5);

    const Item &title = d.bands.at(0).items.at(0);
    EXPECT_TRUE(title.wrap);
    EXPECT_EQ(title.align, Align::Centre);
    // "{CompanyMaster.CompDesc} & Co {{x}}" splits into a field and one literal. Doubled braces
    // stand for single ones and open no field, so {{x}} stays in the literal as {x}.
    ASSERT_EQ(title.text.pieces.size(), 2);
    EXPECT_EQ(title.text.pieces.at(0).field->alternatives.first().table, u"CompanyMaster"_s);
    EXPECT_EQ(title.text.pieces.at(1).literal, u" & Co {x}"_s);
    // The system's colour numbers run red, green, blue from the low byte.
    EXPECT_EQ(d.bands.at(0).items.at(1).fill, quint32(0x302010));

    // Index 1 because Details already brought the "S.N." column as index 0. The bare name in
    // {currAmt:amount} reads the band's own row, and what follows the colon is kept as the format.
    const Column &amount = d.band(Band::Kind::Details)->columns.at(1);
    EXPECT_EQ(amount.body.pieces.first().field->format, u"amount"_s);
    EXPECT_EQ(amount.body.pieces.first().field->alternatives.first().kind, FieldRef::Kind::RowColumn);

    const Band &terms = *d.band(Band::Kind::Terms);
    EXPECT_EQ(terms.source, u"Terms"_s) << "a terms band over a subreport reads its table";
    // The bar in {STDesc|StCode} separates alternatives within one field, so there are two
    // alternatives in a single piece.
    const Field &alternatives = *terms.items.first().text.pieces.first().field;
    EXPECT_EQ(alternatives.alternatives.size(), 2);
    ASSERT_TRUE(terms.items.first().when.has_value());
    EXPECT_EQ(terms.items.first().when->column, u"CurrAmt"_s);

    // Band 3 is the first of the two footers. A footer has no row of its own, so its field names
    // the table to sum over.
    const FieldRef &sum = d.bands.at(3).items.first().text.pieces.first().field->alternatives.first();
    EXPECT_EQ(sum.kind, FieldRef::Kind::Sum);
    EXPECT_EQ(sum.table, u"DocSalesBillDetails"_s) << "a table named in any case takes its declared name";
}

TEST(DesignFile, EveryFaultNamesItsFileLineAndWhatIsWrong)
{
    struct Case
    {
        QString text;
        QString error;
    };
    const QList<Case> cases {
        { u"page A4 portrait\n"_s, u"f, line 1: a design file starts with: design \"<name>\""_s },
        { u"design \"A\"\npage A4 sideways\n"_s, u"f, line 2: \"sideways\" is not an orientation (portrait, landscape)"_s },
        { u"design \"A\"\npage A4 portrait\nfont f \"Noto Sans 9\n"_s, u"f, line 3: a quoted text is not closed"_s },
        { Head + u"band details DocSalesBillDetails font body\n"_s,
          u"f, line 7: a details band needs its row-height"_s },
        { Head + Details + u"  colum 5 left \"\" \"\"\n"_s, u"f, line 9: unknown statement \"colum\""_s },
        { Head + Details + u"  column 5 left \"\" \"{Orders.Qty}\"\n"_s,
          u"f, line 9: the table \"Orders\" is not declared"_s },
        { Head + Details + u"  column 5 left \"\" \"{Qty:money}\"\n"_s,
          u"f, line 9: \"money\" is not a format (amount, quantity, date, time, words, signed)"_s },
        { Head + Details + u"  column 5 left \"\" \"{Qty\"\n"_s, u"f, line 9: a field is not closed in \"{Qty\""_s },
        { Head + Details + u"band footer height 5\n  text 0 0 9 5 heading left \"x\"\n"_s,
          u"f, line 10: no font \"heading\" is declared"_s },
        { Head + Details + u"band footer height 5\n  text 0 0 9 5 body left \"{Qty}\"\n"_s,
          u"f, line 10: a field of the band's row stands only in a details or terms band"_s },
        { Head + Details + u"band footer height 5\n  text 0 0 9 5 body left \"{@page}\"\n"_s,
          u"f, line 10: {@page} stands only in a page or page-footer band"_s },
        { Head + Details + u"band footer height 5\n  text 0 0 -9 5 body left \"x\"\n"_s,
          u"f, line 10: \"-9\" is not a number of millimetres"_s },
        { Head + Details + u"band footer height 5\n  column 5 left \"\" \"\"\n"_s,
          u"f, line 10: columns stand only in a details band"_s },
        { Head + u"  text 0 0 9 5 body left \"x\"\n"_s, u"f, line 7: \"text\" stands outside any band"_s },
        { Head + Details + Details, u"f, line 9: a second \"details\" band"_s },
        { Head + u"band page height 5\n"_s, u"f: the design has no details band"_s },
        { Head + u"band details DocSalesBillDetails row-height 6 font body\n"_s,
          u"f, line 7: the details band has no columns"_s },
        { Head + Details + u"  column 5 left \"\" \"{Qty}\" wrapped\n"_s,
          u"f, line 9: unknown option \"wrapped\" of a column"_s },
        { Head + Details + u"band terms Billterm row-height 5 where StCode = 20\n"_s,
          u"f, line 9: \"=\" is not a comparison of a terms band (<, >=)"_s },
        { Head + Details + u"band terms Billterm row-height 5 where StCode < VAT\n"_s,
          u"f, line 9: \"VAT\" is not a whole number"_s },
        { Head + Details + u"band footer height 5 where StCode < 20\n"_s,
          u"f, line 9: unknown option \"where\" of a footer band"_s },
        { Head + u"band page height 5\n  text 0 0 9 5 body left \"{@running}\"\n"_s,
          u"f, line 8: {@running} stands only in a footer or terms band"_s },
    };
    for (const Case &c : cases) {
        // The expected error labels a failure, since all cases run through the same lines.
        SCOPED_TRACE(c.error.toStdString());
        try {
            parseDesign(u"f"_s, c.text);
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const DesignError &error) {
            // The whole message is compared, so rewording an error or extending a list of allowed
            // values in the parser means changing the cases here too.
            EXPECT_EQ(error.text(), c.error);
        }
    }
}

TEST(DesignFile, TermsBandsFollowEachOtherEachKeepingTheRowsItsFilterNames)
{
    // The two filters split the rows at 20 with no overlap: 19 falls to the first terms band, 20
    // to the second. A footer may stand between them, and there {@running} is allowed.
    const Design d = parseDesign(u"t.design"_s,
                                 Head + Details
                                     + u"  column 60 left \"Particulars\" \"{PDesc}\" wrap\n"
                                       "band terms Billterm row-height 5 where StCode < 20\n"
                                       "  text 0 0 50 5 body right \"{CurrAmt:signed}\"\n"
                                       "band footer height 5\n"
                                       "  text 0 0 50 5 body right \"{@running}\"\n"
                                       "band terms Billterm row-height 5 where stcode >= 20\n"_s);
    EXPECT_TRUE(d.band(Band::Kind::Details)->columns.last().wrap);
    EXPECT_FALSE(d.band(Band::Kind::Details)->columns.first().wrap);
    QList<RowFilter> filters;
    for (const Band &band : d.bands) {
        // Both terms bands of this text carry a "where", so the filter is there to dereference.
        if (band.kind == Band::Kind::Terms)
            filters.append(*band.filter);
    }
    ASSERT_EQ(filters.size(), 2);
    EXPECT_TRUE(filters.at(0).below);
    EXPECT_EQ(filters.at(0).bound, 20);
    EXPECT_FALSE(filters.at(1).below);
    // The filter's column keeps the case it was written in, unlike a table name, which takes its
    // declared form.
    EXPECT_EQ(filters.at(1).column, u"stcode"_s);
}

// No line of a shipped design runs through a text of its band: a signature line crossing the
// remarks prints over them.
TEST(DesignFile, NoShippedDesignDrawsALineThroughATextOfItsBand)
{
    for (const QString &file : shippedDesignFiles()) {
        SCOPED_TRACE(file.toStdString());
        const Design d = loadDesign(QStringLiteral(VANTREL_SOURCE_DIR "/data/designs/") + file);
        for (const Band &band : d.bands) {
            for (const Item &line : band.items) {
                // Only level lines are checked; upright and slanting ones are passed over.
                if (line.kind != Item::Kind::Line || line.y1 != line.y2)
                    continue;
                for (const Item &text : band.items) {
                    if (text.kind != Item::Kind::Text)
                        continue;
                    // Strict comparisons let a line lie on the edge of a text's box. For a text
                    // from 0 to 5, a line at 5 passes and one at 3 counts as across.
                    const bool across = line.y1 > text.y1 && line.y1 < text.y2;
                    // A line may be given from right to left, so its ends are ordered first. One
                    // from 60 to 50 only touches a text that ends at 50, and does not count as
                    // alongside.
                    const bool alongside = std::min(line.x1, line.x2) < text.x2 && std::max(line.x1, line.x2) > text.x1;
                    EXPECT_FALSE(across && alongside)
                        << "the line of line " << line.line << " crosses the text of line " << text.line;
                }
            }
        }
    }
}

TEST(WrappedText, APieceFitsItsWidthAndIsCutBetweenWordsWhereItCan)
{
    // Every character 2 mm wide.
    const TextWidth measure = [](const QString &text, const FontSpec &) { return 2.0 * text.size(); };
    const FontSpec font;
    // At 2 mm a character, 20 mm holds ten, so "Steel Sink" fits exactly and a full width is still
    // a fit. In 12 mm "Stainless" is cut after six characters, and the spaces at a break are
    // dropped. An empty text gives one empty piece, not an empty list. In the last case the
    // clusters measure 6, 8 and 2 mm; the second exceeds the 6 mm and still stays whole.
    const struct
    {
        QString text;
        double width;
        QStringList pieces;
    } cases[] = {
        { u"Steel Sink"_s, 20, { u"Steel Sink"_s } },
        { u"Heavy Duty Steel Sink"_s, 20, { u"Heavy Duty"_s, u"Steel Sink"_s } },
        { u"Stainless   steel"_s, 12, { u"Stainl"_s, u"ess"_s, u"steel"_s } },
        { QString(), 10, { QString() } },
        // A word is cut between the characters a reader sees; one wider than the column alone
        // has a line of its own.
        { u"\u0915\u094D\u0937\u0924\u094D\u0930\u093F\u092F"_s, 6,
          { u"\u0915\u094D\u0937"_s, u"\u0924\u094D\u0930\u093F"_s, u"\u092F"_s } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(wrapText(c.text, c.width, font, measure), c.pieces);
    }
    // Without a measure the text stays whole.
    EXPECT_EQ(wrapText(u"Heavy Duty Steel Sink"_s, 20, font, {}), QStringList { u"Heavy Duty Steel Sink"_s });
}

TEST(DesignFile, AFileThatIsMissingOrNotTextSaysSo)
{
    QTemporaryDir folder;
    const QString missing = folder.filePath(u"none.design"_s);
    try {
        loadDesign(missing);
        // FAIL leaves the test at once, so the second half runs only when the missing file was
        // reported.
        FAIL() << "a missing file was read";
    } catch (const DesignError &error) {
        EXPECT_EQ(error.text(), missing + u": the design file is missing"_s);
    }
    const QString binary = folder.filePath(u"binary.design"_s);
    QFile file(binary);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The bytes FF and FE occur nowhere in valid UTF-8, so decoding has to fail although the line
    // starts like a proper design.
    file.write("design \"\xff\xfe\"\n");
    // QFile buffers what is written; closing puts the bytes on disk before loadDesign opens the
    // same path.
    file.close();
    try {
        loadDesign(binary);
        FAIL() << "a file of no text was read";
    } catch (const DesignError &error) {
        EXPECT_EQ(error.text(), binary + u": the design file is not UTF-8 text"_s);
    }
}

} // namespace
} // namespace vantrel::docprint
