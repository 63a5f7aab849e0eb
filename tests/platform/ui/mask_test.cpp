// Masks in the system's notation, and their Qt input masks.
#include "platform/ui/mask.h"

#include <gtest/gtest.h>

using vantrel::ui::Mask;

namespace {

// Each case gives a mask, its Qt form and its pattern. The two forms escape different letters,
// because each protects only what is a place in its own notation: "CA9/" becomes C\A\9/ for Qt but
// \C\A\9/ as a pattern. The ending ";_" makes the underscore Qt's sign for an unfilled place.
TEST(Mask, TranslatesToQtWithFixedTextEscaped)
{
    const struct
    {
        Mask mask;
        QString qt;
        QString pattern;
    } cases[] = {
        { Mask::fromPattern(QStringLiteral("99/99/9999")), QStringLiteral("00/00/0000;_"),
          QStringLiteral("99/99/9999") },
        { Mask::fromPattern(QStringLiteral("CCC|CC")), QStringLiteral("xxx|xx;_"), QStringLiteral("CCC|CC") },
        // Letters that are places in a Qt mask (B, A, N, X, H, D ...) stay fixed text.
        { Mask::numbering(QStringLiteral("SB-"), 6, u'9', {}), QStringLiteral("S\\B-000000;_"),
          QStringLiteral("SB-999999") },
        { Mask::numbering(QStringLiteral("SI-"), 6, u'9', QStringLiteral("/81")),
          QStringLiteral("SI-000000/81;_"), QStringLiteral("SI-999999/81") },
        // Letters that are places in the system's own notation stay fixed text too.
        { Mask::numbering(QStringLiteral("CA9/"), 4, u'C', {}), QStringLiteral("C\\A\\9/xxxx;_"),
          QStringLiteral("\\C\\A\\9/CCCC") },
        { Mask::numbering(QStringLiteral("HX#;"), 2, u'9', QStringLiteral("[D]")),
          QStringLiteral("\\H\\X\\#\\;00\\[\\D\\];_"), QStringLiteral("HX\\#;99[D]") },
        { Mask::fromPattern(QStringLiteral("\\99#&A?a")), QStringLiteral("\\909XNAn;_"),
          QStringLiteral("\\99#&A?a") },
        { Mask::fromPattern({}), QString(), QString() },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pattern.toStdString());
        // In the case \99#&A?a the escaped 9 stays fixed, then 9, #, &, A, ? and a turn into Qt's
        // 0, 9, X, N, A and n.
        EXPECT_EQ(c.mask.qtInputMask(), c.qt);
        EXPECT_EQ(c.mask.pattern(), c.pattern);
        // This fails if pattern() leaves a fixed character unescaped that fromPattern would take
        // for a place.
        EXPECT_EQ(Mask::fromPattern(c.mask.pattern()), c.mask) << "the pattern reads back as the same mask";
    }
    EXPECT_EQ(Mask::numbering(QStringLiteral("SB-"), 6, u'9', {}).placeCount(), 6);
    // With no places the fixed text still makes a mask of its own; only an empty pattern gives an
    // empty Qt mask.
    EXPECT_EQ(Mask::numbering(QStringLiteral("SB-"), 0, u'9', {}).qtInputMask(), QStringLiteral("S\\B-;_"));
}

TEST(Mask, TellsBlankHalfTypedAndFullBoxes)
{
    const Mask date = Mask::fromPattern(QStringLiteral("99/99/9999"));
    const struct
    {
        QString shown;
        Mask::Fill fill;
        // The clip holds typed characters without slashes or underscores: "12/01/208_" has seven
        // of its eight digits, giving 1201208 and Partial.
        QString clip;
    } cases[] = {
        { QStringLiteral("__/__/____"), Mask::Fill::Blank, {} },
        { QStringLiteral("1_/__/____"), Mask::Fill::Partial, QStringLiteral("1") },
        { QStringLiteral("12/01/208_"), Mask::Fill::Partial, QStringLiteral("1201208") },
        { QStringLiteral("12/01/2080"), Mask::Fill::Full, QStringLiteral("12012080") },
        { QString(), Mask::Fill::Blank, {} },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(date.fill(c.shown), c.fill) << c.shown.toStdString();
        EXPECT_EQ(date.clipText(c.shown), c.clip) << c.shown.toStdString();
    }
    // Fixed text never counts as typed, whatever it holds.
    const Mask number = Mask::numbering(QStringLiteral("SB-"), 3, u'9', {});
    EXPECT_EQ(number.fill(QStringLiteral("SB-___")), Mask::Fill::Blank);
    // The clip is text, so the leading zero is kept.
    EXPECT_EQ(number.clipText(QStringLiteral("SB-042")), QStringLiteral("042"));
}

} // namespace
