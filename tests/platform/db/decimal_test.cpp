#include "tests/support/dbtest.h"

#include "platform/db/decimal.h"
#include "platform/db/schema.h"

#include <cstdio>
#include <stdexcept>

using namespace vantrel;
using namespace vantrel::db;
namespace s = vantrel::db::schema;

namespace {

Amount amt(const char *text)
{
    const auto value = Amount::parse(QString::fromLatin1(text));
    EXPECT_TRUE(value.has_value()) << text;
    return value.value_or(Amount());
}

TEST(Decimal, ReadsTextDoublesAndDatabaseValues)
{
    struct Case
    {
        QVariant in;
        qint64 raw;
    };
    const Case cases[] = {
        { QStringLiteral("1234.5"), 123450000000 },
        { QStringLiteral(" -0.00000001 "), -1 },
        { QStringLiteral(".25"), 25000000 },
        { QStringLiteral("12."), 1200000000 },
        { QStringLiteral("+7"), 700000000 },
        { QStringLiteral("0.000000005"), 1 },   // the ninth place rounds half away from zero
        { QStringLiteral("-0.000000005"), -1 },
        { QStringLiteral("0.000000004"), 0 },
        { QStringLiteral("1.5e2"), 15000000000 },
        { QStringLiteral("1000.50000000"), 100050000000 },
        { 0.1 + 0.2, 30000000 },                 // binary drift is read away
        { 130.065, 13006500000 },
        { 1017, 101700000000 },
        { qint64(-3), -300000000 },
        { QVariant(), 0 },
        { QVariant(QMetaType::fromType<double>()), 0 }, // a typed Null
        { QStringLiteral(""), 0 },
    };
    for (const Case &c : cases)
        EXPECT_EQ(Amount::fromVariant(c.in).raw(), c.raw) << c.in.toString().toStdString();

    for (const char *bad : { "abc", "1.2.3", "1e", "--1", "1,5", "" })
        EXPECT_FALSE(Amount::parse(QString::fromLatin1(bad)).has_value()) << bad;
    EXPECT_THROW(Amount::fromVariant(QStringLiteral("12x")), std::invalid_argument);
}

TEST(Decimal, RoundsHalfAwayFromZeroAndFormats)
{
    struct Case
    {
        const char *value;
        int decimals;
        const char *text;
    };
    const Case cases[] = {
        { "130.065", 2, "130.07" }, { "-130.065", 2, "-130.07" }, { "130.064999", 2, "130.06" },
        { "1500", 2, "1500.00" },   { "-0.004", 2, "0.00" },      { "0.5", 0, "1" },
        { "-0.5", 0, "-1" },        { "12.3456", 2, "12.35" },    { "2.0005", 3, "2.001" },
        { "99.995", 2, "100.00" },  { "1.23456789", 8, "1.23456789" }, { "0.05", 2, "0.05" },
        { "-1.0625", 3, "-1.063" },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(amt(c.value).toString(c.decimals), QString::fromLatin1(c.text)) << c.value;
        char text[decimal::FigureChars];
        EXPECT_EQ(decimal::writeText(text, amt(c.value).raw(), c.decimals), QLatin1StringView(c.text)) << c.value;
        EXPECT_EQ(amt(c.value).rounded(c.decimals).toString(8).left(QString::fromLatin1(c.text).size()),
                  QString::fromLatin1(c.text))
            << c.value;
    }
    EXPECT_EQ(amt("1017").toPlainString(), QStringLiteral("1017"));
    EXPECT_EQ(amt("0.50").toPlainString(), QStringLiteral("0.5"));
    EXPECT_EQ(amt("-2.125").toPlainString(), QStringLiteral("-2.125"));
    EXPECT_EQ(amt("0.00000001").toPlainString(), QStringLiteral("0.00000001"));
    EXPECT_EQ(amt("132.456").format(QStringLiteral("0.00")), QStringLiteral("132.46"));
    EXPECT_EQ(Quantity::fromInt(5).format(QStringLiteral("0.000")), QStringLiteral("5.000"));
    EXPECT_EQ(amt("7").format(QStringLiteral("0")), QStringLiteral("7"));
}

TEST(Decimal, ArithmeticIsExact)
{
    // Ten additions of 0.1 make exactly 1, which doubles do not.
    Amount sum;
    for (int i = 0; i < 10; ++i)
        sum += amt("0.1");
    EXPECT_EQ(sum, Amount::fromInt(1));

    EXPECT_EQ(amt("1000.50") * amt("0.13"), amt("130.065"));
    EXPECT_EQ((amt("1000.50") * amt("13") / 100).toString(2), QStringLiteral("130.07"));
    EXPECT_EQ(amt("12.5") * Quantity::fromInt(3), amt("37.5"));
    EXPECT_EQ(amt("100") / Quantity::fromInt(3), amt("33.33333333"));
    EXPECT_EQ(amt("200") / Quantity::fromInt(3), amt("66.66666667"));
    EXPECT_EQ(amt("-200") / Quantity::fromInt(3), amt("-66.66666667"));
    EXPECT_EQ(amt("1") / amt("3") * 3, amt("0.99999999"));
    EXPECT_EQ(-amt("5"), amt("-5"));
    EXPECT_EQ(amt("-5").abs(), amt("5"));
    EXPECT_EQ(amt("-5").sign(), -1);
    EXPECT_TRUE(amt("0.00").isZero());
    EXPECT_LT(amt("0.00000001"), amt("0.00000002"));
    EXPECT_EQ(amt("12345678.12345678").toPlainString(), QStringLiteral("12345678.12345678"));

    EXPECT_THROW(amt("1") / Amount(), std::domain_error);
    EXPECT_THROW(amt("1") / qint64(0), std::domain_error);
    const Amount big = Amount::fromRaw(std::numeric_limits<qint64>::max());
    EXPECT_THROW(big + amt("0.00000001"), std::overflow_error);
    EXPECT_THROW(big * amt("2"), std::overflow_error);
    EXPECT_FALSE(Amount::parse(u"99999999999999999999").has_value());
}

// Products and shares are worked whole in 128 bits: only a result that itself does not
// fit is refused, and it is refused as FigureTooLarge with the message the user sees.
TEST(Decimal, ProductsAndSharesOnlyRefuseAResultThatDoesNotFit)
{
    // 260,000 of VAT shared over a line of 1,000,000 of 2,000,000: the product is 2.6e11.
    EXPECT_EQ(multiplyDivide(amt("260000"), amt("1000000"), amt("2000000")), amt("130000"));
    // 13 % of nine billion: the product is 1.17e11.
    EXPECT_EQ(multiplyDivide(amt("13"), amt("9000000000"), Amount::fromInt(100)), amt("1170000000"));
    EXPECT_EQ(multiplyDivide(amt("2"), Quantity::fromInt(3), Quantity::fromInt(4)), amt("1.5"));
    EXPECT_EQ(multiplyDivide(amt("-1"), amt("2"), amt("3")), amt("-0.66666667"));
    EXPECT_THROW(multiplyDivide(amt("1"), amt("1"), Amount()), std::domain_error);
    EXPECT_THROW(multiplyDivide(amt("90000000000"), amt("2"), amt("1")), decimal::FigureTooLarge);
    try {
        (void)(amt("99999999") * amt("99999999"));
        ADD_FAILURE() << "the product was kept";
    } catch (const decimal::FigureTooLarge &e) {
        EXPECT_EQ(QString::fromStdString(e.what()), decimal::tooLargeMessage());
    }
    // A figure beyond the type is nothing as text the user typed, and too large as a
    // value the database hands back.
    EXPECT_FALSE(Amount::parse(u"99999999999999999999").has_value());
    EXPECT_THROW(Amount::fromVariant(QStringLiteral("99999999999999999999")), decimal::FigureTooLarge);
}

// Every box and grid cell reads what was typed by one rule, and no text makes it throw.
TEST(Decimal, ATypedFigureIsItsLeadingFigureAndNeverThrows)
{
    constexpr qint64 largest = std::numeric_limits<qint64>::max();
    const struct
    {
        const char *text;
        qint64 raw;
    } cases[] = {
        { "", 0 },
        { "   ", 0 },
        { "abc", 0 },
        { ".", 0 },
        { "-", 0 },
        { "x12", 0 },
        { "12", 1200000000 },
        { "  12.5  ", 1250000000 },
        { ".25", 25000000 },
        { "12.", 1200000000 },
        { "007", 700000000 },
        { "-3.5", -350000000 },
        { "+7", 700000000 },
        { "12.5 kg", 1250000000 },   // a unit after the figure is not part of it
        { "1.2.3", 120000000 },      // nor a second point
        { "1e5", 100000000 },        // nor an exponent
        { "1,234,567.5", 123456750000000 }, // digits grouped as they are shown
        { "1.5,3", 150000000 },      // no grouping after the point
        { ",5", 0 },
        { "0.000000005", 1 },        // the ninth place rounds half away from zero
        { "-0.000000005", -1 },
        { "0.123456789123", 12345679 },
        { "9999999999.99999999", 999999999999999999 },
        { "92233720368.54775807", largest },
        { "92233720368.54775808", largest }, // beyond the type: the largest of its sign
        { "99999999999999999999999999999999999999999", largest },
        { "-99999999999999999999999999999999999999999", -largest },
        { "12\u0967", 1200000000 }, // digits of another script end the figure
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(Amount::typed(text).raw(), c.raw);
        EXPECT_EQ(Quantity::typed(text).raw(), c.raw);
    }
    EXPECT_FALSE(Amount::typed(u"10000000000").fitsColumn());
    EXPECT_FALSE(Amount::typed(u"-99999999999999999999").fitsColumn());
}

TEST(Decimal, TheColumnsKeepTenWholePlacesOnBothSides)
{
    struct Case
    {
        const char *value;
        bool fits;
    };
    const Case cases[] = {
        { "9999999999.99999999", true },  { "-9999999999.99999999", true }, { "10000000000", false },
        { "-10000000000", false },        { "0", true },                    { "90000000000", false },
        { "92233720368.54775807", false },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(amt(c.value).fitsColumn(), c.fits) << c.value;
        if (c.fits) {
            EXPECT_EQ(amt(c.value).requireColumn(), amt(c.value)) << c.value;
        } else {
            EXPECT_THROW(amt(c.value).requireColumn(), decimal::FigureTooLarge) << c.value;
        }
    }
}

// A total holds what no single figure does and stays exact to the last place.
TEST(Decimal, TotalsAreWideAndExact)
{
    AmountTotal total;
    for (int i = 0; i < 1000; ++i)
        total += amt("9999999999.99");
    EXPECT_EQ(total.toString(2), QStringLiteral("9999999999990.00"));
    EXPECT_THROW((void)total.value(), decimal::FigureTooLarge);
    EXPECT_FALSE(total.fitsColumn());
    for (int i = 0; i < 999; ++i)
        total -= amt("9999999999.99");
    EXPECT_EQ(total.value(), amt("9999999999.99"));
    EXPECT_TRUE(total.fitsColumn());
    EXPECT_EQ((-total).toString(2), QStringLiteral("-9999999999.99"));
    EXPECT_GT(AmountTotal(amt("0.01")), AmountTotal());
    EXPECT_LT(AmountTotal(amt("-0.01")), amt("0"));

    // As the database hands a SUM back: Null, a double, exact text of any size.
    EXPECT_TRUE(AmountTotal::fromVariant(QVariant()).isZero());
    EXPECT_EQ(AmountTotal::fromVariant(12345670000.0).toString(2), QStringLiteral("12345670000.00"));
    EXPECT_EQ(AmountTotal::fromVariant(QStringLiteral("123456789012345678.12345678")).toString(8),
              QStringLiteral("123456789012345678.12345678"));
    EXPECT_EQ(AmountTotal::fromVariant(qint64(-7)).toString(0), QStringLiteral("-7"));
    // A whole part past 64 bits still prints every digit.
    EXPECT_EQ(AmountTotal::fromVariant(QStringLiteral("-98765432109876543210987.125")).toString(2),
              QStringLiteral("-98765432109876543210987.13"));
    EXPECT_THROW(AmountTotal::fromVariant(QStringLiteral("12x")), std::invalid_argument);
}

// Doubles below ten million are read without formatting them; the reading is the one the
// 15-significant-digit form gives.
TEST(Decimal, DoublesReadTheSameOnTheQuickWay)
{
    const double values[] = { 0.1,          0.2 + 0.1,        12345.67,     9999999.99999999, -1234567.00000001,
                              0.00000001,   0.000000005,      0.000000015,  1e-12,            3.14159265358979,
                              130.065,      -0.3,             1234567.891,  5e-9,             9999999.999999995 };
    for (double v : values) {
        char buffer[40];
        std::snprintf(buffer, sizeof buffer, "%.14e", v);
        EXPECT_EQ(Amount::fromDouble(v), *Amount::parse(QString::fromLatin1(buffer))) << buffer;
        EXPECT_TRUE(decimal::wideFromDouble(v) == decimal::Wide(Amount::parse(QString::fromLatin1(buffer))->raw()))
            << buffer;
    }
}

class DecimalDbTest : public test::DbTest
{
protected:
    // A table of figures as the layouts render DECIMAL(18,8) (REAL on SQLite).
    void createFigures(Connection &db)
    {
        const s::Table table { QStringLiteral("Figures"),
                               { { QStringLiteral("Id"), s::integer(), true, {} },
                                 { QStringLiteral("Amt"), s::decimal(18, 8), false, {} } },
                               {},
                               {},
                               {} };
        createTables(db, s::createTable(engine(), table));
    }
};

// Bound exactly and read back exactly on both engines, alone and summed.
TEST_P(DecimalDbTest, RoundTripsThroughTheDatabase)
{
    Connection &db = database();
    const s::Table table { QStringLiteral("Figures"),
                           { { QStringLiteral("Id"), s::integer(), true, {} },
                             { QStringLiteral("Amt"), s::decimal(18, 8), false, {} },
                             { QStringLiteral("Qty"), s::decimal(18, 3), false, {} } },
                           { QStringLiteral("Id") },
                           {},
                           {} };
    createTables(db, s::createTable(engine(), table));
    const char *values[] = { "0.1", "0.2", "1234567.12345678", "-0.00000001", "130.065" };
    int id = 0;
    for (const char *v : values)
        db.execute(QStringLiteral("INSERT INTO Figures (Id, Amt, Qty) VALUES (?, ?, ?)"),
                   { ++id, amt(v).toVariant(), Quantity::parse(u"2.5")->toVariant() });
    db.execute(QStringLiteral("INSERT INTO Figures (Id) VALUES (?)"), { ++id });

    const Rows rows = db.select(QStringLiteral("SELECT Amt, Qty FROM Figures ORDER BY Id"));
    ASSERT_EQ(rows.size(), 6);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(rows[i].amount(u"Amt"), amt(values[i])) << values[i];
        EXPECT_EQ(rows[i].quantity(u"Qty"), *Quantity::parse(u"2.5"));
    }
    EXPECT_TRUE(rows[5].amount(u"Amt").isZero());

