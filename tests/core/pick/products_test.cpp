/*
 * Checks the product picker against a real company database: the columns a list gets, the decimals
 * of its rates, the group questions asked before it, and the defaults a picked product gives to a
 * voucher line. Tests insert their products first, queue one scripted answer for each list they
 * expect, and then compare the result with the lists and messages the script kept. Answers are
 * used up in order, so a list too many fails the test, and the lists are cleared between steps to
 * let each count start from zero.
 */
#include "core/pick/products.h"
#include "core/session/session.h"
#include "tests/core/pick/pickertest.h"

using namespace vantrel;
using namespace vantrel::pick;
using namespace Qt::StringLiterals;

namespace {

class ProductsTest : public test::PickerTest
{
protected:
    // The code serves as the short name too, so a test that expects "KG" does not tell which of
    // the two was read. The explicit QString gives the map a finished string even where + builds a
    // string expression.
    void unit(const QString &code)
    {
        insert(u"Unit"_s,
               { { u"UnitCode"_s, code },
                 { u"UnitDesc"_s, QString(code + u" unit"_s) },
                 { u"UnitShortName"_s, code } });
    }
    // The prefix makes the column names, so one helper serves both tables: "Grp" gives GrpCode,
    // GrpDesc and GrpShortName, "SGrp" gives SGrpCode and its fellows.
    void group(const QString &table, const QString &prefix, const QString &code, const QString &desc)
    {
        insert(table,
               { { prefix + u"Code"_s, code },
                 { prefix + u"Desc"_s, desc },
                 { prefix + u"ShortName"_s, code } });
    }
    // Products P01 ... Pnn, "Product 01" ..., selling at 10.125 and bought at 8.
    void products(int count)
    {
        for (int n = 1; n <= count; ++n) {
            // Padded to two digits so that the order as text is the order as numbers; unpadded,
            // "Product 10" would sort before "Product 2". This holds up to 99.
            const QString number = u"%1"_s.arg(n, 2, 10, QChar(u'0'));
            // 10.125 is exact in binary, so rounding it to two decimals is a true tie and the
            // tests can expect 10.13.
            product(u"P"_s + number, u"Product "_s + number, u"P"_s + number,
                    { { u"SalesRate"_s, 10.125 }, { u"BuyRate"_s, 8.0 } });
        }
    }
};

// A format without a point counts with its whole length, hence 1 for "0", the same as for "0.0".
// This needs no database and is therefore a plain TEST.
TEST(RateDecimals, LengthOfTheFormatAfterItsPoint)
{
    const struct
    {
        const char *format;
        int decimals;
    } cases[] = { { "0.000", 3 }, { "0.00", 2 }, { "0.0", 1 }, { "0", 1 }, { "", 0 }, { "0.00000000", 8 } };
    for (const auto &c : cases)
        EXPECT_EQ(rateDecimals(QLatin1String(c.format)), c.decimals) << c.format;
}

// Column widths depend on three things at once: whether there are 14 products or 15, which name
// comes first, and whether one or several rows can be picked.
TEST_P(ProductsTest, LayoutByLengthModeAndSwitch)
{
    ProductPick pick;
    // Run while the table is still empty. No answer is queued, so showing a list here instead of
    // the message would fail the test.
    EXPECT_EQ(ShowProductList(ui, *company, pick).first(), QString());
    EXPECT_EQ(ui.messages, QStringList { u"Product Not Exists."_s });

    products(14);
    // The cases with 14 products must stay ahead of those with 15, because the table only grows
    // while the loop runs.
    const struct
    {
        const char *name;
        int count;
        bool byShortName;
        QString mode;
        QStringList layout;
    } cases[] = {
        { "14, by description",
          14,
          false,
          Single,
          { u"Description:4500"_s, u"Short Name:1500"_s, u"Category:1150"_s } },
        { "14, several by short name",
          14,
          true,
          Multiple,
          { u"Short Name:1250"_s, u"Description:4000"_s, u"Category:1150"_s } },
        { "15, by description",
          15,
          false,
          Single,
          { u"Description:4500"_s, u"Short Name:1000"_s, u"Category:1150"_s } },
        { "15, by short name",
          15,
          true,
          Single,
          { u"Short Name:1500"_s, u"Description:4250"_s, u"Category:1150"_s } },
        { "15, several by description",
          15,
          false,
          Multiple,
          { u"Description:3750"_s, u"Short Name:1250"_s, u"Category:1150"_s } },
        { "15, several by short name",
          15,
          true,
          Multiple,
          { u"Short Name:1000"_s, u"Description:4500"_s, u"Category:1150"_s } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Adds the fifteenth product at the first case that needs it. The count keeps the later
        // cases from inserting P15 again.
        if (c.count == 15 && company->scalar(u"SELECT COUNT(*) FROM Product"_s).toInt() == 14)
            product(u"P15"_s, u"Product 15"_s, u"P15"_s);
        pick.byShortName = c.byShortName;
        pick.mode = c.mode;
        const PickList list = productPickList(*company, pick);
        EXPECT_EQ(test::layoutOf(list), c.layout);
        EXPECT_EQ(list.caption, u"Product List"_s);
        // The text of the first row is compared for the short list only; it shows that the fields
        // change places along with the headings. The category "I" comes from the defaults of
        // product().
        if (c.count == 14) {
            EXPECT_EQ(test::rowsOf(list).first(),
                      c.byShortName ? u"P01|Product 01|I"_s : u"Product 01|P01|I"_s);
        }
    }
}

// With a rate kind set, the last column holds a rate where the other layouts have the category.
// Its decimals follow the quantity format: 10.125 reads 10.13 with "0.00" and 10.1 with "0", which
// counts as one decimal.
TEST_P(ProductsTest, RatesWithTheDecimalsOfTheQuantityFormat)
{
    products(2);
    const struct
    {
        const char *rateKind;
        const char *format;
        QString heading;
        QString row;
    } cases[] = {
        { "Sales", "0.00", u"Sales Rate:1150"_s, u"Product 01|P01|10.13"_s },
        { "Sales", "0", u"Sales Rate:1150"_s, u"Product 01|P01|10.1"_s },
        { "Sales", "0.000", u"Sales Rate:1150"_s, u"Product 01|P01|10.125"_s },
        { "Purchase", "0.00", u"Buy Rate:1150"_s, u"Product 01|P01|8.00"_s },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.rateKind) + " " + c.format);
        ProductPick pick;
        pick.quantityFormat = QLatin1String(c.format);
        pick.rateKind = QLatin1String(c.rateKind);
        const PickList list = productPickList(*company, pick);
        // Only the last heading is compared, as the rate kind decides that one: Sales Rate or Buy
        // Rate.
        EXPECT_EQ(test::layoutOf(list).last(), c.heading);
        EXPECT_EQ(list.columns.last().align, Align::Right);
        EXPECT_EQ(test::rowsOf(list).first(), c.row);
    }
}

