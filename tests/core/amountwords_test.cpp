#include "core/entry/amountwords.h"

#include <gtest/gtest.h>
#include <limits>

using namespace vantrel;
using namespace Qt::StringLiterals;

namespace {

TEST(AmountInWords, GroupsInCroreLakhThousandAndHundred)
{
    const struct
    {
        double amount;
        const char *words;
    } cases[] = {
        { 123456789.5,
          "Twelve Crore Thirty-Four Lakh Fifty-Six Thousand Seven Hundred Eighty-Nine and Fifty Paisa only" },
        // Paisa without rupees keep the " and" that joins them, as printed bills word them.
        { 0.05, "and Five Paisa only" },
        { 0.75, "and Seventy-Five Paisa only" },
        { 1.75, "One and Seventy-Five Paisa only" },
        { 100, "One Hundred only" },
        { 21, "Twenty-One only" },
        { 20, "Twenty only" },
        { 1000, "One Thousand only" },
        { 230000000, "Twenty-Three Crore only" },
        { 10.15, "Ten and Fifteen Paisa only" },
        { 10.2, "Ten and Twenty Paisa only" },
        { 10.159, "Ten and Fifteen Paisa only" }, // digits beyond the paisa are dropped, not rounded
        { 7.99, "Seven and Ninety-Nine Paisa only" },
        { 1, "One only" },
        { 19, "Nineteen only" },
        { 90, "Ninety only" },
        { 101, "One Hundred One only" },
        { 110011, "One Lakh Ten Thousand Eleven only" },
        { 10000000, "One Crore only" },
        { 7080090, "Seventy Lakh Eighty Thousand Ninety only" },
        { 999999999.99,
          "Ninety-Nine Crore Ninety-Nine Lakh Ninety-Nine Thousand Nine Hundred Ninety-Nine and "
          "Ninety-Nine Paisa only" },
        // A fraction whose first two digits are zero has no paisa to word.
        { 10.001, "Ten only" },
        { 0.004, "" },
        { 0.00001, "" },
        { 0, "" },
        // Above the crores: Arab for the tenth and eleventh digits, as far as an amount goes.
        { 1e9, "One Arab only" },
        { 2193944, "Twenty-One Lakh Ninety-Three Thousand Nine Hundred Forty-Four only" },
        { 445097102, "Forty-Four Crore Fifty Lakh Ninety-Seven Thousand One Hundred Two only" },
        { 4450971020.5,
          "Four Arab Forty-Five Crore Nine Lakh Seventy-One Thousand Twenty and Fifty Paisa only" },
        { 9999999999.99,
          "Nine Arab Ninety-Nine Crore Ninety-Nine Lakh Ninety-Nine Thousand Nine Hundred Ninety-Nine and "
          "Ninety-Nine Paisa only" },
        { 12000000000, "Twelve Arab only" },
        { 10000000001, "Ten Arab One only" },
        { 12345678901,
          "Twelve Arab Thirty-Four Crore Fifty-Six Lakh Seventy-Eight Thousand Nine Hundred One only" },
        // A negative amount prints, so it is worded too.
        { -5, "Minus Five only" },
        { -0.75, "Minus and Seventy-Five Paisa only" },
        { -0.004, "" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(AmountInWords(Amount::fromDouble(c.amount)), QString::fromLatin1(c.words)) << c.amount;
}

// The largest amount the type keeps (a sum can pass what a column holds) is worded whole.
TEST(AmountInWords, TheLargestAmountKeptIsWordedWhole)
{
    EXPECT_EQ(
        AmountInWords(Amount::fromRaw(std::numeric_limits<qint64>::max())),
        u"Ninety-Two Arab Twenty-Three Crore Thirty-Seven Lakh Twenty Thousand Three Hundred Sixty-Eight "
        "and Fifty-Four Paisa only"_s);
    EXPECT_EQ(AmountInWords(Amount::fromRaw(-std::numeric_limits<qint64>::max())).left(28),
              u"Minus Ninety-Two Arab Twenty"_s);
}

TEST(AmountInWords, NumberWordKnowsOnlyUpToTwentyAndWholeTens)
{
    const struct
    {
        const char *number;
        const char *word;
    } cases[] = {
        { "1", " One" },     { "05", " Five" },   { "13", " Thirteen" }, { "20", " Twenty" },
        { "30", " Thirty" }, { "90", " Ninety" }, { "0", "" },           { "21", "" },
        { "31", "" },        { "100", "" },       { "7.5", "" },         { "abc", "" },
        { "", "" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(NumberWord(QString::fromLatin1(c.number)), QString::fromLatin1(c.word)) << c.number;
}

} // namespace