    const Rows sum = db.select(QStringLiteral("SELECT SUM(Amt) AS Total FROM Figures WHERE Id <= 2"));
    EXPECT_EQ(sum.first().amount(u"Total"), amt("0.3"));
    // A bound figure compares as a number.
    const Rows above = db.select(QStringLiteral("SELECT COUNT(*) AS N FROM Figures WHERE Amt > ?"),
                                 { amt("130.06").toVariant() });
    EXPECT_EQ(above.first().integer(u"N"), 2);
}

// SUM is exact on both engines: SQLite's own adds the binary reals its DECIMAL columns
// hold, and a million rows of 12,345.67 came to 12,345,670,000.06802.
TEST_P(DecimalDbTest, SumsAMillionRowsExactly)
{
    Connection &db = database();
    createFigures(db);
    {
        Transaction transaction(db);
        // One statement makes the rows on both engines: a million bound inserts would take
        // minutes against PostgreSQL.
        db.execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000) "
                                  "INSERT INTO Figures (Id, Amt) SELECT i, CAST(? AS DECIMAL(18,8)) FROM n"),
                   { amt("12345.67").toVariant() });
        transaction.commit();
    }
    const Rows sum = db.select(QStringLiteral("SELECT SUM(Amt), COUNT(*), SUM(Id) FROM Figures"));
    EXPECT_EQ(sum.first().integer(1), 1000000);
    EXPECT_EQ(AmountTotal::fromVariant(sum.first().value(0)).toString(8), QStringLiteral("12345670000.00000000"));
    // Whole numbers stay whole numbers.
    EXPECT_EQ(sum.first().integer(2), qint64(500000500000));
    // Nothing to add is Null, as the built-in SUM gives.
    EXPECT_TRUE(db.select(QStringLiteral("SELECT SUM(Amt) FROM Figures WHERE Id < 0")).first().isNull(0));
    // And a sum beyond what a figure holds is still exact.
    db.execute(QStringLiteral("UPDATE Figures SET Amt = ? WHERE Id <= 20"), { amt("9999999999.99").toVariant() });
    const AmountTotal big
        = AmountTotal::fromVariant(db.scalar(QStringLiteral("SELECT SUM(Amt) FROM Figures WHERE Id <= 20")));
    EXPECT_EQ(big.toString(2), QStringLiteral("199999999999.80"));
}

