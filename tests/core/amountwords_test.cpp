#include "core/entry/amountwords.h"

#include <gtest/gtest.h>
#include <limits>

using namespace vantrel;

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
        { 0.05, "and Five Paisa only" },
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
        // Beyond what nine digits can word.
        { 1e9, "" },
        { 999999999.9999999, "" },
        { -5, "" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(AmountInWords(Amount::fromDouble(c.amount)), QString::fromLatin1(c.words)) << c.amount;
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
