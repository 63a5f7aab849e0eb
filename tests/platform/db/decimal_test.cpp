#include "tests/support/dbtest.h"

#include "platform/db/decimal.h"
#include "platform/db/schema.h"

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
        { "99.995", 2, "100.00" },  { "1.23456789", 8, "1.23456789" },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(amt(c.value).toString(c.decimals), QString::fromLatin1(c.text)) << c.value;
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
    EXPECT_THROW(Amount::parse(u"99999999999999999999"), std::overflow_error);
}

class DecimalDbTest : public test::DbTest
{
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

VANTREL_ON_BOTH_ENGINES(DecimalDbTest);

} // namespace