TEST_P(ProductsTest, GroupChosenFirstNarrowsTheList)
{
    group(u"ProductGroup"_s, u"Grp"_s, u"RICE"_s, u"Rice"_s);
    group(u"ProductGroup"_s, u"Grp"_s, u"OIL"_s, u"Oil"_s);
    group(u"ProductSubGroup"_s, u"SGrp"_s, u"FINE"_s, u"Fine"_s);
    // Both Rice products share the group but only Basmati has the sub group, so the group alone
    // leaves two rows and the sub group one. Mustard Oil must drop out in either case.
    product(u"R1"_s, u"Basmati"_s, u"R1"_s, { { u"GrpCode"_s, u"RICE"_s }, { u"SGrpCode"_s, u"FINE"_s } });
    product(u"R2"_s, u"Mansuli"_s, u"R2"_s, { { u"GrpCode"_s, u"RICE"_s } });
    product(u"O1"_s, u"Mustard Oil"_s, u"O1"_s, { { u"GrpCode"_s, u"OIL"_s } });

    ProductPick sales;
    // The group questions are asked only when a rate kind is set, so the steps below all start
    // from this pick.
    sales.rateKind = u"Sales"_s;

    // "Product": straight to the products.
    ui.willPick(0);
    EXPECT_EQ(ShowProductList(ui, *company, sales).first(), u"Basmati"_s);
    ASSERT_EQ(ui.lists.size(), 1);

    // "Group": the group (Rice is the second in order), then its products.
    sales.popupType = u"Group"_s;
    ui.lists.clear();
    // The first answer goes to the group list, where Oil is row 0 and Rice row 1. The second goes
    // to the products of Rice, where Basmati is row 0 and Mansuli row 1.
    ui.willPick(1);
    ui.willPick(1);
    EXPECT_EQ(ShowProductList(ui, *company, sales).first(), u"Mansuli"_s);
    ASSERT_EQ(ui.lists.size(), 2);
    EXPECT_EQ(ui.lists.at(0).caption, u"Product Group List"_s);
    EXPECT_EQ(test::rowsOf(ui.lists.at(1)).size(), 2);

    // "Sub Group": group, sub group, then the products of both.
    sales.popupType = u"Sub Group"_s;
    ui.lists.clear();
    // Three lists, three answers: Rice as row 1 of the groups, Fine as the only sub group, Basmati
    // as the only product left.
    ui.willPick(1);
    ui.willPick(0);
    ui.willPick(0);
    EXPECT_EQ(ShowProductList(ui, *company, sales).first(), u"Basmati"_s);
    ASSERT_EQ(ui.lists.size(), 3);
    EXPECT_EQ(ui.lists.at(1).caption, u"Product Sub Group List"_s);
    EXPECT_EQ(test::rowsOf(ui.lists.at(2)).size(), 1);

    // A cancelled group asks no sub group and lists every product.
    ui.lists.clear();
    // The first cancel answers the group list, the second the product list that follows it. A sub
    // group list in between would take the second one and leave the products without an answer.
    ui.willCancel();
    ui.willCancel();
    EXPECT_EQ(ShowProductList(ui, *company, sales).first(), QString());
    ASSERT_EQ(ui.lists.size(), 2);
    EXPECT_EQ(test::rowsOf(ui.lists.at(1)).size(), 3);

    // No question without a rate, nor with the caller's own list.
    ui.lists.clear();
    ProductPick stock;
    // Still "Sub Group", so it is the missing rate kind alone that keeps the question away.
    stock.popupType = sales.popupType;
    ui.willCancel();
    ShowProductList(ui, *company, stock);
    // The copy keeps the sales rate and "Sub Group", which shows that a query of the caller's own
    // is enough to skip the questions.
    ProductPick raw = sales;
    raw.query = { u"SELECT PDesc, PShortName, Catagory FROM Product WHERE GrpCode = ? ORDER BY PDesc"_s,
                  { u"OIL"_s } };
    ui.willPick(0);
    EXPECT_EQ(ShowProductList(ui, *company, raw).first(), u"Mustard Oil"_s);
    // One list from each of the two calls, since the lists were not cleared between them.
    EXPECT_EQ(ui.lists.size(), 2);
}