// A figure no DECIMAL(18,8) column keeps is refused before it is written, on both engines
// alike (SQLite's REAL column kept it where PostgreSQL refused it with its own words).
TEST_P(DecimalDbTest, AFigureBeyondTheColumnIsRefusedAlike)
{
    Connection &db = database();
    createFigures(db);
    db.execute(QStringLiteral("INSERT INTO Figures (Id, Amt) VALUES (1, ?)"), { amt("9999999999.99999999").toVariant() });
    for (const char *big : { "10000000000", "-92233720368" }) {
        try {
            db.execute(QStringLiteral("INSERT INTO Figures (Id, Amt) VALUES (2, ?)"), { amt(big).toVariant() });
            ADD_FAILURE() << big << " was kept";
        } catch (const Error &e) {
            EXPECT_EQ(e.kind(), ErrorKind::OutOfRange) << big;
            EXPECT_EQ(e.serverText(), decimal::tooLargeMessage());
        }
    }
    // What the server itself computes beyond the column is refused in the same words
    // (PostgreSQL; SQLite keeps any real, and the program never asks it to).
    if (engine() == Engine::PostgreSQL) {
        try {
            db.execute(QStringLiteral("UPDATE Figures SET Amt = Amt * 10"));
            ADD_FAILURE() << "the overflow was kept";
        } catch (const Error &e) {
            EXPECT_EQ(e.kind(), ErrorKind::OutOfRange);
            EXPECT_EQ(e.serverText(), decimal::tooLargeMessage());
        }
    }
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Figures")).toInt(), 1);
}

VANTREL_ON_BOTH_ENGINES(DecimalDbTest);

} // namespace
