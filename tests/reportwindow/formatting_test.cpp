// The texts the reports write: amounts, balances, brackets, widths, narration pieces and
// the names of the document kinds.
#include "reportwindow/formatting.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::report;
using namespace Qt::StringLiterals;

namespace {

// The parse result is dereferenced unchecked, so pass only text that Amount::parse accepts.
Amount amount(const char *text)
{
    return *Amount::parse(QString::fromLatin1(text));
}

} // namespace

// The sign is judged after rounding to the format: -0.004 under "0.00" counts as zero and gets
// neither Cr nor brackets, while -2.5 under "0" becomes 3 and keeps both. What a zero balance
// shows depends on the style: Nill, "0.00 Cr" or the bare figure.
TEST(ReportFormatting, AmountAndBalanceTexts)
{
    struct Case
    {
        const char *value;
        const char *format;
        BalanceStyle style;
        const char *balance;
        // bracketText takes no style, so cases that differ only in style expect the same text
        // here.
        const char *bracket;
    };
    const Case cases[] = {
        { "150", "0.00", BalanceStyle::DrCrNill, "150.00Dr", "150.00" },
        { "-150", "0.00", BalanceStyle::DrCrNill, "150.00Cr", "(150.00)" },
        { "0", "0.00", BalanceStyle::DrCrNill, "Nill", "0.00" },
        { "0.001", "0.00", BalanceStyle::DrCrNill, "Nill", "0.00" }, // zero as shown
        { "-0.004", "0.00", BalanceStyle::DrCrNill, "Nill", "0.00" },
        { "1234.565", "0.00", BalanceStyle::DrCrNill, "1234.57Dr", "1234.57" }, // half away from zero
        { "-2.5", "0", BalanceStyle::DrCrNill, "3Cr", "(3)" },
        { "150", "0.00", BalanceStyle::SpacedDrCr, "150.00 Dr", "150.00" },
        { "-150", "0.00", BalanceStyle::SpacedDrCr, "150.00 Cr", "(150.00)" },
        { "0", "0.00", BalanceStyle::SpacedDrCr, "0.00 Cr", "0.00" }, // a ledger without postings
        { "0", "0.000", BalanceStyle::SpacedDrCrZeroPlain, "0.000", "0.000" },
        { "-7", "0.000", BalanceStyle::SpacedDrCrZeroPlain, "7.000 Cr", "(7.000)" },
    };
    for (const Case &c : cases) {
        // Some values recur under several styles, so the trace alone does not single out a case;
        // the expected text in the failure does.
        SCOPED_TRACE(c.value);
        const QString format = QLatin1String(c.format);
        EXPECT_EQ(balanceText(amount(c.value), format, c.style), QLatin1String(c.balance));
        EXPECT_EQ(bracketText(amount(c.value), format), QLatin1String(c.bracket));
    }
    EXPECT_EQ(amountText(Amount(), u"0.00"_s), u"0.00"_s); // a zero total still prints
    EXPECT_EQ(amountText(amount("-12.3"), u"0.00"_s), u"-12.30"_s);
}

// Reading back does not simply undo balanceText: a Cr suffix is dropped without turning the figure
// negative, so -150 shown as "150.00 Cr" returns as 150. Only brackets or a leading minus give a
// negative amount.
TEST(ReportFormatting, ShownAmountsAreReadBackAsTheTotalsAddThem)
{
    const std::pair<const char *, const char *> cases[] = {
        { "150.00Dr", "150" },  { "150.00 Cr", "150" }, { "(150.00)", "-150" }, { "-12.30", "-12.3" },
        { "Nill", "0" },        { "", "0" },            { "1,234.50", "1234.5" },
    };
    for (const auto &[text, value] : cases)
        EXPECT_EQ(shownAmount(QLatin1String(text)), amount(value)) << text;
}

// The expected widths follow width * screen / 12500: 1850 on 15000 is 1850 * 1.2 = 2220. Halves go
// to the even number, unlike the amounts above: 16.5 gives 16, where rounding away from zero would
// give 17.
TEST(ReportFormatting, ScaleToScreenWidensOnWiderScreensOnly)
{
    const std::tuple<int, int, int> cases[] = {
        { 1850, 15000, 2220 }, // wider: in proportion
        { 1850, 12000, 1850 }, // narrower: never shrunk
        { 1850, 12500, 1850 },
        { 5, 13750, 6 }, // 5.5: the even neighbour
        { 15, 13750, 16 }, // 16.5: the even neighbour
        { 7, 13750, 8 }, // 7.7
        { 0, 20000, 0 },
    };
    for (const auto &[width, screen, scaled] : cases)
        EXPECT_EQ(ScaleToScreen(width, screen), scaled) << width << " on " << screen;
}

TEST(ReportFormatting, SplitTextToRowsCutsAtTheWidth)
{
    // Empty text gives no rows at all, not one empty row.
    EXPECT_TRUE(SplitTextToRows(QString(), 50).isEmpty());
    const QString fifty = QString(50, u'a');
    // A text of exactly the width stays one row, with no empty row after it.
    EXPECT_EQ(SplitTextToRows(fifty, 50), QStringList { fifty });
    const QString text = QString(50, u'a') + QString(50, u'b') + QString(20, u'c');
    EXPECT_EQ(SplitTextToRows(text, 50),
              (QStringList { QString(50, u'a'), QString(50, u'b'), QString(20, u'c') }));
    // In the middle of words too.
    EXPECT_EQ(SplitTextToRows(u"Paid by cheque"_s, 6), (QStringList { u"Paid b"_s, u"y cheq"_s, u"ue"_s }));
}

TEST(ReportFormatting, ModuleNamesOfTheSourceCodes)
{
    EXPECT_EQ(GetModuleName(u"SB"_s), u"Sales Invoice"_s);
    EXPECT_EQ(GetModuleName(u"PE"_s), u"Purchase Exp/Breakage Return"_s);
    EXPECT_EQ(GetModuleName(u"BOM"_s), u"Bill Of Material"_s);
    EXPECT_EQ(GetModuleName(u"FR"_s), u"Finished Goods Return"_s);
    EXPECT_EQ(GetModuleName(u"MR"_s), u"Material Return"_s);
    EXPECT_EQ(GetModuleName(u"FI"_s), u"Finished Goods Receive"_s);
    // Codes match exactly, case included; an empty or unlisted code gives an empty name, not an
    // error.
    EXPECT_EQ(GetModuleName(QString()), QString());
    EXPECT_EQ(GetModuleName(u"OB"_s), QString());
    EXPECT_EQ(GetModuleName(u"sb"_s), QString());
}