// The product is looked up by description or by short name as the flag says, and the line type "S"
// or "P" chooses between selling and buying rate. The rate comes back as text in the session's
// amount format, 120.5 as "120.50".
TEST_P(ProductsTest, LineDefaultsFromTheProduct)
{
    unit(u"KG"_s);
    unit(u"BAG"_s);
    // Code, description and short name all differ, so a lookup that succeeds with "BS" went by the
    // short name and not by the code R1.
    product(u"R1"_s, u"Basmati"_s, u"BS"_s,
            { { u"UnitCode"_s, u"KG"_s },
              { u"AltUnitCode"_s, u"BAG"_s },
              { u"SalesRate"_s, 120.5 },
              { u"BuyRate"_s, 100.125 } });
    product(u"R2"_s, u"Mansuli"_s, u"MS"_s, { { u"UnitCode"_s, u"KG"_s }, { u"SalesRate"_s, 90.0 } });

    const ProductLineDefaults sales = productLineDefaults(*company, u"Basmati"_s, u"S"_s, false, session().AmountFormat);
    EXPECT_TRUE(sales.found);
    EXPECT_EQ(sales.altUnit, u"BAG"_s);
    EXPECT_EQ(sales.unit, u"KG"_s);
    EXPECT_EQ(sales.rate, u"120.50"_s);
    // A purchase line takes the buying rate, also when a selling rate is set.
    EXPECT_EQ(productLineDefaults(*company, u"BS"_s, u"P"_s, true, session().AmountFormat).rate, u"100.13"_s);
    // No alternative unit: nothing to put into that editor.
    const ProductLineDefaults single = productLineDefaults(*company, u"Mansuli"_s, u"S"_s, false, session().AmountFormat);
    // The alternative unit is optional, so a caller has to test it before use; the unit itself is
    // still filled in.
    EXPECT_FALSE(single.altUnit.has_value());
    EXPECT_EQ(single.unit, u"KG"_s);
    EXPECT_FALSE(productLineDefaults(*company, u"Nothing"_s, u"S"_s, false, session().AmountFormat).found);
    EXPECT_FALSE(productLineDefaults(*company, u"Basmati"_s, u"S"_s, true, session().AmountFormat).found)
        << "Basmati is no short name";
}

} // namespace

// TEST_P cases run only through an instantiation of their suite, so without this line just
// RateDecimals would run.
VANTREL_ON_BOTH_ENGINES(ProductsTest);
