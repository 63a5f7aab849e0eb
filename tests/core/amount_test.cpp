#include "core/amount.h"

#include <gtest/gtest.h>

namespace {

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
        EXPECT_EQ(vantrel::roundHalfAwayFromZero(c.value, c.decimals), c.expected);
    }
    EXPECT_FALSE(std::signbit(vantrel::roundHalfAwayFromZero(-0.001, 2)));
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
        EXPECT_EQ(vantrel::formatNumber(c.value, QString::fromLatin1(c.format)),
                  QString::fromLatin1(c.expected));
    }
}

} // namespace
