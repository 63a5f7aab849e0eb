#include "core/entry/amount.h"

#include <gtest/gtest.h>

namespace {

// A figure the database hands back as a double is read through its decimal form and
// rounded exactly, half away from zero.
TEST(Rounding, HalfAwayFromZeroOnTheDecimalForm)
{
    const struct
    {
        double value;
        int decimals;
        double expected;
    } cases[] = {
        { 130.065, 2, 130.07 }, // held in binary just below .065
        { -130.065, 2, -130.07 },
        { 2.675, 2, 2.68 },
        { 1.005, 2, 1.01 },
        { 0.5, 0, 1.0 },
        { -0.5, 0, -1.0 },
        { 1.5, 0, 2.0 },
        { 2.5, 0, 3.0 },
        { 0.0049, 2, 0.0 },
        { 0.005, 2, 0.01 },
        { -0.004, 2, 0.0 },
        { 99.995, 2, 100.0 },
        { 999999.9995, 3, 1000000.0 },
        { 123456.785, 2, 123456.79 },
        { 1.0005, 3, 1.001 },
        { 12.3456, 0, 12.0 },
        { 0.1 + 0.2, 2, 0.3 },
        { 1234567890.125, 2, 1234567890.13 },
        { 42.0, 2, 42.0 },
        { 0.0, 2, 0.0 },
        { 7.0, -1, 7.0 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " to " << c.decimals);
        EXPECT_EQ(vantrel::Amount::fromDouble(c.value).rounded(c.decimals), vantrel::Amount::fromDouble(c.expected));
    }
    EXPECT_TRUE(vantrel::Amount::fromDouble(-0.001).rounded(2).isZero());
    EXPECT_EQ(vantrel::Amount::fromDouble(-0.001).toString(2), QStringLiteral("0.00"));
}

} // namespace

namespace {

TEST(Rounding, NumbersWrittenInTheSettingsFormats)
{
    const struct
    {
        double value;
        const char *format;
        const char *expected;
    } cases[] = {
        { 500, "0.00", "500.00" },
        { 130.065, "0.00", "130.07" },
        { -130.065, "0.00", "-130.07" },
        { 2.5, "0", "3" },
        { 10.0005, "0.000", "10.001" },
        { 1.23456789, "0.00000000", "1.23456789" },
        { -0.001, "0.00", "0.00" },
        { 1234567.891, "0.0", "1234567.9" },
        { 7, "", "7" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(vantrel::Amount::fromVariant(QVariant(c.value)).format(QString::fromLatin1(c.format)),
                  QString::fromLatin1(c.expected));
    }
}

} // namespace

namespace {

// A box holds a figure the columns keep, or is refused: its leading value is read as the
// forms read it, and a figure too large for the exact type is no exception here.
TEST(Figures, ABoxHoldsOnlyWhatAColumnKeeps)
{
    const struct
    {
        const char *text;
        bool fits;
    } cases[] = {
        { "", true },
        { "9999999999.99", true },
        { "9999999999.99999999", true },
        { "10000000000", false },
        { "999999999999", false },
        { "99999999999999999999", false },
        { "99999999999999999999999999999999999999999", false },
        { "-12000000000", false },
        { "12.5 kg", true },
        { "abc", true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(vantrel::figureFits(QString::fromLatin1(c.text)), c.fits);
    }
    EXPECT_EQ(vantrel::leadingAmount(QStringLiteral("12.5 kg")), vantrel::Amount::parse(u"12.5"));
}

} // namespace
